// Small-building constructions: U-values, time lags and mass elements of a
// table of wall, roof, floor, slab and basement codes against values worked by
// hand from the code table of the zone (zone 12: roof 0.039, framed wall 0.059,
// raised floor 0.071, concrete floor 0.092, light mass 0.17, heavy mass 0.253,
// cool-roof 0.065, roof reflectance 0.63; zone 6: framed wall 0.11, roof 0.075).
// The office is one storey, 40 x 40 ft, perimeter 160 ft.
#include "revision/UVALC.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "revision/EnvelopeSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::Item;
using test::Want;

struct Case {
    const char* name;
    int scheme, zone;
    std::function<void(RunState&)> set;
    std::vector<Want> want;
    std::vector<int> typedSlots;  // mass elements the case builds
};

void codes(RunState& g, float S30, float S31, float S32, float S33, float year = 2015) {
    test::setCodes(g, S30, S31, S32, S33);
    g.Strategy(11, g.idnum1) = year;
}

const std::vector<Case> kCases = {
    {"FramedWallCoolRoofRaisedWood",
     1,
     12,
     [](RunState& g) { codes(g, 5, 27, 2, 2); },
     {
         {Item::Uval, 6, 0.059},
         {Item::Tmlag, 6, 3},
         {Item::Decr, 6, 0.88},
         {Item::Uval, 9, 0.059},
         {Item::Tmlag, 8, 3},
         // Scheme 1 takes the code's reflectance 0.63 and emittance.
         {Item::Uval, 10, 0.039},
         {Item::Tmlag, 10, 2},
         {Item::Decr, 10, 0.94},
         {Item::absorb, 10, 1 - 0.63},
         {Item::Uval, 11, 0.071},
         {Item::Tmlag, 11, 3},
         {Item::Decr, 11, 0.88},
         {Item::Area, 12, 0},
         {Item::Row, 35, 5},
         {Item::Row, 49, 2},
         // Wood floor and drywall ceiling of one storey, typed: wood 45 lb/cu ft, drywall 50.
         {Item::lnth, 1, 40},
         {Item::wdth, 1, 40},
         {Item::nelmnt, 1, 1},
         {Item::thck, 1, 0.75},
         {Item::dnst, 1, 45},
         {Item::lnth, 3, 40},
         {Item::wdth, 3, 40},
         {Item::thck, 3, 0.625},
         {Item::dnst, 3, 50},
     },
     {1, 3}},
    {"ExistingScheme2Built1985",
     2,
     6,
     [](RunState& g) { codes(g, 5, 27, 2, 6, 1985); },
     {
         // Moved half-way from the code U 0.110 to the uninsulated 0.356.
         {Item::Uval, 6, 0.110 + (0.356 - 0.110) / 2},
         // Before 2006: dark roof, code 2 becomes 3; before 2013: insulation 4 and U 0.081.
         {Item::Row, 32, 3},
         {Item::Row, 30, 4},
         {Item::absorb, 10, 0.9},
         {Item::Uval, 10, 0.081},
         {Item::Tmlag, 10, 2},
         {Item::Decr, 10, 0.94},
         // Covered slab at insulation 4: 0.73 per ft of perimeter.
         {Item::Uval, 12, 0.73},
         {Item::Tmlag, 12, 24},
         {Item::Decr, 12, 0},
         {Item::Area, 11, 0},
         {Item::percnt, 12, 160.0 * 100 / (2 * (40 + 40))},
         {Item::Row, 49, 5},
         {Item::lnth, 1, 40},
         {Item::wdth, 1, 1600.0 / 1600 * 40},
         {Item::thck, 1, 3.5},
         {Item::dnst, 1, 140},
     },
     {1, 3}},
    {"LightFrameWallLevel6HeavyTileRoofConcreteFloor",
     3,
     12,
     [](RunState& g) { codes(g, 6, 28, 11, 8); },
     {
         // Wall 28 divides its lag by 1.2 where the others multiply.
         {Item::Uval, 6, 0.059 / 1.5},
         {Item::Tmlag, 6, 1 / 1.2},
         {Item::Decr, 6, 0.98 / 1.2},
         // Roof 11: 0.065 / 1.5, lag whole part of 2 x 1.2 = 2, dark surface for scheme 3.
         {Item::Uval, 10, 0.065 / 1.5},
         {Item::Tmlag, 10, 2},
         {Item::Decr, 10, 0.96 / 1.2},
         {Item::absorb, 10, 0.9},
         {Item::Uval, 11, 0.092 / 1.5},
         {Item::Tmlag, 11, 9.6},
         {Item::Decr, 11, 0.2 / 1.2},
         {Item::thck, 1, 3.5},
         {Item::dnst, 1, 140},
     },
     {1}},
    // A basement's bands come with the scheme input file: the basement code sets
    // only the under-floor code.
    {"MetalBuildingUninsulatedDarkRoofBasement",
     4,
     12,
     [](RunState& g) {
         codes(g, 1, 1, 3, 10);
         g.FLtoCE = 10;
         g.Uval(11) = 0.05f;
         g.Uval(12) = 0.31f;
         g.Uval(13) = 0.2f;
         g.Area(18) = 900;
     },
     {
         {Item::Row, 31, 21},
         {Item::Uval, 6, 1.18},
         {Item::Tmlag, 6, 1},
         {Item::Decr, 6, 0.95},
         {Item::Uval, 10, 0.287},
         {Item::Tmlag, 10, 1},
         {Item::Decr, 10, 0.95},
         {Item::Uval, 11, 0.05f},
         {Item::Uval, 12, 0.31f},
         {Item::Uval, 13, 0.2f},
         {Item::Area, 18, 900},
         {Item::Row, 49, 5},
     },
     {}},
    {"HeavyMassWallLevel7NoRoofExposedSlab",
     1,
     12,
     [](RunState& g) { codes(g, 7, 25, 1, 7); },
     {
         {Item::Uval, 6, 0.253 * 0.5},
         {Item::Tmlag, 6, 13 * 1.4},
         {Item::Decr, 6, 0.05 / 1.4},
         {Item::Uval, 10, 0},
         {Item::Tmlag, 10, 0},
         {Item::Decr, 10, 1},
         {Item::absorb, 10, 0},
         {Item::Row, 32, 1},
         {Item::Uval, 12, 0.56},
         {Item::Area, 11, 0},
     },
     {1, 3}},
    {"LightMassWallLevel6ExistingBuilt2000",
     2,
     12,
     [](RunState& g) { codes(g, 6, 23, 2, 2, 2000); },
     {
         // 0.17 / 1.5, moved a third of the way to 0.56.
         {Item::Uval, 6, 0.17 / 1.5 + (0.56 - 0.17 / 1.5) / 3},
         {Item::Tmlag, 6, 8 * 1.2},
         {Item::Decr, 6, 0.18 / 1.2},
     },
     {1, 3}},
    {"OlderWallCodeMinus9BecomesFramed",
     1,
     6,
     [](RunState& g) { codes(g, 5, -9, 2, 2); },
     {{Item::Row, 31, 27}, {Item::Uval, 6, 0.11}, {Item::Uval, 7, 0.11}},
     {1, 3}},
    {"TileFloorLevel7",
     1,
     12,
     [](RunState& g) { codes(g, 7, 27, 2, 4); },
     {{Item::Uval, 11, 0.071 * 0.5},
      {Item::Tmlag, 11, 3 * 1.4},
      {Item::Decr, 11, 0.88 / 1.4},
      {Item::thck, 1, 1.25},
      {Item::dnst, 1, 140}},
     {1, 3}},
    {"ExposedConcreteFloorUninsulated",
     1,
     12,
     [](RunState& g) { codes(g, 1, 27, 2, 9); },
     {{Item::Uval, 11, 0.269}, {Item::Tmlag, 11, 8}, {Item::Decr, 11, 0.2}, {Item::thck, 1, 4}},
     {1, 3}},
    {"NoFloorLoss", 1, 12, [](RunState& g) { codes(g, 5, 27, 2, 1); }, {{Item::Row, 49, 1}, {Item::Uval, 11, 0}}, {3}},
};

class UvalcConstruction : public test::KernelFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(UvalcConstruction, MatchesHandWorkedValues) {
    const Case& c = GetParam();
    test::smallOffice(*g, c.scheme, c.zone);
    c.set(*g);
    UVALC(*g);
    test::expectValues(*g, c.want);
    test::expectAllFinite(*g);
    test::expectMassFromMaterialTable(*g, c.typedSlots);
}

INSTANTIATE_TEST_SUITE_P(Table, UvalcConstruction, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });


}  // namespace
}  // namespace znk
