#include <cmath>

#include "costs/Costs.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"

namespace znk {
namespace {

bool electricWaterHeater(int type) { return type == 2 || type == 6 || type == 7; }

struct Peak {
    float value;
    int month = 0, hour = 0;
};

void annualFigures(RunState& g, int n, float A, bool combination) {
    const bool heating = std::fabs(g.Strategy(18, n)) > 1;  // a code of 0 or 1: no heating system
    const bool cooling = std::fabs(g.Strategy(20, n)) > 1;
    const bool fullYear = g.nflag(38);
    Peak heat{1}, cool{-1}, elec{-1};
    double heatTotal = 0, coolTotal = 0;
    float airMean = 0;
    int airMonths = 0;
    for (int m = 1; m <= 12; ++m) {
        float heatSum = 0, coolSum = 0, airSum = 0;
        for (int h = 1; h <= 24; ++h) {
            float qh, qc;
            bool heatPeakHour = true;
            if (heating) {
                qh = g.HVACLD(h, m);
                heatSum += qh;
            } else {
                qh = g.Heat(17, h, m);
                // Without a heating system, hot months say nothing about the heating peak.
                heatPeakHour = !(fullYear && g.Tmax(m) >= g.COMHI);
            }
            if (cooling) {
                qc = (!fullYear && !combination) ? g.HVACLD(h, m) : g.STORED(h, m);
                coolSum += qc;
            } else {
                qc = g.Heat(17, h, m);
            }
            float e = g.Heat(13, h, m) / 3412 + g.KWHRFA(h, m) + g.EQkwhr(h, m);
            if (qc > 0 && g.COPAC > 0) e += qc / (3412 * g.COPAC);
            // A heat pump's rating is in Btu per Wh, as the bills count it.
            if (qh < 0 && g.COPHT > 1) e += -qh / (1000 * g.COPHT);
            if (electricWaterHeater(g.WHtype)) e += g.WHener(h, m) / 3412;
            airSum += g.AirVol(h, m);

            const float qhPeak = qh < 0 ? qh : 0.0f, qcPeak = qc > 0 ? qc : 0.0f;
            if (heatPeakHour && qhPeak < heat.value) heat = {qhPeak, m, h};
            if (qcPeak >= cool.value) cool = {qcPeak, m, h};
            if (e > elec.value) elec = {e, m, h};
        }
        const float d = fullYear ? float(g.ndays(m)) : 1.0f;
        heatTotal += double(heatSum * d);
        coolTotal += double(coolSum * d);
        airMean += airSum / 24;
        if (airSum > 0) ++airMonths;
    }

    g.Sumary(18, n) = float(heatTotal) / A / 1000;
    g.Sumary(19, n) = float(coolTotal) / A / 1000;
    g.Sumary(20, n) = std::fabs(g.Sumary(18, n)) + g.Sumary(19, n);
    g.Sumary(26, n) = heat.value / 1000;
    if (g.Sumary(26, n) >= 0) heat.month = 12, heat.hour = 6;  // no heating hour
    g.Sumary(27, n) = float(heat.month);
    g.Sumary(28, n) = float(heat.hour);
    g.Sumary(29, n) = cool.value / 1000;
    g.Sumary(30, n) = float(cool.month);
    g.Sumary(31, n) = float(cool.hour);
    g.Sumary(32, n) = elec.value;
    g.Sumary(33, n) = float(elec.month);
    g.Sumary(34, n) = float(elec.hour);
    g.Sumary(37, n) = g.Sumary(35, n) + g.Sumary(36, n);

    // The electricity and fuel rows already carry the solar water saving (the
    // heater's kWh and fuel are those it draws after the solar gain), so the
    // net figures take them as they are; the saving rows are only reported.
    const float E = g.Sumary(25, n), P = g.Sumary(70, n);
    const float F = g.Sumary(66, n), Fw = g.Sumary(64, n);
    const float ft = g.FuelType;
    float S = 0, G = 0, R = 0;
    if (ft <= 1 || ft == 10) {
        S = 3.412f * (E - P) + 100 * F;
        G = 3.412f * E + 100 * F;
        R = 3 * 3.412f * (E - P) + 100 * F;
    } else if (ft == 2 || ft == 3) {
        const float perGallon = ft == 2 ? 91.0f : 137.0f;  // kBtu per gallon of propane or oil
        S = 3.412f * (E - P) + perGallon * F;
        G = 3.412f * E + perGallon * F;
        R = 3 * 3.412f * (E - P) + perGallon * F;
    } else if (ft == 4) {
        S = 3.412f * (E - P);
        G = 3.412f * E;
        R = 3 * 3.412f * (E - P) + 100 * Fw;
    }
    g.Sumary(38, n) = S / A;
    g.Sumary(39, n) = R / A;
    g.Sumary(59, n) = G / 3.412f;
    g.Sumary(78, n) = S / 3.412f;
    g.Sumary(60, n) = g.Sumary(78, n) / A;
    g.Sumary(40, n) = airMonths > 0 ? airMean / float(airMonths) : airMean;
    DBG_FLOAT(g, "Heating MBTU ASHRAE 140 88888", float(heatTotal) / 1.0e6f);
    DBG_FLOAT(g, "Cooling MBTU ASHRAE 140 88888", float(coolTotal) / 1.0e6f);
}

// A day count of whole years reads 365, of whole typical-day sets 12.
float normalisedDays(float value) {
    const int d = int(value);
    if (d <= 0 || d % 365 == 0) return 365;
    if (d % 12 == 0) return 12;
    return d > 365 ? 365.0f : value;
}

void combinationSums(RunState& g, int n) {
    for (int r = 41; r <= 48; ++r) g.Sumary(r, n) = 0;
    forEachMember(g, g.ncombo(n), [&](int s) {
        for (int r = 41; r <= 48; ++r) g.Sumary(r, n) += g.Sumary(r, s);
    });
    g.Sumary(48, n) = normalisedDays(g.Sumary(48, n));
}

// The comparison column's day difference, read back as a run length.
float comparisonDays(float r) {
    const double a = std::fmod(std::fabs(double(r)), 365.0);
    if (a == 0) return 365;
    if (r <= 0) return 12;
    return r > 365 ? 365.0f : r;
}

bool monthOrHourRow(int r) { return r == 27 || r == 28 || r == 30 || r == 31 || r == 33 || r == 34; }

void comparison(RunState& g) {
    const int first = schemeColumn(g, g.idnum1), second = schemeColumn(g, g.idnum2);
    if (first == 0 || second == 0) {
        DBG_INT(g, "CALBEP: no comparison, scheme not found", first == 0 ? g.idnum1 : g.idnum2);
        return;
    }
    for (int r = 18; r <= 48; ++r) {
        if (monthOrHourRow(r))
            g.Sumary(r, 19) = g.Sumary(r, first) == g.Sumary(r, second) ? g.Sumary(r, first) : 99999.0f;
        else
            g.Sumary(r, 19) = g.Sumary(r, first) - g.Sumary(r, second);
    }
    g.Sumary(48, 19) = comparisonDays(g.Sumary(48, 19));
}

} // namespace

void CALBEP(RunState& g) {
    DBG_IN(g, "CALBEP");
    const int n = schemeColumn(g, g.idnum1);
    if (n == 0) {
        DBG_INT(g, "CALBEP: no results column for scheme", g.idnum1);
        DBG_OUT(g, "CALBEP");
        return;
    }
    const bool combination = g.idnum1 > 9 || g.Strategy(26, n) >= 2;
    g.COSTf = g.Sumary(35, n);
    g.AreaT = g.Sumary(1, n);
    // A combination's own floor area; a scheme's from its copy column.
    const float A = combination ? g.Sumary(1, n) : g.Sumary(1, n + 9);
    if (A < 1) {
        DBG_FLOAT(g, "CALBEP: no floor area", A);
        DBG_OUT(g, "CALBEP");
        return;
    }
    if (g.idnum2 > 0 && !g.nflag(7)) {
        comparison(g);
    } else {
        annualFigures(g, n, A, combination);
        if (combination) combinationSums(g, n);
    }
    if (!g.nflag(80)) {
        for (int r : {20, 21, 22, 23, 24, 25, 71, 72}) g.Sumary(r, n) = 0;
    }
    DBG_OUT(g, "CALBEP");
}

} // namespace znk
