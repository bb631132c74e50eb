/*
 * Turns a basement build-up into the envelope items 11-18 and supplies the percent helpers the
 * envelope uses for shares of the plan and the perimeter. basementBands first writes each band's
 * U, lag and decrement, then the band areas from the perimeter. Only after that, because both
 * depend on those areas, does it compute the area-weighted wall U and the shares. The shares of
 * items 11 and 12 go through planPercent and perimeterPercent, which both rest on percentOf.
 */
#include "revision/BASEMENT.hpp"

#include <algorithm>

#include "io/DBG_FUNC.hpp"

namespace znk {

float percentOf(float part, float whole) {
    const float share = part * 100 / whole;
    return part <= whole ? std::min(share, 100.0f) : share;
}

float perimeterPercent(RunState& g, float length) {
    const float perimeter = 2 * (g.ewdim + g.nsdim);
    if (perimeter > 0) return percentOf(length, perimeter);
    DBG_ERROR(g, "plan without perimeter: perimeter share taken as 0");
    return 0;
}

float planPercent(RunState& g, float area) {
    const float plan = g.ewdim * g.nsdim;
    if (plan > 0) return percentOf(area, plan);
    DBG_ERROR(g, "plan without area: floor share taken as 0");
    return 0;
}

void basementBands(RunState& g, const BasementBuild& b) {
    // The exposed band has no soil path, so with the default shell and no finish its U is 1 /
    // 2.61, about 0.383.
    g.Uval(13) = 1 / (b.shellExposed + b.Rfinish);
    g.Tmlag(13) = b.lagExposed;
    g.Decr(13) = b.decrExposed;
    g.absorb(13) = 0.75f;
    g.HsubO(13) = 4.0f;
    g.SC(13) = 0;
    DBG_FLOAT(g, "basement wall shell R, exposed band", b.shellExposed);

    const float Rwall = b.foamR + b.shellBelow + b.Rfinish;
    // Only the first below-grade band carries the foam; with defaults, no foam and no finish it
    // gets 1 / (1.79 + 1.57), about 0.298.
    g.Uval(14) = 1 / (Rwall + kSoilR1);
    g.Uval(15) = 1 / (b.shellBelow + b.Rfinish + kSoilR2);
    g.Uval(16) = 1 / (b.shellBelow + b.Rfinish + kSoilR3);
    DBG_FLOAT(g, "basement wall shell R, below grade", b.shellBelow);
    DBG_FLOAT(g, "Uval(14) soil 1/R", g.Uval(14));

    g.Uval(17) = b.FloorU;
    g.Uval(11) = b.FloorU;

    const float P = b.perimeter;
    // Outside test mode the bands are 2, 2 and 4 ft tall and the rest of the height; e.g. P 160
    // and FLtoCE 10 give 320, 320, 640 and 320 sq ft.
    g.Area(13) = b.testMode ? P * 8 / 12 : 2 * P;
    g.Area(14) = 2 * P;
    g.Area(15) = 4 * P;
    g.Area(16) = b.testMode ? P * 7 / 12 : P * (g.FLtoCE - 8);
    // A floor-to-ceiling height under 8 ft would otherwise give the lowest band a negative area.
    if (g.Area(16) < 0) g.Area(16) = 0;
    g.Area(17) = g.Area(11);
    g.Area(18) = g.Area(13) + g.Area(14) + g.Area(15) + g.Area(16);
    if (g.Area(18) > 0) {
        g.Uval(12) =
            (g.Uval(13) * g.Area(13) + g.Uval(14) * g.Area(14) + g.Uval(15) * g.Area(15) + g.Uval(16) * g.Area(16)) /
            g.Area(18);
        // Shares are of the wall total; with the areas above, Area(18) is 1600 and the top band
        // takes 20.
        for (int k = 13; k <= 16; ++k) g.percnt(k) = g.Area(k) / g.Area(18) * 100;
    } else {
        // No bands to average: the wall U stays the scheme's own.
        DBG_ERROR(g, "basement without perimeter: no wall bands, band shares 0, wall U kept");
        for (int k = 13; k <= 16; ++k) g.percnt(k) = 0;
    }
    g.percnt(17) = 100;
    g.percnt(18) = 100;
    g.percnt(11) = planPercent(g, g.Area(11));
    // Area(12) is read here as a length, so its share is of the building perimeter rather than of
    // a floor area.
    g.percnt(12) = perimeterPercent(g, g.Area(12));
    g.absorb(11) = 0;
    g.Decr(11) = 0;
    g.Tmlag(11) = 24;
    for (int k = 13; k <= 18; ++k) {
        DBG_FLOAT(g, "basement Area(k)", g.Area(k));
        DBG_FLOAT(g, "basement Uval(k)", g.Uval(k));
    }
}

}  // namespace znk
