#include "simulation/SUN.hpp"

#include <array>
#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/SUNRAY.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {
void dayHours(RunState& g);
void sunTable(RunState& g, float declination);
void sunTableByRay(RunState& g, int sunMonth, int day);
}  // namespace

void SUN(RunState& g, int month) {
    for (int k = 1; k <= 24; ++k) {
        g.SunAlt(k) = -999.9f;
        g.SunAzm(k) = 0;
        for (int j = 1; j <= 5; ++j) g.SunInc(k, j) = 999.9f;
    }
    if (month < 1 || month > 12) {
        DBG_ERROR(g, "SUN month index outside 1-12: " + std::to_string(month));
        month = month < 1 ? 1 : 12;
    }
    const int sunMonth = isFullYear(g) ? month : g.tmon(month);
    const int day = g.tday(month);

    float alt = 0, azm = 0, decl = 0, inc = 0;
    SUNRAY(g, g.slat, sunMonth, 1.0f, alt, azm, g.SunRise, g.SunSet, decl, g.SFACES, 90.0f, inc, day);
    dayHours(g);

    // The day's trigonometry is taken once; a month index SUNRAY would report
    // goes hour by hour through SUNRAY, which reports it.
    float declination = 0;
    if (sunRayDeclination(g, sunMonth, day, declination)) sunTable(g, declination);
    else sunTableByRay(g, sunMonth, day);
}

namespace {

// The hours the sun is up, from the day's sunrise and sunset.
void dayHours(RunState& g) {
    g.DayHrFirst = 1;
    g.DayHrLast = 24;
    if (g.SunRise < 999.9f) {
        g.DayHrLast = fortran::INT(g.SunSet);
        g.DayHrFirst = 24 - g.DayHrLast;
        // A sunset exactly at midnight leaves no hour 0 to start from.
        if (g.DayHrFirst < 1) {
            DBG_TRACE(g, "SUN first sun hour held at 1, sunset " + std::to_string(g.SunSet));
            g.DayHrFirst = 1;
        }
        if (g.DayHrLast > 24) g.DayHrLast = 24;
    }
}

// Azimuth and tilt of face j: the building's four walls, then its roof.
float faceAzimuth(const RunState& g, int j) { return j == 5 ? g.SFACES : g.SFACES + 90.0f * float(j - 1); }
float faceTilt(int j) { return j == 5 ? 0.0f : 90.0f; }

// The sun's altitude, bearing and incidence on the five faces in the hours it is up.
void sunTable(RunState& g, float declination) {
    const SunDay sun(g.slat, declination);
    std::array<SunFace, 5> faces;
    for (int j = 1; j <= 5; ++j) faces[std::size_t(j - 1)] = SunFace(faceAzimuth(g, j), faceTilt(j));
    for (int k = g.DayHrFirst; k <= g.DayHrLast; ++k) {
        const SunHour hour{float(k)};
        for (int j = 1; j <= 5; ++j) g.SunInc(k, j) = sun.incidence(faces[std::size_t(j - 1)], hour);
        sun.position(hour, g.SunAlt(k), g.SunAzm(k));
    }
}

// The same, each value through SUNRAY.
void sunTableByRay(RunState& g, int sunMonth, int day) {
    float alt = 0, azm = 0, decl = 0, inc = 0;
    for (int k = g.DayHrFirst; k <= g.DayHrLast; ++k) {
        for (int j = 1; j <= 5; ++j) {
            const float azimuth = faceAzimuth(g, j), tilt = faceTilt(j);
            SUNRAY(g, g.slat, sunMonth, float(k), alt, azm, g.SunRise, g.SunSet, decl, azimuth, tilt, inc, day);
            g.SunInc(k, j) = inc;
        }
        g.SunAlt(k) = alt;
        g.SunAzm(k) = azm;
    }
}

}  // namespace

void VIEWF(float tilt, float& skyFactor, float& groundFactor) {
    skyFactor = (180.0f - tilt) / 180.0f;
    groundFactor = tilt / 180.0f;
}

}  // namespace znk
