#pragma once
// The gas tariff a run starts from before a rate code or zone loads its
// record over it. A record sets only part of the tariff; the rest must come
// from here, not from what an earlier run's results left, which the
// unformatted form does not keep and a run at another code left otherwise.
#include "state/BLK33.hpp"

namespace znk {

inline void startFromBuiltinGas(BLK33& g) {
    const BLK33 builtin{};
    g.GasYear = builtin.GasYear;
    g.GasBase = builtin.GasBase;
    g.GasOver = builtin.GasOver;
    g.GasBaseS = builtin.GasBaseS;
    g.GasOverS = builtin.GasOverS;
    g.GCustomChg = builtin.GCustomChg;
    g.GasFactor = builtin.GasFactor;
    g.GwinMon1 = builtin.GwinMon1;
    g.GwinMon2 = builtin.GwinMon2;
    g.GBaseW = builtin.GBaseW;
    g.GBaseS = builtin.GBaseS;
}

// Whether the gas tariff in use is the one a run starts from: what the
// unformatted form, which keeps no tariff, gives the next run.
inline bool holdsBuiltinGas(const BLK33& g) {
    const BLK33 start{};
    return g.GasYear == start.GasYear && g.GasBase == start.GasBase && g.GasOver == start.GasOver &&
           g.GasBaseS == start.GasBaseS && g.GasOverS == start.GasOverS && g.GCustomChg == start.GCustomChg &&
           g.GasFactor == start.GasFactor && g.GwinMon1 == start.GwinMon1 && g.GwinMon2 == start.GwinMon2 &&
           g.GBaseW == start.GBaseW && g.GBaseS == start.GBaseS;
}

}  // namespace znk
