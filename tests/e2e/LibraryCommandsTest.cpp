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
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

const fs::path kShipped = fs::path(ZNK_FIXTURES) / ".." / ".." / "data" / "weather";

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
    // Loading a combination when the current scheme is one (203, 213, 214)
    // adds up a building without floor area: the calculation takes its error
    // end. The month omission on another scheme (209) makes that scheme
    // current, loaded whole, and runs it.
    const auto firstStatus = [](int c, int) -> int {
        if (c == 203 || c == 213 || c == 214) return kExitErrorEnd;
        return kExitNormal;
    };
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
            if (firstStatus(c, second) >= 0) {
                EXPECT_EQ(status, firstStatus(c, second)) << ::testing::PrintToString(os.console);
            }
            {
                Lines m = master();
                EXPECT_EQ(m.text(1), kSchemeOne);
                const bool deleted = c == 205 && second == 3;
                EXPECT_EQ(m.text(3), deleted ? " 0" : kSchemeThree);
            }
            if (c == 208) {
                EXPECT_EQ(said(noName(208, "scheme " + std::to_string(second))), 1);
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

}  // namespace
}  // namespace znk
