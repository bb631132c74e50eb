// The small-building generator: the 2013 code building of scheme 1, the
// efficient or existing building of scheme 2, the construction by type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "revision/REVISION.hpp"
#include "expert/GenerationSupport.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

// Code values of the non-residential table for an office, typed from the
// code's zone columns: SEER, AFUE, duct R, fan W/cfm, roof reflectance and emittance.
struct ZoneCode {
    int zone;
    float seer, afue, ductR, fanWcfm, refl, emit;
};
const ZoneCode kZones[] = {
    {1, 13, 0.78f, 6.3f, 0.8f, 0.63f, 0.75f},
    {12, 13, 0.78f, 6.3f, 0.8f, 0.63f, 0.75f},
    {15, 13, 0.78f, 6.3f, 0.8f, 0.63f, 0.75f},
};

class ExpertSmallBuilding : public test::GenerationFixture {};

TEST_F(ExpertSmallBuilding, CodeOfficeCarriesItsZonesCodeValuesAndTheEfficientOneBeatsThem) {
    for (const ZoneCode& c : kZones) {
        SCOPED_TRACE(c.zone);
        smallBuilding(7, c.zone);
        generate(1);
        EXPECT_EQ(g->Era, 4);
        // The current code's type-2 window: U 0.46, SHGC 0.22, transmittance 0.32.
        int windows = 0;
        for (int k = 1; k <= 25; ++k) {
            if (g->QTY(k) <= 0 || g->Trans(k) <= 0) continue;
            ++windows;
            EXPECT_FLOAT_EQ(g->Uwindo(k), 0.46f) << k;
            EXPECT_FLOAT_EQ(g->Scoef(k), 0.22f) << k;
        }
        EXPECT_GE(windows, 2);
        REVISION(*g, 3);
        EXPECT_FLOAT_EQ(g->COPAC, c.seer / 3.412f);
        EXPECT_FLOAT_EQ(g->COPHT, c.afue);
        EXPECT_FLOAT_EQ(g->DuctInsul, c.ductR);
        EXPECT_FLOAT_EQ(g->wCFMhvac, c.fanWcfm);
        EXPECT_FLOAT_EQ(g->absorb(10), 1 - c.refl);
        EXPECT_FLOAT_EQ(g->Remitt, c.emit);
        EXPECT_EQ(S(18, 1), 3.0f);
        EXPECT_EQ(S(20, 1), 3.0f);
        EXPECT_EQ(S(30, 1), 5.0f);
        EXPECT_EQ(S(31, 1), 27.0f);  // case 820: wood walls on a slab, cool flat roof
        EXPECT_EQ(S(32, 1), 2.0f);
        EXPECT_EQ(S(33, 1), 7.0f);
        EXPECT_EQ(S(49, 1), 5.0f);
        const float roofU1 = g->Uval(10), wallU1 = g->Uval(6);
        const float hvacW1 = g->wCFMhvac, ventW1 = g->wCFMvent;

        generate(2);
        REVISION(*g, 3);
        EXPECT_FLOAT_EQ(g->COPAC, 15 / 3.412f);
        EXPECT_FLOAT_EQ(g->COPHT, 0.9f);
        EXPECT_GT(g->COPAC, c.seer / 3.412f);
        EXPECT_GT(g->COPHT, c.afue);
        EXPECT_LT(g->wCFMhvac, hvacW1);
        EXPECT_LT(g->wCFMvent, ventW1);
        EXPECT_EQ(S(18, 2), 4.0f);
        EXPECT_EQ(S(20, 2), 4.0f);
        EXPECT_EQ(S(30, 2), 7.0f);  // more insulation
        EXPECT_LT(g->Uval(10), roofU1);
        EXPECT_LE(g->Uval(6), wallU1);
        EXPECT_EQ(S(25, 2), 6.0f);
        EXPECT_FLOAT_EQ(g->AChMAX, 20);
    }
}

