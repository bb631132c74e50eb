// Window shading: overhang shadows worked by hand from the profile angle, and
// the shading device states by code and by the day's temperatures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simulation/SHADES.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

// Degrees to radians, used by byHand's trigonometry.
constexpr double kRad = 3.14159265358979323846 / 180.0;

class ShadesTest : public test::KernelFixture {
protected:
    ShadesTest() {
        g->idnum1 = 1;
        g->nflag(38) = true;
        g->COMHI = 75;
        g->COMLOW = 68;
        for (int h = 1; h <= 24; ++h) g->temp(h) = 60;
        window(0, 7, 3, 2, 1);
        code(1);
    }
    void window(float facing, float head, float sill, float depth, float offset, float tilt = 90) {
        g->facing(1) = facing;
        g->tilt(1) = tilt;
        g->head(1) = head;
        g->sill(1) = sill;
        g->OHANGD(1) = depth;
        g->OhangO(1) = offset;
    }
    // The code goes into Strategy(36) for the current idnum1, so a test that changes idnum1 must
    // call code again.
    void code(float c, float control = 1) {
        g->Strategy(36, g->idnum1) = c;
        g->ShdCtrl(1) = control;
    }
    struct Out {
        float sunlit, pct, fac;
    };
    // Outputs start at -1 so that any one SHADES leaves unwritten shows up. The defaults are July,
    // hour 13.
    Out run(float alt, float bearing, float anginc, int month = 7, int hour = 13) {
        Out o{-1, -1, -1};
        SHADES(*g, 1, alt, bearing, anginc, o.sunlit, month, hour, o.pct, o.fac);
        return o;
    }
};

struct OverhangCase {
    const char* what;
    float facing, head, sill, depth, offset, alt, bearing;
    double sunlit;
};

// Shadow depth on the glass = depth x tan(profile angle) - offset, where
// tan(profile) = tan(altitude) / cos(sun azimuth - window facing).
double byHand(double depth, double offset, double height, double alt, double gam) {
    // First case worked: 2 x tan 60 = 3.464, minus the 1 ft offset gives a 2.464 ft shadow. On 4
    // ft of glass that leaves (4 - 2.464) / 4 = 0.384.
    const double shadow = std::max(0.0, depth * std::tan(alt * kRad) / std::cos(gam * kRad) - offset);
    // A negative shadow (one above the head) is floored to 0 above, giving 1. A shadow longer than
    // the glass clamps to 0.
    return std::clamp((height - shadow) / height, 0.0, 1.0);
}

TEST_F(ShadesTest, OverhangShadowWorkedByHand) {
    // Height is head - sill, and the angle passed to byHand is bearing minus facing. For example,
    // west facing 90 with bearing 60 gives -30, and north facing 180 with bearing -170 wraps to
    // 10.
    const OverhangCase cases[] = {
        {"south window, sun due south at 60 degrees", 0, 7, 3, 2, 1, 60, 0, 0.384},
        {"sun 45 degrees round in the afternoon", 0, 8, 3, 3, 0.5f, 30, 45, byHand(3, 0.5, 5, 30, 45)},
        {"west window, sun 30 degrees south of it", 90, 6, 2, 1.5f, 0, 50, 60, byHand(1.5, 0, 4, 50, -30)},
        {"east window, low sun: shadow above the head", -90, 7, 3, 4, 2, 20, -100, 1.0},
        {"north window in the summer morning sun", 180, 7, 3, 2, 0.5f, 40, -170, byHand(2, 0.5, 4, 40, 10)},
        {"shadow longer than the glass", 0, 8, 3, 3, 0, 70, 0, 0.0},
        {"sun behind the window plane", 0, 7, 3, 2, 1, 40, 120, 0.0},
        {"sun along the window plane", 0, 7, 3, 2, 1, 40, 90, 0.0},
        {"no overhang", 0, 7, 3, 0, 0, 60, 10, 1.0},
        {"no glass height: nothing to shade", 0, 5, 5, 2, 0, 60, 0, 1.0},
        {"sill above the head: nothing to shade", 0, 4, 5, 2, 0, 60, 0, 1.0},
    };
    // This checks byHand itself against the first case's hand-worked 0.384.
    EXPECT_NEAR(byHand(2, 1, 4, 60, 0), 0.384, 1e-3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window(c.facing, c.head, c.sill, c.depth, c.offset);
        const Out o = run(c.alt, c.bearing, 30);
        EXPECT_NEAR(o.sunlit, c.sunlit, 1e-4);
        // Code 1 has no device, so the percentage stays 100 and the factor 1 in every case.
        EXPECT_FLOAT_EQ(o.pct, 100);
        EXPECT_FLOAT_EQ(o.fac, 1);
    }
}

