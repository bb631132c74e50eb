// Task 400 of REVISION: read the design record of every scheme and settle
// the location and the weather file of the run.
#include "core/Fortran.hpp"
#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/CodeTables.hpp"
#include "revision/RevisionTasks.hpp"
#include "simulation/FINDTMY.hpp"

namespace znk::rev {

using fortran::INT;

void LoadStrategyFromDisk(RunState& g) {
    DBG_PRINT(g, "REVISION Task 400: Load Disk to Strategy 4013");
    AADISK(g, -5);
    const int col = g.idnum1;

    if (!g.nflag(24)) {
        const float type = g.Strategy(7, col);
        g.ntype = 19;
        if (type == 2.0f) g.ntype = 18;
        if (type == 3.0f) g.ntype = 16;
        if (type == 4.0f) g.ntype = 17;
        if (type > 4.0f) DBG_FLOAT(g, "ERROR strategy(7,-)", type);
    }

    g.zipcode = g.Strategy(4, col);
    if (g.zipcode >= 1.0f && g.zipcode <= 19.9f) {
        // A climate zone given in place of a zip code.
        g.zipcode = float(INT(g.zipcode));
        g.Strategy(4, col) = g.zipcode;
    }
    if (col == 2) g.zipcode = g.Strategy(4, 1);

    const int n = INT(g.zipcode);
    if (n > 0) g.nflag(6) = true;
    g.nflag(37) = n >= 0;   // false: an EPW weather file is named in the project
    if (g.nflag(6) && g.nflag(37) && g.nflag(81)) AADISK(g, -4);

    if (std::optional<int> z = zoneIndex(g, "REVISION load")) {
        g.Strategy(47, col) = g.CECresA(7, *z);
        g.Strategy(48, col) = g.CECresA(11, *z);
    }
    FINDTMY(g);
    if (g.Strategy(36, col) <= 0.0f) g.Strategy(36, col) = 1.0f;
}

} // namespace znk::rev
