/*
 * Checks the framing of COST around the bills: heating and cooling electricity worked out from
 * loads and ratings, end uses summed into the scheme's electricity, combinations summing member
 * columns into their slot, scheme numbers without a column, and fuel error flags. Each case swaps
 * in fresh state first, so the scheme number, run length and month map are set again per case.
 */
#include <gtest/gtest.h>

#include "costs/CostFixture.hpp"

namespace znk {
namespace {

using CostFrame = test::CostFixture;

TEST_F(CostFrame, HeatingElectricityIsCountedOnceWhateverTheRating) {
    struct Case {
        float copht, code, freeze;
        double heatKwh, fuelTherms;
    };
    // 34120 Btu is 10 kWh at 3412 Btu per kWh.
    const double load = 34120;  // Btu of heat delivered in the hour
    // Heat-pump cases divide the load by copht * 1000, with the freeze hours' share at 2900 Btu
    // per kWh. Copht 7 with freeze 0.25 gives 0.75 * 34120 / 7000 + 0.25 * 34120 / 2900 = 3.656 +
    // 2.941 = 6.597 kWh. Ratings on either side of 3.412 use the same divisor.
    const Case cases[] = {
        {2.0f, 6, 0, load / 2000, 0},
        {2.0f, 2, 0, 0, 0},  // not a heat pump: no electricity
        {3.411f, 6, 0.5f, load / 3411, 0},
        {3.412f, 6, 0.5f, load / 3412, 0},
        {3.411f, 2, 0.5f, 0.5 * load / 3411 + 0.5 * load / 2900, 0},
        {7.0f, 6, 0.25f, 0.75 * load / 7000 + 0.25 * load / 2900, 0},
        {7.0f, 6, 0, load / 7000, 0},
        {0.8f, 2, 0, 0, load / 80000},  // furnace
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copht << " code " << c.code);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = false;
        for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
        g->Strategy(3, 3) = 1;
        g->Strategy(18, 3) = c.code;
        g->COPHT = c.copht;
        // A negative load is heat delivered; the furnace case burns it at 0.8, so it uses 34120 /
        // 80000 therms.
        g->HVACLD(1, 1) = float(-load);
        g->FreezHrs(1, 1) = c.freeze;
        COST(*g);
        EXPECT_NEAR(row(71), c.heatKwh, 1e-4);
        EXPECT_NEAR(row(25), c.heatKwh, 1e-4);
        EXPECT_NEAR(g->TempKWHR(1, 1), c.heatKwh, 1e-4);
        EXPECT_NEAR(row(21), c.fuelTherms, 1e-6);
        // TempFUEL keeps the hour's fuel in Btu, 100000 per therm.
        EXPECT_NEAR(g->TempFUEL(1, 1), c.fuelTherms * 100000, 1e-2);
    }
}

TEST_F(CostFrame, CoolingIsTheStoredHeatOfAYearRunAndTheLoadOfTypicalDays) {
    struct Case {
        bool year;
        float copac;
        double coolKwh;
    };
    // A year run takes the stored cooling of hour 14 over July's 31 days, while typical days take
    // hour 15's load once; a COP of 0 or below yields no cooling electricity.
    const Case cases[] = {{true, 3.1f, 31 * 2.0}, {false, 3.1f, 1.5}, {true, 0, 0}, {false, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.copac);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = c.year;
        for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
        g->COPAC = c.copac;
        // Both values are Btu built from kWh times COP 3.1 times 3412, so dividing back gives
        // whole kWh.
        g->STORED(14, 7) = 3412.0f * 3.1f * 2;     // 2 kWh at COP 3.1
        g->HVACLD(15, 7) = 3412.0f * 3.1f * 1.5f;  // 1.5 kWh
        COST(*g);
        EXPECT_NEAR(row(24), c.coolKwh, 1e-3);
        EXPECT_NEAR(row(25), c.coolKwh, 1e-3);
    }
}

TEST_F(CostFrame, EndUsesAddUpToTheHoursElectricity) {
    for (int whtype : {1, 2, 6, 7}) {
        SCOPED_TRACE(whtype);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->FuelType = 4;
        g->WHtype = whtype;
        g->Heat(13, 8, 3) = 3412;  // 1 kWh of light
        g->EQkwhr(8, 3) = 0.25f;
        g->KWHRFA(8, 3) = 0.5f;
        g->WHener(8, 3) = 2 * 3412;
        COST(*g);
        // Water heater type 1 draws no electricity here; the others add 2 kWh, giving each March
        // hour 1 + 0.25 + 0.5 kWh plus that water share.
        const double water = whtype == 1 ? 0 : 2;
        EXPECT_NEAR(row(22), 31 * 1.0, 1e-4);
        EXPECT_NEAR(row(23), 31 * 0.25, 1e-4);
        EXPECT_NEAR(row(72), 31 * 0.5, 1e-4);
        EXPECT_NEAR(row(75), 31 * water, 1e-4);
        EXPECT_NEAR(row(25), 31 * (1.75 + water), 1e-4);
        EXPECT_NEAR(g->TempKWHR(8, 3), 1.75 + water, 1e-5);
        // All-electric: the site energy is the electricity.
        EXPECT_NEAR(g->SiteKWHR(8, 3), 1.75 + water, 1e-5);
        EXPECT_EQ(row(35), 0);
    }
}

TEST_F(CostFrame, CombinationSumsItsMembersIntoItsSlotColumn) {
    struct Case {
        const char* what;
        int idnum1, code;
        double lighting, costTotal;
    };
    // Code 12 sums columns 1 and 2 (100 + 50 lighting, 5 + 6 cost), code 11 counts column 1 twice
    // (200 and 10), and code 0 names no member.
    const Case cases[] = {
        {"slot", 4, 12, 150, 11},
        {"code handed in", 12, 12, 150, 11},
        {"repeated member", 4, 11, 200, 10},
        {"no member", 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fresh = freshState();
        g.swap(fresh);
        g->nflag(38) = true;
        g->idnum1 = c.idnum1;
        g->ncombo(4) = c.code;
        g->Strategy(26, 4) = 2;
        g->Sumary(22, 1) = 100;
        g->Sumary(22, 2) = 50;
        g->Sumary(37, 1) = 5;
        g->Sumary(37, 2) = 6;
        g->Sumary(39, 4) = 9;  // cleared, not summed
        g->Sumary(22, 13) = 77;
        COST(*g);
        EXPECT_NEAR(g->Sumary(22, 4), c.lighting, 1e-4);
        EXPECT_NEAR(g->Sumary(25, 4), c.lighting, 1e-4);
        EXPECT_NEAR(g->Sumary(37, 4), c.costTotal, 1e-4);
        EXPECT_EQ(g->Sumary(39, 4), 0);
        // The members and the copy columns are left alone.
        EXPECT_EQ(g->Sumary(22, 1), 100);
        EXPECT_EQ(g->Sumary(22, 13), 77);
    }
}

TEST_F(CostFrame, ASchemeNumberWithoutAColumnPricesNothing) {
    // None of these numbers is a column, so no column gets electricity and the hourly table stays
    // empty.
    for (int id : {0, 10, 55, -3}) {
        SCOPED_TRACE(id);
        g->idnum1 = id;
        g->ncombo(4) = 12;
        g->Strategy(26, 4) = 2;
        g->Sumary(22, 1) = 100;
        g->EQkwhr(1, 1) = 5;
        COST(*g);
        for (int col = 1; col <= 19; ++col) EXPECT_EQ(g->Sumary(25, col), 0) << col;
        EXPECT_EQ(g->TempKWHR(1, 1), 0);
    }
    // A code left behind in a slot that now holds a single scheme names no
    // combination: that scheme is not priced in its place.
    auto fresh = freshState();
    g.swap(fresh);
    g->idnum1 = 12;
    g->ncombo(4) = 12;
    g->Strategy(26, 4) = 1;
    g->Sumary(22, 1) = 100;
    g->Sumary(22, 4) = 40;
    g->EQkwhr(1, 1) = 5;
    COST(*g);
    for (int col = 1; col <= 19; ++col) EXPECT_EQ(g->Sumary(25, col), 0) << col;
    EXPECT_EQ(g->Sumary(22, 4), 40);
}

TEST_F(CostFrame, AFuelErrorClearsTheEnergyRowsAndBillsNothing) {
    for (int flag : {67, 68}) {
        SCOPED_TRACE(flag);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->nflag(flag) = true;
        g->EQkwhr(1, 1) = 5;
        // Both error flags zero these six rows, while row 59 and season totals such as EkwhW keep
        // their earlier values.
        for (int r : {21, 36, 49, 53, 70, 74}) g->Sumary(r, 3) = 8;
        g->Sumary(59, 3) = 3;
        g->EkwhW = 7;
        COST(*g);
        for (int r : {21, 36, 49, 53, 70, 74}) EXPECT_EQ(row(r), 0) << r;
        EXPECT_EQ(row(59), 3);
        EXPECT_EQ(g->EkwhW, 7);
        EXPECT_EQ(g->TempKWHR(1, 1), 0);
    }
}

}  // namespace
}  // namespace znk