// A generated design is the description's, not the plan or the air changes
// the scheme held before: the mass plates are laid on the plan the generator
// sizes, and the ventilation code 1 it writes brings no natural-ventilation
// air changes, as decoding that code gives.
TEST_F(ExpertSmallBuilding, DesignDoesNotFollowThePlanHeldBefore) {
    float lnth2 = 0, nelmnt2 = 0, surface = 0;
    for (float before : {40.0f, 120.0f}) {
        SCOPED_TRACE(before);
        g = freshState();
        smallBuilding(7, 12, 8000);
        g->ewdim = before;
        g->nsdim = before / 2;
        g->AChMAX = 6;
        generate(1);
        EXPECT_EQ(g->AChMAX, 0.0f);
        // No natural-ventilation fan, and the fan power of the air the
        // design moves its own: a code fixed by the design, which decoding keeps.
        EXPECT_EQ(S(25, 1), -1.0f);
        EXPECT_EQ(g->wCFMvent, 0.14f);
        // The wall plate runs along the sized plan's east-west side, scaled to the storey's area.
        const float F = std::sqrt((g->AreaT / g->floors) / (g->ewdim * g->nsdim));
        EXPECT_FLOAT_EQ(g->lnth(2), g->ewdim * F);
        if (before == 40.0f) {
            lnth2 = g->lnth(2);
            nelmnt2 = g->nelmnt(2);
            surface = g->lnth(1) * g->wdth(1);
        } else {
            EXPECT_EQ(g->lnth(2), lnth2);
            EXPECT_EQ(g->nelmnt(2), nelmnt2);
            EXPECT_EQ(g->lnth(1) * g->wdth(1), surface);
        }
    }
}

TEST_F(ExpertSmallBuilding, OfficeLoadsComeFromTheBuildingTypeTable) {
    smallBuilding(7, 12, 10000);
    generate(1);
    // 10 occupants per 1000 sq ft, 250 and 200 Btu/h each, 1.5 W/sq ft plugs,
    // 0.75 W/sq ft lights, 0.15 cfm/sq ft of outdoor air, 11.5 ft ceilings.
    EXPECT_FLOAT_EQ(g->people, 100);
    EXPECT_FLOAT_EQ(g->PBTUH, 250);
    EXPECT_FLOAT_EQ(g->PBTUHL, 200);
    EXPECT_FLOAT_EQ(g->LIGHTS, 0.75f);
    EXPECT_FLOAT_EQ(g->FACFM, 1500);
    EXPECT_FLOAT_EQ(g->FLtoCE, 11.5f);
    EXPECT_FLOAT_EQ(g->PEAK, 3.412f * 0.75f + 3.412f * 1.5f + 250.0f / 100.0f);
    EXPECT_EQ(g->COMHI, 76.0f);
    EXPECT_EQ(g->COMLOW, 70.0f);
    EXPECT_EQ(g->SETBKU, 60.0f);
    EXPECT_EQ(g->SETUPU, 86.0f);
}

TEST_F(ExpertSmallBuilding, ConstructionByBuildingType) {
    struct Case {
        int ntype;
        float wall31, floor33, under49, roof32;
        const char* interiorWalls;  // the envelope routine rebuilds only the floor and ceiling plates
        float wallThickness;
    };
    const Case cases[] = {
        {4, 27, 7, 5, 2, "DRYW", 0.625f},  // store: 820
        {11, 25, 8, 2, 2, "CONC", 5},      // warehouse: 840
        {1, 23, 6, 5, 2, "CONC", 3},       // theater: 830
        {12, 23, 6, 5, 2, "CONC", 3},      // school: 830
        {5, 22, 9, 2, 3, "DRYW", 0.625f},  // data center: no case of its own (810) keeps the scheme's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ntype);
        smallBuilding(c.ntype, 12);
        S(31, 1) = 22;
        S(33, 1) = 9;
        S(49, 1) = 2;
        S(32, 1) = 3;
        generate(1);
        EXPECT_EQ(S(31, 1), c.wall31);
        EXPECT_EQ(S(33, 1), c.floor33);
        EXPECT_EQ(S(49, 1), c.under49);
        EXPECT_EQ(S(32, 1), c.roof32);
        EXPECT_TRUE(g->massmat(1, 2) == c.interiorWalls);
        EXPECT_FLOAT_EQ(g->thck(2), c.wallThickness);
    }
}

TEST_F(ExpertSmallBuilding, WarehouseHasHeavyMassWalls) {
    smallBuilding(11, 12, 20000);
    generate(1);
    EXPECT_EQ(g->Wtype, 1);  // vertical fixed glazing
    for (int item = 6; item <= 9; ++item) EXPECT_FLOAT_EQ(g->Uval(item), g->CECnr(38, 12)) << item;
    EXPECT_FLOAT_EQ(g->nelmnt(2), 2 * g->floors);  // two concrete walls a floor
}

