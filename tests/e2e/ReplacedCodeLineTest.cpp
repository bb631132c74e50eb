// Schemes 1 and 2 take their rate codes (design rows 1 and 3) from their
// location on every run, schemes 3-9 when they move (or while row 1 is 0).
// The console names a code the run replaced only where the user typed it,
// that is where the code read is not the one the scheme's place gave it on
// its last run: a move (row 4 to a zip code, a climate zone, a zip code the
// table lacks or an EPW site, made afresh after a run that failed, or
// brought by a copy) replaces the codes of the place left without a word,
// and a code typed beside the move is named all the same, by the run that
// stores the scheme so. Set up as the front end does, in each form the
// project is kept in: the house or the office generated at 95814 (rate codes
// 4 and 3, or 14 and 13) and copied into schemes 2 and 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/FormattedLines.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = test::shippedWeather();

// The forms a case is run in. The unformatted form's results hold no place:
// there the run tells a move by the weather the input file says the scheme
// last ran on, which cannot tell a code typed beside a move (or a place row
// 4 named without the flag in scheme 3) from the codes of the place left.
constexpr int kUnformatted = 1, kFormatted = 2, kBinary = 4;
constexpr int kPlaced = kFormatted | kBinary, kEveryForm = kUnformatted | kFormatted | kBinary;

// The codes of the edition, electric and gas.
struct Codes {
    int electric, gas;
};
struct Edition {
    const char* option;
    Codes sacramento, sanDiego, typed;
    Codes zoneThree, blueCanyon;  // climate zone 3, and the EPW site CZ16BLU.epw
};
const Edition kHouse{"-gd", {4, 3}, {2, 2}, {7, 6}, {3, 3}, {3, 3}};
const Edition kOffice{"-gds", {14, 13}, {12, 12}, {17, 15}, {13, 13}, {13, 13}};

struct Setup {
    const Edition* edition;
    int form;
};

class ReplacedCodeLine : public test::ProjectLinesFixture, public ::testing::WithParamInterface<Setup> {
protected:
    const Edition& ed() const { return *GetParam().edition; }
    int form() const { return GetParam().form; }
    int mode() const { return form() == kUnformatted ? 1 : form() == kFormatted ? 2 : 3; }
    std::string option(char rw) const {
        return std::string("-") + rw + (form() == kUnformatted ? "u" : form() == kFormatted ? "f" : "b");
    }
    int run() {
        os.console.clear();
        return runKernel(os, args({option('r'), option('w')}));
    }
    int runFormatted(const std::string& write) {
        os.console.clear();
        return runKernel(os, args({"-rf", write}));
    }
    std::string console() const {
        std::string all;
        for (const std::string& l : os.console) all += l + "\n";
        return all;
    }
    // The line of replaced codes the run said, or "".
    std::string replacedLine() const {
        for (const std::string& l : os.console)
            if (l.find("rate code, design row") != std::string::npos &&
                l.find(" was replaced by ") != std::string::npos)
                return l;
        return {};
    }

    // The project read and written back as the front end does, in the form
    // of the case: `how` edits it, `current` is then the current scheme and
    // `target` the one named on line 5 of the summary. A location-changed
    // flag set by `how` is stored with it (`keepMove`).
    void edit(int scheme, const std::function<void(RunState&)>& how, int current, int target = -1,
              bool keepMove = false) {
        g->readmode = g->writemode = mode();
        editScheme(
            scheme,
            [&](RunState& s) {
                how(s);
                if (target >= 0) s.idnum2 = target;
            },
            current, keepMove ? 2 : 1);
    }
    // Row r of the scheme set, the scheme current.
    void row(int scheme, int r, int v) {
        edit(
            scheme, [&](RunState& s) { s.Strategy(r, scheme) = float(v); }, scheme);
    }
    // Row 4 of the scheme set, with the EPW file it names and the
    // location-changed flag, the scheme current.
    void place(int scheme, float location, const char* epw, bool flag) {
        edit(
            scheme,
            [&](RunState& s) {
                s.Strategy(row::Location, scheme) = location;
                if (epw) s.ClimateFileName = epw;
                s.nflag(flag::LocationChanged) = flag;
            },
            scheme, -1, flag);
    }
    // The scheme made current (line 4 of the summary), nothing else changed.
    void select(int scheme) {
        g->readmode = g->writemode = mode();
        auto s = freshState();
        AADISK(*s, -1);
        AADISK(*s, -5);
        s->idnum1 = scheme;
        AADISK(*s, 1);
    }
    // The copy command (201) in scheme `from`, into `to`.
    void copy(int from, int to) {
        edit(
            from, [&](RunState& s) { s.Strategy(row::Command, from) = 201; }, from, to);
    }
    // The command used, set back to 0, the copy current; a move still asked
    // for in `from` (its flag set) stays asked for when `keepMove`.
    void commandDone(int from, int current, bool keepMove = false) {
        edit(
            from, [&](RunState& s) { s.Strategy(row::Command, from) = 0; }, current, -1, keepMove);
    }
    Codes stored(int scheme) {
        auto s = freshState();
        s->readmode = mode();
        AADISK(*s, -5);
        return {int(s->Strategy(row::ElectricRate, scheme)), int(s->Strategy(row::FuelRate, scheme))};
    }

