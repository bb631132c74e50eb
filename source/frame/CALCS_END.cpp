// The simulation's end of run: renewable systems, costs, summaries, the
// results and project files, the saved design record, and the error end that
// zeroes and rewrites every result of a failed run. It calls costs, revision
// and reports, so it lives in the run sequence rather than in the simulation,
// which then calls none of them.
#include <cstdio>
#include <string>
#include <vector>

#include "costs/Costs.hpp"
#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "frame/CALCS.hpp"
#include "io/DBG_FUNC.hpp"
#include "reports/Reports.hpp"
#include "revision/REVISION.hpp"
#include "simulation/ASHRAE.hpp"
#include "simulation/CALCS_RUN.hpp"
#include "simulation/Simulation.hpp"
#include "simulation/WeatherFile.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {


// The result tables a failed or omitted month must not show.
void clearResults(RunState& g, int m) {
    for (int h = 1; h <= 24; ++h) {
        for (int k = 1; k <= 17; ++k) g.Heat(k, h, m) = 0.0f;
        for (HourMonth* t : {&g.oatemp, &g.IAtemp, &g.STORED, &g.AirVol, &g.HVACLD, &g.KWHRFA, &g.CostFuel, &g.CostEl,
                             &g.EQkwhr, &g.EQfuel, &g.WHener, &g.PV, &g.SHW, &g.TotalCO2, &g.SiteKWHR, &g.WindVel,
                             &g.IAvel, &g.EffTemp, &g.TempKWHR})
            (*t)(h, m) = 0.0f;
        g.TempFUEL(h, m) = 0.0f;
    }
}

