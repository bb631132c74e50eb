#pragma once
#include <string>
#include <vector>

#include "platform/Platform.hpp"
#include "state/RunState.hpp"

namespace znk {

// Exit statuses of the kernel program (listed in the README).
enum ExitStatus : int {
    kExitNormal = 0,      // the run ended normally
    kExitCrash = 1,       // a fatal stop, or any failure the kernel did not foresee
    kExitUsage = 2,       // the command line cannot be run: too few, empty or overlong arguments
    kExitInUse = 3,       // another run held the scheme directory for the whole wait
    kExitDamaged = 4,     // a project file (or the scheme directory) is there but cannot be read whole
    kExitNotWritten = 5,  // a project file could not be written
    kExitErrorEnd = 6,    // the run took the error end: a scheme's results zeroed, flags set, project written
};

// How long a run waits for another run on the same scheme directory.
constexpr int kLockWaitMs = 60000;
constexpr int kLockStepMs = 50;

// Kernel start-up on a prepared state: arguments, the scheme directory's lock,
// options, file numbers, then a default project or one run. Returns the exit
// status; a fatal stop escapes as KernelCrash, a damaged project file as
// ProjectDamaged, with every file being written dropped and the lock released.
int ZNKMAIN(RunState& g, const std::vector<std::string>& args);

// The program's whole life: a fresh state, the run, and every exception
// caught and turned into its exit status.
int runKernel(Platform& os, const std::vector<std::string>& args);

void AAAMAIN(RunState& g);
// The run flags every run starts from, before the scheme's files are read;
// a library command that reads a scheme back as its next run reads it starts
// from them too.
void startRunFlags(RunState& g);

}  // namespace znk
