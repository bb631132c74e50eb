// A combination of schemes made by hand in the formatted files, as the README
// shows: two zones of a generated building and the combination of both in a
// slot of its own, in each edition. A combination has no location, weather or
// simulation of its own: whatever place or weather file each member ran at,
// and however a member moved after the combination was made, the
// combination adds up the members' years and its run says nothing of a
// location.
#include <gtest/gtest.h>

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
#include "support/SameFiles.hpp"
#include "support/SharedData.hpp"
#include "support/StrategyRowInForm.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

const fs::path kShipped = test::shippedWeather();
const char* const kEpw = "CZ12SAC.epw";  // Sacramento's own weather, zone 12

// Places a member is moved to after the combination was made; 0 leaves it.
constexpr float kStays = 0, kPalmSprings = 92262, kZoneFifteen = 15, kOnEpw = -1;

using test::Lines;
using test::strategyLine;

// Row r (up to 48) of column N of the results table in summaryf.dat.
int summaryLine(int column, int r) { return 474 + 48 * (column - 1) + r; }

using test::integer;
using test::real;

// How a member's last run ended.
enum class LastRun { EndedNormally, NoWeatherFile, LessThanOneModule, Never };

class CombinationRun : public test::KernelFixture {
protected:
    static constexpr int kFirst = 3, kLast = 4, kSlot = 5;

    std::vector<std::string> args() const { return {dir.str(), dir.str(), dir.str(), "-rf", "-wf"}; }
    int run() {
        os.console.clear();
        return runKernel(os, args());
    }
    void setRow(int scheme, int r, const std::string& text) {
        Lines strategy(dir / "stratf.dat");
        strategy.line(strategyLine(scheme, r)) = text;
        strategy.save();
    }
    void setSummary(int line, const std::string& text) {
        Lines summary(dir / "summaryf.dat");
        summary.line(line) = text;
        summary.save();
    }
    void setInput(int scheme, int line, const std::string& text) {
        Lines input(dir / ("scheme" + std::to_string(scheme) + "f.dat"));
        input.line(line) = text;
        input.save();
    }
    void makeCurrent(int scheme) { setSummary(4, integer(scheme)); }
    void copyScheme(int from, int to) { test::copySchemeFormatted(dir.path(), from, to); }
    // The scheme moved as the front end moves it: row 4, the
    // location-changed flag and, for an EPW file, its name.
    void move(int scheme, float location) {
        setRow(scheme, 4, real(location));
        setInput(scheme, 1460, "T");
        if (location < 0) setInput(scheme, 1510, std::string(kEpw) + std::string(12 - std::string(kEpw).size(), ' '));
    }
    std::unique_ptr<RunState> stored() {
        auto s = freshState();
        s->readmode = s->writemode = 2;
        AADISK(*s, -1);
        AADISK(*s, -5);
        return s;
    }

