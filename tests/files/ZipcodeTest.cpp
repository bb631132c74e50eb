#include "files/ZIPCODE.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "support/KernelFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

using test::writeFile;

// One line of zipcodes.sce in its fixed columns.
std::string zipLine(int zip, const std::string& city, int gas, int aux, int zone, double lat, int elec) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%5d   %-24.24s%4d%5d%8d     %6.3f%8d", zip, city.c_str(), gas, aux, zone, lat,
                  elec);
    return buf;
}

struct CsvRow {
    int zip, zone;
    std::string city;
    double lat;
};

// The real zip table, sorted by zip code as the look-up needs.
::testing::AssertionResult readCsv(std::vector<CsvRow>& rows) {
    rows.clear();
    std::string text;
    if (auto loaded = test::loadSharedData("ca-zip-climate-zones.csv", text); !loaded) return loaded;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::string zip, city, lat, lon, zone;
        std::getline(ss, zip, ',');
        std::getline(ss, city, ',');
        std::getline(ss, lat, ',');
        std::getline(ss, lon, ',');
        std::getline(ss, zone, ',');
        rows.push_back({std::stoi(zip), std::stoi(zone), city, std::stod(lat)});
    }
    std::sort(rows.begin(), rows.end(), [](const CsvRow& a, const CsvRow& b) { return a.zip < b.zip; });
    return ::testing::AssertionSuccess();
}

// Rate zones the table gives a climate zone (the public table has none).
int gasZoneOf(int zone) { return zone % 4 + 1; }
int elecZoneOf(int zone) { return 10 + zone % 8; }

class Zipcode : public test::KernelFixture {
protected:
    Zipcode() {
        g->nflag(6) = true;   // zip code given
        g->nflag(37) = true;  // zone weather files
        g->nflag(81) = true;  // location changed
        g->nflag(90) = true;
    }

    ::testing::AssertionResult writeRealTable() {
        std::vector<CsvRow> rows;
        if (auto loaded = readCsv(rows); !loaded) return loaded;
        std::string text;
        for (const CsvRow& r : rows)
            text += zipLine(r.zip, r.city, gasZoneOf(r.zone), 0, r.zone, r.lat, elecZoneOf(r.zone)) + "\r\n";
        writeFile(file("zipcodes.sce"), text);
        return ::testing::AssertionSuccess();
    }
    void writeTable(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        writeFile(file("zipcodes.sce"), text);
    }
    void lookUp(float zip, int scheme = 1) {
        g->idnum1 = scheme;
        g->Strategy(4, scheme) = zip;
        g->zipcode = zip;
        AADISK(*g, -4);
        test::sayFailureLines(*g);
    }
    std::vector<std::string> tableLines() {
        std::string text = test::readFile(file("zipcodes.sce"));
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    std::string trace() { return test::readFile(file("zntrace" + std::to_string(g->idnum1) + ".txt")); }
};

TEST_F(Zipcode, RealZipCodesGiveTheirZoneCityAndLatitude) {
    ASSERT_TRUE(writeRealTable());
    struct Case {
        int zip, zone;
        const char* city;
        float lat;
    };
    const Case cases[] = {
        {95521, 1, "Arcata", 40.867f},        {94102, 3, "San Francisco", 37.779f},
        {90045, 6, "Los Angeles", 33.960f},   {91505, 9, "Burbank", 34.167f},
        {96080, 11, "Red Bluff", 40.184f},    {95814, 12, "Sacramento", 38.580f},
        {93721, 13, "Fresno", 36.733f},       {93551, 14, "Palmdale", 34.606f},
        {92262, 15, "Palm Springs", 33.843f}, {96150, 16, "South Lake Tahoe", 38.909f},
    };
    const std::vector<std::string> table = tableLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        g->slat = 30.0f;
        g->SiteName = "BEFORE";
        lookUp(float(c.zip));
        EXPECT_EQ(g->ceczone, c.zone);
        EXPECT_EQ(g->SiteName, c.city);
        EXPECT_EQ(g->zipcode, float(c.zip));
        EXPECT_EQ(g->ErateZone, elecZoneOf(c.zone));
        EXPECT_EQ(g->GrateZone, gasZoneOf(c.zone));
        EXPECT_FALSE(g->nflag(89));
        EXPECT_FALSE(g->nflag(84));
        // The zone's weather file brings the latitude the run uses.
        EXPECT_EQ(g->slat, 30.0f);

        ZipFault fault;
        std::optional<ZipLine> line = ZIPSEARCH(*g, table, c.zip, 0, true, fault);
        ASSERT_TRUE(line);
        EXPECT_EQ(fault.kind, ZipFault::Kind::None);
        EXPECT_EQ(line->latitude, c.lat);
        EXPECT_EQ(line->zone, c.zone);
        EXPECT_EQ(line->city, c.city);
    }
}

