/*
 * Generates design scheme 1 or 2 by sending small buildings to EXPERT_TORVE and all others to
 * residentialYear and EXPERT_VARN, then finishing both the same way. The finish sets daylighting
 * and lighting, runs AVERAG, copies the built-in photovoltaic and solar-water defaults into the
 * scheme, and prints a debug listing. The year built that the branch yields is the one input the
 * finish takes from it. outsideTables is shared with both branches, and a refusal there is seen
 * here only as an out-of-range ntype.
 */
#include "expert/EXPERT.hpp"

#include <cmath>
#include <string>

#include "expert/ExpertBranches.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/AVERAG.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using expert::EXPERT_TORVE;
using expert::EXPERT_VARN;

// Daylight replaces most of the lighting; an older small building gets none
// of that and the lighting of its time.
void daylighting(RunState& g, float yearBuilt) {
    const int t = g.ntype;
    // Types 16 and up get full daylighting with an illuminance of 2; lower types get 90 percent
    // and keep their illuminance.
    g.percentdl = t >= 16 ? 100.0f : 90.0f;
    if (t >= 16) g.dillum = 2;
    g.LIGHTS = g.Dvalue(5, t);
    // Small buildings override all three values from their own table rows, whatever the type.
    if (isSmallBuilding(g)) {
        g.percentdl = 90;
        g.dillum = g.DVALUEnr(10, t) / 10.7639f;  // lux to footcandles
        g.LIGHTS = g.DVALUEnr(6, t);
        // Only scheme 2 with a real year before 2005 takes this path; an illuminance of 30
        // footcandles becomes 45.
        if (g.idnum1 == 2 && yearBuilt > 100.0f && yearBuilt < 2005.0f) {
            g.percentdl = 0;
            g.dillum = 1.5f * g.dillum;
            g.LIGHTS = 5;
        }
    }
    g.WIDTHDL = -1;
}

// System k (1 photovoltaic, 2 solar water) takes the built-in panel, control
// and layout: size, collector area, strings, facing and options.
void builtInPanelAndLayout(RunState& g, int k) {
    g.sPANEL(k) = g.dsPANEL(k);
    g.sCONTROL(k) = g.dsCONTROL(k);
    g.sWIDTH(k) = g.dsWIDTH(k);
    g.sHEIGHT(k) = g.dsHEIGHT(k);
    g.sAreaC(k) = g.dsAreaC(k);
    g.sStrings(k) = g.dsStrings(k);
    g.sFacing(k) = g.dsFacing(k);
    g.sSysOpt1(k) = g.dsSysOpt1(k);
    g.sSysOpt2(k) = g.dsSysOpt2(k);
}

// Leaves system 1 in place with a quantity of 0, so no panels are modelled. All thirteen monthly
// entries are cleared, and the panel tilt equals the absolute latitude.
void photovoltaicDefaults(RunState& g) {
    g.sIndex = 1;
    const int k = 1;
    builtInPanelAndLayout(g, k);
    g.sQty(k) = 0;
    g.sTILT(k) = std::fabs(g.slat);
    g.Strategy(row::Photovoltaics, g.idnum1) = 0;  // no photovoltaic system
    g.nflag(flag::HasPhotovoltaics) = false;
    for (int m = 1; m <= 13; ++m) {
        g.PVkwhMo(m) = 0;
        g.EkwhMo(m) = 0;
        g.EcostMo(m) = 0;
    }
    g.nflag(flag::ModelsRanOk) = true;
}

// Outside small buildings the daily use is 21.4 plus 0.0067 per square foot, so 2000 sq ft gives
// 34.8. Above 2500 sq ft it is fixed at 38.15, the value the formula reaches at 2500, so there is
// no jump. Small buildings multiply their row-5 rate by 24 and by the occupants.
float hotWaterUse(const RunState& g) {
    const float house = 21.4f + 0.0067f * g.AreaT;
    if (!isSmallBuilding(g)) return g.AreaT > 2500.0f ? 38.15f : house;
    if (g.ntype == 14) return house;  // the hotel keeps the residential rule, without its limit
    return g.DVALUEnr(5, g.ntype) * 24.0f * g.people;
}

