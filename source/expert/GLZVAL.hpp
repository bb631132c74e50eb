#pragma once
#include "state/RunState.hpp"

namespace znk {

// Glazing percentages of the four walls and the roof of a generated scheme.
void GLZVAL(RunState& g);

}  // namespace znk
