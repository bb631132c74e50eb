#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "simulation/CALCS_RUN.hpp"
#include "simulation/CALC_CLC.hpp"
#include "simulation/EQUIPT.hpp"
#include "simulation/GLAZED.hpp"
#include "simulation/INFILT.hpp"
#include "simulation/LITES.hpp"
#include "simulation/OPAQUE.hpp"
#include "simulation/PERSNS.hpp"
#include "simulation/SCHEDS.hpp"
#include "simulation/SUN.hpp"
#include "simulation/TOTALS.hpp"
#include "simulation/TSTORE.hpp"
#include "simulation/TypeSchedules.hpp"
#include "simulation/WEATHERDAY.hpp"
#include "state/Names.hpp"
#include "state/PlainWaterHeater.hpp"
#include "state/TariffKinds.hpp"

namespace znk {
namespace {

using fortran::INT;


bool fuelIs(const RunState& g, std::initializer_list<float> codes) {
    for (float c : codes)
        if (g.FuelType == c) return true;
    return false;
}

// Comfort and set-back limits of the small-building edition: the building
// type's heating and cooling set-point schedules. A kind the type has no
// schedule of keeps its never-heated (never-cooled) marks.
void setPointsFromLibrary(RunState& g) {
    // The set-backs start from the far end, where the schedule's lowest
    // heating and highest cooling set point replace them.
    g.COMLOW = schedule::NeverHeated;
    g.SETBKN = g.SETBKU = 199.0f;
    g.COMHI = schedule::NeverCooled;
    g.SETUPU = -99.0f;
    if (g.ntype < 1 || g.ntype > 24) {
        DBG_INT(g, "CALCS: no schedules for building type", g.ntype);
        return;
    }
    const bool heated = setPointScheduled(g, schedule::HeatingSetPoint);
    const bool cooled = setPointScheduled(g, schedule::CoolingSetPoint);
    for (int h = 1; h <= 24; ++h) {
        const float heat = float(g.Schedules(h, schedule::HeatingSetPoint, g.ntype));
        const float cool = float(g.Schedules(h, schedule::CoolingSetPoint, g.ntype));
        if (heated && heat > g.COMLOW) g.COMLOW = heat;
        if (heated && heat < g.SETBKN) g.SETBKN = g.SETBKU = heat;
        if (cooled && cool < g.COMHI) g.COMHI = cool;
        if (cooled && cool > g.SETUPU) g.SETUPU = cool;
    }
}

// A design-record value as the user would enter it.
std::string codeText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// A year without water heating counts less energy than the building uses:
// whoever started the run learns what it left out. Schemes 1 and 2 leave
// out none: they simulate their plain water heater whatever the line names,
// which whoever typed -1 there learns instead.
void tellNoWaterHeater(RunState& g, const std::string& scheme) {
    if (g.WHtype != -1) return;
    const std::string line = scheme + "the water heater type of the scheme input file (line 1613 in the formatted "
                                      "form) is -1, no water heater";
    if (!simulatesPlainWaterHeater(g)) {
        CONSOLE_ERROR(g, line + ": the year counts no water heating");
        return;
    }
    const std::int32_t plain = plainWaterHeaterOfFuel(g.FuelType);
    const char* fuel = plain == water::PropaneStorage ? "propane" : plain == water::OilStorage ? "oil" : "natural gas";
    CONSOLE_ERROR(g, line + ", but schemes 1 and 2 simulate a storage water heater of the fuel they burn whatever "
                            "that line holds: the year counts the water heating of a " +
                         std::string(fuel) + " storage water heater (type " + std::to_string(plain) +
                         "), the type the scheme is stored with");
}

// A code that names nothing leaves the design without what the row stands
// for; the simulation still runs with what the decoding made of it, and
// whoever started the run learns which row the design lacks, once a run
// (the console's error lines are said once each).
void tellDesignGaps(RunState& g) {
    const int s = g.idnum1;
    const std::string scheme = "ZNK: scheme " + std::to_string(s) + ": ";
    tellBuildingTypeGaps(g, scheme);
    tellNoWaterHeater(g, scheme);
    // A code the decoding found naming nothing, still in the design that runs
    // (a generated design has its own).
    auto lacks = [&](const std::optional<float>& code, int r, const std::string& what) {
        if (code && g.Strategy(r, s) == *code)
            CONSOLE_ERROR(g, scheme + "design row " + std::to_string(r) + " (" + what + ") is " + codeText(*code) +
                             ", which names no " + what.substr(0, what.size() - 5) + " system");
    };
    lacks(g.saved.gaps.heatingCode, row::HeatingCode, "heating code");
    lacks(g.saved.gaps.coolingCode, row::CoolingCode, "cooling code");
    // A code that names "none" (1, or a fixed -1) is no gap in the record, but
    // the hours then run without that system: a house that is never heated or
    // cooled, which a user who has not yet generated a design does not
    // expect. The bounds are the hourly balance's own tests of rows 18 and 20;
    // a code told above as naming nothing is not told again.
    const auto none = [&](const std::optional<float>& gap, int r) {
        const float c = g.Strategy(r, s);
        return std::fabs(c) <= 1.0f && !(gap && c == *gap);
    };
    const bool noHeat = none(g.saved.gaps.heatingCode, row::HeatingCode);
    const bool noCool = none(g.saved.gaps.coolingCode, row::CoolingCode);
    if (noHeat || noCool) {
        const auto rowIs = [&](int r, const char* what) {
            return "row " + std::to_string(r) + " (" + what + ") is " + codeText(g.Strategy(r, s));
        };
        std::string rows = noHeat ? rowIs(row::HeatingCode, "heating code") : rowIs(row::CoolingCode, "cooling code");
        if (noHeat && noCool) rows += " and " + rowIs(row::CoolingCode, "cooling code");
        const char* system = noHeat && noCool ? "heating or cooling" : noHeat ? "heating" : "cooling";
        const char* effect = noHeat && noCool ? "heats and cools" : noHeat ? "heats" : "cools";
        // Where the generation was asked and refused, the way to a design
        // with both is to mend what refused it, not to ask again.
        const std::string advice =
            g.outcome.notGenerated.empty()
                ? "in schemes 1 and 2, command 243 in design row 2 generates the code-minimum design, which has both"
                : "command " + codeText(g.Strategy(row::Command, s)) +
                      " in design row 2 generated no design: " + g.outcome.notGenerated;
        CONSOLE_ERROR(g, scheme + "design " + rows + ": the design has no " + system + " system, so the run " + effect +
                         " nothing (" + advice + ")");
    }
    for (const auto& r : g.saved.gaps.replaced) {
        if (g.Strategy(r.row, s) != r.taken) continue;
        const char* what = r.row == row::HeatingCode   ? "heating code"
                           : r.row == row::CoolingCode ? "cooling code"
                           : r.row == row::FloorCode   ? "floor code"
                                                       : "under-floor code";
        const std::string taken = codeText(r.taken);
        CONSOLE_ERROR(g, scheme + "design row " + std::to_string(r.row) + " (" + what + ") is " + codeText(r.entered) +
                             ", " + r.why + ": the run takes " + taken + ", the code the scheme is stored with");
    }
    const std::optional<float>& wall = g.saved.gaps.wallCode;
    if (!isSmallBuilding(g) && wall && g.Strategy(row::WallCode, s) == *wall)
        CONSOLE_ERROR(g, scheme + "design row " + std::to_string(row::WallCode) + " (wall code) is " +
                         codeText(*wall) +
                         ", which names no wall construction: the walls take U 0.999 with no time lag");
}

// Whether the front end supplied any shading: a sunlit fraction below 1 in
// hours 6-24 of any window line and month.
bool sunlitSupplied(const RunState& g) {
    for (int m = 1; m <= 12; ++m)
        for (int h = 6; h <= 24; ++h)
            for (int k = 1; k <= 25; ++k)
                if (g.SunlitHM(k, h, m) < 1.0f) return true;
    return false;
}

// Exactly one of the five window faces has glass.
bool oneGlazedFace(const RunState& g) {
    int faces = 0;
    for (int k = 1; k <= 5; ++k)
        if (g.Area(k) > 0.0f) ++faces;
    return faces == 1;
}

void traceInputChecks(RunState& g) {
    const int s = g.idnum1;
    if (std::abs(g.Strategy(row::VentilationCode, s)) > 10.0f)
        DBG_FLOAT(g, "CALCS: ceiling fan flow Strategy(25)", g.Strategy(row::VentilationCode, s));
    if (g.WHtype > 0 || g.WHtype == -1) {
        for (float v :
             {g.sEF(2), g.saVtank(2), g.sInputRate(2), g.sThermEff(2), g.sTset(2), g.sTmax(2), g.sGPD(2), g.sTenv(2)})
            if (v <= 0.0f) {
                DBG_INT(g, "WHtype Water Heater data input error", g.WHtype);
                break;
            }
    }
    if (g.sQty(2) > 0.0f) {
        for (float v : {g.ssAreaC(2), g.sFrTA(2), g.ssVTank(2), g.ssEF(2)})
            if (v <= 0.0f) {
                DBG_FLOAT(g, "Solar Hot Water Design input error: sQty(2) x", g.sQty(2));
                break;
            }
    }
}

void clearResultTables(RunState& g) {
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 24; ++h) {
            for (int k = 1; k <= 17; ++k) g.Heat(k, h, m) = 0.0f;
            for (HourMonth* t : {&g.oatemp, &g.IAtemp, &g.STORED, &g.AirVol, &g.HVACLD, &g.KWHRFA, &g.EQkwhr, &g.EQfuel,
                                 &g.WHener, &g.FreezHrs, &g.PV, &g.SHW, &g.WindVel, &g.IAvel, &g.EffTemp, &g.TempKWHR})
                (*t)(h, m) = 0.0f;
            g.TempFUEL(h, m) = 0.0f;
        }
}

void clearApplianceTotals(RunState& g) {
    for (float* v : {&g.RAgas, &g.RAgasD, &g.RAelect, &g.RAelectD, &g.DAgas, &g.DAgasD, &g.DAelect, &g.DAelectD,
                     &g.EAelect, &g.EAelectD, &g.EhoodS, &g.EhoodSD, &g.EhoodL, &g.EhoodLD, &g.Elevator, &g.ElevD})
        *v = 0.0f;
}

class Driver {
public:
    Driver(RunState& state, CalcsRun& acc) : g(state), run(acc) {}

