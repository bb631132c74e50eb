// A run's files go in place together: a run that fails to write one of them,
// or is killed while it writes them, leaves the project as it was, file for
// file; a run that ends normally leaves the new project whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileAccess.hpp"
#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The project files of a directory; temporary files a killed run leaves are
// not part of it (the next run removes them).
Files projectFiles(const fs::path& dir, int* temporaries = nullptr) {
    Files files;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(kTemporaryMark) != std::string::npos) {
            if (temporaries) ++*temporaries;
            continue;
        }
        files[name] = fs::is_regular_file(e.symlink_status()) ? test::readFile(e.path()) : "(other)";
    }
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
};

// The kernel program with no file allowed to grow past limit bytes. Past it a
// write fails as on a full disk, or, with the signal left at its default, the
// program is killed at that write.
Ending runLimited(const std::vector<std::string>& argv, rlim_t limit, bool killed) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit size{limit, limit}, core{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::setrlimit(RLIMIT_CORE, &core);
        ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    Ending e;
    if (WIFEXITED(ws)) e.status = WEXITSTATUS(ws);
    if (WIFSIGNALED(ws)) e.signal = WTERMSIG(ws);
    return e;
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
            for (int r = 1; r <= 310; ++r) s.Strategy(r, 3) = s.Strategy(r, 1);
            s.SchemeName(3) = "TYPICAL DAYS";
            s.idnum1 = 3;
            s.Strategy(4, 3) = -1;
            s.nflag(37) = false;
            s.nflag(38) = false;
            s.TMYMON = 1;
            s.TMYDAY = 1;
            s.ClimateFileName = kWeather;
        });
    }
    std::vector<std::string> argv() const { return {ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str()}; }
    static constexpr const char* kWeather = "CZ06LAX.epw";
};

TEST_F(RunCommit, FullDiskAndKillsLeaveTheOldProjectOrTheNewOne) {
    const Files before = projectFiles(dir.path());
    ASSERT_EQ(runLimited(argv(), RLIM_INFINITY, false).status, 0);
    const Files after = projectFiles(dir.path());
    ASSERT_NE(differing(before, after), "");
    // The run is repeatable: the same project gives the same files.
    restore(dir.path(), before);
    ASSERT_EQ(runLimited(argv(), RLIM_INFINITY, false).status, 0);
    ASSERT_EQ(differing(projectFiles(dir.path()), after), "");

    std::size_t largest = 0;
    for (const auto& [name, bytes] : after) largest = std::max(largest, bytes.size());
    // Limits from nothing at all up past the largest file: each stops the run
    // at the first file that outgrows it, some files written whole before it.
    std::vector<rlim_t> limits{0, 1, 100, 1000, 3000, 6000, 10000, 15000, 20000, 30000, 47000};
    limits.push_back(rlim_t(largest) - 1);
    limits.push_back(rlim_t(largest));  // every file fits
    int stoppedOld = 0, endedNew = 0;
    for (bool killed : {false, true}) {
        for (rlim_t limit : limits) {
            SCOPED_TRACE(std::string(killed ? "killed" : "full disk") + " at " + std::to_string(limit) + " bytes");
            restore(dir.path(), before);
            const Ending e = runLimited(argv(), limit, killed);
            int temporaries = 0;
            const Files now = projectFiles(dir.path(), &temporaries);
            if (e.status == 0) {
                EXPECT_EQ(differing(now, after), "");
                ++endedNew;
                continue;
            }
            EXPECT_EQ(differing(now, before), "") << "left half new";
            ++stoppedOld;
            if (killed) {
                EXPECT_EQ(e.signal, SIGXFSZ);
            } else {
                EXPECT_EQ(e.status, kExitNotWritten);
                EXPECT_EQ(temporaries, 0);  // a failed run removes what it wrote
            }
        }
    }
    // The temporary files of a run killed half-way are removed by the next
    // run, which then writes the new project.
    restore(dir.path(), before);
    ASSERT_EQ(runLimited(argv(), 20000, true).signal, SIGXFSZ);
    int left = 0;
    EXPECT_EQ(differing(projectFiles(dir.path(), &left), before), "");
    EXPECT_GT(left, 0);
    ASSERT_EQ(runLimited(argv(), RLIM_INFINITY, false).status, 0);
    int temporaries = 0;
    EXPECT_EQ(differing(projectFiles(dir.path(), &temporaries), after), "");
    EXPECT_EQ(temporaries, 0);
    // Both endings were reached: the limits stopped runs part of the way through.
    EXPECT_GT(stoppedOld, 4);
    EXPECT_GT(endedNew, 0);
}

}  // namespace
}  // namespace znk
