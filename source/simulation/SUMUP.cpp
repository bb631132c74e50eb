/*
 * Fills the current scheme's Sumary column with envelope areas, area-weighted U-values, the design
 * heat loss and its per-area ratios, the PKLOSS and PKGAIN left by PEAKS, and the balance points.
 * An ordinary scheme is summed from its own items after ASHRAE runs. A combination is summed from
 * its members' columns, each weighted by the part of the year it was analysed, and its floor and
 * window totals are checked against copy column n + 9. The three flags are cleared on every call,
 * even when no column is found.
 */
#include <cmath>

#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/ASHRAE.hpp"
#include "simulation/Simulation.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

void ordinaryScheme(RunState& g, int n) {
    ASHRAE(g);
    // Clearing first leaves RoofU, WallU and the per-area rows at 0 when their areas are too small
    // to divide by.
    for (int r = sum::FloorArea; r <= sum::OtherWindowPercent; ++r) g.Sumary(r, n) = 0;
    g.Sumary(sum::FloorArea, n) = g.AreaT;
    // A zone of a multi-zone building keeps the whole building's area in its copy column.
    if (g.Strategy(row::CombinationMarker, n) <= 0) g.Sumary(sum::FloorArea, n + 9) = g.AreaT;

    // Window item 5 also counts in the roof area, together with roof item 10; the walls are
    // glazing items 1-4 and opaque items 6-9.
    g.Sumary(sum::WindowArea, n) = g.Area(1) + g.Area(2) + g.Area(3) + g.Area(4) + g.Area(5);
    g.Sumary(sum::SouthWindowArea, n) = g.Area(1);
    g.Sumary(sum::RoofArea, n) = g.Area(10) + g.Area(5);
    g.Sumary(sum::WallArea, n) =
        g.Area(1) + g.Area(2) + g.Area(3) + g.Area(4) + g.Area(6) + g.Area(7) + g.Area(8) + g.Area(9);
    if (g.Sumary(sum::RoofArea, n) >= 0.01f)
        g.Sumary(sum::RoofU, n) = (g.Uval(10) * g.Area(10) + g.Uval(5) * g.Area(5)) / (g.Area(10) + g.Area(5));
    if (g.Sumary(sum::WallArea, n) >= 0.01f) {
        float ua = 0, a = 0;
        for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) {
            ua += g.Uval(k) * g.Area(k);
            a += g.Area(k);
        }
        g.Sumary(sum::WallU, n) = ua / a;
    }
    g.Sumary(sum::DesignHeatLoss, n) = g.ASLOSS;

    // A plan of under 48 sq ft a floor is no real plan: take the footprint instead.
    float fa = g.AreaT;
    if (g.floors > 0) {
        // 2000 sq ft on 50 floors is 40 a floor, so ewdim x nsdim x floors is used instead.
        if (g.AreaT / g.floors < 48) fa = g.ewdim * g.nsdim * g.floors;
    } else {
        DBG_TRACE(g, "SUMUP: no floors, the floor area stands as given");
    }
    if (fa >= 0.0001f) {
        g.Sumary(sum::HeatLossPerArea, n) = g.ASLOSS / fa;
        g.Sumary(sum::Conductance, n) = g.CLC;
        g.Sumary(sum::WindowPercent, n) = g.Sumary(sum::WindowArea, n) / fa * 100;
        g.Sumary(sum::SouthWindowPercent, n) = g.Sumary(sum::SouthWindowArea, n) / fa * 100;
        g.Sumary(sum::OtherWindowPercent, n) =
            (g.Sumary(sum::WindowArea, n) - g.Sumary(sum::SouthWindowArea, n)) / fa * 100;
    }
    g.Sumary(sum::PeakLoss, n) = g.PKLOSS;
    g.Sumary(sum::PeakGain, n) = g.PKGAIN;
    g.Sumary(sum::BalancePointNoSun, n) = g.BalPtNoSun;
    g.Sumary(sum::BalancePoint, n) = g.Final;

    if (g.idnum1 == 1) {
        // Scheme 1 takes a fixed figure, 50000 for 2000 sq ft. Other schemes sum items 13-15 over
        // all 288 hours and divide by 12, giving the mean day's total.
        g.TotalDayBTU = 20000 + 15 * g.AreaT;
    } else {
        float sum = 0;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) sum += g.Heat(13, h, m) + g.Heat(14, h, m) + g.Heat(15, h, m);
        g.TotalDayBTU = sum / 12;
    }
}

