#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/UVALR_work.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// One wall construction: time lag (h), decrement, the concrete and brick
// thickness (in) that count as interior mass, and the U-factor by insulation
// code and zone.
struct WallRow {
    int code;
    float lag, decr, concrete, brick;
    float baseU;
};

constexpr WallRow kWalls[] = {
    {1, 3, 0.88f, 0, 0, 0.356f},  {2, 3, 0.91f, 0, 0, 0.102f},  {3, 8, 0.16f, 2, 0, 0.44f},
    {4, 11, 0.07f, 0, 0, 0.07f},  {5, 8, 0.16f, 2, 0, 0.17f},   {6, 13, 0.05f, 2, 0, 0.113f},
    {7, 13, 0.05f, 2, 0, 0.123f}, {8, 3, 0.88f, 0, 0, 0.362f},  {9, 5, 0.7f, 0, 0, 0.065f},
    {10, 5, 0.74f, 0, 0, 0.065f}, {11, 1, 0.98f, 0, 0, 0.061f}, {12, 11, 0.14f, 0, 0, 0.056f},
    {13, 6, 0.14f, 8, 8, 0.74f},  {14, 5, 0.7f, 0, 0, 0.047f},
};
// Wall 5 (siding, foil air space, 8 in block exposed inside) has no row of its
// own in the code tables. It is given the exposed block of wall 3 (lag,
// decrement, 2 in of concrete as interior mass) with the siding (R 0.81) and
// the reflective air space (R 2.8) added to wall 3's R of 1/0.44 = 2.27:
// U = 1 / (2.27 + 0.81 + 2.8) = 1 / 5.88 = 0.17.

// The U-factor of wall `code` with insulation code S30 in zone z.
float wallU(const WallRow& row, float S30, int z, float cec2, float cec3) {
    const bool zone16 = z == 16;
    switch (row.code) {
    case 4:
        if (S30 == 6) return 0.044f;
        if (S30 == 7) return 0.033f;
        return zone16 ? 0.059f : row.baseU;
    case 6:
        if (zone16) return S30 == 6 ? 0.044f : S30 == 7 ? 0.033f : 0.068f;
        if (S30 == 5) return cec3;
        if (S30 == 6) return 0.07f;
        if (S30 == 7) return 0.06f;
        return row.baseU;
    case 7:
        if (zone16) return S30 == 9 ? 0.123f : S30 == 6 ? 0.044f : S30 == 7 ? 0.033f : 0.069f;
        if (S30 == 6) return 0.076f;
        if (S30 == 7) return 0.062f;
        return row.baseU;
    case 9: return S30 == 5 ? cec2 : row.baseU;
    case 10:
        if (S30 == 5) return cec2;
        if (S30 == 6) return 0.044f;
        if (S30 == 7) return 0.033f;
        return row.baseU;
    case 11: return S30 == 6 ? 0.044f : S30 == 7 ? 0.032f : row.baseU;
    case 12: return S30 == 6 ? 0.04f : S30 == 7 ? 0.031f : row.baseU;
    case 14: return S30 == 6 ? 0.041f : S30 == 7 ? 0.038f : row.baseU;
    default: return row.baseU;
    }
}

}  // namespace

void uvalrWalls(RunState& g, UvalrWork& w) {
    const float S31 = strategyRow(g, row::WallCode);
    g.saved.gaps.wallCode.reset();
    if (!(S31 > -1)) {
        DBG_FLOAT(g, "wall code fixed by the user, walls as stored", S31);
        return;
    }
    const float S30 = strategyRow(g, row::InsulationCode);
    w.Uwall = 0.999f;
    w.wallLag = 0;
    w.wallDecr = 0;
    w.concreteThk = 0;
    w.brickThk = 0;
    bool found = false;
    for (const WallRow& row : kWalls) {
        if (S31 != float(row.code)) continue;
        found = true;
        w.wallLag = row.lag;
        w.wallDecr = row.decr;
        w.concreteThk = row.concrete;
        w.brickThk = row.brick;
        w.Uwall = wallU(row, S30, w.z, w.cec(g, 2), w.cec(g, 3));
    }
    if (!found) {
        DBG_ERROR(g, "UVALR: wall code without a construction, walls take U 0.999, lag 0, decrement 0");
        DBG_FLOAT(g, "Strategy(31,)", S31);
        // The simulation tells the console, if these are the walls it runs with.
        g.saved.gaps.wallCode = S31;
    }
    for (int k = 6; k <= 9; ++k) g.Rval(k) = w.RinsWall;
    if (w.s == 1 || w.s == 2) uvalrMassWalls(g, w);
    for (int k = 6; k <= 9; ++k) {
        g.Uval(k) = w.Uwall;
        g.Tmlag(k) = w.wallLag;
        g.Decr(k) = w.wallDecr;
        g.absorb(k) = 0.5f;
    }
    DBG_FLOAT(g, "wall code Strategy(31,)", S31);
    DBG_FLOAT(g, "Uwall", w.Uwall);
    DBG_FLOAT(g, "wall time lag", w.wallLag);
    DBG_FLOAT(g, "wall decrement", w.wallDecr);
}

}  // namespace znk
