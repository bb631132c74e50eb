// A run's files go in place together: a run that fails to write one of them
// leaves the project as it was, file for file; a run stopped at any step of
// putting them in place leaves, as every later reader sees it, the old
// project or the new one whole; a run that ends normally leaves the new one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/ZNKMAIN.hpp"
#include "platform/FileAccess.hpp"
#include "platform/PosixPlatform.hpp"
#include "support/ForgedRecord.hpp"
#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The project files of a directory; temporary files and the commit record a
// stopped run leaves are not part of it, and are counted apart.
Files projectFiles(const fs::path& dir, int* temporaries = nullptr, bool* record = nullptr) {
    Files files;
    if (record) *record = false;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(kTemporaryMark) != std::string::npos) {
            if (temporaries) ++*temporaries;
            continue;
        }
        if (name == kCommitRecordName) {
            if (record) *record = true;
            continue;
        }
        files[name] = fs::is_regular_file(e.symlink_status()) ? test::readFile(e.path()) : "(other)";
    }
    return files;
}

// Every file of a directory, the temporary files and the record included.
Files everyFile(const fs::path& dir) {
    Files files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = test::readFile(e.path());
    return files;
}

void restore(const fs::path& dir, const Files& files) {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : files) test::writeFile(dir / name, bytes);
}

// The files that differ between two projects, by name.
std::string differing(const Files& a, const Files& b) {
    std::string names;
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        if (it == b.end() || it->second != bytes) names += " " + name;
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names += " " + name;
    return names;
}

struct Ending {
    int status = -1;  // exit code, or -1 when a signal ended it
    int signal = 0;
    std::string output;
};

// Its standard input closed, its standard output and error into a pipe, not
// a file: a file-size limit would keep a file from taking them.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

template <class Body>
Child startChild(Body&& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        body();
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

Ending waitFor(const Child& c) {
    Ending e;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(c.out, buffer, sizeof buffer)) != 0) {
        if (n > 0) e.output.append(buffer, std::size_t(n));
        else if (errno != EINTR) break;
    }
    ::close(c.out);
    int ws = 0;
    ::waitpid(c.pid, &ws, 0);
    if (WIFEXITED(ws)) e.status = WEXITSTATUS(ws);
    if (WIFSIGNALED(ws)) e.signal = WTERMSIG(ws);
    return e;
}

// A program with no file allowed to grow past limit bytes, and the
// file-size signal at its default, which kills the process at the write
// that goes past the limit unless the program ignores it.
Ending runLimited(const std::vector<std::string>& argv, rlim_t limit) {
    return waitFor(startChild([&] {
        const rlimit size{limit, limit}, core{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::setrlimit(RLIMIT_CORE, &core);
        ::signal(SIGXFSZ, SIG_DFL);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
    }));
}

// The host of a real run that is killed at one step of putting its files in
// place (the steps a commit tells its host), as a kill or a power failure
// could stop it there.
class StoppingHost final : public Platform {
public:
    explicit StoppingHost(int stopAt) : stopAt_(stopAt) {}
    void commitStep(int step) override {
        if (step == stopAt_) ::raise(SIGKILL);
    }
    void consoleLine(const std::string& text) override { real_.consoleLine(text); }
    void errorLine(const std::string& text) override { real_.errorLine(text); }
    LocalTime localTime() override { return real_.localTime(); }
    void sleepMs(int ms) override { real_.sleepMs(ms); }
    void detachConsole() override { real_.detachConsole(); }
    bool inputIsTerminal() override { return false; }
    void waitForEnter(const std::string&) override {}
    int runAndWait(const std::vector<std::string>& argv, ChildInput input) override {
        return real_.runAndWait(argv, input);
    }
    bool startDetached(const std::vector<std::string>& argv) override { return real_.startDetached(argv); }
    std::string moduleDirectory() override { return real_.moduleDirectory(); }
    void messageBox(const std::string& title, const std::string& text) override { real_.messageBox(title, text); }

private:
    PosixPlatform real_;
    int stopAt_;
};

// A run of the kernel, in a child process, killed at commit step stopAt; one
// with fewer steps ends as usual.
Ending runStoppedAt(const std::vector<std::string>& args, int stopAt) {
    return waitFor(startChild([&] {
        StoppingHost host(stopAt);
        ::_exit(runKernel(host, args));
    }));
}

class RunCommit : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        fs::path weather;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + kWeather, weather));
        fs::copy_file(weather, dir / kWeather);
        // Twelve typical days of scheme 3 on real weather: every file of a run is rewritten.
        edit([](RunState& s) {
            copySchemeOne(s, 3, "TYPICAL DAYS");
            s.Strategy(4, 3) = -1;
            s.nflag(37) = false;
            s.nflag(38) = false;
            s.TMYMON = 1;
            s.TMYDAY = 1;
            s.ClimateFileName = kWeather;
        });
    }
    std::vector<std::string> argv() const { return {ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str()}; }
    std::vector<std::string> args() const { return {dir.str(), dir.str(), dir.str()}; }
    static constexpr const char* kWeather = "CZ06LAX.epw";
};

