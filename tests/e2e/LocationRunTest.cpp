// Runs of the kernel on the project's location: what a run keeps of what the
// user entered (revised tariffs, a location the scheme may not take), what
// it derives afresh (a climate zone's latitude), what it tells the user of a
// location it cannot take, and that the tables it reads beside the project
// are never written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"
#include "support/SameFiles.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Change = std::function<void(RunState&)>;
using test::readFile;

const fs::path kShipped = test::shippedWeather();

// Zip codes of the shipped table: zone 9 with electric rate zone 12, zone 8
// with electric rate zone 11 (both priced by the same built-in tiers, gas
// rate zone 1 both), and zone 12.
constexpr float kBurbank = 90004;
constexpr float kLosAngeles = 90001;
constexpr float kSacramento = 95814;
constexpr float kPalmSprings = 92262;  // zone 15

class LocationRun : public test::ProjectFixture {
protected:
    void shipped(std::initializer_list<const char*> names, const fs::path& to) {
        for (const char* name : names) fs::copy_file(kShipped / name, to / name, fs::copy_options::overwrite_existing);
    }
    void shipped(std::initializer_list<const char*> names) { shipped(names, dir.path()); }

    // A new project of the form (2 formatted, 3 binary) in the emptied
    // scheme directory.
    void newProject(int form) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = form;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({form == 2 ? "-wf" : "-wb", "-gd"})), kExitNormal);
    }
    // A new small-building office (building type 7) at `location`, on the
    // weather of zones 1 and 15, held in
    // the form (1 unformatted, 2 formatted, 3 binary). The default project is
    // written formatted and carried into the form by the first save, so that
    // every form holds the same project (the formatted form keeps seven digits).
    void newOffice(int form, float location) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-wf", "-gds"})), kExitNormal);
        shipped({"zipcodes.sce", "zone1.txh", "zone15.txh"});
        g->writemode = form;
        change(1, [&](RunState& s) {
            s.ntype = 7;
            place(s, 1, location);
        });
        g->readmode = form;
    }
    // The files of the scheme directory, to try several changes on one project.
    using Files = std::map<std::string, std::string>;
    Files snapshot() const { return test::snapshotFolder(dir.path()); }
    void restore(const Files& f) { test::restoreFolder(dir.path(), f); }
    std::vector<std::string> formOptions() const {
        switch (g->readmode) {
        case 1: return {"-ru", "-wu"};
        case 2: return {"-rf", "-wf"};
        default: return {};
        }
    }

    void change(int scheme, const std::function<void(RunState&)>& how) { editScheme(scheme, how); }
    // The front end's move of a scheme: the location-changed flag, which a
    // run always stores cleared, set in the scheme input file as the README
    // tells, on line 1460 of the formatted form.
    void flagLocationChanged(int scheme) {
        ASSERT_EQ(g->writemode, 2);
        const fs::path input = dir / ("scheme" + std::to_string(scheme) + "f.dat");
        std::string text = readFile(input);
        std::size_t at = 0;
        for (int line = 1; line < 1460; ++line) at = text.find('\n', at) + 1;
        ASSERT_EQ(text.substr(at, 3), "F\r\n");
        text[at] = 'T';
        test::writeFile(input, text);
    }
    // The scheme at the location, for a year: row 4 as the user enters it
    // (the results keep the location they hold).
    static void place(RunState& s, int scheme, float location) {
        s.Strategy(row::Location, scheme) = location;
        s.nflag(flag::FullYear) = true;
        s.TMYMON = 0;
        s.TMYDAY = 0;
    }
    // Scheme 3 becomes current as a copy of scheme 1's stored design.
    static void copyOfSchemeOne(RunState& s) {
        for (int r = row::First; r <= row::Last; ++r) s.Strategy(r, 3) = s.Strategy(r, 1);
        s.Strategy(row::Command, 3) = 0;
        s.SchemeName(3) = "SCHEME 3";
        s.idnum1 = 3;
    }

    // One run of the kernel on the project, in its form; the console lines
    // are those of this run.
    int run(std::vector<std::string> directories = {}) {
        os.console.clear();
        std::vector<std::string> a = directories.empty() ? args() : directories;
        for (const std::string& o : formOptions()) a.push_back(o);
        return ZNKMAIN(*freshState(), a);
    }
    // What the next run reads of scheme `scheme`: the summary, the design
    // records, the scheme's input and its results.
    std::unique_ptr<RunState> stored(int scheme) {
        auto s = readBack();
        s->idnum1 = scheme;
        FIND2(*s);
        FIND1(*s);
        return s;
    }
    // The console lines of the last run that hold `part`.
    std::vector<std::string> told(const std::string& part) const {
        std::vector<std::string> lines;
        for (const std::string& l : os.console)
            if (l.find(part) != std::string::npos) lines.push_back(l);
        return lines;
    }
};

