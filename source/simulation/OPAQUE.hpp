#pragma once
#include "state/RunState.hpp"

namespace znk {

// Conduction of walls, roof, floor, slab and basement into Heat(6..12,ihour,month).
void OPAQUE(RunState& g, int& month, int& ihour);

} // namespace znk