TEST_F(Zipcode, ZipNotInTheTableTakesTheDefaultLocation) {
    ASSERT_TRUE(writeRealTable());
    for (bool small : {false, true}) {
        SCOPED_TRACE(small);
        g->nflag(24) = small;
        g->ceczone = 3;
        os.console.clear();
        g->outcome = {};
        lookUp(90002.0f);  // between 90001 and 90004
        // The user asked for another place: told which, and where the run is.
        EXPECT_EQ(os.console, std::vector<std::string>{"ZNK: scheme 1: zip code 90002 is not in the zip-code table " +
                                                       file("zipcodes.sce") +
                                                       ": the run uses the default site instead, zip code 90024 "
                                                       "(Westwood, Los Angeles), climate zone 9"});
        EXPECT_TRUE(g->nflag(89));
        EXPECT_EQ(g->zipcode, 90024.0f);
        EXPECT_EQ(g->ceczone, 9);
        EXPECT_EQ(g->ErateZone, small ? 32 : 10);
        EXPECT_EQ(g->GrateZone, small ? 11 : 1);
        EXPECT_NE(trace().find("error kzipcode file invalid 1247 AADISK"), std::string::npos);
        EXPECT_NE(trace().find("ceczone invalid, use CECZONE=9 at 1475"), std::string::npos);
    }
}

TEST_F(Zipcode, FirstDecimalChoosesTheCity) {
    writeTable({
        zipLine(93000, "BEFORE", 2, 1, 5, 35.0, 12),
        zipLine(93001, "FIRST TOWN", 3, 0, 6, 34.1, 13),
        zipLine(93001, "SECOND TOWN", 0, 0, 6, 34.2, 0),
        zipLine(93001, "THIRD TOWN", 0, 7, 16, 34.3, 0),
        zipLine(93005, "AFTER", 4, 0, 8, 34.9, 15),
    });
    lookUp(93001.2f);
    EXPECT_EQ(g->SiteName, "THIRD TOWN");
    EXPECT_EQ(g->ceczone, 16);
    EXPECT_EQ(g->ZipAux, 7);
    EXPECT_EQ(g->zipcode, 93001.0f + 0.1f * 2.0f);
    // Empty rate zones come from the nearest line before that had them.
    EXPECT_EQ(g->ErateZoneZ, 13);
    EXPECT_EQ(g->GRatezoneZ, 3);
    EXPECT_FALSE(g->nflag(89));

    lookUp(93001.7f);  // only three cities
    EXPECT_TRUE(g->nflag(89));
    EXPECT_EQ(g->zipcode, 90024.0f);
}

TEST_F(Zipcode, ClimateZoneGivenInsteadOfAZipCode) {
    writeTable({
        zipLine(9, "ZONE NINE FIRST", 1, 0, 9, 34.0, 10),
        zipLine(9, "ZONE NINE SECOND", 1, 0, 9, 34.0, 10),
        zipLine(90001, "LOS ANGELES", 1, 0, 8, 33.97, 10),
    });
    lookUp(9.6f);
    EXPECT_EQ(g->SiteName, "ZONE NINE FIRST");
    EXPECT_EQ(g->zipcode, 9.0f);
    EXPECT_EQ(g->ceczone, 9);
}

TEST_F(Zipcode, LinesBeforeAreReadForTheirRatesEvenFromSmallerZips) {
    writeTable({
        zipLine(94000, "RATES HERE", 5, 0, 3, 37.0, 32),
        "not a line",
        zipLine(94100, "NO RATES", 0, 0, 3, 37.5, 0),
    });
    lookUp(94100.0f);
    EXPECT_EQ(g->ErateZone, 32);
    EXPECT_EQ(g->GrateZone, 5);
    EXPECT_EQ(g->SiteName, "NO RATES");
}

TEST_F(Zipcode, NoRateZoneAnywhereIsMissing) {
    writeTable({zipLine(94100, "NO RATES", 0, 0, 3, 37.5, 0)});
    lookUp(94100.0f);
    EXPECT_EQ(g->ErateZoneZ, 0);
    EXPECT_TRUE(g->nflag(65));
    EXPECT_TRUE(g->nflag(66));
    lookUp(94100.0f, 2);  // scheme 2 shares scheme 1's location and rates
    EXPECT_FALSE(g->nflag(65));
    EXPECT_FALSE(g->nflag(66));
}

