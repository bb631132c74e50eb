// Runs of the small-building edition on its building type (line 1426 of the
// formatted scheme input): what a type without schedules or set points does
// to the year, what its lights and equipment use against the building-type
// tables, and a type the file holds as no whole number. Each case runs twice
// on the unchanged project: the second run gives the first run's year, or
// both are refused alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/FormattedLines.hpp"
#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();

using test::real;

class BuildingTypeRun : public test::ProjectFixture {
protected:
    void SetUp() override {
        g->readmode = 2;
        g->writemode = 2;
    }
    std::vector<std::string> formatted() { return args({"-rf", "-wf"}); }
    // A new small-building project in the formatted form at zip code 95814
    // (climate zone 12, its shipped weather), of building type `type`.
    void newBuilding(const std::string& type) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gds", "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone12.txh"}) fs::copy_file(kShipped / name, dir / name);
        setRow(4, real(95814));
        setTypeLine(type);
    }
    void setRow(int r, const std::string& text) {
        Lines strategy(dir / "stratf.dat");
        strategy.line(strategyLine(1, r)) = text;
        strategy.save();
    }
    void setTypeLine(const std::string& text) {
        Lines input(dir / "scheme1f.dat");
        input.line(1426) = text;
        input.save();
    }
    // Hour h of schedule kind k of type t in the scheme's schedule file.
    void setSchedule(int t, int k, int h, int value) {
        Lines schedule(dir / "schedule1.dat");
        char text[16];
        std::snprintf(text, sizeof text, "%11d", value);
        schedule.line(3 + ((t - 1) * 16 + (k - 1)) * 27 + (h + 1) + 1) = text;
        schedule.save();
    }
    // The project's files, the weather and zip table aside.
    std::map<std::string, std::string> projectFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name != "zipcodes.sce" && name != "zone12.txh") files[name] = test::readFile(e.path());
        }
        return files;
    }
    void restore(const std::map<std::string, std::string>& files) {
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name != "zipcodes.sce" && name != "zone12.txh") fs::remove_all(e.path());
        }
        for (const auto& [name, bytes] : files) test::writeFile(dir / name, bytes);
    }
    int said(const std::string& line) const { return int(std::count(os.console.begin(), os.console.end(), line)); }
    // One run: its status, and scheme 1's results column as the next run reads it.
    struct Run {
        int status;
        std::array<float, sum::Last + 1> results{};
    };
    Run runIt() {
        os.console.clear();
        Run r{runKernel(os, formatted())};
        auto back = readBack();
        for (int k = sum::First; k <= sum::Last; ++k) r.results[std::size_t(k)] = back->Sumary(k, 1);
        return r;
    }
};

