// What the console tells a user who sets a project up by hand in the
// formatted files, as the README shows, and runs the kernel on the shipped
// zone weather: the exit status, and each line that must say what the run
// did not do or did in the user's place, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/FormattedLines.hpp"
#include "support/KernelFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Resolved once when the program starts. The helpers copy zipcodes.sce and zone6.txh from it, and
// one case copies zone9.txh, so all three must be there.
const fs::path kShipped = test::shippedWeather();

using test::Lines;
using test::strategyLine;

// Builds a project by running the kernel with a generate option, then edits the formatted files
// line by line through Lines before the run under test. The copies use std::filesystem::copy_file
// with default options, which reports an error when the destination already exists. So any helper
// that copies needs a directory without those files, and a scheme can be copied into only once per
// project.
class ConsoleSays : public test::KernelFixture {
protected:
    // The default project in the formatted form, beside the zip table and
    // zone 6's weather, which its location (row 4 of 0) keeps.
    void newProject(const char* edition = "-gd") {
        g->readmode = g->writemode = 2;
        // A failing ASSERT here returns from newProject only, as gtest assertions do in a void
        // helper. The caller goes on, so its own later checks are what show the failure.
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        // copy_file fails if the file is already there, so the directory must not hold these two
        // files when this runs.
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
    }
    std::vector<std::string> args(std::vector<std::string> options) const {
        // The kernel gets dir.str() as each of its first three arguments, then the options in the
        // order given. For example, args({"-gd", "-wf"}) yields five strings.
        std::vector<std::string> a{dir.str(), dir.str(), dir.str()};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
    // Scheme `to` becomes current as a copy of scheme 1 (its design record,
    // input and results), run for twelve typical days from January 1st.
    void currentCopyOfSchemeOne(int to) {
        Lines strategy(dir / "stratf.dat");
        // Rows 1-310 of scheme 1's design record overwrite scheme `to`'s through strategyLine. Any
        // row a case sets on `to` afterwards wins over the copy.
        for (int r = 1; r <= 310; ++r) strategy.line(strategyLine(to, r)) = strategy.line(strategyLine(1, r));
        strategy.save();
        Lines summary(dir / "summaryf.dat");
        // The scheme number is right-aligned in an 11-column field: ten blanks and one digit fill
        // it exactly.
        summary.line(4) = "          " + std::to_string(to);
        summary.save();
        Lines input(dir / "scheme1f.dat");
        // These edits and the two below live only in this Lines object, not yet on disk.
        input.line(1147) = input.line(1148) = "          1";
        // Repointing the path makes save write a new input file for `to`. scheme1f.dat on disk
        // keeps its generated content, without the twelve-day setting.
        input.path = dir / ("scheme" + std::to_string(to) + "f.dat");
        input.save();
        // The results file is copied as it stands. copy_file fails if scheme `to` already has one,
        // so this helper runs at most once per target in a fresh project.
        fs::copy_file(dir / "scheme1f.het", dir / ("scheme" + std::to_string(to) + "f.het"));
    }
    // The default project of the small-building edition in its place, a
    // building of type `type` (line 1426 of its scheme file).
    void newSmallBuilding(int type) {
        // Removes everything inside dir but not dir itself, since the generating run and the
        // copies after it need the directory to exist and be empty.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        // The same generating run as newProject, with the small-building option. A failure returns
        // from this helper only.
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gds", "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
        Lines input(dir / "scheme1f.dat");
        char text[32];  // a real as the kernel writes it, types 1-99
        // Worked: type 9 gives 9 * 1000000 = 9000000 and exponent 01, so " 0.9000000E+01". Type 13
        // gives 1300000 and exponent 02, so " 0.1300000E+02". Type 20 gives " 0.2000000E+02". A
        // type of 100 or more would need eight mantissa digits and widen the field.
        std::snprintf(text, sizeof text, " 0.%07dE+%02d", type < 10 ? type * 1000000 : type * 100000, type < 10 ? 1 : 2);
        input.line(1426) = text;
        input.save();
    }
    // Hour h of schedule kind k of building type t in the scheme's schedule
    // file (types 1-20, 16 kinds, slots -1 to 25 of each, after three header lines).
    void setSchedule(int t, int k, int h, int value) {
        Lines schedule(dir / "schedule1.dat");
        char text[16];
        // Values are written as integers right-aligned in 11 columns, the width the other integer
        // fields set in this file use.
        std::snprintf(text, sizeof text, "%11d", value);
        schedule.line(3 + ((t - 1) * 16 + (k - 1)) * 27 + (h + 1) + 1) = text;
        schedule.save();
    }
    void setRow(int scheme, int r, const std::string& text) {
        Lines strategy(dir / "stratf.dat");
        strategy.line(strategyLine(scheme, r)) = text;
        strategy.save();
    }
    void setInputLine(int scheme, int n, const std::string& text) {
        // Edits one scheme's input file in place, so a copied scheme first needs
        // currentCopyOfSchemeOne to give it a file of its own.
        Lines input(dir / ("scheme" + std::to_string(scheme) + "f.dat"));
        input.line(n) = text;
        input.save();
    }
    // Slot 7 made a combination as the README tells, its entry in master.dir
    // (line 16) as given.
    void combinationInSlotSeven(const std::string& entry) {
        // Slot 7 first takes a full copy of scheme 1, input and results files included. Then row
        // 26 is set to 2, which the expected message for an empty entry reports as making scheme 7
        // a combination.
        currentCopyOfSchemeOne(7);
        setRow(7, 26, " 0.2000000E+01");
        Lines master(dir / "master.dir");
        master.line(16) = entry;
        master.save();
    }
};

TEST_F(ConsoleSays, WhatTheRunDidNotDoOrDidInTheUsersPlace) {
    // Appended after "ZNK: scheme N", so one tail serves any scheme whose design still holds the
    // default codes of 1.
    const std::string noSystems =
        ": design row 18 (heating code) is 1 and row 20 (cooling code) is 1: the design has no heating or cooling "
        "system, so the run heats and cools nothing (in schemes 1 and 2, command 243 in design row 2 generates the "
        "code-minimum design, which has both)";
    // Builds the whole line for commands 243 and 246 run in a scheme other than 1 or 2. For
    // example, (243, 3) says "scheme 3: command 243 ..." and ends "scheme 3 was simulated as it
    // stands".
    const auto notGenerated = [](int command, int scheme) {
        const std::string n = std::to_string(scheme);
        return "ZNK: scheme " + n + ": command " + std::to_string(command) +
               " in design row 2 generates a design only in schemes 1 and 2: no design was generated, and scheme " + n +
               " was simulated as it stands";
    };
    // Ends in a colon and a blank so each case appends the rate-code clause its design's codes
    // produce.
    const std::string noLocation =
        ": the location, row 4 of the design record, is 0, which names no zip code or climate zone: the run keeps "
        "climate zone 6, the zone the scheme held, and prices with the rate codes its design holds: ";
    // One table row. setUp edits the fresh default project, and the run must exit with status.
    // Each line of said must appear exactly once and each line of unsaid not at all. The generate
    // cases replace the default options.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int status;
        std::vector<std::string> said;  // each said once
        std::vector<std::string> unsaid = {};
        std::vector<std::string> options = {"-rf", "-wf"};
    };
    // The type's name is placed in the line as the kernel reports it, inner blanks included, as
    // "SUNSPACE    GREEN HOUSE" shows.
    const auto noSchedules = [](int type, const char* name) {
        return "ZNK: scheme 1: building type " + std::to_string(type) + " (" + name +
               ") has no schedules in the scheme's schedule file: people, lights, equipment and thermostats follow no "
               "schedule, so the building is neither lit, powered, heated nor cooled (the scheme's schedule file holds "
               "schedules for types 1-5, 7, 8 and 10-15)";
    };
    // A prefix; each generate case appends what the kernel did with the project it found.
    const std::string heldAProject = "ZNK: the scheme directory held a project: ";
    const auto randomBytes = [](const fs::path& path) {
        std::string bytes;
        // A fixed-seed linear congruential sequence with unsigned wraparound gives the same 3000
        // bytes on every run, so the damaged-file messages stay reproducible. Each byte is the low
        // eight bits of the state shifted right by 16.
        for (unsigned k = 0, x = 2026; k < 3000; ++k) bytes += char((x = x * 1103515245u + 12345u) >> 16);
        writeFile(path, bytes);
    };
    // Every case starts from a default project generated by the loop below, so setUp only states
    // what differs. The cases that need the small-building edition clear and regenerate inside
    // setUp.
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
             // Scheme 3 gets its own input and results by copy, so it can be current and run; only
             // its command differs from scheme 1.
             currentCopyOfSchemeOne(3);
             // The command is a real in design row 2: 0.2430000E+03 is 243, the code-minimum
             // command that the message says only schemes 1 and 2 carry out.
             setRow(3, 2, " 0.2430000E+03");
         },
         kExitNormal,
         {notGenerated(243, 3), "ZNK: scheme 3" + noSystems}},
        {"the energy-efficient command in scheme 9, whose rate codes name utilities",
         [&] {
             // Scheme 9 is used so the refusal names a scheme other than 3.
             currentCopyOfSchemeOne(9);
             setRow(9, 2, " 0.2460000E+03");
             // Rows 1 and 3 at 1 make the expected line report electric and gas rate code 1, where
             // the default 0 names no gas tariff.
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
             // Heating code 0 beside cooling code 2: cooling names a system, so only the heating
             // half of the no-systems line is said. The unsaid line is a wording the run must not
             // use.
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
             // The mirror case: a heating system is present, and a negative cooling code is also
             // told as no system, with its value as entered.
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
             // Type 9's schedules are empty in the generated schedule file.
             newSmallBuilding(9);
             setSchedule(9, 2, 12, 100);
         },
         kExitNormal,
         {},
         {noSchedules(9, "TROMBE WALL")}},
        {"a small building of type 13", [&] { newSmallBuilding(13); }, kExitNormal, {}, {noSchedules(13, "Parking")}},
        {"a small building of type 7", [&] { newSmallBuilding(7); }, kExitNormal, {},
         {noSchedules(7, "OFFICE BUILDING HIGHRISE")}},
        {"a default project over the project, whose scheme 3 was made by copy and has no name",
         [&] { currentCopyOfSchemeOne(3); },
         kExitNormal,
         {heldAProject + "its scheme 1 is now the default project; its scheme 3 keeps its design record and files"},
         {},
         {"-gd", "-wf"}},
        {"a default project in the binary form beside the project, with scheme 3 named and combination 13",
         [&] {
             // Scheme 3 is made by copy, so the formatted project holds the files of two schemes.
             currentCopyOfSchemeOne(3);
             Lines names(dir / "master.dir");
             names.line(3) = " 0  third";
             names.line(10) = "        13  one and three";
             names.save();
         },
         kExitNormal,
         {heldAProject + "the default project is written beside it in the binary form, and the new master directory "
                         "no longer lists its scheme 3 and its combination 13; its files in the formatted form are "
                         "left as they are (stratf.dat, stratf.bfr, summaryf.dat and the input and results of its "
                         "schemes 1 and 3), but master.dir and strategy.txt, which the forms share, are rewritten: "
                         "strategy.txt now shows the design records of the binary form"},
         {},
         {"-gd", "-wb"}},
        {"a default project over a damaged copy of the strategy file",
         [&] { randomBytes(dir / "stratf.bfr"); },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "stratf.bfr").string() +
          " is damaged or unreadable (does not begin with a project file header); the run stopped before writing "
          "anything: it is the copy of the design records as the last run found them; stratf.dat, which reads whole, "
          "keeps the other schemes' design records, so move stratf.bfr aside and run -gd again (the new copy then "
          "holds no earlier record of the other schemes)"},
         {},
         {"-gd", "-wf"}},
        {"a default project over a damaged strategy file",
         [&] { randomBytes(dir / "stratf.dat"); },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "stratf.dat").string() +
          " is damaged or unreadable (does not begin with a project file header); the run stopped before writing "
          "anything: it holds the design records of every scheme, and the default project keeps those of the "
          "schemes other than scheme 1; put back a sound copy of it, or move stratf.dat aside and run -gd again (the "
          "new project then holds no design record of the other schemes)"},
         {},
         {"-gd", "-wf"}},
        {"a line after the end of the scheme input file, named by its number",
         [&] {
             const std::string text = readFile(dir / "scheme1f.dat");
             // The value is itself a well-formed real, so the only fault the run can find is the
             // extra line.
             writeFile(dir / "scheme1f.dat", text + "\r\n 0.1000000E+01\r\n");
         },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "scheme1f.dat").string() +
          " is damaged or unreadable (holds a line more than its contents, which end on line 10531: line 10533, so a "
          "line was added after them, or one inserted or repeated anywhere above moved every line after it on); the "
          "run stopped before writing it"}},
        {"a default project over a master directory of random bytes",
         [&] { randomBytes(dir / "master.dir"); },
         kExitNormal,
         {heldAProject + "its scheme 1 is now the default project; its master directory could not be read (it "
                         "holds 17 of its 18 lines) and names none of its schemes, and the new one lists scheme 1 "
                         "only"},
         {},
         {"-gd", "-wf"}},
        // Messages that name what the user has: the file's line, the command
        // and why it was not carried out, what a run dropped or replaced.
        {"a value that is no number, named by its line as an editor shows it",
         [&] {
             Lines input(dir / "scheme1f.dat");
             input.line(1426) = "  not a real";
             input.save();
         },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "scheme1f.dat").string() +
          " is damaged or unreadable (holds a value that cannot be read: line 1426 cannot be read as a real); the run "
          "stopped before writing it"}},
        // A decimal comma, as a locale or a spreadsheet writes it, is told as
        // a number without a point is: how to write it.
        {"a gas price written with a decimal comma",
         [&] {
             Lines results(dir / "scheme1f.het");
             results.line(7009) = " 0,2";
             results.save();
         },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "scheme1f.het").string() +
          " is damaged or unreadable (holds a value that cannot be read: line 7009 cannot be read as a real: it holds "
          "\"0,2\": a real's decimal point is a point, not a comma (write 0.2)); the run stopped before writing it"}},
        {"a small building's floor area written with a comma between its thousands",
         [&] {
             // This case needs the small-building edition, so the loop's default project is
             // removed and regenerated; newProject's copies then find an empty directory.
             for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
             newProject("-gds");
             setRow(1, 8, "1,500");
         },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "stratf.dat").string() +
          " is damaged or unreadable (holds a value that cannot be read: line 11 cannot be read as a real: it holds "
          "\"1,500\": a real's decimal point is a point, not a comma, and a number holds no comma between its "
          "thousands (write 1.500 or 1500.0)); the run stopped before writing it"}},
        {"a flag line with a word after its flag",
         [&] {
             Lines input(dir / "scheme1f.dat");
             input.line(1460) = "F x";
             input.save();
         },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "scheme1f.dat").string() +
          " is damaged or unreadable (holds a value that cannot be read: line 1460 runs past its field: a flag takes "
          "the first word of its line, T or F (or .TRUE., .FALSE.), and only blanks may follow); the run stopped "
          "before writing it"}},
        {"command 202, which selects no scheme",
         [&] { setRow(1, 2, " 0.2020000E+03"); },
         kExitNormal,
         {"ZNK: scheme 1: the library command 202 (select a scheme) was not carried out: it names no scheme to select "
          "(the scheme on line 5 of the summary file is selected by commands 206, 215 and 216)"}},
        {"command 206 naming a scheme the project does not hold",
         [&] {
             setRow(1, 2, " 0.2060000E+03");
             Lines summary(dir / "summaryf.dat");
             summary.line(5) = "          4";
             summary.save();
         },
         kExitNormal,
         {"ZNK: scheme 1: the library command 206 (select a scheme) was not carried out: scheme 4 (line 5 of the "
          "summary file) is not in use: line 4 of master.dir holds no name"}},
        {"command 250, which is none",
         [&] { setRow(1, 2, " 0.2500000E+03"); },
         kExitNormal,
         {"ZNK: scheme 1: command 250 in design row 2 is no command, so it was not carried out (the library commands "
          "are 201 copy the current scheme into the scheme on line 5 of the summary file, 202, 206, 215 and 216 "
          "select a scheme, 203, 213 and 214 load a combination, 204 make a combination, 205 delete a scheme or "
          "combination, 208 name one, 209 omit months, 212 and 217 compare with a combination, and 207, 210 and 211 "
          "do nothing; 234 re-encodes the design, 243 and 246 generate one)"}},
        {"a copy into a scheme that holds a design and a name",
         [&] {
             // Scheme 3 gets scheme 1's design rows but no input or results files, and the current
             // scheme stays 1.
             Lines strategy(dir / "stratf.dat");
             for (int r = 1; r <= 310; ++r) strategy.line(strategyLine(3, r)) = strategy.line(strategyLine(1, r));
             // Set after the copy loop, so only scheme 1 carries command 201. Set before it,
             // scheme 3's copy would hold the command too.
             strategy.line(strategyLine(1, 2)) = " 0.2010000E+03";
             strategy.save();
             Lines directory(dir / "master.dir");
             // A name padded with blanks; the expected line shows it trimmed to "MY OLD HOUSE" and
             // says scheme 3 keeps it.
             directory.line(3) = " 0  MY OLD HOUSE            ";
             directory.save();
             Lines summary(dir / "summaryf.dat");
             summary.line(5) = "          3";
             summary.save();
         },
         kExitNormal,
         {"ZNK: command 201 copied scheme 1 into scheme 3, replacing the design scheme 3 held (\"MY OLD HOUSE\", a name "
          "it keeps: line 3 of master.dir)"}},
        {"photovoltaics and solar water heating set in scheme 1",
         [&] {
             // Negative values in rows 50 and 41. The expected line echoes both and says that
             // scheme 1 simulates neither.
             setRow(1, 50, "-0.4000000E+01");
             setRow(1, 41, "-0.2000000E+01");
         },
         kExitNormal,
         {"ZNK: scheme 1: schemes 1 and 2 always simulate the plain water heater and no photovoltaic system: the "
          "photovoltaic system of design row 50 (-4) and the solar water heating of row 41 (-2) were not simulated "
          "(schemes 3-9 simulate them)"}},
        {"the code-minimum command on a small building of no type",
         [&] {
             for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
             ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gds", "-wf"})), kExitNormal);
             for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
             setRow(1, 2, " 0.2430000E+03");
         },
         kExitErrorEnd,
         {"ZNK: scheme 1: design row 18 (heating code) is 1 and row 20 (cooling code) is 1: the design has no heating "
          "or cooling system, so the run heats and cools nothing (command 243 in design row 2 generated no design: "
          "building type 0 lies outside types 1-20)"}},
        {"a module row of the PV calculator's table, which is not installed",
         [&] {
             // Scheme 3 is used because schemes 1 and 2 never simulate photovoltaics.
             currentCopyOfSchemeOne(3);
             setRow(3, 50, " 0.2000000E+02");
             Lines input(dir / "scheme3f.dat");
             input.line(1708) = " 0.2000000E+02";
             input.line(1692) = "          1";
             input.line(1696) = "         -1";
             input.save();
         },
         kExitErrorEnd,
         {"ZNK: scheme 3: the module row (scheme input line 1692) names a row of the PV calculator's module table, and "
          "the table C:/KORVA30/PVModules.lkt could not be converted: no converter program at C:/KORVA30/ReadLKT; "
          "the photovoltaic model did not run, and the scheme's results are set to zero"},
         // That line is the failure's only one: the model's own words for it
         // are no second line.
         {"ZNK: scheme 3: the photovoltaic model failed: error translating the pv module lookup table.; every result "
          "of the scheme is set to zero"}},
        {"a module count written as an integer, which the formatted form reads with implied decimals",
         [&] {
             // The same setup, but the module count is written as an integer with no decimal
             // point. The message reports it as 2e-06, less than one module, and tells how to
             // write it.
             currentCopyOfSchemeOne(3);
             setRow(3, 50, " 0.2000000E+02");
             Lines input(dir / "scheme3f.dat");
             input.line(1708) = "         20";
             // The chained assignment puts -1 in both lines, so the module row no longer names the
             // calculator's table and the count itself is what fails.
             input.line(1692) = input.line(1696) = "         -1";
             input.save();
         },
         kExitErrorEnd,
         {"ZNK: scheme 3: the photovoltaic model failed: the module count, line 1708 of the scheme input file "
          "scheme3f.dat, is 2e-06, less than one module (a real: the formatted form reads a number written without a "
          "decimal point with implied decimals, so write 20 modules as 20.0); every result of the scheme is set to "
          "zero"}},
        {"a module count below one written with its decimal point, which is what the user wrote",
         [&] {
             // 0.5 written with its point is reported as written, without the implied-decimals
             // hint the integer case gets.
             currentCopyOfSchemeOne(3);
             setRow(3, 50, " 0.2000000E+02");
             Lines input(dir / "scheme3f.dat");
             input.line(1708) = " 0.5000000E+00";
             input.line(1692) = input.line(1696) = "         -1";
             input.save();
         },
         kExitErrorEnd,
         {"ZNK: scheme 3: the photovoltaic model failed: the module count, line 1708 of the scheme input file "
          "scheme3f.dat, is 0.5, less than one module; every result of the scheme is set to zero"}},
        {"the default site's own zip code, which the shipped table lacks",
         [&] {
             // Zip 90024 written as a real. The shipped table lacks it, but it is the default
             // site's zip in zone 9, so zone9.txh is put in the directory for that run's weather.
             setRow(1, 4, " 0.9002400E+05");
             fs::copy_file(kShipped / "zone9.txh", dir / "zone9.txh");
         },
         kExitNormal,
         {"ZNK: scheme 1: zip code 90024 is not in the zip-code table " + (dir / "zipcodes.sce").string() +
          ": it is the default site's zip code, so the run takes the default site as the kernel holds it, without a "
          "line of the table: zip code 90024 (Westwood, Los Angeles), climate zone 9"},
         {"ZNK: scheme 1: zip code 90024 is not in the zip-code table " + (dir / "zipcodes.sce").string() +
          ": the run uses the default site instead, zip code 90024 (Westwood, Los Angeles), climate zone 9"}},
        {"a combination naming scheme 6, which was never made",
         [&] {
             // Scheme 3 exists by copy, so in code 136 only scheme 6 lacks an input file, and the
             // message names scheme6f.dat.
             currentCopyOfSchemeOne(3);
             combinationInSlotSeven("       136  HOUSES 1, 3 AND 6");
         },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "scheme6f.dat").string() +
          " is missing (No such file or directory): it is the input file of scheme 6, a member of the combination of "
          "schemes 1, 3, 6 in scheme 7 (code 136 in line 16 of master.dir), and scheme 6 has none: make the scheme "
          "(copy a scheme into it with command 201) and run it as the current scheme, or take 6 out of the code; the "
          "run stopped before writing anything"}},
        // A failure the load found before a refusal stopped the run, which
        // zeroed and wrote nothing: said after the refusal, without the
        // error end's words.
        {"a scheme whose EPW file is missing and whose people give a floor per person no building has",
         [&] {
             // Type 7 has schedules, so no no-schedules line joins the two expected. Scheme 3
             // copies scheme 1 of this project and gets its own schedule file.
             newSmallBuilding(7);
             currentCopyOfSchemeOne(3);
             fs::copy_file(dir / "schedule1.dat", dir / "schedule3.dat");
             // People at 1e-08 on the 2000 sq ft floor give 2000 / 1e-08 = 2e+11 sq ft per person,
             // above the 1e+08 the message allows.
             setInputLine(3, 137, " 0.1000000E-07");
             setRow(3, 4, "-0.1000000E+01");
             setInputLine(3, 1510, "NOSUCH.epw  ");
         },
         kExitDamaged,
         {"ZNK: people (1e-08) on a floor area of 2000 sq ft would give the scheme variable PAREA (floor area per "
          "person, sq ft) of 2e+11, outside what a building has (1 to 1e+08, or 0 for none), which the next run could "
          "not read back from " + (dir / "scheme3f.dat").string() + "; the run stopped before writing anything",
          "ZNK: scheme 3: the weather file \"NOSUCH.epw\", named by line 1510 of scheme3f.dat, which the location, "
          "row 4 of the design record, at -1 asks for as an EPW site: no such file in " + dir.str() +
              "; without weather the scheme cannot run"},
         {"ZNK: the weather file \"NOSUCH.epw\", named by line 1510 of scheme3f.dat, which the location, row 4 of "
          "the design record, at -1 asks for as an EPW site: no such file in " + dir.str() +
          "; without weather the calculation cannot run and its results are set to zero"}},
        {"a combination whose entry in master.dir holds no code",
         [&] { combinationInSlotSeven(""); },
         kExitDamaged,
         {"ZNK: the project file " + (dir / "master.dir").string() +
          " is damaged or unreadable (scheme 7 is a combination of schemes (design row 26 is 2), but its entry, line "
          "16, holds no code of member schemes: the line must hold their digits in ascending order, right-aligned in "
          "10 columns, then two blanks and the combination's name, such as \"        13  HOUSES 1 AND 3\"; or set "
          "design row 26 of scheme 7 to 0 to make it a scheme of its own); the run stopped before writing it"}},
    };
    // Each case begins from an emptied directory and a newly generated default project, so no case
    // sees another's files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        newProject();
        c.setUp();
        // Cleared after setUp, so only the lines of the run below are counted.
        os.console.clear();
        // The exit status is checked with EXPECT, so a wrong status still lets the lines be
        // checked.
        EXPECT_EQ(runKernel(os, args(c.options)), c.status);
        // A line must equal a console entry whole. A changed wording counts zero and a repeat
        // counts two; both fail and print the whole console.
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

