// Sun position: the day's table against the formulas worked in double
// precision here, against the NOAA solar-position equations for the sites of
// the weather files, and the cases of the year's turning points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "simulation/SUN.hpp"
#include "simulation/SUNRAY.hpp"
#include "support/KernelFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Degrees to radians.
constexpr double kRad = kPi / 180.0;

// The sun as the kernel's model states it, in double precision.
struct ModelSun {
    // Declination, altitude and azimuth are in degrees, sunrise and sunset in hours.
    double decl, alt, azm, rise, set;
    // Faces 1 to 5; index 0 is unused.
    double inc[6];
};

// Declination follows a cosine of the month, shifted by the day's distance from the 21st over that
// month's length in the table. Altitude, azimuth and incidence then follow from latitude,
// declination and the hour angle of the clock hour, taken as true solar time.
ModelSun modelSun(double lat, int month, int day, double hour, double sfaces) {
    static constexpr double monthDays[12] = {31, 28, 30, 30, 31, 29, 31, 31, 30, 31, 30, 31};
    ModelSun s{};
    // On the 21st, x is 2 pi month / 12: June gives pi and a declination of +23.45, December gives
    // 2 pi and -23.45.
    const double x = 2 * kPi * (month + (day - 21) / monthDays[month - 1]) / 12;
    s.decl = -23.45 * std::cos(x);
    // The hour angle is 15 degrees per hour from noon, so hour 15 gives 45.
    const double p = lat * kRad, d = s.decl * kRad, w = (hour - 12) * 15 * kRad;
    const double sinAlt = std::sin(d) * std::sin(p) + std::cos(d) * std::cos(p) * std::cos(w);
    s.alt = std::asin(sinAlt) / kRad;
    // The cosine of the azimuth measured from south; it is clamped below because rounding can push
    // it past 1.
    const double cosAz = (std::cos(w) * std::sin(p) * std::cos(d) - std::sin(d) * std::cos(p)) / std::cos(s.alt * kRad);
    // The sign comes from the hour alone: negative before noon, positive after, and exactly 0 at
    // 12.
    s.azm = std::acos(std::clamp(cosAz, -1.0, 1.0)) / kRad * (hour < 12 ? -1 : hour > 12 ? 1 : 0);
    // ws is the sunset hour angle. At declination 0 it is 90, giving sunrise 6 and sunset 18 at
    // any latitude.
    const double ws = std::acos(-std::tan(p) * std::tan(d)) / kRad;
    s.rise = (180 - ws) / 15;
    s.set = (180 + ws) / 15;
    // Incidence as the angle between the sun and the surface normal (east, north, up axes).
    const double sunE = std::cos(s.alt * kRad) * std::sin(s.azm * kRad) * -1.0;  // azimuth west positive
    // At azimuth 0 the sun stands due south, in the negative north direction.
    const double sunN = -std::cos(s.alt * kRad) * std::cos(s.azm * kRad);
    const double sunU = sinAlt;
    for (int j = 1; j <= 5; ++j) {
        // Faces 1 to 4 are vertical, at the building's rotation plus 0, 90, 180 and 270 degrees in
        // the same west-positive sense; face 5 is flat. With rotation 0, face 1 faces south, 2
        // west, 3 north and 4 east.
        const double faceAz = (j == 5 ? sfaces : sfaces + 90.0 * (j - 1)) * kRad;
        const double tilt = (j == 5 ? 0.0 : 90.0) * kRad;
        const double nE = -std::sin(tilt) * std::sin(faceAz), nN = -std::sin(tilt) * std::cos(faceAz);
        const double nU = std::cos(tilt);
        // Above 90 degrees the sun is behind the face, as it is for the north face at noon.
        s.inc[j] = std::acos(std::clamp(sunE * nE + sunN * nN + sunU * nU, -1.0, 1.0)) / kRad;
    }
    return s;
}

struct Site {
    std::string file;
    // Latitude, longitude and time zone in hours, as read from the weather file's header.
    double lat, lon, tz;
};

