#include "revision/UVALR.hpp"

#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/UVALR_common.hpp"
#include "revision/UVALR_work.hpp"
#include "state/Names.hpp"

namespace znk {

float& strategyRow(RunState& g, int row) { return g.Strategy(row, g.idnum1); }

namespace {

// Who decides on the radiant barrier: for the generated schemes 1 and 2 the
// zone's code; other schemes keep the flag they had.
void radiantBarrier(RunState& g, UvalrWork& w) {
    float& S35 = strategyRow(g, row::RadiantBarrierCode);
    // A roof code of 0 is the upstairs neighbour of code 1: the roof step
    // writes it as 1, and the next run, reading 1, must choose as this one.
    const float S32 = strategyRow(g, row::RoofCode);
    const bool neighbourAbove = S32 == 1 || S32 == 0;
    if (g.nflag(flag::EnergyEfficientDesign) && (w.s == 1 || w.s == 2)) {
        S35 = 5;
        g.nflag(flag::RadiantBarrier) = false;
        if (neighbourAbove) S35 = 1;
        if (w.cec(g, 10) == 1) {
            S35 = 3;
            g.nflag(flag::RadiantBarrier) = true;
            if (neighbourAbove) S35 = 2;
        }
    }
    w.RBReqd = bool(g.nflag(flag::RadiantBarrier));
    DBG_PRINT(g, w.RBReqd ? "  NFLAG(85)=true, RB exists" : "  NFLAG(85)=false no RB");
    DBG_PRINT(g, w.RBReqd ? "Radiant Barrier Reqd RBReqd=T" : "Radiant Barrier not Reqd=F");
    DBG_PRINT(g, w.RBReqd ? "nflag(85)=T RBReqd" : "nflag(85)=F no RBReqd");
}

// Strategy(60) becomes -1 as soon as two successive windows differ in
// transmittance, U or shading coefficient; doors (no transmittance) do not count.
void windowCheck(RunState& g) {
    float lastTrans = 0, lastU = 0, lastSC = 0;
    for (int k = 1; k <= 25; ++k) {
        if (g.QTY(k) > 0 && g.Trans(k) >= 0.01f) {
            if (g.Trans(k) != lastTrans && lastTrans > 0) strategyRow(g, row::GlazingMarker) = -1;
            lastTrans = g.Trans(k);
            if (g.Uwindo(k) >= 0.001f) {
                if (g.Uwindo(k) != lastU && lastU > 0) strategyRow(g, row::GlazingMarker) = -1;
                lastU = g.Uwindo(k);
            }
            if (g.Scoef(k) >= 0.01f) {
                if (g.Scoef(k) != lastSC && lastSC > 0) strategyRow(g, row::GlazingMarker) = -1;
                lastSC = g.Scoef(k);
            }
        }
        if (g.QTY(k) > 0) {
            DBG_INT(g, "window line k", k);
            DBG_FLOAT(g, "facing(k)", g.facing(k));
            DBG_FLOAT(g, "width(k)", g.width(k));
            DBG_FLOAT(g, "QTY(k)", g.QTY(k));
            DBG_FLOAT(g, "Strategy(60,)", strategyRow(g, row::GlazingMarker));
            DBG_FLOAT(g, "Trans(k)", g.Trans(k));
            DBG_INT(g, "Ipoint(k)", g.Ipoint(k));
            DBG_INT(g, "items(k)", g.items(k));
        }
    }
}

void closingTrace(RunState& g, const UvalrWork& w) {
    for (int r : {row::InsulationCode, row::WallCode, row::RoofCode, row::FloorCode, row::RadiantBarrierCode,
                  row::UnderFloorCode})
        DBG_FLOAT(g, "final code Strategy(r,)", strategyRow(g, r));
    DBG_FLOAT(g, "UVAL(10)", g.Uval(10));
    DBG_FLOAT(g, "Remitt", g.Remitt);
    DBG_FLOAT(g, "absorb(10)", g.absorb(10));
    DBG_FLOAT(g, "rSlope", g.rSlope);
    DBG_FLOAT(g, "InsuLevel", w.InsuLevel);
    DBG_FLOAT(g, "RinsCeil", g.RinsCeil);
    DBG_FLOAT(g, "AtticR", g.AtticR);
    DBG_FLOAT(g, "RinsWall", w.RinsWall);
    DBG_FLOAT(g, "RHvMassWall", w.RHvMassWall);
    DBG_FLOAT(g, "basement wall shell R", w.basementShellR);
    DBG_FLOAT(g, "RinsFloor", w.RinsFloor);
    for (int k = 6; k <= 12; ++k) {
        DBG_FLOAT(g, "Uval(k)", g.Uval(k));
        DBG_FLOAT(g, "Rval(k)", g.Rval(k));
    }
}

}  // namespace

void UVALR(RunState& g) {
    DBG_IN(g, "UVALR");
    if (!envelopeTablesReach(g, "UVALR")) {
        DBG_OUT(g, "UVALR");
        return;
    }
    UvalrWork w;
    w.s = g.idnum1;
    w.z = g.ceczone;
    g.RinsCeil = 0;
    g.RshelRoof = 0;
    g.RcavityC = 0;
    g.RframingC = 0;

    // 1. Year built: the code year for scheme 1 and for a record without a year.
    w.YearBuilt = strategyRow(g, row::YearBuilt);
    if (w.YearBuilt < 100) w.YearBuilt = 2013;
    if (w.s == 1) w.YearBuilt = 2013;
    DBG_INT(g, "idnum1", w.s);
    DBG_INT(g, "ceczone", w.z);
    DBG_FLOAT(g, "YearBuilt", w.YearBuilt);

    // 2. An older building insulated to code or better has its constructions recomputed.
    if (w.s >= 3 && w.YearBuilt < 2013 && std::fabs(strategyRow(g, row::InsulationCode)) >= 5) {
        for (int r : {row::WallCode, row::RoofCode, row::FloorCode}) strategyRow(g, r) = std::fabs(strategyRow(g, r));
    }

    radiantBarrier(g, w);  // 3
    uvalrFloorCode(g, w);
    uvalrPerimeter(g, w);                         // 4
    if (w.s == 1 || w.s == 2) uvalrMassNames(g);  // 5
    strategyRow(g, row::CodeWallU) = w.cec(g, 2);
    strategyRow(g, row::CodeCeilingR) = w.cec(g, 1);
    strategyRow(g, row::HeavyMassWall) = w.cec(g, 3);
    strategyRow(g, row::RadiantBarrierCode) = std::fabs(strategyRow(g, row::RadiantBarrierCode));
    uvalrInsulation(g, w);       // 6
    uvalrSlabFactor(g, w);       // 7
    uvalrWalls(g, w);            // 8
    uvalrRoof(g, w);             // 9
    uvalrFloors(g, w);           // 10
    uvalrMassFinalTyping(g, w);  // 11
    windowCheck(g);              // 12
    closingTrace(g, w);          // 13
    DBG_OUT(g, "UVALR");
}

}  // namespace znk
