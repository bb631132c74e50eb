#pragma once
#include "state/RunState.hpp"

namespace znk {

// Generates the code-minimum scheme 1 or the efficient or existing scheme 2.
void EXPERT(RunState& g);

}  // namespace znk
