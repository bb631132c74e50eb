#pragma once
#include "state/RunState.hpp"

namespace znk {

// Chooses the project's weather file, opens it on DISKFTMY, reads the site
// from its header, computes the climate statistics and the climate zone, sets
// the utility rate zones and leaves the file at the first record of the first
// simulated day. The file is checked whole first (WEATHER_CHECK), then the
// hours the run will simulate for the readings they lack (WEATHER_GAPS); a
// file that is missing or damaged, or lacks too many readings in those hours,
// is named on the console with its fault, closed, and nflag(80) set false,
// leaving every value of the project as it was: the calculation then takes
// its error end. The hours it fills are said on the console, once a field.
void FINDTMY(RunState& g);

}  // namespace znk
