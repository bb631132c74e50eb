// What the reports name as the run's site: the place the location gives, and
// the weather and zone the run used, found afresh from a zip table the test
// writes (not the stored site text, which may belong to another location).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "reports/ReportSite.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

// One line of the zip table in its fixed columns.
std::string zipLine(int zip, const char* city, int zone) {
    char line[96];
    std::snprintf(line, sizeof line, "%05d   %-24s%4d%5d%8d     %6.2f%8d", zip, city, 1, 0, zone, 34.0, 10);
    return line;
}

class ReportSite : public test::KernelFixture {
protected:
    void writeTable() {
        std::string t;
        for (const std::string& l :
             {zipLine(6, "TORRANCE-MUNI-AP", 6), zipLine(9, "BURBANK-GLENDALE-PASADEN", 9),
              zipLine(12, "SACRAMENTO-EXECUTIVE-AP", 12), zipLine(16, "BLUE-CANYON-AP", 16),
              zipLine(95814, "SACRAMENTO", 12), zipLine(96150, "SOUTH LAKE TAHOE", 16), zipLine(96150, "MEYERS", 16)})
            t += l + "\r\n";
        test::writeFile(dir / "zipcodes.sce", t);
    }
};

TEST_F(ReportSite, NamesThePlaceTheWeatherAndTheZone) {
    struct Case {
        const char* name;
        bool zoneFile;
        float location;    // the location the run used (design row 4)
        int zone;          // the zone the run used
        const char* site;  // what the site text holds: stored, or an EPW header's
        const char* file;  // the EPW file named in the project
        const char* expected;
        bool defaultSite = false;  // flag 89: the run took the default site
    };
    const Case cases[] = {
        // The stored text is the default project's, of another zone.
        {"a zip code", true, 95814, 12, "LOS ANGELES CENTER  CZ08", "",
         "SACRAMENTO, weather zone12.txh, climate zone 12"},
        {"a zip code's second city", true, 96150.1f, 16, "", "", "MEYERS, weather zone16.txh, climate zone 16"},
        {"a zone number: its station", true, 12, 12, "LOS ANGELES CENTER  CZ08", "",
         "SACRAMENTO-EXECUTIVE-AP, weather zone12.txh, climate zone 12"},
        // The location gives no place: the station of the zone the run used.
        {"no location", true, 0, 6, "LOS ANGELES CENTER  CZ08", "",
         "TORRANCE-MUNI-AP, weather zone6.txh, climate zone 6"},
        {"a zip code the table lacks", true, 90024, 9, "", "",
         "BURBANK-GLENDALE-PASADEN, weather zone9.txh, climate zone 9"},
        // The run took the default site for a zip code the table lacks.
        {"the default site", true, 90024, 9, "", "", "WESTWOOD, LOS ANGELES, weather zone9.txh, climate zone 9", true},
        {"a city index past the zip code's lines", true, 96150.5f, 16, "", "",
         "BLUE-CANYON-AP, weather zone16.txh, climate zone 16"},
        // An EPW header's 24 characters end within its comma-separated fields.
        {"an EPW file", false, -1, 12, "SACRAMENTO-EXECUTIVE-AP,", "CZ12SAC.epw",
         "SACRAMENTO-EXECUTIVE-AP, weather CZ12SAC.epw, climate zone 12"},
        {"an EPW file with region and country", false, -1, 6, "Los Angeles Intl AP,CA,U", "CZ06LAX.epw",
         "Los Angeles Intl AP, weather CZ06LAX.epw, climate zone 6"},
        {"an EPW file naming no city", false, -1, 3, ",CA,USA,TMY3,724930", "SITE.epw",
         "weather SITE.epw, climate zone 3"},
    };
    writeTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->nflag(37) = c.zoneFile;
        g->zipcode = c.location;
        g->ceczone = c.zone;
        g->SiteName = c.site;
        g->ClimateFileName = c.file;
        g->nflag(89) = c.defaultSite;
        const RunSite s = runSite(*g);
        EXPECT_EQ(runSiteText(s), c.expected);
        EXPECT_EQ(s.zone, c.zone);
        EXPECT_EQ(runSiteText(s).find(",,"), std::string::npos);
        EXPECT_EQ(runSiteText(s).find("CZ08"), std::string::npos);
    }
}

TEST_F(ReportSite, ATableThatCannotBeReadNamesLessAndIsLeftAsItIs) {
    g->nflag(37) = true;
    g->zipcode = 95814;
    g->ceczone = 12;
    g->SiteName = "LOS ANGELES CENTER  CZ08";
    // Missing: the report creates no table.
    EXPECT_EQ(runSiteText(runSite(*g)), "weather zone12.txh, climate zone 12");
    EXPECT_FALSE(fs::exists(dir / "zipcodes.sce"));
    // Not a file: the report still stands, naming the weather.
    fs::create_directory(dir / "zipcodes.sce");
    EXPECT_EQ(runSiteText(runSite(*g)), "weather zone12.txh, climate zone 12");
    EXPECT_TRUE(fs::is_directory(dir / "zipcodes.sce"));
    // An EPW file's own site needs no table; a project that names no file
    // holds NULs in the name.
    g->nflag(37) = false;
    g->SiteName = "SACRAMENTO-EXECUTIVE-AP,";
    EXPECT_EQ(runSiteText(runSite(*g)), "SACRAMENTO-EXECUTIVE-AP, no weather file, climate zone 12");
}

}  // namespace
}  // namespace znk
