// The default projects run as they are written: what the console and the
// reports say of the design and the site must be what the run used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;

class DefaultProjectRun : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        // The kernel's own climate-zone weather and zip-code table.
        for (const char* shipped : {"zone6.txh", "zone12.txh", "zipcodes.sce"})
            fs::copy_file(test::shippedWeather() / shipped, dir / shipped);
    }
    int consoleCount(const std::string& part) const {
        return int(std::count_if(os.console.begin(), os.console.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // The project's files, by name, as they stand (the weather aside).
    std::map<std::string, std::string> projectFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const fs::path p = e.path();
            if (p.extension() != ".txh" && p.extension() != ".sce") files[p.filename().string()] = readFile(p);
        }
        return files;
    }
    // A new default project in a form, nothing else beside the weather.
    void newDefaultProject(const char* edition, int form) {
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() != ".txh" && e.path().extension() != ".sce") fs::remove_all(e.path());
        g->readmode = g->writemode = form;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, kWrite[form]})), kExitNormal);
    }
    // Every design record, as the next run would read it.
    std::vector<float> records() {
        auto s = readBack();
        std::vector<float> rows;
        for (int c = 1; c <= 9; ++c)
            for (int r = row::First; r <= row::Last; ++r) rows.push_back(s->Strategy(r, c));
        return rows;
    }
    static constexpr const char* kRead[] = {"", "-ru", "-rf", "-rb"};
    static constexpr const char* kWrite[] = {"", "-wu", "-wf", "-wb"};
    static int occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(DefaultProjectRun, TheHouseSaysWhichRowsItsDesignLacksOnce) {
    os.console.clear();
    runOnce({"-t"}, kExitNormal);
    // The default house has neither heating nor cooling (code 1 of each), so
    // no hour is heated, which the console says in one line; its wall code
    // names no construction.
    EXPECT_EQ(lastTraced(1, "Sumary(67) heating hours"), "0.0000000000000000000000000");
    EXPECT_EQ(consoleCount("design row 18"), 1);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: design row 18 (heating code) is 1 and row 20 (cooling code) is 1: the "
                           "design has no heating or cooling system, so the run heats and cools nothing"),
              1);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: design row 31 (wall code) is 0, which names no wall construction"), 1);
    EXPECT_EQ(consoleCount("building type"), 0) << "the house has its building type";

    // Heating and cooling codes of 0 name no system, as 1 does, and are told
    // as the codes entered, once.
    edit([](RunState& s) {
        s.Strategy(row::HeatingCode, 1) = 0;
        s.Strategy(row::CoolingCode, 1) = 0;
    });
    os.console.clear();
    runOnce({}, kExitNormal);
    EXPECT_EQ(consoleCount("design row 18"), 1);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: design row 18 (heating code) is 0 and row 20 (cooling code) is 0: the "
                           "design has no heating or cooling system, so the run heats and cools nothing"),
              1);
    EXPECT_EQ(consoleCount("design row 31 (wall code)"), 1);

    // Given a heating system, the console no longer names that row.
    edit([](RunState& s) { s.Strategy(row::HeatingCode, 1) = 2; });
    os.console.clear();
    runOnce({}, kExitNormal);
    EXPECT_EQ(consoleCount("design row 18"), 0);
    EXPECT_EQ(consoleCount("design row 31 (wall code)"), 1);
}

