#include <gtest/gtest.h>

#include "costs/Costs.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

// An 1800 sq ft house in a 365-day run with a furnace and an air conditioner.
class Performance : public test::KernelFixture {
protected:
    Performance() {
        g->idnum1 = 2;
        g->idnum2 = 0;
        g->Strategy(18, 2) = 3;
        g->Strategy(20, 2) = 3;
        g->Strategy(26, 2) = 0;
        g->Sumary(1, 2) = 1800;
        g->Sumary(1, 11) = 1800;
        g->nflag(38) = true;
        g->nflag(80) = true;
        g->COPAC = 4;
        g->COPHT = 0.8f;
        g->WHtype = 1;
        g->FuelType = 0;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                g->Heat(13, h, m) = 3412;  // 1 kWh of lights
                g->KWHRFA(h, m) = 0.5f;
                g->EQkwhr(h, m) = 0.25f;
                g->AirVol(h, m) = 0.5f;
                if ((m <= 2 || m == 12) && h <= 6) g->HVACLD(h, m) = -10000;
            }
        for (int h = 14; h <= 17; ++h) g->STORED(h, 7) = g->STORED(h, 8) = 12000;
        g->STORED(15, 7) = 15000;
        g->STORED(16, 8) = 15000;  // equal cooling peaks: the later one counts
        set({{25, 9000}, {70, 3000}, {74, 200}, {66, 500}, {64, 50}, {35, 300}, {36, 1200}});
    }
    void set(std::initializer_list<std::pair<int, float>> rows) {
        for (auto [r, v] : rows) g->Sumary(r, 2) = v;
    }
    float row(int r, int col = 2) { return g->Sumary(r, col); }
};

TEST_F(Performance, AnnualLoadsPeaksAndSiteAndSourceEnergy) {
    CALBEP(*g);
    // Heating: 10000 Btu/h for 6 hours on 31 + 28 + 31 days.
    EXPECT_NEAR(row(18), -10000.0 * 6 * 90 / 1800 / 1000, 1e-4);  // -3.0
    // Cooling: 4 hours of 12000 on 62 days, plus 3000 twice on 31 days.
    EXPECT_NEAR(row(19), (12000.0 * 4 * 62 + 3000 * 62) / 1800 / 1000, 1e-4);
    EXPECT_NEAR(row(20), 3.0 + row(19), 1e-4);
    EXPECT_EQ(row(26), -10);  // first of the equal heating hours: January, hour 1
    EXPECT_EQ(row(27), 1);
    EXPECT_EQ(row(28), 1);
    EXPECT_EQ(row(29), 15);
    EXPECT_EQ(row(30), 8);
    EXPECT_EQ(row(31), 16);
    // Electricity peak: 1 + 0.5 + 0.25 kWh plus 15000 Btu at a COP of 4; July comes first.
    EXPECT_NEAR(row(32), 1.75 + 15000.0 / (3412 * 4), 1e-5);
    EXPECT_EQ(row(33), 7);
    EXPECT_EQ(row(34), 15);
    EXPECT_EQ(row(37), 1500);
    // The kWh and therms already carry the solar water saving (200 kWh, 50
    // therms reported beside them): it is not taken off again.
    const double S = 3.412 * (9000 - 3000) + 100 * 500;  // 70472 kBtu
    const double R = 3 * 3.412 * 6000 + 100 * 500;       // 111416 kBtu
    EXPECT_NEAR(row(38), S / 1800, 1e-3);
    EXPECT_NEAR(row(39), R / 1800, 1e-3);
    EXPECT_NEAR(row(59), (3.412 * 9000 + 100 * 500) / 3.412, 0.01);
    EXPECT_NEAR(row(78), S / 3.412, 0.01);
    EXPECT_NEAR(row(60), S / 3.412 / 1800, 1e-5);
    EXPECT_NEAR(row(40), 0.5, 1e-6);
}

TEST_F(Performance, SiteAndSourceByHeatingFuel) {
    struct Case {
        float fuel;
        double S, G, R;
    };
    const double e = 3.412 * 6000;  // net of PV; the solar water saving is already in the kWh
    const Case cases[] = {
        {10, e + 100 * 500, 3.412 * 9000 + 50000, 3 * e + 100 * 500},
        {2, e + 91 * 500, 3.412 * 9000 + 91 * 500, 3 * e + 91 * 500},
        {3, e + 137 * 500, 3.412 * 9000 + 137 * 500, 3 * e + 137 * 500},
        // All-electric: the solar-water fuel saving is added in the source figure.
        {4, e, 3.412 * 9000, 3 * e + 100 * 50},
        {5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        g->FuelType = c.fuel;
        CALBEP(*g);
        EXPECT_NEAR(row(38), c.S / 1800, 1e-3);
        EXPECT_NEAR(row(59), c.G / 3.412, 0.02);
        EXPECT_NEAR(row(39), c.R / 1800, 1e-3);
    }
}

TEST_F(Performance, HeatPumpElectricityUsesItsRatingInBtuPerWh) {
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 24; ++h) g->KWHRFA(h, m) = g->EQkwhr(h, m) = g->STORED(h, m) = 0;
    g->COPHT = 7.7f;  // HSPF
    CALBEP(*g);
    // 10000 Btu at 7.7 Btu/Wh is 1.2987 kWh, the way the bills count it.
    EXPECT_NEAR(row(32), 1 + 10000.0 / 7700, 1e-5);
    EXPECT_EQ(row(33), 1);
}

