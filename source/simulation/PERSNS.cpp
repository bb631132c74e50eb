/*
 * Fills Heat item 15 for one hour. In the small-building edition it uses the building type's
 * library schedule of kind 1, scaled by TOLOAD and remembered in PeopleSched; otherwise it uses
 * TOLOAD and the design's own PeopleSched.
 */
#include "simulation/PERSNS.hpp"

#include <string>

#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {

float libraryFraction(RunState& g, int hour, int kind) {
    if (g.ntype < 1 || g.ntype > 24) {
        // Asked every hour; once in the trace is enough.
        if (!g.saved.gaps.typeTraced)
            DBG_ERROR(g, "building type without a library schedule: " + std::to_string(g.ntype));
        g.saved.gaps.typeTraced = true;
        return 0;
    }
    // Schedules holds percents: an entry of 65 gives 0.65.
    return float(g.Schedules(hour, kind, g.ntype)) / 100.0f;
}

void PERSNS(RunState& g, int month, int ihour) {
    // Returns without writing, so Heat item 15 keeps its earlier value for this hour.
    if (g.nflag(flag::Bestest) && g.idnum1 >= 3) return;
    if (month < 1 || month > 12 || ihour < 1 || ihour > 24) {
        DBG_ERROR(g, "PERSNS month or hour outside the table: " + std::to_string(month) + " " + std::to_string(ihour));
        return;
    }
    if (isSmallBuilding(g)) {
        const float f = libraryFraction(g, ihour, 1);
        g.Heat(15, ihour, month) = g.TOLOAD * f;
        g.PeopleSched(ihour) = f;
    } else {
        g.Heat(15, ihour, month) = g.TOLOAD * g.PeopleSched(ihour) * 0.6515625f * 24.0f;
    }
}

}  // namespace znk