    // Set-up; where the run goes next.
    EndFrom setUp();
    // The months, days and hours; false when an hour or a weather read ended the run.
    EndFrom months();

private:
    bool day(int month, int iday);
    bool hour(int month, int iday, int ihour);
    int daysOf(int month) const { return isFullYear(g) && !isMeasuredWeather(g) ? g.ndays(month) : 1; }
    void discardMonth(int month);

    RunState& g;
    CalcsRun& run;
    EndFrom stop = EndFrom::Months;
};

EndFrom Driver::setUp() {
    DBG_IN(g, "CALCS");
    DBG_LOGICAL(g, "CALCS nflag(24) small-building edition", g.nflag(flag::SmallBuildingEdition));
    DBG_LOGICAL(g, "CALCS nflag(35) plot experimental data", g.nflag(flag::PlotMeasuredOnly));
    DBG_LOGICAL(g, "CALCS nflag(36) experimental data", g.nflag(flag::MeasuredWeather));
    DBG_LOGICAL(g, "CALCS nflag(37) climate-zone weather file", g.nflag(flag::ZoneWeatherFile));
    DBG_LOGICAL(g, "CALCS nflag(38) 365-day run", g.nflag(flag::FullYear));
    g.nCalcs += 1;
    g.nflag(flag::NoGasInZip) = false;
    g.daycount = isFullYear(g) ? 0 : g.skpday;
    if (g.cycle > 288.0f) {
        // More warm-up than twelve passes is not a state the kernel makes.
        DBG_FLOAT(g, "CALCS: warm-up counter above 288 taken as 288", g.cycle);
        g.cycle = 288.0f;
    }

    if (isSmallBuilding(g)) setPointsFromLibrary(g);

    g.TempLow = 200.0f;
    g.TempHigh = -200.0f;
    g.Temperature = 0.0f;
    g.Hours = 0;
    g.PeakCool = g.PeakHeat = 0.0f;
    g.Attic = 0.0f;
    g.tempin = 70.0f;
    g.TlastHR = g.COMLOW;
    // The first hour starts from the design, not from the last hour an
    // earlier run of it simulated.
    g.AirChgHour = g.AirChg;
    g.nflag(flag::Subtraction) = false;
    g.nflag(flag::DriverSwitch63) = false;

    if (g.AreaT <= 0.0f || g.RAx <= 0.0f) {
        DBG_ERROR(g, "CALCS: no floor area or no roof area");
        RUN_FAILURE(g, flag::KernelRanOk, "the building has no floor area or no roof area");
        g.nflag(flag::KernelRanOk) = false;
        return EndFrom::ErrorTest;
    }

    g.nflag(flag::SunlitFractionsSent) = sunlitSupplied(g);
    traceInputChecks(g);
    if (!g.nflag(flag::ClimateRanOk)) return EndFrom::Files;
    // The rate step has settled the codes and the fuel: a combination is
    // billed by its tariff member's, so it is judged here too.
    refuseGasCodeWithoutTariff(g);

    for (int face = 1; face <= 5; ++face) g.SATEMS(1, face) = -99.99f;
    for (int h = 1; h <= 24; ++h) g.temps(h) = 0.0f;
    CALC_CLC(g);

    if (g.Strategy(row::CombinationMarker, g.idnum1) >= 2.0f) return EndFrom::Costs;

    g.nflag(flag::ZoneCheck) = oneGlazedFace(g);

    g.nflag(flag::FuelIncompatible) = fuelIncompatible(g);
    if (g.nflag(flag::FuelIncompatible)) {
        refuseGasCodeOfNoFuel(g);
        RUN_FAILURE(g, flag::FuelIncompatible, fuelFailure(g));
        DBG_ERROR(g, "CALCS: fuel and furnace or water heater incompatible");
        return EndFrom::ErrorTest;
    }

    for (int k = flag::DriverSwitchesFirst; k <= flag::WindowsRevised; ++k) g.nflag(k) = true;
    g.nflag(flag::DriverSwitch23) = true;
    for (int k = flag::DriverSwitch25; k <= flag::DriverSwitch28; ++k) g.nflag(k) = true;

    clearResultTables(g);
    run.MonthAcc.fill(0.0f);
    for (int r = sum::HeatingHours; r <= sum::PVOutput; ++r) g.Sumary(r, g.idnum1) = 0.0f;
    g.HeatLoss.fill(0.0f);
    g.HeatGain.fill(0.0f);
    const int fields[11] = {2, 3, 4, 7, 8, 9, 14, 15, 16, 21, 22};
    for (int k = 1; k <= 11; ++k) g.istpos(k) = fields[k - 1];
    clearApplianceTotals(g);

    run.savedHeating = g.Strategy(row::HeatingCode, g.idnum1);
    run.savedCooling = g.Strategy(row::CoolingCode, g.idnum1);
    // Only now are the hours sure to be simulated: a run that ends before
    // them, or combines other schemes' results, simulated no design whose
    // gaps could matter.
    tellDesignGaps(g);
    return EndFrom::Months;
}

// A left-out month still passes its days in the weather file (all of them in
// a 365-day run, its typical day in a twelve-day run), so the months after it
// read their own days and the hours of the year stay in step; what the reading
// left in the month's tables is dropped.
void Driver::discardMonth(int month) {
    for (int iday = 1; iday <= daysOf(month); ++iday) {
        WEATHERDAY(g, month, iday);
        if (!g.nflag(flag::ClimateRanOk)) return;
    }
    for (int h = 1; h <= 24; ++h) {
        g.WindVel(h, month) = 0.0f;
        g.FreezHrs(h, month) = 0.0f;
    }
    DBG_INT(g, "CALCS: weather of an omitted month read and discarded, month", month);
}

EndFrom Driver::months() {
    for (int month = 1; month <= 12; ++month) {
        const bool readsWeather = !g.nflag(flag::PlotMeasuredOnly) && !isMeasuredWeather(g);
        if (g.MOMIT(month) < 0) {
            if (readsWeather) {
                run.lastMonth = month;
                discardMonth(month);
                if (!g.nflag(flag::ClimateRanOk)) return EndFrom::ClimateError;
            }
            continue;
        }
        if (isMeasuredWeather(g)) {
            g.Tmax(month) = 0.0f;
            g.tmin(month) = 0.0f;
        }
        const int days = daysOf(month);
        for (int iday = 1; iday <= days; ++iday) {
            if (!day(month, iday)) return stop;
        }
        if (isFullYear(g) && readsWeather) {
            const float nd = float(g.ndays(month));
            for (int h = 1; h <= 24; ++h) {
                for (int k = 1; k <= 17; ++k) g.Heat(k, h, month) = run.MonthAcc(k, h);
                g.HVACLD(h, month) = run.MonthAcc(18, h);
                g.AirVol(h, month) = run.MonthAcc(19, h);
                g.STORED(h, month) = run.MonthAcc(20, h);
                g.KWHRFA(h, month) = run.MonthAcc(21, h);
                for (int r = 1; r <= 23; ++r) run.MonthAcc(r, h) = 0.0f;
                g.FreezHrs(h, month) = g.FreezHrs(h, month) / nd;
            }
        }
    }
    return EndFrom::Months;
}

bool Driver::day(int month, int iday) {
    g.daycount += 1;
    if (!g.nflag(flag::PlotMeasuredOnly) && !isMeasuredWeather(g)) {
        run.lastMonth = month;
        WEATHERDAY(g, month, iday);
        if (!g.nflag(flag::ClimateRanOk)) {
            stop = EndFrom::ClimateError;
            return false;
        }
    }
    run.daysSimulated += 1;
    if (g.nflag(flag::PlotMeasuredOnly)) return true;
    SUN(g, month);
    SCHEDS(g, month);
    const bool done = runDayHours(g.cycle, [&](int ihour) { return hour(month, iday, ihour); });
    if (!done) stop = EndFrom::ErrorTest;
    return done;
}

bool Driver::hour(int month, int iday, int ihour) {
    const bool fy = isFullYear(g);
    g.iwhen = fy ? month * 10000 + iday * 100 + ihour : g.tmon(month) * 10000 + g.tday(month) * 100 + ihour;
    run.hoursSimulated += 1;

    g.tempin = g.COMLOW;
    for (int k = 1; k <= 5; ++k) g.Heat(k, ihour, month) = 0.0f;
    GLAZED(g, month, ihour);
    OPAQUE(g, month, ihour);
    if (!(isMeasuredWeather(g) && g.fieldcode <= 3)) LITES(g, month, ihour);
    if (!(isMeasuredWeather(g) && g.fieldcode <= 0)) EQUIPT(g, month, ihour);
    if (applianceFuelIncompatible(g)) {
        refuseGasCodeOfNoFuel(g);
        g.nflag(flag::FuelIncompatible) = true;
        RUN_FAILURE(g, flag::FuelIncompatible, fuelFailure(g));
        DBG_PRINT(g, "ERROR nflag(68)=T=NG incompatible fuel");
        DBG_INT(g, "WHtype", g.WHtype);
        DBG_FLOAT(g, "FuelType", g.FuelType);
        DBG_FLOAT(g, "Strategy(18)", g.Strategy(row::HeatingCode, g.idnum1));
        DBG_FLOAT(g, "DAgas", g.DAgas);
        DBG_FLOAT(g, "RAelect", g.RAelect);
        DBG_FLOAT(g, "EAelect", g.EAelect);
        DBG_FLOAT(g, "EhoodS", g.EhoodS);
        DBG_FLOAT(g, "EhoodL", g.EhoodL);
        DBG_FLOAT(g, "Elevator", g.Elevator);
        return false;
    }
    if (iday == 1 && !(isMeasuredWeather(g) && g.fieldcode < 4)) PERSNS(g, month, ihour);
    if (g.fieldcode < 5) INFILT(g, month, ihour);
    TOTALS(g, month, ihour);
    int dayArg = iday;
    if (g.fieldcode < 7) TSTORE(g, month, ihour, dayArg, run.nonconv);

    const float load = g.HVACLD(ihour, month);
    if (g.cycle <= 23.0f) {
        if (load < 0.0f) run.HeatingTotal += load;
        if (load > 0.0f) run.CoolingTotal += load;
    }
    if (g.cycle >= 24.0f) g.WHener(ihour, month) = 0.0f;
    if (g.cycle < 24.0f) {
        if (fy) {
            const float nd = float(g.ndays(month));
            g.oatemp(ihour, month) += g.temp(ihour) / nd;
            g.IAtemp(ihour, month) += g.tempin / nd;
            for (int k = 1; k <= 17; ++k) run.MonthAcc(k, ihour) += g.Heat(k, ihour, month) / nd;
            if (load < 0.0f) run.MonthAcc(18, ihour) += load / nd;
            run.MonthAcc(19, ihour) += g.AirVol(ihour, month) / nd;
            if (load > 0.0f) run.MonthAcc(20, ihour) += load / nd;
            run.MonthAcc(21, ihour) += g.KWHRFA(ihour, month) / nd;
        } else {
            g.oatemp(ihour, month) = g.temp(ihour);
            g.IAtemp(ihour, month) = g.tempin;
        }
    }
    return true;
}

}  // namespace

