#pragma once
#include "state/RunState.hpp"

namespace znk {

// Window, skylight and door gains of the hour into Heat(1..5,ihour,month).
void GLAZED(RunState& g, int& month, int& ihour);

} // namespace znk
