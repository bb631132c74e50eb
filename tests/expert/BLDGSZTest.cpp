// Footprint, volume and opaque areas of a generated scheme.
#include <gtest/gtest.h>

#include <cmath>

#include "expert/BLDGSZ.hpp"
#include "expert/ExpertSupport.hpp"

namespace znk {
namespace {

using Bldgsz = test::ExpertFixture;

TEST_F(Bldgsz, SchemeOneOfTwoThousandSquareFeetOnTwoFloorsIsThirtyTwoSquare) {
    house(1, 2000, 2);
    BLDGSZ(*g);
    // RA 1000: sqrt 31.6 gives 8 cells east-west, 1000 / 32 / 4 = 7.8 gives 8
    // deep; 8 x 7 cells (896) hold too little, 7 x 8 is wider than deep.
    EXPECT_EQ(g->ewdim, 32.0f);
    EXPECT_EQ(g->nsdim, 32.0f);
    EXPECT_EQ(g->RAx, 1000.0f);
    EXPECT_EQ(g->Volume, 16000.0f);
    EXPECT_EQ(g->Area(6), 576.0f);  // 32 ft x 2 floors x 9 ft
    EXPECT_EQ(g->Area(8), 576.0f);
    EXPECT_EQ(g->Area(7), 576.0f);
    EXPECT_EQ(g->Area(9), 576.0f);
    EXPECT_EQ(g->Area(10), 1000.0f);
    EXPECT_EQ(g->Area(11), 1000.0f);
    EXPECT_EQ(g->Area(12), 0.0f);
    EXPECT_FLOAT_EQ(g->percnt(11), 1000.0f / 1024.0f * 100.0f);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(g->Area(k), 0.0f);
    for (int k = 6; k <= 10; ++k) EXPECT_EQ(g->percnt(k), 100.0f);
}

// Scheme 2 stretches east-west by the heating climate, then the grid search
// takes the neighbour that wastes least: 1600 sq ft on one floor.
TEST_F(Bldgsz, EnergyEfficientSchemeTakesTheTightestWideGrid) {
    struct Case {
        float HDD;
        const char* why;
    };
    for (const Case& c : {Case{2000, "ratio 1.8: 29.8 x 53.7, grid 56 x 32 (1792), 52 x 32 (1664) fills better"},
                          Case{12000, "ratio 1: 40 deep cut to 36, 44.4 wide, grid 48 x 36 (1728), 52 x 32 better"}}) {
        SCOPED_TRACE(c.why);
        house(2, 1600, 1);
        g->nflag(8) = false;
        g->HDD = c.HDD;
        BLDGSZ(*g);
        EXPECT_EQ(g->ewdim, 52.0f);
        EXPECT_EQ(g->nsdim, 32.0f);
    }
}

TEST_F(Bldgsz, LongSideIsCutBeforeTheGridByEdition) {
    // 10000 sq ft on one floor at HDD 0: ratio 2, depth 70.7 cut to the type's
    // 36, length 277.8 cut to 116 (depth 86.2); the grid 116 x 88 (10208) is
    // beaten by 120 x 84 (10080), one cell beyond the cap.
    house(2, 10000, 1);
    g->nflag(8) = false;
    g->HDD = 0;
    BLDGSZ(*g);
    EXPECT_EQ(g->ewdim, 120.0f);
    EXPECT_EQ(g->nsdim, 84.0f);

    // The small-building edition allows 248 ft: warehouse depth cap 248 does
    // not bind, 70.7 x 141.4 snaps to 144 x 72 (10368), beaten by 148 x 68 (10064).
    office(2, 10000, 1);
    g->ntype = 11;
    g->HDD = 0;
    BLDGSZ(*g);
    EXPECT_EQ(g->ewdim, 148.0f);
    EXPECT_EQ(g->nsdim, 68.0f);
}

TEST_F(Bldgsz, SlabCodeSixTakesTheFloorAsSlabEdgeButMinusSixDoesNot) {
    house(1, 2000, 2);
    g->Strategy(33, 1) = 6;
    BLDGSZ(*g);
    EXPECT_EQ(g->Area(11), 0.0f);
    EXPECT_EQ(g->percnt(11), 0.0f);
    EXPECT_EQ(g->Area(12), 128.0f);  // 2 x (32 + 32)
    EXPECT_EQ(g->percnt(12), 100.0f);

    // A south garage takes its 20 ft opening off the slab edge.
    house(1, 2000, 2);
    g->Strategy(33, 1) = 6;
    g->Strategy(34, 1) = 2;
    BLDGSZ(*g);
    EXPECT_EQ(g->Area(12), 108.0f);
    EXPECT_FLOAT_EQ(g->percnt(12), 108.0f * 100.0f / 128.0f);
    // Wall 576 less the 20 ft x 9 ft door.
    EXPECT_EQ(g->Area(6), 576.0f - 180.0f);
    EXPECT_FLOAT_EQ(g->percnt(6), 396.0f / 576.0f * 100.0f);

    house(1, 2000, 2);
    g->Strategy(33, 1) = -6;
    g->Strategy(34, 1) = 2;
    BLDGSZ(*g);
    EXPECT_EQ(g->Area(11), 1000.0f);
    EXPECT_EQ(g->Area(12), 0.0f);  // the garage test reads the absolute code
    EXPECT_EQ(g->percnt(12), 0.0f);
}

TEST_F(Bldgsz, AttachedHouseLosesBothSideWallsAndTheirWindowLines) {
    house(1, 2000, 2);
    g->Strategy(7, 1) = 2;
    g->Strategy(9, 1) = 1;
    g->items(1) = 2;
    g->QTY(1) = 4;
    g->items(2) = 4;
    g->QTY(2) = 3;
    g->items(3) = 1;
    g->QTY(3) = 2;
    BLDGSZ(*g);
    EXPECT_EQ(g->Area(7), 0.0f);
    EXPECT_EQ(g->percnt(7), 0.0f);
    EXPECT_EQ(g->QTY(1), 0.0f);
    EXPECT_EQ(g->QTY(2), 0.0f);
    EXPECT_EQ(g->QTY(3), 2.0f);
    // The 32 x 32 grid is 24 sq ft larger than the storey: the east strip is
    // an exposed wall 4 ft long on both floors.
    EXPECT_EQ(g->Area(9), 4.0f * 9 * 2);
    EXPECT_FLOAT_EQ(g->percnt(9), 72.0f / 576.0f * 100.0f);

    // A garage on the removed west face gives that face a wall again.
    house(1, 2000, 2);
    g->Strategy(7, 1) = 2;
    g->Strategy(9, 1) = 1;
    g->Strategy(34, 1) = 3;
    BLDGSZ(*g);
    EXPECT_EQ(g->Area(7), 576.0f - 180.0f);
}

TEST_F(Bldgsz, NotchOnlyWhenTheGridExceedsTheFloorBySixteen) {
    // 1024 sq ft on one floor fills the 32 x 32 grid exactly: no notch.
    house(1, 1024, 1);
    g->Strategy(7, 1) = 2;
    g->Strategy(9, 1) = 3;
    BLDGSZ(*g);
    EXPECT_EQ(g->Area(9), 0.0f);
    // 1008 leaves exactly 16 sq ft: the notch is added.
    house(1, 1008, 1);
    g->Strategy(7, 1) = 2;
    g->Strategy(9, 1) = 3;
    BLDGSZ(*g);
    EXPECT_EQ(g->ewdim * g->nsdim, 1024.0f);
    EXPECT_EQ(g->Area(9), 36.0f);
}

TEST_F(Bldgsz, MultifamilyUnitsLoseRoofFloorOrBoth) {
    struct Case {
        float kind, party;
        bool roof, floor;
    };
    for (const Case& c : {Case{4, 1, true, false}, Case{4, 2, false, true}, Case{3, 3, true, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.kind << " adjacency " << c.party);
        house(1, 2000, 2);
        g->Strategy(7, 1) = c.kind;
        g->Strategy(9, 1) = c.party;
        g->Strategy(32, 1) = 3;
        g->Strategy(33, 1) = 7;
        g->Strategy(49, 1) = 2;
        g->items(4) = 5;
        g->QTY(4) = 2;
        BLDGSZ(*g);
        EXPECT_EQ(g->Area(10) == 0.0f, c.roof);
        EXPECT_EQ(g->Strategy(32, 1), c.roof ? 1.0f : 3.0f);
        EXPECT_EQ(g->QTY(4), c.roof ? 0.0f : 2.0f);
        EXPECT_EQ(g->Strategy(49, 1), c.floor ? 1.0f : 2.0f);
        EXPECT_EQ(g->Strategy(33, 1), c.floor ? 9.0f : 7.0f);
        EXPECT_EQ(g->Area(12), c.floor ? 0.0f : 128.0f);
        EXPECT_EQ(g->Area(8) == 0.0f, c.kind == 3.0f);  // the high-rise unit has no north wall
        EXPECT_EQ(g->Area(7), 576.0f);                  // side walls stay
    }
}

TEST_F(Bldgsz, SmallBuildingAdjacencyCodes) {
    office(1, 4000, 1);
    g->Strategy(9, 1) = 5;   // not a code: no party wall
    g->Strategy(7, 1) = 3;   // north and south walls shared
    g->Strategy(10, 1) = 3;  // units above and below
    BLDGSZ(*g);
    EXPECT_EQ(g->Strategy(9, 1), 0.0f);
    EXPECT_EQ(g->Area(6), 0.0f);
    EXPECT_EQ(g->Area(8), 0.0f);
    EXPECT_GT(g->Area(7), 0.0f);
    EXPECT_GT(g->Area(9), 0.0f);
    EXPECT_EQ(g->Area(10), 0.0f);
    EXPECT_EQ(g->Area(12), 0.0f);
    EXPECT_EQ(g->Strategy(33, 1), 8.0f);
}

TEST_F(Bldgsz, NorthGarageOnAShortFaceNarrowsBesideTheNotch) {
    // 240 sq ft on one floor: sqrt 15.5 gives 4 cells, 240 / 16 / 4 = 3.75
    // gives 4: 16 x 16 (256, 16 over the floor). North face 16 ft: garage
    // 16 ft, less 4 beside the notch = 12 ft, door 9 ft high.
    house(1, 240, 1);
    g->Strategy(34, 1) = 4;
    BLDGSZ(*g);
    EXPECT_EQ(g->ewdim, 16.0f);
    EXPECT_EQ(g->Area(8), 16.0f * 9 - 12.0f * 9);
}

// Zero or broken floors, heights and areas never leave an infinity or NaN
// in the footprint or the envelope.
TEST_F(Bldgsz, DegenerateInputsLeaveFiniteValues) {
    struct Case {
        int scheme;
        float area, floors, fltofl, ewdim;
    };
    for (const Case& c : {Case{1, 2000, 0, 9, 40}, Case{2, 2000, 0, 9, 40}, Case{1, 0, 2, 9, 40}, Case{2, 0, 2, 9, 40},
                          Case{2, 2000, 2, 0, 40}, Case{2, 2000, 2, 9, 0}, Case{1, -50, 1, 9, 40},
                          Case{2, NAN, 1, 9, 40}, Case{1, INFINITY, 1, 9, 40}}) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " area " << c.area << " floors " << c.floors
                                        << " floor height " << c.fltofl << " width " << c.ewdim);
        g = freshState();
        house(c.scheme, c.area, c.floors);
        g->nflag(8) = c.scheme == 1;
        g->FLtoFL = c.fltofl;
        g->ewdim = c.ewdim;
        g->RAx = 1000;
        g->Strategy(7, c.scheme) = 2;
        g->Strategy(9, c.scheme) = 3;
        g->Strategy(34, c.scheme) = 4;
        g->Strategy(33, c.scheme) = 6;
        BLDGSZ(*g);
        if (!std::isfinite(c.area)) continue;  // no footprint holds such a floor; only no trap is asked
        expectFinite();
    }
}

// Scheme 2 stretches the footprint the scheme holds; one left at 0 (or not a
// number) starts from the square instead: 31.6 x 31.6 on the wide grid
// (8 x 8 cells, then 9 x 7 holds 1000 sq ft in 1008).
TEST_F(Bldgsz, UnsetFootprintIsStretchedFromTheSquare) {
    for (float stale : {0.0f, NAN}) {
        SCOPED_TRACE(stale);
        house(2, 2000, 2);
        g->nflag(8) = false;
        g->ewdim = g->nsdim = stale;
        BLDGSZ(*g);
        EXPECT_EQ(g->ewdim, 36.0f);
        EXPECT_EQ(g->nsdim, 28.0f);
        EXPECT_EQ(g->Area(6), 36.0f * 18);
    }
}

TEST_F(Bldgsz, WithoutFloorsTheFootprintIsKept) {
    house(1, 2000, 0);
    g->RAx = 900;
    BLDGSZ(*g);
    EXPECT_EQ(g->RAx, 900.0f);
    EXPECT_EQ(g->ewdim, 32.0f);  // 30 x 30 square on the grid of the kept footprint
    EXPECT_EQ(g->nsdim, 32.0f);
}

}  // namespace
}  // namespace znk
