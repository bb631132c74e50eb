/*
 * Tests WEATHERDAY, which reads one day of weather into the run state and converts its units, from
 * comma-separated EPW records or from fixed-width zone records (nflag 37). Each test writes a
 * file, opens it through the fixture's open helper, calls WEATHERDAY for a month and day, and
 * checks the hourly arrays. nflag(80) stays true on success and turns false, with itemy set to 42,
 * on a read failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "simulation/WEATHERDAY.hpp"
#include "simulation/WeatherFile.hpp"
#include "simulation/WeatherFixtures.hpp"

namespace znk::test {
namespace {

// One EPW record with the fields the reader takes.
std::string epwRecord(int month, int day, int hour, const std::string& dry, const std::string& ghi,
                      const std::string& wind, const std::string& dni = "0") {
    // Dry bulb lands in field 7, global horizontal in 14, direct normal in 15 and wind in 22; an
    // empty argument leaves that field empty.
    return "2001," + std::to_string(month) + "," + std::to_string(day) + "," + std::to_string(hour) + ",0,?9?9," + dry +
           ",5.0,70,101000,0,0,300," + ghi + "," + dni + ",0,0,0,0,0,90," + wind + ",5,5,10,77777,9\n";
}

// Ten right-aligned fields of width 8 put the dry bulb in columns 56 to 63, which the tests below
// overwrite in place.
std::string zoneRecord(int month, int day, int hour, int ghi, double dry, double wind) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%8d%8d%8d%8d%8d%8d%8d%8.1f%8.1f%8.1f\n", month, day, hour, ghi, 0, 0, 50, dry, 5.0,
                  wind);
    return buf;
}

class WeatherdayTest : public WeatherFixture {
protected:
    // The file must exist before WEATHER_OPEN is called, so put comes first; the flags are set
    // afterwards and choose the record format and 365-day mode.
    void open(const std::string& text, bool zoneFormat, bool days365) {
        put("w.txt", text);
        ASSERT_TRUE(WEATHER_OPEN(*g, "w.txt"));
        g->nflag(37) = zoneFormat;
        g->nflag(38) = days365;
        g->nflag(35) = g->nflag(36) = false;
        g->nflag(80) = true;
        g->nCalcs = 1;
        g->cycle = -2;
    }
};

// Converts Celsius to Fahrenheit, for example 20 C to 68 F.
float toF(float c) { return c * 9.0f / 5.0f + 32.0f; }

// Expected results: wind in feet per minute (1 m/s gives 196.85), HORIZ as a whole number (1000 Wh
// gives 316), totHoriz in the file's units, and tAmb in Celsius.
struct EpwHourCase {
    const char* name;
    std::string dry, ghi, wind;
    float tempF, windFpm, tAmb;
    int horiz;
    double totHoriz;
    float freezing;
};

class EpwHour : public WeatherdayTest, public ::testing::WithParamInterface<EpwHourCase> {};

// Hour 1 carries 10.0 C, 0 Wh and 1.0 m/s; hour 2 the case's fields.
TEST_P(EpwHour, ConvertsTheSecondHour) {
    const EpwHourCase& c = GetParam();
    // Hour 1 supplies the fallback for missing fields: 10 C is 50 F, and 1 m/s is 196.85 fpm.
    std::string t = epwRecord(1, 1, 1, "10.0", "0", "1.0") + epwRecord(1, 1, 2, c.dry, c.ghi, c.wind);
    for (int h = 3; h <= 24; ++h) t += epwRecord(1, 1, h, "10.0", "0", "1.0");
    open(t, false, false);
    WEATHERDAY(*g, 1, 1);
    ASSERT_TRUE(g->nflag(80));
    EXPECT_FLOAT_EQ(g->temp(2), c.tempF);
    EXPECT_FLOAT_EQ(g->WINDfpm(2), c.windFpm);
    EXPECT_FLOAT_EQ(g->WindVel(2, 1), c.windFpm);
    EXPECT_EQ(g->HORIZ(2), c.horiz);
    EXPECT_DOUBLE_EQ(g->totHoriz(2), c.totHoriz);
    EXPECT_NEAR(g->tAmb(2), c.tAmb, 1e-6);
    EXPECT_FLOAT_EQ(g->FreezHrs(2, 1), c.freezing);
}

// The 8.3 and 8.4 cases mark the freezing-hour threshold, and the missing-value codes behave like
// empty fields.
INSTANTIATE_TEST_SUITE_P(
    Fields, EpwHour,
    ::testing::Values(EpwHourCase{"plain", "20.0", "1000", "5.0", 68.0f, 984.25f, 20.0f, 316, 1000.0, 0},
                      EpwHourCase{"freezing_8_3", "8.3", "0", "1.0", toF(8.3f), 196.85f, 8.3f, 0, 0, 1},
                      EpwHourCase{"not_freezing_8_4", "8.4", "0", "1.0", toF(8.4f), 196.85f, 8.4f, 0, 0, 0},
                      // Missing values: the previous hour's temperature and wind, no radiation.
                      EpwHourCase{"empty_fields", "", "", "", 50.0f, 196.85f, 10.0f, 0, 0, 0},
                      EpwHourCase{"missing_codes", "99.9", "9999", "999", 50.0f, 196.85f, 10.0f, 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// 1000 kJ becomes 1000 / 3.6 = 277.8 Wh, which gives the integer 88 in HORIZ.
TEST_F(WeatherdayTest, ZoneRecordRadiationIsInKilojoules) {
    std::string t = zoneRecord(1, 1, 1, 1000, 20.0, 5.0) + zoneRecord(1, 1, 2, 9999, 20.0, 5.0);
    for (int h = 3; h <= 24; ++h) t += zoneRecord(1, 1, h, 0, 20.0, 5.0);
    open(t, true, false);
    WEATHERDAY(*g, 1, 1);
    ASSERT_TRUE(g->nflag(80));
    EXPECT_EQ(g->HORIZ(1), 88);
    EXPECT_NEAR(g->totHoriz(1), 277.8, 1e-3);
    EXPECT_FLOAT_EQ(g->temp(1), 68.0f);
    EXPECT_FLOAT_EQ(g->WINDfpm(1), 984.25f);
    // 9999 is the missing-value code: no radiation in either array.
    EXPECT_EQ(g->HORIZ(2), 0);
    EXPECT_EQ(g->totHoriz(2), 0.0);
}

TEST_F(WeatherdayTest, ZoneRecordWithoutPointHasOneDecimal) {
    std::string t;
    for (int h = 1; h <= 24; ++h) {
        std::string r = zoneRecord(1, 1, h, 0, 0.0, 0.0);
        // A field with no decimal point is read with one implied decimal, so 215 means 21.5 C.
        r.replace(56, 8, "     215");  // dry bulb 21.5 C
        t += r;
    }
    open(t, true, false);
    WEATHERDAY(*g, 1, 1);
    EXPECT_FLOAT_EQ(g->temp(5), toF(21.5f));
}

TEST_F(WeatherdayTest, ZoneRecordThatIsNoNumberIsAReadError) {
    std::string t = zoneRecord(1, 1, 1, 0, 10.0, 1.0);
    std::string bad = zoneRecord(1, 1, 2, 0, 10.0, 1.0);
    // Column 60 lies inside the dry-bulb field, so that field no longer parses as a number.
    bad[60] = 'x';
    t += bad;
    open(t, true, false);
    WEATHERDAY(*g, 1, 1);
    EXPECT_FALSE(g->nflag(80));
    EXPECT_EQ(g->itemy, 42);
}

TEST_F(WeatherdayTest, PreviousDayTemperaturesFollowTheSeries) {
    std::string t;
    for (int d = 1; d <= 2; ++d)
        for (int h = 1; h <= 24; ++h) t += epwRecord(1, d, h, d == 1 ? "10.0" : "20.0", "0", "1.0");
    for (int h = 1; h <= 24; ++h) t += epwRecord(2, 1, h, "30.0", "0", "1.0");
    open(t, false, true);
    WEATHERDAY(*g, 1, 1);
    // Day 1 is 10 C (50 F), day 2 is 20 C (68 F), and February is 30 C (86 F).
    EXPECT_FLOAT_EQ(g->temps(7), 50.0f);  // first day of the month: the day itself
    WEATHERDAY(*g, 1, 2);
    EXPECT_FLOAT_EQ(g->temps(7), 50.0f);  // yesterday
    EXPECT_FLOAT_EQ(g->temp(7), 68.0f);
    EXPECT_EQ(g->iwhen, 10224);
    WEATHERDAY(*g, 2, 1);
    EXPECT_FLOAT_EQ(g->temps(7), 86.0f);  // a new month starts anew
    // 365-day mode: the month's wind is the mean of its days.
    EXPECT_NEAR(g->WindVel(3, 1), 2 * 196.85f / 31.0f, 1e-4f);
}

TEST_F(WeatherdayTest, FileEndingMidDayStopsTheRun) {
    std::string t;
    for (int h = 1; h <= 13; ++h) t += epwRecord(1, 1, h, "10.0", "0", "1.0");
    open(t, false, true);
    g->nflag(36) = false;
    WEATHERDAY(*g, 1, 1);
    EXPECT_FALSE(g->nflag(80));
    EXPECT_EQ(g->itemy, 42);
    // Thirteen records exist, yet the record count is 14 and the day's hour 13 is still filled.
    EXPECT_EQ(g->saved.weather.records, 14);
    EXPECT_EQ(g->thour(13), 13);
    // The file is rewound.
    EXPECT_EQ(g->io.unit[g->DISKFTMY].pos, 0u);
}

TEST_F(WeatherdayTest, HourOfYearStopsAt8760) {
    std::string t;
    for (int h = 1; h <= 24; ++h) t += epwRecord(12, 31, h, std::to_string(h) + ".0", "0", "1.0");
    open(t, false, true);
    // Because run equals nCalcs, the hour counter continues from 8750. Hour h is stored at 8750 +
    // h up to 8760, so hour 9 lands in 8759, and hours 10 to 24 all write slot 8760, leaving 24.0
    // there.
    g->saved.weather.run = g->nCalcs;
    g->saved.weather.hourOfYear = 8750;
    WEATHERDAY(*g, 12, 31);
    EXPECT_EQ(g->saved.weather.hourOfYear, 8760);
    EXPECT_DOUBLE_EQ(g->tAmb(8759), 9.0);
    EXPECT_DOUBLE_EQ(g->tAmb(8760), 24.0);
}

TEST_F(WeatherdayTest, NothingIsReadForExperimentalData) {
    open(epwRecord(1, 1, 1, "10.0", "0", "1.0"), false, true);
    // With nflag(36) set, the file position stays at 0, which shows nothing was read.
    g->nflag(36) = true;
    WEATHERDAY(*g, 1, 1);
    EXPECT_TRUE(g->nflag(80));
    EXPECT_EQ(g->io.unit[g->DISKFTMY].pos, 0u);
}

}  // namespace
}  // namespace znk::test