// The hourly balance shades each line twice an hour: a line or a sun that
// changed in between must give what a first call gives.
TEST_F(ShadesTest, AskedAgainAfterALineOrTheSunChangedGivesAFreshResult) {
    struct Change {
        const char* what;
        float facing, head, sill, depth, offset, tilt, alt, bearing;
    };
    const Change base{"nothing", 0, 7, 3, 2, 1, 90, 60, 10};
    const Change changes[] = {
        base,
        {"overhang depth", 0, 7, 3, 3, 1, 90, 60, 10},
        {"overhang offset", 0, 7, 3, 2, 0.5f, 90, 60, 10},
        {"head", 0, 8, 3, 2, 1, 90, 60, 10},
        {"sill", 0, 7, 4, 2, 1, 90, 60, 10},
        {"facing", 40, 7, 3, 2, 1, 90, 60, 10},
        {"tilt", 0, 7, 3, 2, 1, 60, 60, 10},
        {"altitude", 0, 7, 3, 2, 1, 90, 50, 10},
        {"bearing", 0, 7, 3, 2, 1, 90, 60, 30},
    };
    // The line's geometry is written straight into the given state before SHADES, as the hourly
    // balance would do between calls.
    const auto runOn = [](RunState& s, const Change& c) {
        s.facing(1) = c.facing, s.head(1) = c.head, s.sill(1) = c.sill, s.OHANGD(1) = c.depth;
        s.OhangO(1) = c.offset, s.tilt(1) = c.tilt;
        float sunlit = -1, pct = -1, fac = -1;
        SHADES(s, 1, c.alt, c.bearing, 30, sunlit, 7, 13, pct, fac);
        return sunlit;
    };
    // This builds a new state set up like the fixture, so the twice and once states start
    // identical.
    const auto prepared = [&] {
        auto s = freshState();
        s->idnum1 = 1;
        s->nflag(38) = true;
        s->COMHI = 75;
        s->COMLOW = 68;
        for (int h = 1; h <= 24; ++h) s->temp(h) = 60;
        s->Strategy(36, 1) = 1;
        s->ShdCtrl(1) = 1;
        return s;
    };
    float first = -1;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        auto twice = prepared(), once = prepared();
        // The twice state is shaded first with the base values and then with the change. It must
        // match a state that only ever saw the change.
        runOn(*twice, base);
        const float again = runOn(*twice, c);
        const float fresh = runOn(*once, c);
        EXPECT_EQ(again, fresh);
        // Each change gives a different result from the base, so a result carried over from the
        // earlier call could not pass the equality above.
        if (&c == &changes[0]) first = fresh;
        else EXPECT_NE(fresh, first);  // each change does move the shadow
    }
}

TEST_F(ShadesTest, SideFinsLeaveTheOverhangShadowAsItIs) {
    // Fins beside the glass do not enter the sunlit fraction: with the sun 45
    // degrees round, 2 ft fins at the jambs would shade 2 x tan 45 = 2 ft of a
    // 4 ft wide window, yet the fraction is the overhang's alone.
    window(0, 8, 3, 3, 0.5f);
    g->width(1) = 4;
    g->FinLdepth(1) = g->FinRdepth(1) = 2;
    g->FinLdist(1) = g->FinRdist(1) = 0;
    // The expected value is the overhang-only byHand result, with fins ignored.
    EXPECT_NEAR(run(30, 45, 50).sunlit, byHand(3, 0.5, 5, 30, 45), 1e-4);
}

TEST_F(ShadesTest, SunAtTheHorizonOpensEverything) {
    // Every code 0-12 is tried with hot hours and TRANSDL and BLINDANG preset to 7. A sun 0.01
    // degrees up must reset both to 100 and leave the glass fully sunlit.
    for (int c = 0; c <= 12; ++c) {
        SCOPED_TRACE("code " + std::to_string(c));
        code(float(c));
        for (int h = 1; h <= 24; ++h) g->temp(h) = 95;
        g->TRANSDL = 7;
        g->BLINDANG = 7;
        const Out o = run(0.01f, 0, 10);
        EXPECT_EQ(o.sunlit, 1.0f);
        EXPECT_EQ(o.pct, 100.0f);
        EXPECT_EQ(o.fac, 1.0f);
        EXPECT_EQ(g->TRANSDL, 100.0f);
        EXPECT_EQ(g->BLINDANG, 100.0f);
    }
}

