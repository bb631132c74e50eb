#pragma once
// Runs a program from an argument vector with standard input closed (or a
// descriptor given), its standard output captured, and a time limit that only
// stops a program that would never end; for end-to-end tests. Several
// programs may be started first and waited for afterwards.
#include <fcntl.h>
#include <signal.h>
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
    bool timedOut = false;
    std::string output;  // standard output and standard error
};

struct StartedProgram {
    pid_t pid = -1;
    std::unique_ptr<TempDir> outDir = std::make_unique<TempDir>();
    std::string outPath() const { return (*outDir / "out.txt").string(); }
};

// input: a descriptor to give the program as its standard input, or -1 to
// start it with standard input closed.
inline StartedProgram startProgram(const std::vector<std::string>& argv, int input = -1) {
    StartedProgram p;
    const std::string outPath = p.outPath();
    p.pid = ::fork();
    if (p.pid == 0) {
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

// Waits for a started program; one that outlives the limit is killed.
inline ProgramResult finishProgram(StartedProgram& p, int seconds = 60) {
    ProgramResult r;
    if (p.pid < 0) return r;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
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
    if (!r.timedOut && WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
    r.output = readFile(p.outPath());
    return r;
}

inline ProgramResult runProgram(const std::vector<std::string>& argv, int seconds = 60) {
    StartedProgram p = startProgram(argv);
    return finishProgram(p, seconds);
}

}  // namespace znk::test
