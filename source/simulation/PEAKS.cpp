/*
 * Scans each of the 17 Heat items over all 24 hours of the 12 months for its highest and lowest
 * value, stores them in HeatMax and HeatMin, and keeps TotMax and TotMin across all items. Item
 * 17's extremes become PKGAIN and PKLOSS, and their month and hour are recorded. For a combination
 * scheme it then overwrites the combination's heating and cooling hours in Sumary.
 */
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/Simulation.hpp"
#include "state/Names.hpp"

namespace znk {

void PEAKS(RunState& g) {
    DBG_IN(g, "PEAKS");
    g.TotMax = -9999;
    g.TotMin = 9999;
    g.MaxMonth = g.MaxHour = g.MinMonth = g.MinHour = 1;
    // Each item starts from its own month 1, hour 1 value, so when that hour is already the
    // extreme, the month and hour stay at the 1 set above.
    for (int i = 1; i <= 17; ++i) {
        float hi = g.Heat(i, 1, 1), lo = hi;
        for (int m = 1; m <= 12; ++m) {
            for (int h = 1; h <= 24; ++h) {
                const float v = g.Heat(i, h, m);
                // Strict comparisons: of equal values the earliest hour of the year stays.
                if (v > hi) {
                    hi = v;
                    if (i == 17) g.MaxMonth = m, g.MaxHour = h;
                }
                if (v < lo) {
                    lo = v;
                    if (i == 17) g.MinMonth = m, g.MinHour = h;
                }
            }
        }
        g.HeatMax(i) = hi;
        g.HeatMin(i) = lo;
        if (hi > g.TotMax) g.TotMax = hi;
        if (lo < g.TotMin) g.TotMin = lo;
    }
    g.PKGAIN = g.HeatMax(17);
    g.PKLOSS = g.HeatMin(17);
    DBG_FLOAT(g, "PKGAIN", g.PKGAIN);
    DBG_FLOAT(g, "PKLOSS", g.PKLOSS);

    const int n = schemeColumn(g, g.idnum1);
    if (n >= 1 && (g.idnum1 > 9 || g.Strategy(row::CombinationMarker, n) >= 2)) {
        // The combination's comfort hours are those of its worst member.
        float heating = 0, cooling = 0;
        forEachMember(g, g.ncombo(n), [&](int s) {
            if (g.Sumary(sum::HeatingHours, s) > heating) heating = g.Sumary(sum::HeatingHours, s);
            if (g.Sumary(sum::CoolingHours, s) > cooling) cooling = g.Sumary(sum::CoolingHours, s);
        });
        g.Sumary(sum::HeatingHours, n) = heating;
        g.Sumary(sum::CoolingHours, n) = cooling;
        DBG_FLOAT(g, "combination heating hours", heating);
        DBG_FLOAT(g, "combination cooling hours", cooling);
    }
    DBG_OUT(g, "PEAKS");
}

}  // namespace znk