// An EPW file gives the run its climate zone (by its design temperatures, in
// a twelve-day run as in a year) and, in schemes 1 and 2, the rate codes of that zone: the
// run says once which zone and which tariffs, naming the file and its site as
// the reports' site line does. The zones are those the README gives for the
// shared files; the codes those of each edition's zone table, priced in a new
// project's rate zones (electric 10 and gas 1 in the residential edition, the
// zone's own in the small-building one).
TEST_F(ConsoleSays, AnEpwRunNamesTheClimateZoneItRanInAndItsTariffs) {
    // The prefix common to every expected line here; each case appends its edition's rate-code
    // clause.
    const auto matched = [](const std::string& file, const std::string& site, int zone) {
        return "ZNK: scheme 1: the location, row 4 of the design record, is -1, the EPW weather file " + file + " (" +
               site + "): the run matched the file to climate zone " + std::to_string(zone) +
               " by its design temperatures, and prices with the rate codes its design holds: ";
    };
    // Which tariffs an EPW site takes, and how to choose others.
    const auto others = [](int scheme) {
        // The suffix names the flags and lines of the given scheme's input file, so a copy run as
        // scheme 3 points at scheme3f.dat.
        return ": to price with other tariffs, enter them as revised tariffs (flags 82 and 83, lines 1461 and 1462 of "
               "scheme" +
               std::to_string(scheme) + "f.dat) or run the scheme at a zip code";
    };
    // The residential clause: codes 3 in rate zones 10 and 1, whatever zone the file matched.
    const auto residential = [&](int scheme) {
        return "electric rate code 3, the tariff of electric rate zone 10; gas rate code 3, a gas utility's tariff "
               "(gas rate zone 1); an EPW site has no zip code, so it takes the rate zones of the built-in location, "
               "electric 10 and gas 1, wherever the scheme ran before" +
               others(scheme);
    };
    // One EPW case. copyRunsOn, when set, repoints only the twelve-day copy, so its results can
    // hold one zone while it runs on another file.
    struct Case {
        const char* name;
        const char* edition;
        const char* shared;  // the weather file, in the shared data
        bool twelveDays;     // then a copy of the scheme run for twelve days
        std::string said;    // once
        const char* copyRunsOn = nullptr;  // the copy's own weather file, in the shared data
    };
    const Case cases[] = {
        {"Sacramento's file, residential", "-gd", "weather/CZ12SAC.epw", false,
         matched("CZ12SAC.epw", "SACRAMENTO-EXECUTIVE-AP", 12) + residential(1)},
        {"San Jose's file, which matches zone 16", "-gd", "weather/zones/CZ04.epw", false,
         matched("CZ04.epw", "SAN-JOSE-REID-HILLV", 16) + residential(1)},
        {"Sacramento's file, small building", "-gds", "weather/CZ12SAC.epw", false,
         matched("CZ12SAC.epw", "SACRAMENTO-EXECUTIVE-AP", 12) +
             "electric rate code 13, the tariff of electric rate zone 34; gas rate code 13, the tariff of gas rate "
             "zone 13; an EPW site has no zip code, so it takes the tariffs of its climate zone's utility" +
             others(1)},
        // A twelve-day run matches the whole file to a zone as a year does,
        // whatever zone its results held.
        {"San Jose's file, a copy run for twelve days", "-gd", "weather/zones/CZ04.epw", true,
         "ZNK: scheme 3: the location, row 4 of the design record, is -1, the EPW weather file CZ04.epw "
         "(SAN-JOSE-REID-HILLV): the run matched the file to climate zone 16 by its design temperatures, and "
         "prices with the rate codes its design holds: " +
             residential(3)},
        {"a copy of a scheme that ran in zone 16, run for twelve days on Sacramento's file", "-gd",
         "weather/zones/CZ04.epw", true,
         "ZNK: scheme 3: the location, row 4 of the design record, is -1, the EPW weather file CZ12SAC.epw "
         "(SACRAMENTO-EXECUTIVE-AP): the run matched the file to climate zone 12 by its design temperatures, and "
         "prices with the rate codes its design holds: " +
             residential(3),
         "weather/CZ12SAC.epw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        newProject(c.edition);
        fs::path epw;
        // sharedDataFile fills epw and returns whether the file was found. An ASSERT failure here
        // ends the whole test body, skipping the later cases.
        ASSERT_TRUE(test::sharedDataFile(c.shared, epw));
        const std::string name = epw.filename().string();
        fs::copy_file(epw, dir / name);
        // The minus sign sits in the first column, so the real fits the 14 characters a formatted
        // real may take. The same value after a leading blank is one column too wide and is
        // refused as damaged.
        setRow(1, 4, "-0.1000000E+01");
        setInputLine(1, 1510, name + std::string(12 - name.size(), ' '));
        os.console.clear();
        // The first run, on scheme 1. In a twelve-day case this gives scheme 1 results on the
        // file, which the copy then takes.
        ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal);
        if (c.twelveDays) {
            // Scheme 3 takes scheme 1's design, input and results, and runs for twelve days.
            currentCopyOfSchemeOne(3);
            if (c.copyRunsOn) {
                fs::path other;
                ASSERT_TRUE(test::sharedDataFile(c.copyRunsOn, other));
                const std::string otherName = other.filename().string();
                fs::copy_file(other, dir / otherName);
                // Repoints only the copy, so its results hold the zone of the first file while it
                // runs on another.
                setInputLine(3, 1510, otherName + std::string(12 - otherName.size(), ' '));
            }
            // Cleared so the expected line is counted from the copy's run only.
            os.console.clear();
            ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal);
        }
        EXPECT_EQ(std::count(os.console.begin(), os.console.end(), c.said), 1)
            << c.said << "\nsaid:\n"
            << ::testing::PrintToString(os.console);
        // One line names the weather file.
        const std::string ranOn = c.copyRunsOn ? fs::path(c.copyRunsOn).filename().string() : name;
        // Counts lines containing the name anywhere, so any second line naming the file fails.
        EXPECT_EQ(std::count_if(os.console.begin(), os.console.end(),
                                [&](const std::string& l) { return l.find(ranOn) != std::string::npos; }),
                  1);
    }
}

