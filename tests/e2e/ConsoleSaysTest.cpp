// What the console tells a user who sets a project up by hand in the
// formatted files, as the README shows, and runs the kernel on the shipped
// zone weather: the exit status, and each line that must say what the run
// did not do or did in the user's place, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

const fs::path kShipped = fs::path(ZNK_FIXTURES) / ".." / ".." / "data" / "weather";

// A formatted project file as lines without their CR LF ends.
struct Lines {
    fs::path path;
    std::vector<std::string> lines;

    explicit Lines(fs::path p) : path(std::move(p)) {
        const std::string text = readFile(path);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
    }
    std::string& line(int n) { return lines.at(std::size_t(n - 1)); }
    void save() const {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        writeFile(path, text);
    }
};

// Row r of scheme N's design record in stratf.dat, as the README lays it out.
int strategyLine(int scheme, int r) {
    return r <= 200 ? 3 + 200 * (scheme - 1) + r : 1803 + 110 * (scheme - 1) + r - 200;
}

class ConsoleSays : public test::KernelFixture {
protected:
    // The default project in the formatted form, beside the zip table and
    // zone 6's weather, which its location (row 4 of 0) keeps.
    void newProject() {
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gd", "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
    }
    std::vector<std::string> args(std::vector<std::string> options) const {
        std::vector<std::string> a{dir.str(), dir.str(), dir.str()};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
    // Scheme `to` becomes current as a copy of scheme 1 (its design record,
    // input and results), run for twelve typical days from January 1st.
    void currentCopyOfSchemeOne(int to) {
        Lines strategy(dir / "stratf.dat");
        for (int r = 1; r <= 310; ++r) strategy.line(strategyLine(to, r)) = strategy.line(strategyLine(1, r));
        strategy.save();
        Lines summary(dir / "summaryf.dat");
        summary.line(4) = "          " + std::to_string(to);
        summary.save();
        Lines input(dir / "scheme1f.dat");
        input.line(1147) = input.line(1148) = "          1";
        input.path = dir / ("scheme" + std::to_string(to) + "f.dat");
        input.save();
        fs::copy_file(dir / "scheme1f.het", dir / ("scheme" + std::to_string(to) + "f.het"));
    }
    // The default project of the small-building edition in its place, a
    // building of type `type` (line 1426 of its scheme file).
    void newSmallBuilding(int type) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gds", "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
        Lines input(dir / "scheme1f.dat");
        char text[32];  // a real as the kernel writes it, types 1-99
        std::snprintf(text, sizeof text, " 0.%07dE+%02d", type < 10 ? type * 1000000 : type * 100000, type < 10 ? 1 : 2);
        input.line(1426) = text;
        input.save();
    }
    // Hour h of schedule kind k of building type t in the scheme's schedule
    // file (types 1-20, 16 kinds, slots -1 to 25 of each, after three header lines).
    void setSchedule(int t, int k, int h, int value) {
        Lines schedule(dir / "schedule1.dat");
        char text[16];
        std::snprintf(text, sizeof text, "%11d", value);
        schedule.line(3 + ((t - 1) * 16 + (k - 1)) * 27 + (h + 1) + 1) = text;
        schedule.save();
    }
    void setRow(int scheme, int r, const std::string& text) {
        Lines strategy(dir / "stratf.dat");
        strategy.line(strategyLine(scheme, r)) = text;
        strategy.save();
    }
};

