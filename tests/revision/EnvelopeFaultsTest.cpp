// What the envelope does with codes that name no construction, with plans,
// perimeters and lengths of zero, and with a zone or scheme outside the tables.
#include <gtest/gtest.h>

#include <functional>

#include "revision/EnvelopeSupport.hpp"
#include "revision/UVALC.hpp"
#include "revision/UVALR.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::Item;
using test::readFile;

// Every envelope value as the scheme input file holds it: the scheme's own
// values, which a code that sets nothing must leave.
constexpr float kStored = 77;

void storedEnvelope(RunState& g) {
    for (int k = 6; k <= 18; ++k) {
        g.Uval(k) = kStored;
        g.percnt(k) = kStored;
    }
    for (int k = 6; k <= 13; ++k) {
        g.Tmlag(k) = kStored;
        g.Decr(k) = kStored;
        g.absorb(k) = kStored;
    }
    for (int k = 13; k <= 18; ++k) g.Area(k) = kStored;
    g.Remitt = kStored;
}

struct StoredCase {
    const char* name;
    bool smallBuilding;
    std::function<void(RunState&)> set;
    std::vector<test::Want> want;  // hand values: what the code sets, and kStored where it sets nothing
};

void rows(RunState& g, float S30, float S31, float S32, float S33) { test::setCodes(g, S30, S31, S32, S33); }

constexpr double S = kStored;

const std::vector<StoredCase> kStoredCases = {
    {"HouseWallFive",
     false,
     [](RunState& g) { rows(g, 2, 5, 3, 2); },
     {{Item::Uval, 6, 0.17}, {Item::Uval, 9, 0.17}, {Item::Tmlag, 7, 8}, {Item::Decr, 8, 0.16}}},
    {"HouseUnknownWallKeepsPlaceholder",
     false,
     [](RunState& g) { rows(g, 2, 15, 3, 2); },
     {{Item::Uval, 6, 0.999}, {Item::Tmlag, 6, 0}, {Item::Decr, 6, 0}}},
    // A sloped roof's U is its own construction's as the attic model takes
    // it in a cool hour (attic R 1.9 without a barrier), never the stored
    // one, which would be another roof's; R-38 gives the thick lag and decrement.
    {"HouseSlopedRoofTakesItsOwnU",
     false,
     [](RunState& g) { rows(g, 5, 1, 7, 2); },
     {{Item::Uval, 10, 0.9 / (1.06 + 38 + 1.9 + 1.39) + 0.1 / (1.06 + 15.33 + 1.9 + 1.39)},
      {Item::Tmlag, 10, 3},
      {Item::Decr, 10, 0.87}}},
    {"HouseCoolHeavyTilesTakeTheirOwnU",
     false,
     [](RunState& g) { rows(g, 5, 1, 11, 2); },
     {{Item::Uval, 10, 0.9 / (1.06 + 38 + 1.9 + 1.85) + 0.1 / (1.06 + 15.33 + 1.9 + 1.85)},
      {Item::Tmlag, 10, 4},
      {Item::Decr, 10, 0.86}}},
    {"HouseUnknownRoofKeepsItsValues",
     false,
     [](RunState& g) { rows(g, 5, 1, 12, 2); },
     {{Item::Uval, 10, S}, {Item::Tmlag, 10, S}, {Item::Decr, 10, S}, {Item::Row, 32, 12}}},
    // 16: no raised floor and a slab-type under-floor code, but no edge factor of its own.
    {"HouseSlabTypeFloorKeepsItsEdge",
     false,
     [](RunState& g) { rows(g, 5, 1, 3, 16); },
     {{Item::Uval, 12, S},
      {Item::Tmlag, 12, S},
      {Item::Decr, 12, S},
      {Item::Area, 11, 0},
      {Item::Uval, 11, 0},
      {Item::Row, 49, 5}}},
    // 0: no step names it; only the clean-up by range clears the basement items.
    {"HouseFloorZeroKeepsTheFloor",
     false,
     [](RunState& g) { rows(g, 5, 1, 3, 0); },
     {{Item::Uval, 11, S},
      {Item::Area, 11, 1600},
      {Item::Area, 12, 160},
      {Item::percnt, 11, S},
      {Item::Row, 49, 2},
      {Item::Row, 33, 0},
      {Item::Uval, 17, 0},
      {Item::Uval, 18, 0}}},
    {"HouseUnknownBasementAsUnfinished",
     false,
     [](RunState& g) { rows(g, 5, 1, 3, 11); },
     {{Item::Uval, 13, 1 / 2.61},
      {Item::Uval, 15, 1 / 9.07},
      {Item::Area, 18, 160 * 8},
      {Item::Uval, 18, 0},
      {Item::Uval, 17, 0.05299417},
      {Item::Decr, 12, S},
      {Item::Tmlag, 12, S}}},
    {"OfficeWallZeroKeepsEveryWall",
     true,
     [](RunState& g) { rows(g, 5, 0, 2, 2); },
     {{Item::Uval, 6, S}, {Item::Uval, 9, S}, {Item::Tmlag, 8, S}, {Item::Decr, 7, S}, {Item::Row, 31, 0}}},
    {"OfficeOlderWallOutsideTheMapKeepsItsValues",
     true,
     [](RunState& g) { rows(g, 5, 5, 2, 2); },
     {{Item::Uval, 6, S}, {Item::Tmlag, 6, S}, {Item::Row, 31, 5}}},
    // Scheme 1 takes the code's roof surface whatever the code; a roof code
    // without a construction sets no U, lag or decrement.
    {"OfficeResidentialRoofCodeKeepsTheRoof",
     true,
     [](RunState& g) { rows(g, 5, 27, 5, 2); },
     {{Item::Uval, 10, S}, {Item::Tmlag, 10, S}, {Item::Decr, 10, S}, {Item::absorb, 10, 1 - 0.63}}},
    // The crawl-space rule goes by the under-floor code: R-6 added to the stored U above 1.
    {"OfficeFloorZeroKeepsTheFloor",
     true,
     [](RunState& g) { rows(g, 5, 27, 2, 0); },
     {{Item::Uval, 11, 1 / (1 / S + 6)}, {Item::Row, 49, 2}, {Item::Area, 11, 1600}}},
    {"OfficeSlabTypeFloorKeepsItsEdgeAndFloorArea",
     true,
     [](RunState& g) { rows(g, 5, 27, 2, 16); },
     {{Item::Uval, 12, S},
      {Item::Tmlag, 12, S},
      {Item::Decr, 12, S},
      {Item::Area, 11, 1600},
      {Item::percnt, 11, 0},
      {Item::Row, 49, 5}}},
    {"OfficeBasementSetsNoBands",
     true,
     [](RunState& g) { rows(g, 5, 27, 2, 10); },
     {{Item::Uval, 11, S},
      {Item::Uval, 12, S},
      {Item::Uval, 13, S},
      {Item::Uval, 16, S},
      {Item::Uval, 18, S},
      {Item::Area, 18, S},
      {Item::Tmlag, 12, S},
      {Item::Row, 49, 5}}},
    {"OfficeNewScheme2KeepsItsRoofSurface",
     true,
     [](RunState& g) {
         test::smallOffice(g, 2, 12);
         g.Strategy(11, 2) = 2010;
         rows(g, 5, 27, 2, 2);
     },
     {{Item::absorb, 10, S}, {Item::Uval, 10, 0.081}, {Item::Row, 32, 2}}},
};

