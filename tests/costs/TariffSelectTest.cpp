#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "costs/CostFixture.hpp"

namespace znk {
namespace {

using TariffSelect = test::CostFixture;
using Map = std::array<int, 24>;

Map mapOf(const Int<D<24>>& per) {
    Map m{};
    for (int k = 1; k <= 24; ++k) m[k - 1] = per(k);
    return m;
}

// A map from runs of (first hour, period).
Map runs(std::initializer_list<std::pair<int, int>> starts) {
    Map m{};
    int period = 0;
    auto it = starts.begin();
    for (int k = 1; k <= 24; ++k) {
        if (it != starts.end() && it->first == k) period = (it++)->second;
        m[k - 1] = period;
    }
    return m;
}

TEST_F(TariffSelect, ElectricZonesLoadTheirRecordAndBaselines) {
    struct Case {
        int zone;
        int year, win1, win2;
        float t1, t2, meter, baseS, baseW;
    };
    // Baselines in kWh per day by zone column, summer and winter.
    const Case cases[] = {
        {10, 2014, 10, 5, 0.1485f, 0.1928f, 0.031f, 9.4f, 9.8f},
        {11, 2014, 10, 5, 0.1485f, 0.1928f, 0.031f, 0, 0},
        {13, 2014, 10, 5, 0.1485f, 0.1928f, 0.031f, 18.4f, 11.1f},
        {14, 2014, 10, 5, 0.1485f, 0.1928f, 0.031f, 15.5f, 10.6f},
        {15, 2014, 10, 5, 0.1485f, 0.1928f, 0.031f, 39.8f, 8.2f},
        {16, 2014, 10, 5, 0.1485f, 0.1928f, 0.031f, 11.8f, 11.1f},
        {17, 2014, 10, 5, 0.1485f, 0.1928f, 0.031f, 13.3f, 10.8f},
        {-11, 2014, 11, 4, 0.15293f, 0.17614f, 0, 9.6f, 10.1f},
        {-14, 2014, 11, 4, 0.15293f, 0.17614f, 0, 16.4f, 11.2f},
        {-16, 2014, 11, 4, 0.15293f, 0.17614f, 0, 0, 0},
        {-20, 2014, 11, 4, 0.15293f, 0.17614f, 0, 9.4f, 9.8f},
        {-1, 2014, 11, 4, 0.1033f, 0.1836f, 14.0f * 12.0f / 365.0f, 765, 690},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        g->ErateZone = c.zone;
        g->ErateT1 = g->ErateT2 = g->EMeterDay = -1;
        selectElectricTariff(*g, runFor(3));
        EXPECT_EQ(g->EYear, c.year);
        EXPECT_EQ(g->EwinMon1, c.win1);
        EXPECT_EQ(g->EwinMon2, c.win2);
        EXPECT_FLOAT_EQ(g->ErateT1, c.t1);
        EXPECT_FLOAT_EQ(g->ErateT2, c.t2);
        EXPECT_FLOAT_EQ(g->EMeterDay, c.meter);
        EXPECT_FLOAT_EQ(g->EBaseS, c.baseS);
        EXPECT_FLOAT_EQ(g->EBaseW, c.baseW);
    }
    EXPECT_NEAR(g->EMeterDay, 0.46027f, 5e-6f);
}

TEST_F(TariffSelect, ZonesOneToFourTakeYearSeasonAndBaselinesButNotRates) {
    const float baseS[] = {0, 9.6f, 11.2f, 14.8f, 16.4f};
    const float baseW[] = {0, 10.1f, 10.8f, 13.8f, 11.2f};
    for (int zone = 1; zone <= 4; ++zone) {
        SCOPED_TRACE(zone);
        g->ErateZone = zone;
        g->ErateT1 = 0.5f;
        selectElectricTariff(*g, runFor(3));
        EXPECT_EQ(g->EYear, 2014);
        EXPECT_EQ(g->EwinMon1, 11);
        EXPECT_EQ(g->EwinMon2, 4);
        EXPECT_FLOAT_EQ(g->EBaseS, baseS[zone]);
        EXPECT_FLOAT_EQ(g->EBaseW, baseW[zone]);
        EXPECT_FLOAT_EQ(g->ErateT1, 0.5f);
    }
}

TEST_F(TariffSelect, FlatRateWinsOverTheZoneAndUserTariffsStay) {
    g->ErateZone = 15;
    g->Strategy(1, 3) = 7;
    selectElectricTariff(*g, runFor(3));
    EXPECT_EQ(g->EYear, 2015);
    EXPECT_EQ(g->EwinMon1, 1);
    EXPECT_EQ(g->EwinMon2, 12);
    for (float r : {g->ErateT1, g->ErateT2, g->ErateT3, g->ErateT4, g->ErateT5}) EXPECT_FLOAT_EQ(r, 0.121f);
    EXPECT_FLOAT_EQ(g->EBaseW, 1000000);
    EXPECT_FLOAT_EQ(g->EBaseS, 1000000);
    EXPECT_EQ(g->EMinDay, 0);

    // Edited rates are kept, unless the location changed.
    g->Strategy(1, 3) = 1;
    g->ErateT1 = 0.33f;
    g->nflag(82) = true;
    selectElectricTariff(*g, runFor(3));
    EXPECT_FLOAT_EQ(g->ErateT1, 0.33f);
    g->nflag(81) = true;
    resetRateFlags(*g);
    selectElectricTariff(*g, runFor(3));
    EXPECT_FLOAT_EQ(g->ErateT1, 0.1485f);
    EXPECT_FALSE(g->nflag(82));
}

TEST_F(TariffSelect, TimeOfUsePeriodMapsOfTheBuiltInTariffs) {
    struct Case {
        int zone;
        Map summer, winter;
        float meter, rateS2, rateW4;
    };
    const Case cases[] = {
        {32, runs({{1, 4}, {8, 1}, {12, 2}, {18, 3}, {23, 4}}), runs({{1, 4}, {8, 2}, {21, 4}}), 0.836f, 0.18457f,
         0.08848f},
        {33, runs({{1, 4}, {6, 1}, {11, 2}, {18, 3}, {22, 4}}), runs({{1, 4}, {6, 1}, {17, 2}, {20, 3}, {22, 4}}),
         0.39f, 0.27731f, 0.19176f},
        {38, runs({{1, 2}}), runs({{1, 2}}), 0, 0.0984f, 0.0984f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        g->ErateZone = c.zone;
        setUpTimeOfUse(*g, runFor(3));
        EXPECT_EQ(mapOf(g->TouPerS), c.summer);
        EXPECT_EQ(mapOf(g->TouPerW), c.winter);
        EXPECT_FLOAT_EQ(g->TouMeter, c.meter);
        EXPECT_FLOAT_EQ(g->TouRateS2, c.rateS2);
        EXPECT_FLOAT_EQ(g->TouRateW4, c.rateW4);
    }
    // Zone 38 bills one season all year.
    EXPECT_EQ(g->TouWinMon1, 1);
    EXPECT_EQ(g->TouWinMon2, 12);
}

TEST_F(TariffSelect, StartHoursDecideThePeriodsAndUnsetStartsGiveOnePeriod) {
    struct Case {
        const char* what;
        int w2, w3, w4, w1, s2, s3, s4, s1;
        Map winter, summer;
    };
    const Case cases[] = {
        // No start hour in either season: one period all day, the single-rate period 2.
        {"none", 0, 0, 0, 0, 0, 0, 0, 0, runs({{1, 2}}), runs({{1, 2}})},
        // Start hours beyond the day count as unset too.
        {"beyond", 25, 0, 30, 0, 0, 0, 0, 0, runs({{1, 2}}), runs({{1, 2}})},
        // Summer without start hours keeps winter's latest period.
        {"summer inherits", 9, 0, 20, 0, 0, 0, 0, 0, runs({{1, 4}, {9, 2}, {20, 4}}), runs({{1, 4}})},
        // Equal start hours: the later test (2, 3, 4, 1) wins.
        {"tie", 10, 10, 0, 0, 7, 0, 0, 0, runs({{1, 3}, {10, 3}}), runs({{1, 3}, {7, 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->TouHrW2 = c.w2;
        g->TouHrW3 = c.w3;
        g->TouHrW4 = c.w4;
        g->TouHrW1 = c.w1;
        g->TouHrS2 = c.s2;
        g->TouHrS3 = c.s3;
        g->TouHrS4 = c.s4;
        g->TouHrS1 = c.s1;
        g->TouPerW.fill(-7);
        g->TouPerS.fill(-7);
        buildTouPeriodMaps(*g);
        EXPECT_EQ(mapOf(g->TouPerW), c.winter);
        EXPECT_EQ(mapOf(g->TouPerS), c.summer);
    }
}

TEST_F(TariffSelect, FlatRateInATimeOfUseZoneIsOnePeriodAtTheFlatRate) {
    g->ErateZone = 33;
    g->Strategy(1, 3) = 7;
    setUpTimeOfUse(*g, runFor(3));
    EXPECT_EQ(mapOf(g->TouPerW), runs({{1, 2}}));
    EXPECT_EQ(mapOf(g->TouPerS), runs({{1, 2}}));
    for (float r : {g->TouRateS2, g->TouRateS3, g->TouRateS4, g->TouRateW2, g->TouRateW3, g->TouRateW4})
        EXPECT_FLOAT_EQ(r, 0.121f);
    EXPECT_EQ(g->TouMeter, 0);
}

TEST_F(TariffSelect, KeptTimeOfUseTariffTakesOneSeason) {
    g->ErateZone = 34;
    g->nflag(82) = true;
    g->TouWinMon1 = 10;
    g->TouWinMon2 = 5;
    g->TouHrW2 = 5;
    g->TouRateW2 = 0.4f;
    setUpTimeOfUse(*g, runFor(3));
    EXPECT_EQ(g->TouWinMon1, 1);
    EXPECT_EQ(g->TouWinMon2, 12);
    EXPECT_FLOAT_EQ(g->TouRateW2, 0.4f);
    EXPECT_EQ(mapOf(g->TouPerW), runs({{1, 2}}));
}

TEST_F(TariffSelect, ResidentialGasRecordsByRateCode) {
    struct Case {
        float code;
        int zone;
        int year;
        float base, over, baseS, overS, charge, gbw, gbs;
        int win1, win2;
    };
    const Case cases[] = {
        {1, 1, 2014, 0.93347f, 1.19347f, 0.93347f, 1.19347f, 0.16438f, 1.691f, 0.473f, 11, 4},
        {1.5f, 2, 2014, 0.93347f, 1.19347f, 0.93347f, 1.19347f, 0.16438f, 1.823f, 0.473f, 11, 4},
        {1, 3, 2014, 0.93347f, 1.19347f, 0.93347f, 1.19347f, 0.16438f, 2.95f, 0.473f, 11, 4},
        {2, 10, 2014, 1.17991f, 1.34539f, 1.17991f, 1.34539f, 0, 1.546f, 0.493f, 11, 4},
        {3, -4, 2014, 1.11497f, 1.49415f, 1.11497f, 1.49415f, 0, 1.92f, 0.46f, 11, 4},
        {4.9f, -9, 2014, 1.11497f, 1.49415f, 1.11497f, 1.49415f, 0, 2.64f, 0.82f, 11, 4},
        {6, 1, 2015, 1.097f, 1.097f, 1.097f, 1.097f, 0, 100000, 100000, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g->Strategy(3, 3) = c.code;
        g->GrateZone = c.zone;
        selectGasTariff(*g, runFor(3));
        EXPECT_EQ(g->GasYear, c.year);
        EXPECT_FLOAT_EQ(g->GasBase, c.base);
        EXPECT_FLOAT_EQ(g->GasOver, c.over);
        EXPECT_FLOAT_EQ(g->GasBaseS, c.baseS);
        EXPECT_FLOAT_EQ(g->GasOverS, c.overS);
        EXPECT_FLOAT_EQ(g->GCustomChg, c.charge);
        EXPECT_FLOAT_EQ(g->GBaseW, c.gbw);
        EXPECT_FLOAT_EQ(g->GBaseS, c.gbs);
        EXPECT_EQ(g->GwinMon1, c.win1);
        EXPECT_EQ(g->GwinMon2, c.win2);
    }
    // Code 5: the built-in default tariff (of 2001, $0.94633 and $1.12615 a
    // therm, $0.16438 a day, factor 1.03, baselines of 1 therm a day, winter
    // November to April), its summer rates the winter ones, whatever tariff
    // the scheme held before (an earlier run's, which the unformatted form
    // does not keep). So does record A, which sets no factor of its own.
    for (float code : {5.0f, 1.0f}) {
        SCOPED_TRACE(code);
        g->GasBase = 0.7f;
        g->GasOver = 0.8f;
        g->GCustomChg = 9;
        g->GasFactor = 2;
        g->GBaseW = g->GBaseS = 100000;
        g->GasYear = 1999;
        g->Strategy(3, 3) = code;
        selectGasTariff(*g, runFor(3));
        EXPECT_FLOAT_EQ(g->GasFactor, 1.03f);
        if (code != 5) continue;
        EXPECT_EQ(g->GasYear, 2001);
        EXPECT_FLOAT_EQ(g->GasBase, 0.94633f);
        EXPECT_FLOAT_EQ(g->GasOver, 1.12615f);
        EXPECT_FLOAT_EQ(g->GasBaseS, 0.94633f);
        EXPECT_FLOAT_EQ(g->GasOverS, 1.12615f);
        EXPECT_FLOAT_EQ(g->GCustomChg, 0.16438f);
        EXPECT_FLOAT_EQ(g->GBaseW, 1);
        EXPECT_FLOAT_EQ(g->GBaseS, 1);
        EXPECT_EQ(g->GwinMon1, 11);
        EXPECT_EQ(g->GwinMon2, 4);
    }
}

TEST_F(TariffSelect, SmallBuildingGasRecordsByZone) {
    g->nflag(24) = true;
    struct Case {
        int zone;
        float base, over, baseS, overS, charge, gbw, gbs;
        int win1, win2;
    };
    const Case cases[] = {
        {11, 0.8875f, 0.63164f, 0.8875f, 0.63164f, 0.49315f, 8.22f, 8.22f, 12, 3},
        // The built-in table's baseline: 32.8767 therms per day. No summer
        // rates of its own: its winter runs all year at the winter ones.
        {12, 0.76503f, 0.59786f, 0.76503f, 0.59786f, 0.32877f, 32.8767f, 0, 1, 12},
        {13, 1.05255f, 0.70476f, 0.94006f, 0.66167f, 0.52106f, 4000.0f / 152.08333f, 4000.0f / 212.91666f, 11, 4},
        {16, 1.389f, 1.389f, 1.389f, 1.389f, 0, 111111112.0f, 111111112.0f, 1, 12},
        {14, 1.389f, 1.389f, 1.389f, 1.389f, 0, 111111112.0f, 111111112.0f, 1, 12},  // loads nothing
        {15, 0.8875f, 0.63164f, 0.8875f, 0.63164f, 0.49315f, 8.22f, 8.22f, 12, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        g->GrateZone = c.zone;
        g->Strategy(3, 3) = float(c.zone);
        selectGasTariff(*g, runFor(3));
        EXPECT_FLOAT_EQ(g->GasBase, c.base);
        EXPECT_FLOAT_EQ(g->GasOver, c.over);
        EXPECT_FLOAT_EQ(g->GasBaseS, c.baseS);
        EXPECT_FLOAT_EQ(g->GasOverS, c.overS);
        EXPECT_FLOAT_EQ(g->GCustomChg, c.charge);
        EXPECT_FLOAT_EQ(g->GBaseW, c.gbw);
        EXPECT_FLOAT_EQ(g->GBaseS, c.gbs);
        EXPECT_EQ(g->GwinMon1, c.win1);
        EXPECT_EQ(g->GwinMon2, c.win2);
    }
    EXPECT_NEAR(4000.0f / 152.08333f, 26.3014f, 1e-4f);
}

// Each zone's record sets part of the tariff; the rest (record T's factor,
// zone 12's summer rates) must not be what an earlier run left, which the
// unformatted form does not keep. The same zone selected over two different
// earlier tariffs gives one tariff, with its record's factor (record T has
// none of its own: the built-in 1.03; the others 1).
TEST_F(TariffSelect, SmallBuildingGasLeavesNoPriceOfAnEarlierRun) {
    g->nflag(24) = true;
    struct Earlier {
        const char* name;
        float price, factor, baseline;
        int year, win1, win2;
    };
    const Earlier earlier[] = {{"zone 13's summer, as a run at 95814 leaves it", 0.94006f, 1, 26.3f, 2015, 11, 4},
                               {"a tariff typed in the results file", 9.5f, 7, 3, 1990, 5, 6}};
    struct Case {
        int zone;
        float baseS, overS, factor;
    };
    const Case cases[] = {{11, 0.8875f, 0.63164f, 1.03f}, {12, 0.76503f, 0.59786f, 1},
                          {13, 0.94006f, 0.66167f, 1},     {15, 0.8875f, 0.63164f, 1.03f},
                          {16, 1.389f, 1.389f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("gas rate zone " + std::to_string(c.zone));
        std::vector<std::array<float, 11>> got;
        for (const Earlier& e : earlier) {
            SCOPED_TRACE(e.name);
            g->GasYear = e.year;
            g->GasBase = g->GasOver = g->GasBaseS = g->GasOverS = g->GCustomChg = e.price;
            g->GasFactor = e.factor;
            g->GBaseW = g->GBaseS = e.baseline;
            g->GwinMon1 = e.win1;
            g->GwinMon2 = e.win2;
            g->GrateZone = c.zone;
            g->Strategy(3, 3) = float(c.zone);
            selectGasTariff(*g, runFor(3));
            EXPECT_FLOAT_EQ(g->GasBaseS, c.baseS);
            EXPECT_FLOAT_EQ(g->GasOverS, c.overS);
            EXPECT_FLOAT_EQ(g->GasFactor, c.factor);
            got.push_back({float(g->GasYear), g->GasBase, g->GasOver, g->GasBaseS, g->GasOverS, g->GCustomChg,
                           g->GasFactor, float(g->GwinMon1), float(g->GwinMon2), g->GBaseW, g->GBaseS});
        }
        EXPECT_EQ(got[0], got[1]);
    }
}

TEST_F(TariffSelect, FuelPricesOfTheGeneratedSchemesAreTheBuiltInOnes) {
    for (int col : {1, 2, 3}) {
        SCOPED_TRACE(col);
        g->PropPrice = 4.5f;
        g->OilPrice = 5.5f;
        g->FuelType = 2;
        selectGasTariff(*g, runFor(col));
        EXPECT_FLOAT_EQ(g->PropPrice, col < 3 ? 2.7f : 4.5f);
        EXPECT_FLOAT_EQ(g->OilPrice, col < 3 ? 2.9f : 5.5f);
    }
}

// Gas rate codes 3 and 4 load record C: its 2014 prices (1.11497 and
// 1.49415 $/therm in both seasons, no customer charge, factor 1.01722,
// winter November to April) and the baseline of the gas territory the
// place's gas rate zone names (1-9, of either sign). A zone beyond them (the
// code typed where another utility serves, as at 92101, zone 10) takes the
// nearest territory's baseline, said once, and still the record's prices:
// it was priced at the built-in tariff of 2001, another tariff than the
// code's. Whatever tariff an earlier run left gives way: the unformatted
// form keeps none. A zone of 0 is priced at territory 1, the zone in force.
TEST_F(TariffSelect, GasTerritoryOutsideItsTableTakesTheNearestBaselineAndSaid) {
    struct Earlier {
        int year;
        float price, factor, baseline;
    };
    const Earlier earlier[] = {{2014, 1.25f, 1, 30}, {1990, 9.5f, 7, 3}};
    struct Zone {
        int zone, territory;
        float winter, summer;  // the territory's baselines, therms a day
        bool said;
    };
    const Zone zones[] = {{10, 9, 2.64f, 0.82f, true}, {-12, 9, 2.64f, 0.82f, true}, {-9, 9, 2.64f, 0.82f, false},
                          {0, 1, 2.18f, 0.46f, false}, {-3, 3, 1.82f, 0.43f, false}};
    for (float code : {3.0f, 4.0f})
        for (const Zone& z : zones) {
            SCOPED_TRACE("code " + std::to_string(code) + ", gas rate zone " + std::to_string(z.zone));
            for (const Earlier& e : earlier) {
                g->GasYear = e.year;
                g->GasBase = g->GasOver = g->GasBaseS = g->GasOverS = g->GCustomChg = e.price;
                g->GasFactor = e.factor;
                g->GBaseW = g->GBaseS = e.baseline;
                g->Strategy(3, 3) = code;
                g->GrateZone = z.zone;
                os.console.clear();
                g->outcome = {};
                selectGasTariff(*g, runFor(3));
                EXPECT_EQ(g->GasYear, 2014);
                EXPECT_FLOAT_EQ(g->GasBase, 1.11497f);
                EXPECT_FLOAT_EQ(g->GasOver, 1.49415f);
                EXPECT_FLOAT_EQ(g->GasBaseS, 1.11497f);
                EXPECT_FLOAT_EQ(g->GasOverS, 1.49415f);
                EXPECT_EQ(g->GCustomChg, 0.0f);
                EXPECT_FLOAT_EQ(g->GasFactor, 1.01722f);
                EXPECT_EQ(g->GwinMon1, 11);
                EXPECT_EQ(g->GwinMon2, 4);
                EXPECT_FLOAT_EQ(g->GBaseW, z.winter);
                EXPECT_FLOAT_EQ(g->GBaseS, z.summer);
                if (!z.said) {
                    EXPECT_TRUE(os.console.empty());
                    continue;
                }
                ASSERT_EQ(os.console.size(), 1u);
                EXPECT_NE(os.console[0].find("the gas rate code " + std::to_string(int(code)) +
                                             " (design row 3) takes its baseline from the gas territory, 1-9, the "
                                             "place's gas rate zone names, and gas rate zone " +
                                             std::to_string(z.zone) + " names none of them: the bill takes the "
                                             "baseline of the nearest, territory 9 (2.64 therms a day in winter, "
                                             "0.82 in summer), at the code's own prices"),
                          std::string::npos)
                    << os.console[0];
            }
        }
}

}  // namespace
}  // namespace znk
