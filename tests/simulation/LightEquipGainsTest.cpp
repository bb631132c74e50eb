// Lighting gains with daylight dimming; equipment and appliance gains.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "simulation/CALCS_RUN.hpp"
#include "simulation/EQUIPT.hpp"
#include "simulation/LITES.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class Lites : public test::KernelFixture {
protected:
    void SetUp() override {
        g->TLLOAD = 20000;
        g->Sched(1, 10) = 0.8f;
        g->LIGHTS = 1.5f;
        g->dillum = 30;
        g->WIDTHDL = 15;
        g->ewdim = 60;
        g->nsdim = 40;
        g->floors = 2;
        g->percentdl = 100;
        g->INTZONE = g->INTZONEX = g->SKYFLOOR = 0;
        for (int f = 1; f <= 5; ++f) g->fcavg(f) = 0;
    }
    float run() {
        int m = 4, h = 10;
        LITES(*g, m, h);
        return g->Heat(13, 10, 4);
    }
};

TEST_F(Lites, DaylightDimsThePerimeterZones) {
    const float base = 20000 * 0.8f;
    const float perSqFt = 0.8f * 2 * 1.5f * 3.412f;  // schedule, floors, W per sq ft, Btu/h per W
    struct Case {
        const char* name;
        float percent, south, west, dillum;
        float expected;
    };
    const Case cases[] = {
        {"no daylighting", 0, 60, 60, 30, base},
        {"percentage above 100", 100.5f, 60, 60, 30, base},
        {"south at twice the design level", 100, 60, 0, 30, base - 60 * 15 * perSqFt},
        {"south at a third, half the savings", 50, 10, 0, 30, base - 60 * 15 * perSqFt * (1.0f / 3) * 0.5f},
        {"south and west share a corner", 100, 60, 60, 30,
         base - (60 * 15 - 112.5f) * perSqFt - (40 * 15 - 112.5f) * perSqFt},
        {"no design level", 100, 60, 60, 0, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g->percentdl = c.percent;
        g->fcavg(1) = c.south;
        g->fcavg(2) = c.west;
        g->dillum = c.dillum;
        EXPECT_NEAR(run(), c.expected, 0.01f);
    }
}

TEST_F(Lites, NeverANegativeGainAndSkylightsNeedTheirZone) {
    g->TLLOAD = 100;
    g->fcavg(1) = g->fcavg(3) = 100;
    EXPECT_FLOAT_EQ(run(), 0.0f);

    SetUp();
    g->fcavg(5) = 60;
    g->INTZONE = 500;
    g->INTZONEX = 300;
    EXPECT_FLOAT_EQ(run(), 16000.0f);  // no skylight zone
    g->SKYFLOOR = 400;
    EXPECT_NEAR(run(), 16000.0f - 0.8f * 300 * 1.5f * 3.412f,
                0.01f);  // one floor, the smaller area
    g->dillum = 0;       // no design level: nothing to dim
    EXPECT_FLOAT_EQ(run(), 16000.0f);
}

class Equipt : public test::KernelFixture {
protected:
    void SetUp() override {
        g->nflag(24) = false;
        g->nflag(46) = false;
        g->nflag(38) = true;
        g->idnum1 = 1;
        g->cycle = -2;
        g->AreaT = 2000;
        g->EAelectD = 0;
        g->RAelect = g->RAgas = g->DAgas = g->DAelect = g->EAelect = 0;
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 6; ++c) g->Appliance(r, c) = 0;
    }
    void hour(int month, int ihour) { EQUIPT(*g, month, ihour); }
    // Scheme 2 of a small building of type 3 built in the given year, with gas.
    void smallBuilding(float built) {
        g->nflag(24) = true;
        g->ntype = 3;
        g->idnum1 = 2;
        g->Strategy(11, 2) = built;
        g->Strategy(3, 2) = 0;
    }
};

