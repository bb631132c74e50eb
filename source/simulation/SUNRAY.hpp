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

// The trigonometry of one surface, one solar hour and one day, each taken
// once: a day's table of many hours and surfaces has the very values a
// separate sunRayAt of each hour and surface has.
struct SunFace {
    SunFace() = default;
    SunFace(float surfaceAzimuth, float tilt);
    float sb = 0, cb = 0, sg = 0, cg = 0;  // sine and cosine of tilt and azimuth
};
struct SunHour {
    explicit SunHour(float hour);
    float hour, sw, cw;  // the hour, sine and cosine of its hour angle
};
struct SunDay {
    SunDay(float latitude, float declination);
    float incidence(const SunFace& f, const SunHour& h) const;               // degrees
    void position(const SunHour& h, float& altitude, float& azimuth) const;  // degrees
    void riseSet(float& sunrise, float& sunset) const;                       // solar hours
    float sd, cd, sp, cp;  // sine and cosine of declination and latitude
};

// Declination (degrees) for a month 1-12 and a day of the month; a day below 1
// stands for the 21st. The month is held within 1-12.
float sunDeclination(int month, int day);

// The sun for a declination: latitude, declination, surface azimuth (from
// south, west positive) and tilt (from horizontal) in degrees, hour in solar hours.
SunRay sunRayAt(float latitude, float declination, float hour, float surfaceAzimuth, float tilt);

// The declination SUNRAY takes for a month and day as the caller holds them;
// false, with no declination, for a month index outside 1-12.
bool sunRayDeclination(const RunState& g, int month, int day, float& declination);

// The kernel's entry: month and day as the caller holds them. A day below 1
// means no day is given: the month then is the month index in a 365-day run
// and tmon(month) in a run of typical days.
void SUNRAY(RunState& g, float latitude, int month, float hour, float& altitude, float& azimuth, float& sunrise,
            float& sunset, float& declination, float surfaceAzimuth, float tilt, float& incidence, int day);

}  // namespace znk