    // The design generated at 95814 in scheme 1, copied into schemes 2 and
    // 3, every scheme run once in the form of the case.
    void base() {
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({ed().option, "-wf"})), kExitNormal);
        for (const auto& e : fs::directory_iterator(kShipped))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        fs::path blue;
        ASSERT_TRUE(test::sharedDataFile("weather/CZ16BLU.epw", blue));
        fs::copy_file(blue, dir / "CZ16BLU.epw");
        // Blue Canyon's year at 45 degrees north, a site outside California.
        std::ifstream in(blue, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string site = "725845,39.30,-120.72";
        ASSERT_NE(text.find(site), std::string::npos);
        text.replace(text.find(site), site.size(), "725845,45.30,-120.72");
        std::ofstream(dir / "OUTSIDE.epw", std::ios::binary) << text;

        if (ed().option == std::string("-gds")) setLine("scheme1f.dat", 1426, test::real(7));
        setRow(1, 4, test::real(95814));
        setRow(1, 2, test::real(243));
        ASSERT_EQ(runFormatted("-wf"), kExitNormal) << console();
        setRow(1, 2, test::real(0));
        for (int to : {2, 3}) {
            setRow(1, 2, test::real(201));
            setLine("summaryf.dat", 5, test::integer(to));
            setLine("summaryf.dat", 4, test::integer(1));
            ASSERT_EQ(runFormatted("-wf"), kExitNormal) << console();
            setRow(1, 2, test::real(0));
            setLine("master.dir", to, " 0  SCHEME " + std::to_string(to));
        }
        setLine("summaryf.dat", 5, test::integer(0));
        for (int s : {3, 2, 1}) {
            setLine("summaryf.dat", 4, test::integer(s));
            ASSERT_EQ(runFormatted(option('w')), kExitNormal) << console();
            ASSERT_EQ(replacedLine(), "");
        }
        ASSERT_EQ(stored(1).electric, ed().sacramento.electric);
        ASSERT_EQ(stored(1).gas, ed().sacramento.gas);
    }
};

// One run of a case: the edit before it, the scheme it runs and the one
// whose codes it reads (a copy's source), its status, the line it says (""
// none), whether it replaces the codes read and, where given, the codes it
// stores.
struct Step {
    std::function<void()> edit;
    int scheme, reads, status;
    std::string said;
    bool replaces;
    std::optional<Codes> stores = std::nullopt;
};
struct Case {
    const char* name;
    int forms;
    std::vector<Step> steps;
    const Edition* only = nullptr;  // the one edition the case holds for
};

std::string electricReplaced(int scheme, int at, int by) {
    return "ZNK: scheme " + std::to_string(scheme) + ": the electric rate code, design row 1, at " +
           std::to_string(at) + " was replaced by " + std::to_string(by) + ", the code of its location";
}
std::string gasReplaced(int scheme, int at, int by) {
    return "ZNK: scheme " + std::to_string(scheme) + ": the gas rate code, design row 3, at " + std::to_string(at) +
           " was replaced by " + std::to_string(by) + ", the code of its location";
}
std::string bothReplaced(int scheme, Codes at, Codes by) {
    return "ZNK: scheme " + std::to_string(scheme) + ": the electric rate code, design row 1, at " +
           std::to_string(at.electric) + " was replaced by " + std::to_string(by.electric) +
           " and the gas rate code, design row 3, at " + std::to_string(at.gas) + " was replaced by " +
           std::to_string(by.gas) + ", the codes of its location";
}

