#pragma once
// Small helpers of the launcher's tests: temporary directories, environment
// variables set for one scope, bounded polling and starting a program with
// its own directory, environment and captured standard error.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "znk-launcher-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = std::filesystem::canonical(pattern);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline void writeExecutable(const std::filesystem::path& file) {
    writeFile(file, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The executable file of that name in the directories of PATH (empty when
// none): the programs start only what a path names, so a test names its
// tools by path.
inline std::string onPath(const std::string& name) {
    const char* variable = std::getenv("PATH");
    std::istringstream directories(variable != nullptr ? variable : "/usr/bin:/bin");
    for (std::string directory; std::getline(directories, directory, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(directory.empty() ? "." : directory) / name;
        if (std::filesystem::is_regular_file(candidate) && ::access(candidate.c_str(), X_OK) == 0)
            return std::filesystem::absolute(candidate).string();
    }
    return {};
}

// Sets (or, with nullopt, removes) one environment variable until the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

// How long a test waits for a program to end or for what it writes: a limit
// that only stops a wait that would never end (a launcher that never
// returns, a runtime that never starts), far above what a start of a Java
// runtime takes however loaded the machine, and below ctest's limit for the
// whole test (ZNK_TEST_TIMEOUT), so that the test itself says what it waited for.
constexpr std::chrono::seconds kHangGuard{300};

// Checks the condition every 10 ms until it holds or the time is up.
template <class Condition>
bool pollUntil(Condition condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

struct Finished {
    int exitCode = -1;  // -1: not started, killed, or stopped at the time limit
    std::string standardError;
};

// Runs file with argv (argv[0] as given) in directory, with exactly the
// environment env, and waits at most limit.
inline Finished runProgram(const std::string& file, const std::vector<std::string>& argv,
                           const std::filesystem::path& directory, const std::vector<std::string>& env,
                           const std::filesystem::path& errorFile, std::chrono::milliseconds limit) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> vars;
    for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, file.c_str(), &actions, nullptr, args.data(), vars.data());
    ::posix_spawn_file_actions_destroy(&actions);
    Finished out;
    if (started != 0) return out;

    int status = 0;
    const bool ended = pollUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        out.exitCode = WEXITSTATUS(status);
    }
    out.standardError = readFile(errorFile);
    return out;
}

// This process's environment without the named variables, plus extra ones.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& drop,
                                                const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool keep = true;
        for (const std::string& name : drop) {
            if (entry.compare(0, name.size() + 1, name + "=") == 0) keep = false;
        }
        if (keep) out.push_back(entry);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

}  // namespace test
