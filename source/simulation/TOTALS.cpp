#include "simulation/TOTALS.hpp"

namespace znk {

void TOTALS(RunState& g, int& month, int& ihour) {
    float sum = 0.0f;
    for (int i = 1; i <= 16; ++i) {
        // An empty building has no occupants to count.
        if (i == 15 && g.people <= 0.0f) continue;
        const float v = g.Heat(i, ihour, month);
        sum += v;
        if (v > g.PKGAIN) g.PKGAIN = v;
        if (v < g.PKLOSS) g.PKLOSS = v;
    }
    g.Heat(17, ihour, month) = sum;
}

}  // namespace znk
