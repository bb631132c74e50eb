// The kernel program itself, run as the bridge and a person run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <filesystem>
#include <map>
#include <limits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "io/IO_FUNC.hpp"
#include "platform/FileAccess.hpp"
#include "support/FakePlatform.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"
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
        for (const auto& e : fs::directory_iterator(scheme.path()))
            files[e.path().filename().string()] = readFile(e.path());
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
    // says so in the flags of the summary, on the console and in its exit status.
    ASSERT_EQ(kernel({"-gd"}).status, 0);
    auto before = snapshot();
    for (const char* name : {"master.dir", "summaryb.dat", "scheme1b.dat", "scheme1b.het"})
        EXPECT_TRUE(before.count(name)) << name;
    auto r = kernel({});
    ASSERT_EQ(r.status, kExitErrorEnd) << r.output;
    EXPECT_NE(r.output.find(" Launching the Zintra Kernel:"), std::string::npos);
    EXPECT_NE(r.output.find("; without weather the calculation cannot run and its results are set to zero\n"),
              std::string::npos)
        << r.output;
    auto after = snapshot();
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name;
    rewrittenSummary(after, [&](RunState& g) {
        EXPECT_EQ(g.itemy, 42);
        EXPECT_FALSE(g.nflag(80));
        EXPECT_FALSE(g.nflag(51));
        for (int row = 20; row <= 79; ++row) EXPECT_EQ(g.Sumary(row, 1), 0.0f) << row;
    });
}

// A run needs nothing from the util directory but the installation's default
// files: one that is not there (or is a file) is said in
// one line, and the run goes on to the status it would have had.
TEST_F(KernelProgram, AUtilDirectoryThatIsNotThereIsSaidAndTheRunGoesOn) {
    test::writeFile(tmy / "a file", "");
    struct Case {
        const char* name;
        std::string util;
        const char* said;  // nullptr: nothing said of it
    };
    const Case cases[] = {
        {"not there", (tmy / "no util").string(), "does not exist"},
        {"a file", (tmy / "a file").string(), "is not a directory"},
        {"there", util.str(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir project;
        const std::vector<std::string> argv{ZNK_KERNEL_EXE, project.str(), c.util, tmy.str()};
        // A new project, then a run on it that has no weather (the error end).
        const std::pair<std::vector<std::string>, int> runs[] = {{{"-gd"}, kExitNormal}, {{}, kExitErrorEnd}};
        for (const auto& [options, status] : runs) {
            std::vector<std::string> run = argv;
            run.insert(run.end(), options.begin(), options.end());
            const test::ProgramResult r = runProgram(run);
            EXPECT_EQ(r.status, status) << r.output;
            const std::string line = c.said == nullptr ? std::string("ZNK: the util directory")
                                                       : "ZNK: the util directory " + c.util + " (argument 2) " +
                                                             c.said +
                                                             ": the installation's default files cannot be read "
                                                             "from it; the run goes on\n";
            const std::size_t at = r.output.find(line);
            EXPECT_EQ(at != std::string::npos, c.said != nullptr) << r.output;
            if (at != std::string::npos) {
                EXPECT_EQ(r.output.find(line, at + 1), std::string::npos) << "said twice";
            }
        }
        EXPECT_TRUE(fs::exists(project / "master.dir"));
    }
}

TEST_F(KernelProgram, SmallBuildingDefaultProjectRunsInItsEdition) {
    ASSERT_EQ(kernel({"-gds"}).status, 0);
    EXPECT_TRUE(fs::exists(scheme / "schedule1.dat"));
    auto r = kernel({"-t"});
    ASSERT_EQ(r.status, kExitErrorEnd) << r.output;  // no weather
    std::string trace = readFile(scheme / "zntrace1.txt");
    std::size_t sched = trace.find("DBG IN  : FINDSCHED");
    std::size_t results = trace.find("DBG IN  : FIND1");
    ASSERT_NE(sched, std::string::npos);
    ASSERT_NE(results, std::string::npos);
    EXPECT_LT(sched, results);
    EXPECT_NE(trace.find("nflag(24)=T TORVE notVARN Mode"), std::string::npos);
}

TEST_F(KernelProgram, ATracedYearOnAClimateZoneFileWritesTextWithoutZeroBytes) {
    // The default house runs on its zone's shipped file, which the project
    // never names, and every line of the run is traced: the trace, the
    // reports and the text copy of the design must stay text.
    fs::copy_file(test::shippedWeather() / "zone6.txh", tmy / "zone6.txh");
    ASSERT_EQ(kernel({"-gd"}).status, 0);
    auto r = kernel({"-t"});
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string trace = readFile(scheme / "zntrace1.txt");
    ASSERT_NE(trace.find("call PVCALC ran OK"), std::string::npos) << "the run did not reach its costs";
    for (const auto& e : fs::directory_iterator(scheme.path())) {
        const std::string ext = e.path().extension().string();
        if (ext != ".txt" && ext != ".csv" && ext != ".xml" && ext != ".cclink") continue;
        const std::string text = readFile(e.path());
        EXPECT_EQ(text.find('\0'), std::string::npos)
            << e.path().filename() << " holds a zero byte at " << text.find('\0');
    }
}

// Its input is a pipe that stays open and never brings a line, as a front
// end's can be: a kernel that waited for Enter there would never end (and be
// stopped at the time limit), one that asked would show the prompt.
TEST_F(KernelProgram, EmptySchemeDirectoryEndsAtOnceSayingHowToMakeAProject) {
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    test::StartedProgram started = test::startProgram({ZNK_KERNEL_EXE, scheme.str(), util.str(), tmy.str()}, input[0]);
    const test::ProgramResult r = test::finishProgram(started);  // an empty scheme directory: nothing to read
    ::close(input[0]);
    ::close(input[1]);
    EXPECT_FALSE(r.timedOut) << "the kernel waited on its input";
    EXPECT_EQ(r.status, kExitDamaged);
    EXPECT_NE(r.output.find("ZNK: the project file " + (scheme / "scheme1b.dat").string() +
                            " is missing (No such file or directory): the scheme directory holds no project: -gd makes "
                            "one (-gds for the small-building edition); the run stopped before writing anything\n"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Press Enter"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_empty(scheme.path()));
}

// What a directory holds: the bytes of regular files, the kind of anything else.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const auto st = e.symlink_status();
        std::string what = fs::is_regular_file(st) ? readFile(e.path())
                           : fs::is_symlink(st)    ? "link to " + fs::read_symlink(e.path()).string()
                           : fs::is_directory(st)  ? "directory"
                                                   : "other";
        out[e.path().filename().string()] = what;
    }
    return out;
}

// The names of the entries whose kind or bytes differ between two listings.
std::string changedEntries(const std::map<std::string, std::string>& before,
                           const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) out += " " + name + " (gone)";
        else if (it->second != bytes) out += " " + name + " (changed)";
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) out += " " + name + " (new)";
    return out;
}