struct DeviceCase {
    const char* what;
    float code, control, anginc, tPrev, tDay;  // tDay: every other hour of the day
    float transdl, blindang, pct, fac;
};

// In these cases, shades close at COMHI - 3 = 72 on the hour before, translucent to 25 % and
// opaque to 0. Code 7 also needs a day above COMHI. On a mild day, code 8 needs COMHI - 1. Code 11
// compares against COMLOW on a warm day and COMHI - 3 on a cool one. Control 0 or an incidence
// angle of 95 leaves most codes open, but code 9 tilts even at 120.
TEST_F(ShadesTest, DevicesFollowCodeAndTemperatures) {
    const DeviceCase cases[] = {
        {"translucent shade closes at COMHI - 3", 5, 1, 30, 72, 60, 25, 100, 45, 1},
        {"translucent shade stays open below", 5, 1, 30, 71.9f, 60, 100, 100, 100, 1},
        {"opaque shade closes", 6, 1, 30, 72, 60, 0, 100, 40, 1},
        {"shade without control stays open", 5, 0, 30, 80, 80, 100, 100, 100, 1},
        {"shade away from the sun stays open", 6, 1, 95, 80, 80, 100, 100, 100, 1},
        {"hot day: warm previous hour", 7, 1, 30, 73, 76, 25, 100, 45, 1},
        {"mild day: warm previous hour is not enough", 8, 1, 30, 73, 60, 100, 100, 100, 1},
        {"mild day: previous hour at COMHI - 1", 8, 1, 30, 74, 60, 0, 100, 40, 1},
        {"blind tilted all year, even away from the sun", 9, 1, 120, 50, 50, 100, 45, 67, 1},
        {"tilted blind without control", 9, 0, 30, 50, 50, 100, 100, 100, 1},
        {"blind tilted on a cool hour", 10, 1, 120, 71, 60, 100, 45, 67, 1},
        {"blind closed on a warm hour", 10, 1, 120, 72, 60, 100, 90, 26, 1},
        {"warm day: blind closes above COMLOW", 11, 1, 30, 69, 70, 100, 90, 26, 1},
        {"warm day: blind open at COMLOW", 11, 1, 30, 68, 70, 100, 100, 100, 1},
        {"cool day: blind open below COMHI - 3", 11, 1, 30, 71, 60, 100, 100, 100, 1},
        {"cool day: blind closes at COMHI - 3", 11, 1, 30, 72, 60, 100, 90, 26, 1},
        {"blind open away from the sun", 11, 1, 95, 80, 80, 100, 100, 100, 1},
        {"exterior blind closed", 12, 1, 30, 69, 70, 100, 90, 100, 0.13f},
        {"exterior blind open", 12, 1, 30, 68, 70, 100, 100, 100, 1},
        {"overhang codes set nothing", 2, 1, 30, 90, 90, 100, 100, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        code(c.code, c.control);
        for (int h = 1; h <= 24; ++h) g->temp(h) = c.tDay;
        // Hour 13 is run, so hour 12 is the previous hour that the thresholds read.
        g->temp(12) = c.tPrev;
        const Out o = run(40, 10, c.anginc, 7, 13);
        EXPECT_FLOAT_EQ(g->TRANSDL, c.transdl);
        EXPECT_FLOAT_EQ(g->BLINDANG, c.blindang);
        EXPECT_FLOAT_EQ(o.pct, c.pct);
        EXPECT_FLOAT_EQ(o.fac, c.fac);
    }
}

// For hour 1 the previous hour is hour 24, whose 80 closes the code 5 shade to 25.
TEST_F(ShadesTest, PreviousHourOfHourOneIsMidnight) {
    code(5);
    g->temp(24) = 80;
    run(40, 10, 30, 7, 1);
    EXPECT_FLOAT_EQ(g->TRANSDL, 25);
}

// Depth 3 at altitude 70 throws 3 x tan 70 = 8.24 ft of shadow on 5 ft of glass, so sunlit is 0
// and the blind stays open despite the warm hours. With depth 1 the shadow is 2.75 ft and the
// blind closes to 90.
TEST_F(ShadesTest, FullyShadedWindowOpensItsBlind) {
    code(11);
    for (int h = 1; h <= 24; ++h) g->temp(h) = 80;
    window(0, 8, 3, 3, 0);
    const Out shaded = run(70, 0, 20);
    EXPECT_FLOAT_EQ(shaded.sunlit, 0);
    EXPECT_FLOAT_EQ(g->BLINDANG, 100);
    EXPECT_FLOAT_EQ(shaded.pct, 100);
    window(0, 8, 3, 1, 0);
    const Out lit = run(70, 0, 20);
    EXPECT_GT(lit.sunlit, 0);
    EXPECT_FLOAT_EQ(g->BLINDANG, 90);
}

TEST_F(ShadesTest, AwningRetractedInWinterMonths) {
    code(2);
    window(0, 7, 3, 2, 1);
    // With code 2, the awning is out (0.384) in months 5, 6 and 9 and retracted (1.0) in months 1,
    // 4, 10 and 12.
    for (int m : {1, 4, 10, 12}) EXPECT_FLOAT_EQ(run(60, 0, 30, m).sunlit, 1.0f) << m;
    for (int m : {5, 6, 9}) EXPECT_NEAR(run(60, 0, 30, m).sunlit, 0.384, 1e-4) << m;
    code(2, 0);
    // With control off, the awning stays out even in January.
    EXPECT_NEAR(run(60, 0, 30, 1).sunlit, 0.384, 1e-4);
    // Typical days: the season is the stamp's month.
    code(2);
    // With flag 38 off, the month used is tmon(6), set to 12, so this June call behaves as a
    // retracted winter month.
    g->nflag(38) = false;
    g->tmon(6) = 12;
    EXPECT_FLOAT_EQ(run(60, 0, 30, 6).sunlit, 1.0f);
}

TEST_F(ShadesTest, MeasuredBlindClosureInExperimentalData) {
    g->nflag(36) = true;
    g->nflag(35) = false;
    g->people = 0;
    g->fieldcode = 1;
    // The measured 50000 reads as half closed, giving a blind angle of 45.
    g->Heat(15, 13, 7) = 50000;  // half closed
    code(11);
    Out o = run(40, 10, 30);
    EXPECT_FLOAT_EQ(g->BLINDANG, 45);
    EXPECT_FLOAT_EQ(o.pct, 100 - 37);
    code(12);
    o = run(40, 10, 30);
    EXPECT_FLOAT_EQ(g->BLINDANG, 45);
    EXPECT_FLOAT_EQ(o.pct, 26);
    // The exterior blind's factor is 1 - 0.87 x 0.5 = 0.565 for the half-closed blind.
    EXPECT_FLOAT_EQ(o.fac, 1 - 0.87f * 0.5f);
    // A negative measurement leaves the blind open at 100.
    g->Heat(15, 13, 7) = -1000;
    code(11);
    run(40, 10, 30);
    EXPECT_FLOAT_EQ(g->BLINDANG, 100);
}

// With flag 77 on and idnum1 3, the stored front-end fraction 0.25 is returned as it is. With
// idnum1 2, the overhang is computed as usual, giving 0.384.
TEST_F(ShadesTest, FrontEndFractionsForLaterSchemes) {
    g->SunlitHM(1, 13, 7) = 0.25f;
    g->nflag(77) = true;
    g->idnum1 = 3;
    code(1);
    EXPECT_FLOAT_EQ(run(60, 0, 30).sunlit, 0.25f);
    g->idnum1 = 2;
    code(1);
    EXPECT_NEAR(run(60, 0, 30).sunlit, 0.384, 1e-4);
}

TEST_F(ShadesTest, LineOrHourOutsideTheTableIsNotShaded) {
    for (auto [line, hour] : {std::pair{0, 13}, std::pair{26, 13}, std::pair{1, 0}, std::pair{1, 25}}) {
        float sunlit = -1, pct = -1, fac = -1;
        SHADES(*g, line, 60, 0, 30, sunlit, 7, hour, pct, fac);
        EXPECT_EQ(sunlit, 1.0f);
        EXPECT_EQ(pct, 100.0f);
    }
}

}  // namespace
}  // namespace znk