TEST_F(Performance, TwelveDayRunsNoHeatingHoursFailedRunsAndNoFloorArea) {
    {
        SCOPED_TRACE("twelve typical days: sums unweighted, both from the equipment load");
        g->nflag(38) = false;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) g->HVACLD(h, m) = h <= 6 ? -1000.0f : (h >= 13 && h <= 18 ? 2000.0f : 0.0f);
        CALBEP(*g);
        EXPECT_NEAR(row(18), 6000.0 * 12 / 1800 / 1000, 1e-6);
        EXPECT_NEAR(row(19), 6000.0 * 12 / 1800 / 1000, 1e-6);
        EXPECT_EQ(row(29), 2);  // cooling from the equipment load, last of the equal hours
        EXPECT_EQ(row(30), 12);
        EXPECT_EQ(row(31), 18);
    }
    {
        SCOPED_TRACE("no heating hour");
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) g->HVACLD(h, m) = 0;
        CALBEP(*g);
        EXPECT_EQ(row(26), 0);
        EXPECT_EQ(row(27), 12);
        EXPECT_EQ(row(28), 6);
    }
    {
        SCOPED_TRACE("a failed run keeps the loads but clears the energy");
        g->nflag(80) = false;
        g->nflag(38) = true;
        CALBEP(*g);
        for (int r : {20, 21, 22, 23, 24, 25, 71, 72}) EXPECT_EQ(row(r), 0) << r;
        EXPECT_NE(row(19), 0);
    }
    {
        SCOPED_TRACE("no floor area: nothing changes");
        g->Sumary(1, 11) = 0.5f;
        g->Sumary(18, 2) = 77;
        CALBEP(*g);
        EXPECT_EQ(row(18), 77);
    }
}

TEST_F(Performance, ComparisonOfTwoSchemesShowsTheirDifferences) {
    // Scheme 1 the code minimum, scheme 2 the efficient design, both a full year.
    for (int r = 18; r <= 48; ++r) {
        g->Sumary(r, 1) = 100.0f + float(r);
        g->Sumary(r, 2) = 40.0f + float(r) / 2;
    }
    for (int r : {27, 30, 33}) g->Sumary(r, 1) = g->Sumary(r, 2) = 7;  // same peak months
    g->Sumary(28, 2) = 3;
    g->Sumary(48, 1) = g->Sumary(48, 2) = 365;
    g->idnum1 = 1;
    g->idnum2 = 2;
    g->nflag(7) = false;
    g->Sumary(1, 10) = 2000;
    CALBEP(*g);
    for (int r : {18, 19, 25, 29, 32, 38, 41, 47})
        EXPECT_FLOAT_EQ(row(r, 19), (100.0f + float(r)) - (40.0f + float(r) / 2)) << r;
    EXPECT_EQ(row(27, 19), 7);
    EXPECT_EQ(row(28, 19), 99999);
    EXPECT_EQ(row(48, 19), 365);
}

TEST_F(Performance, CombinationAddsItsMembersEmissionsAndDays) {
    struct Case {
        float days1, days2, expected;
    };
    const Case cases[] = {{365, 365, 365}, {12, 12, 12}, {365, 182, 365}, {182, 12, 194}, {0, 0, 365}};
    g->idnum1 = 5;
    g->ncombo(5) = 13;
    g->Strategy(26, 5) = 2;
    g->Sumary(1, 5) = 2400;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days1 << " + " << c.days2);
        for (int r = 41; r <= 47; ++r) {
            g->Sumary(r, 1) = float(r);
            g->Sumary(r, 3) = 2.0f * float(r);
            g->Sumary(r, 2) = 1000;  // not a member
        }
        g->Sumary(48, 1) = c.days1;
        g->Sumary(48, 3) = c.days2;
        CALBEP(*g);
        EXPECT_EQ(row(47, 5), 3 * 47);
        EXPECT_EQ(row(48, 5), c.expected);
    }
}

}  // namespace
}  // namespace znk
