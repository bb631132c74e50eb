#pragma once
#include "state/RunState.hpp"

namespace znk {

void SUMUP(RunState& g);  // per-scheme summary rows
void PEAKS(RunState& g);  // peak gain and loss

}  // namespace znk
