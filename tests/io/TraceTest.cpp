/*
 * Exercises the trace log written by the DBG_ macros and the path builder DIR_BUILDPATH against a
 * kernel fixture whose g holds the shared state: the trace switch nflag(90), the scheme number
 * idnum1, the nesting depth dbgdepth and the directory slots dirs. Each test checks the exact
 * bytes of the trace file, the fake os console, clock and sleep count, or the resulting
 * PATHTOFILE. DBG_RESET writes the " -=- " header line, so tests that compare a whole log call it
 * first.
 */
#include "io/DBG_FUNC.hpp"

#include <gtest/gtest.h>

#include "io/DIR_FUNC.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;

class Trace : public test::KernelFixture {
protected:
    // By default tests use scheme 3 with tracing on, so output goes to zntrace3.txt unless a test
    // changes either value.
    Trace() {
        g->idnum1 = 3;
        g->nflag(90) = true;
    }
    std::string log() { return readFile(file("zntrace3.txt")); }
};

TEST_F(Trace, LineFormsAndIndentation) {
    DBG_RESET(*g);
    // DBG_IN raises dbgdepth before writing, so its own line already has depth 1's two extra
    // spaces; DBG_OUT writes first and then lowers it.
    DBG_IN(*g, "ROUTINE");
    DBG_PRINT(*g, "hello");
    // Integers are right-aligned in a 12-character field, then " = " and the name.
    DBG_INT(*g, "n", -5);
    // The float is written as the full decimal of its single-precision value, 0.1f being
    // 0.1000000014901161193847656.
    DBG_FLOAT(*g, "x", 0.1f);
    DBG_LOGICAL(*g, "t", Logical1(true));
    // Logical1::fromByte(1) is logged as .FALSE., as the expected line shows.
    DBG_LOGICAL(*g, "one", Logical1::fromByte(1));
    DBG_ERROR(*g, "bad");
    DBG_OUT(*g, "ROUTINE");
    // Blank text leaves only the prefix, and back at depth 0 the line has no indentation.
    DBG_PRINT(*g, "      ");
    EXPECT_EQ(log(),
              " -=- \r\n"
              "   < DBG IN  : ROUTINE \r\n"
              "   < DBG : hello \r\n"
              "   <           -5 = n \r\n"
              "   <              0.1000000014901161193847656 = x \r\n"
              "   < .TRUE.  = t \r\n"
              "   < .FALSE. = one \r\n"
              "   < DBG ERROR : bad \r\n"
              "   < DBG OUT : ROUTINE \r\n"
              " < DBG : \r\n");
    EXPECT_EQ(g->dbgdepth, 0);
}

TEST_F(Trace, TextHelpers) {
    DBG_RESET(*g);
    OFF_DBG_STRING(*g, "A", "B");
    // DBG_INT4 uses an 8-character field, so 42 gets six leading spaces.
    DBG_INT4(*g, "k", 42);
    DBG_SETTEXT(*g, "kept");
    EXPECT_EQ(g->dbgtext(1).str(), "kept");
    // DBG_TIMEROFF puts "N" and four spaces at the start of dbgtext(1); neither text helper writes
    // to the log.
    DBG_TIMEROFF(*g);
    EXPECT_EQ(g->dbgtext(1).view().substr(0, 5), "N    ");
    EXPECT_EQ(log(), " -=- \r\n < A : B \r\n <       42 = k \r\n");
}

TEST_F(Trace, LongTextsAreCutAt255) {
    DBG_RESET(*g);
    std::string text(300, 'a');
    // The line is cut to 255 characters before " \r\n": the 9-character " < DBG : " prefix leaves
    // 246 of the 300 letters, while DBG_TRACE has no prefix and keeps 255.
    DBG_PRINT(*g, text);
    DBG_TRACE(*g, text);
    EXPECT_EQ(log(), " -=- \r\n < DBG : " + std::string(246, 'a') + " \r\n" + std::string(255, 'a') + " \r\n");
}