TEST_F(DefaultProjectRun, TheDesignGapsAreToldOnlyWhenTheHoursAreSimulated) {
    std::filesystem::path epw;
    ASSERT_TRUE(test::sharedDataFile("weather/CZ12SAC.epw", epw));
    const std::string zoneFile = readFile(dir / "zone6.txh");
    auto onEpw = [&](const char* name) {
        edit([&](RunState& s) {
            s.Strategy(row::Location, 1) = -1;
            s.ClimateFileName = name;
            KEEP2(s, 1);
        });
    };
    struct Case {
        const char* name;
        std::function<void()> weather;
        int status;
        int told;  // times each gap of the default house is told
    };
    const Case cases[] = {
        {"the zone's file missing", [&] { fs::remove(dir / "zone6.txh"); }, kExitErrorEnd, 0},
        {"the zone's file ending in its header",
         [&] { test::writeFile(dir / "zone6.txh", zoneFile.substr(0, zoneFile.find("<dat"))); }, kExitErrorEnd, 0},
        {"an EPW file that is not there", [&] { onEpw("SITE.epw"); }, kExitErrorEnd, 0},
        // The same house on weather it can read.
        {"the zone's file", [] {}, kExitNormal, 1},
        {"an EPW file", [&] { onEpw("CZ12SAC.epw"); }, kExitNormal, 1},
    };
    fs::copy_file(epw, dir / "CZ12SAC.epw");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new default house each time, with its heating and cooling rows
        // left empty (the default record names "no system" in them, and a run
        // stores what it decoded).
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() != ".sce" && e.path().extension() != ".epw") fs::remove_all(e.path());
        test::writeFile(dir / "zone6.txh", zoneFile);
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gd"})), 0);
        edit([](RunState& s) {
            s.Strategy(row::HeatingCode, 1) = 0;
            s.Strategy(row::CoolingCode, 1) = 0;
        });
        c.weather();
        os.console.clear();
        runOnce({}, c.status);
        EXPECT_EQ(consoleCount("ZNK: the weather file"), c.told ? 0 : 1);
        // Rows 18 and 20, each naming no system, are told in one line.
        for (int r : {18, 31})
            EXPECT_EQ(consoleCount("ZNK: scheme 1: design row " + std::to_string(r) + " ("), c.told) << "row " << r;
        EXPECT_EQ(consoleCount("row 20 (cooling code) is 0"), c.told);
    }
}

TEST_F(DefaultProjectRun, TheGeneratedOfficeWithoutABuildingTypeSaysSoOnce) {
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() != ".txh" && e.path().extension() != ".sce") fs::remove_all(e.path());
    {
        auto s = freshState();
        ASSERT_EQ(ZNKMAIN(*s, args({"-gds"})), 0);
    }
    edit([](RunState& s) { s.Strategy(row::Command, 1) = 243; });
    os.console.clear();
    runOnce({"-t"}, kExitErrorEnd);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: the design was not generated: building type 0 lies outside types 1-20"), 1);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: the design names no building type (0, not one of the types 1-20)"), 1);
    // No design was generated: the default one ran, without heating or
    // cooling, and the console says so in one line.
    EXPECT_EQ(consoleCount("design row"), 1);
    EXPECT_EQ(consoleCount("ZNK: scheme 1: design row 18 (heating code) is 1 and row 20 (cooling code) is 1: the "
                           "design has no heating or cooling system"),
              1);
    // Asked every hour of the year, told once.
    EXPECT_EQ(occurrences(readFile(dir / "zntrace1.txt"), "building type without a library schedule"), 1);
}

