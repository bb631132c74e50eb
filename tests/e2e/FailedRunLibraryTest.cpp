// A run that carries out a library command and then fails: what it leaves
// must bring the next run, once the cause is mended, to what the same edit
// gives on sound data (a move still asked for is made afresh, never taken
// for made); the scheme that held the command keeps its record as read; the
// reports of a failed run say that it failed and name no weather it did not
// read; and the copy of the strategy file keeps the records as the run found
// them. Each path is compared with the same edit run on sound data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/FormattedLines.hpp"
#include "support/CachedProject.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SameFiles.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = test::shippedWeather();
constexpr const char* kEpw = "CZ10.epw";

struct Form {
    const char* name;
    int mode;
    const char* read;
    const char* write;
};
const Form kFormatted{"Formatted", 2, "-rf", "-wf"};
const Form kBinary{"Binary", 3, "-rb", "-wb"};
const Form kUnformatted{"Unformatted", 1, "-ru", "-wu"};

// Where a scheme is sent: row 4, whether the location-changed flag is set,
// the EPW file for row 4 at -1, and the weather file that place is run on.
struct Place {
    float location;
    bool flag;
    const char* epw;
    const char* weather;
};
const Place kSanDiego{92101, true, nullptr, "zone7.txh"};
const Place kZone16{16, true, nullptr, "zone16.txh"};
const Place kEpwSite{-1, false, kEpw, kEpw};

class FailedRunLibrary : public test::ProjectLinesFixture {
protected:
    using Files = test::FolderSnapshot;

    // A new project of the edition, written in the form: scheme 1 generated
    // at Sacramento's zip code (the office, type 7, in the small-building
    // edition), copied by the library into scheme 3 and into scheme 5, each
    // named, scheme 3 current; beside it the zip table and the weather files
    // of Sacramento and of the places the cases move to.
    void base(bool small, const Form& f) {
        form = f;
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({small ? "-gds" : "-gd", "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone12.txh", "zone7.txh", "zone16.txh"})
            fs::copy_file(kShipped / name, dir / name);
        fs::path epw;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/zones/") + kEpw, epw));
        fs::copy_file(epw, dir / kEpw);
        if (small) setLine("scheme1f.dat", 1426, test::real(7));
        setRow(1, 4, test::real(95814));
        setRow(1, 2, test::real(243));
        ASSERT_EQ(runAs(kFormatted), kExitNormal) << console();
        for (int to : {3, 5}) {
            setRow(1, 2, test::real(201));
            setLine("summaryf.dat", 4, test::integer(1));
            setLine("summaryf.dat", 5, test::integer(to));
            ASSERT_EQ(runAs(kFormatted), kExitNormal) << console();
            setRow(1, 2, test::real(0));
            setLine("master.dir", to, " 0  SCHEME " + std::to_string(to));
        }
        setLine("summaryf.dat", 5, test::integer(0));
        // Each scheme run once, written in the form under test.
        for (int current : {1, 5, 3}) {
            setLine("summaryf.dat", 4, test::integer(current));
            ASSERT_EQ(runKernel(os, args({"-rf", form.write})), kExitNormal) << console();
        }
    }

    int run() { return runAs(form); }
    int runAs(const Form& f) {
        os.console.clear();
        return runKernel(os, args({f.read, f.write}));
    }

