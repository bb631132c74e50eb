// Fuel bills of the cost routine (gas with a daily baseline and two seasons,
// propane and oil by the gallon), the solar water credits and the energy and
// cost rows of the results table.
#include "costs/COST.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

constexpr float kBtuPerTherm = 100000.0f;
constexpr float kBtuPerGallonPropane = 91000.0f;
constexpr float kBtuPerGallonOil = 137000.0f;
constexpr float kKwhPerTherm = 100.0f / 3.412f;

enum class Fuel { Gas, Propane, Oil, Other };

Fuel fuelOf(float ft) {
    if (ft <= 1 || ft == 10) return Fuel::Gas;
    if (ft == 2) return Fuel::Propane;
    if (ft == 3) return Fuel::Oil;
    return Fuel::Other;
}

bool heaterBurns(int whtype, Fuel f) {
    switch (f) {
    case Fuel::Gas: return whtype == 1 || whtype == 5;
    case Fuel::Propane: return whtype == 3;
    case Fuel::Oil: return whtype == 4;
    case Fuel::Other: return false;
    }
    return false;
}

struct Day {
    int count;   // days the month's values stand for
    float d;     // the same as a real
    int MonthZ;  // calendar month
};

Day dayOf(const RunState& g, int m) {
    if (isFullYear(g)) return {g.ndays(m), float(g.ndays(m)), m};
    return {1, 1.0f, g.tmon(m)};
}

// Therms of hour h of month m for the pass's fuel, d days weighted; fills the
// hourly fuel table and adds the fuel to the site energy of a single scheme.
float hourTherms(RunState& g, CostRun& run, int h, int m, float d, Fuel f) {
    // A combination burns what its members burn, each with its own furnace
    // and water heater: their fuel tables summed, not the summed loads over
    // this slot's equipment. Its end-use totals are the members' rows.
    if (run.combination) return d * g.TempFUEL(h, m) / kBtuPerTherm;
    float t = 0;
    if (g.COPHT > 0 && g.COPHT < 1 && g.HVACLD(h, m) < 0) {
        const float x = d * (-g.HVACLD(h, m) / (g.COPHT * kBtuPerTherm));
        t += x;
        run.HFUEL += x;
    }
    if (heaterBurns(g.WHtype, f)) {
        const float x = d * g.WHener(h, m) / kBtuPerTherm;
        t += x;
        run.AFWH += x;
    }
    if (f == Fuel::Gas || f == Fuel::Propane) {
        const float x = d * g.EQfuel(h, m) / kBtuPerTherm;
        t += x;
        run.AFEQP += x;
    }
    g.TempFUEL(h, m) = t * kBtuPerTherm / d;
    if (!run.combination) g.SiteKWHR(h, m) += t * kKwhPerTherm / d;
    return t;
}

struct GasSeason {
    float gb, rb, ro;  // baseline therms/day, rates within and above it
    float* within;
    float* above;
};

GasSeason gasSeason(RunState& g, bool winter) {
    if (winter) return {g.GBaseW, g.GasBase, g.GasOver, &g.GThermW, &g.GThermWaB};
    return {g.GBaseS, g.GasBaseS, g.GasOverS, &g.GThermS, &g.GThermSaB};
}

// Scales the energy part of the hourly costs of month m by f (the blend of the
// two rates once the month's use passes its baseline).
void blendMonth(RunState& g, int m, float f) {
    const float charge = g.GCustomChg / 24.0f;
    for (int h = 1; h <= 24; ++h) g.CostFuel(h, m) = (g.CostFuel(h, m) - charge) * f + charge;
}

// The same where the rate within the baseline is 0, which leaves no energy
// part to scale: each hour's therms (the hourly fuel table, Btu a day) at the
// month's blended price.
void priceMonth(RunState& g, int m, float price) {
    const float charge = g.GCustomChg / 24.0f;
    for (int h = 1; h <= 24; ++h) g.CostFuel(h, m) = g.TempFUEL(h, m) / kBtuPerTherm * price + charge;
}

