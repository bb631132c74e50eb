// Schemes 1 and 2 hold the generated designs, whose water heater is the plain
// one: a storage heater without collectors, whatever line 1613 of the scheme
// input file names. A run there that takes propane or oil from a gas rate
// code typed with the fuel-rates flag simulated a gas heater and billed the
// other fuel, so the bill counted no water heating at all. Set up as a user
// does: the house or the office generated at a zip code, its command given
// back as 0, then edited line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/Fortran.hpp"
#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/CachedProject.hpp"
#include "support/FormattedLines.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = test::shippedWeather();

// Lines of the scheme input file: the flags of changed rates (flags 1-50
// follow the 25 window lines), the location-changed flag and the water
// heater type.
constexpr int kElectricRatesFlagLine = 728;
constexpr int kFuelRatesFlagLine = 731;
constexpr int kMoveFlagLine = 1460;
constexpr int kWaterHeaterLine = 1613;

// Btu a gallon of the bottled fuels, and the prices schemes 1 and 2 bill
// them at.
constexpr float kBtuPerGallonPropane = 91000, kBtuPerGallonOil = 137000;
constexpr float kPropanePrice = 2.7f, kOilPrice = 2.9f;

// The kernel's read modes of the three forms, and their options.
constexpr int kUnformatted = 1, kFormatted = 2, kBinary = 3;
const char* const kReadOption[] = {"", "-ru", "-rf", "-rb"};
const char* const kWriteOption[] = {"", "-wu", "-wf", "-wb"};
const char* const kFormName[] = {"", "unformatted", "formatted", "binary"};

class PlainWaterHeaterRun : public test::ProjectLinesFixture {
protected:
    // A new formatted project of the edition, its scheme 1 generated at the
    // zip code (the office, type 7, in the small-building edition) and its
    // command given back as 0; with scheme 2, scheme 1 copied there by the
    // library (201) and scheme 2 run as the current one. Made once for all
    // tests of the build, each test taking a copy.
    void generated(bool small, float zip, int scheme = 1) {
        g->readmode = g->writemode = 2;
        ASSERT_TRUE(test::cachedProject(std::string("PlainWaterHeaterRun.generated-") + (small ? "gds-" : "gd-") +
                                            std::to_string(int(zip)) + "-" + std::to_string(scheme),
                                        dir.path(), [&] { generatedAnew(small, zip, scheme); }));
    }
    void generatedAnew(bool small, float zip, int scheme) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({small ? "-gds" : "-gd", "-wf"})), kExitNormal);
        for (const auto& e : fs::directory_iterator(kShipped))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        if (small) setLine("scheme1f.dat", 1426, test::real(7));
        setRow(1, 4, test::real(zip));
        setRow(1, 2, test::real(243));
        ASSERT_EQ(run(), kExitNormal) << console();
        setRow(1, 2, test::real(0));
        ASSERT_EQ(run(), kExitNormal) << console();
        if (scheme == 1) return;
        setRow(1, 2, test::real(201));
        setLine("summaryf.dat", 5, test::integer(scheme));
        ASSERT_EQ(run(), kExitNormal) << console();
        setRow(1, 2, test::real(0));
        ASSERT_EQ(run(), kExitNormal) << console();
    }
    // A scheme's summary column as the next run in the form reads it.
    std::vector<float> column(int readmode, int scheme) {
        auto s = freshState();
        s->readmode = readmode;
        AADISK(*s, -1);
        std::vector<float> c;
        for (int r = 1; r <= 80; ++r) c.push_back(s->Sumary(r, scheme));
        return c;
    }
    static float at(const std::vector<float>& c, int r) { return c[std::size_t(r - 1)]; }
    std::string waterHeaterLine(int scheme) {
        return line("scheme" + std::to_string(scheme) + "f.dat", kWaterHeaterLine);
    }
};

