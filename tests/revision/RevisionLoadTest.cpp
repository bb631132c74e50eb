// The gateway's common steps and the loading of the design record with the
// location decisions of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/ProjectFiles.hpp"
#include "revision/RevisionSupport.hpp"

namespace znk {
namespace {

class Load : public test::RevisionFixture {
protected:
    // Writes the record as the strategy file, then loads it in a fresh run.
    void saveAndLoad(int scheme, bool small = false) {
        AADISK(*g, 6);
        g = freshState();
        useScheme(scheme, small, 12);
        g->nflag(6) = false;
        REVISION(*g, 4);
    }
    void record(int scheme) {
        useScheme(scheme, false, 12);
        plainRecord();
        S(1) = 1;  // an electric rate chosen: the location did not change
    }
};

// The weather file the load hands to the weather set-up, as its trace names it.
std::string weatherFileNamed(const std::string& trace) {
    const std::string key = "FINDTMY weather file ";
    const std::size_t at = trace.find(key);
    if (at == std::string::npos) return "?";
    const std::size_t end = trace.find_first_of(" \r\n", at + key.size());
    return trace.substr(at + key.size(), end - at - key.size());
}

TEST_F(Load, LocationFromRowFour) {
    struct Case {
        const char* name;
        float row4, row4After;
        bool zipGiven;
        const char* weather;  // climate-zone file of zone 3, or the project's EPW file
    };
    const Case cases[] = {
        {"a climate zone in place of a zip code", 12.7f, 12, true, "zone3.txh"},
        {"a zip code", 94110, 94110, true, "zone3.txh"},
        {"an EPW weather file", -1, -1, false, "site.epw"},
        {"below 1 is not made whole", 0.5f, 0.5f, false, "zone3.txh"},
        {"19.9 is still a zone", 19.9f, 19, true, "zone3.txh"},
        {"20 is a zip code", 20, 20, true, "zone3.txh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = freshState();
        record(3);
        S(4) = c.row4;
        AADISK(*g, 6);
        g = freshState();
        useScheme(3, false, 3);
        g->nflag(6) = false;
        g->nflag(90) = true;
        g->ClimateFileName = "site.epw";
        REVISION(*g, 4);
        EXPECT_EQ(S(4), c.row4After);
        EXPECT_EQ(bool(g->nflag(6)), c.zipGiven);
        // No look-up (the location did not change): the zone stays 3 for
        // the weather file and for the window values of the residential code.
        EXPECT_EQ(weatherFileNamed(test::readFile(dir / "zntrace3.txt")), c.weather);
        EXPECT_EQ(S(47), 0.32f);
        EXPECT_EQ(S(48), 0.0f);
        std::filesystem::remove(dir / "zntrace3.txt");
    }
}

TEST_F(Load, ChangedLocationIsLookedUp) {
    record(3);
    S(1) = 0;  // no rate chosen yet: the location counts as changed
    S(4) = 94110;
    AADISK(*g, 6);
    // The table puts the zip code in zone 9.
    test::writeFile(dir / "zipcodes.sce",
                    "94110   SAN FRANCISCO               1    0       9      37.75      12\r\n");
    g = freshState();
    useScheme(3, false, 3);
    g->nflag(90) = true;
    REVISION(*g, 4);
    EXPECT_EQ(g->ceczone, 9);
    EXPECT_EQ(weatherFileNamed(test::readFile(dir / "zntrace3.txt")), "zone9.txh");
    EXPECT_EQ(S(47), 0.32f);
    EXPECT_EQ(S(48), 0.25f);
}

// At scheme 1's EPW site, the file is the one scheme 1's input file names,
// not the one scheme 2 held from wherever it was copied.
TEST_F(Load, SchemeTwoTakesTheLocationOfSchemeOne) {
    record(1);
    S(4) = -1;  // scheme 1 names an EPW file
    g->ClimateFileName = "site.epw";
    KEEP2(*g, 1);
    record(2);
    S(4) = 90210;
    AADISK(*g, 6);
    g = freshState();
    useScheme(2, false, 12);
    g->nflag(90) = true;
    g->ClimateFileName = "other.epw";
    REVISION(*g, 4);
    EXPECT_EQ(weatherFileNamed(test::readFile(dir / "zntrace2.txt")), "site.epw");
    EXPECT_EQ(g->ClimateFileName, "site.epw");
    EXPECT_EQ(S(4), 90210.0f);
}

TEST_F(Load, ResidentialBuildingTypeAndShades) {
    struct Case {
        float row7;
        int ntype;
        float row36, row36After;
    };
    const Case cases[] = {{1, 19, 0, 1},       {2, 18, -2, 1}, {3, 16, 3, 3},
                          {4, 17, 0.5f, 0.5f}, {5, 19, 1, 1},  {0, 19, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row7);
        g = freshState();
        record(3);
        S(7) = c.row7;
        S(36) = c.row36;
        saveAndLoad(3);
        EXPECT_EQ(g->ntype, c.ntype);
        EXPECT_EQ(S(36), c.row36After);
    }
    g = freshState();
    record(3);
    S(7) = 2;
    AADISK(*g, 6);
    g = freshState();
    useScheme(3, true, 12);
    REVISION(*g, 4);
    EXPECT_EQ(g->ntype, 7);  // the small-building edition keeps its type
}

TEST_F(Load, ZoneOutsideTheTablesLeavesTheCodeRows) {
    record(3);
    S(47) = 0.4f;
    S(48) = 0.3f;
    AADISK(*g, 6);
    g = freshState();
    useScheme(3, false, 0);
    REVISION(*g, 4);
    EXPECT_EQ(S(47), 0.4f);
    EXPECT_EQ(S(48), 0.3f);
}

TEST_F(Load, EveryTaskRepairsYearAndVentilation) {
    struct Case {
        float year, vent;
        float yearAfter, ventAfter;
    };
    const Case cases[] = {
        {0, -3, 2013, 1}, {100, 2, 2013, 1}, {101, 4, 101, 1}, {1990, 5, 1990, 5}, {2020, 1.5f, 2020, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << " " << c.vent);
        g = freshState();
        record(2);
        S(11) = c.year;
        S(25) = c.vent;
        REVISION(*g, 6);
        EXPECT_EQ(S(11), c.yearAfter);
        EXPECT_EQ(S(25), c.ventAfter);
    }
}

TEST_F(Load, TaskNumbersAndTheirTraceLines) {
    struct Case {
        int task;
        const char* line;
    };
    const Case cases[] = {{7, "REVISION task 0: Write out the following 164"},
                          {6, "REVISION Task 600: to Load ccStrategy(16) 4188"},
                          {5, "..calls AADISK(6) writes Strategy to Disk 3737"},
                          {4, "REVISION Task 400: Load Disk to Strategy 4013"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        g = freshState();
        record(3);
        g->nflag(90) = true;
        REVISION(*g, c.task);
        const std::string trace = test::readFile(dir / "zntrace3.txt");
        EXPECT_NE(trace.find(c.line), std::string::npos);
        EXPECT_NE(trace.find("DBG IN  : REVISION top"), std::string::npos);
        EXPECT_NE(trace.find("DBG OUT : REVISION nflag(7)=True"), std::string::npos);
        std::filesystem::remove(dir / "zntrace3.txt");
    }
}

TEST_F(Load, OtherTaskNumbersDecode) {
    record(3);
    S(18) = 2;
    g->COPHT = 0.5f;
    REVISION(*g, 7);
    EXPECT_EQ(g->COPHT, 0.72f);
}

TEST_F(Load, SaveWritesTheRecord) {
    record(4);
    S(18) = 5;
    REVISION(*g, 5);
    auto h = freshState();
    h->idnum1 = 4;
    AADISK(*h, -5);
    EXPECT_EQ(h->Strategy(18, 4), 5.0f);
}

TEST_F(Load, NoDesignColumnNoWork) {
    for (int scheme : {0, 10, 35}) {
        SCOPED_TRACE(scheme);
        g = freshState();
        g->idnum1 = scheme;
        g->COPHT = 0.5f;
        REVISION(*g, 2);
        REVISION(*g, 3);
        EXPECT_EQ(g->COPHT, 0.5f);
    }
}

}  // namespace
}  // namespace znk
