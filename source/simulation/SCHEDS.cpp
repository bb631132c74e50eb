/*
 * Writes the day's lighting schedule into Sched, taking the first case that applies: the library's
 * kind 2 schedule for a small building, no lighting under the Bestest flag with idnum1 of 3 or
 * more, all three rows on for the listed measured-weather items, else row 1 on from LightsOn
 * through LightsOff. Only the measured case writes rows 2 and 3.
 */
#include "simulation/SCHEDS.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/PERSNS.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

bool clockHour(float v) { return v >= 1 && v <= 24; }

// A resolved lighting hour that falls outside the day (a polar sunrise or
// sunset code, or a value below 1) is held at the nearest hour of the day.
float heldHour(RunState& g, float v, const char* what) {
    if (clockHour(v)) return v;
    DBG_TRACE(g, std::string("SCHEDS ") + what + " held within hours 1-24: " + std::to_string(v));
    return std::clamp(v, 1.0f, 24.0f);
}

}  // namespace

void SCHEDS(RunState& g, int /*month*/) {
    if (isSmallBuilding(g)) {
        for (int h = 1; h <= 24; ++h) g.Sched(1, h) = libraryFraction(g, h, 2);
        return;
    }
    if (g.nflag(flag::Bestest) && g.idnum1 >= 3) {
        for (int h = 1; h <= 24; ++h) g.Sched(1, h) = 0;
        return;
    }
    if (isMeasuredWeather(g) &&
        ((g.item == 13 && g.fieldcode >= 4) || ((g.item == 14 || g.item == 15) && g.fieldcode > 0))) {
        for (int h = 1; h <= 24; ++h)
            for (int k = 1; k <= 3; ++k) g.Sched(k, h) = 1;
        return;
    }

    for (int h = 1; h <= 24; ++h) g.Sched(1, h) = 0;
    // A LightsOn above 24 counts from sunset less 25, and one of 0 or less counts hours before
    // sunset: 26 with SunSet 18.5 gives 19.5, and -2 gives 16.5. LightsOff works alike against
    // SunRise.
    if (!(clockHour(g.LightsOn) && clockHour(g.LightsOff))) {
        if (g.LightsOn > 24) g.LightsOn = g.LightsOn - 25 + g.SunSet;
        if (g.LightsOn <= 0) g.LightsOn = g.SunSet - std::fabs(g.LightsOn);
        if (g.LightsOff <= 0) g.LightsOff = g.SunRise - std::fabs(g.LightsOff);
        if (g.LightsOff > 24) g.LightsOff = g.LightsOff - 25 + g.SunRise;
        g.LightsOn = heldHour(g, g.LightsOn, "lights-on hour");
        g.LightsOff = heldHour(g, g.LightsOff, "lights-off hour");
    }
    const int on = fortran::heldIndex(g.LightsOn, 1, 24);
    const int off = fortran::heldIndex(g.LightsOff, 1, 24);
    // On 7 and off 18 lights hours 7-18; on 20 and off 6 wraps past midnight, lighting hours 1-6
    // and 20-24.
    if (on <= off) {
        for (int h = on; h <= off; ++h) g.Sched(1, h) = 1;
    } else {
        for (int h = 1; h <= off; ++h) g.Sched(1, h) = 1;
        for (int h = on; h <= 24; ++h) g.Sched(1, h) = 1;
    }
}

}  // namespace znk
