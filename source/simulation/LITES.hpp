#pragma once
#include "state/RunState.hpp"

namespace znk {

// Lighting gain of the hour into Heat(13,ihour,month).
void LITES(RunState& g, int& month, int& ihour);

}  // namespace znk