namespace {

// The fuels as the bill takes them: fuel types 0, 1 and 10 are natural gas.
enum class Fuel { Gas, Propane, Oil, None };

Fuel fuelOfType(float ft) {
    if (ft == 2.0f) return Fuel::Propane;
    if (ft == 3.0f) return Fuel::Oil;
    if (tariff::fuelIsGas(ft)) return Fuel::Gas;
    return Fuel::None;
}

const char* fuelWords(Fuel f) {
    switch (f) {
    case Fuel::Gas: return "natural gas";
    case Fuel::Propane: return "propane";
    case Fuel::Oil: return "oil";
    case Fuel::None: break;
    }
    return "no fuel";
}

// The fuel a gas rate code gives a scheme whose fuel follows its code, as
// the rate step decodes it: residential codes by their ranges (0 and below
// by the electric rate code: none beside one of 1 or more), small-building
// codes (as the edition takes them, 10 added below 10) by the gas rate zone
// they name. Empty where the code names no fuel of its own (the
// small-building code 0, which keeps the fuel the scheme holds).
std::optional<Fuel> fuelOfCode(const RunState& g, float code, float electric) {
    if (!isSmallBuilding(g)) {
        if (code <= 0.0f) return electric >= 1.0f ? Fuel::None : Fuel::Gas;
        return fuelOfType(tariff::residentialFuelTypeOfCode(code));
    }
    if (code == 10.0f) return Fuel::None;
    if ((code >= 11.0f && code <= 13.0f && code == float(int(code))) || (code >= 15.0f && code < 17.0f))
        return Fuel::Gas;
    if (code >= 17.0f && code < 18.0f) return Fuel::Propane;
    if (code >= 18.0f && code < 19.0f) return Fuel::Oil;
    return std::nullopt;
}

// The codes of each fuel, in words, by edition.
std::string codesOf(bool small, Fuel f) {
    switch (f) {
    case Fuel::Gas:
        return small ? "11-13 a California gas utility, 15 the default gas tariff, 16 a further gas tariff"
                     : "1-3 a California gas utility, 5 the default gas tariff, 6 a further gas tariff";
    case Fuel::Propane: return small ? "17 propane" : "7 propane";
    case Fuel::Oil: return small ? "18 oil" : "8 oil";
    case Fuel::None: break;
    }
    return small ? "10 no fuel" : "0 no fuel, beside an electric rate code of 1 or more";
}

// A design row's line in the strategy file, and a line of the scheme input
// file, where the formatted form names lines.
std::string rowLine(const RunState& g, int scheme, int r) {
    if (g.readmode != 2) return {};
    return " (line " + std::to_string(3 + 200 * (scheme - 1) + r) + " of " + strategyFileName(g.readmode) + ")";
}
// ", line n of schemeNf.dat" where the formatted form names lines.
std::string inputLine(const RunState& g, int scheme, int line) {
    if (g.readmode != 2) return {};
    return ", line " + std::to_string(line) + " of " + std::string(schemeBaseName(scheme)) +
           std::string(schemeInputSuffix(g.readmode));
}

// The fuel-rates flag's line in the scheme input file (flags 1-50 follow
// the 25 window lines).
constexpr int kFuelRatesFlagLine = 702 + flag::FuelRatesChanged;
constexpr int kWaterHeaterLine = 1613;

// When a residential scheme's fuel follows its gas rate code: the rate step
// derives it from the code in a run with the fuel-rates flag set, no revised
// tariff and an electric rate code of 1 or more (schemes 1 and 2 from the
// code their location gives); otherwise a scheme keeps the fuel it holds.
std::string whenTheFuelFollows(const RunState& g, int scheme) {
    return "a scheme takes its fuel from its gas rate code only in a run with the fuel-rates flag (nflag 29" +
           inputLine(g, scheme, kFuelRatesFlagLine) +
           ") set, neither revised tariff (flags 82 and 83) and an electric rate code (design row 1) of 1 or more, "
           "or, in schemes 1 and 2, from the code its location gives";
}

// The water heater's fuel, by its type (line 1613): 1 and 5 gas, 3
// propane, 4 oil; the others (electric, a heat pump, none) burn none.
std::optional<Fuel> waterHeaterFuel(int wh) {
    if (wh == 1 || wh == 5) return Fuel::Gas;
    if (wh == 3) return Fuel::Propane;
    if (wh == 4) return Fuel::Oil;
    return std::nullopt;
}

// Schemes 1 and 2 keep the command that generates their design in design
// row 2, and the run generated it afresh (where it could) before the year.
bool generatedThisRun(const RunState& g) {
    const int command = INT(g.Strategy(row::Command, g.idnum1));
    return g.idnum1 <= 2 && (command == 243 || command == 246) && g.outcome.notGenerated.empty();
}

// The water heater the run simulates, which the fuel check judges: the
// plain one in schemes 1 and 2, elsewhere the type line 1613 names.
int simulatedWaterHeater(const RunState& g) {
    return simulatesPlainWaterHeater(g) ? plainWaterHeaterOfFuel(g.FuelType) : g.WHtype;
}

// Where schemes 1 and 2 take their water heater from, for their lines.
std::string plainHeaterWords(const RunState& g) {
    const std::string line =
        g.readmode == 2 ? " (line " + std::to_string(kWaterHeaterLine) + " of " +
                              std::string(schemeBaseName(g.idnum1)) + std::string(schemeInputSuffix(g.readmode)) + ")"
                        : std::string();
    return "schemes 1 and 2 simulate a storage water heater of the fuel they burn, whatever the water heater type" +
           line + " names";
}

bool furnaceBurnsFuel(float heating) {
    return (heating > 1.0f && heating < 6.0f) || (heating > -6.0f && heating < -1.0f);
}

bool gasAppliances(const RunState& g) {
    if (isSmallBuilding(g)) return g.DAgas > 0.002f;
    return g.RAgas > 0.002f || g.DAgas > 0.002f;
}

}  // namespace

