// The coded lines of the scheme files a user may edit (the water heater type,
// the month marks, the fuel type the results carry, a window's facing, the
// solar water row) in a run of the kernel, in both editions, each case run
// twice: a value outside the line's codes is refused with status 4 before
// anything is written, naming the line and the codes (or, where the value has
// a meaning that drops energy from the year, the run says so), and never runs
// as a year with less energy without a word.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ZoneWeatherFixture.hpp"

namespace znk {
namespace {

class CodedLinesRun : public test::ZoneWeatherFixture {
protected:
    // The default house or office on the zone's weather as scheme 3, over
    // the year (so that its month marks hold) or twelve days, or as scheme 1,
    // whose first window line is decoded from the design record.
    Files project(bool smallBuilding, int scheme, bool year, const std::function<void(RunState&)>& more) {
        return newProject(smallBuilding, scheme, [&](RunState& s) {
            s.Strategy(row::WindowQuantity, scheme) = 2;
            if (smallBuilding) s.ntype = 7;
            if (year) {
                s.nflag(flag::FullYear) = true;
                s.TMYMON = 0;
                s.TMYDAY = 0;
            }
            more(s);
        });
    }
    struct Outcome {
        int status = -1;
        std::string console;
        bool unchanged = false;
        float kwh = 0, fuel = 0, waterFuel = 0, heatingHours = 0;
    };
    Outcome run(const Files& before, int scheme) {
        restore(before);
        os.console.clear();
        Outcome o;
        o.status = runKernel(os, args({"-rb", "-wb"}));
        for (const auto& line : os.console) o.console += line + "\n";
        o.unchanged = snapshot() == before;
        auto s = freshState();
        AADISK(*s, -1);
        o.kwh = s->Sumary(sum::ElectricityKWh, scheme);
        o.fuel = s->Sumary(sum::GrossFuel, scheme);
        o.waterFuel = s->Sumary(sum::WaterHeaterFuel, scheme) + s->Sumary(sum::WaterHeaterKWh, scheme);
        o.heatingHours = s->Sumary(sum::HeatingHours, scheme);
        return o;
    }
};

// Values outside the codes the README gives each line: refused on both runs,
// status 4, the project as it was, the console naming the line, the value and
// the codes.
TEST_F(CodedLinesRun, AValueOutsideItsLinesCodesIsRefusedOnEveryRun) {
    struct Case {
        const char* label;
        int scheme;
        std::function<void(RunState&)> set;
        std::string said;
    };
    const auto heater = [](int type) {
        return Case{"water heater type", 3, [type](RunState& s) { s.WHtype = type; },
                    "the water heater type (line 1613 in the formatted form) is " + std::to_string(type) +
                        ", outside the water heater types, whole numbers: 1 gas, 2 electric"};
    };
    const auto fuel = [](float type, const char* shown) {
        // With a fuel rate code of its own: a code of 0 has the reader put
        // the rate code's fuel in place of the one the results carry.
        return Case{"fuel type", 3,
                    [type](RunState& s) {
                        s.FuelType = type;
                        s.Strategy(row::FuelRate, 3) = 1;
                    },
                    std::string("the fuel type (line 7666 in the formatted form) is ") + shown +
                        ", outside the fuel types: 0, 1 or 10 natural gas, 2 propane, 3 oil, 4 electricity only"};
    };
    const auto facing = [](float code, const char* shown) {
        return Case{"window facing", 1, [code](RunState& s) { s.Strategy(row::WindowFacing, 1) = code; },
                    std::string("design row 61 (window facing code) of scheme 1 is ") + shown +
                        ", outside the facing codes: 1 south, 2 west, 3 north, 4 east, 5 skylight"};
    };
    const Case cases[] = {
        heater(0),
        heater(-2),
        heater(8),
        heater(9),
        fuel(5, "5"),
        fuel(2.5f, "2.5"),
        fuel(1.5f, "1.5"),
        fuel(11, "11"),
        fuel(20, "20"),
        facing(3.25f, "3.25"),
        facing(3.000001f, "3.000001"),
        facing(-0.5f, "-0.5"),
        facing(5.5f, "5.5"),
        {"a month mark of 1", 3, [](RunState& s) { s.MOMIT(1) = 1; },
         "the month mark of January (line 178 in the formatted form) is 1, outside the month marks: 0 the month is "
         "simulated, -1 it is left out"},
        {"a month mark of -2", 3, [](RunState& s) { s.MOMIT(12) = -2; },
         "the month mark of December (line 189 in the formatted form) is -2, outside the month marks"},
        {"every month left out", 3, [](RunState& s) { s.MOMIT.fill(-1); },
         "the month marks (lines 178-189 in the formatted form) leave out all twelve months"},
    };
    for (const Case& c : cases) {
        for (bool smallBuilding : {false, true}) {
            SCOPED_TRACE(std::string(smallBuilding ? "small-building " : "residential ") + c.label + ": " + c.said);
            const Files before = project(smallBuilding, c.scheme, true, c.set);
            for (int n = 1; n <= 2; ++n) {
                SCOPED_TRACE("run " + std::to_string(n));
                const Outcome o = run(before, c.scheme);
                EXPECT_EQ(o.status, kExitDamaged) << o.console;
                EXPECT_NE(o.console.find(c.said), std::string::npos) << o.console;
                EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
            }
        }
    }
}

// The solar water row (41) between 0 and 1 (1 and 4 written without a
// decimal point read 1e-07 and 4e-07) is neither none nor the optimum: the run
// takes the error end, as between -1 and 0, naming the row, on both runs,
// where it used to run with no solar water without a word.
TEST_F(CodedLinesRun, ASolarWaterRowBetweenNoneAndTheOptimumTakesTheErrorEnd) {
    for (const auto& [value, shown] : {std::pair{1e-07f, "1e-07"}, {4e-07f, "4e-07"}, {0.5f, "0.5"}}) {
        for (bool smallBuilding : {false, true}) {
            SCOPED_TRACE(std::string(smallBuilding ? "small-building" : "residential") + " row 41 = " + shown);
            const float v = value;
            const Files before =
                project(smallBuilding, 3, false, [v](RunState& s) { s.Strategy(row::SolarWater, 3) = v; });
            for (int n = 1; n <= 2; ++n) {
                SCOPED_TRACE("run " + std::to_string(n));
                const Outcome o = run(before, 3);
                EXPECT_EQ(o.status, kExitErrorEnd) << o.console;
                EXPECT_NE(o.console.find(std::string("design row 41, the solar water heating, is ") + shown +
                                         ", between 0 and 1: neither 0 (none) nor the optimum"),
                          std::string::npos)
                    << o.console;
            }
        }
    }
}

// What the codes give a meaning that leaves energy out of the year runs it
// and says so, on both runs alike: a month marked -1 is left out (its heating
// hours gone from the year), and a water heater of type -1 is none (its
// water heating gone). Beside them the same project with every month and
// the gas water heater counts more, and says nothing of either.
TEST_F(CodedLinesRun, AYearWithoutAMonthOrItsWaterHeatingSaysSo) {
    for (bool smallBuilding : {false, true}) {
        SCOPED_TRACE(smallBuilding ? "small-building" : "residential");
        const Outcome whole = run(project(smallBuilding, 3, true, [](RunState& s) { s.WHtype = 1; }), 3);
        ASSERT_EQ(whole.status, kExitNormal) << whole.console;
        EXPECT_EQ(whole.console.find("leave out"), std::string::npos) << whole.console;
        EXPECT_EQ(whole.console.find("no water heater"), std::string::npos) << whole.console;
        ASSERT_GT(whole.waterFuel, 0.0f);

        const Files withoutJanuary = project(smallBuilding, 3, true, [](RunState& s) {
            s.WHtype = 1;
            s.MOMIT(1) = -1;
        });
        const Files withoutHeater = project(smallBuilding, 3, true, [](RunState& s) { s.WHtype = -1; });
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            const Outcome month = run(withoutJanuary, 3);
            EXPECT_EQ(month.status, kExitNormal) << month.console;
            EXPECT_NE(month.console.find("-1 a month left out) leave out January: the year computed and billed has "
                                         "none of its energy"),
                      std::string::npos)
                << month.console;
            EXPECT_LT(month.fuel + month.kwh, whole.fuel + whole.kwh);

            const Outcome none = run(withoutHeater, 3);
            EXPECT_EQ(none.status, kExitNormal) << none.console;
            EXPECT_NE(none.console.find("(line 1613 in the formatted form) is -1, no water heater: the year counts "
                                        "no water heating"),
                      std::string::npos)
                << none.console;
            EXPECT_EQ(none.waterFuel, 0.0f);
        }
    }
}

// The window era and the window, door and skylight types (lines 10343-10345
// and 10531) take the codes the README gives them: another value is refused
// on every run, status 4, the project as it was, the console naming the
// line, the value as the file holds it and the codes. Values of the codes,
// either sign where a sign marks glazing the user fixed, still run.
TEST_F(CodedLinesRun, AGlazingTypeOutsideItsCodesIsRefusedOnEveryRun) {
    struct Case {
        const char* line;  // as the console names it
        std::int32_t RunState::*type;
        std::int32_t value;
    };
    const char* const era = "the window era (line 10343 in the formatted form) is ";
    const char* const window = "the window type (line 10344 in the formatted form) is ";
    const char* const door = "the door type (line 10345 in the formatted form) is ";
    const char* const skylight = "the skylight type (line 10531 in the formatted form) is ";
    const Case refused[] = {
        {era, &RunState::Era, 0},       {era, &RunState::Era, 7},          {era, &RunState::Era, -4},
        {window, &RunState::Wtype, 0},  {window, &RunState::Wtype, 10},    {window, &RunState::Wtype, 48},
        {window, &RunState::Wtype, -50}, {door, &RunState::Dtype, 0},      {door, &RunState::Dtype, 7},
        {door, &RunState::Dtype, -10},  {door, &RunState::Dtype, 47},      {door, &RunState::Dtype, 48},
        {window, &RunState::Wtype, 43}, {window, &RunState::Wtype, -41},   {skylight, &RunState::Stype, 4},
        {skylight, &RunState::Stype, 8}, {skylight, &RunState::Stype, -45},
    };
    for (const Case& c : refused) {
        for (bool smallBuilding : {false, true}) {
            const std::string said = c.line + std::to_string(c.value) + ", outside the ";
            SCOPED_TRACE(std::string(smallBuilding ? "small-building: " : "residential: ") + said);
            const Files before = project(smallBuilding, 1, false, [&](RunState& s) { s.*c.type = c.value; });
            for (int n = 1; n <= 2; ++n) {
                SCOPED_TRACE("run " + std::to_string(n));
                const Outcome o = run(before, 1);
                EXPECT_EQ(o.status, kExitDamaged) << o.console;
                EXPECT_NE(o.console.find(said), std::string::npos) << o.console;
                EXPECT_TRUE(o.unchanged) << "a refused run changed the project";
            }
        }
    }
    // The office's scheme 3 over twelve days at codes of each table.
    const Case taken[] = {
        {era, &RunState::Era, 2},      {era, &RunState::Era, 5},      {window, &RunState::Wtype, -4},
        {window, &RunState::Wtype, 7}, {door, &RunState::Dtype, -9}, {skylight, &RunState::Stype, -6},
    };
    for (const Case& c : taken) {
        SCOPED_TRACE(c.line + std::to_string(c.value));
        const Outcome o = run(project(true, 3, false, [&](RunState& s) { s.*c.type = c.value; }), 3);
        EXPECT_EQ(o.status, kExitNormal) << o.console;
        EXPECT_GT(o.kwh, 0.0f);
    }
}

}  // namespace
}  // namespace znk