// Scheme 1 or 2 given a gas rate code of propane or oil with the fuel-rates
// flag (and, in the small-building edition, whose schemes 1 and 2 take a
// fuel from the code only with both flags of changed rates, flag 26 too),
// whatever water heater line 1613 names, bills the plain water heater at the
// fuel the code names: its water heating (summary row 65) is the gas year's
// in gallons of that fuel (the house at 95814: 106.7972 therms, 117.36
// gallons of propane, $1167.90 of propane in all as scheme 3 given the same
// edits bills; it counted none, $851.02), the fuel bill prices every gallon,
// and the scheme is stored with that heater (line 1613 at 3 or 4; it was
// stored at 1, gas). In the three forms; the next run, its flag cleared,
// takes the code of its place again and bills the gas year. A gas code beside
// a propane heater (line 1613 at 3), which the run never simulates there,
// runs as the gas year (it took the error end, naming the heater).
TEST_F(PlainWaterHeaterRun, SchemesOneAndTwoBillTheirWaterHeaterAtTheFuelTheCodeNames) {
    struct Case {
        const char* name;
        bool small;
        float zip;
        int scheme;
        float code;
        int waterHeater;
        std::vector<int> forms;
        float btuPerGallon;  // 0: natural gas
        float price;
        int storedHeater;
    };
    const Case cases[] = {
        {"the house, propane's code 7, a propane heater", false, 95814, 1, 7, 3,
         {kFormatted, kBinary, kUnformatted}, kBtuPerGallonPropane, kPropanePrice, 3},
        {"the house, oil's code 8, an oil heater", false, 95814, 1, 8, 4, {kFormatted}, kBtuPerGallonOil, kOilPrice,
         4},
        {"the house, code 9 (propane), an electric heater", false, 95814, 1, 9, 2, {kFormatted},
         kBtuPerGallonPropane, kPropanePrice, 3},
        {"the house, code 7.5 (propane), no water heater", false, 95814, 1, 7.5f, -1, {kFormatted},
         kBtuPerGallonPropane, kPropanePrice, 3},
        {"the house at 92101, oil's code 8.5, a heat pump", false, 92101, 1, 8.5f, 7, {kFormatted, kBinary},
         kBtuPerGallonOil, kOilPrice, 4},
        {"the house's scheme 2, propane's code 7, a propane heater", false, 95814, 2, 7, 3, {kFormatted},
         kBtuPerGallonPropane, kPropanePrice, 3},
        {"the office, propane's code 17, a propane heater", true, 95814, 1, 17, 3,
         {kFormatted, kBinary, kUnformatted}, kBtuPerGallonPropane, kPropanePrice, 3},
        {"the office, code 8 (oil's 18), an electric heater", true, 95814, 1, 8, 2, {kFormatted},
         kBtuPerGallonOil, kOilPrice, 4},
        {"the house, its own gas code, a propane heater", false, 95814, 1, 3, 3, {kFormatted}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        generated(c.small, c.zip, c.scheme);
        if (HasFatalFailure()) return;
        const int s = c.scheme;
        const std::string input = "scheme" + std::to_string(s) + "f.dat";
        // The gas year of the same design, which the edits differ from in
        // the code, the flags and line 1613 alone.
        const std::vector<float> gas = column(kFormatted, s);
        ASSERT_GT(at(gas, sum::WaterHeaterFuel), 50.0f);
        const Files base = snapshot();
        for (int form : c.forms) {
            SCOPED_TRACE(kFormName[form]);
            restore(base);
            setRow(s, 3, test::real(c.code));
            if (c.btuPerGallon > 0) setLine(input, kFuelRatesFlagLine, "T");
            if (c.btuPerGallon > 0 && c.small) setLine(input, kElectricRatesFlagLine, "T");
            setLine(input, kWaterHeaterLine, test::integer(c.waterHeater));

            ASSERT_EQ(run("-rf", kWriteOption[form]), kExitNormal) << console();
            const std::vector<float> year = column(form, s);
            if (c.btuPerGallon > 0) {
                const float gallons = at(gas, sum::WaterHeaterFuel) * 100000 / c.btuPerGallon;
                EXPECT_NEAR(at(year, sum::WaterHeaterFuel), gallons, 0.001f * gallons) << "summary row 65";
                EXPECT_NEAR(at(year, sum::FuelCost), c.price * at(year, sum::GrossFuel), 0.01f)
                    << "every gallon billed";
                EXPECT_NEAR(at(year, sum::GrossFuel),
                            at(year, sum::HeatingFuel) + at(year, sum::ApplianceFuel) +
                                at(year, sum::WaterHeaterFuel),
                            0.01f);
            } else {
                EXPECT_EQ(at(year, sum::WaterHeaterFuel), at(gas, sum::WaterHeaterFuel));
                EXPECT_EQ(at(year, sum::EnergyCost), at(gas, sum::EnergyCost));
            }
            if (form == kFormatted) {
                EXPECT_EQ(waterHeaterLine(s), test::integer(c.storedHeater));
            }

            // The flag is cleared: the place's code and the gas year again.
            ASSERT_EQ(run(kReadOption[form], kWriteOption[form]), kExitNormal) << console();
            const std::vector<float> next = column(form, s);
            EXPECT_NEAR(at(next, sum::WaterHeaterFuel), at(gas, sum::WaterHeaterFuel), 0.0001f);
            EXPECT_NEAR(at(next, sum::EnergyCost), at(gas, sum::EnergyCost), 0.006f);
            if (form == kFormatted) {
                EXPECT_EQ(waterHeaterLine(s), test::integer(1));
            }
        }
    }
}

// Scheme 3 of the house at 95814 given propane's code 7 with the fuel-rates
// flag and a propane water heater, moved to 92101 with the location-changed
// flag and copied into scheme 1 by 201, all in one edit. The copy, read back
// as scheme 1's next run reads it (the flag cleared), takes the gas code of
// 92101 and simulates its plain gas heater on every run: the year of the
// same copy made without the three edits ($780.27), three times alike, in the
// formatted and binary forms. It took the error end first, naming the
// propane heater and advising code 7, which row 3 held, then billed
// propane beside a gas heater ($833.23, no water heating), then gas.
TEST_F(PlainWaterHeaterRun, ACopyIntoSchemeOneGivesOneAnswerOnEveryRun) {
    generated(false, 95814);
    if (HasFatalFailure()) return;
    setRow(1, 2, test::real(201));
    setLine("summaryf.dat", 5, test::integer(3));
    ASSERT_EQ(run(), kExitNormal) << console();
    setRow(1, 2, test::real(0));
    const Files sacramento = snapshot();
    const auto copyMovedSchemeThree = [&](bool edits) {
        restore(sacramento);
        if (edits) {
            setRow(3, 3, test::real(7));
            setLine("scheme3f.dat", kFuelRatesFlagLine, "T");
            setLine("scheme3f.dat", kWaterHeaterLine, test::integer(3));
        }
        setRow(3, 4, test::real(92101));
        setLine("scheme3f.dat", kMoveFlagLine, "T");
        setRow(3, 2, test::real(201));
        setLine("summaryf.dat", 5, test::integer(1));
    };
    copyMovedSchemeThree(false);
    ASSERT_EQ(run(), kExitNormal) << console();
    const std::vector<float> plain = column(kFormatted, 1);
    ASSERT_GT(at(plain, sum::WaterHeaterFuel), 50.0f);
    for (int form : {kFormatted, kBinary}) {
        SCOPED_TRACE(kFormName[form]);
        copyMovedSchemeThree(true);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            ASSERT_EQ(run(n == 1 ? "-rf" : kReadOption[form], kWriteOption[form]), kExitNormal) << console();
            const std::vector<float> year = column(form, 1);
            // To the seven digits the formatted summary holds.
            EXPECT_NEAR(at(year, sum::WaterHeaterFuel), at(plain, sum::WaterHeaterFuel), 0.0001f);
            EXPECT_NEAR(at(year, sum::EnergyCost), at(plain, sum::EnergyCost), 0.006f);
            if (n == 1) {
                EXPECT_NE(console().find("ZNK: scheme 1: the gas rate code, design row 3, at 7 was replaced by 2"),
                          std::string::npos)
                    << console();
            }
        }
    }
}

