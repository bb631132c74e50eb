// The small-building half of the expert generator: the code-minimum building
// of scheme 1 (a 2013 building), and scheme 2 as an efficient building or as
// the existing building was built.
#include <algorithm>
#include <cmath>

#include "core/Fortran.hpp"
#include "expert/BLDGSZ.hpp"
#include "expert/ExpertBranches.hpp"
#include "expert/GLZSHD.hpp"
#include "expert/GLZVAL.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/CodeTables.hpp"
#include "revision/UVALC.hpp"
#include "state/Names.hpp"

namespace znk::expert {
namespace {

using fortran::NINT;

bool between(float v, float lo, float hi) { return v > lo && v < hi; }

// The real year of an existing building lives in scheme 2; scheme 1 is
// always a 2013 building.
void yearBookkeeping(RunState& g) {
    float& year1 = g.Strategy(row::YearBuilt, 1);
    float& year2 = g.Strategy(row::YearBuilt, 2);
    const float kind1 = g.Strategy(row::ProjectKind, 1);
    if (g.idnum1 == 1) {
        if (kind1 <= 1.0f && (year1 < 100.0f || year1 >= 2013.0f)) {
            year1 = 2013;
            year2 = 2013;
            g.nflag(flag::SlopedRoof) = false;
            g.nflag(flag::CodeMinimumDesign) = true;
            g.nflag(flag::EnergyEfficientDesign) = true;
        }
        if (kind1 >= 2.0f && year1 >= 100.0f && year1 < 2013.0f) {
            year2 = year1;
            year1 = 2013;
            g.nflag(flag::CodeMinimumDesign) = true;
            g.nflag(flag::EnergyEfficientDesign) = false;
        }
        if (kind1 >= 2.0f && between(year2, 100, 2013)) {
            year1 = 2013;
            g.nflag(flag::CodeMinimumDesign) = true;
            g.nflag(flag::EnergyEfficientDesign) = false;
        }
    }
    if (g.idnum1 == 2 && between(year2, 100, 2013)) {
        g.nflag(flag::EnergyEfficientDesign) = false;
        g.Strategy(row::ProjectKind, 2) = kind1;
    }
}

void windowTypes(RunState& g, Scheme& S, float Y) {
    g.Era = 4;
    if (S.s == 2 && between(g.Strategy(row::YearBuilt, 2), 100, 1978)) g.Era = 1;
    if (S.s == 2 && Y >= 1978.0f && Y < 2013.0f) g.Era = 3;

    g.Wtype = 2;
    g.Dtype = 8;
    if (g.ntype == 11) {
        g.Wtype = 1;
        g.Dtype = 9;
    }
    const float W = float(40 + g.Wtype), D = float(40 + g.Dtype);
    auto lines = [&](std::initializer_list<float> codes) {
        int j = 0;
        for (float c : codes) S(60 + 10 * j++) = c;
    };
    if (g.ntype == 14) lines({W, D, W, W, D, W});
    else if (g.ntype == 1) lines({D, D});
    else lines({W, D, W, D});
}

void comfort(RunState& g) {
    g.COMHI = 76;
    g.COMLOW = 70;
    g.SETBKN = g.COMLOW - 10;
    g.SETBKU = g.COMLOW - 10;
    g.SETUPU = g.COMHI + 10;
    g.ecmotd = 60;
}

void internalLoads(RunState& g, int t) {
    const auto N = [&](int row) { return g.DVALUEnr(row, t); };
    g.EQPT = N(4) + N(9) + N(8) / 3.412f;
    g.FLtoCE = g.Dvalue(11, t);
    g.FLtoFL = 1.125f * g.FLtoCE;
    // A type without occupants has no floor area per person.
    g.PAREA = N(1) > 0.0f ? 1000.0f / N(1) : 0.0f;
    g.people = g.PAREA > 0.0f ? g.AreaT / g.PAREA : 0.0f;
    g.PBTUH = N(2);
    g.PBTUHL = N(3);
    g.LATENT = 30;
    g.LIGHTS = N(6);
    g.TOLOAD = g.PBTUH * g.people;
    g.TLLOAD = g.LIGHTS * g.AreaT * 3.412f;
    g.TELOAD = g.EQPT * g.AreaT * 3.412f;
    g.PEAK = 3.412f * N(6) + (3.412f * N(4) + 3.412f * N(9) + N(8));
    if (g.PAREA > 0.0f) g.PEAK = g.PEAK + N(2) / g.PAREA;
}

void systems(RunState& g, Scheme& S, int t, int z) {
    const auto N = [&](int row) { return g.DVALUEnr(row, t); };
    const auto C = [&](int row) { return g.CECnr(row, z); };
    // No natural-ventilation fan: no air changes of one either, whatever the
    // scheme held before. The air this design moves still costs fan power,
    // which code 1 would decode to none: the code is stored as the design's
    // own (-1), so the design read back keeps the power it was simulated with.
    S(row::VentilationCode) = -1;
    g.AChMAX = 0;
    g.FACFM = N(7) * g.AreaT;
    g.COPAC = C(22) / 3.412f;
    g.EvapEff = 0;
    g.wCFMhvac = C(32);
    g.wCFMvent = 0.14f;
    g.wCFMiaq = 0.4f;
    S(row::AirVelocityCode) = 1;
    S(row::NaturalVentilation) = 1;
    if (S.s == 2) {
        S(row::VentilationCode) = 6;
        g.wCFMhvac = 0.58f;
        g.wCFMiaq = 0.25f;
        g.wCFMvent = rev::kWholeHouseFanPower;
        g.AChMAX = rev::wholeHouseFanAirChanges(g);
        S(row::AirVelocityCode) = 3;
        S(row::NaturalVentilation) = 1;
    }

    S(row::LeakageCode) = 6;
    g.nflag(flag::FixedAirChanges) = false;
    g.TnoHeat = 85;
    g.ACH50 = 5;
    g.SLA = 2.5f;
    g.DuctInsul = C(15);
    g.DuctLeakPct = g.Strategy(row::ProjectKind, 2) == 2.0f ? 10.0f : 6.0f;  // a remodel leaks more

    codeFurnaceAndWaterHeater(g, S, C(19));
    g.LIGHTS = N(6);
    g.LightsOn = g.Dvalue(6, t);
    g.LightsOff = g.Dvalue(7, t);
}

bool onGround(Scheme& S) { return S(row::SharedFloorOrRoof) == 1.0f || S(row::SharedFloorOrRoof) == 4.0f; }

void slab(RunState& g, Scheme& S) {
    if (!onGround(S)) return;
    g.percnt(12) = 100;
    g.Area(12) = 2.0f * (g.ewdim + g.nsdim);
    g.percnt(11) = 0;
    g.Area(11) = 0;
}

// Case 801: the low-mass building every type starts from.
void lowMass(RunState& g, Scheme& S) {
    if (onGround(S)) {
        g.Area(11) = g.RAx;
        g.percnt(11) = 100;
        g.Area(12) = 0;
        g.percnt(12) = 0;
    }
    g.nelmnt(1) = g.floors;
    g.nelmnt(2) = 2.0f * g.floors;
    g.nelmnt(3) = g.floors;
    setMassElements(g, kLowMass);
    setWallResponse(g, 3, 0.7f);
    g.wdth(2) = g.FLtoCE;
    g.wdth(3) = g.FLtoCE;
    layPlates(g);

    const int t = g.ntype;
    float zone = 400;
    if (t == 6 || t == 7 || t == 10) zone = g.AreaT >= 50000.0f ? 5000.0f : 1000.0f;
    zone = std::min(zone, 0.25f * g.AreaT);
    if (t == 1 || t == 2 || t == 11) zone = g.AreaT;  // one open zone
    float side = zone > 0.0f ? std::sqrt(zone) : 0.0f;
    if (side <= 0.0f) side = 20;
    g.nelmnt(2) = interiorWalls(g, side, 0.5f);
    g.nelmnt(1) = g.floors;
}

void upgrade(RunState& g, Scheme& S) {
    S(row::HeatingCode) = kEfficientHeatCode;
    S(row::CoolingCode) = kEfficientCoolCode;
    S(row::InsulationCode) = kEfficientInsulation;
    g.COPHT = kEfficientAfue;
    g.COPAC = kEfficientSeer / 3.412f;
}

void equipment(RunState& g, Scheme& S) {
    if (S.s == 2) {
        upgrade(g, S);
    } else {
        S(row::HeatingCode) = 3;
        S(row::CoolingCode) = 3;
        S(row::InsulationCode) = 5;
    }
}

void designAirChanges(RunState& g) {
    if (g.Volume > 0.0f) g.AirChg = g.FACFM * 60.0f / g.Volume;
    else DBG_FLOAT(g, "EXPERT ERROR no volume: air changes kept", g.AirChg);
}

void codeRoof(RunState& g, Scheme& S, int z) {
    S(row::RoofCode) = 2;
    g.Remitt = g.CECnr(26, z);
    g.absorb(10) = 1 - g.CECnr(25, z);
}

void massiveVentilation(RunState& g, Scheme& S) {
    if (S.s != 2) return;
    g.AChMAX = rev::wholeHouseFanAirChanges(g);
    S(row::VentilationCode) = 6;
    g.wCFMvent = rev::kWholeHouseFanPower;
    g.AirChg = 0.3f;
}

void denseCounts(RunState& g) {
    g.nelmnt(1) = g.floors;
    g.nelmnt(2) = 2.0f * g.floors;
    g.nelmnt(3) = 2.0f * g.floors;
}

void construction(RunState& g, Scheme& S, int z) {
    lowMass(g, S);
    int label = kLowMassCase;
    for (const SmallBuildingCase& c : kSmallBuildingCases) {
        if (c.ntype != g.ntype) continue;
        S(row::WallCode) = c.wall31;
        S(row::FloorCode) = c.floor33;
        S(row::UnderFloorCode) = c.under49;
        label = c.label;
    }
    DBG_INT(g, "EXPERT construction case", label);
    switch (label) {
    case 820:
        slab(g, S);
        denseCounts(g);
        setMassElements(g, kMediumMassSlab);
        equipment(g, S);
        S(row::WallCode) = 27;
        codeRoof(g, S, z);
        S(row::FloorCode) = 7;
        S(row::UnderFloorCode) = 5;
        break;
    case 830:
        denseCounts(g);
        setMassElements(g, kBlockWalls);
        setWallResponse(g, 8, 0.6f);
        slab(g, S);
        setMassElement(g, 1, kBlockWallsFloorPlate);
        massiveVentilation(g, S);
        equipment(g, S);
        S(row::WallCode) = 23;
        codeRoof(g, S, z);
        S(row::FloorCode) = 6;
        S(row::UnderFloorCode) = 5;
        break;
    case 840:
        denseCounts(g);
        setMassElements(g, kHighMass);
        if (onGround(S)) {  // a structural floor
            g.percnt(11) = 100;
            g.Area(11) = g.floors > 0.0f ? g.AreaT / g.floors : g.RAx;
            g.percnt(12) = 0;
            g.Area(12) = 0;
        }
        setWallResponse(g, 8, 0.6f);
        massiveVentilation(g, S);
        S(row::WallCode) = 25;
        equipment(g, S);
        for (int item = 6; item <= 9; ++item) g.Uval(item) = g.CECnr(38, z);
        codeRoof(g, S, z);
        S(row::FloorCode) = 8;
        S(row::UnderFloorCode) = 2;
        break;
    default:
        DBG_PRINT(g, "ERROR: Ntype not defined so use Low Mass");
        if (S.s == 2) upgrade(g, S);
        break;
    }
}

// Scheme 2 of an existing building, as buildings of its year were built.
void vintage(RunState& g, Scheme& S, int z, float Y) {
    DBG_FLOAT(g, "EXPERT existing building built", Y);
    S(row::InsulationCode) = between(Y, 100, 1978) ? 1.0f : 4.0f;
    const float roof = g.Strategy(row::RoofCode, 2) = g.Strategy(row::RoofCode, 1);

    float U = 0.049f;
    if (between(Y, 100, 2013)) U = 0.079f;
    if (between(Y, 100, 1978)) U = 0.279f;
    if (roof >= 10.0f) {  // heavy tile
        U = 0.083f;
        if (between(Y, 100, 2013)) U = 0.107f;
        if (between(Y, 100, 1978)) U = 0.325f;
    }
    g.Uval(10) = U;
    g.absorb(10) = 0.9f;
    g.Tmlag(10) = 2;
    g.Decr(10) = 0.94f;
    if (roof == 1.0f) {  // a unit above: no roof
        g.Uval(10) = 0;
        g.absorb(10) = 0;
    }

    g.absorb(10) = Y >= 2006.0f ? 1 - g.CECresA(25, z) : 0.9f;
    g.Remitt = 0.75f;
    if ((S(row::RoofCode) == 2.0f || S(row::RoofCode) == 10.0f) && Y >= 2006.0f) g.Remitt = g.CECresA(26, z);

    if (Y < 2004.0f) {
        S(row::RadiantBarrierCode) = 5;
        g.nflag(flag::RadiantBarrier) = false;
        if (S(row::RoofCode) == 1.0f) S(row::RadiantBarrierCode) = 1;  // no barrier needed under a unit above
    }
    g.absorb(6) = 0.5f;

    UVALC(g);

    g.DuctInsul = vintageDuctR(Y, g.CECresA(14, z));
    S(row::LeakageCode) = 6;
    g.SLA = 2.5f;
    if (Y < 2005.0f) {
        S(row::LeakageCode) = 2;
        g.SLA = 4.9f;
    }
    if (Y < 1978.0f) {
        S(row::LeakageCode) = 1;
        g.SLA = 6;
    }
    g.ACH50 = 2 * g.SLA;
    g.DuctLeakPct = vintageDuctLeak(Y);

    S(row::VentilationCode) = 1;
    S(row::AirVelocityCode) = 1;
    S(row::NaturalVentilation) = 1;

    g.COPHT = Y < 1978.0f ? 0.75f : 0.78f;
    g.Strategy(row::HeatingCode, 2) = 2;
    g.COPAC = vintageSeer(Y) / 3.412f;
    g.Strategy(row::CoolingCode, 2) = -2;

    g.WHef = vintageWaterHeaterEf(Y);
    g.sEF(2) = g.WHef;
    lockExisting(g);
}

}  // namespace

float EXPERT_TORVE(RunState& g) {
    DBG_IN(g, "EXPERT small building");
    Scheme S{g, g.idnum1};
    yearBookkeeping(g);
    const float Y = S(row::YearBuilt);
    DBG_FLOAT(g, "EXPERT YearBuilt", Y);
    if (outsideTables(g)) {
        DBG_OUT(g, "EXPERT small building");
        return Y;
    }
    const int t = g.ntype, z = g.ceczone;

    S(row::SharedFloorOrRoof) = float(NINT(S(row::SharedFloorOrRoof)));
    S(row::Garages) = 0;  // no attached garage
    windowTypes(g, S, Y);
    comfort(g);
    if (S.s == 2)
        g.nflag(flag::EnergyEfficientDesign) =
            g.Strategy(row::YearBuilt, 2) >= 2013.0f || g.Strategy(row::YearBuilt, 2) <= 100.0f;
    g.SFACES = 0;
    internalLoads(g, t);
    systems(g, S, t, z);
    // The construction lays its mass plates and counts its partitions on the
    // plan, so the plan is sized first: a plan left from before the
    // generation would make the design depend on it.
    BLDGSZ(g);
    // The outdoor air changes the new building's own volume: the volume the
    // scheme held before (the default 24,000 cu ft, or another building's)
    // would make them grow with the floor area.
    designAirChanges(g);
    construction(g, S, z);

    BLDGSZ(g);
    GLZVAL(g);
    GLZSHD(g);

    if (Y >= 2013.0f || Y <= 100.0f || S.s == 1) {
        UVALC(g);
    } else if (S(row::ProjectKind) <= 1.0f) {
        // A new building with an old year: the construction codes changed
        // above, so its envelope is worked out from them again.
        UVALC(g);
    } else {
        vintage(g, S, z, Y);
    }
    DBG_OUT(g, "EXPERT small building");
    return Y;
}

}  // namespace znk::expert
