/*
 * Decides, for one window line in one sunny hour, the state of its operable shading device from
 * the scheme's shades code and the day's outdoor temperatures. It then finds the line's sunlit
 * fraction under the overhang, or takes the fraction sent in. A memo per line in
 * saved.hourly.overhang keeps the profile angle and the overhang fraction, so a second call in the
 * hour with the same sun and geometry skips recomputing them. The overload without a ShadeDay
 * passes null, and the day's temperatures are then read from temp.
 */
#include "simulation/SHADES.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/SUNRAY.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

int heldMonth(RunState& g, int month) {
    if (month >= 1 && month <= 12) return month;
    DBG_ERROR(g, "SHADES month outside 1-12, held within: " + std::to_string(month));
    return std::clamp(month, 1, 12);
}

// Profile angle (radians) of the sun on a window plane of the given facing and tilt.
float profileAngle(float alt, float bearing, float facing, float tilt) {
    // Bearing and facing are moved into 0-360 and their difference into (-180, 180]: bearing -30
    // and facing 180 give 330 - 180 = 150.
    if (bearing < 0) bearing += 360;
    if (facing < 0) facing += 360;
    float gam = bearing - facing;
    if (gam > 180) gam -= 360;
    if (gam <= -180) gam += 360;
    if (std::fabs(gam) < 0.00001f) gam = 0.00001f;
    const float cosGam = std::cos(gam * kSunDegRad);
    // At a gam of 90, or a zero cosine, the division below cannot be made, so the window's tilt in
    // radians is returned instead.
    if (std::fabs(90.0f - gam) <= 0.01f || cosGam == 0.0f) return tilt * kSunDegRad;
    float omega = std::atan(std::tan(alt * kSunDegRad) / cosGam);
    if (omega < 0) omega += kSunPi;
    // For a vertical window (tilt 90) nothing is subtracted: alt 45 with the sun straight ahead
    // (gam near 0) gives about 0.785 rad.
    return omega - (90.0f - tilt) * kSunPi / 180.0f;
}

}  // namespace

float overhangSunlit(float depth, float offset, float height, float profileRad) {
    if (height <= 0) return 1;
    // The shadow reaches depth x tan(profile) below the overhang, less its offset: depth 2,
    // profile 45 degrees, offset 0.5 and height 5 give a shadow of 1.5 and 0.7 sunlit.
    const float shadow = std::max(depth * std::tan(profileRad) - offset, 0.0f);
    return std::clamp((height - shadow) / height, 0.0f, 1.0f);
}

ShadeDay shadeDayOf(const RunState& g, int ihour) {
    ShadeDay d;
    // Hour 1 takes hour 24 of the same day as the hour before.
    d.tPrev = ihour == 1 ? g.temp(24) : g.temp(ihour - 1);
    float tDaySum = 0;
    for (int h = 1; h <= 24; ++h) {
        d.tDayMax = std::max(d.tDayMax, g.temp(h));
        tDaySum += g.temp(h);
    }
    d.tDayMean = tDaySum / 24.0f;
    return d;
}

void SHADES(RunState& g, int k, float alt, float bearing, float anginc, float& sunlit, int month, int ihour,
            float& shadepct, float& shgcfac) {
    SHADES(g, k, alt, bearing, anginc, sunlit, month, ihour, shadepct, shgcfac, nullptr);
}

