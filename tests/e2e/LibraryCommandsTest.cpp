// The scheme library as a user reaches it: a command in design row 2 of the
// current scheme of a formatted project, the second scheme in line 5 of the
// summary, a run, then a plain run of what the command left. Each run must end
// with its documented status and leave a master directory of text: the names
// a project holds are kept (or cleared, by a delete), never overwritten by the
// kernel's empty name buffer.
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
#include "support/KernelFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/StrategyRowInForm.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

const fs::path kShipped = test::shippedWeather();

// A formatted project file as lines without their CR LF ends.
struct Lines {
    fs::path path;
    std::vector<std::string> lines;

    explicit Lines(fs::path p) : path(std::move(p)) {
        const std::string text = readFile(path);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
    }
    std::string& line(int n) { return lines.at(std::size_t(n - 1)); }
    // The line without its trailing blanks (names are written padded to 24).
    std::string text(int n) const {
        const std::string& l = lines.at(std::size_t(n - 1));
        return l.substr(0, l.find_last_not_of(' ') + 1);
    }
    void save() const {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        writeFile(path, text);
    }
};

int strategyLine(int scheme, int r) {
    return r <= 200 ? 3 + 200 * (scheme - 1) + r : 1803 + 110 * (scheme - 1) + r - 200;
}

std::string integerLine(int v) {
    std::string s = std::to_string(v);
    return std::string(11 - s.size(), ' ') + s;
}

std::string commandLine(int command) { return " 0." + std::to_string(command) + "0000E+03"; }

const std::string kSchemeOne = " 0  BASECASE Energy Efficien";
const std::string kSchemeThree = " 0  THIRD HOUSE";

class LibraryCommands : public test::KernelFixture {
protected:
    // The default project with scheme 3 a named copy of scheme 1 (its design
    // record, input and results); scheme 1 is current.
    void newProject() {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gd", "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
        Lines strategy(dir / "stratf.dat");
        for (int r = 1; r <= 310; ++r) strategy.line(strategyLine(3, r)) = strategy.line(strategyLine(1, r));
        strategy.save();
        for (const char* ext : {"f.dat", "f.het"})
            fs::copy_file(dir / ("scheme1" + std::string(ext)), dir / ("scheme3" + std::string(ext)));
        Lines master(dir / "master.dir");
        ASSERT_EQ(master.line(1), kSchemeOne);
        master.line(3) = kSchemeThree;
        master.save();
    }
    std::vector<std::string> args(std::vector<std::string> options) const {
        std::vector<std::string> a{dir.str(), dir.str(), dir.str()};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
    void ask(int command, int second) {
        Lines strategy(dir / "stratf.dat");
        strategy.line(strategyLine(1, 2)) = commandLine(command);
        strategy.save();
        Lines summary(dir / "summaryf.dat");
        summary.line(5) = integerLine(second);
        summary.save();
    }
    // One run with the name the front end would have handed over (a run of
    // the kernel program has none: the buffer's zero bytes).
    int run(const std::function<void(RunState&)>& before = {}) {
        auto s = freshState();
        if (before) before(*s);
        try {
            return ZNKMAIN(*s, args({"-rf", "-wf"}));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the run stopped: " << e.what();
            return -1;
        }
    }
    // master.dir's 18 lines, each of printable characters only.
    Lines master() {
        Lines m(dir / "master.dir");
        EXPECT_EQ(m.lines.size(), 18u);
        for (std::size_t i = 0; i < m.lines.size(); ++i)
            EXPECT_TRUE(std::all_of(m.lines[i].begin(), m.lines[i].end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; }))
                << "master.dir line " << i + 1 << " holds a control byte";
        return m;
    }
    int said(const std::string& line) const { return int(std::count(os.console.begin(), os.console.end(), line)); }
};