    // Scheme `scheme`'s design record, input and results read in the form,
    // changed as the front end changes them, and written back with the
    // summary, whose current scheme stays unless `current` names another.
    void edit(int scheme, const std::function<void(RunState&)>& change, int current = 0) {
        auto s = freshState();
        s->readmode = s->writemode = form.mode;
        AADISK(*s, -1);
        if (current == 0) current = s->idnum1;
        AADISK(*s, -5);
        s->idnum1 = scheme;
        FIND2(*s);
        s->nflag(flag::LocationChanged) = s->saved.moveAsked;  // as the file holds it
        FIND1(*s);
        s->idnum1 = scheme;
        change(*s);
        s->nflag(flag::KernelRanOk) = true;
        s->nflag(flag::ClimateRanOk) = true;
        KEEP1(*s);
        KEEP2(*s, 2);
        s->idnum1 = current;
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
    // The user's command in scheme 3's row 2, and line 5 of the summary.
    void command(int code, int named) {
        edit(3, [&](RunState& s) {
            s.Strategy(row::Command, 3) = float(code);
            s.idnum2 = named;
        });
    }
    void sendTo(int scheme, const Place& p) {
        edit(scheme, [&](RunState& s) {
            s.Strategy(row::Location, scheme) = p.location;
            s.nflag(flag::LocationChanged) = p.flag;
            if (p.epw) s.ClimateFileName = p.epw;
        });
    }

    // Every file a run leaves, but for the trace and the copy of the
    // strategy file (the records as each run found them).
    Files stored() const {
        Files f = test::snapshotFolder(dir.path());
        std::erase_if(f, [](const auto& e) { return e.first.ends_with(".bfr") || e.first.starts_with("zntrace"); });
        return f;
    }
    Files snapshot() const { return test::snapshotFolder(dir.path()); }
    void restore(const Files& f) { test::restoreFolder(dir.path(), f); }

    // The scheme's summary column as the next run reads it.
    std::vector<float> column(int scheme) {
        auto s = freshState();
        s->readmode = form.mode;
        AADISK(*s, -1);
        std::vector<float> c;
        for (int r = 1; r <= 80; ++r) c.push_back(s->Sumary(r, scheme));
        return c;
    }
    // The design record's row of every scheme as the next run reads it.
    float record(int scheme, int r) {
        auto s = freshState();
        s->readmode = form.mode;
        AADISK(*s, -1);
        AADISK(*s, -5);
        return s->Strategy(r, scheme);
    }

    // The run of the edit with a file of the weather directory missing (a
    // weather file, the zip table), then with the file back: the project it
    // leaves must be the one the edit leaves on sound data, every file alike.
    void expectFailedThenMendedAsSound(const Files& edited, const char* weather) {
        restore(edited);
        ASSERT_EQ(run(), kExitNormal) << console();
        const Files sound = stored();
        restore(edited);
        const std::string bytes = test::readFile(dir / weather);
        fs::remove(dir / weather);
        ASSERT_EQ(run(), kExitErrorEnd) << console();
        test::writeFile(dir / weather, bytes);
        ASSERT_EQ(run(), kExitNormal) << console();
        EXPECT_TRUE(test::sameFiles(sound, stored()));
    }

    std::string console() const {
        std::string all;
        for (const std::string& l : os.console) all += l + "\n";
        return all;
    }

    Form form = kFormatted;
};

// The copy (201) of scheme 3 into scheme 5 in the edit that moves scheme 3
// to a zip code or a climate zone with the location-changed flag, or to an
// EPW site by row 4 alone, made by a run that then fails for want of the new
// place's weather: the copy keeps the move asked for, so the run after the
// file is put back moves it and bills it at its new place, as the same edit
// on sound weather does. A revised tariff the move replaces goes the same way.
struct CopyMove {
    const char* name;
    Place place;
    bool revisedTariff;
};

class FailedCopy : public FailedRunLibrary,
                   public ::testing::WithParamInterface<std::tuple<bool, Form>> {};

TEST_P(FailedCopy, LeavesTheMoveToBeMadeAfresh) {
    const auto [small, f] = GetParam();
    base(small, f);
    const Files project = snapshot();
    std::vector<CopyMove> moves{{"zip code", kSanDiego, false}};
    if (small) {
        moves.push_back({"EPW site", kEpwSite, false});
        moves.push_back({"climate zone", kZone16, false});
        // The unformatted form judges a revised tariff by the rate zone the
        // place settles, which a run without the place's weather has not.
        if (f.mode != kUnformatted.mode) moves.push_back({"zip code, revised tariff", kSanDiego, true});
    }
    for (const CopyMove& m : moves) {
        SCOPED_TRACE(m.name);
        restore(project);
        if (m.revisedTariff) {
            // Entered as the README says, in the formatted files the project
            // was made from, and stored in the form by a run.
            setLine("scheme3f.dat", 1461, "T");
            setLine("scheme3f.dat", 10329, test::real(0));
            for (int l = 10330; l <= 10335; ++l) setLine("scheme3f.dat", l, test::real(0.2));
            ASSERT_EQ(runKernel(os, args({"-rf", f.write})), kExitNormal) << console();
        }
        sendTo(3, m.place);
        command(201, 5);
        expectFailedThenMendedAsSound(snapshot(), m.place.weather);
    }
}

INSTANTIATE_TEST_SUITE_P(EditionsAndForms, FailedCopy,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(kFormatted, kBinary, kUnformatted)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param) ? "Office" : "House") +
                                    std::get<1>(p.param).name;
                         });

