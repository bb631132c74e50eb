#pragma once
// A generated scheme's starting point: the project's description of the
// building as the expert routine hands it to the size and glazing routines.
#include <cmath>

#include "support/KernelFixture.hpp"

namespace znk::test {

class ExpertFixture : public KernelFixture {
protected:
    // A detached house of `area` sq ft on `nfloors` floors, 8 ft ceilings,
    // 9 ft floor to floor, raised floor, no garage, climate zone 12, south-facing.
    void house(int scheme, float area, float nfloors) {
        g->idnum1 = scheme;
        g->nflag(24) = false;
        g->nflag(8) = scheme == 1;
        g->nflag(9) = true;
        g->nflag(75) = false;
        g->ntype = 19;
        g->ceczone = 12;
        g->AreaT = area;
        g->floors = nfloors;
        g->FLtoCE = 8;
        g->FLtoFL = 9;
        g->SFACES = 0;
        g->HDD = 2000;
        g->slat = 34.07f;
        for (int s = 1; s <= 2; ++s) {
            g->Strategy(6, s) = 1;
            g->Strategy(7, s) = 1;
            g->Strategy(9, s) = 0;
            g->Strategy(10, s) = 0;
            g->Strategy(11, s) = 2013;
            g->Strategy(33, s) = 2;
            g->Strategy(34, s) = 0;
        }
        for (int m = 1; m <= 12; ++m) g->Tmax(m) = g->tmin(m) = 45;  // mildest band of the passive table
    }

    // A small office (type 7) of `area` sq ft on `nfloors` floors, 11.5 ft
    // ceilings, on a slab, standing free, climate zone 12.
    void office(int scheme, float area, float nfloors) {
        g->idnum1 = scheme;
        g->nflag(24) = true;
        g->nflag(8) = scheme == 1;
        g->nflag(9) = true;
        g->ntype = 7;
        g->ceczone = 12;
        g->AreaT = area;
        g->floors = nfloors;
        g->FLtoCE = 11.5f;
        g->FLtoFL = 1.125f * 11.5f;
        g->SFACES = 0;
        g->Era = 4;
        g->Wtype = 2;
        g->Dtype = 8;
        for (int s = 1; s <= 2; ++s) {
            g->Strategy(6, s) = 1;
            g->Strategy(7, s) = 0;
            g->Strategy(9, s) = 0;
            g->Strategy(10, s) = 0;
            g->Strategy(11, s) = 2013;
            g->Strategy(33, s) = 6;
            g->Strategy(34, s) = 0;
        }
    }

    // Every value a generated scheme hands on is a finite number.
    void expectFinite() {
        for (int k = 1; k <= 27; ++k) {
            EXPECT_TRUE(std::isfinite(g->Area(k))) << "Area " << k;
            EXPECT_TRUE(std::isfinite(g->percnt(k))) << "percnt " << k;
        }
        for (int j = 1; j <= 25; ++j) {
            for (float v : {g->QTY(j), g->width(j), g->head(j), g->sill(j), g->OHANGD(j), g->OhangO(j), g->Uwindo(j),
                            g->Scoef(j), g->Trans(j)})
                EXPECT_TRUE(std::isfinite(v)) << "line " << j;
            EXPECT_GE(g->QTY(j), 0.0f) << "line " << j;
        }
        for (int r = 1; r <= 310; ++r) EXPECT_TRUE(std::isfinite(g->Strategy(r, g->idnum1))) << "row " << r;
        for (float v : {g->ewdim, g->nsdim, g->RAx, g->Volume}) EXPECT_TRUE(std::isfinite(v));
        for (int k = 1; k <= 5; ++k)
            for (float v : {g->Uval(k), g->SC(k), g->absorb(k)}) EXPECT_TRUE(std::isfinite(v));
    }
};

}  // namespace znk::test
