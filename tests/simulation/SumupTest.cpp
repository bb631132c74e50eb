#include <gtest/gtest.h>

#include "simulation/Simulation.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class Sumup : public test::KernelFixture {
protected:
    // A one-storey 40 x 40 ft house: windows S 100, W 40, N 60, E 50, skylight 20;
    // walls 300, 320, 340, 330; roof 1600.
    void house() {
        g->idnum1 = 2;
        g->Strategy(26, 2) = 0;
        g->AreaT = 1600;
        g->floors = 1;
        g->ewdim = 40;
        g->nsdim = 40;
        const float area[] = {100, 40, 60, 50, 20, 300, 320, 340, 330, 1600};
        const float u[] = {0.5f, 0.5f, 0.5f, 0.5f, 0.8f, 0.1f, 0.1f, 0.1f, 0.1f, 0.05f};
        for (int k = 1; k <= 10; ++k) {
            g->Area(k) = area[k - 1];
            g->Uval(k) = u[k - 1];
        }
        g->CLC = 350;
        g->PKLOSS = -42000;
        g->PKGAIN = 31000;
        g->Final = 55;
        g->nflag(38) = true;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                g->Heat(13, h, m) = 100;
                g->Heat(14, h, m) = 200;
                g->Heat(15, h, m) = 300;
            }
    }
    float row(int r, int col = 2) { return g->Sumary(r, col); }
};

TEST_F(Sumup, OrdinarySchemeRowsFromTheEnvelope) {
    house();
    SUMUP(*g);
    EXPECT_EQ(row(1), 1600);
    EXPECT_EQ(g->Sumary(1, 11), 1600);  // the scheme's own floor area in its copy column
    EXPECT_EQ(row(2), 270);             // 100 + 40 + 60 + 50 + 20
    EXPECT_EQ(row(3), 100);
    EXPECT_EQ(row(4), 1620);                                     // roof 1600 + skylight 20
    EXPECT_EQ(row(5), 1540);                                     // windows 250 + walls 1290
    EXPECT_NEAR(row(6), (0.05 * 1600 + 0.8 * 20) / 1620, 1e-6);  // 0.059259
    EXPECT_NEAR(row(7), (0.5 * 250 + 0.1 * 1290) / 1540, 1e-6);  // 0.164935
    EXPECT_EQ(row(8), g->ASLOSS);
    EXPECT_NEAR(row(9), g->ASLOSS / 1600.0, 1e-4);
    EXPECT_EQ(row(10), 350);
    EXPECT_NEAR(row(11), 270.0 / 1600 * 100, 1e-4);  // 16.875
    EXPECT_NEAR(row(12), 100.0 / 1600 * 100, 1e-4);  // 6.25
    EXPECT_NEAR(row(13), 170.0 / 1600 * 100, 1e-4);  // 10.625
    EXPECT_EQ(row(14), -42000);
    EXPECT_EQ(row(15), 31000);
    EXPECT_EQ(row(16), -999);  // no routine finds the no-sun balance point
    EXPECT_EQ(row(17), 55);
    EXPECT_EQ(g->TotalDayBTU, 600.0f * 288 / 12);  // 14400 Btu a day
    EXPECT_FALSE(g->nflag(47));
    EXPECT_FALSE(g->nflag(49));
}

TEST_F(Sumup, OddCasesOfAnOrdinaryScheme) {
    {
        SCOPED_TRACE("a tiny plan per floor uses the footprint");
        house();
        g->AreaT = 1000;
        g->floors = 25;  // 40 sq ft a floor
        g->ewdim = 10;
        g->nsdim = 8;
        SUMUP(*g);
        EXPECT_NEAR(row(11), 270.0 / (10 * 8 * 25) * 100, 1e-4);  // 13.5
    }
    {
        SCOPED_TRACE("twelve typical days give no design heat loss");
        house();
        g->ASLOSS = 50000;
        g->nflag(38) = false;
        SUMUP(*g);
        EXPECT_EQ(row(8), 0);
        EXPECT_EQ(row(9), 0);
    }
    {
        SCOPED_TRACE("no roof and no skylight");
        house();
        g->Area(5) = 0;
        g->Area(10) = 0;
        SUMUP(*g);
        EXPECT_EQ(row(4), 0);
        EXPECT_EQ(row(6), 0);
    }
    {
        SCOPED_TRACE("scheme 1 assumes its daily internal gain");
        house();
        g->idnum1 = 1;
        g->Strategy(26, 1) = 0;
        g->AreaT = 2000;
        SUMUP(*g);
        EXPECT_EQ(g->TotalDayBTU, 50000);
    }
    {
        SCOPED_TRACE("no floors never divides by zero");
        house();
        g->floors = 0;
        SUMUP(*g);
        EXPECT_NEAR(row(11), 16.875, 1e-4);
    }
}

