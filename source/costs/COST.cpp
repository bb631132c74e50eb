// The cost routine: turns the simulated hourly energy of one scheme (or the
// summed tables of a combination) into year energy figures and bills.
#include "costs/COST.hpp"

#include <initializer_list>
#include <string>
#include <utility>

#include "costs/Costs.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"
#include "state/TariffKinds.hpp"

namespace znk {
namespace {

using Rows = std::initializer_list<std::pair<int, int>>;  // inclusive row ranges

// Rows a combination clears, the members' rows it adds up, and the rows a
// single scheme or a stopped run clears.
constexpr Rows kComboCleared = {{sum::HeatingOutput, sum::ElectricityKWh},
                                {sum::FuelCost, sum::AirChanges},
                                {sum::Mercury, sum::CO2NetSite},
                                {sum::PVSavings, sum::GrossFuel},
                                {sum::PVOutput, sum::NetFuelCost}};
// Member rows the loop below adds into the combination column; every pair, here and in the lists
// around it, is an inclusive first..last range of sum:: rows.
constexpr Rows kComboSummed = {{sum::HeatingOutput, sum::ElectricityKWh},
                               {sum::FuelCost, sum::SiteEnergyIntensity},
                               {sum::PVSavings, sum::SiteNetKWh},
                               {sum::ApplianceFuel, sum::GrossFuel},
                               {sum::PVOutput, sum::SolarWaterElectricSavings},
                               {sum::NetFuelCost, sum::NetFuelCost}};
constexpr Rows kSingleCleared = {{sum::HeatingFuel, sum::ElectricityKWh},
                                 {sum::FuelCost, sum::FuelCost},
                                 {sum::PVSavings, sum::NetTotalCost},
                                 {sum::ApplianceFuel, sum::ApplianceFuel},
                                 {sum::WaterHeaterFuel, sum::GrossFuel},
                                 {sum::ElectricHeatingKWh, sum::NetFuel},
                                 {sum::WaterHeaterKWh, sum::SolarWaterElectricSavings},
                                 {sum::NetFuelCost, sum::NetFuelCost}};
// Rows cleared when the site cannot be priced for its heating fuel; COST then returns before any
// tariff is chosen, so these rows stay 0.
constexpr Rows kFuelErrorCleared = {{sum::HeatingFuel, sum::ElectricityKWh},
                                    {sum::FuelCost, sum::ElectricCost},
                                    {sum::GasWinterDays, sum::NetTotalCost},
                                    {sum::ApplianceFuel, sum::GrossFuel},
                                    {sum::PVOutput, sum::FansKWh},
                                    {sum::SolarWaterKWh, sum::SolarWaterElectricSavings},
                                    {sum::NetFuelCost, sum::NetFuelCost}};
// Rows that closingTrace writes to the trace, one line per row.
constexpr Rows kRowsWritten = {{sum::HeatingFuel, sum::ElectricityKWh},  {sum::FuelCost, sum::ElectricCost},
                               {sum::GasWinterDays, sum::GasSummerDays}, {sum::PVSavings, sum::NetTotalCost},
                               {sum::ApplianceFuel, sum::GrossFuel},     {sum::PVOutput, sum::NetFuelCost}};

// Divides the Btu tables into kWh: 6824 Btu of lighting in an hour is 2 kWh.
constexpr float kBtuPerKwh = 3412.0f;

// The results column: a scheme 1-9 is its own column; a combination code
// handed in place of a scheme takes the slot that holds it, and only while
// that slot is still marked a combination (a stale code in a single scheme's
// slot must not price that scheme as the combination).
int resultsColumn(const RunState& g) {
    // The slot a combination code maps to must still carry a marker of 2 or more; a code of 12
    // mapped to a column marked 1 returns 0, and COST prices nothing.
    const int id = g.idnum1;
    const int col = schemeColumn(g, id);
    if (id > 9 && col != 0 && g.Strategy(row::CombinationMarker, col) < 2) return 0;
    return col;
}

void clearRows(RunState& g, int col, Rows rows) {
    for (const auto& [first, last] : rows)
        for (int r = first; r <= last; ++r) g.Sumary(r, col) = 0;
}

// Builds a combination's column from its members' columns, then loads the totals into run and g so
// the month passes and fuelStep carry on from them rather than from hourly build-up.
void sumCombination(RunState& g, CostRun& run) {
    clearRows(g, run.col, kComboCleared);
    // The loop ends only once STRIPR has brought n below 1; each call yields one member.
    int n = g.ncombo(run.col);
    do {
        int member = 0, power = 0;
        STRIPR(g, n, member, power);
        // In a do-while, continue still tests n, so a skipped code does not end the loop early.
        if (member < 1 || member > 9) continue;  // a code below 1 names no scheme
        for (const auto& [first, last] : kComboSummed)
            for (int r = first; r <= last; ++r) g.Sumary(r, run.col) += g.Sumary(r, member);
    } while (n >= 1);

    // monthPass zeroes these totals only for a single scheme, so for a combination the values read
    // here are the year totals.
    const auto row = [&](int r) { return g.Sumary(r, run.col); };
    run.HFUEL = row(sum::HeatingFuel);
    run.AELIT = row(sum::LightsKWh);
    run.AEEQP = row(sum::PlugLoadsKWh);
    run.AECL = row(sum::CoolingKWh);
    g.AETOT = row(sum::ElectricityKWh);
    run.AFEQP = row(sum::ApplianceFuel);
    run.AFSHW = row(sum::SolarWaterFuel);
    run.AFWH = row(sum::WaterHeaterFuel);
    run.AFTOT = row(sum::GrossFuel);
    run.AEHEAT = row(sum::ElectricHeatingKWh);
    run.AEFANS = row(sum::FansKWh);
    run.AFNET = row(sum::NetFuel);
    run.AESHW = row(sum::SolarWaterKWh);
    run.AEWH = row(sum::WaterHeaterKWh);
    g.COSTf = row(sum::FuelCost);
    run.CostE = row(sum::ElectricCost);
    run.COSTPV = row(sum::PVSavings);
    run.CostEnet = row(sum::NetElectricCost);
    run.CostTnet = row(sum::NetTotalCost);
    run.CostSHWf = row(sum::SolarWaterFuelSavings);
    run.CostSHWe = row(sum::SolarWaterElectricSavings);
    run.CostFnet = row(sum::NetFuelCost);
}

// TempKWHR and SiteKWHR are rewritten hour by hour in hourBuildUp and fuelStep.
void clearSingleScheme(RunState& g, const CostRun& run) {
    g.SiteKWHR.fill(0);
    g.CostFuel.fill(0);
    g.CostEl.fill(0);
    g.TempKWHR.fill(0);
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 24; ++h) g.TempFUEL(h, m) = 0;
    clearRows(g, run.col, kSingleCleared);
}

// Electricity of each hour of month m by end use, d days weighted.
void hourBuildUp(RunState& g, CostRun& run) {
    // The hourly tables keep an average day (e divided by d), while the run totals carry
    // d-weighted sums for the month.
    const int m = run.month;
    const float d = run.rNumDays;
    const bool electricWater = g.WHtype == 2 || g.WHtype == 6 || g.WHtype == 7;
    const float copht = g.COPHT;
    const bool heatPumpCode = g.Strategy(row::HeatingCode, run.col) == 6.0f;
    run.kwhrsTot = 0;
    for (int h = 1; h <= 24; ++h) {
        const float eq = d * g.EQkwhr(h, m);
        const float li = d * g.Heat(13, h, m) / kBtuPerKwh;
        const float fa = d * g.KWHRFA(h, m);
        float e = eq + li + fa;
        run.AEEQP += eq;
        run.AELIT += li;
        run.AEFANS += fa;
        if (electricWater) {
            const float w = d * g.WHener(h, m) / kBtuPerKwh;
            e += w;
            run.AEWH += w;
        }
        // A positive value is cooling; with COPAC at 0 it costs no electricity.
        const float q = isFullYear(g) ? g.STORED(h, m) : g.HVACLD(h, m);
        if (q > 0) {
            const float cool = g.COPAC > 0 ? q / (g.COPAC * kBtuPerKwh) : 0.0f;
            e += d * cool;
            run.AECL += d * cool;
        }
        const float load = g.HVACLD(h, m);
        if (load < 0) {
            // Heating electricity is counted once: a rating up to 3.412 Btu per
            // Wh under the heat-pump code has no freeze backup; above 3.41
            // otherwise the backup takes the freezing share of the hours.
            const bool noBackup = copht >= 1 && copht <= 3.412f && heatPumpCode;
            // Example: d = 30, load = -34120, COPHT = 3.412 under the heat-pump code gives 30 * 10
            // = 300 kWh. A rating between 1 and 3.41 without that code adds no heating
            // electricity.
            if (noBackup) {
                const float x = d * load / (-copht * 1000.0f);
                e += x;
                run.AEHEAT += x;
            } else if (copht > 3.41f) {
                const float f = g.FreezHrs(h, m);
                const float x = d * (1 - f) * load / (-copht * 1000.0f);
                const float y = d * f * load / -2900.0f;
                e += x + y;
                run.AEHEAT += x + y;
            }
        }
        g.TempKWHR(h, m) = e / d;
        g.SiteKWHR(h, m) = e / d;
        // The sum of the 24 average-day values is the day kWh that billMonth splits into tiers.
        run.kwhrsTot += e / d;
    }
}

// Runs the twelve months. A single scheme builds its hours and bills them on the first pass. A
// combination bills the hourly table it already holds. AETOT is reset only on the first pass.
void monthPass(RunState& g, CostRun& run) {
    if (!run.combination) {
        run.HFUEL = run.AELIT = run.AEEQP = run.AECL = run.AEFANS = run.AEHEAT = run.AEWH = 0;
        if (run.firstPass) g.AETOT = 0;
    }
    g.eDaysW = g.eDaysS = 0;
    g.EChargW = g.EChargS = 0;
    for (int m = 1; m <= 12; ++m) {
        run.month = m;
        // A full year weights each month by its days; otherwise each typical day counts once,
        // under the calendar month that tmon gives.
        if (isFullYear(g)) {
            run.MonthZ = m;
            run.dayCount = g.ndays(m);
        } else {
            run.MonthZ = g.tmon(m);
            run.dayCount = 1;
        }
        run.rNumDays = float(run.dayCount);
        // A small building takes its electric season from the time-of-use winter months.
        if (isSmallBuilding(g)) {
            g.EwinMon1 = g.TouWinMon1;
            g.EwinMon2 = g.TouWinMon2;
        }
        run.winter = winterMonth(run.MonthZ, g.EwinMon1, g.EwinMon2);
        if (run.winter) {
            g.eDaysW += run.dayCount;
            g.EChargW += run.rNumDays * g.EMeterDay;
        } else {
            g.eDaysS += run.dayCount;
            g.EChargS += run.rNumDays * g.EMeterDay;
        }
        monthRateSetUp(g, run);
        if (!run.combination) {
            hourBuildUp(g, run);
            // Billing adds to CostE and takes the photovoltaic output off TempKWHR, so the second
            // pass only rebuilds the gross hours; billing it again would count both a second time.
            if (run.firstPass) billMonth(g, run);
        } else {
            // The combination's day kWh come straight from its hourly table.
            run.kwhrsTot = 0;
            for (int h = 1; h <= 24; ++h) run.kwhrsTot += g.TempKWHR(h, m);
            billMonth(g, run);
        }
    }
    closeTimeOfUseYear(g);
}

void closingTrace(RunState& g, const CostRun& run) {
    if (!g.nflag(flag::Tracing)) return;
    for (const auto& [first, last] : kRowsWritten)
        for (int r = first; r <= last; ++r)
            DBG_FLOAT(g, "COST check Sumary row " + std::to_string(r), g.Sumary(r, run.col));
}

}  // namespace

