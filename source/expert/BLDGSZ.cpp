#include "expert/BLDGSZ.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>

#include "expert/ExpertMath.hpp"
#include "files/InputBounds.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using expert::share;

// Dimensions before the grid: a square for the code-minimum or existing
// design, a rectangle stretched east-west by the heating climate for the
// energy-efficient one, held to the type's depth and the edition's length.
void firstDimensions(RunState& g, int s) {
    if (!(s == 2 && g.nflag(flag::EnergyEfficientDesign))) {
        g.ewdim = g.nsdim = expert::sideOf(g.RAx);
        return;
    }
    float ratio = 2.0f - g.HDD / 10000.0f;
    if (g.HDD > 10000.0f) ratio = 1.0f;
    if (ratio > 0.0f && g.ewdim > 0.0f) {
        g.nsdim = expert::sideOf(g.RAx / ratio);
        if (g.nsdim > 0.0f) g.ewdim = g.RAx / g.nsdim;
    }
    if (const int t = expert::column(g.ntype, 20)) {
        const float cap = g.floors < 4.0f ? g.Dvalue(13, t) : g.Dvalue(14, t);
        if (g.nsdim > cap) g.nsdim = cap;
    }
    if (g.nsdim > 0.0f) g.ewdim = g.RAx / g.nsdim;
    const float longest = isSmallBuilding(g) ? 248.0f : 116.0f;
    if (g.ewdim > longest) {
        g.ewdim = longest;
        g.nsdim = g.RAx / longest;
    }
    // A footprint left unset (or broken) by the project gives nothing to
    // stretch: start from the square, as the other designs do.
    if (!(g.ewdim > 0.0f) || !std::isfinite(g.ewdim)) {
        DBG_FLOAT(g, "BLDGSZ no usable footprint to stretch, square taken", g.ewdim);
        g.ewdim = g.nsdim = expert::sideOf(g.RAx);
    }
}

// Fill of a grid of e by n cells of 16 sq ft with the storey area RA.
float fillOf(float RA, int e, int n) {
    if (e <= 0 || n <= 0) return 0.0f;
    return RA / float(double(e) * double(n) * 16.0);
}

// The smallest grid footprint near the first dimensions that still holds the
// storey: square or one cell deeper for scheme 1, wide for scheme 2.
void snapToGrid(RunState& g, int s, float RA) {
    const int E = expert::cellsOf(g.ewdim / 4.0f);
    const int N = expert::cellsOf(share(g, RA, float(E) * 4.0f, "BLDGSZ storey depth") / 4.0f);
    g.ewdim = 4.0f * float(E);
    g.nsdim = 4.0f * float(N);
    float best = fillOf(RA, E, N);
    if (best > 1.0f) best = 0.0f;
    if (s == 1 && E > N) best = 0.0f;
    const int cand[9][2] = {{E, N},         {E, N - 1},     {E, N + 1}, {E - 1, N + 1}, {E - 1, N},
                            {E - 1, N - 1}, {E + 1, N - 1}, {E + 1, N}, {E + 1, N + 1}};
    for (const auto& c : cand) {
        const int e = c[0], n = c[1];
        float fill = fillOf(RA, e, n);
        if (s == 1 && e > n) fill = 0.0f;
        if (s == 2 && n > e) fill = 0.0f;
        if (s == 1 && std::abs(e - n) > 1) fill = 0.0f;
        if (fill <= 1.0f && fill > best) {
            best = fill;
            g.ewdim = 4.0f * float(e);
            g.nsdim = 4.0f * float(n);
        }
    }
}

void baseEnvelope(RunState& g, int s) {
    for (int k = 1; k <= 5; ++k) g.Area(k) = g.percnt(k) = 0.0f;
    for (int k = 6; k <= 10; ++k) g.percnt(k) = 100.0f;
    g.Area(6) = g.Area(8) = g.ewdim * g.floors * g.FLtoFL;
    g.Area(7) = g.Area(9) = g.nsdim * g.floors * g.FLtoFL;
    g.Area(10) = g.Area(11) = g.RAx;
    g.Area(12) = 0.0f;
    g.percnt(11) = share(g, g.RAx, g.ewdim * g.nsdim, "BLDGSZ floor share") * 100.0f;
    g.percnt(12) = 0.0f;
    const float floorCode = g.Strategy(row::FloorCode, s);
    if (floorCode == 6.0f || floorCode == 7.0f) {
        g.Area(11) = g.percnt(11) = 0.0f;
        g.Area(12) = 2.0f * (g.ewdim + g.nsdim);
        g.percnt(12) = 100.0f;
    }
}

void dropLinesOn(RunState& g, int face) {
    for (int j = 1; j <= 25; ++j)
        if (g.items(j) == face) g.QTY(j) = 0.0f;
}

void removeFace(RunState& g, int f) {
    g.Area(f) = g.percnt(f) = g.Area(f + 5) = g.percnt(f + 5) = 0.0f;
    dropLinesOn(g, f);
}

void removeRoof(RunState& g, int s) {
    g.Strategy(row::RoofCode, s) = 1.0f;
    g.Area(10) = g.percnt(10) = g.Area(5) = g.percnt(5) = 0.0f;
    dropLinesOn(g, 5);
}

void removeFloor(RunState& g, int s) {
    g.Area(11) = g.percnt(11) = g.Area(12) = g.percnt(12) = 0.0f;
    g.Strategy(row::UnderFloorCode, s) = 1.0f;
    if (g.Strategy(row::FloorCode, s) == 6.0f) g.Strategy(row::FloorCode, s) = 8.0f;
    if (g.Strategy(row::FloorCode, s) == 7.0f) g.Strategy(row::FloorCode, s) = 9.0f;
}