std::int32_t word(const std::string& bytes, std::size_t at) {
    std::uint32_t w = 0;
    for (std::size_t k = 0; k < 4; ++k) w |= std::uint32_t(std::uint8_t(bytes[at + k])) << (8 * k);
    return std::int32_t(w);
}

// Whether a project file is one writer's whole file, judged by its own
// framing: a binary file's header counts the rest of it and names its kind, a
// formatted one ends with its last line, an unformatted one is a chain of
// records that ends exactly at the end, the master directory is its 18 lines.
::testing::AssertionResult wholeProjectFile(const std::string& name, const std::string& bytes) {
    const auto kindOf = [&]() -> int {
        if (name.starts_with("summ")) return 1;
        if (name.starts_with("scheme") && name.ends_with(".dat")) return 2;
        if (name.starts_with("scheme") && name.ends_with(".het")) return 3;
        if (name.starts_with("strat") && !name.ends_with(".txt")) return 4;
        if (name.starts_with("schedule")) return 6;
        return 0;
    };
    const int kind = kindOf();
    if (name == "master.dir") {
        if (test::crlfLines(bytes).size() != 18 || bytes.size() != 9u * 30 + 9u * 38)
            return ::testing::AssertionFailure() << "master.dir of " << bytes.size() << " bytes";
        return ::testing::AssertionSuccess();
    }
    if (kind == 0) return ::testing::AssertionSuccess();  // reports and the trace: not read back
    const std::string stem = name.substr(0, name.find('.'));
    // The schedule file's name does not tell its form; its first bytes do.
    const bool binary = kind == 6 ? bytes.starts_with("ZIN5") : stem.ends_with('b');
    const bool formatted = kind == 6 ? bytes.size() > 13 && bytes.substr(11, 2) == "\r\n" : stem.ends_with('f');
    if (binary) {
        if (bytes.size() < 12 || bytes.substr(0, 4) != "ZIN5")
            return ::testing::AssertionFailure() << name << " has no header";
        if (((std::uint32_t(word(bytes, 4)) >> 16) & 0xFF) != std::uint32_t(kind))
            return ::testing::AssertionFailure() << name << " names another kind of file";
        if (std::size_t(word(bytes, 8)) != bytes.size() - 12)
            return ::testing::AssertionFailure()
                   << name << " holds " << bytes.size() - 12 << " bytes, its header says " << word(bytes, 8);
        return ::testing::AssertionSuccess();
    }
    if (formatted) {
        const auto lines = test::crlfLines(bytes);
        if (lines.size() < 3 || !bytes.ends_with("\r\n") || std::stoi(lines[0]) != kMagicZIN5 ||
            ((std::uint32_t(std::stoi(lines[1])) >> 16) & 0xFF) != std::uint32_t(kind))
            return ::testing::AssertionFailure() << name << " is not a whole formatted file";
        return ::testing::AssertionSuccess();
    }
    std::size_t at = 0, records = 0;
    while (at + 8 <= bytes.size()) {
        const std::size_t len = std::size_t(std::uint32_t(word(bytes, at)));
        if (len > bytes.size() - at - 8 || std::uint32_t(word(bytes, at + 4 + len)) != len) break;
        at += 8 + len;
        ++records;
    }
    if (at != bytes.size() || records == 0)
        return ::testing::AssertionFailure()
               << name << " is not a chain of whole records (" << at << " of " << bytes.size() << " bytes)";
    return ::testing::AssertionSuccess();
}

