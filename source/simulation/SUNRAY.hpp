#pragma once
// The sun's position for one solar hour of one day, and its angle of incidence
// on one surface. Hour k is solar time k:00: no clock correction enters.
#include "state/RunState.hpp"

namespace znk {

// The sun-angle constants: pi as the sun and shading routines take it.
inline constexpr float kSunPi = 3.1415925f;
inline constexpr float kSunDegRad = kSunPi / 180.0f;

struct SunRay {
    float altitude = 0;  // degrees
    float azimuth = 0;   // degrees from south, negative before noon
    float sunrise = 0;   // solar hours; 9999 when the sun does not cross the horizon
    float sunset = 0;
    float declination = 0;  // degrees
    float incidence = 0;    // degrees, on the surface
};

// Declination (degrees) for a month 1-12 and a day of the month; a day below 1
// stands for the 21st. The month is held within 1-12.
float sunDeclination(int month, int day);

// The sun for a declination: latitude, declination, surface azimuth (from
// south, west positive) and tilt (from horizontal) in degrees, hour in solar hours.
SunRay sunRayAt(float latitude, float declination, float hour, float surfaceAzimuth, float tilt);

// The kernel's entry: month and day as the caller holds them. A day below 1
// means no day is given: the month then is the month index in a 365-day run
// and tmon(month) in a run of typical days.
void SUNRAY(RunState& g, float latitude, int month, float hour, float& altitude, float& azimuth, float& sunrise,
            float& sunset, float& declination, float surfaceAzimuth, float tilt, float& incidence, int day);

}  // namespace znk
