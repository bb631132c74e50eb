// How a run of the kernel ends: each way has its own exit status and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>

#include "frame/ZNKMAIN.hpp"
#include "platform/FileAccess.hpp"
#include "support/FakePlatform.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        files[e.path().filename().string()] = fs::is_regular_file(e.symlink_status()) ? readFile(e.path()) : "(other)";
    }
    return files;
}

bool anyHolds(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

class ExitStatus : public ::testing::Test {
public:
    std::vector<std::string> args(std::vector<std::string> options = {}) {
        std::vector<std::string> a{dir.str(), dir.str(), dir.str()};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
    void makeProject() {
        test::FakePlatform quiet;
        ASSERT_EQ(runKernel(quiet, args({"-gd"})), kExitNormal);
    }
    test::FakePlatform os;
    test::TempDir dir;
};

TEST_F(ExitStatus, EachEndingHasItsOwnStatusAndMessage) {
    struct Case {
        const char* name;
        std::function<void(ExitStatus&)> prepare;
        std::vector<std::string> argv;  // empty: the three directories and no option
        int status;
        std::string console;  // a part of a console line, or of standard error for usage errors
        bool projectUnchanged;
    };
    const std::string d = dir.str();
    const Case cases[] = {
        {"normal end", [](ExitStatus& t) { t.makeProject(); }, {}, kExitNormal, "Launching", false},
        {"too few arguments", {}, {d, d}, kExitUsage, "usage: znkw7 <scheme directory>", true},
        {"blank scheme directory", {}, {"   ", d, d}, kExitUsage, "argument 1 names no directory", true},
        {"empty weather directory", {}, {d, d, ""}, kExitUsage, "argument 3 names no directory", true},
        {"damaged summary",
         [](ExitStatus& t) {
             t.makeProject();
             writeFile(t.dir / "summaryb.dat", "ZIN4" + std::string(20, '\0'));
         },
         {},
         kExitDamaged,
         "summaryb.dat is damaged or unreadable (does not begin with a project file header)",
         true},
        {"file not written",
         [](ExitStatus& t) { fs::create_directory(t.dir / "schedule1.dat"); },
         {d, d, d, "-gd"},
         kExitNotWritten,
         "could not write " + d + "/schedule1.dat: Is a directory",
         true},
        {"fatal stop", {}, {}, kExitCrash, "DBG_CRASH : FATAL ERROR FIND2: Unable to open scheme DAT file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        if (c.prepare) c.prepare(*this);
        const auto before = snapshot(dir.path());
        test::FakePlatform run;
        EXPECT_EQ(runKernel(run, c.argv.empty() ? args() : c.argv), c.status);
        EXPECT_TRUE(anyHolds(c.status == kExitUsage && c.argv.size() < 3 ? run.errors : run.console, c.console))
            << (run.console.empty() ? "" : run.console.back());
        if (c.projectUnchanged) {
            EXPECT_EQ(snapshot(dir.path()), before);
        }
    }
}

TEST_F(ExitStatus, ProjectInUseWaitsABoundedTimeThenRefuses) {
    makeProject();
    const auto before = snapshot(dir.path());
    {
        DirectoryLock other;  // another run holds the project
        ASSERT_EQ(other.tryLock(dir.str()), DirectoryLock::Result::Locked);
        EXPECT_EQ(runKernel(os, args()), kExitInUse);
        EXPECT_EQ(os.sleptMs, kLockWaitMs);  // waited through the platform, the whole bound
        ASSERT_FALSE(os.console.empty());
        EXPECT_EQ(os.console.back(),
                  "ZNK: the project in " + dir.str() + " is in use by another run of the kernel; nothing was run");
        EXPECT_EQ(snapshot(dir.path()), before);
    }
    EXPECT_EQ(runKernel(os, args()), kExitNormal);  // free again
}

TEST_F(ExitStatus, UnforeseenFailuresEndAsACrashAndReleaseTheProject) {
    // A platform that fails once, where the run driver greets the console.
    struct Failing : test::FakePlatform {
        std::function<void()> fail;
        void consoleLine(const std::string& text) override {
            if (fail && text.find("Launching") != std::string::npos) {
                auto f = std::move(fail);
                fail = nullptr;
                f();
            }
            test::FakePlatform::consoleLine(text);
        }
    };
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"allocation", [] { throw std::bad_alloc(); }},
        {"index", [] { throw std::out_of_range("index 11 outside 1-10"); }},
        {"file system", [] { throw fs::filesystem_error("cannot list", std::make_error_code(std::errc::io_error)); }},
        {"anything", [] { throw 42; }},
    };
    makeProject();
    for (const auto& [name, throwIt] : failures) {
        SCOPED_TRACE(name);
        Failing p;
        p.fail = throwIt;
        EXPECT_EQ(runKernel(p, args()), kExitCrash);
        ASSERT_FALSE(p.console.empty());
        EXPECT_EQ(p.console.back().rfind("ZNK: the kernel ", 0), 0u) << p.console.back();
        EXPECT_EQ(runKernel(os, args()), kExitNormal);  // the lock went with the failed run
    }
}

TEST_F(ExitStatus, StartClearsWhatAKilledRunLeftAndWarnsOfUnknownOptions) {
    makeProject();
    writeFile(dir / "victim", "v");
    writeFile(dir / ("summaryb.dat" + std::string(kTemporaryMark) + ".k1ll3d"), "half a file");
    fs::create_symlink(dir / "victim", dir / ("master.dir" + std::string(kTemporaryMark)));
    EXPECT_EQ(runKernel(os, args({"-newer-option", "-t"})), kExitNormal);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(kTemporaryMark), std::string::npos) << e.path();
    EXPECT_EQ(readFile(dir / "victim"), "v");
    ASSERT_FALSE(os.console.empty());
    EXPECT_EQ(os.console.front(), "ZNK: unknown option \"-newer-option\" ignored");
    EXPECT_TRUE(fs::exists(dir / "zntrace0.txt"));  // the options after it still count
}

