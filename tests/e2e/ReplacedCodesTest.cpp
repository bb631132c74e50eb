// A heating, cooling or under-floor code the save would store as another
// code is the stored code's from the first run on: the run takes the code it
// stores before the year is computed and says so once, so that the second
// run of the unchanged project gives the first one's year. A code the save
// keeps runs as itself on every run and is not mentioned. Each run is the
// real kernel program on the kernel's own climate-zone weather, from the
// generated code-minimum design (heating 3, cooling 3, a raised floor over a
// vented crawl space in the house).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

struct Case {
    int row;
    float entered;
    float stored;  // what the save keeps; the entered code when it is kept
};

class ReplacedCodes : public test::ProjectFixture {
protected:
    test::ProgramResult runKernel() {
        return test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str()}, 300);
    }
    void change(const std::function<void(RunState&)>& how) {
        auto s = readScheme(1);
        how(*s);
        KEEP1(*s);
        KEEP2(*s, 1);
        if (isSmallBuilding(*s)) KEEPSCHED(*s);
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
    // Scheme 1 generated at zone 12 as the code-minimum design (a detached
    // house, or an office on two floors), then left with command 0.
    void generated(bool small) {
        newZoneProject(small, 12);
        if (HasFatalFailure()) return;
        change([&](RunState& s) {
            for (int r = row::First; r <= row::Last; ++r) s.Strategy(r, 1) = 0;
            s.Strategy(row::ProjectKind, 1) = 1;
            s.Strategy(row::ShadesCode, 1) = 1;
            s.Strategy(row::Location, 1) = 12;
            s.Strategy(row::FloorArea, 1) = 2000;
            if (!small) s.Strategy(row::ResidentialType, 1) = 1;
            s.Strategy(row::Command, 1) = 243;
            s.zipcode = 12;
            s.nflag(flag::ZoneWeatherFile) = true;
            s.nflag(flag::LocationChanged) = true;
            s.nflag(flag::FullYear) = true;
            s.TMYMON = 1;
            s.TMYDAY = 1;
            s.AreaT = 2000;
            if (small) {
                s.ntype = 7;
                s.floors = 2;
            }
        });
        const test::ProgramResult r = runKernel();
        ASSERT_EQ(r.status, kExitNormal) << r.output;
        change([](RunState& s) { s.Strategy(row::Command, 1) = 0; });
        auto s = readScheme(1);
        ASSERT_EQ(s->Strategy(row::HeatingCode, 1), 3.0f);
        ASSERT_EQ(s->Strategy(row::CoolingCode, 1), 3.0f);
        if (!small) {
            ASSERT_EQ(s->Strategy(row::UnderFloorCode, 1), 2.0f);
        }
        for (const auto& e : fs::directory_iterator(dir.path())) fs::copy_file(e.path(), base / e.path().filename().string());
    }
    void restore() {
        for (const auto& e : fs::directory_iterator(base.path()))
            fs::copy_file(e.path(), dir / e.path().filename().string(), fs::copy_options::overwrite_existing);
    }
    std::string results() {
        auto s = readBack();
        std::string rows;
        for (int r = sum::First; r <= sum::Last; ++r) rows += std::to_string(s->Sumary(r, 1)) + " ";
        return rows;
    }
    // Each case from the generated design: the code set, two runs. The first
    // stores the code the case expects and says so when it is not the one
    // entered; the second gives the first one's year and says nothing.
    void expectTheStoredYear(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE("row " + std::to_string(c.row) + " = " + std::to_string(c.entered));
            restore();
            change([&](RunState& s) { s.Strategy(c.row, 1) = c.entered; });
            const test::ProgramResult first = runKernel();
            ASSERT_EQ(first.status, kExitNormal) << first.output;
            const std::string year = results();
            EXPECT_EQ(readScheme(1)->Strategy(c.row, 1), c.stored);
            const std::string said = "design row " + std::to_string(c.row) + " (";
            const bool replaced = c.stored != c.entered;
            EXPECT_EQ(first.output.find(said) != std::string::npos, replaced) << first.output;
            if (replaced) {
                EXPECT_NE(first.output.find("the run takes " + std::to_string(int(c.stored))), std::string::npos);
            }
            const test::ProgramResult second = runKernel();
            ASSERT_EQ(second.status, kExitNormal) << second.output;
            EXPECT_EQ(results(), year);
            EXPECT_EQ(readScheme(1)->Strategy(c.row, 1), c.stored);
            EXPECT_EQ(second.output.find(said), std::string::npos) << second.output;
        }
    }
    test::TempDir base;
};

// The house: a heat pump on one row only beside the furnace or air
// conditioner of code 3, and fixed codes whose held efficiency is code 3's
// (a heat pump's cooling and an evaporative cooler run otherwise in the
// hours), are taken as 3; an under-floor code other than 2 beneath the
// raised floor is taken as 2, even no floor losses (1), since the save
// derives it from the floor; open air beneath (4) is the raised floor's own. Codes of
// the table run as themselves, a basement among them (the save once stored
// the raised floor 2 in its place, beneath the basement's floor area). A
// floor code naming no floor (0) is taken as the raised floor 2 the areas
// hold, a slab code beside no slab area as no floor (1).
TEST_F(ReplacedCodes, HouseRunsTheCodesItStoresFromTheFirstRun) {
    generated(false);
    if (HasFatalFailure()) return;
    expectTheStoredYear({
        {row::CoolingCode, 7, 3},    {row::CoolingCode, 8, 3},     {row::CoolingCode, 9, 3},
        {row::CoolingCode, -9, 3},   {row::CoolingCode, -6, 3},    {row::CoolingCode, -2, 3},
        {row::HeatingCode, 7, 3},    {row::HeatingCode, 9, 3},     {row::HeatingCode, -2, 3},
        {row::HeatingCode, -9, 3},   {row::UnderFloorCode, 1, 2},  {row::UnderFloorCode, -1, 2},
        {row::UnderFloorCode, 4, 4}, {row::UnderFloorCode, -5, 2}, {row::UnderFloorCode, -16, 2},
        {row::CoolingCode, 5, 5},    {row::CoolingCode, 6, 6},     {row::HeatingCode, 4, 4},
        {row::HeatingCode, 6, 6},    {row::FloorCode, 10, 10},     {row::FloorCode, 13, 13},
        {row::FloorCode, 17, 17},    {row::FloorCode, 0, 2},       {row::FloorCode, 3, 3},
        {row::FloorCode, 7, 1},
    });
}

// The office alike: a heat pump's heating beside the air conditioner of
// code 3, and a heat pump's cooling (one row or fixed) beside the furnace.
TEST_F(ReplacedCodes, OfficeRunsTheCodesItStoresFromTheFirstRun) {
    generated(true);
    if (HasFatalFailure()) return;
    expectTheStoredYear({
        {row::HeatingCode, 9, 3},
        {row::HeatingCode, 7, 3},
        {row::CoolingCode, -9, 3},
        {row::CoolingCode, 7, 3},
        {row::CoolingCode, -6, 3},
        {row::HeatingCode, 6, 6},
    });
}

}  // namespace
}  // namespace znk
