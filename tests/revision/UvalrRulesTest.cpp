// The rules of the residential envelope around the constructions: radiant
// barrier, year built, roof slope, the window check and the mass slots.
#include <gtest/gtest.h>

#include "revision/EnvelopeSupport.hpp"
#include "revision/UVALR.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class UvalrRules : public test::KernelFixture {
protected:
    void house(int scheme, int zone = 12) { test::residentialHouse(*g, scheme, zone); }
    float& row(int r) { return g->Strategy(r, g->idnum1); }
};

TEST_F(UvalrRules, RadiantBarrierOfTheGeneratedSchemes) {
    struct Case {
        int zone;
        float roof;
        float S35;
        bool required;
        float AtticR;
    };
    // Zone 12 requires a barrier, zone 1 does not; a roof code 1 (upstairs
    // neighbour) turns 3 into 2 and 5 into 1, which have no attic.
    for (const Case& c :
         {Case{12, 6, 3, true, 6.5f}, Case{12, 1, 2, true, 0}, Case{1, 6, 5, false, 1.9f}, Case{1, 1, 1, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.zone) + " roof " + std::to_string(c.roof));
        g = freshState();
        house(2, c.zone);
        g->nflag(9) = true;
        row(32) = c.roof;
        UVALR(*g);
        EXPECT_EQ(row(35), c.S35);
        EXPECT_EQ(bool(g->nflag(85)), c.required);
        EXPECT_EQ(g->AtticR, c.AtticR);
    }
    // Roof 6 with the barrier: cavity 1.06 + R-38, the attic R kept apart for the hourly model.
    g = freshState();
    house(2, 12);
    g->nflag(9) = true;
    row(32) = 6;
    UVALR(*g);
    EXPECT_FLOAT_EQ(g->RcavityC, 1.06f + 38);
    EXPECT_FLOAT_EQ(g->RframingC, 1.06f + 15.33f);
    EXPECT_FLOAT_EQ(g->RshelRoof, 1.39f);
    // Other schemes keep the flag and code they have.
    g = freshState();
    house(3, 12);
    g->nflag(9) = true;
    g->nflag(85) = false;
    row(35) = -4;
    UVALR(*g);
    EXPECT_EQ(row(35), 4);
    EXPECT_FALSE(g->nflag(85));
    EXPECT_EQ(g->AtticR, 1.9f);
}

TEST_F(UvalrRules, OlderBuildingWithCodeInsulationRecomputesItsConstructions) {
    house(3, 12);
    row(11) = 1970;
    row(30) = -5;
    row(31) = -6;
    row(32) = -3;
    row(33) = -2;
    g->Uval(6) = 0.5f;
    UVALR(*g);
    EXPECT_EQ(row(31), 6);
    EXPECT_EQ(row(32), 3);
    EXPECT_EQ(row(33), 2);
    // Wall 6 at a negative insulation code takes its base U.
    EXPECT_FLOAT_EQ(g->Uval(6), 0.113f);
    // The same record as scheme 1 is the code year whatever row 11 says: nothing made absolute.
    g = freshState();
    house(1, 12);
    row(11) = 1970;
    row(30) = -5;
    row(31) = -6;
    g->Uval(6) = 0.5f;
    UVALR(*g);
    EXPECT_EQ(row(31), -6);
    EXPECT_EQ(g->Uval(6), 0.5f);
}

TEST_F(UvalrRules, RoofSlopeFromTheLatitude) {
    // Zone 12: flat-roof reflectance 0.1, sloped 0.2.
    struct Case {
        float slat, rSlopeBefore, roof, rSlope, absorb;
    };
    for (const Case& c : {Case{34, 0, 6, 34 - 5, 1 - 0.2f}, Case{12, 0, 6, 10, 1 - 0.2f}, Case{50, 0, 6, 40, 1 - 0.2f},
                          Case{-34, 0, 4, 29, 1 - 0.2f}, Case{34, 22, 6, 22, 1 - 0.2f}, Case{34, 22, 3, 0, 1 - 0.1f}}) {
        SCOPED_TRACE(c.slat);
        g = freshState();
        house(2, 12);
        g->slat = c.slat;
        g->rSlope = c.rSlopeBefore;
        row(32) = c.roof;
        UVALR(*g);
        EXPECT_FLOAT_EQ(g->rSlope, c.rSlope);
        EXPECT_FLOAT_EQ(g->absorb(10), c.absorb);
    }
}

