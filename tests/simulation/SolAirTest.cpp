// Radiation on a surface, sol-air temperatures and equivalent temperature
// differences, each worked by hand here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simulation/INSOL.hpp"
#include "simulation/SATS.hpp"
#include "simulation/SOLAIR.hpp"
#include "simulation/TETDS.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

// Degrees to radians, for working the expected values in double precision.
constexpr double kRad = 3.14159265358979323846 / 180.0;

using SolAirTest = test::KernelFixture;

// One INSOL case: sun altitude and incidence in degrees, ground reflectance, the surface's sky and
// ground view factors, and the hour's beam and global weather values. Then come the six expected
// radiation parts.
struct InsolCase {
    const char* what;
    float alt, anginc, refl, sky, ground;
    int beam, horiz;
    double beamh, diffh, skys, grnds, beams, total;
};

TEST_F(SolAirTest, RadiationOnASurface) {
    // b30 is the beam on the horizontal at 30 degrees altitude: 200 sin 30 = 100, so a global of
    // 150 leaves a diffuse of 50. b40 is the beam on a face struck at 40 degrees: 200 cos 40 =
    // 153.2. For the wall the ground part is 150 x 0.2 x 0.5 = 15.
    const double b30 = 200 * std::sin(30 * kRad), b40 = 200 * std::cos(40 * kRad);
    // 300 sin 0.002 is about 0.6, which leaves a diffuse of 39.4 of the global 40 in the barely-up
    // case.
    const double low = 300 * std::sin(0.002);
    // In the fourth case the horizontal beam of 100 exceeds the global of 80, so the diffuse and
    // sky parts are 0 and only the ground part, 80 x 0.2 x 0.5 = 8, is added to the beam. At 89.9
    // degrees of incidence the beam on the face comes out as 0.
    const InsolCase cases[] = {
        {"wall in sun", 30, 40, 0.2f, 0.5f, 0.5f, 200, 150, b30, 150 - b30, (150 - b30) * 0.5, 15, b40,
         b40 + (150 - b30) * 0.5 + 15},
        {"roof", 60, 30, 0.2f, 1, 0, 200, 250, 200 * std::sin(60 * kRad), 250 - 200 * std::sin(60 * kRad),
         250 - 200 * std::sin(60 * kRad), 0, 200 * std::cos(30 * kRad), 250.0},
        {"sun at a grazing angle", 30, 89.9f, 0.2f, 0.5f, 0.5f, 200, 150, b30, 150 - b30, (150 - b30) * 0.5, 0, 0,
         (150 - b30) * 0.5},
        {"beam larger than the global", 30, 40, 0.2f, 0.5f, 0.5f, 200, 80, b30, 0, 0, 8, b40, b40 + 8},
        {"sun barely up: the sine is held at 0.002 rad", 0.11f, 10, 0.2f, 0.5f, 0.5f, 300, 40, low, 40 - low,
         (40 - low) * 0.5, 4, 300 * std::cos(10 * kRad), 300 * std::cos(10 * kRad) + (40 - low) * 0.5 + 4},
        {"sun 0.1 degree up: nothing", 0.1f, 10, 0.2f, 0.5f, 0.5f, 300, 40, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The weather goes into hour 9, the hour passed as INSOL's last argument.
        g->BEAM(9) = c.beam;
        g->HORIZ(9) = c.horiz;
        // Every output starts at -1, so an output that INSOL leaves unwritten shows up as a
        // mismatch.
        float dni = -1, beamh = -1, beams = -1, diffh = -1, skys = -1, grnds = -1, glob = -1, total = -1;
        INSOL(*g, 7, c.alt, 90, c.anginc, c.refl, c.sky, c.ground, dni, beamh, beams, diffh, skys, grnds, glob, total,
              9);
        // Only an altitude above 0.1 degree counts as day. Then the direct normal and global come
        // back as read from the weather; otherwise both are 0.
        const bool up = c.alt > 0.1f;
        EXPECT_FLOAT_EQ(dni, up ? float(c.beam) : 0.0f);
        EXPECT_FLOAT_EQ(glob, up ? float(c.horiz) : 0.0f);
        EXPECT_NEAR(beamh, c.beamh, 1e-3);
        EXPECT_NEAR(diffh, c.diffh, 1e-3);
        EXPECT_NEAR(skys, c.skys, 1e-3);
        EXPECT_NEAR(grnds, c.grnds, 1e-3);
        EXPECT_NEAR(beams, c.beams, 1e-3);
        EXPECT_NEAR(total, c.total, 1e-3);
    }
}

// Hours 0 and 25 lie outside 1 to 24, and INSOL then reports no radiation even with the sun at 45
// degrees.
TEST_F(SolAirTest, HourOutsideTheDayHasNoRadiation) {
    for (int hour : {0, 25}) {
        float dni = -1, beamh = -1, beams = -1, diffh = -1, skys = -1, grnds = -1, glob = -1, total = -1;
        INSOL(*g, 7, 45, 90, 30, 0.2f, 0.5f, 0.5f, dni, beamh, beams, diffh, skys, grnds, glob, total, hour);
        EXPECT_EQ(total, 0.0f) << hour;
        EXPECT_EQ(dni, 0.0f) << hour;
    }
}

// Sol-air is the outdoor temperature plus absorptance x radiation / film coefficient, less a
// long-wave loss of 3.25 for tilts from 0 up to below 45 degrees. A film coefficient of zero or
// less gives 0. Roof in sun: 90 + 0.92 x 250 / 4 - 3.25 = 144.25.
TEST_F(SolAirTest, SolAirTemperature) {
    struct {
        const char* what;
        float tilt, totsur, absr, coef, tempo, expected;
    } cases[] = {
        {"no film coefficient gives 0", 90, 200, 0.5f, 0, 80, 0},
        {"negative film coefficient gives 0", 0, 200, 0.5f, -1, 80, 0},
        {"wall: sun only", 90, 200, 0.5f, 4, 80, 80 + 0.5f * 200 / 4},
        {"roof at night loses 0.65 x 20 / 4", 0, 0, 0.92f, 4, 60, 60 - 3.25f},
        {"roof in sun", 0, 250, 0.92f, 4, 90, 90 + 57.5f - 3.25f},
        {"44 degrees still faces the sky", 44, 100, 0.8f, 4, 70, 70 + 20 - 3.25f},
        {"45 degrees no longer does", 45, 100, 0.8f, 4, 70, 90},
        {"negative tilt has no long-wave loss", -10, 100, 0.8f, 4, 70, 90},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that an unwritten output fails even the cases that expect 0.
        float solsur = -1;
        SOLAIR(*g, c.tilt, c.totsur, c.absr, c.coef, c.tempo, solsur);
        EXPECT_NEAR(solsur, c.expected, 1e-4) << c.what;
    }
}

// A day with the sun up at noon only, on the roof and the south wall.
class SatsTest : public test::KernelFixture {
protected:
    // Every test starts from the same day in the fixture's state g.
    SatsTest() { setDay(*g); }
    // Night hours carry the sentinels altitude -999.9 and incidence 999.9. Hour h is 50 + h
    // degrees, so noon is 62. In the tests below, face 5 goes with item 10's absorptance and area,
    // and face 1 with item 6's.
    static void setDay(RunState& d) {
        for (int h = 1; h <= 24; ++h) {
            d.SunAlt(h) = -999.9f;
            for (int j = 1; j <= 5; ++j) d.SunInc(h, j) = 999.9f;
            d.temp(h) = 50.0f + float(h);
            d.BEAM(h) = 0;
            d.HORIZ(h) = 0;
        }
        d.SunAlt(12) = 60;
        d.SunInc(12, 5) = 30;
        d.SunInc(12, 1) = 60;
        d.BEAM(12) = 200;
        d.HORIZ(12) = 250;
        d.Remitt = 0.65f;
        d.GndRefl = 0.2f;
        d.absorb(10) = 0.92f;
        d.absorb(6) = 0.5f;
        d.Area(10) = 2000;
        d.Area(6) = 400;
    }
    // The mean of 51 to 74, the day's outdoor temperatures.
    static double meanTemp() { return 50 + 12.5; }
};

TEST_F(SatsTest, FirstCallFillsTheDayThenOnlyTheHourChanges) {
    // On this first call, item 10 writes face 5's column of SATEMS for every hour of the day.
    SATS(*g, 7, 12, 10);
    // Roof at noon: the horizontal sees 250 in all (200 sin 60 beam on the
    // horizontal's own 200 cos 30, plus 250 - 173.2 diffuse).
    const double noon = 62 + 0.92 * 250 / 4 - 3.25;
    for (int h = 1; h <= 24; ++h) {
        // Away from noon the roof sees no sun and keeps only the long-wave loss: hour 3 gives 53 -
        // 3.25 = 49.75.
        const double expected = h == 12 ? noon : 50 + h - 3.25;
        EXPECT_NEAR(g->SATEMS(h, 5), expected, 1e-3) << h;
    }
    // The daily mean is the mean temperature less the loss, plus the noon gain of 57.5 spread over
    // 24 hours.
    EXPECT_NEAR(g->SolAirAvg(5), meanTemp() - 3.25 + 0.92 * 250 / 4 / 24, 1e-3);
    // The film coefficient used, 4, is stored for the item.
    EXPECT_FLOAT_EQ(g->HsubO(10), 4.0f);

    // Next hour, a warmer day: only hour 13 is recomputed, the mean follows.
    for (int h = 1; h <= 24; ++h) g->temp(h) += 10;
    SATS(*g, 7, 13, 10);
    // Hour 13 gives 63 + 10 = 73, less the loss. Hours 12 and 14 keep what the first call stored.
    EXPECT_NEAR(g->SATEMS(13, 5), 73 - 3.25, 1e-3);
    EXPECT_NEAR(g->SATEMS(12, 5), noon, 1e-3);
    EXPECT_NEAR(g->SATEMS(14, 5), 64 - 3.25, 1e-3);
    // Only hour 13 rose by 10, so the mean rises by 10 / 24.
    EXPECT_NEAR(g->SolAirAvg(5), meanTemp() - 3.25 + 0.92 * 250 / 4 / 24 + 10.0 / 24, 1e-3);
}

// The hourly balance asks for an hour twice; an input that changed in
// between, or another hour of the day, must give what a first call gives.
TEST_F(SatsTest, AskedAgainAfterAnInputChangedGivesAFreshResult) {
    // A named change made to a state between two calls for the same hour.
    struct Change {
        const char* what;
        void (*apply)(RunState&);
    };
    // The SATEMS change moves the stored hour 3 by 24, which moves the daily mean by 1 without
    // touching any input.
    const Change changes[] = {
        {"nothing", [](RunState&) {}},
        {"outdoor temperature of the hour", [](RunState& s) { s.temp(12) += 5; }},
        {"temperature of another hour: the mean", [](RunState& s) { s.SATEMS(3, 5) += 24; }},
        {"beam", [](RunState& s) { s.BEAM(12) = 100; }},
        {"global", [](RunState& s) { s.HORIZ(12) = 300; }},
        {"sun altitude", [](RunState& s) { s.SunAlt(12) = 40; }},
        {"sun set", [](RunState& s) { s.SunAlt(12) = -1; }},
        {"incidence", [](RunState& s) { s.SunInc(12, 5) = 50; }},
        {"ground reflectance", [](RunState& s) { s.GndRefl = 0.5f; }},
        {"absorptance", [](RunState& s) { s.absorb(10) = 0.3f; }},
        {"emittance", [](RunState& s) { s.Remitt = 0.9f; }},
        {"film coefficient, sun set", [](RunState& s) { s.SunAlt(12) = -1, s.HsubO(10) = 3; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // twice computes hour 12, takes the change, then asks for hour 12 again.
        auto twice = freshState();
        setDay(*twice);
        SATS(*twice, 7, 12, 10);
        c.apply(*twice);
        // A state that has computed nothing yet, with the same day and inputs.
        auto once = freshState();
        setDay(*once);
        // Copying every input and the stored SATEMS table leaves once differing from twice only in
        // having made no earlier call.
        once->SunAlt = twice->SunAlt;
        once->SunInc = twice->SunInc;
        once->temp = twice->temp;
        once->BEAM = twice->BEAM;
        once->HORIZ = twice->HORIZ;
        once->absorb = twice->absorb;
        once->Remitt = twice->Remitt;
        once->GndRefl = twice->GndRefl;
        once->HsubO = twice->HsubO;
        once->SATEMS = twice->SATEMS;
        SATS(*twice, 7, 12, 10);
        SATS(*once, 7, 12, 10);
        // Exact equality: the repeated call must match a first call to the bit, for every hour,
        // the mean and the film coefficient.
        for (int h = 1; h <= 24; ++h) EXPECT_EQ(twice->SATEMS(h, 5), once->SATEMS(h, 5)) << h;
        EXPECT_EQ(twice->SolAirAvg(5), once->SolAirAvg(5));
        EXPECT_EQ(twice->HsubO(10), once->HsubO(10));
    }
    // The changes do move the result: the comparison is not of equal states only.
    auto a = freshState(), b = freshState();
    setDay(*a);
    setDay(*b);
    b->temp(12) += 5;
    SATS(*a, 7, 12, 10);
    SATS(*b, 7, 12, 10);
    EXPECT_NE(a->SATEMS(12, 5), b->SATEMS(12, 5));
}

TEST_F(SatsTest, WallHasNoLongWaveLossAndSeesHalfTheGround) {
    // Item 6 writes face 1's column.
    SATS(*g, 7, 12, 6);
    // South wall at noon: beam 200 cos 60, sky half of the diffuse, ground half of 250 x 0.2.
    const double diffuse = 250 - 200 * std::sin(60 * kRad);
    // The beam is 200 cos 60 = 100, the sky part 0.5 x 76.8 and the ground part 25, for 163.4 in
    // all. That adds 0.5 x 163.4 / 4 = 20.4 to the 62 degrees outside.
    const double total = 200 * std::cos(60 * kRad) + diffuse * 0.5 + 250 * 0.5 * 0.2;
    EXPECT_NEAR(g->SATEMS(12, 1), 62 + 0.5 * total / 4, 1e-3);
    // At night the wall keeps the outdoor 53 exactly, since a vertical face has no long-wave loss.
    EXPECT_NEAR(g->SATEMS(3, 1), 53, 1e-4);
    // The other faces were not touched.
    EXPECT_FLOAT_EQ(g->SATEMS(1, 2), -99.99f);
    EXPECT_FLOAT_EQ(g->SolAirAvg(2), -99.99f);
}

TEST_F(SatsTest, FaceWithoutAreaKeepsItsValues) {
    // Item 7 writes face 2's column, and with zero area SATS leaves that column and its mean
    // alone.
    g->Area(7) = 0;
    SATS(*g, 7, 12, 7);
    for (int h = 1; h <= 24; ++h) EXPECT_FLOAT_EQ(g->SATEMS(h, 2), -99.99f);
    EXPECT_FLOAT_EQ(g->SolAirAvg(2), -99.99f);
}

TEST_F(SatsTest, ItemsOutsideTheFacesAreRefused) {
    // A copy of the table, taken before any of the refused calls.
    const auto before = g->SATEMS;
    // Items 5, 11 and 0 lie on either side of those the tests map to faces, and hours 0 and 25 lie
    // outside the day. None of these calls may write the table.
    for (int item : {5, 11, 0}) SATS(*g, 7, 12, item);
    SATS(*g, 7, 25, 10);
    SATS(*g, 7, 0, 10);
    for (int h = 1; h <= 24; ++h)
        for (int f = 1; f <= 5; ++f) EXPECT_EQ(g->SATEMS(h, f), before(h, f));
}

TEST_F(SolAirTest, EquivalentTemperatureDifference) {
    // Sol-air at hour h is 60 + 2h, so hour 19 reads 98.
    for (int h = 1; h <= 24; ++h) g->satemp(h) = 60.0f + 2.0f * float(h);
    g->tempin = 70;
    // From hour 3, a lag of 8.7 lands on 19 after adding 24, not on 18, so the lag's fraction is
    // not rounded to the nearest hour. A lag of 30 at hour 3 wraps twice: 3 - 30 + 48 = 21.
    struct {
        const char* what;
        float lag, decr;
        int hour, lagged;
    } cases[] = {
        {"lag 8.7 at hour 3 wraps to hour 19", 8.7f, 0.5f, 3, 19},
        {"no lag", 0, 0.5f, 10, 10},
        {"lag 2 at hour 15", 2, 0.8f, 15, 13},
        {"lag of a whole day", 24, 0.8f, 5, 5},
        {"lag over a day repeats the day", 30, 0.8f, 3, 21},
        {"negative lag looks ahead", -2, 0.8f, 23, 1},
        {"no decrement: mean only", 5, 0, 9, 4},
    };
    const float avsol = 85;
    for (const auto& c : cases) {
        g->Tmlag(6) = c.lag;
        g->Decr(6) = c.decr;
        float tetd = -1;
        TETDS(*g, 6, c.hour, avsol, tetd);
        // The mean difference plus the decrement times the lagged hour's swing about the mean. A
        // lag of 2 at hour 15 reads hour 13, which is 86, giving 15 + 0.8 x 1 = 15.8.
        const double expected = (85 - 70) + c.decr * ((60 + 2 * c.lagged) - 85);
        EXPECT_NEAR(tetd, expected, 1e-4) << c.what;
    }
    // An item without lag or decrement data gives the mean difference alone.
    float tetd = -1;
    // The mean difference alone here is 85 - 70 = 15.
    TETDS(*g, 14, 5, avsol, tetd);
    EXPECT_FLOAT_EQ(tetd, 15.0f);
}

}  // namespace
}  // namespace znk