void combination(RunState& g, int n) {
    for (int r = sum::WindowArea; r <= sum::BalancePoint; ++r) g.Sumary(r, n) = 0;
    float sumFloor = 0, sumWindow = 0;
    forEachMember(g, g.ncombo(n), [&](int s) {
        // A member analysed for part of the year counts for that part.
        float f = 1;
        const int days = fortran::INT(g.Sumary(sum::DaysAnalysed, s));
        // A member of 180 days counts 180 / 365, about 0.49, of its areas and heat loss, while 365
        // or 12 days count in full. U-values are weighted by the member's area alone.
        if (days != 365 && days != 12) f = float(days) / 365;
        for (int r : {sum::WindowArea, sum::SouthWindowArea, sum::RoofArea, sum::WallArea, sum::DesignHeatLoss})
            g.Sumary(r, n) += g.Sumary(r, s) * f;
        g.Sumary(sum::RoofU, n) += g.Sumary(sum::RoofU, s) * g.Sumary(sum::RoofArea, s);
        g.Sumary(sum::WallU, n) += g.Sumary(sum::WallU, s) * g.Sumary(sum::WallArea, s);
        g.Sumary(sum::Conductance, n) += g.Sumary(sum::Conductance, s);
        sumFloor += g.Sumary(sum::FloorArea, s);
        sumWindow += g.Sumary(sum::WindowArea, s);
    });
    {
        // The tolerance grows with floors: for 3 floors, member floor areas may differ from the
        // copy column by up to 24.3 sq ft and window areas by up to 24.
        g.nflag(flag::ZoneFloorMismatch) = std::fabs(sumFloor - g.Sumary(sum::FloorArea, n + 9)) > 8.1f * g.floors;
        g.nflag(flag::ZoneWindowMismatch) = std::fabs(sumWindow - g.Sumary(sum::WindowArea, n + 9)) > 8 * g.floors;
        DBG_LOGICAL(g, "zone floor areas do not add up", g.nflag(flag::ZoneFloorMismatch));
        DBG_LOGICAL(g, "zone window areas do not add up", g.nflag(flag::ZoneWindowMismatch));
    }
    g.Sumary(sum::RoofU, n) =
        g.Sumary(sum::RoofArea, n) > 0 ? g.Sumary(sum::RoofU, n) / g.Sumary(sum::RoofArea, n) : 1.0E10f;
    g.Sumary(sum::WallU, n) =
        g.Sumary(sum::WallArea, n) > 0 ? g.Sumary(sum::WallU, n) / g.Sumary(sum::WallArea, n) : 1.0E10f;
    const float a = g.Sumary(sum::FloorArea, n);
    if (a > 0.0001f) {
        g.Sumary(sum::HeatLossPerArea, n) = g.Sumary(sum::DesignHeatLoss, n) / a;
        g.Sumary(sum::WindowPercent, n) = g.Sumary(sum::WindowArea, n) / a * 100;
        g.Sumary(sum::SouthWindowPercent, n) = g.Sumary(sum::SouthWindowArea, n) / a * 100;
        g.Sumary(sum::OtherWindowPercent, n) =
            (g.Sumary(sum::WindowArea, n) - g.Sumary(sum::SouthWindowArea, n)) / a * 100;
    } else {
        for (int r : {sum::HeatLossPerArea, sum::WindowPercent, sum::SouthWindowPercent, sum::OtherWindowPercent})
            g.Sumary(r, n) = 1.0E10f;
    }
    g.Sumary(sum::PeakLoss, n) = g.PKLOSS;
    g.Sumary(sum::PeakGain, n) = g.PKGAIN;
    // Balance points are not combined; both rows get 9999999.
    g.Sumary(sum::BalancePointNoSun, n) = 9999999;
    g.Sumary(sum::BalancePoint, n) = 9999999;
}

}  // namespace

void SUMUP(RunState& g) {
    DBG_IN(g, "SUMUP");
    g.nflag(flag::ZoneFloorMismatch) = false;
    g.nflag(flag::ZoneWindowMismatch) = false;
    g.nflag(flag::SummarySwitch) = false;
    const int n = schemeColumn(g, g.idnum1);
    if (n == 0) {
        DBG_INT(g, "SUMUP: no results column for scheme", g.idnum1);
        DBG_OUT(g, "SUMUP");
        return;
    }
    // A combination code handed in by the library is a combination whatever its slot's row 26 says.
    const bool isCombination = g.idnum1 > 9 || g.Strategy(row::CombinationMarker, n) > 1;
    if (!isCombination) ordinaryScheme(g, n);
    else combination(g, n);
    // Twelve typical days say nothing about the design-day heat loss.
    if (!isFullYear(g)) {
        g.Sumary(sum::DesignHeatLoss, n) = 0;
        g.Sumary(sum::HeatLossPerArea, n) = 0;
    }
    DBG_OUT(g, "SUMUP");
}

}  // namespace znk
