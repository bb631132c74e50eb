// Glazing percentages of the faces of a generated scheme by building type.
#include <gtest/gtest.h>

#include <array>

#include "expert/ExpertSupport.hpp"
#include "expert/GLZVAL.hpp"

namespace znk {
namespace {

class Glzval : public test::ExpertFixture {
protected:
    std::array<float, 5> shares() const {
        return {g->percnt(1), g->percnt(2), g->percnt(3), g->percnt(4), g->percnt(5)};
    }
    // A small building of type t with walls already sized.
    void small(int t) {
        office(1, 4000, 1);
        g->ntype = t;
        g->ewdim = g->nsdim = 64;
        for (int k = 1; k <= 5; ++k) g->Area(k) = 50;  // stale glass, cleared for these types
    }
};

TEST_F(Glzval, SmallBuildingTypesTakeTheCodeRatioOnTheWallsTheyGlaze) {
    struct Case {
        int type;
        std::array<float, 5> expected;
    };
    // The built-in table: window-to-wall ratio 0.4 and no skylights in every zone.
    for (const Case& c : {Case{7, {40, 0, 40, 0, 0}}, Case{4, {40, 0, 40, 0, 0}}, Case{14, {40, 40, 40, 40, 0}},
                          Case{2, {40, 40, 40, 40, 0}}, Case{1, {0, 0, 0, 0, 0}}, Case{11, {0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        small(c.type);
        GLZVAL(*g);
        EXPECT_EQ(shares(), c.expected);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(g->Area(k), 0.0f);
    }
}

TEST_F(Glzval, IndustrialAndWarehouseSkylightsTakeTheCodeValueUnscaled) {
    for (int t : {2, 11, 7}) {
        SCOPED_TRACE(t);
        small(t);
        g->CECnr(10, 12) = 3.5f;
        GLZVAL(*g);
        EXPECT_EQ(g->percnt(5), t == 7 ? 0.0f : 3.5f);
    }
}

TEST_F(Glzval, SouthIsHeldTo83AndSideWallsToTheNorthShare) {
    small(14);
    g->CECnr(8, 12) = 0.9f;
    GLZVAL(*g);
    EXPECT_EQ(g->percnt(1), 83.0f);
    EXPECT_FLOAT_EQ(g->percnt(3), 90.0f);
    EXPECT_FLOAT_EQ(g->percnt(2), 90.0f);
    EXPECT_FLOAT_EQ(g->percnt(4), 90.0f);

    small(14);
    g->CECnr(8, 12) = 1.2f;  // above a whole wall: 100
    GLZVAL(*g);
    EXPECT_EQ(g->percnt(3), 100.0f);
}

TEST_F(Glzval, PassiveSolarTypesHaveFixedGlazingInBothEditions) {
    for (bool smallEdition : {true, false}) {
        SCOPED_TRACE(smallEdition ? "small-building edition" : "residential edition");
        small(9);
        g->nflag(24) = smallEdition;
        GLZVAL(*g);
        EXPECT_EQ(shares(), (std::array<float, 5>{100, 0, 0, 0, 0}));
        small(20);
        g->nflag(24) = smallEdition;
        GLZVAL(*g);
        EXPECT_EQ(shares(), (std::array<float, 5>{100, 100, 0, 100, 100}));
    }
}

// A high-rise unit (type 16) is held to the north share on its side walls;
// the low-rise residential types are not. An attached unit with its west
// wall shared, wide and shallow: north (133.3 + 20.01) / 1440, east 133.3 / 360.
TEST_F(Glzval, HighRiseUnitIsLimitedLowRiseTypesAreNot) {
    for (int t : {16, 17}) {
        SCOPED_TRACE(t);
        house(1, 2000, 2);
        g->ntype = t;
        g->Strategy(7, 1) = 2;
        g->Strategy(9, 1) = 2;
        g->ewdim = 80;
        g->nsdim = 20;
        GLZVAL(*g);
        const float north = 100.0f * (400.0f / 3.0f + 20.01f) / 1440.0f;
        const float east = 100.0f * (400.0f / 3.0f) / 360.0f;
        EXPECT_NEAR(g->percnt(3), north, 1e-3);
        EXPECT_NEAR(g->percnt(4), t == 16 ? north : east, 1e-3);
    }
}

TEST_F(Glzval, ResidentialEditionNeverUsesTheNonResidentialTable) {
    house(1, 2000, 2);
    g->ewdim = g->nsdim = 32;
    g->CECnr(8, 12) = 0.9f;
    GLZVAL(*g);
    EXPECT_NEAR(g->percnt(1), 100.0f * 120.01f / 576.0f, 1e-3);
}

}  // namespace
}  // namespace znk
