// Solar water heating set-up and results: sizing, defaults, the auxiliary
// arrangement, the hour-by-month tables, and a year on the real weather of a
// sunny and a foggy coastal climate zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "costs/Costs.hpp"
#include "costs/PVWEATHER.hpp"
#include "costs/SDHWCALC.hpp"
#include "support/EpwYear.hpp"
#include "support/KernelFixture.hpp"
#include "support/SharedData.hpp"

namespace znk::test {
namespace {

constexpr double kRho = 994, kCp = 4.182, kGal = 3.7854;

using Epw = EpwYear;

// The reference year of zone 15, or of zone 1 for any other zone, read once.
::testing::AssertionResult zone(int z, const Epw*& y) {
    y = nullptr;
    std::filesystem::path path;
    if (auto there = sharedDataFile(z == 15 ? "weather/zones/CZ15.epw" : "weather/zones/CZ01.epw", path); !there)
        return there;
    if (z == 15) {
        static const Epw cz15 = readEpwYear(path.string());
        y = &cz15;
    } else {
        static const Epw cz01 = readEpwYear(path.string());
        y = &cz01;
    }
    return ::testing::AssertionSuccess();
}

class SdhwCalc : public KernelFixture {
protected:
    SdhwCalc() {
        // A house (scheme 3) with the optimum solar system ahead of its gas
        // water heater, a whole-year run.
        g->idnum1 = 3;
        g->nflag(24) = false;
        g->nflag(38) = true;
        g->nflag(54) = true;
        g->Strategy(41, 3) = 1;
        g->WHtype = 1;
        g->people = 3;
        g->sEF(2) = 0.67f;
        g->slat = 38;
        g->slon = -121;
        g->TMzoneI = -8;
        g->TempLine = 12;
    }
    // The zone's weather into the year-long arrays, hours [first, last] from
    // the file's hours starting at from.
    ::testing::AssertionResult weather(int z, int first = 1, int last = 8760, int from = 1) {
        const Epw* year = nullptr;
        if (auto loaded = zone(z, year); !loaded) return loaded;
        const Epw& y = *year;
        if (y.tdb.size() != 8760u) return ::testing::AssertionFailure() << y.tdb.size() << " hours, not 8760";
        g->slat = float(y.lat);
        g->slon = float(y.lon);
        g->TMzoneI = y.tz;
        g->TempLine = z;
        for (int t = first; t <= last; ++t) {
            const std::size_t k = std::size_t(from + t - first - 1);
            g->tAmb(t) = y.tdb[k];
            g->totHoriz(t) = y.ghi[k];
            g->drctNormal(t) = y.dni[k];
            g->wndSpd(t) = y.wind[k];
        }
        return ::testing::AssertionSuccess();
    }
    // Water-heating energy of the year from the hour-by-month table, Btu.
    double yearlyWHener() const {
        double sum = 0;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) sum += g->WHener(h, m) * g->ndays(m);
        return sum;
    }
    // The hourly model alone on the year-long weather, hours [first, last].
    std::unique_ptr<SdhwSeries> model(SdhwSystem& sys, int first, int last) {
        sys.simStart = first;
        sys.simEnd = last;
        auto beam = std::make_unique<SdhwYear>(), horiz = std::make_unique<SdhwYear>();
        for (int t = first; t <= last; ++t) {
            (*beam)(t) = g->drctNormal(t) * 3.6;
            (*horiz)(t) = g->totHoriz(t) * 3.6;
        }
        const SdhwWeather w{SdhwHours(*beam), SdhwHours(*horiz), SdhwHours(g->tAmb), SdhwHours(g->wndSpd)};
        auto o = std::make_unique<SdhwSeries>();
        int status = 0;
        FixedText<1000> text;
        SDHWMAIN(*g, sys, w, *o, status, text);
        EXPECT_EQ(status, 0);
        return o;
    }
    double mainsC(int m) const { return (g->GroundTemp(m, g->TempLine) - 32.0) * 5 / 9; }
};

TEST_F(SdhwCalc, ResidentialOptimumCountTruncates) {
    auto sys = std::make_unique<SdhwSystem>();
    ASSERT_TRUE(SDHWSETUP(*g, *sys));
    // 1.25 x 49.4 / (10.67 x 1.93) = 2.9986: two collectors.
    EXPECT_EQ(g->sQty(2), 2.0f);
    EXPECT_EQ(sys->nColls, 2);
    EXPECT_FLOAT_EQ(float(sys->collArea), 1.93f);
    EXPECT_EQ(sys->AuxType, 5);  // gas auxiliary tank after the solar tank
    EXPECT_EQ(g->sCONTROL(2), 5);
    EXPECT_EQ(g->sNTank(2), 2);
}

// The optimum count takes the collector area and energy factor the system
// runs with: a missing one is its default, never a division by zero.
TEST_F(SdhwCalc, OptimumCountAfterDefaults) {
    struct Case {
        bool small;
        int whType;
        float area, ef;
        float qty;
    } cases[] = {
        {false, 0, 0, 0.67f, 2},  // no water-heater defaults apply with type 0
        {false, 0, 1.93f, 0, 2},
        {false, 0, 0, 0, 2},
        {false, 0, -1, -1, 2},
        {false, 1, 0, 0, 2},
        // Small building: 1.25 x 100 x 0.5 / (10.67 x 1.93) = 3.035, x 1 -> 3.
        {true, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + " " + std::to_string(c.ef));
        auto st = freshState();
        RunState& s = *st;
        s.idnum1 = 3;
        s.Strategy(41, 3) = 1;
        s.nflag(24) = c.small;
        s.WHtype = c.whType;
        s.sAreaC(2) = c.area;
        s.sEF(2) = c.ef;
        s.sGPD(2) = c.small ? 100.0f : 49.4f;
        s.ntype = 1;
        for (int h = 1; h <= 24; ++h) s.Schedules(h, 5, 1) = 50;
        auto sys = std::make_unique<SdhwSystem>();
        SDHWSETUP(s, *sys);
        EXPECT_TRUE(std::isfinite(s.sQty(2)));
        EXPECT_EQ(s.sQty(2), c.qty);
        EXPECT_TRUE(std::isfinite(s.sHEIGHT(2)));
    }
}

// A count that comes out below zero (a small building's optimum from a
// schedule of negative use, or a count the scheme holds) leaves the water
// heater of the scheme without collectors, not the arrangement the scheme
// happened to hold.
TEST_F(SdhwCalc, NegativeCountIsAWaterHeaterWithoutCollectors) {
    struct Case {
        const char* name;
        bool small;
        float S41, qty;
        int whType;
        int AuxType, nTank;  // of a heater of this type without collectors
    } cases[] = {
        // A row 41 between 0 and 1 no longer keeps a count the scheme holds
        // (it takes the error end): a count below zero comes of the optimum.
        {"small building optimum, electric", true, 1, 0, 2, 6, 1},
        {"small building optimum, in-line gas", true, 1, 0, 5, 3, 0},
        {"small building optimum, gas", true, 1, 0, 1, 7, 1},
        {"small building optimum, heat pump", true, 1, 0, 7, 6, 1},
    };
    for (const Case& c : cases)
        for (int stored : {0, -1, 4}) {
            SCOPED_TRACE(std::string(c.name) + ", arrangement held " + std::to_string(stored));
            auto st = freshState();
            RunState& s = *st;
            s.idnum1 = 3;
            s.nflag(24) = c.small;
            s.Strategy(41, 3) = c.S41;
            s.WHtype = c.whType;
            s.sQty(2) = c.qty;
            s.sNTank(2) = 2;
            s.sCONTROL(2) = stored;
            s.sGPD(2) = 200;
            s.ntype = 1;
            for (int h = 1; h <= 24; ++h) s.Schedules(h, 5, 1) = -50;
            auto sys = std::make_unique<SdhwSystem>();
            ASSERT_TRUE(SDHWSETUP(s, *sys));
            EXPECT_LT(s.sQty(2), 0.0f);
            EXPECT_EQ(sys->AuxType, c.AuxType);
            EXPECT_EQ(s.sCONTROL(2), c.AuxType);
            EXPECT_EQ(s.sNTank(2), c.nTank);
            EXPECT_EQ(sys->collArea, 0.0);
            EXPECT_EQ(sys->nColls, 0);
        }
}

TEST_F(SdhwCalc, UserCountRoundsUpFromPointOne) {
    g->Strategy(41, 3) = -2.3f;
    g->Strategy(50, 3) = -9;
    auto sys = std::make_unique<SdhwSystem>();
    ASSERT_TRUE(SDHWSETUP(*g, *sys));
    EXPECT_FLOAT_EQ(g->sQty(2), 2.3f);
    EXPECT_EQ(sys->nColls, 3);
    EXPECT_EQ(g->Strategy(50, 3), 0.0f);
}

TEST_F(SdhwCalc, SmallBuildingTankIsNextFiftyGallons) {
    // A use far past any building saturates the count of fifty-gallon steps
    // (2147483647 of them); it must not wrap round to a tank of no volume.
    for (auto [gpd, tank] :
         {std::pair{100.0f, 150.0f}, std::pair{99.99f, 100.0f}, std::pair{1e30f, float(2147483647.0 * 50)}}) {
        auto st = freshState();
        st->ntype = 3;
        st->idnum1 = 3;
        st->nflag(24) = true;
        st->Strategy(41, 3) = 1;
        st->WHtype = 1;
        st->sGPD(2) = gpd;
        auto sys = std::make_unique<SdhwSystem>();
        SDHWSETUP(*st, *sys);
        EXPECT_EQ(st->ssVTank(2), tank) << gpd;
    }
}

// A small building whose type has no schedule takes the house's profile: a
// day's use of 1.002 x 100 gallons, 1.25 x 100.2 / (10.67 x 1.93) = 6.08.
TEST_F(SdhwCalc, SmallBuildingWithoutTypeUsesTheHouseProfile) {
    g->nflag(24) = true;
    g->ntype = 0;
    g->sGPD(2) = 100;
    auto sys = std::make_unique<SdhwSystem>();
    ASSERT_TRUE(SDHWSETUP(*g, *sys));
    EXPECT_EQ(g->sQty(2), 6.0f);
    EXPECT_NEAR(sys->fHourly(8), 0.107 * 24, 1e-6);
}

// A collector count of zero with zero width must not leave an infinite height.
TEST_F(SdhwCalc, HeightWithoutWidthStaysFinite) {
    g->Strategy(41, 3) = 0;
    g->sWIDTH(2) = 0;
    auto sys = std::make_unique<SdhwSystem>();
    SDHWSETUP(*g, *sys);
    EXPECT_TRUE(std::isfinite(g->sHEIGHT(2)));
    EXPECT_EQ(sys->collArea, 0.0);
}

TEST_F(SdhwCalc, NoWaterHeaterSkipsTheModel) {
    g->Strategy(41, 3) = 0;
    g->WHtype = 0;
    g->Sumary(64, 3) = 5;
    g->WHener(8, 1) = 9;
    SDHWCALC(*g);
    EXPECT_EQ(g->Sumary(64, 3), 0.0f);
    EXPECT_EQ(g->WHener(8, 1), 9.0f);
    EXPECT_TRUE(g->nflag(54));
}

TEST_F(SdhwCalc, FailedPhotovoltaicStepLeavesResults) {
    ASSERT_TRUE(weather(12));
    g->nflag(54) = false;
    g->SHW(12, 6) = 4;
    SDHWCALC(*g);
    EXPECT_EQ(g->SHW(12, 6), 4.0f);
    EXPECT_FALSE(g->nflag(54));
}

// The code-minimum and efficient schemes heat water with gas alone, whatever
// the solar option says; no solar savings.
TEST_F(SdhwCalc, ReferenceSchemesHaveNoSolar) {
    ASSERT_TRUE(weather(15));
    g->idnum1 = 1;
    g->Strategy(41, 1) = 1;
    g->WHtype = 2;
    SDHWCALC(*g);
    EXPECT_EQ(g->WHtype, 1);
    EXPECT_EQ(g->sCONTROL(2), 7);
    EXPECT_EQ(g->Sumary(64, 1), 0.0f);
    EXPECT_EQ(g->Sumary(74, 1), 0.0f);
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 24; ++h) ASSERT_EQ(g->SHW(h, m), 0.0f);
    EXPECT_GT(yearlyWHener(), 0);
}

