#pragma once
// Work-plane illuminance at the far reference point of a side-lit room from
// one window line (lumen method of sidelighting).
#include "state/RunState.hpp"

namespace znk {

// euw, ekw, egw: illuminance on the window from the sun, the sky and the
// ground (footcandles); skyc: sky clearness 0-1; k: window line 1-25; alt:
// solar altitude (degrees); sunlit: sunlit fraction of the glass. areax is
// not read: the routine takes one window's area above the work plane.
// Out: etotwp (footcandles); 0 for a line outside 1-25 or a daylit zone
// without depth or length.
void ILLUM(RunState& g, float& euw, float& ekw, float& egw, float& skyc, float& etotwp, float& areax, int& k,
           float& alt, float& sunlit);

}  // namespace znk
