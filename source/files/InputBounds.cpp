#include "files/InputBounds.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Fortran.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// What a building and its climate can have, kept wide: every default
// project, every generated design and every project the tests carry lies
// well inside. Beyond them the year the kernel publishes is impossible (a
// negative bill, a floor area printed as 0, a sum that leaves the numbers a
// file can hold), so such a value is refused before anything is computed.
constexpr float kRoomDim = 1;             // ft: the side of the smallest room
constexpr float kBuildingDim = 1.0e5f;    // ft: several times the longest building
constexpr float kRoomArea = 10;           // sq ft
constexpr float kBuildingArea = 1.0e8f;   // sq ft of floor: several times the largest building
constexpr float kEnvelopeArea = 1.0e12f;  // sq ft, with what the kernel derives from accepted rows
constexpr float kRoomVolume = 10;         // cu ft
constexpr float kBuildingVolume = 1.0e12f;
constexpr float kRoomHeight = 4;  // ft from floor to ceiling
constexpr float kStoreyHeight = 2000;
// F: a little beyond the coldest and hottest air ever measured.
constexpr float kColdest = -130, kHottest = 140;
// F: comfort limits also take the small-building edition's marks of a
// building type without set points (-99 never heated, 199 never cooled).
constexpr float kNeverCooled = 200;
// F: water in a tank, up to boiling; a system left unused holds 0.
constexpr float kColdestWater = 0, kHottestWater = 212;
constexpr float kPercent = 100;
// Degrees: a building's azimuth, given in up to two turns either way.
constexpr float kAzimuth = 720;
// A window faces its wall: the azimuth, or a quarter turn east or west of
// it, or half a turn round, so its facing runs a quarter turn below the
// azimuth's range and half a turn above it.
constexpr float kFacingLowest = -kAzimuth - 90, kFacingHighest = kAzimuth + 180;
// The slab's edge, entry 12 of the envelope lists. A plan of wings, courts
// or notches (a U, an H) has a longer edge than the perimeter of its
// rectangle, ewdim by nsdim, which the edge's share is taken of: the share
// runs past 100 %, as far as the longest edge the envelope's range takes
// round the smallest rectangle, 1 ft a side.
constexpr int kSlabEdge = 12;
constexpr float kSlabEdgeShare = kPercent * kEnvelopeArea / (4 * kRoomDim);
// People on average, at the fewest: the smallest floor (1 sq ft) at the most
// floor a person may have, the fewest a house's floor area per person leaves.
// Fewer is nobody, and would give each person a floor past any number.
constexpr float kFewestPeople = 1 / kBuildingArea;
constexpr float kNarrowestPanel = 0.01f;  // ft: an eighth of an inch
constexpr float kThinnestFilm = 0.1f;     // Btu/h sq ft F
constexpr float kLargeEnergy = 1.0e9f;    // Btu, kBtu or W of a group of loads, far beyond any building's
// F: beyond the coldest air less the night sky's 20 F through the thinnest
// film, and the hottest air with the strongest sun a face can take in.
constexpr float kColdestSolAir = -500, kHottestSolAir = 500;
// $ a unit of energy, and $ a day: the time-of-use tariff's own ends.
constexpr float kHighestPrice = 1000, kHighestCharge = 1.0e6f;

// Values the kernel derives and stores hold what the ranges above let it
// derive, so that a run never leaves a project the next run refuses.
// A generated design puts up to one skylight in every 16 sq ft of its roof
// (6.25e6 on the largest floor of one storey) and fewer windows in its walls,
// each row of a storey filling at most its face's run.
constexpr float kWindows = 1.0e7f;
// The generator's provisional mass counts two interior walls a storey on each
// storey (2e6 at 1000 floors); its interior walls, every 14 ft or more of the
// footprint's sides on each storey, stay far below 1e7.
constexpr float kMassElements = 1.0e7f;
// Not read by the model: scheme 1 stores its water heating of the day (20000
// Btu and 15 a sq ft: 1.5e9 on the largest floor), the other schemes the
// day's internal gains, which the ranges of lighting, equipment, appliances
// and people on 1e8 sq ft keep below 1e15.
constexpr float kDayGains = 1.0e16f;
// The height of a module or collector is its area over its width, kept for
// the front end and not read by the model: 1e8 sq ft over an eighth of an inch.
constexpr float kTallestPanel = kBuildingArea / kNarrowestPanel;
// Gallons: the small-building edition gives a generated building its type's
// hot water an occupant-hour for 24 hours, up to 143 theater seats per 1000
// sq ft at 0.09 gal each (3.1e7 gal a day on 1e8 sq ft); the optimum solar
// system's tank holds a day's water, in whole 50 gal.
constexpr float kHotWaterADay = 1.0e8f;
// Rows of a table of photovoltaic modules or inverters: far more than any
// table lists.
constexpr float kTableRows = 1.0e6f;

#define ZNK_ONE(v) [](RunState& g, int) -> float& { return g.v; }
#define ZNK_LIST(v) [](RunState& g, int k) -> float& { return g.v(k); }
#define ZNK_TABLE(v, n) [](RunState& g, int k) -> float& { return g.v((k - 1) % (n) + 1, (k - 1) / (n) + 1); }
#define ZNK_WHOLE(v) [](RunState& g, int) -> std::int32_t& { return g.v; }
#define ZNK_WHOLES(v) [](RunState& g, int k) -> std::int32_t& { return g.v(k); }
#define ZNK_CUBE(v, n, m) \
    [](RunState& g, int k) -> float& { return g.v((k - 1) % (n) + 1, (k - 1) / (n) % (m) + 1, (k - 1) / ((n) * (m)) + 1); }

