#pragma once
// One simulated run of the current scheme: the hours (simulation/CALCS.cpp)
// and the end of run, which computes the costs, saves the scheme, writes the
// charts and the project files. The end of run calls into every subsystem, so
// it sits here in the run sequence, above them all.
#include "simulation/CALCS_RUN.hpp"
#include "state/RunState.hpp"

namespace znk {

void CALCS(RunState& g);  // the hourly simulation of the current scheme, with its end of run
void CALCS_END(RunState& g, CalcsRun& run, EndFrom from);

}  // namespace znk