    // The Sacramento building of the README in the edition: scheme 1
    // generated at 95814, then zones 3 and 4 (copies of it, each run as the
    // current scheme) and their combination 34 in slot 5, run once. Made once
    // for all tests of the build, each test taking a copy.
    void makeCombination(const char* edition) {
        g->readmode = g->writemode = 2;
        ASSERT_TRUE(test::cachedProject(std::string("CombinationRun.combination") + edition, dir.path(),
                                        [&] { makeCombinationAnew(edition); }));
    }
    void makeCombinationAnew(const char* edition) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(runKernel(os, {dir.str(), dir.str(), dir.str(), edition, "-wf"}), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone12.txh", "zone15.txh"})
            fs::copy_file(kShipped / name, dir / name);
        fs::path epw;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + kEpw, epw));
        fs::copy_file(epw, dir / kEpw);
        if (std::string(edition) == "-gds") setInput(1, 1426, real(7));  // an office
        setRow(1, 2, real(243));
        setRow(1, 4, real(95814));
        ASSERT_EQ(run(), kExitNormal);
        setRow(1, 2, real(0));
        const float area = stored()->Sumary(sum::FloorArea, 1);
        ASSERT_GT(area, 0.0f);
        for (int zone : {kFirst, kLast}) {
            copyScheme(1, zone);
            setRow(zone, 26, real(1));
            setSummary(summaryLine(zone + 9, 1), real(2 * area));
            makeCurrent(zone);
            ASSERT_EQ(run(), kExitNormal);
        }
        copyScheme(kLast, kSlot);
        setRow(kSlot, 26, real(2));
        Lines master(dir / "master.dir");
        master.line(9 + kSlot) = "        34  ZONES 3 AND 4";
        master.save();
        setSummary(summaryLine(kSlot + 9, 1), real(2 * area));
        makeCurrent(kSlot);
        ASSERT_EQ(run(), kExitNormal);
        ASSERT_GT(stored()->Sumary(sum::ElectricCost, kSlot), 0.0f);
    }

    // A member's last run left it without a year: it ran and took the error
    // end (exit 6), which zeroed its results, or its files are a new
    // project's, which no run has simulated.
    void breakLastRun(int scheme, LastRun how, const char* edition) {
        switch (how) {
        case LastRun::EndedNormally: return;
        case LastRun::NoWeatherFile:
            move(scheme, kOnEpw);
            setInput(scheme, 1510, "NOSUCH.epw  ");
            break;
        case LastRun::LessThanOneModule:
            setRow(scheme, 50, real(0.5f));
            setInput(scheme, 1708, real(0.5f));
            break;
        case LastRun::Never: {
            test::TempDir fresh;
            ASSERT_EQ(runKernel(os, {fresh.str(), fresh.str(), fresh.str(), edition, "-wf"}), kExitNormal);
            const std::string n = std::to_string(scheme);
            for (const char* kind : {"f.dat", "f.het"})
                fs::copy_file(fresh.path() / (std::string("scheme1") + kind), dir / ("scheme" + n + kind),
                              fs::copy_options::overwrite_existing);
            return;
        }
        }
        makeCurrent(scheme);
        ASSERT_EQ(run(), kExitErrorEnd) << ::testing::PrintToString(os.console);
        makeCurrent(kSlot);
    }
    // What the user mends before running the member again.
    void mend(int scheme, LastRun how) {
        if (how == LastRun::NoWeatherFile) move(scheme, kOnEpw);
        // A new project's results hold its own place: the member takes its
        // design's, as a move does.
        if (how == LastRun::Never) setInput(scheme, 1460, "T");
        if (how == LastRun::LessThanOneModule) {
            setRow(scheme, 50, real(0));
            setInput(scheme, 1708, real(0));
        }
    }

    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.path()))
            files[e.path().filename().string()] = readFile(e.path());
        return files;
    }
    // The scheme directory put back as a snapshot found it.
    void restore(const std::map<std::string, std::string>& files) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        for (const auto& [name, bytes] : files) writeFile(dir / name, bytes);
    }
};

TEST_F(CombinationRun, AddsUpItsMembersYearsWhereverEachRan) {
    struct Case {
        const char* name;
        float first, last;  // where zones 3 and 4 move after the combination was made
    };
    const Case cases[] = {
        {"members unmoved, at zip code 95814", kStays, kStays},
        {"the last member moved to zip code 92262", kStays, kPalmSprings},
        {"the last member moved to climate zone 15 by its number", kStays, kZoneFifteen},
        {"the last member moved to an EPW file", kStays, kOnEpw},
        {"the first member on an EPW file, the last at zip code 92262", kOnEpw, kPalmSprings},
        {"both members on the EPW file", kOnEpw, kOnEpw},
    };
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeCombination(edition);
        if (HasFatalFailure()) return;
        const auto made = snapshot();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            restore(made);
            for (auto [zone, place] : {std::pair{kFirst, c.first}, std::pair{kLast, c.last}}) {
                if (place == kStays) continue;
                move(zone, place);
                makeCurrent(zone);
                ASSERT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
            }
            const auto zones = stored();
            makeCurrent(kSlot);
            EXPECT_EQ(run(), kExitNormal);
            // A combination has no location to tell of, nor weather to fail.
            for (const std::string& line : os.console) EXPECT_NE(line.rfind("ZNK:", 0), 0u) << line;
            const auto combination = stored();
            for (int r : {sum::ElectricityKWh, sum::GrossFuel, sum::HeatingOutput}) {
                const float members = zones->Sumary(r, kFirst) + zones->Sumary(r, kLast);
                ASSERT_NE(members, 0.0f) << "results row " << r;
                EXPECT_NEAR(combination->Sumary(r, kSlot), members, 1e-5f * std::abs(members)) << "results row " << r;
            }
            EXPECT_GT(combination->Sumary(sum::ElectricCost, kSlot), 0.0f);
            EXPECT_GT(combination->Sumary(sum::FuelCost, kSlot), 0.0f);
        }
    }
}

