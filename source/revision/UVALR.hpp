#pragma once
#include "state/RunState.hpp"

namespace znk {

// The residential envelope: turns the current scheme's insulation, wall,
// roof, floor, radiant-barrier and under-floor codes into the envelope items,
// the roof build-up of the attic model and the thermal-mass elements.
void UVALR(RunState& g);

}  // namespace znk
