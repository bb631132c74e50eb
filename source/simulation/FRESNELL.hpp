#pragma once
// Angular transmittance of clear glazing relative to normal incidence.
#include "state/RunState.hpp"

namespace znk {

// anginc: incidence angle (degrees, 0 or more); trans: normal transmittance;
// u: U-factor (below 0.6 counts as double glazing). Out: ratio of the
// transmittance at anginc to that at normal incidence, and transx = trans * ratio.
void FRESNELL(float& anginc, float& trans, float& u, float& transx, float& ratio);

}  // namespace znk