// The user's revised tariffs of scheme 1 (the advanced-rate flags with the
// tariffs they keep) price every run until the location really changes.
// With every rate and charge of both tariffs doubled, the same year costs
// exactly twice as much.
TEST_F(LocationRun, RevisedTariffsOfSchemeOneStayUntilItsLocationChanges) {
    shipped({"zipcodes.sce", "zone8.txh", "zone9.txh"});
    change(1, [](RunState& s) {
        s.Strategy(row::Command, 1) = 243;  // the code-minimum house, with heating and cooling
        place(s, 1, kBurbank);
    });
    ASSERT_EQ(run(), kExitNormal);
    change(1, [](RunState& s) { s.Strategy(row::Command, 1) = 0; });
    ASSERT_EQ(run(), kExitNormal);
    const auto builtIn = stored(1);
    ASSERT_GT(builtIn->Sumary(sum::ElectricCost, 1), 0.0f);
    ASSERT_GT(builtIn->Sumary(sum::FuelCost, 1), 0.0f);

    change(1, [](RunState& s) {
        s.nflag(flag::AdvancedElectricRates) = true;
        s.nflag(flag::AdvancedFuelRates) = true;
        for (float* rate : {&s.ErateT1, &s.ErateT2, &s.ErateT3, &s.ErateT4, &s.ErateT5, &s.EMeterDay, &s.GasBase,
                            &s.GasOver, &s.GasBaseS, &s.GasOverS, &s.GCustomChg})
            *rate *= 2.0f;
    });
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("run " + std::to_string(k) + " with the revised tariffs");
        ASSERT_EQ(run(), kExitNormal);
        const auto revised = stored(1);
        EXPECT_TRUE(revised->nflag(flag::AdvancedElectricRates));
        EXPECT_TRUE(revised->nflag(flag::AdvancedFuelRates));
        EXPECT_EQ(revised->ErateT1, 2.0f * builtIn->ErateT1);
        EXPECT_EQ(revised->GasBase, 2.0f * builtIn->GasBase);
        EXPECT_EQ(revised->Sumary(sum::ElectricityKWh, 1), builtIn->Sumary(sum::ElectricityKWh, 1));
        EXPECT_EQ(revised->Sumary(sum::GrossFuel, 1), builtIn->Sumary(sum::GrossFuel, 1));
        for (int r : {sum::ElectricCost, sum::FuelCost})
            EXPECT_NEAR(revised->Sumary(r, 1), 2.0f * builtIn->Sumary(r, 1), 1e-4f * builtIn->Sumary(r, 1))
                << "results row " << r;
    }

    // A move to another zip code reloads the built-in tariffs (zones 11 and
    // 12 share one record, gas zone 1 one record), whatever the command in
    // row 2: a move with the code-minimum command still there generates the
    // house afresh and prices it as a new project's house generated there.
    const Files revisedProject = snapshot();
    float generatedBill = 0;
    for (float command : {0.0f, 243.0f}) {
        SCOPED_TRACE("moved with command " + std::to_string(int(command)));
        restore(revisedProject);
        change(1, [&](RunState& s) {
            s.Strategy(row::Command, 1) = command;
            place(s, 1, kLosAngeles);
        });
        ASSERT_EQ(run(), kExitNormal);
        const auto moved = stored(1);
        EXPECT_EQ(moved->ceczone, 8);
        EXPECT_FALSE(moved->nflag(flag::AdvancedElectricRates));
        EXPECT_FALSE(moved->nflag(flag::AdvancedFuelRates));
        EXPECT_EQ(moved->ErateT1, builtIn->ErateT1);
        EXPECT_EQ(moved->GasBase, builtIn->GasBase);
        if (command == 243.0f) generatedBill = moved->Sumary(sum::ElectricCost, 1) + moved->Sumary(sum::FuelCost, 1);
    }
    newProject(3);
    shipped({"zipcodes.sce", "zone8.txh"});
    change(1, [](RunState& s) {
        s.Strategy(row::Command, 1) = 243;
        place(s, 1, kLosAngeles);
    });
    ASSERT_EQ(run(), kExitNormal);
    const auto fresh = stored(1);
    EXPECT_EQ(generatedBill, fresh->Sumary(sum::ElectricCost, 1) + fresh->Sumary(sum::FuelCost, 1));
}