TEST_F(DefaultProjectRun, ReportsNameThePlaceAndTheWeatherAndZoneTheRunRead) {
    std::filesystem::path epw;
    ASSERT_TRUE(test::sharedDataFile("weather/CZ12SAC.epw", epw));
    fs::copy_file(epw, dir / "CZ12SAC.epw");
    struct Case {
        const char* name;
        float location;      // design row 4
        const char* weather;  // the file the trace must show the run read
        int zone;
        const char* place;  // what the location gives
    };
    // The places are the shipped zip table's lines (a zone number's line is
    // its reference station) and the LOCATION line of the EPW file.
    const Case cases[] = {
        {"no location: the zone the project holds", 0, "zone6.txh", 6, "TORRANCE-MUNI-AP"},
        {"a Sacramento zip code", 95814, "zone12.txh", 12, "SACRAMENTO"},
        {"zone number 12", 12, "zone12.txh", 12, "SACRAMENTO-EXECUTIVE-AP"},
        {"an EPW file", -1, "CZ12SAC.epw", 12, "SACRAMENTO-EXECUTIVE-AP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&](RunState& s) {
            s.Strategy(row::Location, 1) = c.location;
            s.nflag(flag::LocationChanged) = true;  // looked up again, as the front end asks
            if (c.location < 0) s.ClimateFileName = c.weather;
            KEEP2(s, 1);
        });
        fs::remove(dir / "zntrace1.txt");
        runOnce({"-t"}, kExitNormal);
        ASSERT_NE(readFile(dir / "zntrace1.txt").find(std::string("FINDTMY weather file ") + c.weather),
                  std::string::npos)
            << "the run did not read " << c.weather;
        const std::string weather =
            std::string("weather ") + c.weather + ", climate zone " + std::to_string(c.zone);
        const std::string csv = readFile(dir / "scheme1.csv");
        EXPECT_NE(csv.find("\"   Climate File Name: " + std::string(c.place) + ", " + weather + "    Latitude ="),
                  std::string::npos)
            << csv.substr(0, 400);
        const std::string txt = readFile(dir / "scheme1.txt");
        EXPECT_NE(txt.find("     City Name in VARN: \"" + std::string(c.place) + "\" (" + weather + ") \r\n"),
                  std::string::npos)
            << txt;
        EXPECT_NE(txt.find("Climate Zone Number: \"" + (c.zone < 10 ? std::string(" ") : "") + std::to_string(c.zone)),
                  std::string::npos);
        // Only the EPW site lies outside the zones' locations.
        EXPECT_EQ(txt.find("WARNING") != std::string::npos, c.location < 0);
        // The stored default site text belongs to another zone.
        EXPECT_EQ((csv + txt).find("CZ08"), std::string::npos);
    }
}

// A new project's first run decodes the design record the project was
// written with and stores it again, so its second run reads what its first
// read and writes the same files. No file a run writes holds the clock (the
// trace log, which does, is off): the runs are given different clocks, so a
// file that held it would differ.
TEST_F(DefaultProjectRun, ANewProjectsFirstRunWritesWhatItsSecondDoes) {
    struct Case {
        const char* name;
        const char* edition;
        int form;
        const char* buildingType;  // line 1426 of the formatted scheme input, or none
    };
    const Case cases[] = {{"house, binary", "-gd", 3, nullptr},
                          {"office, formatted", "-gds", 2, " 0.7000000E+01"},
                          {"house, unformatted", "-gd", 1, nullptr}};
    // The rows a run's costs fill in the record from its weather and results:
    // the small building's tariff family, the net costs and the roof kept
    // ready for photovoltaics. A new project cannot hold them yet.
    const std::vector<int> costRows = {row::FuelRate, row::NetFuelCost, row::NetElectricCost, row::NetTotalCost,
                                       row::Photovoltaics};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newDefaultProject(c.edition, c.form);
        if (c.buildingType) {
            std::vector<std::string> lines = test::crlfLines(readFile(dir / "scheme1f.dat"));
            ASSERT_GT(lines.size(), 1426u);
            lines[1425] = c.buildingType;
            std::string text;
            for (const std::string& l : lines) text += l + "\r\n";
            test::writeFile(dir / "scheme1f.dat", text);
        }
        const std::string main = strategyFileName(c.form), copy = strategyCopyName(c.form);
        const auto written = projectFiles();
        ASSERT_TRUE(written.count(main)) << "the new project has no design record";
        const std::vector<float> writtenRecords = records();

        os.now = {2019, 3, 14, 9, 26, 53};
        runOnce({kRead[c.form], kWrite[c.form]}, kExitNormal);
        const auto first = projectFiles();
        const std::vector<float> storedRecords = records();
        auto r = readBack();
        EXPECT_NE(r->Sumary(sum::PeakLoss, 1), 0.0f) << "the year was not simulated";
        EXPECT_NE(r->Sumary(sum::PeakElectric, 1), 0.0f);

        os.now = {2024, 11, 2, 23, 59, 30};
        runOnce({kRead[c.form], kWrite[c.form]}, kExitNormal);
        const auto second = projectFiles();

        ASSERT_EQ(first.size(), second.size());
        for (const auto& [name, bytes] : first) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(second.count(name));
            // The copy of the records shows them as each run found them:
            // as the project was written, then as the first run stored them.
            if (name == copy) {
                EXPECT_TRUE(bytes == written.at(main));
                EXPECT_TRUE(second.at(name) == first.at(main));
            } else {
                EXPECT_TRUE(bytes == second.at(name)) << "the second run wrote another " << name;
            }
        }
        // What the new project holds is what its first run stores, but for
        // what only a run can know.
        ASSERT_EQ(writtenRecords.size(), storedRecords.size());
        for (std::size_t k = 0; k < writtenRecords.size(); ++k) {
            const int rowOf = int(k % row::Last) + 1, scheme = int(k / row::Last) + 1;
            const bool fromCosts = scheme == 1 && std::count(costRows.begin(), costRows.end(), rowOf);
            if (fromCosts) continue;
            EXPECT_EQ(writtenRecords[k], storedRecords[k]) << "row " << rowOf << " of scheme " << scheme;
        }
    }
}

