#pragma once
#include "state/RunState.hpp"

namespace znk {

// Glass and door area per face of a generated house: the code's largest
// glass area spread over the faces for the code-minimum design, passive-solar
// south glass tied to scheme 1's total for the energy-efficient one.
void GLZAR(RunState& g);

}  // namespace znk