void SHADES(RunState& g, int k, float alt, float bearing, float anginc, float& sunlit, int month, int ihour,
            float& shadepct, float& shgcfac, const ShadeDay* known) {
    // The no-shading defaults are set before any return, so a sun at or below 0.01 degrees, or a
    // line or hour out of range, leaves the window fully sunlit and open.
    sunlit = 1;
    g.TRANSDL = 100;
    g.BLINDANG = 100;
    shadepct = 100;
    shgcfac = 1;
    if (alt <= 0.01f) return;
    if (k < 1 || k > 25 || ihour < 1 || ihour > 24) {
        DBG_ERROR(g, "SHADES line or hour outside the table: " + std::to_string(k) + " " + std::to_string(ihour));
        return;
    }
    const int passedMonth = heldMonth(g, month);
    // In a run of less than a full year the month is mapped through tmon. That month chooses
    // retraction and the SunlitHM entry, while Heat is read at the month passed in.
    const int mon = isFullYear(g) ? passedMonth : heldMonth(g, g.tmon(passedMonth));

    const float code = g.Strategy(row::ShadesCode, g.idnum1);
    const bool control = g.ShdCtrl(k) == 1.0f;
    const bool retract = code == 2.0f && control && (mon <= 4 || mon >= 10);

    const ShadeDay day = known != nullptr ? *known : shadeDayOf(g, ihour);
    const float tPrev = day.tPrev, tDayMax = day.tDayMax, tDayMean = day.tDayMean;
    const bool sunward = anginc < 90.0f;

    const auto open = [&] {
        g.TRANSDL = 100;
        g.BLINDANG = 100;
        shadepct = 100;
    };
    const auto shade = [&](float transdl, float pct) {
        g.TRANSDL = transdl;
        shadepct = pct;
    };
    const auto blind = [&](float angle, float pct) {
        g.BLINDANG = angle;
        shadepct = pct;
    };
    // Measured blind closure carried by the people item in the experimental-data mode.
    const bool measured = isMeasuredWeather(g) && !g.nflag(flag::PlotMeasuredOnly) && g.people <= 0 && g.fieldcode > 0;
    // A Heat value of 50000 gives a closure of 0.5: blind angle 45, a shadepct of 63 for code 11
    // and a shgcfac of 0.565 for code 12.
    const float closure = g.Heat(15, ihour, passedMonth) / 100000.0f;
    const float measuredAngle = 90.0f * closure < 0 ? 100.0f : 90.0f * closure;
    // When the day's mean is 65 or more, the device closes once the previous hour is above COMLOW;
    // on a cooler day it closes only at COMHI - 3 or more.
    const bool closeByDay = (tDayMean >= 65 && tPrev > g.COMLOW) || (tDayMean < 65 && tPrev >= g.COMHI - 3);

    if (code == 5.0f || code == 6.0f) {
        open();
        if (control && sunward && tPrev >= g.COMHI - 3) code == 5.0f ? shade(25, 45) : shade(0, 40);
    }
    if (code == 7.0f || code == 8.0f) {
        open();
        const bool hot = (tDayMax >= g.COMHI && tPrev > g.COMHI - 3) || tPrev >= g.COMHI - 1;
        if (control && sunward && hot) code == 7.0f ? shade(25, 45) : shade(0, 40);
    }
    if (code == 9.0f) {
        open();
        if (control) blind(45, 67);
    }
    if (code == 10.0f) {
        open();
        if (control) {
            blind(45, 67);
            if (tPrev >= g.COMHI - 3) blind(90, 26);
        }
    }
    if (code == 11.0f) {
        open();
        if (control && sunward) {
            if (closeByDay) blind(90, 26);
            if (measured) blind(measuredAngle, 100.0f - 74.0f * closure);
        }
    }
    if (code == 12.0f) {
        open();
        if (control && sunward) {
            if (measured) blind(90, 26);
            if (closeByDay) {
                g.BLINDANG = 90;
                shgcfac = 0.13f;
            }
            if (measured) {
                g.BLINDANG = measuredAngle;
                shgcfac = 1.0f - 0.87f * closure;
            }
        }
    }

    if (g.idnum1 > 2 && g.nflag(flag::SunlitFractionsSent)) {
        sunlit = g.SunlitHM(k, ihour, mon);
        return;
    }
    // From here on sunlit starts at 0, so the profile-angle return below leaves the glass fully
    // shaded.
    sunlit = 0;
    alt = std::min(alt, 89.99f);
    // The hourly balance asks for each line twice an hour: the second time
    // the same sun on the same line has the angle and shadow of the first.
    HourlyMemo::Overhang& memo = g.saved.hourly.overhang[std::size_t(k - 1)];
    const bool sameSun = memo.valid && memo.alt == bitsOf(alt) && memo.bearing == bitsOf(bearing) &&
                         memo.facing == bitsOf(g.facing(k)) && memo.tilt == bitsOf(g.tilt(k));
    if (!sameSun) {
        memo.profile = profileAngle(alt, bearing, g.facing(k), g.tilt(k));
        memo.alt = bitsOf(alt);
        memo.bearing = bitsOf(bearing);
        memo.facing = bitsOf(g.facing(k));
        memo.tilt = bitsOf(g.tilt(k));
        // A new sun drops the stored overhang fraction even when the overhang itself is unchanged.
        memo.shadow = false;
        memo.valid = true;
    }
    const float prt = memo.profile;
    const float prtDeg = prt / kSunDegRad;
    if (std::fabs(prtDeg) >= 89.99f || std::fabs(prtDeg) <= 0.01f) return;
    if ((code == 2.0f || code == 3.0f || code == 4.0f) && retract && control) {
        sunlit = 1;
    } else {
        const float height = g.head(k) - g.sill(k);
        if (height <= 0) DBG_TRACE(g, "SHADES line " + std::to_string(k) + " has no glass height: not shaded");
        const bool sameShadow = sameSun && memo.shadow && memo.depth == bitsOf(g.OHANGD(k)) &&
                                memo.offset == bitsOf(g.OhangO(k)) && memo.height == bitsOf(height);
        if (!sameShadow) {
            memo.sunlit = overhangSunlit(g.OHANGD(k), g.OhangO(k), height, prt);
            memo.depth = bitsOf(g.OHANGD(k));
            memo.offset = bitsOf(g.OhangO(k));
            memo.height = bitsOf(height);
            memo.shadow = true;
        }
        sunlit = memo.sunlit;
    }
    // With no sun on the glass, a controlled code-11 blind is reopened, undoing any closure set
    // above.
    if (code == 11.0f && sunlit == 0.0f && control) open();
}

}  // namespace znk
