// Climate-zone weather files made from EPW files: their layout, the files the
// kernel ships, and a zone file read against the EPW file it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "files/ZIPCODE.hpp"
#include "simulation/FINDTMY.hpp"
#include "simulation/WEATHERDAY.hpp"
#include "ZONEWEATHER.hpp"
#include "simulation/WeatherFixtures.hpp"
#include "support/SharedData.hpp"

namespace znk::test {
namespace {

// Directory of the shared zone EPW files; the Zone12 test points the EPW state's dirs(3) here so
// FINDTMY reads CZ12.epw directly.
const std::string kZoneEpwDir = sharedDataPath("weather/zones").string();
const std::string kShipped = std::string(ZNK_FIXTURES) + "/../../data/weather";

// Cuts a fixed-width field by 1-based start column, as the zone file's columns are counted:
// columns(line, 25, 8) is characters 25 to 32, i.e. substr(24, 8).
std::string columns(const std::string& line, int from, int width) {
    return line.substr(std::size_t(from - 1), std::size_t(width));
}

// Returns the 1-based nth line without its newline by stepping past n-1 newlines; for n = 1 it
// starts at offset 0.
std::string lineOf(const std::string& text, int n) {
    std::size_t pos = 0;
    for (int k = 1; k < n; ++k) pos = text.find('\n', pos) + 1;
    return text.substr(pos, text.find('\n', pos) - pos);
}

using ZoneWeatherTest = WeatherFixture;

// Builds a synthetic EPW, converts it as zone 7, then checks the header lines and the fixed-width
// fields of the first two hourly records.
TEST_F(ZoneWeatherTest, RecordsStandInTheirColumns) {
    SynthEpw epw;
    epw.hour = [](int n) {
        SynthHour w;
        w.dryBulb = n == 2 ? 99.9 : -3.4;  // hour 2 missing: the previous hour's value
        w.dewPoint = -7.5;
        w.wind = 12.3;
        w.horiz = n == 1 ? 1001 : 9999;
        w.beam = 250;
        return w;
    };
    std::string error;
    const auto z = ZONEWEATHER_FROM_EPW(epw.text(), 7, error);
    ASSERT_TRUE(z) << error;
    EXPECT_EQ(lineOf(*z, 1).substr(0, 8), "    CZ07");
    EXPECT_DOUBLE_EQ(std::strtod(columns(lineOf(*z, 2), 1, 8).c_str(), nullptr), 117.2);
    EXPECT_DOUBLE_EQ(std::strtod(columns(lineOf(*z, 3), 1, 8).c_str(), nullptr), 32.7);
    EXPECT_DOUBLE_EQ(std::strtod(columns(lineOf(*z, 4), 1, 8).c_str(), nullptr), -8.0);
    int data = 0;
    for (int k = 5; k <= 33 && !data; ++k)
        if (lineOf(*z, k).substr(0, 4) == "<dat") data = k;
    ASSERT_GT(data, 0);
    const std::string h1 = lineOf(*z, data + 1), h2 = lineOf(*z, data + 2);
    EXPECT_EQ(std::stoi(columns(h1, 1, 8)), 1);
    EXPECT_EQ(std::stoi(columns(h1, 9, 8)), 1);
    // Columns 17-24 carry the hour, 1 here and 2 on the next record.
    EXPECT_EQ(std::stoi(columns(h1, 17, 8)), 1);
    EXPECT_EQ(std::stoi(columns(h1, 25, 8)), 3604);  // 1001 Wh = 3603.6 kJ
    // Beam is converted to kJ too: 250 Wh times 3.6 is 900.
    EXPECT_EQ(std::stoi(columns(h1, 33, 8)), 900);
    // Dry bulb, dew point and wind keep one decimal, right-aligned in 8 columns.
    EXPECT_EQ(columns(h1, 57, 8), "    -3.4");
    EXPECT_EQ(columns(h1, 65, 8), "    -7.5");
    EXPECT_EQ(columns(h1, 73, 8), "    12.3");
    EXPECT_EQ(std::stoi(columns(h2, 17, 8)), 2);
    // The 9999 given for every hour after the first comes through as 9999, not scaled by 3.6.
    EXPECT_EQ(std::stoi(columns(h2, 25, 8)), 9999);
    EXPECT_EQ(columns(h2, 57, 8), "    -3.4");
}

// Each input must fail with a non-empty message: a year one record short of 8760, text with no
// usable location line, and zone 17, one past the 16 zones the other tests use.
TEST_F(ZoneWeatherTest, RefusesWhatItCannotConvert) {
    SynthEpw shortYear;
    shortYear.records = 8759;
    struct Case {
        std::string text;
        int zone;
    };
    for (const Case& c : {Case{shortYear.text(), 1}, Case{"no location\n", 1}, Case{SynthEpw{}.text(), 17}}) {
        std::string error;
        EXPECT_FALSE(ZONEWEATHER_FROM_EPW(c.text, c.zone, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ZoneWeatherTest, ShippedFilesAreWhatTheConverterMakes) {
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        char name[16];
        // Zone 7 gives CZ07.epw here, while the shipped file below is zone7.txh without padding.
        std::snprintf(name, sizeof name, "CZ%02d.epw", n);
        std::string error;
        std::string epw;
        ASSERT_TRUE(loadSharedData(std::string("weather/zones/") + name, epw));
        const auto z = ZONEWEATHER_FROM_EPW(epw, n, error);
        ASSERT_TRUE(z) << error;
        // The shipped file must equal the converter's output exactly, so any change to the
        // converter's layout needs the shipped files regenerated.
        EXPECT_TRUE(readFile(kShipped + "/zone" + std::to_string(n) + ".txh") == *z);
    }
}

TEST_F(ZoneWeatherTest, ShippedZipTableFollowsTheSharedTable) {
    std::string csv;
    ASSERT_TRUE(loadSharedData("ca-zip-climate-zones.csv", csv));
    const std::string sce = readFile(kShipped + "/zipcodes.sce");
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < sce.size();) {
        const std::size_t nl = sce.find('\n', pos);
        lines.push_back(sce.substr(pos, nl - pos));
        pos = nl + 1;
    }
    int csvRows = 0, lastZip = 0;
    std::map<int, ZipLine> zoneLines;  // by zone: the line of a zone number
    for (const std::string& line : lines) {
        ZipLine z;
        // Every line must yield all 7 fields.
        ASSERT_EQ(readZipLine(line, z), 7) << line;
        // Zip values strictly increase, so the zone lines numbered 1 to 16 come first and fill
        // zoneLines before any real zip code looks up its zone.
        EXPECT_GT(z.zip, lastZip);
        lastZip = z.zip;
        if (z.zip <= 16) {
            // A zone number in place of a zip code: the zone's reference
            // station, as its weather file names and places it.
            SCOPED_TRACE(z.zip);
            EXPECT_EQ(z.zone, z.zip);
            char name[16];
            std::snprintf(name, sizeof name, "CZ%02d.epw", z.zip);
            std::string epw;
            ASSERT_TRUE(loadSharedData(std::string("weather/zones/") + name, epw));
            const auto loc = csvFields(epw.substr(0, epw.find_first_of("\r\n")));
            ASSERT_GE(loc.size(), 7u);
            EXPECT_EQ(std::string(z.city.trimmed()), loc[1].substr(0, 24));
            // The tolerance of 0.0051 lets the table hold the latitude rounded to two decimals.
            EXPECT_NEAR(z.latitude, std::strtod(loc[6].c_str(), nullptr), 0.0051);
            zoneLines[z.zone] = z;
            continue;
        }
        // The zone's own line carries the rate zones of the zone's zip codes.
        if (auto it = zoneLines.find(z.zone); it != zoneLines.end()) {
            EXPECT_EQ(z.elecZone, it->second.elecZone) << z.zip;
            EXPECT_EQ(z.gasZone, it->second.gasZone) << z.zip;
        }
        // Searching for a newline, the zip and a comma matches only a whole first field of a row
        // after the header.
        const std::size_t at = csv.find("\n" + std::to_string(z.zip) + ",");
        ASSERT_NE(at, std::string::npos) << z.zip;
        const auto f = csvFields(csv.substr(at + 1, csv.find('\n', at + 1) - at - 1));
        EXPECT_EQ(z.zone, std::stoi(f[4])) << z.zip;
        EXPECT_NEAR(z.latitude, std::strtod(f[2].c_str(), nullptr), 0.0051) << z.zip;
        ++csvRows;
    }
    // 312 zip rows besides the 16 zone lines.
    EXPECT_EQ(csvRows, 312);
    EXPECT_EQ(zoneLines.size(), 16u);
}

// Reads the CZ12 EPW into g and its converted zone file into a fresh state, then requires both
// reads to agree on location, design temperatures, daily and hourly weather.
TEST_F(ZoneWeatherTest, Zone12FileReadsAsItsEpwFile) {
    // The EPW file itself.
    std::string epw;
    ASSERT_TRUE(loadSharedData("weather/zones/CZ12.epw", epw));
    g->dirs(3) = kZoneEpwDir;
    useEpw("CZ12.epw");
    g->idnum1 = 1;
    FINDTMY(*g);
    ASSERT_TRUE(g->nflag(80));
    // The zone file made from it.
    auto z = freshState();
    std::string error;
    writeFile(dir / "zone12.txh", ZONEWEATHER_FROM_EPW(epw, 12, error).value());
    z->dirs(3) = dir.str();
    // With these flags and ceczone 12, this read is set up to take zone12.txh from dirs(3) rather
    // than an EPW file.
    z->nflag(90) = false;
    z->nflag(37) = true;
    z->ceczone = 12;
    z->idnum1 = 1;
    FINDTMY(*z);
    ASSERT_TRUE(z->nflag(80));

    EXPECT_FLOAT_EQ(z->slat, g->slat);
    EXPECT_FLOAT_EQ(z->slon, g->slon);
    EXPECT_EQ(z->TMzoneI, g->TMzoneI);
    EXPECT_NEAR(z->desmax, g->desmax, 1e-4f);
    EXPECT_NEAR(z->desmin, g->desmin, 1e-4f);
    EXPECT_NEAR(z->HDD, g->HDD, 0.01f);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NEAR(z->Tmax(m), g->Tmax(m), 1e-3f);
        EXPECT_NEAR(z->tmin(m), g->tmin(m), 1e-3f);
    }
    for (int d = 1; d <= 433; ++d) ASSERT_NEAR(z->TempDailyAvg(d), g->TempDailyAvg(d), 1e-4f) << d;

    g->nCalcs = z->nCalcs = 1;
    // Both states step through every day in the same order, so WEATHERDAY sees matching state on
    // each side.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= kMonthDays[m - 1]; ++d) {
            WEATHERDAY(*g, m, d);
            WEATHERDAY(*z, m, d);
            ASSERT_TRUE(g->nflag(80) && z->nflag(80));
            for (int h = 1; h <= 24; ++h) {
                ASSERT_NEAR(z->temp(h), g->temp(h), 1e-4f) << m << "/" << d << " " << h;
                ASSERT_NEAR(z->DP(h), g->DP(h), 1e-4f);
                ASSERT_NEAR(z->WINDfpm(h), g->WINDfpm(h), 1e-2f);
                // Radiation may differ by 1 since the zone file stores whole kJ.
                ASSERT_NEAR(z->HORIZ(h), g->HORIZ(h), 1);
                ASSERT_NEAR(z->BEAM(h), g->BEAM(h), 1);
                ASSERT_EQ(z->thour(h), g->thour(h));
            }
        }
    for (int n = 1; n <= 8760; ++n) {
        // kJ rounding: half a kJ is 0.139 Wh; 0.2778 for 1/3.6 adds 0.008 %.
        ASSERT_NEAR(z->totHoriz(n), g->totHoriz(n), 0.14 + g->totHoriz(n) * 1e-4) << n;
        ASSERT_NEAR(z->drctNormal(n), g->drctNormal(n), 0.14 + g->drctNormal(n) * 1e-4) << n;
        // Temperature has no rounding loss, so it keeps the tight 1e-4 tolerance.
        ASSERT_NEAR(z->tAmb(n), g->tAmb(n), 1e-4) << n;
    }
}

}  // namespace
}  // namespace znk::test
