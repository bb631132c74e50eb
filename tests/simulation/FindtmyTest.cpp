#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "simulation/FINDTMY.hpp"
#include "simulation/FINDTMY_Steps.hpp"
#include "simulation/WEATHERDAY.hpp"
#include "simulation/WeatherFile.hpp"
#include "ZONEWEATHER.hpp"
#include "simulation/WeatherFixtures.hpp"

namespace znk::test {
namespace {

using FindtmyTest = WeatherFixture;

// Odd days: hours 1-8 at 15 C (59 F), 9-24 at 20 C (68 F), a mean of exactly
// 65 F; even days 10 C (50 F) all day.
SynthHour twoKindsOfDay(int n) {
    const int day = (n - 1) / 24 + 1, hour = (n - 1) % 24 + 1;
    SynthHour w;
    w.dryBulb = day % 2 ? (hour <= 8 ? 15.0 : 20.0) : 10.0;
    return w;
}

// A different dry bulb every hour: tenths of a degree counting up.
SynthHour countingHours(int n) {
    SynthHour w;
    w.dryBulb = (n % 400) * 0.1;
    return w;
}

std::string zoneFileOf(const SynthEpw& epw, int zone) {
    std::string error;
    auto z = ZONEWEATHER_FROM_EPW(epw.text(), zone, error);
    EXPECT_TRUE(z.has_value()) << error;
    return z.value_or("");
}

TEST_F(FindtmyTest, LocationLineSetsTheSite) {
    SynthEpw epw;
    put("SITE.EPW", epw.text());
    useEpw("SITE.EPW");
    FINDTMY(*g);
    EXPECT_TRUE(g->nflag(80));
    EXPECT_FLOAT_EQ(g->slat, 32.7f);
    EXPECT_FLOAT_EQ(g->slon, -117.2f);
    EXPECT_EQ(g->TMzoneI, -8);
    EXPECT_FLOAT_EQ(g->TMzoneF, -8.0f);
    EXPECT_FLOAT_EQ(g->Altitude, 4.0f);
    EXPECT_FALSE(g->nflag(84));
    EXPECT_EQ(g->tmystation, "99999");
    EXPECT_EQ(g->SiteName, epw.location.substr(9, 24));
    EXPECT_EQ(g->itemy, 42);
}

struct GroundCase {
    const char* name;
    std::string line;
    int depthFirstField;  // 0: the line is ignored
};

std::string groundLine(int depths, const char* digits) {
    std::string t = "GROUND TEMPERATURES," + std::to_string(depths);
    for (int d = 1; d <= depths; ++d) {
        t += ",." + std::to_string(d) + ",,,";
        for (int m = 1; m <= 12; ++m) t += "," + std::to_string(d * 10 + m) + digits;
    }
    return t;
}

class GroundTemperatures : public WeatherFixture, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTemperatures, FillColumn18FromTheDeepestDepth) {
    const GroundCase& c = GetParam();
    SynthEpw epw;
    epw.ground = c.line;
    put("g.epw", epw.text());
    useEpw("g.epw");
    g->ceczone = 7;
    const float before = g->GroundTemp(3, 18);
    FINDTMY(*g);
    ASSERT_TRUE(g->nflag(80));
    if (c.depthFirstField == 0) {
        // The ground temperatures of the zone the weather matched, not of
        // the zone the scheme held before the run.
        EXPECT_EQ(g->ceczone, bestClimateZone(*g, g->desmin, g->desmax));
        EXPECT_EQ(g->TempLine, g->ceczone);
        EXPECT_EQ(g->GroundTemp(3, 18), before);
        return;
    }
    EXPECT_EQ(g->TempLine, 18);
    const auto f = csvFields(c.line);
    float sum = 0;
    for (int m = 1; m <= 12; ++m) {
        const float cdeg = std::strtof(f[std::size_t(c.depthFirstField + m - 2)].c_str(), nullptr);
        const float fdeg = cdeg * 9.0f / 5.0f + 32.0f;
        EXPECT_NEAR(g->GroundTemp(m, 18), fdeg, 1e-4f) << "month " << m;
        sum += fdeg;
    }
    EXPECT_NEAR(g->GroundTemp(13, 18), sum / 12.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Depths, GroundTemperatures,
                         ::testing::Values(GroundCase{"one_depth", groundLine(1, ".5"), 7},
                                           // Three depths in a line of more than 250 characters.
                                           GroundCase{"three_depths_long_line", groundLine(3, ".123456"), 39},
                                           GroundCase{"first_depth_summer_zero",
                                                      "GROUND TEMPERATURES,1,.5,,,,1,2,3,4,5,6,0,0,0,10,11,12", 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FindtmyTest, LongGroundLineReallyReachesPastCharacter250) { EXPECT_GT(groundLine(3, ".123456").size(), 250u); }

TEST_F(FindtmyTest, StatisticsOfAKnownYear) {
    SynthEpw epw;
    epw.hour = twoKindsOfDay;
    put("two.epw", epw.text());
    useEpw("two.epw");
    g->idnum1 = 1;  // a 365-day run, pass due
    FINDTMY(*g);
    ASSERT_TRUE(g->nflag(80));
    // 182 even days of 50 F, each 15 degree days; the odd days' mean of 65 adds nothing.
    EXPECT_FLOAT_EQ(g->HDD, 182 * 15.0f);
    EXPECT_FLOAT_EQ(g->desmax, 68.0f);
    EXPECT_FLOAT_EQ(g->desmin, 50.0f);
    EXPECT_FLOAT_EQ(g->TempDailyAvg(69), 65.0f);   // 1 January
    EXPECT_FLOAT_EQ(g->TempDailyAvg(70), 50.0f);   // 2 January
    EXPECT_FLOAT_EQ(g->TempDailyAvg(1), 50.0f);    // day 298
    EXPECT_FLOAT_EQ(g->TempDailyAvg(2), 65.0f);    // day 299
    EXPECT_FLOAT_EQ(g->TempDailyAvg(433), 65.0f);  // day 365
    // January: 16 odd days with a maximum of 68, 15 even days of 50.
    EXPECT_NEAR(g->Tmax(1), (16 * 68.0f + 15 * 50.0f) / 31.0f, 1e-3f);
    EXPECT_NEAR(g->tmin(1), (16 * 59.0f + 15 * 50.0f) / 31.0f, 1e-3f);
    EXPECT_TRUE(g->nflag(58));  // 32.7 N, 117.2 W
}

TEST_F(FindtmyTest, TwelveDayRunKeepsTheStatisticsToo) {
    SynthEpw epw;
    epw.hour = twoKindsOfDay;
    put("two.epw", epw.text());
    useEpw("two.epw");
    g->nflag(38) = false;
    g->nflag(81) = true;  // location changed: the pass is due
    FINDTMY(*g);
    ASSERT_TRUE(g->nflag(80));
    EXPECT_FALSE(g->nflag(38));
    EXPECT_FLOAT_EQ(g->HDD, 182 * 15.0f);
    EXPECT_FLOAT_EQ(g->desmax, 68.0f);
    EXPECT_FLOAT_EQ(g->desmin, 50.0f);
}

struct StartCase {
    int day;
    int skipped;
};

class StartDay : public WeatherFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartDay, TwelveDayRunSkipsTheDaysBeforeItsStart) {
    SynthEpw epw;
    epw.hour = countingHours;
    put("count.epw", epw.text());
    useEpw("count.epw");
    g->nflag(38) = false;
    g->TMYMON = 1;
    g->TMYDAY = GetParam().day;
    FINDTMY(*g);
    ASSERT_TRUE(g->nflag(80));
    EXPECT_EQ(g->skpday * 24, GetParam().skipped);
    g->nCalcs = 1;
    WEATHERDAY(*g, 1, 1);
    const int first = GetParam().skipped + 1;
    EXPECT_EQ(g->tday(1), (first - 1) / 24 + 1);
    EXPECT_EQ(g->thour(1), 1);
    const float c = float(countingHours(first).dryBulb);
    EXPECT_NEAR(g->temp(1), c * 9.0f / 5.0f + 32.0f, 1e-4f);
    EXPECT_NEAR(g->tAmb(first), c, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Days, StartDay, ::testing::Values(StartCase{1, 0}, StartCase{2, 24}, StartCase{10, 216}));

struct ZoneCase {
    int zone;
    const char* file;
};

class ZoneFileChoice : public WeatherFixture, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneFileChoice, OpensTheZonesFile) {
    SynthEpw epw;
    epw.location = "LOCATION,Zone Site,CA,USA,TEST,999999,37.25,-121.75,-8.0,10.0";
    put(GetParam().file, zoneFileOf(epw, GetParam().zone));
    g->ceczone = GetParam().zone;
    g->nflag(37) = true;
    FINDTMY(*g);
    ASSERT_TRUE(g->nflag(80));
    EXPECT_EQ(std::filesystem::path(g->io.unit[g->DISKFTMY].path).filename(), GetParam().file);
    EXPECT_FLOAT_EQ(g->slat, 37.25f);
    EXPECT_FLOAT_EQ(g->slon, -121.75f);
    EXPECT_EQ(g->TMzoneI, -8);
    EXPECT_FLOAT_EQ(g->Altitude, 99.99f);
    EXPECT_EQ(g->ceczone, GetParam().zone);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneFileChoice,
                         ::testing::Values(ZoneCase{8, "zone8.txh"}, ZoneCase{12, "zone12.txh"},
                                           ZoneCase{1, "zone1.txh"}, ZoneCase{16, "zone16.txh"}));

// A climate-zone number is a location as a zip code in that zone is: both
// run at the latitude of the zone's station, whatever the scheme held before.
TEST_F(FindtmyTest, ZoneNumberTakesItsStationsLatitudeAsAZipCodeDoes) {
    SynthEpw epw;
    epw.location = "LOCATION,Zone Site,CA,USA,TEST,999999,33.87,-117.98,-8.0,10.0";
    put("zone8.txh", zoneFileOf(epw, 8));
    for (float location : {8.0f, 90001.0f}) {
        SCOPED_TRACE(location);
        for (float before : {33.5f, 38.5f}) {
            g = freshState();
            g->idnum1 = 3;
            g->ceczone = 8;
            g->zipcode = location;
            g->slat = before;
            g->nflag(37) = true;
            FINDTMY(*g);
            ASSERT_TRUE(g->nflag(80));
            EXPECT_FLOAT_EQ(g->slat, 33.87f);
        }
    }
}

TEST_F(FindtmyTest, NameIsFoundIgnoringCase) {
    put("Cz12Site.EPW", SynthEpw{}.text());
    useEpw("cz12site.epw");
    FINDTMY(*g);
    EXPECT_TRUE(g->nflag(80));
    EXPECT_FALSE(g->nflag(37));
}

// The file's text is made when its case runs: every test process lists the
// cases, and making eleven years of weather there would cost each of them.
struct BadEpw {
    const char* name;
    std::string fileName;                     // as the project names it
    std::function<std::string()> text = {};   // written as "bad.epw" (or into sub/ for a path); none: no file
    std::string told = {};                    // what the console says is wrong, when the case shows it
};

// The data line of an hour (the first data line is line 9) replaced by another hour's date.
std::string withDateAt(int line, const char* date) {
    std::string t = SynthEpw{}.text();
    std::size_t at = 0;
    for (int k = 1; k < line; ++k) at = t.find('\n', at) + 1;
    t.replace(at, t.find(",0,?", at) - at, date);
    return t;
}

SynthEpw endsEarly() {
    SynthEpw e;
    e.records = 100;
    return e;
}

std::string startsOnSecondJanuary() {
    std::string t = SynthEpw{}.text();
    const std::size_t first = t.find("\n1999,1,1,1,") + 1;
    t.replace(first, 11, "1999,1,2,1,");
    return t;
}

std::string withoutDataLine() {
    std::string t = SynthEpw{}.text();
    t.replace(t.find("DATA PERIODS"), 4, "XXXX");
    return t;
}

// A ground line whose months hold the given whole number of degrees C.
std::string withGround(const std::string& celsius, int months) {
    SynthEpw e;
    e.ground = "GROUND TEMPERATURES,1,.5,,,";
    for (int m = 1; m <= 12; ++m) e.ground += "," + (m <= months ? celsius : std::string("10"));
    return e.text();
}

class Refused : public WeatherFixture, public ::testing::WithParamInterface<BadEpw> {};

// No other climate is taken in the place of a file that cannot be used: the
// console names the file and its fault, the run is left without weather (the
// calculation takes its error end) and every value of the project's site stays
// as it was, so the next run with the file mended is as if this one never was.
TEST_P(Refused, NamesTheFaultAndLeavesTheSiteAsItWas) {
    const BadEpw& c = GetParam();
    std::filesystem::create_directories(dir / "sub");
    if (c.text) put(c.fileName.find('/') == std::string::npos ? "bad.epw" : "sub/bad.epw", c.text());
    put("zone9.txh", zoneFileOf(SynthEpw{}, 9));
    useEpw(c.fileName);
    g->ceczone = 6;
    g->idnum1 = 1;  // the statistics pass reads the whole year
    g->readmode = 2;  // the project in the formatted form, whose lines the console names
    g->zipcode = -1.0f;
    g->slat = 12.5f;
    g->slon = -45.25f;
    g->HDD = 1234.0f;
    g->desmax = 88.0f;
    g->Tmax(7) = 77.0f;
    g->TempLine = 6;
    g->SiteName = "The project's own site";
    g->Strategy(1, 1) = 3.0f;  // the rate codes
    g->Strategy(3, 1) = 3.0f;
    auto same = [&](const char* what, auto a, auto b) { EXPECT_EQ(a, b) << what; };
    FINDTMY(*g);
    sayFailureLines(*g);
    ASSERT_EQ(os.console.size(), 1u);
    const std::string& line = os.console.front();
    // A file that was found is named by its path, one that was not as the
    // project names it, with the line that names it and the location asking for it.
    const bool found = c.fileName == "bad.epw";
    const std::string file = found ? (dir / "bad.epw").string()
                                   : "\"" + c.fileName + "\", named by line 1510 of scheme1f.dat" +
                                         ", which the location, row 4 of the design record, at -1 asks for as an EPW site";
    EXPECT_EQ(line.rfind("ZNK: the weather file " + file + ": " + c.told, 0), 0u) << line;
    EXPECT_NE(line.find("; without weather the calculation cannot run and its results are set to zero"),
              std::string::npos)
        << line;
    EXPECT_FALSE(g->nflag(80));
    EXPECT_FALSE(g->nflag(37));
    EXPECT_FALSE(WEATHER_ISOPEN(*g));
    same("zone", g->ceczone, 6);
    same("zip code", g->zipcode, -1.0f);
    same("latitude", g->slat, 12.5f);
    same("longitude", g->slon, -45.25f);
    same("degree days", g->HDD, 1234.0f);
    same("design maximum", g->desmax, 88.0f);
    same("July maximum", g->Tmax(7), 77.0f);
    same("ground column", g->TempLine, 6);
    same("site name", g->SiteName.str(), std::string(Text24("The project's own site").str()));
    same("electric rate", g->Strategy(1, 1), 3.0f);
    same("fuel rate", g->Strategy(3, 1), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    ::testing::Values(BadEpw{"missing", "none.epw", {}, "no such file in "},
                      BadEpw{"ends_early", "bad.epw", [] { return endsEarly().text(); },
                             "it ends after line 108 (1/5 hour 4): the last 8660 hours of the year are missing"},
                      BadEpw{"starts_2_january", "bad.epw", startsOnSecondJanuary,
                             "the first hourly record, line 9 (1/2 hour 1), is not 1/1 hour 1"},
                      BadEpw{"no_data_line", "bad.epw", withoutDataLine,
                             "no line beginning \"DATA\" or \"<dat\" among its first 33 lines starts its records"},
                      BadEpw{"path_in_name", "sub/bad.epw", [] { return SynthEpw{}.text(); },
                             "the name is no plain file name of the weather directory"},
                      BadEpw{"dot_dot_in_name", "..bad.epw", [] { return SynthEpw{}.text(); },
                             "the name is no plain file name of the weather directory"},
                      BadEpw{"ground_temperature_beyond_a_real", "bad.epw", [] { return withGround("2" + std::string(38, '0'), 1); },
                             "line 4: the ground temperature of month 1 at depth 1 (field 7) is outside its range"},
                      BadEpw{"ground_temperature_out_of_range", "bad.epw", [] { return withGround("70", 12); },
                             "line 4: the ground temperature of month 1 at depth 1 (field 7) \"70\" is outside its "
                             "range (above -70 and below 70 C)"},
                      BadEpw{"hour_repeated", "bad.epw", [] { return withDateAt(40, "1999,1,2,7"); },
                             "line 40 (1/2 hour 7) repeats the hour of line 39"},
                      BadEpw{"hour_going_back", "bad.epw", [] { return withDateAt(300, "1999,1,5,3"); },
                             "line 300 (1/5 hour 3) comes before the hour of line 299"},
                      BadEpw{"hour_repeated_in_march", "bad.epw", [] { return withDateAt(1450, "1999,3,2,1"); },
                             "line 1450 (3/2 hour 1) repeats the hour of line 1449"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FindtmyTest, MissingZoneFileIsNotReplacedByAnother) {
    put("zone9.txh", zoneFileOf(SynthEpw{}, 9));
    g->nflag(37) = true;
    g->ceczone = 6;
    g->zipcode = 93301;
    FINDTMY(*g);
    sayFailureLines(*g);
    EXPECT_FALSE(g->nflag(80));
    EXPECT_FALSE(WEATHER_ISOPEN(*g));
    EXPECT_EQ(g->ceczone, 6);
    EXPECT_EQ(g->zipcode, 93301.0f);
    ASSERT_EQ(os.console.size(), 1u);
    EXPECT_EQ(os.console[0], "ZNK: the weather file zone6.txh: no such file in " + dir.str() +
                                 "; without weather the calculation cannot run and its results are set to zero");
}

TEST_F(FindtmyTest, ZoneOutsideTheTablesHasNoWeather) {
    put("zone9.txh", zoneFileOf(SynthEpw{}, 9));
    g->nflag(37) = true;
    g->ceczone = 17;
    FINDTMY(*g);
    sayFailureLines(*g);
    EXPECT_FALSE(g->nflag(80));
    EXPECT_EQ(g->ceczone, 17);
    EXPECT_FALSE(WEATHER_ISOPEN(*g));
    ASSERT_EQ(os.console.size(), 1u);
    EXPECT_NE(os.console[0].find("climate zone 17: there is none: the climate zones are 1-16"), std::string::npos)
        << os.console[0];
}

TEST_F(FindtmyTest, ZoneFileEndingMidDayIsRefusedAtOnce) {
    std::string z = zoneFileOf(SynthEpw{}, 9);
    // Drop the last 12 records: 31 December ends at noon.
    for (int k = 0; k < 12; ++k) z.erase(z.rfind('\n', z.size() - 2) + 1);
    put("zone9.txh", z);
    g->nflag(37) = true;
    g->ceczone = 9;
    g->idnum1 = 1;
    FINDTMY(*g);
    sayFailureLines(*g);
    EXPECT_FALSE(g->nflag(80));
    EXPECT_FALSE(WEATHER_ISOPEN(*g));
    ASSERT_EQ(os.console.size(), 1u);
    EXPECT_NE(os.console[0].find("(12/31 hour 12): the last 12 hours of the year are missing"), std::string::npos)
        << os.console[0];
}

}  // namespace
}  // namespace znk::test
