#pragma once
#include "state/RunState.hpp"

namespace znk {

// Conduction of the opaque envelope into Heat items 6-12 for one hour, at the
// indoor temperature tempin as it stands.
void OPAQUE(RunState& g, int& month, int& ihour);

// The effective R-value of a vented attic in an hour of the given outdoor air
// and roof sol-air temperatures, with the table cell it came from and whether
// the attic fan runs.
struct AtticCase {
    float R = 0;
    int icol = 0, irow = 0;
    bool fanRuns = false;
    float cfmPerSqFt = 0;
};
AtticCase ATTICR(const RunState& g, float airTemp, float roofSolAir);

}  // namespace znk
