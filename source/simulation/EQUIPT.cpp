/*
 * Fills the hour's equipment gain Heat(14,ihour,month), its kWh EQkwhr and its fuel EQfuel by one
 * of three paths chosen in EQUIPT. Small buildings use per-area rates and the hourly schedules of
 * their building type, adding to the annual totals only in counted hours. The test house uses a
 * fixed schedule. Dwellings spread annual group defaults over the day by the occupancy share and
 * rewrite their annual figures on every call. Appliance screen entries (one Appliance column per
 * group) add to each group's default.
 */
#include "simulation/EQUIPT.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/GainsTrace.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

constexpr float kBtuPerKwh = 3412.0f;
constexpr float kBtuPerTherm = 100000.0f;

// Hours of the day that enter the annual totals: every hour after the
// warm-up, and the last warm-up pass once (the driver counts the same hours).
bool counted(const RunState& g) { return g.cycle < 24.0f; }

// Sums one appliance column over its first rows: 8 rows for small buildings and 10 for dwellings.
float appliances(const RunState& g, int rows, int column) {
    float sum = 0;
    for (int r = 1; r <= rows; ++r) sum += g.Appliance(r, column);
    return sum;
}

void clearAppliances(RunState& g, int rows, int column) {
    for (int r = 1; r <= rows; ++r) g.Appliance(r, column) = 0;
}

// Loads under 0.001, negative ones included, count as none, so an appliance entry can lower a
// default but not below zero.
float atLeast(float load) { return load < 0.001f ? 0.0f : load; }

void smallBuilding(RunState& g, int month, int ihour) {
    const int type = g.ntype;
    const bool typed = type >= 1 && type <= 24;
    if (!typed) DBG_TRACE(g, "EQUIPT building type outside the schedule table: " + std::to_string(type));
    // Fraction of the hour's peak use by schedule kind; none for an unknown type.
    auto f = [&](int kind) { return typed ? float(g.Schedules(ihour, kind, type)) / 100.0f : 0.0f; };

    // The per-area rates are read from the design table only in schemes 1 and 2, and only for
    // types 1-20; other schemes keep the rates these fields already hold.
    if (g.idnum1 <= 2) {
        const bool known = type >= 1 && type <= 20;
        g.DGheatPhr = known ? g.DVALUEnr(8, type) : 0.0f;
        g.REheatPhr = known ? g.DVALUEnr(9, type) : 0.0f;
        g.EEheatPhr = known ? g.DVALUEnr(4, type) : 0.0f;
        const float built = g.Strategy(row::YearBuilt, g.idnum1);
        if (g.idnum1 == 2 && built > 100.0f && built < 2013.0f) {
            // Scheme 2 buildings built before 2013 are scaled up by 0.56 % a year: a building from
            // 1963 gives 1 + 50 x 0.0056 = 1.28.
            const float older = 1.0f + (2013.0f - built) * 0.0056f;
            g.DGheatPhr *= older;
            g.REheatPhr *= older;
            g.EEheatPhr *= older;
        }
        g.RGheatPhr = 0;
        g.DEheatPhr = 0;
    }
    // The hood and elevator rates are zeroed every hour, so their hourly figures come from the
    // appliance columns alone.
    g.EhoodSPhr = g.EhoodLPhr = g.ElevPhr = 0;

    float fuel = 0;
    // Type 11 burns no equipment fuel, and its gas column is cleared.
    if (type == 11) {
        clearAppliances(g, 8, 1);
    } else {
        g.DAgasD = g.DGheatPhr * g.AreaT / 1000.0f;
        float load = atLeast(g.DAgasD + appliances(g, 8, 1));
        if (g.Strategy(row::FuelRate, g.idnum1) == 10.0f) {
            g.DAgasD = 0;
            load = 0;
        }
        fuel = load * f(8) * 1000.0f;
        if (counted(g)) g.DAgas += fuel / 1000.0f;
    }
    g.EQfuel(ihour, month) = fuel;

    g.RAelectD = g.REheatPhr * g.AreaT / 1000.0f;
    const float r = atLeast(g.RAelectD + appliances(g, 8, 2)) * f(7);
    if (counted(g)) g.RAelect += r;

    g.EAelectD = g.EEheatPhr * g.AreaT / 1000.0f;
    const float e = atLeast(g.EAelectD + appliances(g, 8, 3)) * f(3);
    if (counted(g)) g.EAelect += e;

    float small = 0, large = 0;
    // Hoods run only for type 10; every other type clears both hood columns, so no entry lingers.
    if (type == 10) {
        g.EhoodSD = g.EhoodSPhr / 1000.0f;
        small = atLeast(g.EhoodSD + appliances(g, 8, 4)) * f(14);
        g.EhoodLD = g.EhoodLPhr / 1000.0f;
        large = atLeast(g.EhoodLD + appliances(g, 8, 5)) * f(15);
        if (counted(g)) {
            g.EhoodS += small;
            g.EhoodL += large;
        }
    } else {
        clearAppliances(g, 8, 4);
        clearAppliances(g, 8, 5);
    }

    g.ElevD = g.ElevPhr / 1000.0f;
    const float v = atLeast(g.ElevD + appliances(g, 8, 6)) * f(6);
    if (counted(g)) g.Elevator += v;

    g.EQkwhr(ihour, month) = r + e + small + large + v;
    // Each kWh is converted at 3412 Btu of indoor heat and added to the hour's fuel.
    g.Heat(14, ihour, month) = g.EQkwhr(ihour, month) * kBtuPerKwh + g.EQfuel(ihour, month);
}

