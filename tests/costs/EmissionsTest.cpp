/*
 * Checks CALPOLL, which picks an electricity row and a fuel row of the emissions source table from
 * the rate zone, the California flag and the fuel type. It then fills the scheme's pollutant rows
 * of Sumary, the hourly TotalCO2 table, the EX and FX factors and the Pollute columns. The fixture
 * builds one scheme-4 state, and each test changes only what its case needs. Later blocks of the
 * third test run on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include "costs/Costs.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class Emissions : public test::KernelFixture {
protected:
    Emissions() {
        g->idnum1 = 4;
        g->nflag(58) = true;
        g->ErateZone = 8;         // a tiered zone of the southern utility: source row 1
        g->FuelType = 0;          // gas: source row 13
        g->Sumary(56, 4) = 8000;  // net kWh
        g->Sumary(73, 4) = 400;   // net therms
        g->Sumary(70, 4) = 3000;  // PV kWh
        g->nROWe = 0;             // nothing chosen yet
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                // Hour h uses h x 0.1 kWh in every month, and fuel only in hours 1-8, so each
                // hourly value can be traced by hand.
                g->TempKWHR(h, m) = float(h) * 0.1f;
                g->TempFUEL(h, m) = h < 9 ? 20000.0f : 0.0f;
            }
    }
    float row(int r) { return g->Sumary(r, 4); }
};

TEST_F(Emissions, AnnualAndHourlyCarbonDioxideFromTheSourceTable) {
    CALPOLL(*g);
    EXPECT_EQ(g->nROWe, 1);
    EXPECT_EQ(g->nROWf, 13);
    // Electricity 665.26 lb/MWh, gas 117 lb/MMBtu; 400 therms = 40 MMBtu.
    EXPECT_NEAR(row(46), 665.26 * 8, 0.01);                 // 5322.08
    EXPECT_NEAR(row(47), 117 * 40 + 665.26 * 8, 0.01);      // 10002.08
    EXPECT_NEAR(row(61), 117 * 40 + 665.26 * 8 * 3, 0.02);  // 20646.24
    EXPECT_NEAR(row(62), 665.26 * 3, 0.01);                 // avoided by 3000 PV kWh
    EXPECT_NEAR(row(41), 0.04 * 40 + 1.509 * 8, 1e-3);
    EXPECT_NEAR(row(42), 0.001 * 40 + 1.5669 * 8, 1e-3);
    EXPECT_NEAR(row(45), 0.000019 * 8, 1e-7);
    EXPECT_EQ(row(43), 0);
    EXPECT_NEAR(g->EX, 0.66526, 1e-6);
    // FX is the gas factor per therm: 117 lb/MMBtu divided by 10 therms per MMBtu.
    EXPECT_NEAR(g->FX, 11.7, 1e-5);
    // Hour 5 of March: 20000 fuel units at 117e-6 lb each give 2.34, plus 0.5 kWh at 0.66526 lb.
    EXPECT_NEAR(g->TotalCO2(5, 3), 117e-6 * 20000 + 0.66526 * 0.5, 1e-5);
    EXPECT_NEAR(g->TotalCO2(20, 7), 0.66526 * 2.0, 1e-5);
    EXPECT_FLOAT_EQ(g->Pollute(1, 1), 665.26f);
    EXPECT_FLOAT_EQ(g->Pollute(5, 2), 1);     // kind: natural gas
    EXPECT_FLOAT_EQ(g->Pollute(7, 1), 2005);  // year, twice
}

TEST_F(Emissions, SourceRowsByRateZoneAndFuel) {
    struct Case {
        int zone;
        bool california;
        float fuel;
        int rowE, rowF;
    };
    const Case cases[] = {
        {32, true, 0, 1, 13}, {35, true, 1, 4, 13},   {36, true, 10, 6, 13}, {36, false, 0, 11, 13},
        {3, true, 2, 2, 26},  {-15, true, -2, 3, 26}, {-2, true, 3, 4, 22},  {20, true, -3, 10, 22},
        {5, true, 4, 1, 13},  {17, true, 0, 1, 13},   {-11, true, 0, 3, 13}, {-21, true, 0, 10, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << " fuel " << c.fuel);
        g->idnum1 = 1;  // schemes 1 and 2 always choose again
        // The rows are preset to 29 and 30 so each case shows that CALPOLL chose its rows again
        // rather than kept them.
        g->nROWe = 29;
        g->nROWf = 30;
        g->ErateZone = c.zone;
        g->nflag(58) = c.california;
        g->FuelType = c.fuel;
        CALPOLL(*g);
        EXPECT_EQ(g->nROWe, c.rowE);
        EXPECT_EQ(g->nROWf, c.rowF);
    }
}

TEST_F(Emissions, UserRowsHeldRowsAndOddInputs) {
    {
        SCOPED_TRACE("the user's own electricity factor");
        g->nROWe = 29;
        g->nROWf = 13;
        // With this flag set, row 29 is kept and takes the user's Pollute column, so 1000 lb/MWh
        // over 8 MWh gives 8000.
        g->nflag(50) = true;
        const float user[7] = {1000, 0, 0, 0, 4, 2020, 2020};
        for (int k = 1; k <= 7; ++k) g->Pollute(k, 1) = user[k - 1];
        CALPOLL(*g);
        EXPECT_EQ(g->nROWe, 29);
        EXPECT_EQ(g->pData(3, 29), 1000);
        EXPECT_NEAR(row(46), 8000, 0.01);
        EXPECT_NEAR(g->TotalCO2(10, 1), 1.0, 1e-6);
    }
    {
        SCOPED_TRACE("all-electric: no fuel share");
        g->nflag(50) = false;
        g->nROWe = 1;
        g->nROWf = 13;
        // Fuel type 4 adds no fuel share, so row 47 equals the electricity emissions alone.
        g->FuelType = 4;
        CALPOLL(*g);
        EXPECT_NEAR(row(47), 665.26 * 8, 0.01);
    }
    {
        SCOPED_TRACE("net export gives negative electricity emissions");
        g->FuelType = 0;
        g->Sumary(56, 4) = -2000;
        CALPOLL(*g);
        EXPECT_NEAR(row(46), -665.26 * 2, 0.01);
    }
    {
        SCOPED_TRACE("a row from the project beyond the table is chosen again");
        // A held row is normally kept for scheme 4, but 77 and -4 lie outside the table, so rows 1
        // and 13 are chosen again as in the first test.
        g->nROWe = 77;
        g->nROWf = -4;
        CALPOLL(*g);
        EXPECT_EQ(g->nROWe, 1);
        EXPECT_EQ(g->nROWf, 13);
    }
}

}  // namespace
}  // namespace znk