// The sites of the first six EPW files of the shared weather folder.
::testing::AssertionResult weatherSites(std::vector<Site>& sites) {
    sites.clear();
    std::filesystem::path folder;
    if (auto there = test::sharedDataFile("weather", folder); !there) return there;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".epw") files.push_back(e.path().string());
    if (files.empty())
        return ::testing::AssertionFailure() << "no EPW file in the shared data folder " << folder.string();
    // Sorting makes the chosen six the same whatever order the directory lists them in.
    std::sort(files.begin(), files.end());
    if (files.size() > 6) files.resize(6);
    for (const auto& f : files) {
        std::ifstream in(f);
        std::string line;
        // Only the header line is read. In EPW its fields 6, 7 and 8 are latitude, longitude and
        // time zone.
        std::getline(in, line);
        std::vector<std::string> field;
        std::stringstream ss(line);
        for (std::string x; std::getline(ss, x, ',');) field.push_back(x);
        // A file whose first line is not a LOCATION record with these fields is skipped, so fewer
        // than six sites can result.
        if (field.size() < 9 || field[0] != "LOCATION") continue;
        sites.push_back({f, std::stod(field[6]), std::stod(field[7]), std::stod(field[8])});
    }
    return ::testing::AssertionSuccess();
}

// NOAA general solar position: geometric elevation and azimuth (from north,
// clockwise) for a local standard clock time.
struct Noaa {
    // Declination in degrees, then elevation, azimuth from north and hour angle, all in degrees.
    double decl, alt, azNorth, hourAngle;
};

Noaa noaa(double lat, double lon, double tz, int dayOfYear, double clockHour) {
    // The fractional year in radians, taken at the clock hour's own time of day.
    const double gam = 2 * kPi / 365 * (dayOfYear - 1 + (clockHour - 12) / 24);
    // The equation of time, in minutes.
    const double eqtime = 229.18 * (0.000075 + 0.001868 * std::cos(gam) - 0.032077 * std::sin(gam) -
                                    0.014615 * std::cos(2 * gam) - 0.040849 * std::sin(2 * gam));
    // The declination, in radians.
    const double decl = 0.006918 - 0.399912 * std::cos(gam) + 0.070257 * std::sin(gam) - 0.006758 * std::cos(2 * gam) +
                        0.000907 * std::sin(2 * gam) - 0.002697 * std::cos(3 * gam) + 0.00148 * std::sin(3 * gam);
    // Minutes between clock time and true solar time: the equation of time plus 4 minutes per
    // degree of east longitude, less 60 per hour of time zone.
    const double offset = eqtime + 4 * lon - 60 * tz;
    const double tst = clockHour * 60 + offset;
    // The hour angle in degrees: 0 at true solar noon, 15 per hour.
    const double ha = tst / 4 - 180;
    const double p = lat * kRad;
    const double cz = std::sin(p) * std::sin(decl) + std::cos(p) * std::cos(decl) * std::cos(ha * kRad);
    const double zen = std::acos(std::clamp(cz, -1.0, 1.0));
    // The cosine of the azimuth from north; it is clamped because rounding can push it past 1.
    double c = -(std::sin(p) * std::cos(zen) - std::sin(decl)) / (std::cos(p) * std::sin(zen));
    double az = std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
    if (ha > 0) az = 360 - az;  // afternoon: west of south
    return {decl / kRad, 90 - zen / kRad, az, ha};
}

// The day of the year of each month's 21st in a 365-day year: 31 + 28 + 21 = 80 for March.
constexpr int kDayOfYear21[12] = {21, 52, 80, 111, 141, 172, 202, 233, 264, 294, 325, 355};

class SunTest : public test::KernelFixture {
protected:
    // Sets the latitude and building rotation, stamps the month and day for that month index, and
    // fills the day's table with SUN.
    void day(float lat, int month, int dayOfMonth, float sfaces = 0) {
        g->slat = lat;
        g->SFACES = sfaces;
        g->nflag(38) = true;
        g->tmon(month) = month;
        g->tday(month) = dayOfMonth;
        SUN(*g, month);
    }
};

