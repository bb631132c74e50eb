#pragma once
#include "state/RunState.hpp"

namespace znk {

// People gain of the hour into Heat(15,ihour,month).
void PERSNS(RunState& g, int& month, int& ihour);

} // namespace znk
