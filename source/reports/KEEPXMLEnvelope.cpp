/*
 * Writes the building envelope of the compliance export with matching instruction sections: zone
 * and room openings, the roof with its skylights, four walls each with its windows, doors,
 * overhangs and fins, a slab or raised floor, a text-only basement, and the crawlspace and attic.
 * Surfaces come from the run's arrays (slot 10 roof, 6 to 9 walls, 11 raised floor, 12 slab) and
 * from design rows read through XmlExport, whose StatusText, Nfaces, stories and SlabArea the
 * caller sets first. Openings are the 25 lines, placed by item and facing. xmlRoomSurfaces must
 * run after xmlRoomOpening and before the caller's closing Room tag. writeWindow also writes
 * overhang extensions back into the run.
 */
#include <cmath>
#include <string>

#include "reports/KEEPXMLParts.hpp"
#include "state/Names.hpp"

namespace znk {

using namespace fortran;

namespace {

// These code tables pair a design code with its description; codeList prints them in the
// instructions so the reader can look up the code shown beside them.
constexpr CodeText kRoofCodes[] = {{1, "No roof because upstairs is another heated unit"},
                                   {2, "Cool Roof on flat wood joists"},
                                   {3, "Default Roof on flat wood joists"},
                                   {4, "Cool Roof sloped light weight tile natural vent"},
                                   {5, "Cool Roof sloped light weight tile fan vented"},
                                   {6, "Default Roof sloped light weight tiles nat-vent"},
                                   {7, "Default Roof sloped light weight tiles fan vent"},
                                   {8, "Default Roof sloped heavy tiles natural vent"},
                                   {9, "Default Roof sloped heavy tiles fan vented "},
                                   {10, "Cool Roof sloped heavy weight tile natural vent"},
                                   {11, "Cool Roof sloped heavy weight tile fan vented"}};

constexpr CodeText kRadiantBarrierCodes[] = {{1, "Upstairs neighbor so no foil  is required"},
                                             {2, "Upstairs neighbor so no foil although required"},
                                             {3, "Foil is required and exists in this roof "},
                                             {4, "Foil is required but user has deleted it"},
                                             {5, "Foil is not required and does not exist"},
                                             {6, "Foil is not required but user added it"}};

constexpr CodeText kWallCodes[] = {{1, "Stucco on wood studs "},
                                   {2, "Wood/Vinyl Siding on Wood Studs"},
                                   {3, "Stucco Exposed Brick/Block exposed/plastered"},
                                   {4, "Stucco 8\" Hollow Concrete Block 2x4s Insulation"},
                                   {5, "Wood/Vinyl Siding Foil AirSpace 8\"CMU exposed"},
                                   {6, "Stucco 2\" or more Poly foam on 8\" CMU exposed"},
                                   {7, "Stucco 2\"+ Poly foam on 5\" solid block exposed"},
                                   {8, "Stucco or Face Brick 2x6 @ 24\"OC Insulation"},
                                   {9, "Wood or Vinyl Siding 2x6 @ 24\"OC Insulation"},
                                   {10, "Stucco Vinyl or Wood 1\"+ Poly Plywood 2x6@16\""},
                                   {11, "Stucco Vinyl or Wood on 4 1/2\" SIPS Panels\""},
                                   {12, "Stucco 9\"Insulated Concrete Forms Concrete fill"},
                                   {13, "Solid 8\"Masonry uninsulated exposed both sides"}};

// Window codes run 0 to 11 for aluminium frames and 21 to 31 for wood or vinyl frames, each wood
// code being its aluminium counterpart plus 20. There are no entries for 12 to 20.
constexpr CodeText kWindowCodes[] = {{0, "Not Applicable "},
                                     {1, "Clear Single Glazed Aluminum Frame "},
                                     {2, "Clear Double Glazed Aluminum Frame"},
                                     {3, "Clear Double Glazed Low-E Aluminum Frame"},
                                     {4, "Clear Double Glazed Low-E Argon Aluminum Frame"},
                                     {5, "CEC Code Minimum theoretical (double clear)"},
                                     {6, "Tinted Double Glazed Aluminum Frame"},
                                     {7, "Tinted Double Glazed Low-E Aluminum Frame"},
                                     {8, "Tinted Double Glazed Reflective Aluiminum Frame"},
                                     {9, "Clear Double Glazed Low-E-Squared Aluminum"},
                                     {10, "Tinted Double Glazed Low-E-Squared Aluminum"},
                                     {11, "Clear Triple Glazed Aluminum Frame"},
                                     {21, "Clear Single Glazed Wood or Vinyl Frame"},
                                     {22, "Clear Double Glazed Wood or Vinyl Frame"},
                                     {23, "Clear Double Glazed Low-E Wood or Vinyl Frame"},
                                     {24, "Clear Double Glazed Low-E Argon Wood or Vinyl"},
                                     {25, "CEC Code Minimum theoretical (same as number 5)"},
                                     {26, "Tinted Double Glazed Woood/Vinyl Frame"},
                                     {27, "Tinted Double Glazed Low-E Wood/Vinyl Frame"},
                                     {28, "Tinted Double Glazed Reflective Wood/Vinyl"},
                                     {29, "Clear Double Glazed Low-E-Squared Wood/Vinyl"},
                                     {30, "Tinted Double Glazed Low-E-Squared Wood/Vinyl"},
                                     {31, "Clear Triple Glazed Wood or Vinyl Frame"}};

constexpr CodeText kShadingCodes[] = {{0, "No Shading (Bug Screens Only) "},
                                      {1, "Fixed Overhangs (not Operable) also screens"},
                                      {2, "Overhangs (Awnings) Retracted in Winter"},
                                      {3, "Overhangs also retract in Summer if cool"},
                                      {4, "Overhangs automated: close if hot  "},
                                      {5, "Lite Translucent Indoor Shades Close if too hot"},
                                      {6, "Opaque Indoor Shades close if too hot indoors"},
                                      {7, "Lite Transludent Indoor Shades automated yearly"},
                                      {8, "Opaque Indoor Shades close if too sunny"},
                                      {9, "Lite Venetian Blinds at 45 degrees all year"},
                                      {10, "Lite Venetian Blinds at 45 or close if too hot"},
                                      {11, "Lite Venetian Blinds automated open or closed"},
                                      {12, "Exterior Venerian Blinds automated hourly"}};

// Floor codes 11 and 12 have no entry. Codes 10 and 13 are basements, repeated in kBasementCodes
// for the basement section.
constexpr CodeText kFloorCodes[] = {{1, "no heat loss: downstairs is another heated unit"},
                                    {2, "Wood Floor Exposed raised above grade"},
                                    {3, "Wood Floor Carpeted raised above grade"},
                                    {4, "Ceramic Tile grouted on Wood Floor Above Grade"},
                                    {5, "Lightweight Concrete Carpeted on Wood above grade"},
                                    {6, "Slab on Grade Carpeted (see above)"},
                                    {7, "Slab on Grade Exposed  (see above)"},
                                    {8, "Concrete Structural floor carpeted (above grade)"},
                                    {9, "Concrete Structural floor exposed (above grade)"},
                                    {10, "Basement Occupied Unfinished"},
                                    {13, "Basement Occupied Finished"}};

constexpr CodeText kBasementCodes[] = {{10, "Basement Occupied Unfinished"}, {13, "Basement Occupied Finished"}};

// One window, door or skylight line and the values its element and section show.
struct Opening {
    // k is the opening line, 1 to 25. height is head minus sill, single is the area of one unit,
    // and xarea is the area of all units on the line.
    int k;
    float height, single, xarea;
};

// For example, head 7, sill 3, width 4 and QTY 2 give a height of 4, a single area of 16 and an
// xarea of 32, the total the export carries.
Opening openingOf(const RunState& g, int k) {
    const float height = g.head(k) - g.sill(k);
    const float single = height * g.width(k);
    return {k, height, single, single * g.QTY(k)};
}

float typeCode(const XmlExport& e, int k) { return e.row(60 + 10 * (k - 1)); }

// Entries outside 1 to 100 give 12 blanks. Callers pass 10 for the roof's word, m for a wall's
// facing word, and 85 + m (91 to 94) for a wall's own name.
std::string word12(const RunState& g, int entry) {
    if (entry < 1 || entry > 100) return std::string(12, ' ');
    return std::string(g.ItemName(entry).view().substr(0, 12));
}

// ---------------------------------------------------------------- roof

std::string roofDetail(float code, float u) {
    // Each later test has a smaller limit and overwrites the earlier result, so the last limit the
    // U-factor meets wins. For code 3 and U 0.05, A2, A8 and A12 are set in turn and A12 stays.
    // Codes whose absolute value is outside 2 to 11 keep the default.
    std::string d = "\"4.2.2-A17\"";
    const float a = std::fabs(code);
    if (a == 2 || a == 3) {
        d = "\"4.2.2-A1\"";
        if (u <= 0.089f) d = "\"4.2.2-A2\"";
        if (u <= 0.077f) d = "\"4.2.2-A8\"";
        if (u <= 0.059f) d = "\"4.2.2-A12\"";
        if (u <= 0.043f) d = "\"4.2.2-A17\"";
        if (u <= 0.032f) d = "\"4.2.2-A19\"";
    }
    // Sloped tile roofs, codes 4 to 11 of either sign, use the 4.2.1 series; the flat joist roofs,
    // codes 2 and 3, use the 4.2.2 series above.
    if (a >= 4 && a <= 11) {
        d = "\"4.2.1-A13\"";
        if (u <= 0.089f) d = "\"4.2.1-A14\"";
        if (u <= 0.072f) d = "\"4.2.1-A15\"";
        if (u <= 0.058f) d = "\"4.2.1-A16\"";
        if (u <= 0.039f) d = "\"4.2.1-A20\"";
        if (u <= 0.028f) d = "\"4.2.1-A21\"";
    }
    return padded(d, 11);
}

// Codes 3 and 6 are the two radiant-barrier entries where foil exists. Every other value,
// negatives included, counts as no barrier for both the roof and the attic.
bool radiantBarrier(const XmlExport& e) {
    const float code = e.row(row::RadiantBarrierCode);
    return code == 3 || code == 6;
}

// The frames, negative codes and the window type list shared by the window
// and skylight sections.
void txtGlazingType(XmlExport& e, float shown, bool window) {
    e.t("    = \"" + fmtF(shown, 9, 0) + "\" (the first 11 have Aluminum frames, the");
    e.t({"      others Wood or Vinyl frames; EnergyPro's Non Metal frames match",
         "      the Wood or Vinyl ones. A negative or 0 code in VARN is a window",
         "      the user modified: its U-factor and SHGC below are what counts,", "      not the name of the type)"});
    if (window) e.t("      Types 5 and 25 are the code minimum windows.");
    codeList(e, kWindowCodes, 8);
    if (window)
        e.t({"      In VARN a negative type keeps the user's own values; enter the",
             "      U-factor and SHGC below in EnergyPro for such a window."});
}

// Builds the instruction section shared by windows and skylights: areas from the Opening, then the
// line's type, U-factor, SHGC and visible transmittance, the scheme-wide shading code and the
// unit's size. The pad keeps the "Window" lines aligned with the longer "Skylight" ones.
void txtGlazing(XmlExport& e, const Opening& o, bool window) {
    RunState& g = e.g;
    const int k = o.k;
    const std::string kind = window ? "Window" : "Skylight";
    const std::string pad = window ? "  " : "";
    e.t("   Single " + kind + " Area      " + pad + "=\"" + fmtF(o.single, 10, 2) + "\" from VARN ");
    e.t("   Quantity of this " + kind + " =\"" + fmtF(g.QTY(k), 10, 2) + "\" from VARN ");
    e.t("   Total " + kind + " Area       " + pad + "=\"" + fmtF(o.xarea, 10, 2) + "\" in EnergyPro");
    e.t({" EnergyPro counts the total area of all identical units; VARN's type is"});
    const float code = typeCode(e, k);
    // A window shows its absolute type code while a skylight shows the signed code. Only windows
    // get the lines about code-minimum and negative types.
    txtGlazingType(e, window ? std::fabs(code) : code, window);
    e.t("    U-Factor =\"" + fmtF(g.Uwindo(k), 9, 3) + "\" (Conducted Heat Gain or Loss) ");
    e.t("    SHGC     =\"" + fmtF(g.Scoef(k), 9, 3) + "\" (Solar Heat Gain Coefficient) ");
    e.t("    Visible Transmitance =\"" + fmtF(g.Trans(k), 9, 3) + "\"    ");
    e.t({" EnergyPro imports bug screens as the exterior shading. VARN's shading", " code for this scheme is"});
    e.t("    = \"" + fmtF(e.row(row::ShadesCode), 9, 0) + "\"  (In VARN a negative ID value is similar");
    e.t({"      to the positive one but was changed by the user)"});
    codeList(e, kShadingCodes, 8);
    e.t({" CAUTION: porch roofs, eaves, neighbouring buildings and wing walls shade",
         " the glass as well; add them in EnergyPro where they matter."});
    e.t("   Window Width  =\"" + fmtF(g.width(k), 9, 3) + "\" feet");
    e.t("   Window Height =\"" + fmtF(o.height, 9, 3) + "\" feet");
    e.t("");
}

// Writes the roof Insulation element, its section and one Fenestration per skylight line. The
// closing tag comes after the loop so the skylights stay children of the roof.
void writeRoof(XmlExport& e) {
    RunState& g = e.g;
    const float code = e.row(row::RoofCode);
    // Roof codes from 0 to 1 give no roof area. Code 1 itself never gets here, since
    // xmlRoomSurfaces skips the roof for it.
    const float xRoofArea = (code >= 0 && code <= 1) ? 0.0f : g.Area(10);
    // The added interior insulation is the amount by which the cavity R-value exceeds 30, never
    // below 0: Rval 38 gives 8, and Rval 19 gives 0.
    const float xAddedRoofR = std::max(g.Rval(10) - 30, 0.0f);
    // Reflectance is the complement of solar absorptance: absorb 0.3 gives 0.7.
    const float reflectance = 1 - g.absorb(10);
    const int tilt = INT(g.rSlope);
    // Any area in slot 18 gives the roof element an underground wall depth of 8; no area gives 0.
    const float xBasementDepth = g.Area(18) > 0 ? 8.0f : 0.0f;
    const std::string detail = roofDetail(code, g.Uval(10));
    // Both flags compare the signed code, so a negative roof code gets the light-weight and
    // natural-vent values. Heavy tiles are codes 8 to 11; fan venting is the odd codes 5 to 11.
    const bool heavy = code == 8 || code == 9 || code == 10 || code == 11;
    const bool fanVent = code == 5 || code == 7 || code == 9 || code == 11;
    e.x("                           <Insulation SurfaceType=\"Roof\"  Area=\"" + fmtF(xRoofArea, 10, 2) +
        "\"  Length=\"0\"  UFactor=\"" + fmtF(g.Uval(10), 9, 3) + "\"  F2Factor=\"0\"  Orientation=\"" +
        fmtI(e.Nfaces, 4) + "\"  CavityInsulationRValue=\"" + fmtF(g.Rval(10), 9, 3) +
        "\"  FrameType=\"Wood\"    AddedIntInsulation=\"" + fmtF(xAddedRoofR, 9, 2) +
        "\"  AddedExtInsulation=\"0\"  JAIVIndex=" + fieldA(detail, 11) + "   CRRCCertified=\"false\"  Reflectance=\"" +
        fmtF(reflectance, 9, 3) + "\"  Emittance=\"" + fmtF(g.Remitt, 9, 3) +
        "\"  RadiantBarrier=" + fieldA(padded(radiantBarrier(e) ? "\"Continuous\"" : "\"None\"", 12), 12) +
        "  RoofWeight=" + fieldA(heavy ? "\"10\"" : "\"3\" ", 4) +
        "  AirSpace=\"false\"  EnhancedVent=" + fieldA(fanVent ? "\"true\" " : "\"false\"", 7) +
        "  VentHigh=\"0\"  UndergroundWallDepth=\"" + fmtF(xBasementDepth, 9, 2) +
        "\"  SlabPerimeter=\"0\"  ExternalMassType=\"None\"  ExternalMassThickness=\"0\"  ExternalMassExposed=\"false\"  "
        "ConstructionStatus=" +
        fieldA(e.StatusText.view(), 10) + "  Tilt=\"" + fmtI(tilt, 4) + "\"  Name=\"ROOF New Assembly\"  >");

    e.t("  35:  ROOF");
    e.t("    Area=\"" + fmtF(xRoofArea, 10, 2) + "\" sq.ft.");
    e.t("    Orientation = \"" + fmtI(e.Nfaces, 3) + "\" degrees from north ");
    e.t("    = \"" + fmtF(code, 4, 0) + "\" (all have Gyp Board ceilings)");
    codeList(e, kRoofCodes, 8);
    e.t("    UFactor = \"" + fmtF(g.Uval(10), 6, 3) + "\" ");
    e.t("    JAIV index = " + fieldA(detail, 11) + "  (see Joint Appendix JA4)");
    e.t({" A cool roof reflects more of the sun; EnergyPro asks for its aged", " reflectance and its emittance:"});
    e.t("    Reflectance = \"" + fmtF(reflectance, 9, 3) + "\" ");
    e.t("    Emittance = \"" + fmtF(g.Remitt, 9, 3) + "\" ");
    e.t(" In VARN the Attic Radiant Barrier is defined as:");
    e.t("    =\"" + fmtF(e.row(row::RadiantBarrierCode), 9, 0) + "\" where:");
    codeList(e, kRadiantBarrierCodes, 8);
    e.t("    Tilt=\"" + fmtI(tilt, 4) + "\" ");
    e.t("    Added Insulation=\"" + fmtF(xAddedRoofR, 9, 2) + "\" Added Roof R value");
    e.t("");

    for (int k = 1; k <= 25; ++k) {
        // The negated test skips quantities of zero or below as well as NaN. Only item 5 lines are
        // skylights.
        if (!(g.QTY(k) > 0) || g.items(k) != 5) continue;
        const Opening o = openingOf(g, k);
        e.x("                             <Fenestration  Name=\"Single Non Metal Clear\"  FrameType=\"Wood\"   Area=\"" +
            fmtF(o.xarea, 8, 2) + "\"  UFactor=\"" + fmtF(g.Uwindo(k), 9, 3) + "\"  UFactorType=\"NFRC\"  SHGC=\"" +
            fmtF(g.Scoef(k), 9, 3) + "\"  SHGCType=\"NFRC\"  ConstructionStatus=" + fieldA(e.StatusText.view(), 10) +
            "  ExteriorShading=\"BugScreen\"  Width=\"" + fmtF(g.width(k), 9, 2) + "\"  Height=\"" +
            fmtF(o.height, 9, 2) + "\"  />");
        // The heading names entry 10, the roof's word, whichever line k is.
        e.t(" SKYLIGHT  Number" + fmtI(k, 4) + " in: " + word12(g, 10));
        txtGlazing(e, o, false);
    }
    e.x("                         </Insulation >");
}

// ---------------------------------------------------------------- walls

struct WallConstruction {
    // The defaults describe the wood stud wall: detail A3, wood cavity mass of thickness 1 and
    // unexposed, wood frame, and no added insulation. wallConstruction overwrites only the fields
    // that a code changes.
    std::string detail = "\"4.3.1-A3\"";
    std::string massType = "\"WoodCavityWall\"";
    float extMassThck = 1;
    std::string exposed = "\"false\"";
    std::string frame = "\"Wood\"";
    float addedInt = 0, addedExt = 0;
};

// The U-factor sets the first detail, each test overwriting the last: U 0.25 gives A1, 0.15 gives
// A2, 0.1 gives A3 and 0.09 gives A4. Listed codes then replace it along with the mass and frame
// fields. A negative or unlisted code keeps the U-based detail with the wood stud defaults.
WallConstruction wallConstruction(float code, float u) {
    WallConstruction w;
    if (u >= 0.2f) w.detail = "\"4.3.1-A1\"";
    if (u < 0.2f) w.detail = "\"4.3.1-A2\"";
    if (u < 0.105f) w.detail = "\"4.3.1-A3\"";
    if (u < 0.098f) w.detail = "\"4.3.1-A4\"";
    auto mass = [&](const char* detail, const char* type, float thick, const char* exposed) {
        w.detail = detail;
        w.massType = type;
        w.extMassThck = thick;
        w.exposed = exposed;
    };
    auto frame = [&](const char* f, float in, float out) {
        w.frame = f;
        w.addedInt = in;
        w.addedExt = out;
    };
    // Codes 8 and 9 get their own U scale: 0.09 gives A4, 0.075 gives A5 and 0.06 gives A6.
    if (code == 8 || code == 9) {
        if (u >= 0.085f) w.detail = "\"4.3.1-A4\"";
        if (u < 0.085f) w.detail = "\"4.3.1-A5\"";
        if (u < 0.069f) w.detail = "\"4.3.1-A6\"";
    } else if (code == 10) {
        w.detail = "\"4.3.1-A6\"";
        frame("\"Wood\"", 0, 6);
    } else if (code == 14) {
        w.detail = u >= 0.069f ? "\"4.3.1-A5\"" : "\"4.3.1-A6\"";
        frame("\"Wood\"", 0, 6);
    } else if (code == 11) {
        w.detail = "\"4.3.2-A3\"";
    } else if (code == 3) {
        // The mass codes set a masonry or concrete assembly with its thickness and exposure. Those
        // with foam outside and no studs also set the frame to None.
        mass("\"4.3.5-C10\"", "\"MasonryPartialGrout\"", 8, "\"true\"");
    } else if (code == 4) {
        mass("\"4.3.5-A10\"", "\"MasonryPartialGrout\"", 8, "\"false\"");
        frame("\"Wood\"", 13, 0);
    } else if (code == 5) {
        mass("\"4.3.5-A10\"", "\"MasonryPartialGrout\"", 8, "\"true\"");
    } else if (code == 6) {
        mass("\"4.3.5-A10\"", "\"MasonryPartialGrout\"", 8, "\"true\"");
        frame("\"None\"", 0, 12);
    } else if (code == 7) {
        mass("\"4.3.6-D5\"", "\"MasonrySolidGrout\"", 5, "\"true\"");
        frame("\"None\"", 0, 12);
    } else if (code == 12) {
        mass("\"4.3.6-D5\"", "\"ConcreteHeavyweight\"", 5, "\"false\"");
        frame("\"None\"", 12, 12);
    } else if (code == 13) {
        mass("\"4.3.6-D5\"", "\"MasonrySolidGrout\"", 8, "\"true\"");
    }
    return w;
}

// A line belongs to the wall whose outward direction lies within 45 degrees
// of its own, the difference taken the short way round the circle.
bool facesWall(float facing, float FACI) {
    // fmod keeps the sign of facing minus FACI, so d lies between -360 and 360 before the two
    // folds bring it into -180 to 180. Facing 350 with FACI 10 gives 340, folded to -20, so the
    // line is on this wall; facing 100 gives 90 and is not.
    float d = std::fmod(facing - FACI, 360.0f);
    if (d >= 180) d -= 360;
    if (d < -180) d += 360;
    // The range is half-open, so a line exactly between two walls belongs to only one of them: d
    // of -45 is in, d of 45 is not.
    return d >= -45 && d < 45;
}

// Writes one window's Fenestration element with any Overhang and SideFin children, then its
// instruction sections; m is the wall, 6 to 9.
void writeWindow(XmlExport& e, int m, const Opening& o) {
    RunState& g = e.g;
    const int k = o.k;
    const float code = typeCode(e, k);
    std::string wName = "\"Unknown\"";
    // A code of 0 or below starts with a name built from its U-factor and SHGC. The loop below
    // replaces it for any code whose absolute value is listed, so only 0 and unlisted negatives
    // keep it.
    if (code <= 0) wName = "\"U=" + fmtF(g.Uwindo(k), 5, 3) + " SHGC=" + fmtF(g.Scoef(k), 5, 3) + " \"";
    static constexpr struct {
        float code;
        const char* name;
    } kNames[] = {{1, "\"Single Metal Clear\""},           {2, "\"Double Metal Clear\""},
                  {3, "\"Double Metal Clear\""},           {4, "\"Double Metal Clear\""},
                  {11, "\"Double Metal Clear\""},          {6, "\"Double Metal Tinted\""},
                  {7, "\"Double Metal Tinted\""},          {8, "\"Double Metal Tinted\""},
                  {10, "\"Double Metal Tinted\""},         {21, "\"Single Non Metal Clear\""},
                  {22, "\"Double Non Metal Clear\""},      {23, "\"Double Non Metal Clear\""},
                  {24, "\"Double Non Metal Clear\""},      {25, "\"Double Non Metal: code\""},
                  {26, "\"Double Non Metal Tinted\""},     {27, "\"Double Non Metal Tinted\""},
                  {28, "\"Double Reflective Non Metal\""}, {29, "\"DoubleSQ NonMetal Clear\""},
                  {30, "\"Double Low-E** Tinted\""},       {31, "\"Clear Triple Argon LowE\""}};
    // Matching the absolute code lets -22 take the same name as 22; unlisted positive codes keep
    // "Unknown".
    for (const auto& n : kNames)
        if (std::fabs(code) == n.code) wName = n.name;
    wName = padded(wName, 25);
    const std::string status = fieldA(e.StatusText.view(), 10);
    e.x("                             <Fenestration  FrameType=" + fieldA(padded("\"Non-Metal\"", 22), 22) +
        "   Area=\"" + fmtF(o.xarea, 8, 2) + "\"  UFactor=\"" + fmtF(g.Uwindo(k), 9, 3) +
        "\"  UFactorType=\"NFRC\"  SHGC=\"" + fmtF(g.Scoef(k), 9, 3) +
        "\"  SHGCType=\"NFRC\"  ConstructionStatus=" + status + "  ExteriorShading=\"BugScreen\"  Width=\"" +
        fmtF(g.width(k), 9, 2) + "\"  Height=\"" + fmtF(o.height, 9, 2) + "\"  Name=" + wName + "   >");
    e.t("  37:  WINDOW  Number" + fmtI(k, 4) + " in: " + word12(g, 85 + m));
    txtGlazing(e, o, true);

    // The extensions are written back into the run state for line k and reset first, so a window
    // with no overhang leaves 0 there rather than an earlier value.
    g.OHANGLex(k) = 0;
    g.OHANGRex(k) = 0;
    const std::string face = word12(g, m);
    // An overhang with depth on a window with width runs half the window width past each side:
    // width 6 gives extensions of 3.
    if (g.OHANGD(k) > 0 && g.width(k) > 0) {
        g.OHANGLex(k) = g.width(k) / 2;
        g.OHANGRex(k) = g.width(k) / 2;
        e.x("                               <Overhang  Depth=\"" + fmtF(g.OHANGD(k), 8, 2) + "\" Distance=\"" +
            fmtF(g.OhangO(k), 8, 2) + "\"  LeftExtension=\"" + fmtF(g.OHANGLex(k), 8, 2) + "\"  RightExtension=\"" +
            fmtF(g.OHANGRex(k), 8, 2) + "\" />");
        e.t("  41: OVERHANG Number = " + fmtI(k, 4) + ": in " + face);
        e.t({" EnergyPro's overhang is measured from the window: its depth out from the",
             " wall, its distance above the head of the window, and how far it runs",
             " past each side of the window:"});
        e.t("   Depth=\"" + fmtF(g.OHANGD(k), 8, 2) + "\" ");
        e.t("   Distance=\"" + fmtF(g.OhangO(k), 8, 2) + "\" ");
        e.t("   Left Extension=\"" + fmtF(g.OHANGLex(k), 8, 2) + "\" ");
        e.t("   Right Extension=\"" + fmtF(g.OHANGRex(k), 8, 2) + "\" ");
        e.t(" In the Name box type in something like:     Custom Overhang");
        e.t("");
    }
    // Fins are written when either side has depth; the other side then carries its own values,
    // zero or not.
    if (g.FinRdepth(k) > 0 || g.FinLdepth(k) > 0) {
        e.x("                               <SideFin   LeftDepth=\"" + fmtF(g.FinLdepth(k), 8, 2) +
            "\"   LeftDistance=\"" + fmtF(g.FinLdist(k), 8, 2) + "\"   RightDepth=\"" + fmtF(g.FinRdepth(k), 8, 2) +
            "\"   RightDistance=\"" + fmtF(g.FinRdist(k), 8, 2) + "\"  />");
        e.t("  41: SIDE FINS for window Number=" + fmtI(k, 4) + ": in" + face);
        e.t({" Side fins are measured out from the wall (depth) and from the edge of",
             " the window (distance), on each side:"});
        e.t("   Left Depth=\"" + fmtF(g.FinLdepth(k), 8, 2) + "\" ");
        e.t("   Left Distance=\"" + fmtF(g.FinLdist(k), 8, 2) + "\" ");
        e.t("   Right Depth=\"" + fmtF(g.FinRdepth(k), 8, 2) + "\" ");
        e.t("   Right Distance=\"" + fmtF(g.FinRdist(k), 8, 2) + "\" ");
        e.t(" In the Name box type in something like:     Custom Fins");
        e.t(" ");
        e.t("");
    }
    // Closing after the optional Overhang and SideFin keeps them nested inside the window.
    e.x("                             </Fenestration >");
}

// m, from 6 to 9, picks the door's name and the wall whose absorptance gives the door its
// reflectance.
void writeDoor(XmlExport& e, int m, const Opening& o) {
    RunState& g = e.g;
    // Indexed by m - 6, in the order front, left side, rear, right side, the same order the wall
    // names use.
    static constexpr const char* kNames[] = {"\"DOOR, Front\"", "\"DOOR, Left Side\"", "\"DOOR, Rear\"",
                                             "\"DOOR, Right Side\""};
    const int k = o.k;
    const std::string detail = padded("\"4.5.1-A4\"", 11);
    e.x("                             <Door  Area=\"" + fmtF(o.xarea, 9, 2) + "\"  UFactor=\"" +
        fmtF(g.Uwindo(k), 9, 3) + "\"  JAIVIndex=" + fieldA(detail, 11) + "  ConstructionStatus=" +
        fieldA(e.StatusText.view(), 10) + "  Name=" + fieldA(padded(kNames[m - 6], 25), 25) + " />");
    e.t("  38:  DOOR  Number =" + fmtI(k, 4) + ": in " + word12(g, 85 + m));
    e.t("   Single Door Area      =\"" + fmtF(o.single, 10, 2) + "\" from VARN ");
    e.t("   Quantity of this Door =\"" + fmtF(g.QTY(k), 10, 2) + "\" from VARN ");
    e.t("   Total Door Area       =\"" + fmtF(o.xarea, 10, 2) + "\" in EnergyPro");
    e.t({" EnergyPro wants the door's U-factor and its colour:"});
    e.t("    U-Factor = \"" + fmtF(g.Uwindo(k), 9, 3) + "\" ");
    e.t(" The color of the Door is represented by the:");
    // The door takes the colour of the wall it is in.
    e.t("    Aged Solar Reflectance =\"" + fmtF(1 - g.absorb(m), 9, 2) + "\" ");
    e.t("    JAIV index =" + fieldA(detail, 11) + " (see Joint Appendix JA4)");
    e.t("");
}

// Writes one wall, m from 6 to 9 for front, left, rear and right, then the windows and doors on
// it, all before the wall's closing tag.
void writeWall(XmlExport& e, int m) {
    RunState& g = e.g;
    static constexpr const char* kNames[] = {"\"WALL, Front\"", "\"WALL, Left Side\"", "\"WALL, Rear\"",
                                             "\"WALL, Right Side\""};
    // The front and rear (6 and 8) take ewdim as their length; the sides take nsdim.
    const float length = (m == 6 || m == 8) ? g.ewdim : g.nsdim;
    // FACI is the wall's outward direction, each wall 90 degrees on from the last, folded once
    // when above 180. SFACES 100 gives 100 for the front and 280, folded to -80, for the rear.
    // Openings are matched to it with facesWall.
    float FACI = 90.0f * float(m - 6) + g.SFACES;
    if (FACI > 180) FACI -= 360;
    // nSfaces is the orientation written to the export, turned 180 degrees like Nfaces: SFACES 100
    // gives 280, folded to -80, for the front, and 460, folded to 100, for the rear.
    int nSfaces = INT(90.0f * float(m - 6) + g.SFACES + 180.0f);
    if (nSfaces > 180) nSfaces -= 360;
    float AreaFen = 0;
    // The gross area adds back the openings facing this wall: a net 300 square feet with two 3 by
    // 4 windows gives 324.
    for (int k = 1; k <= 25; ++k)
        if (g.QTY(k) > 0 && facesWall(g.facing(k), FACI)) AreaFen += g.width(k) * (g.head(k) - g.sill(k)) * g.QTY(k);
    const float AreaGross = g.Area(m) + AreaFen;
    const float code = e.row(row::WallCode);
    const WallConstruction w = wallConstruction(code, g.Uval(m));

    e.x("                           <Insulation  SurfaceType=\"Wall\"  Area=\"" + fmtF(AreaGross, 8, 2) +
        "\"  Length=\"" + fmtF(length, 8, 2) + "\"  UFactor=\"" + fmtF(g.Uval(m), 9, 3) +
        "\"  F2Factor=\"0\"  Orientation=\"" + fmtI(nSfaces, 4) + "\"  CavityInsulationRValue=\"" +
        fmtF(g.Rval(m), 9, 2) + "\"  FrameType=" + fieldA(padded(w.frame, 8), 8) + "  AddedIntInsulation=\"" +
        fmtF(w.addedInt, 4, 1) + "\"  AddedExtInsulation=\"" + fmtF(w.addedExt, 4, 1) +
        "\"  JAIVIndex=" + fieldA(padded(w.detail, 11), 11) + "  CRRCCertified=\"false\"  Reflectance=\"" +
        fmtF(1 - g.absorb(m), 9, 3) + "\"  Emittance=\"" + fmtF(g.absorb(m), 9, 3) +
        "\"  RadiantBarrier=\"None\"  RoofWeight=\"0\"  AirSpace=\"false\"  EnhancedVent=\"false\"  VentHigh=\"0\"  "
        "UndergroundWallDepth=\"0\"  SlabPerimeter=\"0\"  ExternalMassType=" +
        fieldA(padded(w.massType, 22), 22) + "  ExternalMassThickness=\"" + fmtF(w.extMassThck, 6, 1) +
        "\"  ExternalMassExposed=" + fieldA(padded(w.exposed, 7), 7) + "  ConstructionStatus=" +
        fieldA(e.StatusText.view(), 10) + "  Tilt=\"90\"  Name=" + fieldA(padded(kNames[m - 6], 25), 25) + "  >");

    const std::string wallWord = word12(g, 85 + m);
    e.t("");
    e.t("");
    e.t("  36:  WALLS: " + wallWord);
    e.t({" CAUTION: EnergyPro counts the gross wall area, windows and doors",
         " included; VARN counts the net area of the opaque wall:"});
    e.t("    Net Area   =\"" + fmtF(g.Area(m), 10, 2) + "\" sq.ft. from VARN ");
    e.t("    Gross Area =\"" + fmtF(AreaGross, 10, 2) + "\" calculated here for EnergyPro");
    e.t("    Orientation = \"" + fmtI(nSfaces, 4) + "\" degrees from north ");
    e.t({" Pick the EnergyPro assembly closest to the Joint Appendix JA4 detail",
         " below. VARN's wall construction code is"});
    e.t("    = \"" + fmtF(code, 9, 0) + "\" ");
    e.t({"      A negative value is a wall the user modified in VARN: only its",
         "      U-factor below is carried over, with the wood stud defaults for", "      the rest of the assembly."});
    codeList(e, kWallCodes, 8);
    e.t({" Every wall has a gypsum board interior. CMU is concrete masonry units;",
         " SIPS are structural insulated panels."});
    e.t("     U-Factor = \"" + fmtF(g.Uval(m), 9, 3) + "\" ");
    e.t("    JAIV index =" + fieldA(padded(w.detail, 11), 11) + "  (see Joint Appendix JA4)");
    e.t({" The colour of the outside surface of the wall:"});
    e.t("    Reflectance=\"" + fmtF(1 - g.absorb(m), 9, 3) + "\" (light colors are higher)");
    e.t("    Emittance=\"" + fmtF(g.absorb(m), 9, 3) + "\" ");
    e.t({" Heavy walls store heat: check the thermal mass of masonry walls in",
         " EnergyPro. A wall with no area may be removed there."});
    e.t(" Tilt=\"90\" ");
    e.t("");

    // Only items up to 4 are placed in walls. A positive transmittance makes the line a window,
    // exactly 0 makes it a door, and a negative one is written as neither.
    for (int k = 1; k <= 25; ++k) {
        if (!(g.QTY(k) > 0) || g.items(k) > 4 || !facesWall(g.facing(k), FACI)) continue;
        const Opening o = openingOf(g, k);
        if (g.Trans(k) > 0) writeWindow(e, m, o);
        else if (g.Trans(k) == 0) writeDoor(e, m, o);
    }
    e.x("                         </Insulation >");
}

// ---------------------------------------------------------------- floors

void txtBasement(XmlExport& e) {
    // The basement exists only in the instructions, with no element in the export. Its areas come
    // from slots 14 to 17, and slot 13, when positive, adds the exposed top of the wall.
    RunState& g = e.g;
    e.t("");
    e.t("");
    e.t("  49:   BASEMENT");
    e.t(" VARN thinks this basement type is = \"" + fmtF(e.row(row::FloorCode), 9, 0) + "\" ");
    codeList(e, kBasementCodes, 5);
    e.t({" The export carries no basement: enter it by hand in EnergyPro with", " these values of VARN:"});
    e.t("    Area =\"" + fmtF(g.Area(17), 10, 2) + "\" square feet");
    e.t("    Thickness =\"" + fmtF(g.thck(1), 5, 2) + "\" inches (usually at least 3.5)");
    e.t("    Area of first 2 feet=\"" + fmtF(g.Area(14), 10, 2) + "\" square feet");
    e.t("    Depth Below Grade (max)=  24.0 inches");
    e.t("    Area of second 4 feet=\"" + fmtF(g.Area(15), 10, 2) + "\" square feet");
    e.t("    Depth Below Grade (max)=  72.0  inches");
    e.t("    Area of final segment=\"" + fmtF(g.Area(16), 10, 2) + "\" square feet");
    e.t("    Depth Below Grade (max)=  84.0  inches");
    if (g.Area(13) > 0) {
        e.t(" VARN thinks there is exposed basement wall above grade");
        e.t({" Enter the top of the basement wall as a wall above grade:"});
        e.t("    Area of Exposed two feet of basement=\"" + fmtF(g.Area(13), 9, 0) + "\" ");
        e.t({" with the U-factor of the basement wall."});
    }
    e.t("");
}

// Only floor codes of 6 or 7, either sign, reach this. The area is SlabArea, and the length, slab
// perimeter and F2Factor come from the edge values in slot 12.
void writeSlab(XmlExport& e, float code) {
    RunState& g = e.g;
    // A carpeted slab, code 6 or -6, gets 2 of added interior insulation and the carpeted name;
    // code 7 or -7 gets neither.
    const bool carpeted = code == 6 || code == -6;
    const float addedInt = carpeted ? 2.0f : 0.0f;
    const std::string name = carpeted ? "\"SLAB FLOOR carpeted\"" : "\"SLAB FLOOR exposed\"";
    const std::string detail = padded("\"4.4.7-A1\"", 11);
    e.x("                        <Insulation SurfaceType=\"Slab\" Area=\"" + fmtF(e.SlabArea, 10, 2) + "\" Length=\"" +
        fmtF(g.Area(12), 10, 2) + "\" UFactor=\"0\" F2Factor=\"" + fmtF(g.Uval(12), 9, 3) +
        "\" Orientation=\"0\" CavityInsulationRValue=\"" + fmtF(g.Rval(12), 9, 0) +
        "\" FrameType=\"None\"  AddedIntInsulation=\"" + fmtF(addedInt, 5, 1) +
        "\" AddedExtInsulation=\"0\" JAIVIndex=\"4.4.7-A1\" CRRCCertified=\"false\" Reflectance=\"0\" Emittance=\"0\" "
        "RadiantBarrier=\"None\" RoofWeight=\"0\" AirSpace=\"false\" EnhancedVent=\"false\" VentHigh=\"0\" "
        "UndergroundWallDepth=\"0\" SlabPerimeter=\"" +
        fmtF(g.Area(12), 10, 2) + "\" ExternalMassType=\"None\" ExternalMassThickness=\"3.5\" ExternalMassExposed=" +
        fieldA(padded("\"false\"", 7), 7) + " ConstructionStatus=" + fieldA(e.StatusText.view(), 10) +
        " Tilt=\"0\"  Name=" + fieldA(padded(name, 25), 25) + " />");
    e.t("");
    e.t("");
    e.t("  50:   SLAB ON GRADE");
    e.t("    Area =\"" + fmtF(e.SlabArea, 10, 2) + "\" sq.ft.");
    e.t("    Slab Edge Lenght =\"" + fmtF(g.Area(12), 9, 2) + "\" feet");
    e.t({" The slab loses its heat through its edge. VARN's floor code is"});
    e.t("    = \"" + fmtF(code, 9, 0) + "\" ");
    e.t("     6 = Slab On Grade, Carpeted");
    e.t("     7 = Slab On Grade, Exposed");
    e.t({" EnergyPro takes the slab's F-factor from the edge insulation:"});
    e.t("     U-factor =\"" + fmtF(g.Uval(12), 9, 3) + "\" Slab Edge Insulation");
    e.t("     JAIV index =" + fieldA(detail, 11) + "  (see Joint Appendix JA4)");
    e.t({" The edge insulation is taken as vertical and 24 inches deep; change it",
         " in EnergyPro if yours differs. The slab is"});
    e.t("     Thickness =\"" + fmtF(g.thck(1), 9, 2) + "\" inches");
    e.t("");
}

// Each smaller U limit overwrites the last, so U 0.04 ends at A4 and U 0.06 keeps A1.
void writeRaisedFloor(XmlExport& e, float code) {
    RunState& g = e.g;
    const float u = g.Uval(11);
    std::string detail = "\"4.4.1-A1\"";
    if (u < 0.052f) detail = "\"4.4.1-A2\"";
    if (u < 0.047f) detail = "\"4.4.1-A3\"";
    if (u < 0.042f) detail = "\"4.4.1-A4\"";
    if (u < 0.035f) detail = "\"4.4.1-A5\"";
    if (u < 0.031f) detail = "\"4.4.1-A7\"";
    struct Row {
        const char* detail;  // null keeps the detail of the U-factor
        const char* massType;
        float thick;
        const char* exposed;
        const char* frame;
        float addedInt;
        const char* name;
    };
    // The caller passes only codes 2-5 and 8-9 (either sign); a fraction is
    // read as its whole code.
    static constexpr Row kRows[] = {
        {nullptr, "\"WoodCavityWall\"", 0, "\"false\"", "\"Wood\"", 2, "\"FLOOR RaisedWood+Carpet\""},
        {nullptr, "\"WoodCavityWall\"", 0, "\"false\"", "\"Wood\"", 0, "\"FLOOR, raise wood\""},
        {nullptr, "\"WoodCavityWall\"", 1, "\"true\"", "\"Wood\"", 0, "\"FLOOR Raised Wood Tiled\""},
        {nullptr, "\"WoodCavityWall\"", 1.7f, "\"false\"", "\"Wood\"", 2, "\"FLOOR LtWtConcrete+Wood\""},
        {"\"4.4.1-A1\"", "\"ConcreteHeavyweight\"", 5, "\"false\"", "\"None\"", 2, "\"FLOOR Raised Conc+Rug\""},
        {"\"4.4.6-A1\"", "\"ConcreteHeavyweight\"", 5, "\"true\"", "\"None\"", 0, "\"FLOOR Raised Concrete\""}};
    // fabs and INT drop the sign and the fraction: -8.6 gives 8. Codes 2 to 5 map to rows 0 to 3,
    // and 8 and 9 to rows 4 and 5.
    const int a = INT(std::fabs(code));
    const Row& r = kRows[a <= 5 ? a - 2 : a - 4];
    // The two concrete rows replace the U-based detail; the wood rows keep it.
    if (r.detail) detail = r.detail;
    detail = padded(detail, 11);
    e.x("                        <Insulation SurfaceType=\"Floor\" Area=\"" + fmtF(g.Area(11), 10, 2) +
        "\" Length=\"0\" UFactor=\"" + fmtF(u, 9, 3) + "\" F2Factor=\"0\" Orientation=\"0\" CavityInsulationRValue=\"" +
        fmtF(g.Rval(11), 9, 0) + "\" FrameType=" + fieldA(padded(r.frame, 8), 8) + " AddedIntInsulation=\"" +
        fmtF(r.addedInt, 5, 1) + "\" AddedExtInsulation=\"0\" JAIVIndex=" + fieldA(detail, 11) +
        " CRRCCertified=\"false\" Reflectance=\"0\" Emittance=\"0\" RadiantBarrier=\"None\" RoofWeight=\"0\" "
        "AirSpace=\"false\" EnhancedVent=\"false\" VentHigh=\"0\" UndergroundWallDepth=\"0\" SlabPerimeter=\"0\" "
        "ExternalMassType=" +
        fieldA(padded(r.massType, 22), 22) + "  ExternalMassThickness=\"" + fmtF(r.thick, 4, 1) +
        "\" ExternalMassExposed=" + fieldA(padded(r.exposed, 7), 7) + " ConstructionStatus=" +
        fieldA(e.StatusText.view(), 10) + " Tilt=\"0\"  Name=" + fieldA(padded(r.name, 25), 25) + " />");
    e.t("  51: RAISED FLOOR");
    e.t(" The area of the raised Floor as calculated in VARN is:");
    e.t("    Area =\"" + fmtF(g.Area(11), 10, 2) + "\" sq.ft.");
    e.t({" The floor is built over a crawl space or open air. VARN's floor code is"});
    e.t("    = \"" + fmtF(code, 9, 0) + "\" ");
    codeList(e, kFloorCodes, 5);
    e.t({"    A heated unit above or below takes the place of the roof or the",
         "    floor: VARN then shows no heat loss through it (codes 1 for the",
         "    floor, 1 for the roof), and EnergyPro should not have the surface", "    either."});
    e.t("     U-Factor =\"" + fmtF(u, 9, 3) + "\" Under floor insulation");
    e.t("     JAIV index =" + fieldA(detail, 11) + "  (see Joint Appendix JA4)");
    e.t({" Concrete and tile floors store heat; the thickness of the floor mass is:"});
    e.t("     Thickness =\"" + fmtF(g.thck(1), 9, 2) + "\" inches");
    e.t("");
}

// Both ends are inclusive, so 5 and a fraction such as 4.5 both fall in 2 to 5.
bool inRange(float v, float lo, float hi) { return v >= lo && v <= hi; }

}  // namespace

// Opens the single conditioned Zone element, which the caller closes after the dwelling, and
// writes its section with the building type and lighting power.
void xmlZoneOpening(XmlExport& e) {
    RunState& g = e.g;
    e.x("                   <Zone  ZoneType=\"Conditioned\"  FloorNo=\"" + fmtI(e.stories, 3) +
        "\"  Name=\"single Zone\" >");
    e.t({"  33:  ZONE: ", " EnergyPro imports one conditioned zone; the building type in VARN is"});
    // Type numbers outside 1 to 20 print 24 blanks instead of a name.
    const std::string typeName = g.ntype >= 1 && g.ntype <= 20
                                     ? std::string(g.BldgTypeNames(g.ntype).view().substr(0, 24))
                                     : std::string(24, ' ');
    e.t("    = \"" + typeName + "\" (from VARN)");
    e.t({" EnergyPro needs one zone for every thermostat; VARN models the whole", " house as one zone:"});
    e.t("    ZoneType = \"Conditioned\" ");
    e.t("    FloorNo = \"" + fmtI(e.stories, 3) + "\" ");
    e.t("    = \"" + fmtI(e.stories, 3) + "\" Stories (only change this in VARN) ");
    e.t({" EnergyPro takes the lighting of a house from its luminaires; VARN's", " lighting power is:"});
    e.t("    Watts/sq.ft. (from VARN) = \"" + fmtF(g.LIGHTS, 9, 2) + "\"");
    e.t("");
}

// The Room carries the whole conditioned floor area and ceiling height. Its design temperatures
// are fixed, so the run's own comfort limits appear only in the text.
void xmlRoomOpening(XmlExport& e) {
    RunState& g = e.g;
    const float built = g.Strategy(row::YearBuilt, 2);
    // A year-built entry of 100 or less is treated as unset and the fixed default year is used; a
    // larger entry loses its fraction.
    const float YearBuilt = built > 100 ? float(INT(built)) : 2013.0f;
    const int bedrooms = bedroomsOf(g);
    e.x("                       <Room  ConstructionStatus=" + fieldA(e.StatusText.view(), 10) + "  FloorArea=\"" +
        fmtF(g.AreaT, 8, 0) + "\"  CeilingHeight=\"" + fmtF(g.FLtoCE, 8, 2) +
        "\"  WinterIDB=\"70\"  SummerIDB=\"75\"  NDwelling=\"1\"  NBedrooms=\"" + fmtI(bedrooms, 3) +
        "\"  YearBuilt=\"" + fmtF(YearBuilt, 8, 1) + "\"  Name=\" one zone \" >");
    e.t({"  34:  ROOM ", " The room holds the whole conditioned floor of the house:"});
    e.t("    Construction Status =" + fieldA(e.StatusText.view(), 10) + " ");
    e.t("    Floor Area = \"" + fmtF(g.AreaT, 8, 0) + "\" sq.ft. ");
    e.t("    Ceiling Height = \"" + fmtF(g.FLtoCE, 8, 2) + "\" feet ");
    e.t({" EnergyPro's design temperatures are fixed at 70 and 75; VARN's comfort", " range is:"});
    e.t("   Winter =\"" + fmtF(g.COMLOW, 9, 1) + "\" Indoor Comfort Low Temperature");
    e.t("   Summer =\"" + fmtF(g.COMHI, 9, 1) + "\" Indoor Comfort High Temperature");
    e.t({" VARN counts the bedrooms as the occupants minus one:"});
    e.t("   Number of Bedrooms  = \"" + fmtI(bedrooms, 3) + "\" ");
    e.t({" The infiltration of the house in VARN:"});
    e.t("    Air Changes per Hour at Winter Design Low = \"" + fmtF(g.AirChgW, 9, 2) + "\"");
    e.t("    SLA (Specific Leakage Area) = \"" + fmtF(g.SLA, 9, 2) + "\"              ");
    e.t({" Where EnergyPro asks for ACH50, use 2 times the SLA.", ""});
}

// Chooses the room's surfaces: a roof unless it has code 1 or is shared, always four walls, a
// basement section for codes of 10 or more in either sign, and then a slab or a raised floor.
void xmlRoomSurfaces(XmlExport& e) {
    const float buildingType = e.row(row::ResidentialType);
    const float shared = e.row(row::PartyWalls);
    const float roofCode = e.row(row::RoofCode);
    // For building types 3 and up, party code 1 or 3 drops the roof and party code 2 or 3 drops
    // the raised floor, so code 3 drops both.
    const bool roofShared = buildingType >= 3 && (shared == 1 || shared == 3);
    if (roofCode != 1 && !roofShared) writeRoof(e);

    for (int m = 6; m <= 9; ++m) writeWall(e, m);

    const float floorCode = e.row(row::FloorCode);
    if (floorCode >= 10 || floorCode <= -10) txtBasement(e);
    // A slab takes precedence over a raised floor. Codes 1, codes of 10 and above, and fractions
    // between the ranges, such as 5.5, give no floor element.
    if (floorCode == 6 || floorCode == 7 || floorCode == -6 || floorCode == -7) {
        writeSlab(e, floorCode);
    } else if ((buildingType < 3 || (shared != 2 && shared != 3)) &&
               (inRange(floorCode, 2, 5) || inRange(floorCode, -5, -2) || inRange(floorCode, 8, 9) ||
                inRange(floorCode, -9, -8))) {
        writeRaisedFloor(e, floorCode);
    }
}

// The crawlspace is written as vented with height 2, and its perimeter is that of the ewdim by
// nsdim rectangle: 40 by 30 gives 140.
void xmlCrawlspace(XmlExport& e) {
    RunState& g = e.g;
    e.x("         <Crawlspace  Type=" + fieldA(padded("\"Vented\"", 12), 12) + " Height=\"" + fmtF(2.0, 9, 3) +
        "\"  Perimeter=\"" + fmtF(2 * (g.ewdim + g.nsdim), 9, 3) + "\" />");
    e.t("3073: Crawlspace Comment here");
}

// The attic reports a radiant barrier for the same codes, 3 and 6, that give the roof a continuous
// one.
void xmlAttic(XmlExport& e) {
    e.x("         <Attic  Conditioned=" + fieldA(padded("\"false\"", 8), 8) +
        " RadiantBarrier=" + fieldA(padded(radiantBarrier(e) ? "\"true\"" : "\"false\"", 8), 8) + "/>");
    e.t("3074: Attic Comment here");
}

}  // namespace znk
