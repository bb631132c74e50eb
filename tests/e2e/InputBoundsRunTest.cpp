// Every bounded design row and scheme variable in a run of the kernel: at the
// ends of its range, and at the smallest number above an end of 0, the run
// computes a year whose results are finite numbers of the right sign, with a
// bill total that is the sum of its parts (or, where the year would give a
// value the next run could not read back, refuses it before writing, status
// 4, the project as it was); just beyond them the project is
// refused (status 4), naming the row or variable, and left as it was. The runs go through the kernel's entry in this
// process, each on a fresh state, on a real weather year.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "support/ZoneWeatherFixture.hpp"
#include "frame/ZNKMAIN.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;


class InputBoundsRun : public test::ZoneWeatherFixture {
protected:
    // The default house on the zone's weather, made current as scheme 3 over
    // twelve typical days (as the front end runs them), or as scheme 1 over
    // the year, whose window lines are decoded from the design record. `more`
    // changes the scheme before it is written.
    Files project(int scheme, const std::function<void(RunState&)>& more = {}) {
        return newProject(false, scheme, [&](RunState& s) {
            // The first window line is in the design record, so its rows are decoded.
            s.Strategy(row::WindowQuantity, scheme) = 2;
            if (more) more(s);
        });
    }
    // The same in the small-building edition: an office, whose people set the
    // floor each has, with a south door in place of the first window line
    // (a door's face is warmed by the sun through its outside film).
    Files officeWithADoor(int scheme, const std::function<void(RunState&)>& more) {
        return newProject(true, scheme, [&](RunState& s) {
            s.Strategy(row::WindowQuantity, scheme) = 2;
            s.ntype = 7;
            s.QTY(1) = 1;
            s.Trans(1) = 0;
            s.Uwindo(1) = 0.5f;
            s.width(1) = 3;
            more(s);
        });
    }

public:
    struct Outcome {
        int status = -1;
        std::string console;
        bool unchanged = false;
    };

protected:
    Outcome run(const Files& before) {
        restore(before);
        os.console.clear();
        Outcome o;
        o.status = runKernel(os, args({"-rb", "-wb"}));
        for (const auto& line : os.console) o.console += line + "\n";
        o.unchanged = snapshot() == before;
        return o;
    }

    // The results of a run that computed: every summary row a finite number,
    // hours, energy and bills not below zero, twelve or 365 days, and a total
    // bill that is the sum of the fuel and electricity bills. A combination
    // of schemes is priced, not simulated: it has no days of its own.
    void expectAYearABuildingCanHave(int scheme, bool combination = false) {
        auto s = freshState();
        AADISK(*s, -1);
        const auto row = [&](int r) { return s->Sumary(r, scheme); };
        for (int r = sum::First; r <= sum::Last; ++r) EXPECT_TRUE(std::isfinite(row(r))) << "summary row " << r;
        if (!combination) {
            EXPECT_EQ(row(sum::DaysAnalysed), scheme == 1 ? 365.0f : 12.0f);
            EXPECT_GE(row(sum::FloorArea), 1.0f);
        }
        for (int r :
             {sum::HeatingHours, sum::CoolingHours, sum::UncomfortableHours, sum::ElectricityKWh, sum::LightsKWh,
              sum::PlugLoadsKWh, sum::CoolingKWh, sum::FansKWh, sum::GrossFuel, sum::HeatingFuel, sum::WaterHeaterFuel,
              sum::WaterHeaterKWh, sum::NetFuel, sum::FuelCost, sum::NetFuelCost, sum::ElectricCost, sum::EnergyCost})
            EXPECT_GE(row(r), 0.0f) << "summary row " << r;
        EXPECT_NEAR(row(sum::EnergyCost), double(row(sum::FuelCost)) + row(sum::ElectricCost),
                    1e-6 * std::fabs(row(sum::EnergyCost)) + 0.005);
    }
};

// Where a bound's value goes: all entries of a scheme variable at once for a
// run that computes (each end everywhere), its last entry alone for a refusal.
void put(RunState& s, const InputBound& b, int scheme, float v, bool everyEntry) {
    if (b.at || b.atWhole) {
        for (int k = b.count && !everyEntry ? b.count : (b.count ? 1 : 0); k <= b.count; ++k) {
            if (b.at) b.at(s, k) = v;
            else b.atWhole(s, k) = std::int32_t(v);
        }
    } else {
        s.Strategy(b.row, scheme) = v;  // a window row: line 1's
    }
}

bool isWindowRow(const InputBound& b) { return b.row != 0 && b.count == 25; }

// A run refused because it would store a derived value outside its range,
// the project left as it was.
bool refusedToStore(const InputBoundsRun::Outcome& o) {
    if (o.status != kExitDamaged || o.console.find("the run would store ") == std::string::npos) return false;
    EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
    return true;
}

