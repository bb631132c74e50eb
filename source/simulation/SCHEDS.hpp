#pragma once
// The day's lighting schedule.
#include "state/RunState.hpp"

namespace znk {

// Writes Sched for the current day: the building type's library lighting in the
// small-building edition, else the design's lighting hours, which may be given
// relative to sunset and sunrise and are then resolved into clock hours once.
void SCHEDS(RunState& g, int month);

}  // namespace znk
