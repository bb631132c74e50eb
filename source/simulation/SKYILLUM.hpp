#pragma once
// Daylight flux a skylight line delivers to the work plane in one hour (lumen method).
#include "state/RunState.hpp"

namespace znk {

// euw, ekw, egw: direct-sun, sky and ground illuminance on the skylight
// (footcandles); skyc and alt take no part. next: skylight line 1-25.
// Out: ETOTWP, the flux on the work plane; DaylitArea, the floor area served,
// set only when both SKYFLOOR and INTZONEX are above 0.
void SKYILLUM(RunState& g, float euw, float ekw, float egw, float skyc, float& ETOTWP, float& DaylitArea, int next,
              float alt);

}  // namespace znk
