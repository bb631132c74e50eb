// The day's lighting schedule and the people gains: the library's published
// rows for the small-building types, the design's lighting hours and the
// built-in occupancy profile for a house.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "simulation/PERSNS.hpp"
#include "simulation/SCHEDS.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using Day = std::array<int, 24>;

// Rows as the schedule library publishes them (percent, hours 1-24).
constexpr Day kTheaterLights{5, 5, 5, 5, 5, 5, 35, 35, 35, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65, 25, 5};
// Each row gives percentages for hours 1-24, and the test divides them by 100. For example,
// theater hour 12 at 80 % with a 6000 load gives 4800.
constexpr Day kTheaterPeople{0, 0, 0, 0, 0, 0, 0, 0, 20, 20, 20, 80, 80, 80, 80, 80, 80, 80, 20, 20, 20, 20, 10, 0};
constexpr Day kFactoryPeople{0, 0, 0, 0, 0, 0, 10, 20, 95, 95, 95, 95, 50, 95, 95, 95, 95, 30, 10, 10, 10, 10, 5, 5};
// A house's built-in share of the day's occupancy by hour.
constexpr std::array<float, 24> kHouseShare{0.024f, 0.022f, 0.021f, 0.021f, 0.021f, 0.026f, 0.038f, 0.059f,
                                            0.056f, 0.060f, 0.059f, 0.046f, 0.045f, 0.030f, 0.028f, 0.031f,
                                            0.057f, 0.064f, 0.064f, 0.053f, 0.050f, 0.055f, 0.044f, 0.027f};

// The three flags start off and the sun times are fixed at 6.5 and 17.6, because the relative
// lighting-hour cases resolve against these two values.
class SchedTest : public test::KernelFixture {
protected:
    SchedTest() {
        g->idnum1 = 1;
        g->nflag(46) = false;
        g->nflag(36) = false;
        g->nflag(24) = false;
        g->SunRise = 6.5f;
        g->SunSet = 17.6f;
    }
    // Only LightsOn and LightsOff are set before SCHEDS runs, so the schedule's row 1 reflects
    // these two hours and the fixture's flags.
    void lights(float on, float off) {
        g->LightsOn = on;
        g->LightsOff = off;
        SCHEDS(*g, 1);
    }
    // A value other than exactly 1 or 0 prints as '?', so a partial schedule value fails the
    // string comparison visibly.
    std::string litHours() const {
        std::string s;
        for (int h = 1; h <= 24; ++h) s += g->Sched(1, h) == 1.0f ? '#' : (g->Sched(1, h) == 0.0f ? '.' : '?');
        return s;
    }
};

TEST_F(SchedTest, SmallBuildingDayFollowsTheLibrary) {
    // With flag 24 on, the type selects a library row. PeopleSched gets the share and Heat(15, h,
    // 3) gets TOLOAD times that share.
    g->nflag(24) = true;
    g->TOLOAD = 6000;
    struct {
        int type;
        const Day& people;
        const Day* lights;
    } types[] = {{1, kTheaterPeople, &kTheaterLights}, {2, kFactoryPeople, nullptr}};
    // The factory type has no lighting row here, so only its people gains are checked.
    for (const auto& t : types) {
        SCOPED_TRACE("type " + std::to_string(t.type));
        g->ntype = t.type;
        SCHEDS(*g, 3);
        for (int h = 1; h <= 24; ++h) {
            PERSNS(*g, 3, h);
            const float share = float(t.people[std::size_t(h - 1)]) / 100.0f;
            EXPECT_FLOAT_EQ(g->PeopleSched(h), share) << h;
            EXPECT_FLOAT_EQ(g->Heat(15, h, 3), 6000 * share) << h;
            if (t.lights) {
                EXPECT_FLOAT_EQ(g->Sched(1, h), float((*t.lights)[std::size_t(h - 1)]) / 100.0f) << h;
            }
        }
    }
}

TEST_F(SchedTest, SmallBuildingAtNinetyFivePercent) {
    g->nflag(24) = true;
    g->ntype = 2;
    g->TOLOAD = 5000;
    // PERSNS runs without SCHEDS first. Factory hour 10 is 95 %, giving 0.95 x 5000 = 4750.
    PERSNS(*g, 8, 10);
    EXPECT_FLOAT_EQ(g->Heat(15, 10, 8), 0.95f * 5000);
    EXPECT_FLOAT_EQ(g->PeopleSched(10), 0.95f);
}

TEST_F(SchedTest, TypeWithoutLibraryGivesNoLoads) {
    g->nflag(24) = true;
    g->ntype = 0;
    // The preset 99 shows that PERSNS writes zero for type 0 rather than leaving the cell alone.
    g->Heat(15, 5, 1) = 99;
    SCHEDS(*g, 1);
    PERSNS(*g, 1, 5);
    EXPECT_EQ(litHours(), std::string(24, '.'));
    EXPECT_EQ(g->Heat(15, 5, 1), 0.0f);
}

TEST_F(SchedTest, HouseDayFollowsLightingHoursAndOccupancyProfile) {
    g->TOLOAD = 4800;
    // On at 8 and off at 18 lights hours 8 through 18 inclusive: 7 dark, 11 lit, 6 dark.
    lights(8, 18);
    EXPECT_EQ(litHours(), ".......###########......");
    for (int h = 1; h <= 24; ++h) {
        PERSNS(*g, 6, h);
        // Hour 8 worked through: 4800 x 0.059 x 24 = 6796.8, and x 0.6515625 that gives 4428.54,
        // the value checked after the loop.
        EXPECT_FLOAT_EQ(g->Heat(15, h, 6), 4800 * kHouseShare[std::size_t(h - 1)] * 0.6515625f * 24) << h;
    }
    EXPECT_NEAR(g->Heat(15, 8, 6), 4428.54, 0.01);
}

