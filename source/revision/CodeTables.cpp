/*
 * Supplies the tables that turn option codes into working values, built so that decoding and
 * encoding compare the very same floats. The heating and cooling row lists are rebuilt on each
 * call, so the zone rows follow the current ceczone and disappear when the zone is invalid. The
 * window table is fixed, and windowCode scans it for a matching row. facingAngle and facingCode
 * convert between facing codes and angles. zoneIndex and typeIndex guard every zone or type table
 * index the tables take.
 */
#include "revision/CodeTables.hpp"

#include <cmath>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk::rev {
namespace {

// Efficiencies of the fixed rows, single precision as the record compares them.
constexpr float kFurnace72 = 0.72f, kFurnace90 = 0.9f, kFurnace97 = 0.97f, kElectric = 3.41f;
constexpr float kHeatPump82 = 8.2f, kHeatPump95 = 9.5f;
constexpr float kSeer89 = 2.6084406f;  // 8.9 / 3.412
constexpr float kSeer15 = 4.396249f;   // 15 / 3.412
constexpr float kSeer195 = 5.715123f;  // 19.5 / 3.412
constexpr float kSeer20 = 5.861665f;   // 20 / 3.412

bool inZones(int zone, std::initializer_list<int> zones) {
    for (int z : zones)
        if (z == zone) return true;
    return false;
}

}  // namespace

// The zone itself is returned because the zone tables are indexed 1-16 directly.
std::optional<int> zoneIndex(RunState& g, std::string_view who) {
    if (g.ceczone >= 1 && g.ceczone <= 16) return g.ceczone;
    DBG_INT(g, std::string(who) + ": ceczone outside 1-16, zone tables not used", g.ceczone);
    return std::nullopt;
}

std::optional<int> typeIndex(RunState& g, std::string_view who) {
    if (g.ntype >= 1 && g.ntype <= 20) return g.ntype;
    DBG_INT(g, std::string(who) + ": ntype outside 1-20, type tables not used", g.ntype);
    return std::nullopt;
}

// Only an exact 0 is refused; a tiny nonzero divisor still divides.
float guardedRatio(RunState& g, float num, float den, std::string_view what) {
    if (den != 0.0f) return num / den;
    DBG_FLOAT(g, std::string(what) + ": divisor 0, taken as 0", num);
    return 0.0f;
}

// Without a valid zone, rows 3 and 7 are left out, so a record holding code 3 or 7 then matches no
// row.
std::vector<HeatingRow> heatingRows(RunState& g) {
    std::optional<int> z = zoneIndex(g, "heating table");
    std::vector<HeatingRow> rows;
    rows.push_back({1, 0.0f, std::nullopt});
    rows.push_back({2, kFurnace72, std::nullopt});
    if (z) rows.push_back({3, g.CECresA(19, *z), std::nullopt});
    rows.push_back({4, kFurnace90, std::nullopt});
    rows.push_back({5, kFurnace97, std::nullopt});
    rows.push_back({6, kElectric, std::nullopt});
    // The heat pump's cooling value is converted from the same zone entry as cooling rows 3 and 7,
    // so both rows of the pair hold identical floats.
    if (z) rows.push_back({7, g.CECresA(20, *z), copFromSeer(g.CECresA(22, *z))});
    rows.push_back({8, kHeatPump82, kSeer15});
    rows.push_back({9, kHeatPump95, kSeer20});
    return rows;
}

// Cooling rows 3 and 7 share one COPAC, so only the heat pump's COPHT on row 7 tells them apart;
// the evaporative code 6 has no row and is handled separately.
std::vector<CoolingRow> coolingRows(RunState& g) {
    std::optional<int> z = zoneIndex(g, "cooling table");
    std::vector<CoolingRow> rows;
    rows.push_back({1, 0.0f, std::nullopt});
    rows.push_back({2, kSeer89, std::nullopt});
    if (z) rows.push_back({3, copFromSeer(g.CECresA(22, *z)), std::nullopt});
    rows.push_back({4, kSeer15, std::nullopt});
    rows.push_back({5, kSeer195, std::nullopt});
    if (z) rows.push_back({7, copFromSeer(g.CECresA(22, *z)), g.CECresA(20, *z)});
    rows.push_back({8, kSeer15, kHeatPump82});
    rows.push_back({9, kSeer20, kHeatPump95});
    return rows;
}

// Small buildings get a fixed 20; a house with FLtoFL 9 gets 90 / 9 = 10, and one with FLtoFL 0
// gets 0 with a trace line.
float wholeHouseFanAirChanges(RunState& g) {
    if (isSmallBuilding(g)) return 20.0f;
    return guardedRatio(g, 90.0f, g.FLtoFL, "AChMAX 90/FLtoFL");
}

