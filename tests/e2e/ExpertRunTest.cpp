// The kernel program generating scheme 1 from a project's description and
// simulating the generated design over a real weather year in the same run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/ZNKMAIN.hpp"
#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

class ExpertRun : public test::ProjectFixture {
protected:
    test::ProgramResult kernel() {
        return test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str(), "-t"}, 120);
    }
    // Scheme 1 of a new building of `area` sq ft, simulated for the year on
    // the EPW file `weather`, with the command that generates it.
    void describe(const char* weather, float area, bool small, int ntype) {
        fs::copy_file(test::sharedDataPath(std::string("weather/") + weather), dir / weather);
        edit([&](RunState& s) {
            s.idnum1 = 1;
            for (int r = 1; r <= 310; ++r) s.Strategy(r, 1) = 0;
            s.Strategy(2, 1) = 243;  // generate the code-minimum design
            s.Strategy(4, 1) = -1;   // a site with its own weather file
            s.Strategy(6, 1) = 1;
            s.Strategy(7, 1) = small ? 0 : 1;
            s.Strategy(8, 1) = area;
            s.Strategy(10, 1) = 0;
            s.Strategy(36, 1) = 1;
            s.nflag(24) = small;
            s.nflag(37) = false;
            s.nflag(38) = true;
            s.TMYMON = 0;
            s.TMYDAY = 0;
            s.ClimateFileName = weather;
            s.AreaT = area;
            s.floors = small ? 2 : 1;
            if (small) s.ntype = ntype;
            KEEP2(s, 1);
        });
    }
};

TEST_F(ExpertRun, GeneratedSchemeOneIsSimulatedOverARealYearInTheSameRun) {
    struct Case {
        const char* name;
        const char* weather;
        bool small;
        int ntype;
        float area;
        const char* edition;
        float wall31, floor33;
    };
    const Case cases[] = {
        {"house in Sacramento", "CZ12SAC.epw", false, 19, 1800, "EXPERT VARN residential edition", 10, 2},
        {"office in Palm Springs", "CZ15PSP.epw", true, 7, 8000, "EXPERT TORVE small-building edition", 27, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.small) {
            for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
            test::ProgramResult d = test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str(), "-gds"});
            ASSERT_EQ(d.status, 0) << d.output;
        }
        fs::path weather;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + c.weather, weather));
        describe(c.weather, c.area, c.small, c.ntype);
        fs::remove(dir / "zntrace1.txt");
        auto r = kernel();
        ASSERT_EQ(r.status, 0) << r.output;

        const std::string trace = test::readFile(dir / "zntrace1.txt");
        const std::size_t generated = trace.find(c.edition);
        const std::size_t simulated = trace.find("nflag(80)=T calcs OK no errors");
        ASSERT_NE(generated, std::string::npos);
        ASSERT_NE(simulated, std::string::npos);
        EXPECT_LT(generated, simulated);
        EXPECT_NE(trace.find("FINDTMY weather file " + std::string(c.weather)), std::string::npos);
        EXPECT_NE(trace.find("nflag(51)=T kernel OK no errors"), std::string::npos);

        // The generated design went into the record the next run reads.
        auto back = readBack();
        EXPECT_EQ(back->Strategy(18, 1), 3.0f);
        EXPECT_EQ(back->Strategy(20, 1), 3.0f);
        EXPECT_EQ(back->Strategy(31, 1), c.wall31);
        EXPECT_EQ(back->Strategy(33, 1), c.floor33);
        EXPECT_EQ(back->Strategy(24, 1), 6.0f);
        EXPECT_LE(back->Strategy(50, 1), 0.0f);  // no modules: at most a solar-ready roof
        // A year of results: both climates need heating in winter and cooling in summer.
        EXPECT_EQ(back->Sumary(48, 1), 365.0f);
        EXPECT_GT(back->Sumary(67, 1), 0.0f) << "heating hours";
        EXPECT_GT(back->Sumary(68, 1), 0.0f) << "cooling hours";
        EXPECT_NE(back->Sumary(18, 1), 0.0f) << "heating output";
        EXPECT_NE(back->Sumary(19, 1), 0.0f) << "cooling output";
        EXPECT_GT(back->Sumary(25, 1), 0.0f) << "electricity";
    }
}

// A generation the tables cannot serve is not passed off as the generated
// design's results: the run says why, ends in the error end with its own
// status, and its trace does not call the kernel OK.
TEST_F(ExpertRun, DesignOutsideTheTablesIsNotGeneratedAndEndsInTheErrorEnd) {
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gds"})), kExitNormal);
    edit([](RunState& s) {
        s.Strategy(2, 1) = 243;  // generate the code-minimum design
        s.ntype = 0;             // no building type of the tables
        KEEP2(s, 1);
    });
    const std::string shipped = test::shippedWeather().string();
    os.console.clear();
    EXPECT_EQ(ZNKMAIN(*freshState(), {dir.str(), dir.str(), shipped, "-t"}), kExitErrorEnd);

    bool told = false;
    for (const std::string& line : os.console)
        told |= line == "ZNK: scheme 1: the design was not generated: building type 0 lies outside types 1-20; every "
                        "result of the scheme is set to zero";
    EXPECT_TRUE(told) << (os.console.empty() ? "" : os.console.back());
    const std::string trace = test::readFile(dir / "zntrace1.txt");
    EXPECT_NE(trace.find("EXPERT ERROR building type outside the table"), std::string::npos);
    EXPECT_EQ(trace.find("kernel OK no errors"), std::string::npos);
    EXPECT_NE(trace.find("nflag(51)=F ERROR in calcs"), std::string::npos);
    auto back = readBack();
    EXPECT_EQ(back->Sumary(25, 1), 0.0f) << "electricity";
}

}  // namespace
}  // namespace znk