// Runs in this order: find the column, load or clear its rows, pick the tariffs, price electricity
// month by month, then fuel, then the result rows.
void COST(RunState& g) {
    DBG_IN(g, "COST");
    CostRun run;
    run.col = resultsColumn(g);
    if (run.col == 0) {
        DBG_ERROR(g, "COST: no results column for this scheme number, nothing priced");
        DBG_INT(g, "idnum1", g.idnum1);
        DBG_OUT(g, "COST");
        return;
    }
    // A marker of 1 is a zone of a multi-zone building, priced as a single scheme.
    run.combination = g.Strategy(row::CombinationMarker, run.col) > 1;
    if (run.combination) {
        sumCombination(g, run);
    } else {
        clearSingleScheme(g, run);
        // This stop comes after the single scheme's rows were cleared, so its column is left
        // zeroed rather than holding stale figures.
        if (g.nflag(flag::NoGasInZip) || g.nflag(flag::FuelIncompatible)) {
            DBG_ERROR(g, "COST: heating fuel not compatible with the site");
            DBG_ERROR(g, "COST: no gas rates for the zip code");
            clearRows(g, run.col, kFuelErrorCleared);
            closingTrace(g, run);
            DBG_OUT(g, "COST");
            return;
        }
    }

    g.ErateZone = tariff::electricZoneInForce(g.ErateZone);
    // The season sums and CostE must start from 0, since billing only adds to them.
    clearElectricSums(g, run);
    resetRateFlags(g);
    selectElectricTariff(g, run);
    setUpTimeOfUse(g, run);

    monthPass(g, run);
    g.EGtotal = run.CostE;
    // Recomputed from the end-use totals, which for a combination replaces the AETOT summed from
    // the member rows.
    g.AETOT = run.AEWH + run.AEHEAT + run.AEFANS + run.AECL + run.AEEQP + run.AELIT;
    run.firstPass = false;
    // A zone of a multi-zone building ends with its gross hourly electricity.
    if (g.Strategy(row::CombinationMarker, run.col) == 1.0f) monthPass(g, run);

    // fuelStep comes after the electricity passes because it copies the billed hourly electricity
    // into the site energy.
    fuelStep(g, run);
    resultRows(g, run);
    closingTrace(g, run);
    DBG_OUT(g, "COST");
}

}  // namespace znk