class StoredEnvelope : public test::KernelFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredEnvelope, CodesThatSetNothingLeaveTheSchemesOwnValues) {
    const StoredCase& c = GetParam();
    if (c.smallBuilding) test::smallOffice(*g, 1, 12);
    else test::residentialHouse(*g, 1, 12);
    c.set(*g);
    storedEnvelope(*g);
    if (c.smallBuilding) UVALC(*g);
    else UVALR(*g);
    test::expectValues(*g, c.want);
    test::expectAllFinite(*g);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredEnvelope, ::testing::ValuesIn(kStoredCases),
                         [](const auto& p) { return std::string(p.param.name); });

class EnvelopeFaults : public test::KernelFixture {
protected:
    std::string trace() { return readFile(file("zntrace1.txt")); }
};

TEST_F(EnvelopeFaults, UserCodesKeepTheirStoredValues) {
    // A residential roof fixed by the user keeps its lag and decrement rather
    // than taking the wall's; an office wall of the user's own is copied as it is.
    test::residentialHouse(*g, 1, 12);
    rows(*g, 5, 1, -4, 2);
    g->Tmlag(10) = 5;
    g->Decr(10) = 0.3f;
    g->Uval(10) = 0.05f;
    UVALR(*g);
    EXPECT_EQ(g->Tmlag(10), 5);
    EXPECT_EQ(g->Decr(10), 0.3f);
    EXPECT_EQ(g->Uval(10), 0.05f);
    EXPECT_EQ(g->Tmlag(6), 3);  // the wall's lag, which the roof must not take

    auto o = freshState();
    test::smallOffice(*o, 1, 12);
    rows(*o, 5, 24, 2, 2);
    o->Uval(6) = 0.3f;
    o->Tmlag(6) = 7;
    UVALC(*o);
    EXPECT_EQ(o->Uval(6), 0.3f);
    EXPECT_EQ(o->Uval(9), 0.3f);
    EXPECT_EQ(o->Tmlag(8), 7);
    rows(*o, 5, -27, 2, 2);
    o->Uval(6) = 0.4f;
    o->Uval(7) = 0.6f;
    UVALC(*o);
    EXPECT_EQ(o->Uval(6), 0.4f);
    EXPECT_EQ(o->Uval(7), 0.6f);
}