TEST_F(Trace, UnpairedOutAndDepth) {
    DBG_RESET(*g);
    // Depth can go negative: OUT writes unindented at 0 and drops to -1, then IN returns to 0
    // before writing, so it is unindented too.
    DBG_OUT(*g, "X");
    EXPECT_EQ(g->dbgdepth, -1);
    DBG_IN(*g, "Y");
    EXPECT_EQ(g->dbgdepth, 0);
    EXPECT_EQ(log(), " -=- \r\n < DBG OUT : X \r\n < DBG IN  : Y \r\n");
}

TEST_F(Trace, DateLineCarriesTheLabelPaddedTo255) {
    os.now = {2018, 12, 3, 9, 5, 0};
    DBG_RESET(*g);
    DBG_DATE(*g, "Start Kernel");
    // Month/day/two-digit year and a space-padded hour, then the 12-letter label padded to 255
    // with no space before \r\n.
    std::string want = " < DATE : 12/03/18  9:05 " + std::string("Start Kernel") + std::string(255 - 12, ' ') + "\r\n";
    EXPECT_EQ(log(), " -=- \r\n" + want);
}

TEST_F(Trace, FileDigitFollowsTheSchemeNumber) {
    // Schemes 0, 10 and 35 all land in zntrace0.txt; without DBG_RESET the file holds just the
    // three lines.
    for (int id : {0, 10, 35}) {
        g->idnum1 = id;
        DBG_PRINT(*g, "x");
    }
    EXPECT_EQ(readFile(file("zntrace0.txt")), std::string(" < DBG : x \r\n") + " < DBG : x \r\n" + " < DBG : x \r\n");
}

TEST_F(Trace, OffWritesNothingAndKeepsDepth) {
    // With the switch off, DBG_IN leaves dbgdepth at 0 and no call creates the file.
    g->nflag(90) = false;
    DBG_IN(*g, "A");
    DBG_PRINT(*g, "x");
    DBG_RESET(*g);
    EXPECT_EQ(g->dbgdepth, 0);
    EXPECT_FALSE(std::filesystem::exists(file("zntrace3.txt")));
}

TEST_F(Trace, OpenFailureGoesToTheConsole) {
    g->dirs(2) = dir.str() + "/missing";
    DBG_PRINT(*g, "lost");
    // On an open failure the console gets the line padded to 512 (13 characters of text plus 499
    // spaces), the scheme, and the path padded to 255 after a 31-character lead plus one closing
    // character.
    ASSERT_EQ(os.console.size(), 4u);
    EXPECT_EQ(os.console[0], "DBG_TRACE: STRING:  < DBG : lost" + std::string(512 - 13, ' '));
    EXPECT_EQ(os.console[1], "DBG_TRACE: C_SCHEME:      2");
    EXPECT_EQ(os.console[2].rfind("DBG_TRACE: OPEN FAILED: PATH: '" + dir.str() + "/missing/zntrace3.txt ", 0), 0u);
    EXPECT_EQ(os.console[2].size(), 31u + 255 + 1);
}

TEST_F(Trace, NflagBlock) {
    DBG_RESET(*g);
    // Flags are printed ten per row in groups of five, each row labelled with its first index.
    DBG_NFLAG(*g, "F");
    std::string l = log();
    EXPECT_NE(l.find("     1 : TTTTT TTTTT\r\n"), std::string::npos);
    EXPECT_NE(l.find("    21 : FFTFF FFFTF\r\n"), std::string::npos);
}

TEST_F(Trace, CrashTracesPrintsAndThrowsWithoutWaitingOffTerminal) {
    g->nflag(90) = false;
    // Off a terminal the crash prints one console line, throws KernelCrash and never sleeps.
    EXPECT_THROW(DBG_CRASH(*g, "NO FILE"), KernelCrash);
    ASSERT_EQ(os.console.size(), 1u);
    EXPECT_EQ(os.console[0], "DBG_CRASH : FATAL ERROR NO FILE");
    EXPECT_EQ(os.sleptMs, 0);
}

TEST_F(Trace, CrashOnATerminalWaitsAboutThreeSecondsAcrossAMinute) {
    os.terminal = true;
    // The fake clock gains one second per poll from 9:59:58, so the wait crosses into hour 10; the
    // log gets the crash as two lines.
    os.now = {2018, 12, 3, 9, 59, 58};
    os.clockStep = 1;
    g->nflag(90) = true;
    DBG_RESET(*g);
    EXPECT_THROW(DBG_CRASH(*g, "NO FILE"), KernelCrash);
    EXPECT_EQ(os.now.hour, 10);  // the clock was polled past the change of hour
    EXPECT_EQ(log(), " -=- \r\n!!!! FATAL CRASH !!!! \r\nNO FILE \r\n");
}