// Their plain water heater burns the fuel the scheme is billed for: a
// propane or oil scheme 1 or 2 simulates a storage heater of that fuel (line
// 1613 at 3 or 4, its fuel code 4 or 3 on line 1770), the same model as the
// gas heater, so the same water heating energy, which the bill then prices
// at that fuel. It was a gas heater beside a propane or oil bill, which
// counted none of it.
TEST_F(SdhwCalc, ReferenceSchemesHeatWaterWithTheirOwnFuel) {
    ASSERT_TRUE(weather(15));
    struct Case {
        float fuelType;
        int WHtype, fuelCode;
    };
    double gasEnergy = -1;
    for (const Case& c : {Case{0, 1, 1}, Case{2, 3, 4}, Case{3, 4, 3}, Case{10, 1, 1}}) {
        SCOPED_TRACE("fuel type " + std::to_string(c.fuelType));
        ASSERT_TRUE(weather(15));
        g->idnum1 = 2;
        g->Strategy(41, 2) = 0;
        g->nflag(54) = true;
        g->FuelType = c.fuelType;
        g->WHtype = 2;  // line 1613 as typed: not what schemes 1 and 2 simulate
        SDHWCALC(*g);
        EXPECT_EQ(g->WHtype, c.WHtype);
        EXPECT_EQ(g->SAfuelType(2), c.fuelCode);
        EXPECT_EQ(g->sCONTROL(2), 7);
        const double energy = yearlyWHener();
        EXPECT_GT(energy, 0);
        if (gasEnergy < 0) gasEnergy = energy;
        EXPECT_EQ(energy, gasEnergy);
    }
}

