#pragma once
// The one door to the operating system. Kernel routines, the bridge and the
// launcher reach the host only through this interface, so tests can run
// everything against a recording fake.
#include <string>
#include <vector>

namespace znk {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Console (standard output); each call is one line, the line end is added.
    virtual void consoleLine(const std::string& text) = 0;
    // One line on standard error, for what goes wrong before a run starts.
    virtual void errorLine(const std::string& text) = 0;
    virtual LocalTime localTime() = 0;
    virtual void sleepMs(int ms) = 0;
    // Detach from the console at the end of a run (nothing to do on POSIX).
    virtual void detachConsole() = 0;
    // True when standard input is an interactive terminal.
    virtual bool inputIsTerminal() = 0;
    // Prompt and wait for Enter; returns at once without a terminal or on a closed input.
    virtual void waitForEnter(const std::string& prompt) = 0;

    // Run a program from an argument vector (argv[0] is the program path) and
    // wait. Returns the program's exit code, or -1 when it could not be
    // started or did not exit normally. With ChildInput::Null its standard
    // input is the null device, so it can never wait on a terminal.
    enum class ChildInput { Inherit, Null };
    virtual int runAndWait(const std::vector<std::string>& argv, ChildInput input = ChildInput::Inherit) = 0;
    // As runAndWait, but a program still running after timeoutMs is stopped
    // and -2 returned. A host that cannot stop a program waits as runAndWait.
    virtual int runAndWaitFor(const std::vector<std::string>& argv, int /*timeoutMs*/) { return runAndWait(argv); }
    // Start a program without waiting; false when it could not be started.
    virtual bool startDetached(const std::vector<std::string>& argv) = 0;
    // Directory of the file that holds the running code (library or program).
    virtual std::string moduleDirectory() = 0;
    // A message box: written to standard error on this host.
    virtual void messageBox(const std::string& title, const std::string& text) = 0;
    // Told at each step of putting a run's files in place (the steps of
    // FileAccess's CommitStep). A host does nothing; a test's host may stop
    // the process there, as a kill or a power failure would.
    virtual void commitStep(int /*step*/) {}
};

}  // namespace znk