TEST_F(Zipcode, SchemeTwoTakesSchemeOnesLocation) {
    ASSERT_TRUE(writeRealTable());
    g->Strategy(4, 1) = 95521.0f;
    g->idnum1 = 2;
    g->Strategy(4, 2) = 90045.0f;
    g->zipcode = 95521.0f;
    AADISK(*g, -4);
    EXPECT_EQ(g->Strategy(4, 2), 95521.0f);
    EXPECT_EQ(g->ceczone, 1);
}

TEST_F(Zipcode, SchemeTenLooksUpTheZipCodeItself) {
    ASSERT_TRUE(writeRealTable());
    g->idnum1 = 10;
    g->zipcode = 93721.0f;
    AADISK(*g, -4);
    EXPECT_EQ(g->ceczone, 13);
    EXPECT_EQ(g->SiteName, "Fresno");
}

TEST_F(Zipcode, ZipCodesThatNeedNoTable) {
    // No table at all: these never open it.
    g->ceczone = -2;
    lookUp(0.0f);
    EXPECT_EQ(g->ceczone, 9);  // only a zone of 0 or less changes
    EXPECT_FALSE(g->nflag(89));
    g->ceczone = 4;
    lookUp(0.0f);
    EXPECT_EQ(g->ceczone, 4);

    lookUp(123456.0f);
    EXPECT_TRUE(g->nflag(89));
    EXPECT_EQ(g->zipcode, 90024.0f);
    lookUp(-5.0f);
    EXPECT_TRUE(g->nflag(89));
    EXPECT_NE(trace().find("use station.dat..........."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file("zipcodes.sce")));

    g->nflag(6) = false;  // no zip code given
    g->ceczone = 4;
    AADISK(*g, -4);
    EXPECT_TRUE(g->nflag(89));
    EXPECT_EQ(g->ceczone, 9);
}

// An EPW weather file carries its own location, and a location that did not
// change came with the results; but scheme 1, whose rates follow its
// location in every run, is looked up without the location-changed flag.
TEST_F(Zipcode, WeatherFileWithItsOwnLocationChangesNothing) {
    ASSERT_TRUE(writeRealTable());
    for (int scheme : {3, 1}) {
        for (int flag : {37, 81}) {
            SCOPED_TRACE("scheme " + std::to_string(scheme) + ", flag " + std::to_string(flag) + " off");
            g->nflag(37) = flag != 37;
            g->nflag(81) = flag != 81;
            g->ceczone = 4;
            lookUp(95521.0f, scheme);
            const bool lookedUp = scheme == 1 && flag == 81;
            EXPECT_EQ(g->ceczone, lookedUp ? 1 : 4);
            EXPECT_EQ(g->zipcode, 95521.0f);
            EXPECT_EQ(bool(g->nflag(81)), flag != 81) << "the look-up leaves the location-changed flag as it was";
        }
    }
}

// An unchanged location is the one the results file brought along, except
// in the unformatted form, which brings none: there the zip code is looked up.
TEST_F(Zipcode, UnchangedLocationIsLookedUpWhereTheResultsKeepNone) {
    writeTable({zipLine(94551, "LIVERMORE", 2, 0, 12, 37.7, 13)});
    for (int form : {1, 2, 3}) {
        SCOPED_TRACE(form);
        g->readmode = form;
        g->nflag(81) = false;
        g->ceczone = 6;
        g->ErateZone = 10;
        g->GrateZone = 1;
        lookUp(94551.0f, 3);
        const bool looked = form == 1;
        EXPECT_EQ(g->ceczone, looked ? 12 : 6);
        EXPECT_EQ(g->ErateZone, looked ? 13 : 10);
        EXPECT_EQ(g->GrateZone, looked ? 2 : 1);
        // Without a zip code there is nothing to look up.
        g->nflag(18) = false;
        lookUp(0.0f, 3);
        EXPECT_FALSE(g->nflag(18));
    }
}

