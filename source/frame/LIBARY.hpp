#pragma once
#include "state/RunState.hpp"

namespace znk {

// Scheme library commands 201-299 held in row 2 of the current scheme.
void LIBARY(RunState& g);

}  // namespace znk