void gasPass(RunState& g, CostRun& run) {
    float s = 0;        // therms of the open month or block
    int blockDays = 0;  // counted days of the open block
    int j0 = 1;         // first typical day of the open block
    bool blockWinter = false;
    for (int m = 1; m <= 12; ++m) {
        const Day day = dayOf(g, m);
        const bool counted = g.MOMIT(m) >= 0;
        if (counted) {
            const bool winter = winterMonth(day.MonthZ, g.GwinMon1, g.GwinMon2);
            blockWinter = winter;
            const float rb = winter ? g.GasBase : g.GasBaseS;
            for (int h = 1; h <= 24; ++h) {
                const float t = hourTherms(g, run, h, m, day.d, Fuel::Gas);
                if (h == 1) {
                    (winter ? g.GDaysW : g.GDaysS) += day.count;
                    ++blockDays;
                }
                (winter ? g.GChargW : g.GChargS) += day.d * g.GCustomChg / 24.0f;
                s += t;
                g.CostFuel(h, m) = (day.d * g.GCustomChg / 24.0f + rb * t) / day.d;
            }
        }
        if (isFullYear(g)) {
            if (!counted) continue;
            const GasSeason gs = gasSeason(g, blockWinter);
            const float b = day.d * gs.gb;
            if (s > b) {
                if (s * gs.rb > 0) blendMonth(g, m, (gs.ro * (s - b) + gs.rb * b) / (s * gs.rb));
                else priceMonth(g, m, (gs.ro * (s - b) + gs.rb * b) / s);
                *gs.within += b;
                *gs.above += s - b;
            } else {
                *gs.within += s;
            }
        } else {
            // Consecutive typical days of one calendar month form one block.
            if (m < 12 && g.tmon(m) == g.tmon(m + 1)) continue;
            if (blockDays >= 1) {
                const GasSeason gs = gasSeason(g, blockWinter);
                const float n = float(blockDays);
                const float a = s / n;
                if (a > gs.gb) {
                    const float blended = gs.ro * (a - gs.gb) + gs.rb * gs.gb;
                    for (int j = j0; j <= m; ++j) {
                        if (g.MOMIT(j) < 0) continue;
                        if (gs.rb * a > 0) blendMonth(g, j, blended / (gs.rb * a));
                        else priceMonth(g, j, blended / a);
                    }
                    *gs.within += n * day.d * gs.gb;
                    *gs.above += n * (a - gs.gb);
                } else {
                    *gs.within += s;
                }
            }
            j0 = m + 1;
        }
        run.AFTOT += s;
        s = 0;
        blockDays = 0;
    }
    g.GCostW = g.GasBase * g.GThermW;
    g.GCostWaB = g.GasOver * g.GThermWaB;
    g.GCostS = g.GasBaseS * g.GThermS;
    g.GCostSaB = g.GasOverS * g.GThermSaB;
    g.COSTf = g.GCostW + g.GCostWaB + g.GCostS + g.GCostSaB + g.GChargW + g.GChargS;
}

void bottledFuelPass(RunState& g, CostRun& run, Fuel f) {
    for (int m = 1; m <= 12; ++m) {
        if (g.MOMIT(m) < 0) continue;
        const Day day = dayOf(g, m);
        float month = 0;
        for (int h = 1; h <= 24; ++h) {
            const float t = hourTherms(g, run, h, m, day.d, f);
            float cost = 0;
            if (f == Fuel::Propane) cost = g.PropPrice * (t * kBtuPerTherm / kBtuPerGallonPropane);
            if (f == Fuel::Oil) cost = g.OilPrice * (t * kBtuPerTherm / kBtuPerGallonOil);
            g.CostFuel(h, m) = cost / day.d;
            month += t;
        }
        run.AFTOT += month;
    }
    g.FuelBTU = f == Fuel::Propane ? kBtuPerGallonPropane : f == Fuel::Oil ? kBtuPerGallonOil : kBtuPerTherm;
}

