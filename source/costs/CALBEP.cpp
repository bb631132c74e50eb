/*
 * Completes one scheme's results column in Sumary after its simulation. CALBEP finds the column of
 * idnum1, writes the energy cost and picks the floor area. It then either fills comparison column
 * 19 from the columns of idnum1 and idnum2, or derives annual loads, peaks and energy intensities
 * from the hour-by-month tables, adding the member sums for a combination. When the climate run
 * did not succeed, the load and electricity rows are zeroed last, over whatever either branch
 * wrote.
 */
#include <cmath>

#include "costs/Costs.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// Water heater types 2, 6 and 7 count as electric, so their hourly energy joins the electricity
// peak.
bool electricWaterHeater(int type) { return type == 2 || type == 6 || type == 7; }

struct Peak {
    float value;
    int month = 0, hour = 0;
};

void annualFigures(RunState& g, int n, float A, bool combination) {
    const bool heating = std::fabs(g.Strategy(row::HeatingCode, n)) > 1;  // a code of 0 or 1: no heating system
    const bool cooling = std::fabs(g.Strategy(row::CoolingCode, n)) > 1;
    const bool fullYear = isFullYear(g);
    // Heating starts at 1 so any hour with qhPeak at or below 0 replaces it; cooling and
    // electricity start at -1. Cooling uses >=, so among equal peaks the latest hour wins, while
    // heating and electricity keep the first.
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
                // Typical-day runs that are not combinations take the cooling load from HVACLD;
                // all others from STORED.
                qc = (!fullYear && !combination) ? g.HVACLD(h, m) : g.STORED(h, m);
                coolSum += qc;
            } else {
                qc = g.Heat(17, h, m);
            }
            float e = g.Heat(13, h, m) / 3412 + g.KWHRFA(h, m) + g.EQkwhr(h, m);
            // For example, 34120 Btu of cooling at COPAC 2.5 adds 4 kWh.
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
        // A full year weights each month's typical day by its day count; otherwise each month
        // counts once.
        const float d = fullYear ? float(g.ndays(m)) : 1.0f;
        heatTotal += double(heatSum * d);
        coolTotal += double(coolSum * d);
        airMean += airSum / 24;
        if (airSum > 0) ++airMonths;
    }

    // For example, heatTotal -2,000,000 over A 2000 gives -1.
    g.Sumary(sum::HeatingOutput, n) = float(heatTotal) / A / 1000;
    g.Sumary(sum::CoolingOutput, n) = float(coolTotal) / A / 1000;
    g.Sumary(sum::HvacOutput, n) = std::fabs(g.Sumary(sum::HeatingOutput, n)) + g.Sumary(sum::CoolingOutput, n);
    g.Sumary(sum::PeakHeating, n) = heat.value / 1000;
    // A peak still at or above 0 means no hour heated; month 12, hour 6 is then reported.
    if (g.Sumary(sum::PeakHeating, n) >= 0) heat.month = 12, heat.hour = 6;  // no heating hour
    g.Sumary(sum::PeakHeatingMonth, n) = float(heat.month);
    g.Sumary(sum::PeakHeatingHour, n) = float(heat.hour);
    g.Sumary(sum::PeakCooling, n) = cool.value / 1000;
    g.Sumary(sum::PeakCoolingMonth, n) = float(cool.month);
    g.Sumary(sum::PeakCoolingHour, n) = float(cool.hour);
    g.Sumary(sum::PeakElectric, n) = elec.value;
    g.Sumary(sum::PeakElectricMonth, n) = float(elec.month);
    g.Sumary(sum::PeakElectricHour, n) = float(elec.hour);

    // The electricity and fuel rows already carry the solar water saving (the
    // heater's kWh and fuel are those it draws after the solar gain), so the
    // net figures take them as they are; the saving rows are only reported.
    const float E = g.Sumary(sum::ElectricityKWh, n), P = g.Sumary(sum::PVOutput, n);
    const float F = g.Sumary(sum::GrossFuel, n), Fw = g.Sumary(sum::SolarWaterFuel, n);
    const float ft = g.FuelType;
    float S = 0, G = 0, R = 0;
    // Each kWh counts as 3.412 thousand Btu. For fuel type 1 with E 10000, P 2000 and F 500: S is
    // 77296, G 84120, and R, which triples net electricity, 131888.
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
    g.Sumary(sum::SiteEnergyIntensity, n) = S / A;
    g.Sumary(sum::SourceEnergyIntensity, n) = R / A;
    g.Sumary(sum::SiteGrossKWh, n) = G / 3.412f;
    g.Sumary(sum::HersNetKWh, n) = S / 3.412f;
    g.Sumary(sum::SiteNetKWh, n) = g.Sumary(sum::HersNetKWh, n) / A;
    // The mean of the monthly means, over only the months with any air volume; with none it stays
    // 0.
    g.Sumary(sum::AirChanges, n) = airMonths > 0 ? airMean / float(airMonths) : airMean;
    DBG_FLOAT(g, "Heating MBTU ASHRAE 140 88888", float(heatTotal) / 1.0e6f);
    DBG_FLOAT(g, "Cooling MBTU ASHRAE 140 88888", float(coolTotal) / 1.0e6f);
}