TEST_F(ExpertSmallBuilding, ATypeWithoutLoadsOrCaseIsTracedAndStaysFinite) {
    smallBuilding(5, 12);
    g->nflag(90) = true;
    generate(1);
    EXPECT_EQ(g->people, 0.0f);
    EXPECT_EQ(g->PAREA, 0.0f);
    EXPECT_EQ(g->PEAK, 0.0f);
    EXPECT_TRUE(std::isfinite(g->AirChg));
    const std::string trace = test::readFile(dir / "zntrace1.txt");
    EXPECT_NE(trace.find("ERROR: Ntype not defined so use Low Mass"), std::string::npos);
}

TEST_F(ExpertSmallBuilding, UnitsAboveOrBelowAreRoundedHalvesAwayFromZero) {
    const float cases[][2] = {{2.5f, 3}, {-2.5f, -3}, {2.4f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        smallBuilding(7, 12);
        S(10, 1) = c[0];
        S(34, 1) = 3;
        generate(1);
        EXPECT_EQ(S(10, 1), c[1]);
        EXPECT_EQ(S(34, 1), 0.0f);
    }
}

TEST_F(ExpertSmallBuilding, YearBookkeepingBetweenTheSchemes) {
    struct Case {
        const char* name;
        int scheme;
        float kind1, year1, year2;
        float year1After, year2After;
        bool efficient;
    };
    const Case cases[] = {
        {"new, no year", 1, 1, 0, 0, 2013, 2013, true},
        {"new, 2020", 1, 1, 2020, 0, 2013, 2013, true},
        {"existing 1990 entered in scheme 1", 1, 2, 1990, 0, 2013, 1990, false},
        {"existing, year already in scheme 2", 1, 2, 2013, 1985, 2013, 1985, false},
        {"scheme 2 of an existing 1990 building", 2, 2, 2013, 1990, 2013, 1990, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smallBuilding(7, 12);
        S(6, 1) = c.kind1;
        S(11, 1) = c.year1;
        S(11, 2) = c.year2;
        S(6, 2) = 1;
        g->idnum1 = c.scheme;
        g->nflag(8) = c.scheme == 1;
        g->nflag(9) = true;
        EXPERT(*g);
        EXPECT_EQ(S(11, 1), c.year1After);
        EXPECT_EQ(S(11, 2), c.year2After);
        EXPECT_EQ(bool(g->nflag(9)), c.efficient);
        if (c.scheme == 2) {
            EXPECT_EQ(S(6, 2), c.kind1);
        }
    }
}

TEST_F(ExpertSmallBuilding, ExistingBuildingIsBuiltAsBuildingsOfItsYearWere) {
    struct Case {
        float year;
        int era;
        float leak24, sla, ductR, ductLeak, copht, seer, whef;
    };
    const Case cases[] = {
        {1970, 1, -1, 6, 2.1f, 14, 0.75f, 8.0f, 0.525f},
        {1990, 3, -2, 4.9f, 2.1f, 14, 0.78f, 8.9f, 0.525f},
        {2004, 3, -2, 4.9f, 4.2f, 11, 0.78f, 9.7f, 0.575f},
        {2006, 3, -6, 2.5f, 6, 11, 0.78f, 13, 0.575f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        smallBuilding(7, 12);
        S(6, 1) = 2;
        S(11, 1) = c.year;
        generate(1);
        EXPECT_EQ(S(11, 2), c.year);
        generate(2);
        EXPECT_FALSE(g->nflag(9));
        EXPECT_EQ(g->Era, c.era);
        EXPECT_EQ(S(24, 2), c.leak24);
        EXPECT_FLOAT_EQ(g->SLA, c.sla);
        EXPECT_FLOAT_EQ(g->ACH50, 2 * c.sla);
        EXPECT_FLOAT_EQ(g->DuctInsul, c.ductR);
        EXPECT_FLOAT_EQ(g->DuctLeakPct, c.ductLeak);
        EXPECT_FLOAT_EQ(g->COPHT, c.copht);
        EXPECT_EQ(S(18, 2), -2.0f);
        EXPECT_EQ(g->COPAC, c.seer / 3.412f);
        EXPECT_EQ(S(20, 2), -2.0f);
        EXPECT_FLOAT_EQ(g->WHef, c.whef);
        EXPECT_FLOAT_EQ(g->sEF(2), c.whef);
        EXPECT_EQ(S(31, 2), -27.0f);
        EXPECT_EQ(S(25, 2), 1.0f);
    }
}

}  // namespace
}  // namespace znk
