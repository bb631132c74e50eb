#include "simulation/OPAQUE.hpp"

#include <algorithm>
#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "simulation/SATS.hpp"
#include "simulation/TETDS.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// Effective attic R-values (h sq ft F/Btu) by attic case (column) and weather
// class (row): rows 1-3 air up to 85 F, 4-6 up to 95 F, 7-9 above; within each
// group roof sol-air up to 130 F, up to 150 F, above. Even columns: ceiling
// insulation above R-15; 3-4 no fan, 5-6, 7-8, 9-10 fans of 0.5, 1.0, 1.5 cfm/sq ft.
constexpr float kAtticRn[9][10] = {
    {1.9f, 1.9f, 2.8f, 3.4f, 6.3f, 9.3f, 9.6f, 16, 11, 20},
    {1.9f, 1.9f, 2.8f, 3.5f, 6.5f, 10, 9.8f, 17, 12, 21},
    {1.9f, 1.9f, 2.8f, 3.6f, 6.7f, 11, 10, 18, 13, 22},
    {1.9f, 1.9f, 2.5f, 2.8f, 4.6f, 6.7f, 6.1f, 10, 6.9f, 13},
    {1.9f, 1.9f, 2.6f, 3.1f, 5.2f, 7.9f, 7.6f, 12, 8.6f, 15},
    {1.9f, 1.9f, 2.7f, 3.4f, 5.8f, 9, 8.5f, 14, 10, 17},
    {1.9f, 1.9f, 2.2f, 2.3f, 3.3f, 4.4f, 4, 6, 4.1f, 6.9f},
    {1.9f, 1.9f, 2.4f, 2.7f, 4.2f, 6.1f, 5.8f, 8.7f, 6.5f, 10},
    {1.9f, 1.9f, 2.6f, 3.2f, 5, 7.6f, 7.2f, 11, 8.3f, 13},
};
// The same for a reflective (radiant-barrier) roof.
constexpr float kAtticRf[9][10] = {
    {6.5f, 6.5f, 8.1f, 8.8f, 13, 17, 17, 25, 19, 30}, {6.5f, 6.5f, 8.2f, 9, 14, 18, 18, 26, 20, 31},
    {6.5f, 6.5f, 8.3f, 9.2f, 15, 18, 19, 27, 21, 32}, {6.5f, 6.5f, 7.5f, 8, 10, 13, 12, 17, 13, 19},
    {6.5f, 6.5f, 7.7f, 8.3f, 12, 15, 14, 20, 16, 22}, {6.5f, 6.5f, 7.9f, 8.6f, 13, 16, 16, 22, 18, 25},
    {6.5f, 6.5f, 7, 7.4f, 8, 10, 8.5f, 12, 8.8f, 12}, {6.5f, 6.5f, 7.3f, 7.8f, 10, 12, 11, 15, 12, 16},
    {6.5f, 6.5f, 7.6f, 8.2f, 11, 14, 13, 18, 15, 20},
};
// Ground-coupled slab coefficients (Btu/h sq ft F): perimeter band against the
// two-week, monthly and annual ground temperatures, core against the monthly
// and annual; odd rows a covered slab, even rows exposed; edge insulation none,
//
constexpr float kSlabCoef[8][5] = {
    {0.1157f, 0.0664f, 0.0028f, 0.0517f, 0.0257f}, {0.2042f, 0.0797f, 0.0014f, 0.055f, 0.0258f},
    {0.0374f, 0.0846f, 0.0105f, 0.0395f, 0.0308f}, {0.0728f, 0.0997f, 0.0091f, 0.0428f, 0.0299f},
    {0.0205f, 0.0874f, 0.0131f, 0.0363f, 0.0322f}, {0.0441f, 0.1005f, 0.0116f, 0.0395f, 0.0314f},
    {0.0205f, 0.0874f, 0.0131f, 0.0291f, 0.035f},  {0.0265f, 0.084f, 0.0198f, 0.0318f, 0.0341f},
};

float dayMean(const RunState& g) {
    float sum = 0;
    for (int h = 1; h <= 24; ++h) sum += g.temps(h);
    return sum / 24;
}

// The daily mean outdoor temperature of element k, kept inside its table.
float dailyAvg(RunState& g, int k) {
    if (k < 1 || k > 433) {
        DBG_INT(g, "OPAQUE: daily mean outside its table, element", k);
        k = k < 1 ? 1 : 433;
    }
    return g.TempDailyAvg(k);
}

// The ground column of a site; the run's test house of zone 16 has its own.
int groundColumn(RunState& g, int line) {
    if (g.nflag(flag::Bestest) && g.ceczone == 16) return 17;
    if (line < 1 || line > 18) {
        DBG_INT(g, "OPAQUE: no ground temperatures for column", line);
        return 0;
    }
    return line;
}

}  // namespace

