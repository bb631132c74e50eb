// Running programs, starting them without waiting, the running file's
// directory and message boxes on this host.
#include "TestSupport.hpp"
#include "platform/PosixPlatform.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>

namespace {

using Args = std::vector<std::string>;
namespace fs = std::filesystem;

TEST(LauncherProcess, RunAndWaitReturnsTheExitCode) {
    test::TempDir temp;
    const fs::path notExecutable = temp.path() / "plain file";
    test::writeFile(notExecutable, "#!/bin/sh\nexit 0\n");
    struct Case {
        const char* name;
        Args argv;
        int expected;
    };
    const Case cases[] = {
        {"success", {"/bin/sh", "-c", "exit 0"}, 0},
        {"failure status", {"/bin/sh", "-c", "exit 3"}, 3},
        {"highest status", {"/bin/sh", "-c", "exit 255"}, 255},
        // Looked up nowhere, though a program of that name is on PATH.
        {"bare name", {"sh", "-c", "exit 4"}, -1},
        {"killed by a signal", {"/bin/sh", "-c", "kill -KILL $$"}, -1},
        {"missing program", {(temp.path() / "missing").string()}, -1},
        {"not executable", {notExecutable.string()}, -1},
        {"no program", {}, -1},
        {"NUL in an argument", {"/bin/sh", "-c", std::string("exit 0\0 ; exit 5", 16)}, -1},
    };
    znk::PosixPlatform os;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os.runAndWait(c.argv), c.expected);
    }
}

TEST(LauncherProcess, ArgumentsArriveUnchanged) {
    test::TempDir temp;
    const fs::path record = temp.path() / "record";
    const Args given = {"a b", "$(touch x)", "q\"'", "", "-t", "caf\xC3\xA9"};
    Args argv = {"/bin/sh", "-c", "for a; do printf '%s\\0' \"$a\"; done > \"$0\"", record.string()};
    argv.insert(argv.end(), given.begin(), given.end());
    znk::PosixPlatform os;
    ASSERT_EQ(os.runAndWait(argv), 0);
    std::string expected;
    for (const std::string& a : given) expected += a + '\0';
    EXPECT_EQ(test::readFile(record), expected);
}

// A Java runtime calls with signals blocked in its threads and descriptors
// open; the program must start with neither. Each check is made by the
// started program itself, about itself (/proc/self): a shell in between would
// report its own state, and a shell blocks signals for moments of its own
// while it starts and waits for a command.
TEST(LauncherProcess, ChildStartsWithNoBlockedSignalsAndNoStrayDescriptors) {
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    sigaddset(&block, SIGTERM);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &block, &old), 0);
    // Inheritable on purpose: the lowest free number (where closing starts)
    // and one far above it.
    const int low = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(low, 3);
    const int high = ::fcntl(low, F_DUPFD, 200);
    ASSERT_GE(high, 200);
    znk::PosixPlatform os;
    const std::string grep = test::onPath("grep"), testProgram = test::onPath("test");
    ASSERT_FALSE(grep.empty());
    ASSERT_FALSE(testProgram.empty());
    const int masked = os.runAndWait({grep, "-q", "^SigBlk:[[:space:]]*0*$", "/proc/self/status"});
    const int lowSeen = os.runAndWait({testProgram, "-e", "/proc/self/fd/" + std::to_string(low)});
    const int highSeen = os.runAndWait({testProgram, "-e", "/proc/self/fd/" + std::to_string(high)});
    // The same check sees a descriptor the program does hold: its input,
    // opened on the null device for it.
    const int ownSeen = os.runAndWait({testProgram, "-e", "/proc/self/fd/0"}, znk::Platform::ChildInput::Null);
    ::close(high);
    ::close(low);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    EXPECT_EQ(masked, 0) << "signals still blocked in the started program";
    EXPECT_EQ(lowSeen, 1) << "descriptor " << low << " reached the started program";
    EXPECT_EQ(highSeen, 1) << "descriptor " << high << " reached the started program";
    EXPECT_EQ(ownSeen, 0) << "the descriptor check does not see the program's own input";
}

TEST(LauncherProcess, StartDetachedLeavesNoChildBehind) {
    test::TempDir temp;
    const fs::path done = temp.path() / "done";
    znk::PosixPlatform os;
    ASSERT_TRUE(os.startDetached(
        {"/bin/sh", "-c", "echo started > \"$0.partial\" && mv \"$0.partial\" \"$0\"", done.string()}));
    ASSERT_TRUE(test::pollUntil([&] { return fs::exists(done); }, test::kHangGuard));
    EXPECT_EQ(test::readFile(done), "started\n");
    int status = 0;
    errno = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(LauncherProcess, StartDetachedReportsAFailedStart) {
    test::TempDir temp;
    const fs::path notExecutable = temp.path() / "plain file";
    test::writeFile(notExecutable, "#!/bin/sh\nexit 0\n");
    znk::PosixPlatform os;
    EXPECT_FALSE(os.startDetached({(temp.path() / "missing").string()}));
    EXPECT_FALSE(os.startDetached({notExecutable.string()}));
    EXPECT_FALSE(os.startDetached({"no-such-program-on-path"}));
    // A bare name is looked up nowhere, though a program of that name is on PATH.
    EXPECT_FALSE(os.startDetached({"sh", "-c", "exit 0"}));
    EXPECT_FALSE(os.startDetached({}));
}

TEST(LauncherProcess, ModuleDirectoryOfAProgramIsItsOwnDirectory) {
    znk::PosixPlatform os;
    EXPECT_EQ(fs::canonical(os.moduleDirectory()), fs::canonical(ZNK_TEST_BINARY_DIR));
}

TEST(LauncherProcess, MessageBoxGoesToStandardError) {
    znk::PosixPlatform os;
    testing::internal::CaptureStderr();
    os.messageBox("FAILED TO EXECUTE", "VARN.exe");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FAILED TO EXECUTE: VARN.exe\n");
}

}  // namespace