TEST_F(SunTest, TableEqualsModelAtEverySiteMonthAndHour) {
    std::vector<Site> sites;
    ASSERT_TRUE(weatherSites(sites));
    ASSERT_EQ(sites.size(), 6u);
    for (const auto& site : sites) {
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(site.file + " month " + std::to_string(m));
            day(float(site.lat), m, 21, 0);
            // Sunrise and sunset do not depend on the hour, so the noon model gives them.
            const ModelSun noon = modelSun(site.lat, m, 21, 12, 0);
            EXPECT_NEAR(g->SunRise, noon.rise, 1e-3);
            EXPECT_NEAR(g->SunSet, noon.set, 1e-3);
            // The daylight range is symmetric about noon: a sunset of 19.1 gives a last hour of 19
            // and a first hour of 5.
            EXPECT_EQ(g->DayHrLast, int(noon.set));
            EXPECT_EQ(g->DayHrFirst, 24 - int(noon.set));
            for (int k = 1; k <= 24; ++k) {
                SCOPED_TRACE("hour " + std::to_string(k));
                // Hours outside daylight hold the sentinels: altitude -999.9, azimuth 0 and
                // incidence 999.9.
                if (k < g->DayHrFirst || k > g->DayHrLast) {
                    EXPECT_FLOAT_EQ(g->SunAlt(k), -999.9f);
                    EXPECT_FLOAT_EQ(g->SunAzm(k), 0.0f);
                    for (int j = 1; j <= 5; ++j) EXPECT_FLOAT_EQ(g->SunInc(k, j), 999.9f);
                    continue;
                }
                const ModelSun s = modelSun(site.lat, m, 21, k, 0);
                // The 0.02 degree tolerance allows for the kernel working in float.
                EXPECT_NEAR(g->SunAlt(k), s.alt, 0.02);
                EXPECT_NEAR(g->SunAzm(k), s.azm, 0.02);
                for (int j = 1; j <= 5; ++j) EXPECT_NEAR(g->SunInc(k, j), s.inc[j], 0.02) << "face " << j;
            }
        }
    }
}