const std::array<WindowRow, 29> kWindowRows{{
    // Table W, residential glazing.
    {1, {1.27f, 0.75f, 0.77f}, true, -1},
    {2, {0.81f, 0.61f, 0.66f}, true, -1},
    {3, {0.69f, 0.50f, 0.64f}, true, -1},
    {9, {0.67f, 0.34f, 0.60f}, true, -1},
    {4, {0.63f, 0.34f, 0.60f}, true, -1},
    {6, {0.81f, 0.45f, 0.57f}, true, -1},
    {7, {0.69f, 0.39f, 0.53f}, true, -1},
    {10, {0.67f, 0.25f, 0.38f}, true, -1},
    {8, {0.81f, 0.16f, 0.09f}, true, -1},
    {11, {0.67f, 0.54f, 0.60f}, true, -1},
    {21, {0.89f, 0.64f, 0.66f}, true, -1},
    {22, {0.51f, 0.52f, 0.57f}, true, -1},
    {23, {0.40f, 0.40f, 0.63f}, true, -1},
    {29, {0.32f, 0.46f, 0.58f}, true, -1},
    {24, {0.30f, 0.25f, 0.52f}, true, -1},
    {26, {0.51f, 0.38f, 0.49f}, true, -1},
    {27, {0.40f, 0.30f, 0.45f}, true, -1},
    {30, {0.39f, 0.21f, 0.33f}, true, -1},
    {28, {0.51f, 0.13f, 0.08f}, true, -1},
    {31, {0.22f, 0.21f, 0.44f}, true, -1},
    // Table T, small-building fixed property sets.
    {41, {0.36f, 0.25f, 0.42f}, true, -1},
    {42, {0.46f, 0.22f, 0.32f}, true, -1},
    {43, {0.41f, 0.26f, 0.46f}, true, -1},
    {44, {0.45f, 0.23f, 0.17f}, true, -1},
    {45, {0.58f, 0.25f, 0.49f}, true, -1},
    {46, {0.46f, 0.25f, 0.49f}, true, -1},
    {47, {0.88f, 0.0f, 0.64f}, false, -1},
    {48, {0.70f, 0.0f, 0.0f}, false, 0.50f},  // doors
    {49, {1.45f, 0.0f, 0.0f}, false, -1},
}};

// Matching is by exact float equality, and later rows overwrite kk; e.g. U 0.67, SHGC 0.34, Tvis
// 0.60 match only code 9, and U 0.50 with Tvis 0 matches code 48 whatever the SHGC.
int windowCode(float U, float shgc, float tvis) {
    int kk = 0;
    for (const WindowRow& r : kWindowRows) {
        const bool uMatch = U == r.g.U || (r.altU >= 0.0f && U == r.altU);
        if (uMatch && tvis == r.g.tvis && (!r.matchShgc || shgc == r.g.shgc)) kk = int(r.code);
    }
    return kk;
}

// Small buildings take all three values from CECnr rows 42-44; houses take U from CECresA row 7
// and the SHGC from row 11.
Glazing codeMinimumGlazing(const RunState& g, int zone) {
    if (isSmallBuilding(g)) return {g.CECnr(42, zone), g.CECnr(43, zone), g.CECnr(44, zone)};
    const float shgc = g.CECresA(11, zone);
    // Where the code sets no SHGC the house gets a common low-e glass.
    if (shgc <= 0.0f) return {g.CECresA(7, zone), 0.46f, 0.57f};
    return {g.CECresA(7, zone), shgc, 0.5f};
}

// E.g. zone 8 gives {0.67, 0.4, 0.4}, zone 16 gives {0.55, 0.67, 0.67} and zone 1 gives {0.57,
// 0.67, 0.67}; the visible transmittance is always set equal to the SHGC.
Glazing vintageGlazing(int zone) {
    float U = 0.57f;
    if (zone >= 3 && zone <= 9) U = 0.67f;
    if (zone == 16) U = 0.55f;
    float shgc = 0.67f;
    if (inZones(zone, {2, 4}) || (zone >= 7 && zone <= 15)) shgc = 0.4f;
    return {U, shgc, shgc};
}

// The angle is not wrapped into a range, so it can lie above 360 or below 0 depending on sfaces.
std::optional<float> facingAngle(float code, float sfaces) {
    if (code == 1.0f || code == 5.0f) return sfaces;
    if (code == 2.0f) return sfaces + 90.0f;
    if (code == 3.0f) return sfaces + 180.0f;
    if (code == 4.0f) return sfaces - 90.0f;
    return std::nullopt;
}

// A tilt of 45 or less is a skylight whatever the facing; otherwise 90-degree sectors are taken on
// both signs, so 100 gives 2, -100 gives 4, and 0 gives 1.
int facingCode(float f, float tilt) {
    if (tilt <= 45.0f) return 5;
    if ((f >= 45.0f && f < 135.0f) || (f >= -315.0f && f < -225.0f)) return 2;
    if ((f >= 135.0f && f < 225.0f) || (f >= -225.0f && f < -135.0f)) return 3;
    if ((f >= 225.0f && f < 315.0f) || (f >= -135.0f && f < -45.0f)) return 4;
    return 1;
}

}  // namespace znk::rev