// Copies every built-in tank, heater and collector default for system 2, then sets a quantity of
// 0, a tilt equal to the latitude and the daily use from hotWaterUse.
void solarWaterDefaults(RunState& g) {
    g.sIndex = 2;
    const int k = 2;
    builtInPanelAndLayout(g, k);
    g.sFrTA(k) = g.dsFrTA(k);
    g.sFrUL(k) = g.dsFrUL(k);
    g.sTenv(k) = g.dsTenv(k);
    g.sTankOpt1(k) = g.dsTankOpt1(k);
    g.sTankOpt2(k) = g.dsTankOpt2(k);
    g.sWHopt1(k) = g.dsWHopt1(k);
    g.sWHopt2(k) = g.dsWHopt2(k);
    g.sWHopt3(k) = g.dsWHopt3(k);
    g.sWHopt4(k) = g.dsWHopt4(k);
    g.sWHopt5(k) = g.dsWHopt5(k);
    g.sTmax(k) = g.dsTmax(k);
    g.saVtank(k) = g.dsaVtank(k);
    g.sNTank(k) = g.dsNTank(k);
    g.sExtInsul(k) = g.dsExtInsul(k);
    g.sWHref(k) = g.dsWHref(k);
    g.sWHmaker(k) = g.dsWHmaker(k);
    g.sWHmodel(k) = g.dsWHmodel(k);
    g.SAfuelType(k) = g.dsAfuelType(k);
    g.sHeaterType(k) = g.dsHeaterType(k);
    g.sEF(k) = g.dsEF(k);
    g.sInputRate(k) = g.dsInputRate(k);
    g.sThermEff(k) = g.dsThermEff(k);
    g.ssEF(k) = g.dssEF(k);
    g.ssVTank(k) = g.dssVTank(k);
    g.ssInputRate(k) = g.dssInputRate(k);
    g.ssThermEff(k) = g.dssThermEff(k);
    g.sCLref(k) = g.dsCLref(k);
    g.sCLmaker(k) = g.dsCLmaker(k);
    g.sCLbrand(k) = g.dsCLbrand(k);
    g.sCLmodel(k) = g.dsCLmodel(k);
    g.ssOpt1(k) = g.dssOpt1(k);
    g.ssAreaC(k) = g.dssAreaC(k);
    g.ssOpt2(k) = g.dssOpt2(k);
    g.ssOpt3(k) = g.dssOpt3(k);
    g.sQty(k) = 0;
    g.sTILT(k) = std::fabs(g.slat);
    g.sGPD(k) = hotWaterUse(g);
    // Hour 1 of the hot-water set-point schedule; 0 leaves the solar-water
    // model its own default.
    g.sTset(k) = float(g.Schedules(1, 13, g.ntype));
}

// Only prints the current scheme's strategy rows and key results; it changes no state.
void listing(RunState& g) {
    const int s = g.idnum1;
    DBG_PRINT(g, "EXPERT generated design");
    for (int row : {row::ProjectKind,       row::ResidentialType,    row::FloorArea,          row::PartyWalls,
                    row::SharedFloorOrRoof, row::YearBuilt,          row::FloorToCeiling,     row::Spare17,
                    row::HeatingCode,       row::CoolingCode,        row::LeakageCode,        row::VentilationCode,
                    row::AirVelocityCode,   row::NaturalVentilation, row::InsulationCode,     row::WallCode,
                    row::RoofCode,          row::FloorCode,          row::RadiantBarrierCode, row::UnderFloorCode,
                    row::Photovoltaics})
        DBG_FLOAT(g, "Strategy(" + std::to_string(row) + ",)", g.Strategy(row, s));
    DBG_FLOAT(g, "AreaT", g.AreaT);
    DBG_FLOAT(g, "floors", g.floors);
    DBG_FLOAT(g, "ewdim", g.ewdim);
    DBG_FLOAT(g, "nsdim", g.nsdim);
    DBG_FLOAT(g, "COPAC", g.COPAC);
    DBG_FLOAT(g, "COPHT", g.COPHT);
    DBG_FLOAT(g, "wCFMhvac", g.wCFMhvac);
    DBG_FLOAT(g, "DuctInsul", g.DuctInsul);
    DBG_FLOAT(g, "SLA", g.SLA);
    DBG_FLOAT(g, "ACH50", g.ACH50);
    DBG_FLOAT(g, "AChMAX", g.AChMAX);
    DBG_FLOAT(g, "LIGHTS", g.LIGHTS);
    DBG_FLOAT(g, "people", g.people);
    DBG_FLOAT(g, "PEAK", g.PEAK);
    for (int item = 1; item <= 12; ++item) DBG_FLOAT(g, "Uval(" + std::to_string(item) + ")", g.Uval(item));
    DBG_FLOAT(g, "sGPD(2)", g.sGPD(2));
}

}  // namespace

