#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "frame/LIBARY.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/ProjectFixture.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

// Each case edits a default project, runs the driver on it and looks at what
// the dispatch left.
class RunDriver : public test::ProjectFixture {};

TEST_F(RunDriver, CommandDispatchEdgeCases) {
    // Flags: 1 true, 0 false, -1 not looked at. Scheme 2 is an existing
    // building (row 6 = 2) where its year of construction matters.
    struct Case {
        const char* name;
        int scheme;
        float command;
        float kindOfScheme2, yearOfScheme2;
        int itemy;
        int codeMinimum, efficient;
    };
    const Case cases[] = {
        {"345.7 on scheme 1 generates the code minimum", 1, 345.7f, 1, 0, 68, 1, 1},
        {"345.7 on scheme 3 is a plain calculation", 3, 345.7f, 1, 0, 50, -1, -1},
        {"250 on scheme 2 built in 1990 becomes 243", 2, 250, 2, 1990, 68, 1, 0},
        {"246 on scheme 2 built in 150 stays 246", 2, 246, 2, 150, 68, 0, 0},
        // A year of 100 or less reads as 2013 once the record is loaded, above 199.
        {"246 on new scheme 2 without a year becomes 243", 2, 246, 1, 0, 68, 1, 1},
        {"246 on scheme 2 built in 199 is the existing-building design", 2, 246, 1, 199, 68, 0, 0},
        {"234 on scheme 3 only re-encodes", 3, 234, 1, 0, 68, -1, -1},
        {"a command outside the library is a plain calculation", 1, 150, 1, 0, 50, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&](RunState& s) {
            s.idnum1 = c.scheme;
            s.SchemeName(c.scheme) = "SCHEME";
            s.Strategy(2, c.scheme) = c.command;
            s.Strategy(6, 2) = c.kindOfScheme2;
            s.Strategy(11, 2) = c.yearOfScheme2;
        });
        auto r = runOnce({"-t"});
        EXPECT_EQ(r->idnum1, c.scheme);
        EXPECT_EQ(lastTraced(c.scheme, "AAAMAIN: itemy before the calculation"), std::to_string(c.itemy));
        // The test project has no weather: the calculation ends in its climate error.
        EXPECT_EQ(r->itemy, 42);
        if (c.codeMinimum >= 0) {
            // As the dispatch handed it to the generator, which clears it for scheme 2.
            EXPECT_EQ(lastTraced(c.scheme, "EXPERT on entry nflag(8) code minimum"),
                      c.codeMinimum == 1 ? ".TRUE." : ".FALSE.");
        }
        if (c.efficient >= 0) {
            EXPECT_EQ(bool(r->nflag(9)), c.efficient == 1);
        }
        // Re-encoding alone leaves the flag as the last run saved it.
        if (c.command != 234) {
            EXPECT_EQ(lastTraced(c.scheme, "AAAMAIN: nflag(17) before the calculation"), ".TRUE.");
        }
    }
}