class EveryBound : public InputBoundsRun, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EveryBound, EndsComputeAYearAndTheNextNumbersBeyondAreRefusedNamingIt) {
    const InputBound& b = inputBounds()[GetParam()];
    // Window lines are decoded from the record for schemes 1 and 2, which run the year.
    const int scheme = isWindowRow(b) ? 1 : 3;
    const float inf = std::numeric_limits<float>::infinity();
    // Where the residential edition takes only the codes of the row's table
    // (the building type), not the range's ends, the range is the
    // small-building edition's, and its ends are tried there.
    const bool rangeOfSmallBuilding = std::any_of(codeSets().begin(), codeSets().end(), [&](const CodeSet& c) {
        return b.at == nullptr && c.row == b.row && c.edition == Edition::Residential &&
               !(takesCode(c, b.lower) && takesCode(c, b.upper));
    });
    for (float v : {b.lower, b.upper}) {
        SCOPED_TRACE(boundEntryName(b, 1) + " = " + std::to_string(v));
        const auto set = [&](RunState& s) {
            put(s, b, scheme, v, true);
            // A combination adds up its members: scheme 1 of the default project,
            // as a run that ended normally leaves it (a member no run has
            // simulated holds no year, and the combination is refused).
            if (b.row == row::CombinationMarker && v >= 2) {
                s.ncombo(scheme) = 1;
                auto member = freshState();
                AADISK(*member, -1);
                AADISK(*member, -5);
                member->idnum1 = 1;
                FIND2(*member);
                member->nflag(flag::KernelRanOk) = true;
                KEEP2(*member, 1);
            }
        };
        const Outcome o = run(rangeOfSmallBuilding ? officeWithADoor(scheme, set) : project(scheme, set));
        // A building the hourly balance cannot hold ends in the error end, its
        // results zeroed and the reason told; one that would derive a value
        // the next run could not read back is refused before anything is
        // written; nothing else may stop it.
        if (refusedToStore(o)) continue;
        ASSERT_TRUE(o.status == kExitNormal || o.status == kExitErrorEnd) << o.status << "\n" << o.console;
        if (o.status == kExitNormal) expectAYearABuildingCanHave(scheme, b.row == row::CombinationMarker && v >= 2);
    }
    // The smallest number above an end of 0 is a value like any other: the
    // run computes from it, in the edition where people are an input and
    // with a door, whose outside film a tiny value would divide.
    const float tiniest = std::numeric_limits<float>::denorm_min();
    if (b.lower == 0.0f) {
        SCOPED_TRACE(boundEntryName(b, 1) + " = the smallest positive float, small-building edition");
        const Outcome o = run(officeWithADoor(scheme, [&](RunState& s) { put(s, b, scheme, tiniest, true); }));
        if (!refusedToStore(o)) {
            ASSERT_TRUE(o.status == kExitNormal || o.status == kExitErrorEnd) << o.status << "\n" << o.console;
            if (o.status == kExitNormal) expectAYearABuildingCanHave(scheme);
        }
    }
    // A stored fan value of 11.1 or more is cfm per horsepower, which the
    // reader turns into watts per cfm inside the range.
    const bool convertedAbove = b.name && (std::string(b.name) == "wCFMhvac" || std::string(b.name) == "wCFMvent");
    // A window line of no quantity is no line: decoding does not read it.
    const bool noLineBelow = b.row == row::WindowQuantity;
    // Where 0 stands for none and the range starts above it, a positive
    // number below the range is no value a building has either.
    // A whole number's next numbers are one beyond.
    const bool whole = b.atWhole != nullptr;
    for (float v : {whole ? b.lower - 1 : std::nextafter(b.lower, -inf), whole ? b.upper + 1 : std::nextafter(b.upper, inf),
                    tiniest}) {
        if (v == tiniest && !(b.zeroTaken && b.lower > 0.0f)) continue;
        if ((b.zeroTaken && v == 0.0f) || (convertedAbove && v > b.upper) || (noLineBelow && v < b.lower)) continue;
        const std::string name = boundEntryName(b, b.row == 0 ? std::max(b.count, 1) : 1);
        SCOPED_TRACE(name + " = " + std::to_string(v));
        const Files before = project(scheme, [&](RunState& s) { put(s, b, scheme, v, false); });
        const Outcome o = run(before);
        EXPECT_EQ(o.status, kExitDamaged) << o.console;
        EXPECT_NE(o.console.find(name + " "), std::string::npos) << o.console;
        EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
    }
}

INSTANTIATE_TEST_SUITE_P(DesignRowsAndSchemeVariables, EveryBound,
                         ::testing::Range(std::size_t{0}, inputBounds().size()), [](const auto& p) {
                             const InputBound& b = inputBounds()[p.param];
                             return b.name ? std::string(b.name) : "Row" + std::to_string(b.row);
                         });

// Every design the kernel generates, in each climate zone and edition, for
// a new building (command 243, scheme 1) and an existing one (246, scheme 2),
// lies inside every bound, so the next run takes it.
struct Generation {
    bool smallBuilding;
    int command;
};

class GeneratedDesign : public InputBoundsRun, public ::testing::WithParamInterface<Generation> {};

