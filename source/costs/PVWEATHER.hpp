#pragma once
// Sun position and irradiance on a tilted plane for one hour of the year,
// shared by the photovoltaic and the solar-water models.
#include "state/RunState.hpp"

namespace znk {

// beam and horiz: the hour's direct normal and total horizontal irradiance,
// in one unit (kJ/sq m over the hour, the unit of the extraterrestrial
// radiation the anisotropy index is taken against). Outputs: total, beam,
// sky and ground irradiance on the plane in the same unit, incidence and
// zenith angles (degrees), and S, the radiation absorbed by a one-cover
// collector. Sets gwMonth and gwHour.
void GETWEATH(RunState& g, double beam, double horiz, double latitude, double longitude, int tmzone, int timeFlag,
              double slope, double azimuth, int t, double rho, double& GT, double& Gb, double& Gd, double& Gg,
              double& theta, double& thetaZ, double& S);
// Transmittance of N covers at the angle x (degrees); at normal incidence the
// limit of the reflectance ratios.
double TAU(int N, double x, double KL, double n);
// Absorptance at the angle x (degrees) relative to normal incidence.
double ABSABS_N(double x);

// The hour of the year whose date the sun takes for stored hour t: in a
// twelve-day run the j-th stored day is the typical day of month j, dated
// tmon(j)/tday(j); otherwise t itself.
int PVSUNHOUR(RunState& g, int t);

} // namespace znk
