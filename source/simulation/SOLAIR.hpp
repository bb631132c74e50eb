#pragma once
// Sol-air temperature (F) of a surface for one hour.
#include "state/RunState.hpp"

namespace znk {

// tiltx: degrees from horizontal; totsur: solar radiation on the surface;
// absr: solar absorptance; coef: outside film coefficient; tempo: outdoor
// temperature. A surface facing the sky (tilt 0 to below 45) loses Remitt x 20 / coef
// to long-wave exchange. A film coefficient of 0 or less gives 0.
void SOLAIR(RunState& g, float tiltx, float totsur, float absr, float coef, float tempo, float& solsur);

}  // namespace znk