// In the residential edition a gas rate code below 1 beside an electric rate
// code of 1 or more names a building without fuel; the design that burns
// fuel there is the user's entry to mend (the codes of rows 1 and 3), not a
// calculation that failed, so it is refused before anything is written.
void refuseGasCodeOfNoFuel(RunState& g) {
    const int s = g.idnum1;
    if (isSmallBuilding(g) || !isSingleScheme(g) || g.FuelType != 4.0f) return;
    const float electric = g.Strategy(row::ElectricRate, s);
    const float gas = g.Strategy(row::FuelRate, s);
    if (!(electric >= 1.0f) || !(gas < 1.0f)) return;
    const std::string file = strategyFileName(g.readmode);
    IO_REFUSED(g, DIR_PATH(g, 2, file),
               "scheme " + std::to_string(s) + ": design row 3, the gas rate code" + rowLine(g, s, 3) + ", is " +
                   codeText(gas) + " beside design row 1, the electric rate code" + rowLine(g, s, 1) + ", at " +
                   codeText(electric) +
                   ": the two name a building without fuel, but the furnace, the water heater or an appliance burns "
                   "it; give row 3 the code of the fuel they burn (1-3 a California gas utility, 5 the default gas "
                   "tariff, 6 a further gas tariff, 7 propane, 8 oil), or row 1 0 or below to take both codes from "
                   "the location" +
                   (simulatesPlainWaterHeater(g)
                        ? "; " + plainHeaterWords(g) +
                              ", so a building of theirs burns fuel: a house without fuel is simulated in schemes 3-9 "
                              "(copy it there with command 201)"
                        : std::string()));
}