// A scheme 1 without fuel has no water heater a bill could count: its plain
// heater burns fuel. The house with a heat pump (design row 18 at 6), after
// a year of oil (which left it no gas appliances), given code 0.5 with the
// fuel-rates flag and an electric water heater, is refused with status 4
// before anything is written, naming the plain heater, run after run; the
// office given the code of no gas (10) with both flags takes the error end,
// as the edition's no-gas code beside a gas burner does, naming it. Both ran
// without the water heating (the house $1549.74, the office $4834.52).
TEST_F(PlainWaterHeaterRun, SchemeOneWithoutFuelIsNotRunWithoutItsWaterHeater) {
    const std::string plain = "schemes 1 and 2 simulate a storage water heater of the fuel they burn, whatever the "
                              "water heater type (line 1613 of scheme1f.dat) names";
    {
        SCOPED_TRACE("the house");
        generated(false, 95814);
        if (HasFatalFailure()) return;
        setRow(1, 18, test::real(6));
        setRow(1, 3, test::real(8));
        setLine("scheme1f.dat", kFuelRatesFlagLine, "T");
        setLine("scheme1f.dat", kWaterHeaterLine, test::integer(4));
        ASSERT_EQ(run(), kExitNormal) << console();
        setRow(1, 3, test::real(0.5));
        setLine("scheme1f.dat", kFuelRatesFlagLine, "T");
        setLine("scheme1f.dat", kWaterHeaterLine, test::integer(2));
        const Files before = snapshot();
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            EXPECT_EQ(run(), kExitDamaged) << console();
            EXPECT_NE(console().find("ZNK: scheme 1: design row 3, the gas rate code (line 6 of stratf.dat), is 0.5 "
                                     "beside design row 1, the electric rate code"),
                      std::string::npos)
                << console();
            EXPECT_NE(console().find("; " + plain +
                                     ", so a building of theirs burns fuel: a house without fuel is simulated in "
                                     "schemes 3-9 (copy it there with command 201); the run stopped"),
                      std::string::npos)
                << console();
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
        }
    }
    {
        SCOPED_TRACE("the office");
        generated(true, 95814);
        if (HasFatalFailure()) return;
        setRow(1, 18, test::real(6));
        setRow(1, 3, test::real(10));
        setLine("scheme1f.dat", kFuelRatesFlagLine, "T");
        setLine("scheme1f.dat", kElectricRatesFlagLine, "T");
        setLine("scheme1f.dat", kWaterHeaterLine, test::integer(2));
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            EXPECT_EQ(run(), kExitErrorEnd) << console();
            EXPECT_NE(console().find("ZNK: scheme 1: the fuel does not suit the building: design row 3, the gas rate "
                                     "code (line 6 of stratf.dat), is 10, which names no fuel (fuel type 4), but the "
                                     "water heater (" + plain + ") burns fuel; give row 3 the code of the fuel the "
                                     "building burns (11-13 a California gas utility, 15 the default gas tariff, 16 "
                                     "a further gas tariff, 17 propane, 18 oil)"),
                      std::string::npos)
                << console();
        }
    }
}

