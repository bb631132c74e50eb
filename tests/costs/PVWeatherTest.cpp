// Sun position and plane-of-array irradiance, checked against independent
// solar geometry and a numerical integral of the extraterrestrial radiation.
#include <gtest/gtest.h>

#include <cmath>

#include "costs/PVWEATHER.hpp"
#include "costs/PVTestSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {
namespace {

using namespace pv;

class GetWeath : public KernelFixture {
protected:
    struct Result {
        double GT, Gb, Gd, Gg, theta, thetaZ, S;
    };
    Result at(double beam, double horiz, double lat, double slope, double azimuth, int t, int timeFlag = -1) {
        Result r{};
        GETWEATH(*g, beam, horiz, lat, 120, 8, timeFlag, slope, azimuth, t, 0.2, r.GT, r.Gb, r.Gd, r.Gg, r.theta,
                 r.thetaZ, r.S);
        return r;
    }
};

TEST_F(GetWeath, DateAndHourOfTheHourOfTheYear) {
    struct Case {
        int t, month, hour;
    } cases[] = {{1, 1, 1}, {24, 1, 24}, {745, 2, 1}, {1416, 2, 24}, {1417, 3, 1}, {8760, 12, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        at(0, 0, 38, 30, 0, c.t);
        EXPECT_EQ(g->gwMonth, c.month);
        EXPECT_EQ(g->gwHour, c.hour);
    }
    // An hour outside the year keeps the month of the last hour.
    at(0, 0, 38, 30, 0, 9000);
    EXPECT_EQ(g->gwMonth, 12);
}

TEST_F(GetWeath, AnglesFollowSolarGeometry) {
    // Days: 1 January, 1 February (hour 745 is its first), 21 June, 31 December.
    struct Case {
        int n, t0;
    } days[] = {{1, 0}, {32, 744}, {172, 171 * 24}, {365, 364 * 24}};
    const double lat = 38.5, slope = 30;
    for (const Case& d : days) {
        const Sun s{lat, declination(d.n)};
        for (int h = 7; h <= 17; h += 2) {
            SCOPED_TRACE("day " + std::to_string(d.n) + " hour " + std::to_string(h));
            const double w = 15 * (h - 0.5 - 12);
            const Result r = at(0, 0, lat, slope, 0, d.t0 + h);
            EXPECT_NEAR(std::cos(rad(r.thetaZ)), std::max(0.0, s.cosZenith(w)), 2e-4);
            EXPECT_NEAR(std::cos(rad(r.theta)), std::max(0.0, s.cosIncidenceSouth(slope, w)), 2e-4);
        }
    }
}

TEST_F(GetWeath, AnisotropicSkyOnATiltedPlane) {
    // 1 February, the hour before noon, a clear hour in kJ/sq m.
    const int n = 32, t = 744 + 12;
    const double lat = 38.5, slope = 40, beam = 2800, horiz = 2000, rho = 0.2;
    const Sun s{lat, declination(n)};
    const double w = -7.5;
    const double cz = s.cosZenith(w), ct = s.cosIncidenceSouth(slope, w);
    const double Ai = beam * cz / extraterrestrialHour(s, n, w);
    const auto [Gb, Gd, Gg] = southPlane(cz, ct, beam, horiz, Ai, slope, rho);
    const Result r = at(beam, horiz, lat, slope, 0, t);
    EXPECT_NEAR(r.Gb, Gb, 2e-3 * Gb);
    EXPECT_NEAR(r.Gd, Gd, 2e-3 * Gd);
    EXPECT_NEAR(r.Gg, Gg, 1e-4 * Gg);
    EXPECT_NEAR(r.GT, r.Gb + r.Gd + r.Gg, 1e-9);
    // A one-cover collector absorbs less than what falls on it, but most of it.
    EXPECT_LT(r.S, r.GT);
    EXPECT_GT(r.S, 0.75 * r.GT);
}

TEST_F(GetWeath, NightAndSolarMidnight) {
    const Result night = at(0, 0, 38, 30, 0, 4000);
    for (double v : {night.GT, night.Gb, night.Gd, night.Gg, night.S}) EXPECT_EQ(v, 0);
    // Without a time switch the hour angle is -180 all day: the sun never rises.
    for (int h = 1; h <= 24; ++h) {
        SCOPED_TRACE(h);
        const Result r = at(500, 300, 38, 30, 0, 4000 + h, 0);
        EXPECT_NEAR(r.thetaZ, 90, 1e-6);
    }
}

TEST_F(GetWeath, MorningSunFavoursAnEastFacingPlane) {
    const Result east = at(2500, 1500, 38, 60, -90, 171 * 24 + 9);
    const Result west = at(2500, 1500, 38, 60, 90, 171 * 24 + 9);
    EXPECT_GT(east.GT, west.GT);
    EXPECT_LT(east.theta, west.theta);
}

TEST(PVTau, CoverTransmittanceAndAbsorptance) {
    // Normal incidence: one cover transmits (1 - r)/(1 + r) with r the Fresnel reflectance.
    const double r = std::pow((1.526 - 1) / (1.526 + 1), 2);
    EXPECT_NEAR(TAU(1, 0, 0.037, 1.526), (1 - r) / (1 + r) * std::exp(-0.037), 1e-6);
    EXPECT_NEAR(TAU(1, 0, 0.037, 1.526), TAU(1, 1e-4, 0.037, 1.526), 1e-9);
    EXPECT_GT(TAU(1, 30, 0.037, 1.526), TAU(1, 70, 0.037, 1.526));
    EXPECT_NEAR(ABSABS_N(0), 1.0, 1e-12);
    EXPECT_LT(ABSABS_N(80), ABSABS_N(40));
}

TEST_F(GetWeath, TwelveDayRunTakesEachTypicalDaysOwnDate) {
    g->nflag(38) = false;
    g->skpday = 14;
    for (int j = 1; j <= 12; ++j) {
        g->tmon(j) = j;
        g->tday(j) = 21;
    }
    const int monthStart[12] = {0, 744, 1416, 2160, 2880, 3624, 4344, 5088, 5832, 6552, 7296, 8016};
    for (int j = 1; j <= 12; ++j) {
        for (int h : {1, 12, 24}) {
            const int stored = 14 * 24 + (j - 1) * 24 + h;
            EXPECT_EQ(PVSUNHOUR(*g, stored), monthStart[j - 1] + 20 * 24 + h);
        }
    }
    // Hours outside the twelve days, and every hour of a 365-day run, are their own.
    EXPECT_EQ(PVSUNHOUR(*g, 5), 5);
    EXPECT_EQ(PVSUNHOUR(*g, 26 * 24 + 1), 26 * 24 + 1);
    g->nflag(38) = true;
    EXPECT_EQ(PVSUNHOUR(*g, 14 * 24 + 30), 14 * 24 + 30);
}

// The terms kept from hour to hour must be worked anew whenever an input they
// come from changes: every output equals, to the bit, that of a call that
// keeps nothing.
TEST_F(GetWeath, KeptTermsFollowEveryChangeOfSiteDayAndPlane) {
    struct Call {
        const char* what;
        double lat, lon;
        int tmzone, timeFlag;
        double slope, azimuth;
        int t;
    };
    const Call calls[] = {
        {"first hour", 38.5, 121.5, -8, 1, 30, 0, 12},
        {"same day, later hour", 38.5, 121.5, -8, 1, 30, 0, 15},
        {"next day", 38.5, 121.5, -8, 1, 30, 0, 39},
        {"summer", 38.5, 121.5, -8, 1, 30, 0, 172 * 24 + 13},
        {"steeper plane", 38.5, 121.5, -8, 1, 45, 0, 172 * 24 + 13},
        {"plane turned west", 38.5, 121.5, -8, 1, 45, 60, 172 * 24 + 13},
        {"other latitude", 33.9, 121.5, -8, 1, 45, 60, 172 * 24 + 13},
        {"other longitude", 33.9, 118.4, -8, 1, 45, 60, 172 * 24 + 13},
        {"other time zone", 33.9, 118.4, -7, 1, 45, 60, 172 * 24 + 13},
        {"clock time", 33.9, 118.4, -7, -1, 45, 60, 172 * 24 + 13},
        {"back to the first", 38.5, 121.5, -8, 1, 30, 0, 12},
        {"sun behind the plane", 38.5, 121.5, -8, 1, 30, 180, 12},
        {"sun behind the plane later", 38.5, 121.5, -8, 1, 30, 180, 13},
        {"sun on the plane again", 38.5, 121.5, -8, 1, 30, 0, 13},
    };
    PlaneSun kept;
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        Result a{}, b{};
        GETWEATH(*g, kept, 600, 900, c.lat, c.lon, c.tmzone, c.timeFlag, c.slope, c.azimuth, c.t, 0.2, a.GT, a.Gb, a.Gd,
                 a.Gg, a.theta, a.thetaZ, a.S);
        GETWEATH(*g, 600, 900, c.lat, c.lon, c.tmzone, c.timeFlag, c.slope, c.azimuth, c.t, 0.2, b.GT, b.Gb, b.Gd, b.Gg,
                 b.theta, b.thetaZ, b.S);
        EXPECT_GT(b.GT, 0);
        EXPECT_EQ(a.GT, b.GT);
        EXPECT_EQ(a.Gb, b.Gb);
        EXPECT_EQ(a.Gd, b.Gd);
        EXPECT_EQ(a.Gg, b.Gg);
        EXPECT_EQ(a.theta, b.theta);
        EXPECT_EQ(a.thetaZ, b.thetaZ);
        EXPECT_EQ(a.S, b.S);
    }
}

}  // namespace
}  // namespace znk::test
