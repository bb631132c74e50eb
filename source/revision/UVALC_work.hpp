#pragma once
#include "state/RunState.hpp"

namespace znk {

struct UvalcWork {
    int s = 1;  // scheme, idnum1
    int z = 1;  // climate zone, ceczone
    float YearBuilt = 0;
    float nr(RunState& g, int row) const { return g.CECnr(row, z); }
    float& row(RunState& g, int r) const { return g.Strategy(r, s); }
};

// Floors and slabs: items 11 and 12; returns whether it placed floor mass element 1.
bool uvalcFloors(RunState& g, const UvalcWork& w);

}  // namespace znk