// A command is its whole part, and some numbers are carried out as another
// command. 24.3, typed for 243, ran as 24 and simulated the design, the
// console saying only that it took command 24; 24, -243 or 300 typed whole
// simulated it without a word, and 250 in scheme 2, or 345 in scheme 1,
// generated a design without one. The console says that a whole part is no
// command, as it says of 250 in the other schemes, and which command a
// number is taken as, in one line on every run, in both editions and the
// three file forms; a command carried out as typed says nothing of itself.
TEST_F(RunDriver, ACommandNotCarriedOutAsTypedIsSaidOnEveryRun) {
    const std::string none = std::string(" is no command, so it was not carried out (0 simulates the scheme as it "
                                         "stands; ") +
                             kCommandList + ")";
    const std::string twoFortyThree =
        " is taken as command 243, which generates a design: in scheme 2 every command from 246 up is 243 while "
        "scheme 2's year built (design row 11) is above 199";
    struct Case {
        int scheme;
        float command;
        float yearOfScheme2;
        std::string said;  // after "ZNK: scheme N: "; empty: no line of the command
        bool consumed = false;  // a library command, which the run takes out of row 2
    };
    const Case cases[] = {
        {1, 24.3f, 2013, "design row 2 (command) is 24.3, whose whole part, 24," + none},
        {3, 24.3f, 2013, "design row 2 (command) is 24.3, whose whole part, 24," + none},
        {1, 24, 2013, "command 24 in design row 2" + none},
        {3, -243, 2013, "command -243 in design row 2" + none},
        {1, 300.5f, 2013, "design row 2 (command) is 300.5, whose whole part, 300," + none},
        {2, 300, 150, "command 300 in design row 2" + none},
        {2, 250, 2013, "command 250 in design row 2" + twoFortyThree},
        {2, 300.5f, 2013, "design row 2 (command) is 300.5, whose whole part, 300," + twoFortyThree},
        // The generation commands from 340 up: 243 in scheme 1, 246 in
        // scheme 2 (243 there too once it has a year), none in scheme 3.
        {1, 345, 2013,
         "command 345 in design row 2 is taken as command 243, which generates a design: in scheme 1 every command "
         "from 340 up is 243"},
        {1, 345.7f, 2013,
         "design row 2 (command) is 345.7, whose whole part, 345, is taken as command 243, which generates a design: "
         "in scheme 1 every command from 340 up is 243"},
        {2, 340, 150,
         "command 340 in design row 2 is taken as command 246, which generates a design: in scheme 2 every command "
         "from 340 up is 246"},
        {2, 345, 2013, "command 345 in design row 2" + twoFortyThree},
        {3, 345, 2013,
         "command 345 in design row 2 generates a design only in schemes 1 and 2: no design was generated, and "
         "scheme 3 was simulated as it stands"},
        // Numbers of 201-299 that are no command are told by the library.
        {2, 250, 150,
         std::string("command 250 in design row 2 is no command, so it was not carried out (") + kCommandList + ")",
         true},
        // A fraction of a command: the command it is taken as.
        {1, 0.5f, 2013, "design row 2 (command) is 0.5, which the run takes as its whole part, command 0"},
        {1, 243.5f, 2013, "design row 2 (command) is 243.5, which the run takes as its whole part, command 243"},
        // Commands carried out as typed.
        {1, 0, 2013, ""},
        {1, 243, 2013, ""},
        {2, 246, 2013, ""},
        {2, 243, 150, ""},
    };
    const char* const readOption[] = {"", "-ru", "-rf", "-rb"};
    const char* const writeOption[] = {"", "-wu", "-wf", "-wb"};
    for (int form = 1; form <= 3; ++form) {
        for (const char* edition : {"-gd", "-gds"}) {
            g->readmode = g->writemode = form;
            for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
            ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, writeOption[form]})), kExitNormal);
            const test::FolderSnapshot project = test::snapshotFolder(dir.path());
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(edition) + " in read mode " + std::to_string(form) + ": scheme " +
                             std::to_string(c.scheme) + " at " + std::to_string(c.command) + ", scheme 2 built in " +
                             std::to_string(int(c.yearOfScheme2)));
                test::restoreFolder(dir.path(), project);
                edit([&](RunState& s) {
                    // A small building's scheme has its schedule file.
                    if (isSmallBuilding(s) && c.scheme != 1) {
                        FINDSCHED(s);
                        s.idnum1 = c.scheme;
                        KEEPSCHED(s);
                    }
                    s.idnum1 = c.scheme;
                    s.SchemeName(c.scheme) = "SCHEME";
                    s.Strategy(2, c.scheme) = c.command;
                    s.Strategy(11, 2) = c.yearOfScheme2;
                });
                const std::string prefix = "ZNK: scheme " + std::to_string(c.scheme) + ": ";
                for (int run = 1; run <= 2; ++run) {
                    SCOPED_TRACE("run " + std::to_string(run));
                    os.console.clear();
                    // The project has no weather: the calculation takes its error end.
                    EXPECT_EQ(runKernel(os, args({readOption[form], writeOption[form]})), kExitErrorEnd)
                        << ::testing::PrintToString(os.console);
                    const auto ofCommand = [&](const std::string& l) {
                        return l.starts_with(prefix + "design row 2 (command)") || l.starts_with(prefix + "command ");
                    };
                    if (c.said.empty() || (c.consumed && run == 2)) {
                        EXPECT_EQ(std::count_if(os.console.begin(), os.console.end(), ofCommand), 0)
                            << ::testing::PrintToString(os.console);
                    } else {
                        EXPECT_EQ(std::count(os.console.begin(), os.console.end(), prefix + c.said), 1)
                            << ::testing::PrintToString(os.console);
                        EXPECT_EQ(std::count_if(os.console.begin(), os.console.end(), ofCommand), 1)
                            << ::testing::PrintToString(os.console);
                    }
                }
            }
        }
    }
}

TEST_F(RunDriver, CombinationCodeRunsItsLeadingScheme) {
    edit([](RunState& s) { s.idnum1 = 3; });
    edit([](RunState& s) { s.idnum1 = 35; });
    auto r = runOnce();
    EXPECT_EQ(r->idnum1, 3);
    EXPECT_FALSE(r->nflag(34));
}

// The scheme library leaves no current scheme when it deleted the current
// combination: the next run calculates nothing and says so.
TEST_F(RunDriver, NoCurrentSchemeIsTracedAndNeverIndexesTheRecord) {
    edit([](RunState& s) { s.idnum1 = -9999; });
    auto r = freshState();
    r->nflag(90) = true;
    EXPECT_EQ(ZNKMAIN(*r, args({"-blockd"})), kExitNormal);
    EXPECT_EQ(r->idnum1, -9999);
    EXPECT_EQ(r->itemy, 50);
    EXPECT_NE(test::readFile(dir / "zntrace0.txt").find("AAAMAIN: no design record for scheme"), std::string::npos);
    ASSERT_FALSE(os.console.empty());
    EXPECT_EQ(os.console.back(), "ZNK: the project has no current scheme (-9999): nothing was calculated");
}

TEST_F(RunDriver, LibraryCommandIsConsumed) {
    edit([](RunState& s) {
        s.idnum1 = 1;
        s.Strategy(2, 1) = 207;
    });
    auto r = runOnce({"-t"});
    EXPECT_EQ(lastTraced(1, "AAAMAIN: itemy before the calculation"), "50");
    EXPECT_EQ(r->Strategy(2, 1), 0.0f);
}

TEST_F(RunDriver, ElapsedTimeAcrossMidnightIsPositive) {
    os.now = {2018, 12, 3, 23, 59, 59};
    os.clockStep = 2;
    auto r = freshState();
    r->nflag(90) = true;
    r->idnum1 = 1;
    ASSERT_EQ(ZNKMAIN(*r, args({"-blockd"})), kExitErrorEnd);  // the test project has no weather
    std::string trace = test::readFile(dir / "zntrace1.txt");
    std::size_t at = trace.find(" = Elapse Seconds");
    ASSERT_NE(at, std::string::npos);
    int seconds = std::stoi(trace.substr(at - 12, 12));
    EXPECT_GT(seconds, 0);
    EXPECT_LT(seconds, 3600);
}

}  // namespace
}  // namespace znk