TEST_P(GeneratedDesign, LiesInsideEveryBoundInEveryZone) {
    const Generation p = GetParam();
    const fs::path shipped = test::shippedWeather();
    const int scheme = p.command == 243 ? 1 : 2;
    for (int zone = 1; zone <= 16; ++zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        restore({});
        ASSERT_EQ(ZNKMAIN(*freshState(), {dir.str(), dir.str(), shipped.string(), p.smallBuilding ? "-gds" : "-gd"}),
                  kExitNormal);
        {
            auto s = freshState();
            AADISK(*s, -1);
            AADISK(*s, -5);
            s->idnum1 = 1;
            FIND2(*s);
            FIND1(*s);
            FINDSCHED(*s);
            if (p.smallBuilding) s->ntype = 7;  // an office: the default has no building type
            if (scheme == 2) {
                for (int r = row::First; r <= row::Last; ++r) s->Strategy(r, 2) = s->Strategy(r, 1);
                s->Strategy(row::ProjectKind, 2) = 2;  // a remodel, of a year that keeps the command 246
                s->Strategy(row::YearBuilt, 2) = 150;
                s->SchemeName(2) = "EXISTING";
            }
            s->Strategy(row::Command, scheme) = float(p.command);
            s->Strategy(row::Location, scheme) = float(zone);
            s->zipcode = float(zone);
            s->idnum1 = scheme;
            s->nflag(flag::ZipCodeGiven) = true;
            s->nflag(flag::ZoneWeatherFile) = true;
            s->nflag(flag::LocationChanged) = true;
            s->nflag(flag::FullYear) = true;
            s->TMYMON = 0;
            s->TMYDAY = 0;
            KEEP1(*s);
            KEEP2(*s, 1);
            KEEPSCHED(*s);
            AADISK(*s, 1);
            AADISK(*s, 6);
        }
        os.console.clear();
        const int status = runKernel(os, {dir.str(), dir.str(), shipped.string(), "-rb", "-wb"});
        std::string console;
        for (const auto& line : os.console) console += line + "\n";
        ASSERT_EQ(status, kExitNormal) << console;

        auto back = freshState();
        back->io.refuseDamaged = true;
        AADISK(*back, -1);
        AADISK(*back, -5);
        ASSERT_EQ(back->idnum1, scheme);
        // The default has no heating system; the generated design has one.
        EXPECT_GT(back->Strategy(row::HeatingCode, scheme), 1.0f) << "no design was generated";
        try {
            FIND2(*back);
            FIND1(*back);
            refuseDesignRowsOutOfBounds(*back, scheme);
            for (int line = 1; line <= 25; ++line)
                if (back->Strategy(row::WindowQuantity + 10 * (line - 1), scheme) > 0)
                    refuseWindowLineOutOfBounds(*back, scheme, 10 * (line - 1));
        } catch (const ProjectDamaged& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EditionsAndCommands, GeneratedDesign,
                         ::testing::Values(Generation{false, 243}, Generation{false, 246}, Generation{true, 243},
                                           Generation{true, 246}),
                         [](const auto& p) {
                             return std::string(p.param.smallBuilding ? "SmallBuilding" : "House") +
                                    std::to_string(p.param.command);
                         });

// The inputs that published impossible years, each in a twelve-day run of
// scheme 3: every one is refused, naming the row or variable, before a
// number is written.
TEST_F(InputBoundsRun, InputsOfImpossibleYearsAreRefused) {
    struct Case {
        const char* named;
        std::function<void(RunState&)> set;
    };
    const float big = 3.4e38f;
    auto row = [](int r, float v) { return [r, v](RunState& s) { s.Strategy(r, 3) = v; }; };
    const Case cases[] = {
        {"design row 8 ", row(8, 0.5f)},
        {"design row 8 ", row(8, 1e-38f)},
        {"design row 12 ", row(12, 1e-38f)},
        {"design row 13 ", row(13, 1e-38f)},
        {"design row 14 ", row(14, 1e-38f)},
        {"design row 15 ", row(15, 1e-38f)},
        {"Volume ", [](RunState& s) { s.Volume = 1e-38f; }},
        {"PAREA ", [](RunState& s) { s.PAREA = 1e-38f; }},
        {"DuctLeakPct ", [](RunState& s) { s.DuctLeakPct = 1e20f; }},
        {"DuctLeakPct ", [](RunState& s) { s.DuctLeakPct = -1e6f; }},
        {"WHfactor ", [](RunState& s) { s.WHfactor = -10; }},
        {"WHfactor ", [](RunState& s) { s.WHfactor = -1e20f; }},
        {"sTenv(2) ", [](RunState& s) { s.sTenv(2) = 100001; }},
        {"wCFMiaq ", [](RunState& s) { s.wCFMiaq = 1e20f; }},
        {"DuctLeakPct ", [=](RunState& s) { s.DuctLeakPct = big; }},
        {"DuctLeakPct ", [=](RunState& s) { s.DuctLeakPct = -big; }},
        {"WHfactor ", [=](RunState& s) { s.WHfactor = big; }},
        {"WHfactor ", [=](RunState& s) { s.WHfactor = -big; }},
        {"HRVpct ", [=](RunState& s) { s.HRVpct = big; }},
        {"HRVpct ", [=](RunState& s) { s.HRVpct = -big; }},
        {"Uwindo(1) ", [=](RunState& s) { s.Uwindo(1) = big; }},
        {"Uwindo(1) ", [=](RunState& s) { s.Uwindo(1) = -big; }},
        {"Scoef(1) ", [=](RunState& s) { s.Scoef(1) = big; }},
        {"Scoef(1) ", [=](RunState& s) { s.Scoef(1) = -big; }},
        {"sky(1) ", [=](RunState& s) { s.sky(1) = big; }},
        {"sky(1) ", [=](RunState& s) { s.sky(1) = -big; }},
        {"ground(1) ", [=](RunState& s) { s.ground(1) = big; }},
        {"ground(1) ", [=](RunState& s) { s.ground(1) = -big; }},
        {"wCFMiaq ", [=](RunState& s) { s.wCFMiaq = big; }},
        {"Appliance(1,1) ", [=](RunState& s) { s.Appliance(1, 1) = big; }},
        {"COMHI ", [=](RunState& s) { s.COMHI = -big; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const Files before = project(3, c.set);
        const Outcome o = run(before);
        EXPECT_EQ(o.status, kExitDamaged) << o.console;
        EXPECT_NE(o.console.find(c.named), std::string::npos) << o.console;
        EXPECT_EQ(o.console.find("could not write"), std::string::npos) << o.console;
        EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
    }
}

// A code its table lacks, in a row whose codes each select a row of a table
// and which the run would otherwise put another code in place of, is refused
// before anything is written, naming the row, the value and the codes the
// row takes; the table's own codes, its edges among them, are taken. The
// small-building edition, which does not read the residential building type,
// takes any value of its range there; the heating and cooling codes hold in
// both editions.
TEST_F(InputBoundsRun, CodesOutsideTheirTablesAreRefusedNamingTheRowAndItsCodes) {
    struct Case {
        bool smallBuilding;
        int scheme;
        int row;
        float value;
        bool refused;
    };
    const Case cases[] = {
        // The building type asked of the code-minimum generation, as a user tried it.
        {false, 1, row::ResidentialType, 9, true},
        {false, 1, row::ResidentialType, -3, true},
        {false, 3, row::ResidentialType, 5, true},
        {false, 3, row::ResidentialType, -1, true},
        {false, 3, row::ResidentialType, 2.5f, true},
        {false, 3, row::ResidentialType, 0.5f, true},
        {false, 3, row::ResidentialType, 0, false},
        {false, 3, row::ResidentialType, 1, false},
        {false, 3, row::ResidentialType, 4, false},
        {false, 1, row::ResidentialType, 0, false},
        {true, 3, row::ResidentialType, 9, false},
        {true, 3, row::ResidentialType, -3, false},
        // A heating or cooling code between the table's codes would run with
        // no system and be stored as 1.
        {false, 3, row::HeatingCode, 2.5f, true},
        {false, 3, row::HeatingCode, 0.5f, true},
        {false, 3, row::HeatingCode, 1.5f, true},
        {false, 3, row::HeatingCode, -1.5f, true},
        {false, 3, row::HeatingCode, -2.5f, true},
        {false, 3, row::CoolingCode, 2.5f, true},
        {false, 3, row::CoolingCode, -0.5f, true},
        {true, 3, row::HeatingCode, 2.5f, true},
        {true, 3, row::CoolingCode, 1.5f, true},
        {false, 3, row::HeatingCode, 0, false},
        {false, 3, row::HeatingCode, -1, false},
        {false, 3, row::HeatingCode, 9, false},
        {false, 3, row::HeatingCode, -9, false},
        {false, 3, row::CoolingCode, -6, false},
        {false, 3, row::CoolingCode, 0, false},
        {true, 3, row::HeatingCode, 2, false},
        {true, 3, row::CoolingCode, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.smallBuilding ? "small-building" : "residential") + " scheme " +
                     std::to_string(c.scheme) + ", design row " + std::to_string(c.row) + " = " +
                     std::to_string(c.value));
        const auto set = [&](RunState& s) {
            s.Strategy(c.row, c.scheme) = c.value;
            if (c.scheme == 1) s.Strategy(row::Command, 1) = 243;
        };
        const Files before = c.smallBuilding ? officeWithADoor(c.scheme, set) : project(c.scheme, set);
        const Outcome o = run(before);
        char value[32];
        std::snprintf(value, sizeof value, "%g", double(c.value));
        const std::string what = c.row == row::ResidentialType ? "building type"
                                 : c.row == row::HeatingCode   ? "heating code"
                                                               : "cooling code";
        const std::string codes =
            c.row == row::ResidentialType
                ? "the building types of the residential edition: 1 (or 0) detached single family, 2 attached single "
                  "family, 3 multifamily high-rise, 4 multifamily low-rise"
                : "the " + what + "s, whole numbers: 1 (or 0 or -1) no " + what.substr(0, 7) + ", 2-9 a " +
                      what.substr(0, 7) + " system of the code table, -2 to -9 that system at the efficiency the "
                      "scheme holds";
        const std::string said = "design row " + std::to_string(c.row) + " (" + what + ") of scheme " +
                                 std::to_string(c.scheme) + " is " + value + ", outside " + codes;
        if (c.refused) {
            EXPECT_EQ(o.status, kExitDamaged) << o.console;
            EXPECT_NE(o.console.find(said), std::string::npos) << o.console;
            EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
        } else {
            EXPECT_EQ(o.status, kExitNormal) << o.console;
            EXPECT_EQ(o.console.find("design row " + std::to_string(c.row) + " (" + what + ") of"), std::string::npos)
                << o.console;
        }
    }
}

// A code between the codes of a coded row, in every edition the row's codes
// hold in and in a scheme running the year as in one of twelve days: refused
// with status 4 on the first run and again on the second, each time before
// anything is written, naming the row, the value as it was typed and the
// codes it takes (a code between the table's used to run as one code and be
// stored, or read back, as another, so the second run gave another year).
// The values are the codes and ranges the README gives each row, written out.
TEST_F(InputBoundsRun, EveryCodedRowBetweenItsCodesIsRefusedOnEveryRun) {
    struct Case {
        int row;
        const char* what;  // as the console names the row
        float value;
        const char* shown;  // the value as the console must show it
        const char* codes;  // the start of the codes the console names
        bool residentialOnly;
    };
    const Case cases[] = {
        // The residential building type: 0-4, whole.
        {row::ResidentialType, "building type", 2.5f, "2.5", "the building types of the residential edition", true},
        {row::ResidentialType, "building type", 9, "9", "the building types of the residential edition", true},
        {row::ResidentialType, "building type", 0.999f, "0.999", "the building types of the residential edition",
         true},
        // Heating and cooling: -9 to 9, whole.
        {row::HeatingCode, "heating code", 3.000001f, "3.000001", "the heating codes, whole numbers", false},
        {row::HeatingCode, "heating code", -2.5f, "-2.5", "the heating codes, whole numbers", false},
        {row::HeatingCode, "heating code", 9.5f, "9.5", "the heating codes, whole numbers", false},
        {row::CoolingCode, "cooling code", 2.5f, "2.5", "the cooling codes, whole numbers", false},
        {row::CoolingCode, "cooling code", 10, "10", "the cooling codes, whole numbers", false},
        // Ventilation, insulation, roof, floor and wall: whole numbers of their tables.
        {row::VentilationCode, "ventilation code", 5.5f, "5.5", "the ventilation codes, whole numbers", false},
        {row::InsulationCode, "insulation code", 5.5f, "5.5", "the insulation codes, whole numbers", false},
        {row::RoofCode, "roof code", 4.5f, "4.5", "the roof codes, whole numbers", false},
        {row::FloorCode, "floor code", 2.5f, "2.5", "the floor codes, whole numbers", false},
        {row::FloorCode, "floor code", 7.000001f, "7.000001", "the floor codes, whole numbers", false},
        {row::WallCode, "wall code", 10.000001f, "10.000001", "the wall codes, whole numbers", false},
        {row::WallCode, "wall code", 23.5f, "23.5", "the wall codes, whole numbers", false},
        // Under the floor: 1 a heated unit below, 2 a crawl space, 4 open
        // air, 5 a slab, and 0, 3 and 6 no adjustment.
        {row::UnderFloorCode, "under-floor code", 1.999f, "1.999", "the under-floor codes, whole numbers", false},
        {row::UnderFloorCode, "under-floor code", 2.000001f, "2.000001", "the under-floor codes, whole numbers",
         false},
        {row::UnderFloorCode, "under-floor code", 2.25f, "2.25", "the under-floor codes, whole numbers", false},
        {row::UnderFloorCode, "under-floor code", 0.5f, "0.5", "the under-floor codes, whole numbers", false},
        // The location: a climate zone is a whole number 1-16.
        {row::Location, "location", 12.5f, "12.5", "the locations: a five-digit zip code", false},
        {row::Location, "location", 15.9f, "15.9", "the locations: a five-digit zip code", false},
        {row::Location, "location", 1.5f, "1.5", "the locations: a five-digit zip code", false},
        // The combination marker: 0 or below, 1, or a whole number of 2 or more.
        {row::CombinationMarker, "combination marker", 1.5f, "1.5", "the combination markers", false},
    };
    for (const Case& c : cases) {
        for (bool smallBuilding : {false, true}) {
            if (c.residentialOnly && smallBuilding) continue;
            // Twelve days, and the year for the first value of each row.
            const bool firstOfRow = &c == cases || (&c)[-1].row != c.row;
            for (int scheme : {3, 1}) {
                if (scheme == 1 && !firstOfRow) continue;
                SCOPED_TRACE(std::string(smallBuilding ? "small-building" : "residential") + " scheme " +
                             std::to_string(scheme) + ", design row " + std::to_string(c.row) + " = " + c.shown);
                const int in = scheme;
                const float v = c.value;
                const int r = c.row;
                const auto set = [&](RunState& s) { s.Strategy(r, in) = v; };
                const Files before = smallBuilding ? officeWithADoor(scheme, set) : project(scheme, set);
                const std::string said = "design row " + std::to_string(c.row) + " (" + c.what + ") of scheme " +
                                         std::to_string(scheme) + " is " + c.shown + ", outside " + c.codes;
                for (int n = 1; n <= 2; ++n) {
                    SCOPED_TRACE("run " + std::to_string(n));
                    const Outcome o = run(before);
                    EXPECT_EQ(o.status, kExitDamaged) << o.console;
                    EXPECT_NE(o.console.find(said), std::string::npos) << o.console;
                    EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
                }
            }
        }
    }
}

// The combination marker (design row 26) takes 0 or below, a scheme of its
// own; 1, a scheme that is a zone; a whole number of 2 or more, a
// combination. Between them (1.5, 1.999, 0.5, 2.5) it is refused before
// anything is read by it or written, in a combination's slot, in a member
// of a combination, and in scheme 1 of a project of one scheme, in both
// editions: it used to add up a year of zeros, or read the results file of
// another scheme. A negative fraction is a scheme of its own and runs, as
// 0 does, to the same year.
TEST_F(InputBoundsRun, ACombinationMarkerBetweenItsCodesIsRefused) {
    const std::string markers =
        "the combination markers: 0 or below a scheme of its own, 1 a scheme that is a zone of a combination, a "
        "whole number of 2 or more a combination of schemes";
    struct Case {
        const char* where;
        int current;  // the scheme run
        int marked;   // the scheme whose row 26 holds the value
        bool combination;  // the current scheme is slot 7, adding up scheme 1
    };
    const Case cases[] = {
        {"scheme 1 of a project of one scheme", 1, 1, false},
        {"a scheme of twelve days", 3, 3, false},
        {"a combination's slot", 7, 7, true},
        {"a member of a combination", 7, 1, true},
    };
    for (bool smallBuilding : {false, true}) {
        for (const Case& c : cases) {
            for (float v : {1.5f, 1.999f, 0.5f, 2.5f}) {
                char value[32];
                std::snprintf(value, sizeof value, "%g", double(v));
                SCOPED_TRACE(std::string(smallBuilding ? "small-building, " : "residential, ") + c.where +
                             ", design row 26 = " + value);
                const auto set = [&](RunState& s) {
                    if (c.combination) {
                        s.Strategy(row::CombinationMarker, 7) = 2;
                        s.ncombo(7) = 1;
                        s.ComboName(7) = "SCHEME 1 ALONE";
                        s.Strategy(row::CombinationMarker, 1) = 1;
                    }
                    s.Strategy(row::CombinationMarker, c.marked) = v;
                };
                const Files before = smallBuilding ? officeWithADoor(c.current, set) : project(c.current, set);
                const std::string said =
                    c.marked == c.current
                        ? "design row 26 (combination marker) of scheme " + std::to_string(c.marked) + " is " +
                              value + ", outside " + markers
                        : "names scheme " + std::to_string(c.marked) + ", whose design row 26 (combination marker) is " +
                              value + ", outside " + markers;
                for (int n = 1; n <= 2; ++n) {
                    const Outcome o = run(before);
                    EXPECT_EQ(o.status, kExitDamaged) << "run " << n << "\n" << o.console;
                    EXPECT_NE(o.console.find(said), std::string::npos) << o.console;
                    EXPECT_EQ(o.console.find("scheme9"), std::string::npos) << o.console;
                    EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
                }
            }
        }
        // A scheme of its own, whatever negative number marks it.
        std::vector<std::vector<float>> years;
        for (float v : {0.0f, -0.5f, -1.0f}) {
            SCOPED_TRACE(std::string(smallBuilding ? "small-building" : "residential") + ", design row 26 = " +
                         std::to_string(v));
            const auto set = [&](RunState& s) { s.Strategy(row::CombinationMarker, 3) = v; };
            const Outcome o = run(smallBuilding ? officeWithADoor(3, set) : project(3, set));
            ASSERT_EQ(o.status, kExitNormal) << o.console;
            auto s = freshState();
            AADISK(*s, -1);
            std::vector<float> rows;
            for (int r = sum::First; r <= sum::Last; ++r) rows.push_back(s->Sumary(r, 3));
            years.push_back(rows);
        }
        EXPECT_EQ(years[1], years[0]);
        EXPECT_EQ(years[2], years[0]);
    }
}

// Values of the scheme files that published impossible years before they
// had ranges: sunlit fractions of a window line, a module or a collector
// (negative PV output, a negative solar saving, a value written as Infinity),
// a stored sol-air temperature, the residential thermostat's set-backs and the
// tariffs the results file carries into the bill. Each in a scheme with a
// photovoltaic system and solar water heating, in both editions: refused
// (status 4) naming the variable, before anything is written.
TEST_F(InputBoundsRun, SchemeFileValuesOfImpossibleYearsAreRefused) {
    struct Case {
        const char* named;
        std::function<void(RunState&)> set;
    };
    const float big = 3e38f;
    const Case cases[] = {
        {"SunLitCHM(1,13,4) ", [](RunState& s) { s.SunLitCHM(1, 13, 4) = -100; }},
        {"SunLitCHM(2,8,10) ", [](RunState& s) { s.SunLitCHM(2, 8, 10) = -100; }},
        {"SunLitCHM(2,8,10) ", [=](RunState& s) { s.SunLitCHM(2, 8, 10) = big; }},
        {"SunLitCHM(1,6,7) ", [](RunState& s) { s.SunLitCHM(1, 6, 7) = 1000; }},
        {"SunLitCHM(4,24,12) ", [](RunState& s) { s.SunLitCHM(4, 24, 12) = 1.0001f; }},
        {"SunlitHM(1,12,1) ", [](RunState& s) { s.SunlitHM(1, 12, 1) = -100; }},
        {"SunlitHM(1,12,1) ", [=](RunState& s) { s.SunlitHM(1, 12, 1) = big; }},
        {"SunlitHM(25,24,12) ", [](RunState& s) { s.SunlitHM(25, 24, 12) = -0.0001f; }},
        {"SATEMS(20,4) ", [](RunState& s) { s.SATEMS(20, 4) = 1e6f; }},
        {"SATEMS(20,4) ", [=](RunState& s) { s.SATEMS(20, 4) = -big; }},
        {"SETBKN ", [](RunState& s) { s.SETBKN = -1000; }},
        {"SETUPU ", [=](RunState& s) { s.SETUPU = big; }},
        {"GasBase ", [](RunState& s) { s.GasBase = -1000; }},
        {"GCustomChg ", [](RunState& s) { s.GCustomChg = -1000; }},
        {"GBaseW ", [](RunState& s) { s.GBaseW = -1000; }},
        {"GwinMon2 ", [](RunState& s) { s.GwinMon2 = 1000; }},
        {"ErateT1 ", [](RunState& s) { s.ErateT1 = -1; }},
        {"EMeterDay ", [=](RunState& s) { s.EMeterDay = big; }},
    };
    for (bool smallBuilding : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.named) + (smallBuilding ? "small-building edition" : "residential edition"));
            const Files before = newProject(smallBuilding, 3, [&](RunState& s) {
                if (smallBuilding) s.ntype = 7;
                s.Strategy(row::Photovoltaics, 3) = -4;
                s.sQty(1) = -4;
                s.Strategy(row::SolarWater, 3) = 1;
                // The user's own tariffs, which every run keeps.
                s.nflag(flag::AdvancedElectricRates) = true;
                s.nflag(flag::AdvancedFuelRates) = true;
                c.set(s);
            });
            const Outcome o = run(before);
            EXPECT_EQ(o.status, kExitDamaged) << o.console;
            EXPECT_NE(o.console.find(c.named), std::string::npos) << o.console;
            EXPECT_EQ(o.console.find("could not write"), std::string::npos) << o.console;
            EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
        }
    }
}

