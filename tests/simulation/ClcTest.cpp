// Building conductance, thermal mass and envelope ratio against hand values.
#include <gtest/gtest.h>

#include <cmath>

#include "simulation/CALC_CLC.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class CalcClc : public test::KernelFixture {
protected:
    void SetUp() override {
        RunState& s = *g;
        s.idnum1 = 1;
        for (int k = 1; k <= 27; ++k) s.Area(k) = s.Uval(k) = 0.0f;
        for (int k = 1; k <= 13; ++k) s.Decr(k) = 0.0f;
        for (int k = 1; k <= 6; ++k) {
            s.lnth(k) = s.wdth(k) = s.thck(k) = s.nelmnt(k) = s.dnst(k) = s.spht(k) = 0.0f;
            s.massmat(1, k) = "WOOD";
            s.massmat(2, k) = "";
        }
        s.floors = 1;
        s.FLtoCE = 10;
        s.ewdim = 40;
        s.nsdim = 25;
        s.RAx = 3000;
    }
    void material(int k, const char* first, const char* second) {
        g->massmat(1, k) = first;
        g->massmat(2, k) = second;
    }
};

// A one-storey house on a raised floor with four windows, four walls, a roof,
// a concrete floor slab as mass and two water tubes.
TEST_F(CalcClc, FixtureBuildingMatchesHandValues) {
    RunState& s = *g;
    s.Strategy(33, 1) = 3;
    const float windows[5] = {100, 50, 80, 40, 0};
    for (int k = 1; k <= 5; ++k) {
        s.Area(k) = windows[k - 1];
        s.Uval(k) = 0.5f;
    }
    const float walls[4] = {400, 300, 400, 300};
    for (int k = 6; k <= 9; ++k) {
        s.Area(k) = walls[k - 6];
        s.Uval(k) = 0.1f;
        s.Decr(k) = 0.8f;
    }
    s.Area(10) = 1000, s.Uval(10) = 0.05f, s.Decr(10) = 0.7f;
    s.Area(11) = 1000, s.Uval(11) = 0.2f, s.Decr(11) = 0.5f;
    s.Area(12) = 130, s.Uval(12) = 0.7f, s.Decr(12) = 1;  // no slab: not counted
    s.lnth(1) = 40, s.wdth(1) = 25, s.thck(1) = 4, s.nelmnt(1) = 1, s.dnst(1) = 140, s.spht(1) = 0.22f;
    material(1, "CONC", "RETE");
    s.thck(2) = 100, s.nelmnt(2) = 2, s.dnst(2) = 62.4f, s.spht(2) = 1;
    material(2, "WATE", "R");

    CALC_CLC(s);
    // Windows 0.5 x 270 = 135; walls 0.1 x 0.8 x 1400 = 112; roof 0.05 x 0.7 x
    // 1000 = 35; floor 0.2 x 0.5 x 1000 = 100.
    EXPECT_NEAR(s.CLC, 382.0f, 1e-3f);
    // Concrete 40 x 25 x 4/12 x 140 x 0.22 = 10266.67; water 2 x 100 x 0.1337 x 62.4.
    EXPECT_NEAR(s.Total, 10266.667f + 2 * 834.288f, 0.01f);
    EXPECT_NEAR(s.SURFA, 1000.0f, 1e-3f);
    // Items 1-10 sum to 2670 sq ft; the plan allows 2 x 10 x 65 + 3000 = 4300.
    EXPECT_NEAR(s.SurfaceRatio, 2670.0f / 4300.0f, 1e-6f);
}

