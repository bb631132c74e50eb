// Glass and door area per face of a generated house.
#include <gtest/gtest.h>

#include <cmath>

#include "expert/ExpertSupport.hpp"
#include "expert/GLZAR.hpp"

namespace znk {
namespace {

class Glzar : public test::ExpertFixture {
protected:
    // A house already sized to ew x ns ft on two floors of 9 ft.
    void sized(int scheme, float ew, float ns) {
        house(scheme, 2000, 2);
        g->ewdim = ew;
        g->nsdim = ns;
        for (int k = 1; k <= 5; ++k) g->percnt(k) = g->Area(k) = 0;
    }
    void passive(int scheme) {
        g->nflag(8) = false;
        g->nflag(9) = true;
        g->idnum1 = scheme;
    }
    void coldest(float mean) {
        for (int m = 1; m <= 12; ++m) {
            g->Tmax(m) = mean + 30;
            g->tmin(m) = mean + 10;
        }
        g->Tmax(1) = mean + 5;
        g->tmin(1) = mean - 5;
    }
};

// Code zone 12 allows 20 % of the floor: 400 sq ft, a quarter per face, and
// a 20.01 sq ft door on the south and north faces.
TEST_F(Glzar, CodeMinimumDetachedHouseSpreadsTheCodeGlassOverFourFaces) {
    sized(1, 60, 60);
    GLZAR(*g);
    EXPECT_NEAR(g->Area(1), 120.01f, 1e-3);
    EXPECT_NEAR(g->Area(3), 120.01f, 1e-3);
    EXPECT_NEAR(g->Area(2), 100.0f, 1e-3);
    EXPECT_NEAR(g->Area(4), 100.0f, 1e-3);
    EXPECT_EQ(g->Area(21), 20.01f);
    EXPECT_EQ(g->Area(23), 20.01f);
    EXPECT_NEAR(g->Sumary(2, 1), 440.02f, 1e-3);
    EXPECT_NEAR(g->percnt(1), 100.0f * 120.01f / 1080.0f, 1e-4);  // wall 60 x 9 x 2
    EXPECT_NEAR(g->percnt(2), 100.0f * 100.0f / 1080.0f, 1e-4);
    EXPECT_EQ(g->percnt(5), 0.0f);
}

TEST_F(Glzar, CodeMinimumSharesByConfiguration) {
    struct Case {
        float kind, party;
        float s, w, n, e;  // share of the code glass; south and north add a door but for the high-rise
    };
    const float third = 400.0f / 3.0f;
    for (const Case& c : {Case{2, 1, 200, 0, 200, 0}, Case{4, 0, 200, 0, 200, 0}, Case{2, 2, third, 0, third, third},
                          Case{2, 3, 150, 100, 150, 0}, Case{2, 0, 100, 100, 100, 100}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.kind << " party " << c.party);
        sized(1, 60, 60);
        g->Strategy(7, 1) = c.kind;
        g->Strategy(9, 1) = c.party;
        GLZAR(*g);
        EXPECT_NEAR(g->Area(1), c.s + 20.01f, 1e-3);
        EXPECT_NEAR(g->Area(2), c.w, 1e-3);
        EXPECT_NEAR(g->Area(3), c.n + 20.01f, 1e-3);
        EXPECT_NEAR(g->Area(4), c.e, 1e-3);
    }
    // High-rise unit: half the code glass on the south face, no door there.
    sized(1, 60, 60);
    g->Strategy(7, 1) = 3;
    GLZAR(*g);
    EXPECT_NEAR(g->Area(1), 200.0f, 1e-3);
    EXPECT_EQ(g->Area(2) + g->Area(3) + g->Area(4), 0.0f);
    EXPECT_EQ(g->Area(21), 20.01f);  // the door slots keep the default
}

TEST_F(Glzar, CodeMinimumSouthAndNorthAreHeldTo85) {
    sized(1, 10, 60);  // wall 180 sq ft: (100 + 20.01) / 180 is 66.7, 200 + 20.01 would be 122
    g->Strategy(7, 1) = 4;
    GLZAR(*g);
    EXPECT_EQ(g->percnt(1), 85.0f);
    EXPECT_EQ(g->percnt(3), 85.0f);
    EXPECT_NEAR(g->Area(1), 153.0f, 1e-3);
}

// South glass of the energy-efficient design as a fraction of the floor:
// read back from scheme 1's south share, which this rule alone sets.
TEST_F(Glzar, PassiveSouthFractionByColdestMonthAndLatitude) {
    struct Case {
        float mean, lat, fraction;
    };
    for (const Case& c : {Case{20, 30, 0.24f}, Case{20.5f, 30, 0.22f}, Case{20, 36, 0.24f}, Case{20, 36.1f, 0.25f},
                          Case{20, 40.5f, 0.29f}, Case{20, 50, 0.31f}, Case{20, 57, 0.10f}, Case{25, 57, 0.28f},
                          Case{28, 42, 0.20f}, Case{33, 45, 0.21f}, Case{38, 37, 0.14f}, Case{45, 48, 0.13f},
                          Case{45, 44, 0.12f}, Case{45, 40, 0.11f}, Case{45, 39.9f, 0.10f}}) {
        SCOPED_TRACE(testing::Message() << "coldest mean " << c.mean << " latitude " << c.lat);
        sized(1, 200, 60);  // long south wall: the head-height limit does not bind
        passive(1);
        coldest(c.mean);
        g->slat = c.lat;
        GLZAR(*g);
        EXPECT_NEAR(g->Area(1) / 2000.0f, c.fraction, 1e-6);
    }
}

TEST_F(Glzar, PassiveSouthGlassIsCutToTheHeadHeightLimit) {
    // Fraction 0.24 of 2000 = 480 on a 32 ft wall of 576: 83 % above the
    // limit 0.85 x 6.67 / 8 = 70.9 %.
    sized(1, 32, 32);
    passive(1);
    coldest(10);
    g->slat = 30;
    GLZAR(*g);
    const float limit = 0.85f * 6.67f / 8.0f * 100.0f;
    EXPECT_NEAR(g->percnt(1), limit, 1e-4);
    EXPECT_NEAR(g->Area(1), limit / 100.0f * 576.0f, 1e-3);
}

// Scheme 2 of the detached house keeps scheme 1's 440.02 sq ft of windows and
// doors: south 0.1 of the floor (200), west and east 0.0125 (25), north what
// is left (0.22001 - 0.125 = 0.09501, 190.02), each door 20.01. The south face
// then takes total - others: 400 + 40.02 - (25 + 210.03 + 25) = 179.99.
TEST_F(Glzar, EnergyEfficientSchemeIsPinnedToSchemeOnesTotal) {
    sized(2, 36, 28);
    passive(2);
    g->Sumary(2, 1) = 440.02f;
    GLZAR(*g);
    EXPECT_NEAR(g->Area(1), 179.99f, 2e-3);
    EXPECT_NEAR(g->Area(2), 25.0f, 1e-3);
    EXPECT_NEAR(g->Area(3), 210.03f, 2e-3);
    EXPECT_NEAR(g->Area(4), 25.0f, 1e-3);
    EXPECT_NEAR(g->Sumary(2, 2), 440.02f, 2e-3);
    EXPECT_NEAR(g->Sumary(2, 1), 440.02f, 1e-6);  // scheme 1's figure is only read
    EXPECT_EQ(g->Area(21), 0.0f);                 // no door slots in this design
}

// Configurations the fraction table does not name take the nearest row: an
// attached home with a party-wall code above 3 has its east wall shared (no
// east glass), an unknown kind is glazed as a detached house.
TEST_F(Glzar, UnnamedConfigurationsTakeTheNearestRow) {
    sized(2, 36, 28);
    passive(2);
    g->Sumary(2, 1) = 440.02f;
    g->Strategy(7, 2) = 2;
    g->Strategy(9, 2) = 5;
    GLZAR(*g);
    EXPECT_NEAR(g->Area(2), 25.0f, 1e-3);
    EXPECT_EQ(g->Area(4), 0.0f);
    EXPECT_TRUE(std::isfinite(g->Area(1)) && std::isfinite(g->Area(3)));

    sized(2, 36, 28);
    passive(2);
    g->Sumary(2, 1) = 440.02f;
    g->Strategy(7, 2) = 0;
    GLZAR(*g);
    EXPECT_NEAR(g->Area(2), 25.0f, 1e-3);
    EXPECT_NEAR(g->Area(4), 25.0f, 1e-3);
    EXPECT_NEAR(g->Sumary(2, 2), 440.02f, 2e-3);
}

TEST_F(Glzar, OtherBuildingTypesOnlyRecordSchemeOnesTotal) {
    sized(1, 60, 60);
    g->ntype = 7;
    g->Area(1) = 10;
    g->Area(2) = 20;
    g->Area(3) = 30;
    g->Area(4) = 40;
    g->Area(22) = 5;
    GLZAR(*g);
    EXPECT_EQ(g->Sumary(2, 1), 100.0f);
    EXPECT_EQ(g->Area(22), 0.0f);
    EXPECT_EQ(g->Area(1), 10.0f);
}

TEST_F(Glzar, ZeroWallsOrFloorLeaveFiniteShares) {
    for (int scheme : {1, 2}) {
        for (float ew : {0.0f, 32.0f}) {
            SCOPED_TRACE(testing::Message() << "scheme " << scheme << " width " << ew);
            g = freshState();
            sized(scheme, ew, ew);
            if (scheme == 2) passive(2);
            g->AreaT = ew > 0 ? 0.0f : 2000.0f;
            g->FLtoCE = 0;
            g->Sumary(2, 1) = 440.02f;
            GLZAR(*g);
            expectFinite();
        }
    }
}

}  // namespace
}  // namespace znk