// A plain gas water heater: its year is the draw lifted from the mains to the
// set point plus the standby loss, worked out here by hand from the day's
// use (49.4 gallons; the hourly shares sum to 1.002).
TEST_F(SdhwCalc, PlainGasWaterHeaterYear) {
    ASSERT_TRUE(weather(12));
    g->Strategy(41, 3) = 0;
    SDHWCALC(*g);
    ASSERT_TRUE(g->nflag(54));
    EXPECT_EQ(g->sCONTROL(2), 7);
    EXPECT_EQ(g->Sumary(64, 3), 0.0f);
    const double tSet = (135 - 32) * 5.0 / 9, tEnv = (67.5 - 32) * 5.0 / 9;
    const double litres = 49.4 * kGal * 1.002;
    double kJ = 0;
    for (int m = 1; m <= 12; ++m) {
        const double draw = litres / 1000 * kRho * kCp * (tSet - mainsC(m));
        const double standby = 3.5 * 3.6 * 24 * (tSet - tEnv);
        kJ += g->ndays(m) * (draw + standby);
    }
    EXPECT_NEAR(yearlyWHener(), kJ * 0.94782, 1e-4 * kJ);
    // Most of the year's energy is the draw, not the standby.
    EXPECT_GT(kJ, 13e6);
}

