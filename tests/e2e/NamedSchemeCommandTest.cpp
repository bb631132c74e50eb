// Library commands that name a scheme other than the current one, as a user
// gives them in the formatted files: the month omission (209), which makes
// the named scheme current and runs it, must store that scheme's own year,
// the one a plain run of it gives, wherever the scheme that held the command
// is; and the copy (201) tells of a replaced design only where there was one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/CachedProject.hpp"
#include "support/FormattedLines.hpp"
#include "support/KernelFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::readFile;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();
const char* const kEpw = "CZ12SAC.epw";  // Sacramento's own weather, zone 12

constexpr float kStays = 0, kSacramento = 95814, kPalmSprings = 92262, kOnEpw = -1;

using test::integer;
using test::real;

using Year = std::vector<float>;
using Files = std::map<std::string, std::string>;

class NamedSchemeCommand : public test::KernelFixture {
protected:
    int run() {
        os.console.clear();
        return runKernel(os, {dir.str(), dir.str(), dir.str(), "-rf", "-wf"});
    }
    void setLine(const std::string& file, int line, const std::string& text) {
        Lines l(dir / file);
        l.line(line) = text;
        l.save();
    }
    void setRow(int scheme, int r, float v) { setLine("stratf.dat", strategyLine(scheme, r), real(v)); }
    void makeCurrent(int scheme) { setLine("summaryf.dat", 4, integer(scheme)); }
    int current() { return std::stoi(Lines(dir / "summaryf.dat").line(4)); }
    // The scheme moved as the front end moves it: row 4, the
    // location-changed flag and, for an EPW file, its name.
    void move(int scheme, float location) {
        const std::string input = "scheme" + std::to_string(scheme) + "f.dat";
        setRow(scheme, row::Location, location);
        setLine(input, 1460, "T");
        if (location < 0) setLine(input, 1510, std::string(kEpw) + std::string(12 - std::string(kEpw).size(), ' '));
    }
    // The residential house (or, small, the office) generated at 95814 in
    // scheme 1, then (command back at 0) copied into scheme 3 with a name of
    // its own; scheme 1 is current. Made once for all tests of the build,
    // each test taking a copy.
    void newHouse(bool small = false) {
        g->readmode = g->writemode = 2;
        ASSERT_TRUE(test::cachedProject(std::string("NamedSchemeCommand.house-") + (small ? "gds" : "gd"), dir.path(),
                                        [&] { newHouseAnew(small); }));
    }
    void newHouseAnew(bool small) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(runKernel(os, {dir.str(), dir.str(), dir.str(), small ? "-gds" : "-gd", "-wf"}), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone12.txh", "zone15.txh"})
            fs::copy_file(kShipped / name, dir / name);
        fs::path epw;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + kEpw, epw));
        fs::copy_file(epw, dir / kEpw);
        if (small) setLine("scheme1f.dat", 1426, real(7));  // an office
        setRow(1, row::Command, 243);
        setRow(1, row::Location, kSacramento);
        ASSERT_EQ(run(), kExitNormal);
        setRow(1, row::Command, 0);
        Lines strategy(dir / "stratf.dat");
        for (int r = 1; r <= 310; ++r) strategy.line(strategyLine(3, r)) = strategy.line(strategyLine(1, r));
        strategy.save();
        for (const char* kind : {"f.dat", "f.het"})
            fs::copy_file(dir / ("scheme1" + std::string(kind)), dir / ("scheme3" + std::string(kind)));
        if (small) fs::copy_file(dir / "schedule1.dat", dir / "schedule3.dat");
        setLine("master.dir", 3, " 0  THIRD HOUSE");
    }
    Files snapshot() const { return test::snapshotFolder(dir.path()); }
    void restore(const Files& f) { test::restoreFolder(dir.path(), f); }
    // The year the summary file holds for the scheme, every row of its column.
    Year stored(int scheme) {
        auto s = freshState();
        s->readmode = s->writemode = 2;
        AADISK(*s, -1);
        Year y;
        for (int r = sum::First; r <= sum::Last; ++r) y.push_back(s->Sumary(r, scheme));
        return y;
    }
    int said(const std::string& part) const {
        return int(std::count_if(os.console.begin(), os.console.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

void expectSameYear(const Year& got, const Year& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "results row " << i + 1;
}

// Scheme 1 current with 209 in its row 2 and scheme 3 on line 5 of the
// summary: scheme 3 becomes current and is run, and the year stored for it
// is the one its own plain run stores, wherever either scheme is. The
// command stays in scheme 1's row (the command row of the scheme current
// at the end is the one used up): the next run of the unchanged project runs
// scheme 3 as it stands, and making scheme 1 current again gives the
// command again, with the same years stored.
TEST_F(NamedSchemeCommand, MonthOmissionStoresTheNamedSchemesOwnYear) {
    struct Case {
        const char* name;
        float schemeOne, schemeThree;  // where each is moved to before the command
        bool small = false;            // the small-building office
    };
    const Case cases[] = {
        {"scheme 3 moved to another zip code", kStays, kPalmSprings},
        {"scheme 3 moved onto an EPW file", kStays, kOnEpw},
        {"scheme 1 on an EPW file, scheme 3 at its zip code", kOnEpw, kStays},
        {"scheme 1 on an EPW file, scheme 3 moved to another zip code", kOnEpw, kPalmSprings},
        {"the office, scheme 3 moved to another zip code", kStays, kPalmSprings, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newHouse(c.small);
        if (c.schemeOne != kStays) {
            move(1, c.schemeOne);
            ASSERT_EQ(run(), kExitNormal);
        }
        if (c.schemeThree != kStays) move(3, c.schemeThree);
        const Files before = snapshot();
        const Year schemeOne = stored(1);

        makeCurrent(3);
        ASSERT_EQ(run(), kExitNormal);
        const Year own = stored(3);
        ASSERT_GT(own[sum::ElectricityKWh - 1], 0.0f);
        ASSERT_GT(own[sum::ElectricCost - 1], 0.0f);

        restore(before);
        setRow(1, row::Command, 209);
        setLine("summaryf.dat", 5, integer(3));
        for (int k = 1; k <= 2; ++k) {
            SCOPED_TRACE("run " + std::to_string(k) + " with scheme 1 current and 209 in its row 2");
            if (k == 2) makeCurrent(1);
            EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
            EXPECT_EQ(said("the library command 209 (omit months) was not carried out"), 1)
                << ::testing::PrintToString(os.console);
            EXPECT_EQ(said("ZNK: scheme 3: the library command 209 (omit months) was not carried out: a run of the "
                           "kernel simulates every month of the year; scheme 3, which line 5 of the summary file "
                           "names, is now the current scheme and is simulated as it stands (the command stays in "
                           "design row 2 of scheme 1)"),
                      1);
            EXPECT_EQ(current(), 3);
            expectSameYear(stored(3), own);
            expectSameYear(stored(1), schemeOne);
            EXPECT_EQ(std::stof(Lines(dir / "stratf.dat").line(strategyLine(1, row::Command))), 209.0f);

            SCOPED_TRACE("then a run of the unchanged project");
            EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
            EXPECT_EQ(said("209"), 0);
            expectSameYear(stored(3), own);
        }
    }
}

// A copy (201) into scheme 2 tells of the design it replaces only where the
// slot held one: its own files or a name. Scheme 2 of a project whose
// scheme 1 generated its house holds neither (the generation writes some
// rows of scheme 2's design record, which make no design); a second copy
// replaces the first one's files.
TEST_F(NamedSchemeCommand, CopyTellsOfAReplacedDesignOnlyWhereTheSlotHeldOne) {
    struct Case {
        const char* name;
        bool copiedBefore;     // scheme 2 has the files of an earlier copy
        const char* schemeTwo; // its line of master.dir
        std::string said;      // empty: nothing replaced
    };
    const std::string replaced = "ZNK: command 201 copied scheme 1 into scheme 2, replacing the design scheme 2 held";
    const Case cases[] = {
        {"scheme 2 without files or a name", false, " 0", ""},
        {"scheme 2 with the files of an earlier copy", true, " 0", replaced + " (it has no name in master.dir)"},
        {"scheme 2 with its files and a name", true, " 0  SECOND HOUSE",
         replaced + " (\"SECOND HOUSE\", a name it keeps: line 2 of master.dir)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newHouse();
        ASSERT_FALSE(fs::exists(dir / "scheme2f.dat"));
        ASSERT_FALSE(fs::exists(dir / "scheme2f.het"));
        setRow(1, row::Command, 201);
        setLine("summaryf.dat", 5, integer(2));
        if (c.copiedBefore) {
            ASSERT_EQ(run(), kExitNormal);
            ASSERT_TRUE(fs::exists(dir / "scheme2f.dat"));
            makeCurrent(1);  // scheme 1 still holds the command
        }
        setLine("master.dir", 2, c.schemeTwo);
        EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
        EXPECT_EQ(current(), 2);
        EXPECT_EQ(said("replacing the design"), c.said.empty() ? 0 : 1) << ::testing::PrintToString(os.console);
        if (!c.said.empty()) {
            EXPECT_EQ(std::count(os.console.begin(), os.console.end(), c.said), 1);
        }
    }
}

}  // namespace
}  // namespace znk
