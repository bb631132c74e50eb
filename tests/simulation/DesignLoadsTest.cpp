/*
 * Checks the design loads that ASHRAE derives from the areas, U-values, temperatures and flags the
 * fixture's constructor sets, and the balance point that BPTEMP interpolates from hourly loads and
 * outdoor temperatures. Each scoped block changes the fixture state and runs the routine again, so
 * every block inherits the settings of the blocks before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "simulation/ASHRAE.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

// A one-storey 1500 sq ft slab house: 200 sq ft of windows, 1200 of walls, 1500 of roof.
class DesignLoads : public test::KernelFixture {
protected:
    DesignLoads() {
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->nflag(40) = false;
        g->nflag(24) = false;
        g->nflag(45) = false;
        // desmin 30 against COMLOW 68 gives the temperature difference 30 - 68 = -38 that every
        // expected loss below is scaled by.
        g->desmin = 30;
        g->COMLOW = 68;
        // Zeroing items 1-27 first leaves only items 1, 6, 10 and 12 in the conduction sum that
        // the first test rebuilds.
        for (int k = 1; k <= 27; ++k) g->Area(k) = g->Uval(k) = 0;
        g->Area(1) = 200, g->Uval(1) = 0.5f;
        g->Area(6) = 1200, g->Uval(6) = 0.1f;
        g->Area(10) = 1500, g->Uval(10) = 0.05f;
        g->Area(12) = 160, g->Uval(12) = 0.8f;  // slab perimeter
        g->Strategy(33, 3) = 6;
        g->Strategy(20, 3) = 3;
        g->AreaT = 1500;
        g->floors = 1;
        // SLA 4 over AreaT 1500 gives the leakage area 1500 x 4 x 144 / 10000 = 86.4 sq in used in
        // the infiltration check.
        g->SLA = 4;
        g->SurfaceRatio = 1;
        g->VolumeAG = 12000;
        g->people = 3;
        g->PBTUHL = 160;
        g->LATENT = 30;
        g->HeatGain(20) = 5000;
        // These preset gains are the base that ASHRAE's completion of HeatGain(27) adds to.
        g->HeatGain(27) = 20000;
        g->ceczone = 16;
    }
};

TEST_F(DesignLoads, DesignHeatLossOfASmallHouse) {
    ASHRAE(*g);
    const double dt = 30 - 68;
    const double conduction = dt * (0.5 * 200 + 0.1 * 1200 + 0.05 * 1500 + 0.8 * 160);  // -15846
    // Winter infiltration: ELA 86.4 sq in at 15 mph and 38 F, one storey.
    const double cfm = std::sqrt(0.0039 * 225 + 0.0158 * 38) * 1500 * 4 * 144 / 10000;
    // Air changes per hour are the cfm times 60 over the 12000 cu ft volume.
    const double ach = cfm * 60 / 12000;
    EXPECT_NEAR(g->AirChgW, ach, 1e-5);
    EXPECT_NEAR(g->HeatLoss(19), dt * 12000 * ach * 0.241 * 0.075, 0.05);
    EXPECT_NEAR(g->ASLOSS, conduction + dt * 12000 * ach * 0.241 * 0.075, 0.1);
    // Item 27 carries the same total as ASLOSS.
    EXPECT_EQ(g->HeatLoss(27), g->ASLOSS);
    EXPECT_NEAR(g->HeatLoss(12), dt * 0.8 * 160, 1e-3);
    // Peak cooling completed with 3 people's latent gain and 30 % of the air item.
    EXPECT_NEAR(g->HeatGain(27), 20000 + 160 * 3 + 5000 * 0.3, 1e-3);
}

TEST_F(DesignLoads, BasementSmallBuildingEvaporativeCoolingAndTwelveDays) {
    {
        SCOPED_TRACE("basement in zone 16");
        g->Strategy(33, 3) = 13;
        for (int k = 13; k <= 17; ++k) g->Area(k) = 100, g->Uval(k) = 0.1f;
        ASHRAE(*g);
        EXPECT_NEAR(g->HeatLoss(17), (50.5 - 68) * 10, 1e-3);
        EXPECT_NEAR(g->HeatLoss(15), (41.6 - 68) * 10, 1e-3);
        EXPECT_NEAR(g->HeatLoss(16), (30 - 50.5) * 10, 1e-3);
        // Items 13 and 14 each contribute -38 x 100 x 0.1; item 17 is not part of this sum.
        EXPECT_NEAR(g->HeatLoss(18), (-38 - 38 + (41.6 - 68) + (30 - 50.5)) * 10, 1e-3);
    }
    {
        SCOPED_TRACE("small building: wind only, a quarter of it");
        g->nflag(24) = true;
        g->Strategy(33, 3) = 6;
        ASHRAE(*g);
        // Only the items 1-11 with nonzero area count: 200 + 1200 + 1500 = 2900 sq ft.
        const double ext = 200 + 1200 + 1500;  // items 1-11
        EXPECT_NEAR(g->AirChgW, 0.25 * 60 * 0.0448 * 0.10016 * 15 * ext / 12000, 1e-6);
    }
    {
        SCOPED_TRACE("evaporative cooling has no peak cooling load");
        g->Strategy(20, 3) = -6;
        ASHRAE(*g);
        EXPECT_EQ(g->HeatGain(25), 0);
        EXPECT_EQ(g->HeatGain(27), 0);
    }
    {
        SCOPED_TRACE("twelve days: no design loss");
        g->nflag(38) = false;
        g->HeatLoss(6) = 77;
        ASHRAE(*g);
        EXPECT_EQ(g->ASLOSS, 0);
        // With nflag(38) cleared ASHRAE leaves HeatLoss untouched, which the preset 77 shows.
        EXPECT_EQ(g->HeatLoss(6), 77);
    }
}

TEST_F(DesignLoads, BalancePointWhereTheLoadChangesSign) {
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 24; ++h) g->Heat(17, h, m) = 1000, g->oatemp(h, m) = 60;
    BPTEMP(*g);
    EXPECT_FLOAT_EQ(g->Final, 999.9f);  // never changes sign

    // March: a gain up to hour 5, a loss after; outdoor 50 F at hour 5 and 52 F at hour 6.
    g->oatemp(5, 3) = 50;
    g->oatemp(6, 3) = 52;
    for (int h = 1; h <= 24; ++h) g->Heat(17, h, 3) = h <= 5 ? 100.0f : -300.0f;
    BPTEMP(*g);
    EXPECT_FLOAT_EQ(g->Final, 49.5f);  // 50 + (100 / 400) x (50 - 52); hour 24 -> 1 gives 60

    for (int h = 1; h <= 24; ++h) g->Heat(17, h, 3) = h <= 5 ? -100.0f : 300.0f;
    BPTEMP(*g);
    EXPECT_FLOAT_EQ(g->Final, 50.5f);  // 50 + (-100 / 400) x (50 - 52)

    g->Heat(17, 10, 5) = 0;  // a zero load touches both neighbours
    g->oatemp(10, 5) = 40;
    BPTEMP(*g);
    EXPECT_FLOAT_EQ(g->Final, 40.0f);  // hour 10 -> 11: 40 + 0
}

}  // namespace
}  // namespace znk
