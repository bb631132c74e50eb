// Whole schemes through the envelope: a two-storey house and a two-storey
// office, 50 x 25 ft plan with a 1000 sq ft footprint (2000 sq ft), 9 ft
// storeys, 8 ft ceilings. The envelope items must still add up to the
// building's surfaces, the mass elements must cover the floors they stand for
// and be made of materials of the material table, and nothing may be NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "revision/EnvelopeSupport.hpp"
#include "revision/MTTYPE.hpp"
#include "revision/UVALC.hpp"
#include "revision/UVALR.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

struct SchemeCase {
    const char* name;
    bool smallBuilding;
    int scheme;
    float roof, floor;
};

void twoStoreys(RunState& g, const SchemeCase& c) {
    if (c.smallBuilding) test::smallOffice(g, c.scheme, 12);
    else test::residentialHouse(g, c.scheme, 12);
    g.nflag(9) = true;
    g.AreaT = 2000;
    g.floors = 2;
    g.ewdim = 50;
    g.nsdim = 25;
    g.FLtoFL = 9;
    g.FLtoCE = 8;
    g.RAx = 1000;
    // Windows by face and the walls around them: 50 x 2 x 9 = 900 sq ft south and
    // north, 25 x 2 x 9 = 450 east and west.
    const float window[5] = {100, 40, 60, 40, 0};
    const float gross[4] = {900, 450, 900, 450};
    for (int f = 1; f <= 4; ++f) {
        g.Area(f) = window[f - 1];
        g.Area(f + 5) = gross[f - 1] - window[f - 1];
    }
    g.Area(5) = 0;
    g.Area(10) = 1000;
    g.Area(11) = 1000;
    g.Area(12) = 150;  // 2 x (50 + 25)
    g.Strategy(32, c.scheme) = c.roof;
    g.Strategy(33, c.scheme) = c.floor;
    for (int k = 1; k <= 6; ++k) clearMassElement(g, k);
}

class EnvelopeScheme : public test::KernelFixture, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(EnvelopeScheme, ItemsCoverTheBuildingAndMassIsOfTheMaterialTable) {
    const SchemeCase& c = GetParam();
    twoStoreys(*g, c);
    if (c.smallBuilding) UVALC(*g);
    else UVALR(*g);

    test::expectAllFinite(*g);
    test::expectMassFromMaterialTable(*g);

    // Walls and windows: 2 x (50 + 25) x 2 storeys x 9 ft.
    float walls = 0;
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) walls += g->Area(k);
    EXPECT_FLOAT_EQ(walls, 2 * (50 + 25) * 2 * 9);
    EXPECT_FLOAT_EQ(g->Area(5) + g->Area(10), 1000);

    const float f = std::fabs(c.floor);
    const bool slab = f == 6 || f == 7 || f == 16;
    const bool basement = f >= 10 && f != 16;
    if (slab) {
        // The slab edge runs round the whole plan; there is no raised floor.
        EXPECT_EQ(g->Area(11), 0);
        EXPECT_FLOAT_EQ(g->Area(12), 150);
        EXPECT_FLOAT_EQ(g->percnt(12), 100);
        // The slab element: 50 ft by 1000 / 1250 x 25 = 20 ft, the ground floor.
        EXPECT_NEAR(g->lnth(1) * g->wdth(1) * g->nelmnt(1), 1000, 1e-2);
    } else if (basement && c.smallBuilding) {
        // The office's basement bands come with the scheme input file: none are set.
        EXPECT_EQ(g->Area(18), 0);
    } else if (basement) {
        // Wall bands 2 + 2 + 4 + (8 - 8) ft high all round: 150 x 8.
        EXPECT_FLOAT_EQ(g->Area(13) + g->Area(14) + g->Area(15) + g->Area(16), 150 * 8);
        EXPECT_FLOAT_EQ(g->Area(18), 150 * 8);
        EXPECT_FLOAT_EQ(g->Area(17), 1000);
        EXPECT_FLOAT_EQ(g->percnt(13) + g->percnt(14) + g->percnt(15) + g->percnt(16), 100);
        // Footprint 1000 of the 50 x 25 plan.
        EXPECT_FLOAT_EQ(g->percnt(11), 1000 * 100 / 1250.0f);
    } else {
        // A raised floor under the ground storey; the wood element covers every storey's
        // floor: (44.72 x 22.36) x 2.
        EXPECT_FLOAT_EQ(g->Area(11), 1000);
        EXPECT_EQ(g->Area(12), 0);
        EXPECT_NEAR(g->lnth(1) * g->wdth(1) * g->nelmnt(1), 2000, 1e-2);
    }
    // The ceiling element covers every storey's ceiling.
    EXPECT_NEAR(g->lnth(3) * g->wdth(3) * g->nelmnt(3), 2000, 1e-2);
    for (int k = 1; k <= 18; ++k) EXPECT_GE(g->Uval(k), 0) << k;
}

INSTANTIATE_TEST_SUITE_P(Table, EnvelopeScheme,
                         ::testing::Values(SchemeCase{"HouseRaisedFloorFlatRoof", false, 1, 3, 2},
                                           SchemeCase{"HouseSlabTileRoof", false, 2, 6, 7},
                                           SchemeCase{"HouseBasementHeavyTiles", false, 1, 9, 10},
                                           SchemeCase{"HouseFinishedBasement", false, 2, 2, 13},
                                           SchemeCase{"OfficeRaisedFloor", true, 1, 2, 2},
                                           SchemeCase{"OfficeSlab", true, 2, 10, 6},
                                           SchemeCase{"OfficeBasement", true, 1, 3, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace znk
