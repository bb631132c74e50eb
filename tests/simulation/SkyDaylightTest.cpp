// Skylight daylight by the lumen method and the venetian-blind factors, with
// every factor taken from the published tables by hand.
#include <gtest/gtest.h>

#include <string>

#include "simulation/SKYILLUM.hpp"
#include "simulation/VG.hpp"
#include "simulation/VS.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class SkyDaylightTest : public test::KernelFixture {
protected:
    // Head minus sill gives 4 ft of height, so each skylight is 16 sq ft. The well depth is FLtoFL
    // - FLtoCE = 1 ft, and no zone width, daylit floor or interior zone is set.
    SkyDaylightTest() {
        // Line 5: two 4 x 4 ft skylights under a 1 ft well, glass 0.6.
        g->width(5) = 4;
        g->head(5) = 4;
        g->sill(5) = 0;
        g->QTY(5) = 2;
        g->Trans(5) = 0.6f;
        g->FLtoFL = 11;
        g->FLtoCE = 10;
        g->WALLREFL = 70;
        g->TRANSDL = 100;
        g->LENGTHSLZ = 30;
        g->WIDTHSLZ = 0;
        g->SKYFLOOR = 0;
        g->INTZONEX = 0;
    }
    // The area goes in by reference starting at -7, so a test can see whether SKYILLUM wrote it.
    float flux(float area = -7) {
        float etotwp = -1;
        area_ = area;
        SKYILLUM(*g, 600, 300, 100, 0.5f, etotwp, area_, 5, 45);
        return etotwp;
    }
    float area_ = 0;
};

struct SkyCase {
    const char* what;
    float refl, transdl, flToFl, lengthZone, widthZone;
    double well, shade, cu;
};