// The day's table takes the trigonometry of the day, each hour and each face
// once; every value must be the very one SUNRAY gives for its hour and face.
TEST_F(SunTest, TableIsSunrayOfEachHourAndFaceToTheBit) {
    // The latitudes include one past the polar circle and one south of the equator. The rotations
    // include a negative one and one past 180, and day 31 is given in months of every length.
    for (float lat : {32.7f, 37.6f, 41.8f, 78.0f, -33.9f}) {
        for (float sfaces : {0.0f, 30.0f, -45.0f, 200.0f}) {
            for (int m : {1, 3, 6, 9, 12}) {
                for (int d : {1, 15, 31}) {
                    SCOPED_TRACE("lat " + std::to_string(lat) + " facing " + std::to_string(sfaces) + " month " +
                                 std::to_string(m) + " day " + std::to_string(d));
                    day(lat, m, d, sfaces);
                    for (int k = g->DayHrFirst; k <= g->DayHrLast; ++k) {
                        for (int j = 1; j <= 5; ++j) {
                            // The same face azimuths and tilts as the model uses: vertical faces
                            // step by 90 degrees, and face 5 is flat.
                            const float azimuth = j == 5 ? sfaces : sfaces + 90.0f * float(j - 1);
                            float alt = 0, azm = 0, rise = 0, set = 0, decl = 0, inc = 0;
                            SUNRAY(*g, lat, m, float(k), alt, azm, rise, set, decl, azimuth, j == 5 ? 0.0f : 90.0f, inc,
                                   d);
                            // EXPECT_EQ, not NEAR: the table must hold the very floats that SUNRAY
                            // returns.
                            EXPECT_EQ(g->SunInc(k, j), inc) << "hour " << k << " face " << j;
                            EXPECT_EQ(g->SunAlt(k), alt) << "hour " << k;
                            EXPECT_EQ(g->SunAzm(k), azm) << "hour " << k;
                            EXPECT_EQ(g->SunRise, rise);
                            EXPECT_EQ(g->SunSet, set);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(SunTest, RotatedBuildingTurnsTheFacesWithIt) {
    // The building is turned 30 degrees, in August at 36.78 degrees latitude.
    day(36.78f, 8, 21, 30);
    for (int k = g->DayHrFirst; k <= g->DayHrLast; ++k) {
        const ModelSun s = modelSun(36.78, 8, 21, k, 30);
        for (int j = 1; j <= 5; ++j) EXPECT_NEAR(g->SunInc(k, j), s.inc[j], 0.02) << "hour " << k << " face " << j;
    }
}

// Against NOAA at the same local clock hour the model differs by its simplified
// declination and by the hour angle it leaves out (equation of time and the
// site's offset from its zone meridian): the sun moves on the sky by at most
// the sum of the two, and so does its altitude. At the same true solar hour
// only the declination is left.
TEST_F(SunTest, AgreesWithNoaaWithinWhatDeclinationAndClockExplain) {
    double worstClock = 0, worstSolar = 0, worstDecl = 0, worstAzSolar = 0;
    std::string whereClock, whereSolar;
    std::vector<Site> sites;
    ASSERT_TRUE(weatherSites(sites));
    for (const auto& site : sites) {
        for (int m = 1; m <= 12; ++m) {
            day(float(site.lat), m, 21);
            for (int k = g->DayHrFirst; k <= g->DayHrLast; ++k) {
                SCOPED_TRACE(site.file + " month " + std::to_string(m) + " hour " + std::to_string(k));
                // The model's declination on the 21st, where the day term drops out.
                const double modelDecl = -23.45 * std::cos(2 * kPi * m / 12);
                const Noaa clock = noaa(site.lat, site.lon, site.tz, kDayOfYear21[m - 1], k);
                const double dDecl = std::fabs(clock.decl - modelDecl);
                // The hour angle the model leaves out: the equation of time plus the site's
                // distance from its zone meridian.
                const double dOmega = std::fabs(clock.hourAngle - (k - 12) * 15.0);
                const double dAlt = std::fabs(g->SunAlt(k) - clock.alt);
                // The 0.03 degree of slack covers float rounding beyond the two explained
                // differences.
                EXPECT_LE(dAlt, dDecl + dOmega + 0.03);
                if (dAlt > worstClock) {
                    worstClock = dAlt;
                    whereClock = site.file.substr(site.file.rfind('/') + 1) + " month " + std::to_string(m) + " hour " +
                                 std::to_string(k);
                }
                worstDecl = std::max(worstDecl, dDecl);

                // The clock hour whose true solar time is k:00.
                const double shift = (clock.hourAngle - (k - 12) * 15.0) / 15.0;
                const Noaa solar = noaa(site.lat, site.lon, site.tz, kDayOfYear21[m - 1], k - shift);
                const double sDecl = std::fabs(solar.decl - modelDecl);
                const double sAlt = std::fabs(g->SunAlt(k) - solar.alt);
                // The shift is worked out at hour k, so moving the clock moves the equation of
                // time a little; the hour angle still lands within 0.01 degree.
                EXPECT_LE(std::fabs(solar.hourAngle - (k - 12) * 15.0), 0.01);
                EXPECT_LE(sAlt, sDecl + 0.03);
                if (sAlt > worstSolar) {
                    worstSolar = sAlt;
                    whereSolar = site.file.substr(site.file.rfind('/') + 1) + " month " + std::to_string(m) + " hour " +
                                 std::to_string(k);
                }
                // Azimuth is compared only between 5 and 80 degrees of altitude. The same
                // declination error turns the azimuth further the higher the sun stands, and the
                // bound divides by cos 80 to cover the steepest sun allowed.
                if (g->SunAlt(k) > 5 && g->SunAlt(k) < 80) {
                    // NOAA measures clockwise from north; subtracting 180 gives the model's
                    // azimuth from south, west positive.
                    double az = solar.azNorth - 180;  // from south, west positive
                    const double dAz = std::fabs(g->SunAzm(k) - az);
                    EXPECT_LE(dAz, 1.2 * sDecl / std::cos(80 * kRad) + 0.05);
                    worstAzSolar = std::max(worstAzSolar, dAz);
                }
            }
        }
    }
    std::cout << "[ sun ] largest altitude difference to NOAA at the clock hour " << worstClock << " deg ("
              << whereClock << "), at the solar hour " << worstSolar << " deg (" << whereSolar << "; azimuth "
              << worstAzSolar << " deg); largest declination difference " << worstDecl << " deg\n";
    // If no daylight hour was compared, the worst difference stays 0, so this fails when nothing
    // was checked.
    EXPECT_GT(worstClock, 0.0);
}

struct Turning {
    float lat;
    int month, day;
    float decl, rise, set;
    int first, last;
};

TEST_F(SunTest, TurningPointsOfTheYear) {
    // At 34.07 N on June 21 sunset falls at 19.1, so the hours run from 24 - 19 = 5 to 19; in
    // December sunset falls at 16.9, giving 8 to 16. At an equinox the declination is 0, and the
    // day runs 6 to 18 at any latitude, north or south.
    const Turning cases[] = {
        {34.07f, 6, 21, 23.45f, 4.9f, 19.1f, 5, 19}, {34.07f, 12, 21, -23.45f, 7.1f, 16.9f, 8, 16},
        {34.07f, 3, 21, 0.0f, 6.0f, 18.0f, 6, 18},   {60.0f, 3, 21, 0.0f, 6.0f, 18.0f, 6, 18},
        {-20.0f, 9, 21, 0.0f, 6.0f, 18.0f, 6, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("lat " + std::to_string(c.lat) + " month " + std::to_string(c.month));
        float alt, azm, rise, set, decl, inc;
        // Sunrise, sunset and declination do not depend on the hour, so hour 10 serves.
        SUNRAY(*g, c.lat, c.month, 10.0f, alt, azm, rise, set, decl, 0.0f, 90.0f, inc, c.day);
        EXPECT_NEAR(decl, c.decl, 1e-4);
        EXPECT_NEAR(rise, c.rise, 0.05);
        EXPECT_NEAR(set, c.set, 0.05);
        // Sunrise and sunset lie symmetric about noon.
        EXPECT_NEAR(rise + set, 24.0f, 1e-4);
        day(c.lat, c.month, c.day);
        EXPECT_EQ(g->DayHrFirst, c.first);
        EXPECT_EQ(g->DayHrLast, c.last);
    }
}

TEST_F(SunTest, NoDayMeansTheTwentyFirst) {
    float alt, azm, rise, set, decl, inc, alt2, azm2, rise2, set2, decl2, inc2;
    g->nflag(38) = true;
    for (int m = 1; m <= 12; ++m) {
        SUNRAY(*g, 38.5f, m, 15.0f, alt, azm, rise, set, decl, 0.0f, 90.0f, inc, 21);
        // A day of -999 must give the same sun as the 21st.
        SUNRAY(*g, 38.5f, m, 15.0f, alt2, azm2, rise2, set2, decl2, 0.0f, 90.0f, inc2, -999);
        EXPECT_NEAR(decl, decl2, 1e-5) << m;
        EXPECT_NEAR(alt, alt2, 1e-4) << m;
    }
    // Typical days take the month from the day's stamp.
    g->nflag(38) = false;
    g->tmon(2) = 7;
    // Month index 2 with a stamp of 7 gives July's declination, -23.45 cos(7 pi / 6), about +20.3.
    SUNRAY(*g, 38.5f, 2, 15.0f, alt, azm, rise, set, decl, 0.0f, 90.0f, inc, -999);
    EXPECT_NEAR(decl, -23.45 * std::cos(2 * kPi * 7 / 12), 1e-4);
}

TEST_F(SunTest, AzimuthSignAroundNoon) {
    day(34.07f, 3, 21);
    // The azimuth is exactly 0 at noon, negative before and positive after, mirrored about noon.
    EXPECT_EQ(g->SunAzm(12), 0.0f);
    EXPECT_LT(g->SunAzm(11), 0.0f);
    EXPECT_GT(g->SunAzm(13), 0.0f);
    EXPECT_NEAR(g->SunAzm(11), -g->SunAzm(13), 1e-3);
    // Equinox noon at 34.07 N: the sun stands 90 - 34.07 high.
    EXPECT_NEAR(g->SunAlt(12), 55.93f, 0.01f);
    // A vertical south face at noon meets the sun at its altitude; a flat roof meets it at its
    // zenith angle, 34.07.
    EXPECT_NEAR(g->SunInc(12, 1), 55.93f, 0.01f);
    EXPECT_NEAR(g->SunInc(12, 5), 34.07f, 0.01f);
    EXPECT_NEAR(g->SunInc(12, 3), 180 - 55.93f, 0.01f);  // north face looks away
}

TEST_F(SunTest, PolarDayComputesEveryHour) {
    day(70.0f, 6, 21);
    // 9999 marks a day without sunrise or sunset.
    EXPECT_EQ(g->SunRise, 9999.0f);
    EXPECT_EQ(g->SunSet, 9999.0f);
    EXPECT_EQ(g->DayHrFirst, 1);
    EXPECT_EQ(g->DayHrLast, 24);
    // Midnight sun: 90 - 70 - (90 - 23.45) below the pole's circle, i.e. 3.45 degrees up.
    EXPECT_NEAR(g->SunAlt(24), 3.45f, 0.01f);
    // Every hour is computed, and the sun never drops below 3 degrees.
    for (int k = 1; k <= 24; ++k) EXPECT_GT(g->SunAlt(k), 3.0f) << k;
}

TEST_F(SunTest, SunsetAtMidnightKeepsTheRangeInsideTheDay) {
    // Find a day and latitude at which the sun just touches the horizon at
    // midnight: near the polar circle of the day's declination.
    float lat = 0;
    int month = 0, dayOfMonth = 0;
    // Searches May to July for the first day and latitude at which sunset just reaches 24.
    for (int m = 5; m <= 7 && month == 0; ++m) {
        for (int d = 1; d <= 31 && month == 0; ++d) {
            const float decl = sunDeclination(m, d);
            // This is 90 degrees less the declination: the latitude where tan lat x tan decl = 1
            // and sunset reaches midnight, e.g. 66.55 for 23.45.
            float x = float(std::atan(1.0 / std::tan(double(decl) * kRad)) / kRad);
            // Starting 400 floats below that latitude and walking up 800 floats makes the search
            // straddle it, whatever float rounding does there.
            for (int step = 0; step < 400; ++step) x = std::nextafter(x, 0.0f);
            for (int step = 0; step < 800; ++step, x = std::nextafter(x, 90.0f)) {
                const SunRay r = sunRayAt(x, decl, 1.0f, 0.0f, 90.0f);
                // Staying below 999.9 excludes the 9999 of a polar day; a sunset at or past 24 is
                // the one sought.
                if (r.sunset >= 24.0f && r.sunset < 999.9f) {
                    lat = x, month = m, dayOfMonth = d;
                    break;
                }
            }
        }
    }
    ASSERT_NE(month, 0) << "no day found with sunset at 24";
    g->slat = lat;
    // With flag 38 cleared, SUN takes the month and day from the stamps set here.
    g->nflag(38) = false;
    g->tmon(month) = month;
    g->tday(month) = dayOfMonth;
    SUN(*g, month);
    EXPECT_GE(g->SunSet, 24.0f);
    EXPECT_EQ(g->DayHrFirst, 1);
    EXPECT_EQ(g->DayHrLast, 24);
    // No hour is left at the -999.9 night sentinel, so the whole day was computed.
    for (int k = 1; k <= 24; ++k) EXPECT_GT(g->SunAlt(k), -1.0f) << k;
}

TEST_F(SunTest, TypicalDayTakesMonthAndDayFromTheStamps) {
    g->slat = 38.5f;
    g->nflag(38) = false;
    g->tmon(4) = 6;  // a stamp that disagrees with the month index
    g->tday(4) = 21;
    SUN(*g, 4);
    const ModelSun s = modelSun(38.5, 6, 21, 12, 0);
    // The stamp's June 21, not April, sets the sun.
    EXPECT_NEAR(g->SunAlt(12), s.alt, 0.02);
    // A day away from the 21st spreads over the month's own length (June: 29).
    g->tmon(4) = 6;
    g->tday(4) = 6;
    SUN(*g, 4);
    // June 6 lies 15 days before the 21st, which is -15 / 29 of a month, so x = 2 pi (6 - 0.517) /
    // 12.
    const double decl = -23.45 * std::cos(2 * kPi * (6 + (6 - 21) / 29.0) / 12);
    // The noon altitude is 90 less the latitude plus the declination.
    EXPECT_NEAR(g->SunAlt(12), 90 - 38.5 + decl, 0.02);
}

// View factors change linearly with tilt: the sky sees 1 - tilt / 180 and the ground the rest, so
// 45 degrees gives 0.75 and 0.25.
TEST(ViewFactors, LinearInTilt) {
    struct {
        float tilt, sky, ground;
    } cases[] = {{90, 0.5f, 0.5f}, {0, 1, 0}, {45, 0.75f, 0.25f}, {180, 0, 1}};
    for (const auto& c : cases) {
        float sky = -1, ground = -1;
        VIEWF(c.tilt, sky, ground);
        EXPECT_FLOAT_EQ(sky, c.sky) << c.tilt;
        EXPECT_FLOAT_EQ(ground, c.ground) << c.tilt;
    }
}

}  // namespace
}  // namespace znk

namespace znk {
namespace {

// Month 13 is held to 12 and takes December's stamp. Month 0 is held to 1, giving -23.45 cos(pi /
// 6), about -20.3.
TEST_F(SunTest, MonthOutsideTheYearIsHeldWithin) {
    g->slat = 38.5f;
    g->nflag(38) = true;
    g->tday(12) = 21;
    SUN(*g, 13);
    const ModelSun s = modelSun(38.5, 12, 21, 12, 0);
    EXPECT_NEAR(g->SunAlt(12), s.alt, 0.02);
    float alt, azm, rise, set, decl, inc;
    SUNRAY(*g, 38.5f, 0, 12.0f, alt, azm, rise, set, decl, 0.0f, 90.0f, inc, 21);
    EXPECT_NEAR(decl, -23.45 * std::cos(2 * kPi / 12), 1e-4);  // January
}

}  // namespace
}  // namespace znk
