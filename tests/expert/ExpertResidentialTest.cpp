// The residential generator: the code-minimum house of scheme 1, the
// efficient house of scheme 2 by climate, and the existing house by year.
#include <gtest/gtest.h>

#include <cmath>

#include "revision/REVISION.hpp"
#include "expert/GenerationSupport.hpp"

namespace znk {
namespace {

// Code values of the residential table, typed from the code's zone columns.
struct ZoneCode {
    int zone;
    float seer, afue, ductR, fanWcfm;
    bool wholeHouseFan;
    float windowU, shgc;  // shgc 0: the code asks for none
};
const ZoneCode kZones[] = {
    {1, 13, 0.78f, 6, 0.58f, false, 0.32f, 0},
    {12, 13, 0.78f, 6, 0.58f, true, 0.32f, 0.25f},
    {15, 13, 0.78f, 8, 0.58f, true, 0.32f, 0.25f},
};

// The glazed lines (doors have no transmittance) of the current window list.
template <class F>
int forWindows(RunState& g, F check) {
    int n = 0;
    for (int k = 1; k <= 25; ++k) {
        if (g.QTY(k) <= 0 || g.Trans(k) <= 0) continue;
        ++n;
        check(k);
    }
    return n;
}

class ExpertResidential : public test::GenerationFixture {};

TEST_F(ExpertResidential, CodeMinimumHouseCarriesItsZonesCodeValuesIntoTheRecord) {
    for (const ZoneCode& c : kZones) {
        SCOPED_TRACE(c.zone);
        house(c.zone);
        generate(1);
        // Windows at the code's U-factor and SHGC; where the code sets no
        // SHGC, a clear double pane (0.46, transmittance 0.57).
        const int windows = forWindows(*g, [&](int k) {
            EXPECT_FLOAT_EQ(g->Uwindo(k), c.windowU) << k;
            EXPECT_FLOAT_EQ(g->Scoef(k), c.shgc > 0 ? c.shgc : 0.46f) << k;
        });
        EXPECT_GE(windows, 4);
        REVISION(*g, 3);

        EXPECT_FLOAT_EQ(g->COPAC, c.seer / 3.412f);
        EXPECT_FLOAT_EQ(g->COPHT, c.afue);
        EXPECT_FLOAT_EQ(g->DuctInsul, c.ductR);
        EXPECT_FLOAT_EQ(g->wCFMhvac, c.fanWcfm);
        EXPECT_EQ(g->nhvacs, 3.0f);
        // The record names the code equipment by its codes.
        EXPECT_EQ(S(18, 1), 3.0f);
        EXPECT_EQ(S(20, 1), 3.0f);
        // Construction case 500: light-weight walls on a raised wood floor.
        EXPECT_EQ(S(31, 1), 10.0f);
        EXPECT_EQ(S(33, 1), 2.0f);
        EXPECT_EQ(S(49, 1), 2.0f);
        EXPECT_EQ(S(30, 1), 5.0f);
        EXPECT_EQ(S(17, 1), 2.0f);
        EXPECT_TRUE(g->massmat(1, 1) == "WOOD");
        EXPECT_FLOAT_EQ(g->dnst(1), 45);
        // Tightness: leakage code 6, SLA 2.5; a whole-house fan only where the code asks.
        EXPECT_EQ(S(24, 1), 6.0f);
        EXPECT_FLOAT_EQ(g->SLA, 2.5f);
        EXPECT_EQ(S(25, 1), c.wholeHouseFan ? 5.0f : 1.0f);
        EXPECT_FLOAT_EQ(g->AChMAX, c.wholeHouseFan ? 90.0f / 9.0f : 0.0f);
        // Occupants: 2000 sq ft at 550 sq ft per person; outdoor air 0.01 cfm/sq ft and 7.5 per person.
        const float people = 2000.0f / 550.0f;
        EXPECT_FLOAT_EQ(g->people, people);
        EXPECT_FLOAT_EQ(g->FACFM, 20.0f + 7.5f * people);
        EXPECT_FLOAT_EQ(g->PEAK, 3.412f * 0.15f + 3.412f * 0.1875f + 230.0f / 550.0f);
        EXPECT_EQ(g->COMHI, 75.0f);
        EXPECT_EQ(g->SETBKU, 53.0f);
        EXPECT_TRUE(g->nflag(8));
        EXPECT_TRUE(std::isfinite(g->Uval(6)) && g->Uval(6) > 0.0f);
    }
}

TEST_F(ExpertResidential, EfficientHouseIsTighterWithHeavierWallsAndTheSameCodeEquipment) {
    for (const ZoneCode& c : kZones) {
        SCOPED_TRACE(c.zone);
        house(c.zone);
        generate(1);
        const float wallU1 = g->Uval(6), sla1 = g->SLA, copac1 = g->COPAC, copht1 = g->COPHT;
        const float duct1 = g->DuctInsul;
        generate(2);
        EXPECT_FALSE(g->nflag(8));
        // Efficient windows (code 29): U no worse than the code's, a clear
        // pane that lets the winter sun in, and a sunshade over the south glass.
        forWindows(*g, [&](int k) {
            EXPECT_LE(g->Uwindo(k), c.windowU) << k;
            EXPECT_FLOAT_EQ(g->Scoef(k), 0.46f) << k;
        });
        EXPECT_GT(g->OHANGD(1), 0.0f);
        // Case 510 in a mild climate: 2x6 walls, light-weight concrete on the raised floor.
        EXPECT_EQ(S(31, 2), 14.0f);
        EXPECT_EQ(S(33, 2), 5.0f);
        EXPECT_TRUE(g->massmat(1, 1) == "LT.W" && g->massmat(2, 1) == "T.CO");
        EXPECT_LT(g->Uval(6), wallU1);
        EXPECT_FLOAT_EQ(g->SLA, 1.5f);
        EXPECT_LT(g->SLA, sla1);
        EXPECT_EQ(S(24, 2), 8.0f);
        EXPECT_EQ(S(25, 2), 6.0f);  // large whole-house fan
        // Its air changes are those a record of code 6 stands for in a house,
        // 90 over the storey height (9 ft), so the stored design is this one.
        EXPECT_FLOAT_EQ(g->AChMAX, 10.0f);
        EXPECT_FLOAT_EQ(g->wCFMvent, 0.09f);
        // The residential efficient design keeps the code's equipment.
        EXPECT_EQ(g->COPAC, copac1);
        EXPECT_EQ(g->COPHT, copht1);
        EXPECT_EQ(g->DuctInsul, duct1);
        REVISION(*g, 3);
        EXPECT_EQ(S(18, 2), 3.0f);
        EXPECT_EQ(S(20, 2), 3.0f);
    }
}

TEST_F(ExpertResidential, TheClimateChoosesTheEfficientConstruction) {
    struct Case {
        const char* name;
        float hotHi, hotLo;  // one month
        float coldLo;        // another month's minimum (maximum 50)
        float wall31, floor33, under49;
        bool freezing;
    };
    const Case cases[] = {
        {"hot desert month: high mass", 100, 60, 45, 6, 6, 5, false},
        {"warm month with a wide range: medium mass", 80, 62, 45, 14, 6, 5, false},
        {"mild: light weight", 70, 60, 45, 14, 5, 2, false},
        {"high mass where it freezes: raised floor", 100, 60, 27, 6, 5, 2, true},
        {"medium mass where it freezes: raised floor", 80, 62, 27, 14, 4, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        house(12);
        generate(1);
        climate(60, 50);
        g->Tmax(7) = c.hotHi;
        g->tmin(7) = c.hotLo;
        g->Tmax(1) = 50;
        g->tmin(1) = c.coldLo;
        generate(2);
        EXPECT_EQ(S(31, 2), c.wall31);
        EXPECT_EQ(S(33, 2), c.floor33);
        EXPECT_EQ(S(49, 2), c.under49);
        EXPECT_EQ(bool(g->nflag(74)), c.freezing);
        if (c.wall31 == 6.0f) {
            // The window list is built before the climate tests of this run,
            // so windows that keep the sun out (code 24) come with the next generation.
            generate(2);
            forWindows(*g, [&](int k) {
                EXPECT_FLOAT_EQ(g->Uwindo(k), 0.30f) << k;
                EXPECT_FLOAT_EQ(g->Scoef(k), 0.25f) << k;
            });
        }
        if (c.floor33 == 6.0f) {
            EXPECT_FLOAT_EQ(g->Area(12), 2 * (g->ewdim + g->nsdim));
            EXPECT_EQ(g->Area(11), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(g->Area(11), g->RAx);
        }
    }
}

TEST_F(ExpertResidential, MonthsAtTheEdgeOfTheMassTests) {
    struct Case {
        float hi, lo;
        float wall31, floor33;  // 540 (medium mass) or 510 (none)
    };
    const Case cases[] = {{58, 32, 14, 6}, {58.5f, 32.5f, 14, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hi);
        house(12);
        generate(1);
        climate(60, 52);
        g->Tmax(3) = c.hi;
        g->tmin(3) = c.lo;
        generate(2);
        EXPECT_EQ(S(33, 2), c.floor33);
    }
}

TEST_F(ExpertResidential, CodeMinimumLeavesTheClimateFlagsAlone) {
    house(12);
    climate(100, 20);
    g->nflag(74) = false;
    g->nflag(75) = false;
    g->nflag(76) = true;
    generate(1);
    EXPECT_FALSE(g->nflag(74));
    EXPECT_FALSE(g->nflag(75));
    EXPECT_TRUE(g->nflag(76));
    EXPECT_EQ(S(31, 1), 10.0f);
}

TEST_F(ExpertResidential, RoofCodeAndSlopeFollowTheZoneAndLatitude) {
    struct Case {
        int zone;
        float roof, latitude;
        float roofAfter, slope;
    };
    const Case cases[] = {
        {12, 3, 34, 3, 0},   // low-slope reflectance 0.1 < 0.6: the default flat roof stays
        {15, 3, 34, 2, 0},   // 0.63: a cool flat roof
        {12, 0, 34, 4, 29},  // any other roof: light-weight tile, cool where the steep value is 0.1 or more
        {12, 7, 10, 4, 10}, {12, 7, 50, 4, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone * 1000 + c.latitude);
        house(c.zone, 2000, c.latitude);
        S(32, 1) = c.roof;
        generate(1);
        EXPECT_EQ(S(32, 1), c.roofAfter);
        EXPECT_FLOAT_EQ(g->rSlope, c.slope);
    }
}

TEST_F(ExpertResidential, MultifamilyInCaliforniaLeaksMoreAtFiftyPascals) {
    struct Case {
        float type7;
        bool california;
        float ach50;
    };
    const Case cases[] = {{4, true, 7}, {1, true, 5}, {4, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type7 * 10 + c.california);
        house(12);
        S(7, 1) = c.type7;
        g->ntype = c.type7 == 4 ? 17 : 19;
        g->nflag(58) = c.california;
        generate(1);
        EXPECT_FLOAT_EQ(g->ACH50, c.ach50);
        EXPECT_FLOAT_EQ(g->SLA, 2.5f);
        EXPECT_EQ(g->FuelType, c.california ? 0.0f : 1.0f);
    }
}

TEST_F(ExpertResidential, SchemeTwoFollowsSchemeOnesKindAndYear) {
    house(12);
    S(6, 1) = 2;
    S(11, 1) = 1990;
    S(6, 2) = 1;
    S(11, 2) = 0;
    generate(1);
    EXPECT_EQ(S(6, 2), 2.0f);
    EXPECT_EQ(S(11, 2), 1990.0f);
    EXPECT_EQ(S(11, 1), 1990.0f);  // the house's real year stays in scheme 1
    S(11, 1) = 50;
    generate(1);
    EXPECT_EQ(S(11, 1), 2013.0f);
    EXPECT_EQ(S(11, 2), 2013.0f);
}

// Scheme 2 of an existing house, by the year it was built.
TEST_F(ExpertResidential, ExistingHouseIsBuiltAsHousesOfItsYearWere) {
    struct Case {
        float year;
        float roofU, wallU, wall31, floorU, ductR, leak, copht, heat18, seer, whef;
        bool oldBarrier;
    };
    const float zoneDuctR = 6, zoneRefl = 0.1f, zoneEmit = 0.75f;  // zone 12
    const Case cases[] = {
        {1977, 0.079f, 0.356f, -1, 0.099f, 2.1f, 14, 0.75f, -2, 8.0f, 0.525f, true},
        {1978, 0.049f, 0.11f, -2, 0.099f, 2.1f, 14, 0.78f, -3, 8.0f, 0.525f, true},
        {1990, 0.049f, 0.11f, -2, 0.099f, 2.1f, 14, 0.78f, -3, 8.9f, 0.525f, true},
        {2000, 0.049f, 0.102f, -2, 0.046f, 4.2f, 14, 0.78f, -3, 9.7f, 0.575f, true},
        {2010, 0.049f, 0.102f, -2, 0.046f, zoneDuctR, 11, 0.78f, -3, 13, 0.575f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        house(12);
        S(6, 1) = 2;
        S(11, 1) = c.year;
        generate(1);
        S(32, 1) = 10;
        S(35, 2) = 3;
        g->nflag(85) = true;
        g->rSlope = 0;
        generate(2);
        EXPECT_FALSE(g->nflag(9));
        EXPECT_FLOAT_EQ(g->Uval(10), c.roofU);
        for (int item = 6; item <= 9; ++item) EXPECT_FLOAT_EQ(g->Uval(item), c.wallU) << item;
        EXPECT_EQ(S(31, 2), c.wall31);
        EXPECT_FLOAT_EQ(g->Uval(11), c.floorU);
        EXPECT_EQ(S(33, 2), -3.0f);
        EXPECT_FLOAT_EQ(g->DuctInsul, c.ductR);
        EXPECT_FLOAT_EQ(g->DuctLeakPct, c.leak);
        EXPECT_EQ(S(24, 2), -2.0f);
        EXPECT_FLOAT_EQ(g->SLA, 4.9f);
        EXPECT_FLOAT_EQ(g->ACH50, 9.8f);
        EXPECT_FLOAT_EQ(g->COPHT, c.copht);
        EXPECT_EQ(S(18, 2), c.heat18);
        EXPECT_EQ(g->COPAC, c.seer / 3.412f);
        EXPECT_EQ(S(20, 2), -2.0f);
        EXPECT_FLOAT_EQ(g->WHef, c.whef);
        EXPECT_FLOAT_EQ(g->sEF(2), c.whef);  // the existing heater survives the solar-water reset
        EXPECT_EQ(S(30, 2), 4.0f);
        EXPECT_EQ(S(32, 2), -11.0f);  // heavy cool tile, as the default tile of its time
        const bool code = c.year >= 2006;
        EXPECT_FLOAT_EQ(g->absorb(10), code ? 1 - zoneRefl : 0.9f);
        EXPECT_FLOAT_EQ(g->Remitt, code ? zoneEmit : 0.75f);
        EXPECT_EQ(S(35, 2), c.oldBarrier ? 5.0f : 3.0f);
        EXPECT_EQ(bool(g->nflag(85)), !c.oldBarrier);
    }
}

TEST_F(ExpertResidential, VintageRoofCodesMapToTheirDefaultRoofs) {
    const float pairs[][2] = {{2, -3}, {4, -6}, {5, -7}, {10, -11}, {3, -3}, {8, -8}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p[0]);
        house(12);
        S(6, 1) = 2;
        S(11, 1) = 1990;
        S(32, 1) = p[0];
        generate(2);
        EXPECT_EQ(S(32, 2), p[1]);
    }
}

TEST_F(ExpertResidential, MassPlatesHoldTheFloorAreaAndTheZonesSetTheInteriorWalls) {
    // The existing house keeps the generator's provisional light-weight mass
    // (the envelope routine, which would rebuild it, does not run there).
    house(12, 1000);
    S(6, 1) = 2;
    S(11, 1) = 1990;
    generate(1);
    generate(2);
    const float F = std::sqrt(1000.0f / (g->ewdim * g->nsdim));
    EXPECT_FLOAT_EQ(g->lnth(1), g->ewdim * F);
    EXPECT_FLOAT_EQ(g->wdth(1), g->nsdim * F);
    EXPECT_FLOAT_EQ(g->lnth(1) * g->wdth(1), 1000.0f);
    EXPECT_FLOAT_EQ(g->wdth(2), 8.0f);
    // Zones of 200 sq ft: one interior wall along every 14.14 ft of each side.
    const float D = std::sqrt(200.0f);
    EXPECT_FLOAT_EQ(g->nelmnt(2), 0.998f + 2 * (g->nsdim / D) + 2 * (g->ewdim / D));
    EXPECT_EQ(g->nelmnt(1), 1.0f);
    EXPECT_EQ(g->nelmnt(3), 1.0f);
    EXPECT_EQ(g->nelmnt(4), 0.0f);
    EXPECT_TRUE(g->massmat(1, 1) == "WOOD" && g->massmat(2, 1) == "");
    EXPECT_TRUE(g->massmat(1, 2) == "DRYW" && g->massmat(2, 2) == "ALL");
    EXPECT_TRUE(g->massmat(1, 4) == "" && g->massmat(2, 4) == "");
    EXPECT_FLOAT_EQ(g->thck(2), 0.63f);
    EXPECT_FLOAT_EQ(g->dnst(1), 44);
    // A small house: zones of half its floor area.
    house(12, 300);
    S(6, 1) = 2;
    S(11, 1) = 1990;
    generate(1);
    generate(2);
    const float d = std::sqrt(150.0f);
    EXPECT_FLOAT_EQ(g->nelmnt(2), 0.998f + 2 * (g->nsdim / d) + 2 * (g->ewdim / d));
}

TEST_F(ExpertResidential, ATableWithoutOccupantsGivesNoPeopleRatherThanInfinity) {
    house(12);
    g->Dvalue(2, 19) = 0;
    generate(1);
    EXPECT_EQ(g->people, 0.0f);
    EXPECT_TRUE(std::isfinite(g->PEAK));
    EXPECT_TRUE(std::isfinite(g->FACFM));
}

}  // namespace
}  // namespace znk