// Kernel runs started together, each on a scheme directory with its options;
// every one must end, normally or refused as a project in use.
void runAtOnce(const std::vector<std::pair<std::string, std::vector<std::string>>>& runs, const std::string& util,
               const std::string& tmy) {
    std::vector<test::StartedProgram> started;
    for (const auto& [dir, options] : runs) {
        std::vector<std::string> argv{ZNK_KERNEL_EXE, dir, util, tmy};
        argv.insert(argv.end(), options.begin(), options.end());
        started.push_back(test::startProgram(argv));
    }
    for (std::size_t k = 0; k < started.size(); ++k) {
        // A run may wait the whole minute for the lock and then run: the
        // limits stop only a run that would never end.
        test::ProgramResult r = test::finishProgram(started[k]);
        SCOPED_TRACE(runs[k].first + (runs[k].second.empty() ? std::string() : " " + runs[k].second.front()));
        EXPECT_FALSE(r.timedOut);
        if (r.status == kExitInUse) {
            EXPECT_NE(r.output.find("ZNK: the project in " + runs[k].first +
                                    " is in use by another run of the kernel; nothing was run"),
                      std::string::npos)
                << r.output;
        } else {
            // A default project is written; a run calculates without weather and takes the error end.
            const bool writesDefault = !runs[k].second.empty() && runs[k].second.front().rfind("-gd", 0) == 0;
            EXPECT_EQ(r.status, writesDefault ? kExitNormal : kExitErrorEnd) << r.output;
        }
    }
}