// The generated office with heating and cooling, given a type without
// schedules, or a schedule file without set points of a kind: a type that
// sets no thermostat neither heats nor cools, every hour of the year; one
// without people, lights and equipment schedules uses nothing for them.
TEST_F(BuildingTypeRun, ATypeWithoutSetPointsNeitherHeatsNorCools) {
    newBuilding(real(7));
    setRow(row::Command, real(243));
    ASSERT_EQ(runKernel(os, formatted()), kExitNormal);
    setRow(row::Command, real(0));
    ASSERT_EQ(runKernel(os, formatted()), kExitNormal);
    const auto office = projectFiles();
    {
        auto r = readBack();
        ASSERT_GT(r->Sumary(sum::HeatingHours, 1), 0.0f) << "the generated office is heated";
        ASSERT_GT(r->Sumary(sum::CoolingHours, 1), 0.0f) << "the generated office is cooled";
    }
    const std::string holds = "(the scheme's schedule file holds schedules for types 1-5, 7, 8 and 10-15)";
    const std::string nothing =
        "people, lights, equipment and thermostats follow no schedule, so the building is neither lit, powered, "
        "heated nor cooled " +
        holds;
    const auto noType = [&](int t) {
        return "ZNK: scheme 1: the design names no building type (" + std::to_string(t) +
               ", not one of the types 1-20): " + nothing;
    };
    const auto empty = [&](int t, const char* name) {
        return "ZNK: scheme 1: building type " + std::to_string(t) + " (" + name +
               ") has no schedules in the scheme's schedule file: " + nothing;
    };
    const auto clearKind = [&](int kind) {
        for (int h = 1; h <= 24; ++h) setSchedule(7, kind, h, 0);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string line;
        bool heated, cooled, lit;
    };
    const Case cases[] = {
        {"type 0, the default project's", [&] { setTypeLine(real(0)); }, noType(0), false, false, false},
        {"type -1", [&] { setTypeLine(real(-1)); }, noType(-1), false, false, false},
        {"type 21, a spare of the library", [&] { setTypeLine(real(21)); }, noType(21), false, false, false},
        {"type 6, whose schedules the file leaves empty", [&] { setTypeLine(real(6)); }, empty(6, "SHOPPING CENTER"),
         false, false, false},
        {"type 20, whose schedules the file leaves empty", [&] { setTypeLine(real(20)); },
         empty(20, "SUNSPACE    GREEN HOUSE"), false, false, false},
        {"the office without cooling set points", [&] { clearKind(schedule::CoolingSetPoint); },
         "ZNK: scheme 1: building type 7 (OFFICE BUILDING HIGHRISE) has no cooling set points in the scheme's "
         "schedule file (0 in every hour), so the building is never cooled",
         true, false, true},
        {"the office without heating or cooling set points",
         [&] {
             clearKind(schedule::HeatingSetPoint);
             clearKind(schedule::CoolingSetPoint);
         },
         "ZNK: scheme 1: building type 7 (OFFICE BUILDING HIGHRISE) has no heating or cooling set points in the "
         "scheme's schedule file (0 in every hour), so the building is never heated or cooled",
         false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore(office);
        c.change();
        const Run first = runIt();
        EXPECT_EQ(said(c.line), 1) << ::testing::PrintToString(os.console);
        const Run second = runIt();
        EXPECT_EQ(said(c.line), 1);
        ASSERT_EQ(first.status, kExitNormal);
        ASSERT_EQ(second.status, kExitNormal);
        for (int k = sum::First; k <= sum::Last; ++k)
            EXPECT_EQ(first.results[std::size_t(k)], second.results[std::size_t(k)]) << "results row " << k;
        const auto& r = first.results;
        EXPECT_EQ(r[sum::HeatingHours] > 0, c.heated);
        EXPECT_EQ(r[sum::HeatingOutput] != 0, c.heated);
        EXPECT_EQ(r[sum::CoolingHours], 0.0f);
        EXPECT_EQ(r[sum::CoolingOutput], 0.0f);
        EXPECT_EQ(r[sum::CoolingKWh], 0.0f);
        EXPECT_EQ(r[sum::LightsKWh] > 0, c.lit);
        EXPECT_EQ(r[sum::PlugLoadsKWh] > 0, c.lit);
        // Nothing is lit, powered or cooled, and the office heats with gas:
        // no electricity at all.
        if (!c.lit) {
            EXPECT_EQ(r[sum::ElectricityKWh], 0.0f);
        }
    }
}

// Each type's lighting and equipment electricity over the year, at the
// generated office's default floor, against the building-type tables: the
// type's lighting density, and its plug and refrigeration densities, each
// times the floor area and the hours of its schedule (lighting kind 2, plug
// loads kind 3, refrigeration kind 7, in percent) over 365 days. The types
// 16-19 of the residential edition are hotel rooms (type 14) here. Where the
// tables give a type nothing, the console says so once; where its schedule
// file gives it no schedules, the console says that instead.
TEST_F(BuildingTypeRun, LightsAndEquipmentUseWhatTheBuildingTypeTablesGive) {
    // W/sq ft by type 1-20: lighting, plug loads, refrigeration.
    const float lighting[21] = {0,    1.5f, 0.9f, 1.2f, 1.2f, 0, 0, 0.75f, 0, 0, 1.6f,
                                0.6f, 1.2f, 0,    0.5f, 0,    0, 0, 0,     0, 0};
    const float plug[21] = {0, 1, 1, 1.5f, 1, 0, 0, 1.5f, 0, 0, 1.5f, 0.2f, 1, 0, 0.5f, 0, 0, 0, 0, 0, 0};
    const float refrigeration[21] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.12f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto noLoads = [](int t, const std::string& name) {
        return "ZNK: scheme 1: building type " + std::to_string(t) + " (" + name +
               ") has no lighting, plug or refrigeration load in the building-type tables (0 W/sq ft) and none on the "
               "appliance screen, so its lights and equipment use no electricity: the year's electricity is that of "
               "its heating, cooling, fans and water heating";
    };
    const std::map<int, std::string> unloaded = {{5, "Data Center"},
                                                 {8, "Laboratory"},
                                                 {13, "Parking"},
                                                 {15, "Residential Common  Area"}};
    for (int type = 1; type <= 20; ++type) {
        SCOPED_TRACE("building type " + std::to_string(type));
        newBuilding(real(type));
        const Run first = runIt();
        const bool toldUnloaded = unloaded.count(type) && said(noLoads(type, unloaded.at(type))) == 1;
        const int noScheduleLines = int(std::count_if(os.console.begin(), os.console.end(), [](const std::string& l) {
            return l.find("has no schedules in the scheme's schedule file") != std::string::npos;
        }));
        const Run second = runIt();
        ASSERT_EQ(first.status, kExitNormal);
        ASSERT_EQ(second.status, kExitNormal);
        EXPECT_EQ(first.results, second.results);
        ASSERT_EQ(first.results[sum::DaysAnalysed], 365.0f);

        const int t = type >= 16 && type <= 19 ? 14 : type;
        auto s = readScheme(1);
        const auto hours = [&](int kind) {
            float sum = 0;
            for (int h = 1; h <= 24; ++h) sum += float(s->Schedules(h, kind, t)) / 100;
            return sum;
        };
        const float kw = s->AreaT / 1000 * 365;
        const float lights = lighting[t] * hours(schedule::Lighting) * kw;
        const float equipment =
            (plug[t] * hours(schedule::PlugLoads) + refrigeration[t] * hours(schedule::Refrigeration)) * kw;
        EXPECT_NEAR(first.results[sum::LightsKWh], lights, 1e-4f * lights + 1e-3f);
        EXPECT_NEAR(first.results[sum::PlugLoadsKWh], equipment, 1e-4f * equipment + 1e-3f);
        const bool withoutSchedules = type == 6 || type == 9 || type == 20;
        EXPECT_EQ(noScheduleLines, withoutSchedules ? 1 : 0);
        if (unloaded.count(type)) {
            EXPECT_TRUE(toldUnloaded) << ::testing::PrintToString(os.console);
            EXPECT_EQ(first.results[sum::ElectricityKWh], 0.0f) << "the new project has no heating or cooling";
        } else if (!withoutSchedules) {
            EXPECT_GT(lights, 0.0f) << "the tables give the type lighting";
            EXPECT_GT(equipment, 0.0f) << "the tables give the type equipment";
        }
    }
}

// A building type with a fraction ran as the whole type; the residential
// edition's type row refuses one. Refused alike, naming the line and what it
// takes, and nothing is written.
TEST_F(BuildingTypeRun, AFractionalBuildingTypeIsRefused) {
    for (const double type : {7.5, 7.9, 16.5, -0.5}) {
        SCOPED_TRACE(type);
        newBuilding(real(type));
        const auto before = projectFiles();
        char shown[16];
        std::snprintf(shown, sizeof shown, "%g", type);
        const std::string line = "ZNK: the project file " + (dir / "scheme1f.dat").string() +
                                 " is damaged or unreadable (line 1426 (building type) is " + shown +
                                 ", outside the building types of the small-building edition: whole numbers, 1-20 a "
                                 "type of the building-type table (such as 7 office), 0 (or another whole number "
                                 "outside 1-20) a building of no type); the run stopped before writing it";
        for (int run = 1; run <= 2; ++run) {
            os.console.clear();
            EXPECT_EQ(runKernel(os, formatted()), kExitDamaged) << "run " << run;
            EXPECT_EQ(said(line), 1) << ::testing::PrintToString(os.console);
            EXPECT_TRUE(projectFiles() == before) << "run " << run << " wrote the project";
        }
    }
}

}  // namespace
}  // namespace znk