class SumupCombination : public Sumup {
protected:
    // Combination 12 in slot 4: scheme 1 a full year, scheme 2 analysed for 182 days.
    void combo(float wholeBuildingArea) {
        g->floors = 1;
        g->idnum1 = 4;
        g->ncombo(4) = 12;
        g->Strategy(26, 4) = 2;
        g->Sumary(1, 4) = 2200;
        g->Sumary(1, 13) = wholeBuildingArea;
        g->Sumary(2, 13) = 350;
        const float m1[] = {1000, 150, 50, 1000, 900, 0.05f, 0.3f, 30000, 0, 400};
        const float m2[] = {1200, 200, 80, 1200, 1000, 0.04f, 0.25f, 40000, 0, 500};
        for (int r = 1; r <= 10; ++r) {
            g->Sumary(r, 1) = m1[r - 1];
            g->Sumary(r, 2) = m2[r - 1];
        }
        g->Sumary(48, 1) = 365;
        g->Sumary(48, 2) = 182;
        g->PKLOSS = -1;
        g->PKGAIN = 2;
        g->nflag(38) = true;
    }
};

TEST_F(SumupCombination, MembersAddUpWeightedByTheirShareOfTheYear) {
    combo(2210);
    SUMUP(*g);
    const double f = 182.0 / 365;  // the part-year member counts about half
    const double area = 150 + 200 * f, roof = 1000 + 1200 * f, walls = 900 + 1000 * f;
    const double loss = 30000 + 40000 * f;
    EXPECT_NEAR(row(1, 4), 2200, 0);
    EXPECT_NEAR(row(2, 4), area, 1e-3);
    EXPECT_NEAR(row(3, 4), 50 + 80 * f, 1e-3);
    EXPECT_NEAR(row(4, 4), roof, 1e-3);
    EXPECT_NEAR(row(5, 4), walls, 1e-3);
    // U-values are weighted by the members' own areas, then divided by the weighted sum.
    EXPECT_NEAR(row(6, 4), (0.05 * 1000 + 0.04 * 1200) / roof, 1e-6);
    EXPECT_NEAR(row(7, 4), (0.3 * 900 + 0.25 * 1000) / walls, 1e-6);
    EXPECT_NEAR(row(8, 4), loss, 0.05);
    EXPECT_NEAR(row(9, 4), loss / 2200, 1e-4);
    EXPECT_EQ(row(10, 4), 900);
    EXPECT_NEAR(row(11, 4), area / 2200 * 100, 1e-4);
    EXPECT_NEAR(row(13, 4), (area - (50 + 80 * f)) / 2200 * 100, 1e-4);
    EXPECT_EQ(row(14, 4), -1);
    EXPECT_EQ(row(15, 4), 2);
    EXPECT_EQ(row(16, 4), 9999999);
    EXPECT_EQ(row(17, 4), 9999999);
    // The zones' 2200 sq ft against the building's 2210: 10 > 8.1 per floor.
    EXPECT_TRUE(g->nflag(47));
    EXPECT_FALSE(g->nflag(48));
}

TEST_F(SumupCombination, ZoneChecksAndEmptyCombinations) {
    combo(2205);
    SUMUP(*g);
    EXPECT_FALSE(g->nflag(47));  // 5 sq ft off is within a cell

    // Handed the combination code itself, it finds the slot.
    combo(2210);
    g->idnum1 = 12;
    SUMUP(*g);
    EXPECT_TRUE(g->nflag(47));
    EXPECT_NEAR(row(4, 4), 1000 + 1200 * 182.0 / 365, 1e-3);

    // A combination with no member digit and no floor area.
    combo(0);
    g->ncombo(4) = 0;
    g->Sumary(1, 4) = 0;
    SUMUP(*g);
    EXPECT_EQ(row(6, 4), 1.0E10f);
    EXPECT_EQ(row(7, 4), 1.0E10f);
    for (int r : {9, 11, 12, 13}) EXPECT_EQ(row(r, 4), 1.0E10f) << r;

    // A code that names no slot touches no column.
    g->idnum1 = 57;
    g->Sumary(2, 4) = 123;
    SUMUP(*g);
    EXPECT_EQ(row(2, 4), 123);
}

}  // namespace
}  // namespace znk