std::string noName(int command, const std::string& what) {
    const char* named = command == 208 ? " (name a scheme or combination)" : " (make a combination)";
    return "ZNK: scheme 1: the library command " + std::to_string(command) + named +
           " was not carried out: no name was given for " + what +
           " (a run takes scheme and combination names from master.dir)";
}

TEST_F(LibraryCommands, EachCommandThenAPlainRunLeavesAReadableProjectWithItsNames) {
    // Every command ends normally: loading a combination when the current
    // scheme is none (203, 213, 214) is refused, and the scheme runs as it
    // stands; the month omission on another scheme (209) makes that scheme
    // current, loaded whole, and runs it.
    std::vector<int> commands;
    for (int c = 201; c <= 217; ++c) commands.push_back(c);
    for (int c : {218, 250, 299}) commands.push_back(c);
    for (int second : {3, 1}) {
        for (int c : commands) {
            SCOPED_TRACE("command " + std::to_string(c) + ", second scheme " + std::to_string(second));
            newProject();
            ask(c, second);
            os.console.clear();
            const int status = run();
            EXPECT_EQ(status, kExitNormal) << ::testing::PrintToString(os.console);
            {
                Lines m = master();
                EXPECT_EQ(m.text(1), kSchemeOne);
                const bool deleted = c == 205 && second == 3;
                EXPECT_EQ(m.text(3), deleted ? " 0" : kSchemeThree);
            }
            if (c == 208) {
                EXPECT_EQ(said(noName(208, "scheme " + std::to_string(second))), 1);
            }
            if (c == 203 || c == 213 || c == 214) {
                EXPECT_EQ(said("ZNK: scheme 1: the library command " + std::to_string(c) +
                               " (load a combination) was not carried out: the current scheme, 1, is no combination "
                               "(its design row 26 is below 2); make the combination's scheme current (line 4 of the "
                               "summary file) and run it"),
                          1)
                    << ::testing::PrintToString(os.console);
            }
            os.console.clear();
            EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
            Lines m = master();
            EXPECT_EQ(m.text(1), kSchemeOne);
        }
    }
}