TEST_F(ConsoleSays, WhatTheRunDidNotDoOrDidInTheUsersPlace) {
    const std::string noSystems =
        ": design row 18 (heating code) is 1 and row 20 (cooling code) is 1: the design has no heating or cooling "
        "system, so the run heats and cools nothing (in schemes 1 and 2, command 243 in design row 2 generates the "
        "code-minimum design, which has both)";
    const auto notGenerated = [](int command, int scheme) {
        const std::string n = std::to_string(scheme);
        return "ZNK: scheme " + n + ": command " + std::to_string(command) +
               " in design row 2 generates a design only in schemes 1 and 2: no design was generated, and scheme " + n +
               " was simulated as it stands";
    };
    const std::string noLocation =
        ": the location, row 4 of the design record, is 0, which names no zip code or climate zone: the run keeps "
        "climate zone 6, the zone the scheme held, and prices with the rate codes its design holds: ";
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int status;
        std::vector<std::string> said;  // each said once
        std::vector<std::string> unsaid = {};
    };
    const auto noSchedules = [](int type, const char* name) {
        return "ZNK: scheme 1: building type " + std::to_string(type) + " (" + name +
               ") has no schedules in the scheme's schedule file: people, lights, equipment and thermostats follow no "
               "schedule";
    };
    const Case cases[] = {
        {"the default project as written, whose design has no location, rate codes or systems",
         [] {},
         kExitNormal,
         {"ZNK: scheme 1" + noLocation +
              "electric rate code 0, the tariff of electric rate zone 10; gas rate code 0, which names no gas tariff, "
              "so the gas is priced at the tariff the scheme held (of 2001)",
          "ZNK: scheme 1" + noSystems}},
        {"a real one column wider than its field, the way the EPW mark is naturally written",
         [&] { setRow(1, 4, " -0.1000000E+01"); },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "stratf.dat").string() +
          " is damaged or unreadable (holds a value that cannot be read: line 7 runs past its field: a real takes the "
          "first 14 characters of its line, and only blanks may follow); the run stopped before writing it"}},
        {"the code-minimum command in scheme 3",
         [&] {
             currentCopyOfSchemeOne(3);
             setRow(3, 2, " 0.2430000E+03");
         },
         kExitNormal,
         {notGenerated(243, 3), "ZNK: scheme 3" + noSystems}},
        {"the energy-efficient command in scheme 9, whose rate codes name utilities",
         [&] {
             currentCopyOfSchemeOne(9);
             setRow(9, 2, " 0.2460000E+03");
             setRow(9, 1, " 0.1000000E+01");
             setRow(9, 3, " 0.1000000E+01");
         },
         kExitNormal,
         {notGenerated(246, 9), "ZNK: scheme 9" + noLocation +
                                    "electric rate code 1, the tariff of electric rate zone 10; gas rate code 1, a gas "
                                    "utility's tariff (gas rate zone 1)"}},
        // A heating code of 0 names no heating, as 1 does: the cooling the
        // other row names runs, and the line says the row as entered.
        {"a heating code of 0 beside a cooling system",
         [&] {
             setRow(1, 18, " 0.0000000E+00");
             setRow(1, 20, " 0.2000000E+01");
         },
         kExitNormal,
         {"ZNK: scheme 1: design row 18 (heating code) is 0: the design has no heating system, so the run heats "
          "nothing (in schemes 1 and 2, command 243 in design row 2 generates the code-minimum design, which has "
          "both)"},
         {"ZNK: scheme 1: design row 18 (heating code) is 0, which names no heating system"}},
        {"a cooling code of -1 beside a heating system",
         [&] {
             setRow(1, 18, " 0.2000000E+01");
             setRow(1, 20, "-0.1000000E+01");
         },
         kExitNormal,
         {"ZNK: scheme 1: design row 20 (cooling code) is -1: the design has no cooling system, so the run cools "
          "nothing (in schemes 1 and 2, command 243 in design row 2 generates the code-minimum design, which has "
          "both)"}},
        // Small-building types whose schedules the schedule file leaves empty
        // (as the default project's leaves those of types 6, 9 and 20) light,
        // power and condition nothing; a type whose schedules it holds is said
        // nothing of, though its loads be none (the parking garage's).
        {"a small building of type 9", [&] { newSmallBuilding(9); }, kExitNormal,
         {noSchedules(9, "TROMBE WALL")}},
        {"a small building of type 20", [&] { newSmallBuilding(20); }, kExitNormal,
         {noSchedules(20, "SUNSPACE    GREEN HOUSE")}},
        {"a small building of type 6", [&] { newSmallBuilding(6); }, kExitNormal,
         {noSchedules(6, "SHOPPING CENTER")}},
        {"a small building of type 9 given a lighting schedule",
         [&] {
             newSmallBuilding(9);
             setSchedule(9, 2, 12, 100);
         },
         kExitNormal,
         {},
         {noSchedules(9, "TROMBE WALL")}},
        {"a small building of type 13", [&] { newSmallBuilding(13); }, kExitNormal, {}, {noSchedules(13, "Parking")}},
        {"a small building of type 7", [&] { newSmallBuilding(7); }, kExitNormal, {},
         {noSchedules(7, "OFFICE BUILDING HIGHRISE")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        newProject();
        c.setUp();
        os.console.clear();
        EXPECT_EQ(runKernel(os, args({"-rf", "-wf"})), c.status);
        for (const std::string& line : c.said)
            EXPECT_EQ(std::count(os.console.begin(), os.console.end(), line), 1)
                << line << "\nsaid:\n"
                << ::testing::PrintToString(os.console);
        for (const std::string& line : c.unsaid)
            EXPECT_EQ(std::count(os.console.begin(), os.console.end(), line), 0)
                << line << "\nsaid:\n"
                << ::testing::PrintToString(os.console);
    }
}

}  // namespace
}  // namespace znk
