/*
 * Turns a month and day into the sun's declination, and a declination into the sun's altitude,
 * azimuth, sunrise, sunset and angle of incidence on a tilted surface. SunDay, SunHour and SunFace
 * each take the sines and cosines of one day, one hour or one surface once, so a table of many
 * hours and faces reuses them; sunRayAt builds all three for a single query. SUNRAY checks the
 * month, takes the declination from sunRayDeclination and copies one SunRay into its
 * out-parameters.
 */
#include "simulation/SUNRAY.hpp"

#include <array>
#include <cmath>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// Month lengths that spread the declination over a month (March and June short).
constexpr std::array<float, 12> kSunMonDays{31, 28, 30, 30, 31, 29, 31, 31, 30, 31, 30, 31};
constexpr float kHalfPi = 1.570795f;

// A cosine or sine that rounding pushed past 1 in magnitude.
float unit(float v) { return std::fabs(v) > 1.0f ? std::copysign(1.0f, v) : v; }
// A divisor kept away from zero with its sign.
float awayFromZero(float v) { return std::fabs(v) < 0.0001f ? std::copysign(0.0001f, v) : v; }

}  // namespace

float sunDeclination(int month, int day) {
    const int m = month < 1 ? 1 : (month > 12 ? 12 : month);
    const float twoPi = 2.0f * kSunPi;
    float x;
    if (day >= 1) {
        // The 21st falls on the month's own point of the cosine, and earlier or later days shift
        // it by a fraction of that month's length here. For month 6, day 21, part is 0 and x is
        // pi, so the declination is +23.45.
        const float part = float(day - 21) / kSunMonDays[std::size_t(m - 1)];
        x = twoPi * (float(m) + part) / 12.0f;
    } else {
        // With no day, the month's 21st is used directly: month 12 gives x of 2 pi and a
        // declination of -23.45.
        x = twoPi * float(month) / 12.0f;
    }
    return -23.45f * std::cos(x);
}

SunFace::SunFace(float surfaceAzimuth, float tilt) {
    const float gam = surfaceAzimuth * kSunDegRad;
    const float beta = tilt * kSunDegRad;
    sb = std::sin(beta);
    cb = std::cos(beta);
    sg = std::sin(gam);
    cg = std::cos(gam);
}

SunHour::SunHour(float h) : hour(h) {
    // The hour angle, 15 degrees per solar hour from noon: hour 9 gives -pi/4, hour 12 gives 0.
    const float omega = (hour - 12.0f) / 12.0f * kSunPi;
    sw = std::sin(omega);
    cw = std::cos(omega);
}

SunDay::SunDay(float latitude, float declination) {
    const float phi = latitude * kSunDegRad;
    const float dec = declination * kSunDegRad;
    sd = std::sin(dec);
    cd = std::cos(dec);
    sp = std::sin(phi);
    cp = std::cos(phi);
}

float SunDay::incidence(const SunFace& f, const SunHour& h) const {
    // For a horizontal face (cb 1, sb 0) this reduces to sd*sp + cd*cp*cw, the sine of the sun's
    // altitude, so the roof's incidence is the sun's zenith angle.
    float cosInc = sd * sp * f.cb - sd * cp * f.sb * f.cg + cd * cp * f.cb * h.cw + cd * sp * f.sb * f.cg * h.cw +
                   cd * f.sb * f.sg * h.sw;
    cosInc = unit(cosInc);
    return std::acos(cosInc) / kSunDegRad;
}

void SunDay::position(const SunHour& h, float& altitude, float& azimuth) const {
    const float sinAlt = unit(sd * sp + cd * cp * h.cw);
    // Taking pi/2 minus the arc cosine of the altitude's sine keeps the altitude within -90 to 90
    // degrees.
    const float alt = kHalfPi - std::acos(sinAlt);
    const float cosAlt = std::cos(alt);
    altitude = alt / kSunDegRad;

    const float ca = awayFromZero(cosAlt);
    const float cosAz = unit((h.cw * sp * cd - sd * awayFromZero(cp)) / ca);
    // The arc cosine gives only 0 to 180 degrees; the side is set from the hour, so morning
    // bearings come out negative and noon is held at 0.
    float az = std::acos(cosAz) / kSunDegRad;
    if (h.hour == 12.0f) az = 0;
    if (h.hour < 12.0f) az = -az;
    azimuth = az;
}

void SunDay::riseSet(float& sunrise, float& sunset) const {
    // w is the cosine of the sunset hour angle. At latitude 40 with declination 0, w is 0, ws is
    // 90, and the sun rises at 6 and sets at 18; beyond magnitude 1 the sun stays up or down all
    // day.
    const float w = -(sp * sd) / (cd * awayFromZero(cp));
    if (std::fabs(w) > 1.0f) {
        sunrise = 9999;
        sunset = 9999;
    } else {
        const float ws = std::acos(w) / kSunDegRad;
        sunrise = (180.0f - ws) / 15.0f;
        sunset = (180.0f + ws) / 15.0f;
    }
}

SunRay sunRayAt(float latitude, float declination, float hour, float surfaceAzimuth, float tilt) {
    SunRay r;
    r.declination = declination;
    const SunDay day(latitude, declination);
    const SunHour h(hour);
    r.incidence = day.incidence(SunFace(surfaceAzimuth, tilt), h);
    day.position(h, r.altitude, r.azimuth);
    day.riseSet(r.sunrise, r.sunset);
    return r;
}

bool sunRayDeclination(const RunState& g, int month, int day, float& declination) {
    if (month < 1 || month > 12) return false;
    // A given day means month is already a calendar month; with no day in a run of typical days
    // the month is an index that tmon maps to its calendar month.
    const int m = day < 1 && !isFullYear(g) ? g.tmon(month) : month;
    declination = sunDeclination(m, day);
    return true;
}

void SUNRAY(RunState& g, float latitude, int month, float hour, float& altitude, float& azimuth, float& sunrise,
            float& sunset, float& declination, float surfaceAzimuth, float tilt, float& incidence, int day) {
    float decl = 0;
    // For a month outside 1-12 the hour is still computed: the error is logged unless no day is
    // given in a full-year run, and the declination comes from sunDeclination with the caller's
    // month.
    if (!sunRayDeclination(g, month, day, decl)) {
        if (day >= 1) DBG_ERROR(g, "SUNRAY month outside 1-12, held within: " + std::to_string(month));
        else if (!isFullYear(g)) DBG_ERROR(g, "SUNRAY month index outside 1-12: " + std::to_string(month));
        decl = sunDeclination(month, day);
    }
    const SunRay r = sunRayAt(latitude, decl, hour, surfaceAzimuth, tilt);
    altitude = r.altitude;
    azimuth = r.azimuth;
    sunrise = r.sunrise;
    sunset = r.sunset;
    declination = r.declination;
    incidence = r.incidence;
}

}  // namespace znk