// A module's sunlit fraction at the ends of its range: in the shade the
// system still takes the sky's light, never less than nothing and never
// more than in the sun.
TEST_F(InputBoundsRun, PhotovoltaicOutputLiesBetweenNoneAndTheUnshadedSystems) {
    float pv[2] = {0, 0};
    for (int lit : {0, 1}) {
        SCOPED_TRACE(lit);
        const Outcome o = run(newProject(false, 3, [&](RunState& s) {
            s.Strategy(row::Photovoltaics, 3) = -4;
            s.sQty(1) = -4;
            for (int h = 1; h <= 24; ++h)
                for (int m = 1; m <= 12; ++m) s.SunLitCHM(1, h, m) = float(lit);
        }));
        ASSERT_EQ(o.status, kExitNormal) << o.console;
        auto s = freshState();
        AADISK(*s, -1);
        pv[lit] = s->Sumary(sum::PVOutput, 3);
    }
    EXPECT_GT(pv[1], 0.0f);
    EXPECT_GE(pv[0], 0.0f);
    EXPECT_LT(pv[0], pv[1]);
}

// A heating or cooling code of 0 or -1 names no system, as 1 does, which the
// save stores in its place: the run conditions with what the other row names,
// as the next run, reading the 1 back, does, and that row keeps the user's
// code. So the year is the one of the design written with 1, and the second
// run's the first's.
TEST_F(InputBoundsRun, NoSystemCodesLeaveTheOtherRowsSystemAndItsCode) {
    struct Case {
        float heat, cool;
        float heatAs, coolAs;  // the same design written with 1 for none
    };
    const Case cases[] = {
        {0, 2, 1, 2}, {-1, 2, 1, 2}, {2, 0, 2, 1}, {2, -1, 2, 1}, {0, 0, 1, 1}, {-1, -1, 1, 1},
    };
    const int scheme = 1;  // the year, whose summer the house is cooled in
    const auto year = [&] {
        auto s = freshState();
        AADISK(*s, -1);
        std::vector<float> rows;
        for (int r = sum::First; r <= sum::Last; ++r) rows.push_back(s->Sumary(r, scheme));
        return rows;
    };
    const auto stored = [&](int r) {
        auto s = freshState();
        AADISK(*s, -5);
        return s->Strategy(r, scheme);
    };
    const auto yearOf = [&](float heat, float cool) {
        const Outcome o = run(project(scheme, [&](RunState& s) {
            s.Strategy(row::HeatingCode, scheme) = heat;
            s.Strategy(row::CoolingCode, scheme) = cool;
        }));
        EXPECT_EQ(o.status, kExitNormal) << o.console;
        return year();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("heating code " + std::to_string(c.heat) + ", cooling code " + std::to_string(c.cool));
        const std::vector<float> asWritten = yearOf(c.heatAs, c.coolAs);
        const std::vector<float> first = yearOf(c.heat, c.cool);
        EXPECT_EQ(first, asWritten);
        EXPECT_EQ(stored(row::HeatingCode), c.heatAs);
        EXPECT_EQ(stored(row::CoolingCode), c.coolAs);
        os.console.clear();
        ASSERT_EQ(runKernel(os, args({"-rb", "-wb"})), kExitNormal);
        EXPECT_EQ(year(), first) << "the second run";
    }
    // The system the other row names runs: the house is cooled, or heated.
    yearOf(0, 2);
    EXPECT_GT(year()[sum::CoolingHours - sum::First], 0.0f);
    yearOf(2, 0);
    EXPECT_GT(year()[sum::HeatingHours - sum::First], 0.0f);
}

