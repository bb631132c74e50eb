#include <gtest/gtest.h>

#include "costs/CostFixture.hpp"

namespace znk {
namespace {

using test::kDays;

class CostFuel : public test::CostFixture {
protected:
    CostFuel() {
        g->GrateZone = 1;
        g->Strategy(3, 3) = 1;  // winter baseline 1.691, summer 0.473 therms a day; winter November to April
    }
    // Gas appliances burning the given therms a day, all in one hour.
    void applianceTherms(int m, float perDay) { g->EQfuel(6, m) = perDay * 100000; }
};

TEST_F(CostFuel, AYearDayAboveTheWinterBaselineBlendsTheTwoRates) {
    applianceTherms(1, 3);
    COST(*g);
    const double within = 31 * 1.691, above = 93 - within;
    EXPECT_NEAR(g->GThermW, 52.421, 1e-3);
    EXPECT_NEAR(g->GThermWaB, 40.579, 1e-3);
    EXPECT_NEAR(within, 52.421, 1e-9);
    // The hours carry the blended energy cost beside the customer charge.
    const double charge = 0.16438 / 24;
    double energy = 0;
    for (int h = 1; h <= 24; ++h) energy += 31 * (g->CostFuel(h, 1) - charge);
    EXPECT_NEAR(energy, 0.93347 * within + 1.19347 * above, 1e-3);
    EXPECT_NEAR(g->GCostW, 0.93347 * within, 1e-3);
    EXPECT_NEAR(g->GCostWaB, 1.19347 * above, 1e-3);
    EXPECT_NEAR(g->GChargW, 181 * 0.16438, 1e-3);
    EXPECT_NEAR(g->GChargS, 184 * 0.16438, 1e-3);
    EXPECT_NEAR(row(35), 0.93347 * within + 1.19347 * above + 365 * 0.16438, 2e-3);
    EXPECT_NEAR(row(63), 93, 1e-4);
    EXPECT_NEAR(row(66), 93, 1e-4);
    EXPECT_NEAR(row(73), 93, 1e-4);
    EXPECT_NEAR(g->TempFUEL(6, 1), 300000, 0.1);
    EXPECT_NEAR(row(58), row(57) + row(79), 1e-4);
}

// A price of 0 bills nothing for the fuel it prices and counts the fuel all
// the same: a furnace burning 1 therm a day and 3 therms a day of appliance
// fuel in January, as gas whose rate within the baseline is 0 (the hours
// then carry the rate above it on the therms above the baseline, worked by
// hand), as propane at 0 $/gallon and as oil at 0 $/gallon (the appliances
// burn no oil).
TEST_F(CostFuel, AZeroPriceBillsNothingForTheFuelItCounts) {
    struct Case {
        const char* what;
        float fuelType;
        double therms, gallonsPerTherm;
    };
    const Case cases[] = {{"gas", 0, 124, 1}, {"propane", 2, 124, 100000.0 / 91000}, {"oil", 3, 31, 100000.0 / 137000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->nflag(83) = true;  // the revised gas tariff as stored
        g->FuelType = c.fuelType;
        g->GasBase = g->GasBaseS = 0;
        g->GasOver = g->GasOverS = 1.19347f;
        g->GCustomChg = 0;
        g->GBaseW = 1.691f;
        g->GBaseS = 0.473f;
        g->GwinMon1 = 11;
        g->GwinMon2 = 4;
        g->PropPrice = g->OilPrice = 0;
        g->COPHT = 0.8f;
        g->HVACLD(3, 1) = -80000;
        applianceTherms(1, 3);
        COST(*g);
        EXPECT_NEAR(row(66), c.therms * c.gallonsPerTherm, 1e-3);
        if (c.fuelType != 0) {
            EXPECT_EQ(row(35), 0.0f);
            continue;
        }
        const double above = 124 - 31 * 1.691;
        EXPECT_NEAR(g->GThermWaB, above, 1e-3);
        EXPECT_EQ(g->GCostW, 0.0f);
        EXPECT_NEAR(row(35), 1.19347 * above, 1e-3);
        double energy = 0;
        for (int h = 1; h <= 24; ++h) energy += 31 * g->CostFuel(h, 1);
        EXPECT_NEAR(energy, 1.19347 * above, 1e-3);
    }
}

// Gas rate code 3 at San Diego's gas rate zone 10, beyond the nine
// territories of record C: the year is billed at the record's prices (1.11497
// within the baseline, 1.49415 above it, no customer charge) with territory
// 9's baselines, 2.64 therms a day in winter (November to April) and 0.82 in
// summer, worked out by hand for 3 therms a day in January and 1 in July; a
// place in territory 9 bills the same year alike. The bill was the built-in
// tariff's of 2001.
TEST_F(CostFuel, RecordCBeyondItsTerritoriesBillsAtTheNearestBaseline) {
    const double january = 31 * 2.64 * 1.11497 + (93 - 31 * 2.64) * 1.49415;
    const double july = 31 * 0.82 * 1.11497 + (31 - 31 * 0.82) * 1.49415;
    for (int zone : {10, -9}) {
        SCOPED_TRACE("gas rate zone " + std::to_string(zone));
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->Strategy(1, 3) = 1;
        g->Strategy(3, 3) = 3;
        g->GrateZone = zone;
        for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
        applianceTherms(1, 3);
        applianceTherms(7, 1);
        COST(*g);
        EXPECT_NEAR(g->GThermW, 31 * 2.64, 1e-3);
        EXPECT_NEAR(g->GThermS, 31 * 0.82, 1e-3);
        EXPECT_NEAR(row(35), january + july, 2e-3);
        EXPECT_NEAR(row(66), 124, 1e-3);
    }
}

TEST_F(CostFuel, GasSeasonsRunOverTheYearEnd) {
    struct Case {
        int month;
        bool winter;
    };
    const Case cases[] = {{11, true}, {12, true}, {1, true}, {4, true}, {5, false}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->Strategy(3, 3) = 1;
        g->GrateZone = 1;
        applianceTherms(c.month, 0.2f);  // within either baseline
        COST(*g);
        const double used = kDays[c.month] * 0.2;
        EXPECT_NEAR(c.winter ? g->GThermW : g->GThermS, used, 1e-4);
        EXPECT_EQ(c.winter ? g->GThermS : g->GThermW, 0);
        EXPECT_EQ(g->GDaysW, 181);
        EXPECT_EQ(g->GDaysS, 184);
        EXPECT_EQ(row(49), 181);
        EXPECT_EQ(row(50), 184);
    }
}

TEST_F(CostFuel, TypicalDaysOfOneMonthShareOneBaselineBlock) {
    twelveDays();
    for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
    g->tmon(2) = 1;  // typical days 1 and 2 both fall in January
    applianceTherms(1, 3);
    applianceTherms(2, 1);
    COST(*g);
    // Block average 2 therms a day against the 1.691 baseline.
    EXPECT_NEAR(g->GThermW, 2 * 1.691, 1e-5);
    EXPECT_NEAR(g->GThermWaB, 2 * (2 - 1.691), 1e-5);
    const double f = (1.19347 * (2 - 1.691) + 0.93347 * 1.691) / (0.93347 * 2);
    const double charge = 0.16438 / 24;
    EXPECT_NEAR(g->CostFuel(6, 1) - charge, 0.93347 * 3 * f, 1e-5);
    EXPECT_NEAR(g->CostFuel(6, 2) - charge, 0.93347 * 1 * f, 1e-5);
    EXPECT_NEAR(row(66), 4, 1e-5);
}

TEST_F(CostFuel, BottledFuelsAreReportedInGallonsAtTheirPrice) {
    struct Case {
        float fuelType;
        double btuPerGallon, price;
    };
    const Case cases[] = {{2, 91000, 2.7}, {3, 137000, 2.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuelType);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = false;
        for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
        g->FuelType = c.fuelType;
        g->COPHT = 0.8f;
        g->HVACLD(3, 1) = -500.0f * 100000 * 0.8f;  // 500 therms of heating fuel
        g->EQfuel(3, 2) = 100000;                   // appliances: counted for propane only
        COST(*g);
        const double appliance = c.fuelType == 2 ? 1 : 0;
        const double gallons = (500 + appliance) * 100000 / c.btuPerGallon;
        EXPECT_NEAR(row(21), 500 * 100000 / c.btuPerGallon, 1e-2);
        EXPECT_NEAR(row(63), appliance * 100000 / c.btuPerGallon, 1e-4);
        EXPECT_NEAR(row(66), gallons, 1e-2);
        EXPECT_NEAR(row(35), c.price * gallons, 1e-2);
        EXPECT_NEAR(row(79), c.price * gallons, 1e-2);
        EXPECT_NEAR(row(58), row(57) + c.price * gallons, 1e-2);
        EXPECT_NEAR(g->CostFuel(3, 1), c.price * 500 * 100000 / c.btuPerGallon, 1e-2);
        EXPECT_EQ(g->FuelBTU, float(c.btuPerGallon));
    }
    EXPECT_NEAR(500 * 100000 / 91000.0, 549.45, 5e-3);
}

// Two propane or oil zones priced one by one, then as a combination: the
// combination's fuel rows are their gallons added, converted from therms once.
TEST_F(CostFuel, BottledFuelCombinationBurnsWhatItsZonesBurn) {
    for (float fuel : {2.0f, 3.0f}) {
        SCOPED_TRACE(fuel);
        auto fresh = freshState();
        g.swap(fresh);
        g->nflag(38) = false;
        for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
        g->FuelType = fuel;
        g->WHtype = fuel == 2 ? 3 : 4;  // the water heater burns the zones' fuel
        float table[25][13] = {};       // the zones' hourly fuel, Btu, added
        auto zone = [&](int scheme, float heatingTherms, float waterTherms, int hour) {
            g->idnum1 = scheme;
            for (int m = 1; m <= 12; ++m)
                for (int h = 1; h <= 24; ++h) g->HVACLD(h, m) = g->WHener(h, m) = g->EQfuel(h, m) = 0;
            g->COPHT = 0.8f;
            g->HVACLD(hour, 1) = -heatingTherms * 100000 * 0.8f;
            g->WHener(hour, 2) = waterTherms * 100000;
            g->EQfuel(hour, 3) = 100000;  // one therm of appliances: propane only
            COST(*g);
            for (int m = 1; m <= 12; ++m)
                for (int h = 1; h <= 24; ++h) table[h][m] += g->TempFUEL(h, m);
        };
        zone(3, 500, 40, 3);
        zone(4, 300, 70, 5);
        ASSERT_GT(g->Sumary(21, 3), 0.0f);
        ASSERT_GT(g->Sumary(65, 4), 0.0f);
        g->idnum1 = 5;
        g->Strategy(26, 5) = 2;
        g->ncombo(5) = 34;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                g->HVACLD(h, m) = g->WHener(h, m) = g->EQfuel(h, m) = 0;
                g->TempFUEL(h, m) = table[h][m];
            }
        COST(*g);
        for (int r : {21, 63, 65, 66, 73}) {
            const float sum = g->Sumary(r, 3) + g->Sumary(r, 4);
            EXPECT_NEAR(g->Sumary(r, 5), sum, 1e-4f * (g->Sumary(66, 3) + g->Sumary(66, 4))) << "row " << r;
        }
        // Heating in gallons worked by hand: 800 therms at 91000 or 137000 Btu a gallon.
        EXPECT_NEAR(g->Sumary(21, 5), 800 * 100000 / (fuel == 2 ? 91000.0 : 137000.0), 1e-2);
    }
}

// An all-electric building burns no fuel and is billed none; a gas tariff
// whose rates and charge are 0 bills nothing for the gas burned, which is
// counted all the same: the furnace's 100000 Btu / 0.8 and the appliance's
// 100000 Btu, a day each, in January and February.
TEST_F(CostFuel, NoFuelIsBilledWithoutAFuelOrAGasTariff) {
    struct Case {
        const char* what;
        float fuelType, gasBase, charge;
        double heatingTherms, applianceTherms;
    };
    const Case cases[] = {{"all electric", 4, 0.9f, 0.1f, 0, 0}, {"gas tariff without rates", 0, 0, 0, 31 * 1.25, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->nflag(83) = true;  // keep the stored gas tariff
        g->FuelType = c.fuelType;
        g->GasBase = g->GasOver = g->GasBaseS = g->GasOverS = c.gasBase;
        g->GCustomChg = c.charge;
        g->COPHT = 0.8f;
        g->HVACLD(3, 1) = -100000;
        g->EQfuel(3, 2) = 100000;
        COST(*g);
        if (c.heatingTherms == 0) {
            for (int m = 1; m <= 12; ++m)
                for (int h = 1; h <= 24; ++h) ASSERT_EQ(g->TempFUEL(h, m), 0);
        }
        EXPECT_NEAR(row(21), c.heatingTherms, 1e-3);
        EXPECT_NEAR(row(63), c.applianceTherms, 1e-3);
        EXPECT_NEAR(row(66), c.heatingTherms + c.applianceTherms, 1e-3);
        for (int r : {35, 79}) EXPECT_EQ(row(r), 0) << r;
    }
}

TEST_F(CostFuel, SolarWaterSavingsOfElectricAndFuelHeaters) {
    // Electric heater with a solar system: the fuel credit rows are cleared and
    // the electricity credit is the saved share of the gross cost.
    g->WHtype = 2;
    g->Strategy(41, 3) = 1;
    g->WHener(7, 1) = 3412 * 10;  // 10 kWh a day in January
    g->Sumary(64, 3) = 4;
    g->Sumary(65, 3) = 6;
    g->Sumary(76, 3) = 2;
    g->Sumary(74, 3) = 100;
    COST(*g);
    const double used = 310;
    EXPECT_EQ(row(64), 0);
    EXPECT_EQ(row(65), 0);
    EXPECT_EQ(row(76), 0);
    EXPECT_NEAR(row(75), used, 1e-3);
    EXPECT_NEAR(row(77), 100 / used * row(36), 1e-4);
    // The heater's kWh are those it draws after the solar gain: the saving is
    // reported, not taken off the kWh bought a second time.
    EXPECT_NEAR(row(56), used, 1e-3);
    EXPECT_NEAR(row(57), row(36), 1e-4);

    // Gas heater with solar savings: the heater's fuel is what it burns after
    // the solar gain, so the fuel bought is the fuel burned; the saving and
    // its worth are reported beside them.
    auto fresh = freshState();
    g.swap(fresh);
    g->idnum1 = 3;
    g->nflag(38) = true;
    g->Strategy(3, 3) = 1;
    g->GrateZone = 1;
    g->WHtype = 1;
    g->WHener(7, 6) = 100000;  // one therm a day in June
    g->Sumary(64, 3) = 10;
    COST(*g);
    EXPECT_NEAR(row(65), 30, 1e-4);
    EXPECT_NEAR(row(66), 30, 1e-4);
    EXPECT_NEAR(row(64), 10, 1e-4);
    EXPECT_NEAR(row(73), 30, 1e-4);
    EXPECT_NEAR(row(76), 10 / 30.0 * row(35), 1e-4);
    EXPECT_GT(row(76), 0);
    EXPECT_NEAR(row(79), row(35), 1e-5);
}

}  // namespace
}  // namespace znk
