/*
 * Checks how COST bills a scheme's electricity. Each day's kWh is split into tiers at 1, 1.3 and 2
 * baselines, and at 3 baselines for some zones, then priced per tier and scaled by the month's
 * days. The bill also lands in CostEl on the hours that used the electricity. Time-of-use zones
 * price hours by period, and photovoltaic output is netted and credited. Table cases swap in fresh
 * state before each COST call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "costs/CostFixture.hpp"

namespace znk {
namespace {

using test::kDays;

class Bill : public test::CostFixture {
protected:
    // The electricity of every hour of the year: plug loads only, rising
    // through the day and the year, so the days reach every tier.
    static double fixtureKwh(int h, int m) { return 0.2 + 0.03 * h + 0.05 * m; }

    // Writes the same day into every month, stored as float, so the engine bills float-rounded
    // hours while dayKwh sums doubles; the year tests compare with a relative 1e-4 tolerance for
    // that.
    void loadFixtureYear() {
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) g->EQkwhr(h, m) = float(fixtureKwh(h, m));
    }

    // Sums to 13.8 + 1.2m kWh: 4.8 from the base term, 9 from the hour term and 1.2m from the
    // month term, so January uses 15.0 and December 28.2.
    double dayKwh(int m) const {
        double k = 0;
        for (int h = 1; h <= 24; ++h) k += fixtureKwh(h, m);
        return k;
    }
};

TEST_F(Bill, TierSplitsOfTheWorkedDays) {
    struct Case {
        const char* what;
        int zone, month;
        float kwh;
        std::array<double, 5> tiers;  // kWh billed in tiers 1-5
        std::array<double, 5> rates;
        bool winter;
    };
    // Daily baselines of the municipal tariff: 690 and 765 kWh spread over 365/12 days.
    const double muniW = 690.0 / 30.416666;
    const double muniS = 765.0 / 30.416666;
    // Zone 15 winter, for example, has an 8.2 kWh baseline, so 100 kWh splits into 8.2, 0.3 * 8.2
    // = 2.46, 0.7 * 8.2 = 5.74 and 100 - 16.4 = 83.6 in tier 4; zone -13's 11 kWh baseline adds a
    // fifth tier above 33 kWh, which takes 67.
    const Case cases[] = {
        {"zone 15 winter", 15, 1, 100, {8.2, 2.46, 5.74, 83.6, 0}, {0.1485, 0.1928, 0.27962, 0.3196, 0.99999}, true},
        // A day exactly at a threshold stays in the lower tier.
        {"zone 15 at 1.3 baselines",
         15,
         1,
         1.3f * 8.2f,
         {8.2, 1.3 * 8.2 - 8.2, 0, 0, 0},
         {0.1485, 0.1928, 0.27962, 0.3196, 0.99999},
         true},
        {"zone -13 winter", -13, 1, 100, {11, 3.3, 7.7, 11, 67}, {0.15293, 0.17614, 0.26445, 0.32445, 0.32445}, true},
        {"zone -13 summer",
         -13,
         7,
         40,
         {15.5, 4.65, 10.85, 9, 0},
         {0.15293, 0.17614, 0.26445, 0.32445, 0.32445},
         false},
        {"municipal at baseline",
         -1,
         1,
         float(690.0f / 30.416666f),
         {muniW, 0, 0, 0, 0},
         {0.0955, 0.1771, 0, 0, 0},
         true},
        {"municipal summer", -2, 7, 40, {muniS, 40 - muniS, 0, 0, 0}, {0.1033, 0.1836, 0, 0, 0}, false},
        // Zones 1-4: base rate plus the tier's adder.
        {"zone 2 summer",
         2,
         7,
         30,
         {11.2, 3.36, 7.84, 7.6, 0},
         {0.14812 + 0.01662, 0.14812 + 0.04044, 0.14812 + 0.22084, 0.14812 + 0.24084, 0},
         false},
        {"zone 4 winter", 4, 12, 12, {11.2, 0.8, 0, 0, 0}, {0.07485 + 0.08989, 0.07485 + 0.11371, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = false;  // one typical day per month
        for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
        g->ErateZone = c.zone;
        // All the day's use sits in hour 1 of the case's month, which is therefore the hour whose
        // CostEl must carry the bill.
        g->EQkwhr(1, c.month) = c.kwh;
        COST(*g);
        const std::array<float, 5> kwh =
            c.winter ? std::array<float, 5>{g->EkwhW, g->EkwhWaB, g->EkwhWT3, g->EkwhWT4, g->EkwhWT5}
                     : std::array<float, 5>{g->EkwhS, g->EkwhSaB, g->EkwhST3, g->EkwhST4, g->EkwhST5};
        const std::array<float, 5> cost =
            c.winter ? std::array<float, 5>{g->ECostW, g->ECostWaB, g->ECostWT3, g->ECostWT4, g->ECostWT5}
                     : std::array<float, 5>{g->ECostS, g->ECostSaB, g->ECostST3, g->ECostST4, g->EcostST5};
        double total = 0;
        for (int t = 0; t < 5; ++t) {
            EXPECT_NEAR(kwh[t], c.tiers[t], 2e-5) << "tier " << t + 1;
            EXPECT_NEAR(cost[t], c.tiers[t] * c.rates[t], 2e-5) << "tier " << t + 1;
            EXPECT_GE(kwh[t], 0);
            total += c.tiers[t] * c.rates[t];
        }
        // With typical days, row 36 takes the day's bill unscaled while EcostMo multiplies it by
        // the month's days.
        EXPECT_NEAR(row(36), total, 1e-4);
        // The month's cost lands on the hour that used the electricity.
        EXPECT_NEAR(g->CostEl(1, c.month), total, 1e-4);
        EXPECT_NEAR(g->EcostMo(c.month), kDays[c.month] * total, 1e-3);
    }
}

// Zone 12 has no baselines: the 10 kWh stay in tier 1 at 0.1485, and the rates of tiers 2 to 5 are
// set to 0.
TEST_F(Bill, ZeroBaselinesBillAtTheFirstRateAndClearTheHigherRates) {
    twelveDays();
    g->ErateZone = 12;
    g->EQkwhr(5, 7) = 10;
    COST(*g);
    EXPECT_FLOAT_EQ(g->EkwhS, 10);
    EXPECT_NEAR(g->ECostS, 10 * 0.1485, 1e-6);
    EXPECT_EQ(g->EkwhSaB, 0);
    for (float r : {g->ErateT2, g->ErateT3, g->ErateT4, g->ErateT5}) EXPECT_EQ(r, 0);
    EXPECT_FLOAT_EQ(g->ErateT1, 0.1485f);
}

// Zone 38 has one period: all 24 January hours land in winter period 2 at 0.0984, giving 2.3616 a
// day and 31 times that for the month.
TEST_F(Bill, SingleRateTimeOfUseBillsEveryHourInPeriodTwo) {
    twelveDays();
    g->ErateZone = 38;
    for (int h = 1; h <= 24; ++h) g->EQkwhr(h, 1) = 1;
    COST(*g);
    EXPECT_FLOAT_EQ(g->TouKwhW2, 24);
    EXPECT_EQ(g->TouKwhW3 + g->TouKwhW4 + g->TouKwhS2 + g->TouKwhS3 + g->TouKwhS4, 0);
    EXPECT_NEAR(row(36), 24 * 0.0984, 1e-5);
    EXPECT_NEAR(g->EcostMo(1), 31 * 24 * 0.0984, 1e-3);
    EXPECT_NEAR(g->TouCostTot, 24 * 0.0984, 1e-5);
}

TEST_F(Bill, TieredYearEqualsTheBillWorkedByHand) {
    g->ErateZone = 10;  // summer baseline 9.4, winter 9.8 kWh a day; winter October to May
    loadFixtureYear();
    COST(*g);
    const double rate[5] = {0.1485, 0.1928, 0.27962, 0.3196};
    double year = 0;
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const bool winter = m <= 5 || m >= 10;
        const double b = winter ? 9.8 : 9.4;
        const double k = dayKwh(m);
        double t[4] = {k, 0, 0, 0};
        // January, for example: k = 15.0 against 9.8 gives 9.8, 12.74 - 9.8 = 2.94 and 15.0 -
        // 12.74 = 2.26 in tiers 1 to 3.
        if (k > b) {
            t[0] = b;
            t[1] = std::min(k, 1.3 * b) - b;
            if (k > 1.3 * b) t[2] = std::min(k, 2 * b) - 1.3 * b;
            if (k > 2 * b) t[3] = k - 2 * b;
        }
        // In a 365-day run every day of a month repeats the month's hours, so the month's bill is
        // its days times one day's bill.
        const double bill = kDays[m] * (t[0] * rate[0] + t[1] * rate[1] + t[2] * rate[2] + t[3] * rate[3]);
        EXPECT_NEAR(g->EcostMo(m), bill, 1e-4 * bill);
        EXPECT_NEAR(g->EkwhMo(m), kDays[m] * k, 1e-4 * kDays[m] * k);
        year += bill;
    }
    EXPECT_NEAR(row(36), year, 1e-4 * year);
    EXPECT_NEAR(g->EcostMo(13), year, 1e-4 * year);
    // The fixture reaches the fourth tier in the later months.
    EXPECT_GT(g->EkwhWT4, 0);
}

TEST_F(Bill, TimeOfUseYearEqualsTheBillWorkedByHand) {
    g->nflag(24) = true;  // the small-building edition bills the tariff's own seasons
    g->ErateZone = 33;
    loadFixtureYear();
    COST(*g);
    // Periods of the tariff's day, hours 1-24.
    const int summer[24] = {4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4};
    const int winter[24] = {4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4};
    const double rateS[5] = {0, 0.24394, 0.27731, 0.24394, 0.2086};
    const double rateW[5] = {0, 0.21242, 0.22732, 0.21242, 0.19176};
    const double meter = 0.39;
    double year = 0, energy = 0;
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const bool isWinter = m <= 5 || m >= 10;
        double day = 0;
        for (int h = 1; h <= 24; ++h) {
            const int p = isWinter ? winter[h - 1] : summer[h - 1];
            // The daily meter charge is spread evenly as 0.39 / 24 an hour, so every hour carries
            // it whatever its use.
            day += meter / 24 + (isWinter ? rateW[p] : rateS[p]) * fixtureKwh(h, m);
        }
        const double bill = kDays[m] * day;
        EXPECT_NEAR(g->EcostMo(m), bill, 1e-4 * bill);
        year += bill;
        energy += bill - kDays[m] * meter;
    }
    EXPECT_NEAR(row(36), year, 1e-4 * year);
    EXPECT_NEAR(g->TouCostTot, year, 1e-4 * year);
    EXPECT_NEAR(g->EChargW + g->EChargS, 365 * meter, 1e-3);
    EXPECT_NEAR(g->TouCostW2 + g->TouCostW3 + g->TouCostW4 + g->TouCostS2 + g->TouCostS3 + g->TouCostS4, energy,
                1e-4 * energy);
}

TEST_F(Bill, PhotovoltaicOutputAboveUseIsCreditedAtTheMonthsCreditRate) {
    struct Case {
        int zone, month;
        double tier1Rate, creditRate;
    };
    const Case cases[] = {
        {10, 7, 0.1485, 0.1485},             // tier 1 rate
        {2, 7, 0.14812 + 0.01662, 0.14812},  // summer base rate, no adder
        {-1, 1, 0.0955, 0.0955},             // municipal winter rate
        {-13, 1, 0.15293, 0.15293},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->ErateZone = c.zone;
        for (int h = 1; h <= 24; ++h) g->EQkwhr(h, c.month) = 0.2f;  // 4.8 kWh a day
        for (int h = 9; h <= 16; ++h) g->PV(h, c.month) = 1.0f;      // 8 kWh a day
        const int days = kDays[c.month];
        g->Sumary(70, 3) = float(days * 8);
        COST(*g);
        // Zone 10 in July, for example: a use of 31 * 4.8 = 148.8 kWh costs 22.097 gross, and the
        // 248 kWh made earn 36.828 in credit, so the month nets -14.731.
        const double use = days * 4.8, made = days * 8.0;
        const double gross = use * c.tier1Rate;
        EXPECT_NEAR(g->EcostMo(c.month), gross - made * c.creditRate, 1e-3);
        EXPECT_LT(g->EcostMo(c.month), 0);
        EXPECT_NEAR(g->PVkwhMo(c.month), made, 1e-3);
        EXPECT_NEAR(g->EkwhMo(c.month), use - made, 1e-3);
        // The tiers bill the gross use, never a negative amount.
        for (float t : {g->EkwhW, g->EkwhWaB, g->EkwhWT3, g->EkwhWT4, g->EkwhWT5, g->EkwhS, g->EkwhSaB, g->EkwhST3,
                        g->EkwhST4, g->EkwhST5})
            EXPECT_GE(t, 0);
        EXPECT_NEAR(g->EkwhW + g->EkwhS, use, 1e-3);
        EXPECT_NEAR(row(36), gross, 1e-3);
        // Net purchase and net cost rows.
        EXPECT_NEAR(row(56), use - made, 1e-3);
        // Output exceeds use here, so the photovoltaic share of the gross cost in row 55 exceeds
        // the gross, and the net cost in row 57 goes negative, like row 56.
        EXPECT_NEAR(row(55), made / use * gross, 1e-3);
        EXPECT_NEAR(row(57), gross - made / use * gross, 1e-3);
    }
}

TEST_F(Bill, AMultiZoneSchemeEndsWithGrossElectricityAnOrdinaryOneWithNet) {
    for (float marker : {0.0f, 1.0f}) {
        SCOPED_TRACE(marker);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->Strategy(26, 3) = marker;
        g->EQkwhr(12, 6) = 2;
        g->PV(12, 6) = 0.5f;
        COST(*g);
        EXPECT_FLOAT_EQ(g->TempKWHR(12, 6), marker == 1 ? 2.0f : 1.5f);
        EXPECT_NEAR(row(25), 30 * 2.0, 1e-4);
        EXPECT_NEAR(g->EcostMo(6), 30 * (2 * 0.1485 - 0.5 * 0.1485), 1e-4);
    }
}

}  // namespace
}  // namespace znk
