// PV system set-up and results: what system a scheme has, the solar-ready
// roof area, the hour-by-month table and the year's output on real weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "costs/Costs.hpp"
#include "support/EpwYear.hpp"
#include "support/KernelFixture.hpp"
#include "support/SharedData.hpp"

namespace znk::test {
namespace {

// The Sacramento year, read once.
::testing::AssertionResult sacramento(const EpwYear*& y) {
    y = nullptr;
    std::filesystem::path path;
    if (auto there = sharedDataFile("weather/CZ12SAC.epw", path); !there) return there;
    static const EpwYear year = readEpwYear(path.string());
    y = &year;
    return ::testing::AssertionSuccess();
}

class PvCalc : public KernelFixture {
protected:
    PvCalc() {
        g->dirs(6) = dir.str();
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->Strategy(11, 3) = 2015;
    }
    // Weather of the hours of the year [first, last]; the rest stays zero.
    ::testing::AssertionResult weather(int first = 1, int last = 8760) {
        if (auto loaded = sacramento(year_); !loaded) return loaded;
        const EpwYear& y = *year_;
        if (y.tdb.size() != 8760u) return ::testing::AssertionFailure() << y.tdb.size() << " hours, not 8760";
        g->slat = float(y.lat);
        g->slon = float(y.lon);
        g->TMzoneI = y.tz;
        for (int t = first; t <= last; ++t) copyHour(t, t);
        return ::testing::AssertionSuccess();
    }
    // After weather(): hour `from` of the year into hour `to`.
    void copyHour(int to, int from) {
        const EpwYear& y = *year_;
        g->tAmb(to) = y.tdb[std::size_t(from - 1)];
        g->totHoriz(to) = y.ghi[std::size_t(from - 1)];
        g->drctNormal(to) = y.dni[std::size_t(from - 1)];
        g->wndSpd(to) = y.wind[std::size_t(from - 1)];
    }
    double tableTotal() const {
        double sum = 0;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) sum += double(g->PV(h, m)) * (g->nflag(38) ? g->ndays(m) : 1);
        return sum;
    }
    const EpwYear* year_ = nullptr;
};

TEST_F(PvCalc, SolarReadyRoofOfSchemesWithoutPv) {
    struct Case {
        const char* name;
        int scheme, zone, ntype;
        float built, floors, area, solarWater;
        bool california, smallBuilding;
        float expected;
    } cases[] = {
        {"zone 12 house", 1, 12, 19, 2015, 2, 2400, 0, true, false, -150},
        {"zone 3 house", 1, 3, 19, 2015, 2, 2400, 0, true, false, -250},
        {"zone 3, three floors, 1800 sq ft", 1, 3, 19, 2015, 3, 1800, 0, true, false, -150},
        {"zone 3, three floors, 2400 sq ft", 1, 3, 19, 2015, 3, 2400, 0, true, false, -250},
        {"solar water heating", 1, 3, 19, 2015, 2, 2400, 1, true, false, 0},
        {"outside California", 1, 3, 19, 2015, 2, 2400, 0, false, false, 0},
        {"small-building edition", 1, 3, 19, 2015, 2, 2400, 0, true, true, 0},
        {"not a residential type", 1, 3, 4, 2015, 2, 2400, 0, true, false, 0},
        {"scheme 2 built 1990", 2, 3, 19, 1990, 2, 2400, 0, true, false, 0},
        {"scheme 2 without a year", 2, 3, 19, 50, 2, 2400, 0, true, false, -250},
        {"scheme 1 takes 2013 whatever its year", 1, 3, 19, 1990, 2, 2400, 0, true, false, -250},
        {"zone outside 1-16", 1, 17, 19, 2015, 3, 1800, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->idnum1 = c.scheme;
        g->ceczone = c.zone;
        g->ntype = c.ntype;
        g->Strategy(11, c.scheme) = c.built;
        g->Strategy(41, c.scheme) = c.solarWater;
        g->Strategy(50, c.scheme) = 5;
        g->floors = c.floors;
        g->AreaT = c.area;
        g->nflag(58) = c.california;
        g->nflag(24) = c.smallBuilding;
        g->nflag(54) = false;
        g->sQty(1) = 7;
        g->Sumary(70, c.scheme) = 99;
        PVCALC(*g);
        EXPECT_EQ(g->Strategy(50, c.scheme), c.expected);
        EXPECT_TRUE(g->nflag(54));
        EXPECT_EQ(g->Sumary(70, c.scheme), 0);
        EXPECT_EQ(g->sQty(1), 0);
        EXPECT_EQ(g->sPANEL(1), -1);
        EXPECT_EQ(g->sAreaC(1), 1.67f);
    }
}

TEST_F(PvCalc, ARecordSizeWithoutModulesIsDropped) {
    g->Strategy(50, 3) = -4;
    g->sQty(1) = 0;
    PVCALC(*g);
    EXPECT_EQ(g->Strategy(50, 3), 0);
    EXPECT_TRUE(g->nflag(54));
    EXPECT_EQ(g->Sumary(70, 3), 0);
}

TEST_F(PvCalc, ArrayLayoutFromSizeModulesAndStrings) {
    ASSERT_TRUE(weather(171 * 24 + 1, 172 * 24));  // one June day is enough to see output
    struct Case {
        const char* name;
        float record, qty, strings;
        float record2, qty2, strings2;
        int NS, NP;
    } cases[] = {
        {"basic size in the modules", 0, -4, 1, -4, 20, 1, 20, 1},
        {"basic size in the record", -2, 6, 1, -2, 10, 1, 10, 1},
        {"advanced, two strings", 24, 24, 2, 24, 24, 2, 12, 2},
        {"advanced, more strings than modules", 24, 24, 30, 24, 24, 24, 1, 24},
        {"advanced, no strings", 24, 24, 0, 24, 24, 1, 24, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->Strategy(50, 3) = c.record;
        g->sQty(1) = c.qty;
        g->sStrings(1) = c.strings;
        g->sPANEL(1) = -1;
        g->sCONTROL(1) = -1;
        PVCALC(*g);
        EXPECT_EQ(g->Strategy(50, 3), c.record2);
        EXPECT_EQ(g->sQty(1), c.qty2);
        EXPECT_EQ(g->sStrings(1), c.strings2);
        EXPECT_EQ(g->pvParams(11), c.NS);
        EXPECT_EQ(g->pvParams(12), c.NP);
        EXPECT_TRUE(g->nflag(54));
        EXPECT_GT(g->Sumary(70, 3), 0);
    }
}

TEST_F(PvCalc, TimeZoneOutOfRangeBecomesOne) {
    g->Strategy(50, 3) = -1;
    g->sQty(1) = -1;
    g->TMzoneI = 99;
    PVCALC(*g);
    EXPECT_EQ(g->TMzoneI, 1);
}

TEST_F(PvCalc, FailuresLeaveTheFlagDown) {
    ASSERT_TRUE(weather(171 * 24 + 1, 172 * 24));
    g->Strategy(50, 3) = 24;
    g->sQty(1) = 24;
    g->sStrings(1) = 1;

    g->sPANEL(1) = 0;  // no module
    g->Sumary(70, 3) = 5;
    PVCALC(*g);
    EXPECT_FALSE(g->nflag(54));
    EXPECT_EQ(g->Sumary(70, 3), 0);

    // A chosen table row whose converter cannot start: the model never ran.
    writeFile(dir / "ReadLKT", "#!/bin/sh\n");
    std::filesystem::permissions(dir / "ReadLKT", std::filesystem::perms::owner_all);
    g->sPANEL(1) = 3;
    g->sCONTROL(1) = 2;
    os.runResult = -1;
    PVCALC(*g);
    EXPECT_FALSE(g->nflag(54));
    EXPECT_EQ(g->Sumary(70, 3), 0);
    EXPECT_EQ(g->pvErrMsg.str(), "error translating the inverter lookup table.");

    // No converter at all, with tables converted earlier beside the binary ones:
    // still no output, and never the example module's for the user's rows.
    std::filesystem::remove(dir / "ReadLKT");
    writeFile(dir / "InverterDataFile.txt", "h\nh\nh\nh\nInv\tMaker\t 5 0 0 0 150 300 500\n");
    writeFile(dir / "PVModules.txt", "h\nh\nh\nh\nMod\tMaker\tMono\tX\t 45 1.6 72 8 44 5 36\n");
    os.console.clear();
    g->outcome = {};  // a run of its own, whose error end says its failure alone
    g->Sumary(70, 3) = 5;
    g->PV(12, 6) = 3;
    PVCALC(*g);
    EXPECT_FALSE(g->nflag(54));
    EXPECT_EQ(g->Sumary(70, 3), 0);
    EXPECT_EQ(tableTotal(), 0.0);
    EXPECT_EQ(g->pvErrMsg.str(), "error translating the inverter lookup table.");
    test::sayFailureLines(*g);
    ASSERT_EQ(os.console.size(), 1u);
    EXPECT_NE(os.console[0].find("InverterDataFile.lkt could not be converted"), std::string::npos) << os.console[0];

    // A module area outside its range.
    g->sPANEL(1) = -1;
    g->sCONTROL(1) = -1;
    g->sAreaC(1) = 0;
    PVCALC(*g);
    EXPECT_FALSE(g->nflag(54));

    // A year without sun.
    g->sAreaC(1) = 1.67f;
    g->tAmb.fill(0);
    g->totHoriz.fill(0);
    g->drctNormal.fill(0);
    PVCALC(*g);
    EXPECT_FALSE(g->nflag(54));
}

TEST_F(PvCalc, YearOnSacramentoWeather) {
    ASSERT_TRUE(weather());
    g->Strategy(50, 3) = -4;
    g->sQty(1) = -4;
    g->sStrings(1) = 1;
    PVCALC(*g);
    ASSERT_TRUE(g->nflag(54));
    const double kWh = g->Sumary(70, 3);
    const double perKw = kWh / 4;
    std::printf("[ PV ] Sacramento, 4 kW example system at latitude tilt: %.0f kWh, %.0f kWh per kW\n", kWh, perKw);
    // Fixed south-facing arrays in the Central Valley yield about 1600-1700 kWh
    // AC per kW after ~14 % system losses and a 96 % inverter; the model counts
    // neither, so its DC-equals-AC yield lies near 1900-2100 kWh per kW.
    EXPECT_GT(perKw, 1800);
    EXPECT_LT(perKw, 2300);

    // The summary row is the table summed over the days of each month.
    EXPECT_NEAR(tableTotal(), kWh, 1e-4 * kWh);
    double total = 0, peak = 0;
    for (int t = 1; t <= 8760; ++t) {
        total += g->pvOut(t) / 1000.0;
        peak = std::max(peak, double(g->pvOut(t)));
    }
    EXPECT_NEAR(total, kWh, 1e-4 * kWh);
    EXPECT_NEAR(g->PVsysPeak, peak / 1000, 1e-6);
    // Nothing at night; the peak hour near the array's rating.
    EXPECT_EQ(g->pvOut(1), 0);
    EXPECT_GT(g->PVsysPeak, 3.0);
    EXPECT_LT(g->PVsysPeak, 4.6);
    EXPECT_GT(g->PVavgPeak, 2.0);
    EXPECT_LE(g->PVavgPeak, g->PVsysPeak);

    // Twelve typical days (the 15th of each month) stored after 14 skipped
    // days: each day gives what the same date gives in the year run.
    std::vector<float> yearOut(g->pvOut.begin(), g->pvOut.end());
    auto twelve = freshState();
    std::swap(g, twelve);
    g->dirs(6) = dir.str();
    g->idnum1 = 3;
    g->Strategy(11, 3) = 2015;
    g->nflag(38) = false;
    g->skpday = 14;
    const int monthStart[12] = {0, 744, 1416, 2160, 2880, 3624, 4344, 5088, 5832, 6552, 7296, 8016};
    ASSERT_TRUE(weather(1, 0));
    for (int j = 1; j <= 12; ++j) {
        g->tmon(j) = j;
        g->tday(j) = 15;
        for (int h = 1; h <= 24; ++h) copyHour(14 * 24 + (j - 1) * 24 + h, monthStart[j - 1] + 14 * 24 + h);
    }
    g->Strategy(50, 3) = -4;
    g->sQty(1) = -4;
    g->sStrings(1) = 1;
    PVCALC(*g);
    ASSERT_TRUE(g->nflag(54));
    double days = 0;
    for (int j = 1; j <= 12; ++j) {
        for (int h = 1; h <= 24; ++h) {
            SCOPED_TRACE("month " + std::to_string(j) + " hour " + std::to_string(h));
            const float same = yearOut[std::size_t(monthStart[j - 1] + 14 * 24 + h - 1)];
            EXPECT_EQ(g->PV(h, j), same / 1000);
            days += same / 1000.0;
        }
    }
    EXPECT_NEAR(g->Sumary(70, 3), days, 1e-4 * days);
    EXPECT_NEAR(tableTotal(), g->Sumary(70, 3), 1e-4 * days);
}

}  // namespace
}  // namespace znk::test
