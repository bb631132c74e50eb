#pragma once
#include "state/RunState.hpp"

namespace znk {

// Today's lighting schedule.
void SCHEDS(RunState& g, int& month);

} // namespace znk
