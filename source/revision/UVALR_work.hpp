#pragma once
// The working values the steps of the residential envelope pass on to each
// other; all start afresh in every call.
#include "state/RunState.hpp"

namespace znk {

struct UvalrWork {
    int s = 1;  // scheme, idnum1
    int z = 1;  // climate zone, ceczone
    float YearBuilt = 0;
    float InsuLevel = 1;
    float RinsWall = 0, RHvMassWall = 0, RinsFloor = 0, RinsSlab = 0;
    // Wall construction.
    float Uwall = 0, wallLag = 0, wallDecr = 0, concreteThk = 0, brickThk = 0;
    // Roof construction.
    float RshelCeil = 0;
    bool RBReqd = false;
    // The floor code the floor steps go by: the record's code, or the code an
    // unknown live code is taken as.
    float floorCode = 0;
    float perimeter = 0;
    float FinsSlab = 0;
    float basementShellR = 0;

    float cec(RunState& g, int row) const { return g.CECresA(row, z); }
};

float& strategyRow(RunState& g, int row);

void uvalrInsulation(RunState& g, UvalrWork& w);
void uvalrWalls(RunState& g, UvalrWork& w);
void uvalrRoof(RunState& g, UvalrWork& w);
void uvalrFloorCode(RunState& g, UvalrWork& w);
void uvalrPerimeter(RunState& g, UvalrWork& w);
void uvalrSlabFactor(RunState& g, UvalrWork& w);
void uvalrFloors(RunState& g, UvalrWork& w);
void uvalrBasement(RunState& g, UvalrWork& w);
void uvalrFloorCleanUp(RunState& g, UvalrWork& w);

// Mass-element slots of the residential edition.
void uvalrMassNames(RunState& g);
void uvalrMassWalls(RunState& g, const UvalrWork& w);
void uvalrMassCeiling(RunState& g);
void uvalrMassFloorRaised(RunState& g);
void uvalrMassFloorSlab(RunState& g);
void uvalrMassBasement(RunState& g, const UvalrWork& w);
void uvalrMassFinalTyping(RunState& g, const UvalrWork& w);

}  // namespace znk