TEST_F(UvalrRules, WindowCheckMarksDifferingWindows) {
    struct Line {
        float qty, trans, u, sc;
    };
    struct Case {
        std::vector<Line> lines;
        float marker;
    };
    const std::vector<Case> cases = {
        {{{1, 0.7f, 0.5f, 0.6f}, {1, 0.7f, 0.5f, 0.6f}, {1, 0.5f, 0.5f, 0.6f}}, -1},
        {{{1, 0.7f, 0.5f, 0.6f}, {1, 0, 0.7f, 0}, {1, 0.7f, 0.5f, 0.6f}}, 5},  // a door between two equal windows
        {{{1, 0.7f, 0.5f, 0.6f}, {1, 0.7f, 0.4f, 0.6f}}, -1},
        {{{1, 0.7f, 0.5f, 0.6f}, {1, 0.7f, 0.5f, 0.3f}}, -1},
        {{{1, 0.7f, 0.5f, 0.6f}, {0, 0.2f, 0.9f, 0.1f}}, 5},  // a line without quantity
    };
    for (const Case& c : cases) {
        g = freshState();
        house(2, 12);
        row(60) = 5;
        for (int k = 1; k <= 25; ++k) g->QTY(k) = 0;
        int k = 1;
        for (const Line& l : c.lines) {
            g->QTY(k) = l.qty;
            g->Trans(k) = l.trans;
            g->Uwindo(k) = l.u;
            g->Scoef(k) = l.sc;
            ++k;
        }
        UVALR(*g);
        EXPECT_EQ(row(60), c.marker);
    }
}

TEST_F(UvalrRules, BasementWallSlotFollowsTheFloor) {
    house(2, 12);
    row(33) = 10;
    UVALR(*g);
    EXPECT_TRUE(g->massloc(4) == "Basement");
    EXPECT_FLOAT_EQ(g->lnth(4), 160);
    // The next decoding of the same scheme as a slab drops the basement walls, name and all.
    row(33) = 6;
    g->Area(12) = 160;
    UVALR(*g);
    EXPECT_TRUE(g->massloc(4) == "");
    EXPECT_EQ(g->lnth(4), 0);
    EXPECT_EQ(g->dnst(4), 0);
    EXPECT_TRUE(g->massmat(1, 4) == "");
}

TEST_F(UvalrRules, SlotsFiveAndSixAreNotTouched) {
    house(1, 12);
    g->lnth(5) = 3;
    g->wdth(5) = 0;
    g->thck(5) = 100;
    g->dnst(5) = 62.4f;
    g->massmat(1, 5) = "WATE";
    g->massmat(2, 5) = "R";
    g->thck(6) = 9;
    UVALR(*g);
    EXPECT_EQ(g->lnth(5), 3);
    EXPECT_EQ(g->thck(5), 100);
    EXPECT_TRUE(g->massmat(1, 5) == "WATE");
    EXPECT_EQ(g->thck(6), 9);
}

TEST_F(UvalrRules, NoRoofCodeZeroBecomesOneAndLosesItsArea) {
    house(2, 12);
    row(32) = 0;
    g->Area(10) = 1600;
    g->percnt(10) = 100;
    UVALR(*g);
    EXPECT_EQ(row(32), 1);
    EXPECT_EQ(g->Area(10), 0);
    EXPECT_EQ(g->percnt(10), 0);
    EXPECT_EQ(g->Remitt, 0);
    // A user's "no roof" keeps its U but loses its area as well.
    g = freshState();
    house(2, 12);
    row(32) = -1;
    g->Area(10) = 1600;
    g->Uval(10) = 0.2f;
    UVALR(*g);
    EXPECT_EQ(g->Area(10), 0);
    EXPECT_EQ(g->Uval(10), 0.2f);
}

TEST_F(UvalrRules, CeilingWithoutInsulationValueTakesTheStoredR) {
    house(2, 12);
    row(30) = 0;
    g->Rval(10) = 22;
    UVALR(*g);
    EXPECT_EQ(g->RinsCeil, 22);
    EXPECT_EQ(g->Rval(10), 22);
}

}  // namespace
}  // namespace znk