// A wall code without a construction is said on the console and kept: the
// save leaves it as entered, so the next run builds the same walls and
// computes the same year.
TEST_F(InputBoundsRun, AWallCodeWithoutAConstructionIsKeptAndTheNextYearIsTheSame) {
    for (float wall : {0.0f, 50.0f}) {
        SCOPED_TRACE("wall code " + std::to_string(wall));
        const Outcome o = run(project(1, [&](RunState& s) { s.Strategy(row::WallCode, 1) = wall; }));
        ASSERT_EQ(o.status, kExitNormal) << o.console;
        char said[96];
        std::snprintf(said, sizeof said, "design row 31 (wall code) is %g, which names no wall construction",
                      double(wall));
        EXPECT_NE(o.console.find(said), std::string::npos) << o.console;
        std::vector<std::unique_ptr<RunState>> runs;
        for (int n = 1; n <= 2; ++n) {
            if (n == 2) {
                ASSERT_EQ(runKernel(os, args({"-rb", "-wb"})), kExitNormal);
            }
            runs.push_back(freshState());
            AADISK(*runs.back(), -1);
            AADISK(*runs.back(), -5);
            EXPECT_EQ(runs.back()->Strategy(row::WallCode, 1), wall) << "after run " << n;
        }
        for (int r = sum::First; r <= sum::Last; ++r)
            EXPECT_EQ(runs[0]->Sumary(r, 1), runs[1]->Sumary(r, 1)) << "summary row " << r;
    }
}

