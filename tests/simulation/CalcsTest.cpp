// The simulation driver: warm-up, months and days, averaging, fuel checks.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "frame/CALCS.hpp"
#include "simulation/CALCS_RUN.hpp"
#include "simulation/TOTALS.hpp"
#include "simulation/CalcsSupport.hpp"

namespace znk {
namespace {

// runDayHours takes the cycle counter by reference and calls the hour callback once per hour.
// Starting from 288, the first day repeats hours 1 to 24 twelve times, which is 288 calls. Only
// the last pass sees the counter below 24, so exactly 24 hours are counted. The counter then rests
// at -2.
TEST(CalcsWarmUp, FirstDayRunsTwelvePassesAndCountsTheLast) {
    float cycle = 288.0f;
    std::vector<int> hours;
    int counted = 0;
    bool done = runDayHours(cycle, [&](int ihour) {
        hours.push_back(ihour);
        // The callback reads the counter while the hour is running, so testing cycle < 24
        // separates the warm-up passes from the pass whose results count.
        if (cycle < 24.0f) ++counted;
        return true;
    });
    EXPECT_TRUE(done);
    std::vector<int> expected;
    for (int pass = 1; pass <= 12; ++pass)
        for (int h = 1; h <= 24; ++h) expected.push_back(h);
    EXPECT_EQ(hours, expected);
    EXPECT_EQ(counted, 24);
    // -2 is the resting value that every later day starts from and returns to.
    EXPECT_EQ(cycle, -2.0f);

    // Every later day runs its 24 hours once, all counted.
    hours.clear();
    counted = 0;
    // Starting from -2, the same call makes a single pass of 24 hours, and all 24 are counted.
    runDayHours(cycle, [&](int ihour) {
        hours.push_back(ihour);
        if (cycle < 24.0f) ++counted;
        return true;
    });
    EXPECT_EQ(hours, std::vector<int>(expected.begin(), expected.begin() + 24));
    EXPECT_EQ(counted, 24);
}

// A false return ends the day at once. Hours 1 to 4 return true, hour 5 returns false because 5 <
// 5 fails, hour 6 is never called, and runDayHours reports false.
TEST(CalcsWarmUp, AnHourThatFailsEndsTheDay) {
    float cycle = -2.0f;
    int calls = 0;
    EXPECT_FALSE(runDayHours(cycle, [&](int ihour) {
        ++calls;
        return ihour < 5;
    }));
    EXPECT_EQ(calls, 5);
}

// Any start other than the warm-up value gives one plain day of 24 hours and leaves the counter at
// -2. This holds for zero, a fraction and negatives other than -2.
TEST(CalcsWarmUp, CounterOutsideTheWarmUpRunsOneDay) {
    for (float start : {0.0f, 0.5f, -1.0f, -7.0f}) {
        SCOPED_TRACE(start);
        float cycle = start;
        int calls = 0;
        // ++calls < 100 stays true for all 24 calls, so the day ends by its own count and not by a
        // failing hour.
        runDayHours(cycle, [&](int) { return ++calls < 100; });
        EXPECT_EQ(calls, 24);
        EXPECT_EQ(cycle, -2.0f);
    }
}

// TOTALS writes the sum of items 1-16 for the hour into item 17. It moves PKGAIN and PKLOSS to the
// largest and smallest item. Item 15 joins both the sum and the peaks only while people is
// nonzero.
TEST(Totals, SumsItemsAndPushesThePeaks) {
    test::FakePlatform os;
    auto g = makeRunState(os);
    int month = 3, ihour = 14;
    for (int k = 1; k <= 16; ++k) g->Heat(k, ihour, month) = float(k);
    g->Heat(9, ihour, month) = -40.0f;
    g->Heat(15, ihour, month) = 500.0f;
    // The sum replaces this 9999 instead of adding to it, as the expected 136 - 9 - 40 - 15 + 500
    // = 572 shows.
    g->Heat(17, ihour, month) = 9999.0f;
    g->people = 20;
    TOTALS(*g, month, ihour);
    // 1 + ... + 16 = 136, with item 9 at -40 and item 15 at 500.
    EXPECT_FLOAT_EQ(g->Heat(17, ihour, month), 136.0f - 9 - 40 - 15 + 500);
    EXPECT_FLOAT_EQ(g->PKGAIN, 500.0f);
    EXPECT_FLOAT_EQ(g->PKLOSS, -40.0f);

    // Nobody in the building: item 15 is neither summed nor a peak.
    g->people = 0;
    // The peaks are reset so the second call's results show without the 500 and -40 left by the
    // first call. With item 15 out, the largest item left is item 16, so PKGAIN is 16.
    g->PKGAIN = g->PKLOSS = 0;
    TOTALS(*g, month, ihour);
    EXPECT_FLOAT_EQ(g->Heat(17, ihour, month), 136.0f - 9 - 40 - 15);
    EXPECT_FLOAT_EQ(g->PKGAIN, 16.0f);
}

class Calcs : public test::CalcsFixture {};

// Each case runs CALCS on a fresh state. It checks the traced hour count, the day count in
// Sumary(48, 1) and how far the weather reader moved. It also checks the end state: nflag(51) set,
// daycount 0 and the counter back at -2. Worked example: a full year is 8760 hours, plus 11 extra
// warm-up passes of 24 (264 hours), giving 9024.
TEST_F(Calcs, HoursOfAFullYearAndOfTwelveDays) {
    struct Case {
        const char* name;
        bool fullYear;
        int omitted;      // month left out, 0 none
        int hours, days;  // worked by hand
        int hourOfYear;   // weather hours passed
    };
    const Case cases[] = {
        // 8760 hours plus 11 warm-up passes of 24 on the first day.
        {"365 days", true, 0, 8760 + 264, 365, 8760},
        // 24 hours a month plus the same 264 warm-up hours.
        {"12 days", false, 0, 288 + 264, 12, 288},
        // March's weather still passes, so April reads April.
        {"365 days without March", true, 3, 8760 - 744 + 264, 365 - 31, 8760},
        // The warm-up moves to the first simulated day.
        {"365 days without January", true, 1, 8760 - 744 + 264, 365 - 31, 8760},
        // March's typical day still passes, so April reads its own.
        {"12 days without March", false, 3, 288 - 24 + 264, 11, 288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state per case keeps one run's arrays and counters out of the next case.
        auto s = prepared();
        s->nflag(38) = c.fullYear;
        // MOMIT(m) = -1 leaves month m out of the simulation.
        if (c.omitted) s->MOMIT(c.omitted) = -1;
        // Removing the trace file first means it holds only this run's output when traced() reads
        // it.
        std::filesystem::remove(dir / "zntrace1.txt");
        CALCS(*s);
        EXPECT_EQ(traced("hours simulated"), std::to_string(c.hours));
        EXPECT_EQ(s->Sumary(48, 1), float(c.days));
        // hourOfYear counts the weather hours passed, including those of an omitted month. It
        // stays at 8760 or 288 while the simulated hours drop.
        EXPECT_EQ(s->saved.weather.hourOfYear, c.hourOfYear);
        EXPECT_TRUE(s->nflag(51));
        EXPECT_EQ(s->daycount, 0);
        EXPECT_EQ(s->cycle, -2.0f);
        // Every counted hour left an indoor temperature; an omitted month holds none.
        for (int m = 1; m <= 12; ++m) {
            // Hours 1, 13 and 24 sample each day. The bounds only require a plausible indoor
            // temperature, and an omitted month must stay at zero.
            for (int h : {1, 13, 24}) {
                if (m == c.omitted) {
                    EXPECT_EQ(s->IAtemp(h, m), 0.0f) << m << " " << h;
                } else {
                    EXPECT_GT(s->IAtemp(h, m), 20.0f) << m << " " << h;
                    EXPECT_LT(s->IAtemp(h, m), 130.0f) << m << " " << h;
                }
            }
        }
    }
}

// The generated year puts month m at 2m C with a wind of m m/s. March's hours must be read and
// thrown away so that April's values land in April. April's wind of 4 m/s becomes 4 x 196.85 =
// 787.4 ft/min.
TEST_F(Calcs, OmittedMonthReadsAndDropsItsWeather) {
    // Month m is at 2m C with a wind of m m/s.
    writeWeather([](int m) { return 2.0f * float(m); }, [](int m) { return float(m); });
    auto s = prepared();
    s->nflag(38) = true;
    s->MOMIT(3) = -1;
    CALCS(*s);
    ASSERT_TRUE(s->nflag(51));
    for (int h : {1, 12, 24}) {
        SCOPED_TRACE(h);
        // April reads April: 8 C is 46.4 F, below the freezing-hour limit of 47 F.
        EXPECT_NEAR(s->oatemp(h, 4), 8.0f * 9 / 5 + 32, 1e-3f);
        EXPECT_NEAR(s->WindVel(h, 4), 4 * 196.85f, 0.01f);
        EXPECT_NEAR(s->FreezHrs(h, 4), 1.0f, 1e-5f);
        // March's 6 C and 3 m/s are read past and leave nothing behind.
        EXPECT_EQ(s->oatemp(h, 3), 0.0f);
        EXPECT_EQ(s->WindVel(h, 3), 0.0f);
        EXPECT_EQ(s->FreezHrs(h, 3), 0.0f);
        EXPECT_NEAR(s->oatemp(h, 12), 24.0f * 9 / 5 + 32, 1e-3f);
    }
    // tAmb keeps degrees C. Hour 8760 holds December's 24 C, so the reader reached the end of the
    // year.
    EXPECT_NEAR(s->tAmb(8760), 24.0, 1e-6);
}

// This builds a weather file of 288 lines: twelve typical days of 24 hours. The 12-day run must
// still step over March's day, so April reads day 4.
TEST_F(Calcs, TwelveDayRunPassesAnOmittedMonthsTypicalDay) {
    // Twelve typical days, the d-th at 2d C with a wind of d m/s.
    std::string t;
    for (int d = 1; d <= 12; ++d)
        for (int h = 1; h <= 24; ++h) {
            char buf[200];
            // d and h fill the day and hour fields. The two %.1f fields carry the temperature 2d
            // and the wind d.
            std::snprintf(buf, sizeof buf, "1999,1,%d,%d,0,?9?9,%.1f,5.0,70,101000,0,0,300,0,0,0,0,0,0,0,90,%.1f,5,5\n",
                          d, h, 2.0 * d, double(d));
            t += buf;
        }
    test::writeFile(dir / "year.epw", t);
    auto s = prepared();
    s->nflag(38) = false;
    s->MOMIT(3) = -1;
    CALCS(*s);
    ASSERT_TRUE(s->nflag(51));
    for (int h : {1, 12, 24}) {
        SCOPED_TRACE(h);
        EXPECT_NEAR(s->oatemp(h, 2), 4.0f * 9 / 5 + 32, 1e-3f);
        EXPECT_EQ(s->oatemp(h, 3), 0.0f);
        EXPECT_EQ(s->WindVel(h, 3), 0.0f);
        EXPECT_EQ(s->FreezHrs(h, 3), 0.0f);
        // April's day is the fourth: 8 C, 4 m/s.
        EXPECT_NEAR(s->oatemp(h, 4), 8.0f * 9 / 5 + 32, 1e-3f);
        EXPECT_NEAR(s->WindVel(h, 4), 4 * 196.85f, 0.01f);
        EXPECT_NEAR(s->oatemp(h, 12), 24.0f * 9 / 5 + 32, 1e-3f);
    }
}

// Ten skipped days are passed first, then the 12 typical days are read: 10 x 24 + 288 = 528 hours.
TEST_F(Calcs, TwelveDayRunStartsItsHourOfYearAfterTheSkippedDays) {
    g->nflag(38) = false;
    g->skpday = 10;
    CALCS(*g);
    EXPECT_EQ(g->saved.weather.hourOfYear, 240 + 288);
}

// With nflag(35) set on a full-year run, no weather is read and no hour is simulated. The counter
// keeps its warm-up start of 288 because no day ran.
TEST_F(Calcs, PlotOnlyRunsTheCalendarWithoutWeatherOrHours) {
    g->nflag(38) = true;
    g->nflag(35) = true;
    CALCS(*g);
    EXPECT_EQ(g->saved.weather.hourOfYear, 0);
    EXPECT_EQ(traced("hours simulated"), "0");
    EXPECT_EQ(g->cycle, 288.0f);
}

// nflag(10) ends set only when exactly one of the five window areas is nonzero, whether that is
// the south face alone or the sky face alone. No window, or windows on two or more faces, leave it
// clear.
TEST_F(Calcs, WindowFacesDecideTheSingleFaceFlag) {
    struct Case {
        float s, w, n, e, sky;
        bool flag;
    };
    const Case cases[] = {{0, 0, 0, 0, 0, false},
                          {10, 0, 0, 0, 0, true},
                          {0, 0, 0, 0, 4, true},
                          {10, 0, 5, 0, 0, false},
                          {10, 1, 1, 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s + 10 * c.w + 100 * c.n);
        auto s = prepared();
        s->nflag(38) = false;
        s->Area(1) = c.s, s->Area(2) = c.w, s->Area(3) = c.n, s->Area(4) = c.e, s->Area(5) = c.sky;
        CALCS(*s);
        EXPECT_EQ(bool(s->nflag(10)), c.flag);
    }
}

TEST_F(Calcs, SunlitFractionsCountFromTheSixthHour) {
    struct Case {
        int hour;
        float value;
        bool supplied;
    };
    const Case cases[] = {{3, 0.2f, false}, {6, 0.99f, true}, {24, 0.0f, true}, {12, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        auto s = prepared();
        s->nflag(38) = false;
        s->SunlitHM(25, c.hour, 12) = c.value;
        CALCS(*s);
        EXPECT_EQ(bool(s->nflag(77)), c.supplied);
    }
}

// With nflag(24) set, ntype 2 and Strategy rows 18 and 20 at 3, CALCS takes its limits from
// schedules 9 and 10 of set 2. Occupied hours 8-18 give 70 low and 76 high; other hours give 60
// and 85. The January and July temperatures are then held inside each hour's pair to within 0.01.
TEST_F(Calcs, SmallBuildingTakesItsLimitsFromTheSetPointSchedules) {
    g->nflag(24) = true;
    g->nflag(38) = false;
    g->ntype = 2;
    g->Strategy(18, 1) = 3;
    g->Strategy(20, 1) = 3;
    g->nhvacs = 3;
    auto low = [](int h) { return h >= 8 && h <= 18 ? 70 : 60; };
    auto high = [](int h) { return h >= 8 && h <= 18 ? 76 : 85; };
    for (int h = 1; h <= 24; ++h) {
        g->Schedules(h, 9, 2) = low(h);
        g->Schedules(h, 10, 2) = high(h);
    }
    CALCS(*g);
    EXPECT_EQ(g->COMLOW, 70.0f);
    EXPECT_EQ(g->SETBKN, 60.0f);
    EXPECT_EQ(g->SETBKU, 60.0f);
    EXPECT_EQ(g->COMHI, 76.0f);
    EXPECT_EQ(g->SETUPU, 85.0f);
    // Furnace and air conditioner hold every hour within that hour's limits.
    ASSERT_TRUE(g->nflag(15));
    for (int m : {1, 7})
        for (int h = 1; h <= 24; ++h) {
            SCOPED_TRACE(testing::Message() << "month " << m << " hour " << h);
            EXPECT_GE(g->IAtemp(h, m), low(h) - 0.01f);
            EXPECT_LE(g->IAtemp(h, m), high(h) + 0.01f);
        }
}

// Scheme 3 is judged on WHtype, the heating code, and the gas figures. The gas figure that counts
// depends on building size: RAgas when nflag(24) is clear and DAgas when it is set. Tariff 10 is
// treated like gas code 0. Gas figures of 0.002 still pass.
TEST(CalcsFuel, CompatibilityRules) {
    struct Case {
        const char* name;
        float fuel;
        int waterHeater;
        float heating;
        float rGas, dGas;
        bool small;
        bool incompatible;
    };
    const Case cases[] = {
        {"gas house, gas water heater", 0, 1, 1, 29.1f, 37.2f, false, false},
        {"gas house, propane water heater", 0, 3, 1, 0, 0, false, true},
        {"gas tariff 10, oil water heater", 10, 4, 1, 0, 0, false, true},
        {"electric house, gas furnace", 4, 2, 3, 0, 0, false, true},
        {"electric house, user furnace code", 4, 2, -3, 0, 0, false, true},
        {"electric house, heat pump", 4, 2, 6, 0, 0, false, false},
        {"electric house, gas water heater", 4, 1, 1, 0, 0, false, true},
        {"electric house, gas appliances", 4, 2, 1, 0.5f, 0, false, true},
        {"electric shop, gas equipment", 4, 2, 1, 0, 0.5f, true, true},
        {"electric shop, residential gas figure ignored", 4, 2, 1, 0.5f, 0, true, false},
        {"propane house, propane water heater, propane appliances", 2, 3, 1, 29.1f, 37.2f, false, false},
        {"propane shop with propane equipment", 2, 3, 1, 0, 12, true, false},
        {"propane house, gas water heater", 2, 1, 1, 0, 0, false, true},
        {"propane house, instantaneous gas", 2, 5, 1, 0, 0, false, true},
        {"oil house, oil water heater", 3, 4, 1, 0, 0, false, false},
        {"oil house, propane water heater", 3, 3, 1, 0, 0, false, true},
        {"appliance gas just under the limit", 4, 2, 1, 0.002f, 0.002f, false, false},
    };
    // The water heater line 1613 names is the one schemes 3-9 simulate.
    test::FakePlatform os;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = makeRunState(os);
        // idnum1 chooses the scheme, and so the Strategy column that holds the heating code below.
        g->idnum1 = 3;
        g->FuelType = c.fuel;
        g->WHtype = c.waterHeater;
        // An electric building rejects heating code 3 and also -3. It accepts code 6 and code 1
        // unless gas is present elsewhere.
        g->Strategy(18, 3) = c.heating;
        g->RAgas = c.rGas;
        g->DAgas = c.dGas;
        g->nflag(24) = c.small;
        EXPECT_EQ(fuelIncompatible(*g), c.incompatible);
    }
}

// Schemes 1 and 2 simulate a storage water heater of the fuel they burn,
// whatever line 1613 names: it suits natural gas, propane and oil alike, and
// burns fuel in a building without any.
TEST(CalcsFuel, SchemesOneAndTwoJudgeTheirPlainWaterHeater) {
    // Under schemes 1 and 2, every non-electric case passes whatever WHtype holds, even -1. Both
    // electric heat-pump buildings fail.
    struct Case {
        const char* name;
        int scheme;
        float fuel;
        int waterHeater;  // line 1613, which the run does not simulate
        float heating;
        bool small;
        bool incompatible;
    };
    const Case cases[] = {
        {"gas house, propane water heater line", 1, 0, 3, 1, false, false},
        {"gas house, oil water heater line", 2, 1, 4, 1, false, false},
        {"propane house, gas water heater line", 1, 2, 1, 1, false, false},
        {"propane house, no water heater", 2, 2, -1, 1, false, false},
        {"oil house, instantaneous gas line", 1, 3, 5, 1, false, false},
        {"oil shop, electric water heater line", 1, 3, 2, 1, true, false},
        {"electric house with a heat pump, electric water heater line", 1, 4, 2, 6, false, true},
        {"electric shop with a heat pump, heat-pump water heater line", 2, 4, 7, 6, true, true},
    };
    test::FakePlatform os;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = makeRunState(os);
        g->idnum1 = c.scheme;
        g->FuelType = c.fuel;
        g->WHtype = c.waterHeater;
        // The heating code is read from the column of the scheme being run.
        g->Strategy(18, c.scheme) = c.heating;
        g->nflag(24) = c.small;
        EXPECT_EQ(fuelIncompatible(*g), c.incompatible);
    }
}

// Propane fuel with a propane water heater and appliance gas figures passes the check. The run
// completes all 12 typical days without setting nflag(68).
TEST_F(Calcs, PropaneHouseRuns) {
    g->nflag(38) = false;
    g->FuelType = 2;
    g->WHtype = 3;
    g->RAgas = 29.1f;  // as the appliance gains leave a residential house
    g->DAgas = 37.2f;
    CALCS(*g);
    EXPECT_FALSE(g->nflag(68));
    EXPECT_TRUE(g->nflag(51));
    EXPECT_EQ(g->Sumary(48, 1), 12.0f);
}

// RAgas of 29.1 in an electric house makes the check fail. CALCS sets nflag(68), writes the
// message to the trace, simulates no hour and leaves nflag(51) clear.
TEST_F(Calcs, ElectricHouseWithGasAppliancesTakesTheErrorEnd) {
    g->nflag(38) = false;
    g->FuelType = 4;
    g->WHtype = 2;
    g->Strategy(18, 1) = 1;
    g->RAgas = 29.1f;
    CALCS(*g);
    EXPECT_TRUE(g->nflag(68));
    EXPECT_FALSE(g->nflag(51));
    EXPECT_EQ(traced("hours simulated"), "0");
    EXPECT_TRUE(traceHas("Nflag(68) fuel and furnace or water heater incompatible"));
}

}  // namespace
}  // namespace znk
