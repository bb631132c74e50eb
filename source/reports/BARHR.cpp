/*
 * Builds the hourly bar chart for the scheme in idnum1: SORT ranks items 1-16 by their value at
 * the cooling peak, and BARHR then takes the same items at the heating peak and derives the shared
 * extremes and zero line. Values are scaled by BarScale unless idnum2 is above 0.
 */
#include <cmath>

#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "reports/Reports.hpp"
#include "simulation/Simulation.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

float chartScale(const RunState& g) { return g.idnum2 > 0 ? 1.0f : g.BarScale; }

// An item in one hour, or its day mean for an hour outside the day.
float itemValue(const RunState& g, int item, int hour, int month) {
    if (hour >= 1 && hour <= 24) return chartScale(g) * g.Heat(item, hour, month);
    float sum = 0;
    for (int h = 1; h <= 24; ++h) sum += g.Heat(item, h, month);
    // An hour outside 1-24, such as 0, gives the 24-hour mean.
    return chartScale(g) * (sum / 24);
}

}  // namespace

void SORT(RunState& g, int hour, int month) {
    for (int i = 1; i <= 17; ++i) {
        g.SortHeat(1, i) = itemValue(g, i, hour, month);
        g.SortHeat(2, i) = float(i);
    }
    // Largest first over items 1-16; the total keeps the last place.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        // i stops at 15 so the last swap is of items 15 and 16, and row 2 keeps each value's item
        // number through the swaps.
        for (int i = 1; i <= 15; ++i) {
            if (g.SortHeat(1, i + 1) > g.SortHeat(1, i)) {
                for (int r = 1; r <= 2; ++r) std::swap(g.SortHeat(r, i), g.SortHeat(r, i + 1));
                exchanged = true;
            }
        }
    }
}

void BARHR(RunState& g) {
    DBG_TRACE(g, " Enter BARHR");
    const int n = schemeColumn(g, g.idnum1);
    const int heatMonth = n ? fortran::INT(g.Sumary(sum::PeakHeatingMonth, n)) : 0,
              heatHour = n ? fortran::INT(g.Sumary(sum::PeakHeatingHour, n)) : 0;
    const int coolMonth = n ? fortran::INT(g.Sumary(sum::PeakCoolingMonth, n)) : 0,
              coolHour = n ? fortran::INT(g.Sumary(sum::PeakCoolingHour, n)) : 0;
    // With no column found the months are 0, which also lands here.
    if (heatMonth < 1 || heatMonth > 12 || coolMonth < 1 || coolMonth > 12) {
        // A column whose peaks were never set has no hour to chart.
        DBG_INT(g, "BARHR: no chart, heating peak month", heatMonth);
        DBG_INT(g, "BARHR: no chart, cooling peak month", coolMonth);
        DBG_TRACE(g, " End of BARHR");
        return;
    }
    PEAKS(g);
    SORT(g, coolHour, coolMonth);
    // Row 2 of SortHeat gives the item order, so each heating bar lines up with its cooling bar.
    for (int k = 1; k <= 17; ++k) g.BarHeat(k) = itemValue(g, int(g.SortHeat(2, k)), heatHour, heatMonth);
    g.TotMax = -9999;
    g.TotMin = 9999;
    for (int k = 1; k <= 17; ++k) {
        g.TotMax = std::max({g.TotMax, g.SortHeat(1, k), g.BarHeat(k)});
        g.TotMin = std::min({g.TotMin, g.SortHeat(1, k), g.BarHeat(k)});
    }
    const float range = std::fabs(g.TotMin) + std::fabs(g.TotMax);
    // The zero line's fraction from the bottom: minimum -20 and maximum 60 give 0.25; an all-zero
    // chart puts it halfway.
    g.BarZero = range > 0 ? std::fabs(g.TotMin) / range : 0.5f;
    DBG_TRACE(g, " End of BARHR");
}

}  // namespace znk
