#pragma once
// The one-node house the hourly balance tests work by hand: a 2000 sq ft
// house of 16000 cu ft with 20000 Btu/F of mass, a 300 Btu/h F envelope and a
// fixed 0.5 air changes of leakage; no fans, ducts, window lines or walls, so
// the final balance re-computes only the air item. Scheme 3 (twelve days),
// neither heating nor cooling chosen yet, the previous hour ended at 68 F.
#include "state/RunState.hpp"

namespace znk::test {

// Air's heat capacity per cubic foot, Btu/F.
inline constexpr double kAirPerCuFt = 0.018075;

inline void setOneNodeHouse(RunState& g, int ihour) {
    g.idnum1 = 3;
    g.nflag(24) = false;
    g.nflag(38) = true;
    g.nflag(15) = true;
    g.nflag(45) = true;  // fixed infiltration
    g.AirChgW = 0.5f;
    g.wCFMiaq = 0;   // no outdoor-air fan
    g.wCFMhvac = 0;  // no air-handler fan, so no duct conduction
    g.DuctLeakPct = 0;
    g.AreaT = 2000;
    g.floors = 1;
    g.Volume = g.VolumeAG = 16000;
    g.Total = 20000;
    g.SURFA = 5000;
    g.CLC = 300;
    g.COMLOW = 68;
    g.COMHI = 78;
    g.people = 4;
    g.PeopleSched(ihour) = 0.05f;
    g.nhvacs = 3;
    for (int row : {18, 20, 25, 28, 29}) g.Strategy(row, 3) = 0;
    g.cycle = 0;
    for (int k = 1; k <= 27; ++k) g.Area(k) = 0;
    g.tempin = 68;  // the driver's reference
    g.TlastHR = 68;
    g.storel = 0;
}

}  // namespace znk::test
