// Footprint, volume and opaque areas of a generated scheme.
#include <gtest/gtest.h>

#include <cmath>

#include "expert/BLDGSZ.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class Bldgsz : public test::KernelFixture {
protected:
    // A house of `area` sq ft on `floors` floors, 8 ft ceilings, 9 ft floor to floor.
    void house(int scheme, float area, float nfloors) {
        g->idnum1 = scheme;
        g->nflag(24) = false;
        g->nflag(9) = true;
        g->ntype = 19;
        g->AreaT = area;
        g->floors = nfloors;
        g->FLtoCE = 8;
        g->FLtoFL = 9;
        g->Strategy(7, scheme) = 1;
        g->Strategy(9, scheme) = 0;
        g->Strategy(10, scheme) = 0;
        g->Strategy(33, scheme) = 2;
        g->Strategy(34, scheme) = 0;
    }
};

TEST_F(Bldgsz, SchemeOneOfTwoThousandSquareFeetOnTwoFloorsIsThirtyTwoSquare) {
    house(1, 2000, 2);
    BLDGSZ(*g);
    // RA 1000: sqrt 31.6 gives 8 cells east-west, 1000 / 32 / 4 = 7.8 gives 8 deep.
    EXPECT_EQ(g->ewdim, 32.0f);
    EXPECT_EQ(g->nsdim, 32.0f);
    EXPECT_EQ(g->RAx, 1000.0f);
    EXPECT_EQ(g->Volume, 16000.0f);
    EXPECT_EQ(g->Area(6), 32.0f * 2 * 9);
    EXPECT_EQ(g->Area(7), 32.0f * 2 * 9);
    EXPECT_EQ(g->Area(10), 1000.0f);
    EXPECT_FLOAT_EQ(g->percnt(11), 1000.0f / 1024.0f * 100.0f);
}

} // namespace
} // namespace znk