TEST_F(RunCommit, AFileSizeLimitEndsTheRunWithStatus5AndTheOldProject) {
    const Files before = projectFiles(dir.path());
    ASSERT_EQ(runLimited(argv(), RLIM_INFINITY).status, 0);
    const Files after = projectFiles(dir.path());
    ASSERT_NE(differing(before, after), "");
    // The run is repeatable: the same project gives the same files.
    restore(dir.path(), before);
    ASSERT_EQ(runLimited(argv(), RLIM_INFINITY).status, 0);
    ASSERT_EQ(differing(projectFiles(dir.path()), after), "");

    std::size_t largest = 0;
    for (const auto& [name, bytes] : after) largest = std::max(largest, bytes.size());
    // Limits from nothing at all up past the largest file: each stops the
    // run's writing at the first file that outgrows it, some files written
    // whole before it. The system's signal at that write would kill the
    // kernel with a temporary file left and nothing said; the write fails
    // instead, and the run ends as on a full disk.
    std::vector<rlim_t> limits{0, 1, 100, 1000, 3000, 6000, 10000, 15000, 20000, 30000, 47000};
    limits.push_back(rlim_t(largest) - 1);
    limits.push_back(rlim_t(largest));  // every file fits
    int stoppedOld = 0, endedNew = 0;
    for (rlim_t limit : limits) {
        SCOPED_TRACE("limit " + std::to_string(limit) + " bytes");
        restore(dir.path(), before);
        const Ending e = runLimited(argv(), limit);
        int temporaries = 0;
        bool record = false;
        const Files now = projectFiles(dir.path(), &temporaries, &record);
        EXPECT_EQ(e.signal, 0);
        EXPECT_EQ(temporaries, 0);  // a failed run removes what it wrote
        EXPECT_FALSE(record);
        if (e.status == 0) {
            EXPECT_EQ(differing(now, after), "");
            ++endedNew;
            continue;
        }
        ++stoppedOld;
        EXPECT_EQ(e.status, kExitNotWritten) << e.output;
        EXPECT_EQ(differing(now, before), "") << "left half new";
        EXPECT_NE(e.output.find("ZNK: could not write " + dir.str() + "/"), std::string::npos) << e.output;
        EXPECT_NE(e.output.find(": File too large"), std::string::npos) << e.output;
    }
    // Both endings were reached: the limits stopped runs part of the way through.
    EXPECT_GT(stoppedOld, 4);
    EXPECT_GT(endedNew, 0);
}

// Killed at each step of putting its files in place in turn: before its
// commit record, once the record is on disk, after each rename. Whatever
// reads the project next, the summary tool or the kernel, finds the old
// project whole (no record: the renames had not begun) or completes the
// renames first and finds the new one whole.
TEST_F(RunCommit, AKillAtAnyStepOfTheCommitLeavesTheOldProjectOrTheNewOneWhole) {
    const Files before = projectFiles(dir.path());
    ASSERT_EQ(runLimited(argv(), RLIM_INFINITY).status, 0);
    const Files after = projectFiles(dir.path());
    ASSERT_NE(differing(before, after), "");

    int stopAt = 0;
    for (; stopAt < 40; ++stopAt) {
        SCOPED_TRACE("killed at step " + std::to_string(stopAt));
        restore(dir.path(), before);
        const Ending killed = runStoppedAt(args(), stopAt);
        if (killed.signal == 0) {
            // Past the last rename: the run ended as usual.
            EXPECT_EQ(killed.status, 0) << killed.output;
            EXPECT_EQ(differing(everyFile(dir.path()), after), "");
            break;
        }
        ASSERT_EQ(killed.signal, SIGKILL);
        const Files left = everyFile(dir.path());
        int temporaries = 0;
        bool record = false;
        const Files seen = projectFiles(dir.path(), &temporaries, &record);
        // The record is on disk before the first rename, which the steps
        // after it are.
        EXPECT_EQ(record, stopAt >= 1);
        if (stopAt <= 1) {
            // The renames had not begun: all the run's files are temporary.
            EXPECT_EQ(differing(seen, before), "");
            EXPECT_GT(temporaries, 8);
        }
        const Files& whole = stopAt == 0 ? before : after;

        // The summary tool completes the commit before it reads. The old
        // project's current scheme has no results yet, which it says.
        const test::ProgramResult summary = test::runProgram({ZNK_SUMMARY_EXE, dir.str()});
        if (stopAt == 0) {
            EXPECT_EQ(summary.status, 1) << summary.output;
            EXPECT_NE(summary.output.find("holds no results"), std::string::npos) << summary.output;
        } else {
            EXPECT_EQ(summary.status, 0) << summary.output;
        }
        EXPECT_EQ(differing(projectFiles(dir.path(), &temporaries, &record), whole), "");
        EXPECT_FALSE(record);

        // So does the kernel's next run, before it reads anything. That run
        // cannot write (no room for any byte): it ends with status 5 and
        // leaves the project as it found it, which shows what it found.
        restore(dir.path(), left);
        const Ending next = runLimited(argv(), 0);
        EXPECT_EQ(next.status, kExitNotWritten) << next.output;
        temporaries = 0;
        EXPECT_EQ(differing(projectFiles(dir.path(), &temporaries, &record), whole), "");
        EXPECT_EQ(temporaries, 0);
        EXPECT_FALSE(record);
        EXPECT_EQ(next.output.find("they are now all in place") != std::string::npos, stopAt >= 1) << next.output;
    }
    // Every step was tried: the record, and a dozen renames or so.
    EXPECT_GT(stopAt, 8);
    EXPECT_LT(stopAt, 40);
}

