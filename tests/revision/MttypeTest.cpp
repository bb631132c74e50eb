// Typing a mass element by its material name, and the limit of its thickness
// to the depth that takes part in the daily heat cycle,
// 1.18 x 12 x sqrt(k / (rho c pi)).
#include "revision/MTTYPE.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/KernelFixture.hpp"

namespace znk {
namespace {

double limit(double k, double rho, double c) { return 1.18 * 12 * std::sqrt(k / (rho * c * 3.1416)); }

struct NameCase {
    const char* name;   // the element's name, 8 characters in two halves
    float thck;         // thickness before
    const char* typed;  // name after typing
    double dnst, spht, cndt;
    double thckAfter;
    int pos;  // 3 when matched (the element number), else 1
};

const NameCase kNames[] = {
    // 8 in of concrete is cut to 1.18 x 12 x sqrt(12 / (140 x 0.22 x pi)) = 4.987 in; 3.5 in stays.
    {"CONCRETE", 8, "CONCRETE", 140, 0.22, 12, limit(12, 140, 0.22), 3},
    {"CONCRETE", 3.5, "CONCRETE", 140, 0.22, 12, 3.5, 3},
    {"BRICK", 8, "BRICK", 130, 0.19, 7, limit(7, 130, 0.19), 3},
    {"STONE", 12, "STONE", 160, 0.19, 43, limit(43, 160, 0.19), 3},
    {"LT.WT.CO", 4, "LT.WT.CO", 80, 0.2, 3, limit(3, 80, 0.2), 3},
    // Water keeps its gallons whatever the limit.
    {"WATER", 100, "WATER", 62.4, 1.0, 0.34, 100, 3},
    // The first half alone scores, and the element takes the full name.
    {"DRYWOOD", 0.5, "DRYWALL", 50, 0.26, 1.1, 0.5, 3},
    {"TILE", 2, "TILE", 140, 0.19, 12.5, 2, 3},
};

class MttypeName : public test::KernelFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MttypeName, TakesTheMaterialAndLimitsTheThickness) {
    const NameCase& c = GetParam();
    const std::string n = c.name;
    g->thck(3) = c.thck;
    g->lnth(3) = 10;
    g->wdth(3) = 10;
    int pos = 0;
    MTTYPE(*g, 3, Text4(n.substr(0, 4)), Text4(n.size() > 4 ? n.substr(4) : ""), pos);
    EXPECT_EQ(pos, c.pos);
    const std::string typed = c.typed;
    EXPECT_TRUE(g->massmat(1, 3) == typed.substr(0, 4));
    EXPECT_TRUE(g->massmat(2, 3) == (typed.size() > 4 ? typed.substr(4) : ""));
    EXPECT_NEAR(g->dnst(3), c.dnst, 1e-5);
    EXPECT_NEAR(g->spht(3), c.spht, 1e-6);
    EXPECT_NEAR(g->cndt(3), c.cndt, 1e-5);
    EXPECT_NEAR(g->TatDHC(3), limit(c.cndt, c.dnst, c.spht), 1e-4);
    EXPECT_NEAR(g->thck(3), c.thckAfter, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, MttypeName, ::testing::ValuesIn(kNames));

class Mttype : public test::KernelFixture {};

TEST_F(Mttype, ConcreteLimitIsTheSinglePrecisionValue) {
    g->thck(1) = 8;
    int pos = 0;
    MTTYPE(*g, 1, Text4("CONC"), Text4("RETE"), pos);
    EXPECT_NEAR(g->thck(1), 4.987, 5e-4);
    // Single-precision arithmetic step by step, as the routine does it.
    const float ds = 12.0f * 140.0f * 0.22f;
    const float want = (12.0f / (0.22f * 140.0f)) * std::sqrt(ds * (12.0f / 12.0f) / 3.1416f) * 1.18f;
    EXPECT_EQ(g->thck(1), want);
}

TEST_F(Mttype, UnknownNameKeepsNameAndProperties) {
    g->dnst(2) = 33;
    g->spht(2) = 0.5f;
    g->cndt(2) = 2;
    g->thck(2) = 9;
    int pos = 0;
    MTTYPE(*g, 2, Text4("GLAS"), Text4("S"), pos);
    EXPECT_EQ(pos, 1);
    EXPECT_TRUE(g->massmat(1, 2) == "GLAS" && g->massmat(2, 2) == "S");
    EXPECT_EQ(g->dnst(2), 33);
    // Its own properties still limit it: 1.18 x 12 x sqrt(2 / (33 x 0.5 x pi)).
    EXPECT_NEAR(g->thck(2), limit(2, 33, 0.5), 1e-4);
}

TEST_F(Mttype, TieGoesToTheLowerMaterial) {
    // Two materials sharing a first half: the lower-numbered one wins.
    g->MTAVAL(1, 5) = "CONC";
    g->MTAVAL(2, 5) = "XXXX";
    int pos = 0;
    MTTYPE(*g, 1, Text4("CONC"), Text4(""), pos);
    EXPECT_EQ(pos, 1);
    EXPECT_TRUE(g->massmat(2, 1) == "RETE");
    EXPECT_EQ(g->dnst(1), 140);
    // With the second half given, the full match scores higher.
    MTTYPE(*g, 1, Text4("CONC"), Text4("XXXX"), pos);
    EXPECT_EQ(g->dnst(1), 160);
}

TEST_F(Mttype, PropertiesWithoutRootGiveNoDepthNotNaN) {
    // Unmatched names keep their properties; a negative conductivity or a
    // zero heat capacity leaves nothing to take the root of.
    for (float cndt : {-3.0f, 0.0f}) {
        g->dnst(4) = 100;
        g->spht(4) = 0.2f;
        g->cndt(4) = cndt;
        g->thck(4) = 5;
        int pos = 0;
        MTTYPE(*g, 4, Text4("ODD"), Text4(""), pos);
        EXPECT_EQ(g->TatDHC(4), 0) << cndt;
        EXPECT_EQ(g->thck(4), 0) << cndt;
    }
    g->dnst(4) = 0;
    g->thck(4) = 5;
    int pos = 0;
    MTTYPE(*g, 4, Text4("ODD"), Text4(""), pos);
    EXPECT_EQ(g->TatDHC(4), 0);
}

TEST_F(Mttype, ElementNumberOutsideTheSlotsTouchesNothing) {
    const auto before = g->dnst;
    for (int k : {0, 7, -1}) {
        int pos = 5;
        MTTYPE(*g, k, Text4("CONC"), Text4("RETE"), pos);
        EXPECT_EQ(pos, 1);
    }
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(g->dnst(k), before(k));
}

}  // namespace
}  // namespace znk
