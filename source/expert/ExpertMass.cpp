// Mass elements and wall response shared by the two editions' generators.
#include <cmath>
#include <cstdlib>

#include "expert/ExpertBranches.hpp"
#include "state/Names.hpp"

namespace znk::expert {

// The name splits into two four-character halves: "LT.WT.CO" gives "LT.W" and "T.CO"; "WOOD"
// leaves the second half empty.
void setMassElement(RunState& g, int k, const MassElement& e) {
    g.massmat(1, k) = e.name.substr(0, 4);
    g.massmat(2, k) = e.name.size() > 4 ? e.name.substr(4) : std::string_view();
    g.thck(k) = e.thck;
    g.dnst(k) = e.dnst;
    g.spht(k) = e.spht;
    g.cndt(k) = e.cndt;
}

void setMassElements(RunState& g, const MassElements& m) {
    // Entry k-1 feeds element k; element 4 is cleared last whatever the case.
    for (int k = 1; k <= 3; ++k) setMassElement(g, k, m[std::size_t(k - 1)]);
    clearFurnishings(g);
}

void clearFurnishings(RunState& g) {
    g.massmat(1, 4) = std::string_view();
    g.massmat(2, 4) = std::string_view();
}

void setWallResponse(RunState& g, float lag, float decrement) {
    for (int item = 6; item <= 9; ++item) {
        g.Tmlag(item) = lag;
        g.Decr(item) = decrement;
    }
}

void layPlates(RunState& g) {
    // A footprint or floor count of zero would make the scale meaningless;
    // the plates then keep the grid footprint.
    const float grid = g.ewdim * g.nsdim;
    float F = 1.0f;
    // F makes each plate cover the floor area per floor: a 40 by 30 grid with AreaT 2400 on one
    // floor gives F = 1.414 and plates of about 56.6 by 42.4.
    if (grid > 0.0f && g.floors > 0.0f && g.AreaT > 0.0f) F = std::sqrt((g.AreaT / g.floors) / grid);
    g.lnth(1) = g.ewdim * F;
    g.wdth(1) = g.nsdim * F;
    g.lnth(2) = g.ewdim * F;
    g.wdth(2) = g.FLtoCE;
    g.lnth(3) = g.ewdim * F;
    g.wdth(3) = g.nsdim * F;
}

float interiorWalls(const RunState& g, float zoneSide, float extra) {
    // Example: nsdim 30, ewdim 40, zoneSide 10, two floors and extra 1 give 1 + 12 + 16 = 29.
    return extra + 2.0f * (g.nsdim / zoneSide) * g.floors + 2.0f * (g.ewdim / zoneSide) * g.floors;
}

void lockExisting(RunState& g) {
    // Taking fabs first makes each row negative whatever its sign, so a repeat call changes
    // nothing.
    for (int row : kLockedRows) g.Strategy(row, 2) = -std::fabs(g.Strategy(row, 2));
    g.Strategy(row::InsulationCode, 2) = std::fabs(g.Strategy(row::InsulationCode, 2));
}

void codeFurnaceAndWaterHeater(RunState& g, Scheme& S, float heatingCop) {
    g.FuelType = 0;
    // FuelType is 1 with advanced fuel rates or a site outside California, otherwise 0.
    if (g.nflag(flag::AdvancedFuelRates) || !g.nflag(flag::InsideCalifornia)) g.FuelType = 1;
    g.COPHT = heatingCop;
    g.nhvacs = 3;
    S(row::HeatingCode) = 3;
    S(row::CoolingCode) = 3;
    g.TnoHeat = 85;
    g.WHtype = 1;
    g.WHfactor = 0.9f;
    g.WHef = 0.6f;
    g.sEF(2) = g.WHef;
}

}  // namespace znk::expert
