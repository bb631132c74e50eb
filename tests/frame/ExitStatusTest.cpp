// How a run of the kernel ends: each way has its own exit status and says why.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "platform/FileAccess.hpp"
#include "support/FakePlatform.hpp"
#include "support/SameFiles.hpp"
#include "support/SharedData.hpp"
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
    void makeProject(const char* option = "-gd") {
        test::FakePlatform quiet;
        ASSERT_EQ(runKernel(quiet, args({option})), kExitNormal);
    }
    // Reads the project's master directory, summary and strategy file, lets
    // the test change them and writes them back, as the front end would.
    void edit(const std::function<void(RunState&)>& change, int form = 3) {
        test::FakePlatform quiet;
        auto s = makeRunState(quiet);
        for (int k = 1; k <= 5; ++k) s->dirs(k) = dir.str();
        s->pathsep = "/";
        s->readmode = s->writemode = form;
        setFileNumbers(*s);
        AADISK(*s, -1);
        AADISK(*s, -5);
        change(*s);
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
    test::FakePlatform os;
    test::TempDir dir;
    test::TempDir weather;  // for a run that ends normally: the default project's climate zone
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
    const std::string d = dir.str(), w = weather.str();
    fs::copy_file(test::shippedWeather() / "zone6.txh", weather / "zone6.txh");
    const Case cases[] = {
        {"normal end", [](ExitStatus& t) { t.makeProject(); }, {d, d, w}, kExitNormal, "Launching", false},
        // Without its weather file the calculation fails: zeroed results and
        // the flags are written for the front end, and the status says so.
        {"error end",
         [](ExitStatus& t) { t.makeProject(); },
         {},
         kExitErrorEnd,
         "zone6.txh: no such file in " + d + "; without weather the calculation cannot run and its results are set "
         "to zero",
         false},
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
        // A combination whose member scheme has no input file: refused like a
        // missing file of the current scheme, naming the member.
        {"member scheme of a combination without files",
         [](ExitStatus& t) {
             t.makeProject();
             t.edit([](RunState& s) {
                 s.Strategy(26, 1) = 2;
                 s.ncombo(1) = 23;
             });
         },
         {},
         kExitDamaged,
         "scheme2b.dat is missing (No such file or directory): it is the input file of scheme 2, a member of the "
         "combination of schemes 2, 3 in scheme 1",
         true},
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
            EXPECT_TRUE(test::sameFiles(before, snapshot(dir.path())));
        } else if (c.status == kExitNormal || c.status == kExitErrorEnd) {
            EXPECT_TRUE(snapshot(dir.path())["summaryb.dat"] != before.at("summaryb.dat"));  // the run's results, written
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
        EXPECT_TRUE(test::sameFiles(before, snapshot(dir.path())));
    }
    EXPECT_EQ(runKernel(os, args()), kExitErrorEnd);  // free again (the test project has no weather)
}

TEST_F(ExitStatus, ARunThatMustWaitForTheProjectSaysSoAtOnce) {
    makeProject();
    // The other run ends during the wait: its lock goes on the third pause.
    struct Waiting : test::FakePlatform {
        DirectoryLock* other = nullptr;
        std::vector<std::string> toldBeforeWaiting;
        int pauses = 0;
        void sleepMs(int ms) override {
            if (pauses++ == 0) toldBeforeWaiting = console;
            if (pauses == 3) other->release();
            test::FakePlatform::sleepMs(ms);
        }
    };
    DirectoryLock other;
    ASSERT_EQ(other.tryLock(dir.str()), DirectoryLock::Result::Locked);
    Waiting p;
    p.other = &other;
    const int status = runKernel(p, args());
    EXPECT_EQ(status, kExitErrorEnd);  // the test project has no weather; the run went ahead once the lock was free
    EXPECT_EQ(p.sleptMs, 3 * kLockStepMs);
    ASSERT_EQ(p.toldBeforeWaiting.size(), 1u);
    EXPECT_EQ(p.toldBeforeWaiting[0], "ZNK: the project in " + dir.str() +
                                          " is in use by another run of the kernel; waiting up to 60 s for it to end");
    int waitingLines = 0;
    for (const std::string& line : p.console) waitingLines += line.find("waiting up to") != std::string::npos;
    EXPECT_EQ(waitingLines, 1);
}

