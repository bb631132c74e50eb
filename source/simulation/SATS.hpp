#pragma once
// The day's sol-air temperatures of the building's faces.
#include "state/RunState.hpp"

namespace znk {

// Brings SATEMS of face itemn - 5 (opaque item 6-10) up to date for hour ihour,
// filling the whole day on a face's first call of the run, and sets SolAirAvg.
void SATS(RunState& g, int mnth, int ihour, int itemn);

}  // namespace znk