// The naming command stores a name the front end handed over; without one
// (the zero bytes a run holds, what is left after the results reader marked
// an erasure, blanks, a name blank in the four places that keep a slot in use,
// a control byte) it is refused and every name stays.
TEST_F(LibraryCommands, NamingTakesOnlyARealName) {
    struct Case {
        const char* name;
        Text24 given;
        bool stored;
    };
    Text24 erased = Text24::zeros();
    erased = std::string_view("eras\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24);
    const Case cases[] = {
        {"the run's empty buffer", Text24::zeros(), false},
        {"an erasure mark", erased, false},
        {"blanks", Text24(), false},
        {"blank in its first four places", Text24("    LATE NAME"), false},
        {"a tab", Text24("NEW\tNAME"), false},
        {"a name", Text24("SECOND HOUSE"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newProject();
        ask(208, 3);
        os.console.clear();
        EXPECT_EQ(run([&](RunState& s) { s.LibName = c.given; }), kExitNormal);
        Lines m = master();
        EXPECT_EQ(m.text(1), kSchemeOne);
        EXPECT_EQ(m.text(3), c.stored ? " 0  SECOND HOUSE" : kSchemeThree);
        EXPECT_EQ(said(noName(208, "scheme 3")), c.stored ? 0 : 1);
        EXPECT_EQ(std::stof(Lines(dir / "stratf.dat").line(strategyLine(1, 2))), 0.0f);  // the command is used up
    }
}

// Creating a combination names it: without a name it is refused before any
// entry is taken, so no nameless entry is left behind in master.dir.
TEST_F(LibraryCommands, CombiningNeedsAName) {
    for (bool given : {false, true}) {
        SCOPED_TRACE(given ? "a name" : "no name");
        newProject();
        ask(204, 3);
        os.console.clear();
        EXPECT_EQ(run([&](RunState& s) {
                      if (given) s.LibName = "HOUSE AND THIRD";
                  }),
                  kExitNormal);
        Lines m = master();
        EXPECT_EQ(m.text(10), given ? "         3  HOUSE AND THIRD" : "         0");
        for (int k = 11; k <= 18; ++k) EXPECT_EQ(m.text(k), "         0") << k;
        EXPECT_EQ(said(noName(204, "the combination 3")), given ? 0 : 1);
        EXPECT_EQ(run(), kExitNormal);
        EXPECT_EQ(master().text(10), given ? "         3  HOUSE AND THIRD" : "         0");
    }
}


// The library commands on a combination of schemes and on its members, as the
// README makes one: schemes 1, 3 and 5 of the Sacramento house, each run as
// a zone of a 6000 sq ft building, added up as combination 135 in slot 7.
// Whatever a command does or refuses, the next plain run and the summary tool
// read the project, and a combination left in it still adds up its members.
class LibraryOnCombination : public LibraryCommands {
protected:
    static constexpr int kSlot = 7;
    static constexpr const char* kEntry = "       135  HOUSES 1, 3 AND 5";

    int summaryLine(int column, int r) const { return 474 + 48 * (column - 1) + r; }
    void setLine(const char* file, int n, const std::string& text) {
        Lines l(dir / file);
        l.line(n) = text;
        l.save();
    }
    void makeCurrent(int scheme) { setLine("summaryf.dat", 4, integerLine(scheme)); }
    void copyScheme(int from, int to) { test::copySchemeFormatted(dir.path(), from, to); }
    void makeCombination(const std::string& edition) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone12.txh"}) fs::copy_file(kShipped / name, dir / name);
        if (edition == "-gds") setLine("scheme1f.dat", 1426, " 0.7000000E+01");  // an office
        setLine("stratf.dat", strategyLine(1, 2), commandLine(243));
        setLine("stratf.dat", strategyLine(1, 4), " 0.9581400E+05");
        ASSERT_EQ(run(), kExitNormal);
        setLine("stratf.dat", strategyLine(1, 2), " 0.0000000E+00");
        for (int zone : {3, 5}) {
            copyScheme(1, zone);
            setLine("stratf.dat", strategyLine(zone, 26), " 0.1000000E+01");
            setLine("summaryf.dat", summaryLine(zone + 9, 1), " 0.6000000E+04");
            makeCurrent(zone);
            ASSERT_EQ(run(), kExitNormal);
        }
        copyScheme(5, kSlot);
        setLine("stratf.dat", strategyLine(kSlot, 26), " 0.2000000E+01");
        setLine("summaryf.dat", summaryLine(kSlot + 9, 1), " 0.6000000E+04");
        Lines m(dir / "master.dir");
        m.line(3) = kSchemeThree;
        m.line(5) = " 0  FIFTH HOUSE";
        m.line(kSlot) = " 0  THE HOUSES";
        m.line(9 + kSlot) = kEntry;
        m.save();
        makeCurrent(kSlot);
        ASSERT_EQ(run(), kExitNormal);
    }
    std::unique_ptr<RunState> stored() {
        auto s = freshState();
        AADISK(*s, -1);
        AADISK(*s, -5);
        return s;
    }
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.path()))
            files[e.path().filename().string()] = readFile(e.path());
        return files;
    }
    void restore(const std::map<std::string, std::string>& files) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        for (const auto& [name, bytes] : files) writeFile(dir / name, bytes);
    }
    // The summary tool's reading of the project: its status and first line.
    std::pair<int, std::string> summaryTool() const {
        const test::ProgramResult r = test::runProgram({ZNK_SUMMARY_EXE, dir.str(), "-rf"});
        return {r.status, r.output.substr(0, r.output.find('\n'))};
    }
    // The lines a library command said, beside the run's own.
    std::vector<std::string> commandLines() const {
        std::vector<std::string> lines;
        for (const std::string& l : os.console)
            if (l.rfind("ZNK:", 0) == 0) lines.push_back(l);
        return lines;
    }
};