// For the first case, 1000 x 2 x 16 x 0.6 = 19200, then x 0.90 x 0.52 = 8985.6.
TEST_F(SkyDaylightTest, LumenMethodFactors) {
    // 1000 fc outside x 2 skylights x 16 sq ft x glass 0.6, then the factors.
    const SkyCase cases[] = {
        {"well ratio 0.25, row 2; no zone: last CU row", 70, 100, 11, 30, 0, 0.90, 1, 0.52},
        {"walls of 50 %", 50, 100, 11, 30, 0, 0.84, 1, 0.50},
        {"walls of 30 %", 30, 100, 11, 30, 0, 0.79, 1, 0.44},
        {"walls of 65 %: second well column, first CU table", 65, 100, 11, 30, 0, 0.84, 1, 0.52},
        {"walls of 20 %: third CU column", 20, 100, 11, 30, 0, 0.79, 1, 0.40},
        {"translucent shade passes a quarter", 70, 25, 11, 30, 0, 0.90, 0.25, 0.52},
        {"no shade value leaves the shade out", 70, 0, 11, 30, 0, 0.90, 1, 0.52},
        {"flush skylight: no well loss", 70, 100, 10, 30, 0, 1.00, 1, 0.52},
        {"20 x 20 zone: cavity ratio 3.75, row 5", 70, 100, 11, 20, 20, 0.90, 1, 0.75},
        {"deep well past the table: last row", 70, 100, 40, 30, 0, 0.33, 1, 0.52},
        {"ceiling below the work plane: first CU row", 70, 100, 3, 20, 20, 0.90, 1, 1.19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g->WALLREFL = c.refl;
        g->TRANSDL = c.transdl;
        g->FLtoFL = c.flToFl;
        // FLtoCE is 2 only for the 3 ft case, which puts the ceiling below the work plane.
        // Otherwise it is 10, so FLtoFL 10 is flush and FLtoFL 40 is a 30 ft well.
        g->FLtoCE = c.flToFl == 3 ? 2 : 10;
        g->LENGTHSLZ = c.lengthZone;
        g->WIDTHSLZ = c.widthZone;
        EXPECT_NEAR(flux(), 1000.0 * 2 * 16 * 0.6 * c.well * c.shade * c.cu, 0.05);
    }
}

TEST_F(SkyDaylightTest, NoOpeningGivesNoDaylight) {
    // Zero width, head equal to sill, head below sill and negative width each give no opening.
    for (auto [w, head, sill] : {std::tuple{0.0f, 4.0f, 0.0f}, std::tuple{4.0f, 2.0f, 2.0f},
                                 std::tuple{4.0f, 1.0f, 2.0f}, std::tuple{-3.0f, 4.0f, 0.0f}}) {
        g->width(5) = w;
        g->head(5) = head;
        g->sill(5) = sill;
        EXPECT_EQ(flux(), 0.0f) << w << " " << head << " " << sill;
    }
}

// The area is written only when both SKYFLOOR and INTZONEX are positive, and then as the smaller
// of the two: 300 against 500, then 200 against 300.
TEST_F(SkyDaylightTest, DaylitAreaIsTheSmallerZoneAreaWhenBothAreGiven) {
    flux(-7);
    EXPECT_EQ(area_, -7.0f);
    g->SKYFLOOR = 500;
    flux(-7);
    EXPECT_EQ(area_, -7.0f);
    g->INTZONEX = 300;
    flux(-7);
    EXPECT_EQ(area_, 300.0f);
    g->SKYFLOOR = 200;
    flux(-7);
    EXPECT_EQ(area_, 200.0f);
}

struct BlindCase {
    float slat, refl, alt;
    int point;
    float vs, vg;
};

// The boundary pairs 37.5 / 37.6 and 52.5 / 52.6 give different factors, so these cases check
// which side of each edge a value falls on.
TEST_F(SkyDaylightTest, BlindFactorsByClass) {
    const BlindCase cases[] = {
        {45, 70, 30, 3, 0.0250f, 0.096f},
        {45, 70, 60, 3, 0.0199f, 0.096f},
        {45, 30, 30, 3, 0.0143f, 0.056f},
        {10, 30, 10, 1, 0.0554f, 0.108f},
        {60, 30, 45, 1, 0.0141f, 0.0063f},
        {37.5f, 50, 22.5f, 2, 0.0488f, 0.141f},
        {37.6f, 49.9f, 22.6f, 2, 0.0216f, 0.077f},
        {52.5f, 50, 37.5f, 1, 0.0394f, 0.141f},
        {52.6f, 50, 52.5f, 1, 0.0198f, 0.087f},
        {100, 70, 52.6f, 2, 0.0140f, 0.067f},  // no blind falls in the closed class
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("slat " + std::to_string(c.slat) + " refl " + std::to_string(c.refl) + " alt " +
                     std::to_string(c.alt) + " point " + std::to_string(c.point));
        EXPECT_FLOAT_EQ(VS(*g, c.slat, c.refl, c.alt, c.point), c.vs);
        EXPECT_FLOAT_EQ(VG(*g, c.slat, c.refl, c.point), c.vg);
    }
    // VG is 0 for reference point 4 here.
    EXPECT_FLOAT_EQ(VG(*g, 45, 70, 4), 0.0f);
}

// Point 4 gives the same VS as point 3 did for these slat, reflectance and altitude values, so
// higher points read the last column.
TEST_F(SkyDaylightTest, ReferencePointsOutsideTheTablesAreHeldWithin) {
    EXPECT_FLOAT_EQ(VS(*g, 45, 70, 60, 4), 0.0199f);
    // Point 0 still returns a table value rather than a zero or an error.
    EXPECT_FLOAT_EQ(VS(*g, 45, 70, 60, 0), 0.0313f);
    EXPECT_FLOAT_EQ(VG(*g, 45, 70, 0), 0.141f);
    EXPECT_FLOAT_EQ(VG(*g, 45, 70, 9), 0.0f);
}

}  // namespace
}  // namespace znk
