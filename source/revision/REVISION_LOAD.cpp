// Task 400 of REVISION: read the design record of every scheme and settle
// the location and the weather file of the run.
#include "core/Fortran.hpp"
#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/CodeTables.hpp"
#include "revision/RevisionTasks.hpp"
#include "simulation/FINDTMY.hpp"
#include "state/Names.hpp"

namespace znk::rev {

using fortran::INT;

void LoadStrategyFromDisk(RunState& g) {
    DBG_PRINT(g, "REVISION Task 400: Load Disk to Strategy 4013");
    AADISK(g, -5);
    const int col = g.idnum1;
    refuseDesignRowsOutOfBounds(g, col);

    if (!isSmallBuilding(g)) {
        const float type = g.Strategy(row::ResidentialType, col);
        g.ntype = 19;
        if (type == 2.0f) g.ntype = 18;
        if (type == 3.0f) g.ntype = 16;
        if (type == 4.0f) g.ntype = 17;
        if (type > 4.0f) DBG_FLOAT(g, "ERROR strategy(7,-)", type);
    }

    g.zipcode = g.Strategy(row::Location, col);
    if (g.zipcode >= 1.0f && g.zipcode <= 19.9f) {
        // A climate zone given in place of a zip code.
        g.zipcode = float(INT(g.zipcode));
        g.Strategy(row::Location, col) = g.zipcode;
    }
    if (col == 2) g.zipcode = g.Strategy(row::Location, 1);

    const int n = INT(g.zipcode);
    if (n > 0) g.nflag(flag::ZipCodeGiven) = true;
    // The generated schemes take their utility rates from the zip code in
    // every run, and reading the summary resets scheme 1's rate zones: its
    // zip code is looked up in every run, as scheme 2's is, not only in the
    // run after the location changed, which would price a rerun otherwise.
    if (col == 1) g.nflag(flag::LocationChanged) = true;
    g.nflag(flag::ZoneWeatherFile) = n >= 0;  // false: an EPW weather file is named in the project
    // A location is looked up when it changed, and a zip code whenever the
    // results file brought no location: the zone and rates are then those of
    // the project's own zip code, not what the built-in defaults left.
    if (g.nflag(flag::ZipCodeGiven) && g.nflag(flag::ZoneWeatherFile) &&
        (g.nflag(flag::LocationChanged) || (n > 0 && !resultsHoldLocation(g))))
        AADISK(g, -4);

    if (std::optional<int> z = zoneIndex(g, "REVISION load")) {
        g.Strategy(row::CodeWindowU, col) = g.CECresA(7, *z);
        g.Strategy(row::CodeWindowSHGC, col) = g.CECresA(11, *z);
    }
    FINDTMY(g);
    if (g.Strategy(row::ShadesCode, col) <= 0.0f) g.Strategy(row::ShadesCode, col) = 1.0f;
}

}  // namespace znk::rev