// A design row's value as the user wrote it: a whole number without a point.
std::string rowValue(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// Schemes 1 and 2, the code-minimum and standard designs, always simulate
// the plain water heater and no photovoltaic system: a system the user set
// in them is dropped, and the user learns so. Row 50 below -8 is roof area
// kept ready for panels, no system.
void tellStandardDesignSystems(RunState& g) {
    const int s = g.idnum1;
    if (s != 1 && s != 2) return;
    const float pv = g.Strategy(row::Photovoltaics, s), water = g.Strategy(row::SolarWater, s);
    const bool hasPv = pv != 0.0f && pv >= -8.0f, hasWater = water != 0.0f;
    if (!hasPv && !hasWater) return;
    std::string what;
    if (hasPv) what = "the photovoltaic system of design row 50 (" + rowValue(pv) + ")";
    if (hasPv && hasWater) what += " and ";
    if (hasWater) what += std::string("the solar water heating of ") + (hasPv ? "row" : "design row") + " 41 (" +
                          rowValue(water) + ")";
    RUN_ERROR(g, "schemes 1 and 2 always simulate the plain water heater and no photovoltaic system: " + what +
                     (hasPv && hasWater ? " were" : " was") + " not simulated (schemes 3-9 simulate " +
                     (hasPv && hasWater ? "them)" : "it)"));
}

void closeWeather(RunState& g) {
    if (WEATHER_ISOPEN(g)) WEATHER_CLOSE(g);
}

void traceHours(RunState& g) {
    const int s = g.idnum1;
    DBG_FLOAT(g, "Sumary(67) heating hours", g.Sumary(sum::HeatingHours, s));
    DBG_FLOAT(g, "Sumary(68) cooling hours", g.Sumary(sum::CoolingHours, s));
    DBG_FLOAT(g, "Sumary(69) uncomfortable hours", g.Sumary(sum::UncomfortableHours, s));
    DBG_FLOAT(g, "Natural ventilation hours", g.Natural);
    DBG_FLOAT(g, "Ceiling fan hours", g.Ceiling);
    DBG_FLOAT(g, "Whole house fan hours", g.WH);
    DBG_FLOAT(g, "Evaporative cooling hours", g.Evaporative);
    DBG_FLOAT(g, "IAQ fan hours", g.IAQ);
    DBG_FLOAT(g, "Attic fan hours", g.Attic);
    const float all = isFullYear(g) ? 8760.0f : 288.0f;
    DBG_FLOAT(g, "Net passive hours",
              all - g.Sumary(sum::HeatingHours, s) - g.Sumary(sum::CoolingHours, s) -
                  g.Sumary(sum::UncomfortableHours, s) - g.Natural - g.Ceiling - g.WH - g.Evaporative);
    DBG_FLOAT(g, "PV Strategy(50)", g.Strategy(row::Photovoltaics, s));
    DBG_FLOAT(g, "PV sQty(1)", g.sQty(1));
    DBG_FLOAT(g, "PV sTILT(1)", g.sTILT(1));
    DBG_FLOAT(g, "PV sFacing(1)", g.sFacing(1));
}

// Whether the current scheme is a member of one of the project's combinations.
void findMembership(RunState& g) {
    g.nflag(flag::RecalculateCombinations) = false;
    if (g.Strategy(row::CombinationMarker, g.idnum1) != 1.0f) return;
    for (int k = 3; k <= 9; ++k) {
        if (g.ncombo(k) <= 9) continue;
        int x = g.ncombo(k), digit = 0, power = 0;
        do {
            STRIPR(g, x, digit, power);
            if (digit == g.idnum1) g.nflag(flag::RecalculateCombinations) = true;
        } while (x > 2);
    }
}

void traceClimateError(RunState& g, const CalcsRun& run) {
    const int m = run.lastMonth;
    DBG_INT(g, "error climate data in CALCS:month", g.tmon(m));
    DBG_INT(g, "error climate data:day", g.tday(m));
    DBG_INT(g, "error climate data:hour", g.thour(24));
}

void closing(RunState& g, const CalcsRun& run) {
    const int s = g.idnum1;
    for (int k = flag::ClearMonthTables; k <= flag::FuelRatesChanged; ++k)
        if (k != flag::SmallBuildingEdition) g.nflag(k) = false;
    g.nflag(flag::ThermalMassChanged) = false;
    g.daycount = 0;
    keepVentilationCode(g, s);
    if (g.Strategy(row::VentilationCode, s) == 7.0f) {
        // The ventilation test case runs with its own heating and cooling codes.
        g.Strategy(row::HeatingCode, s) = run.savedHeating;
        g.Strategy(row::CoolingCode, s) = run.savedCooling;
    }
    REVISION(g, 3);
    g.Strategy(row::NetFuelCost, s) = g.Sumary(sum::FuelCost, s);
    g.Strategy(row::NetElectricCost, s) = g.Sumary(sum::ElectricCost, s);
    g.Strategy(row::NetTotalCost, s) = g.Sumary(sum::FuelCost, s) + g.Sumary(sum::ElectricCost, s);
    REVISION(g, 5);
    KEEP2(g, 1);
    REVISION(g, 6);
}

// A failed run leaves the design as it found it: the scheme input goes back
// as the run first read it, with only the flags that say how the run ended.
// What the run derived on its way (a design capacity grown from the stored
// one, the last day's sol-air temperatures) would start the next run from
// this failed one. The run's own values are written first, as the results
// file takes what that write settles; a run that never read the scheme's
// input keeps that write.
void keepInputAsRead(RunState& g) {
    std::vector<int> outcome = {flag::ModelRanOk, flag::KernelRanOk,      flag::ModelsRanOk,
                                flag::NoGasInZip, flag::FuelIncompatible, flag::ClimateRanOk};
    for (const RunOutcome::Failure& f : g.outcome.failures) outcome.push_back(f.flag);
    // The run's flags stay what its caller reads of how it went, and the
    // front end's level what the run made it: a library command the run
    // carried out (a copy into scheme 4-9) raises it, in the summary too.
    const auto runFlags = g.nflag;
    const std::int32_t level = g.LEVEL;
    if (!FIND2_ASREAD(g)) return;
    for (int k : outcome) g.nflag(k) = runFlags(k);
    g.LEVEL = level;
    KEEP2(g, 2);
    g.nflag = runFlags;
}

bool failed(const RunState& g) {
    return !g.nflag(flag::ClimateRanOk) || g.nflag(flag::FuelIncompatible) || !g.nflag(flag::KernelRanOk) ||
           !g.nflag(flag::ModelRanOk) || !g.nflag(flag::ModelsRanOk) || FAILURE_CAUSES(g) > 0;
}

void errorEnd(RunState& g) {
    const bool climate = !g.nflag(flag::ClimateRanOk), fuel = bool(g.nflag(flag::FuelIncompatible)),
               noGas = bool(g.nflag(flag::NoGasInZip));
    const bool thermal = !g.nflag(flag::ModelRanOk), renewables = !g.nflag(flag::ModelsRanOk);
    if (climate) DBG_PRINT(g, "NFLAG(80) ERROR climateData");
    if (fuel) DBG_PRINT(g, "NFLAG(68) ERROR fuel type not ok");
    if (noGas) DBG_PRINT(g, "NFLAG(67) ERROR no gas inZipcode");
    if (!g.nflag(flag::KernelRanOk)) DBG_PRINT(g, "NFLAG(51) ERROR in kernel");
    if (thermal) DBG_PRINT(g, "NFLAG(15) ERROR in Tstore");
    if (renewables) DBG_PRINT(g, "NFLAG(80) ERROR in PV SDHW");
    // The trace is off in ordinary runs; whoever started the run still learns why its results are zero.
    TELL_ERROR_END(g);

    g.nflag(flag::KernelRanOk) = false;
    DBG_PRINT(g, "ERROR: at end all data = zero");
    // The weather file is done with whichever way the run ended.
    closeWeather(g);
    for (int m = 1; m <= 12; ++m) clearResults(g, m);
    SUMUP(g);
    CALBEP(g);
    for (int r = sum::HvacOutput; r <= sum::NetFuelCost; ++r) g.Sumary(r, g.idnum1) = 0.0f;
    // The design record, as the scheme's input below, is the one the run
    // found, and so is the place its results hold: a move this run did not
    // finish is the next run's to make afresh.
    RECORD_ASREAD(g);
    RESULTS_PLACE_ASREAD(g);
    AADISK(g, 6);
    KEEP2(g, 1);
    KEEP1(g);
    keepInputAsRead(g);

    if (climate) DBG_PRINT(g, "nflag(80)=F bad climat data");
    if (noGas) DBG_PRINT(g, "Nflag(67) electrical fuel+gas appliances added on Appliance");
    if (fuel) DBG_PRINT(g, "Nflag(68) fuel and furnace or water heater incompatible");
    DBG_PRINT(g, "Nflag(51) kernel did not run");
    if (renewables) DBG_PRINT(g, "nflag(54)=F; PVCALC or SDHWCALC did not run correctly");
    if (thermal) DBG_PRINT(g, "nflag(15) fatal error in TSTORE, did not run");
    DBG_PRINT(g, "Fatal Error all values set to 0.0 CALCS 2385");
}

void traceRunFigures(RunState& g, const CalcsRun& run) {
    if (run.nonconv > 0) DBG_INT(g, "ERROR times did NOT Converge ", run.nonconv);
    DBG_FLOAT(g, "Sumary(22)", g.Sumary(sum::LightsKWh, g.idnum1));
    auto celsius = [](float f) { return (f - 32.0f) * 5.0f / 9.0f; };
    DBG_FLOAT(g, "Highest indoor temperature F", g.TempHigh);
    DBG_FLOAT(g, "Highest indoor temperature C", celsius(g.TempHigh));
    DBG_INT(g, "  month", g.MonthHi);
    DBG_INT(g, "  day", g.DayHi);
    DBG_INT(g, "  hour", g.HourHi);
    DBG_FLOAT(g, "Lowest indoor temperature F", g.TempLow);
    DBG_FLOAT(g, "Lowest indoor temperature C", celsius(g.TempLow));
    DBG_INT(g, "  month", g.Month);
    DBG_INT(g, "  day", g.Day);
    DBG_INT(g, "  hour", g.Hour);
    // The thermal balance keeps Temperature as the running mean itself.
    if (g.Hours > 0) DBG_FLOAT(g, "Average indoor temperature F", g.Temperature);
    DBG_INT(g, "for Total Hours (includes warmup)", g.Hours);
    DBG_FLOAT(g, "Peak heating Btu/h", g.PeakHeat);
    DBG_FLOAT(g, "Peak heating kW", g.PeakHeat / 3412.0f);
    DBG_INT(g, "  month", g.MonPkHeat);
    DBG_INT(g, "  day", g.DayPkHeat);
    DBG_INT(g, "  hour", g.HourPkHeat);
    DBG_FLOAT(g, "Peak cooling Btu/h", g.PeakCool);
    DBG_FLOAT(g, "Peak cooling kW", g.PeakCool / 3412.0f);
    DBG_INT(g, "  month", g.MonPkCool);
    DBG_INT(g, "  day", g.DayPkCool);
    DBG_INT(g, "  hour", g.HourPkCool);
    DBG_PRINT(g, "   this does not include Latent plus Sweat");
    // The floor area was checked positive before any hour ran.
    const float perArea = g.AreaT > 0.0f ? g.AreaT * 1000.0f : 1.0f;
    DBG_FLOAT(g, "HeatingTotal check", run.HeatingTotal / perArea);
    DBG_FLOAT(g, "CoolingTotal check", run.CoolingTotal / perArea);
    DBG_INT(g, "hours simulated", run.hoursSimulated);
    for (int m = 1; m <= 6; ++m) DBG_FLOAT(g, "PV(m,1)", g.PV(m, 1));
}

}  // namespace