// A combination made by mistake is refused before anything is written,
// naming what is wrong and what to do.
TEST_F(CombinationRun, MadeByMistakeIsRefusedNamingWhatIsWrong) {
    struct Case {
        const char* name;
        const char* entry;    // line 9 + 5 of master.dir
        const char* removed;  // a member's file, or nothing
        std::vector<std::string> said;
        int twelveDays = 0;         // a member last run for twelve typical days
        bool otherCombination = false;  // scheme 6 a combination of 3 and 4 as well
        int failed = 0;                 // a member whose last run did not end normally
        LastRun how = LastRun::EndedNormally;
    };
    const std::string member = "a member must be a single scheme";
    const auto noYear = [](int scheme) {
        const std::string n = std::to_string(scheme);
        return std::vector<std::string>{
            "ZNK: scheme " + n + ", a member of the combination of schemes 3, 4 in scheme 5, holds no year to add up",
            "(its input file scheme" + n + "f.dat records no run that ended normally)",
            "run scheme " + n + " as the current scheme until it ends normally over a whole year, then the combination"};
    };
    const Case cases[] = {
        {"a code naming scheme 6, which was never made",
         "       346  ZONES 3, 4 AND 6",
         nullptr,
         {"scheme6f.dat is missing",
          "input file of scheme 6, a member of the combination of schemes 3, 4, 6 in scheme 5",
          "(code 346 in line 14 of master.dir)"}},
        {"a member without its results file",
         "        34  ZONES 3 AND 4",
         "scheme4f.het",
         {"scheme4f.het is missing",
          "results file of scheme 4, a member of the combination of schemes 3, 4 in scheme 5"}},
        {"an entry without a code", "", nullptr, {"master.dir", "scheme 5 is a combination of schemes", "line 14"}},
        {"an entry of code 0",
         "         0  ZONES",
         nullptr,
         {"master.dir", "scheme 5 is a combination of schemes", "line 14"}},
        // Its own last results would be added to themselves, more at each run.
        {"a code naming the combination's own slot",
         "        35  ZONES 3 AND 5",
         nullptr,
         {"master.dir", "line 14", "code 35", "digit 5", "the combination itself", member}},
        {"a code of the slot alone",
         "         5  ZONE 5",
         nullptr,
         {"master.dir", "line 14", "code 5", "digit 5", "the combination itself", member}},
        {"a code naming another combination",
         "       346  ZONES 3, 4 AND 6",
         nullptr,
         {"master.dir", "line 14", "code 346", "digit 6", "itself a combination", member},
         0,
         true},
        {"a repeated digit",
         "       334  ZONES 3, 3 AND 4",
         nullptr,
         {"master.dir", "line 14", "code 334", "digit 3", "again", member}},
        {"a repeated digit out of order",
         "       343  ZONES 3, 4 AND 3",
         nullptr,
         {"master.dir", "line 14", "code 343", "digit 3", "again", member}},
        {"one member repeated nine times",
         " 333333333  ZONE 3",
         nullptr,
         {"master.dir", "line 14", "code 333333333", "digit 3", "again", member}},
        {"the first member last run for twelve days",
         "        34  ZONES 3 AND 4",
         nullptr,
         {"ZNK: scheme 3, a member of the combination of schemes 3, 4 in scheme 5", "twelve typical days",
          "run scheme 3 as a year", "scheme3f.dat"},
         kFirst},
        {"the last member last run for twelve days",
         "        34  ZONES 3 AND 4",
         nullptr,
         {"ZNK: scheme 4, a member of the combination of schemes 3, 4 in scheme 5", "twelve typical days",
          "run scheme 4 as a year", "scheme4f.dat"},
         kLast},
        // Its run's error end left results of zeros: added in, they would pass
        // for a smaller building.
        {"the first member's last run found no weather file",
         "        34  ZONES 3 AND 4", nullptr, noYear(kFirst), 0, false, kFirst, LastRun::NoWeatherFile},
        {"the last member's last run failed in its photovoltaic model",
         "        34  ZONES 3 AND 4", nullptr, noYear(kLast), 0, false, kLast, LastRun::LessThanOneModule},
        {"a member of a new project's files, never run",
         "        34  ZONES 3 AND 4", nullptr, noYear(kLast), 0, false, kLast, LastRun::Never},
    };
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeCombination(edition);
        if (HasFatalFailure()) return;
        const auto made = snapshot();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            restore(made);
            Lines master(dir / "master.dir");
            master.line(9 + kSlot) = c.entry;
            if (c.otherCombination) master.line(9 + 6) = "        34  ZONES 3 AND 4 AGAIN";
            master.save();
            if (c.otherCombination) copyScheme(kSlot, 6);
            if (c.removed) fs::remove(dir / c.removed);
            if (c.twelveDays) {
                // From January 6th, run as the current scheme.
                setInput(c.twelveDays, 1147, integer(1));
                setInput(c.twelveDays, 1148, integer(6));
                makeCurrent(c.twelveDays);
                ASSERT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
                makeCurrent(kSlot);
            }
            if (c.failed) {
                breakLastRun(c.failed, c.how, edition);
                if (HasFatalFailure()) return;
            }
            const auto before = snapshot();
            // Refused alike however often it is run: nothing is written.
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(time);
                EXPECT_EQ(run(), kExitDamaged);
                EXPECT_TRUE(test::sameFiles(before, snapshot())) << "nothing written";
                ASSERT_FALSE(os.console.empty());
                for (const std::string& part : c.said)
                    EXPECT_NE(os.console.back().find(part), std::string::npos) << part << "\n" << os.console.back();
            }
            if (c.failed) {
                // As the refusal says: the member run until it ends normally,
                // then the combination, which adds it up. A new project's
                // design in the small-building edition names no building type:
                // a whole year of no electricity, added like any other.
                mend(c.failed, c.how);
                makeCurrent(c.failed);
                ASSERT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
                makeCurrent(kSlot);
                EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
                const auto added = stored();
                for (int r : {sum::ElectricityKWh, sum::GrossFuel}) {
                    const float members = added->Sumary(r, kFirst) + added->Sumary(r, kLast);
                    ASSERT_GT(members, 0.0f) << "results row " << r;
                    EXPECT_NEAR(added->Sumary(r, kSlot), members, 1e-5f * members) << "results row " << r;
                }
            }
        }
    }
}

