/*
 * Turns the insulation code in Strategy row 30 into R-values for the wall, heavy-mass wall,
 * ceiling, floor and slab, plus an insulation level. All but the ceiling value go into the work
 * record; the ceiling value goes into the run state. It reads w.floorCode, so it must run after
 * uvalrFloorCode. The basement step later compares InsuLevel with 1.46 and 2.0 to choose its foam
 * R.
 */
#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/UVALR_common.hpp"
#include "revision/UVALR_work.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// Floor insulation of the code levels 5, 6 and 7: the raised-floor value, or
// for the concrete floors 8 and 9 the zone's concrete-floor value (taken as
// the table holds it), scaled by the level's factor.
float codeFloorR(const UvalrWork& w, RunState& g, float factor, float whenNone) {
    const bool concrete = w.floorCode == 8 || w.floorCode == 9;
    if (!concrete) return factor * w.cec(g, 6);
    // Only a scaled level falls back to the fixed value. For example, code 7 in a zone whose
    // concrete-floor value is 0 gets R-8 instead of 2 × 0.
    if (factor != 1 && w.cec(g, 9) == 0) return whenNone;
    return factor * w.cec(g, 9);
}

}  // namespace

void uvalrInsulation(RunState& g, UvalrWork& w) {
    float& S30 = strategyRow(g, row::InsulationCode);
    const float S31 = strategyRow(g, row::WallCode);
    // The code level 5 follows the wall: mass walls take their own code values.
    if (S30 == 5 && isOneOf(S31, {4, -4, 12, -12})) {
        // The rewrite goes through the reference into Strategy row 30, so the changed code is the
        // one stored for the scheme.
        S30 = 9;
    } else if (S30 == 5 && isOneOf(S31, {3, -3, 5, -5, 6, -6, 7, -7, 13, -13})) {
        S30 = 10;
    } else if ((S30 == 9 || S30 == 10) && isOneOf(S31, {1, -1, 2, -2, 8, -8, 9, -9, 10, -10, 11, -11, 14, -14})) {
        // Levels 9 and 10 on a framed wall return to 5, so a code follows the wall type in either
        // direction.
        S30 = 5;
    }

    w.InsuLevel = 1;
    // A fractional code or one beyond ±10 becomes 0 and reaches the default. There InsuLevel stays
    // 1 and no R-value is changed.
    const int code = S30 == std::floor(S30) && std::fabs(S30) <= 10 ? int(S30) : 0;
    switch (code) {
    case 1:
        w.InsuLevel = 0;
        w.RinsWall = 1.14f;
        g.RinsCeil = 1.03f;
        w.RinsFloor = 1.62f;
        break;
    case 2:
        w.InsuLevel = 0;
        g.RinsCeil = 19;
        break;
    case 3:
        w.InsuLevel = 0;
        g.RinsCeil = 19;
        w.RinsFloor = 13;
        w.RinsSlab = w.cec(g, 5);
        break;
    case 4:
        w.InsuLevel = 0.7f;
        w.RinsWall = 11;
        g.RinsCeil = 19;
        // At level 4, concrete floors 8 and 9 get no floor insulation.
        w.RinsFloor = (w.floorCode == 8 || w.floorCode == 9) ? 0 : 11;
        break;
    case 5:
    case 9:
    case 10:
        // Taken as the table rows stand: code 5's wall value is the zone's wall U-factor.
        w.RinsWall = code == 5 ? w.cec(g, 2) : code == 9 ? w.cec(g, 29) : w.cec(g, 3);
        if (code == 5) w.RHvMassWall = w.cec(g, 3);
        g.RinsCeil = w.cec(g, 1);
        w.RinsFloor = codeFloorR(w, g, 1, 0);
        w.RinsSlab = w.cec(g, 5);
        break;
    case 6:
    case 7: {
        // For example, code 6 with a zone wall value of 13 gives RinsWall 1.46 × 13 = 18.98.
        const float f = code == 6 ? 1.46f : 2.0f;
        w.InsuLevel = f;
        w.RinsWall = f * w.cec(g, 2);
        w.RHvMassWall = f * w.cec(g, 3);
        g.RinsCeil = f * w.cec(g, 1);
        w.RinsFloor = codeFloorR(w, g, f, code == 6 ? 4.0f : 8.0f);
        // The slab R is set only when the zone's slab value is 0 or exactly 0.58. Any other value
        // leaves RinsSlab as it was.
        if (w.cec(g, 5) == 0) w.RinsSlab = code == 6 ? 7.0f : 10.0f;
        else if (w.cec(g, 5) == 0.58f) w.RinsSlab = code == 6 ? 10.0f : 15.0f;
        break;
    }
    case 8:
        w.InsuLevel = 0.3f;
        w.RinsWall = 7;
        g.RinsCeil = 11;
        break;
    // Negative codes set only the ceiling; InsuLevel stays 1 and the wall, floor and slab values
    // keep what they held.
    case -1: g.RinsCeil = 1.03f; break;
    case -2:
    case -3:
    case -4: g.RinsCeil = 19; break;
    case -8: g.RinsCeil = 11; break;
    case -5:
    case -9:
    case -10: g.RinsCeil = w.cec(g, 1); break;
    case -6: g.RinsCeil = 1.46f * w.cec(g, 1); break;
    case -7: g.RinsCeil = 2 * w.cec(g, 1); break;
    default: DBG_ERROR(g, "UVALR: insulation code without a level, no insulation values taken"); break;
    }
    DBG_FLOAT(g, "insulation code Strategy(30,)", S30);
    DBG_FLOAT(g, "InsuLevel", w.InsuLevel);
    DBG_FLOAT(g, "RinsWall", w.RinsWall);
    DBG_FLOAT(g, "RHvMassWall", w.RHvMassWall);
    DBG_FLOAT(g, "RinsCeil", g.RinsCeil);
    DBG_FLOAT(g, "RinsFloor", w.RinsFloor);
    DBG_FLOAT(g, "RinsSlab", w.RinsSlab);
}

}  // namespace znk
