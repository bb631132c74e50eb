/*
 * Tests the schedule file routines. KEEPSCHED writes Schedules for scheme idnum1 to scheduleN.dat
 * in the writemode form, and FINDSCHED reads the file back in whatever form it was written. For
 * scheme numbers 0, 10 and -3, the installation's schedule01.dat is read instead. Missing,
 * headerless and unwritable files each have their own outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;

// Numbers every element in storage order from offset, so each value shows its own position.
void fillSchedules(RunState& g, int offset) {
    int v = offset;
    for (std::int32_t& x : g.Schedules) x = v++;
}

class SchedFileForms : public test::KernelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SchedFileForms, RoundTripKeepsTypesTwentyOneToTwentyFour) {
    const int form = GetParam();
    g->readmode = g->writemode = form;
    g->idnum1 = 3;
    fillSchedules(*g, 1);
    KEEPSCHED(*g);
    ASSERT_EQ(g->io.failedWrites, 0);
    const std::string written = readFile(file("schedule3.dat"));
    if (form == 3) {
        // A 12-byte header, then 8640 four-byte values: 27 of e, 16 of k and 20 of t, so types
        // 21-24 are not stored.
        EXPECT_EQ(written.size(), 12u + 34560u);
        EXPECT_EQ(written.substr(0, 12), std::string("ZIN5\x05\x00\x06\x00\x00\x87\x00\x00", 12));
    }
    if (form == 1) {
        EXPECT_EQ(written.size(), 8640u * 12u);  // one record per value
    }

    // The file has one name in every form: a run reading in any form takes
    // it in the form it was written in.
    for (int readForm : {1, 2, 3}) {
        SCOPED_TRACE("read in form " + std::to_string(readForm));
        auto h = freshState();
        h->io.refuseDamaged = true;
        h->readmode = readForm;
        h->writemode = form;
        h->idnum1 = 3;
        // A different base lets the check below tell stored values apart from untouched ones.
        fillSchedules(*h, -100000);
        ASSERT_NO_THROW(FINDSCHED(*h));
        EXPECT_EQ(h->readmode, readForm);
        for (int t = 1; t <= 24; ++t)
            for (int k = 1; k <= 16; ++k)
                for (int e = -1; e <= 25; ++e) {
                    // Types 1-20 must match the writer. Types 21-24 must keep the reader's own
                    // fill value, computed from the element's offset.
                    const int want =
                        t <= 20 ? g->Schedules(e, k, t) : -100000 + (&h->Schedules(e, k, t) - h->Schedules.data());
                    ASSERT_EQ(h->Schedules(e, k, t), want) << e << "," << k << "," << t;
                }
        KEEPSCHED(*h);
        // Writing the read state again in the same form must reproduce the file byte for byte.
        EXPECT_TRUE(readFile(file("schedule3.dat")) == written);
    }
}

INSTANTIATE_TEST_SUITE_P(AllForms, SchedFileForms, ::testing::Values(1, 2, 3));

class SchedFile : public test::KernelFixture {};

TEST_F(SchedFile, NoSchemeOfItsOwnReadsTheInstallationsSchedules) {
    test::TempDir util;
    g->dirs(5) = util.str();
    g->idnum1 = 4;
    fillSchedules(*g, 7);
    KEEPSCHED(*g);
    // Moves the file to where a run without a scheme of its own looks: schedule01.dat in dirs(5).
    std::filesystem::rename(file("schedule4.dat"), util / "schedule01.dat");
    for (int id : {0, 10, -3}) {
        auto h = freshState();
        h->idnum1 = id;
        FINDSCHED(*h);
        EXPECT_EQ(h->Schedules(5, 2, 20), g->Schedules(5, 2, 20)) << id;
    }
}

TEST_F(SchedFile, SchemeOutsideOneToNineWritesNothing) {
    g->nflag(90) = true;
    g->idnum1 = 10;
    KEEPSCHED(*g);
    EXPECT_FALSE(std::filesystem::exists(file("schedule10.dat")));
    EXPECT_FALSE(std::filesystem::exists(file("schedule01.dat")));
    EXPECT_NE(readFile(file("zntrace0.txt")).find("IDNUM1 is out of range, exiting"), std::string::npos);
}

TEST_F(SchedFile, FileShowingNoFormIsRefusedAsDamaged) {
    test::writeFile(file("schedule2.dat"), "schedules\r\n");
    g->io.refuseDamaged = true;
    g->idnum1 = 2;
    try {
        FINDSCHED(*g);
        ADD_FAILURE() << "read";
    } catch (const ProjectDamaged& e) {
        EXPECT_EQ(e.path(), file("schedule2.dat"));
        EXPECT_EQ(e.problem(), "does not begin with a project file header");
    }
}

TEST_F(SchedFile, MissingFileEndsTheRun) {
    g->idnum1 = 2;
    EXPECT_THROW(FINDSCHED(*g), KernelCrash);
    ASSERT_FALSE(os.console.empty());
    EXPECT_EQ(os.console.back(), "DBG_CRASH : FATAL ERROR FINDSCHED: Unable to open schedule DAT file");
}

TEST_F(SchedFile, UnwritableFileIsReportedAndTheRunGoesOn) {
    g->nflag(90) = true;
    g->idnum1 = 2;
    // A directory at the file's path makes the write fail without throwing.
    std::filesystem::create_directory(file("schedule2.dat"));
    EXPECT_NO_THROW(KEEPSCHED(*g));
    EXPECT_EQ(g->io.failedWrites, 1);
    EXPECT_NE(readFile(file("zntrace2.txt")).find("SCHEDULE FILE NOT WRITTEN: " + file("schedule2.dat")),
              std::string::npos);
}

}  // namespace
}  // namespace znk