TEST_F(Equipt, ResidentialDefaultsByFuel) {
    struct Case {
        float fuel, rGas, rElect, dGas, dElect;
    };
    for (const Case& c : {Case{1, 29.1f, 0, 37.2f, 0}, Case{4, 0, 757, 0, 969}, Case{3, 0, 757, 0, 969}}) {
        SCOPED_TRACE(c.fuel);
        SetUp();
        g->FuelType = c.fuel;
        g->idnum1 = 3;            // a scheme keeps its appliance screen
        g->Appliance(1, 1) = 10;  // gas appliance listed
        hour(1, 18);
        EXPECT_NEAR(g->RAgas, c.rGas > 0 ? c.rGas + 10 : 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(g->RAelect, c.rElect);
        EXPECT_FLOAT_EQ(g->DAgas, c.dGas);
        EXPECT_FLOAT_EQ(g->DAelect, c.dElect);
    }
}

TEST_F(Equipt, RemainingUsesMakeUpTheDailyTarget) {
    g->FuelType = 1;
    g->PBTUH = 230;
    g->people = 3;
    g->LIGHTS = 0.1f;
    hour(6, 12);
    const float gR = 29.1f * 100000 / 365, gD = 37.2f * 100000 / 365;
    const float present = 0.1f * gD + gR + 230 * 3 * 0.6515625f * 24 + 0.1f * 3.412f * 2000 * 0.6515625f * 24;
    const float target = 20000 + 15 * 2000.0f;  // 50,000 Btu per day
    EXPECT_NEAR(g->EAelect, (target - present) / 3412 * 365, 0.05f);

    // Gains already above the target: 0.15 W per sq ft.
    SetUp();
    g->FuelType = 1;
    g->people = 40;
    hour(6, 12);
    EXPECT_NEAR(g->EAelect, 0.15f * 2000 * 24 / 1000 * 365, 0.01f);
}

TEST_F(Equipt, MonthMultiplierShapesTheHourlyGain) {
    g->FuelType = 4;
    hour(1, 18);
    const float jan = g->Heat(14, 18, 1);
    hour(6, 18);
    const float jun = g->Heat(14, 18, 6);
    EXPECT_NEAR(jan / jun, 1.19f / 0.80f, 1e-5f);
    // All-electric: group R whole, group D a tenth, group E whole, 0.064 of the
    // day at 6 pm.
    const float day = (757 + 0.1f * 969 + g->EAelect) / 365 * 3412;
    EXPECT_NEAR(jun, day * 0.064f * 0.80f, 0.01f);
    EXPECT_NEAR(g->EQkwhr(18, 6), (757 + 969 + g->EAelect) / 365 * 0.064f * 0.80f, 1e-5f);
    EXPECT_FLOAT_EQ(g->EQfuel(18, 6), 0.0f);
}

TEST_F(Equipt, SmallBuildingDensitiesAndWarmUpCountedOnce) {
    smallBuilding(1980);
    hour(1, 12);
    const float older = 1 + 33 * 0.0056f;  // 1.1848
    EXPECT_NEAR(g->DGheatPhr, g->DVALUEnr(8, 3) * older, 1e-5f);
    EXPECT_NEAR(g->REheatPhr, g->DVALUEnr(9, 3) * older, 1e-5f);
    EXPECT_NEAR(g->EEheatPhr, g->DVALUEnr(4, 3) * older, 1e-5f);

    // Plug loads of hour 24 over the last two warm-up passes: only the last
    // counts.
    g->Appliance(1, 3) = 10;  // kW
    g->EAelect = 0;
    const float f24 = float(g->Schedules(24, 3, 3)) / 100;
    for (float cycle : {24.0f, 0.0f}) {
        g->cycle = cycle;
        hour(1, 24);
    }
    EXPECT_NEAR(g->EAelect, (g->EEheatPhr * 2000 / 1000 + 10) * f24, 1e-4f);

    // No gas service removes the gas equipment; type 11 has none.
    g->Strategy(3, 2) = 10;
    g->Appliance(1, 1) = 50;
    hour(1, 12);
    EXPECT_FLOAT_EQ(g->EQfuel(12, 1), 0.0f);
    g->Strategy(3, 2) = 0;
    g->ntype = 11;
    hour(1, 12);
    EXPECT_FLOAT_EQ(g->EQfuel(12, 1), 0.0f);
    EXPECT_FLOAT_EQ(g->Appliance(1, 1), 0.0f);
}

// A warm-up day (cycle 288: eleven passes of warm-up, then the counted one)
// adds each hour of the day once to the annual totals, the warm-up's last
// hour 24 included only through the counted pass.
TEST_F(Equipt, FirstDayWithItsWarmUpCountsEachHourOnce) {
    smallBuilding(2013);
    g->Appliance(1, 2) = 4;   // kW of refrigeration
    g->Appliance(1, 3) = 10;  // kW of plug loads
    g->cycle = 288;
    int hours = 0;
    runDayHours(g->cycle, [&](int ihour) {
        ++hours;
        hour(1, ihour);
        return true;
    });
    EXPECT_EQ(hours, 288);
    double refrigeration = 0, plugs = 0, gas = 0;
    for (int h = 1; h <= 24; ++h) {
        refrigeration += (g->DVALUEnr(9, 3) * 2000 / 1000 + 4) * g->Schedules(h, 7, 3) / 100.0;
        plugs += (g->DVALUEnr(4, 3) * 2000 / 1000 + 10) * g->Schedules(h, 3, 3) / 100.0;
        gas += g->DVALUEnr(8, 3) * 2000 / 1000 * g->Schedules(h, 8, 3) / 100.0;
    }
    EXPECT_NEAR(g->RAelect, refrigeration, 1e-4 * refrigeration);
    EXPECT_NEAR(g->EAelect, plugs, 1e-4 * plugs);
    EXPECT_NEAR(g->DAgas, gas, 1e-4 * gas + 1e-6);
}

// The gains of the hour go to the trace log at two fixed hours only, and only
// while tracing is on.
TEST_F(Lites, GainsTracedAtTheirFixedHoursOnly) {
    struct Case {
        bool on;
        int iwhen;
        bool traced;
    };
    const Case cases[] = {
        {true, 72612, true}, {true, 12112, true}, {true, 72613, false}, {true, 12212, false}, {false, 72612, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iwhen) + (c.on ? " on" : " off"));
        std::filesystem::remove(file("zntrace1.txt"));
        SetUp();
        g->idnum1 = 1;
        g->nflag(90) = c.on;
        g->iwhen = c.iwhen;
        g->nflag(24) = false;
        g->nflag(46) = false;
        g->FuelType = 4;
        g->AreaT = 2000;
        run();
        int m = 4, h = 10;
        EQUIPT(*g, m, h);
        const std::string t = std::filesystem::exists(file("zntrace1.txt")) ? test::readFile(file("zntrace1.txt")) : "";
        EXPECT_EQ(t.find(" = Heat(13,ihour,month)") != std::string::npos, c.traced);
        EXPECT_EQ(t.find(" = Heat(14,ihour,month)") != std::string::npos, c.traced);
        EXPECT_EQ(t.find("DBG IN  : LITES") != std::string::npos, c.traced);
        EXPECT_EQ(t.find("DBG OUT : EQUIPT") != std::string::npos, c.traced);
    }
}

}  // namespace
}  // namespace znk
