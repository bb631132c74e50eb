// What a user's own entries in a scheme's files do to the year, run as the
// user runs the kernel on the formatted files: a revised tariff changes the
// bill and never the energy counted, a revised tariff whose rate zone bills
// by prices nobody set is refused, a photovoltaic or collector count written
// without its decimal point ends the run naming it and keeps the design, and
// revised rates typed into a fresh library copy are kept.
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
#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();
const std::string kZero = " 0.0000000E+00";

class RevisedTariffRun : public test::ProjectLinesFixture {
protected:

    // A new project of the edition, formatted, beside the shipped zip table
    // and zone weather, with scheme 1 generated at 95814 (the house, or an
    // office in the small-building edition).
    void generated(const char* edition) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        for (const auto& e : fs::directory_iterator(kShipped)) fs::copy_file(e.path(), dir / e.path().filename());
        if (std::string(edition) == "-gds") setLine("scheme1f.dat", 1426, " 0.7000000E+01");
        setRow(1, 4, " 0.9581400E+05");
        setRow(1, 2, " 0.2430000E+03");
        ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal);
    }
    // Scheme 3 made current as a copy of scheme 1 (design, input, results)
    // and run once at its own tariff.
    void copiedAndRun(const char* edition) {
        generated(edition);
        Lines s(dir / "stratf.dat");
        for (int r = 1; r <= 310; ++r) s.line(strategyLine(3, r)) = s.line(strategyLine(1, r));
        s.line(strategyLine(3, 2)) = kZero;
        s.save();
        for (const char* f : {"f.dat", "f.het"})
            fs::copy_file(dir / ("scheme1" + std::string(f)), dir / ("scheme3" + std::string(f)));
        if (std::string(edition) == "-gds") fs::copy_file(dir / "schedule1.dat", dir / "schedule3.dat");
        setLine("summaryf.dat", 4, "          3");
        ASSERT_EQ(run().status, kExitNormal);
    }
    void snapshot() {
        for (const auto& e : fs::directory_iterator(kept.path())) fs::remove_all(e.path());
        for (const auto& e : fs::directory_iterator(dir.path())) fs::copy(e.path(), kept / e.path().filename().string());
    }
    void restore() {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        for (const auto& e : fs::directory_iterator(kept.path())) fs::copy(e.path(), dir / e.path().filename().string());
    }

    struct Outcome {
        int status;
        float kwh, therms, electricBill, fuelBill, pv;
        std::vector<std::string> console;
    };
    // A run of the current scheme 3, and what its results file says.
    Outcome run() {
        os.console.clear();
        Outcome o{runKernel(os, args({"-rf", "-wf"})), 0, 0, 0, 0, 0, {}};
        o.console = os.console;
        auto s = freshState();
        s->readmode = 2;
        AADISK(*s, -1);
        o.kwh = s->Sumary(sum::ElectricityKWh, 3);
        o.therms = s->Sumary(sum::GrossFuel, 3);
        o.electricBill = s->Sumary(sum::ElectricCost, 3);
        o.fuelBill = s->Sumary(sum::FuelCost, 3);
        o.pv = s->Sumary(sum::PVOutput, 3);
        return o;
    }
    static bool said(const Outcome& o, const std::string& text) {
        return std::any_of(o.console.begin(), o.console.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    test::TempDir kept;
};

struct Edit {
    const char* file;
    int line;
    std::string text;
};

// Revised tariffs, both editions, against the same design at its own tariff:
// the kWh and therms are the same whatever the prices (a price of 0 gives a
// bill of 0 beside them), and a rate zone whose prices are all 0 in the
// scheme, with the electric flag, is refused naming the zone and the lines.
// The gas bill with a rate of 0 is the one with a rate of 1e-9.
TEST_F(RevisedTariffRun, TheEnergyIsCountedWhateverTheRevisedPricesAndUnsetPricesAreRefused) {
    enum class Expect { SameEnergy, FreeGas, Refused, Damaged };
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        Expect expect;
        int zone;  // the zone named by a refusal
    };
    const std::string tiny = " 0.1000000E-08";
    const auto zone = [](int z) { return test::integer(z); };
    const std::vector<Edit> allGasZero = {{"scheme3f.dat", 1462, "T"},  {"scheme3f.het", 7009, kZero},
                                          {"scheme3f.het", 7010, kZero}, {"scheme3f.het", 7013, kZero},
                                          {"scheme3f.het", 7014, kZero}, {"scheme3f.het", 7016, kZero}};
    std::vector<Edit> touZero = {{"scheme3f.dat", 1461, "T"}};
    for (int l = 10329; l <= 10335; ++l) touZero.push_back({"scheme3f.dat", l, kZero});

    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        const bool small = std::string(edition) == "-gds";
        copiedAndRun(edition);
        const Outcome own = run();
        ASSERT_EQ(own.status, kExitNormal);
        ASSERT_GT(own.kwh, 0.0f);
        ASSERT_GT(own.therms, 0.0f);
        ASSERT_GT(own.fuelBill, 0.0f);
        snapshot();

        std::vector<Case> cases = {
            {"a gas rate of 0", {{"scheme3f.dat", 1462, "T"}, {"scheme3f.het", 7009, kZero}}, Expect::SameEnergy, 0},
            {"every gas price 0", allGasZero, Expect::FreeGas, 0},
            {"a gas price of 0 without the flag", {{"scheme3f.het", 7009, kZero}}, Expect::SameEnergy, 0},
            {"an electric rate of 0",
             {{"scheme3f.dat", 1461, "T"}, small ? Edit{"scheme3f.dat", 10333, kZero} : Edit{"scheme3f.het", 7040, kZero}},
             Expect::SameEnergy, 0},
        };
        if (small) {
            cases.push_back({"the time-of-use prices at 0", touZero, Expect::Refused, 35});
            cases.push_back({"the time-of-use prices at 0 without the flag",
                             {touZero.begin() + 1, touZero.end()}, Expect::SameEnergy, 0});
        } else {
            for (int z : {30, 35, 39, 99, 999}) {
                cases.push_back({"time-of-use zone with the flag",
                                 {{"scheme3f.dat", 1461, "T"}, {"scheme3f.het", 7037, zone(z)}}, Expect::Refused, z});
            }
            // Without the flag a zone with a built-in tariff is priced by it,
            // one without is damage.
            cases.push_back({"zone 35 without the flag", {{"scheme3f.het", 7037, zone(35)}}, Expect::SameEnergy, 0});
            cases.push_back({"zone 99 without the flag", {{"scheme3f.het", 7037, zone(99)}}, Expect::Damaged, 99});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.zone));
            restore();
            for (const Edit& e : c.edits) setLine(e.file, e.line, e.text);
            const Outcome o = run();
            switch (c.expect) {
            case Expect::SameEnergy:
            case Expect::FreeGas:
                ASSERT_EQ(o.status, kExitNormal);
                EXPECT_EQ(o.kwh, own.kwh);
                EXPECT_EQ(o.therms, own.therms);
                if (c.expect == Expect::FreeGas) {
                    EXPECT_EQ(o.fuelBill, 0.0f);
                }
                break;
            case Expect::Refused:
                EXPECT_EQ(o.status, kExitDamaged);
                EXPECT_TRUE(said(o, "ZNK: the revised electric tariff of scheme 3 (flag 82) bills electric rate zone " +
                                        std::to_string(c.zone) + " (line 7037) by prices that are all 0"));
                EXPECT_TRUE(said(o, "lines 10329-10335 of scheme3f.dat"));
                EXPECT_TRUE(said(o, "write the tariff's prices there, or choose a zone whose prices the scheme holds"));
                EXPECT_EQ(run().status, kExitDamaged) << "the second run answers as the first";
                break;
            case Expect::Damaged:
                EXPECT_EQ(o.status, kExitDamaged);
                EXPECT_TRUE(said(o, "line 7037 of the formatted form"));
                break;
            }
        }

        // A rate of 0 bills as a rate of 1e-9 does: the other rates, on the same therms.
        restore();
        setLine("scheme3f.dat", 1462, "T");
        setLine("scheme3f.het", 7009, tiny);
        const Outcome nearZero = run();
        restore();
        setLine("scheme3f.dat", 1462, "T");
        setLine("scheme3f.het", 7009, kZero);
        const Outcome zeroRate = run();
        ASSERT_EQ(zeroRate.status, kExitNormal);
        EXPECT_EQ(zeroRate.therms, nearZero.therms);
        EXPECT_NEAR(zeroRate.fuelBill, nearZero.fuelBill, 0.01f);
        EXPECT_GT(zeroRate.fuelBill, 0.0f);
    }
}