// The source of a copy (201), moved in the same edit, is loaded at its new
// place but neither simulated nor stored: its input and results files still
// hold the old place and the move asked for. Its design record stays as the
// run read it, so taking the move back (row 4 and the flag as they were)
// gives its year again, the rate codes of the place it never took unstored.
TEST_F(FailedRunLibrary, TheSourceOfACopyKeepsItsRecordAsRead) {
    base(true, kFormatted);
    const Files project = snapshot();
    const std::vector<float> own = column(3);
    ASSERT_GT(own[sum::ElectricCost - 1], 0.0f);
    const float electric = record(3, row::ElectricRate), gas = record(3, row::FuelRate);
    for (int target : {5, 2, 1}) {
        SCOPED_TRACE("copied into scheme " + std::to_string(target));
        restore(project);
        sendTo(3, kSanDiego);
        command(201, target);
        ASSERT_EQ(run(), kExitNormal) << console();
        EXPECT_EQ(record(3, row::ElectricRate), electric);
        EXPECT_EQ(record(3, row::FuelRate), gas);
        edit(
            3,
            [](RunState& s) {
                s.Strategy(row::Location, 3) = 95814;
                s.nflag(flag::LocationChanged) = false;
                s.Strategy(row::Command, 3) = 0;
            },
            3);
        ASSERT_EQ(run(), kExitNormal) << console();
        const std::vector<float> again = column(3);
        for (int r = 1; r <= 80; ++r) EXPECT_EQ(again[std::size_t(r - 1)], own[std::size_t(r - 1)]) << "row " << r;
    }
}

// A library command with a move asked for in the same edit, by a run that
// fails for want of the weather of the place the run goes to: whichever
// scheme the command makes current, the run after the file is put back
// leaves the project the edit leaves on sound weather. The copy of a scheme
// whose new row 4 awaits the flag (the run stays at the place its results
// hold) keeps that row 4 as entered, as the source does, so that the flag
// set in the copy later takes it there.
struct CommandCase {
    const char* name;
    int code, named;
    int moved;  // the scheme given the move
    Place place;
    const char* missing;  // the file of the weather directory the failing run lacks
};

class FailedCommand : public FailedRunLibrary, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedCommand, LeavesWhatTheSameEditLeavesOnSoundWeather) {
    base(GetParam(), kFormatted);
    const Files project = snapshot();
    const Place awaitingFlag{92101, false, nullptr, "zone12.txh"};
    const CommandCase cases[] = {
        {"copy into scheme 1", 201, 1, 3, kSanDiego, "zone7.txh"},
        // Scheme 2 takes scheme 1's place: its run fails without the zip table.
        {"copy into scheme 2", 201, 2, 3, kSanDiego, "zipcodes.sce"},
        {"copy of a row 4 awaiting the flag", 201, 5, 3, awaitingFlag, "zone12.txh"},
        {"select a moved scheme", 206, 5, 5, kSanDiego, "zone7.txh"},
        // The selected scheme's own place lacks its weather.
        {"select from a moved scheme", 215, 5, 3, kZone16, "zone12.txh"},
        {"omit months of a moved scheme", 209, 5, 5, kEpwSite, kEpw},
        {"delete another scheme", 205, 5, 3, kSanDiego, "zone7.txh"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        restore(project);
        sendTo(c.moved, c.place);
        command(c.code, c.named);
        expectFailedThenMendedAsSound(snapshot(), c.missing);
    }
    // The copy of a row 4 awaiting the flag is the source's, as entered.
    restore(project);
    sendTo(3, awaitingFlag);
    command(201, 5);
    ASSERT_EQ(run(), kExitNormal) << console();
    EXPECT_EQ(record(5, row::Location), 92101.0f);
}

INSTANTIATE_TEST_SUITE_P(Editions, FailedCommand, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "Office" : "House"); });

