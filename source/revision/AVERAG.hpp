#pragma once
#include "state/RunState.hpp"

namespace znk {

// The window lines of the current scheme condensed into per-face envelope
// values, the internal loads of people, lights and equipment, and the
// daylight zones along the glazed walls and under the skylights.
void AVERAG(RunState& g);

}  // namespace znk