// The line of a scheme 3-9 whose typed electric code a move replaced, as it
// ends: how the scheme keeps a code of its own.
std::string electricReplacedByMove(int scheme, int at, int by, bool formatted) {
    return electricReplaced(scheme, at, by) +
           ": a scheme 3-9 that moves takes the rate codes of its new location; to price a code of its own there, "
           "type it again after this run (a scheme 3-9 keeps the codes typed into it while it stays at its place) or "
           "set the flag of changed rates (nflag 26 for the electric code, line 728 of scheme" +
           std::to_string(scheme) + "f.dat" + (formatted ? "" : " in the formatted form") +
           ") in the edit that moves the scheme";
}

TEST_P(ReplacedCodeLine, IsSaidWhereACodeWasTyped) {
    base();
    if (HasFatalFailure()) return;
    const test::FolderSnapshot project = test::snapshotFolder(dir.path());
    const Codes sacramento = ed().sacramento, sanDiego = ed().sanDiego, typed = ed().typed;
    const int kNormal = kExitNormal;
    const bool formatted = form() == kFormatted;

    const std::vector<Case> cases = {
        {"row 4 moved to a zip code, then scheme 2, which follows it",
         kEveryForm,
         {{[this] { place(1, 92101, nullptr, false); }, 1, 1, kNormal, "", true},
          {[this] { select(2); }, 2, 2, kNormal, "", true}}},
        {"moved to a climate zone by the flag",
         kEveryForm,
         {{[this] { place(1, 3, nullptr, true); }, 1, 1, kNormal, "", true}}},
        {"moved to an EPW site outside California, then to a zip code",
         kEveryForm,
         {{[this] { place(1, -1, "OUTSIDE.epw", false); }, 1, 1, kNormal, "", true},
          {[this] { place(1, 92101, nullptr, false); }, 1, 1, kNormal, "", true}}},
        {"moved to a zip code the table lacks",
         kEveryForm,
         {{[this] { place(1, 99999, nullptr, false); }, 1, 1, kNormal, "", true}}},
        {"a move whose run failed for want of weather, made with the weather back",
         kEveryForm,
         {{[this] {
               place(1, 92101, nullptr, false);
               fs::rename(dir / "zone7.txh", dir / "zone7.away");
           },
           1, 1, kExitErrorEnd, "", false},
          {[this] { fs::rename(dir / "zone7.away", dir / "zone7.txh"); }, 1, 1, kNormal, "", true}}},
        {"scheme 3 moved to an EPW site, then copied into scheme 2, at scheme 1's place",
         kEveryForm,
         {{[this] { place(3, -1, "CZ16BLU.epw", true); }, 3, 3, kNormal, "", true},
          {[this] { copy(3, 2); }, 2, 3, kNormal, "", true},
          {[this] { commandDone(3, 2); }, 2, 2, kNormal, "", false}}},
        {"scheme 3 given row 4 at 92101 without the flag, then copied into scheme 1, which moves there",
         kPlaced,
         {{[this] { place(3, 92101, nullptr, false); }, 3, 3, kNormal, "", false},
          {[this] { copy(3, 1); }, 1, 3, kNormal, "", true}}},
        {"codes typed into scheme 1",
         kEveryForm,
         {{[&] {
               row(1, row::ElectricRate, typed.electric);
               row(1, row::FuelRate, typed.gas);
           },
           1, 1, kNormal, bothReplaced(1, typed, sacramento), true},
          {[this] { select(1); }, 1, 1, kNormal, "", false}}},
        {"a code typed into scheme 1 beside a move of its row 4, then scheme 2",
         kPlaced,
         {{[&] {
               row(1, row::ElectricRate, typed.electric);
               place(1, 92101, nullptr, false);
           },
           1, 1, kNormal, electricReplaced(1, typed.electric, sanDiego.electric), true},
          {[this] { select(2); }, 2, 2, kNormal, "", true}}},
        // The copy's run leaves its source as it read it, the typed codes
        // kept: they are replaced, and said, by scheme 1's own next run.
        {"codes typed into scheme 1 in the edit that copies it into scheme 3",
         kEveryForm,
         {{[&] {
               row(1, row::ElectricRate, typed.electric);
               row(1, row::FuelRate, typed.gas);
               copy(1, 3);
           },
           1, 1, kNormal, "", false},
          {[this] { commandDone(1, 1); }, 1, 1, kNormal, bothReplaced(1, typed, sacramento), true}}},
        {"a code typed into scheme 2",
         kEveryForm,
         {{[&] { row(2, row::ElectricRate, typed.electric); }, 2, 2, kNormal,
           electricReplaced(2, typed.electric, sacramento.electric), true}}},
        {"a gas code typed into scheme 3, copied into scheme 1",
         kEveryForm,
         {{[&] { row(3, row::FuelRate, typed.gas); }, 3, 3, kNormal, "", false},
          {[this] { copy(3, 1); }, 1, 3, kNormal, gasReplaced(1, typed.gas, sacramento.gas), true}}},
        // A row 4 that names no place sets no codes: those the scheme holds
        // there are its design's own, and a move names each it replaces.
        {"a code typed into scheme 1 at a row 4 that names no place, then a move",
         kPlaced,
         {{[&] {
               place(1, 0, nullptr, false);
               row(1, row::ElectricRate, typed.electric);
           },
           1, 1, kNormal, "", false},
          {[this] { place(1, 92101, nullptr, false); }, 1, 1, kNormal,
           bothReplaced(1, {typed.electric, sacramento.gas}, sanDiego), true}}},
        // Schemes 3-9 take the codes of the place they move to: one typed
        // beside the move is named, as is how to keep one, which the next
        // run then does.
        {"a code typed into scheme 3 beside a move to a zip code by the flag, then typed again",
         kPlaced,
         {{[&] {
               row(3, row::ElectricRate, typed.electric);
               place(3, 92101, nullptr, true);
           },
           3, 3, kNormal, electricReplacedByMove(3, typed.electric, sanDiego.electric, formatted), true, sanDiego},
          {[&] { row(3, row::ElectricRate, typed.electric); }, 3, 3, kNormal, "", false,
           Codes{typed.electric, sanDiego.gas}}}},
        // That form's results hold no place: its weather tells the move,
        // and the codes of the place left from one typed beside it it
        // cannot tell.
        {"a code typed into scheme 3 beside a move to a zip code by the flag, in the form that keeps no place",
         kUnformatted,
         {{[&] {
               row(3, row::ElectricRate, typed.electric);
               place(3, 92101, nullptr, true);
           },
           3, 3, kNormal, "", true, sanDiego}}},
        // Within the climate zone, to a place of the same codes, the weather
        // is the place's, and that form names the code typed as the others do.
        {"a code typed into scheme 3 beside a move to 95616 (Davis), in its climate zone, by the flag",
         kEveryForm,
         {{[&] {
               row(3, row::ElectricRate, typed.electric);
               place(3, 95616, nullptr, true);
           },
           3, 3, kNormal, electricReplaced(3, typed.electric, sacramento.electric), true, sacramento}}},
        {"codes typed into scheme 3 beside a move to a climate zone by the flag",
         kPlaced,
         {{[&] {
               row(3, row::ElectricRate, typed.electric);
               row(3, row::FuelRate, typed.gas);
               place(3, 3, nullptr, true);
           },
           3, 3, kNormal, bothReplaced(3, typed, ed().zoneThree), true, ed().zoneThree}}},
        {"scheme 3 moved without a code typed",
         kEveryForm,
         {{[this] { place(3, 92101, nullptr, true); }, 3, 3, kNormal, "", true, sanDiego}}},
        {"a code typed into scheme 3 that stays",
         kEveryForm,
         {{[&] { row(3, row::ElectricRate, typed.electric); }, 3, 3, kNormal, "", false,
           Codes{typed.electric, sacramento.gas}}}},
        {"a gas code typed into scheme 5, a copy of scheme 1, beside a move to an EPW site by row 4 alone",
         kPlaced,
         {{[this] { copy(1, 5); }, 5, 1, kNormal, "", false},
          {[&] {
               commandDone(1, 5);
               row(5, row::FuelRate, typed.gas);
               place(5, -1, "CZ16BLU.epw", false);
           },
           5, 5, kNormal, gasReplaced(5, typed.gas, ed().blueCanyon.gas), true, ed().blueCanyon}}},
        {"a code typed into scheme 3 beside a move whose run failed for want of weather, made with the weather back",
         kPlaced,
         {{[&] {
               row(3, row::ElectricRate, typed.electric);
               place(3, 92101, nullptr, true);
               fs::rename(dir / "zone7.txh", dir / "zone7.away");
           },
           3, 3, kExitErrorEnd, "", false},
          {[this] { fs::rename(dir / "zone7.away", dir / "zone7.txh"); }, 3, 3, kNormal,
           electricReplaced(3, typed.electric, sanDiego.electric), true, sanDiego}}},
        // The copy holds the codes of the place moved to and is told so;
        // the source, left as read, keeps the code typed until its own run.
        {"a code typed into scheme 3 beside a move, in the edit that copies it into scheme 4",
         kPlaced,
         {{[&] {
               row(3, row::ElectricRate, typed.electric);
               copy(3, 4);
               place(3, 92101, nullptr, true);
           },
           4, 3, kNormal,
           "ZNK: scheme 4, the copy of scheme 3: the electric rate code, design row 1, at " +
               std::to_string(typed.electric) + " was replaced by " + std::to_string(sanDiego.electric),
           true, sanDiego},
          {[this] { commandDone(3, 3, true); }, 3, 3, kNormal, electricReplaced(3, typed.electric, sanDiego.electric),
           true, sanDiego}}},
        {"a code typed into scheme 3 beside a move, in the edit that selects scheme 2 (206)",
         kPlaced,
         {{[&] {
               row(3, row::ElectricRate, typed.electric);
               edit(
                   3, [](RunState& s) { s.Strategy(row::Command, 3) = 206; }, 3, 2);
               place(3, 92101, nullptr, true);
           },
           3, 3, kNormal, "", false, Codes{typed.electric, sacramento.gas}},
          {[this] { commandDone(3, 3, true); }, 3, 3, kNormal, electricReplaced(3, typed.electric, sanDiego.electric),
           true, sanDiego}}},
        // The changed-rates flag, which only the formatted form's files let
        // a user set by hand, keeps the code beside the move.
        {"a code typed into scheme 3 beside a move with the flag of changed electric rates",
         kFormatted,
         {{[&] {
               row(3, row::ElectricRate, typed.electric);
               place(3, 92101, nullptr, true);
               setLine("scheme3f.dat", 728, "T");
           },
           3, 3, kNormal, "", true, Codes{typed.electric, sanDiego.gas}}}},
        {"a gas code typed into the house's scheme 3 at an electric rate code of 0",
         kEveryForm,
         {{[&] {
               row(3, row::ElectricRate, 0);
               row(3, row::FuelRate, typed.gas);
           },
           3, 3, kNormal,
           gasReplaced(3, typed.gas, sacramento.gas) +
               ": design row 1, the electric rate code, is 0, so the run looked the rate codes of its location up "
               "afresh; to price a code of its own there, type it again after this run",
           true, sacramento}},
         &kHouse},
    };
    for (const Case& c : cases) {
        if (!(c.forms & form())) continue;
        if (c.only && c.only != &ed()) continue;
        SCOPED_TRACE(c.name);
        test::restoreFolder(dir.path(), project);
        int n = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE("run " + std::to_string(++n) + ", scheme " + std::to_string(step.scheme));
            step.edit();
            const Codes before = stored(step.reads);
            ASSERT_EQ(run(), step.status) << console();
            const Codes after = stored(step.scheme);
            if (step.said.empty()) EXPECT_EQ(replacedLine(), "") << console();
            else EXPECT_EQ(replacedLine().substr(0, step.said.size()), step.said) << console();
            // The run replaced codes, or replaced none, as the case has it.
            EXPECT_EQ(before.electric != after.electric || before.gas != after.gas, step.replaces)
                << "codes " << before.electric << " and " << before.gas << ", after the run " << after.electric
                << " and " << after.gas;
            if (step.stores) {
                EXPECT_EQ(after.electric, step.stores->electric);
                EXPECT_EQ(after.gas, step.stores->gas);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EditionsAndForms, ReplacedCodeLine,
                         ::testing::Values(Setup{&kHouse, kFormatted}, Setup{&kHouse, kBinary},
                                           Setup{&kHouse, kUnformatted}, Setup{&kOffice, kFormatted},
                                           Setup{&kOffice, kBinary}, Setup{&kOffice, kUnformatted}),
                         [](const auto& p) {
                             const char* form = p.param.form == kFormatted ? "Formatted"
                                                : p.param.form == kBinary  ? "Binary"
                                                                           : "Unformatted";
                             return std::string(p.param.edition == &kHouse ? "House" : "Office") + form;
                         });

}  // namespace
}  // namespace znk