// A climate-zone number is a location: the year of a design at zone 16 is
// the same whether the project was at zone 16 all along or in Sacramento the
// run before. Scheme 1 is looked up in every run; scheme 3 moves with the
// location-changed flag, as the front end sets it.
TEST_F(LocationRun, ZoneNumberGivesTheSameYearWhereverTheProjectWasBefore) {
    for (int scheme : {1, 3}) {
        SCOPED_TRACE("scheme " + std::to_string(scheme));
        auto moveTo = [&](float location) {
            change(scheme, [&](RunState& s) { place(s, scheme, location); });
            if (scheme == 3) flagLocationChanged(3);
        };
        auto history = [&](std::initializer_list<float> places) {
            newProject(2);
            shipped({"zipcodes.sce", "zone12.txh", "zone16.txh"});
            // The code-minimum house generated at zone 16, then stored.
            change(1, [](RunState& s) {
                s.Strategy(row::Command, 1) = 243;
                place(s, 1, 16);
            });
            EXPECT_EQ(run(), kExitNormal);
            change(1, [&](RunState& s) {
                s.Strategy(row::Command, 1) = 0;
                if (scheme == 3) copyOfSchemeOne(s);
            });
            for (float location : places) {
                moveTo(location);
                EXPECT_EQ(run(), kExitNormal);
            }
            return stored(scheme);
        };
        const auto always = history({16});
        const auto moved = history({kSacramento, 16});
        ASSERT_GT(always->Sumary(sum::HeatingHours, scheme), 0.0f);
        EXPECT_EQ(moved->ceczone, 16);
        EXPECT_NEAR(always->slat, 39.30f, 1e-4f) << "the latitude of zone 16's station";
        EXPECT_EQ(moved->slat, always->slat);
        for (int r = sum::First; r <= sum::Last; ++r)
            EXPECT_EQ(moved->Sumary(r, scheme), always->Sumary(r, scheme)) << "results row " << r;
    }
}

// In schemes 3-9 a location entered by hand is taken only with the
// location-changed flag (the front end's contract): without it the run keeps
// the location of its results and says so, once. The flag is line 1460 of
// the formatted scheme input file; with it set there, the scheme moves and
// nothing is said.
TEST_F(LocationRun, HandEnteredLocationWithoutTheFlagIsToldAndNotTaken) {
    newProject(2);
    shipped({"zipcodes.sce", "zone8.txh", "zone9.txh"});
    change(1, [](RunState& s) {
        copyOfSchemeOne(s);
        place(s, 3, kBurbank);
    });
    flagLocationChanged(3);
    ASSERT_EQ(run(), kExitNormal);
    EXPECT_TRUE(told("row 4").empty());
    ASSERT_EQ(stored(3)->ceczone, 9);

    change(3, [](RunState& s) { s.Strategy(row::Location, 3) = kLosAngeles; });
    ASSERT_GE(stored(3)->Strategy(row::ElectricRate, 3), 1.0f) << "a rate code of 0 would look the location up";
    ASSERT_EQ(run(), kExitNormal);
    EXPECT_EQ(told("row 4"),
              std::vector<std::string>{"ZNK: scheme 3: the location, row 4 of the design record, names zip code 90001, "
                                       "but the results hold zip code 90004 and the location-changed flag (nflag 81, "
                                       "line 1460 of scheme3f.dat) is off: the run keeps the location of its "
                                       "results, climate zone 9; set the flag to move the scheme"});
    EXPECT_EQ(stored(3)->ceczone, 9);
    EXPECT_EQ(stored(3)->Strategy(row::Location, 3), kLosAngeles) << "what the user entered is kept";

    flagLocationChanged(3);
    ASSERT_EQ(run(), kExitNormal);
    EXPECT_TRUE(told("row 4").empty());
    EXPECT_EQ(stored(3)->ceczone, 8);
}

