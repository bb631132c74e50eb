#pragma once
// Solar radiation on a surface for one hour, from the day's beam-normal and
// global-horizontal radiation (Btu/h per sq ft).
#include "state/RunState.hpp"

namespace znk {

// Inputs: month and tilt (unused), solar altitude, incidence on the surface
// (degrees), ground reflectance, sky and ground view factors, hour 1-24.
// Every output is 0 with the sun 0.1 degree above the horizon or lower.
void INSOL(RunState& g, int month, float alt, float tilt, float anginc, float refl, float skyvf, float grndvf,
           float& dni, float& beamh, float& beams, float& diffh, float& skys, float& grnds, float& glob, float& total,
           int ihour);

}  // namespace znk
