/*
 * These tests cover three climate helpers. bestClimateZone compares a pair of design temperatures
 * with each zone's desminz and desmaxz values and returns the best-scoring zone, giving ties to
 * the lower zone number. insideCalifornia tests a latitude and longitude box whose edges count as
 * inside. insertHot keeps a fixed-length array of the largest values seen, in descending order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "simulation/FINDTMY_Steps.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {
namespace {

using ClimateZoneTest = KernelFixture;

TEST_F(ClimateZoneTest, BestZoneByDesignTemperatures) {
    struct Case {
        float desmin, desmax;
        int zone;
    };
    for (const Case& c : {Case{14.0f, 90.5f, 16}, Case{32.18f, 71.96f, 1}, Case{33.44f, 111.56f, 15},
                          Case{38.84f, 81.5f, 6}, Case{29.3f, 98.42f, 12}}) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(bestClimateZone(*g, c.desmin, c.desmax), c.zone);
    }
}

TEST_F(ClimateZoneTest, TieGoesToTheLowerZone) {
    // Make zone 11 identical to zone 4: the same score for both.
    g->desminz(11) = g->desminz(4);
    g->desmaxz(11) = g->desmaxz(4);
    // Zones 4 and 11 are copied to equal pairs and queried half a degree off both values, so they
    // score the same.
    EXPECT_EQ(bestClimateZone(*g, g->desminz(4) + 0.5f, g->desmaxz(4) + 0.5f), 4);
}

TEST(CaliforniaBox, BoundsAreInclusive) {
    struct Case {
        float lat, lon;
        bool inside;
    };
    // The edges are latitudes 32.6 and 42.0 and longitudes -124.2 and -114.0. A point just past
    // any edge, or at a positive longitude, is outside.
    for (const Case& c : {Case{32.6f, -114.0f, true}, Case{32.59f, -114.0f, false}, Case{42.0f, -124.2f, true},
                          Case{42.01f, -120.0f, false}, Case{38.0f, -124.21f, false}, Case{38.0f, -113.99f, false},
                          Case{38.0f, 120.0f, false}}) {
        SCOPED_TRACE(c.lat);
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(insideCalifornia(c.lat, c.lon), c.inside);
    }
}

TEST(HotList, KeepsTheHighestValuesInOrder) {
    const int n = 5;
    // The -1 fill lies below every inserted value. The repeated 9s must each keep a slot, so the
    // result equals 10, 9, 9, 9, 8.
    std::vector<float> hot(n, -1.0f);
    std::vector<float> all = {3, 9, 1, 9, 7, 2, 8, 10, 4, 9};
    for (float t : all) insertHot(hot.data(), n, t);
    std::sort(all.begin(), all.end(), std::greater<float>());
    all.resize(n);
    EXPECT_EQ(hot, all);
}

}  // namespace
}  // namespace znk::test