// clang-format off
const InputBound kBounds[] = {
    // The design record: the rows loading and decoding read. Codes are whole
    // numbers, a negative one a code the user fixed; each range holds its
    // table's codes either way, with room for the codes the tables lack,
    // which decoding leaves alone.
    {nullptr, row::ElectricRate, "electric rate schedule code", -20, 20, false},
    {nullptr, row::Command, "command", -1000, 1000, false},
    {nullptr, row::FuelRate, "fuel rate code", -20, 20, false},
    {nullptr, row::Location, "zip code, climate zone or weather file mark", -99999.99f, 99999.99f, false},
    {nullptr, row::ProjectKind, "kind of project code", -3, 3, false},
    // The residential edition takes only its table's codes (below).
    {nullptr, row::ResidentialType, "building type", -24, 24, false},
    {nullptr, row::FloorArea, "floor area, sq ft", kRoomArea, kBuildingArea, true},
    {nullptr, row::PartyWalls, "shared walls code", -10, 10, false},
    {nullptr, row::SharedFloorOrRoof, "shared floor or roof code", -10, 10, false},
    {nullptr, row::YearBuilt, "year built", -3000, 3000, false},
    {nullptr, row::EastWestDim, "east-west dimension, ft", kRoomDim, kBuildingDim, true},
    {nullptr, row::NorthSouthDim, "north-south dimension, ft", kRoomDim, kBuildingDim, true},
    {nullptr, row::Floors, "number of floors", 1, 1000, true},
    {nullptr, row::FloorToCeiling, "floor-to-ceiling height, ft", kRoomHeight, 1000, true},
    {nullptr, row::HeatingCode, "heating system code", -9, 9, false},
    {nullptr, row::CoolingCode, "cooling system code", -9, 9, false},
    {nullptr, row::WaterHeater, "water heater code", -20, 20, false},
    {nullptr, row::LeakageCode, "air leakage code", -9, 9, false},
    {nullptr, row::VentilationCode, "ventilation and fan code", -11, 11, false},
    {nullptr, row::CombinationMarker, "combination marker", -1000, 1000, false},
    {nullptr, row::AirVelocityCode, "air velocity code", -3, 3, false},
    {nullptr, row::NaturalVentilation, "natural ventilation code", -23, 23, false},
    {nullptr, row::InsulationCode, "insulation code", -99, 99, false},
    {nullptr, row::WallCode, "wall construction code", -99, 99, false},
    {nullptr, row::RoofCode, "roof construction code", -99, 99, false},
    {nullptr, row::FloorCode, "floor type code", -99, 99, false},
    {nullptr, row::Garages, "attached garages code", -10, 10, false},
    {nullptr, row::RadiantBarrierCode, "radiant barrier code", -6, 6, false},
    {nullptr, row::ShadesCode, "window shades code", -99, 99, false},
    // 1 or more the optimum system; a negative one the user's count of
    // collectors, negated. A central system of a block of flats or a hotel
    // has hundreds; every count here still has its collectors checked, which
    // stops at 10,000.
    {nullptr, row::SolarWater, "solar water heating code or collectors", -9999, 99, false},
    {nullptr, row::UnderFloorCode, "under-floor type code", -99, 99, false},
    // A module count, the count of a built-in system negated, or the roof
    // area kept ready for modules, negated.
    {nullptr, row::Photovoltaics, "photovoltaic system", -1.0e4f, 1.0e6f, false},
    {nullptr, row::GlazingMarker, "window code", -49, 49, false},
    // A window line's rows, from line 1's; decoding reads them for schemes 1 and 2.
    {nullptr, row::WindowFacing, "window facing code", 1, 5, true, 25},
    {nullptr, row::WindowQuantity, "window quantity", 0, kWindows, false, 25},
    {nullptr, row::WindowWidth, "window width, ft", 0, 1000, false, 25},
    {nullptr, row::WindowHeight, "window height, ft", 0, 1000, false, 25},
    {nullptr, row::WindowSill, "window sill height, ft", -1000, 1000, false, 25},
    {nullptr, row::OverhangDepth, "overhang depth, ft", -1000, 1000, false, 25},
    {nullptr, row::OverhangOffset, "overhang offset, ft", -1000, 1000, false, 25},

    // The scheme input file.
    {"ewdim", 0, "east-west dimension, ft", kRoomDim, kBuildingDim, true, 0, 0, 0, ZNK_ONE(ewdim)},
    {"nsdim", 0, "north-south dimension, ft", kRoomDim, kBuildingDim, true, 0, 0, 0, ZNK_ONE(nsdim)},
    {"SFACES", 0, "azimuth of the south face, degrees", -kAzimuth, kAzimuth, false, 0, 0, 0, ZNK_ONE(SFACES)},
    {"FLtoFL", 0, "floor-to-floor height, ft", kRoomHeight, kStoreyHeight, true, 0, 0, 0, ZNK_ONE(FLtoFL)},
    {"GndRefl", 0, "ground reflectance", 0, 1, false, 0, 0, 0, ZNK_ONE(GndRefl)},
    {"AreaT", 0, "floor area, sq ft", 1, kBuildingArea, false, 0, 0, 0, ZNK_ONE(AreaT)},
    {"COMLOW", 0, "lowest comfortable temperature, F", kColdest, kNeverCooled, false, 0, 0, 0, ZNK_ONE(COMLOW)},
    {"COMHI", 0, "highest comfortable temperature, F", kColdest, kNeverCooled, false, 0, 0, 0, ZNK_ONE(COMHI)},
    {"RAx", 0, "roof area, sq ft", 0, kEnvelopeArea, false, 0, 0, 0, ZNK_ONE(RAx)},
    {"Volume", 0, "volume, cu ft", kRoomVolume, kBuildingVolume, true, 0, 0, 0, ZNK_ONE(Volume)},
    {"Area", 0, "envelope area, sq ft", 0, kEnvelopeArea, false, 27, 0, 0, ZNK_LIST(Area)},
    {"percnt", 0, "envelope share, %", 0, kPercent, false, 27, 0, 0, ZNK_LIST(percnt), nullptr, false, kSlabEdge,
     kSlabEdgeShare},
    {"Uval", 0, "envelope U-value, Btu/h sq ft F", 0, 100, false, 27, 0, 0, ZNK_LIST(Uval)},
    {"absorb", 0, "envelope absorptance", 0, 1, false, 12, 0, 0, ZNK_LIST(absorb)},
    {"Tmlag", 0, "envelope time lag, h", 0, 100, false, 12, 0, 0, ZNK_LIST(Tmlag)},
    {"Decr", 0, "envelope decrement factor", 0, 1, false, 12, 0, 0, ZNK_LIST(Decr)},
    {"SC", 0, "envelope shading coefficient", 0, 1, false, 12, 0, 0, ZNK_LIST(SC)},
    // Still air alone gives a surface over 1; a film far below that would
    // put a door's sun-warmed surface at any temperature at all.
    {"HsubO", 0, "outside film coefficient, Btu/h sq ft F", kThinnestFilm, 100, true, 12, 0, 0, ZNK_LIST(HsubO)},
    {"AirChg", 0, "air changes, per hour", 0, 1000, false, 0, 0, 0, ZNK_ONE(AirChg)},
    {"PBTUH", 0, "heat of a person, Btu/h", 0, 1.0e4f, false, 0, 0, 0, ZNK_ONE(PBTUH)},
    {"PAREA", 0, "floor area per person, sq ft", 1, kBuildingArea, true, 0, 0, 0, ZNK_ONE(PAREA)},
    {"people", 0, "number of people", kFewestPeople, kBuildingArea, true, 0, 0, 0, ZNK_ONE(people)},
    {"PeopleOn", 0, "hour people arrive", -24, 48, false, 0, 0, 0, ZNK_ONE(PeopleOn)},
    {"PeopleOff", 0, "hour people leave", -24, 48, false, 0, 0, 0, ZNK_ONE(PeopleOff)},
    {"LIGHTS", 0, "lighting, W/sq ft", 0, 1000, false, 0, 0, 0, ZNK_ONE(LIGHTS)},
    {"LightsOn", 0, "hour lights go on", -24, 48, false, 0, 0, 0, ZNK_ONE(LightsOn)},
    {"LightsOff", 0, "hour lights go off", -24, 48, false, 0, 0, 0, ZNK_ONE(LightsOff)},
    // The small-building edition marks with 7777 that it takes no equipment load from it.
    {"EQPT", 0, "equipment, W/sq ft", 0, 1.0e4f, false, 0, 0, 0, ZNK_ONE(EQPT)},
    {"EquipOn", 0, "hour equipment goes on", -24, 48, false, 0, 0, 0, ZNK_ONE(EquipOn)},
    {"EquipOff", 0, "hour equipment goes off", -24, 48, false, 0, 0, 0, ZNK_ONE(EquipOff)},
    {"desmax", 0, "cooling design temperature, F", kColdest, kHottest, false, 0, 0, 0, ZNK_ONE(desmax)},
    {"desmin", 0, "heating design temperature, F", kColdest, kHottest, false, 0, 0, 0, ZNK_ONE(desmin)},
    {"facing", 0, "window facing, degrees", kFacingLowest, kFacingHighest, false, 25, 0, 0, ZNK_LIST(facing)},
    {"FinLdepth", 0, "left fin depth, ft", -1000, 1000, false, 25, 0, 0, ZNK_LIST(FinLdepth)},
    {"FinLdist", 0, "left fin distance, ft", -1000, 1000, false, 25, 0, 0, ZNK_LIST(FinLdist)},
    {"FinRdepth", 0, "right fin depth, ft", -1000, 1000, false, 25, 0, 0, ZNK_LIST(FinRdepth)},
    {"FinRdist", 0, "right fin distance, ft", -1000, 1000, false, 25, 0, 0, ZNK_LIST(FinRdist)},
    {"ground", 0, "window view of the ground", 0, 1, false, 25, 0, 0, ZNK_LIST(ground)},
    {"head", 0, "window head height, ft", -1000, kStoreyHeight, false, 25, 0, 0, ZNK_LIST(head)},
    {"OHANGD", 0, "overhang depth, ft", -1000, 1000, false, 25, 0, 0, ZNK_LIST(OHANGD)},
    {"OhangO", 0, "overhang offset, ft", -1000, 1000, false, 25, 0, 0, ZNK_LIST(OhangO)},
    {"QTY", 0, "window quantity", 0, kWindows, false, 25, 0, 0, ZNK_LIST(QTY)},
    {"Rnight", 0, "night insulation, h sq ft F/Btu", 0, 1000, false, 25, 0, 0, ZNK_LIST(Rnight)},
    {"Scoef", 0, "window solar heat gain coefficient", 0, 1, false, 25, 0, 0, ZNK_LIST(Scoef)},
    {"sill", 0, "window sill height, ft", -1000, 1000, false, 25, 0, 0, ZNK_LIST(sill)},
    {"sky", 0, "window view of the sky", 0, 1, false, 25, 0, 0, ZNK_LIST(sky)},
    {"tilt", 0, "window tilt, degrees", 0, 180, false, 25, 0, 0, ZNK_LIST(tilt)},
    {"Trans", 0, "window visible transmittance", 0, 1, false, 25, 0, 0, ZNK_LIST(Trans)},
    {"Uwindo", 0, "window U-factor, Btu/h sq ft F", 0, 20, false, 25, 0, 0, ZNK_LIST(Uwindo)},
    {"width", 0, "window width, ft", 0, 1000, false, 25, 0, 0, ZNK_LIST(width)},
    {"FACFM", 0, "fresh air, cfm", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(FACFM)},
    {"AChMAX", 0, "most air changes of ventilation, per hour", 0, 1000, false, 0, 0, 0, ZNK_ONE(AChMAX)},
    {"LATENT", 0, "latent share of the loads, %", 0, kPercent, false, 0, 0, 0, ZNK_ONE(LATENT)},
    {"COPAC", 0, "cooling efficiency", 0, 100, false, 0, 0, 0, ZNK_ONE(COPAC)},
    {"COPHT", 0, "heating efficiency", 0, 100, false, 0, 0, 0, ZNK_ONE(COPHT)},
    {"PBTUHL", 0, "latent heat of a person, Btu/h", 0, 1.0e4f, false, 0, 0, 0, ZNK_ONE(PBTUHL)},
    {"ShdAngle", 0, "shading device angle, degrees", -360, 360, false, 25, 0, 0, ZNK_LIST(ShdAngle)},
    {"ShdPct", 0, "shading device share, %", 0, kPercent, false, 25, 0, 0, ZNK_LIST(ShdPct)},
    {"percentdl", 0, "daylit share of the lighting, %", 0, kPercent, false, 0, 0, 0, ZNK_ONE(percentdl)},
    {"dillum", 0, "design illuminance, fc", 0, 1.0e4f, false, 0, 0, 0, ZNK_ONE(dillum)},
    {"WALLREFL", 0, "wall reflectance, %", 0, kPercent, false, 0, 0, 0, ZNK_ONE(WALLREFL)},
    {"WIDTHDL", 0, "daylit zone width, ft", 0, kBuildingDim, false, 0, 0, 0, ZNK_ONE(WIDTHDL)},
    {"LENGTHDL", 0, "daylit zone length, ft", 0, kBuildingDim, false, 0, 0, 0, ZNK_ONE(LENGTHDL)},
    {"INTZONE", 0, "interior daylit zone, sq ft", 0, kBuildingArea, false, 0, 0, 0, ZNK_ONE(INTZONE)},
    {"INTZONEX", 0, "interior daylit zone area, sq ft", 0, kBuildingArea, false, 0, 0, 0, ZNK_ONE(INTZONEX)},
    {"WIDTHSLZ", 0, "skylit zone width, ft", 0, kBuildingDim, false, 0, 0, 0, ZNK_ONE(WIDTHSLZ)},
    {"LENGTHSLZ", 0, "skylit zone length, ft", 0, kBuildingDim, false, 0, 0, 0, ZNK_ONE(LENGTHSLZ)},
    {"lnth", 0, "mass element length, ft", 0, kBuildingDim, false, 4, 0, 0, ZNK_LIST(lnth)},
    {"wdth", 0, "mass element width, ft", 0, kBuildingDim, false, 4, 0, 0, ZNK_LIST(wdth)},
    {"thck", 0, "mass element thickness", 0, kBuildingDim, false, 4, 0, 0, ZNK_LIST(thck)},
    {"dnst", 0, "mass element density, lb/cu ft", 0, 1.0e4f, false, 4, 0, 0, ZNK_LIST(dnst)},
    {"spht", 0, "mass element specific heat, Btu/lb F", 0, 100, false, 4, 0, 0, ZNK_LIST(spht)},
    {"cndt", 0, "mass element conductivity", 0, 1.0e4f, false, 4, 0, 0, ZNK_LIST(cndt)},
    {"nelmnt", 0, "mass element count", 0, kMassElements, false, 4, 0, 0, ZNK_LIST(nelmnt)},
    {"wCFMhvac", 0, "air handler fan power, W/cfm", 0, 100, false, 0, 0, 0, ZNK_ONE(wCFMhvac)},
    {"wCFMvent", 0, "ventilation fan power, W/cfm", 0, 100, false, 0, 0, 0, ZNK_ONE(wCFMvent)},
    {"DuctLeakPct", 0, "duct leakage, %", 0, kPercent, false, 0, 0, 0, ZNK_ONE(DuctLeakPct)},
    {"SLA", 0, "specific leakage area", 0, 100, false, 0, 0, 0, ZNK_ONE(SLA)},
    {"AirChgW", 0, "winter air changes, per hour", 0, 1000, false, 0, 0, 0, ZNK_ONE(AirChgW)},
    {"AirChgS", 0, "summer air changes, per hour", 0, 1000, false, 0, 0, 0, ZNK_ONE(AirChgS)},
    {"WHef", 0, "water heater efficiency", 0, 100, false, 0, 0, 0, ZNK_ONE(WHef)},
    {"WHfactor", 0, "water heating factor", 0.001f, 1000, true, 0, 0, 0, ZNK_ONE(WHfactor)},
    {"RAgas", 0, "residential gas appliances", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(RAgas)},
    {"RAelect", 0, "residential electric appliances", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(RAelect)},
    {"DAgas", 0, "gas appliances of the day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(DAgas)},
    {"DAelect", 0, "electric appliances of the day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(DAelect)},
    {"EAelect", 0, "electric equipment", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EAelect)},
    {"RAgasD", 0, "residential gas appliances a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(RAgasD)},
    {"RAelectD", 0, "residential electric appliances a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(RAelectD)},
    {"DAgasD", 0, "gas appliances a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(DAgasD)},
    {"DAelectD", 0, "electric appliances a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(DAelectD)},
    {"EAelectD", 0, "electric equipment a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EAelectD)},
    {"RGheatPhr", 0, "residential gas appliance heat", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(RGheatPhr)},
    {"REheatPhr", 0, "residential electric appliance heat", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(REheatPhr)},
    {"DGheatPhr", 0, "gas appliance heat", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(DGheatPhr)},
    {"DEheatPhr", 0, "electric appliance heat", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(DEheatPhr)},
    {"EEheatPhr", 0, "electric equipment heat", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EEheatPhr)},
    {"TotalDayBTU", 0, "water heating or internal gains a day, Btu", 0, kDayGains, false, 0, 0, 0, ZNK_ONE(TotalDayBTU)},
    {"Appliance", 0, "appliance load", 0, kLargeEnergy, false, 60, 10, 0, ZNK_TABLE(Appliance, 10)},
    {"rSlope", 0, "roof slope, degrees", 0, 90, false, 0, 0, 0, ZNK_ONE(rSlope)},
    {"wCFMiaq", 0, "indoor air fan power, W/cfm", 0, 100, false, 0, 0, 0, ZNK_ONE(wCFMiaq)},
    {"DuctInsul", 0, "duct insulation, h sq ft F/Btu", 0, 100, false, 0, 0, 0, ZNK_ONE(DuctInsul)},
    {"HRVpct", 0, "heat recovery, %", 0, kPercent, false, 0, 0, 0, ZNK_ONE(HRVpct)},
    {"TnoHeat", 0, "temperature without heating, F", kColdest, kHottest, false, 0, 0, 0, ZNK_ONE(TnoHeat)},
    // A module's or collector's height is its area over its width: one
    // narrower than an eighth of an inch is none, and would be endlessly tall.
    {"sWIDTH", 0, "photovoltaic module or solar collector width, ft", kNarrowestPanel, 1000, true, 4, 0, 0, ZNK_LIST(sWIDTH)},
    {"sHEIGHT", 0, "photovoltaic module or solar collector height, ft", 0, kTallestPanel, false, 4, 0, 0, ZNK_LIST(sHEIGHT)},
    {"sQty", 0, "photovoltaic modules, or a built-in system negated", -8, 1.0e6f, false, 4, 0, 0, ZNK_LIST(sQty)},
    {"sStrings", 0, "photovoltaic strings", 0, 1.0e6f, false, 4, 0, 0, ZNK_LIST(sStrings)},
    {"sTILT", 0, "solar collector tilt, degrees", 0, 180, false, 4, 0, 0, ZNK_LIST(sTILT)},
    {"sFacing", 0, "solar collector facing, degrees", -720, 720, false, 4, 0, 0, ZNK_LIST(sFacing)},
    {"sTenv", 0, "temperature around the tank, F", kColdest, kHottest, false, 4, 0, 0, ZNK_LIST(sTenv)},
    {"sVTank", 0, "solar tank volume, gal", 0, 1.0e6f, false, 4, 0, 0, ZNK_LIST(sVTank)},
    {"sTset", 0, "tank set temperature, F", kColdestWater, kHottestWater, false, 4, 0, 0, ZNK_LIST(sTset)},
    {"sTmax", 0, "highest tank temperature, F", kColdestWater, kHottestWater, false, 4, 0, 0, ZNK_LIST(sTmax)},
    {"sGPD", 0, "hot water a day, gal", 0, kHotWaterADay, false, 4, 0, 0, ZNK_LIST(sGPD)},
    {"sAreaC", 0, "collector area, sq ft", 0, kBuildingArea, false, 4, 0, 0, ZNK_LIST(sAreaC)},
    {"sEF", 0, "water heater energy factor", 0, 100, false, 4, 0, 0, ZNK_LIST(sEF)},
    {"saVtank", 0, "water heater volume, gal", 0, 1.0e6f, false, 4, 0, 0, ZNK_LIST(saVtank)},
    {"sInputRate", 0, "water heater input rate", 0, kLargeEnergy, false, 4, 0, 0, ZNK_LIST(sInputRate)},
    {"sThermEff", 0, "water heater thermal efficiency, %", 0, kPercent, false, 4, 0, 0, ZNK_LIST(sThermEff)},
    {"sExtInsul", 0, "tank insulation, h sq ft F/Btu", 0, 1000, false, 4, 0, 0, ZNK_LIST(sExtInsul)},
    {"ssAreaC", 0, "solar collector area, sq ft", 0, kBuildingArea, false, 4, 0, 0, ZNK_LIST(ssAreaC)},
    {"sFrTA", 0, "collector optical efficiency", 0, 1, false, 4, 0, 0, ZNK_LIST(sFrTA)},
    {"sFrUL", 0, "collector loss coefficient", -100, 100, false, 4, 0, 0, ZNK_LIST(sFrUL)},
    {"ssVTank", 0, "solar water heater volume, gal", 0, kHotWaterADay, false, 4, 0, 0, ZNK_LIST(ssVTank)},
    {"ssEF", 0, "solar water heater energy factor", 0, 100, false, 4, 0, 0, ZNK_LIST(ssEF)},
    {"ssInputRate", 0, "solar water heater input rate", 0, kLargeEnergy, false, 4, 0, 0, ZNK_LIST(ssInputRate)},
    {"ssThermEff", 0, "solar water heater thermal efficiency, %", 0, kPercent, false, 4, 0, 0, ZNK_LIST(ssThermEff)},
    {"wCFMceiling", 0, "ceiling fan power, W/cfm", 0, 100, false, 0, 0, 0, ZNK_ONE(wCFMceiling)},
    {"EvapEff", 0, "evaporative cooler effectiveness, %", 0, kPercent, false, 0, 0, 0, ZNK_ONE(EvapEff)},
    {"TouMeter", 0, "time-of-use meter charge, $", 0, 1.0e6f, false, 0, 0, 0, ZNK_ONE(TouMeter)},
    {"TouRateS2", 0, "time-of-use rate, $/kWh", 0, 1000, false, 0, 0, 0, ZNK_ONE(TouRateS2)},
    {"TouRateS3", 0, "time-of-use rate, $/kWh", 0, 1000, false, 0, 0, 0, ZNK_ONE(TouRateS3)},
    {"TouRateS4", 0, "time-of-use rate, $/kWh", 0, 1000, false, 0, 0, 0, ZNK_ONE(TouRateS4)},
    {"TouRateW2", 0, "time-of-use rate, $/kWh", 0, 1000, false, 0, 0, 0, ZNK_ONE(TouRateW2)},
    {"TouRateW3", 0, "time-of-use rate, $/kWh", 0, 1000, false, 0, 0, 0, ZNK_ONE(TouRateW3)},
    {"TouRateW4", 0, "time-of-use rate, $/kWh", 0, 1000, false, 0, 0, 0, ZNK_ONE(TouRateW4)},
    {"nrGlazing", 0, "glazing table value", 0, 20, false, 162, 6, 3, [](RunState& g, int k) -> float& {
        return g.nrGlazing((k - 1) % 6 + 1, (k - 1) / 6 % 3 + 1, (k - 1) / 18 + 1); }},
    {"EhoodSPhr", 0, "small kitchen hood heat", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EhoodSPhr)},
    {"EhoodLPhr", 0, "large kitchen hood heat", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EhoodLPhr)},
    {"ElevPhr", 0, "elevator heat", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(ElevPhr)},
    {"EhoodSD", 0, "small kitchen hoods a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EhoodSD)},
    {"EhoodLD", 0, "large kitchen hoods a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EhoodLD)},
    {"ElevD", 0, "elevators a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(ElevD)},
    {"EhoodS", 0, "small kitchen hoods", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EhoodS)},
    {"EhoodL", 0, "large kitchen hoods", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EhoodL)},
    {"Elevator", 0, "elevators", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(Elevator)},
    // The share of a window line's, or a collector's or module's, area in the
    // sun in an hour of a month's day, as the front end's shading study gives
    // it: a share of the sun that reaches it, never more than all of it.
    {"SunlitHM", 0, "sunlit fraction of a window line", 0, 1, false, 25 * 24 * 12, 25, 24, ZNK_CUBE(SunlitHM, 25, 24)},
    {"SunLitCHM", 0, "sunlit fraction of a solar collector or module", 0, 1, false, 4 * 24 * 12, 4, 24,
     ZNK_CUBE(SunLitCHM, 4, 24)},
    // A face's sol-air temperature of the hours of a day: the first hour a
    // run computes takes the stored day's before it works its own out. The outside air
    // lifted by the sun through a film of 4 Btu/h sq ft F, or lowered by the
    // night sky through the thinnest film, stays well inside.
    {"SATEMS", 0, "sol-air temperature of a face, F", kColdestSolAir, kHottestSolAir, false, 24 * 5, 24, 0,
     ZNK_TABLE(SATEMS, 24)},
    // The residential edition's thermostat at night and while nobody is in;
    // the small-building edition stores its building type's marks (199 never
    // heated, -99 never cooled) as the comfort limits do.
    {"SETBKN", 0, "heating set point at night, F", kColdest, kNeverCooled, false, 0, 0, 0, ZNK_ONE(SETBKN)},
    {"SETBKU", 0, "heating set point while nobody is in, F", kColdest, kNeverCooled, false, 0, 0, 0, ZNK_ONE(SETBKU)},
    {"SETUPU", 0, "cooling set point while nobody is in, F", kColdest, kNeverCooled, false, 0, 0, 0, ZNK_ONE(SETUPU)},
    // Whole numbers the run steps from: the rows of the module and inverter
    // tables the photovoltaic model reads (0 none, -1 the example system; a
    // number below -1 ran as the example without a word). A number past
    // these would leave the whole numbers the arithmetic can hold, and the
    // year would be no building's. (The glazing types, which the run negates,
    // take their tables' codes alone, below.)
    {"sPANEL", 0, "row of the photovoltaic module table", -1, kTableRows, false, 1, 0, 0, nullptr,
     ZNK_WHOLES(sPANEL)},
    {"sCONTROL", 0, "row of the inverter table", -1, kTableRows, false, 1, 0, 0, nullptr, ZNK_WHOLES(sCONTROL)},

    // The scheme results file: the tariffs the run before priced with, which
    // the bill takes again where no tariff is looked up (revised tariffs, a
    // gas rate code naming none, a site without a rate zone). A price is
    // never below nothing; the built-in tariffs' unused tiers hold 0.99999.
    // An adder may be a credit: what must not fall below nothing is the
    // price it gives (base rate plus adders), which the results reader checks.
    {"GasBase", 0, "winter gas rate within the baseline, $/therm", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(GasBase), nullptr, true},
    {"GasOver", 0, "winter gas rate above the baseline, $/therm", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(GasOver), nullptr, true},
    {"GasBaseS", 0, "summer gas rate within the baseline, $/therm", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(GasBaseS), nullptr, true},
    {"GasOverS", 0, "summer gas rate above the baseline, $/therm", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(GasOverS), nullptr, true},
    {"GCustomChg", 0, "gas customer charge, $ a day", 0, kHighestCharge, false, 0, 0, 0, ZNK_ONE(GCustomChg), nullptr, true},
    // A flat fuel tariff has a baseline of 100,000 therms a day: no baseline.
    {"GBaseW", 0, "winter gas baseline, therms a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(GBaseW), nullptr, true},
    {"GBaseS", 0, "summer gas baseline, therms a day", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(GBaseS), nullptr, true},
    {"GwinMon1", 0, "first winter month of the gas tariff", 1, 12, false, 0, 0, 0, nullptr, ZNK_WHOLE(GwinMon1), true},
    {"GwinMon2", 0, "last winter month of the gas tariff", 1, 12, false, 0, 0, 0, nullptr, ZNK_WHOLE(GwinMon2), true},
    {"PropPrice", 0, "propane price, $/gallon", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(PropPrice), nullptr, true},
    {"OilPrice", 0, "oil price, $/gallon", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(OilPrice), nullptr, true},
    {"ErateT1", 0, "electric rate of tier 1, $/kWh", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(ErateT1), nullptr, true},
    {"ErateT2", 0, "electric rate of tier 2, $/kWh", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(ErateT2), nullptr, true},
    {"ErateT3", 0, "electric rate of tier 3, $/kWh", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(ErateT3), nullptr, true},
    {"ErateT4", 0, "electric rate of tier 4, $/kWh", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(ErateT4), nullptr, true},
    {"ErateT5", 0, "electric rate of tier 5, $/kWh", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(ErateT5), nullptr, true},
    {"ErateWT1", 0, "winter electric rate of tier 1, $/kWh", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(ErateWT1), nullptr, true},
    {"ErateWT2", 0, "winter electric rate of tier 2, $/kWh", 0, kHighestPrice, false, 0, 0, 0, ZNK_ONE(ErateWT2), nullptr, true},
    {"EAdder", 0, "electric rate adder, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAdder), nullptr, true},
    {"EAddS1", 0, "summer electric adder of tier 1, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAddS1), nullptr, true},
    {"EAddS2", 0, "summer electric adder of tier 2, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAddS2), nullptr, true},
    {"EAddS3", 0, "summer electric adder of tier 3, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAddS3), nullptr, true},
    {"EAddS4", 0, "summer electric adder of tier 4, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAddS4), nullptr, true},
    {"EAddW1", 0, "winter electric adder of tier 1, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAddW1), nullptr, true},
    {"EAddW2", 0, "winter electric adder of tier 2, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAddW2), nullptr, true},
    {"EAddW3", 0, "winter electric adder of tier 3, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAddW3), nullptr, true},
    {"EAddW4", 0, "winter electric adder of tier 4, $/kWh", -kHighestPrice, kHighestPrice, false, 0, 0, 0, ZNK_ONE(EAddW4), nullptr, true},
    {"EBaseW", 0, "winter electric baseline, kWh", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EBaseW), nullptr, true},
    {"EBaseS", 0, "summer electric baseline, kWh", 0, kLargeEnergy, false, 0, 0, 0, ZNK_ONE(EBaseS), nullptr, true},
    {"EMeterDay", 0, "electric meter charge, $ a day", 0, kHighestCharge, false, 0, 0, 0, ZNK_ONE(EMeterDay), nullptr, true},
    {"EwinMon1", 0, "first winter month of the electric tariff", 1, 12, false, 0, 0, 0, nullptr, ZNK_WHOLE(EwinMon1), true},
    {"EwinMon2", 0, "last winter month of the electric tariff", 1, 12, false, 0, 0, 0, nullptr, ZNK_WHOLE(EwinMon2), true},
};
// clang-format on

#undef ZNK_ONE
#undef ZNK_LIST
#undef ZNK_TABLE
#undef ZNK_CUBE
#undef ZNK_WHOLE
#undef ZNK_WHOLES

// The residential building types: the loading takes a type the table lacks
// for a detached house, the generator builds a house of no type for it, and
// the save stores 1, so the next run would be of another house.
constexpr float kResidentialTypes[] = {0, 1, 2, 3, 4};

// The heating and cooling codes, in both editions: a code between the
// table's would run with no system (the other row's dropped as well, the
// kind of conditioning taking neither) and be stored as 1, none, so the next
// run would be another building. 0 and -1 name none, as 1 does; a code of
// -2 to -9 keeps the efficiency the scheme holds.
constexpr float kSystemCodes[] = {-9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// The combination marker: 0 or below a scheme of its own, 1 a scheme that is
// a zone of a combination, a whole number of 2 or more a combination. The
// readers part them at 1 and 2 and add up a zone's results alone: a marker
// between (1.5) would read another scheme's results file, or add up a
// combination of zeros.
constexpr float kCombinationMarkers[] = {-1000, -0.5f, 0, 1, 2, 3, 1000};
bool takesCombinationMarker(float v) {
    return std::isfinite(v) && (v <= 0 || v == 1 || (v >= 2 && v == std::trunc(v)));
}

// The floor codes: 1 a heated unit below, 2-5, 8 and 9 raised floors, 6 and
// 7 slabs, 10, 13 and 17 basements, 16 a slab-type floor, each negated for
// a floor the user fixed. A whole number the table lacks keeps the floor
// values the scheme holds, run after run; one between codes (2.5) ran as no
// floor of the table and was stored as another code (2), so the next run
// built another floor.
constexpr float kFloorCodes[] = {-17, -16, -13, -10, -9, -2, 1, 2, 5, 6, 7, 8, 9, 10, 13, 16, 17};
bool takesWholeCode(float v) { return std::isfinite(v) && v == std::trunc(v); }

// The rate codes price by whole codes and, where a range of codes names one
// tariff, by that range. A run stores what it ran with, and the formatted
// form writes seven significant digits: a code a millionth below the end of
// its range (16.999999, 13.999999) is written as the code above it, so the
// next run priced another tariff than the first. A code within a range is
// taken only where those digits keep it in its range.
float asFormattedDigits(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", double(v));
    return std::strtof(text, nullptr);
}
bool keepsItsRange(float v, int (*rangeOf)(float)) { return rangeOf(v) == rangeOf(asFormattedDigits(v)); }

// The electric rate codes, in both editions: 0 and below have the code
// looked up afresh from the location, 7 is the single flat rate. The
// residential edition prices by the zip code's rate zone and its codes 1-5
// whole; a fraction (0.25, 5.5, 6.999999) ran as none of them without a
// word, and 6.999999 was written as 7, the flat rate, for the next run. The
// small-building edition decodes 11-14 whole and 15 to below 17, 17 to below
// 18 by range; 13.5 or 13.999999 kept the rate zone the scheme held, and the
// latter was stored as 14, another utility's.
constexpr float kResidentialElectricRateCodes[] = {-20, -0.5f, 0, 1, 2, 3, 4, 5, 7, 20};
bool takesResidentialElectricRateCode(float v) { return std::isfinite(v) && (v <= 0 || takesWholeCode(v)); }
int smallElectricRange(float v) { return v >= 15 && v < 17 ? 36 : v >= 17 && v < 18 ? 38 : 0; }
constexpr float kSmallElectricRateCodes[] = {-20, -0.5f, 0, 7, 11, 12, 13, 14, 15, 16.5f, 17, 17.5f, 20};
bool takesSmallElectricRateCode(float v) {
    if (!std::isfinite(v)) return false;
    if (v <= 0 || takesWholeCode(v)) return true;
    return smallElectricRange(v) != 0 && keepsItsRange(v, smallElectricRange);
}

// The gas rate codes of the small-building edition: 10 no gas, 11-13 the
// utilities, 15 to below 19 the default tariff and the further fuels; 1-3 and
// 5 to below 9, as the residential edition writes them, stand for the code 10
// above; 0 sets none and keeps the gas tariff the scheme holds. Any other
// value (-2, 4, 9.5) decoded to no tariff and ran at the zone the scheme held,
// while the run stored it 10 higher, so every run stored another code and
// priced another fuel.
constexpr float kSmallGasRateCodes[] = {0, 1, 2, 3, 5, 8.99f, 10, 11, 12, 13, 15, 18.99f};
int smallGasRange(float code) { return code >= 15 && code < 19 ? int(code) : 0; }
bool takesSmallGasRateCode(float v) {
    if (!std::isfinite(v)) return false;
    if (v == 0) return true;
    // As the run stores it.
    const float code = v < 10 ? v + 10.0f : v;
    if (code == 10 || code == 11 || code == 12 || code == 13) return true;
    return smallGasRange(code) != 0 && keepsItsRange(code, smallGasRange);
}

// The gas or fuel rate codes of the residential edition choose the gas
// tariff and the fuel by ranges: below 1 no fuel, 1 to below 2, 2 to below
// 3 and 3 to below 5 the utilities' tariffs, 5 the default, 6 the flat gas
// rate, 7 propane, 8 oil, 9 and above propane. Below 0 none: a whole number
// there keeps the fuel the scheme holds, one with a fraction names nothing.
int residentialGasRange(float v) {
    if (v < 1) return 0;
    if (v < 2) return 1;
    if (v < 3) return 2;
    if (v < 5) return 3;
    return v < 9 ? int(v) : 9;
}
constexpr float kResidentialGasRateCodes[] = {-20, -1, 0, 0.5f, 1, 2, 3, 4.5f, 5, 6, 7, 8, 9, 20};
bool takesResidentialGasRateCode(float v) {
    if (!std::isfinite(v)) return false;
    if (v < 0) return takesWholeCode(v);
    return keepsItsRange(v, residentialGasRange);
}

// The command is read as its whole part (345.7 as 345), but one a little
// below a whole number (242.99998, run as 242) was written as that number
// (243, a generation) for the next run.
constexpr float kCommands[] = {-1000, 0, 201, 243, 246, 299, 345.7f, 1000};
int commandOf(float v) { return int(std::trunc(v)); }
bool takesCommand(float v) { return std::isfinite(v) && keepsItsRange(v, commandOf); }

// The ventilation, insulation and roof codes each pick a row of their table
// by a whole number; one between (5.5, 4.5) ran as none of the table's and
// gave the year of neither neighbour, without a word.
constexpr float kVentilationCodes[] = {-11, -1, 1, 5, 6, 11};
constexpr float kInsulationCodes[] = {-10, -1, 1, 4, 5, 7, 10};
constexpr float kRoofCodes[] = {-1, 0, 1, 2, 4};

// The wall codes pick a construction by a whole number; one a little off
// (10.000001) named no wall, took U 0.999 and was stored as the whole number
// beside it, which the next run built as another wall.
constexpr float kWallCodes[] = {-27, -1, 1, 10, 23, 25, 27};

// The under-floor codes: 1 a heated unit below, 2 a vented crawl space, 4
// open air, 5 a slab; the generated designs hold 6 (a unit below) and new
// projects 0, which take no under-floor adjustment, as 3 does. One between
// them (2.25, 2.000001) ran as none of them without a word.
constexpr float kUnderFloorCodes[] = {0, 1, 2, 3, 4, 5, 6};
bool takesUnderFloorCode(float v) { return takesWholeCode(v); }

// The location: a zip code, a climate zone, 0 (or between -1 and 1) for the
// zone the scheme held, or -1 and below for an EPW file. A zone given with a
// fraction (12.5) was cut to the zone below without a word and stored so.
constexpr float kLocations[] = {-1, 0, 1, 12, 16, 95814};
bool takesLocation(float v) { return std::isfinite(v) && (v < 1 || v >= 20 || takesWholeCode(v)); }

const CodeSet kCodeSets[] = {
    {row::ResidentialType, Edition::Residential, "building type", kResidentialTypes,
     "the building types of the residential edition: 1 (or 0) detached single family, 2 attached single family, "
     "3 multifamily high-rise, 4 multifamily low-rise"},
    {row::HeatingCode, Edition::Both, "heating code", kSystemCodes,
     "the heating codes, whole numbers: 1 (or 0 or -1) no heating, 2-9 a heating system of the code table, "
     "-2 to -9 that system at the efficiency the scheme holds"},
    {row::CoolingCode, Edition::Both, "cooling code", kSystemCodes,
     "the cooling codes, whole numbers: 1 (or 0 or -1) no cooling, 2-9 a cooling system of the code table, "
     "-2 to -9 that system at the efficiency the scheme holds"},
    {row::VentilationCode, Edition::Both, "ventilation code", kVentilationCodes,
     "the ventilation codes, whole numbers of the ventilation table, -11 to 11", takesWholeCode},
    {row::InsulationCode, Edition::Both, "insulation code", kInsulationCodes,
     "the insulation codes, whole numbers of the insulation table (a whole number the table lacks keeps the "
     "insulation the scheme holds)",
     takesWholeCode},
    {row::RoofCode, Edition::Both, "roof code", kRoofCodes,
     "the roof codes, whole numbers: 1, 0 and -1 no roof (a heated unit above), the others a roof of the table "
     "(a whole number the table lacks keeps the roof values the scheme holds)",
     takesWholeCode},
    {row::FloorCode, Edition::Both, "floor code", kFloorCodes,
     "the floor codes, whole numbers: 1 a heated unit below, 2-5, 8 and 9 raised floors, 6 and 7 slabs on grade, "
     "10, 13 and 17 basements, 16 a slab-type floor, each negated for a floor the user fixed (a whole number the "
     "table lacks keeps the floor values the scheme holds)",
     takesWholeCode},
    {row::Command, Edition::Both, "command", kCommands,
     "the commands, read as their whole part, which the formatted form's seven digits must keep: 0 simulate the "
     "scheme as it stands, 243 or 246 generate a design (schemes 1 and 2), 201-299 the scheme-library commands "
     "(201 copy, 204 combine, 205 delete, 206, 215 and 216 select, 208 name, 209 omit months)",
     takesCommand},
    {row::ElectricRate, Edition::Residential, "electric rate code", kResidentialElectricRateCodes,
     "the electric rate codes of the residential edition, whole numbers: 1-4 a California utility, 5 the default "
     "tariff, 7 the single flat rate, 0 or below the location's code looked up afresh",
     takesResidentialElectricRateCode},
    {row::ElectricRate, Edition::SmallBuilding, "electric rate code", kSmallElectricRateCodes,
     "the electric rate codes of the small-building edition: whole numbers 11-14 a California utility, 7 the "
     "single flat rate, 15 to below 17 the default time-of-use tariff, 17 to below 18 the single-rate one (as "
     "the formatted form writes it in seven digits), 0 or below the location's code looked up afresh",
     takesSmallElectricRateCode},
    {row::FuelRate, Edition::Residential, "gas rate code", kResidentialGasRateCodes,
     "the gas rate codes of the residential edition: 0 to below 1 no fuel, 1-4 a gas utility, 5 the default gas "
     "tariff, 6 the flat gas rate, 7 propane, 8 oil, 9 and above propane (a fraction within these ranges as the "
     "formatted form writes it in seven digits), a whole number below 0 the fuel the scheme holds",
     takesResidentialGasRateCode},
    {row::FuelRate, Edition::SmallBuilding, "gas rate code", kSmallGasRateCodes,
     "the gas rate codes of the small-building edition: 10 no gas, 11-13 a gas utility, 15 to below 19 the default "
     "gas tariff and the further fuels (1-3 and 5 to below 9 stand for the code 10 above; as the formatted form "
     "writes them in seven digits), 0 the gas tariff the scheme holds",
     takesSmallGasRateCode},
    {row::WallCode, Edition::Both, "wall code", kWallCodes,
     "the wall codes, whole numbers of the wall table (a whole number the table lacks names no wall, which the "
     "console says)",
     takesWholeCode},
    {row::UnderFloorCode, Edition::Both, "under-floor code", kUnderFloorCodes,
     "the under-floor codes, whole numbers: 1 a heated unit below, 2 a vented crawl space, 4 open air, 5 a slab, "
     "the other whole numbers no under-floor adjustment (a raised floor of schemes 1 and 2 takes 2 in their place)",
     takesUnderFloorCode},
    {row::Location, Edition::Both, "location", kLocations,
     "the locations: a five-digit zip code, a climate-zone number (a whole number 1-16), 0 for the zone the "
     "scheme holds, or -1 for the EPW weather file of line 1510",
     takesLocation},
    {row::CombinationMarker, Edition::Both, "combination marker", kCombinationMarkers,
     "the combination markers: 0 or below a scheme of its own, 1 a scheme that is a zone of a combination, "
     "a whole number of 2 or more a combination of schemes",
     takesCombinationMarker},
};

bool isWindowLineRow(const InputBound& b) { return b.row != 0 && b.count == 25; }

std::string fmtNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// A code as read, in the fewest digits that read back as the same number:
// a code a millionth off a whole one shows its millionth (3.000001), never
// the whole code it was refused for not being.
std::string readNumber(float v) { return fortran::fewestDigits(v); }

// A value outside its range as the console shows it: in the fewest digits,
// unless those would read back inside (100.00001 is not "100"), which would
// make the line contradict itself.
std::string outsideNumber(const InputBound& b, int k, float v) {
    const std::string shown = fmtNumber(v);
    if (!withinBound(b, k, std::strtof(shown.c_str(), nullptr))) return shown;
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

std::string rangeText(const InputBound& b, int k) {
    return fmtNumber(b.lower) + " to " + fmtNumber(upperOf(b, k)) + (b.zeroTaken ? ", or 0 for none" : "");
}

// What a value holds, and for a value of the results file where it lies, as
// the user finds it in the formatted form.
std::string whatOf(const InputBound& b) {
    const int line = !b.name ? 0 : b.inResults ? resultsTariffLine(b.name) : schemeInputWholeLine(b.name);
    return line ? "line " + std::to_string(line) + " of the formatted form: " + b.what : std::string(b.what);
}

// A whole number is shown as the file holds it: as a real, the ends of the
// 32-bit range would read as numbers the line does not hold.
std::string shownValue(RunState& g, const InputBound& b, int k, float v) {
    return b.atWhole ? std::to_string(b.atWhole(g, k)) : outsideNumber(b, k, v);
}

void refuse(RunState& g, const std::string& path, const std::string& named, const InputBound& b, int k, float v,
            const std::string& of = "") {
    IO_DAMAGED(g, path,
               named + " (" + whatOf(b) + ")" + of + " is " + shownValue(g, b, k, v) +
                   ", outside what a building has (" + rangeText(b, k) + ")");
}

// A scheme variable as the scheme input reader turns it before judging it:
// a floor area of none is 1 sq ft, a fan value of 11.1 or more cfm per
// horsepower, the old duct leakage mark 4 %, and the floor the floor code
// does not have no area; a cooling efficiency is stored as a ratio and read
// back as one when it is above 5.9.
float asTheNextRunReads(const RunState& g, const InputBound& b, int k, float v) {
    const std::string name = b.name;
    if (name == "AreaT" && v < 0.0001f) return 1;
    if ((name == "wCFMhvac" || name == "wCFMvent") && !(v < 11.1f)) return 746.0f / v;
    if (name == "DuctLeakPct" && v == 0.96f) return 4;
    if (name == "COPAC") return v * 3.412f > 5.9f ? v : v * 3.412f;
    if ((name == "Area" || name == "percnt") && (k == 11 || k == 12) && isSingleScheme(g)) {
        const float code = g.Strategy(row::FloorCode, g.idnum1);
        const bool noRaisedFloor = code == 6 || code == 7 || code == -6 || code == -7;
        if (k == 11 && noRaisedFloor) return 0;
        if (k == 12 && !noRaisedFloor && code > -10 && code < 10) return 0;
    }
    return v;
}

// A value the run derived and is about to store; refused only where the
// run refuses damaged files, as the next run would refuse it.
void refuseStoring(RunState& g, const std::string& path, const std::string& named, const InputBound& b, int k, float v,
                   const std::string& of = "") {
    if (!g.io.refuseDamaged) return;
    throw StoreRefused(path, "the run would store " + named + " (" + b.what + ")" + of + " as " + shownValue(g, b, k, v) +
                                 ", outside what a building has (" + rangeText(b, k) + ")");
}

// A value of a tariff the user revised is the user's entry, not damage.
void refuseRevised(RunState& g, const std::string& path, const std::string& tariff, const InputBound& b, int k,
                   float v) {
    if (!g.io.refuseDamaged) return;
    throw ProjectRefused(path, tariff + " holds " + b.name + " (" + whatOf(b) + ") of " + outsideNumber(b, k, v) +
                                   ", outside what a tariff takes (" + rangeText(b, k) + ") (" + path + ")");
}

// A coded value of a scheme file, with its line in the formatted form (the
// three header lines counted), as the user finds it.
std::string codedLines(const RunState& g, const std::string& at, const std::string& what) {
    return g.readmode == 2 ? at + " (" + what + ")" : "the " + what + " (" + at + " in the formatted form)";
}
std::string codedLine(const RunState& g, int line, const std::string& what) {
    return codedLines(g, "line " + std::to_string(line), what);
}

// The month marks: 0 the month is simulated, -1 it is left out. Another mark
// ran as one or the other without a word, and a year of twelve marks left out
// was a year of zeros that the summary then read as no results.
constexpr int kFirstMonthMarkLine = 178;
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// The water heater types: 1 gas, 2 electric, 3 propane, 4 oil storage, 5 and
// 6 instantaneous gas and electric, 7 a heat pump, -1 none (said on the
// console). The bill counts no other type's energy, so 0, -2 or 9 dropped
// the water heating without a word.
constexpr int kWaterHeaterLine = 1613;
constexpr const char* kWaterHeaterTypes =
    "the water heater types, whole numbers: 1 gas, 2 electric, 3 propane, 4 oil, 5 instantaneous gas, "
    "6 instantaneous electric, 7 heat pump, -1 no water heater";
bool takesWaterHeaterType(std::int32_t v) { return v == -1 || (v >= 1 && v <= 7); }

// The fuel the results carry: 0, 1 or 10 gas, 2 propane, 3 oil, 4
// electricity only. Any other was billed as no fuel at all.
constexpr int kFuelTypeLine = 7666;
constexpr const char* kFuelTypes = "the fuel types: 0, 1 or 10 natural gas, 2 propane, 3 oil, 4 electricity only";
bool takesFuelType(float v) { return v == 0 || v == 1 || v == 2 || v == 3 || v == 4 || v == 10; }

// The window era and the glazing types of the small-building edition. The
// era: 1 vintage glazing, 3 an older code by the year built, 4 the current
// code of the zone, 6 the scheme's own glazing; 2 keeps the glazing the
// scheme holds and 5 runs as 6. A type: windows 1-4 (5-7 and 8-9 name a
// skylight's and a door's type, which the windows then give them), skylights
// 5-7, doors 8-9, each negated for glazing the user fixed. Any other value
// selected no glazing of the table: the lines kept what the file held on the
// first run, and the save stored another type (a window type of 41-47, a
// door type of 48-49 less 40, the marker of row 60 rewritten), which the
// next run built other lines from, without a word.
struct GlazingCodes {
    const char* name;  // as the scheme input layout names it
    const char* what;
    const std::optional<std::int32_t>& (*at)(const GlazingAsRead&);
    bool (*takes)(std::int32_t);
    const char* codes;
};
bool eitherSign(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    const std::int64_t a = v < 0 ? -std::int64_t(v) : std::int64_t(v);
    return a >= lo && a <= hi;
}
const GlazingCodes kGlazingCodes[] = {
    {"Era", "window era", [](const GlazingAsRead& r) -> const std::optional<std::int32_t>& { return r.era; },
     [](std::int32_t v) { return v >= 1 && v <= 6; },
     "the window eras: 1 before 1978, 3 from 1978 to 2012, 4 the current code, 6 the scheme's own glazing (2 "
     "keeps the glazing the scheme holds, 5 runs as 6)"},
    {"Wtype", "window type", [](const GlazingAsRead& r) -> const std::optional<std::int32_t>& { return r.window; },
     [](std::int32_t v) { return eitherSign(v, 1, 9); },
     "the window types: 1-4 a window of the glazing table (1 vertical fixed), 5-7 a skylight's and 8-9 a door's "
     "type, each negated for glazing the user fixed"},
    {"Dtype", "door type", [](const GlazingAsRead& r) -> const std::optional<std::int32_t>& { return r.door; },
     [](std::int32_t v) { return eitherSign(v, 8, 9); },
     "the door types: 8 swinging door, 9 the other door, each negated for a door the user fixed"},
    {"Stype", "skylight type", [](const GlazingAsRead& r) -> const std::optional<std::int32_t>& { return r.skylight; },
     [](std::int32_t v) { return eitherSign(v, 5, 7); },
     "the skylight types: 5 glass skylight, 6-7 the other skylights of the glazing table, each negated for a "
     "skylight the user fixed"},
};

// The solar water system's auxiliary heater: its arrangement (line 1697,
// 0 none, 1-7 the arrangements of the water-heating model) and its fuel (line
// 1770). The run arranges the heater from the water heater type, but keeps
// an electric heater's arrangement as stored where no rule replaces it; an
// arrangement outside the model's took the error end or ran as no system.
constexpr int kAuxArrangementLine = 1697, kAuxFuelLine = 1770;
constexpr const char* kAuxArrangements =
    "the auxiliary heater arrangements: 0 none, 1 one electric tank shared with the collectors, 2 in-line "
    "electric, 3 in-line gas, 4 electric tank after the solar tank, 5 fuel-fired tank after the solar tank, 6 "
    "electric water heater, 7 fuel-fired water heater";
constexpr const char* kAuxFuels = "the auxiliary heater fuels: 0 none, 1 gas, 2 electricity, 3 oil, 4 propane";

// The solar water system's coded lines, in file order.
struct SolarCode {
    int line;
    const char* what;
    const char* codes;
    std::int32_t (*value)(const RunState&);
    bool (*takes)(std::int32_t);
};
constexpr SolarCode kSolarCodes[] = {
    {kAuxArrangementLine, "solar water heating's auxiliary heater arrangement", kAuxArrangements,
     [](const RunState& g) { return g.sCONTROL(2); }, [](std::int32_t v) { return v >= 0 && v <= 7; }},
    {kAuxFuelLine, "solar water heating's auxiliary heater fuel", kAuxFuels,
     [](const RunState& g) { return g.SAfuelType(2); }, [](std::int32_t v) { return v >= 0 && v <= 4; }},
};

void refuseCodedVariables(RunState& g, const std::string& path, bool results) {
    if (results) {
        if (!takesFuelType(g.FuelType))
            IO_DAMAGED(g, path, codedLine(g, kFuelTypeLine, "fuel type") + " is " + readNumber(g.FuelType) +
                                    ", outside " + kFuelTypes);
        return;
    }
    if (!takesWaterHeaterType(g.WHtype))
        return IO_DAMAGED(g, path, codedLine(g, kWaterHeaterLine, "water heater type") + " is " +
                                       std::to_string(g.WHtype) + ", outside " + kWaterHeaterTypes);
    int leftOut = 0;
    for (int m = 1; m <= 12; ++m) {
        const std::int32_t mark = g.MOMIT(m);
        if (mark != 0 && mark != -1)
            return IO_DAMAGED(g, path,
                              codedLine(g, kFirstMonthMarkLine + m - 1,
                                        std::string("month mark of ") + kMonths[m - 1]) +
                                  " is " + std::to_string(mark) +
                                  ", outside the month marks: 0 the month is simulated, -1 it is left out");
        if (mark == -1) ++leftOut;
    }
    if (leftOut == 12)
        IO_DAMAGED(g, path,
                   codedLines(g,
                              "lines " + std::to_string(kFirstMonthMarkLine) + "-" +
                                  std::to_string(kFirstMonthMarkLine + 11),
                              "month marks") +
                       " leave out all twelve months (-1 each): a year of none has nothing to simulate; mark at "
                       "least one month 0");
}

// Judged after the ranges, which name the whole numbers a line cannot hold.
void refuseSolarCodes(RunState& g, const std::string& path) {
    for (const SolarCode& c : kSolarCodes) {
        const std::int32_t v = c.value(g);
        if (!c.takes(v))
            return IO_DAMAGED(g, path,
                              codedLine(g, c.line, c.what) + " is " + std::to_string(v) + ", outside " + c.codes);
    }
}

void refuseSchemeFile(RunState& g, const std::string& path, bool results) {
    refuseCodedVariables(g, path, results);
    for (const InputBound& b : kBounds) {
        if (!(b.at || b.atWhole) || b.inResults != results) continue;
        for (int k = b.count ? 1 : 0; k <= b.count; ++k) {
            const float v = boundValue(b, g, k);
            if (withinBound(b, k, v)) continue;
            if (results)
                if (const std::string tariff = revisedTariffHolding(g, b.name); !tariff.empty())
                    return refuseRevised(g, path, tariff, b, k, v);
            return refuse(g, path, "the scheme variable " + boundEntryName(b, k), b, k, v);
        }
    }
    if (!results) refuseSolarCodes(g, path);
}

// An hour's figure of a member's results: a load, an energy, a cost, a
// temperature or an air flow. The largest envelope with every input at its
// range's end stays some hundred times below (1e18 Btu a month's hour), and
// nine members added up and priced stay far inside what a number can hold.
constexpr float kMemberHourly = 1.0e20f;

// Entry k (from 0, in storage order) of a table of extents n1 x n2 x ...
std::string tableEntryName(const char* name, int k, std::initializer_list<int> extents) {
    std::string index;
    for (int n : extents) {
        index += (index.empty() ? "" : ",") + std::to_string(k % n + 1);
        k /= n;
    }
    return std::string(name) + "(" + index + ")";
}

}  // namespace

void refuseMemberTablesOutOfBounds(RunState& g, const ResultsTables& t, const std::string& path) {
    const auto check = [&](const char* name, const auto& table, std::initializer_list<int> extents) {
        int k = 0;
        for (float v : table) {
            if (!(v >= -kMemberHourly && v <= kMemberHourly)) {
                IO_DAMAGED(g, path,
                           "the member scheme's hourly result " + tableEntryName(name, k, extents) + " is " +
                               fmtNumber(v) + ", outside what a building has (" + fmtNumber(-kMemberHourly) + " to " +
                               fmtNumber(kMemberHourly) + ")");
                return false;
            }
            ++k;
        }
        return true;
    };
    if (!check("Heat", t.Heat, {17, 24, 12})) return;
    const std::pair<const char*, const HourMonth*> hourly[] = {
        {"STORED", &t.STORED}, {"AirVol", &t.AirVol},     {"HVACLD", &t.HVACLD}, {"KWHRFA", &t.KWHRFA},
        {"CostFuel", &t.CostFuel}, {"CostEl", &t.CostEl}, {"WHener", &t.WHener}, {"EQkwhr", &t.EQkwhr},
        {"EQfuel", &t.EQfuel}, {"IAtemp", &t.IAtemp},     {"PV", &t.PV},         {"SHW", &t.SHW},
        {"SiteKWHR", &t.SiteKWHR}, {"TotalCO2", &t.TotalCO2}, {"IAvel", &t.IAvel}, {"EffTemp", &t.EffTemp},
        {"WindVel", &t.WindVel}, {"TempKWHR", &t.TempKWHR}};
    for (const auto& [name, table] : hourly)
        if (!check(name, *table, {24, 12})) return;
    check("TempFUEL", t.TempFUEL, {24, 17});
}

std::span<const InputBound> inputBounds() { return kBounds; }

std::span<const CodeSet> codeSets() { return kCodeSets; }

bool takesCode(const CodeSet& c, float v) {
    if (c.takes) return c.takes(v);
    for (float code : c.codes)
        if (v == code) return true;
    return false;
}

void refuseCodeOutsideItsTable(RunState& g, int col, const CodeSet& c) {
    if (c.edition != Edition::Both && (c.edition == Edition::SmallBuilding) != isSmallBuilding(g)) return;
    const float v = g.Strategy(c.row, col);
    if (!takesCode(c, v))
        IO_DAMAGED(g, DIR_PATH(g, 2, strategyFileName(g.readmode)),
                   "design row " + std::to_string(c.row) + " (" + c.what + ") of scheme " + std::to_string(col) +
                       " is " + readNumber(v) + ", outside " + c.meaning);
}

void refuseCodesOutsideTheirTables(RunState& g, int col) {
    for (const CodeSet& c : kCodeSets) refuseCodeOutsideItsTable(g, col, c);
}

const CodeSet* codeSetOf(int designRow) {
    for (const CodeSet& c : kCodeSets)
        if (c.row == designRow) return &c;
    return nullptr;
}

void refuseBuildingTypeNotWhole(RunState& g, float type, const std::string& path) {
    if (!isSmallBuilding(g) || !SchemeInputImage::wasRead(type) || type == std::trunc(type)) return;
    // Its line in the formatted form, the three header lines counted.
    const std::string line = "line 1426";
    const std::string named =
        g.readmode == 2 ? line + " (building type)" : "the building type (" + line + " in the formatted form)";
    IO_DAMAGED(g, path,
               named + " is " + readNumber(type) +
                   ", outside the building types of the small-building edition: whole numbers, 1-20 a type of the "
                   "building-type table (such as 7 office), 0 (or another whole number outside 1-20) a building of "
                   "no type");
}

// A photovoltaic array is whole modules. The count the run takes (line 1708,
// unless design row 50 names a built-in system, whose count the run derives)
// and a count typed in row 50 are refused with a fraction, which the model
// ran as part of a module; a count below one keeps its error end, naming the
// form it was written in.
void refusePvCountWithFraction(RunState& g, const std::string& path) {
    const int s = g.idnum1;
    if (s < 3 || s > 9 || g.Strategy(row::CombinationMarker, s) >= 2.0f) return;
    const float system = g.Strategy(row::Photovoltaics, s);
    if (system == 0.0f) return;
    const auto fractional = [](float v) { return v > 1.0f && std::isfinite(v) && v != std::trunc(v); };
    const std::string whole = ": modules are counted whole (such as 20.0); -1 to -8 name a built-in system of that many "
                              "kW, 0 none";
    const float count = g.sQty(1);
    if (fractional(count) && !(system >= -8.0f && system < 0.0f))
        IO_DAMAGED(g, path, codedLine(g, 1708, "the module count of the photovoltaic system") + " is " +
                                readNumber(count) + ", a count of modules with a fraction" + whole);
    if (fractional(system)) {
        const std::string line = "line " + std::to_string(3 + 200 * (s - 1) + row::Photovoltaics) + " of stratf.dat";
        const std::string named = g.readmode == 2 ? "design row 50 (the photovoltaic system, " + line + ")"
                                                  : "design row 50 (the photovoltaic system, " + line +
                                                        " in the formatted form)";
        IO_DAMAGED(g, DIR_PATH(g, 2, strategyFileName(g.readmode)),
                   named + " is " + readNumber(system) + ", a count of modules with a fraction" + whole);
    }
}

float upperOf(const InputBound& b, int k) { return b.wideEntry != 0 && k == b.wideEntry ? b.wideUpper : b.upper; }

bool withinBound(const InputBound& b, int k, float v) {
    return (b.zeroTaken && v == 0.0f) || (v >= b.lower && v <= upperOf(b, k));
}

std::string boundEntryName(const InputBound& b, int k) {
    if (b.row != 0) return "design row " + std::to_string(b.row + (b.count ? 10 * (k - 1) : 0));
    if (b.count == 0) return b.name;
    if (b.extent == 0) return std::string(b.name) + "(" + std::to_string(k) + ")";
    std::string index = std::to_string((k - 1) % b.extent + 1);
    int rest = (k - 1) / b.extent;
    if (b.extent2) {
        index += "," + std::to_string(rest % b.extent2 + 1);
        rest /= b.extent2;
    }
    return std::string(b.name) + "(" + index + "," + std::to_string(rest + 1) + ")";
}

float boundValue(const InputBound& b, RunState& g, int k) { return b.at ? b.at(g, k) : float(b.atWhole(g, k)); }

void refuseSchemeInputOutOfBounds(RunState& g, const std::string& path) { refuseSchemeFile(g, path, false); }

void refuseTimeOfUseOutOfBounds(RunState& g, const std::string& path) {
    for (const InputBound& b : kBounds) {
        if (!b.at || b.inResults || !std::string_view(b.name).starts_with("Tou")) continue;
        if (const float v = boundValue(b, g, 0); !withinBound(b, 0, v))
            return refuse(g, path, "the scheme variable " + boundEntryName(b, 0), b, 0, v);
    }
}

void refuseGlazingCodes(RunState& g, const std::string& path, const GlazingAsRead& read) {
    for (const GlazingCodes& c : kGlazingCodes)
        if (const std::optional<std::int32_t>& v = c.at(read); v && !c.takes(*v))
            return IO_DAMAGED(g, path,
                              codedLine(g, schemeInputWholeLine(c.name), c.what) + " is " + std::to_string(*v) +
                                  ", outside " + c.codes);
}

void refuseSchemeResultsOutOfBounds(RunState& g, const std::string& path) { refuseSchemeFile(g, path, true); }

void refuseDesignRowsOutOfBounds(RunState& g, int col) {
    for (const InputBound& b : kBounds) {
        if (b.row == 0 || isWindowLineRow(b)) continue;
        const float v = g.Strategy(b.row, col);
        if (!withinBound(b, 0, v))
            return refuse(g, DIR_PATH(g, 2, strategyFileName(g.readmode)), boundEntryName(b, 0), b, 0, v,
                          " of scheme " + std::to_string(col));
    }
}

void refuseWindowLineOutOfBounds(RunState& g, int col, int j) {
    // A facing the table lacks (3.25, 3.000001, -0.5) ran as south and was
    // stored so, without a word. A line of no windows faces nothing, and 0,
    // a facing not given, which older projects hold, keeps south.
    if (const float facing = g.Strategy(row::WindowFacing + j, col);
        g.Strategy(row::WindowQuantity + j, col) > 0 &&
        !(facing == 0 || facing == 1 || facing == 2 || facing == 3 || facing == 4 || facing == 5))
        return IO_DAMAGED(g, DIR_PATH(g, 2, strategyFileName(g.readmode)),
                          "design row " + std::to_string(row::WindowFacing + j) + " (window facing code) of scheme " +
                              std::to_string(col) + " is " + readNumber(facing) +
                              ", outside the facing codes: 1 south, 2 west, 3 north, 4 east, 5 skylight (0, "
                              "not given, south)");
    for (const InputBound& b : kBounds) {
        if (!isWindowLineRow(b)) continue;
        const float v = g.Strategy(b.row + j, col);
        if (!withinBound(b, 0, v))
            return refuse(g, DIR_PATH(g, 2, strategyFileName(g.readmode)), boundEntryName(b, j / 10 + 1), b, 0, v,
                          " of scheme " + std::to_string(col));
    }
}

void refuseStoringSchemeInputOutOfBounds(RunState& g, const std::string& path) {
    for (const InputBound& b : kBounds) {
        if (!(b.at || b.atWhole) || b.inResults) continue;
        for (int k = b.count ? 1 : 0; k <= b.count; ++k) {
            const float v = asTheNextRunReads(g, b, k, boundValue(b, g, k));
            if (!withinBound(b, k, v))
                return refuseStoring(g, path, "the scheme variable " + boundEntryName(b, k), b, k, v);
        }
    }
}

void refuseStoringDesignRecordOutOfBounds(RunState& g, const std::string& path, int col) {
    if (col < 1 || col > 9) return;
    const std::string of = " of scheme " + std::to_string(col);
    for (const InputBound& b : kBounds) {
        if (b.row == 0 || isWindowLineRow(b)) continue;
        const float v = g.Strategy(b.row, col);
        if (!withinBound(b, 0, v)) return refuseStoring(g, path, boundEntryName(b, 0), b, 0, v, of);
    }
    // Decoding reads the window lines of schemes 1 and 2 only: those the
    // scheme holds, each from the next line of the record.
    if (col > 2) return;
    int j = -10;
    for (int k = 1; k <= 25; ++k) {
        if (g.QTY(k) <= 0.0f || g.Strategy(row::WindowQuantity + 10 * (k - 1), col) <= 0.0f) continue;
        j += 10;
        for (const InputBound& b : kBounds) {
            if (!isWindowLineRow(b)) continue;
            const float v = g.Strategy(b.row + j, col);
            if (!withinBound(b, 0, v)) return refuseStoring(g, path, boundEntryName(b, j / 10 + 1), b, 0, v, of);
        }
    }
}

std::string boundNumber(float v) { return fmtNumber(v); }

std::string codeNumber(float v) { return readNumber(v); }

void refuseDerivingOutOfBounds(RunState& g, const char* name, float v, const std::string& from) {
    if (!g.io.refuseDamaged) return;
    for (const InputBound& b : kBounds) {
        if (!b.at || std::string(b.name) != name) continue;
        if (withinBound(b, 0, v)) return;
        const int entry = g.idnum1 == 0 ? 10 : g.idnum1;
        const std::string path =
            DIR_PATH(g, 2, std::string(schemeBaseName(entry)) + std::string(schemeInputSuffix(g.writemode, false)));
        throw StoreRefused(path, from + " would give the scheme variable " + name + " (" + b.what + ") of " +
                                     outsideNumber(b, 0, v) + ", outside what a building has (" + rangeText(b, 0) + ")");
    }
}

}  // namespace znk
