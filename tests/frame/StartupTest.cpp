/*
 * Tests the kernel's start-up through runKernel on a fake platform over a temporary directory. The
 * checks cover argument count and length, the usage line on standard error, the trace options and
 * their file, and the default-project options. The fixture passes the temp directory as all three
 * directories, so every file a run writes lands where the tests read it. Most tests first make a
 * default project with -gd; later runs then end in kExitErrorEnd because that project has no
 * weather.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/ZNKMAIN.hpp"
#include "support/FakePlatform.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

using test::readFile;

class Startup : public ::testing::Test {
protected:
    int run(std::vector<std::string> options) {
        std::vector<std::string> args{dir.str(), dir.str(), dir.str()};
        args.insert(args.end(), options.begin(), options.end());
        return runKernel(os, args);
    }
    // Splits a file at CRLF, so trace lines are compared without their line ends.
    std::vector<std::string> lines(const std::string& name) { return test::crlfLines(readFile(dir / name)); }
    bool empty() { return std::filesystem::is_empty(dir.path()); }
    // A default project for the runs that go on past start-up.
    void makeProject() { ASSERT_EQ(run({"-gd"}), 0); }

    test::FakePlatform os;
    test::TempDir dir;
};

TEST_F(Startup, FewerThanThreeArgumentsShowTheUsageAndDoNothing) {
    for (std::size_t n = 0; n < 3; ++n) {
        std::vector<std::string> args(n, dir.str());
        EXPECT_EQ(runKernel(os, args), kExitUsage);
        EXPECT_TRUE(empty());
        // The errors of all loop passes collect in the one fixture platform, so after a run with n
        // arguments there are n+1 entries. rfind(..., 0) == 0 checks only that the last entry
        // starts with the usage line.
        ASSERT_EQ(os.errors.size(), n + 1);
        EXPECT_EQ(os.errors.back().rfind("usage: znkw7 <scheme directory> <util directory> <weather directory>", 0),
                  0u);
    }
    // None of the refused runs writes to the console; the usage goes only to the error list.
    EXPECT_TRUE(os.console.empty());
}

TEST_F(Startup, TraceOptionWritesTheOpeningLines) {
    makeProject();
    os.now = {2018, 12, 3, 9, 5, 0};
    ASSERT_EQ(run({"-t"}), kExitErrorEnd);  // the test project has no weather
    auto l = lines("zntrace0.txt");
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[0], " -=- ");
    // The clock set above shows month first as 12/03/18, with the hour padded to two places, and
    // the line is blank-padded after "Start Kernel".
    EXPECT_EQ(l[1], " < DATE : 12/03/18  9:05 Start Kernel" + std::string(255 - 12, ' '));
    EXPECT_EQ(l[2], " < DBG : NFLAG(90)=TRUE ZNK BUILD DATE/TIME IS ");
    EXPECT_EQ(l[3], " < DBG : 181203 ");
    EXPECT_EQ(l[4], " < DBG : 154759 ");
    EXPECT_EQ(l[5], "   < DBG IN  : MAIN (ZNKMAIN) ");
}

TEST_F(Startup, OptionsMatchWholeAndCaseSensitively) {
    struct Case {
        std::vector<std::string> options;
        bool traced;
    };
    // Only an exact, case-sensitive "-t" traces, though trailing blanks still match. In "-t",
    // "-toff" the file written for -t stays even though -toff follows.
    const Case cases[] = {
        {{"-T"}, false},    {{"-RB"}, false},        {{" -t"}, false},
        {{"-t   "}, true},  {{"-t", "-toff"}, true},  // the file was already emptied and written
        {{"-toff"}, false}, {{"-tt"}, false},
    };
    makeProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front());
        // Removed before each case, so its existence afterwards reflects only that case's run.
        std::filesystem::remove(dir / "zntrace0.txt");
        ASSERT_EQ(run(c.options), kExitErrorEnd);  // the test project has no weather
        EXPECT_EQ(std::filesystem::exists(dir / "zntrace0.txt"), c.traced);
    }
}

TEST_F(Startup, SecondTraceOptionEmptiesTheFileAgain) {
    makeProject();
    ASSERT_EQ(run({"-t", "-t"}), kExitErrorEnd);
    auto l = lines("zntrace0.txt");
    int resets = 0, starts = 0;
    for (const auto& line : l) {
        // A second -t empties the file again, so one reset marker and one start line remain.
        resets += line == " -=- ";
        starts += line.find("Start Kernel") != std::string::npos;
    }
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(Startup, OverlongArgumentIsRefusedWithTheUsageLine) {
    // Each directory and an option: the argument is named on the console and
    // the usage line goes to standard error, as for every usage error.
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("argument " + std::to_string(k + 1));
        std::vector<std::string> args{dir.str(), dir.str(), dir.str(), "-t"};
        // Positions 0 to 2 are the directories and 3 the option; 256 characters is one over the
        // 255 limit.
        args[k] = std::string(256, k == 3 ? 't' : 'x');
        // A fresh platform per case, so console and errors hold only this run's lines.
        test::FakePlatform p;
        EXPECT_EQ(runKernel(p, args), kExitUsage);
        ASSERT_EQ(p.console.size(), 1u);
        EXPECT_EQ(p.console[0], "ZNK: argument " + std::to_string(k + 1) + " is longer than 255 characters; nothing was run");
        ASSERT_EQ(p.errors.size(), 1u);
        EXPECT_EQ(p.errors[0].rfind("usage: znkw7 <scheme directory> <util directory> <weather directory>", 0), 0u);
        EXPECT_TRUE(empty());
    }
}

}  // namespace
}  // namespace znk

namespace znk {
namespace {

TEST_F(Startup, ConstantsFileOptionAndTheTraceSwitch) {
    makeProject();
    ASSERT_EQ(run({"-blockd", "-toff"}), kExitErrorEnd);
    EXPECT_TRUE(std::filesystem::exists(dir / "BlockD.java"));
    EXPECT_FALSE(std::filesystem::exists(dir / "zntrace0.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "zntrace1.txt"));

    // Here -toff comes before -blockd: the existing trace file is kept and written to, not
    // emptied, unlike the run above, where no trace file appears.
    test::writeFile(dir / "zntrace0.txt", "earlier\r\n");
    ASSERT_EQ(run({"-toff", "-blockd"}), kExitErrorEnd);
    std::string trace0 = readFile(dir / "zntrace0.txt");
    EXPECT_EQ(trace0.rfind("earlier\r\n", 0), 0u);  // appended, not emptied
    EXPECT_NE(trace0.find("MAIN (ZNKMAIN)"), std::string::npos);
}

TEST_F(Startup, EditionOfTheDefaultProject) {
    struct Case {
        std::vector<std::string> options;
        bool smallBuilding;
    };
    // -gds anywhere among the options selects the small building, whichever of -gd and -gds comes
    // last.
    for (const Case& c : {Case{{"-gds", "-gd"}, true}, Case{{"-gd"}, false}, Case{{"-gd", "-gds"}, true}}) {
        SCOPED_TRACE(c.options.size());
        auto g = makeRunState(os);
        // Preset to the opposite of the expected value, so the check below proves ZNKMAIN sets the
        // flag. ZNKMAIN is called directly so the state can be inspected afterwards.
        g->nflag(24) = !c.smallBuilding;  // whatever it held before
        std::vector<std::string> args{dir.str(), dir.str(), dir.str()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(ZNKMAIN(*g, args), 0);
        EXPECT_EQ(bool(g->nflag(24)), c.smallBuilding);
        EXPECT_EQ(g->idnum1, 1);
        EXPECT_TRUE(std::filesystem::exists(dir / "schedule1.dat"));  // written in either edition
    }
}

}  // namespace
}  // namespace znk