TEST_F(SdhwCalc, WeatherStaysScaled) {
    ASSERT_TRUE(weather(15));
    const double beam = g->drctNormal(4500), horiz = g->totHoriz(4500);
    ASSERT_GT(beam, 0);
    SDHWCALC(*g);
    EXPECT_DOUBLE_EQ(g->drctNormal(4500), beam * 3.6);
    EXPECT_DOUBLE_EQ(g->totHoriz(4500), horiz * 3.6);
}

TEST_F(SdhwCalc, MissingMainsColumnUsesTheClimateZone) {
    ASSERT_TRUE(weather(15));
    g->TempLine = 0;
    g->ceczone = 15;
    auto sys = std::make_unique<SdhwSystem>();
    ASSERT_TRUE(SDHWSETUP(*g, *sys));
    EXPECT_NEAR(sys->tMains(7), (g->GroundTemp(7, 15) - 32.0) * 5 / 9, 1e-5);
}

// The model's debug dump goes beside the trace log, and only while tracing.
TEST_F(SdhwCalc, DebugDumpOnlyWhileTracing) {
    ASSERT_TRUE(weather(15));
    const std::string dump = file("datadump.txt");
    SDHWCALC(*g);
    EXPECT_FALSE(std::filesystem::exists(dump));
    auto st = freshState();
    std::swap(g, st);
    g->idnum1 = 3;
    g->nflag(38) = true;
    g->nflag(54) = true;
    g->nflag(90) = true;
    ASSERT_TRUE(weather(15));
    SDHWCALC(*g);
    std::ifstream in(dump);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, " VARN DataDump: from Subroutine SDHWMAIN\r");
}