void bestest(RunState& g, int month, int ihour) {
    for (int c = 1; c <= 5; ++c) clearAppliances(g, 10, c);
    g.Heat(14, ihour, month) = g.Sched(2, ihour);
    g.Heat(15, ihour, month) = 0;
    g.EQkwhr(ihour, month) = 0;
    // With WHtype -1, the whole year's equipment gain is zeroed, including the hour just set.
    if (g.WHtype == -1) {
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) g.Heat(14, h, m) = 0;
        g.EQfuel(ihour, month) = 0;
        g.EQkwhr(ihour, month) = 0;
        g.WHener(ihour, month) = 0;
    }
}

void residential(RunState& g, int month, int ihour) {
    const float fuelType = g.FuelType;
    // Fuel types -1 to 2 and 10 take the gas defaults, and 3 and 4 zero the gas groups outright.
    // Any other type keeps the gas groups' appliance entries but takes the electric defaults.
    const bool gas = (fuelType >= -1.0f && fuelType <= 2.0f) || fuelType == 10.0f;
    const bool noGas = fuelType == 3.0f || fuelType == 4.0f;
    const float share = g.PeopleSched(ihour);

    // For schemes 1 and 2, all five appliance columns are cleared, so their groups run on the
    // defaults alone.
    if (g.idnum1 <= 2)
        for (int c = 1; c <= 5; ++c) clearAppliances(g, 10, c);

    // A gas group's annual therms (default with gas service, none without it)
    // and an electric group's annual kWh (default without gas service), each
    // plus the appliance screen's column.
    const auto gasGroup = [&](float& annualD, float& annual, float therms, int column) {
        annualD = gas ? therms : 0.0f;
        annual = std::max(annualD + appliances(g, 10, column), 0.0f);
        if (noGas) annualD = annual = 0;
        // Converts annual therms to Btu a day: 29.1 therms gives 2,910,000 / 365 = 7973 Btu.
        return annual * kBtuPerTherm / 365.0f;
    };
    const auto electricGroup = [&](float& annualD, float& annual, float kwh, int column) {
        annualD = gas ? 0.0f : kwh;
        annual = std::max(annualD + appliances(g, 10, column), 0.0f);
        return annual / 365.0f;
    };

    // Group R: all of its energy becomes indoor heat.
    const float gDay = gasGroup(g.RAgasD, g.RAgas, 29.1f, 1);
    const float gR = gDay * share;
    g.RGheatPhr = gDay * 0.064f;
    const float c = electricGroup(g.RAelectD, g.RAelect, 757.0f, 2);
    const float eR = c * share;
    g.REheatPhr = c * kBtuPerKwh * 0.064f;

    // Group D: a tenth of its energy becomes indoor heat.
    const float hDay = gasGroup(g.DAgasD, g.DAgas, 37.2f, 3);
    const float gD = hDay * share;
    g.DGheatPhr = hDay * 0.1f * 0.064f;
    const float d = electricGroup(g.DAelectD, g.DAelect, 969.0f, 4);
    const float eD = d * share;
    g.DEheatPhr = d * kBtuPerKwh * 0.064f;

    // Group E: the rest of the dwelling's electric uses, sized once per run so
    // that the day's internal gain reaches its target.
    if (std::fabs(g.EAelectD) < 0.001f) g.EAelectD = 0;
    // Sizing example: with 2000 sq ft, the target is 50000 Btu a day. Other gains of 30000 leave
    // 20000, which is 0.122 W/sq ft, about 2140 kWh a year. When the other gains already reach the
    // target, the figure is 0.15 W/sq ft all day, 2628 kWh.
    if (g.EAelectD <= 0) {
        if (g.AreaT > 0) {
            const float target = 20000.0f + 15.0f * g.AreaT;
            const float present = 0.1f * hDay + gDay + (0.1f * d + c) * kBtuPerKwh +
                                  g.PBTUH * g.people * 0.6515625f * 24.0f +
                                  g.LIGHTS * 3.412f * g.AreaT * 0.6515625f * 24.0f;
            const float remaining = present < target ? target - present : g.AreaT * 0.15f * 24.0f * 3.412f;
            const float density = remaining / (g.AreaT * 24.0f) / 3.412f;
            g.EAelect = g.EAelectD = density * g.AreaT * 24.0f / 1000.0f * 365.0f;
        } else {
            DBG_TRACE(g, "EQUIPT no floor area: no remaining electric uses");
            g.EAelect = g.EAelectD = 0;
        }
    } else {
        // Once sized, EAelectD is positive, so later hours take this branch and add the appliance
        // column.
        g.EAelect = g.EAelectD + appliances(g, 10, 5);
    }
    // Schemes 3-9 always restate the total as the default plus the appliance column, which the
    // sizing branch leaves out, and snap a near-zero total to 0.
    if (g.idnum1 >= 3 && g.idnum1 <= 9) {
        g.EAelect = g.EAelectD + appliances(g, 10, 5);
        if (std::fabs(g.EAelect) < 0.001f) g.EAelect = 0;
    }
    const float o = g.EAelect / 365.0f;
    const float eE = o * share;
    g.EEheatPhr = o * kBtuPerKwh * 0.064f;

    const bool fullYear = isFullYear(g);
    // A twelve-day run maps its simulated month to the month of its typical day through tmon.
    int m = fullYear ? month : g.tmon(month);
    if (m < 1 || m > 12) {
        DBG_TRACE(g, "EQUIPT month of the typical day outside 1-12: " + std::to_string(m));
        m = std::clamp(m, 1, 12);
    }
    const float mult = g.EquipMonth(m);
    // Group D enters the gain at one tenth while its full kWh and fuel are billed; every term is
    // scaled by the month's equipment multiplier.
    g.Heat(14, ihour, month) = (gR + eR * kBtuPerKwh + 0.1f * gD + 0.1f * eD * kBtuPerKwh + eE * kBtuPerKwh) * mult;
    g.EQfuel(ihour, month) = (gR + gD) * mult;
    g.EQkwhr(ihour, month) = (eR + eD + eE) * mult;
}

