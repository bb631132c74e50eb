#pragma once
#include <string>
#include <vector>

#include "platform/Platform.hpp"
#include "state/RunState.hpp"

namespace znk {

// Kernel start-up on a prepared state: options, file numbers, then a default
// project or one run. Returns the exit status; a fatal stop escapes as KernelCrash.
int ZNKMAIN(RunState& g, const std::vector<std::string>& args);

// The program's whole life: a fresh state, the run, the fatal stop caught.
int runKernel(Platform& os, const std::vector<std::string>& args);

void AAAMAIN(RunState& g);

} // namespace znk
