// Window list of a generated scheme: the sizing rule, the faces of both
// editions, doors, sunshade, closing up, face averages and the save.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "expert/BLDGSZ.hpp"
#include "expert/ExpertSupport.hpp"
#include "expert/GLZSHD.hpp"
#include "expert/GLZVAL.hpp"
#include "files/ProjectFiles.hpp"

namespace znk {
namespace {

class GlzshdSizing : public test::KernelFixture {
protected:
    void window(float head, float sill, float w) {
        g->head(1) = head;
        g->sill(1) = sill;
        g->width(1) = w;
        g->Uwindo(1) = 0.5f;
        g->floors = 1;
    }
};

TEST_F(GlzshdSizing, RowRuleThinsSixteenWindowsToSevenOnAThirtyFootWall) {
    window(6.67f, 2.67f, 3);
    // 200 / 12 = 16 windows; 8 x 3 = 24 is still 0.8 x 30, 7 x 3 = 21 is not.
    EXPECT_EQ(glzshd::windowCount(*g, 1, 200, 30), 7);
    EXPECT_EQ(g->width(1), 3.0f);
    EXPECT_EQ(g->sill(1), 2.67f);
}

TEST_F(GlzshdSizing, AnyTargetAboveTheRowGivesTheSameThinnedRow) {
    for (float target : {1.0e4f, 1.0e9f, 1.0e30f, INFINITY}) {
        SCOPED_TRACE(target);
        window(6.67f, 2.67f, 3);
        EXPECT_EQ(glzshd::windowCount(*g, 1, target, 30), 7);
    }
}

TEST_F(GlzshdSizing, SmallTargetShrinksTheWindowUntilTwoFit) {
    // 12 sq ft windows: none fit 10 sq ft; the window shrinks until two of
    // width 2 under a sill of 4.17 (5 sq ft each) do.
    window(6.67f, 2.67f, 3);
    EXPECT_EQ(glzshd::windowCount(*g, 1, 10, 30), 2);
    EXPECT_EQ(g->width(1), 2.0f);
    EXPECT_EQ(g->sill(1), 4.17f);
}

TEST_F(GlzshdSizing, NoTargetOrNoWallEndsWithOneHalfFootWindow) {
    for (float run : {30.0f, 0.0f}) {
        SCOPED_TRACE(run);
        window(6.67f, 2.67f, 3);
        EXPECT_EQ(glzshd::windowCount(*g, 1, 0, run), 1);
        EXPECT_EQ(g->width(1), 0.5f);
        EXPECT_EQ(g->sill(1), 6.17f);
    }
    window(6.67f, 2.67f, 3);
    EXPECT_EQ(glzshd::windowCount(*g, 1, NAN, 30), 1);
}

TEST_F(GlzshdSizing, WindowThatShrinksBelowItsSillKeepsTheLastCountAndNeverANegativeOne) {
    // A 4 ft skylight under no target on a shared (zero) run: the shrink
    // steps raise the sill above the head before any window fits.
    window(4, 0, 4);
    EXPECT_EQ(glzshd::windowCount(*g, 1, 0, 0), 0);
    window(0, 0, 3);  // no glass height at all
    EXPECT_EQ(glzshd::windowCount(*g, 1, 100, 30), 0);
}

TEST(GlzshdSkylight, SideBySizeOfRoof) {
    EXPECT_EQ(glzshd::skylightSide(2001), 4.0f);
    EXPECT_EQ(glzshd::skylightSide(2000), 2.0f);
    EXPECT_EQ(glzshd::skylightSide(16.5f), 2.0f);
    EXPECT_EQ(glzshd::skylightSide(16), 1.17f);
    EXPECT_EQ(glzshd::skylightSide(4), 0.5f);
    EXPECT_EQ(glzshd::skylightSide(1), 0.0f);
}

class Glzshd : public test::ExpertFixture {
protected:
    void generate() {
        BLDGSZ(*g);
        GLZVAL(*g);
        GLZSHD(*g);
    }
    int lines() const {
        int n = 0;
        for (int j = 1; j <= 25; ++j)
            if (g->QTY(j) > 0) n = j;
        return n;
    }
    float lineArea(int j) const { return (g->head(j) - g->sill(j)) * g->width(j) * g->QTY(j); }
    void expectLine(int j, int face, float qty, float w, float head, float sill) {
        SCOPED_TRACE(testing::Message() << "line " << j);
        EXPECT_EQ(g->items(j), face);
        EXPECT_EQ(g->QTY(j), qty);
        EXPECT_EQ(g->width(j), w);
        EXPECT_EQ(g->head(j), head);
        EXPECT_EQ(g->sill(j), sill);
        const float azimuth[] = {0, 0, 90, 180, -90, 0};
        EXPECT_EQ(g->facing(j), azimuth[face]);
    }
};

// Code-minimum house: 2000 sq ft on two floors, zone 12 (code glass 20 % of
// the floor, U 0.32, SHGC 0.25). Footprint 32 x 32, walls 576 sq ft; each
// face is given 100 sq ft of glass (the south and north 120.01 less their
// door), 8 windows of 3 x 4 ft; doors on lines 2 and 5; no skylight target,
// so the 2 ft skylight shrinks to nothing.
TEST_F(Glzshd, CodeMinimumHouseWindowList) {
    house(1, 2000, 2);
    generate();
    EXPECT_EQ(g->ewdim, 32.0f);
    EXPECT_EQ(g->nsdim, 32.0f);
    EXPECT_EQ(lines(), 6);
    expectLine(1, 1, 8, 3, 6.67f, 2.67f);
    expectLine(2, 1, 1, 3, 6.67f, 0);
    expectLine(3, 2, 8, 3, 6.67f, 2.67f);
    expectLine(4, 3, 8, 3, 6.67f, 2.67f);
    expectLine(5, 3, 1, 3, 6.67f, 0);
    expectLine(6, 4, 8, 3, 6.67f, 2.67f);
    EXPECT_EQ(g->facing(5), 180.0f);
    for (int j : {1, 3, 4, 6}) {
        EXPECT_FLOAT_EQ(g->Uwindo(j), 0.32f);
        EXPECT_FLOAT_EQ(g->Scoef(j), 0.25f);
        EXPECT_FLOAT_EQ(g->Trans(j), 0.5f);
    }
    EXPECT_EQ(g->Strategy(60, 1), 25.0f);
    // Glass per face: 96 of windows, plus a door on the south and north.
    EXPECT_NEAR(g->Area(1), 96.0f + 20.01f, 1e-3);
    EXPECT_NEAR(g->Area(2), 96.0f, 1e-3);
    EXPECT_NEAR(g->Area(3), 96.0f + 20.01f, 1e-3);
    EXPECT_NEAR(g->Area(4), 96.0f, 1e-3);
    EXPECT_NEAR(g->Area(6), 576.0f - 116.01f, 1e-3);
    EXPECT_NEAR(g->Area(7), 480.0f, 1e-3);
    EXPECT_NEAR(g->Area(5), 0.0f, 1e-6);
    // Face averages weigh the door (U 0.5, SHGC 0.5, no light) by its area.
    const float A = 96.0f, D = 20.01f;
    EXPECT_NEAR(g->Uval(1), (0.32f * A + 0.5f * D) / (A + D), 1e-5);
    EXPECT_NEAR(g->SC(1), (0.25f * A + 0.5f * D) / (A + D), 1e-5);
    EXPECT_NEAR(g->absorb(1), 0.5f * A / (A + D), 1e-5);
    EXPECT_NEAR(g->Uval(2), 0.32f, 1e-6);
    EXPECT_EQ(g->Uval(5), 0.0f);
    EXPECT_EQ(g->SC(5), 0.0f);
    EXPECT_EQ(g->absorb(5), 0.0f);
    // Limits: the windows stay within the code's 400 sq ft, doors present.
    float windows = 0;
    for (int j : {1, 3, 4, 6}) windows += lineArea(j);
    EXPECT_LE(windows, 0.2f * 2000.0f);
    EXPECT_EQ(g->OHANGD(1), 0.0f);  // no sunshade on the code-minimum design
}

// Energy-efficient house, scheme 1 left 440.02 sq ft of windows and doors.
// Footprint 36 x 28 (walls 648 and 504). South: 6 ft windows over a 2 ft
// sill (28.02 sq ft) for 159.98 sq ft: 5. West and east 25 sq ft: 2 of 12.
// North first 190.02: 15, then rebalanced to what the others leave,
// 400 - (140.1 + 24 + 24) = 211.9: 17 windows.
TEST_F(Glzshd, EnergyEfficientHouseWindowListAndSunshade) {
    house(2, 2000, 2);
    g->HDD = 12000;
    g->Sumary(2, 1) = 440.02f;
    generate();
    EXPECT_EQ(g->ewdim, 36.0f);
    EXPECT_EQ(g->nsdim, 28.0f);
    EXPECT_EQ(lines(), 6);
    expectLine(1, 1, 5, 6, 6.67f, 2);
    expectLine(2, 1, 1, 3, 6.67f, 0);
    expectLine(3, 2, 2, 3, 6.67f, 2.67f);
    expectLine(4, 3, 17, 3, 6.67f, 2.67f);
    expectLine(5, 3, 1, 3, 6.67f, 0);
    expectLine(6, 4, 2, 3, 6.67f, 2.67f);
    EXPECT_FLOAT_EQ(g->Uwindo(1), 0.32f);
    EXPECT_FLOAT_EQ(g->Scoef(1), 0.46f);
    EXPECT_FLOAT_EQ(g->Trans(1), 0.58f);
    EXPECT_EQ(g->Strategy(60, 2), 29.0f);
    EXPECT_NEAR(g->Area(3), 204.0f + 20.01f, 1e-3);
    float total = 0;
    for (int j = 1; j <= 6; ++j) total += lineArea(j);
    EXPECT_LE(total, 440.02f);
    EXPECT_GT(total, 440.02f - 12.0f);  // within one north window of scheme 1
    // Sunshade: glass 4.67 ft high, 1 ft above the head; noon sun at 34.07 N
    // stands 90 - 34.07 + 23.5 sin 150 = 67.68 degrees high.
    const double beta = (90.0 - 34.07 + 23.5 * 0.5) * 3.14159265358979 / 180.0;
    EXPECT_NEAR(g->OHANGD(1), (1.0 + 4.67) / std::tan(beta), 1e-3);
    EXPECT_NEAR(g->OHANGD(1), 2.33, 5e-3);
    EXPECT_EQ(g->OhangO(1), 1.0f);
}

// Scheme 1 left far more glass (1000 sq ft) than the north wall can take:
// the face loop puts 19 windows on it (the row rule), leaving 648 - 228 =
// 420 sq ft of wall; the rebalanced north glass, 1000 - 40.02 - 188.1 =
// 771.9 sq ft, is held to four fifths of that wall, 336 sq ft.
TEST_F(Glzshd, RebalancedNorthGlassIsHeldToTheNorthWall) {
    house(2, 2000, 2);
    g->HDD = 12000;
    g->Sumary(2, 1) = 1000;
    generate();
    float north = 0;
    for (int j = 1; j <= 25; ++j)
        if (g->items(j) == 3 && g->sill(j) > 0) north += lineArea(j);
    EXPECT_LE(north, 336.0f + 1e-3f);
    EXPECT_GT(north, 336.0f - 12.0f);
}

TEST_F(Glzshd, SunshadeCasesOnTheFirstLine) {
    struct Case {
        const char* what;
        float lat, fltofl, desmax, existing;
        bool code;
        int type;
        float depth, above;
    };
    const double rad = 3.14159265358979 / 180.0;
    const float tan67 = float(std::tan((90.0 - 34.07 + 11.75) * rad));
    // A 7.5 ft floor height leaves 0.83 ft above the 6.67 ft head.
    for (const Case& c : {Case{"floor height cuts the rise", 34.07f, 7.5f, 100, 1, false, 19, 5.5f / tan67, 0.83f},
                          Case{"far north: at most 10 ft, down to the head", 80, 9, 100, 1, false, 19, 10, 0},
                          Case{"mild summer: no depth", 34.07f, 9, 70, 1, false, 19, 0, 1},
                          Case{"existing house: none", 34.07f, 9, 100, 2, false, 19, 0, 0},
                          Case{"code minimum: none", 34.07f, 9, 100, 1, true, 19, 0, 0},
                          Case{"sunspace: none", 34.07f, 9, 100, 1, false, 20, 0, 0}}) {
        SCOPED_TRACE(c.what);
        g = freshState();
        house(2, 2000, 2);
        g->Sumary(2, 1) = 440.02f;
        BLDGSZ(*g);
        GLZVAL(*g);
        g->ntype = c.type;
        g->slat = c.lat;
        g->FLtoFL = c.fltofl;
        g->desmax = c.desmax;
        g->COMHI = 75;
        g->Strategy(6, 2) = c.existing;
        g->Strategy(11, 2) = 2013;
        g->nflag(8) = c.code;
        GLZSHD(*g);
        EXPECT_NEAR(g->OHANGD(1), c.depth, 1e-3);
        EXPECT_NEAR(g->OhangO(1), c.above, 1e-5);
    }
}

// The small office's tall windows (8.83 ft of glass) get the overhang
// 1.33 ft above the head, which the 12.94 ft floor height still allows.
TEST_F(Glzshd, SmallBuildingSunshadeOverTallWindows) {
    office(2, 10000, 2);
    g->slat = 34.07f;
    generate();
    ASSERT_EQ(g->head(1), 11.5f);
    ASSERT_EQ(g->sill(1), 2.67f);
    const double beta = (90.0 - 34.07 + 23.5 * 0.5) * 3.14159265358979 / 180.0;
    EXPECT_NEAR(g->OHANGD(1), (1.33 + 8.83) / std::tan(beta), 1e-3);
    EXPECT_EQ(g->OhangO(1), 1.33f);
}

TEST_F(Glzshd, LatitudeIsClampedForTheSunshade) {
    house(2, 2000, 2);
    g->Sumary(2, 1) = 440.02f;
    g->slat = 0.05f;
    generate();
    EXPECT_EQ(g->slat, 0.1f);
    EXPECT_TRUE(std::isfinite(g->OHANGD(1)));
}

TEST_F(Glzshd, DetachedGarageTakesItsDoorOffTheNorthWall) {
    house(1, 2000, 2);
    g->Strategy(34, 1) = 4;
    generate();
    // North wall 576 less the glass (96 + door) and the 180 sq ft garage door.
    EXPECT_NEAR(g->Area(8), 576.0f - 116.01f - 180.0f, 1e-3);
    EXPECT_NEAR(g->percnt(8), (576.0f - 116.01f - 180.0f) / 576.0f * 100.0f, 1e-3);
}

// Shared side walls carry no glass target and no wall: the west line still
// ends with one 0.5 ft window under a 6.17 ft sill, the face all glass.
TEST_F(Glzshd, PartyWallFaceKeepsOneTinyWindowAndNoWall) {
    house(1, 2000, 2);
    g->Strategy(7, 1) = 2;
    g->Strategy(9, 1) = 1;
    generate();
    int west = 0;
    for (int j = 1; j <= 25; ++j)
        if (g->items(j) == 2 && g->QTY(j) > 0) west = j;
    ASSERT_NE(west, 0);
    expectLine(west, 2, 1, 0.5f, 6.67f, 6.17f);
    EXPECT_EQ(g->percnt(2), 100.0f);
    EXPECT_EQ(g->percnt(7), 0.0f);
    EXPECT_EQ(g->Area(7), 0.0f);
}

TEST_F(Glzshd, LowRiseUnitHasANorthDoorLineButNoNorthDoorArea) {
    house(1, 2000, 2);
    g->Strategy(7, 1) = 4;
    generate();
    // Lines: south window, south door (line 2), north window (line 3; the
    // list is not rearranged for this kind), east window, north door.
    int northDoors = 0;
    for (int j = 1; j <= 25; ++j)
        if (g->items(j) == 3 && g->sill(j) == 0 && g->QTY(j) == 1) ++northDoors;
    EXPECT_EQ(northDoors, 1);
    float northWindows = 0;
    for (int j = 1; j <= 25; ++j)
        if (g->items(j) == 3 && g->sill(j) > 0) northWindows += lineArea(j);
    EXPECT_NEAR(g->Area(3), northWindows, 1e-3);
}

TEST_F(Glzshd, ClosingUpLeavesNoGapsAndRecordsMovedLines) {
    house(1, 2000, 2);
    g->CECresA(7, 12) = 0;  // no code window: the faces get no window, only doors
    generate();
    EXPECT_EQ(lines(), 2);
    expectLine(1, 1, 1, 3, 6.67f, 0);
    expectLine(2, 3, 1, 3, 6.67f, 0);
    EXPECT_EQ(g->Ipoint(1), 1);
    EXPECT_EQ(g->Ipoint(2), 2);
    // Both doors moved: their rows follow them (item, count, width, height, sill).
    EXPECT_EQ(g->Strategy(61, 1), 1.0f);
    EXPECT_EQ(g->Strategy(62, 1), 1.0f);
    EXPECT_EQ(g->Strategy(63, 1), 3.0f);
    EXPECT_EQ(g->Strategy(64, 1), 6.67f);
    EXPECT_EQ(g->Strategy(65, 1), 0.0f);
    EXPECT_EQ(g->Strategy(71, 1), 3.0f);
    for (int j = 3; j <= 25; ++j) {
        EXPECT_EQ(g->QTY(j), 0.0f);
        EXPECT_EQ(g->items(j), 0);
        EXPECT_EQ(g->width(j), 0.0f);
    }
    EXPECT_EQ(g->Uval(2), 0.0f);
}

TEST_F(Glzshd, VintageWindowsOfAnExistingHouse) {
    struct Case {
        float year;
        int zone;
        float U, shgc, tvis, code;
    };
    for (const Case& c : {Case{1991, 12, 1.27f, 0.75f, 0.77f, -1}, Case{1992, 12, 0.81f, 0.61f, 0.65f, -2},
                          Case{2004, 2, 0.57f, 0.4f, 0.4f, -22}, Case{2010, 5, 0.67f, 0.67f, 0.67f, -22},
                          Case{2010, 16, 0.55f, 0.67f, 0.67f, -22}, Case{2010, 12, 0.57f, 0.4f, 0.4f, -22}}) {
        SCOPED_TRACE(testing::Message() << c.year << " zone " << c.zone);
        g = freshState();
        house(2, 2000, 2);
        g->nflag(9) = false;
        g->ceczone = c.zone;
        g->Strategy(6, 2) = 2;
        g->Strategy(11, 2) = c.year;
        generate();
        EXPECT_FLOAT_EQ(g->Uwindo(1), c.U);
        EXPECT_FLOAT_EQ(g->Scoef(1), c.shgc);
        EXPECT_FLOAT_EQ(g->Trans(1), c.tvis);
        EXPECT_EQ(g->Strategy(60, 2), c.code);
    }
}

// Small office, 10000 sq ft on two floors: 72 x 72 footprint, walls
// 72 x 2 x 12.9375 = 1863 sq ft. South and north take 40 % (745.2 sq ft) in
// windows 6 ft wide from 2.67 ft to the 11.5 ft head (52.98 sq ft): 14 of
// them; a door on each of those faces; west, east and roof no glass.
TEST_F(Glzshd, SmallOfficeWindowList) {
    office(1, 10000, 2);
    generate();
    EXPECT_EQ(g->ewdim, 72.0f);
    EXPECT_EQ(g->nsdim, 72.0f);
    EXPECT_EQ(g->Area(12), 288.0f);  // slab edge
    EXPECT_EQ(lines(), 4);
    expectLine(1, 1, 14, 6, 11.5f, 2.67f);
    expectLine(2, 1, 1, 3, 6.67f, 0);
    expectLine(3, 3, 14, 6, 11.5f, 2.67f);
    expectLine(4, 3, 1, 3, 6.67f, 0);
    EXPECT_EQ(g->facing(4), 180.0f);
    for (int j : {1, 3}) {
        EXPECT_EQ(g->Uwindo(j), g->nrGlazing(4, 1, 2));
        EXPECT_EQ(g->Scoef(j), g->nrGlazing(4, 2, 2));
        EXPECT_EQ(g->Trans(j), g->nrGlazing(4, 3, 2));
        EXPECT_EQ(g->ShdAngle(j), 90.0f);
        EXPECT_EQ(g->ShdPct(j), 100.0f);
        EXPECT_EQ(g->Ipoint(j), j);
    }
    EXPECT_EQ(g->Uwindo(2), 0.7f);
    EXPECT_EQ(g->Trans(2), 0.0f);
    EXPECT_EQ(g->Strategy(60, 1), -41.0f);
    EXPECT_EQ(g->Strategy(70, 1), -48.0f);
    EXPECT_EQ(g->Strategy(80, 1), -41.0f);
    EXPECT_EQ(g->Strategy(90, 1), -48.0f);
    EXPECT_EQ(g->Strategy(72, 1), 1.0f);
    EXPECT_EQ(g->Strategy(74, 1), 6.67f);
    const float wall = 72.0f * 2 * 12.9375f;
    const float glass = (11.5f - 2.67f) * 6 * 14;
    EXPECT_NEAR(g->Area(1), glass + 20.01f, 1e-2);
    EXPECT_NEAR(g->Area(6), wall - glass - 20.01f, 1e-2);
    EXPECT_NEAR(g->percnt(1), (glass + 20.01f) / wall * 100.0f, 1e-3);
    EXPECT_NEAR(g->percnt(6), (wall - glass - 20.01f) / wall * 100.0f, 1e-3);
    EXPECT_EQ(g->Area(2), 0.0f);
    EXPECT_EQ(g->Area(7), wall);
    // The windows keep within the code's 40 % of the wall.
    EXPECT_LE(glass / wall, 0.4f);
    EXPECT_EQ(g->Era, 4);
}

TEST_F(Glzshd, SmallBuildingDoorsByYearAndAdjacency) {
    struct Case {
        int scheme;
        float year, kind;
        int doors, era;
        float U, code;
    };
    for (const Case& c :
         {Case{2, 1990, 0, 2, 3, 0.9f, 0}, Case{2, 1970, 0, 2, 1, 1.3f, 0}, Case{2, 2013, 0, 2, 4, 0.7f, -48},
          Case{1, 1990, 0, 2, 4, 0.7f, -48}, Case{1, 2013, 3, 0, 4, 0, 0}, Case{1, 2013, 4, 1, 4, 0.7f, -48}}) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " year " << c.year << " kind " << c.kind);
        g = freshState();
        office(c.scheme, 10000, 2);
        g->Strategy(6, c.scheme) = 2;
        g->Strategy(11, c.scheme) = c.year;
        g->Strategy(7, c.scheme) = c.kind;
        g->Era = c.era;  // the expert routine sets it from the year
        generate();
        int doors = 0, first = 0;
        for (int j = 1; j <= 25; ++j)
            if (g->sill(j) == 0 && g->QTY(j) == 1 && g->head(j) == 6.67f) {
                ++doors;
                if (!first) first = j;
            }
        EXPECT_EQ(doors, c.doors);
        if (!first) continue;
        EXPECT_EQ(g->Era, c.era);
        EXPECT_FLOAT_EQ(g->Uwindo(first), c.U);
        EXPECT_EQ(g->Scoef(first), 0.5f);
        EXPECT_EQ(g->Trans(first), 0.0f);
        if (c.code != 0) {
            EXPECT_EQ(g->Strategy(60 + 10 * (first - 1), c.scheme), c.code);
        }
    }
}