void trace(RunState& g, int month, int ihour) {
    DBG_IN(g, "EQUIPT");
    DBG_INT(g, "iwhen", g.iwhen);
    DBG_FLOAT(g, "cycle", g.cycle);
    DBG_FLOAT(g, "Heat(14,ihour,month)", g.Heat(14, ihour, month));
    DBG_FLOAT(g, "EQkwhr(ihour,month)", g.EQkwhr(ihour, month));
    DBG_FLOAT(g, "EQfuel(ihour,month)", g.EQfuel(ihour, month));
    DBG_FLOAT(g, "RAgas", g.RAgas);
    DBG_FLOAT(g, "RAelect", g.RAelect);
    DBG_FLOAT(g, "DAgas", g.DAgas);
    DBG_FLOAT(g, "DAelect", g.DAelect);
    DBG_FLOAT(g, "EAelect", g.EAelect);
    if (isSmallBuilding(g)) {
        DBG_FLOAT(g, "EhoodS", g.EhoodS);
        DBG_FLOAT(g, "EhoodL", g.EhoodL);
        DBG_FLOAT(g, "Elevator", g.Elevator);
    }
    DBG_OUT(g, "EQUIPT");
}

}  // namespace

void EQUIPT(RunState& g, int& month, int& ihour) {
    // An hour or month outside the year writes nothing, so the values already stored stay in
    // place.
    if (ihour < 1 || ihour > 24 || month < 1 || month > 12) {
        DBG_ERROR(g, "EQUIPT hour or month outside the year: " + std::to_string(month) + " " + std::to_string(ihour));
        return;
    }
    if (isSmallBuilding(g)) {
        smallBuilding(g, month, ihour);
    } else if (g.nflag(flag::Bestest) && g.idnum1 > 2) {
        bestest(g, month, ihour);
    } else {
        residential(g, month, ihour);
    }
    if (gainsTraceHour(g)) trace(g, month, ihour);
}

}  // namespace znk
