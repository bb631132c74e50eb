#include "costs/SDHWCALC.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/Fortran.hpp"
#include "costs/Costs.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/TextFile.hpp"
#include "state/Names.hpp"
#include "state/PlainWaterHeater.hpp"

namespace znk {
using fortran::INT;
namespace {

constexpr double kLitresPerGallon = 3.7854;
constexpr double kBtuPerKJ = 0.94782;
constexpr double kWhPerKJ = 0.27778;

double toC(double f) { return (f - 32) * 5 / 9; }

bool electricAux(int AuxType) { return AuxType == 1 || AuxType == 2 || AuxType == 4 || AuxType == 6; }

// A non-positive value takes its default.
void orDefault(float& v, float d) {
    if (v <= 0) v = d;
}

// Water-heater inputs missing from the scheme take the built-in ones.
void waterHeaterDefaults(RunState& g) {
    if (!(g.WHtype > 0 || g.WHtype == -1)) return;
    float* fields[] = {&g.sEF(2),   &g.saVtank(2), &g.sInputRate(2), &g.sThermEff(2),
                       &g.sTset(2), &g.sTmax(2),   &g.sGPD(2),       &g.sTenv(2)};
    if (std::none_of(std::begin(fields), std::end(fields), [](const float* f) { return *f <= 0; })) return;
    DBG_PRINT(g, "WHtype Water Heater data input error");
    orDefault(g.sEF(2), g.dsEF(2));
    orDefault(g.saVtank(2), g.dsaVtank(2));
    orDefault(g.sInputRate(2), g.dsInputRate(2));
    orDefault(g.sThermEff(2), g.dsThermEff(2));
    orDefault(g.sTset(2), g.dsTset(2));
    orDefault(g.sTmax(2), g.dsTmax(2));
    orDefault(g.sGPD(2), isSmallBuilding(g) ? 99.99f : g.dsGPD(2));
    orDefault(g.sTenv(2), g.dsTenv(2));
}

// Collector and solar tank inputs of a system with collectors.
void collectorDefaults(RunState& g) {
    if (!(g.sQty(2) > 0 && g.sQty(2) < 10000)) return;
    const bool bad = g.sAreaC(2) <= 0 || g.sNTank(2) < 0 || g.ssEF(2) <= 0 || g.ssVTank(2) <= 0 || g.sFrTA(2) <= 0 ||
                     g.sFrUL(2) >= 0 || g.ssThermEff(2) <= 0 || g.sTset(2) <= 0 || g.sTmax(2) <= 0;
    if (!bad) return;
    DBG_FLOAT(g, "Solar Hot Water Design input error: sQty(2)", g.sQty(2));
    orDefault(g.sAreaC(2), g.dsAreaC(2));
    orDefault(g.ssAreaC(2), g.dsAreaC(2));
    orDefault(g.sWIDTH(2), g.dsWIDTH(2));
    orDefault(g.sTILT(2), g.slat);
    orDefault(g.ssEF(2), g.dssEF(2));
    orDefault(g.ssVTank(2), g.dssVTank(2));
    orDefault(g.sFrTA(2), g.dsFrTA(2));
    // The loss slope is stored negative: a valid one is replaced as well.
    if (g.sFrUL(2) <= 0) g.sFrUL(2) = g.dsFrUL(2);
    orDefault(g.ssThermEff(2), g.dssThermEff(2));
    orDefault(g.sTset(2), g.dsTset(2));
    orDefault(g.sTmax(2), g.dsTmax(2));
    if (g.sNTank(2) < 1) g.sNTank(2) = g.dsNTank(2);
}

// The optimum number of collectors for the day's hot water. The area and
// energy factor are those the system will run with, defaults included.
int optimumCount(RunState& g, float GPDt, float dailyFrac) {
    const float areaC = g.sAreaC(2) > 0 ? g.sAreaC(2) : g.dsAreaC(2);
    const float ef = g.sEF(2) > 0 ? g.sEF(2) : g.dsEF(2);
    int nColls = 0;
    if (!isSmallBuilding(g)) {
        g.sQty(2) = 1.25f * g.sGPD(2) / (10.67f * areaC);
        g.sQty(2) = g.sQty(2) * (0.67f / ef);
        nColls = std::max(INT(g.sQty(2)), 1);
    } else {
        g.sQty(2) = 1.25f * GPDt * dailyFrac / (10.67f * areaC);
        g.sQty(2) = g.sQty(2) * (ef / 0.67f);
        g.sQty(2) = g.sQty(2) * (ef / 0.67f);
        nColls = INT(g.sQty(2) + 0.5f);
    }
    g.sQty(2) = float(nColls);
    return nColls;
}

// The built-in collector and tank of the optimum design.
void optimumDesign(RunState& g) {
    g.sTILT(2) = g.slat;
    g.sFacing(2) = 0;
    g.sAreaC(2) = g.dsAreaC(2);
    g.ssAreaC(2) = g.dsAreaC(2);
    g.sWIDTH(2) = g.dsWIDTH(2);
    g.sHEIGHT(2) = g.dsAreaC(2) / g.dsWIDTH(2);
    g.sFrTA(2) = g.dsFrTA(2);
    g.sFrUL(2) = g.dsFrUL(2);
    g.sNTank(2) = g.dsNTank(2);
    g.ssVTank(2) = g.dssVTank(2);
    g.ssEF(2) = g.dssEF(2);
    g.ssThermEff(2) = g.dssThermEff(2);
    g.sTset(2) = g.dsTset(2);
    g.sTmax(2) = g.dsTmax(2);
}

struct Tanks {
    int AuxType = 0;
    float vTankG = 0, vAuxG = 0;
};

void setArrangement(RunState& g, Tanks& k, int nTank, int aux, int fuel) {
    g.sNTank(2) = nTank;
    k.AuxType = aux;
    g.SAfuelType(2) = fuel;
}

// How the auxiliary heater sits with the solar tank, by water-heater type.
void arrangeWithCollectors(RunState& g, Tanks& k) {
    const int wh = g.WHtype;
    auto set = [&](int nTank, int aux, int fuel) { setArrangement(g, k, nTank, aux, fuel); };
    if (wh == 1) {
        set(2, 5, 1);
    } else if (wh == 2) {
        g.SAfuelType(2) = 2;
        if (g.sNTank(2) >= 2) k.AuxType = 4;
        if (g.sNTank(2) == 1 && !g.nflag(flag::HasSolarWater)) {
            // One electric tank becomes a solar tank ahead of an auxiliary one.
            g.sNTank(2) = 2;
            k.AuxType = 4;
            g.nflag(flag::HasSolarWater) = true;
        } else if (!(k.AuxType == 4 && g.sNTank(2) == 2)) {
            g.nflag(flag::HasSolarWater) = false;
        }
        if (g.sNTank(2) == 1) {
            if (k.vTankG <= 0) {
                k.vTankG = k.vAuxG;
            } else {
                k.vAuxG = k.vTankG;
            }
        }
    } else if (wh == 3) {
        set(2, 5, 4);
    } else if (wh == 4) {
        set(2, 5, 3);
    } else if (wh == 5) {
        set(0, 3, 1);
        k.vAuxG = 1;
    } else if (wh == 6) {
        set(0, 2, g.SAfuelType(2));
        k.vAuxG = 1;
    } else if (wh >= 7) {
        set(1, 1, 2);
        if (g.sEF(2) < 1) g.sEF(2) = 2;
    } else {
        set(g.sNTank(2), 0, 0);
    }
}

void arrangeWithoutCollectors(RunState& g, Tanks& k) {
    const int wh = g.WHtype;
    auto set = [&](int nTank, int aux, int fuel) { setArrangement(g, k, nTank, aux, fuel); };
    if (wh == 1) {
        set(1, 7, 1);
    } else if (wh == 2) {
        set(1, 6, 2);
    } else if (wh == 3) {
        set(1, 7, 4);
    } else if (wh == 4) {
        set(1, 7, 3);
    } else if (wh == 5) {
        set(0, 3, 1);
        k.vAuxG = 1;
    } else if (wh == 6) {
        set(0, 2, 2);
        k.vAuxG = 1;
    } else if (wh >= 7) {
        set(1, 6, 2);
        if (g.sEF(2) < 1) g.sEF(2) = 2;
    } else {
        set(0, 0, g.SAfuelType(2));
    }
}

// A recovery efficiency given as a fraction is taken as the percent it means.
double recoveryFraction(float& thermEff) {
    if (thermEff < 1) thermEff = thermEff * 100;
    return thermEff / 100.0;
}

// Hourly hot-water use of the small building's type as full-rate fractions;
// a type outside the library takes the house's profile.
double smallHourly(RunState& g, int h) {
    if (g.ntype < 1 || g.ntype > 24) return g.HWProfile(h) * 24.0;
    return g.Schedules(h, 5, g.ntype) / 100.0;
}

// Column of the ground-temperature table for the mains water: the one in
// use, or the climate zone's when none is chosen.
int mainsColumn(RunState& g) {
    if (g.TempLine >= 1 && g.TempLine <= 18) return g.TempLine;
    return std::clamp(int(g.ceczone), 1, 16);
}

// The hour-by-month tables and the year's savings, hour by hour as the
// model hands them over. In a twelve-day run the j-th stored day is month
// j's typical day, and only the stored days' hours are kept.
class YearTables final : public SdhwSink {
public:
    YearTables(RunState& g, bool electric, double conv)
        : g_(g),
          id_(g.idnum1),
          electric_(electric),
          conv_(conv),
          fullYear_(isFullYear(g)),
          first_(g.skpday * 24 + 1),
          last_((g.skpday + 12) * 24) {}

