#pragma once
#include "state/RunState.hpp"

namespace znk {

// Equipment and appliance gains, electricity and fuel of the hour.
void EQUIPT(RunState& g, int& month, int& ihour);

}  // namespace znk
