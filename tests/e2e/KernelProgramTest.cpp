// The kernel program itself, run as the bridge and a person run it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <map>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/FakePlatform.hpp"
#include "support/RunProgram.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runProgram;

// The summary as the kernel reads it from a copy of the given files, then
// changed by the caller and written again: its bytes.
std::string rewrittenSummary(const std::map<std::string, std::string>& files,
                             const std::function<void(RunState&)>& change) {
    test::TempDir d;
    for (const auto& [name, bytes] : files) test::writeFile(d / name, bytes);
    test::FakePlatform os;
    auto g = makeRunState(os);
    for (int k = 1; k <= 6; ++k) g->dirs(k) = d.str();
    setFileNumbers(*g);
    AADISK(*g, -1);
    change(*g);
    AADISK(*g, 1);
    return readFile(d / "summaryb.dat");
}

class KernelProgram : public ::testing::Test {
protected:
    test::ProgramResult kernel(std::vector<std::string> options) {
        std::vector<std::string> argv{ZNK_KERNEL_EXE, scheme.str(), util.str(), tmy.str()};
        argv.insert(argv.end(), options.begin(), options.end());
        return runProgram(argv);
    }
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(scheme.path())) files[e.path().filename().string()] = readFile(e.path());
        return files;
    }
    test::TempDir scheme, util, tmy;
};

TEST_F(KernelProgram, TooFewArgumentsShowTheUsageAndWriteNothing) {
    for (std::size_t n = 0; n < 3; ++n) {
        std::vector<std::string> argv{ZNK_KERNEL_EXE};
        for (std::size_t k = 0; k < n; ++k) argv.push_back(scheme.str());
        auto r = runProgram(argv);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.output.rfind("usage: znkw7 <scheme directory> <util directory> <weather directory>", 0), 0u)
            << r.output;
        EXPECT_TRUE(fs::is_empty(scheme.path()));
    }
}

TEST_F(KernelProgram, DefaultProjectWithoutWeatherEndsInTheErrorEnd) {
    // The weather directory is empty: the calculation cannot read a day, so
    // the run writes every project file again with its results zeroed and
    // says so in the flags of the summary; the program still ends normally.
    ASSERT_EQ(kernel({"-gd"}).status, 0);
    auto before = snapshot();
    for (const char* name : {"master.dir", "summaryb.dat", "scheme1b.dat", "scheme1b.het"})
        EXPECT_TRUE(before.count(name)) << name;
    auto r = kernel({});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(" Launching the Zintra Kernel:"), std::string::npos);
    auto after = snapshot();
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name;
    rewrittenSummary(after, [&](RunState& g) {
        EXPECT_EQ(g.itemy, 42);
        EXPECT_FALSE(g.nflag(80));
        EXPECT_FALSE(g.nflag(51));
        for (int row = 20; row <= 79; ++row) EXPECT_EQ(g.Sumary(row, 1), 0.0f) << row;
    });
}

TEST_F(KernelProgram, SmallBuildingDefaultProjectRunsInItsEdition) {
    ASSERT_EQ(kernel({"-gds"}).status, 0);
    EXPECT_TRUE(fs::exists(scheme / "schedule1.dat"));
    auto r = kernel({"-t"});
    ASSERT_EQ(r.status, 0) << r.output;
    std::string trace = readFile(scheme / "zntrace1.txt");
    std::size_t sched = trace.find("DBG IN  : FINDSCHED");
    std::size_t results = trace.find("DBG IN  : FIND1");
    ASSERT_NE(sched, std::string::npos);
    ASSERT_NE(results, std::string::npos);
    EXPECT_LT(sched, results);
    EXPECT_NE(trace.find("nflag(24)=T TORVE notVARN Mode"), std::string::npos);
}

TEST_F(KernelProgram, FatalStopWithoutAConsoleEndsAtOnceWithFailure) {
    auto start = std::chrono::steady_clock::now();
    auto r = kernel({});  // an empty scheme directory: nothing to read
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, kExitCrash);
    EXPECT_NE(r.output.find("DBG_CRASH : FATAL ERROR "), std::string::npos) << r.output;
    EXPECT_LT(took, std::chrono::seconds(2));
}

} // namespace
} // namespace znk
