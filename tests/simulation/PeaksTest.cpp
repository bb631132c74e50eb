/*
 * Checks PEAKS against values recomputed by plain scans. Each test fills the Heat table for items
 * 1 to 17 over 24 hours and 12 months, runs PEAKS on the fixture's state and reads back four sets
 * of results: the per-item HeatMax and HeatMin, the overall TotMax and TotMin, PKGAIN and PKLOSS
 * taken from item 17 with the month and hour where they fall, and the Sumary entries 67 and 68 of
 * a combination slot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "simulation/Simulation.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class Peaks : public test::KernelFixture {
protected:
    // Every cell of items 1-17, months 1-12 and hours 1-24 is written, so no value from the
    // fixture or an earlier fill can reach PEAKS.
    void fill(float (*value)(int item, int hour, int month)) {
        for (int i = 1; i <= 17; ++i)
            for (int m = 1; m <= 12; ++m)
                for (int h = 1; h <= 24; ++h) g->Heat(i, h, m) = value(i, h, m);
    }
};

TEST_F(Peaks, ExtremesOfEveryItemAndTheMonthAndHourOfThePeakTotals) {
    // A smooth but irregular table; the extremes are found in the test by a plain scan.
    fill([](int i, int h, int m) { return float((i * 37 + h * 11 + m * 53) % 101 - 50) * float(i); });
    // For item 1, hour 1, month 1 the table gives (37 + 11 + 53) % 101 - 50 = -50, times 1, so the
    // table has negative as well as positive cells.
    PEAKS(*g);
    float totMax = -1e30f, totMin = 1e30f;
    for (int i = 1; i <= 17; ++i) {
        float hi = -1e30f, lo = 1e30f;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                hi = std::max(hi, g->Heat(i, h, m));
                lo = std::min(lo, g->Heat(i, h, m));
            }
        EXPECT_EQ(g->HeatMax(i), hi) << "item " << i;
        EXPECT_EQ(g->HeatMin(i), lo) << "item " << i;
        totMax = std::max(totMax, hi);
        totMin = std::min(totMin, lo);
    }
    EXPECT_EQ(g->TotMax, totMax);
    EXPECT_EQ(g->TotMin, totMin);
    // Item 17 is the one whose extremes become PKGAIN and PKLOSS, and the stored month and hour
    // must point back at a cell holding that same value.
    EXPECT_EQ(g->PKGAIN, g->HeatMax(17));
    EXPECT_EQ(g->PKLOSS, g->HeatMin(17));
    EXPECT_EQ(g->Heat(17, g->MaxHour, g->MaxMonth), g->PKGAIN);
    EXPECT_EQ(g->Heat(17, g->MinHour, g->MinMonth), g->PKLOSS);
}

TEST_F(Peaks, OfEqualPeaksTheFirstInTheYearWins) {
    fill([](int, int, int) { return 0.0f; });
    // The two maxima tie in July and August at hour 15, and the expected answer is July. The
    // minima tie in February at hour 6 and December at hour 5, and February wins. Month order
    // therefore decides before hour order.
    g->Heat(17, 15, 7) = 5000;
    g->Heat(17, 15, 8) = 5000;
    g->Heat(17, 6, 2) = -3000;
    g->Heat(17, 5, 12) = -3000;
    PEAKS(*g);
    EXPECT_EQ(g->MaxMonth, 7);
    EXPECT_EQ(g->MaxHour, 15);
    EXPECT_EQ(g->MinMonth, 2);
    EXPECT_EQ(g->MinHour, 6);
}

TEST_F(Peaks, AllZeroTableAndAllNegativeTotals) {
    fill([](int, int, int) { return 0.0f; });
    // The stale 9s show that PEAKS overwrites the stored month and hour even when all cells tie at
    // zero, so they land on month 1, hour 1.
    g->MaxMonth = g->MinHour = 9;
    PEAKS(*g);
    EXPECT_EQ(g->TotMax, 0);
    EXPECT_EQ(g->TotMin, 0);
    EXPECT_EQ(g->MaxMonth, 1);
    EXPECT_EQ(g->MaxHour, 1);
    EXPECT_EQ(g->MinHour, 1);

    // Item 17 is now -1000 - (h + m), which is highest at h = 1, m = 1, giving -1002. The maximum
    // search must not start from zero, or PKGAIN would come out as 0.
    fill([](int i, int h, int m) { return i == 17 ? -1000.0f - float(h + m) : 0.0f; });
    PEAKS(*g);
    EXPECT_EQ(g->PKGAIN, -1002.0f);  // least negative: hour 1 of January
    EXPECT_GE(g->TotMax, g->PKGAIN);
}

TEST_F(Peaks, CombinationTakesTheWorstMembersComfortHours) {
    // Combination 13 in slot 5: scheme 1 with 120 heating hours, scheme 3 with 300.
    g->ncombo(5) = 13;
    // Combination 13 has the member digits 1 and 3. Entry 67 takes the larger of 120 and 300,
    // entry 68 the larger of 410 and 90. Scheme 2's 999 must not count.
    g->Strategy(26, 5) = 2;
    g->Sumary(67, 1) = 120;
    g->Sumary(68, 1) = 410;
    g->Sumary(67, 3) = 300;
    g->Sumary(68, 3) = 90;
    g->Sumary(67, 2) = 999;  // not a member
    for (int id : {5, 13}) {
        SCOPED_TRACE(id);
        g->idnum1 = id;
        // Clearing before each run keeps the id 13 pass from inheriting values written in the id 5
        // pass.
        g->Sumary(67, 5) = g->Sumary(68, 5) = 0;
        PEAKS(*g);
        EXPECT_EQ(g->Sumary(67, 5), 300);
        EXPECT_EQ(g->Sumary(68, 5), 410);
    }
    // A combination with no member digit leaves nothing to take.
    g->ncombo(5) = 0;
    g->idnum1 = 5;
    // Sumary(67, 5) still holds 300 from the loop, so the expected 0 shows that PEAKS writes zero
    // when there are no members rather than leaving the old value.
    PEAKS(*g);
    EXPECT_EQ(g->Sumary(67, 5), 0);
}

}  // namespace
}  // namespace znk