// A scheme 3-9 whose row 4 the user edits without the location-changed flag
// stays where its results are, whatever run came before the edit: the
// library copy that made it (its electric rate code still 0, which has the
// location looked up again) or a run of its own. Every such run says so; the
// results, the CSV report and the compliance text name the place the year
// was computed for, and the design record keeps what the user entered.
TEST_F(LocationRun, EditedLocationWithoutTheFlagGivesOneAnswerWhateverRunCameBefore) {
    struct Path {
        const char* name;
        bool runFirst;  // a run of the copy before the edit
    };
    const Path paths[] = {{"edited right after the copy", false}, {"edited after a run of the copy", true}};
    std::vector<std::unique_ptr<RunState>> years;
    std::unique_ptr<RunState> unedited;
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        newProject(2);
        shipped({"zipcodes.sce", "zone12.txh", "zone15.txh"});
        change(1, [](RunState& s) { place(s, 1, kSacramento); });
        ASSERT_EQ(run(), kExitNormal);
        // The front end's library copy of scheme 1 into slot 3.
        change(1, [](RunState& s) {
            s.Strategy(row::Command, 1) = 201;
            s.idnum2 = 3;
        });
        ASSERT_EQ(run(), kExitNormal);
        ASSERT_EQ(readBack()->idnum1, 3);
        if (p.runFirst) {
            ASSERT_EQ(run(), kExitNormal);
            unedited = stored(3);
        }
        change(3, [](RunState& s) { s.Strategy(row::Location, 3) = kPalmSprings; });
        for (int k = 1; k <= 2; ++k) {
            SCOPED_TRACE("run " + std::to_string(k) + " after the edit");
            ASSERT_EQ(run(), kExitNormal);
            EXPECT_EQ(told("row 4"),
                      std::vector<std::string>{
                          "ZNK: scheme 3: the location, row 4 of the design record, names zip code 92262, but the "
                          "results hold zip code 95814 and the location-changed flag (nflag 81, line 1460 of "
                          "scheme3f.dat) is off: the run keeps the location of its results, climate zone 12; set the "
                          "flag to move the scheme"});
            const auto s = stored(3);
            EXPECT_EQ(s->ceczone, 12);
            EXPECT_EQ(s->zipcode, kSacramento);
            EXPECT_EQ(s->Strategy(row::Location, 3), kPalmSprings);
            const std::string place = "SACRAMENTO, weather zone12.txh, climate zone 12";
            const std::string csv = readFile(dir / "scheme3.csv");
            EXPECT_NE(csv.find("Climate File Name: " + place), std::string::npos) << csv.substr(0, 400);
            EXPECT_NE(readFile(dir / "scheme3.txt").find("City Name in VARN: \"SACRAMENTO\" (weather zone12.txh"),
                      std::string::npos);
        }
        years.push_back(stored(3));
    }
    ASSERT_TRUE(unedited);
    ASSERT_GT(unedited->Sumary(sum::ElectricityKWh, 3), 0.0f);
    for (const auto& year : years)
        for (int r = sum::First; r <= sum::Last; ++r)
            EXPECT_EQ(year->Sumary(r, 3), unedited->Sumary(r, 3)) << "results row " << r;
}