// The time zone and longitude go to the sun as the weather file gives them
// (both negative west): the beam on the horizontal the sun then gives, hour
// by hour over a real year, matches the file's own global minus diffuse, in
// the mornings and the afternoons apart. A wrong sign of either moves the sun
// by hours.
TEST_F(SdhwCalc, SolarTimeFromTheWeatherFilesTimeZone) {
    for (int z : {15, 1}) {
        SCOPED_TRACE(z);
        const Epw* year = nullptr;
        ASSERT_TRUE(zone(z, year));
        const Epw& y = *year;
        ASSERT_TRUE(weather(z));
        auto sys = std::make_unique<SdhwSystem>();
        ASSERT_TRUE(SDHWSETUP(*g, *sys));
        auto ratio = [&](int tmzone, double longitude, bool morning) {
            double model = 0, file = 0;
            for (int t = 1; t <= 8760; ++t) {
                const int h = (t - 1) % 24 + 1;
                if ((h <= 12) != morning) continue;
                const std::size_t k = std::size_t(t - 1);
                double GT, Gb, Gd, Gg, theta, thetaZ, S;
                GETWEATH(*g, y.dni[k] * 3.6, y.ghi[k] * 3.6, sys->latitude, longitude, tmzone, 1, 0, 0, t, 0.2, GT, Gb,
                         Gd, Gg, theta, thetaZ, S);
                model += y.dni[k] * std::cos(thetaZ * 3.14159265358979 / 180);
                file += y.ghi[k] - y.dhi[k];
            }
            return model / file;
        };
        EXPECT_EQ(sys->tmzone, -8);
        EXPECT_NEAR(sys->longitude, -y.lon, 1e-4);
        for (bool morning : {true, false}) {
            EXPECT_NEAR(ratio(sys->tmzone, sys->longitude, morning), 1.0, 0.05) << morning;
            // The opposite sign of the time zone puts the sun hours away.
            EXPECT_LT(ratio(-sys->tmzone, sys->longitude, morning), 0.5) << morning;
        }
    }
}

// Over a year on real weather the system's energy balances: solar heat
// collected and auxiliary heat equal the hot water drawn (worked out here
// from the day's use, the profile and the mains temperatures), the tank
// losses and the heat dumped at the maximum temperature, the solar tank's
// change of stored heat aside.
TEST_F(SdhwCalc, YearEnergyBalanceCloses) {
    for (int z : {15, 1}) {
        SCOPED_TRACE(z);
        ASSERT_TRUE(weather(z));
        g->Strategy(41, 3) = -3;  // three collectors: some summer hours dump
        auto sys = std::make_unique<SdhwSystem>();
        ASSERT_TRUE(SDHWSETUP(*g, *sys));
        const auto o = model(*sys, 1, 8760);

        double solar = 0, aux = 0, tank = 0, auxLoss = 0, dump = 0, drawn = 0;
        int t = 0;
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= g->ndays(m); ++d) {
                for (int h = 1; h <= 24; ++h) {
                    ++t;
                    solar += o->qSolar(t);
                    aux += o->qAux(t);
                    tank += o->qTank(t);
                    auxLoss += o->auxLoss(t);
                    dump += o->qDump(t);
                    const double litres = 49.4 * kGal * g->HWProfile(h);
                    drawn += litres / 1000 * kRho * kCp * (sys->tSet - mainsC(m));
                }
            }
        }
        const double in = solar + aux, out = drawn + tank + auxLoss + dump;
        EXPECT_NEAR(in, out, 0.01 * out);
        const double stored = kCp * o->mTank * (o->tTank(8760) - o->tTank(0));
        EXPECT_NEAR(in - out, stored, 1e-6 * out);
        if (z == 15) {
            EXPECT_GT(dump, 0);
        }
        EXPECT_GT(solar, 0.3 * out);
    }
}