TEST_F(CalcClc, FloorTermByFloorCode) {
    struct Case {
        float s33;
        float expected;  // floor term alone, worked by hand
    };
    // Raised floor 0.3 x 1000 x 0.5 = 150; slab edge 0.73 x 160 x Decr(12);
    // basement 150 + 0.2 x 160 x 0.5 x 8 = 278.
    const Case cases[] = {{7, 0.0f}, {-6, 0.0f}, {3, 150.0f}, {16, 150.0f}, {-9, 150.0f}, {10, 278.0f}, {-12, 278.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s33);
        RunState& s = *g;
        s.Strategy(33, 1) = c.s33;
        s.FLtoCE = 8;
        s.Area(11) = 1000, s.Uval(11) = 0.3f, s.Decr(11) = 0.5f;
        s.Area(12) = 160;
        s.Uval(12) = std::fabs(c.s33) >= 10 ? 0.2f : 0.73f;
        s.Decr(12) = std::fabs(c.s33) >= 10 ? 0.5f : 0.0f;
        CALC_CLC(s);
        EXPECT_NEAR(s.CLC, c.expected, 1e-3f);
    }
}

TEST_F(CalcClc, SlabEdgeCountsWithItsDecrement) {
    g->Strategy(33, 1) = 6;
    g->Area(12) = 160, g->Uval(12) = 0.73f, g->Decr(12) = 0.5f;
    CALC_CLC(*g);
    EXPECT_NEAR(g->CLC, 0.73f * 160 * 0.5f, 1e-3f);
}

TEST_F(CalcClc, SurfaceRatioStaysWithinItsLimits) {
    struct Case {
        const char* name;
        float floors, s33, roofArea, items;
        float expected;
    };
    const Case cases[] = {
        // 2 x 20 x 65 + 1000 = 3600 allowed.
        {"items beyond the plan", 2, 3, 1000, 5000, 1.0f},
        {"almost no items", 2, 3, 1000, 10, 0.05f},
        {"inside the limits", 2, 3, 1000, 1800, 0.5f},
        // A basement storey has no walls above grade: 2 x 10 x 65 + 1000 = 2300.
        {"basement", 2, 10, 1000, 1150, 0.5f},
        {"floor code 16 keeps its walls", 2, 16, 1000, 1800, 0.5f},
        // No plan and no roof: the ratio is neutral.
        {"nothing to compare with", 0, 3, 0, 500, 1.0f},
        {"nothing at all", 0, 3, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunState& s = *g;
        s.floors = c.floors;
        s.Strategy(33, 1) = c.s33;
        s.RAx = c.roofArea;
        s.Area(10) = c.items;
        CALC_CLC(s);
        EXPECT_NEAR(s.SurfaceRatio, c.expected, 1e-6f);
        EXPECT_TRUE(std::isfinite(s.SurfaceRatio));
    }
}

TEST_F(CalcClc, MassElements) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        float lnth, wdth, thck, nelmnt, dnst, spht;
        float total, surfa, nelmntAfter;
    };
    const Case cases[] = {
        // 100 gal x 0.1337 cu ft x 62.4 lb x 1.0 = 834.29 Btu/F; one tube when none is given.
        {"water without a count", "WATE", "R", 0, 0, 100, 0, 62.4f, 1, 834.288f, 0, 1},
        {"three water tubes", "WATE", "R", 1, 2, 100, 3, 62.4f, 1, 3 * 834.288f, 6, 3},
        // 40 x 30 x 3.5/12 x 140 x 0.22 = 10780 Btu/F.
        {"concrete", "CONC", "RETE", 40, 30, 3.5f, 1, 140, 0.22f, 10780, 1200, 1},
        // Gallons only for water: a slot named otherwise keeps its volume rule.
        {"not water", "WATE", "RY", 40, 30, 3.5f, 1, 140, 0.22f, 10780, 1200, 1},
        {"empty slot", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunState& s = *g;
        material(4, c.first, c.second);
        s.lnth(4) = c.lnth, s.wdth(4) = c.wdth, s.thck(4) = c.thck;
        s.nelmnt(4) = c.nelmnt, s.dnst(4) = c.dnst, s.spht(4) = c.spht;
        CALC_CLC(s);
        EXPECT_NEAR(s.Total, c.total, 0.01f);
        EXPECT_NEAR(s.SURFA, c.surfa, 1e-3f);
        EXPECT_EQ(s.nelmnt(4), c.nelmntAfter);
    }
}

}  // namespace
}  // namespace znk
