// A generated scheme asks AVERAG for its daylight zones with a negative zone
// width; it must still get the window areas and internal loads of its new
// window list, while a width of 0 (a previous call found no glass) skips them.
#include <gtest/gtest.h>

#include "revision/AVERAG.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class AveragGenerated : public test::KernelFixture {
protected:
    // A one-storey house 40 by 25 ft, 8 ft ceilings, 10 ft floor to floor,
    // whose only line is 3 south windows of 3 by 4 ft with U 0.4.
    void generated(float widthOnEntry) {
        g->idnum1 = 1;
        g->nflag(24) = false;
        g->ntype = 19;
        g->ewdim = 40;
        g->nsdim = 25;
        g->floors = 1;
        g->FLtoCE = 8;
        g->FLtoFL = 10;
        g->AreaT = 1000;
        g->Volume = 8000;
        g->RAx = 1000;
        for (int k = 1; k <= 25; ++k) g->QTY(k) = 0;
        g->items(1) = 1;
        g->QTY(1) = 3;
        g->width(1) = 3;
        g->head(1) = 6.5f;
        g->sill(1) = 2.5f;
        g->Uwindo(1) = 0.4f;
        g->Scoef(1) = 0.3f;
        g->Trans(1) = 0.5f;
        g->Area(1) = 999;  // stale glass of the design before generation
        g->Uval(1) = 9;
        g->PAREA = 500;
        g->PBTUH = 230;
        g->LIGHTS = 1;
        g->EQPT = 2;
        g->people = 0;
        g->TOLOAD = g->TLLOAD = g->TELOAD = 0;
        g->WIDTHDL = widthOnEntry;
    }
};

TEST_F(AveragGenerated, NegativeZoneWidthStillGivesWindowAreasAndLoads) {
    generated(-1);
    AVERAG(*g);
    EXPECT_EQ(g->Area(1), 36.0f);  // 3 x 3 x 4
    EXPECT_FLOAT_EQ(g->Uval(1), 0.4f);
    EXPECT_EQ(g->Area(6), 400.0f - 36.0f);  // 40 ft x 10 ft less the glass
    EXPECT_FLOAT_EQ(g->people, 2.0f);       // 1000 / 500
    EXPECT_FLOAT_EQ(g->TOLOAD, 460.0f);
    EXPECT_FLOAT_EQ(g->TLLOAD, 1000.0f * 3.412f);
    EXPECT_FLOAT_EQ(g->TELOAD, 2.0f * 1000.0f * 3.412f);
    EXPECT_GT(g->WIDTHDL, 0.0f);  // the zone itself is derived
}

TEST_F(AveragGenerated, ZeroZoneWidthStillSkipsThem) {
    generated(0);
    AVERAG(*g);
    EXPECT_EQ(g->Area(1), 999.0f);
    EXPECT_EQ(g->Uval(1), 9.0f);
    EXPECT_EQ(g->people, 0.0f);
    EXPECT_EQ(g->TOLOAD, 0.0f);
}

}  // namespace
}  // namespace znk