// Every small-building type, without a heating or cooling system, is a
// building whose indoor air floats: its year computes (a theater's outdoor
// air, large against its mass, settles each hour too), heats and cools
// nothing, and, with its gains only adding heat, is over the year no colder
// inside than outside.
TEST_F(InputBoundsRun, EverySmallBuildingTypeWithoutSystemsComputesAYear) {
    for (int type = 1; type <= 20; ++type) {
        SCOPED_TRACE("building type " + std::to_string(type));
        const Outcome o = run(newProject(true, 1, [&](RunState& s) {
            s.ntype = type;
            s.Strategy(row::HeatingCode, 1) = 1;
            s.Strategy(row::CoolingCode, 1) = 1;
        }));
        ASSERT_EQ(o.status, kExitNormal) << o.console;
        EXPECT_EQ(o.console.find("TSTORE"), std::string::npos) << o.console;
        expectAYearABuildingCanHave(1);
        auto s = freshState();
        AADISK(*s, -1);
        EXPECT_EQ(s->Sumary(sum::HeatingHours, 1), 0.0f);
        EXPECT_EQ(s->Sumary(sum::CoolingHours, 1), 0.0f);
        s->idnum1 = 1;
        FIND1(*s);
        double inside = 0, outside = 0;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                inside += s->IAtemp(h, m);
                outside += s->oatemp(h, m);
            }
        EXPECT_GE(inside, outside);
    }
}

