#pragma once
#include "state/RunState.hpp"

namespace znk {

// Footprint, volume and opaque envelope areas of a generated scheme: a
// rectangle on a 4-ft grid holding the floor area of one storey, less the
// faces that adjoin other units and a garage opening.
void BLDGSZ(RunState& g);

}  // namespace znk