void CALCS_END(RunState& g, CalcsRun& run, EndFrom from) {
    const int s = g.idnum1;
    EndFrom step = from;

    if (step == EndFrom::Months) {
        traceHours(g);
        tellStandardDesignSystems(g);
        if (g.Strategy(row::Photovoltaics, s) != 0.0f || s <= 2) PVCALC(g);
        if (!g.nflag(flag::ModelsRanOk)) {
            DBG_PRINT(g, "error in PVcalc");
            step = EndFrom::ErrorTest;
        } else {
            DBG_PRINT(g, "call PVCALC ran OK: climatefilename below");
            // A run on a climate-zone file never names one: the name is still
            // the zero bytes it started as, which have no place in a text log.
            const std::string_view name = g.ClimateFileName.view();
            DBG_PRINT(g, name.substr(0, name.find('\0')));
            SDHWCALC(g);
            if (!g.nflag(flag::ModelsRanOk)) {
                DBG_PRINT(g, "Error in SDHWCALC");
                step = EndFrom::ErrorTest;
            } else {
                step = EndFrom::Costs;
            }
        }
    }

    if (step == EndFrom::Costs) {
        if (!(g.nflag(flag::PlotMeasuredOnly) && g.nflag(flag::NoGasInZip) && g.nflag(flag::FuelIncompatible))) COST(g);
        if (isFullYear(g)) {
            if (g.Strategy(row::CombinationMarker, s) < 2.0f) tellMonthsLeftOut(g);
            for (int m = 1; m <= 12; ++m) {
                if (g.MOMIT(m) >= 0) continue;
                DBG_INT(g, "MOMIT out MONTHx 2080 CALCS", m);
                clearResults(g, m);
            }
        }
        closeWeather(g);
        if (!g.nflag(flag::PlotMeasuredOnly)) {
            const bool combination = g.Strategy(row::CombinationMarker, s) >= 2.0f;
            g.Sumary(sum::DaysAnalysed, s) = combination ? 0.0f : float(run.daysSimulated);
            PEAKS(g);
            BPTEMP(g);
            SUMUP(g);
            CALBEP(g);
            CALPOLL(g);
            g.nflag(flag::ClimateRanOk) = true;
        }
        step = EndFrom::Files;
    }

    if (step == EndFrom::Files) {
        AADISK(g, 1);
        if (g.nflag(flag::ForFrontEnd)) BARCHT3D(g);
        KEEP1(g);
        if (g.nflag(flag::FuelIncompatible) || !g.nflag(flag::ModelsRanOk)) {
            step = EndFrom::ErrorTest;
        } else {
            g.nflag(flag::KernelRanOk) = true;
            DBG_PRINT(g, "NFLAG(51)=T in Calcs 1908: no errors");
            if (isSmallBuilding(g)) KEEPSCHED(g);
            step = EndFrom::ClimateError;
        }
    }

    if (step == EndFrom::ClimateError) {
        if (g.nflag(flag::ClimateRanOk)) {
            if (!g.nflag(flag::PlotMeasuredOnly)) findMembership(g);
        } else {
            g.nflag(flag::ClimateRanOk) = false;
            traceClimateError(g, run);
            g.nflag(flag::MeasuredWeather) = false;
            g.nflag(flag::PlotMeasuredOnly) = false;
            g.itemy = 42;
        }
        closing(g, run);
    }

    if (failed(g)) errorEnd(g);
    traceRunFigures(g, run);
    g.nflag(flag::RecalculateCombinations) = true;
    DBG_PRINT(g, "nflag(64) Recalc Combo popup hardcoded to true");
    DBG_OUT(g, "CALCS");
}

void CALCS(RunState& g) {
    CalcsRun run;
    if (g.idnum1 < 1 || g.idnum1 > 9) {
        // Only a scheme with a design-record column can be simulated.
        DBG_INT(g, "CALCS: no design record for scheme", g.idnum1);
        return;
    }
    CALCS_END(g, run, simulateHours(g, run));
}

}  // namespace znk
