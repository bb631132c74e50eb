#pragma once
// Sun position and irradiance on a tilted plane for one hour of the year,
// shared by the photovoltaic and the solar-water models.
#include "state/RunState.hpp"

namespace znk {

// The terms of the site and the plane (the same for every hour of a run) and
// of the day, kept from one hour to the next by a caller stepping through a
// year; each set holds while the inputs it was worked from are the same.
struct PlaneSun {
    bool plane = false;
    double latitude = 0, slope = 0, azimuth = 0;
    double sinLat = 0, cosLat = 0, tanLat = 0, sinSlope = 0, cosSlope = 0, sinAzm = 0, cosAzm = 0;
    double s3 = 0, cb = 0, skyPart = 0, groundPart = 0;
    bool day = false;
    int n = 0, tmzone = 0, timeFlag = 0;
    double longitude = 0;
    double delta = 0, sinDelta = 0, cosDelta = 0, ws = 0, solarTime = 0, I0Part = 0;
    // The cover's absorbed fraction of beam radiation at the last incidence
    // angle: every hour the sun is off the plane has the same angle.
    bool beam = false;
    double theta = 0, beamPart = 0;
    // The angle whose cosine was clipped to zero (the sun below the horizon
    // or behind the plane) and the angle's cosine: the same every such hour.
    bool right = false;
    double rightAngle = 0, rightCos = 0;
};

// beam and horiz: the hour's direct normal and total horizontal irradiance,
// in one unit (kJ/sq m over the hour, the unit of the extraterrestrial
// radiation the anisotropy index is taken against). Outputs: total, beam,
// sky and ground irradiance on the plane in the same unit, incidence and
// zenith angles (degrees), and S, the radiation absorbed by a one-cover
// collector. Sets gwMonth and gwHour.
void GETWEATH(RunState& g, double beam, double horiz, double latitude, double longitude, int tmzone, int timeFlag,
              double slope, double azimuth, int t, double rho, double& GT, double& Gb, double& Gd, double& Gg,
              double& theta, double& thetaZ, double& S);
// The same, taking the terms that hold for the run and the day from kept
// when they were worked for the same inputs, and keeping them there.
void GETWEATH(RunState& g, PlaneSun& kept, double beam, double horiz, double latitude, double longitude, int tmzone,
              int timeFlag, double slope, double azimuth, int t, double rho, double& GT, double& Gb, double& Gd,
              double& Gg, double& theta, double& thetaZ, double& S);
// Only the date GETWEATH gives hour t: sets gwMonth and gwHour as it does,
// for a caller that reads nothing of the sun.
void GETWEATHDATE(RunState& g, int t);
// Transmittance of N covers at the angle x (degrees); at normal incidence the
// limit of the reflectance ratios.
double TAU(int N, double x, double KL, double n);
// Absorptance at the angle x (degrees) relative to normal incidence.
double ABSABS_N(double x);

// The hour of the year whose date the sun takes for stored hour t: in a
// twelve-day run the j-th stored day is the typical day of month j, dated
// tmon(j)/tday(j); otherwise t itself.
int PVSUNHOUR(RunState& g, int t);

}  // namespace znk
