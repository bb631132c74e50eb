// The questions many routines ask of the run: which edition, which day mode,
// which weather, and whether the current scheme number has a column of its
// own. Flags are set here by the positions the project files use, so a
// question that reads the wrong flag shows.
#include <gtest/gtest.h>

#include <string>

#include "state/Names.hpp"
#include "state/RunState.hpp"
#include "support/FakePlatform.hpp"

namespace znk {
namespace {

class RunQuestions : public ::testing::Test {
protected:
    test::FakePlatform os;
    std::unique_ptr<RunState> state = makeRunState(os);
    RunState& g = *state;
};

TEST_F(RunQuestions, EachModeQuestionReadsItsOwnFlagAndNoOther) {
    struct Case {
        int flag;
        bool small, fullYear, measured;
    };
    for (const Case& c : {Case{24, true, false, false}, Case{38, false, true, false}, Case{36, false, false, true},
                          Case{37, false, false, false}, Case{35, false, false, false}}) {
        SCOPED_TRACE("flag " + std::to_string(c.flag));
        for (int k = 1; k <= 96; ++k) g.nflag(k) = false;
        g.nflag(c.flag) = true;
        EXPECT_EQ(isSmallBuilding(g), c.small);
        EXPECT_EQ(isFullYear(g), c.fullYear);
        EXPECT_EQ(isMeasuredWeather(g), c.measured);
    }
}

TEST_F(RunQuestions, AFlagByteReadFromAFileCountsByItsLowestBit) {
    // A summary file may carry 1 for true; a byte with the lowest bit clear is false.
    g.nflag(24) = Logical1::fromByte(1);
    g.nflag(38) = Logical1::fromByte(0xFE);
    EXPECT_TRUE(isSmallBuilding(g));
    EXPECT_FALSE(isFullYear(g));
}

TEST_F(RunQuestions, OnlySchemesOneToNineHaveAColumn) {
    struct Case {
        int idnum1;
        bool single;
        int column;
    };
    for (const Case& c :
         {Case{-9999, false, 0}, Case{-1, false, 0}, Case{0, false, 0}, Case{1, true, 1}, Case{5, true, 5},
          Case{9, true, 9}, Case{10, false, 0}, Case{12, false, 0}, Case{321, false, 0}}) {
        SCOPED_TRACE("idnum1 " + std::to_string(c.idnum1));
        g.idnum1 = c.idnum1;
        EXPECT_EQ(isSingleScheme(g), c.single);
        EXPECT_EQ(currentSchemeColumn(g), c.column);
    }
}

}  // namespace
}  // namespace znk