namespace expert {

// Returns false when the type lies in 1-20 and the zone in 1-16. Otherwise it names each bad
// value; type 0 with zone 17 gives "building type 0 lies outside types 1-20 and climate zone 17
// outside zones 1-16". The message is stored in outcome.notGenerated and raised as a run failure.
bool outsideTables(RunState& g) {
    const bool type = g.ntype < 1 || g.ntype > 20, zone = g.ceczone < 1 || g.ceczone > 16;
    if (!type && !zone) return false;
    DBG_INT(g, "EXPERT ERROR building type outside the table", g.ntype);
    DBG_INT(g, "EXPERT ERROR climate zone outside the table", g.ceczone);
    std::string what;
    if (type) what = "building type " + std::to_string(g.ntype) + " lies outside types 1-20";
    if (zone) what += (type ? " and climate zone " : "climate zone ") + std::to_string(g.ceczone) + " outside zones 1-16";
    g.outcome.notGenerated = what;
    RUN_FAILURE(g, flag::KernelRanOk, "the design was not generated: " + what);
    return true;
}

}  // namespace expert

void EXPERT(RunState& g) {
    DBG_IN(g, "EXPERT");
    if (g.idnum1 != 1 && g.idnum1 != 2) {
        // Only schemes 1 and 2 are generated; the run driver can arrive here
        // without a scheme (0) and such a run keeps what it has.
        DBG_INT(g, "EXPERT no design generated for scheme", g.idnum1);
        DBG_OUT(g, "EXPERT");
        return;
    }
    // The command as the run driver gave it; the branches may change both.
    DBG_LOGICAL(g, "EXPERT on entry nflag(8) code minimum", g.nflag(flag::CodeMinimumDesign));
    DBG_LOGICAL(g, "EXPERT on entry nflag(9) energy efficient", g.nflag(flag::EnergyEfficientDesign));
    float yearBuilt = 0;
    // The small-building branch works out the year itself. The residential year is fixed first,
    // because EXPERT_VARN takes it as an argument.
    if (isSmallBuilding(g)) {
        DBG_PRINT(g, "EXPERT TORVE small-building edition");
        yearBuilt = EXPERT_TORVE(g);
    } else {
        DBG_PRINT(g, "EXPERT VARN residential edition");
        yearBuilt = expert::residentialYear(g);
        EXPERT_VARN(g, yearBuilt);
    }
    // Both branches return early from outsideTables with the type left as it was, so this repeated
    // range test is how a refusal is detected here.
    if (g.ntype < 1 || g.ntype > 20) {
        DBG_OUT(g, "EXPERT");
        return;  // the branch refused the building type; nothing to finish
    }

    daylighting(g, yearBuilt);
    AVERAG(g);
    g.nflag(flag::ModelsRanOk) = true;
    photovoltaicDefaults(g);
    solarWaterDefaults(g);
    const int s = g.idnum1;
    // This must follow solarWaterDefaults, which would otherwise replace the heater's factor with
    // the built-in dsEF value.
    if (g.Strategy(row::ProjectKind, s) >= 2.0f && !g.nflag(flag::EnergyEfficientDesign))
        g.sEF(2) = g.WHef;  // the existing heater
    listing(g);
    DBG_OUT(g, "EXPERT");
}

}  // namespace znk
