// Runs a command with a pseudo-terminal as its standard input (and as the
// controlling terminal of a session of its own), as when the front end is
// started from a terminal, and passes on its exit status. Nothing is ever
// typed on the terminal: a program that waits for a line there waits until
// the time limit, when its whole process group is killed and this exits 124.
// The limit only stops a wait that would never end: far above what a start of
// the runtime and the kernel's stop take however loaded the machine, and below
// ctest's limit for the test (ZNK_TEST_TIMEOUT), so that this says what hung.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kLimitSeconds = 300;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bridge_with_terminal PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("no pseudo-terminal");
        return 2;
    }
    const char* slaveName = ::ptsname(master);
    if (slaveName == nullptr) {
        std::perror("no pseudo-terminal name");
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        ::setsid();
        const int slave = ::open(slaveName, O_RDWR);  // becomes the session's terminal
        if (slave < 0) _exit(126);
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, STDIN_FILENO);
        if (slave != STDIN_FILENO) ::close(slave);
        ::close(master);
        ::execv(argv[1], argv + 1);
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLimitSeconds);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "bridge_with_terminal: still running after %d s, killed\n", kLimitSeconds);
            ::kill(-child, SIGKILL);  // the session's process group: the runtime and any kernel it started
            ::waitpid(child, &status, 0);
            return 124;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(master);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 125;
}
