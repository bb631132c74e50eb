#include <gtest/gtest.h>

#include "reports/Reports.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class BarChart : public test::KernelFixture {
protected:
    BarChart() {
        g->idnum1 = 1;
        g->idnum2 = 0;
        g->BarScale = 1;
        // Heating peak in January hour 6, cooling peak in July hour 15.
        g->Sumary(27, 1) = 1;
        g->Sumary(28, 1) = 6;
        g->Sumary(30, 1) = 7;
        g->Sumary(31, 1) = 15.9f;  // truncated to hour 15
    }
    int item(int k) { return int(g->SortHeat(2, k)); }
};

TEST_F(BarChart, CoolingHourSortedLargestFirstWithTheTotalLast) {
    g->Heat(1, 15, 7) = 5000;
    g->Heat(13, 15, 7) = 300;
    g->Heat(15, 15, 7) = 300;
    g->Heat(16, 15, 7) = -100;
    g->Heat(17, 15, 7) = 9000;
    g->Heat(1, 6, 1) = -4000;
    g->Heat(13, 6, 1) = 6000;
    BARHR(*g);
    EXPECT_EQ(item(1), 1);
    EXPECT_EQ(item(2), 13);  // equal values keep their item order
    EXPECT_EQ(item(3), 15);
    EXPECT_EQ(item(16), 16);
    EXPECT_EQ(item(17), 17);  // the total stays last though it is the largest
    EXPECT_EQ(g->SortHeat(1, 1), 5000);
    // The heating series follows the cooling order.
    EXPECT_EQ(g->BarHeat(1), -4000);
    EXPECT_EQ(g->BarHeat(2), 6000);
    EXPECT_EQ(g->TotMax, 9000);
    EXPECT_EQ(g->TotMin, -4000);
    EXPECT_FLOAT_EQ(g->BarZero, 4000.0f / 13000.0f);
}

TEST_F(BarChart, ZeroLineScaleAndDayMeans) {
    BARHR(*g);  // all zero
    for (int k = 1; k <= 17; ++k) EXPECT_EQ(item(k), k);
    EXPECT_EQ(g->TotMax, 0);
    EXPECT_EQ(g->TotMin, 0);
    EXPECT_EQ(g->BarZero, 0.5f);

    g->Heat(2, 15, 7) = 6000;
    g->Heat(3, 6, 1) = -4000;
    BARHR(*g);
    EXPECT_FLOAT_EQ(g->BarZero, 0.4f);

    // Per-square-foot scale, but not for a comparison with a second scheme.
    g->BarScale = 0.5f;
    BARHR(*g);
    EXPECT_EQ(g->SortHeat(1, 1), 3000);
    g->idnum2 = 2;
    BARHR(*g);
    EXPECT_EQ(g->SortHeat(1, 1), 6000);

    // An hour outside the day charts the day's mean.
    g->idnum2 = 0;
    g->BarScale = 1;
    g->Sumary(31, 1) = 0;
    BARHR(*g);
    EXPECT_EQ(item(1), 2);
    EXPECT_EQ(g->SortHeat(1, 1), 250);  // 6000 / 24
}

TEST_F(BarChart, AllValuesFarBelowZeroAndBadPeakMonths) {
    for (int i = 1; i <= 17; ++i) g->Heat(i, 15, 7) = g->Heat(i, 6, 1) = -20000;
    BARHR(*g);
    EXPECT_EQ(g->TotMax, -9999);

    // A peak month outside the year leaves the chart as it was.
    g->SortHeat(1, 1) = 77;
    g->TotMax = 1;
    g->Sumary(30, 1) = 13;
    BARHR(*g);
    EXPECT_EQ(g->SortHeat(1, 1), 77);
    EXPECT_EQ(g->TotMax, 1);
}

class ComparisonChart : public test::KernelFixture {
protected:
    ComparisonChart() {
        g->LEVEL = 4;
        g->gs_page = 3;
        for (int k = 1; k <= 9; ++k) g->SchemeName(k) = "    ";
    }
};

TEST_F(ComparisonChart, SeriesOfTheSchemesInUseEqualTheirSummaryRows) {
    for (int k : {1, 2, 4}) g->SchemeName(k) = "scheme " + std::to_string(k);
    g->ncombo(1) = 12;
    g->ComboName(1) = "both";
    for (int k = 1; k <= 9; ++k) g->gs_pagesch(k, 3) = 100 + k;
    const int attrs[17] = {0, 18, 49, 26};
    for (int i = 1; i <= 17; ++i) g->gs_pageattr(i, 3) = attrs[i - 1];
    for (int col : {1, 2, 4, 10}) {
        g->Sumary(18, col) = 1000.0f + float(col);
        g->Sumary(26, col) = 10.0f * float(col);
    }
    g->Sumary(26, 1) = -40;
    g->Sumary(26, 2) = 12;
    g->gs_opt1 = 0;
    g->gs_opt2 = 7;
    BARCHT3D(*g);
    EXPECT_EQ(g->gs_numschemes, 4);
    const int schemes[9] = {1, 2, 4, 10, 0, 0, 0, 0, 0};
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g->gs_schemes(s), schemes[s - 1]) << s;
    EXPECT_EQ(g->gs_pagesch(3, 3), 104);  // scheme 4's own setting moves to slot 3
    EXPECT_EQ(g->gs_pagesch(4, 3), 101);  // the combination of slot 1
    for (int s = 5; s <= 9; ++s) EXPECT_EQ(g->gs_pagesch(s, 3), 0);
    EXPECT_EQ(g->gs_numattrs, 2);
    EXPECT_EQ(g->gs_attrs(1), 18);
    EXPECT_EQ(g->gs_attrs(2), 26);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g->gs_values(s, 1), g->Sumary(18, schemes[s - 1])) << s;
    // The first scheme's negative value turns the whole attribute over.
    EXPECT_EQ(g->gs_values(1, 2), 40);
    EXPECT_EQ(g->gs_values(2, 2), -12);
    EXPECT_EQ(g->gs_values(5, 1), 0);
    EXPECT_EQ(g->gs_opt1, 3);
    EXPECT_EQ(g->gs_opt2, 5);
    for (int s = 1; s <= 9; ++s) EXPECT_EQ(g->gs_style(s), 7);
}

TEST_F(ComparisonChart, PagesLevelsAndTheSeriesLimit) {
    g->LEVEL = 2;
    g->gs_page = 7;
    BARCHT3D(*g);
    EXPECT_EQ(g->gs_page, 1);
    EXPECT_EQ(g->gs_numschemes, 0);
    for (int a = 1; a <= 17; ++a) EXPECT_EQ(g->gs_values(1, a), 0);

    g->LEVEL = 4;
    g->gs_page = 16;
    for (int k = 1; k <= 9; ++k) g->SchemeName(k) = "s" + std::to_string(k);
    for (int i = 1; i <= 17; ++i) g->gs_pageattr(i, 1) = i;
    BARCHT3D(*g);
    EXPECT_EQ(g->gs_page, 1);
    EXPECT_EQ(g->gs_numschemes, 9);
    EXPECT_EQ(g->gs_numattrs, 11);  // nine schemes leave room for eleven attributes
}

}  // namespace
}  // namespace znk