// A directory of the given length under base, made.
fs::path directoryOfLength(const fs::path& base, std::size_t length) {
    fs::path deep = base;
    while (deep.string().size() + 60 < length) deep /= std::string(50, 'd');
    deep /= std::string(length - deep.string().size() - 1, 'e');
    fs::create_directories(deep);
    return deep;
}

TEST_F(ExitStatus, DirectoryTooLongForItsFilesIsAUsageError) {
    // The longest names formed in each: "scheme1.cclink" (14) in the scheme
    // directory, "schedule01.dat" (14) in the util directory, "zipcodes.sce"
    // (12) in the weather directory; a separator joins them.
    struct Case {
        int argument;
        std::size_t room;  // longest name and its separator
    };
    for (const Case c : {Case{1, 15}, Case{2, 15}, Case{3, 13}}) {
        SCOPED_TRACE("argument " + std::to_string(c.argument));
        const fs::path longDir = directoryOfLength(dir.path() / ("arg" + std::to_string(c.argument)), 255 - c.room + 1);
        ASSERT_EQ(longDir.string().size() + c.room, 256u);
        std::vector<std::string> a{dir.str(), dir.str(), dir.str(), "-gd"};
        a[std::size_t(c.argument - 1)] = longDir.string();
        const auto before = snapshot(dir.path());
        test::FakePlatform run;
        EXPECT_EQ(runKernel(run, a), kExitUsage);
        EXPECT_TRUE(anyHolds(run.console, "argument " + std::to_string(c.argument) + " is too long a directory"));
        EXPECT_TRUE(fs::is_empty(longDir));
        EXPECT_EQ(snapshot(dir.path()), before);
    }
    // One character shorter, the scheme directory takes the whole default project.
    const fs::path fits = directoryOfLength(dir.path() / "fits", 255 - 15);
    EXPECT_EQ(runKernel(os, {fits.string(), dir.str(), dir.str(), "-gd"}), kExitNormal);
    EXPECT_TRUE(fs::exists(fits / "schedule1.dat"));
    EXPECT_TRUE(fs::exists(fits / "master.dir"));
}

}  // namespace
}  // namespace znk
