#include <gtest/gtest.h>

#include <cmath>

#include "simulation/INFILT.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

constexpr double rhoCp = 0.241 * 0.075;  // Btu per cu ft per F

// A two-storey 2000 sq ft house of 16000 cu ft, 90 F outside, 70 F inside, 10 mph of wind.
class Infilt : public test::KernelFixture {
protected:
    Infilt() {
        g->idnum1 = 3;
        g->nflag(24) = false;
        g->nflag(45) = false;
        g->AreaT = 2000;
        g->floors = 2;
        g->Volume = 16000;
        g->VolumeAG = 16000;
        g->SurfaceRatio = 1;
        g->Strategy(24, 3) = 6;
        g->Strategy(33, 3) = 0;
        g->SLA = 2.5f;
        g->people = 4;
        g->wCFMiaq = 0.4f;
        g->HRVpct = 0;
        g->AirChgW = 0.35f;
        g->temp(ihour) = 90;
        g->tempin = 70;
        g->WINDfpm(ihour) = 880;
    }
    void run() { INFILT(*g, month, ihour); }
    int month = 7, ihour = 15;
};

TEST_F(Infilt, ResidentialLeakageAreaModel) {
    run();
    // ELA = 2000 x 2.5 x 144 / 10000 = 72 sq in; Q = 72 sqrt(0.0051 x 100 + 0.0313 x 20) = 76.74 cfm.
    const double Q = 72 * std::sqrt(0.0051 * 100 + 0.0313 * 20);
    const double inf = Q * 60 / 16000, fa = (0.01 * 2000 + 7.5 * 4) * 60 / 16000;  // 50 cfm of fresh air
    EXPECT_NEAR(Q, 76.74, 0.01);
    EXPECT_NEAR(g->AirVol(15, 7), inf + fa, 1e-5);
    EXPECT_NEAR(g->Heat(16, 15, 7), 20 * inf * 16000 * rhoCp + 20 * fa * 16000 * rhoCp, 1e-2);
    EXPECT_EQ(g->FACFM, 50);
    EXPECT_EQ(g->Strategy(24, 3), 6);
    EXPECT_FLOAT_EQ(g->ACH50, 5);
}

TEST_F(Infilt, ResidentialVariants) {
    {
        SCOPED_TRACE("a leakage the user typed keeps a negative code");
        g->SLA = 3.3f;
        run();
        EXPECT_EQ(g->Strategy(24, 3), -6);
        EXPECT_FLOAT_EQ(g->ACH50, 6.6f);
        const double Q = 2000 * 3.3 * 144 / 10000 * std::sqrt(0.0051 * 100 + 0.0313 * 20);
        EXPECT_NEAR(g->AirVol(15, 7), Q * 60 / 16000 + 50.0 * 60 / 16000, 1e-5);
    }
    {
        SCOPED_TRACE("two storeys over a basement leak like one");
        g->SLA = 2.5f;
        g->Strategy(24, 3) = 6;
        g->Strategy(33, 3) = 13;
        run();
        const double Q = 72 * std::sqrt(0.0039 * 100 + 0.0158 * 20);
        EXPECT_NEAR(g->AirVol(15, 7), Q * 60 / 16000 + 50.0 * 60 / 16000, 1e-5);
    }
    {
        SCOPED_TRACE("no fresh-air fan: the fixed rate alone");
        g->Strategy(33, 3) = 0;
        g->wCFMiaq = 0;
        run();
        EXPECT_FLOAT_EQ(g->AirVol(15, 7), 0.35f);
        EXPECT_NEAR(g->Heat(16, 15, 7), 20 * 0.35 * 16000 * rhoCp, 1e-2);
    }
    {
        SCOPED_TRACE("full heat recovery takes the fresh air out of the load, not out of the air changes");
        g->wCFMiaq = 0.4f;
        g->HRVpct = 100;
        run();
        const double inf = 72 * std::sqrt(0.0051 * 100 + 0.0313 * 20) * 60 / 16000;
        EXPECT_NEAR(g->Heat(16, 15, 7), 20 * inf * 16000 * rhoCp, 1e-2);
        EXPECT_NEAR(g->AirVol(15, 7), inf + 50.0 * 60 / 16000, 1e-5);
    }
}

TEST_F(Infilt, VolumeAboveGradeOnceAndNoVolume) {
    g->VolumeAG = -99;
    g->Strategy(33, 3) = 13;
    g->RAx = 1000;
    g->FLtoCE = 8;
    run();
    EXPECT_EQ(g->VolumeAG, 16000 - 1000 * (8 - 2));

    g->Volume = 0;
    g->VolumeAG = 0;
    run();
    EXPECT_TRUE(std::isfinite(g->Heat(16, 15, 7)));
    EXPECT_TRUE(std::isfinite(g->AirVol(15, 7)));
}

// A house without fresh-air fan falls back on the winter design rate: its
// first hour works out its own, at 15 mph and the design temperature
// difference, instead of the one the file kept from an earlier run; the
// rate the user fixed stays.
TEST_F(Infilt, FirstHourWorksOutTheWinterDesignRate) {
    g->COMLOW = 68;
    g->desmin = 28;
    g->wCFMiaq = 0;
    g->AirChgW = 3;  // another run's, or another house's
    g->VolumeAG = -99;
    run();
    // ELA 72 sq in, two storeys: Q = 72 sqrt(0.0051 x 15^2 + 0.0313 x 40) = 111.53 cfm.
    const double Q = 72 * std::sqrt(0.0051 * 225 + 0.0313 * 40);
    EXPECT_NEAR(Q, 111.53, 0.01);
    EXPECT_NEAR(g->AirChgW, Q * 60 / 16000, 1e-6);
    EXPECT_NEAR(g->AirVol(15, 7), Q * 60 / 16000, 1e-6);

    g->nflag(45) = true;
    g->AirChgW = 0.35f;
    g->VolumeAG = -99;
    run();
    EXPECT_EQ(g->AirChgW, 0.35f);
    EXPECT_FLOAT_EQ(g->AirVol(15, 7), 0.35f);
}

TEST_F(Infilt, SmallBuildingWindModelAndSchedule) {
    g->nflag(24) = true;
    g->ntype = 1;
    for (int k = 1; k <= 9; ++k) g->Area(k) = 100;  // 900 sq ft of windows and walls
    g->Strategy(18, 3) = 3;
    g->Strategy(20, 3) = 3;
    g->Schedules(15, 11, 1) = 25;
    run();
    const double full = 0.0448 * 900 * 0.10016 * 10 * 60 / 16000;
    const double fa = 2000 * g->DVALUEnr(7, 1) * 60 / 16000;
    EXPECT_NEAR(g->AirVol(15, 7), full * 0.25 + fa, 1e-6);

    g->Schedules(15, 11, 1) = 0;
    run();
    EXPECT_NEAR(g->AirVol(15, 7), fa, 1e-6);  // the schedule shuts the leakage off, not the fresh air

    g->Strategy(18, 3) = 1;
    g->Strategy(20, 3) = 1;
    run();
    EXPECT_NEAR(g->AirVol(15, 7), full + fa, 1e-6);  // no equipment: full leakage every hour
}

}  // namespace
}  // namespace znk