TEST_F(KernelProgram, RunsAtOnceOnOneOrSeveralProjectsLeaveEveryFileWhole) {
    // Two projects worked on at once, three runs on each at a time, each
    // round leaving out another of the four kinds of run. The
    // schedule file has one name in every form, so a small-building project
    // is run in one form: the first project mixes the editions, the second
    // the file forms.
    test::TempDir other;
    struct Project {
        std::string dir;
        std::vector<std::vector<std::string>> mix;
        std::vector<std::string> readForms;
    };
    const Project projects[] = {
        {scheme.str(), {{"-gd"}, {"-gds"}, {"-t"}, {"-blockd"}}, {"-rb"}},
        {other.str(), {{"-gd"}, {"-wu"}, {"-t", "-wf"}, {}}, {"-rb", "-rf", "-ru"}},
    };
    for (const Project& p : projects)
        ASSERT_EQ(runProgram({ZNK_KERNEL_EXE, p.dir, util.str(), tmy.str(), "-gd"}).status, kExitNormal);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::pair<std::string, std::vector<std::string>>> runs;
        for (std::size_t k = 0; k < 3; ++k)
            for (const Project& p : projects) runs.push_back({p.dir, p.mix[(k + std::size_t(round)) % p.mix.size()]});
        runAtOnce(runs, util.str(), tmy.str());
    }
    for (const Project& p : projects) {
        SCOPED_TRACE(p.dir);
        for (const auto& [name, bytes] : contents(p.dir)) {
            EXPECT_EQ(name.find(kTemporaryMark), std::string::npos) << name;
            EXPECT_TRUE(wholeProjectFile(name, bytes));
        }
        // And a run reading each form takes every file it reads whole.
        for (const std::string& form : p.readForms) {
            auto r = runProgram({ZNK_KERNEL_EXE, p.dir, util.str(), tmy.str(), form});
            EXPECT_EQ(r.status, kExitErrorEnd) << form << "\n" << r.output;  // no weather
        }
    }
}