// A scheme whose load fails (its weather file missing, its zip code's line
// of the table damaged, its members' results unformatted), holding a library
// command that makes another scheme current: the run does not run the
// failing scheme, so no line says its results are set to zero, and no cause
// of its failure reaches the scheme the run goes on with, which runs as on
// sound data (a select leaves every result as its own last run stored it).
// One line tells the failing scheme's fault, that it cannot run, and that the
// command left it unrun with its results; a deleted scheme's fault is told
// nothing.
struct UnrunFault {
    const char* name;
    int holder;
    std::function<void()> apply;
    std::string fault;   // the line's start after "ZNK: scheme <holder>: "
    std::string cannot;  // what the line says the fault keeps from running, before the command's words
};
struct UnrunCommand {
    int code, named;
    std::string made;  // what the line says the command made current
    int runs;          // the scheme the run then simulates, as its own run does (0: none or a copy)
    int other;         // the scheme the command made or deleted, whose results it changes
};

class UnrunHolder : public FailedRunLibrary, public ::testing::WithParamInterface<std::tuple<bool, Form>> {};

TEST_P(UnrunHolder, IsToldItsFaultAndNoResultSetToZero) {
    const auto [small, f] = GetParam();
    ASSERT_TRUE(test::cachedProject(std::string("FailedRunLibrary.unrun-") + (small ? "office-" : "house-") + f.name,
                                    dir.path(), [&] { base(small, f); }));
    form = f;
    setLine("master.dir", 10, "        15  SCHEMES 1 AND 5");  // a combination the library lists
    const Files project = snapshot();
    // What each scheme a command may make current gives run on its own.
    std::map<int, std::vector<float>> ownRun;
    for (int k : {1, 3, 5}) {
        restore(project);
        edit(k, [](RunState&) {}, k);
        ASSERT_EQ(run(), kExitNormal) << console();
        ownRun[k] = column(k);
    }
    const std::string d = dir.str();
    const auto zipLineOf = [&](const char* zip) {
        const std::string table = test::readFile(dir / "zipcodes.sce");
        const std::size_t at = table.find(std::string("\n") + zip + " ") + 1;
        return std::pair{at, 1 + int(std::count(table.begin(), table.begin() + std::ptrdiff_t(at), '\n'))};
    };
    const std::string noWeather = "; without weather the scheme cannot run";
    std::vector<UnrunFault> faults{
        {"its EPW file missing", 3,
         [&] {
             sendTo(3, kEpwSite);
             fs::remove(dir / kEpw);
         },
         std::string("the weather file \"") + kEpw + "\", named by ", ": no such file in " + d + noWeather},
        {"its zone file missing", 3,
         [&] {
             sendTo(3, kSanDiego);
             fs::remove(dir / "zone7.txh");
         },
         "the weather file zone7.txh: no such file in " + d, noWeather},
        {"its zip code's line of the table damaged", 3,
         [&] {
             sendTo(3, kSanDiego);
             std::string table = test::readFile(dir / "zipcodes.sce");
             table[zipLineOf("92101").first + 41] = 'x';  // into the climate zone's columns
             test::writeFile(dir / "zipcodes.sce", table);
         },
         "the zip-code table " + d + "/zipcodes.sce is damaged: line " + std::to_string(zipLineOf("92101").second) +
             ", a line of zip code 92101, whose climate zone cannot be read",
         "; it cannot give the location, so the scheme cannot run"},
    };
    const std::vector<UnrunCommand> commands{
        {206, 5, "the library command 206 (select a scheme) made scheme 5", 5, 0},
        {215, 5, "the library command 215 (select a scheme) made scheme 5", 5, 0},
        {216, 5, "the library command 216 (select a scheme) made scheme 5", 5, 0},
        {209, 5, "the library command 209 (omit months) made scheme 5", 5, 0},
        {215, 15, "the library command 215 (select a scheme) made the combination 15", 0, 0},
        {201, 2, "the library command 201 (copy the current scheme) made its copy, scheme 2,", 0, 2},
        // The failing scheme deleted: nothing of it is left to run, and
        // scheme 1 takes its place.
        {205, 3, "", 1, 3},
    };
    struct Case {
        const UnrunFault* fault;
        UnrunCommand command;
    };
    std::vector<Case> cases;
    for (const UnrunFault& u : faults)
        for (const UnrunCommand& c : commands) cases.push_back({&u, c});
    // The unformatted form holds no combination's results: one in scheme 5,
    // of schemes 1 and 3, cannot be formed there.
    const UnrunFault combination{
        "an unformatted combination", 5,
        [&] {
            edit(5, [](RunState& s) {
                s.Strategy(row::CombinationMarker, 5) = 2;
                s.ncombo(5) = 13;
            });
        },
        "it combines schemes 1, 3, whose results files are in the unformatted form (-ru)",
        "so the combination cannot be formed from them"};
    if (f.mode == kUnformatted.mode)
        cases.push_back({&combination, {206, 3, "the library command 206 (select a scheme) made scheme 3", 3, 0}});
    for (const Case& c : cases) {
        const UnrunFault& u = *c.fault;
        SCOPED_TRACE(std::string(u.name) + ", command " + std::to_string(c.command.code) + " naming " +
                     std::to_string(c.command.named));
        restore(project);
        u.apply();
        edit(u.holder, [&](RunState& s) {
            s.Strategy(row::Command, u.holder) = float(c.command.code);
            s.idnum2 = c.command.named;
        }, u.holder);
        std::vector<std::vector<float>> before;
        for (int k = 1; k <= 9; ++k) before.push_back(column(k));
        ASSERT_EQ(run(), kExitNormal) << console();
        for (const std::string& l : os.console) EXPECT_EQ(l.find("set to zero"), std::string::npos) << l;
        const std::string prefix = "ZNK: scheme " + std::to_string(u.holder) + ": " + u.fault;
        std::vector<std::string> told;
        for (const std::string& l : os.console)
            if (l.rfind(prefix, 0) == 0) told.push_back(l);
        if (c.command.made.empty()) {
            EXPECT_TRUE(told.empty()) << console();
        } else {
            ASSERT_EQ(told.size(), 1u) << console();
            const std::string end = u.cannot + "; " + c.command.made + " the current one, so this run did not run scheme " +
                                    std::to_string(u.holder) + ", whose results stay as they were";
            EXPECT_TRUE(told[0].ends_with(end)) << told[0] << "\ndoes not end with\n" << end;
        }
        for (int k = 1; k <= 9; ++k) {
            if (k == c.command.other) continue;
            EXPECT_EQ(column(k), k == c.command.runs ? ownRun[k] : before[std::size_t(k - 1)]) << "scheme " << k;
        }
    }
}