TEST_F(Trace, ConsoleProgressLine) {
    // The code goes in a two-wide field after 18 spaces; 123 does not fit and is printed in full.
    DOS_PROGRESS(*g, 1);
    DOS_PROGRESS(*g, 35);   // a combination code, before it is reduced to its scheme
    DOS_PROGRESS(*g, 123);  // too wide for the two columns: shown whole
    DOS_LAUNCH(*g);
    ASSERT_EQ(os.console.size(), 4u);
    EXPECT_EQ(os.console[0], std::string(18, ' ') + "For Scheme  1, Calculating your Heating/Cooling cost");
    EXPECT_EQ(os.console[1], std::string(18, ' ') + "For Scheme 35, Calculating your Heating/Cooling cost");
    EXPECT_EQ(os.console[2], std::string(18, ' ') + "For Scheme 123, Calculating your Heating/Cooling cost");
    EXPECT_EQ(os.console[3], " Launching the Zintra Kernel:");
}

TEST_F(Trace, PathsJoinSlotsAndSettleTheStarSlot) {
    g->dirs(4) = "/util";
    // A "*" slot takes slot 4's path and is rewritten with it; trailing blanks of the name are
    // dropped.
    g->dirs(2) = "*";
    DIR_BUILDPATH(*g, 2, "master.dir   ");
    EXPECT_EQ(g->PATHTOFILE.str(), "/util/master.dir");
    EXPECT_EQ(g->dirs(2).str(), "/util");
    // Slots 7 and 0 are outside the table and leave PATHTOFILE as it was.
    DIR_BUILDPATH(*g, 7, "other");
    DIR_BUILDPATH(*g, 0, "other");
    EXPECT_EQ(g->PATHTOFILE.str(), "/util/master.dir");
    // Inner spaces in directory and name are kept.
    g->dirs(3) = "/t m y";
    DIR_BUILDPATH(*g, 3, "a b.txt");
    EXPECT_EQ(g->PATHTOFILE.str(), "/t m y/a b.txt");
    FixedText<255> name = "scheme1";
    // The 5 characters are appended and the new length comes back as a float: 7 + 5 = 12.
    EXPECT_EQ(DIR_CONCAT_STRING(name, "f.het", 5), 12.0f);
    EXPECT_EQ(name.str(), "scheme1f.het");
    EXPECT_EQ(DIR_FINDATA(7.0f), 1.0f);
}

TEST_F(Trace, NamesThatLeaveTheirDirectoryAreRefused) {
    // A name with a separator, or one that is "." or "..", empties PATHTOFILE and is logged as
    // refused.
    for (const char* bad : {"../summaryb.dat", "a/b.epw", "..", "x\\y.epw", "."}) {
        SCOPED_TRACE(bad);
        g->PATHTOFILE = "previous";
        DIR_BUILDPATH(*g, 3, bad);
        EXPECT_EQ(g->PATHTOFILE.str(), "");
    }
    EXPECT_NE(readFile(file("zntrace3.txt")).find("not a plain file name, refused: ../summaryb.dat"),
              std::string::npos);
    // Dots inside a name are accepted; slot 3 resolves to the fixture directory.
    DIR_BUILDPATH(*g, 3, "CZ06LAX..epw");
    EXPECT_EQ(g->PATHTOFILE.str(), dir.str() + "/CZ06LAX..epw");
}

TEST_F(Trace, PathTooLongIsAFatalStop) {
    // 250 directory characters, a separator and the 12-character name make 263, over 255, which
    // stops the kernel rather than truncating.
    g->dirs(2) = std::string(250, 'd');
    EXPECT_THROW(DIR_BUILDPATH(*g, 2, "summaryb.dat"), KernelCrash);
    EXPECT_EQ(os.console.back().rfind("DBG_CRASH : FATAL ERROR PATH TOO LONG", 0), 0u);
}

}  // namespace
}  // namespace znk