// What schemes 1 and 2 say of their water heater and fuel is what the run
// does. Line 1613 at -1 (no water heater) there: the run counts the plain
// heater's water heating all the same (the house at 95814: 106.7972 therms,
// as at 1), and the console says so, and of which fuel (it said "the year
// counts no water heating"). The house still generated by 243 in design row
// 2, given propane's code 7 with the fuel-rates flag, burns the generated
// design's natural gas: refused with status 4, the console naming the
// command (it said the fuel was held from earlier runs and advised setting
// the flag, which was set).
TEST_F(PlainWaterHeaterRun, SchemesOneAndTwoSayWhatTheirWaterHeaterAndFuelAre) {
    generated(false, 95814);
    if (HasFatalFailure()) return;
    const std::vector<float> gas = column(kFormatted, 1);
    const Files base = snapshot();
    const std::string none = "ZNK: scheme 1: the water heater type of the scheme input file (line 1613 in the "
                             "formatted form) is -1, no water heater, but schemes 1 and 2 simulate a storage water "
                             "heater of the fuel they burn whatever that line holds: the year counts the water "
                             "heating of a ";
    struct Case {
        float code;
        const char* heater;
    };
    for (const Case& c : {Case{3, "natural gas storage water heater (type 1)"},
                          Case{7, "propane storage water heater (type 3)"}}) {
        SCOPED_TRACE("code " + fortran::fewestDigits(c.code));
        restore(base);
        setRow(1, 3, test::real(c.code));
        if (c.code == 7) setLine("scheme1f.dat", kFuelRatesFlagLine, "T");
        setLine("scheme1f.dat", kWaterHeaterLine, test::integer(-1));
        ASSERT_EQ(run(), kExitNormal) << console();
        EXPECT_NE(console().find(none + c.heater + ", the type the scheme is stored with"), std::string::npos)
            << console();
        EXPECT_EQ(console().find("counts no water heating"), std::string::npos) << console();
        if (c.code == 3) {
            EXPECT_EQ(at(column(kFormatted, 1), sum::WaterHeaterFuel), at(gas, sum::WaterHeaterFuel));
        } else {
            EXPECT_GT(at(column(kFormatted, 1), sum::WaterHeaterFuel), 100.0f);
        }
        ASSERT_EQ(run(), kExitNormal) << console();
        EXPECT_EQ(console().find("water heater type"), std::string::npos) << "said again: " << console();
    }

    restore(base);
    setRow(1, 2, test::real(243));
    setRow(1, 3, test::real(7));
    setLine("scheme1f.dat", kFuelRatesFlagLine, "T");
    setLine("scheme1f.dat", kWaterHeaterLine, test::integer(3));
    const Files before = snapshot();
    EXPECT_EQ(run(), kExitDamaged) << console();
    EXPECT_NE(console().find("ZNK: scheme 1: design row 3, the gas rate code (line 6 of stratf.dat), is 7, which names "
                             "propane and prices natural gas by no tariff, but the scheme burns natural gas (fuel "
                             "type 0), the fuel of the design command 243 in design row 2 generates on every run"),
              std::string::npos)
        << console();
    EXPECT_NE(console().find("or design row 2 0 to simulate the design as it stands, whose fuel follows the code in a "
                             "run with the fuel-rates flag (nflag 29, line 731 of scheme1f.dat) set"),
              std::string::npos)
        << console();
    EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
}