AtticCase ATTICR(const RunState& g, float airTemp, float roofSolAir) {
    AtticCase a;
    a.irow = 1 + (roofSolAir > 130) + (roofSolAir > 150) + 3 * (airTemp > 85) + 3 * (airTemp > 95);
    const float roof = g.Strategy(row::RoofCode, g.idnum1);
    a.icol = (roof == 5 || roof == 7 || roof == 9) ? 7 : 3;
    a.fanRuns = a.icol >= 5;
    if (g.RinsCeil > 15) ++a.icol;
    const bool reflectiveZone = g.ceczone >= 1 && g.ceczone <= 16 && g.CECresA(10, g.ceczone) == 1;
    const float barrier = g.Strategy(row::RadiantBarrierCode, g.idnum1);
    const float rn = kAtticRn[a.irow - 1][a.icol - 1], rf = kAtticRf[a.irow - 1][a.icol - 1];
    // The barrier code says whether the roof has a barrier: 3 (required and
    // present) and 6 (added) have one, 4 (removed) and 5 (none required)
    // have none; any other code goes by what the zone requires.
    const bool reflective = (barrier == 3 || barrier == 6) || (reflectiveZone && barrier != 4 && barrier != 5);
    a.R = reflective ? rf : rn;
    // A cool hour: the attic is as good as still air, and no fan runs.
    if (airTemp < 75 || roofSolAir < 110) {
        a.R = reflective ? 6.5f : 1.9f;
        a.fanRuns = false;
    }
    a.cfmPerSqFt = a.icol >= 9 ? 1.5f : a.icol >= 7 ? 1.0f : a.icol >= 5 ? 0.5f : 0.0f;
    return a;
}

namespace {

void slab(RunState& g, int month, int ihour, int mnth, float S33) {
    const int z = groundColumn(g, g.TempLine);
    if (z == 0) return;
    if (S33 == 6 || S33 == 7 || S33 == 16) {
        g.Heat(12, ihour, month) = g.Area(12) * g.Uval(12) * (g.GroundTemp(mnth, z) - g.tempin);
        if (g.iwhen == 80911 || g.iwhen == 80912) {
            DBG_FLOAT(g, "simple slab GroundTemp", g.GroundTemp(mnth, z));
            DBG_FLOAT(g, "simple slab Heat(12)", g.Heat(12, ihour, month));
        }
        return;
    }
    const float Tann = g.GroundTemp(13, z), Tmo = g.GroundTemp(mnth, z);
    float Tbi = 0;
    for (int j = 1; j <= 14; ++j) {
        int k = g.daycount + 67 - j;
        if (k > 365) k -= 365;
        Tbi += dailyAvg(g, k) / 14;
    }
    float Aper = 2 * g.Area(12);
    if (Aper > g.RAx) Aper = g.RAx;
    float Acore = g.RAx - 2 * g.Area(12);
    if (Acore < 0) Acore = 0;

    const float required = g.ceczone >= 1 && g.ceczone <= 16 ? g.CECresA(5, g.ceczone) : 0;
    const float ins = g.Strategy(row::InsulationCode, g.idnum1);
    int pair = 0;
    g.Rval(12) = 0;
    if (required > 0 || (required == 0 && ins == 6)) pair = 1, g.Rval(12) = 7;
    if ((required > 0 && ins == 6) || (required == 0 && ins == 7)) pair = 2, g.Rval(12) = 10;
    if (required > 0 && ins == 7) pair = 3, g.Rval(12) = 12;

    auto flow = [&](const float* c) {
        const float per = -Aper * (c[0] * (g.tempin - Tbi) + c[1] * (g.tempin - Tmo) + c[2] * (g.tempin - Tann));
        const float core = -Acore * (c[3] * (g.tempin - Tmo) + c[4] * (g.tempin - Tann));
        return per + core;
    };
    const float a = std::fabs(S33);
    if (a == 6) g.Heat(12, ihour, month) = flow(kSlabCoef[2 * pair]);
    if (a == 7) g.Heat(12, ihour, month) = flow(kSlabCoef[2 * pair + 1]);
}

void basement(RunState& g, int month, int ihour, int mnth) {
    const int z = groundColumn(g, g.ceczone);
    if (z == 0) return;
    float Temp2 = 0;
    for (int k = g.daycount + 60; k <= g.daycount + 66; ++k) Temp2 += dailyAvg(g, k);
    Temp2 /= 7;
    const float GTm = g.GroundTemp(mnth, z), GTa = g.GroundTemp(13, z);
    for (int h = 1; h <= 24; ++h) g.satemp(h) = g.temps(h);
    float tetd = 0;
    TETDS(g, 13, ihour, dayMean(g), tetd);
    const float aboveGrade = g.Area(13) * tetd * g.Uval(13);
    g.Heat(12, ihour, month) = aboveGrade + g.Uval(14) * g.Area(14) * (Temp2 - g.tempin) +
                               g.Uval(15) * g.Area(15) * (GTm - g.tempin) + g.Uval(16) * g.Area(16) * (GTa - g.tempin);
    g.Heat(11, ihour, month) = g.Uval(17) * g.Area(17) * (GTa - g.tempin);
}

}  // namespace

