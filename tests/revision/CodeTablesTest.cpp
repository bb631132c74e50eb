/*
 * Checks the code-table helpers. `facingCode` bins a facing angle and tilt into face codes, and
 * `facingAngle` turns a code back into an angle from the building azimuth, empty for a code
 * outside 1 to 5 or not whole. `windowCode` matches U, SHGC and visible transmittance to a table
 * row, or 0 when none fits. `vintageGlazing` gives a zone's U and SHGC.
 */
#include <gtest/gtest.h>

#include "revision/CodeTables.hpp"

namespace znk::rev {
namespace {

TEST(FacingCode, AnglesAndTiltBinToTheFaceCodes) {
    struct Case {
        float facing, tilt;
        int code;
    };
    // Bin edges fall at 45, 135, 225 and 315, and negative angles wrap by 360. So -45 acts as 315
    // and gives 1, and -46 acts as 314 and gives 4. Tilts of 30 and 45 give the skylight code 5,
    // while 46 keeps the wall code.
    const Case cases[] = {
        {44, 90, 1},   {45, 90, 2},   {134.9f, 90, 2}, {135, 90, 3}, {224, 90, 3},  {225, 90, 4},  {314, 90, 4},
        {315, 90, 1},  {-44, 90, 1},  {-45, 90, 1},    {-46, 90, 4}, {-135, 90, 4}, {-136, 90, 3}, {-225, 90, 3},
        {-226, 90, 2}, {-315, 90, 2}, {-316, 90, 1},   {0, 30, 5},   {180, 45, 5},  {180, 46, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "facing " << c.facing << " tilt " << c.tilt);
        EXPECT_EQ(facingCode(c.facing, c.tilt), c.code);
    }
}

TEST(FacingCode, CodesGiveAnglesFromTheBuildingAzimuth) {
    // Faces step 90 degrees from the azimuth, so face 4 is 20 + 270 = 290, returned as -70; face 5
    // takes the azimuth itself.
    EXPECT_EQ(*facingAngle(1, 20), 20.0f);
    EXPECT_EQ(*facingAngle(2, 20), 110.0f);
    EXPECT_EQ(*facingAngle(3, 20), 200.0f);
    EXPECT_EQ(*facingAngle(4, 20), -70.0f);
    EXPECT_EQ(*facingAngle(5, 20), 20.0f);
    for (float bad : {0.0f, 6.0f, -1.0f, 1.5f}) EXPECT_FALSE(facingAngle(bad, 20)) << bad;
}

TEST(WindowCode, PropertiesGiveTheLastMatchingRow) {
    struct Case {
        float U, shgc, tvis;
        int code;
    };
    // A zero transmittance takes the door rows 48 or 49 by U, and a single property off a row,
    // such as 0.62 against 23's 0.63, gives 0.
    const Case cases[] = {
        {1.27f, 0.75f, 0.77f, 1},  {0.67f, 0.34f, 0.60f, 9},  {0.63f, 0.34f, 0.60f, 4},
        {0.40f, 0.40f, 0.63f, 23}, {0.22f, 0.21f, 0.44f, 31}, {0.36f, 0.25f, 0.42f, 41},
        {0.58f, 0.25f, 0.49f, 45}, {0.88f, 0.10f, 0.64f, 47},  // recognised by U and transmittance only
        {0.70f, 0.50f, 0.0f, 48},  {0.50f, 0.9f, 0.0f, 48},    // doors
        {1.45f, 0.5f, 0.0f, 49},   {0.40f, 0.40f, 0.62f, 0},   // one property off
        {0.81f, 0.61f, 0.65f, 0},                              // era-3 values are not a code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.U << " " << c.shgc << " " << c.tvis);
        EXPECT_EQ(windowCode(c.U, c.shgc, c.tvis), c.code);
    }
}

TEST(VintageGlazing, ZoneGivesUAndShgc) {
    struct Case {
        int zone;
        float U, shgc;
    };
    const Case cases[] = {{1, 0.57f, 0.67f}, {2, 0.57f, 0.4f},  {3, 0.67f, 0.67f}, {4, 0.67f, 0.4f},
                          {6, 0.67f, 0.67f}, {7, 0.67f, 0.4f},  {9, 0.67f, 0.4f},  {10, 0.57f, 0.4f},
                          {15, 0.57f, 0.4f}, {16, 0.55f, 0.67f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Each zone's visible transmittance is expected to equal its SHGC.
        Glazing gl = vintageGlazing(c.zone);
        EXPECT_EQ(gl.U, c.U);
        EXPECT_EQ(gl.shgc, c.shgc);
        EXPECT_EQ(gl.tvis, c.shgc);
    }
}

}  // namespace
}  // namespace znk::rev
