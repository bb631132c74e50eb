// Processes, the module's own directory and message boxes on a POSIX host.
// Programs are always started from an argument vector, never through a shell,
// so no argument can turn into another command.
#include "platform/PosixPlatform.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace znk {
namespace {

// Lies inside whatever file this code was linked into (the bridge library or
// a program), so its address tells which file that is.
const char moduleAnchor = 0;

bool holdsNul(const std::vector<std::string>& argv) {
    for (const std::string& argument : argv) {
        if (argument.find('\0') != std::string::npos) return true;
    }
    return false;
}

// The file to execute is the one its path names. A bare name is looked up
// nowhere: a search of PATH would start whatever program of that name comes
// first there in place of the one the caller meant, and say nothing.
std::string programFile(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    return {};
}

std::vector<char*> pointers(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& argument : argv) out.push_back(const_cast<char*>(argument.c_str()));
    out.push_back(nullptr);
    return out;
}

class SpawnSettings {
public:
    explicit SpawnSettings(Platform::ChildInput input) {
        ::posix_spawnattr_init(&attributes_);
        ::posix_spawn_file_actions_init(&actions_);
        // Callers such as the Java runtime block signals in their threads; the
        // child starts with none blocked.
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK);
        // Descriptors the caller left inheritable (a JVM's sockets and jars)
        // are no business of the child.
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
        if (input == Platform::ChildInput::Null) {
            ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
    }
    ~SpawnSettings() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawnattr_t* attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_{};
    posix_spawn_file_actions_t actions_{};
};

bool waitFor(pid_t pid, int& status) {
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Starts the program; its process id, or -1 when it could not be started.
pid_t spawnProgram(const std::vector<std::string>& argv, Platform::ChildInput input) {
    if (argv.empty() || holdsNul(argv)) return -1;
    const std::string file = programFile(argv[0]);
    if (file.empty()) return -1;
    std::vector<char*> args = pointers(argv);
    const SpawnSettings settings(input);
    pid_t pid = 0;
    if (::posix_spawn(&pid, file.c_str(), settings.actions(), settings.attributes(), args.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

void closeDescriptorsExcept(int keep) {
    if (keep > 3) ::close_range(3, static_cast<unsigned>(keep) - 1, 0);
    ::close_range(static_cast<unsigned>(keep) + 1, ~0U, 0);
}

}  // namespace

int PosixPlatform::runAndWait(const std::vector<std::string>& argv, ChildInput input) {
    const pid_t pid = spawnProgram(argv, input);
    if (pid < 0) return -1;
    int status = 0;
    if (!waitFor(pid, status)) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int PosixPlatform::runAndWaitFor(const std::vector<std::string>& argv, int timeoutMs) {
    const pid_t pid = spawnProgram(argv, ChildInput::Null);
    if (pid < 0) return -1;
    // Poll for the end in small steps; past the limit the program is stopped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t got = ::waitpid(pid, &status, WNOHANG);
        if (got == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (got < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            waitFor(pid, status);
            return -2;
        }
        const timespec pause{0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

bool PosixPlatform::startDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || holdsNul(argv)) return false;
    const std::string file = programFile(argv[0]);
    if (file.empty()) return false;
    std::vector<char*> args = pointers(argv);

    // The program is started by a short-lived middle process, so it is
    // adopted by init and never left behind as a zombie of ours. A pipe closed
    // on exec tells whether the exec itself succeeded. Between fork and exec
    // only async-signal-safe calls are made.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            closeDescriptorsExcept(report[1]);
            ::execve(file.c_str(), args.data(), environ);
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(child < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    const bool middleEnded = waitFor(middle, status);
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return middleEnded && WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

std::string PosixPlatform::moduleDirectory() {
    Dl_info info{};
    void* extra = nullptr;
    if (::dladdr1(&moduleAnchor, &info, &extra, RTLD_DL_LINKMAP) == 0 || extra == nullptr) return {};
    const auto* map = static_cast<const link_map*>(extra);
    std::string file = map->l_name != nullptr ? map->l_name : "";
    std::error_code error;
    if (file.empty()) {
        // The main program carries no name in the loader's list.
        file = std::filesystem::read_symlink("/proc/self/exe", error).string();
        if (error) return {};
    }
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) return {};
    return absolute.parent_path().string();
}

void PosixPlatform::messageBox(const std::string& title, const std::string& text) {
    const std::string line = title + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace znk
