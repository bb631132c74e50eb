#pragma once
#include "state/RunState.hpp"

namespace znk {

// Building-level figures of the lumped thermal balance: envelope conductance
// CLC (Btu/h-F), mass capacitance Total (Btu/F), mass surface SURFA (sq ft) and
// SurfaceRatio, the envelope area over the largest the plan allows (0.05-1).
void CALC_CLC(RunState& g);

}  // namespace znk