// A line of the zip code sought whose fields cannot be read, or a line of it
// that the sorted search cannot reach (it ends at the first larger zip code),
// would make a zip code of the table look absent and move the project to the
// default site: the table is damaged there, named by line and field, and the
// location stays as the run found it. Only what the search needs is judged:
// damaged lines of other zip codes are passed over, a line of the zip code
// after the one taken is not read, and a table out of order elsewhere gives
// what it gives.
TEST_F(Zipcode, ADamagedOrUnsortedLineOfTheZipCodeLeavesTheLocationAsItWas) {
    const std::string sacramento = zipLine(95814, "SACRAMENTO", 4, 0, 12, 38.58, 11);
    const auto with = [&](std::size_t col, const std::string& text) {
        std::string l = sacramento;
        return l.replace(col - 1, text.size(), text);
    };
    const std::string before = zipLine(95800, "BEFORE", 2, 0, 11, 38.0, 10);
    const std::string after = zipLine(95900, "AFTER", 3, 0, 13, 39.0, 12);
    struct Case {
        const char* name;
        std::vector<std::string> table;
        float zip;
        std::string what;  // the damage told; empty: the look-up gives a place
        int zone = 0;      // the place's climate zone (0: the default site's)
    };
    const Case cases[] = {
        {"climate zone 12x", {before, with(42, "     12x"), after}, 95814,
         "line 2, a line of zip code 95814, whose climate zone cannot be read (columns 42-49: \"12x\")"},
        {"climate zone 12.0", {before, with(42, "    12.0"), after}, 95814,
         "line 2, a line of zip code 95814, whose climate zone cannot be read (columns 42-49: \"12.0\")"},
        {"latitude xx.xx", {before, with(55, " xx.xx"), after}, 95814,
         "line 2, a line of zip code 95814, whose latitude cannot be read (columns 55-60: \"xx.xx\")"},
        {"electric rate zone abc", {before, with(61, "     abc"), after}, 95814,
         "line 2, a line of zip code 95814, whose electric rate zone cannot be read (columns 61-68: "
         "\"abc\")"},
        {"gas rate zone", {before, with(33, "  g4"), after}, 95814,
         "line 2, a line of zip code 95814, whose gas rate zone cannot be read (columns 33-36: \"g4\")"},
        {"the last line of the table", {before, with(42, "     12x")}, 95814,
         "line 2, a line of zip code 95814, whose climate zone cannot be read (columns 42-49: \"12x\")"},
        {"an earlier city of the zip code, which would shift the city taken",
         {before, with(55, " xx.xx"), zipLine(95814, "SECOND", 4, 0, 12, 38.6, 11), after}, 95814.1f,
         "line 2, a line of zip code 95814, whose latitude cannot be read (columns 55-60: \"xx.xx\")"},
        {"a zone number's line", {zipLine(11, "RED BLUFF", 2, 0, 11, 40.2, 10).replace(41, 8, "      1x"), after},
         11.0f,
         "line 1, a line of climate zone 11, whose climate zone cannot be read (columns 42-49: \"1x\")"},
        {"the zip code after a larger one", {before, after, sacramento}, 95814,
         "line 3, a line of zip code 95814, comes after line 2, of the larger zip code 95900: the look-up needs the "
         "lines in ascending order of zip code and ends at the first larger one"},
        {"a later city of the zip code after a larger one",
         {before, sacramento, after, zipLine(95814, "SECOND", 4, 0, 12, 38.6, 11)}, 95814.1f,
         "line 4, a line of zip code 95814, comes after line 3, of the larger zip code 95900: the look-up needs the "
         "lines in ascending order of zip code and ends at the first larger one"},
        {"a damaged line of the zip code after a larger one", {before, after, with(42, "     12x")}, 95814,
         "line 3, a line of zip code 95814, comes after line 2, of the larger zip code 95900: the look-up needs the "
         "lines in ascending order of zip code and ends at the first larger one"},
        // What the search does not need.
        {"a damaged line of another zip code", {before.substr(0, 44) + "x", sacramento, after}, 95814, "", 12},
        {"a damaged later city of the zip code", {before, sacramento, with(42, "     12x"), after}, 95814, "", 12},
        {"out of order after the line taken", {before, sacramento, after, zipLine(90001, "SMALLER", 3, 0, 9, 34.0, 12)},
         95814, "", 12},
        {"out of order, the zip code not in it", {after, before}, 95814, "", 0},
        {"a line whose zip code cannot be read", {before, "9581x" + sacramento.substr(5), after}, 95814, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTable(c.table);
        os.console.clear();
        g->outcome = {};
        g->nflag(80) = true;
        g->nflag(89) = false;
        g->ceczone = 4;
        g->slat = 30.0f;
        g->ErateZone = g->ErateZoneZ = 13;
        g->GrateZone = g->GRatezoneZ = 2;
        g->ZipAux = 5;
        g->SiteName = "WHERE IT WAS";
        lookUp(c.zip);
        if (c.what.empty()) {
            EXPECT_EQ(bool(g->nflag(89)), c.zone == 0) << "the default site";
            EXPECT_EQ(g->ceczone, c.zone == 0 ? 9 : c.zone);
            EXPECT_EQ(g->outcome.failures.size(), 0u);
            continue;
        }
        EXPECT_EQ(g->ceczone, 4);
        EXPECT_EQ(g->slat, 30.0f);
        EXPECT_EQ(g->ErateZone, 13);
        EXPECT_EQ(g->ErateZoneZ, 13);
        EXPECT_EQ(g->GrateZone, 2);
        EXPECT_EQ(g->GRatezoneZ, 2);
        EXPECT_EQ(g->ZipAux, 5);
        EXPECT_EQ(g->SiteName, "WHERE IT WAS");
        EXPECT_FALSE(g->nflag(89)) << "the default location was taken";
        EXPECT_FALSE(g->nflag(80));
        EXPECT_EQ(g->outcome.failures.size(), 1u);
        if (!g->outcome.failures.empty()) {
            EXPECT_EQ(g->outcome.failures[0].flag, 80);
        }
        EXPECT_EQ(os.console, std::vector<std::string>{"ZNK: the zip-code table " + file("zipcodes.sce") +
                                                       " is damaged: " + c.what +
                                                       "; it cannot give the location, so the project keeps its "
                                                       "location and the calculation cannot run: its results are set "
                                                       "to zero"});
    }
}

// Without its table no location can be looked up. The default site would
// move the project somewhere it is not; instead the location stays as the
// project held it, the run is left without weather (its calculation takes
// the error end), and the weather directory, which belongs to the
// installation, is not written: a missing table is not made.
TEST_F(Zipcode, MissingTableLeavesTheLocationAndTheWeatherDirectoryAsTheyWere) {
    std::filesystem::create_directory(file("weather"));
    struct Case {
        const char* name;
        std::string directory, told;
    };
    const Case cases[] = {
        {"no table", file("weather"), "no such file in " + file("weather")},
        {"no directory", file("no-such-dir"), "there is no weather directory " + file("no-such-dir")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->dirs(3) = c.directory;
        os.console.clear();
        g->outcome = {};
        g->nflag(80) = true;
        g->ceczone = 4;
        g->ErateZone = g->ErateZoneZ = 13;
        g->GrateZone = g->GRatezoneZ = 2;
        g->SiteName = "WHERE IT WAS";
        lookUp(95521.0f);
        EXPECT_FALSE(g->nflag(89)) << "the default location was taken";
        EXPECT_EQ(g->ceczone, 4);
        EXPECT_EQ(g->ErateZone, 13);
        EXPECT_EQ(g->GrateZone, 2);
        EXPECT_EQ(g->ErateZoneZ, 13);
        EXPECT_EQ(g->GRatezoneZ, 2);
        EXPECT_EQ(g->SiteName, "WHERE IT WAS");
        EXPECT_EQ(g->zipcode, 95521.0f);
        EXPECT_FALSE(g->nflag(80));
        ASSERT_EQ(g->outcome.failures.size(), 1u);
        EXPECT_EQ(g->outcome.failures[0].flag, 80);
        const std::string path = c.directory + "/zipcodes.sce";
        ASSERT_EQ(os.console.size(), 1u);
        EXPECT_EQ(os.console[0].rfind("ZNK: the zip-code table " + path + ": " + c.told + ";", 0), 0u) << os.console[0];
        EXPECT_NE(trace().find("error zipcode file invalid 1252"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_TRUE(std::filesystem::is_empty(file("weather")));
    EXPECT_FALSE(std::filesystem::exists(file("no-such-dir")));
}

// The line the look-up takes must give a climate zone 1-16. A zone outside
// them, or a line cut before its zone (whose blank fields would read as
// zone 0), is a damaged table, not a place: every location value stays as
// the run found it (the lines read on the way put their fields into them),
// and the calculation takes its error end.
TEST_F(Zipcode, LineWithoutAClimateZoneLeavesTheLocationAsItWas) {
    writeTable({
        zipLine(97001, "ZONE ZERO", 1, 3, 0, 45.5, 10),
        zipLine(97002, "ZONE SEVENTEEN", 1, 3, 17, 20.5, 10),
        zipLine(97003, "ZONE MINUS ONE", 1, 3, -1, 20.5, 10),
        "97004   CUT SHORT",
        zipLine(97005, "WHOLE", 1, 3, 16, 38.9, 10),
    });
    struct Case {
        float zip;
        std::string what;
    };
    const Case cases[] = {
        {97001, "line 1, the line of zip code 97001, gives climate zone 0, which is none of the zones 1-16"},
        {97002, "line 2, the line of zip code 97002, gives climate zone 17, which is none of the zones 1-16"},
        {97003, "line 3, the line of zip code 97003, gives climate zone -1, which is none of the zones 1-16"},
        {97004, "line 4, the line of zip code 97004, ends before its climate zone (columns 42-49)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        os.console.clear();
        g->outcome = {};
        g->nflag(80) = true;
        g->nflag(84) = false;
        g->ceczone = 4;
        g->slat = 30.0f;
        g->ErateZone = g->ErateZoneZ = 13;
        g->GrateZone = g->GRatezoneZ = 2;
        g->ZipAux = 5;
        g->SiteName = "WHERE IT WAS";
        lookUp(c.zip);
        EXPECT_EQ(g->ceczone, 4);
        EXPECT_EQ(g->slat, 30.0f);
        EXPECT_EQ(g->ErateZone, 13);
        EXPECT_EQ(g->ErateZoneZ, 13);
        EXPECT_EQ(g->GrateZone, 2);
        EXPECT_EQ(g->GRatezoneZ, 2);
        EXPECT_EQ(g->ZipAux, 5);
        EXPECT_EQ(g->SiteName, "WHERE IT WAS");
        EXPECT_FALSE(g->nflag(84));
        EXPECT_FALSE(g->nflag(89)) << "the default location was taken";
        EXPECT_FALSE(g->nflag(80));
        ASSERT_EQ(g->outcome.failures.size(), 1u);
        EXPECT_EQ(g->outcome.failures[0].flag, 80);
        EXPECT_EQ(os.console, std::vector<std::string>{"ZNK: the zip-code table " + file("zipcodes.sce") +
                                                       " is damaged: " + c.what +
                                                       "; it cannot give the location, so the project keeps its "
                                                       "location and the calculation cannot run: its results are set "
                                                       "to zero"});
    }
    // The whole line after them is a place.
    os.console.clear();
    g->outcome = {};
    lookUp(97005);
    EXPECT_EQ(g->ceczone, 16);
    EXPECT_EQ(g->SiteName, "WHOLE");
    EXPECT_TRUE(os.console.empty());
    EXPECT_TRUE(g->outcome.failures.empty());
}

TEST_F(Zipcode, LookUpSkippedForTheFrontEndsLocationCommand) {
    writeTable({zipLine(93001, "FIRST TOWN", 3, 0, 6, 34.1, 21)});
    g->itemy = 40;
    g->SiteName = "KEPT NAME";
    g->ZipAux = 5;
    lookUp(93001.3f);
    EXPECT_EQ(g->ZipAux, 0);
    EXPECT_EQ(g->zipcode, 93001.0f + 0.1f * 3.0f);  // its own city index kept
    EXPECT_EQ(g->SiteName, "KEPT NAME");            // no line read in this run yet
}

TEST(ZipLineFields, ColumnsAndBadFields) {
    ZipLine z;
    EXPECT_EQ(readZipLine(zipLine(95521, "Arcata", 2, 3, 1, 40.867469, 12), z), 7);
    EXPECT_EQ(z.zip, 95521);
    EXPECT_EQ(z.city, "Arcata");
    EXPECT_EQ(z.gasZone, 2);
    EXPECT_EQ(z.aux, 3);
    EXPECT_EQ(z.zone, 1);
    EXPECT_EQ(z.latitude, 40.867f);
    EXPECT_EQ(z.elecZone, 12);
    ZipLine w;
    EXPECT_EQ(readZipLine("95521   TOWN", w), 7);  // a short line reads blanks as 0
    EXPECT_EQ(w.zone, 0);
    EXPECT_EQ(readZipLine("95521   TOWN                       x", w), 2);
    std::string noPoint = zipLine(95521, "TOWN", 1, 0, 1, 0, 1);
    noPoint.replace(54, 6, "    41");
    EXPECT_EQ(readZipLine(noPoint, w), 7);
    EXPECT_EQ(w.latitude, 41.0f);  // digits without a point are whole degrees
}

}  // namespace
}  // namespace znk