// A combination is billed by its tariff member's code and fuel: a refusal of
// them names that member.
struct CodeHolder {
    int typed;           // the scheme whose design row 3 holds the code
    std::string of;      // " of scheme m" for a combination's member
    std::string holder;  // who burns the fuel
    std::string prefix;  // what the line says first
};

CodeHolder codeHolder(const RunState& g) {
    const int s = g.idnum1;
    const int member = g.saved.combinationTariff.member;
    if (!(isCombinationScheme(g) && member >= 1 && member <= 9))
        return {s, {}, "the scheme", "scheme " + std::to_string(s) + ": "};
    return {member, " of scheme " + std::to_string(member), "scheme " + std::to_string(member),
            "scheme " + std::to_string(s) + ": a combination billed by the tariff of its tariff member, scheme " +
                std::to_string(member) + " (its highest-numbered member): "};
}

// In the residential edition the gas pass prices natural gas by the record
// its gas rate code loads (1 up to 7). A code above 0 that loads none names
// propane, oil or no fuel, and gives the scheme that fuel only in a run that
// takes the fuel from the code; a scheme 3-9 otherwise keeps the gas it
// held, which the code would then bill at whatever tariff an earlier run
// left (the formatted and binary forms' results hold one, the unformatted
// form's the built-in one): the user's code to mend, refused before anything
// is written. A revised gas tariff (flag 83) prices the gas itself; a
// combination is billed by its tariff member's code and fuel.
//
// The same holds the other way: a scheme that holds propane, oil or no fuel
// beside a code of another fuel (typed without the run that would take the
// fuel from it) would bill the fuel it holds and leave the code unread.
void refuseGasCodeWithoutTariff(RunState& g) {
    const int s = g.idnum1;
    if (isSmallBuilding(g) || !isSingleScheme(g)) return;
    if (g.nflag(flag::AdvancedFuelRates) && !g.nflag(flag::LocationChanged)) return;
    const float code = g.Strategy(row::FuelRate, s);
    if (!(code > 0.0f)) return;
    const Fuel burnt = fuelOfType(g.FuelType);
    const Fuel named = fuelOfCode(g, code, g.Strategy(row::ElectricRate, s)).value_or(burnt);
    if (named == burnt) return;
    const CodeHolder h = codeHolder(g);
    const bool combination = h.typed != s;
    const std::string held = " (fuel type " + codeText(g.FuelType) + ", the fuel it holds from " +
                             (combination ? "its last run" : "its earlier runs") + ")";
    const std::string flagRun =
        "set that flag for a run" + (combination ? " of scheme " + std::to_string(h.typed) : std::string());
    // Schemes 1 and 2 burn the fuel in the water heater they simulate.
    const std::string heaterToo =
        h.typed < 3 ? std::string() : std::string(", with a water heater (line 1613) that burns it");
    std::string line = h.prefix + "design row 3" + h.of + ", the gas rate code" + rowLine(g, h.typed, 3) + ", is " +
                       codeText(code);
    if (burnt == Fuel::Gas && generatedThisRun(g) && !combination) {
        // The fuel is the generated design's, whatever the code or the flag.
        const int command = INT(g.Strategy(row::Command, s));
        line += ", which names " + std::string(fuelWords(named)) + " and prices natural gas by no tariff, but " +
                h.holder + " burns natural gas (fuel type " + codeText(g.FuelType) + "), the fuel of the design " +
                "command " + std::to_string(command) + " in design row 2 generates on every run, whose bill would " +
                "take whatever tariff an earlier run left; give row 3 a code that prices gas (1 up to 7: " +
                codesOf(false, Fuel::Gas) + "; or 0 beside an electric rate code of 0 or below), or design row 2 0 " +
                "to simulate the design as it stands, whose fuel follows the code in a run with the fuel-rates flag " +
                "(nflag 29" + inputLine(g, s, kFuelRatesFlagLine) + ") set";
    } else if (burnt == Fuel::Gas) {
        line += ", which names " + std::string(fuelWords(named)) + " and prices natural gas by no tariff, but " +
                h.holder + " burns natural gas" + held +
                ", whose bill would take whatever tariff an earlier run left: " + whenTheFuelFollows(g, h.typed) +
                "; give row 3" + h.of + " a code that prices gas (1 up to 7: " + codesOf(false, Fuel::Gas) +
                "; or 0 beside an electric rate code of 0 or below), or " + flagRun + " to burn the fuel the code names" +
                heaterToo;
    } else {
        line += ", which names " + std::string(fuelWords(named)) + ", but " + h.holder + " burns " +
                fuelWords(burnt) + held + ", which the run would bill and leave the code unread: " +
                whenTheFuelFollows(g, h.typed) + "; " + flagRun + " to burn the fuel the code names" + heaterToo +
                ", or give row 3" + h.of + " the code of the fuel it burns (" + codesOf(false, burnt) + ")";
    }
    IO_REFUSED(g, DIR_PATH(g, 2, strategyFileName(g.readmode)), line);
}