// A day count of whole years reads 365, of whole typical-day sets 12.
float normalisedDays(float value) {
    // For example, 730 reads 365, 24 reads 12, 400 reads 365, 100 stays 100, and 0 or less reads
    // 365.
    const int d = int(value);
    if (d <= 0 || d % 365 == 0) return 365;
    if (d % 12 == 0) return 12;
    return d > 365 ? 365.0f : value;
}

void combinationSums(RunState& g, int n) {
    // Only rows EmissionElectric to DaysAnalysed are summed, so three full-year members give a day
    // count of 1095, which is then read as 365.
    for (int r = sum::EmissionElectric; r <= sum::DaysAnalysed; ++r) g.Sumary(r, n) = 0;
    forEachMember(g, g.ncombo(n), [&](int s) {
        for (int r = sum::EmissionElectric; r <= sum::DaysAnalysed; ++r) g.Sumary(r, n) += g.Sumary(r, s);
    });
    g.Sumary(sum::DaysAnalysed, n) = normalisedDays(g.Sumary(sum::DaysAnalysed, n));
}

// The comparison column's day difference, read back as a run length.
float comparisonDays(float r) {
    // Equal day counts give 0 and read 365; a negative difference reads 12; a positive one is
    // kept, up to 365.
    const double a = std::fmod(std::fabs(double(r)), 365.0);
    if (a == 0) return 365;
    if (r <= 0) return 12;
    return r > 365 ? 365.0f : r;
}

bool monthOrHourRow(int r) { return r == 27 || r == 28 || r == 30 || r == 31 || r == 33 || r == 34; }

void comparison(RunState& g) {
    const int first = schemeColumn(g, g.idnum1), second = schemeColumn(g, g.idnum2);
    // A column of 0 means schemeColumn found no such scheme, and column 19 is left as it was.
    if (first == 0 || second == 0) {
        DBG_INT(g, "CALBEP: no comparison, scheme not found", first == 0 ? g.idnum1 : g.idnum2);
        return;
    }
    for (int r = sum::HeatingOutput; r <= sum::DaysAnalysed; ++r) {
        // These rows are compared rather than subtracted: a shared value is kept, and a difference
        // shows 99999.
        if (monthOrHourRow(r))
            g.Sumary(r, 19) = g.Sumary(r, first) == g.Sumary(r, second) ? g.Sumary(r, first) : 99999.0f;
        else g.Sumary(r, 19) = g.Sumary(r, first) - g.Sumary(r, second);
    }
    g.Sumary(sum::DaysAnalysed, 19) = comparisonDays(g.Sumary(sum::DaysAnalysed, 19));
}

}  // namespace

void CALBEP(RunState& g) {
    DBG_IN(g, "CALBEP");
    const int n = schemeColumn(g, g.idnum1);
    if (n == 0) {
        DBG_INT(g, "CALBEP: no results column for scheme", g.idnum1);
        DBG_OUT(g, "CALBEP");
        return;
    }
    // Ids above 9, or a marker of 2 or more in the strategy column, mark a combination.
    const bool combination = g.idnum1 > 9 || g.Strategy(row::CombinationMarker, n) >= 2;
    g.COSTf = g.Sumary(sum::FuelCost, n);
    // The total bill is its parts' sum whatever else this run cannot work out.
    g.Sumary(sum::EnergyCost, n) = g.Sumary(sum::FuelCost, n) + g.Sumary(sum::ElectricCost, n);
    g.AreaT = g.Sumary(sum::FloorArea, n);
    // A combination's own floor area; a scheme's from its copy column.
    const float A = combination ? g.Sumary(sum::FloorArea, n) : g.Sumary(sum::FloorArea, n + 9);
    // Stops before any division by A; the fuel cost, energy cost and AreaT written above remain.
    if (A < 1) {
        DBG_FLOAT(g, "CALBEP: no floor area", A);
        DBG_OUT(g, "CALBEP");
        return;
    }
    // A comparison only reads the two schemes' columns; it computes no annual figures.
    if (g.idnum2 > 0 && !g.nflag(flag::ForFrontEnd)) {
        comparison(g);
    } else {
        annualFigures(g, n, A, combination);
        if (combination) combinationSums(g, n);
    }
    if (!g.nflag(flag::ClimateRanOk)) {
        for (int r : {sum::HvacOutput, sum::HeatingFuel, sum::LightsKWh, sum::PlugLoadsKWh, sum::CoolingKWh,
                      sum::ElectricityKWh, sum::ElectricHeatingKWh, sum::FansKWh})
            g.Sumary(r, n) = 0;
    }
    DBG_OUT(g, "CALBEP");
}

}  // namespace znk
