#include <gtest/gtest.h>

#include <cmath>

#include "simulation/TSTORE.hpp"
#include "support/KernelFixture.hpp"
#include "support/OneNodeHouse.hpp"

namespace znk {
namespace {

constexpr double kAir = test::kAirPerCuFt;

// One hour of a 2000 sq ft house of 16000 cu ft with 20000 Btu/F of mass and a
// 300 Btu/h F envelope; no windows or walls, so the final balance adds no gains.
class Tstore : public test::KernelFixture {
protected:
    Tstore() {
        test::setOneNodeHouse(*g, ihour);
        g->Strategy(18, 3) = 3;
        g->Strategy(20, 3) = 3;
        g->COPAC = 3;
        g->LATENT = 30;
        g->PBTUHL = 160;
        g->desmax = 105;
    }
    // The hour's items as the driver leaves them: equipment gain and the air at 68 F.
    void hour(float outdoor, float equipment) {
        g->temp(ihour) = outdoor;
        for (int i = 1; i <= 17; ++i) g->Heat(i, ihour, month) = 0;
        g->Heat(14, ihour, month) = equipment;
        g->Heat(16, ihour, month) = float(infUA() * (outdoor - 68));
        g->Heat(17, ihour, month) = g->Heat(14, ihour, month) + g->Heat(16, ihour, month);
        TSTORE(*g, month, ihour, iday, nonconv);
    }
    double infUA() const { return 16000 * kAir * 0.5; }  // 144.6 Btu/h F
    double cap() const { return 20000 + 16000 * kAir; }
    int month = 7, ihour = 14, iday = 3, nonconv = 0;
};

TEST_F(Tstore, FreeFloatingHourSettlesOnTheOneNodeBalance) {
    g->Strategy(18, 3) = 1;  // neither heating nor cooling
    g->Strategy(20, 3) = 1;
    hour(80, 3000);
    // The node's fixed point, solved directly: x = T - 68 with
    // x (C + CLC + UA + Cair) = Q - Heat16 - UA (68 - To), Q - Heat16 the equipment gain.
    const double x = (3000 - infUA() * (68 - 80)) / (cap() + 300 + infUA() + 16000 * kAir);
    EXPECT_NEAR(g->tempin, 68 + x, 0.1);
    EXPECT_EQ(g->HVACLD(ihour, month), 0);
    EXPECT_TRUE(g->nflag(15));
    EXPECT_EQ(g->TlastHR, g->tempin);
    // Stored heat moves on by the hour's net gain at the final temperature.
    EXPECT_NEAR(g->storel, g->Heat(17, ihour, month), 1e-3);
    EXPECT_NEAR(g->Heat(16, ihour, month), infUA() * (80 - g->tempin), 0.01);
    EXPECT_FLOAT_EQ(g->AirVol(ihour, month), 0.5f);
}

TEST_F(Tstore, FurnaceHoldsTheHeatingSetPoint) {
    hour(20, 2000);
    // At 68 F nothing is stored: the furnace makes up the equipment gain less the air loss.
    const double load = 2000 - infUA() * (68 - 20);  // -4940.8 Btu
    EXPECT_NEAR(g->HVACLD(ihour, month), load, 0.05);
    EXPECT_FLOAT_EQ(g->tempin, 68);
    EXPECT_EQ(g->Sumary(67, 3), 1);
    EXPECT_EQ(g->Sumary(68, 3), 0);
    EXPECT_NEAR(g->PeakHeat, load, 0.05);
}

TEST_F(Tstore, AirConditionerHoldsTheCoolingSetPointWithLatentLoad) {
    g->storel = float(cap() * 12);  // the house ended the last hour at 80 F
    g->TlastHR = 80;
    hour(95, 20000);
    const double x = 10;  // held at 78 F: the mass gives up 2 F of its stored heat
    const double sensible = (20000 - 300 * x - infUA() * (78 - 95) - 16000 * kAir * x) - (cap() * x - cap() * 12);
    const double air = infUA() * (95 - 78);
    const double latent = 0.30 * air + 160 * 4 * 0.05;
    EXPECT_FLOAT_EQ(g->tempin, 78);
    EXPECT_NEAR(g->HVACLD(ihour, month), sensible + latent, 0.5);
    EXPECT_EQ(g->Sumary(68, 3), 1);
}

TEST_F(Tstore, NoEquipmentNoLoadAndWarmUpLeavesTheCounts) {
    g->nhvacs = 0;
    g->cycle = 30;  // warm-up hour
    hour(20, 0);
    EXPECT_EQ(g->HVACLD(ihour, month), 0);
    EXPECT_LT(g->tempin, 68);
    EXPECT_EQ(g->Sumary(67, 3), 0);
    EXPECT_EQ(g->Sumary(69, 3), 0);
    EXPECT_EQ(g->Hours, 1);  // the extremes see warm-up hours
}

TEST_F(Tstore, NoCapacityIsAModelFailure) {
    g->Volume = g->VolumeAG = 0;
    g->Total = 0;
    g->AirChgHour = 0;
    hour(20, 0);
    EXPECT_FALSE(g->nflag(15));
    EXPECT_EQ(g->tempin, 68);
}

TEST_F(Tstore, SetPointsOfTheResidentialEdition) {
    // Unoccupied: heating set back to SETBKU, cooling set up to SETUPU.
    g->people = 0;
    g->SETBKU = 60;
    g->SETUPU = 85;
    g->storel = float(cap() * (55 - 68));  // a cold house at 55 F
    hour(40, 0);
    EXPECT_NEAR(g->tempin, 60, 0.01);
    EXPECT_LT(g->HVACLD(ihour, month), 0);
    g->storel = float(cap() * (90 - 68));  // a hot house at 90 F
    g->tempin = 68;
    hour(100, 30000);
    EXPECT_NEAR(g->tempin, 85, 0.01);
    EXPECT_GT(g->HVACLD(ihour, month), 0);
}

TEST(TstoreLeaves, AirSpeedAllowance) {
    struct Case {
        float v, a;
    };
    for (const Case c : {Case{0, 0}, Case{40, 0}, Case{100, 2.3f}, Case{160, 4.6f}, Case{230, 5.6f}, Case{300, 6.6f},
                         Case{400, 6.6f}}) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(AIRSPEED_ALLOWANCE(c.v), c.a, 1e-5);
    }
}

TEST(TstoreLeaves, WetBulbFromDryBulbAndDewPoint) {
    test::FakePlatform os;
    auto g = makeRunState(os);
    float wb = 0;
    ASSERT_TRUE(WETBULB(*g, 100, 50, wb));
    EXPECT_NEAR(wb, 68.09, 0.01);
    EXPECT_NEAR(100 - 0.85 * (100 - wb), 72.88, 0.01);  // the evaporative cooler's supply air
    ASSERT_TRUE(WETBULB(*g, 95, 65, wb));
    EXPECT_NEAR(wb, 73.85, 0.01);
    EXPECT_FALSE(WETBULB(*g, 100, 8, wb));  // dew point below the table
    EXPECT_FALSE(WETBULB(*g, 9, 5, wb));
    ASSERT_TRUE(WETBULB(*g, 80, 79.5f, wb));  // saturated air
    EXPECT_EQ(wb, 80);
    // A dry bulb beyond the table: the walk starts at its last entry and finds
    // the chord of 80-90 F, where the line of 200 F and a dew point of 40 F
    // (humidity ratio 0.0051) crosses the saturation curve.
    ASSERT_TRUE(WETBULB(*g, 200, 40, wb));
    EXPECT_NEAR(wb, 80 + 10 * (0.0051 + 0.000225806 * 120 - 0.022) / (0.0312 - 0.022 + 0.000225806 * 10), 0.01);
    EXPECT_NEAR(wb, 88.90, 0.01);
    // A dew point beyond the table takes the last chord, extended: the result
    // still lies between the dew point and the dry bulb.
    ASSERT_TRUE(WETBULB(*g, 160, 155, wb));
    EXPECT_NEAR(wb, 155.18, 0.01);
}

}  // namespace
}  // namespace znk