TEST_F(LibraryOnCombination, EveryCommandLeavesAProjectTheNextRunAndTheSummaryRead) {
    enum class Left { Whole, CopiedTo9, Deleted };
    struct Case {
        const char* name;
        int current, command, second;
        Left combination;
        int scheme;                // the current scheme afterwards
        const char* refusal;       // the one line a refused command says, after "the library command N (...) was
                                   // not carried out: "; null when it is carried out
        const char* entry9 = nullptr;  // line 18 of master.dir before the command, when it lists a code
    };
    const Case cases[] = {
        {"copy of the current combination into a free slot", kSlot, 201, 9, Left::CopiedTo9, 9, nullptr},
        {"copy of the combination into its own member", kSlot, 201, 3, Left::Whole, kSlot,
         "scheme 3 is a member of the combination 135 \"HOUSES 1, 3 AND 5\" (scheme 7, line 16 of master.dir), which "
         "a copy into it would make a combination holding itself; copy it into a slot it does not add up"},
        {"copy of the combination into a slot whose entry lists another code", kSlot, 201, 9, Left::Whole, kSlot,
         "line 18 of master.dir, the entry the copy takes, lists the combination 13; copy it into a slot whose entry "
         "is free",
         "        13  LISTED ONE AND THREE"},
        // The slot would hold a member's design while master.dir still lists
        // the combination in its entry.
        {"copy of a member into the combination's slot", 3, 201, kSlot, Left::Whole, 3,
         "scheme 7 is the slot of the combination 135 \"HOUSES 1, 3 AND 5\" (scheme 7, line 16 of master.dir), "
         "which a copy into it would replace with another design while master.dir still lists the combination; "
         "delete the combination first (command 205 with 7 on line 5 of the summary file), or copy into a slot no "
         "combination holds"},
        {"delete of the current combination by its code", kSlot, 205, 135, Left::Deleted, 1, nullptr},
        {"delete of the current combination by its slot", kSlot, 205, kSlot, Left::Deleted, 1, nullptr},
        {"delete of the combination from another scheme", 1, 205, kSlot, Left::Deleted, 1, nullptr},
        {"delete of a member from another scheme", 1, 205, 3, Left::Whole, 1,
         "scheme 3 is a member of the combination 135 \"HOUSES 1, 3 AND 5\" (scheme 7, line 16 of master.dir); "
         "delete the combination first"},
        {"delete of a member while the combination is current", kSlot, 205, 5, Left::Whole, kSlot,
         "scheme 5 is a member of the combination 135 \"HOUSES 1, 3 AND 5\" (scheme 7, line 16 of master.dir); "
         "delete the combination first"},
        {"load of the current combination", kSlot, 203, 0, Left::Whole, kSlot, nullptr},
        {"load from a member", 3, 213, 0, Left::Whole, 3,
         "the current scheme, 3, is no combination (its design row 26 is below 2); make the combination's scheme "
         "current (line 4 of the summary file) and run it"},
        {"select of the combination's code", 1, 215, 135, Left::Whole, 135, nullptr},
    };
    for (const std::string edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeCombination(edition);
        if (HasFatalFailure()) return;
        const auto made = snapshot();
        const auto before = stored();
        const float sum = before->Sumary(sum::ElectricityKWh, 1) + before->Sumary(sum::ElectricityKWh, 3) +
                          before->Sumary(sum::ElectricityKWh, 5);
        ASSERT_GT(sum, 0.0f);
        ASSERT_NEAR(before->Sumary(sum::ElectricityKWh, kSlot), sum, 1e-5f * sum);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            restore(made);
            makeCurrent(c.current);
            if (c.entry9) setLine("master.dir", 18, c.entry9);
            setLine("stratf.dat", strategyLine(c.current, 2), commandLine(c.command));
            setLine("summaryf.dat", 5, integerLine(c.second));
            os.console.clear();
            EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
            if (c.refusal) {
                const std::string name = c.command == 201 ? "copy the current scheme"
                                         : c.command == 205 ? "delete a scheme or combination"
                                                            : "load a combination";
                EXPECT_EQ(commandLines(), std::vector<std::string>{"ZNK: scheme " + std::to_string(c.current) +
                                                                   ": the library command " +
                                                                   std::to_string(c.command) + " (" + name +
                                                                   ") was not carried out: " + c.refusal});
            } else {
                EXPECT_EQ(commandLines(), std::vector<std::string>{});
            }
            for (int pass = 1; pass <= 2; ++pass) {
                SCOPED_TRACE(pass == 1 ? "after the command" : "after a plain rerun");
                if (pass == 2) {
                    os.console.clear();
                    EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
                    EXPECT_EQ(commandLines(), std::vector<std::string>{});
                }
                // A combination code as the current scheme: a run takes its first scheme.
                const int current = pass == 2 && c.scheme > 9 ? 1 : c.scheme;
                const auto after = stored();
                EXPECT_EQ(after->idnum1, current);
                Lines m = master();
                const bool whole = c.combination != Left::Deleted;
                EXPECT_EQ(m.text(9 + kSlot), whole ? kEntry : "         0");
                EXPECT_EQ(after->Strategy(row::CombinationMarker, kSlot), whole ? 2.0f : 0.0f);
                if (whole) {
                    EXPECT_NEAR(after->Sumary(sum::ElectricityKWh, kSlot), sum, 1e-5f * sum);
                } else {
                    EXPECT_EQ(m.text(kSlot), " 0");
                    for (int column : {kSlot, kSlot + 9})
                        for (int r = 1; r <= 80; ++r) EXPECT_EQ(after->Sumary(r, column), 0.0f) << column << " " << r;
                }
                if (c.entry9) {
                    EXPECT_EQ(m.text(18), c.entry9);
                }
                if (c.combination == Left::CopiedTo9) {
                    EXPECT_EQ(m.text(18), kEntry);
                    EXPECT_EQ(after->Strategy(row::CombinationMarker, 9), 2.0f);
                    EXPECT_NEAR(after->Sumary(sum::ElectricityKWh, 9), sum, 1e-5f * sum);
                }
                // The members keep their own years.
                for (int s : {1, 3, 5})
                    EXPECT_EQ(after->Sumary(sum::ElectricityKWh, s), before->Sumary(sum::ElectricityKWh, s)) << s;
                const auto [status, first] = summaryTool();
                EXPECT_EQ(status, 0) << first;
                const int shown = current > 9 ? 1 : current;
                const std::string scheme = "Scheme " + std::to_string(shown) + " \"";
                if (current > 9) {
                    EXPECT_EQ(first, "Current scheme 135, a combination code: a run takes its first scheme, 1");
                } else {
                    EXPECT_EQ(first.rfind(scheme, 0), 0u) << first;
                }
            }
            // A combination left in the project runs as the current scheme
            // and adds up its members again (the command set back to 0, as
            // the copied scheme keeps it).
            if (c.combination != Left::Deleted) {
                setLine("stratf.dat", strategyLine(c.current, 2), " 0.0000000E+00");
                const std::vector<int> slots =
                    c.combination == Left::CopiedTo9 ? std::vector<int>{kSlot, 9} : std::vector<int>{kSlot};
                for (int slot : slots) {
                    makeCurrent(slot);
                    os.console.clear();
                    EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
                    EXPECT_NEAR(stored()->Sumary(sum::ElectricityKWh, slot), sum, 1e-5f * sum) << slot;
                    const std::string first = summaryTool().second;
                    EXPECT_EQ(first.rfind("Scheme " + std::to_string(slot) + " \"", 0), 0u) << first;
                }
            }
        }
    }
}

}  // namespace
}  // namespace znk