// The next run, completing a stopped run's commit, is itself killed after
// its first rename: the one after it completes the rest.
TEST_F(RunCommit, ACompletionThatIsStoppedIsCompletedByTheNextRun) {
    const Files before = projectFiles(dir.path());
    ASSERT_EQ(runLimited(argv(), RLIM_INFINITY).status, 0);
    const Files after = projectFiles(dir.path());
    restore(dir.path(), before);
    ASSERT_EQ(runStoppedAt(args(), 4).signal, SIGKILL);  // after its record and three renames
    // Step 1 of a completion is the record read, step 2 its first rename.
    ASSERT_EQ(runStoppedAt(args(), 2).signal, SIGKILL);
    bool record = false;
    Files mixed = projectFiles(dir.path(), nullptr, &record);
    ASSERT_TRUE(record);
    EXPECT_NE(differing(mixed, before), "");
    EXPECT_NE(differing(mixed, after), "");
    const test::ProgramResult summary = test::runProgram({ZNK_SUMMARY_EXE, dir.str()});
    EXPECT_EQ(summary.status, 0) << summary.output;
    EXPECT_EQ(differing(projectFiles(dir.path(), nullptr, &record), after), "");
    EXPECT_FALSE(record);
}

// Every file a run writes into the scheme directory is one its record names,
// in each form the project files are written in and with the constants file
// the front end asks for: a run stopped once its record is on disk has
// nothing among its temporary files that the record leaves out, so the next
// reader completes the whole of it.
TEST_F(RunCommit, TheRecordNamesEveryFileTheRunPutsInTheSchemeDirectory) {
    const Files before = projectFiles(dir.path());
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"-wb"}, {"-wf"}, {"-wu"}, {"-blockd"}}) {
        SCOPED_TRACE(options.front());
        restore(dir.path(), before);
        std::vector<std::string> a = args();
        a.insert(a.end(), options.begin(), options.end());
        ASSERT_EQ(runStoppedAt(a, 1).signal, SIGKILL);
        const std::string record = test::readFile(dir / std::string(kCommitRecordName));
        int temporaries = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            const std::size_t mark = name.find(kTemporaryMark);
            if (mark == std::string::npos) continue;
            ++temporaries;
            const std::string target = name.substr(0, mark);
            EXPECT_NE(record.find(name.substr(mark) + " " + std::to_string(target.size()) + " " + target + "\n"),
                      std::string::npos)
                << name << " is not in the record:\n"
                << record;
        }
        EXPECT_GT(temporaries, 8);
        if (options.front() == "-blockd") {
            EXPECT_NE(record.find(" BlockD.java\n"), std::string::npos) << record;
        }
    }
}

// A project folder from elsewhere that holds a forged commit record: the
// kernel and the summary tool each refuse it before reading anything, with
// status 4 and a line naming the record; the record stays, nothing is
// renamed, and nothing outside the scheme directory changes.
TEST_F(RunCommit, AForgedRecordIsRefusedByTheKernelAndTheSummaryToolWithStatus4) {
    const Files before = projectFiles(dir.path());
    const std::string record = dir.str() + "/" + std::string(kCommitRecordName);
    for (const test::ForgedCase& c : test::forgedRecordCases()) {
        SCOPED_TRACE(c.name);
        restore(dir.path(), before);
        test::TempDir outside;
        test::plantOutside(outside.path());
        test::plantRecord(dir.path(), c.plant(dir.path(), outside.path()));
        const test::Tree schemeBefore = test::treeOf(dir.path()), outsideBefore = test::treeOf(outside.path());
        for (const std::vector<std::string>& program : {argv(), std::vector<std::string>{ZNK_SUMMARY_EXE, dir.str()}}) {
            SCOPED_TRACE(program.front());
            const test::ProgramResult r = test::runProgram(program, 120);
            EXPECT_EQ(r.status, kExitDamaged) << r.output;
            EXPECT_NE(r.output.find("the commit record " + record + " "), std::string::npos) << r.output;
            EXPECT_TRUE(test::treeOf(dir.path()) == schemeBefore) << "the project changed";
            EXPECT_TRUE(test::treeOf(outside.path()) == outsideBefore) << "a file outside the project changed";
        }
    }
}

}  // namespace
}  // namespace znk