// Why the fuel does not suit the building, for the error end's line: the
// gas rate code as read (and as the small-building edition takes it), the
// fuel it names or the fuel the scheme holds beside it, what burns another
// fuel, and the codes of a fuel the building burns.
std::string fuelFailure(const RunState& g) {
    const int s = g.idnum1;
    const bool small = isSmallBuilding(g);
    const float code = g.Strategy(row::FuelRate, s);
    const float electric = g.Strategy(row::ElectricRate, s);
    const Saved::InputAsRead& asRead = g.saved.inputAsRead[std::size_t(s)];
    const float read = asRead.form != 0 ? asRead.record[std::size_t(row::FuelRate)] : code;
    const Fuel fuel = fuelOfType(g.FuelType);
    const std::optional<Fuel> named = fuelOfCode(g, code, electric);

    const std::string type = " (fuel type " + codeText(g.FuelType);
    std::string line = "the fuel does not suit the building: design row 3, the gas rate code" + rowLine(g, s, 3) +
                       ", is " + codeText(read);
    if (read != code)
        line += ", which the " + std::string(small ? "small-building edition" : "run") + " takes as " + codeText(code);
    if (named && *named == fuel) {
        line += std::string(read != code ? ", " : ", which names ") + fuelWords(fuel) + type + ")";
    } else if (!named) {
        line += ", which names no fuel of its own: the scheme burns the fuel it holds, " +
                std::string(fuelWords(fuel)) + type;
        if (g.readmode == 1 && fuel == Fuel::None)
            line += "; the unformatted form keeps no fuel, and reads a gas rate code of 0 beside an electric rate "
                    "code (design row 1) of 1 or more as no fuel";
        line += ")";
    } else {
        line += std::string(", which names ") + fuelWords(*named) + ", while the scheme burns " + fuelWords(fuel) +
                type + "), the fuel it holds from its earlier runs";
        if (!small) line += " (" + whenTheFuelFollows(g, s) + ")";
    }

    // What burns another fuel than the scheme's.
    const float heating = g.Strategy(row::HeatingCode, s);
    const int wh = simulatedWaterHeater(g);
    const bool plain = simulatesPlainWaterHeater(g);
    const std::optional<Fuel> heater = waterHeaterFuel(wh);
    // The plain heater of schemes 1 and 2 burns whatever fuel the scheme
    // does: only a building without fuel finds it burning another.
    const bool fixedHeater = !plain && heater.has_value();
    const Fuel heaterFuel = fixedHeater ? *heater : Fuel::None;
    const std::string waterHeater =
        plain ? "the water heater (" + plainHeaterWords(g) + ")"
              : "the water heater (type " + std::to_string(wh) +
                    (heater ? std::string(", ") + fuelWords(*heater) : "") + inputLine(g, s, kWaterHeaterLine) + ")";
    std::vector<std::string> burners;
    if (fuel == Fuel::None) {
        if (furnaceBurnsFuel(heating))
            burners.push_back("the furnace (design row 18, the heating code, at " + codeText(heating) + ")");
        if (heater) burners.push_back(waterHeater);
        if (gasAppliances(g)) burners.push_back("the gas appliances");
    } else if (heater && *heater != fuel) {
        burners.push_back(waterHeater);
    }
    std::string list;
    for (std::size_t k = 0; k < burners.size(); ++k)
        list += (k == 0 ? "" : k + 1 == burners.size() ? " and " : ", ") + burners[k];
    if (fuel == Fuel::None) line += ", but " + list + (burners.size() == 1 ? " burns" : " burn") + " fuel";
    else if (!list.empty()) line += ", but " + list + " burns " + fuelWords(*heater);

    // The codes of a fuel every one of them burns: the water heater's, or
    // any fuel where it burns none.
    std::string codes;
    for (Fuel f : {Fuel::Gas, Fuel::Propane, Fuel::Oil}) {
        if (fixedHeater && heaterFuel != f) continue;
        codes += (codes.empty() ? "" : ", ") + codesOf(small, f);
    }
    // A held fuel beside a code whose own fuel the building burns wants
    // the run that takes the fuel from the code, not another code.
    const bool codeSuits = named && *named != Fuel::None && (!fixedHeater || heaterFuel == *named);
    if (!small && named && *named != fuel && codeSuits)
        return line + "; the fuel of the code suits the building: set the fuel-rates flag for a run to take it";
    line += "; give row 3 the code of the fuel the building burns (" + codes + ")";
    if (!small && named && *named != fuel) line += ", in a run that takes its fuel from the code";
    if (fixedHeater && named && *named != Fuel::None && *named != heaterFuel)
        line += ", or the water heater the fuel of the code";
    return line;
}