void OPAQUE(RunState& g, int& month, int& ihour) {
    int mnth = isFullYear(g) ? month : g.tmon(month);
    if (mnth < 1 || mnth > 12) {
        DBG_INT(g, "OPAQUE: calendar month outside the year", mnth);
        mnth = mnth < 1 ? 1 : 12;
    }

    float tetd = 0;
    for (int itemn = 6; itemn <= 10; ++itemn) {
        if (!(g.Area(itemn) > 0)) continue;
        const int face = itemn - 5;
        // The lagged hours are read from the day SATS keeps. Copied before
        // its first call of the run, they were those an earlier run stored
        // with the scheme (another place's after a move); after it they are
        // this day's, as every later call finds them but for the hour in hand.
        SATS(g, mnth, ihour, itemn);
        std::copy_n(&g.SATEMS(1, face), 24, g.satemp.begin());
        TETDS(g, itemn, ihour, g.SolAirAvg(face), tetd);
        g.Heat(itemn, ihour, month) = g.Area(itemn) * tetd * g.Uval(itemn);
    }

    if (!(g.Area(10) > 0)) {
        g.Uval(10) = 0;
        g.Heat(10, ihour, month) = 0;
    } else {
        const float roof = g.Strategy(row::RoofCode, g.idnum1);
        AtticCase a;  // no attic model: no fan
        // The attic's U is the hour's, not the roof's: the roof keeps the U
        // the scheme gave it, which the next run reads back (in the small
        // building a roof code outside its table keeps the stored U), so a
        // run never starts from the last hour of the one before.
        float roofU = g.Uval(10);
        if (roof > 3 && roof < 10) {
            a = ATTICR(g, g.temp(ihour), g.satemp(ihour));
            const float cavity = g.RcavityC + a.R + g.RshelRoof, framing = g.RframingC + a.R + g.RshelRoof;
            // Cavity and framing paths in parallel, 90 % and 10 % of the ceiling.
            roofU = 0.9f / cavity + 0.1f / framing;
            if (g.iwhen == 72612) {
                DBG_INT(g, "OPAQUE attic icol", a.icol);
                DBG_INT(g, "OPAQUE attic irow", a.irow);
                DBG_FLOAT(g, "AtticRV", a.R);
            }
        }
        g.Heat(10, ihour, month) = g.Area(10) * tetd * roofU;
        const float wattsPerCfm = g.wCFMvent > 0 ? g.wCFMvent : 0.04f;
        g.KWHRattic = a.fanRuns ? g.Area(10) * a.cfmPerSqFt * wattsPerCfm / 1000 : 0.0f;
        if (g.iwhen == 72612) {
            DBG_FLOAT(g, "Uval(10)", roofU);
            DBG_FLOAT(g, "Heat(10,ihour,month)", g.Heat(10, ihour, month));
            DBG_FLOAT(g, "temp(ihour)", g.temp(ihour));
            DBG_FLOAT(g, "satemp(ihour)", g.satemp(ihour));
            DBG_FLOAT(g, "tetd", tetd);
        }
    }

    const float S33 = g.Strategy(row::FloorCode, g.idnum1);
    bool ended = false;
    if (std::fabs(S33) < 10 || std::fabs(S33) == 16) {
        if (g.Area(11) > 0) {
            g.temps(ihour) = g.temp(ihour);
            for (int h = 1; h <= 24; ++h) g.satemp(h) = g.temps(h);
            TETDS(g, 11, ihour, dayMean(g), tetd);
            g.Heat(11, ihour, month) = g.Area(11) * tetd * g.Uval(11);
        }
        if (!(g.Area(12) > 0)) {
            ended = true;
        } else if (S33 == 6 || S33 == 7 || S33 == 16) {
            slab(g, month, ihour, mnth, S33);
            ended = true;
        } else {
            slab(g, month, ihour, mnth, S33);
        }
    }
    if (!ended && (S33 >= 10 || S33 <= -10)) basement(g, month, ihour, mnth);
}

}  // namespace znk