TEST_F(KernelProgram, DamagedOrOddProjectFilesStopTheRunAndStayAsTheyWere) {
    ASSERT_EQ(kernel({"-gd"}).status, kExitNormal);
    const std::map<std::string, std::string> made = contents(scheme.path());
    const std::string otherKind = made.at("scheme1b.het").substr(0, 12);
    using Damage = std::function<void(const fs::path&, const std::string&)>;
    const Damage changedByte = [](const fs::path& f, const std::string& b) {
        std::string d = b;
        d[1] = 'X';  // the first scheme number's digit, or a letter of the header's mark
        test::writeFile(f, d);
    };
    const Damage wrongHeader = [&](const fs::path& f, const std::string& b) {
        test::writeFile(f, otherKind + b.substr(12));
    };
    const Damage shortFile = [](const fs::path& f, const std::string& b) {
        test::writeFile(f, b.substr(0, b.size() / 2));
    };
    const Damage headerOnly = [](const fs::path& f, const std::string& b) { test::writeFile(f, b.substr(0, 12)); };
    const Damage empty = [](const fs::path& f, const std::string&) { test::writeFile(f, ""); };
    const Damage directory = [](const fs::path& f, const std::string&) {
        fs::remove(f);
        fs::create_directory(f);
    };
    const Damage fifo = [](const fs::path& f, const std::string&) {
        fs::remove(f);
        ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
    };
    const Damage device = [](const fs::path& f, const std::string&) {
        fs::remove(f);
        fs::create_symlink("/dev/zero", f);
    };
    const Damage nullDevice = [](const fs::path& f, const std::string&) {
        fs::remove(f);
        fs::create_symlink("/dev/null", f);
    };
    const Damage huge = [](const fs::path& f, const std::string& b) {
        test::writeFile(f, b);
        fs::resize_file(f, std::uintmax_t(2) << 20);  // beyond the largest project file
    };
    const Damage unreadable = [](const fs::path& f, const std::string&) { fs::permissions(f, fs::perms::none); };
    struct Case {
        const char* damage;
        Damage apply;
        bool forMaster;   // master.dir is a text file without a header; empty, it is a new project's
        const char* why;  // what the message must say is wrong, where the damage decides it
    };
    const Case cases[] = {
        {"changed byte", changedByte, true, ""},
        {"wrong header", wrongHeader, false, "its header names another kind of project file"},
        {"short", shortFile, true, ""},
        {"cut to its header", headerOnly, false, "ends before its contents do"},
        {"empty", empty, false, ""},
        {"directory", directory, true, "a directory, not a file"},
        {"fifo", fifo, true, "a pipe, not a file"},
        {"device /dev/zero", device, true, "a device, not a file"},
        {"device /dev/null", nullDevice, true, "a device, not a file"},
        {"huge", huge, true, "larger than "},
        {"unreadable", unreadable, true, "Permission denied"},
    };
    // The super-user reads whatever the permissions say: that case needs another user.
    const bool superUser = ::geteuid() == 0;
    if (superUser) std::cout << "[   NOTE   ] unreadable files not tried: the tests run as the super-user\n";
    for (const char* file : {"master.dir", "summaryb.dat", "scheme1b.dat"}) {
        for (const Case& c : cases) {
            if (!c.forMaster && std::string(file) == "master.dir") continue;
            if (std::string(c.damage) == "unreadable" && superUser) continue;
            SCOPED_TRACE(std::string(file) + ": " + c.damage);
            for (const auto& e : fs::directory_iterator(scheme.path())) fs::remove_all(e.path());
            for (const auto& [name, bytes] : made) test::writeFile(scheme / name, bytes);
            c.apply(scheme / file, made.at(file));
            const auto before = contents(scheme.path());
            auto r = runProgram({ZNK_KERNEL_EXE, scheme.str(), util.str(), tmy.str()});
            EXPECT_FALSE(r.timedOut);
            EXPECT_EQ(r.status, kExitDamaged) << r.output;
            EXPECT_NE(r.output.find("ZNK: the project file " + (scheme / file).string() +
                                    " is damaged or unreadable (" + c.why),
                      std::string::npos)
                << r.output;
            EXPECT_EQ(changedEntries(before, contents(scheme.path())), "");
            if (fs::is_regular_file(fs::symlink_status(scheme / file)))
                fs::permissions(scheme / file, fs::perms::owner_all);
        }
    }
    // A real that is no number in the floor area of scheme 1's design record
    // (row 8, the eighth value after the header).
    struct NoNumber {
        const char* file;
        std::size_t offset;
        float value;
        const char* why;
    };
    const NoNumber noNumbers[] = {
        {"stratb.dat", 12 + 7 * 4, std::numeric_limits<float>::quiet_NaN(), "value 8 is NaN, not a finite number"},
        {"stratb.dat", 12 + 7 * 4, -std::numeric_limits<float>::infinity(),
         "value 8 is -Infinity, not a finite number"},
    };
    for (const NoNumber& c : noNumbers) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        for (const auto& e : fs::directory_iterator(scheme.path())) fs::remove_all(e.path());
        for (const auto& [name, bytes] : made) test::writeFile(scheme / name, bytes);
        // The design records of a project, written by hand: the binary
        // header (strategy file, revision 1) and 2790 reals of 0.
        std::string bytes = "ZIN5";
        const std::int32_t header[2] = {IO_GETWORD4(5, 0, 4, 1), 11160};
        bytes.append(reinterpret_cast<const char*>(header), 8);
        bytes.append(std::size_t(11160), '\0');
        std::memcpy(bytes.data() + c.offset, &c.value, 4);
        test::writeFile(scheme / c.file, bytes);
        const auto before = contents(scheme.path());
        auto r = runProgram({ZNK_KERNEL_EXE, scheme.str(), util.str(), tmy.str()});
        EXPECT_EQ(r.status, kExitDamaged) << r.output;
        EXPECT_NE(r.output.find("ZNK: the project file " + (scheme / c.file).string() +
                                " is damaged or unreadable (holds a value that cannot be read: " + c.why + ")"),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(changedEntries(before, contents(scheme.path())), "");
    }
}