// The bill as the summary tool publishes it: its total is the sum of the
// electricity and fuel bills, for the default house and for the smallest
// floor area a building may have.
TEST_F(InputBoundsRun, PublishedBillTotalIsTheSumOfItsParts) {
    for (float area : {0.0f, 10.0f}) {
        SCOPED_TRACE(area);
        const Outcome o = run(project(3, [&](RunState& s) {
            if (area > 0) s.Strategy(row::FloorArea, 3) = area;
        }));
        ASSERT_EQ(o.status, kExitNormal) << o.console;
        expectAYearABuildingCanHave(3);
        const test::ProgramResult shown = test::runProgram({ZNK_SUMMARY_EXE, dir.str()});
        ASSERT_EQ(shown.status, 0) << shown.output;
        const std::size_t at = shown.output.find("bills: electricity $");
        ASSERT_NE(at, std::string::npos) << shown.output;
        double electricity = 0, fuel = 0, total = 0;
        ASSERT_EQ(std::sscanf(shown.output.c_str() + at, "bills: electricity $%lf fuel $%lf total $%lf", &electricity,
                              &fuel, &total),
                  3)
            << shown.output;
        EXPECT_GT(total, 0.0);
        EXPECT_NEAR(total, electricity + fuel, 0.011) << shown.output;
        if (area > 0) {
            char floor[64];
            std::snprintf(floor, sizeof floor, ", %.0f sq ft,", double(area));
            EXPECT_NE(shown.output.find(floor), std::string::npos) << shown.output;
        }
    }
}

}  // namespace
}  // namespace znk
