// Monthly electricity bills of the cost routine: tiered tariffs (baseline
// tiers at 1, 1.3, 2 and 3 times the baseline) and time-of-use tariffs, the
// month's cost spread over its hours, and the photovoltaic credit.
#include <array>

#include "costs/COST.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// Turns a monthly baseline into a daily one (365 / 12): 304.17 kWh a month is 10 kWh a day.
constexpr float kDaysPerMonth = 30.416666f;  // municipal baselines are monthly

using Tiers = std::array<float, 6>;  // 1-5 used

// kWh per day billed in each tier for a day of k kWh against baseline b > 0:
// tier 1 up to b, 2 up to 1.3 b, 3 up to 2 b, then tier 4; with a fifth tier,
// tier 4 stops at 3 b. A day exactly at a threshold stays in the lower tier.
Tiers splitDay(float k, float b, bool fifthTier) {
    // Example: b = 10, k = 25 gives tiers of 10, 3, 7 and 5. With a fifth tier and k = 35 it gives
    // 10, 3, 7, 10 and 5.
    Tiers t{};
    if (k <= b) {
        t[1] = k;
        return t;
    }
    t[1] = b;
    if (k <= 1.3f * b) {
        t[2] = k - b;
        return t;
    }
    t[2] = 0.3f * b;
    if (k <= 2.0f * b) {
        t[3] = k - 1.3f * b;
        return t;
    }
    t[3] = 0.7f * b;
    if (!fifthTier || k <= 3.0f * b) {
        t[4] = k - 2.0f * b;
        return t;
    }
    t[4] = b;
    t[5] = k - 3.0f * b;
    return t;
}

// Slot 0 is a null pointer so that tier t indexes slot t; callers loop over 1-5 only.
std::array<float*, 6> seasonKwh(RunState& g, bool winter) {
    if (winter) return {nullptr, &g.EkwhW, &g.EkwhWaB, &g.EkwhWT3, &g.EkwhWT4, &g.EkwhWT5};
    return {nullptr, &g.EkwhS, &g.EkwhSaB, &g.EkwhST3, &g.EkwhST4, &g.EkwhST5};
}

std::array<float*, 6> seasonCost(RunState& g, bool winter) {
    if (winter) return {nullptr, &g.ECostW, &g.ECostWaB, &g.ECostWT3, &g.ECostWT4, &g.ECostWT5};
    return {nullptr, &g.ECostS, &g.ECostSaB, &g.ECostST3, &g.ECostST4, &g.EcostST5};
}

// Bills the tiers of the day at the given rates: TierCost and the season's kWh.
void billTiers(RunState& g, const CostRun& run, const Tiers& kwh, const Tiers& rates, Tiers& cost) {
    // A tier with no kWh keeps whatever cost the caller's array already holds (0 when it starts
    // empty).
    const float d = run.rNumDays;
    const auto sums = seasonKwh(g, run.winter);
    for (int t = 1; t <= 5; ++t) {
        if (kwh[t] == 0.0f) continue;
        cost[t] = d * rates[t] * kwh[t];
        *sums[t] += d * kwh[t];
    }
}

// Two tiers, both carrying EAdder. With no baseline the whole day is tier 1. Example: EBaseW =
// 304.17 and k = 12 bills 10 kWh in tier 1 and 2 kWh in tier 2.
void billMunicipal(RunState& g, const CostRun& run, float k, Tiers& cost) {
    const bool w = run.winter;
    const float b = (w ? g.EBaseW : g.EBaseS) / kDaysPerMonth;
    const float r1 = g.EAdder + (w ? g.ErateWT1 : g.ErateT1);
    const float r2 = g.EAdder + (w ? g.ErateWT2 : g.ErateT2);
    Tiers kwh{};
    if (k <= b || b <= 0) {
        kwh[1] = k;
    } else {
        kwh[1] = b;
        kwh[2] = k - b;
    }
    billTiers(g, run, kwh, {0, r1, r2, 0, 0, 0}, cost);
}

// The baseline here is used as a daily figure, without dividing by the month's days. Each of up to
// four tiers costs EAdder, plus the season's adder, plus the base rate.
void billBasePlusAdders(RunState& g, const CostRun& run, float k, Tiers& cost) {
    const bool w = run.winter;
    const float b = w ? g.EBaseW : g.EBaseS;
    const float base = w ? g.ErateT1 : g.ErateT2;
    if (b <= 0) {
        // No baseline: the whole day at the season's base rate, without adders.
        billTiers(g, run, {0, k, 0, 0, 0, 0}, {0, base, 0, 0, 0, 0}, cost);
        // Each adder that ends at 0 zeroes every summer adder above it.
        if (g.EBaseW == 0 && g.EBaseS == 0) g.EAddS1 = g.EAddS2 = g.EAddS3 = g.EAddS4 = g.EAddS5 = 0;
        if (g.ErateT2 == 0) g.EAddS1 = 0;
        if (g.EAddS1 == 0) g.EAddS2 = 0;
        if (g.EAddS2 == 0) g.EAddS3 = 0;
        if (g.EAddS3 == 0) g.EAddS4 = 0;
        if (g.EAddS4 == 0) g.EAddS5 = 0;
        return;
    }
    Tiers rates{};
    const float add[5] = {0, w ? g.EAddW1 : g.EAddS1, w ? g.EAddW2 : g.EAddS2, w ? g.EAddW3 : g.EAddS3,
                          w ? g.EAddW4 : g.EAddS4};
    for (int t = 1; t <= 4; ++t) rates[t] = g.EAdder + add[t] + base;
    billTiers(g, run, splitDay(k, b, false), rates, cost);
    // monthRateSetUp reloads ErateT1 and ErateT2 from these words in each month, so they are
    // stored back here.
    rateWord(g, rec::EaddRec, 6) = g.ErateT1;
    rateWord(g, rec::EaddRec, 5) = g.ErateT2;
}