// The digits of a code are its members in any order; a zero digit names none.
// Each adds the same two members, once each, and says which it added.
TEST_F(CombinationRun, AddsEachMemberOnceWhateverTheOrderOfItsDigits) {
    const char* const entries[] = {"        34  ZONES 3 AND 4", "        43  ZONES 4 AND 3", "       304  ZONES 3 AND 4",
                                   "      3040  ZONES 3 AND 4"};
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeCombination(edition);
        if (HasFatalFailure()) return;
        const auto zones = stored();
        for (const char* entry : entries) {
            SCOPED_TRACE(entry);
            Lines master(dir / "master.dir");
            master.line(9 + kSlot) = entry;
            master.save();
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(time);
                EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
                bool told = false;
                for (const std::string& line : os.console)
                    told = told || line.find("Scheme 5 adds up schemes 3, 4") != std::string::npos;
                EXPECT_TRUE(told) << ::testing::PrintToString(os.console);
                const auto combination = stored();
                for (int r : {sum::ElectricityKWh, sum::GrossFuel}) {
                    const float members = zones->Sumary(r, kFirst) + zones->Sumary(r, kLast);
                    EXPECT_NEAR(combination->Sumary(r, kSlot), members, 1e-5f * std::abs(members)) << "row " << r;
                }
            }
        }
    }
}

// Members whose building floor area is not recorded give the combination
// none: its first run ends as every later one does, never with a year of
// zeros reported as success.
// The library commands that load a combination read its members again after
// the run's own reading; the console names the members it adds up once.
TEST_F(CombinationRun, TheLoadCommandsSayOnceWhatTheCombinationAddsUp) {
    makeCombination("-gd");
    if (HasFatalFailure()) return;
    for (int command : {203, 213, 214}) {
        SCOPED_TRACE(command);
        setRow(kSlot, 2, real(command));
        EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
        int told = 0;
        for (const std::string& line : os.console)
            told += line.find("Scheme 5 adds up schemes 3, 4") != std::string::npos;
        EXPECT_EQ(told, 1) << ::testing::PrintToString(os.console);
    }
}

