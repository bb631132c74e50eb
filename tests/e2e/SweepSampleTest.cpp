// A fixed sample of the line sweep (scripts/code-sweep.sh): cases drawn by a
// fixed seed from every line a user may edit in the four base projects (both
// editions, schemes 1 and 3), each line at a form a user types there, each
// case run twice by the kernel program under test. Every case must keep the
// invariants the sweep checks: run 2 writes what run 1 wrote; a run ending
// with status 0 leaves a project that the next run and znksummary read and a
// year that bills more than nothing; a code line given a value between codes
// (or far outside them) is refused or said on the console; no status other
// than 0, 4 and 6. The sample is split into shards so that ctest spreads them
// over the cores; the script runs one shard with one job.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

// 80 cases of the code lines at values that are no code, 80 of the design
// rows, 80 of all lines: the lines a user edits most weigh more.
constexpr const char* kCodeLines = "20261216:80: 1$";
constexpr const char* kDesignRows = "20261216:80: stratf\\.dat ";
constexpr const char* kAnyLine = "20261216:80";
constexpr int kShards = 8;
constexpr int kCasesPerShard = 240 / kShards;

fs::path sweepScript() { return fs::path(ZNK_FIXTURES) / ".." / ".." / "scripts" / "code-sweep.sh"; }

int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class SweepSample : public ::testing::TestWithParam<int> {};

TEST_P(SweepSample, EveryCaseKeepsTheInvariantsOnBothRuns) {
    test::TempDir out;
    const std::string shard = std::to_string(GetParam()) + "/" + std::to_string(kShards);
    test::ProgramResult r = test::runProgram({"/bin/bash", sweepScript().string(), "--sample", kCodeLines, "--sample",
                                              kDesignRows, "--sample", kAnyLine, "--shard", shard, "--summary",
                                              ZNK_SUMMARY_EXE, ZNK_KERNEL_EXE, out.str(), "1"},
                                             600);
    ASSERT_FALSE(r.timedOut);
    // Every case of the shard ran and was judged: a sweep that runs nothing
    // finds nothing.
    const std::string swept = test::readFile(out / "sweep.txt");
    ASSERT_EQ(lineCount(swept), kCasesPerShard) << r.output;
    EXPECT_EQ(r.status, 0) << "cases with a fault (edition scheme file line kind form  status1 status2  "
                              "bill(base) bill(run 1)  faults | first new console line):\n"
                           << test::readFile(out / "faults.txt") << "\nthe script said:\n"
                           << r.output;
}

INSTANTIATE_TEST_SUITE_P(Shards, SweepSample, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& i) { return "shard" + std::to_string(i.param); });

}  // namespace
}  // namespace znk
