// What every generated design shares: the schemes it runs for, daylighting and
// lighting, and photovoltaic and solar-water systems back at their defaults.
#include <gtest/gtest.h>

#include <cmath>

#include "expert/GenerationSupport.hpp"

namespace znk {
namespace {

// Checks what EXPERT and the generation helpers leave on the shared state g once a house or small
// building is set up by the fixture. Schemes other than 1 and 2 must come back untouched.
// Generated schemes get a hot-water use set by floor area or by occupants. Photovoltaic and
// solar-water values are cleared and reset to defaults. Daylighting and lighting depend on the
// building kind and, for scheme 2, the year built.
class ExpertFrame : public test::GenerationFixture {};

TEST_F(ExpertFrame, OnlySchemesOneAndTwoAreGenerated) {
    // Schemes 0, 3 and 9 fall outside 1 and 2, so the values planted before EXPERT must come back
    // unchanged, showing no generation ran.
    for (int scheme : {0, 3, 9}) {
        SCOPED_TRACE(scheme);
        house(12);
        g->COPAC = 1.234f;
        g->sQty(1) = 7;
        g->idnum1 = scheme;
        EXPERT(*g);
        EXPECT_EQ(g->COPAC, 1.234f);
        EXPECT_EQ(g->sQty(1), 7.0f);
    }
}

TEST_F(ExpertFrame, HotWaterUseFollowsTheFloorAreaOrTheOccupants) {
    struct Case {
        const char* name;
        bool small;
        int ntype;
        float area, gallons;
    };
    // The 2500 and 3000 sq ft houses share 38.15, so a house's use stops growing past 2500 sq ft;
    // the office has 50 occupants, giving 0.18 x 24 x 50 = 216 gallons.
    const Case cases[] = {
        {"house of 2000 sq ft", false, 19, 2000, 34.8f},
        {"house of 2500 sq ft", false, 19, 2500, 38.15f},
        {"house of 3000 sq ft", false, 19, 3000, 38.15f},
        {"hotel of 10000 sq ft", true, 14, 10000, 88.4f},
        // 10 occupants per 1000 sq ft, 0.18 gallons each hour.
        {"office of 5000 sq ft", true, 7, 5000, 0.18f * 24 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.small) smallBuilding(c.ntype, 12, c.area);
        else house(12, c.area);
        generate(1);
        EXPECT_NEAR(g->sGPD(2), c.gallons, 1e-3f);
    }
}

TEST_F(ExpertFrame, GeneratedSchemesStartWithoutSolarSystems) {
    struct Case {
        bool small;
        int ntype;
        float setPoint;
    };
    const Case cases[] = {{false, 19, 0}, {true, 7, 135}, {true, 14, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ntype);
        if (c.small) smallBuilding(c.ntype, 12);
        else house(12);
        // A latitude of -33.5 leads to the expected tilt of 33.5 on both systems, so the tilt
        // takes the latitude's magnitude.
        g->slat = -33.5f;
        S(50, 1) = 12;
        g->nflag(41) = true;
        g->sQty(1) = 9;
        g->sQty(2) = 3;
        g->sPANEL(1) = 17;
        g->sTILT(2) = 5;
        g->sEF(2) = 0.9f;
        g->sWHmaker(2) = "Someone";
        // All 13 entries are seeded with 1 so the checks below prove each one is set back to 0.
        for (int m = 1; m <= 13; ++m) g->PVkwhMo(m) = g->EkwhMo(m) = g->EcostMo(m) = 1;
        generate(1);
        EXPECT_EQ(S(50, 1), 0.0f);
        EXPECT_FALSE(g->nflag(41));
        EXPECT_TRUE(g->nflag(54));
        for (int m = 1; m <= 13; ++m) {
            EXPECT_EQ(g->PVkwhMo(m), 0.0f);
            EXPECT_EQ(g->EkwhMo(m), 0.0f);
            EXPECT_EQ(g->EcostMo(m), 0.0f);
        }
        EXPECT_EQ(g->sQty(1), 0.0f);
        EXPECT_EQ(g->sQty(2), 0.0f);
        EXPECT_FLOAT_EQ(g->sTILT(1), 33.5f);
        EXPECT_FLOAT_EQ(g->sTILT(2), 33.5f);
        EXPECT_EQ(g->sPANEL(1), -1);  // the example module of the built-in defaults
        EXPECT_FLOAT_EQ(g->sEF(2), 0.67f);
        EXPECT_TRUE(g->sWHmaker(2) == " A.O.Smith Water Products Co.");
        EXPECT_EQ(g->sIndex, 2);
        // Set points by case: 0 for the house, 135 for the office, 130 for the hotel.
        EXPECT_FLOAT_EQ(g->sTset(2), c.setPoint);
    }
}

TEST_F(ExpertFrame, DaylightingAndLightingByEditionAndAge) {
    struct Case {
        const char* name;
        bool small;
        int ntype;
        float year2;  // scheme 2's year built; 0 generates scheme 1
        float percentdl, dillum;
    };
    const float office = 75.0f / 10.7639f;  // the office table value, taken as lux
    const Case cases[] = {
        {"house", false, 19, 0, 100, 2},
        {"office", true, 7, 0, 90, office},
        {"office built 2006", true, 7, 2006, 90, office},
        {"office built 1990", true, 7, 1990, 0, 1.5f * office},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.small) smallBuilding(c.ntype, 12);
        else house(12);
        // Both schemes get kind 2 and the same year, and scheme 2 is generated; the 1990 office
        // loses daylighting and takes 1.5 times the office illuminance, while the 2006 one keeps
        // the new values.
        if (c.year2 > 0) {
            S(6, 1) = S(6, 2) = 2;
            S(11, 1) = S(11, 2) = c.year2;
        }
        generate(c.year2 > 0 ? 2 : 1);
        // Without glass on any face daylight replaces nothing.
        float glass = 0;
        // Faces 1 to 5 are summed as glass; with none, percentdl must be 0 whatever the case
        // lists.
        for (int f = 1; f <= 5; ++f) glass += g->Area(f);
        EXPECT_FLOAT_EQ(g->percentdl, glass > 0 ? c.percentdl : 0.0f);
        EXPECT_FLOAT_EQ(g->dillum, c.dillum);
    }
}

}  // namespace
}  // namespace znk