// Fuel rows in gallons at the fuel's price (propane and oil).
void bottledFuelRows(RunState& g, CostRun& run, float btuPerGallon, float price) {
    const int c = run.col;
    const float perTherm = kBtuPerTherm / btuPerGallon;
    // A combination's end-use totals are its members' rows, already in
    // gallons; only the fuel worked here from the hourly tables is in therms.
    const float endUse = run.combination ? 1.0f : perTherm;
    g.Sumary(sum::HeatingFuel, c) = run.HFUEL * endUse;
    g.Sumary(sum::ApplianceFuel, c) = run.AFEQP * endUse;
    g.Sumary(sum::SolarWaterFuel, c) = run.AFSHW * endUse;
    g.Sumary(sum::WaterHeaterFuel, c) = run.AFWH * endUse;
    g.Sumary(sum::GrossFuel, c) = run.AFTOT * perTherm;
    g.Sumary(sum::NetFuel, c) = run.AFNET * perTherm;
    g.Sumary(sum::WaterHeaterKWh, c) = run.AEWH;
    if (!run.combination && run.AFWH != 0 && run.AEWH != 0)
        DBG_ERROR(g, "COST: water heating counted as both fuel and electricity");
    g.Sumary(sum::FuelCost, c) = price * g.Sumary(sum::GrossFuel, c);
    g.Sumary(sum::SolarWaterFuelSavings, c) = price * g.Sumary(sum::SolarWaterFuel, c);
    g.Sumary(sum::NetFuelCost, c) = price * g.Sumary(sum::NetFuel, c);
}

}  // namespace

void fuelStep(RunState& g, CostRun& run) {
    g.GThermW = g.GThermWaB = g.GThermS = g.GThermSaB = 0;
    g.GCostW = g.GCostWaB = g.GCostS = g.GCostSaB = 0;
    g.GChargW = g.GChargS = 0;
    g.GDaysW = g.GDaysS = 0;
    g.COSTf = 0;
    if (!run.combination) run.HFUEL = run.AFEQP = run.AFWH = 0;
    run.AFTOT = run.AFNET = 0;
    selectGasTariff(g, run);

    if (!run.combination) {
        // Site energy: the hour's electricity as finally billed plus its fuel.
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) g.SiteKWHR(h, m) = g.TempKWHR(h, m);
    }
    const float ft = g.FuelType;
    if (ft == 4) return;  // electricity only
    const Fuel f = fuelOf(ft);
    if (f == Fuel::Gas) {
        // The pass counts the therms as well as pricing them: a tariff whose
        // rates or charge are 0 bills that much, never fewer therms.
        gasPass(g, run);
        return;
    }
    bottledFuelPass(g, run, f);
}

