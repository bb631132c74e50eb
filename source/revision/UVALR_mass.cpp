// The thermal-mass slots of the residential edition: 1 the floor, 2 the
// partitions or mass walls, 3 the ceiling, 4 the basement walls.
#include <algorithm>
#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/MTTYPE.hpp"
#include "revision/UVALR_common.hpp"
#include "revision/UVALR_work.hpp"
#include "state/Names.hpp"

namespace znk {

void uvalrMassNames(RunState& g) {
    g.massloc(2) = g.massloc(6);
    g.massloc(3) = g.massloc(7);
    // Basement walls keep their name until the final typing has seen the
    // floor: renamed here they would stay on as interior mass of a house
    // whose floor is no longer a basement.
    if (!(g.massloc(4) == g.massloc(5))) g.massloc(4) = g.massloc(8);
}

void uvalrMassWalls(RunState& g, const UvalrWork& w) {
    if (!(strategyRow(g, row::WallCode) > -1)) return;
    const ScaledPlan p = scaledPlan(g);
    g.lnth(2) = std::max(p.Lf, p.Wf);
    g.wdth(2) = g.FLtoCE;
    assignMaterial(g, 2, "DRYWALL");
    g.thck(2) = 0.625f;
    // 48 ft of partition for every 144 sq ft of floor, in elements of lnth(2).
    const float partition = areaPerStorey(g) / 144 * g.floors * 4 * 12;
    const bool massWall = w.brickThk > 0 || w.concreteThk > 0;
    if (w.brickThk > 0) {
        assignMaterial(g, 2, "BRICK");
        g.thck(2) = w.brickThk;
    } else if (w.concreteThk > 0) {
        assignMaterial(g, 2, "CONCRETE");
        g.thck(2) = w.concreteThk;
    }
    if (g.lnth(2) > 0) {
        // The exterior walls of all storeys when the walls themselves are mass.
        g.nelmnt(2) = massWall ? g.floors * 2 * (p.Lf + p.Wf) / g.lnth(2) : partition / g.lnth(2);
    } else {
        DBG_ERROR(g, "mass element 2 without length: no elements");
        g.nelmnt(2) = 0;
    }
}

void uvalrMassCeiling(RunState& g) { storeyPlanElement(g, 3, g.floors, "DRYWALL", 0.625f); }

void uvalrMassFloorRaised(RunState& g) { storeyPlanElement(g, 1, g.floors, "WOOD", 0.75f); }

void uvalrMassFloorSlab(RunState& g) { slabElement(g); }

void uvalrMassBasement(RunState& g, const UvalrWork& w) {
    const bool test = bool(g.nflag(flag::Bestest));
    storeyPlanElement(g, 1, 1, "CONCRETE", test ? 4.0f : 3.5f);

    g.massloc(4) = g.massloc(5);
    g.lnth(4) = g.Area(12);
    g.wdth(4) = g.FLtoCE;
    g.nelmnt(4) = 1;
    assignMaterial(g, 4, "CONCRETE");
    g.thck(4) = test ? 6.0f : 8.0f;
    if (std::fabs(w.floorCode) == 13) {
        assignMaterial(g, 4, "DRYWALL");
        g.thck(4) = test ? 0.5f : 0.625f;
    }
}

void uvalrMassFinalTyping(RunState& g, const UvalrWork& w) {
    const float c = w.floorCode;
    for (int k = 1; k <= 4; ++k) {
        typeMassElement(g, k);
        // Basement walls stay only while the floor is a basement.
        if (k == 4 && g.massloc(4) == "Basement" && c > -10 && c < 10) {
            clearMassElement(g, 4);
            g.massloc(4) = "";
        }
    }
    for (int k = 1; k <= 4; ++k) emptyMassElementIfVoid(g, k);
}

}  // namespace znk