// A copy (201) of a scheme whose load failed runs on what that load found,
// so it fails alike and takes the error end; the line of the failure names
// the copy, whose results it sets to zero, not the scheme copied, whose
// results stay as they were: an unformatted combination in scheme 5, of
// schemes 1 and 3, copied into scheme 4.
TEST_F(FailedRunLibrary, TheFailureOfACopyNamesTheCopy) {
    ASSERT_TRUE(test::cachedProject("FailedRunLibrary.unrun-house-Unformatted", dir.path(),
                                    [&] { base(false, kUnformatted); }));
    form = kUnformatted;
    edit(5, [](RunState& s) {
        s.Strategy(row::CombinationMarker, 5) = 2;
        s.ncombo(5) = 13;
    });
    edit(5, [](RunState& s) {
        s.Strategy(row::Command, 5) = 201;
        s.idnum2 = 4;
    }, 5);
    const std::vector<float> copied = column(5);
    ASSERT_EQ(run(), kExitErrorEnd) << console();
    const std::string formed = " combines schemes 1, 3, whose results files are in the unformatted form (-ru); that "
                               "form holds only their hourly loads, not the water heating, equipment, electricity and "
                               "fuel a combination adds up, so the combination cannot be formed from them and its "
                               "results are set to zero";
    EXPECT_EQ(std::count(os.console.begin(), os.console.end(), "ZNK: scheme 4" + formed), 1) << console();
    EXPECT_EQ(std::count(os.console.begin(), os.console.end(), "ZNK: scheme 5" + formed), 0) << console();
    const std::vector<float> copy = column(4);
    for (int r = 20; r <= 79; ++r) EXPECT_EQ(copy[std::size_t(r - 1)], 0.0f) << "row " << r;
    EXPECT_EQ(column(5), copied);
}