// The summary names the current scheme: a scheme 1-9, a combination of them
// (its digits ascending), or the library's mark for none. Any other number
// would have the run read another scheme's files or the installation's
// default sets: the summary is damaged.
TEST_F(ExitStatus, CurrentSchemeNoProjectCanHaveIsADamagedSummary) {
    for (const int id : {0, -1, -3, 10, 11, 21, 100, 255, 65283, -32768, 1234567890}) {
        SCOPED_TRACE(id);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        makeProject();
        edit([&](RunState& s) { s.idnum1 = id; });
        const auto before = snapshot(dir.path());
        test::FakePlatform run;
        run.terminal = true;
        EXPECT_EQ(runKernel(run, args()), kExitDamaged);
        ASSERT_FALSE(run.console.empty());
        EXPECT_EQ(run.console.back(), "ZNK: the project file " + dir.str() +
                                          "/summaryb.dat is damaged or unreadable (it names the current scheme " +
                                          std::to_string(id) +
                                          ", which is neither a scheme 1-9 nor a combination of them); the run "
                                          "stopped before writing it");
        EXPECT_EQ(run.enterWaits, 0);
        EXPECT_TRUE(test::sameFiles(before, snapshot(dir.path())));
    }
    // One byte of the number changed in an unformatted summary, which has no header to notice it.
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    makeProject();
    edit([](RunState& s) { s.idnum1 = 3; }, 1);
    std::string bytes = readFile(dir / "summary.dat");
    ASSERT_EQ(bytes.substr(4, 4), std::string("\3\0\0\0", 4));
    bytes[5] = char(0xFF);
    writeFile(dir / "summary.dat", bytes);
    test::FakePlatform run;
    EXPECT_EQ(runKernel(run, args({"-ru"})), kExitDamaged);
    ASSERT_FALSE(run.console.empty());
    EXPECT_NE(run.console.back().find("summary.dat is damaged or unreadable (it names the current scheme 65283,"),
              std::string::npos)
        << run.console.back();
}

TEST_F(ExitStatus, CurrentSchemesAProjectCanHaveAreRun) {
    struct Case {
        int id, runs;  // the scheme the run calculates; 0 none
        int status;
    };
    // The test project has no weather: a calculation ends in the error end.
    for (const Case c : {Case{1, 1, kExitErrorEnd}, Case{12, 1, kExitErrorEnd}, Case{123456789, 1, kExitErrorEnd},
                         Case{-9999, 0, kExitNormal}}) {
        SCOPED_TRACE(c.id);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        makeProject();
        edit([&](RunState& s) { s.idnum1 = c.id; });
        test::FakePlatform run;
        EXPECT_EQ(runKernel(run, args()), c.status);
        const bool calculated = anyHolds(run.console, "; without weather the calculation cannot run");
        EXPECT_EQ(calculated, c.runs == 1);
        EXPECT_EQ(anyHolds(run.console, "ZNK: the project has no current scheme (-9999): nothing was calculated"),
                  c.runs == 0);
    }
}

