// The kernel program simulating a project on real weather: a whole year for
// scheme 1, twelve typical days for scheme 3, each ending normally.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

// July's outdoor temperature at hour 15 (F), averaged over the month as a
// 365-day run keeps it, read from the EPW on its own: data lines follow the
// eight header lines; field 2 is the month, 4 the hour, 7 the dry-bulb (C).
double julyAfternoon(const std::string& epw) {
    std::istringstream in(epw);
    std::string line;
    double sum = 0;
    int n = 0, lineNo = 0;
    while (std::getline(in, line)) {
        if (++lineNo <= 8) continue;
        std::istringstream fields(line);
        std::string f[7];
        for (auto& x : f) std::getline(fields, x, ',');
        if (std::atoi(f[1].c_str()) != 7 || std::atoi(f[3].c_str()) != 15) continue;
        sum += std::strtod(f[6].c_str(), nullptr) * 9 / 5 + 32;
        ++n;
    }
    return n ? sum / n : -999;
}

class SimulationRun : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        fs::path weather;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + kWeather, weather));
        fs::copy_file(weather, dir / kWeather);
    }
    test::ProgramResult kernel() {
        return test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str(), "-t"}, 120);
    }
    static constexpr const char* kWeather = "CZ06LAX.epw";
};

TEST_F(SimulationRun, YearAndTwelveDaysEndNormally) {
    struct Case {
        const char* name;
        int scheme;
        bool fullYear;
        int hours, days;  // the warm-up rule: the first day twelve times, every other day once
    };
    const Case cases[] = {
        {"365 days of scheme 1", 1, true, 365 * 24 + 11 * 24, 365},
        {"12 days of scheme 3", 3, false, 12 * 24 + 11 * 24, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&](RunState& s) {
            if (c.scheme != 1) copySchemeOne(s, c.scheme, "TYPICAL DAYS");
            s.idnum1 = c.scheme;
            s.Strategy(4, c.scheme) = -1;  // a site with its own weather file, not a zip code
            s.nflag(37) = false;
            s.nflag(38) = c.fullYear;
            // A start month of 0 means the whole year; 12 typical days start on 1 January.
            s.TMYMON = c.fullYear ? 0 : 1;
            s.TMYDAY = c.fullYear ? 0 : 1;
            s.ClimateFileName = kWeather;
            // The weather file's name travels in the scheme input file.
            if (c.scheme == 1) KEEP2(s, 1);
        });
        fs::remove(dir / ("zntrace" + std::to_string(c.scheme) + ".txt"));
        auto r = kernel();
        ASSERT_EQ(r.status, 0) << r.output;
        auto back = readBack();
        EXPECT_EQ(back->idnum1, c.scheme);
        EXPECT_EQ(back->Sumary(48, c.scheme), float(c.days));
        if (c.fullYear) {
            back->idnum1 = c.scheme;
            FIND1(*back);
            EXPECT_NEAR(back->oatemp(15, 7), julyAfternoon(test::readFile(dir / kWeather)), 0.01);
        }
        EXPECT_EQ(lastTraced(c.scheme, "hours simulated"), std::to_string(c.hours));
        const std::string trace = test::readFile(dir / ("zntrace" + std::to_string(c.scheme) + ".txt"));
        EXPECT_NE(trace.find("FINDTMY weather file " + std::string(kWeather)), std::string::npos);
        // The default house lacks heating, cooling and wall codes, which the
        // console tells as errors; the kernel's own flag still says it ran.
        EXPECT_NE(trace.find("nflag(51)=T kernel ran, with errors told on the console"), std::string::npos);
        EXPECT_NE(r.output.find("design row 31 (wall code) is 0"), std::string::npos) << r.output;
        EXPECT_NE(trace.find("nflag(80)=T calcs OK no errors"), std::string::npos);
        EXPECT_EQ(trace.find("Fatal Error all values set to 0.0"), std::string::npos);

        // The summary tool: a year splits heating from cooling output; typical
        // days have only the net HVAC load, which it shows once.
        auto shown = test::runProgram({ZNK_SUMMARY_EXE, dir.str(), "-rb"});
        ASSERT_EQ(shown.status, 0) << shown.output;
        const bool split = shown.output.find("heating output") != std::string::npos &&
                           shown.output.find("cooling output") != std::string::npos;
        const bool net = shown.output.find("net HVAC load of the typical days") != std::string::npos;
        EXPECT_EQ(split, c.fullYear) << shown.output;
        EXPECT_EQ(net, !c.fullYear) << shown.output;
    }
}

}  // namespace
}  // namespace znk
