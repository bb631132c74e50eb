#pragma once
#include "state/RunState.hpp"

namespace znk {

// The small-building envelope: the walls, roof and floor of the current
// scheme from its construction codes and the non-residential code table of the
// climate zone, with the floor and ceiling thermal-mass elements.
void UVALC(RunState& g);

}  // namespace znk