// A library command that ends on the combination stores it as the
// combination's own next run stores it again; and the unformatted form,
// whose results hold the hourly loads alone, cannot keep a combination: a
// run writing one in it is refused before anything is written, so that no
// run ending normally leaves a combination the next run cannot form.
TEST_F(CombinationRun, IsStoredAsItsNextRunReadsIt) {
    makeCombination("-gd");
    if (HasFatalFailure()) return;
    const auto files = [&] {
        std::map<std::string, std::string> kept;
        for (const auto& [name, bytes] : test::snapshotFolder(dir.path()))
            if (name.rfind("zntrace", 0) != 0 && !name.ends_with(".bfr")) kept[name] = bytes;
        return kept;
    };
    const std::map<std::string, std::string> made = test::snapshotFolder(dir.path());
    struct Case {
        int command;
        int current;  // the scheme holding the command in design row 2
        int named;    // line 5 of the summary file
    };
    // 201 copies the combination into slot 9; 209 and 215 name it.
    for (const Case c : {Case{201, kSlot, 9}, Case{209, 1, kSlot}, Case{215, 1, kSlot}}) {
        SCOPED_TRACE(c.command);
        restore(made);
        setRow(c.current, 2, real(c.command));
        makeCurrent(c.current);
        setSummary(5, integer(c.named));
        ASSERT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
        const auto first = files();
        ASSERT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
        EXPECT_TRUE(test::sameFiles(first, files()));
    }

    restore(made);
    os.console.clear();
    EXPECT_EQ(runKernel(os, {dir.str(), dir.str(), dir.str(), "-rf", "-wu"}), kExitDamaged);
    EXPECT_TRUE(test::sameFiles(made, test::snapshotFolder(dir.path())));
    bool said = false;
    for (const std::string& line : os.console)
        said = said || line.find("the unformatted form (-wu) cannot keep a combination") != std::string::npos;
    EXPECT_TRUE(said) << ::testing::PrintToString(os.console);
    // The binary form keeps it, members included.
    EXPECT_EQ(runKernel(os, {dir.str(), dir.str(), dir.str(), "-rf", "-wb"}), kExitNormal);
    EXPECT_EQ(runKernel(os, {dir.str(), dir.str(), dir.str(), "-rb", "-wb"}), kExitNormal);
}

TEST_F(CombinationRun, MembersWithoutFloorAreaEndInTheErrorEndEveryRun) {
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeCombination(edition);
        if (HasFatalFailure()) return;
        for (int zone : {kFirst, kLast}) setSummary(summaryLine(zone + 9, 1), real(0));
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            EXPECT_EQ(run(), kExitErrorEnd);
            ASSERT_FALSE(os.console.empty());
            EXPECT_NE(os.console.back().find("scheme 5: the building has no floor area"), std::string::npos)
                << os.console.back();
            EXPECT_EQ(stored()->Sumary(sum::ElectricityKWh, kSlot), 0.0f);
        }
    }
}

// The combination's reports and results name no place made of pieces of two:
// the reports say its members are each at their own place, and its results
// hold the place (zip code and climate zone) of the member read last, whose
// rates they hold; its own row 4 stays as entered.
TEST_F(CombinationRun, NamesNoPlaceMadeOfTwo) {
    struct Case {
        const char* name;
        float last;  // where zone 4 moves after the combination was made
        float zip;
        int zone;  // Sacramento is in climate zone 12, Palm Springs in 15
    };
    const Case cases[] = {
        {"members unmoved", kStays, 95814, 12},
        {"the last member moved to Palm Springs", kPalmSprings, 92262, 15},
    };
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeCombination(edition);
        if (HasFatalFailure()) return;
        const auto made = snapshot();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            restore(made);
            if (c.last != kStays) {
                move(kLast, c.last);
                makeCurrent(kLast);
                ASSERT_EQ(run(), kExitNormal);
            }
            makeCurrent(kSlot);
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(time);
                ASSERT_EQ(run(), kExitNormal);
                const std::string csv = Lines(dir / "scheme5.csv").line(4);
                EXPECT_NE(csv.find("schemes 3, 4 added up, each at its own place"), std::string::npos) << csv;
                for (const char* place : {"SACRAMENTO", "PALM SPRINGS", "Latitude", "Longitude"})
                    EXPECT_EQ(csv.find(place), std::string::npos) << csv;
                if (fs::exists(dir / "scheme5.txt")) {
                    const std::string report = readFile(dir / "scheme5.txt");
                    EXPECT_NE(report.find("schemes 3, 4 added up, each at its own place"), std::string::npos);
                    for (const char* place : {"SACRAMENTO", "PALM SPRINGS"})
                        EXPECT_EQ(report.find(place), std::string::npos) << place;
                }
                auto results = stored();
                EXPECT_EQ(results->Strategy(row::Location, kSlot), 95814.0f) << "row 4 as entered";
                // The combination's own results file, read as a scheme's.
                results->idnum1 = kSlot;
                results->Strategy(row::CombinationMarker, kSlot) = 1;
                FIND1(*results);
                EXPECT_EQ(results->zipcode, c.zip);
                EXPECT_EQ(results->ceczone, c.zone);
            }
        }
    }
}

}  // namespace
}  // namespace znk