// A location the run cannot take is told once, with the site the run used
// instead; a location that was found is not. Row 4 is written into the
// formatted strategy file as a user would, a zip code without its decimal
// point among them (the form then reads it with implied decimals).
TEST_F(LocationRun, FallbacksOfTheLocationAreToldOnce) {
    struct Case {
        const char* name;
        const char* line;  // line 7 of stratf.dat: row 4 of scheme 1
        std::string told;  // the one console line, or none
        int zone;
    };
    const Case cases[] = {
        {"a zip code the table lacks", " 0.1234500E+05",
         "ZNK: scheme 1: zip code 12345 is not in the zip-code table " + (dir / "zipcodes.sce").string() +
             ": the run uses the default site instead, zip code 90024 (Westwood, Los Angeles), climate zone 9",
         9},
        {"no location", " 0.0000000E+00",
         "ZNK: scheme 1: the location, row 4 of the design record, is 0, which names no zip code or climate zone: the "
         "run keeps climate zone 6, the zone the scheme held, and prices with the rate codes its design holds: "
         "electric rate code 0, the tariff of electric rate zone 10; gas rate code 0, which names no gas tariff, so "
         "the gas is priced at the tariff the scheme held (of 2001)",
         6},
        // Above 0, the codes are set from the rate zones the scheme held.
        {"a zip code without its decimal point", "96150",
         "ZNK: scheme 1: the location, row 4 of the design record, is 0.009615, which names no zip code or climate "
         "zone (the formatted form reads a number written without a decimal point with implied decimals): the run "
         "keeps climate zone 6, the zone the scheme held, and prices with the rate codes its design holds: electric "
         "rate code 1, the tariff of electric rate zone 10; gas rate code 1, a gas utility's tariff (gas rate zone "
         "1)",
         6},
        // Written with its point, a fraction is the value the user wrote:
        // no word of implied decimals.
        {"a fraction written with its decimal point", "-0.5000000E+00",
         "ZNK: scheme 1: the location, row 4 of the design record, is -0.5, which names no zip code or climate zone: "
         "the run keeps climate zone 6, the zone the scheme held, and prices with the rate codes its design holds: "
         "electric rate code 1, the tariff of electric rate zone 10; gas rate code 1, a gas utility's tariff (gas "
         "rate zone 1)",
         6},
        {"the same fraction written without one", "-5000000",
         "ZNK: scheme 1: the location, row 4 of the design record, is -0.5, which names no zip code or climate zone "
         "(the formatted form reads a number written without a decimal point with implied decimals): the run keeps "
         "climate zone 6, the zone the scheme held, and prices with the rate codes its design holds: electric rate "
         "code 1, the tariff of electric rate zone 10; gas rate code 1, a gas utility's tariff (gas rate zone 1)",
         6},
        {"a zip code", " 0.9000400E+05", "", 9},
        {"a climate zone", " 0.1600000E+02", "", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newProject(2);
        shipped({"zipcodes.sce", "zone6.txh", "zone9.txh", "zone16.txh"});
        change(1, [](RunState& s) { place(s, 1, 0); });
        const fs::path strategy = dir / "stratf.dat";
        std::string text = readFile(strategy);
        std::size_t at = 0;
        for (int line = 1; line < 7; ++line) at = text.find('\n', at) + 1;
        text.replace(at, text.find('\r', at) - at, c.line);
        test::writeFile(strategy, text);

        ASSERT_EQ(run(), kExitNormal);
        std::vector<std::string> location;
        for (const std::string& l : os.console)
            if (l.find("location") != std::string::npos || l.find("zip code") != std::string::npos)
                location.push_back(l);
        EXPECT_EQ(location, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        EXPECT_EQ(stored(1)->ceczone, c.zone);
    }
}

// The weather and util directories belong to the installation: a run whose
// zip-code table is missing, unreadable, in a directory that is not there or
// damaged (its line of the location without a climate zone 1-16, or cut
// before it; no line of the table's layout at all) writes nothing in them
// (nor makes the directory), names what is wrong in the one line of the
// failure, and takes the error end with the project's location as it was,
// also when the run was to move it.
TEST_F(LocationRun, WithoutItsZipTableTheRunWritesNothingBesideTheProject) {
    test::TempDir install;
    const fs::path weather = install / "weather", util = install / "util";
    fs::create_directories(weather);
    fs::create_directories(util);
    shipped({"zipcodes.sce", "zone9.txh"}, weather);
    test::writeFile(util / "znhelp.tbl", "help\r\n");
    const auto directories = [&](const fs::path& w) {
        return std::vector<std::string>{dir.str(), util.string(), w.string()};
    };
    change(1, [](RunState& s) { place(s, 1, kBurbank); });
    ASSERT_EQ(run(directories(weather)), kExitNormal);
    const auto before = stored(1);
    ASSERT_EQ(before->ceczone, 9);

    // Every entry under the installation's folder, with the bytes of each file.
    const auto listing = [&] {
        std::map<std::string, std::string> entries;
        for (const auto& e : fs::recursive_directory_iterator(install.path()))
            entries[e.path().string()] = e.is_regular_file() ? readFile(e.path()) : std::string("<entry>");
        return entries;
    };
    // The shipped table with the line of `zip` altered; its line number.
    const auto alterLine = [&](int zip, const std::function<std::string(std::string)>& alter) {
        const std::string text = readFile(kShipped / "zipcodes.sce");
        std::string out;
        int number = 0, found = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t nl = text.find('\n', at);
            std::string line = text.substr(at, nl - at);
            ++number;
            if (line.rfind(std::to_string(zip), 0) == 0 && !found) {
                found = number;
                line = alter(line);
            }
            out += line + "\n";
            at = nl == std::string::npos ? text.size() : nl + 1;
        }
        test::writeFile(weather / "zipcodes.sce", out);
        return found;
    };
    const auto zoneField = [](const char* zone) {
        return [zone](std::string line) { return line.replace(41, 8, zone); };
    };
    struct Case {
        const char* name;
        std::function<fs::path()> damage;  // returns the weather directory to give the run
        std::string told;
        float location = kBurbank;  // row 4 of the run
        const char* lineOfIt = "the line of";  // how the damaged line is named
    };
    const std::string table = (weather / "zipcodes.sce").string();
    const std::string unread = "; without it the location cannot be looked up";
    const std::string damaged = "ZNK: the zip-code table " + table + " is damaged: ";
    int line = 0;
    const auto lineOf = [&](const char* which, int zip) {
        return "line " + std::to_string(line) + ", " + which + " zip code " + std::to_string(zip);
    };
    const auto field = [](std::size_t col, const char* text) {
        return [col, text](std::string l) { return l.replace(col - 1, std::strlen(text), text); };
    };
    const Case cases[] = {
        {"the table missing",
         [&] {
             fs::remove(weather / "zipcodes.sce");
             return weather;
         },
         "ZNK: the zip-code table " + table + ": no such file in " + weather.string() + unread},
        {"a directory in the table's place",
         [&] {
             fs::remove(weather / "zipcodes.sce");
             fs::create_directory(weather / "zipcodes.sce");
             return weather;
         },
         "ZNK: the zip-code table " + table + ": a directory, not a file" + unread},
        {"a mistyped weather directory", [&] { return install / "weathr"; },
         "ZNK: the zip-code table " + (install / "weathr" / "zipcodes.sce").string() +
             ": there is no weather directory " + (install / "weathr").string() + unread},
        {"a file in the weather directory's place",
         [&] {
             test::writeFile(install / "wfile", "not a directory");
             return install / "wfile";
         },
         "ZNK: the zip-code table " + (install / "wfile" / "zipcodes.sce").string() + ": the weather directory " +
             (install / "wfile").string() + " is a file, not a directory" + unread},
        {"the location's line of climate zone 0",
         [&] {
             line = alterLine(90004, zoneField("       0"));
             return weather;
         },
         "gives climate zone 0, which is none of the zones 1-16"},
        {"the location's line of climate zone -1",
         [&] {
             line = alterLine(90004, zoneField("      -1"));
             return weather;
         },
         "gives climate zone -1, which is none of the zones 1-16"},
        {"the location's line cut before its climate zone",
         [&] {
             line = alterLine(90004, [](std::string l) { return l.substr(0, 30); });
             return weather;
         },
         "ends before its climate zone (columns 42-49)"},
        {"a move to a line of climate zone 17",
         [&] {
             line = alterLine(90001, zoneField("      17"));
             return weather;
         },
         "gives climate zone 17, which is none of the zones 1-16", kLosAngeles},
        {"the location's line with climate zone 9x",
         [&] {
             line = alterLine(90004, field(42, "      9x"));
             return weather;
         },
         "whose climate zone cannot be read (columns 42-49: \"9x\")", kBurbank, "a line of"},
        {"the location's line with climate zone 9.0",
         [&] {
             line = alterLine(90004, field(42, "     9.0"));
             return weather;
         },
         "whose climate zone cannot be read (columns 42-49: \"9.0\")", kBurbank, "a line of"},
        {"the location's line with latitude xx.xx",
         [&] {
             line = alterLine(90004, field(55, " xx.xx"));
             return weather;
         },
         "whose latitude cannot be read (columns 55-60: \"xx.xx\")", kBurbank, "a line of"},
        {"the location's line with electric rate zone abc",
         [&] {
             line = alterLine(90004, field(61, "     abc"));
             return weather;
         },
         "whose electric rate zone cannot be read (columns 61-68: \"abc\")", kBurbank, "a line of"},
        {"the location's line after a larger zip code",
         [&] {
             // The location's line, 18, and the next, of 90012, change places.
             const std::string text = readFile(kShipped / "zipcodes.sce");
             const std::size_t a = text.find("\n90004") + 1, b = text.find("\n90012") + 1, e = text.find('\n', b) + 1;
             test::writeFile(weather / "zipcodes.sce",
                             text.substr(0, a) + text.substr(b, e - b) + text.substr(a, b - a) + text.substr(e));
             line = 19;
             return weather;
         },
         "comes after line 18, of the larger zip code 90012: the look-up needs the lines in ascending order of zip "
         "code and ends at the first larger one",
         kBurbank, "a line of"},
        {"an empty table",
         [&] {
             test::writeFile(weather / "zipcodes.sce", "");
             return weather;
         },
         damaged + "it is empty; it cannot give the location"},
        {"a binary table",
         [&] {
             std::string bytes;
             for (int b = 0; b < 256; ++b) bytes += char(b);
             test::writeFile(weather / "zipcodes.sce", bytes);
             return weather;
         },
         damaged + "none of its 2 lines holds a zip code with its climate zone in the table's columns; it cannot "
                   "give the location"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(weather / "zipcodes.sce");
        shipped({"zipcodes.sce"}, weather);
        change(1, [&](RunState& s) { place(s, 1, c.location); });
        line = 0;
        const fs::path given = c.damage();
        // A damaged line is named by its place in the table.
        const std::string first =
            line ? damaged + lineOf(c.lineOfIt, int(c.location)) + ", " + c.told + "; it cannot give the location"
                 : c.told;
        const auto entries = listing();
        EXPECT_EQ(run(directories(given)), kExitErrorEnd);
        EXPECT_TRUE(test::sameFiles(entries, listing()));
        const std::string kept = ", so the project keeps its location and the calculation cannot run: its results are "
                                 "set to zero";
        // That line is the failure's one: the error end says it no second time.
        EXPECT_EQ(told("zip-code table").size(), 1u) << ::testing::PrintToString(os.console);
        EXPECT_EQ(told(first + kept).size(), 1u) << ::testing::PrintToString(os.console);
        EXPECT_TRUE(told("ZNK: scheme 1: the zip-code table").empty()) << ::testing::PrintToString(os.console);
        EXPECT_TRUE(told("weather file").empty()) << "no weather is read without a location";

        const auto after = stored(1);
        EXPECT_FALSE(after->nflag(flag::ClimateRanOk));
        EXPECT_EQ(after->Sumary(sum::ElectricityKWh, 1), 0.0f);
        EXPECT_EQ(after->Strategy(row::Location, 1), c.location) << "what the user entered is kept";
        EXPECT_EQ(after->zipcode, before->zipcode);
        EXPECT_EQ(after->ceczone, before->ceczone);
        EXPECT_EQ(after->ErateZone, before->ErateZone);
        EXPECT_EQ(after->GrateZone, before->GrateZone);
        EXPECT_EQ(after->SiteName, before->SiteName);
        EXPECT_EQ(after->slat, before->slat);
    }
}

// A scheme 3-9 at an EPW site given a zip code in row 4 without the
// location-changed flag stays at the site, and one line says so, naming the
// flag where the user sets it, in every form: the site's line, which names
// the file and its tariffs, not a second line of the location kept beside it.
TEST_F(LocationRun, AnEpwSiteKeptIsToldInOneLine) {
    fs::path blue;
    ASSERT_TRUE(test::sharedDataFile("weather/CZ16BLU.epw", blue));
    for (int form : {2, 3, 1}) {
        SCOPED_TRACE("form " + std::to_string(form));
        newOffice(form, kPalmSprings);
        fs::copy_file(blue, dir / "CZ16BLU.epw");
        ASSERT_EQ(run(), kExitNormal);
        // The library's copy into scheme 3.
        change(1, [](RunState& s) {
            s.Strategy(row::Command, 1) = 201;
            s.idnum2 = 3;
        });
        ASSERT_EQ(run(), kExitNormal);
        change(1, [](RunState& s) { s.Strategy(row::Command, 1) = 0; });
        change(3, [](RunState& s) {
            s.Strategy(row::Location, 3) = -1;
            s.ClimateFileName = "CZ16BLU.epw";
        });
        ASSERT_EQ(run(), kExitNormal);
        ASSERT_FALSE(stored(3)->nflag(flag::ZoneWeatherFile));
        change(3, [](RunState& s) { s.Strategy(row::Location, 3) = kPalmSprings; });
        const std::string flagAt =
            std::string("(nflag 81, line 1460 of scheme3f.dat") + (form == 2 ? "" : " in the formatted form") + ")";
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            ASSERT_EQ(run(), kExitNormal);
            const std::vector<std::string> lines = told("row 4");
            ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(os.console);
            EXPECT_NE(lines[0].find("ZNK: scheme 3: the location, row 4 of the design record, is 92262, but its "
                                    "location-changed flag " +
                                    flagAt + " is off, so the run keeps the site"),
                      std::string::npos)
                << lines[0];
            EXPECT_NE(lines[0].find("(set the flag to move the scheme to zip code 92262), the EPW weather file "
                                    "CZ16BLU.epw"),
                      std::string::npos)
                << lines[0];
            EXPECT_FALSE(stored(3)->nflag(flag::ZoneWeatherFile));
        }
    }
}

// A location prices a design by its own utilities, however the project got
// there. The small-building office at climate-zone number 1 in a new project
// is priced as at a zip code of zone 1 (the same weather and utilities), in
// every form of the project files; reached from another place, or copied
// into another slot by the scheme library and run again, it is priced as
// the same office on its first run in the same form. A generated office is
// generated afresh in every run: moved away and back, it is priced as on
// its first run.
TEST_F(LocationRun, ALocationPricesTheSameHoweverTheProjectGotThere) {
    constexpr float kZoneOne = 1, kZoneOneZip = 95501;
    struct Priced {
        int status = -1;
        float elecCode = 0, fuelCode = 0, elecCost = 0, fuelCost = 0;
    };
    // Runs the project and reads what the next run finds of `scheme`.
    const auto runAndRead = [&](int scheme) {
        Priced p;
        p.status = run();
        const auto s = stored(scheme);
        p.elecCode = s->Strategy(row::ElectricRate, scheme);
        p.fuelCode = s->Strategy(row::FuelRate, scheme);
        p.elecCost = s->Sumary(sum::ElectricCost, scheme);
        p.fuelCost = s->Sumary(sum::FuelCost, scheme);
        return p;
    };
    const auto expectCodes = [](const Priced& got, const Priced& want) {
        EXPECT_EQ(got.elecCode, want.elecCode) << "electric rate code, row 1";
        EXPECT_EQ(got.fuelCode, want.fuelCode) << "gas rate code, row 3";
    };
    const auto expectBills = [](const Priced& got, const Priced& want) {
        EXPECT_EQ(got.status, kExitNormal);
        EXPECT_EQ(got.elecCost, want.elecCost) << "electricity bill";
        EXPECT_EQ(got.fuelCost, want.fuelCost) << "fuel bill";
    };

    newOffice(2, kZoneOneZip);
    const Priced zip = runAndRead(1);
    ASSERT_EQ(zip.status, kExitNormal);
    ASSERT_GT(zip.elecCost, 0.0f);
    ASSERT_GT(zip.fuelCost, 0.0f);

    // A step of a path: a run of scheme 1 at a location, a library copy of
    // scheme 1 into a slot (whose run is the copy's), or a plain run of the
    // current scheme. Every path starts with a new project at zone 1.
    struct Step {
        float location;
        int copyTo;
    };
    const auto at = [](float location) { return Step{location, 0}; };
    const auto copyTo = [](int slot) { return Step{0, slot}; };
    const Step rerun{0, 0};
    struct Path {
        const char* name;
        int form;
        bool generated;  // command 243 stays in row 2: every run generates the office afresh
        std::vector<Step> steps;
    };
    const Path paths[] = {
        {"formatted, copied into slot 5", 2, false, {at(kZoneOne), copyTo(5), rerun}},
        {"unformatted, after a run at another zip code, copied into slot 3", 1, false,
         {at(kZoneOne), at(kPalmSprings), at(kZoneOne), copyTo(3), rerun}},
        {"binary, generated, moved 1 -> 15 -> 1", 3, true, {at(kZoneOne), at(15), at(kZoneOne)}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        newOffice(path.form, kZoneOne);
        if (path.generated) change(1, [](RunState& s) { s.Strategy(row::Command, 1) = 243; });
        Priced first;
        int scheme = 1;
        for (std::size_t k = 0; k < path.steps.size(); ++k) {
            SCOPED_TRACE("run " + std::to_string(k + 1));
            const Step& step = path.steps[k];
            if (step.location != 0) change(1, [&](RunState& s) { place(s, 1, step.location); });
            if (step.copyTo != 0) {
                change(1, [&](RunState& s) {
                    s.Strategy(row::Command, 1) = 201;
                    s.idnum2 = step.copyTo;
                });
                scheme = step.copyTo;
            }
            const Priced got = runAndRead(scheme);
            if (k == 0) {
                first = got;
                expectCodes(got, zip);
                if (path.form == 2 && !path.generated) expectBills(got, zip);
                continue;
            }
            if (step.location != 0 && step.location != kZoneOne) continue;
            // A copy stores the target's own electric rate code (0 in a new
            // slot, which the copy's next run looks up).
            if (step.copyTo == 0) expectCodes(got, first);
            expectBills(got, first);
        }
    }
}

// Only a location of -1 or below is the site of the project's EPW weather
// file. The house generated at zip 95814, billed at the municipal tariff of
// electric rate zone -1, with row 4 then between -1 and 1, of either sign,
// keeps its climate zone and its tariffs alike, on every run: the bill of
// the same house at 95814. At -1, -1.5 or -2 it runs on its EPW file (line
// 1510), priced with the rate zones of an EPW site (electric 10), each run
// alike.
TEST_F(LocationRun, OnlyALocationOfMinusOneOrBelowIsAnEpwSite) {
    newProject(2);
    shipped({"zipcodes.sce", "zone12.txh"});
    fs::path epw;
    ASSERT_TRUE(test::sharedDataFile("weather/CZ12SAC.epw", epw));
    fs::copy_file(epw, dir / "CZ12SAC.epw");
    change(1, [](RunState& s) {
        place(s, 1, kSacramento);
        s.Strategy(row::Command, 1) = 243;
        s.ClimateFileName = "CZ12SAC.epw";
    });
    ASSERT_EQ(run(), kExitNormal);
    change(1, [](RunState& s) { s.Strategy(row::Command, 1) = 0; });
    ASSERT_EQ(run(), kExitNormal);
    const float bill = stored(1)->Sumary(sum::EnergyCost, 1);
    ASSERT_EQ(stored(1)->ErateZone, -1);
    const Files atTheZipCode = snapshot();
    struct Case {
        float location;
        bool epwSite;
    };
    const Case cases[] = {{0.5f, false}, {-0.5f, false}, {-0.999f, false}, {0.999f, false},
                          {-1, true},    {-1.5f, true},  {-2, true}};
    float epwBill = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row 4 at " + std::to_string(c.location));
        restore(atTheZipCode);
        change(1, [&](RunState& s) { place(s, 1, c.location); });
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            ASSERT_EQ(run(), kExitNormal);
            const auto s = stored(1);
            EXPECT_EQ(s->Strategy(row::Location, 1), c.location) << "row 4 as entered";
            if (!c.epwSite) {
                EXPECT_EQ(s->Sumary(sum::EnergyCost, 1), bill);
                EXPECT_EQ(s->ErateZone, -1);
                EXPECT_EQ(s->ceczone, 12);
                EXPECT_TRUE(s->nflag(flag::ZoneWeatherFile));
                continue;
            }
            EXPECT_EQ(s->ErateZone, 10);
            EXPECT_FALSE(s->nflag(flag::ZoneWeatherFile));
            if (epwBill == 0) epwBill = s->Sumary(sum::EnergyCost, 1);
            EXPECT_EQ(s->Sumary(sum::EnergyCost, 1), epwBill);
            EXPECT_NE(epwBill, bill);
        }
    }
}

}  // namespace
}  // namespace znk
