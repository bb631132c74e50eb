#pragma once
// A scheme ready to be priced: scheme 3 of the residential edition, a single
// scheme, 365-day or twelve-day run, empty hourly tables.
#include <gtest/gtest.h>

#include "costs/COST.hpp"
#include "costs/Costs.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {

inline constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

class CostFixture : public KernelFixture {
protected:
    CostFixture() {
        g->idnum1 = 3;
        g->Strategy(26, 3) = 0;
        g->Strategy(1, 3) = 1;
        g->Strategy(3, 3) = 1;
        g->Strategy(18, 3) = 2;
        g->nflag(38) = true;
        for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
    }

    void twelveDays() { g->nflag(38) = false; }

    // The scheme's own results column.
    float row(int r) const { return g->Sumary(r, g->idnum1); }

    CostRun runFor(int col) const {
        CostRun run;
        run.col = col;
        return run;
    }
};

}  // namespace znk::test
