// The trace log of a run with -t goes only into regular files of the scheme
// directory. A project folder from elsewhere may hold links (or other
// entries) where the trace files go: the run says so once, leaves them and
// what they lead to as they are, and runs on without the trace, to the same
// end as without them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/ForgedRecord.hpp"
#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRefusal = " is a link or not a regular file of its own; it was left as it is, and the run goes "
                                 "on without the trace";

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The project's files, the trace files and the lock's traces left aside.
std::map<std::string, std::string> projectOf(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("zntrace", 0) == 0) continue;
        files[name] = fs::is_regular_file(e.symlink_status()) ? test::readFile(e.path()) : "(other)";
    }
    return files;
}

class TraceFile : public test::ProjectFixture {
protected:
    test::ProgramResult run() { return test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str(), "-t"}, 120); }
};

TEST_F(TraceFile, ATraceFileThatIsALinkOrNoRegularFileIsLeftAndTheRunGoesOnWithoutTheTrace) {
    // The run the project makes with its trace written, for what the others
    // must come to.
    const auto project = projectOf(dir.path());
    const test::ProgramResult traced = run();
    ASSERT_TRUE(fs::is_regular_file(dir / "zntrace0.txt"));
    ASSERT_TRUE(fs::is_regular_file(dir / "zntrace1.txt")) << "the default project's current scheme is 1";
    ASSERT_EQ(traced.output.find(kRefusal), std::string::npos) << traced.output;
    const auto tracedProject = projectOf(dir.path());

    struct Case {
        const char* name;
        const char* at;  // the trace file planted
        std::function<void(const fs::path& at, const fs::path& outside)> plant;
    };
    const auto link = [](const fs::path& at, const fs::path& out) { fs::create_symlink(out / "victim.txt", at); };
    const auto hardLink = [](const fs::path& at, const fs::path& out) { fs::create_hard_link(out / "victim.txt", at); };
    const Case cases[] = {
        {"the start's trace file a link to a file outside", "zntrace0.txt", link},
        {"the scheme's trace file a link to a file outside", "zntrace1.txt", link},
        {"the scheme's trace file a second name of a file outside", "zntrace1.txt", hardLink},
        {"the start's trace file a link to nothing", "zntrace0.txt",
         [](const fs::path& at, const fs::path& out) { fs::create_symlink(out / "made.txt", at); }},
        {"the start's trace file a directory", "zntrace0.txt",
         [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"the scheme's trace file a pipe", "zntrace1.txt",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        for (const auto& [name, bytes] : project) test::writeFile(dir / name, bytes);
        test::TempDir outside;
        test::writeFile(outside / "victim.txt", "the user's file");
        c.plant(dir / c.at, outside.path());
        // Both trace files linked: the second is never reached.
        const std::string other = std::string(c.at) == "zntrace0.txt" ? "zntrace1.txt" : "zntrace0.txt";
        if (std::string(c.at) == "zntrace0.txt") fs::create_symlink(outside / "victim.txt", dir / other);
        const test::Tree outsideBefore = test::treeOf(outside.path());
        const fs::file_type plantedType = fs::symlink_status(dir / c.at).type();

        const test::ProgramResult r = run();
        EXPECT_EQ(r.status, traced.status) << r.output;
        EXPECT_EQ(count(r.output, kRefusal), 1u) << r.output;
        EXPECT_NE(r.output.find("ZNK: the trace file " + (dir / c.at).string() + kRefusal), std::string::npos)
            << r.output;
        EXPECT_TRUE(test::treeOf(outside.path()) == outsideBefore) << "a file outside the project changed";
        EXPECT_FALSE(fs::exists(outside / "made.txt"));
        EXPECT_EQ(fs::symlink_status(dir / c.at).type(), plantedType);
        if (std::string(c.at) == "zntrace1.txt") {
            // The start's trace was written before the scheme's was met.
            EXPECT_NE(test::readFile(dir / "zntrace0.txt").find("Start Kernel"), std::string::npos);
        }
        // The run went on to the same end: the project as the traced run left it.
        EXPECT_TRUE(projectOf(dir.path()) == tracedProject) << "the run did not come to the same end";
    }
}

}  // namespace
}  // namespace znk
