#pragma once
#include "state/RunState.hpp"

namespace znk {

// Design heat loss (ASLOSS, HeatLoss) and peak cooling gain of the scheme.
void ASHRAE(RunState& g);
// Balance-point temperature of the year into Final.
void BPTEMP(RunState& g);

}  // namespace znk