bool fuelIncompatible(const RunState& g) {
    const float heating = g.Strategy(row::HeatingCode, g.idnum1);
    const int wh = simulatedWaterHeater(g);
    const float fuel = g.FuelType;
    if (fuel == 4.0f && (furnaceBurnsFuel(heating) || wh == 1 || wh == 3 || wh == 4 || wh == 5)) return true;
    if ((fuel <= 1.0f || fuel == 10.0f) && (wh == 3 || wh == 4)) return true;
    // A house without a water heater (-1) burns nothing there, whatever its fuel.
    if (fuel == 2.0f && (wh == 1 || wh == 4 || wh == 5)) return true;
    if (fuel == 3.0f && (wh == 1 || wh == 3 || wh == 5)) return true;
    return applianceFuelIncompatible(g);
}

// Appliances that burn fuel need a fuel in the house. A propane house's
// appliances burn its own propane, so only a house without fuel (4, 6, 7)
// cannot run them.
bool applianceFuelIncompatible(const RunState& g) {
    if (!fuelIs(g, {4.0f, 6.0f, 7.0f})) return false;
    if (isSmallBuilding(g)) return g.DAgas > 0.002f;
    return g.RAgas > 0.002f || g.DAgas > 0.002f;
}

// A year that leaves out months counts less energy than the building uses,
// while the photovoltaic and solar water models run every hour of the year:
// their year stays whole and is credited against the months billed, which
// whoever started the run must learn with the months left out.
namespace {
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
std::string wholeFigure(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", double(v));
    return text;
}
}  // namespace

