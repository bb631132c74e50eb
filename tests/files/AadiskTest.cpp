/*
 * Exercises AADISK's project tasks: write task 1 puts out master.dir and the summary in the form
 * set by writemode, reads -1 and -3 take both back, -2 takes a default set from the utility
 * directory, and 0 reads the directory alone. Most tests fill a RunState, write it, then read into
 * a fresh state from freshState() and compare both values and file bytes. UnformattedFile and
 * reverseNumbers build files the way other programs write them, to check the reader against a
 * fixed layout, the other byte order and older revisions. The remaining tests cover number
 * formatting, the energy table derived for the current scheme, exit flags and failed writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "io/IO_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;
using test::writeFile;

// Every line of a text project file ends with CR LF.
std::vector<std::string> crlfLines(const std::string& text) {
    // The test fails when the text ends without CR LF after its last line; the text is then split
    // with the shared helper.
    EXPECT_TRUE(text.empty() || text.substr(text.size() - 2) == "\r\n") << "text after the last line end";
    return test::crlfLines(text);
}

const char* summaryName(int form) { return form == 1 ? "summary.dat" : form == 2 ? "summaryf.dat" : "summaryb.dat"; }

// Distinct values everywhere the summary and the master directory carry them.
void fillProject(RunState& g) {
    // Every field gets a value that differs from its neighbours and from a fresh state's, so a
    // swapped or dropped field shows in the round trip.
    for (int i = 1; i <= 9; ++i) {
        g.SchemeNum(i) = i;
        g.SchemeName(i) = "SCHEME NAME " + std::to_string(i);
    }
    g.ncombo(1) = 12;
    g.ComboName(1) = "ONE AND TWO";
    // Seven digits still fit the ten-column combination field of master.dir.
    g.ncombo(2) = 1234567;
    g.ComboName(2) = "FOUR OF THEM, WITH A LONG";
    g.idnum1 = 3;
    g.idnum2 = 5;
    g.locate = 7;
    g.itemy = 206;
    g.item = 12;
    g.BarScale = 1.5f;
    g.LEVEL = 4;
    for (int k = 1; k <= 50; ++k) g.nflag(k) = k % 3 == 0;
    g.nflag(7) = true;  // a reader on this host always sets it
    for (int p = 1; p <= 15; ++p) {
        g.gs_pagename(p) = "chart page " + std::to_string(p);
        for (int r = 1; r <= 17; ++r) g.gs_pageattr(r, p) = 100 * p + r;
        for (int r = 1; r <= 9; ++r) g.gs_pagesch(r, p) = -(10 * p + r);
    }
    g.gs_page = 7;
    for (int c = 1; c <= 18; ++c)
        for (int r = 1; r <= 80; ++r) g.Sumary(r, c) = float(r) + float(c) / 8.0f;  // exact in seven digits
    for (int i = 1; i <= 9; ++i) {
        g.SumExtra1(i) = 1.25f * float(i);
        g.SumExtra2(i) = -float(i);
    }
    g.VARNVERSION = 701;
    g.VARNBUILD = 42;
    // The table is 28 rows × 9 schemes × 4 planes, and each value 1000r + 10s + p encodes its own
    // row, scheme and plane.
    for (int s = 1; s <= 9; ++s)
        for (int p = 1; p <= 4; ++p)
            for (int r = 1; r <= 28; ++r) g.saved.eCost(r, s, p) = float(1000 * r + 10 * s + p);
    g.EX = 1.25f;
    g.FX = 11.5f;
}

class AadiskForms : public test::KernelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AadiskForms, SummaryAndDirectoryRoundTrip) {
    const int form = GetParam();
    g->readmode = g->writemode = form;
    fillProject(*g);
    AADISK(*g, 1);
    ASSERT_EQ(g->io.failedWrites, 0);
    const std::string master = readFile(file("master.dir"));
    const std::string summary = readFile(file(summaryName(form)));
    if (form == 3) {
        // The file is a 12-byte header plus a 14450-byte body, which matches the sum of the runs
        // listed in reverseNumbers.
        EXPECT_EQ(summary.size(), 12u + 14450u);
    }
    // The first 4 bytes are the record length, 0x104 = 260: 65 four-byte values, made up of 15
    // scalars and 50 flags.
    if (form == 1) {
        // The first record holds the scalars and the flags as 4-byte logicals.
        EXPECT_EQ(summary.substr(0, 4), std::string("\x04\x01\x00\x00", 4));
    }
    // The unformatted form holds what revision 1 holds, and nothing later.
    const bool revisionOne = form == 1;

    auto h = freshState();
    // Setting -3 in every cell of the energy table shows which cells the read leaves alone.
    for (int k = 1; k <= int(h->saved.eCost.size); ++k) h->saved.eCost.flat(k) = -3.0f;
    AADISK(*h, -1);
    EXPECT_EQ(h->idnum1, 3);
    EXPECT_EQ(h->idnum2, 5);
    EXPECT_EQ(h->locate, 7);
    EXPECT_EQ(h->itemy, 206);
    EXPECT_EQ(h->item, 12);
    EXPECT_EQ(h->BarScale, 1.5f);
    EXPECT_EQ(h->LEVEL, 4);
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(bool(h->nflag(k)), bool(g->nflag(k))) << "nflag " << k;
    EXPECT_TRUE(h->gs_pagename == g->gs_pagename);
    EXPECT_TRUE(h->gs_pageattr == g->gs_pageattr);
    EXPECT_TRUE(h->gs_pagesch == g->gs_pagesch);
    EXPECT_EQ(h->gs_page, 7);
    for (int c = 1; c <= 18; ++c)
        for (int r = 1; r <= 80; ++r)
            ASSERT_EQ(h->Sumary(r, c), revisionOne && r > 72 ? 0.0f : g->Sumary(r, c)) << r << "," << c;
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(h->SumExtra1(i), revisionOne ? 0.0f : g->SumExtra1(i));
        EXPECT_EQ(h->SumExtra2(i), revisionOne ? 0.0f : g->SumExtra2(i));
    }
    EXPECT_EQ(h->VARNVERSION, revisionOne ? 0 : 701);
    EXPECT_EQ(h->VARNBUILD, revisionOne ? 0 : 42);
    // The formatted form keeps seven digits; the current scheme's energy table is computed.
    for (int k = 1; k <= int(g->saved.eCost.size); ++k) {
        const float want = revisionOne ? -3.0f : g->saved.eCost.flat(k);
        // The formatted file keeps seven significant digits, so a value may differ by about one
        // part in a million.
        if (form == 2) ASSERT_NEAR(h->saved.eCost.flat(k), want, 1e-6f * std::abs(want)) << k;
        else ASSERT_EQ(h->saved.eCost.flat(k), want) << k;
    }
    EXPECT_TRUE(h->SchemeName == g->SchemeName);
    EXPECT_TRUE(h->SchemeNum == g->SchemeNum);
    EXPECT_TRUE(h->ComboName == g->ComboName);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(h->ncombo(i), g->ncombo(i));

    h->EX = g->EX;  // the emission factors come from the scheme, not the summary
    h->FX = g->FX;
    // Writing back what was read must reproduce the same bytes in both files.
    AADISK(*h, 1);
    EXPECT_TRUE(readFile(file("master.dir")) == master);
    EXPECT_TRUE(readFile(file(summaryName(form))) == summary);
}

INSTANTIATE_TEST_SUITE_P(AllForms, AadiskForms, ::testing::Values(1, 2, 3));

class Aadisk : public test::KernelFixture {};

// Bytes of an unformatted file as another program writes it: records of
// little-endian values, each between two copies of its length.
struct UnformattedFile {
    // bytes collects the finished records, and record holds the one being built.
    std::string bytes, record;
    void int4(std::int32_t v) {
        // The value is written little-endian, low byte first, whatever the host order.
        for (int k = 0; k < 4; ++k) record += char(std::uint32_t(v) >> (8 * k) & 0xFF);
    }
    void real(float v) {
        std::uint32_t w;
        // The float's bits are copied unchanged into the 32-bit word.
        std::memcpy(&w, &v, 4);
        int4(std::int32_t(w));
    }
    // The text is padded with spaces or cut to exactly n bytes.
    void text(const std::string& t, std::size_t n) { record += (t + std::string(n, ' ')).substr(0, n); }
    // The record is wrapped in its byte count, with the same 4-byte length written before and
    // after it.
    void end() {
        const std::string record4 = record;
        record.clear();
        int4(std::int32_t(record4.size()));
        const std::string length = record;
        record.clear();
        bytes += length + record4 + length;
    }
};

TEST_F(Aadisk, UnformattedSummaryIsTheRecordsOfRevisionOne) {
    // Composed from the layout: the scalars and the flags as 4-byte logicals;
    // one record per page name; one per page of attributes, scheme slots and
    // the current page; a record per column of rows 1-48, then of rows 49-72.
    UnformattedFile f;
    for (std::int32_t v : {4, 6, 9, 205, 31}) f.int4(v);  // idnum1, idnum2, locate, itemy, item
    f.real(0.5f);                                         // BarScale
    f.int4(3);                                            // LEVEL
    for (std::int32_t v : {7, 21, 31, 12}) f.int4(v);     // TMYMON, TMYDAY, LastDay, LastMon
    for (int k = 0; k < 4; ++k) f.real(99.99f);
    // True logicals are -1 and false is 0; k % 6 == 1 makes flags 1, 7, 13 and so on true.
    for (int k = 1; k <= 50; ++k) f.int4(k % 6 == 1 ? -1 : 0);  // 7 among them, as a reader sets it
    f.end();
    for (int p = 1; p <= 15; ++p) {
        f.text("page " + std::to_string(p), 56);
        f.end();
    }
    for (int p = 1; p <= 15; ++p) {
        for (int r = 1; r <= 17; ++r) f.int4(1000 * p + r);
        for (int r = 1; r <= 9; ++r) f.int4(-100 * p - r);
        f.int4(11);
        f.end();
    }
    for (auto [first, last] : {std::pair{1, 48}, std::pair{49, 72}})
        for (int c = 1; c <= 18; ++c) {
            for (int r = first; r <= last; ++r) f.real(float(c) * 100.0f + float(r) / 4.0f);
            f.end();
        }
    // Each record is its values × 4 plus 8: 268 for the first, 960 for the page names, 1740 for
    // the pages, and 3600 + 1872 for the two halves of the columns, 8440 in all.
    ASSERT_EQ(f.bytes.size(), 8440u);
    writeFile(file("summary.dat"), f.bytes);

    g->readmode = g->writemode = 1;
    // With refuseDamaged set, the read must not throw, so the composed layout has to be accepted
    // exactly as built.
    g->io.refuseDamaged = true;
    // Values that a revision-1 read should clear or leave alone are preset away from zero.
    for (int k = 1; k <= int(g->saved.eCost.size); ++k) g->saved.eCost.flat(k) = 5.0f;
    g->VARNVERSION = 9;
    g->SumExtra1(4) = 2.0f;
    for (int c = 1; c <= 18; ++c) g->Sumary(80, c) = 8.0f;
    ASSERT_NO_THROW(AADISK(*g, -1));
    EXPECT_EQ(g->idnum1, 4);
    EXPECT_EQ(g->idnum2, 6);
    EXPECT_EQ(g->locate, 9);
    EXPECT_EQ(g->itemy, 205);
    EXPECT_EQ(g->item, 31);
    EXPECT_EQ(g->BarScale, 0.5f);
    EXPECT_EQ(g->LEVEL, 3);
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(bool(g->nflag(k)), k % 6 == 1) << "nflag " << k;
    EXPECT_EQ(g->gs_pagename(15), "page 15");
    EXPECT_EQ(g->gs_pageattr(17, 15), 15017);
    EXPECT_EQ(g->gs_pagesch(9, 1), -109);
    EXPECT_EQ(g->gs_page, 11);
    for (int c = 1; c <= 18; ++c) {
        for (int r = 1; r <= 72; ++r) ASSERT_EQ(g->Sumary(r, c), float(c) * 100.0f + float(r) / 4.0f) << r << "," << c;
        for (int r = 73; r <= 80; ++r) ASSERT_EQ(g->Sumary(r, c), 0.0f) << r << "," << c;
    }
    // What later revisions add is what a revision-1 file leaves it.
    EXPECT_EQ(g->SumExtra1(4), 0.0f);
    EXPECT_EQ(g->VARNVERSION, 0);
    EXPECT_EQ(g->saved.eCost(28, 9, 4), 5.0f);

    // Written back with the dates of the same run, the file is the same bytes.
    g->TMYMON = 7;
    g->TMYDAY = 21;
    g->LastDay = 31;
    g->LastMon = 12;
    AADISK(*g, 1);
    EXPECT_EQ(g->io.failedWrites, 0);
    const std::string written = readFile(file("summary.dat"));
    EXPECT_EQ(written.size(), 8440u);
    EXPECT_TRUE(written == f.bytes);
}

TEST_F(Aadisk, MasterDirectoryLayout) {
    g->SchemeNum(1) = 1;
    g->SchemeName(1) = "BASECASE";
    g->SchemeNum(2) = 100;  // does not fit its two columns
    g->ncombo(1) = 12;
    g->ComboName(1) = "PAIR";
    AADISK(*g, 1);
    std::vector<std::string> lines = crlfLines(readFile(file("master.dir")));
    // The directory has nine scheme lines and nine combination lines.
    ASSERT_EQ(lines.size(), 18u);
    // A scheme line is the number in two columns, two spaces, and the name padded to 24: 28
    // columns.
    EXPECT_EQ(lines[0], " 1  BASECASE                ");
    EXPECT_EQ(lines[1], "**                          ");
    // Schemes left unset still get a line, with 0 and a blank name.
    EXPECT_EQ(lines[2], " 0                          ");
    // A combination line puts the number in ten columns, followed by the same two spaces and
    // 24-column name.
    EXPECT_EQ(lines[9], "        12  PAIR                    ");
    EXPECT_EQ(lines[17], "         0                          ");
}

TEST_F(Aadisk, UnreadableDirectoryLineLeavesTheSummaryAlone) {
    g->nflag(90) = true;
    // The 100 is written as ** in master.dir, which the next read cannot parse.
    g->SchemeNum(2) = 100;
    g->idnum1 = 4;
    AADISK(*g, 1);
    auto h = freshState();
    h->nflag(90) = true;
    AADISK(*h, -1);
    EXPECT_EQ(h->idnum1, 1);  // the summary was not read
    // The error goes to the trace named by the reader's current scheme, 1.
    EXPECT_NE(readFile(file("zntrace1.txt")).find("AADISK:E102 in ZIPCODES.SCE error"), std::string::npos);
}

TEST_F(Aadisk, ShortDirectoryKeepsTheNamesItDoesNotHave) {
    // The directory has only two scheme lines and no combination lines.
    writeFile(file("master.dir"), " 1  FIRST\r\n 2  SECOND\r\n");
    g->SchemeName(3) = "KEPT";
    g->ComboName(1) = "ALSO KEPT";
    AADISK(*g, 0);
    EXPECT_EQ(g->SchemeName(1), "FIRST");
    EXPECT_EQ(g->SchemeName(2), "SECOND");
    EXPECT_EQ(g->SchemeName(3), "KEPT");
    EXPECT_EQ(g->ComboName(1), "ALSO KEPT");
}

TEST_F(Aadisk, ReadTasksMinusOneAndMinusThreeAreAlike) {
    fillProject(*g);
    AADISK(*g, 1);
    for (int task : {-1, -3}) {
        auto h = freshState();
        AADISK(*h, task);
        EXPECT_EQ(h->idnum1, 3) << task;
        // Row 80 of column 18 is the last summary cell, so it shows that both reads took the
        // summary to its end.
        EXPECT_EQ(h->Sumary(80, 18), g->Sumary(80, 18)) << task;
    }
    auto h = freshState();
    AADISK(*h, 0);  // the directory only
    EXPECT_EQ(h->idnum1, 1);
    EXPECT_EQ(h->SchemeName(4), "SCHEME NAME 4");
}

TEST_F(Aadisk, DefaultSetComesFromTheUtilityDirectory) {
    test::TempDir util;
    // dirs(5) names the utility directory where task -2 looks for master0.dir and sumary0b.dat.
    g->dirs(5) = util.str();
    fillProject(*g);
    AADISK(*g, 1);
    std::filesystem::rename(file("master.dir"), util / "master0.dir");
    std::filesystem::rename(file("summaryb.dat"), util / "sumary0b.dat");
    auto h = freshState();
    AADISK(*h, -2);
    EXPECT_EQ(h->idnum1, 3);
    EXPECT_EQ(h->SchemeName(9), "SCHEME NAME 9");
    // Task -2 reads the defaults without placing a summary in the project directory.
    EXPECT_FALSE(std::filesystem::exists(file("summaryb.dat")));
}

TEST_F(Aadisk, SchemeNumberOutsideTheNineColumnsWritesNoEnergyTable) {
    fillProject(*g);
    const auto before = g->saved.eCost;
    // For ids outside 1-9, the write leaves the table alone and the read restores idnum1 without
    // touching the table.
    for (int id : {0, 10, 35, -9999}) {
        SCOPED_TRACE(id);
        g->idnum1 = id;
        AADISK(*g, 1);
        EXPECT_TRUE(g->saved.eCost == before);
        auto h = freshState();
        AADISK(*h, -1);
        EXPECT_EQ(h->idnum1, id);
        EXPECT_TRUE(h->saved.eCost == before);
    }
}

TEST_F(Aadisk, ExitStepsOfEveryTask) {
    writeFile(file("master.dir"), "");
    struct Case {
        int idnum1;
        bool f18, f82, f37;
        bool f22, f65;
    };
    const Case cases[] = {
        {2, true, false, true, true, true},
        {3, true, false, true, false, true},
        {1, false, true, false, false, false},
        {1, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        g->idnum1 = c.idnum1;
        g->nflag(18) = c.f18;
        g->nflag(82) = c.f82;
        g->nflag(37) = c.f37;
        g->nflag(22) = false;
        g->nflag(65) = true;
        g->nflag(46) = true;
        g->nflag(7) = false;
        // Each pass presets 22 off, 65 and 46 on, and 7 off. After task 0, 46 is cleared and 7 set
        // in every case; 22 is set only for scheme 2 with flags 18 and 37, and 65 is cleared only
        // in the case with 37 off.
        AADISK(*g, 0);
        EXPECT_EQ(bool(g->nflag(22)), c.f22) << c.idnum1;
        EXPECT_EQ(bool(g->nflag(65)), c.f65) << c.idnum1;
        EXPECT_FALSE(g->nflag(46));
        EXPECT_TRUE(g->nflag(7));
    }
}

TEST_F(Aadisk, MissingSummaryChangesNothing) {
    g->nflag(90) = true;
    writeFile(file("master.dir"), "");
    // The missing summary is reported in the trace of the current scheme 6.
    g->idnum1 = 6;
    g->Sumary(1, 1) = 5.0f;
    AADISK(*g, -1);
    EXPECT_EQ(g->idnum1, 6);
    EXPECT_EQ(g->Sumary(1, 1), 5.0f);
    EXPECT_NE(readFile(file("zntrace6.txt")).find("error E110"), std::string::npos);
}

// The binary summary with every number's bytes reversed, as a big-endian host writes it.
std::string reverseNumbers(const std::string& file) {
    // Runs of 4-byte numbers and of bytes that are texts or flags, in file order.
    const std::pair<bool, int> runs[] = {{true, 3 + 15}, {false, 50}, {false, 840}, {true, 391 + 864 + 432 + 18 + 144},
                                         {false, 12},    {true, 2},   {false, 4},   {true, 512 + 1008}};
    // The runs cover 72 + 50 + 840 + 7396 + 12 + 8 + 4 + 6080 = 14462 bytes; byte runs are
    // skipped, and each number in a number run has its four bytes reversed.
    std::string out = file;
    std::size_t pos = 0;
    for (auto [numbers, n] : runs) {
        if (!numbers) {
            pos += std::size_t(n);
            continue;
        }
        // One 4-byte number is reversed by swapping its outer byte pair and its inner byte pair.
        for (int k = 0; k < n; ++k, pos += 4) std::swap(out[pos], out[pos + 3]), std::swap(out[pos + 1], out[pos + 2]);
    }
    // This checks that the runs end exactly at the end of the file.
    EXPECT_EQ(pos, file.size());
    return out;
}

TEST_F(Aadisk, ByteReversedBinarySummaryReadsTheSame) {
    fillProject(*g);
    AADISK(*g, 1);
    const std::string normal = readFile(file("summaryb.dat"));
    auto straight = freshState();
    AADISK(*straight, -1);

    writeFile(file("summaryb.dat"), reverseNumbers(normal));
    auto h = freshState();
    AADISK(*h, -1);
    // After reading the reversed file, IOorder(32) holds 2.
    EXPECT_EQ(h->IOorder(32), 2);
    EXPECT_EQ(h->idnum1, 3);
    EXPECT_TRUE(h->Sumary == straight->Sumary);
    EXPECT_TRUE(h->saved.eCost == straight->saved.eCost);
    EXPECT_TRUE(h->gs_pagename == straight->gs_pagename);
    EXPECT_TRUE(h->nflag == straight->nflag);
    EXPECT_EQ(h->VARNVERSION, 701);
    EXPECT_EQ(h->BarScale, 1.5f);

    h->EX = g->EX;
    h->FX = g->FX;
    AADISK(*h, 1);  // written back in this host's order
    EXPECT_TRUE(readFile(file("summaryb.dat")) == normal);
}

TEST_F(Aadisk, RevisionTwoSummaryTakesOnlyWhatItHas) {
    fillProject(*g);
    AADISK(*g, 1);
    std::string old = readFile(file("summaryb.dat"));
    old.resize(12 + 7770);  // up to and with the two spare tables
    old[7] = 2;             // revision byte of the version word
    writeFile(file("summaryb.dat"), old);

    auto h = freshState();
    // Values set before the read show which parts an old file clears (rows 73-80 and the version)
    // and which it leaves (the energy table).
    h->Sumary(73, 1) = 9.0f;
    h->Sumary(80, 18) = 9.0f;
    h->VARNVERSION = 5;
    h->saved.eCost(1, 1, 1) = 77.0f;
    AADISK(*h, -1);
    EXPECT_EQ(h->Sumary(72, 18), g->Sumary(72, 18));
    EXPECT_EQ(h->SumExtra2(9), -9.0f);
    EXPECT_EQ(h->Sumary(73, 1), 0.0f);
    EXPECT_EQ(h->Sumary(80, 18), 0.0f);
    EXPECT_EQ(h->VARNVERSION, 0);
    EXPECT_EQ(h->saved.eCost(1, 1, 1), 77.0f);
    AADISK(*h, 1);
    // The rewrite is written at full size, whatever revision was read.
    EXPECT_EQ(readFile(file("summaryb.dat")).size(), 12u + 14450u);
}

TEST_F(Aadisk, NearZeroResultsAreWrittenAsZero) {
    // Write task 1 zeroes the two values smaller in size than 1e-7 in the state itself; -1e-7 is
    // kept and survives the read.
    g->Sumary(5, 2) = 0.00000005f;
    g->Sumary(6, 2) = -0.0000001f;
    g->Sumary(7, 2) = -0.00000009f;
    AADISK(*g, 1);
    EXPECT_EQ(g->Sumary(5, 2), 0.0f);
    EXPECT_EQ(g->Sumary(6, 2), -0.0000001f);
    EXPECT_EQ(g->Sumary(7, 2), 0.0f);
    auto h = freshState();
    AADISK(*h, -1);
    EXPECT_EQ(h->Sumary(6, 2), -0.0000001f);
}

TEST_F(Aadisk, EnergyByEndUseOfTheCurrentScheme) {
    g->idnum1 = 2;
    // S is column 2, the current scheme's summary, and each row first holds its own number.
    auto S = [&](int row) -> float& { return g->Sumary(row, 2); };
    for (int r = 1; r <= 80; ++r) S(r) = float(r);
    S(25) = 4.0f;
    S(36) = 2.0f;  // $ electricity: 0.5 per kWh
    S(66) = 8.0f;
    S(35) = 2.0f;  // $ fuel: 0.25 per therm
    S(74) = 0.0f;  // no electric solar water heating
    g->EX = 1.5f;
    g->FX = 12.0f;
    g->saved.eCost(5, 7, 3) = 123.0f;  // another scheme keeps what it had
    AADISK(*g, 1);
    auto h = freshState();
    AADISK(*h, -1);
    auto e = [&](int r, int p) { return h->saved.eCost(r, 2, p); };
    struct Case {
        int row, plane;
        float value;
    };
    // Plane 1 is dollars; plane 2 uses 3.412 per kWh and 100 per therm; plane 3 uses kWh, with
    // 29.3083 per therm for fuel; plane 4 uses EX per kWh and FX per therm. Row 19 adds both
    // sides, 4 × 1.5 + 8 × 12 = 102.
    const Case cases[] = {
        {1, 1, 4.0f * 0.5f},
        {1, 2, 4.0f * 3.412f},
        {1, 3, 4.0f},
        {1, 4, 4.0f * 1.5f},
        {3, 1, 72.0f * 0.5f},
        {10, 3, 56.0f},
        {11, 2, 0.0f},
        {12, 1, 8.0f * 0.25f},
        {12, 2, 800.0f},
        {13, 3, 21.0f * 29.3083f},
        {17, 4, 73.0f * 12.0f},
        {18, 3, 0.0f},
        {19, 1, 37.0f},
        {19, 2, 59.0f * 3.412f},
        {19, 3, 59.0f},
        {19, 4, 4.0f * 1.5f + 8.0f * 12.0f},
        {23, 3, 64.0f * 29.3083f},
        {24, 1, 58.0f},
        {24, 2, 78.0f * 3.412f},
        {24, 4, 47.0f},
        {28, 1, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(e(c.row, c.plane), c.value) << "row " << c.row << " plane " << c.plane;
    EXPECT_EQ(h->saved.eCost(5, 7, 3), 123.0f);

    // Electric solar water heating puts row 23 on the electricity side in every plane.
    S(74) = 6.0f;
    S(25) = 0.0f;  // and without electricity use the dollar factor is 0
    AADISK(*g, 1);
    // Row 23 now counts the 6 from S(74) in plane 3, and 6 × 3.412 in plane 2.
    EXPECT_EQ(g->saved.eCost(23, 2, 3), 6.0f);
    EXPECT_EQ(g->saved.eCost(23, 2, 2), 6.0f * 3.412f);
    EXPECT_EQ(g->saved.eCost(23, 2, 1), 0.0f);
    // Every electric row checked here, row 23 among them, costs 0 in plane 1.
    for (int r : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 22}) EXPECT_EQ(g->saved.eCost(r, 2, 1), 0.0f) << r;
}

TEST_F(Aadisk, ReadingTheSummaryRestartsTheSchemesTrace) {
    g->idnum1 = 3;
    AADISK(*g, 1);
    writeFile(file("zntrace3.txt"), "old lines\r\n");
    auto h = freshState();
    h->nflag(90) = true;
    AADISK(*h, -1);
    std::string trace = readFile(file("zntrace3.txt"));
    // The trace of the scheme just read is started over with the -=- line, and its earlier lines
    // are gone.
    EXPECT_EQ(trace.rfind(" -=- \r\n", 0), 0u);
    EXPECT_EQ(trace.find("old lines"), std::string::npos);
}

TEST_F(Aadisk, FirstSchemeTakesTheDefaultRateZones) {
    g->idnum1 = 1;
    g->nflag(24) = true;  // small-building edition, carried by the summary
    AADISK(*g, 1);
    auto h = freshState();
    h->ErateZoneZ = 4;
    h->GRatezoneZ = 4;
    AADISK(*h, -1);
    // Reading scheme 1 in the small-building edition replaces the zones preset to 4 with 10 and 1,
    // and sets the main zones to 32 and 11.
    EXPECT_EQ(h->ErateZoneZ, 10);
    EXPECT_EQ(h->GRatezoneZ, 1);
    EXPECT_EQ(h->ErateZone, 32);
    EXPECT_EQ(h->GrateZone, 11);
}

TEST_F(Aadisk, FileThatCannotBeWrittenFailsTheRunButTheOthersAreWritten) {
    g->nflag(90) = true;
    std::filesystem::create_directory(file("master.dir"));  // a directory where the file should go
    fillProject(*g);
    AADISK(*g, 1);
    EXPECT_EQ(g->io.failedWrites, 1);
    // The failure on master.dir does not stop the summary from being written in full.
    EXPECT_EQ(readFile(file("summaryb.dat")).size(), 12u + 14450u);
    const std::string trace = readFile(file("zntrace3.txt"));
    // The invalid-scheme error 101 is also logged to the trace of the current scheme 3.
    EXPECT_NE(trace.find("AADISK:Error 101 invalid scheme"), std::string::npos);
    EXPECT_NE(trace.find("FILE NOT WRITTEN: " + file("master.dir")), std::string::npos);

    std::filesystem::create_directory(file("summaryf.dat"));
    g->writemode = 2;
    AADISK(*g, 1);
    // The count adds up across calls: one from before, plus master.dir and summaryf.dat on this
    // call.
    EXPECT_EQ(g->io.failedWrites, 3);
    EXPECT_NE(readFile(file("zntrace3.txt")).find("SUMMARY FILE NOT WRITTEN: " + file("summaryf.dat")),
              std::string::npos);
    // The failed writes leave no file with the .znk-tmp mark behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".znk-tmp"), std::string::npos) << e.path();

    // Reading a directory that cannot be opened leaves the summary alone.
    auto h = freshState();
    // master.dir is still a directory, so the read stops before the summary and idnum1 keeps its
    // fresh value of 1.
    AADISK(*h, -1);
    EXPECT_EQ(h->idnum1, 1);
}

}  // namespace
}  // namespace znk