// A design gives the same year in every form it is kept in: the new project
// of the small-building edition carried the house's rate zones in the forms
// whose results keep a location, and billed $0.00 of electricity where the
// unformatted form, which keeps none, billed the edition's own tariff.
TEST_F(DefaultProjectRun, ANewProjectBillsAlikeInEveryForm) {
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        std::vector<std::vector<float>> years;
        for (int form : {1, 2, 3}) {
            SCOPED_TRACE(form);
            newDefaultProject(edition, form);
            runOnce({kRead[form], kWrite[form]}, kExitNormal);
            auto r = readBack();
            years.push_back({r->Sumary(sum::ElectricityKWh, 1), r->Sumary(sum::GrossFuel, 1),
                             r->Sumary(sum::ElectricCost, 1), r->Sumary(sum::FuelCost, 1),
                             r->Sumary(sum::EnergyCost, 1)});
        }
        // The formatted form keeps eight digits of a value, so its year may
        // differ from the others' in the last digits a report never shows.
        for (std::size_t k = 0; k < years[0].size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(years[1][k], years[0][k], 1e-4 * std::max(1.0f, std::abs(years[0][k])));
            EXPECT_NEAR(years[2][k], years[0][k], 1e-4 * std::max(1.0f, std::abs(years[0][k])));
        }
    }
}

// A project whose summary holds results had its design records: without the
// file that holds them, a run would calculate a design of zeros and store it
// over the user's. It stops, naming the file, and writes nothing. A project
// without results (as earlier kernels wrote a new one, with no design record)
// still runs and gets one.
TEST_F(DefaultProjectRun, AProjectWithResultsThatLostItsDesignRecordsIsDamaged) {
    struct Case {
        const char* name;
        int form;
        bool weather;  // the run before the loss has weather, or takes the error end
        bool ran;      // a run wrote results before the loss
        int status;
    };
    const Case cases[] = {{"binary, after a year's run", 3, true, true, kExitDamaged},
                          {"unformatted, after a run without weather", 1, false, true, kExitDamaged},
                          {"formatted, never run", 2, true, false, kExitNormal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newDefaultProject("-gd", c.form);
        if (!c.weather) fs::rename(dir / "zone6.txh", dir / "zone6.away");
        if (c.ran) runOnce({kRead[c.form], kWrite[c.form]}, c.weather ? kExitNormal : kExitErrorEnd);
        if (!c.weather) fs::rename(dir / "zone6.away", dir / "zone6.txh");
        const std::string main = strategyFileName(c.form);
        fs::remove(dir / main);
        if (!c.ran && !strategyCopyName(c.form).empty()) fs::remove(dir / strategyCopyName(c.form));
        const auto before = projectFiles();

        test::FakePlatform run;
        EXPECT_EQ(runKernel(run, args({kRead[c.form], kWrite[c.form]})), c.status);
        if (c.status == kExitDamaged) {
            const std::string named = "ZNK: the project file " + (dir / main).string() + " is missing";
            EXPECT_EQ(std::count_if(run.console.begin(), run.console.end(),
                                    [&](const std::string& l) { return l.starts_with(named); }),
                      1)
                << (run.console.empty() ? "" : run.console.back());
            EXPECT_TRUE(projectFiles() == before) << "the refused run changed the project";
        } else {
            EXPECT_TRUE(projectFiles().count(main)) << "the run stored no design record";
        }
    }
}

}  // namespace
}  // namespace znk
