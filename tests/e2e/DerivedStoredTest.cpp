// What a run derives and stores, the next run reads back: each value the
// kernel works out and keeps in the scheme file or the design record (the
// generated design, the solar water system it sizes, the figures of the end
// of the year), driven from its inputs' range ends, is either refused before
// anything is written (status 4, naming the value) or read back by a second
// run, which ends normally. Each run is the real kernel program on the
// kernel's own climate-zone weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Change = std::function<void(RunState&)>;

class DerivedStored : public test::ProjectFixture {
protected:
    void newProject(bool small) { newZoneProject(small, 12); }
    test::ProgramResult runKernel() {
        return test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str()}, 300);
    }
    std::unique_ptr<RunState> project(int scheme) { return readScheme(scheme); }
    // Scheme `scheme` made current as a new building at zone 12 of the floor
    // area given, with the command given (243 or 246 generate a design, 0
    // simulates the scheme as it stands), changed further as asked, and
    // written back as the front end would. Scheme 1 describes the same
    // building; a twelve-day scheme (3-9) runs from January 1.
    void asked(int scheme, int command, float floorArea, const Change& more = {}) {
        auto s = project(1);
        for (int col : {1, scheme}) {
            for (int r = row::First; r <= row::Last; ++r) s->Strategy(r, col) = 0;
            s->Strategy(row::ProjectKind, col) = 1;
            s->Strategy(row::ShadesCode, col) = 1;
            s->Strategy(row::Location, col) = 12;
            s->Strategy(row::FloorArea, col) = floorArea;
            if (!isSmallBuilding(*s)) s->Strategy(row::ResidentialType, col) = 1;
        }
        s->Strategy(row::Command, scheme) = float(command);
        if (scheme != 1) s->SchemeName(scheme) = "DERIVED";
        s->idnum1 = scheme;
        s->zipcode = 12;
        s->nflag(flag::ZoneWeatherFile) = true;
        s->nflag(flag::LocationChanged) = true;
        s->nflag(flag::FullYear) = scheme <= 2;
        s->TMYMON = 1;
        s->TMYDAY = 1;
        s->AreaT = floorArea;
        if (isSmallBuilding(*s)) {
            s->ntype = 7;
            s->floors = 2;
        }
        if (more) more(*s);
        KEEP1(*s);
        KEEP2(*s, 1);
        if (isSmallBuilding(*s)) KEEPSCHED(*s);
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
};

// A design row of the current scheme, and of scheme 1 beside it.
Change rows(std::vector<std::pair<int, float>> values) {
    return [values](RunState& s) {
        for (const auto& [r, v] : values) {
            s.Strategy(r, s.idnum1) = v;
            s.Strategy(r, 1) = v;
        }
    };
}

// A derived value driven from its inputs' range ends: the first run either
// stores it and the next run reads it back (both ending normally, or in the
// error end where the year cannot be computed), or refuses it (status 4,
// naming the value) and leaves the project as it was.
struct Derived {
    const char* name;
    bool small;
    int scheme, command;
    float floorArea;
    Change more;
    // The stored value, read back, lies beyond the range the table had
    // before it was widened (so that the case drives it there).
    std::function<bool(const RunState&)> beyondOldRange;
    const char* refusedNaming = nullptr;
};

void PrintTo(const Derived& d, std::ostream* os) { *os << d.name; }

// A user's solar water system of scheme 3: the optimum system (design row
// 41 at 1) or `count` collectors of its own.
Change solarWater(float code, const Change& more) {
    return [=](RunState& s) {
        s.Strategy(row::SolarWater, 3) = code;
        s.WHtype = 1;
        more(s);
    };
}

