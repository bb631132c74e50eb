#include "simulation/SUN.hpp"

#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/SUNRAY.hpp"
#include "state/Names.hpp"

namespace znk {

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

    for (int k = g.DayHrFirst; k <= g.DayHrLast; ++k) {
        for (int j = 1; j <= 5; ++j) {
            float azimuth = g.SFACES + 90.0f * float(j - 1);
            float tilt = 90;
            if (j == 5) {
                azimuth = g.SFACES;
                tilt = 0;
            }
            SUNRAY(g, g.slat, sunMonth, float(k), alt, azm, g.SunRise, g.SunSet, decl, azimuth, tilt, inc, day);
            g.SunInc(k, j) = inc;
        }
        g.SunAlt(k) = alt;
        g.SunAzm(k) = azm;
    }
}

void VIEWF(float tilt, float& skyFactor, float& groundFactor) {
    skyFactor = (180.0f - tilt) / 180.0f;
    groundFactor = tilt / 180.0f;
}

}  // namespace znk
