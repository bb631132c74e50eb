// Residential constructions: U-values, time lags and mass elements of a table
// of roof, attic, wall, floor, slab and basement codes against values worked
// by hand from the construction rules, the arithmetic written out per case.
// The house is one storey, 40 x 40 ft (1600 sq ft), 8 ft ceilings, perimeter
// 160 ft, scheme 2 unless a case says otherwise.
#include "revision/UVALR.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "revision/EnvelopeSupport.hpp"
#include "simulation/OPAQUE.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::Item;
using test::Want;

struct Case {
    const char* name;
    int zone;
    std::function<void(RunState&)> set;  // codes beyond the plain house
    std::vector<Want> want;
};

// Concrete, brick and drywall limits of the daily heat cycle:
// 1.18 x 12 x sqrt(k / (rho c pi)).
const double kConcreteMax = 1.18 * 12 * std::sqrt(12 / (140 * 0.22 * 3.1416));  // 4.987
const double kBrickMax = 1.18 * 12 * std::sqrt(7 / (130 * 0.19 * 3.1416));      // 4.253

void codes(RunState& g, float S30, float S31, float S32, float S33, float S49 = 2) {
    test::setCodes(g, S30, S31, S32, S33);
    g.Strategy(49, g.idnum1) = S49;
}

const std::vector<Case> kCases = {
    {"StuccoWallFlatRoofR38WoodFloorOverCrawl",
     12,
     [](RunState& g) { codes(g, 5, 1, 3, 2); },
     {
         // Wall 1: U 0.356, lag 3, decrement 0.88; Rval = the zone's wall value 0.065.
         {Item::Uval, 6, 0.356},
         {Item::Tmlag, 6, 3},
         {Item::Decr, 6, 0.88},
         {Item::Uval, 9, 0.356},
         {Item::absorb, 7, 0.5},
         {Item::Rval, 8, 0.065},
         // Roof 3 under R-38 (zone 12), attic 1.9: cavity 3.25 + 38 + 1.9 = 43.15, framing 3.25 + 1.9 + 15.33 = 20.48.
         {Item::Uval, 10, 0.9 / 43.15 + 0.1 / 20.48},
         {Item::Tmlag, 10, 3},
         {Item::Decr, 10, 0.9},
         {Item::Rval, 10, 38},
         {Item::absorb, 10, 1 - 0.1},
         // Floor 2, R-19: cavity 9.95 + 19 = 28.95, framing 9.95 + 15.33 = 25.28; then R-6 of the crawl space.
         {Item::Uval, 11, 1 / (1 / (0.9 / 28.95 + 0.1 / 25.28) + 6)},
         {Item::Tmlag, 11, 3},
         {Item::Decr, 11, 0.8},
         {Item::Area, 12, 0},
         {Item::percnt, 11, 100},
         // Mass: wood floor 40 x 40 x 0.75; partitions 1600/144 x 48 ft / 40 ft; drywall ceiling 40 x 40.
         {Item::lnth, 1, 40},
         {Item::wdth, 1, 40},
         {Item::thck, 1, 0.75},
         {Item::dnst, 1, 45},
         {Item::lnth, 2, 40},
         {Item::wdth, 2, 8},
         {Item::nelmnt, 2, 1600.0 / 144 * 48 / 40},
         {Item::thck, 2, 0.625},
         {Item::dnst, 2, 50},
         {Item::lnth, 3, 40},
         {Item::nelmnt, 3, 1},
         {Item::thck, 3, 0.625},
         {Item::lnth, 4, 0},
     }},
    {"CmuWallSlopedRoofExposedSlabZone16HighInsulation",
     16,
     [](RunState& g) {
         codes(g, 6, 4, 6, 7);
         g.Uval(10) = 0.0456f;  // what the scheme file held: not this roof's
     },
     {
         // Insulation 6: ceiling 1.46 x 38 = 55.48, slab edge R-10 (zone slab value 0.58).
         {Item::Uval, 6, 0.044},
         {Item::Tmlag, 6, 11},
         {Item::Decr, 6, 0.07},
         {Item::Rval, 6, 1.46 * 0.065},
         // Light tiles over an attic without a barrier (code 5), as the attic
         // model takes it in a cool hour (attic R 1.9): cavity 1.06 + 55.48 +
         // 1.9 + roof shell 1.39, framing 1.06 + 15.33 + 1.9 + 1.39.
         {Item::Uval, 10, 0.9 / (1.06 + 55.48 + 1.9 + 1.39) + 0.1 / (1.06 + 15.33 + 1.9 + 1.39)},
         {Item::Tmlag, 10, 3},
         {Item::Decr, 10, 0.87},
         {Item::absorb, 10, 1 - 0.1},
         // Slab edge R-10 gives 0.56 per ft; perimeter share 160 / (2 x 80).
         {Item::Uval, 12, 0.56},
         {Item::Rval, 12, 10},
         {Item::Tmlag, 12, 24},
         {Item::Decr, 12, 0},
         {Item::Area, 11, 0},
         {Item::percnt, 12, 160.0 * 100 / 160},
         {Item::percnt, 11, 0},
         {Item::Uval, 11, 0},
         // Slab element: 40 x (1600 / 1600 x 40) x 3.5 in of concrete.
         {Item::lnth, 1, 40},
         {Item::wdth, 1, 40},
         {Item::thck, 1, 3.5},
         {Item::dnst, 1, 140},
         {Item::Row, 49, 5},
         {Item::Row, 30, 6},
     }},
    {"MasonryWallNoRoofUnfinishedBasement",
     3,
     [](RunState& g) { codes(g, 5, 13, 1, 10); },
     {
         // Insulation 5 on masonry becomes 10: wall value the heavy-mass 0.125, ceiling R-30.
         {Item::Row, 30, 10},
         {Item::Uval, 6, 0.74},
         {Item::Tmlag, 6, 6},
         {Item::Decr, 6, 0.14},
         {Item::Rval, 6, 0.125},
         // No roof: cavity 3.25 + 30 + 1.9, framing 3.25 + 1.9 + 15.33; roof area 0.
         {Item::Uval, 10, 0.9 / 35.15 + 0.1 / 20.48},
         {Item::Tmlag, 10, 2},
         {Item::Decr, 10, 0.94},
         {Item::Area, 10, 0},
         {Item::absorb, 10, 0},
         // Bands of 160 ft: 2 ft above grade 1/2.61, first 2 ft 1/(1.79 + 1.57), next 4 ft 1/(1.79 + 7.28).
         {Item::Uval, 13, 1 / 2.61},
         {Item::Uval, 14, 1 / (1.79 + 1.57)},
         {Item::Uval, 15, 1 / (1.79 + 7.28)},
         {Item::Uval, 16, 1 / (1.79 + 13.7)},
         {Item::Tmlag, 13, 6},
         {Item::Decr, 13, 0.56},
         {Item::Area, 13, 320},
         {Item::Area, 14, 320},
         {Item::Area, 15, 640},
         {Item::Area, 16, 0},
         {Item::Area, 18, 1280},
         {Item::percnt, 15, 50},
         {Item::percnt, 13, 25},
         {Item::Uval, 12, (320 / 2.61 + 320 / 3.36 + 640 / 9.07) / 1280},
         {Item::Uval, 17, 0.05299417},
         {Item::Area, 17, 1600},
         {Item::Uval, 11, 0},
         {Item::Uval, 18, 0},
         {Item::Tmlag, 11, 24},
         {Item::Decr, 11, 0},
         // Brick 8 in of the masonry wall, limited to the daily depth; 2 x 80 ft of wall in 40 ft elements.
         {Item::thck, 2, kBrickMax},
         {Item::nelmnt, 2, 2.0 * 80 / 40},
         {Item::wdth, 2, 8},
         // Basement floor 40 x 40 x 3.5 and walls 160 x 8 ft x 8 in of concrete, limited.
         {Item::thck, 1, 3.5},
         {Item::lnth, 4, 160},
         {Item::wdth, 4, 8},
         {Item::thck, 4, kConcreteMax},
     }},
    {"SidingWallFinishedBasementWithFoam",
     5,
     [](RunState& g) {
         codes(g, 6, 2, 3, 13);
         g.FLtoCE = 10;
     },
     {
         {Item::Uval, 6, 0.102},
         {Item::Tmlag, 6, 3},
         {Item::Decr, 6, 0.91},
         // Finish: (0.07 + 0.56) x 14 x 0.0625 + 0.615 = 1.16625; foam 7.5 at level 1.46.
         {Item::Uval, 13, 1 / (2.61 + 1.16625)},
         {Item::Uval, 14, 1 / (7.5 + 1.79 + 1.16625 + 1.57)},
         {Item::Uval, 15, 1 / (1.79 + 1.16625 + 7.28)},
         {Item::Uval, 16, 1 / (1.79 + 1.16625 + 13.7)},
         {Item::Area, 16, 160 * (10 - 8)},
         {Item::Area, 18, 320 + 320 + 640 + 320},
         {Item::Uval, 18, 0.07},
         // Finished basement walls are drywall, 0.625 in.
         {Item::thck, 4, 0.625},
         {Item::dnst, 4, 50},
         {Item::lnth, 4, 160},
         {Item::wdth, 4, 10},
     }},
    {"MultifamilyCarpetedFloorLosesUnderfloorCodeAfterU",
     12,
     [](RunState& g) {
         codes(g, 5, 2, 3, 3, 5);
         g.Strategy(7, g.idnum1) = 3;
         g.Strategy(9, g.idnum1) = 2;
     },
     {
         // Under-floor 5 becomes 2 (crawl), shell 7.87: cavity 26.87, framing 23.2, plus R-6; the
         // multi-family rule then sets the code to 1 without touching the U.
         {Item::Uval, 11, 1 / (1 / (0.9 / 26.87 + 0.1 / 23.2) + 6)},
         {Item::Tmlag, 11, 2},
         {Item::Decr, 11, 0.8},
         {Item::Row, 49, 1},
     }},
    {"ConcreteFloorOverOpenAir",
     3,
     [](RunState& g) { codes(g, 5, 1, 3, 8, 4); },
     {
         // Floor code 8 takes the zone's concrete-floor value 0.269 as its R; open-air shell 1.69; one path.
         {Item::Uval, 11, 1 / (1.69 + 0.269)},
         {Item::Tmlag, 11, 9},
         {Item::Decr, 11, 0.1},
         {Item::thck, 1, 3.5},
         {Item::dnst, 1, 140},
     }},
    {"FoilSidingBlockWall",
     12,
     [](RunState& g) { codes(g, 2, 5, 3, 2); },
     {
         // Block wall 3 (R 1/0.44) with siding 0.81 and a foil air space 2.8.
         {Item::Uval, 6, 0.17},
         {Item::Tmlag, 6, 8},
         {Item::Decr, 6, 0.16},
         // Its 2 in of exposed block: exterior walls of the storey, 2 x 80 / 40 elements.
         {Item::thck, 2, 2},
         {Item::nelmnt, 2, 2.0 * 80 / 40},
         {Item::dnst, 2, 140},
         // Insulation 2: ceiling R-19, uninsulated floor: cavity 9.95, framing 25.28.
         {Item::Uval, 10, 0.9 / (3.25 + 19 + 1.9) + 0.1 / 20.48},
         {Item::Tmlag, 10, 2},
         {Item::Decr, 10, 0.96},
         {Item::Uval, 11, 1 / (1 / (0.9 / 9.95 + 0.1 / 25.28) + 6)},
     }},
    {"HeavyTileCoolRoof",
     12,
     [](RunState& g) {
         codes(g, 2, 9, 10, 2);
         g.Uval(10) = 0.0456f;
     },
     {
         // As heavy tiles 8 (lag and decrement). No attic model runs for it, so
         // it keeps all year the U of its own build-up in a cool hour: ceiling
         // R-19, attic 1.9, heavy-tile shell 1.85.
         {Item::Uval, 10, 0.9 / (1.06 + 19 + 1.9 + 1.85) + 0.1 / (1.06 + 15.33 + 1.9 + 1.85)},
         {Item::Tmlag, 10, 3},
         {Item::Decr, 10, 0.91},
         {Item::Uval, 6, 0.065},
         {Item::Tmlag, 6, 5},
         {Item::Decr, 6, 0.7},
     }},
    // A barrier the user added (6): the reflective attic's 6.5.
    {"HeavyTilesWithAddedBarrier",
     12,
     [](RunState& g) {
         codes(g, 5, 9, 8, 2);
         g.Strategy(35, 2) = 6;
         g.Uval(10) = 0.2823f;
     },
     {
         {Item::Uval, 10, 0.9 / (1.06 + 38 + 6.5 + 1.85) + 0.1 / (1.06 + 15.33 + 6.5 + 1.85)},
         {Item::Tmlag, 10, 4},
         {Item::Decr, 10, 0.86},
     }},
    // A roof the user fixed keeps the U the user gave it.
    {"UserFixedSlopedRoofKeepsItsU",
     12,
     [](RunState& g) {
         codes(g, 5, 9, -6, 2);
         g.Uval(10) = 0.0456f;
     },
     {{Item::Uval, 10, 0.0456f}}},
    {"UninsulatedStudsWall",
     12,
     [](RunState& g) { codes(g, 1, 9, 2, 2); },
     {
         // Insulation 1: wall 1.14, ceiling 1.03, floor 1.62; wall 9 keeps its base U.
         {Item::Uval, 6, 0.065},
         {Item::Rval, 6, 1.14},
         {Item::Rval, 10, 1.03},
         {Item::Uval, 10, 0.9 / (3.25 + 1.03 + 1.9) + 0.1 / 20.48},
         {Item::Tmlag, 10, 2},
         {Item::Decr, 10, 0.94},
         {Item::Uval, 11, 1 / (1 / (0.9 / (9.95 + 1.62) + 0.1 / 25.28) + 6)},
     }},
    {"InsulatedConcreteFormsTakeMassWallValue",
     12,
     [](RunState& g) { codes(g, 5, 12, 3, 2); },
     {
         // Insulation 5 on wall 12 becomes 9: wall value the zone's 0.07.
         {Item::Uval, 6, 0.056},
         {Item::Tmlag, 6, 11},
         {Item::Decr, 6, 0.14},
         {Item::Rval, 6, 0.07},
     }},
    {"SolidBlockZone16Level10",
     16,
     [](RunState& g) { codes(g, 10, 7, 3, 2); },
     {{Item::Uval, 6, 0.069}, {Item::Tmlag, 6, 13}, {Item::Decr, 6, 0.05}, {Item::thck, 2, 2}}},
    {"SolidBlockZone16Level9", 16, [](RunState& g) { codes(g, 9, 7, 3, 2); }, {{Item::Uval, 6, 0.123}}},
    // 16 has no edge factor of its own: the stored one stays.
    {"SlabTypeFloor16KeepsItsEdge",
     12,
     [](RunState& g) {
         codes(g, 5, 1, 3, 16);
         g.Uval(12) = 0.61f;
         g.Tmlag(12) = 5;
         g.Decr(12) = 0.4f;
     },
     {{Item::Uval, 12, 0.61f},
      {Item::Tmlag, 12, 5},
      {Item::Decr, 12, 0.4f},
      {Item::Rval, 12, 0},
      {Item::Area, 11, 0},
      {Item::Uval, 11, 0},
      {Item::thck, 1, 3.5}}},
    {"CoveredSlabCodeLevel",
     3,
     [](RunState& g) { codes(g, 5, 1, 3, 6); },
     {{Item::Uval, 12, 0.73}, {Item::Rval, 12, 0}, {Item::Tmlag, 12, 24}}},
};