const Derived kDerived[] = {
    {"WaterHeatingOfTheLargestHouse", false, 1, 243, 1.0e8f, rows({{row::Floors, 1000}}),
     [](const RunState& s) { return s.TotalDayBTU > 1.0e9f; }},
    {"WindowsOfAThousandStoreys", false, 1, 243, 1.0e7f,
     rows({{row::Floors, 1000}, {row::FloorToCeiling, 1000}}),
     [](const RunState& s) { return s.QTY(1) > 1.0e4f && s.Strategy(row::WindowQuantity, 1) > 1.0e4f; }},
    {"EfficientWaterHeatingOfTheLargestHouse", false, 2, 246, 1.0e8f, rows({{row::Floors, 1000}}),
     [](const RunState& s) { return s.TotalDayBTU > 1.0e9f; }},
    // The generated offices' hot water (2.6e6 and 4.3e6 gal a day) is
    // stored, and their air changes are an office's, whatever its size.
    {"HotWaterOfALargeOffice", true, 1, 243, 6.0e7f, {}, [](const RunState& s) { return s.sGPD(2) > 1.0e6f; }},
    {"HotWaterOfTheLargestOffice", true, 1, 243, 1.0e8f, {}, [](const RunState& s) { return s.sGPD(2) > 1.0e6f; }},
    {"OptimumSolarTankForTheMostHotWater", true, 3, 0, 2000,
     solarWater(1, [](RunState& s) { s.sGPD(2) = 1.0e6f; }),
     [](const RunState& s) { return s.ssVTank(2) > 1.0e6f; }},
    {"HeightOfTheNarrowestCollector", false, 3, 0, 2000,
     solarWater(-2,
                [](RunState& s) {
                    s.sWIDTH(2) = 0.01f;
                    s.sAreaC(2) = 20;
                }),
     [](const RunState& s) { return s.sHEIGHT(2) > 1000.0f; }},
    // An efficient design stretched north-south to a sliver 116 ft wide:
    // 862,000 ft long, no building.
    {"StretchedFootprintIsRefused", false, 2, 246, 1.0e8f, rows({{row::Floors, 1}}), nullptr,
     "the floor area (design row 8) of 1e+08 sq ft on 1 floors (row 14), laid out with a side of 116 ft, would "
     "give the scheme variable nsdim (north-south dimension, ft) of 862072"},
    // A person on more floor than a building has.
    {"FloorPerPersonBeyondABuildingIsRefused", true, 3, 0, 2000, [](RunState& s) { s.people = 1.0e-8f; }, nullptr,
     "people (1e-08) on a floor area of 2000 sq ft would give the scheme variable PAREA (floor area per person, sq "
     "ft) of 2e+11"},
    // A window line of ten thousand 3 by 5 ft windows in the south wall of
    // the default house: glass of many times the wall's area.
    {"WindowsBeyondTheirWallAreRefused", false, 1, 0, 2000,
     rows({{row::WindowFacing, 1}, {row::WindowQuantity, 1.0e4f}, {row::WindowWidth, 3}, {row::WindowHeight, 5}}),
     nullptr, "percnt(1) (envelope share, %) as "},
};

class DerivedValue : public DerivedStored, public ::testing::WithParamInterface<Derived> {};

TEST_P(DerivedValue, IsReadBackByTheNextRunOrRefusedBeforeWriting) {
    const Derived& d = GetParam();
    newProject(d.small);
    if (HasFatalFailure()) return;
    asked(d.scheme, d.command, d.floorArea, d.more);
    const auto files = [&] {
        std::vector<std::pair<std::string, std::string>> all;
        for (const auto& e : fs::directory_iterator(dir.path())) all.emplace_back(e.path().filename(), test::readFile(e.path()));
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto before = files();
    const test::ProgramResult first = runKernel();
    if (d.refusedNaming) {
        EXPECT_EQ(first.status, kExitDamaged) << first.output;
        EXPECT_NE(first.output.find(d.refusedNaming), std::string::npos) << first.output;
        EXPECT_TRUE(files() == before) << "a refused run changed the project";
        return;
    }
    ASSERT_TRUE(first.status == kExitNormal || first.status == kExitErrorEnd) << first.output;
    EXPECT_TRUE(d.beyondOldRange(*project(d.scheme))) << "the case does not drive the value past the old range";
    const test::ProgramResult second = runKernel();
    EXPECT_TRUE(second.status == kExitNormal || second.status == kExitErrorEnd) << second.output;
    EXPECT_EQ(second.status, first.status) << second.output;
}

INSTANTIATE_TEST_SUITE_P(RangeEnds, DerivedValue, ::testing::ValuesIn(kDerived),
                         [](const ::testing::TestParamInfo<Derived>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace znk
