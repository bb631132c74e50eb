// What a run leaves of the design it read, and what it starts from. A run
// that takes the error end (status 6) zeroes its results and records why, and
// leaves every other value of the scheme as it found it: a second failing
// run writes the same files as the first, and the scheme's input file is the
// one the user left but for the flags that say how the run ended. A scheme
// input file of an older data version is read with a word on the console;
// one of a version this kernel cannot read is refused (status 4) with the
// project as it was. The sol-air temperatures a scheme stores, another
// place's after a move, are not what its next run starts from. The runs go through the kernel's entry in this
// process, in the formatted form, whose lines the README names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/FormattedLines.hpp"
#include "support/ProjectFixture.hpp"
#include "support/SameFiles.hpp"
#include "support/TempDir.hpp"
#include "support/ZoneWeatherFixture.hpp"

namespace znk {
namespace {

using test::Lines;

// Lines of the formatted scheme input file: flag k of 1-50 is line 704 + k,
// flag k of 51-90 line 1379 + k (flag 81, the location-changed flag, is line
// 1460); line 1510 an EPW site's weather file.
constexpr int flagLine(int k) { return k <= 50 ? 704 + k : 1379 + k; }
constexpr int kWeatherFileLine = 1510;
constexpr int kDataVersionLine = 22;

class DesignKept : public test::ZoneWeatherFixture {
protected:
    void SetUp() override {
        ZoneWeatherFixture::SetUp();
        g->readmode = 2;
        g->writemode = 2;
    }
    int run() {
        os.console.clear();
        return runKernel(os, args({"-rf", "-wf"}));
    }
    std::string console() const {
        std::string all;
        for (const std::string& l : os.console) all += l + "\n";
        return all;
    }
    // The project's files but the previous copy of the strategy file, which
    // holds what each run found, and the trace.
    Files outputs() const {
        Files f = snapshot();
        std::erase_if(f, [](const auto& e) { return e.first.ends_with(".bfr") || e.first.starts_with("zntrace"); });
        return f;
    }
    void setLine(const char* file, int line, const std::string& text) {
        Lines l(dir / file);
        l.line(line) = text;
        l.save();
    }
};

// Splits a formatted file into its lines.
std::vector<std::string> byLine(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// Lines of `file` that differ between two snapshots, outside `allowed`.
void expectSameLines(const test::FolderFiles& was, const test::FolderFiles& now, const std::string& file,
                     const std::set<int>& allowed) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(was.count(file) && now.count(file));
    const std::vector<std::string> a = byLine(was.at(file)), b = byLine(now.at(file));
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const int line = int(k) + 1;
        if (a[k] == b[k] || allowed.count(line)) continue;
        if (++differing <= 5) ADD_FAILURE() << "line " << line << ": " << a[k] << " -> " << b[k];
    }
    EXPECT_EQ(differing, 0);
}

struct Failure {
    const char* name;
    bool smallBuilding;
    void (*make)(const test::TempDir&);
    int scheme = 3;
};
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class FailedRun : public DesignKept, public ::testing::WithParamInterface<Failure> {};

// The scheme as a run that ended normally stores it, then the user's edit
// that makes the calculation fail: two runs take the error end; the second
// writes every file as the first, and the first leaves the design record and
// the scheme input as the user left them, but for the results the record
// holds (the net costs, rows 44-46, zeroed with every result) and the flags
// that say how the run ended (15, 51, 54, 67, 68, 80) with what the scheme
// input holds for the front end alone.
TEST_P(FailedRun, LeavesTheDesignAsItFoundIt) {
    const Failure& c = GetParam();
    const std::string input = "scheme" + std::to_string(c.scheme) + "f.dat";
    if (c.scheme == 1) {
        // The default project holds scheme 1's results in the binary form it
        // was written in: its first run stores the project formatted.
        g->readmode = g->writemode = 3;
        newProject(c.smallBuilding, 1);
        g->readmode = g->writemode = 2;
        ASSERT_EQ(runKernel(os, args({"-rb", "-wf"})), 0) << console();
    } else {
        newProject(c.smallBuilding, c.scheme);
        ASSERT_EQ(run(), 0) << console();
    }
    c.make(dir);
    const Files before = outputs();
    ASSERT_EQ(run(), 6) << console();
    const Files first = outputs();
    ASSERT_EQ(run(), 6) << console();
    const Files second = outputs();
    EXPECT_TRUE(test::sameFiles(first, second));

    std::set<int> outcome{flagLine(15), flagLine(51), flagLine(54), flagLine(67), flagLine(68), flagLine(80)};
    // What the file holds for the front end and no reader takes back (the
    // tariff's copy, lines 1495-1509, and the fuel and its prices, lines
    // 1511-1513) is written as every run writes it.
    for (int line = 1495; line <= 1513; ++line)
        if (line != kWeatherFileLine) outcome.insert(line);
    expectSameLines(before, first, input, outcome);
    expectSameLines(before, first, "stratf.dat",
                    {test::strategyLine(c.scheme, 44), test::strategyLine(c.scheme, 45),
                     test::strategyLine(c.scheme, 46)});
    EXPECT_EQ(byLine(first.at(input)).at(std::size_t(flagLine(51) - 1)), "F");
}

void epwWithoutName(const test::TempDir& d) {
    Lines input(d / "scheme3f.dat");
    input.line(kWeatherFileLine) = "            ";
    input.save();
}
// With the move asked for (the location-changed flag): the move stays asked
// for, since the run that would take it failed.
void epwNamingNoFile(const test::TempDir& d) {
    Lines input(d / "scheme3f.dat");
    input.line(kWeatherFileLine) = "NOSUCH.epw  ";
    input.line(flagLine(flag::LocationChanged)) = "T";
    input.save();
}
// Scheme 1, whose hourly schedules the run takes from its building type.
void schemeOneWeatherUnreadable(const test::TempDir& d) {
    Lines input(d / "scheme1f.dat");
    input.line(kWeatherFileLine) = "NOSUCH.epw  ";
    input.save();
}
// Neither none nor the optimum: the run takes the error end naming the row.
void solarWaterRowAtHalf(const test::TempDir& d) {
    Lines strategy(d / "stratf.dat");
    strategy.line(test::strategyLine(3, row::SolarWater)) = test::real(0.5);
    strategy.save();
}

INSTANTIATE_TEST_SUITE_P(
    ErrorEnd, FailedRun,
    ::testing::Values(Failure{"residential_EPW_site_without_a_file_name", false, epwWithoutName},
                      Failure{"small_building_EPW_site_naming_no_file", true, epwNamingNoFile},
                      Failure{"residential_solar_water_row_at_half", false, solarWaterRowAtHalf},
                      Failure{"small_building_scheme_1_without_weather", true, schemeOneWeatherUnreadable, 1}),
    [](const ::testing::TestParamInfo<Failure>& p) { return std::string(p.param.name); });

// Line 22 of the scheme input holds the data version, 5700 as this kernel
// writes it. 5200-5699 are older versions of the same layout, read with a
// console line that names the version; a number below 5200 is no data
// version of this layout, and one above 5700 a layout this kernel does not
// know: refused with status 4, the console naming line 22 and the number,
// and nothing written.
struct Version {
    int version;
    bool refused;
};
void PrintTo(const Version& c, std::ostream* os) { *os << c.version; }

class DataVersion : public DesignKept, public ::testing::WithParamInterface<Version> {};

TEST_P(DataVersion, IsSaidOrRefused) {
    const Version& c = GetParam();
    newProject(false, 3);
    ASSERT_EQ(run(), 0) << console();
    setLine("scheme3f.dat", kDataVersionLine, test::integer(c.version));
    const Files before = outputs();
    const int status = run();
    const std::string said = console();
    EXPECT_NE(said.find("line 22"), std::string::npos) << said;
    EXPECT_NE(said.find(" " + std::to_string(c.version) + ","), std::string::npos) << said;
    if (c.refused) {
        EXPECT_EQ(status, 4) << said;
        EXPECT_TRUE(test::sameFiles(before, outputs()));
    } else {
        // The site's weather file is among what the older version lacks: the
        // run may end in the error end, but reads the file.
        EXPECT_NE(status, 4) << said;
        EXPECT_NE(said.find("older"), std::string::npos) << said;
        EXPECT_EQ(byLine(outputs().at("scheme3f.dat")).at(kDataVersionLine - 1), test::integer(5700));
    }
}

INSTANTIATE_TEST_SUITE_P(Line22, DataVersion,
                         ::testing::Values(Version{5699, false}, Version{5200, false}, Version{0, true},
                                           Version{-1, true}, Version{5199, true}, Version{5701, true},
                                           Version{999999999, true}),
                         [](const auto& p) {
                             const int v = p.param.version;
                             return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
                         });

// The 120 sol-air temperatures a scheme's input file stores (lines 950-1069,
// hour by hour, five faces an hour) are what the run before left: at another
// place after a move. A run starts from this day's, whatever they hold: the
// office generated at zip code 95814 (command 243, then row 2 back to 0),
// given a building type whose walls and roof lag the sun by hours, runs its
// year from the stored lines as another place leaves them (150 F) as it runs
// from its own, every file alike.
class StoredSolAir : public test::ProjectFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        g->readmode = 2;
        g->writemode = 2;
    }
    int run() {
        os.console.clear();
        return runKernel(os, args({"-rf", "-wf"}));
    }
    void setLine(const char* file, int line, const std::string& text) {
        Lines l(dir / file);
        l.line(line) = text;
        l.save();
    }
    test::FolderFiles outputs() const {
        test::FolderFiles f = test::snapshotFolder(dir.path());
        std::erase_if(f, [](const auto& e) { return e.first.ends_with(".bfr") || e.first.starts_with("zntrace"); });
        return f;
    }
};