// A file of the current scheme that is not there stops the run as a damaged
// project does, saying what to do, without a fatal stop's wait at a terminal.
TEST_F(ExitStatus, MissingSchemeFileSaysWhatToDo) {
    struct Case {
        const char* name;
        const char* edition;  // the default project made first; nullptr: none
        std::function<void(const fs::path&)> prepare;
        std::vector<std::string> options;
        const char* file;
        std::string told;  // reason and advice
    };
    // Scheme 1 lost a file: put back, or written afresh by -gd.
    const auto lost = [](const std::string& others) {
        return "No such file or directory): scheme 1 has its other files (" + others +
               "), so this one was lost: put it back from a copy of the project, or write scheme 1 afresh with -gd, "
               "which keeps the other schemes (-gds for the small-building edition)";
    };
    // Scheme n, which the summary names as the current one, has no files at
    // all: the user is shown the schemes there are and how to make it.
    const auto neverMade = [](int n, const std::string& held) {
        const std::string k = std::to_string(n);
        return "No such file or directory): scheme " + k +
               " has no input or results file, as no run or copy has made it: run a scheme the project holds "
               "(scheme " + held + ") by setting line 4 of the summary file to it, or make scheme " + k +
               " by copying one into it (command 201 in the design row 2 of that scheme, run as the current one, "
               "with " + k + " on line 5 of the summary file)";
    };
    const auto current = [this](int n) { edit([n](RunState& s) { s.idnum1 = n; }); };
    const auto copyOfSchemeOne = [](const fs::path& d, int n) {
        for (const char* suffix : {"b.dat", "b.het"})
            fs::copy_file(d / ("scheme1" + std::string(suffix)), d / ("scheme" + std::to_string(n) + suffix));
    };
    const Case cases[] = {
        {"input file removed", "-gd", [](const fs::path& d) { fs::remove(d / "scheme1b.dat"); }, {}, "scheme1b.dat",
         lost("scheme1b.het")},
        {"results file removed", "-gd", [](const fs::path& d) { fs::remove(d / "scheme1b.het"); }, {}, "scheme1b.het",
         lost("scheme1b.dat")},
        {"a current scheme never made", "-gd", [&](const fs::path&) { current(5); }, {}, "scheme5b.dat",
         neverMade(5, "1")},
        {"a current scheme never made in the small-building edition", "-gds", [&](const fs::path&) { current(2); }, {},
         "scheme2b.dat", neverMade(2, "1")},
        {"a current scheme never made beside schemes 1, 3 and 7", "-gd",
         [&](const fs::path& d) {
             copyOfSchemeOne(d, 3);
             copyOfSchemeOne(d, 7);
             current(4);
         },
         {}, "scheme4b.dat", neverMade(4, "1, 3 or 7")},
        {"scheme 3, current, lost its input file", "-gd",
         [&](const fs::path& d) {
             copyOfSchemeOne(d, 3);
             fs::remove(d / "scheme3b.dat");
             current(3);
         },
         {}, "scheme3b.dat",
         "No such file or directory): scheme 3 has its other files (scheme3b.het), so this one was lost: put it back "
         "from a copy of the project, or make scheme 3 afresh by copying a scheme the project holds (scheme 1) into it "
         "(command 201 in the design row 2 of that scheme, run as the current one, with 3 on line 5 of the summary "
         "file)"},
        {"a project whose schemes have no files", "-gd",
         [](const fs::path& d) {
             fs::remove(d / "scheme1b.dat");
             fs::remove(d / "scheme1b.het");
         },
         {}, "scheme1b.dat",
         "No such file or directory): scheme 1 has no input or results file, nor has any other scheme of the project "
         "in this form: -gd makes a project (-gds for the small-building edition)"},
        {"input file a link to nothing", "-gd",
         [](const fs::path& d) {
             fs::remove(d / "scheme1b.dat");
             fs::create_symlink(d / "gone", d / "scheme1b.dat");
         },
         {}, "scheme1b.dat", "No such file or directory): the name is a link to a file that is not there"},
        {"schedule file removed", "-gds", [](const fs::path& d) { fs::remove(d / "schedule1.dat"); }, {},
         "schedule1.dat", lost("scheme1b.dat, scheme1b.het")},
        {"no project, a mistyped -gd", nullptr, {}, {"-gdd"}, "scheme1b.dat",
         "No such file or directory): the scheme directory holds no project: -gd makes one (-gds for the "
         "small-building edition)"},
        {"binary project read unformatted", "-gd", {}, {"-ru"}, "scheme1.dat",
         "No such file or directory): the project's files are binary (scheme1b.dat is there): read them with -rb, "
         "and write them with -wb to keep the project in that form"},
        {"formatted project read binary", "-gd",
         [](const fs::path& d) {
             fs::rename(d / "scheme1b.dat", d / "scheme1f.dat");
             fs::rename(d / "scheme1b.het", d / "scheme1f.het");
         },
         {}, "scheme1b.dat",
         "No such file or directory): the project's files are formatted (scheme1f.dat is there): read them with -rf, "
         "and write them with -wf to keep the project in that form"},
        // Converted once and written in the first form again: the newer form is the project.
        {"project in two forms read unformatted", "-gd",
         [](const fs::path& d) {
             fs::copy_file(d / "scheme1b.dat", d / "scheme1f.dat");
             const auto binaryTime = fs::last_write_time(d / "scheme1b.dat");
             fs::last_write_time(d / "scheme1f.dat", binaryTime + std::chrono::minutes(5));
         },
         {"-ru"}, "scheme1.dat",
         "No such file or directory): the project's files are formatted (scheme1f.dat is there): read them with -rf, "
         "and write them with -wf to keep the project in that form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        if (c.edition) makeProject(c.edition);
        if (c.prepare) c.prepare(dir.path());
        const auto before = snapshot(dir.path());
        test::FakePlatform run;
        run.terminal = true;  // a fatal stop would pause and wait for Enter here
        EXPECT_EQ(runKernel(run, args(c.options)), kExitDamaged);
        ASSERT_FALSE(run.console.empty());
        EXPECT_EQ(run.console.back(), "ZNK: the project file " + (dir / c.file).string() + " is missing (" + c.told +
                                          "; the run stopped before writing anything");
        EXPECT_FALSE(anyHolds(run.console, "DBG_CRASH"));
        EXPECT_EQ(run.enterWaits, 0);
        EXPECT_EQ(run.sleptMs, 0);
        EXPECT_TRUE(test::sameFiles(before, snapshot(dir.path())));
    }
}

// The strategy file's text copy is written several times in a run: a copy
// that cannot be written is named once.
TEST_F(ExitStatus, AFileThatCannotBeWrittenIsNamedOnce) {
    makeProject();
    fs::remove(dir / "strategy.txt");
    fs::create_directory(dir / "strategy.txt");
    const auto before = snapshot(dir.path());
    test::FakePlatform run;
    EXPECT_EQ(runKernel(run, args()), kExitNotWritten);
    int named = 0;
    for (const std::string& line : run.console) named += line.find("strategy.txt") != std::string::npos;
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(anyHolds(run.console, "ZNK: could not write " + dir.str() + "/strategy.txt: Is a directory"));
    EXPECT_TRUE(test::sameFiles(before, snapshot(dir.path())));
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
        EXPECT_EQ(runKernel(os, args()), kExitErrorEnd);  // the lock went with the failed run (no weather)
    }
}

TEST_F(ExitStatus, StartClearsWhatAKilledRunLeftAndWarnsOfUnknownOptions) {
    makeProject();
    writeFile(dir / "victim", "v");
    writeFile(dir / ("summaryb.dat" + std::string(kTemporaryMark) + ".k1ll3d"), "half a file");
    fs::create_symlink(dir / "victim", dir / ("master.dir" + std::string(kTemporaryMark)));
    EXPECT_EQ(runKernel(os, args({"-newer-option", "-t"})), kExitErrorEnd);  // no weather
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
        EXPECT_TRUE(test::sameFiles(before, snapshot(dir.path())));
    }
    // One character shorter, the scheme directory takes the whole default project.
    const fs::path fits = directoryOfLength(dir.path() / "fits", 255 - 15);
    EXPECT_EQ(runKernel(os, {fits.string(), dir.str(), dir.str(), "-gd"}), kExitNormal);
    EXPECT_TRUE(fs::exists(fits / "schedule1.dat"));
    EXPECT_TRUE(fs::exists(fits / "master.dir"));
}

}  // namespace
}  // namespace znk
