// The tariffs a scheme is billed with, run twice on the unchanged project as
// a user sets it up in the formatted files: one bill on every run of an EPW
// site wherever the scheme ran before, a rate zone that selects no tariff
// refused where it is written, and a revised tariff's negative adder taken
// as long as no kWh is priced below zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/FormattedLines.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();

class RateZoneRun : public test::ProjectLinesFixture {
protected:
    // A new project of the edition, formatted, beside the shipped zip table
    // and zone weather and the shared EPW files named.
    void newProject(const char* edition, std::initializer_list<const char*> epw = {}) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        for (const auto& e : fs::directory_iterator(kShipped)) fs::copy_file(e.path(), dir / e.path().filename());
        for (const char* name : epw) {
            fs::path from;
            ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + name, from));
            fs::copy_file(from, dir / name);
        }
    }
    void setRow(int scheme, int r, const std::string& text) {
        Lines s(dir / "stratf.dat");
        s.line(strategyLine(scheme, r)) = text;
        s.save();
    }
    // Scheme 1 generated at the zip code (an office in the small-building edition).
    void generated(const std::string& zip, bool small) {
        if (small) setLine("scheme1f.dat", 1426, " 0.7000000E+01");
        setRow(1, 4, zip);
        setRow(1, 2, " 0.2430000E+03");
        ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal);
    }
    // Scheme 3 becomes current as a copy of scheme 1 (design, input, results).
    void copyToThree(bool small) {
        Lines s(dir / "stratf.dat");
        for (int r = 1; r <= 310; ++r) s.line(strategyLine(3, r)) = s.line(strategyLine(1, r));
        s.line(strategyLine(3, 2)) = " 0.0000000E+00";
        s.save();
        for (const char* f : {"f.dat", "f.het"}) fs::copy_file(dir / ("scheme1" + std::string(f)), dir / ("scheme3" + std::string(f)));
        if (small) fs::copy_file(dir / "schedule1.dat", dir / "schedule3.dat");
        setLine("summaryf.dat", 4, "          3");
    }
    // The front end's move of scheme 3: row 4 and the location-changed flag.
    void moveThree(const std::string& location, const std::string& epw = "") {
        setRow(3, 4, location);
        if (!epw.empty()) setLine("scheme3f.dat", 1510, epw + std::string(12 - epw.size(), ' '));
        setLine("scheme3f.dat", 1460, "T");
    }
    struct Outcome {
        int status;
        float kwh, bill;
        std::vector<std::string> console;
    };
    Outcome run() {
        os.console.clear();
        Outcome o{runKernel(os, args({"-rf", "-wf"})), 0, 0, os.console};
        auto s = freshState();
        s->readmode = 2;
        AADISK(*s, -1);
        o.kwh = s->Sumary(sum::ElectricityKWh, 3);
        o.bill = s->Sumary(sum::ElectricCost, 3);
        return o;
    }
    // Runs twice: the second run of the unchanged project answers as the first.
    Outcome twice() {
        const Outcome first = run();
        const Outcome second = run();
        EXPECT_EQ(second.status, first.status);
        EXPECT_EQ(second.bill, first.bill);
        EXPECT_EQ(second.kwh, first.kwh);
        if (first.status != kExitNormal) {
            EXPECT_EQ(second.console, first.console);
        }
        return first;
    }
    static bool said(const Outcome& o, const std::string& text) {
        return std::any_of(o.console.begin(), o.console.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

// The generated office at 95814, copied into scheme 3 and moved to
// Sacramento's EPW file: priced in electric rate zone 34, the zone code 13
// decodes to, on both runs.
TEST_F(RateZoneRun, TheSmallBuildingEditionPricesAnEpwSiteAlikeOnEveryRun) {
    newProject("-gds", {"CZ12SAC.epw"});
    generated(" 0.9581400E+05", true);
    copyToThree(true);
    moveThree("-0.1000000E+01", "CZ12SAC.epw");
    const Outcome o = twice();
    ASSERT_EQ(o.status, kExitNormal);
    EXPECT_GT(o.kwh, 0.0f);
    EXPECT_EQ(line("scheme3f.het", 7037), "         34");
}

// The generated house at 95814 (municipal rate zone -1) copied into scheme 3
// and moved to Los Angeles's EPW file, directly or after a run at 92101
// (rate zone 1): the same bill every way and on both runs, in rate zone 10.
TEST_F(RateZoneRun, AResidentialEpwSitePricesAlikeWhereverTheSchemeRanBefore) {
    std::vector<float> bills;
    for (const char* via : {"", " 0.9210100E+05"}) {
        SCOPED_TRACE(std::string("via ") + via);
        newProject("-gd", {"CZ06LAX.epw"});
        generated(" 0.9581400E+05", false);
        copyToThree(false);
        if (*via) {
            moveThree(via);
            ASSERT_EQ(run().status, kExitNormal);
        }
        moveThree("-0.1000000E+01", "CZ06LAX.epw");
        const Outcome o = twice();
        ASSERT_EQ(o.status, kExitNormal);
        EXPECT_EQ(line("scheme3f.het", 7037), "         10");
        EXPECT_EQ(line("scheme3f.het", 7008), "          1");
        EXPECT_TRUE(said(o, "an EPW site has no zip code, so it takes the rate zones of the built-in location, electric "
                            "10 and gas 1, wherever the scheme ran before"));
        bills.push_back(o.bill);
    }
    EXPECT_EQ(bills[0], bills[1]);
}

// The zip code's own line with an electric rate zone that selects no tariff:
// the error end, naming the line and its columns, on both runs; a zone with
// a tariff (a time-of-use one too) runs.
TEST_F(RateZoneRun, AZipLineRateZoneWithoutATariffEndsTheRunNamingIt) {
    struct Case {
        int zone;
        int status;
    };
    const Case cases[] = {{30, kExitErrorEnd}, {37, kExitErrorEnd}, {39, kExitErrorEnd}, {40, kExitErrorEnd},
                          {99, kExitErrorEnd}, {999, kExitErrorEnd}, {5, kExitErrorEnd}, {-1, kExitNormal},
                          {32, kExitNormal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        newProject("-gd");
        // The table's lines end in LF.
        std::string table = test::readFile(dir / "zipcodes.sce");
        const std::size_t at = table.find("\n95814") + 1;
        ASSERT_NE(at, 0u);
        const int n = int(std::count(table.begin(), table.begin() + std::ptrdiff_t(at), '\n')) + 1;
        char field[16];
        std::snprintf(field, sizeof field, "%8d", c.zone);
        table.replace(at + 60, table.find('\n', at) - at - 60, field);
        test::writeFile(dir / "zipcodes.sce", table);
        setRow(1, 4, " 0.9581400E+05");
        setLine("summaryf.dat", 4, "          1");
        os.console.clear();
        const int first = runKernel(os, args({"-rf", "-wf"}));
        const auto firstSaid = os.console;
        os.console.clear();
        EXPECT_EQ(runKernel(os, args({"-rf", "-wf"})), first);
        EXPECT_EQ(first, c.status);
        if (c.status == kExitNormal) continue;
        EXPECT_EQ(os.console, firstSaid);
        const Outcome o{first, 0, 0, firstSaid};
        EXPECT_TRUE(said(o, "line " + std::to_string(n) + ", the line of zip code 95814, gives electric rate zone " +
                                std::to_string(c.zone) + " (columns 61-68), which selects no tariff"));
    }
}

// A results file holding a rate zone that selects no tariff is refused,
// naming the file and the line; so on both runs.
TEST_F(RateZoneRun, AResultsFileRateZoneWithoutATariffIsRefused) {
    newProject("-gd", {"CZ12SAC.epw"});
    generated(" 0.9581400E+05", false);
    copyToThree(false);
    moveThree("-0.1000000E+01", "CZ12SAC.epw");
    ASSERT_EQ(run().status, kExitNormal);
    setLine("scheme3f.het", 7037, "        999");
    const Outcome o = twice();
    EXPECT_EQ(o.status, kExitDamaged);
    EXPECT_TRUE(said(o, "scheme3f.het is damaged or unreadable (line 7037 of the formatted form, the electric rate "
                        "zone (ErateZone), is 999, which selects no tariff"));
}

// A revised municipal tariff (zone -1, flag 82) of 0.20 $/kWh on every tier:
// an adder of -0.02 is a credit, every kWh billed at 0.18 (by hand:
// 0.18 x the year's kWh, no meter charge); an adder of -0.25 would price
// every kWh at -0.05 and is refused as the user's tariff, not as damage.
TEST_F(RateZoneRun, ANegativeAdderIsACreditUnlessItPricesBelowZero) {
    struct Case {
        const char* adder;
        int status;
        float price;  // $/kWh
    };
    const Case cases[] = {{"-0.2000000E-01", kExitNormal, 0.18f}, {" 0.0000000E+00", kExitNormal, 0.20f},
                          {"-0.2500000E+00", kExitDamaged, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adder);
        newProject("-gd");
        generated(" 0.9581400E+05", false);
        copyToThree(false);
        ASSERT_EQ(run().status, kExitNormal);
        ASSERT_EQ(line("scheme3f.het", 7037), "         -1");
        for (int l : {7040, 7041, 7669, 7670}) setLine("scheme3f.het", l, " 0.2000000E+00");
        setLine("scheme3f.het", 7048, c.adder);
        setLine("scheme3f.dat", 1461, "T");
        const Outcome o = twice();
        EXPECT_EQ(o.status, c.status);
        if (c.status == kExitNormal) {
            EXPECT_NEAR(o.bill, c.price * o.kwh, 0.01f * o.kwh * 0.001f + 0.01f);
            continue;
        }
        EXPECT_TRUE(said(o, "ZNK: the revised electric tariff of scheme 3 (flag 82) prices summer tier-1 kWh below "
                            "zero: ErateT1 (line 7040) 0.2 + EAdder (line 7048) -0.25 = -0.05 $/kWh"));
        EXPECT_FALSE(said(o, "damaged"));
    }
}

// Every value of a revised tariff outside what a tariff takes is refused
// naming the value and the line it lies on, so the user finds it in the file:
// each line set in turn to -2000, below every such value's range.
TEST_F(RateZoneRun, ARevisedValueOutOfItsRangeIsNamedWithItsLine) {
    struct Case {
        const char* name;
        int line;
        bool whole;
    };
    const Case cases[] = {
        {"GasBase", 7009, false},  {"GasOver", 7010, false},  {"GasBaseS", 7013, false}, {"GasOverS", 7014, false},
        {"GCustomChg", 7016, false}, {"GwinMon1", 7018, true}, {"GwinMon2", 7019, true},  {"GBaseW", 7021, false},
        {"GBaseS", 7028, false},   {"EwinMon1", 7038, true},  {"EwinMon2", 7039, true},  {"ErateT1", 7040, false},
        {"ErateT2", 7041, false},  {"EMeterDay", 7042, false}, {"EAdder", 7048, false},  {"EBaseW", 7053, false},
        {"EBaseS", 7060, false},   {"ErateT3", 7067, false},  {"ErateT4", 7068, false},  {"ErateT5", 7069, false},
        {"PropPrice", 7667, false}, {"OilPrice", 7668, false}, {"ErateWT1", 7669, false}, {"ErateWT2", 7670, false},
        {"EAddS1", 7672, false},   {"EAddS2", 7673, false},   {"EAddS3", 7674, false},   {"EAddS4", 7675, false},
        {"EAddW1", 7677, false},   {"EAddW2", 7678, false},   {"EAddW3", 7679, false},   {"EAddW4", 7680, false}};
    newProject("-gd");
    generated(" 0.9581400E+05", false);
    copyToThree(false);
    ASSERT_EQ(run().status, kExitNormal);
    setLine("scheme3f.dat", 1461, "T");
    setLine("scheme3f.dat", 1462, "T");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string was = line("scheme3f.het", c.line);
        setLine("scheme3f.het", c.line, c.whole ? "      -2000" : "-0.2000000E+04");
        const Outcome o = run();
        setLine("scheme3f.het", c.line, was);
        EXPECT_EQ(o.status, kExitDamaged);
        const std::string flag = c.name[0] == 'E' ? "electric tariff of scheme 3 (flag 82)" : "gas tariff of scheme 3 (flag 83)";
        EXPECT_TRUE(said(o, "ZNK: the revised " + flag + " holds " + c.name + " (line " + std::to_string(c.line) +
                                " of the formatted form: "))
            << ::testing::PrintToString(o.console);
        EXPECT_TRUE(said(o, "-2000, outside what a tariff takes")) << ::testing::PrintToString(o.console);
    }
}

}  // namespace
}  // namespace znk
