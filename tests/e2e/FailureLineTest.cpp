// A run that takes the error end because it has no weather tells its failure
// in one console line: the one that names the file, the line or the field at
// fault and says that the results are set to zero. No second line repeats it
// in fewer words. Every way the weather or the zip table fails, in both
// editions, in a year and in a twelve-day run.
#include <gtest/gtest.h>

#include <algorithm>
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
using test::Lines;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();
const std::string kNoWeather = "; without weather the calculation cannot run and its results are set to zero";
const std::string kNoLocation =
    ", so the project keeps its location and the calculation cannot run: its results are set to zero";

class FailureLine : public test::KernelFixture {
protected:
    // The default project of the edition in the formatted form, its weather
    // directory holding the shipped zip table and zone 6's weather, which its
    // location (row 4 of 0) keeps.
    void newProject(const char* edition) {
        for (const fs::path& d : {dir.path(), weather.path()})
            for (const auto& e : fs::directory_iterator(d)) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), {dir.str(), dir.str(), weather.str(), edition, "-wf"}), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, weather / name);
    }
    void setLine(const std::string& file, int n, const std::string& text) {
        Lines lines(dir / file);
        lines.line(n) = text;
        lines.save();
    }
    // Scheme 3, a copy of scheme 1 run for twelve typical days from January
    // 1st, becomes the current scheme.
    void twelveDaysInSchemeThree() {
        Lines strategy(dir / "stratf.dat");
        for (int r = 1; r <= 310; ++r) strategy.line(strategyLine(3, r)) = strategy.line(strategyLine(1, r));
        strategy.save();
        setLine("summaryf.dat", 4, test::integer(3));
        Lines input(dir / "scheme1f.dat");
        input.line(1147) = input.line(1148) = test::integer(1);
        input.path = dir / "scheme3f.dat";
        input.save();
        fs::copy_file(dir / "scheme1f.het", dir / "scheme3f.het");
        if (fs::exists(dir / "schedule1.dat")) fs::copy_file(dir / "schedule1.dat", dir / "schedule3.dat");
    }
    // The lines of the run's console that say the results are set to zero.
    std::vector<std::string> failureLines() const {
        std::vector<std::string> lines;
        std::copy_if(os.console.begin(), os.console.end(), std::back_inserter(lines),
                     [](const std::string& l) { return l.find("set to zero") != std::string::npos; });
        return lines;
    }
    test::TempDir weather;
};

// The shared EPW file with its dry bulb missing (99.9) in hours from-to.
std::string withoutDryBulb(const std::string& year, int from, int to) {
    std::string out;
    std::size_t pos = 0;
    for (int line = 1; pos < year.size(); ++line) {
        const std::size_t end = year.find('\n', pos) + 1;
        std::string l = year.substr(pos, end - pos);
        if (line - 8 >= from && line - 8 <= to) {
            std::size_t f = 0;
            for (int k = 1; k < 7; ++k) f = l.find(',', f) + 1;
            l.replace(f, l.find(',', f) - f, "99.9");
        }
        out += l;
        pos = end;
    }
    return out;
}

TEST_F(FailureLine, EveryWeatherFailureIsToldInOneLine) {
    std::string epw;
    ASSERT_TRUE(test::loadSharedData("weather/zones/CZ12.epw", epw));
    const std::string w = weather.str();
    const auto epwSite = [&](const std::string& name) {
        setLine("stratf.dat", 7, "-0.1000000E+01");
        setLine("scheme1f.dat", 1510, name + std::string(12 - name.size(), ' '));
    };
    const auto atSacramento = [&] { setLine("stratf.dat", 7, " 0.9581400E+05"); };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::string told;
    };
    const Case cases[] = {
        {"the zone file missing", [&] { fs::remove(weather / "zone6.txh"); },
         "ZNK: the weather file zone6.txh: no such file in " + w + kNoWeather},
        {"the zone file a directory",
         [&] {
             fs::remove(weather / "zone6.txh");
             fs::create_directory(weather / "zone6.txh");
         },
         "ZNK: the weather file zone6.txh: a directory, not a file" + kNoWeather},
        {"a damaged line of the zone file",
         [&] {
             std::string zone = test::readFile(weather / "zone6.txh");
             std::size_t at = 0;
             for (int k = 1; k < 20; ++k) at = zone.find('\n', at) + 1;
             zone.replace(at, zone.find('\n', at) - at, "garbage line");
             test::writeFile(weather / "zone6.txh", zone);
         },
         "ZNK: the weather file " + w +
             "/zone6.txh: line 20: the month (columns 1-8) \"garbage \" is not a whole "
             "number" +
             kNoWeather},
        {"the zone file missing in a twelve-day run",
         [&] {
             twelveDaysInSchemeThree();
             fs::remove(weather / "zone6.txh");
         },
         "ZNK: the weather file zone6.txh: no such file in " + w + kNoWeather},
        {"an EPW site whose line 1510 names no file", [&] { epwSite(""); },
         "ZNK: the weather file named by line 1510 of scheme1f.dat, which the location, row 4 of the design record, "
         "at -1 asks for as an EPW site: the line holds no file name" +
             kNoWeather},
        {"an EPW file the weather directory lacks", [&] { epwSite("NOSUCH.epw"); },
         "ZNK: the weather file \"NOSUCH.epw\", named by line 1510 of scheme1f.dat, which the location, row 4 of the "
         "design record, at -1 asks for as an EPW site: no such file in " +
             w + kNoWeather},
        {"an EPW file lacking its dry bulb in more than one hour in ten",
         [&] {
             epwSite("GAP.epw");
             test::writeFile(weather / "GAP.epw", withoutDryBulb(epw, 1001, 2000));
         },
         "ZNK: the weather file " + w +
             "/GAP.epw: the dry bulb (field 7) has no reading in 1000 of the 8760 hours of "
             "the year the run simulates, more than the one in ten a run fills in (876)" +
             kNoWeather},
        {"the zip table missing",
         [&] {
             atSacramento();
             fs::remove(weather / "zipcodes.sce");
         },
         "ZNK: the zip-code table " + w + "/zipcodes.sce: no such file in " + w +
             "; without it the location cannot be looked up" + kNoLocation},
        {"the zip table's line of the location cut before its climate zone",
         [&] {
             atSacramento();
             std::string table = test::readFile(weather / "zipcodes.sce");
             const std::size_t at = table.find("\n95814 ") + 1;
             table.replace(at, table.find('\n', at) - at, "95814   SACRAMENTO");
             test::writeFile(weather / "zipcodes.sce", table);
         },
         "ZNK: the zip-code table " + w +
             "/zipcodes.sce is damaged: line 301, the line of zip code 95814, ends before "
             "its climate zone (columns 42-49); it cannot give the location" +
             kNoLocation},
    };
    for (const char* edition : {"-gd", "-gds"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(edition) + ": " + c.name);
            newProject(edition);
            c.setUp();
            os.console.clear();
            EXPECT_EQ(runKernel(os, {dir.str(), dir.str(), w, "-rf", "-wf"}), kExitErrorEnd);
            EXPECT_EQ(failureLines(), std::vector<std::string>{c.told}) << ::testing::PrintToString(os.console);
        }
    }
}

}  // namespace
}  // namespace znk