// The scheme a library command makes current after the holder's weather
// file could not be read, and that fails for want of the zip table, names in
// its reports what its own run, with the holder's command or without, names:
// never the file the holder could not read.
TEST_F(FailedRunLibrary, TheReportsOfTheSchemeMadeCurrentNameNoWeatherOfTheHolder) {
    ASSERT_TRUE(test::cachedProject("FailedRunLibrary.unrun-house-Formatted", dir.path(),
                                    [&] { base(false, kFormatted); }));
    form = kFormatted;
    sendTo(3, kEpwSite);
    fs::remove(dir / kEpw);
    fs::remove(dir / "zipcodes.sce");
    const Files project = snapshot();
    const auto reports = [&] {
        return std::vector<std::string>{test::crlfLines(test::readFile(dir / "scheme1.csv")).at(3),
                                        test::readFile(dir / "scheme1.cclink"), test::readFile(dir / "scheme1.txt")};
    };
    // Scheme 1 run on its own: the zip table's failure, at the place it holds.
    edit(1, [](RunState&) {}, 1);
    ASSERT_EQ(run(), kExitErrorEnd) << console();
    const std::vector<std::string> own = reports();
    ASSERT_EQ(own[0].find(kEpw), std::string::npos) << own[0];
    restore(project);
    command(206, 1);
    ASSERT_EQ(run(), kExitErrorEnd) << console();
    EXPECT_EQ(reports(), own);
}

INSTANTIATE_TEST_SUITE_P(EditionsAndForms, UnrunHolder,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(kFormatted, kBinary, kUnformatted)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param) ? "Office" : "House") +
                                    std::get<1>(p.param).name;
                         });

// What a failed run's reports say: the CSV report's title that the run
// failed, its site line no weather file, place or zone the run did not read
// (the file it could not read is named as such), the compliance export and
// its instructions that the scheme cannot be exported, and the link file
// stays the one of the last run that read its weather. A run that read its
// weather and failed afterwards names the weather it read.
struct ReportCase {
    const char* name;
    std::function<void()> fault;
    const char* unread;  // the weather file the run could not read (nullptr: it read its weather)
};

class FailedReports : public FailedRunLibrary, public ::testing::WithParamInterface<bool> {
protected:
    std::string csvLine(int n) { return test::crlfLines(test::readFile(dir / "scheme3.csv")).at(std::size_t(n - 1)); }
};

