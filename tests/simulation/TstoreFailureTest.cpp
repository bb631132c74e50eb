// An hour whose balance settles nowhere fails the thermal model instead of
// publishing the fall-back temperature as a result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/CALCS.hpp"
#include "simulation/CalcsSupport.hpp"
#include "simulation/TSTORE.hpp"
#include "support/KernelFixture.hpp"
#include "support/OneNodeHouse.hpp"

namespace znk {
namespace {

// A 16000 cu ft house with a 300 Btu/h F envelope, 0.5 air changes and a
// furnace, one hour at 20 F outdoors with no internal gain.
class TstoreFailure : public test::KernelFixture {
protected:
    TstoreFailure() {
        test::setOneNodeHouse(*g, ihour);
        g->AirChgHour = 0.5f;  // the air changes of the hour before
        g->Strategy(18, 3) = 3;  // furnace
        g->Strategy(20, 3) = 3;
        g->TlastHR = 66;
    }
    void hour(float mass) {
        g->Total = mass;
        g->temp(ihour) = 20;
        for (int i = 1; i <= 17; ++i) g->Heat(i, ihour, month) = 0;
        g->Heat(16, ihour, month) = float(16000 * 0.018075 * 0.5 * (20 - 68));
        g->Heat(17, ihour, month) = g->Heat(16, ihour, month);
        g->PV(ihour, month) = 7;  // left by an earlier pass over the month
        TSTORE(*g, month, ihour, iday, nonconv);
    }
    int month = 1, ihour = 14, iday = 3, nonconv = 5;
};

TEST_F(TstoreFailure, LowMassHourThatSettlesNowhereEndsInTheFailureExit) {
    // Each pass of the free node maps x = T - 68 to (Heat17 - (CLC + UA + Cair) x) / (M + Cair):
    // with M = 100 the factor is (300 + 144.6 + 289.2) / (100 + 289.2) = 1.89 > 1, so
    // neither the free-floating nor the outdoor-air iteration can settle.
    const double air = 16000 * 0.018075;
    ASSERT_GT((300 + air * 0.5 + air) / (100 + air), 1.0);
    hour(100);
    EXPECT_FALSE(g->nflag(15));
    // What the final balance wrote before its checks stays ...
    EXPECT_EQ(g->HVACLD(ihour, month), 0.0f);
    EXPECT_FLOAT_EQ(g->AirVol(ihour, month), 0.5f);
    // ... and nothing of the hour moves on: no temperature, no stored heat, no counts.
    EXPECT_EQ(g->tempin, 68.0f);
    EXPECT_EQ(g->TlastHR, 66.0f);
    EXPECT_EQ(g->storel, 0.0f);
    EXPECT_EQ(g->PV(ihour, month), 7.0f);
    EXPECT_EQ(g->Hours, 0);
    for (int row = 67; row <= 69; ++row) EXPECT_EQ(g->Sumary(row, 3), 0.0f) << row;
    EXPECT_EQ(nonconv, 5);  // the driver's count is not the balance's to change
}

TEST_F(TstoreFailure, TheSameHourWithEnoughMassSettlesAndHeats) {
    // With 20000 Btu/F the factor is 733.8 / 20289.2 and the node settles at
    // x = -6940.8 / (20289.2 + 733.8) = -0.33 F, below the set point: the furnace holds 68 F.
    hour(20000);
    EXPECT_TRUE(g->nflag(15));
    EXPECT_EQ(g->tempin, 68.0f);
    EXPECT_NEAR(g->HVACLD(ihour, month), 16000 * 0.018075 * 0.5 * (20 - 68), 0.05);
    EXPECT_EQ(g->Sumary(67, 3), 1.0f);
    EXPECT_EQ(g->Hours, 1);
    EXPECT_EQ(nonconv, 5);
}

// The same probe through the simulation driver: a house whose whole mass is
// 100 Btu/F runs into the error end; the default house on the same weather does not.
class TstoreFailureRun : public test::CalcsFixture {};

TEST_F(TstoreFailureRun, ALowMassHouseEndsTheRunInTheErrorEnd) {
    writeWeather([](int) { return -6.7f; });  // 20 F all year
    for (bool light : {false, true}) {
        SCOPED_TRACE(light ? "100 Btu/F of mass" : "the default mass");
        os.console.clear();
        auto s = prepared();
        s->nflag(38) = false;
        s->Strategy(18, 1) = 3;
        s->Strategy(20, 1) = 3;
        s->nhvacs = 3;
        s->Sumary(25, 1) = 1234;  // an earlier run's result
        if (light) {
            s->nelmnt(1) = 1, s->nelmnt(2) = 0, s->nelmnt(3) = 0;
            s->lnth(1) = 10, s->wdth(1) = 10, s->thck(1) = 1.2f, s->dnst(1) = 100, s->spht(1) = 0.1f;
        }
        CALCS(*s);
        EXPECT_NEAR(s->Total, light ? 100.0f : 3800.0f, light ? 0.01f : 100.0f);
        EXPECT_EQ(bool(s->nflag(15)), !light);
        EXPECT_EQ(bool(s->nflag(51)), !light);
        const bool told = std::any_of(os.console.begin(), os.console.end(), [](const std::string& l) {
            return l.find("thermal model (TSTORE) failed") != std::string::npos;
        });
        EXPECT_EQ(told, light);
        EXPECT_EQ(traceHas("NFLAG(15) ERROR in Tstore"), light);
        if (light) {
            for (int row = 20; row <= 79; ++row) EXPECT_EQ(s->Sumary(row, 1), 0.0f) << row;
            for (int m : {1, 7})
                for (int h : {3, 14}) {
                    EXPECT_EQ(s->HVACLD(h, m), 0.0f);
                    EXPECT_EQ(s->IAtemp(h, m), 0.0f);
                    EXPECT_EQ(s->Heat(17, h, m), 0.0f);
                }
        } else {
            EXPECT_GT(s->Sumary(67, 1), 0.0f);
            EXPECT_LT(s->HVACLD(3, 1), 0.0f);
        }
    }
}

}  // namespace
}  // namespace znk
