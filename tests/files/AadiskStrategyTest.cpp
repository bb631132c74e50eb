/*
 * Round-trips the per-scheme strategy table through AADISK's write task 6 and read task -5 in each
 * of the three file forms, and checks the side files and state changes that go with them. Each
 * test fills a RunState, writes it, then reads into a fresh state from freshState() and compares.
 * On write, idnum1 picks the current scheme column and nflag(80) decides whether rows 44-46 are
 * kept. The binary form also keeps a previous copy in stratb.bfr, which feeds StrategyBfr on read,
 * and the listing strategy.txt is produced even when the read finds no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::crlfLines;
using test::readFile;
using test::writeFile;

// Values exact in the formatted form's seven digits.
float cell(int r, int sc) { return float(r) + float(sc) / 16.0f; }

// Gives all 310 rows of the nine scheme columns distinct values, so a row or column read into the
// wrong place shows up in the comparisons.
void fillStrategy(RunState& g) {
    for (int sc = 1; sc <= 9; ++sc)
        for (int r = 1; r <= 310; ++r) g.Strategy(r, sc) = cell(r, sc);
    g.nflag(80) = true;  // calculation OK: the net cost rows stay
}

// Form 1 is the unformatted file, 2 the formatted one and 3 the binary one; only the binary form
// leaves a .bfr copy in these tests.
const char* mainName(int form) { return form == 1 ? "strategy.dat" : form == 2 ? "stratf.dat" : "stratb.dat"; }

class AadiskStrategyForms : public test::KernelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AadiskStrategyForms, RoundTrip) {
    const int form = GetParam();
    g->readmode = g->writemode = form;
    g->idnum1 = 4;
    fillStrategy(*g);
    AADISK(*g, 6);
    ASSERT_EQ(g->io.failedWrites, 0);
    const std::string written = readFile(file(mainName(form)));
    if (form == 3) {
        // Binary form: a 12-byte header, then 310 rows × 9 schemes × 4 bytes = 11160 bytes; the
        // .bfr copy has the same size.
        EXPECT_EQ(written.size(), 12u + 11160u);
        EXPECT_EQ(readFile(file("stratb.bfr")).size(), 12u + 11160u);
    }
    if (form == 1) {
        // The 11160 bytes of values sit between the two 4-byte record lengths, with no header
        // ahead of them.
        EXPECT_EQ(written.size(), 4u + 11160u + 4u);  // one record
        EXPECT_FALSE(std::filesystem::exists(file("stratf.bfr")) || std::filesystem::exists(file("stratb.bfr")));
    }

    auto h = freshState();
    h->idnum1 = 4;
    h->nflag(80) = true;
    // The state is read into a fresh state and then written back; equal arrays and identical bytes
    // show that the read and the write share one layout.
    AADISK(*h, -5);
    EXPECT_TRUE(h->Strategy == g->Strategy);
    AADISK(*h, 6);
    EXPECT_TRUE(readFile(file(mainName(form))) == written);
}

// Rates that follow the location (electric rate code 0 or less) have the
// location looked up again, in whatever form the record was read.
TEST_P(AadiskStrategyForms, RatesByLocationHaveTheLocationLookedUp) {
    const int form = GetParam();
    // Codes 0 and -1 count as following the location and 2 does not; the read sets nflag(81)
    // exactly in the first two cases.
    for (float rate : {0.0f, -1.0f, 2.0f}) {
        SCOPED_TRACE(rate);
        g->readmode = g->writemode = form;
        g->idnum1 = 3;
        g->Strategy(1, 3) = rate;
        AADISK(*g, 6);
        auto h = freshState();
        h->idnum1 = 3;
        AADISK(*h, -5);
        EXPECT_EQ(bool(h->nflag(81)), rate <= 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllForms, AadiskStrategyForms, ::testing::Values(1, 2, 3));

class AadiskStrategy : public test::KernelFixture {};

TEST_F(AadiskStrategy, PreviousCopyKeepsTheRecordAsTheRunFoundIt) {
    g->idnum1 = 2;
    fillStrategy(*g);
    // Row 10 of each column of the previous copy is marked -sc, so the test can tell which values
    // came from stratb.bfr.
    for (int sc = 1; sc <= 9; ++sc) g->StrategyBfr(10, sc) = -float(sc);
    AADISK(*g, 6);  // stratb.dat and the copy stratb.bfr

    auto h = freshState();
    h->idnum1 = 2;
    h->nflag(80) = true;
    AADISK(*h, -5);
    EXPECT_EQ(h->StrategyBfr(10, 2), cell(10, 2));  // the current scheme from the main file
    EXPECT_EQ(h->StrategyBfr(10, 5), -5.0f);        // the others from the copy
    h->Strategy(10, 2) = 99.0f;
    // The main file takes the 99, while stratb.bfr keeps column 2 as the first write left it.
    AADISK(*h, 6);

    auto k = freshState();
    k->idnum1 = 2;
    AADISK(*k, -5);
    EXPECT_EQ(k->Strategy(10, 2), 99.0f);
    EXPECT_EQ(k->StrategyBfr(10, 2), 99.0f);  // as this later run found it
    // The copy on disk still holds the record before the change.
    k->idnum1 = 3;
    AADISK(*k, -5);
    // With scheme 3 current, column 2 of StrategyBfr comes from the copy, so it shows cell(10, 2)
    // rather than 99.
    EXPECT_EQ(k->StrategyBfr(10, 2), cell(10, 2));
}

TEST_F(AadiskStrategy, RevisionZeroFileHasNoLaterRows) {
    g->idnum1 = 1;
    fillStrategy(*g);
    AADISK(*g, 6);
    std::string old = readFile(file("stratb.dat"));
    // The header is kept with 1800 values, which at nine schemes per row is rows 1-200; row 250 is
    // absent.
    old.resize(12 + 1800 * 4);
    old[7] = 0;  // revision byte
    writeFile(file("stratb.dat"), old);

    auto h = freshState();
    h->idnum1 = 3;
    // Row 250 is preset to -7 in the current scheme 3 and in scheme 5, to show which columns the
    // short read clears.
    h->Strategy(250, 5) = -7.0f;
    h->Strategy(250, 3) = -7.0f;
    AADISK(*h, -5);
    EXPECT_EQ(h->Strategy(200, 5), cell(200, 5));
    EXPECT_EQ(h->Strategy(250, 5), -7.0f);  // another scheme keeps what it held
    EXPECT_EQ(h->Strategy(250, 3), 0.0f);   // the current scheme has none
}

TEST_F(AadiskStrategy, ReadingSettlesLocationFlagsAndZipCode) {
    struct Case {
        float row1, zipcode;
        bool relook;
        float zipAfter;
    };
    const Case cases[] = {
        {0.0f, 9.7f, true, 9.0f},
        {2.0f, 90024.2f, false, 90024.2f},
        {-1.0f, -3.5f, true, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row1);
        g->idnum1 = 1;
        g->Strategy(1, 1) = c.row1;
        AADISK(*g, 6);
        auto h = freshState();
        h->zipcode = c.zipcode;
        AADISK(*h, -5);
        EXPECT_EQ(bool(h->nflag(81)), c.relook);
        EXPECT_EQ(h->zipcode, c.zipAfter);
    }
}

TEST_F(AadiskStrategy, FailedCalculationClearsTheNetCostRows) {
    g->idnum1 = 2;
    fillStrategy(*g);
    g->nflag(80) = false;
    // With nflag(80) false, the write zeroes rows 44-46 of the current scheme 2 only, in memory
    // and in the file; row 47 and scheme 3 keep their values.
    AADISK(*g, 6);
    EXPECT_EQ(g->Strategy(44, 2), 0.0f);
    EXPECT_EQ(g->Strategy(46, 2), 0.0f);
    EXPECT_EQ(g->Strategy(47, 2), cell(47, 2));
    EXPECT_EQ(g->Strategy(44, 3), cell(44, 3));
    auto h = freshState();
    h->idnum1 = 2;
    AADISK(*h, -5);
    EXPECT_EQ(h->Strategy(45, 2), 0.0f);

    // Flag 67 or flag 68 on its own also clears those rows, even with the calculation marked OK.
    for (int flag : {67, 68}) {
        fillStrategy(*g);
        g->nflag(flag) = true;
        AADISK(*g, 6);
        EXPECT_EQ(g->Strategy(45, 2), 0.0f) << flag;
        g->nflag(flag) = false;
    }
}

TEST_F(AadiskStrategy, StrategyTextLayout) {
    fillStrategy(*g);
    g->Strategy(2, 1) = -123456789.0f;  // too wide for its twelve columns
    AADISK(*g, 6);
    std::vector<std::string> lines = crlfLines(readFile(file("strategy.txt")));
    // The listing has two blocks of 311 lines, each a header and rows 1-310; the first block lists
    // schemes 1-5, the second repeats scheme 1 and then lists 6-9.
    ASSERT_EQ(lines.size(), 622u);
    EXPECT_EQ(lines[0], " K  Scheme(1) + Scheme(2)  Scheme(3)  Scheme (4)..etc");
    EXPECT_EQ(lines[1], "   1       1.0625       1.1250       1.1875       1.2500       1.3125");
    EXPECT_EQ(lines[2].substr(0, 17), "   2 ************");
    EXPECT_EQ(lines[311], " K  Scheme(1) + Scheme(6)  Scheme(7)  Scheme (8)..etc");
    EXPECT_EQ(lines[313], "   2 ************       2.3750       2.4375       2.5000       2.5625");
    EXPECT_EQ(lines[621], " 310     310.0625     310.3750     310.4375     310.5000     310.5625");
    // Each data line is a 4-column row number and five values, each a space and twelve columns: 4
    // + 5 × 13 = 69.
    for (std::size_t i : {1u, 310u, 312u, 621u}) EXPECT_EQ(lines[i].size(), 69u) << i;
}

TEST_F(AadiskStrategy, MissingFilesStillGiveTheText) {
    g->nflag(90) = true;
    g->idnum1 = 2;
    g->Strategy(1, 2) = 5.0f;
    // Reading before any strategy file exists leaves the state as it was, and the listing is still
    // made.
    AADISK(*g, -5);
    EXPECT_EQ(g->Strategy(1, 2), 5.0f);  // nothing was cleared
    EXPECT_EQ(crlfLines(readFile(file("strategy.txt"))).size(), 622u);
    EXPECT_NE(readFile(file("zntrace2.txt")).find("error E108 in AADISK"), std::string::npos);

    AADISK(*g, 6);
    // Only the copy is removed, so the next read finds the main file but not stratb.bfr.
    std::filesystem::remove(file("stratb.bfr"));
    g->StrategyBfr(1, 4) = 8.0f;
    AADISK(*g, -5);
    EXPECT_EQ(g->StrategyBfr(1, 4), 8.0f);
    EXPECT_NE(readFile(file("zntrace2.txt")).find("error E109 in AADISK"), std::string::npos);
}

TEST_F(AadiskStrategy, SchemeNumberOutsideTheNineColumnsTouchesNoColumn) {
    fillStrategy(*g);
    AADISK(*g, 6);
    // The ids 0, 10 and 12 lie just outside the nine scheme columns, and -9999 lies far outside.
    for (int id : {0, 10, 12, -9999}) {
        SCOPED_TRACE(id);
        auto h = freshState();
        h->idnum1 = id;
        AADISK(*h, -5);
        EXPECT_TRUE(h->Strategy == g->Strategy);
        AADISK(*h, 6);
        EXPECT_EQ(h->io.failedWrites, 0);
    }
}

TEST_F(AadiskStrategy, FileThatCannotBeWrittenIsReported) {
    g->nflag(90) = true;
    // A directory at the file's path makes the write fail; the copy is still written in full and
    // the failure is counted once.
    std::filesystem::create_directory(file("stratb.dat"));
    AADISK(*g, 6);
    EXPECT_EQ(g->io.failedWrites, 1);
    EXPECT_EQ(readFile(file("stratb.bfr")).size(), 12u + 11160u);
    EXPECT_NE(readFile(file("zntrace1.txt")).find("STRATEGY FILE NOT WRITTEN: " + file("stratb.dat")),
              std::string::npos);
}

}  // namespace
}  // namespace znk