TEST_P(FailedReports, SayTheRunFailedAndNameNoWeatherItDidNotRead) {
    const bool small = GetParam();
    base(small, kFormatted);
    const Files project = snapshot();
    const std::string link = test::readFile(dir / "scheme3.cclink");
    const ReportCase cases[] = {
        {"moved to a zip code without its zone's weather",
         [this] {
             sendTo(3, kSanDiego);
             fs::remove(dir / "zone7.txh");
         },
         "zone7.txh"},
        {"moved to an EPW site without its file",
         [this] {
             sendTo(3, kEpwSite);
             fs::remove(dir / kEpw);
         },
         kEpw},
        {"a photovoltaic system the model refuses",
         [this] { edit(3, [](RunState& s) { s.Strategy(row::Photovoltaics, 3) = 0.5f; }); },
         nullptr},
        // The run keeps the place it held and reads that place's weather.
        {"moved to a zip code without the zip table",
         [this] {
             sendTo(3, kSanDiego);
             fs::remove(dir / "zipcodes.sce");
         },
         nullptr},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        restore(project);
        c.fault();
        ASSERT_EQ(run(), kExitErrorEnd) << console();
        EXPECT_NE(csvLine(1).find("the run failed, so every value below is zero"), std::string::npos) << csvLine(1);
        const std::string site = csvLine(4);
        if (c.unread) {
            EXPECT_NE(site.find(std::string("weather ") + c.unread + ", which the run could not read: no site or "
                                "climate zone"),
                      std::string::npos)
                << site;
            for (const char* taken : {"SACRAMENTO", "zone12", "climate zone 12", "Latitude"})
                EXPECT_EQ(site.find(taken), std::string::npos) << site;
            EXPECT_EQ(test::readFile(dir / "scheme3.cclink"), link);
        } else {
            // It read the weather of the place it stayed at.
            EXPECT_NE(site.find("weather zone12.txh, climate zone 12"), std::string::npos) << site;
            EXPECT_NE(test::readFile(dir / "scheme3.cclink").find("ZONE 12"), std::string::npos);
        }
        if (small) continue;  // the compliance export is the house's
        const std::string why = c.unread ? "The weather of this Scheme could not be read" : "The run of this Scheme failed";
        for (const char* file : {"scheme3.xml", "scheme3.txt"}) {
            const std::string text = test::readFile(dir / file);
            EXPECT_NE(text.find(why), std::string::npos) << file << ":\n" << text.substr(0, 600);
            for (const char* taken : {"CAZone", "Climate Zone", "City"})
                EXPECT_EQ(text.find(taken), std::string::npos) << file << ":\n" << text.substr(0, 600);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, FailedReports, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "Office" : "House"); });

// The copy of the strategy file beside it holds each scheme's record as the
// last run found it: after a copy (201) into scheme 1, 2 or 5, or the delete
// (205) of scheme 5, the record the command replaced is there, as is the
// record of the scheme that held the command.
TEST_F(FailedRunLibrary, TheStrategyFilesCopyKeepsWhatTheCommandReplaced) {
    base(false, kFormatted);
    // Designs of their own in schemes 1 and 5, edited since their last runs,
    // and scheme 3 moved: a copy differs from the record it replaces.
    edit(1, [](RunState& s) { s.Strategy(row::SolarWater, 1) = -2; });
    edit(5, [](RunState& s) { s.Strategy(row::SolarWater, 5) = -3; });
    sendTo(3, kSanDiego);
    const Files project = snapshot();
    const auto column = [&](const char* file, int scheme) {
        std::vector<std::string> c;
        for (int r = 1; r <= 310; ++r) c.push_back(line(file, test::strategyLine(scheme, r)));
        return c;
    };
    for (const auto& [code, named] : {std::pair{201, 1}, {201, 2}, {201, 5}, {205, 5}}) {
        SCOPED_TRACE("command " + std::to_string(code) + " naming scheme " + std::to_string(named));
        restore(project);
        command(code, named);
        const auto replaced = column("stratf.dat", named), holder = column("stratf.dat", 3);
        ASSERT_EQ(run(), kExitNormal) << console();
        EXPECT_NE(column("stratf.dat", named), replaced) << "the command changed no record";
        EXPECT_EQ(column("stratf.bfr", named), replaced);
        EXPECT_EQ(column("stratf.bfr", 3), holder);
    }
}

}  // namespace
}  // namespace znk
