#pragma once
#include "state/RunState.hpp"

namespace znk {

// The gateway between a scheme's design record and the working values:
// 4 load, 2 decode, 3 encode, 5 save, 6 nothing.
void REVISION(RunState& g, int ntask);

}  // namespace znk
