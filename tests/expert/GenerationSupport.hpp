#pragma once
// A house or a small building described as the front end leaves it before the
// expert commands, and the run driver's part of generating scheme 1 or 2.
#include "expert/EXPERT.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {

class GenerationFixture : public KernelFixture {
protected:
    float& S(int row, int s) { return g->Strategy(row, s); }

    // Twelve months of the same mean daily maximum and minimum.
    void climate(float hi, float lo) {
        for (int m = 1; m <= 12; ++m) {
            g->Tmax(m) = hi;
            g->tmin(m) = lo;
        }
    }
    void site(int zone, float latitude) {
        g->ceczone = zone;
        g->slat = latitude;
        g->nflag(58) = true;  // in California
        g->nflag(83) = false;
        climate(70, 60);  // no mass-climate test fires, nothing freezes
    }
    // A new detached house of `area` sq ft on one floor.
    void house(int zone, float area = 2000, float latitude = 34) {
        site(zone, latitude);
        g->nflag(24) = false;
        g->ntype = 19;
        for (int s = 1; s <= 2; ++s) {
            S(6, s) = 1;
            S(7, s) = 1;
            S(8, s) = area;
            S(11, s) = 2013;
            S(32, s) = 3;
        }
        building(area, 1, 8);
    }
    // A new small building of type `ntype` on the ground, two floors.
    void smallBuilding(int ntype, int zone, float area = 10000) {
        site(zone, 34);
        g->nflag(24) = true;
        g->ntype = ntype;
        for (int s = 1; s <= 2; ++s) {
            S(6, s) = 1;
            S(7, s) = 0;
            S(9, s) = 0;
            S(10, s) = 0;  // free-standing: no unit above or below
            S(11, s) = 2013;
        }
        building(area, 2, g->Dvalue(11, ntype));
    }
    void building(float area, float floors, float ceiling) {
        g->AreaT = area;
        g->floors = floors;
        g->FLtoCE = ceiling;
        g->FLtoFL = 1.125f * ceiling;
        g->RAx = area / floors;
        g->ewdim = g->nsdim = 40;
        g->Volume = area * ceiling;
    }
    // The run driver: the command of scheme s, then EXPERT.
    void generate(int s) {
        g->idnum1 = s;
        const float year2 = S(11, 2);
        g->nflag(8) = s == 1;
        g->nflag(9) = !(year2 > 100 && year2 < 2013);
        EXPERT(*g);
    }
};

}  // namespace znk::test