// A run whose EPW file cannot be read takes the error end: its report names
// the file it could not read and no site or climate zone, neither the site
// the scheme held from an earlier run nor its coordinates.
TEST_F(ConsoleSays, AFailedRunsReportNamesNoSiteItDidNotTake) {
    // The fixture's directory is used as given, without clearing, so it must not already hold the
    // files newProject copies.
    newProject();
    fs::path epw;
    ASSERT_TRUE(test::sharedDataFile("weather/CZ06LAX.epw", epw));
    fs::copy_file(epw, dir / "CZ06LAX.epw");
    setRow(1, 4, "-0.1000000E+01");
    setInputLine(1, 1510, "CZ06LAX.epw ");
    // A first run that reads the file, so the scheme holds a site and zone that the failed run
    // must not report.
    ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal) << ::testing::PrintToString(os.console);
    // Confirms that the good run wrote the Los Angeles site to the CSV and zone 6 to the text
    // export; otherwise the absence checks below would prove nothing.
    const std::string took = readFile(dir / "scheme1.csv");
    ASSERT_NE(took.find("Los Angeles Intl AP"), std::string::npos) << "the site of a run that read its file";
    ASSERT_NE(readFile(dir / "scheme1.txt").find("Climate Zone Number: \" 6\""), std::string::npos);
    // The link file's content after the good run, compared again at the end.
    const std::string link = readFile(dir / "scheme1.cclink");
    // Points at a file absent from the directory; the two blanks keep the 12-column width.
    setInputLine(1, 1510, "NOSUCH.epw  ");
    ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitErrorEnd) << ::testing::PrintToString(os.console);
    const std::string csv = readFile(dir / "scheme1.csv");
    const std::size_t at = csv.find("Climate File Name:");
    ASSERT_NE(at, std::string::npos) << csv.substr(0, 600);
    // The Climate File Name line up to its newline. If there is none, find gives npos and substr
    // takes the rest of the CSV.
    const std::string line = csv.substr(at, csv.find('\n', at) - at);
    EXPECT_NE(line.find("weather NOSUCH.epw, which the run could not read: no site or climate zone"), std::string::npos)
        << line;
    // No city in either case and no coordinate labels from the earlier run.
    for (const char* taken : {"Los Angeles", "LOS ANGELES", "Longitude", "Latitude"})
        EXPECT_EQ(line.find(taken), std::string::npos) << line;
    // Visits each "climate zone " in the line. 13 is that phrase's length, so line[z + 13] is the
    // next character, which must not be a digit; at the line's end it is the string's null
    // character, which isdigit rejects.
    for (std::size_t z = line.find("climate zone "); z != std::string::npos; z = line.find("climate zone ", z + 1))
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(line[z + 13]))) << line;
    // The export and its instructions name no zone or city either; the link
    // file keeps the last site a run read.
    const std::string txt = readFile(dir / "scheme1.txt"), xml = readFile(dir / "scheme1.xml");
    // The text export must say the file could not be read.
    EXPECT_NE(txt.find("could not be read"), std::string::npos) << txt.substr(0, 800);
    // Neither export may hold any of the four names, so no zone or city survives in them.
    for (const std::string& text : {txt, xml})
        for (const char* taken : {"Climate Zone", "CAZone", "Los Angeles", "City"})
            EXPECT_EQ(text.find(taken), std::string::npos) << taken << " in\n" << text.substr(0, 800);
    // Unchanged content shows the failed run left the link file as the good run wrote it.
    EXPECT_EQ(readFile(dir / "scheme1.cclink"), link);
}