// Per the expected values, an on hour of 26 resolves to sunset + 1 (18.6) and 0 to sunset (17.6).
// An off hour of 27 resolves to sunrise + 2 (8.5) and -1 to sunrise - 1 (5.5). An off hour before
// the on hour lights through midnight.
TEST_F(SchedTest, LightingHoursRelativeToTheSun) {
    struct {
        const char* what;
        float on, off;
        const char* lit;
        float onAfter, offAfter;
    } cases[] = {
        {"one hour after sunset", 26, 23, ".................######.", 18.6f, 23},
        {"through midnight", 18, 7, "#######..........#######", 18, 7},
        {"a single hour", 8, 8, ".......#................", 8, 8},
        {"off an hour before sunrise", 20, -1, "#####..............#####", 20, 5.5f},
        {"on at sunset, off two hours after sunrise", 0, 27, "########........########", 17.6f, 8.5f},
        {"on half an hour before midnight's first hour", 5, 0.5f, "#...####################", 5, 1},
    };
    // Each case checks the lit pattern and also that LightsOn and LightsOff are overwritten with
    // their resolved hours.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lights(c.on, c.off);
        EXPECT_EQ(litHours(), c.lit);
        EXPECT_FLOAT_EQ(g->LightsOn, c.onAfter);
        EXPECT_FLOAT_EQ(g->LightsOff, c.offAfter);
    }
}

TEST_F(SchedTest, ResolvedHoursStayForTheRestOfTheRun) {
    // This resolves to 18.6 and 5.5 and stores them back. A later SCHEDS therefore sees plain
    // hours and ignores the moved sun times.
    lights(26, -1);
    const std::string first = litHours();
    g->SunSet = 19.9f;
    g->SunRise = 4.2f;
    SCHEDS(*g, 2);
    EXPECT_EQ(litHours(), first);
}

// A lighting hour that is no number lights the first hour rather than an
// hour outside the day.
TEST_F(SchedTest, AnHourThatIsNoNumberStaysWithinTheDay) {
    // Per the expected strings, a NaN on hour lights from hour 1 and a NaN off hour keeps hour 1
    // lit. A NaN sunset makes the relative on hour light from hour 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        const char* what;
        float on, off, sunRise, sunSet;
        const char* lit;
    } cases[] = {
        {"lights on", nan, 18, 6.5f, 17.6f, "##################......"},
        {"lights off", 8, nan, 6.5f, 17.6f, "#......#################"},
        {"sunset for a relative hour", 26, 7, 6.5f, nan, "#######................."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g->SunRise = c.sunRise;
        g->SunSet = c.sunSet;
        ASSERT_NO_THROW(lights(c.on, c.off));
        EXPECT_EQ(litHours(), c.lit);
    }
}

TEST_F(SchedTest, PolarSunCodesAreHeldWithinTheDay) {
    // Sun times of 9999 make both relative hours come out as 24, so only hour 24 is lit. The
    // offsets -1 and -2 are also held to 24.
    g->SunRise = 9999;
    g->SunSet = 9999;
    lights(26, 27);
    EXPECT_EQ(g->LightsOn, 24.0f);
    EXPECT_EQ(g->LightsOff, 24.0f);
    EXPECT_EQ(litHours(), ".......................#");
    lights(-1, -2);
    EXPECT_EQ(g->LightsOn, 24.0f);
    EXPECT_EQ(g->LightsOff, 24.0f);
}

TEST_F(SchedTest, TestCaseAndExperimentalModes) {
    // With flag 46 on and idnum1 3, no hour is lit and PERSNS keeps the preset 123. Switching to
    // idnum1 2 restores the normal 8-18 schedule.
    g->nflag(46) = true;
    g->idnum1 = 3;
    g->Heat(15, 9, 4) = 123;
    lights(8, 18);
    EXPECT_EQ(litHours(), std::string(24, '.'));
    PERSNS(*g, 4, 9);
    EXPECT_EQ(g->Heat(15, 9, 4), 123.0f);
    g->idnum1 = 2;
    lights(8, 18);
    EXPECT_EQ(litHours(), ".......###########......");

    g->nflag(46) = false;
    // Flag 36 on: certain item and fieldcode pairs force every schedule row fully on.
    g->nflag(36) = true;
    struct {
        int item, fieldcode;
        bool allOn;
    } cases[] = {{13, 4, true}, {13, 3, false}, {14, 1, true}, {15, 1, true}, {15, 0, false}, {12, 9, false}};
    for (const auto& c : cases) {
        g->item = c.item;
        g->fieldcode = c.fieldcode;
        // Presetting all three rows to 0.5 means only a value of exactly 1 at hours 3 and 20, both
        // outside 8-18, counts as forced on.
        for (int k = 1; k <= 3; ++k)
            for (int h = 1; h <= 24; ++h) g->Sched(k, h) = 0.5f;
        lights(8, 18);
        const bool allOn = g->Sched(1, 3) == 1 && g->Sched(2, 3) == 1 && g->Sched(3, 20) == 1;
        EXPECT_EQ(allOn, c.allOn) << c.item << " " << c.fieldcode;
    }
}

}  // namespace
}  // namespace znk
