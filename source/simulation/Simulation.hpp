#pragma once
#include "state/RunState.hpp"

namespace znk {

void CALCS(RunState& g);  // the hourly simulation of the current scheme, with its end of run
void SUMUP(RunState& g);  // per-scheme summary rows
void PEAKS(RunState& g);  // peak gain and loss

}  // namespace znk
