/*
 * Gives one envelope item's equivalent temperature difference for one hour: the daily mean sol-air
 * excess over indoor temperature, plus the sol-air swing of Tmlag hours earlier scaled by the
 * item's decrement Decr.
 */
#include "simulation/TETDS.hpp"

#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"

namespace znk {

void TETDS(RunState& g, int itemn, int ihour, float avsol, float& tetd) {
    if (itemn < 1 || itemn > 13) {
        DBG_ERROR(g, "TETDS item outside 1-13: " + std::to_string(itemn));
        tetd = avsol - g.tempin;
        return;
    }
    // The lag reaches back into the same repeated day: hour 3 with a 5-hour lag reads hour 22.
    int jhour = ihour - fortran::INT(g.Tmlag(itemn));
    if (jhour < 1) jhour += 24;
    if (jhour < 1 || jhour > 24) {
        // A lag of a day or more (or a negative one): the sol-air day repeats.
        DBG_TRACE(g, "TETDS lagged hour wrapped into the day: " + std::to_string(jhour));
        // For example jhour 30 gives MOD(29,24) = 5, then 6.
        jhour = fortran::MOD(fortran::MOD(jhour - 1, 24) + 24, 24) + 1;
    }
    tetd = (avsol - g.tempin) + g.Decr(itemn) * (g.satemp(jhour) - avsol);
    if (g.iwhen == 72612 && itemn == 10) {
        DBG_INT(g, "TETDS roof lagged hour", jhour);
        DBG_FLOAT(g, "TETDS roof tetd", tetd);
    }
}

}  // namespace znk
