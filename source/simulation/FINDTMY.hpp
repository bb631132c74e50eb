#pragma once
#include "state/RunState.hpp"

namespace znk {

// Chooses the project's weather file, opens it on DISKFTMY, reads the site
// from its header, computes the climate statistics and the climate zone, sets
// the utility rate zones and leaves the file at the first record of the first
// simulated day. A file that cannot be used gives way to the zone 9 file with
// nflag(80) false; when that fails too the file is closed and nflag(80) stays
// false.
void FINDTMY(RunState& g);

}  // namespace znk