void billFiveTiers(RunState& g, const CostRun& run, float k, Tiers& cost) {
    const float b = run.winter ? g.EBaseW : g.EBaseS;
    if (b <= 0) {
        billTiers(g, run, {0, k, 0, 0, 0, 0}, {0, g.ErateT1, 0, 0, 0, 0}, cost);
        // The rates above tier 1 are cleared only in a summer month and only when neither season
        // has a baseline; after that, a 0 rate zeroes every rate above it.
        if (!run.winter && g.EBaseW == 0 && g.EBaseS == 0) g.ErateT2 = g.ErateT3 = g.ErateT4 = g.ErateT5 = 0;
        if (g.ErateT2 == 0) g.ErateT3 = 0;
        if (g.ErateT3 == 0) g.ErateT4 = 0;
        if (g.ErateT4 == 0) g.ErateT5 = 0;
        return;
    }
    const Tiers rates{0, g.ErateT1, g.ErateT2, g.ErateT3, g.ErateT4, g.ErateT5};
    // Only zones below 10 bill a fifth tier above 3 b.
    billTiers(g, run, splitDay(k, b, g.ErateZone < 10), rates, cost);
}

// Rate at which the month's photovoltaic output is credited (no adder).
float creditRate(const RunState& g, const CostRun& run) {
    const int z = g.ErateZone;
    if (run.winter && (z == -1 || z == -2)) return g.ErateWT1;
    if (!run.winter && z >= 1 && z <= 4) return g.ErateT2;
    return g.ErateT1;
}

// Column 13 is the year. The weight is always the month's calendar days, and the hourly values are
// read as they stand at the time of the call, which in billMonth is after the photovoltaic output
// has been taken off.
void addToMonthReports(RunState& g, int m, int h) {
    const float days = float(g.ndays(m));
    g.PVkwhMo(m) += days * g.PV(h, m);
    g.PVkwhMo(13) += days * g.PV(h, m);
    g.EkwhMo(m) += days * g.TempKWHR(h, m);
    g.EkwhMo(13) += days * g.TempKWHR(h, m);
    g.EcostMo(m) += days * g.CostEl(h, m);
    g.EcostMo(13) += days * g.CostEl(h, m);
}

// The meter charge is spread evenly over the 24 hours; 0.48 a day is 0.02 an hour. Periods 1 and 3
// share the period-3 rate. Any other period gets no cost and no kWh.
void billTimeOfUse(RunState& g, CostRun& run) {
    const int m = run.month;
    const float d = run.rNumDays;
    const bool w = run.winter;
    const float meterHour = g.TouMeter / 24.0f;
    for (int h = 1; h <= 24; ++h) {
        const int p = w ? g.TouPerW(h) : g.TouPerS(h);
        float rate = 0;
        float* sum = nullptr;
        if (p == 2) {
            rate = w ? g.TouRateW2 : g.TouRateS2;
            sum = w ? &g.TouKwhW2 : &g.TouKwhS2;
        } else if (p == 3 || p == 1) {
            rate = w ? g.TouRateW3 : g.TouRateS3;
            sum = w ? &g.TouKwhW3 : &g.TouKwhS3;
        } else if (p == 4) {
            rate = w ? g.TouRateW4 : g.TouRateS4;
            sum = w ? &g.TouKwhW4 : &g.TouKwhS4;
        }
        if (sum) {
            // The period kWh sums are net of photovoltaic output, while CostE is priced on gross
            // kWh, and TempKWHR is left gross here.
            const float net = g.TempKWHR(h, m) - g.PV(h, m);
            *sum += d * net;
            g.CostEl(h, m) = meterHour + rate * net;
            run.CostE += d * (meterHour + rate * g.TempKWHR(h, m));
        } else {
            g.CostEl(h, m) = 0;
        }
        addToMonthReports(g, m, h);
    }
}

}  // namespace