void tellMonthsLeftOut(RunState& g) {
    const int s = g.idnum1;
    std::string out;
    int n = 0;
    for (int m = 1; m <= 12; ++m)
        if (g.MOMIT(m) < 0) out += std::string(n++ ? ", " : "") + kMonthNames[m - 1];
    if (!n) return;
    std::string line = "ZNK: scheme " + std::to_string(s) +
                       ": the month marks of the scheme input file (lines 178-189 in the formatted form, -1 a month "
                       "left out) leave out " + out + ": the year computed and billed has none of " +
                       (n == 1 ? "its" : "their") + " energy";
    std::vector<std::string> whole;
    if (g.Sumary(sum::PVOutput, s) > 0.0f)
        whole.push_back("the photovoltaic system's year (" + wholeFigure(g.Sumary(sum::PVOutput, s)) + " kWh)");
    if (g.Sumary(sum::SolarWaterKWh, s) > 0.0f)
        whole.push_back("the electricity the solar water heater saves in the year (" +
                        wholeFigure(g.Sumary(sum::SolarWaterKWh, s)) + " kWh)");
    if (g.Sumary(sum::SolarWaterFuel, s) > 0.0f)
        whole.push_back("the fuel the solar water heater saves in the year (" +
                        wholeFigure(g.Sumary(sum::SolarWaterFuel, s)) +
                        (fuelIs(g, {2.0f, 3.0f}) ? " gallons)" : " therms)"));
    if (!whole.empty()) {
        line += ", but ";
        for (std::size_t k = 0; k < whole.size(); ++k)
            line += (k == 0 ? "" : k + 1 == whole.size() ? " and " : ", ") + whole[k];
        line += std::string(whole.size() == 1 ? " is" : " are") +
                " whole, the months left out included, and credited against the months billed (summary rows 55-58 "
                "and 76-79)";
    }
    CONSOLE_ERROR(g, line);
}

EndFrom simulateHours(RunState& g, CalcsRun& run) {
    Driver driver(g, run);
    EndFrom next = driver.setUp();
    if (next == EndFrom::Months) next = driver.months();
    return next;
}

}  // namespace znk
