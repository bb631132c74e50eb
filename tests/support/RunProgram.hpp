#pragma once
// Runs a program from an argument vector with standard input closed (or a
// descriptor given), its standard output captured, and limits that only stop
// a program that would never end; for end-to-end tests. Several programs may
// be started first and waited for afterwards.
//
// The limits do not depend on what else the machine runs, so that a test
// passes or fails alike on an idle machine and on one loaded many times over:
// a program that computes forever is stopped by the processor time it has
// used (the limit a test gives, in seconds, against a second or two that a
// kernel run takes), which load does not stretch; a program that waits
// forever (for input, on a pipe) uses none, and is stopped after
// kBlockedSeconds of waiting, a time no run takes however loaded the machine.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.hpp"

namespace znk::test {

struct ProgramResult {
    int status = -1;  // exit code, or -1 when killed or not started
    bool timedOut = false;  // stopped at a limit
    std::string output;  // standard output and standard error
};

// The wall-clock time after which a program still running is taken as
// waiting forever. Far above any run's, under any load the tests meet, and
// below ctest's limit for a whole test (ZNK_TEST_TIMEOUT), so that the test
// itself reports the program that would not end.
constexpr int kBlockedSeconds = 300;

struct StartedProgram {
    pid_t pid = -1;
    std::unique_ptr<TempDir> outDir = std::make_unique<TempDir>();
    std::string outPath() const { return (*outDir / "out.txt").string(); }
};

// input: a descriptor to give the program as its standard input, or -1 to
// start it with standard input closed. cpuSeconds: the processor time the
// program (and each program it starts) may use.
inline StartedProgram startProgram(const std::vector<std::string>& argv, int input = -1, int cpuSeconds = 60) {
    StartedProgram p;
    const std::string outPath = p.outPath();
    p.pid = ::fork();
    if (p.pid == 0) {
        // Past the limit the program gets SIGXCPU, and SIGKILL a little later;
        // it leaves no core file behind.
        const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 5};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        if (input >= 0) {
            ::dup2(input, 0);
        } else {
            ::close(0);
        }
        int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return p;
}

// Waits for a started program; one still running after kBlockedSeconds is
// killed.
inline ProgramResult finishProgram(StartedProgram& p) {
    ProgramResult r;
    if (p.pid < 0) return r;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kBlockedSeconds);
    int ws = 0;
    while (true) {
        pid_t done = ::waitpid(p.pid, &ws, WNOHANG);
        if (done == p.pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(p.pid, SIGKILL);
            ::waitpid(p.pid, &ws, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stopped by its processor-time limit.
    if (WIFSIGNALED(ws) && (WTERMSIG(ws) == SIGXCPU || WTERMSIG(ws) == SIGKILL)) r.timedOut = true;
    if (!r.timedOut && WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
    r.output = readFile(p.outPath());
    return r;
}

inline ProgramResult runProgram(const std::vector<std::string>& argv, int cpuSeconds = 60) {
    StartedProgram p = startProgram(argv, -1, cpuSeconds);
    return finishProgram(p);
}

}  // namespace znk::test