// A scheme run on an EPW site, then given a zip code in row 4 without the
// location-changed flag, stays at the site its results hold: the line naming
// the weather file says row 4's value and that the run keeps that site.
TEST_F(ConsoleSays, AZipCodeTheRunDoesNotMoveToIsNotToldAsTheWeatherFilesSite) {
    newProject();
    fs::path epw;
    ASSERT_TRUE(test::sharedDataFile("weather/CZ16BLU.epw", epw));
    fs::copy_file(epw, dir / "CZ16BLU.epw");
    currentCopyOfSchemeOne(3);
    setRow(3, 4, "-0.1000000E+01");
    setInputLine(3, 1510, "CZ16BLU.epw ");
    // The first run gives scheme 3 results at the EPW site.
    ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal) << ::testing::PrintToString(os.console);
    // A zip code in row 4, with the location-changed flag left as generated, which the expected
    // line calls off.
    setRow(3, 4, " 0.9581400E+05");
    os.console.clear();
    ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal) << ::testing::PrintToString(os.console);
    // A prefix: the line must start with it and may go on after the file's name.
    const std::string kept =
        "ZNK: scheme 3: the location, row 4 of the design record, is 95814, but its location-changed flag (nflag 81, "
        "line 1460 of scheme3f.dat) is off, so the run keeps the site its results hold (set the flag to move the "
        "scheme to zip code 95814), the EPW weather file CZ16BLU.epw";
    int told = 0;
    for (const std::string& line : os.console) {
        // rfind from position 0 can only match at the start, so told counts the lines beginning
        // with kept.
        told += line.rfind(kept, 0) == 0;
        // Refuses the shorter wording that would tell the zip as the file's site.
        EXPECT_EQ(line.find("is 95814, the EPW weather file"), std::string::npos) << line;
    }
    EXPECT_EQ(told, 1) << ::testing::PrintToString(os.console);
}

}  // namespace
}  // namespace znk