class UvalrConstruction : public test::KernelFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(UvalrConstruction, MatchesHandWorkedValues) {
    const Case& c = GetParam();
    test::residentialHouse(*g, 2, c.zone);
    c.set(*g);
    UVALR(*g);
    test::expectValues(*g, c.want);
    test::expectAllFinite(*g);
    test::expectMassFromMaterialTable(*g);
}

INSTANTIATE_TEST_SUITE_P(Table, UvalrConstruction, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A roof code of 0 is written back as the upstairs neighbour's 1; the
// barrier a generated scheme gets, and with it the ceiling's U, is the one
// code 1 gives, so the run after gives the same.
TEST(UvalrRoofCodeZero, ChoosesTheBarrierOfCodeOne) {
    test::FakePlatform os;
    int required = 0;
    for (int zone = 1; zone <= 16; ++zone) {
        SCOPED_TRACE(zone);
        float barrier[2] = {}, roofU[2] = {};
        for (int code : {0, 1}) {
            auto g = makeRunState(os);
            test::residentialHouse(*g, 1, zone);
            g->nflag(9) = true;
            codes(*g, 5, 9, float(code), 2);
            UVALR(*g);
            barrier[code] = g->Strategy(35, 1);
            roofU[code] = g->Uval(10);
            EXPECT_EQ(g->Strategy(32, 1), 1.0f);
        }
        EXPECT_EQ(barrier[0], barrier[1]);
        EXPECT_EQ(roofU[0], roofU[1]);
        EXPECT_TRUE(barrier[1] == 1 || barrier[1] == 2) << barrier[1];
        required += barrier[1] == 2;
    }
    EXPECT_GT(required, 0);  // some zone requires a barrier
}

// A sloped roof starts each run from the U the hourly attic model gives its
// own build-up in a cool hour (codes 10 and 11, which the model leaves alone,
// keep it all year), whatever U the scheme held: for every sloped code,
// barrier code and a zone with and without a required barrier.
TEST(UvalrSlopedRoof, StartsFromTheAtticModelsCoolHour) {
    test::FakePlatform os;
    for (int zone = 1; zone <= 16; ++zone) {
        for (float code = 4; code <= 11; ++code) {
            for (float barrier = 1; barrier <= 6; ++barrier) {
                SCOPED_TRACE(::testing::Message() << "zone " << zone << ", roof " << code << ", barrier " << barrier);
                auto g = makeRunState(os);
                test::residentialHouse(*g, 3, zone);
                codes(*g, 5, 9, code, 2);
                g->Strategy(35, 3) = barrier;
                g->Uval(10) = 0.2823f;
                UVALR(*g);
                // 60 F outdoors, a 80 F roof: a cool hour.
                const AtticCase a = ATTICR(*g, 60, 80);
                const float cavity = g->RcavityC + a.R + g->RshelRoof, framing = g->RframingC + a.R + g->RshelRoof;
                EXPECT_EQ(g->Uval(10), 0.9f / cavity + 0.1f / framing);
                EXPECT_TRUE(a.R == 1.9f || a.R == 6.5f) << a.R;
                EXPECT_GT(g->RshelRoof, 1.0f);
            }
        }
    }
}

}  // namespace
}  // namespace znk