// The solar savings fraction of the fixture system (the optimum design: two
// collectors of 1.93 sq m, 50-gallon solar tank ahead of a 50-gallon gas
// tank, 49.4 gallons a day at 135 F) against the same house's plain gas water
// heater: sunnier Palm Springs (zone 15) saves more than foggy Arcata (zone 1),
// and both lie within 0.25-0.80 (the auxiliary tank's standby loss alone
// keeps it below about 0.75).
TEST_F(SdhwCalc, SunnyZoneSavesMoreThanFoggyCoast) {
    double savings[2] = {};
    int k = 0;
    for (int z : {15, 1}) {
        SCOPED_TRACE(z);
        double energy[2] = {};
        for (int solar : {0, 1}) {
            auto st = freshState();
            std::swap(g, st);
            g->idnum1 = 3;
            g->nflag(38) = true;
            g->nflag(54) = true;
            g->Strategy(41, 3) = float(solar);
            g->WHtype = 1;
            g->people = 3;
            g->sEF(2) = 0.67f;
            ASSERT_TRUE(weather(z));
            SDHWCALC(*g);
            ASSERT_TRUE(g->nflag(54));
            energy[solar] = yearlyWHener();
            if (solar) {
                EXPECT_EQ(g->sQty(2), 2.0f);
                // The fuel saved is the solar heat collected, in therms.
                EXPECT_GT(g->Sumary(64, 3), 0.0f);
            }
        }
        savings[k] = 1 - energy[1] / energy[0];
        std::printf("zone %d: gas %.0f -> %.0f therms, solar savings fraction %.3f\n", z, energy[0] / 1e5,
                    energy[1] / 1e5, savings[k]);
        EXPECT_GE(savings[k], 0.25);
        EXPECT_LE(savings[k], 0.80);
        ++k;
    }
    EXPECT_GT(savings[0], savings[1] + 0.05);
}

// In a twelve-day run each stored day is its month's typical day: the sun
// and the mains temperature are those of its own date, so the model gives
// the same hours as a whole-year run on that date.
TEST_F(SdhwCalc, TwelveDayRunDatesEachTypicalDay) {
    const Epw* zone15 = nullptr;
    ASSERT_TRUE(zone(15, zone15));
    const int june15 = g->monthStartHour(6) + 14 * 24 + 1;  // hour 1 of June 15
    auto runDay = [&](bool fullYear, int first) {
        g->nflag(38) = fullYear;
        g->skpday = 0;
        for (int j = 1; j <= 12; ++j) {
            g->tmon(j) = j;
            g->tday(j) = 15;
        }
        EXPECT_TRUE(weather(15, first, first + 23, june15));
        auto sys = std::make_unique<SdhwSystem>();
        EXPECT_TRUE(SDHWSETUP(*g, *sys));
        const auto o = model(*sys, first, first + 23);
        std::vector<double> q;
        for (int t = first; t <= first + 23; ++t) {
            q.push_back(o->qSolar(t));
            q.push_back(o->TotDraw(t));
        }
        return q;
    };
    const std::vector<double> year = runDay(true, june15);
    const std::vector<double> typical = runDay(false, 5 * 24 + 1);  // the sixth stored day
    ASSERT_EQ(year.size(), typical.size());
    double sum = 0;
    for (std::size_t i = 0; i < year.size(); ++i) {
        EXPECT_NEAR(typical[i], year[i], 1e-9 * (1 + year[i])) << i;
        sum += year[i];
    }
    EXPECT_GT(sum, 0);
}

// A twelve-day run assigns each typical day's hours to its month, with that
// month's sunlit fraction of the collectors.
TEST_F(SdhwCalc, TwelveDayTablesTakeTheTypicalMonth) {
    g->nflag(38) = false;
    g->skpday = 0;
    for (int j = 1; j <= 12; ++j) {
        g->tmon(j) = j;
        g->tday(j) = 15;
        const int from = g->monthStartHour(j) + 14 * 24 + 1;
        ASSERT_TRUE(weather(15, (j - 1) * 24 + 1, j * 24, from));
    }
    for (int h = 1; h <= 24; ++h) g->SunLitCHM(2, h, 6) = 0;  // June's collectors shaded
    SDHWCALC(*g);
    ASSERT_TRUE(g->nflag(54));
    double june = 0, july = 0, january = 0;
    for (int h = 1; h <= 24; ++h) {
        june += g->SHW(h, 6);
        july += g->SHW(h, 7);
        january += g->SHW(h, 1);
        EXPECT_GT(g->WHener(h, 6), 0.0f) << h;
    }
    EXPECT_EQ(june, 0.0);
    EXPECT_GT(july, 0.0);
    EXPECT_GT(january, 0.0);
}

}  // namespace
}  // namespace znk::test
