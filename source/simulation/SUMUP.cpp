#include <cmath>

#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/ASHRAE.hpp"
#include "simulation/Simulation.hpp"

namespace znk {
namespace {

void ordinaryScheme(RunState& g, int n) {
    ASHRAE(g);
    for (int r = 1; r <= 13; ++r) g.Sumary(r, n) = 0;
    g.Sumary(1, n) = g.AreaT;
    // A zone of a multi-zone building keeps the whole building's area in its copy column.
    if (g.Strategy(26, n) <= 0) g.Sumary(1, n + 9) = g.AreaT;

    g.Sumary(2, n) = g.Area(1) + g.Area(2) + g.Area(3) + g.Area(4) + g.Area(5);
    g.Sumary(3, n) = g.Area(1);
    g.Sumary(4, n) = g.Area(10) + g.Area(5);
    g.Sumary(5, n) = g.Area(1) + g.Area(2) + g.Area(3) + g.Area(4) + g.Area(6) + g.Area(7) + g.Area(8) + g.Area(9);
    if (g.Sumary(4, n) >= 0.01f)
        g.Sumary(6, n) = (g.Uval(10) * g.Area(10) + g.Uval(5) * g.Area(5)) / (g.Area(10) + g.Area(5));
    if (g.Sumary(5, n) >= 0.01f) {
        float ua = 0, a = 0;
        for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) {
            ua += g.Uval(k) * g.Area(k);
            a += g.Area(k);
        }
        g.Sumary(7, n) = ua / a;
    }
    g.Sumary(8, n) = g.ASLOSS;

    // A plan of under 48 sq ft a floor is no real plan: take the footprint instead.
    float fa = g.AreaT;
    if (g.floors > 0) {
        if (g.AreaT / g.floors < 48) fa = g.ewdim * g.nsdim * g.floors;
    } else {
        DBG_TRACE(g, "SUMUP: no floors, the floor area stands as given");
    }
    if (fa >= 0.0001f) {
        g.Sumary(9, n) = g.ASLOSS / fa;
        g.Sumary(10, n) = g.CLC;
        g.Sumary(11, n) = g.Sumary(2, n) / fa * 100;
        g.Sumary(12, n) = g.Sumary(3, n) / fa * 100;
        g.Sumary(13, n) = (g.Sumary(2, n) - g.Sumary(3, n)) / fa * 100;
    }
    g.Sumary(14, n) = g.PKLOSS;
    g.Sumary(15, n) = g.PKGAIN;
    g.Sumary(16, n) = g.BalPtNoSun;
    g.Sumary(17, n) = g.Final;

    if (g.idnum1 == 1) {
        g.TotalDayBTU = 20000 + 15 * g.AreaT;
    } else {
        float sum = 0;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) sum += g.Heat(13, h, m) + g.Heat(14, h, m) + g.Heat(15, h, m);
        g.TotalDayBTU = sum / 12;
    }
}

void combination(RunState& g, int n) {
    for (int r = 2; r <= 17; ++r) g.Sumary(r, n) = 0;
    float sumFloor = 0, sumWindow = 0;
    forEachMember(g, g.ncombo(n), [&](int s) {
        // A member analysed for part of the year counts for that part.
        float f = 1;
        const int days = fortran::INT(g.Sumary(48, s));
        if (days != 365 && days != 12) f = float(days) / 365;
        for (int r : {2, 3, 4, 5, 8}) g.Sumary(r, n) += g.Sumary(r, s) * f;
        g.Sumary(6, n) += g.Sumary(6, s) * g.Sumary(4, s);
        g.Sumary(7, n) += g.Sumary(7, s) * g.Sumary(5, s);
        g.Sumary(10, n) += g.Sumary(10, s);
        sumFloor += g.Sumary(1, s);
        sumWindow += g.Sumary(2, s);
    });
    {
        g.nflag(47) = std::fabs(sumFloor - g.Sumary(1, n + 9)) > 8.1f * g.floors;
        g.nflag(48) = std::fabs(sumWindow - g.Sumary(2, n + 9)) > 8 * g.floors;
        DBG_LOGICAL(g, "zone floor areas do not add up", g.nflag(47));
        DBG_LOGICAL(g, "zone window areas do not add up", g.nflag(48));
    }
    g.Sumary(6, n) = g.Sumary(4, n) > 0 ? g.Sumary(6, n) / g.Sumary(4, n) : 1.0E10f;
    g.Sumary(7, n) = g.Sumary(5, n) > 0 ? g.Sumary(7, n) / g.Sumary(5, n) : 1.0E10f;
    const float a = g.Sumary(1, n);
    if (a > 0.0001f) {
        g.Sumary(9, n) = g.Sumary(8, n) / a;
        g.Sumary(11, n) = g.Sumary(2, n) / a * 100;
        g.Sumary(12, n) = g.Sumary(3, n) / a * 100;
        g.Sumary(13, n) = (g.Sumary(2, n) - g.Sumary(3, n)) / a * 100;
    } else {
        for (int r : {9, 11, 12, 13}) g.Sumary(r, n) = 1.0E10f;
    }
    g.Sumary(14, n) = g.PKLOSS;
    g.Sumary(15, n) = g.PKGAIN;
    g.Sumary(16, n) = 9999999;
    g.Sumary(17, n) = 9999999;
}

} // namespace

void SUMUP(RunState& g) {
    DBG_IN(g, "SUMUP");
    g.nflag(47) = false;
    g.nflag(48) = false;
    g.nflag(49) = false;
    const int n = schemeColumn(g, g.idnum1);
    if (n == 0) {
        DBG_INT(g, "SUMUP: no results column for scheme", g.idnum1);
        DBG_OUT(g, "SUMUP");
        return;
    }
    // A combination code handed in by the library is a combination whatever its slot's row 26 says.
    const bool isCombination = g.idnum1 > 9 || g.Strategy(26, n) > 1;
    if (!isCombination)
        ordinaryScheme(g, n);
    else
        combination(g, n);
    // Twelve typical days say nothing about the design-day heat loss.
    if (!g.nflag(38)) {
        g.Sumary(8, n) = 0;
        g.Sumary(9, n) = 0;
    }
    DBG_OUT(g, "SUMUP");
}

} // namespace znk