struct Geometry {
    const char* name;
    float AreaT, floors, ewdim, nsdim, perimeter;
};

class ZeroGeometry : public test::KernelFixture, public ::testing::WithParamInterface<Geometry> {};

TEST_P(ZeroGeometry, GivesEmptyElementsAndZeroSharesNeverNaN) {
    const Geometry& c = GetParam();
    for (float floorCode : {2.0f, 7.0f, 10.0f, 13.0f}) {
        for (bool smallBuilding : {false, true}) {
            SCOPED_TRACE(std::string(smallBuilding ? "office " : "house ") + std::to_string(floorCode));
            auto s = freshState();
            if (smallBuilding) test::smallOffice(*s, 1, 12);
            else test::residentialHouse(*s, 1, 12);
            s->nflag(90) = true;
            s->AreaT = c.AreaT;
            s->floors = c.floors;
            s->ewdim = c.ewdim;
            s->nsdim = c.nsdim;
            s->Area(12) = c.perimeter;
            s->Strategy(31, 1) = smallBuilding ? 23 : 13;  // mass walls use the plan too
            s->Strategy(33, 1) = floorCode;
            s->Uval(12) = 0.123f;
            const float wallU = s->Uval(12);
            if (smallBuilding) UVALC(*s);
            else UVALR(*s);
            test::expectAllFinite(*s);
            // The residential routine types its elements by material; the office one only places them.
            if (!smallBuilding) test::expectMassFromMaterialTable(*s, {1, 2, 3, 4});
            if (floorCode >= 10 && c.perimeter == 0 && !smallBuilding) {
                EXPECT_EQ(s->Area(18), 0);
                EXPECT_EQ(s->Uval(12), wallU);  // no bands to average: the wall U stays
                for (int k = 13; k <= 16; ++k) EXPECT_EQ(s->percnt(k), 0);
            }
            if (c.ewdim + c.nsdim == 0) {
                EXPECT_EQ(s->percnt(12), 0);
            }
            if (c.ewdim * c.nsdim == 0) {
                EXPECT_EQ(s->lnth(3), 0);
            }
        }
    }
    EXPECT_NE(readFile(file("zntrace1.txt")).find("ERROR"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, ZeroGeometry,
                         ::testing::Values(Geometry{"NoPlan", 1600, 1, 0, 0, 160},
                                           Geometry{"NoEastWest", 1600, 1, 0, 40, 160},
                                           Geometry{"NoFloors", 1600, 0, 40, 40, 160},
                                           Geometry{"NoFloorArea", 0, 1, 40, 40, 160},
                                           Geometry{"NoPerimeter", 1600, 1, 40, 40, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnvelopeFaults, ZoneOrSchemeOutsideTheTablesChangesNothing) {
    for (bool smallBuilding : {false, true}) {
        for (auto [zone, scheme] : {std::pair{0, 1}, {17, 1}, {-3, 1}, {12, 10}, {12, 0}}) {
            SCOPED_TRACE(std::to_string(zone) + " " + std::to_string(scheme));
            auto s = freshState();
            if (smallBuilding) test::smallOffice(*s, 1, 12);
            else test::residentialHouse(*s, 1, 12);
            s->nflag(90) = true;
            s->ceczone = zone;
            s->idnum1 = scheme;
            storedEnvelope(*s);
            if (smallBuilding) UVALC(*s);
            else UVALR(*s);
            EXPECT_EQ(s->Uval(6), kStored);
            EXPECT_EQ(s->Uval(10), kStored);
            EXPECT_EQ(s->Uval(11), kStored);
        }
    }
    EXPECT_NE(readFile(file("zntrace0.txt")).find("outside its table"), std::string::npos);
    EXPECT_NE(trace().find("outside its table"), std::string::npos);
}

TEST_F(EnvelopeFaults, ResidentialBuildingTypeLeavesTheOfficeRoutineAlone) {
    test::smallOffice(*g, 1, 12);
    g->ntype = 17;
    g->nflag(90) = true;
    storedEnvelope(*g);
    UVALC(*g);
    EXPECT_EQ(g->Uval(6), kStored);
    EXPECT_EQ(g->Strategy(35, 1), 5);  // untouched: the house set it
    EXPECT_NE(trace().find("ERROR this is Residential but got into UVALC"), std::string::npos);
}

TEST_F(EnvelopeFaults, UnknownCodesAreTraced) {
    test::residentialHouse(*g, 1, 12);
    g->nflag(90) = true;
    rows(*g, 0, 15, 12, 0);
    UVALR(*g);
    const std::string t = trace();
    for (const char* line : {"wall code without a construction", "roof code without a construction",
                             "floor code without a floor", "insulation code without a level"})
        EXPECT_NE(t.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace znk