TEST_P(StoredSolAir, AreNotWhatARunStartsFrom) {
    namespace fs = std::filesystem;
    const fs::path shipped = test::shippedWeather();
    test::restoreFolder(dir.path(), {});
    ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gds", "-wf"})), kExitNormal);
    for (const char* name : {"zipcodes.sce", "zone12.txh"}) fs::copy_file(shipped / name, dir / name);
    setLine("stratf.dat", test::strategyLine(1, row::Location), test::real(95814));
    setLine("stratf.dat", test::strategyLine(1, row::Command), test::real(243));
    setLine("scheme1f.dat", 1426, test::real(7));
    ASSERT_EQ(run(), 0) << os.console.size();
    setLine("stratf.dat", test::strategyLine(1, row::Command), test::real(0));
    setLine("scheme1f.dat", 1426, test::real(GetParam()));
    const test::FolderFiles stored = test::snapshotFolder(dir.path());
    ASSERT_EQ(run(), 0);
    const test::FolderFiles own = outputs();

    test::restoreFolder(dir.path(), stored);
    {
        Lines input(dir / "scheme1f.dat");
        for (int line = 950; line <= 1069; ++line) input.line(line) = test::real(150);
        input.save();
    }
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(test::sameFiles(own, outputs()));
}

INSTANTIATE_TEST_SUITE_P(SmallBuildingYear, StoredSolAir, ::testing::Values(6, 9),
                         [](const ::testing::TestParamInfo<int>& p) { return "type_" + std::to_string(p.param); });

}  // namespace
}  // namespace znk