// The 20-module system of scheme 3 (design row 50 at 20, the example module
// and inverter): line 1708 written without its decimal point (-4 reads as
// -4e-07, 20 as 2e-06) ends the run naming the line and its form, and the
// design keeps its system; written as reals, -4.0 is the built-in 4 kW
// system and 20.0 its 20 modules, the same output. Design row 50 and the
// collectors' row 41 written so are named the same way.
TEST_F(RevisedTariffRun, ACountWrittenWithoutItsDecimalPointEndsTheRunAndKeepsTheDesign) {
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        int status;
        const char* told;      // what the console names
        int row;               // the design row that must stay as written
        const char* rowAfter;  // its line after the run
    };
    const std::string twenty = " 0.2000000E+02";
    const int row50 = strategyLine(3, 50), row41 = strategyLine(3, 41);
    const Case cases[] = {
        {"1708 at -4", {{"scheme3f.dat", 1708, "-4"}}, kExitErrorEnd, "line 1708 of the scheme input file scheme3f.dat, is -4e-07", row50, " 0.2000000E+02"},
        {"1708 at 20", {{"scheme3f.dat", 1708, "20"}}, kExitErrorEnd, "line 1708 of the scheme input file scheme3f.dat, is 2e-06", row50, " 0.2000000E+02"},
        {"1708 at -4.0", {{"scheme3f.dat", 1708, "-4.0"}}, kExitNormal, nullptr, row50, "-0.4000000E+01"},
        {"1708 at 20.0", {{"scheme3f.dat", 1708, "20.0"}}, kExitNormal, nullptr, row50, " 0.2000000E+02"},
        {"row 50 at -4, 1708 at 0", {{"stratf.dat", row50, "-4"}, {"scheme3f.dat", 1708, kZero}}, kExitErrorEnd, "design row 50, the photovoltaic system (line 453 of stratf.dat), is -4e-07", row50, "-0.4000000E-06"},
        {"row 41 at -2", {{"stratf.dat", row41, "-2"}}, kExitErrorEnd, "design row 41, the solar water heating (line 444 of stratf.dat), is -2e-07", row41, "-0.2000000E-06"},
    };
    copiedAndRun("-gd");
    setRow(3, 50, twenty);
    setLine("scheme3f.dat", 1692, test::integer(-1));
    setLine("scheme3f.dat", 1696, test::integer(-1));
    snapshot();
    std::vector<float> output;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        for (const Edit& e : c.edits) setLine(e.file, e.line, e.text);
        const Outcome o = run();
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(line("stratf.dat", c.row), c.rowAfter);
        if (c.told) {
            EXPECT_TRUE(said(o, c.told));
            EXPECT_TRUE(said(o, "the formatted form reads a number written without a decimal point with implied"));
        } else {
            output.push_back(o.pv);
        }
    }
    ASSERT_EQ(output.size(), 2u);
    EXPECT_GT(output[0], 0.0f);
    EXPECT_EQ(output[0], output[1]) << "the built-in 4 kW system is 20 of the example modules";
}