// Faces shared with neighbouring units carry neither wall nor glass.
void removeAdjoining(RunState& g, int s) {
    const float kind = g.Strategy(row::ResidentialType, s);
    if (!isSmallBuilding(g)) {
        const float party = g.Strategy(row::PartyWalls, s);
        if (kind == 2.0f) {
            if (party == 1.0f || party >= 3.0f) removeFace(g, 4);
            if (party == 1.0f || party == 2.0f) removeFace(g, 2);
        }
        if (kind == 3.0f) removeFace(g, 3);
        if (kind == 3.0f || kind == 4.0f) {
            if (party == 2.0f || party == 3.0f) removeFloor(g, s);
            if (party == 1.0f || party == 3.0f) removeRoof(g, s);
        }
        return;
    }
    if (g.Strategy(row::PartyWalls, s) >= 4.0f) g.Strategy(row::PartyWalls, s) = 0.0f;
    const float party = g.Strategy(row::PartyWalls, s);
    if (party == 1.0f || party >= 3.0f) removeFace(g, 4);
    if (party == 1.0f || party == 2.0f) removeFace(g, 2);
    if (kind == 3.0f || kind == 4.0f) removeFace(g, 3);
    if (kind == 3.0f) removeFace(g, 1);
    const float stacked = g.Strategy(row::SharedFloorOrRoof, s);
    if (stacked == 2.0f || stacked == 3.0f) removeFloor(g, s);
    if (stacked == 1.0f || stacked == 3.0f) removeRoof(g, s);
}

// The grid is wider than the floor needs: the strip it leaves beside an east
// party wall is an exposed wall one cell long.
void eastNotch(RunState& g, float RA) {
    if (g.Area(9) <= 0.0f && g.Area(8) + g.Area(3) > 0.0f && g.ewdim * g.nsdim >= RA + 16.0f) {
        g.Area(9) = 4.0f * g.FLtoFL * g.floors - g.Area(4);
        g.percnt(9) = share(g, g.Area(9), g.nsdim * g.floors * g.FLtoFL, "BLDGSZ notch share") * 100.0f;
    }
}

void garage(RunState& g, int s, float RA) {
    const float code = g.Strategy(row::Garages, s);
    if (!(code > 1.0f)) return;
    int kface = 0;
    if (code == 2.0f) kface = 6;
    if (code == 3.0f) kface = 7;
    if (code == 4.0f) kface = 8;
    if (code == 5.0f) kface = 9;
    if (kface == 0) return;
    const float doorHeight = std::min(9.0f, g.FLtoFL);
    const float faceLength = (kface == 6 || kface == 8) ? g.ewdim : g.nsdim;
    float garagewidth = std::min(faceLength, 20.0f);
    if ((kface == 8 || kface == 9) && faceLength <= 20.0f && g.ewdim * g.nsdim >= RA + 16.0f)
        garagewidth = garagewidth - 4.0f;
    const float gross = faceLength * g.floors * g.FLtoFL;
    g.Area(kface) = std::max(gross - garagewidth * doorHeight - g.Area(kface - 5), 0.0f);
    g.percnt(kface) = share(g, g.Area(kface), gross, "BLDGSZ garage wall share") * 100.0f;
    const float floorCode = std::fabs(g.Strategy(row::FloorCode, s));
    if (floorCode == 6.0f || floorCode == 7.0f) {
        g.Area(12) = std::max(g.Area(12) - garagewidth, 0.0f);
        g.percnt(12) = share(g, g.Area(12) * 100.0f, 2.0f * (g.ewdim + g.nsdim), "BLDGSZ slab edge share");
    }
}

}  // namespace

void BLDGSZ(RunState& g) {
    DBG_IN(g, "BLDGSZ");
    const int s = g.idnum1;
    if (s < 1 || s > 2) {
        DBG_INT(g, "BLDGSZ not a generated scheme, footprint kept", s);
        DBG_OUT(g, "BLDGSZ");
        return;
    }
    if (g.floors > 0.0f) g.RAx = g.AreaT / g.floors;
    firstDimensions(g, s);
    // Without a floor count the storey area is the footprint the scheme holds.
    const float RA = g.floors > 0.0f ? g.AreaT / g.floors : g.RAx;
    snapToGrid(g, s, RA);
    // The energy-efficient footprint keeps its east-west side to the type's
    // and stretches north-south: a storey of the largest floors would run
    // for miles, past any building's side.
    for (const auto& [name, side, other] : {std::tuple{"nsdim", g.nsdim, g.ewdim}, std::tuple{"ewdim", g.ewdim, g.nsdim}})
        refuseDerivingOutOfBounds(g, name, side,
                                  "the floor area (design row 8) of " + boundNumber(g.AreaT) + " sq ft on " +
                                      boundNumber(g.floors) + " floors (row 14), laid out with a side of " +
                                      boundNumber(other) + " ft,");
    g.Volume = g.AreaT * g.FLtoCE;
    baseEnvelope(g, s);
    removeAdjoining(g, s);
    if (isSmallBuilding(g) || g.Strategy(row::ResidentialType, s) != 1.0f) eastNotch(g, RA);
    if (!isSmallBuilding(g)) garage(g, s, RA);
    DBG_FLOAT(g, "BLDGSZ RAx", g.RAx);
    DBG_FLOAT(g, "BLDGSZ ewdim", g.ewdim);
    DBG_FLOAT(g, "BLDGSZ nsdim", g.nsdim);
    DBG_FLOAT(g, "BLDGSZ Volume", g.Volume);
    DBG_OUT(g, "BLDGSZ");
}

}  // namespace znk