void resultRows(RunState& g, CostRun& run) {
    const int c = run.col;
    auto row = [&](int r) -> float& { return g.Sumary(r, c); };

    run.AENET = g.AETOT;
    run.AFNET = run.AFTOT;
    row(sum::ElectricityPurchased) = g.AETOT;
    row(sum::NetFuel) = run.AFTOT;
    run.AFSHW = row(sum::SolarWaterFuel);
    run.AESHW = row(sum::SolarWaterKWh);
    const bool solarWater = g.Strategy(row::SolarWater, c) != 0;

    if (!run.combination && run.AEWH > 0 && solarWater) {
        if (g.AETOT != 0 && run.AESHW > 0) run.CostSHWe = run.AESHW * run.CostE / g.AETOT;
        row(sum::SolarWaterElectricSavings) = run.CostSHWe;
        row(sum::SolarWaterKWh) = run.AESHW;
        row(sum::WaterHeaterKWh) = run.AEWH;
        row(sum::ElectricityKWh) = g.AETOT;
        row(sum::ElectricCost) = run.CostE;
        row(sum::ElectricityPurchased) =
            g.AETOT - row(sum::PVOutput);  // the heater's kWh are already those after the solar gain
        run.AFWH = run.AFSHW = run.CostSHWf = 0;
        row(sum::SolarWaterFuel) = row(sum::WaterHeaterFuel) = row(sum::SolarWaterFuelSavings) = 0;
        row(sum::GrossFuel) = run.AFTOT;
        row(sum::NetFuel) = run.AFNET;
    }
    if (run.combination && run.AEWH > 0 && solarWater && run.AFWH <= 0) {
        run.AFWH = run.AFSHW = run.CostSHWf = 0;
        row(sum::SolarWaterFuel) = row(sum::WaterHeaterFuel) = row(sum::SolarWaterFuelSavings) = 0;
    }
    if (run.AFWH > 0 && run.AFSHW > 0) {
        // The water heater's fuel is already what the heater burns after the
        // solar gain: the fuel bought is the fuel burned, and the saving is
        // reported beside it, not taken off it a second time.
        run.AFNET = run.AFTOT;
        if (run.AFTOT != 0) run.CostSHWf = run.AFSHW * g.COSTf / run.AFTOT;
        row(sum::WaterHeaterFuel) = run.AFWH;
        row(sum::GrossFuel) = run.AFTOT;
        row(sum::NetFuel) = run.AFNET;
        row(sum::SolarWaterFuelSavings) = run.CostSHWf;
    }
    g.COSTf = g.GCostW + g.GCostWaB + g.GCostS + g.GCostSaB + g.GChargW + g.GChargS;

    row(sum::WaterHeaterFuel) = run.AFWH;
    row(sum::WaterHeaterKWh) = run.AEWH;
    row(sum::GrossFuel) = run.AFTOT;
    row(sum::ElectricityKWh) = g.AETOT;
    row(sum::HeatingFuel) = run.HFUEL;
    row(sum::LightsKWh) = run.AELIT;
    row(sum::PlugLoadsKWh) = run.AEEQP;
    row(sum::CoolingKWh) = run.AECL;
    row(sum::FansKWh) = run.AEFANS;
    row(sum::ElectricHeatingKWh) = run.AEHEAT;

    run.COSTPV = g.AETOT != 0 ? row(sum::PVOutput) / g.AETOT * run.CostE : 0.0f;
    row(sum::PVSavings) = run.COSTPV;
    // The electricity bill is already priced on the water heater's kWh after
    // the solar gain; its saving is reported beside it.
    run.CostEnet = run.CostE - run.COSTPV;
    row(sum::NetElectricCost) = run.CostEnet;
    row(sum::SolarWaterElectricSavings) = run.CostSHWe;
    row(sum::ElectricCost) = run.CostE;

    // The fuel bill is already priced on the fuel burned after the solar gain.
    run.CostFnet = g.COSTf;
    row(sum::NetFuelCost) = run.CostFnet;
    row(sum::SolarWaterFuelSavings) = run.CostSHWf;
    row(sum::FuelCost) = g.COSTf;

    run.AENET = g.AETOT - row(sum::PVOutput);
    row(sum::ElectricityPurchased) = run.AENET;

    const float ft = g.FuelType;
    if (ft <= 1 || ft == 10) {
        row(sum::HeatingFuel) = run.HFUEL;
        row(sum::FuelCost) = g.COSTf;
        row(sum::GasWinterDays) = float(g.GDaysW);
        row(sum::GasSummerDays) = float(g.GDaysS);
        row(sum::ApplianceFuel) = run.AFEQP;
        row(sum::SolarWaterFuel) = run.AFSHW;
        row(sum::WaterHeaterFuel) = run.AFWH;
        row(sum::WaterHeaterKWh) = run.AEWH;
        row(sum::GrossFuel) = run.AFTOT;
        row(sum::NetFuel) = run.AFNET;
        row(sum::SolarWaterFuelSavings) = run.CostSHWf;
        row(sum::NetFuelCost) = run.CostFnet;
        if (!run.combination && run.AFWH != 0 && run.AEWH != 0)
            DBG_ERROR(g, "COST: water heating counted as both fuel and electricity");
    } else if (ft == 3) {
        bottledFuelRows(g, run, kBtuPerGallonOil, g.OilPrice);
    } else if (ft == 2) {
        bottledFuelRows(g, run, kBtuPerGallonPropane, g.PropPrice);
    }

    g.COSTf = row(sum::FuelCost);
    row(sum::NetFuelCost) = row(sum::FuelCost);
    run.CostTnet = row(sum::NetElectricCost) + row(sum::NetFuelCost);
    row(sum::NetTotalCost) = run.CostTnet;
}

}  // namespace znk