// Command 201 copies the house into scheme 3 and runs the copy as the current
// scheme; revised rates typed into it then (every tier at 0.20 $/kWh, no
// adder) are kept through the next run, which bills 0.20 $/kWh. A design
// row 1 set back to 0 has the tariffs looked up afresh: the run says which
// tariff it replaced, why and what to do, and bills the built-in tariff.
TEST_F(RevisedTariffRun, RevisedRatesTypedIntoAFreshCopyAreKept) {
    generated("-gd");
    setRow(1, 2, " 0.2010000E+03");
    setLine("summaryf.dat", 5, "          3");
    const Outcome copy = run();
    ASSERT_EQ(copy.status, kExitNormal);
    ASSERT_EQ(line("summaryf.dat", 4), "          3");
    setRow(1, 2, kZero);
    for (int l : {7040, 7041, 7669, 7670}) setLine("scheme3f.het", l, " 0.2000000E+00");
    setLine("scheme3f.het", 7048, kZero);
    setLine("scheme3f.dat", 1461, "T");
    snapshot();

    const Outcome revised = run();
    ASSERT_EQ(revised.status, kExitNormal);
    EXPECT_NEAR(revised.electricBill, 0.20f * revised.kwh, 0.01f);
    EXPECT_EQ(line("scheme3f.dat", 1461), "T");
    EXPECT_EQ(line("scheme3f.het", 7040), " 0.2000000E+00");
    EXPECT_FALSE(said(revised, "replaced"));

    restore();
    setRow(3, 1, kZero);
    const Outcome lookedUp = run();
    ASSERT_EQ(lookedUp.status, kExitNormal);
    EXPECT_EQ(lookedUp.electricBill, copy.electricBill);
    EXPECT_TRUE(said(lookedUp, "ZNK: scheme 3: the revised electric tariff (flag 82, line 1461 of scheme3f.dat) was "
                               "replaced by the built-in tariffs of the location: design row 1, the electric rate "
                               "code, is 0"));
}

}  // namespace
}  // namespace znk