void clearElectricSums(RunState& g, CostRun& run) {
    g.EkwhW = g.EkwhWaB = g.EkwhWT3 = g.EkwhWT4 = g.EkwhWT5 = 0;
    g.EkwhS = g.EkwhSaB = g.EkwhST3 = g.EkwhST4 = g.EkwhST5 = 0;
    g.ECostW = g.ECostWaB = g.ECostWT3 = g.ECostWT4 = g.ECostWT5 = 0;
    g.ECostS = g.ECostSaB = g.ECostST3 = g.ECostST4 = g.EcostST5 = 0;
    g.EChargW = g.EChargS = 0;
    g.eDaysW = g.eDaysS = 0;
    run.CostE = 0;
    g.EGtotal = 0;
}

void monthRateSetUp(RunState& g, const CostRun& run) {
    const int z = g.ErateZone;
    if (z >= 1 && z <= 4) {
        // Zones 1-4 reload the record's rates each month unless advanced rates are on for a column
        // of 2 or more.
        if (run.col < 2 || !g.nflag(flag::AdvancedElectricRates)) {
            g.ErateT1 = rateWord(g, rec::EaddRec, 6);
            g.ErateT2 = rateWord(g, rec::EaddRec, 5);
            if (run.winter) {
                g.EAddW1 = rateWord(g, rec::EaddRec, 14);
                g.EAddW2 = rateWord(g, rec::EaddRec, 15);
                g.EAddW3 = rateWord(g, rec::EaddRec, 16);
                g.EAddW4 = rateWord(g, rec::EaddRec, 17);
            } else {
                g.EAddS1 = rateWord(g, rec::EaddRec, 9);
                g.EAddS2 = rateWord(g, rec::EaddRec, 10);
                g.EAddS3 = rateWord(g, rec::EaddRec, 11);
                g.EAddS4 = rateWord(g, rec::EaddRec, 12);
            }
        }
        if (run.winter) g.EAddW5 = g.EAddW4;
        else g.EAddS5 = g.EAddS4;
    } else if (z >= -20 && z <= -11) {
        // Zones -11 to -20 map to words 1-10; -13 is word 3.
        const int j = -z - 10;
        if (run.winter) g.EBaseW = rateWord(g, rec::EterrBaseW, j);
        else g.EBaseS = rateWord(g, rec::EterrBaseS, j);
    }
}

void billMonth(RunState& g, CostRun& run) {
    const int z = g.ErateZone;
    if (z >= 30) {
        billTimeOfUse(g, run);
        return;
    }
    const int m = run.month;
    const float d = run.rNumDays;
    const float k = run.kwhrsTot;
    // A day whose hours sum below zero (a combination of tables already net
    // of photovoltaic output) bills no tier; its output is still credited.
    const float billed = k > 0 ? k : 0.0f;
    Tiers cost{};
    if (z == -1 || z == -2) billMunicipal(g, run, billed, cost);
    else if (z >= 1 && z <= 4) billBasePlusAdders(g, run, billed, cost);
    else billFiveTiers(g, run, billed, cost);

    // The month's tier costs divided by d give one day's cost. Each hour takes its share of the
    // day's kWh: an hour of 2 kWh in a 20 kWh day costing 4 gets 0.4.
    const float c = (cost[1] + cost[2] + cost[3] + cost[4] + cost[5]) / d;
    for (int h = 1; h <= 24; ++h) g.CostEl(h, m) = k > 0 ? g.TempKWHR(h, m) / k * c : 0.0f;
    const auto costs = seasonCost(g, run.winter);
    for (int t = 1; t <= 5; ++t) *costs[t] += cost[t];
    for (int h = 1; h <= 24; ++h) run.CostE += d * g.CostEl(h, m);

    // The credit comes after the bill, so TempKWHR ends net of photovoltaic output, and fuelStep
    // copies these net hours.
    const float credit = creditRate(g, run);
    for (int h = 1; h <= 24; ++h) {
        g.TempKWHR(h, m) -= g.PV(h, m);
        g.CostEl(h, m) -= credit * g.PV(h, m);
        addToMonthReports(g, m, h);
    }
}

void closeTimeOfUseYear(RunState& g) {
    if (g.ErateZone < 30) return;
    // Under time of use, the year's meter charge is the full daily charge times the days of each
    // season, replacing the figures summed in monthPass.
    g.EChargW = g.TouMeter * float(g.eDaysW);
    g.EChargS = g.TouMeter * float(g.eDaysS);
    g.TouCostW2 = g.TouRateW2 * g.TouKwhW2;
    g.TouCostW3 = g.TouRateW3 * g.TouKwhW3;
    g.TouCostW4 = g.TouRateW4 * g.TouKwhW4;
    g.TouCostS2 = g.TouRateS2 * g.TouKwhS2;
    g.TouCostS3 = g.TouRateS3 * g.TouKwhS3;
    g.TouCostS4 = g.TouRateS4 * g.TouKwhS4;
    g.TouCostTot =
        g.TouCostW2 + g.TouCostW3 + g.TouCostW4 + g.TouCostS2 + g.TouCostS3 + g.TouCostS4 + g.EChargW + g.EChargS;
}

}  // namespace znk
