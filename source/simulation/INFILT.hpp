#pragma once
#include "state/RunState.hpp"

namespace znk {

// Infiltration and fresh air into Heat(16,ihour,month).
void INFILT(RunState& g, int& month, int& ihour);

} // namespace znk