    void hour(int t, const SdhwHour& x) override {
        RunState& g = g_;
        const int id = id_;
        // The date of hour t, the model's hours coming in order from hour 1.
        if (++h_ > 24) {
            h_ = 1;
            if (++d_ > g.ndays(m_)) {
                d_ = 1;
                ++m_;
            }
        }
        const int m = m_, h = h_;
        if (!fullYear_ && (t < first_ || t > last_)) return;
        const int mm = fullYear_ ? m : (t - first_) / 24 + 1;
        const double Qs = x.qSolar * g.SunLitCHM(2, h, mm);
        const double Qa = x.qFuel;
        if (fullYear_) {
            const double days = g.ndays(m);
            g.SHW(h, m) = g.SHW(h, m) + float(Qs * kBtuPerKJ / days);
            g.WHener(h, m) = g.WHener(h, m) + float(g.WHfactor * (Qa * kBtuPerKJ / days));
        } else {
            g.SHW(h, mm) = float(Qs * kBtuPerKJ);
            g.WHener(h, mm) = float(g.WHfactor * Qa * kBtuPerKJ);
        }
        if (electric_) {
            g.Sumary(sum::SolarWaterKWh, id) = g.Sumary(sum::SolarWaterKWh, id) + float(Qs * kWhPerKJ);
        } else {
            g.Sumary(sum::SolarWaterFuel, id) = g.Sumary(sum::SolarWaterFuel, id) + float(Qs * kBtuPerKJ);
        }
        g.Sumary(sum::ExcessSolarWater, id) = g.Sumary(sum::ExcessSolarWater, id) + float(conv_ * x.qDump / 1000);
    }

private:
    RunState& g_;
    const int id_;
    const bool electric_;
    const double conv_;
    const bool fullYear_;
    const int first_, last_;
    int m_ = 1, d_ = 1, h_ = 0;
};

// Design row 41 names no collectors, a count of them negated or the optimum
// number (1 or more); a value between -1 and 0 is none of these but a count
// written without its decimal point, which the formatted form reads with
// implied decimals (-2 as -0.0000002), and would round to no collector.
// Named, so that the user does not lose the collectors without a word. A
// value between 0 and 1 is no more the optimum than none (1 and 4 written
// without a point read 1e-07 and 4e-07) and ran with no solar water at all:
// named the same way.
std::string collectorRowBetweenTableValues(RunState& g, float s41) {
    char value[32];
    std::snprintf(value, sizeof value, "%.7g", double(s41));
    const int line = 3 + 200 * (g.idnum1 - 1) + 41;
    std::string what = "design row 41, the solar water heating";
    if (g.readmode == 2) what += " (line " + std::to_string(line) + " of stratf.dat)";
    const bool negative = s41 < 0;
    what += ", is " + std::string(value) +
            (negative ? ", between -1 and 0: neither a count of collectors (-1 and below) nor 0 (none)"
                      : ", between 0 and 1: neither 0 (none) nor the optimum number of collectors (1 or more)");
    // Only a value written without its point was given implied decimals.
    if (g.readmode == 2 && TEXT_REALWITHOUTPOINT(g, DIR_PATH(g, 2, "stratf.dat"), line))
        what += std::string(" (") + kImpliedDecimals +
                (negative ? ", so write two collectors as -2.0)" : ", so write the optimum as 1.0)");
    return what;
}

// The model's reason for refusing the system, with the value behind it.
std::string refusal(const RunState& g, const SdhwSystem& sys, const FixedText<1000>& text) {
    std::string why(text.trimmed());
    if (sys.AuxType < 1) return why + " " + std::to_string(sys.AuxType);
    char gallons[32];
    std::snprintf(gallons, sizeof gallons, " (%g gallons)", double(g.ssVTank(2)));
    return why + gallons;
}

}  // namespace

bool SDHWSETUP(RunState& g, SdhwSystem& sys) {
    const int id = g.idnum1;
    const bool small = isSmallBuilding(g);
    g.Sumary(sum::ExcessSolarWater, id) = 0;
    g.iwhenLo = 99953101;
    g.iwhenHi = 60124;

    waterHeaterDefaults(g);
    float GPDt = 0, dailyFrac = 0;
    if (small) {
        GPDt = g.sGPD(2);
        for (int h = 1; h <= 24; ++h) dailyFrac += float(smallHourly(g, h)) / 24;
    }

    // Number of collectors.
    const float S41 = g.Strategy(row::SolarWater, id);
    if (id > 2 && S41 > -1 && S41 < 1 && S41 != 0) {
        const std::string why = collectorRowBetweenTableValues(g, S41);
        DBG_ERROR(g, "SDHWCALC: " + why);
        RUN_FAILURE(g, flag::ModelsRanOk, "the solar water heating model did not run: " + why);
        g.nflag(flag::ModelsRanOk) = false;
        return false;
    }
    if (S41 >= 1) {
        optimumCount(g, GPDt, dailyFrac);
        if (g.Strategy(row::Photovoltaics, id) < -8) g.Strategy(row::Photovoltaics, id) = 0;
    } else if (S41 < 0) {
        g.sQty(2) = -S41;
        if (g.Strategy(row::Photovoltaics, id) < -8) g.Strategy(row::Photovoltaics, id) = 0;
    } else if (S41 == 0) {
        g.sQty(2) = 0;
    }
    DBG_FLOAT(g, "sQty(2)", g.sQty(2));

    collectorDefaults(g);
    g.sHEIGHT(2) = g.sAreaC(2) / (g.sWIDTH(2) > 0 ? g.sWIDTH(2) : g.dsWIDTH(2));
    if (S41 >= 1) optimumDesign(g);

    // Tanks and the auxiliary arrangement.
    Tanks k;
    k.AuxType = g.sCONTROL(2);
    k.vTankG = g.ssVTank(2) > 1 ? g.ssVTank(2) : g.dssVTank(2);
    if (small) {
        if (S41 >= 1 && ((g.WHtype >= 1 && g.WHtype <= 4) || g.WHtype == 7)) {
            // Counted in 64 bits: a day's use past the int range would wrap
            // the tank's gallons round to a negative volume.
            k.vTankG = float(std::int64_t{INT(GPDt / 50 + 1)} * 50);
        }
        g.ssVTank(2) = k.vTankG;
    }
    k.vAuxG = g.saVtank(2) > 1 ? g.saVtank(2) : g.dsaVtank(2);
    if (simulatesPlainWaterHeater(g)) {
        // The code-minimum and efficient designs heat water with a storage
        // heater alone, of the fuel the scheme is billed for: a gas heater
        // beside propane or oil would be counted by no bill.
        g.WHtype = plainWaterHeaterOfFuel(g.FuelType);
        g.SAfuelType(2) = plainWaterHeaterFuelCode(g.FuelType);
        k.AuxType = 7;
    }
    if (g.sQty(2) > 0) {
        if (id > 2) arrangeWithCollectors(g, k);
    } else {
        // A count below zero (a damaged scheme, or an optimum worked out from
        // a negative daily use) has no collectors to arrange; the water heater
        // is still there and is arranged as one without solar, never left to
        // whatever arrangement the scheme happened to hold.
        if (g.sQty(2) < 0) DBG_FLOAT(g, "Solar Hot Water collector count below 0 taken as none: sQty(2)", g.sQty(2));
        arrangeWithoutCollectors(g, k);
    }
    g.sCONTROL(2) = k.AuxType;
    g.ssVTank(2) = k.vTankG;
    g.saVtank(2) = k.vAuxG;
    DBG_INT(g, "AuxType", k.AuxType);
    if (k.AuxType == 0) {
        g.Sumary(sum::SolarWaterFuel, id) = 0;
        g.Sumary(sum::SolarWaterKWh, id) = 0;
        return false;
    }

    // The model's parameters.
    sys.AuxType = k.AuxType;
    sys.EF_aux = g.sEF(2);
    sys.RE_aux = recoveryFraction(g.sThermEff(2));
    sys.vAux = k.vAuxG * kLitresPerGallon;
    sys.P_W = g.sInputRate(2) * 3412.0;
    sys.EF = g.ssEF(2);
    sys.RE = recoveryFraction(g.ssThermEff(2));
    sys.vTank = k.vTankG * kLitresPerGallon;
    sys.P_Wtank = g.ssInputRate(2) * 1000.0;

    sys.collArea = g.sQty(2) > 0 ? g.sAreaC(2) : 0.0;
    sys.FrTA = g.sFrTA(2);
    sys.FrUL = std::fabs(g.sFrUL(2));
    sys.collSlope = g.sTILT(2);
    sys.collAz = g.sFacing(2);
    sys.latitude = g.slat;
    // Both as the weather file gives them: longitude east-positive (negated
    // here to west-positive) and the time zone negative west, so the standard
    // meridian -15 x tmzone is west-positive too.
    sys.longitude = -g.slon;
    if (g.TMzoneI < -24 || g.TMzoneI > 24) g.TMzoneI = 1;
    sys.tmzone = g.TMzoneI;
    sys.timeFlag = 1;
    sys.simStart = 1;
    sys.simEnd = 8760;
    sys.nColls = g.sQty(2) > 0 ? INT(g.sQty(2) + 0.9f) : 0;

    sys.tEnv = toC(g.sTenv(2));
    const double dailyLitres = g.sGPD(2) * kLitresPerGallon;
    const int col = mainsColumn(g);
    for (int m = 1; m <= 12; ++m) sys.tMains(m) = toC(g.GroundTemp(m, col));
    // The model draws fHourly x the daily use / 24 each hour: a profile of
    // full-rate fractions. The residential profile holds shares of the day's
    // use, which are 24 times that.
    for (int h = 1; h <= 24; ++h) {
        sys.fHourly(h) = small ? smallHourly(g, h) : g.HWProfile(h) * 24.0;
    }
    sys.nOccs = std::max(INT(g.people + 0.49999f), 1);
    sys.LPD = dailyLitres / sys.nOccs;
    sys.tSet = toC(g.sTset(2));
    sys.tMax = toC(g.sTmax(2));
    return true;
}

void SDHWCALC(RunState& g) {
    DBG_IN(g, "SDHWCALC");
    const int id = g.idnum1;
    auto sys = std::make_unique<SdhwSystem>();
    if (!SDHWSETUP(g, *sys)) {
        DBG_OUT(g, "SDHWCALC");
        return;
    }
    if (!g.nflag(flag::ModelsRanOk)) {
        DBG_OUT(g, "SDHWCALC");
        return;
    }
    const double conv = electricAux(sys->AuxType) ? kWhPerKJ : kBtuPerKJ;
    const bool electric = electricAux(sys->AuxType);

    g.nflag(flag::ModelsRanOk) = false;
    g.sIndex = 2;  // the system in hand: solar water
    g.SHW.fill(0);
    g.WHener.fill(0);
    for (int row : {sum::SolarWaterFuel, sum::SolarWaterKWh, sum::WaterHeaterFuel, sum::WaterHeaterKWh})
        g.Sumary(row, id) = 0;
    g.TimeStart = 1;
    g.TimeEnd = 8760;
    g.nflag(flag::HasSolarWater) = false;

    // Irradiance over the hour, kJ/sq m; the year's arrays keep this unit.
    for (int t = 1; t <= 8760; ++t) {
        g.drctNormal(t) = g.drctNormal(t) * 3.6;
        g.totHoriz(t) = g.totHoriz(t) * 3.6;
    }
    const SdhwWeather w{SdhwHours(g.drctNormal), SdhwHours(g.totHoriz), SdhwHours(g.tAmb), SdhwHours(g.wndSpd)};
    YearTables tables(g, electric, conv);
    SdhwTanks tanks;
    int status = 0;
    FixedText<1000> text;
    SDHWMAIN(g, *sys, w, tables, tanks, status, text);
    if (status != 0) {
        // A system the model cannot balance has no water-heating energy to
        // report: the run says why and ends in the error end, its flag down.
        const std::string why = refusal(g, *sys, text);
        DBG_ERROR(g, "SDHWCALC: " + why);
        RUN_FAILURE(g, flag::ModelsRanOk, "the solar water heating model refused the system: " + why);
        DBG_OUT(g, "SDHWCALC");
        return;
    }
    g.iwhen = 12 * 10000 + g.ndays(12) * 100 + 24;

    if (g.Sumary(sum::ExcessSolarWater, id) > 0) DBG_PRINT(g, "CAUTION Solar hot water system is OVERSIZED");
    if (electric) {
        g.Sumary(sum::SolarWaterKWh, id) = g.Sumary(sum::SolarWaterKWh, id) / 1000;
        g.Sumary(sum::SolarWaterFuel, id) = 0;
    } else {
        g.Sumary(sum::SolarWaterFuel, id) = g.Sumary(sum::SolarWaterFuel, id) / 100000;
        g.Sumary(sum::SolarWaterKWh, id) = 0;
    }
    DBG_FLOAT(g, "AFSHW Sumary(64)", g.Sumary(sum::SolarWaterFuel, id));
    DBG_FLOAT(g, "AESHW Sumary(74)", g.Sumary(sum::SolarWaterKWh, id));
    DBG_FLOAT(g, "SumDump Sumary(80)", g.Sumary(sum::ExcessSolarWater, id));
    g.nflag(flag::ModelsRanOk) = true;
    DBG_OUT(g, "SDHWCALC");
}

}  // namespace znk