// The office's scheme 1 with row 4 naming no place, given a gas rate code of
// 0, which names no gas zone, with both flags of changed rates: its first run
// billed natural gas at the gas zone it held ($4727.40, exit 0) and stored
// the code, which every later run read as no fuel and took the error end. It
// now answers as those runs, and as the same edit at 95814, on every run.
TEST_F(PlainWaterHeaterRun, TheOfficeGivenAGasCodeOfNoZoneAnswersAlikeOnEveryRun) {
    for (float location : {0.0f, 95814.0f}) {
        SCOPED_TRACE("row 4 at " + std::to_string(location));
        generated(true, 95814);
        if (HasFatalFailure()) return;
        setRow(1, 4, test::real(location));
        ASSERT_EQ(run(), kExitNormal) << console();
        setRow(1, 3, test::real(0));
        setLine("scheme1f.dat", kFuelRatesFlagLine, "T");
        setLine("scheme1f.dat", kElectricRatesFlagLine, "T");
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            EXPECT_EQ(run(), kExitErrorEnd) << console();
            EXPECT_NE(console().find("ZNK: scheme 1: the fuel does not suit the building: design row 3, the gas rate "
                                     "code (line 6 of stratf.dat), is 0, which names no fuel of its own"),
                      std::string::npos)
                << console();
        }
    }
}

}  // namespace
}  // namespace znk