TEST_F(Glzshd, SmallBuildingEraWithoutValuesGetsNoWindowAndNoDoor) {
    office(1, 10000, 2);
    g->Era = 2;
    generate();
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(g->Uval(1), 0.0f);
}

TEST_F(Glzshd, ListSavesTheDesignRecordAndSchemeFiles) {
    office(1, 10000, 2);
    generate();
    auto s = freshState();
    AADISK(*s, -5);
    EXPECT_EQ(s->Strategy(60, 1), -41.0f);
    EXPECT_EQ(s->Strategy(70, 1), -48.0f);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("schedule1", 0) == 0 ||
            e.path().filename().string().rfind("scheme1", 0) == 0)
            ++files;
    EXPECT_GE(files, 2);
}

// Zero floors, floor height or floor area: no infinity or NaN reaches the
// list, the counts or the saved files, and every count is a whole number.
TEST_F(Glzshd, DegenerateBuildingsGiveFiniteLists) {
    struct Case {
        bool small;
        int scheme;
        float area, floors, fltofl;
    };
    for (const Case& c : {Case{false, 1, 2000, 0, 9}, Case{false, 2, 2000, 2, 0}, Case{false, 2, 0, 2, 9},
                          Case{true, 1, 10000, 0, 12}, Case{true, 2, 10000, 2, 0}, Case{true, 1, 0, 1, 12}}) {
        SCOPED_TRACE(testing::Message() << (c.small ? "office" : "house") << " scheme " << c.scheme << " area "
                                        << c.area << " floors " << c.floors << " height " << c.fltofl);
        g = freshState();
        if (c.small) office(c.scheme, c.area, c.floors);
        else house(c.scheme, c.area, c.floors);
        g->FLtoFL = c.fltofl;
        g->Sumary(2, 1) = 440.02f;
        generate();
        expectFinite();
        for (int j = 1; j <= 25; ++j) EXPECT_EQ(g->QTY(j), std::trunc(g->QTY(j)));
        EXPECT_LE(lines(), 25);
    }
}

}  // namespace
}  // namespace znk
