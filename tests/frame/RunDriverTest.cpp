#include <gtest/gtest.h>

#include "io/DBG_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/ProjectFixture.hpp"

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
