#pragma once
#include "state/RunState.hpp"

namespace znk {

// The gateway between a scheme's design record and the working values:
// 4 load, 2 decode, 3 encode, 5 save, 6 nothing.
void REVISION(RunState& g, int ntask);

// The repairs a run makes to scheme col's design record as it loads it: the
// code window of the site's zone (who names the caller in the trace), and a
// shades code that names none. And the one it makes as it saves: the natural
// ventilation row kept to its two codes.
void storeCodeWindow(RunState& g, int col, const char* who);
void defaultShades(RunState& g, int col);
void keepVentilationCode(RunState& g, int col);

}  // namespace znk
