// The default projects run as they are written: what the console and the
// reports say of the design and the site must be what the run used.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;

class DefaultProjectRun : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        // The kernel's own climate-zone weather and zip-code table.
        for (const char* shipped : {"zone6.txh", "zone12.txh", "zipcodes.sce"})
            fs::copy_file(fs::path(ZNK_FIXTURES) / ".." / ".." / "data" / "weather" / shipped, dir / shipped);
    }
    int consoleCount(const std::string& part) const {
        return int(std::count_if(os.console.begin(), os.console.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    static int occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(DefaultProjectRun, TheHouseSaysWhichRowsItsDesignLacksOnce) {
    os.console.clear();
    runOnce({"-t"}, kExitNormal);
    // The default house holds no heating, cooling or wall code: it is
    // simulated without a system, so no hour is heated, and with the walls
    // the decoding gives a code without a construction.
    EXPECT_EQ(lastTraced(1, "Sumary(67) heating hours"), "0.0000000000000000000000000");
    EXPECT_EQ(consoleCount("ZNK: scheme 1: design row 18 (heating code) is 0, which names no heating system"), 1);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: design row 20 (cooling code) is 0, which names no cooling system"), 1);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: design row 31 (wall code) is 0, which names no wall construction"), 1);
    EXPECT_EQ(consoleCount("building type"), 0) << "the house has its building type";

    // Given a heating system, the house is heated and the console no longer
    // names that row.
    edit([](RunState& s) { s.Strategy(row::HeatingCode, 1) = 2; });
    os.console.clear();
    runOnce({}, kExitNormal);
    EXPECT_EQ(consoleCount("design row 18"), 0);
    EXPECT_EQ(consoleCount("design row 31 (wall code)"), 1);
}

TEST_F(DefaultProjectRun, TheDesignGapsAreToldOnlyWhenTheHoursAreSimulated) {
    std::filesystem::path epw;
    ASSERT_TRUE(test::sharedDataFile("weather/CZ12SAC.epw", epw));
    const std::string zoneFile = readFile(dir / "zone6.txh");
    auto onEpw = [&](const char* name) {
        edit([&](RunState& s) {
            s.Strategy(row::Location, 1) = -1;
            s.ClimateFileName = name;
            KEEP2(s, 1);
        });
    };
    struct Case {
        const char* name;
        std::function<void()> weather;
        int status;
        int told;  // times each gap of the default house is told
    };
    const Case cases[] = {
        {"the zone's file missing", [&] { fs::remove(dir / "zone6.txh"); }, kExitErrorEnd, 0},
        {"the zone's file ending in its header",
         [&] { test::writeFile(dir / "zone6.txh", zoneFile.substr(0, zoneFile.find("<dat"))); }, kExitErrorEnd, 0},
        {"an EPW file that is not there", [&] { onEpw("SITE.epw"); }, kExitErrorEnd, 0},
        // The same house on weather it can read.
        {"the zone's file", [] {}, kExitNormal, 1},
        {"an EPW file", [&] { onEpw("CZ12SAC.epw"); }, kExitNormal, 1},
    };
    fs::copy_file(epw, dir / "CZ12SAC.epw");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new default house each time: a run stores its design's codes
        // encoded, and "no system" is then a code that names one.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() != ".sce" && e.path().extension() != ".epw") fs::remove_all(e.path());
        test::writeFile(dir / "zone6.txh", zoneFile);
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gd"})), 0);
        c.weather();
        os.console.clear();
        runOnce({}, c.status);
        EXPECT_EQ(consoleCount("ZNK: the weather file"), c.told ? 0 : 1);
        for (int r : {18, 20, 31})
            EXPECT_EQ(consoleCount("ZNK: scheme 1: design row " + std::to_string(r) + " ("), c.told) << "row " << r;
    }
}

TEST_F(DefaultProjectRun, TheGeneratedOfficeWithoutABuildingTypeSaysSoOnce) {
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() != ".txh" && e.path().extension() != ".sce") fs::remove_all(e.path());
    {
        auto s = freshState();
        ASSERT_EQ(ZNKMAIN(*s, args({"-gds"})), 0);
    }
    edit([](RunState& s) { s.Strategy(row::Command, 1) = 243; });
    os.console.clear();
    runOnce({"-t"}, kExitErrorEnd);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: the design was not generated: building type 0 lies outside types 1-20"), 1);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: the design names no building type (0, not one of the types 1-20)"), 1);
    // The generated design has its own heating, cooling and walls.
    EXPECT_EQ(consoleCount("design row"), 0);
    // Asked every hour of the year, told once.
    EXPECT_EQ(occurrences(readFile(dir / "zntrace1.txt"), "building type without a library schedule"), 1);
}

TEST_F(DefaultProjectRun, ReportsNameThePlaceAndTheWeatherAndZoneTheRunRead) {
    std::filesystem::path epw;
    ASSERT_TRUE(test::sharedDataFile("weather/CZ12SAC.epw", epw));
    fs::copy_file(epw, dir / "CZ12SAC.epw");
    struct Case {
        const char* name;
        float location;      // design row 4
        const char* weather;  // the file the trace must show the run read
        int zone;
        const char* place;  // what the location gives
    };
    // The places are the shipped zip table's lines (a zone number's line is
    // its reference station) and the LOCATION line of the EPW file.
    const Case cases[] = {
        {"no location: the zone the project holds", 0, "zone6.txh", 6, "TORRANCE-MUNI-AP"},
        {"a Sacramento zip code", 95814, "zone12.txh", 12, "SACRAMENTO"},
        {"zone number 12", 12, "zone12.txh", 12, "SACRAMENTO-EXECUTIVE-AP"},
        {"an EPW file", -1, "CZ12SAC.epw", 12, "SACRAMENTO-EXECUTIVE-AP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&](RunState& s) {
            s.Strategy(row::Location, 1) = c.location;
            s.nflag(flag::LocationChanged) = true;  // looked up again, as the front end asks
            if (c.location < 0) s.ClimateFileName = c.weather;
            KEEP2(s, 1);
        });
        fs::remove(dir / "zntrace1.txt");
        runOnce({"-t"}, kExitNormal);
        ASSERT_NE(readFile(dir / "zntrace1.txt").find(std::string("FINDTMY weather file ") + c.weather),
                  std::string::npos)
            << "the run did not read " << c.weather;
        const std::string weather =
            std::string("weather ") + c.weather + ", climate zone " + std::to_string(c.zone);
        const std::string csv = readFile(dir / "scheme1.csv");
        EXPECT_NE(csv.find("\"   Climate File Name: " + std::string(c.place) + ", " + weather + "    Latitude ="),
                  std::string::npos)
            << csv.substr(0, 400);
        const std::string txt = readFile(dir / "scheme1.txt");
        EXPECT_NE(txt.find("     City Name in VARN: \"" + std::string(c.place) + "\" (" + weather + ") \r\n"),
                  std::string::npos)
            << txt;
        EXPECT_NE(txt.find("Climate Zone Number: \"" + (c.zone < 10 ? std::string(" ") : "") + std::to_string(c.zone)),
                  std::string::npos);
        // Only the EPW site lies outside the zones' locations.
        EXPECT_EQ(txt.find("WARNING") != std::string::npos, c.location < 0);
        // The stored default site text belongs to another zone.
        EXPECT_EQ((csv + txt).find("CZ08"), std::string::npos);
    }
}

}  // namespace
}  // namespace znk