// Bytes after all that a project file holds (three stray bytes, in the
// formatted form a line more) make it damaged in every form the run reads:
// the run stops before it writes anything, naming the file. Blanks and blank
// lines at the end of a formatted file are no content.
TEST_F(KernelProgram, StrayBytesAfterAProjectFilesContentsStopTheRun) {
    struct Form {
        const char* read;
        const char* write;
        std::vector<std::string> files;  // every record file a run reads
        std::string stray;
    };
    const Form forms[] = {
        {"-rb",
         "-wb",
         {"summaryb.dat", "stratb.dat", "stratb.bfr", "schedule1.dat", "scheme1b.dat", "scheme1b.het"},
         std::string("\x01\x02\x03", 3)},
        {"-ru",
         "-wu",
         {"summary.dat", "strategy.dat", "schedule1.dat", "scheme1.dat", "scheme1.het"},
         std::string("\x00\x00\x00", 3)},
        {"-rf",
         "-wf",
         {"summaryf.dat", "stratf.dat", "stratf.bfr", "schedule1.dat", "scheme1f.dat", "scheme1f.het"},
         "          0\r\n"},
    };
    // With its weather the default project's run ends normally.
    fs::copy_file(test::shippedWeather() / "zone6.txh", tmy / "zone6.txh");
    for (const Form& f : forms) {
        for (const auto& e : fs::directory_iterator(scheme.path())) fs::remove_all(e.path());
        // The small-building edition's run reads the schedules too.
        ASSERT_EQ(kernel({"-gds", f.write}).status, kExitNormal);
        ASSERT_EQ(kernel({f.read, f.write}).status, kExitNormal);
        const auto made = contents(scheme.path());
        auto restore = [&] {
            for (const auto& e : fs::directory_iterator(scheme.path())) fs::remove_all(e.path());
            for (const auto& [name, bytes] : made) test::writeFile(scheme / name, bytes);
        };
        for (const std::string& file : f.files) {
            SCOPED_TRACE(std::string(f.read) + " " + file);
            restore();
            ASSERT_TRUE(made.count(file));
            test::writeFile(scheme / file, made.at(file) + f.stray);
            const auto before = contents(scheme.path());
            const auto r = kernel({f.read, f.write});
            EXPECT_EQ(r.status, kExitDamaged) << r.output;
            // The formatted form counts the lines more than the contents, as
            // an editor numbers them, and names the stray line: alone, or
            // as the last of the lines it may be, where the values above it
            // could as well have moved down by a line inserted among them.
            const std::string& text = made.at(file);
            const auto last = std::count(text.begin(), text.end(), '\n');
            const std::string damaged =
                "ZNK: the project file " + (scheme / file).string() + " is damaged or unreadable (holds ";
            if (std::string(f.read) == "-rf") {
                const std::string more =
                    damaged + "a line more than its contents, which end on line " + std::to_string(last) + ": ";
                const std::size_t at = r.output.find(more);
                ASSERT_NE(at, std::string::npos) << r.output;
                const std::string rest = r.output.substr(at + more.size(), r.output.find('\n', at) - at - more.size());
                EXPECT_TRUE(rest.starts_with("line " + std::to_string(last + 1) + ", so a line was added after them") ||
                            rest.find(" to " + std::to_string(last + 1) + ", and every line after it moved down one") !=
                                std::string::npos)
                    << rest;
            } else {
                EXPECT_NE(r.output.find(damaged + std::to_string(f.stray.size()) + " bytes after its contents)"),
                          std::string::npos)
                    << r.output;
            }
            EXPECT_EQ(changedEntries(before, contents(scheme.path())), "");
        }
        if (std::string(f.read) == "-rf") {
            restore();
            for (const std::string& file : f.files) test::writeFile(scheme / file, made.at(file) + "\r\n   \r\n\r\n");
            const auto r = kernel({f.read, f.write});
            EXPECT_EQ(r.status, kExitNormal) << r.output;
        }
    }
}

TEST_F(KernelProgram, PlantedLinksAreNeverWrittenThrough) {
    ASSERT_EQ(kernel({"-gd"}).status, kExitNormal);
    // Links at temporary names (the fixed name older kernels used, and a
    // name of today's form) are left-overs: removed at the start, not followed.
    test::writeFile(tmy / "victim", "precious");
    for (const char* name : {"master.dir.znk-tmp", "summaryb.dat.znk-tmp", "scheme1b.dat.znk-tmp.aaaaaaaaaaaa"})
        fs::create_symlink(tmy / "victim", scheme / name);
    // A project file that is a link is read through it, but written back
    // in its place: the file it points to stays as it was.
    const std::string results = readFile(scheme / "scheme1b.het");
    fs::rename(scheme / "scheme1b.het", tmy / "results elsewhere");
    fs::create_symlink(tmy / "results elsewhere", scheme / "scheme1b.het");
    auto r = kernel({});
    EXPECT_EQ(r.status, kExitErrorEnd) << r.output;  // no weather: the files are written all the same
    EXPECT_EQ(readFile(tmy / "victim"), "precious");
    EXPECT_EQ(readFile(tmy / "results elsewhere"), results);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scheme / "scheme1b.het")));
    for (const auto& [name, bytes] : contents(scheme.path()))
        EXPECT_EQ(name.find(kTemporaryMark), std::string::npos) << name;
}

}  // namespace
}  // namespace znk
