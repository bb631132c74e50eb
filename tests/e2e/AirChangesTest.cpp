// The air changes a design holds are the design's: a generated building's
// are its outdoor air over its own volume, the same for a building twice as
// large of the same proportions, and a run keeps them as the design holds
// them, so that the next run starts where the first started, however the
// project got there. Each run is the real kernel program on the kernel's
// own climate-zone weather.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Change = std::function<void(RunState&)>;

class AirChanges : public test::ProjectFixture {
protected:
    void newProject(bool small) { newZoneProject(small, 12); }
    test::ProgramResult runKernel() {
        return test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str()}, 300);
    }
    std::unique_ptr<RunState> project() { return readScheme(1); }
    // Scheme 1 read, changed as the front end would change it, written back.
    void change(const Change& how) {
        auto s = project();
        how(*s);
        KEEP1(*s);
        KEEP2(*s, 1);
        if (isSmallBuilding(*s)) KEEPSCHED(*s);
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
    // Scheme 1 a new building of the floor area at zone 12 over the year,
    // with the command given: an office on two floors in the small-building
    // edition, a detached house otherwise.
    void asked(bool small, int command, float floorArea) {
        change([&](RunState& s) {
            for (int r = row::First; r <= row::Last; ++r) s.Strategy(r, 1) = 0;
            s.Strategy(row::ProjectKind, 1) = 1;
            s.Strategy(row::ShadesCode, 1) = 1;
            s.Strategy(row::Location, 1) = 12;
            s.Strategy(row::FloorArea, 1) = floorArea;
            if (!small) s.Strategy(row::ResidentialType, 1) = 1;
            s.Strategy(row::Command, 1) = float(command);
            s.zipcode = 12;
            s.nflag(flag::ZoneWeatherFile) = true;
            s.nflag(flag::LocationChanged) = true;
            s.nflag(flag::FullYear) = true;
            s.TMYMON = 1;
            s.TMYDAY = 1;
            s.AreaT = floorArea;
            if (small) {
                s.ntype = 7;
                s.floors = 2;
            }
        });
    }
    std::string results() {
        auto s = readBack();
        std::string rows;
        for (int r = sum::First; r <= sum::Last; ++r) rows += std::to_string(s->Sumary(r, 1)) + " ";
        return rows;
    }
};

// An office's outdoor air is 0.15 cfm a sq ft of floor, its ceiling 11.5 ft
// high: 0.15 x 60 / 11.5 air changes an hour, for the smallest office and the
// largest alike, each twice the floor of the one before with the same
// square plan. Each generated office runs again from what it stored.
TEST_F(AirChanges, GeneratedOfficeHasItsOutdoorAirOverItsOwnVolume) {
    const float expected = 0.15f * 60 / 11.5f;
    for (float area : {8000.0f, 16000.0f, 5.0e7f, 1.0e8f}) {
        SCOPED_TRACE("floor area " + std::to_string(area));
        newProject(true);
        if (HasFatalFailure()) return;
        asked(true, 243, area);
        const test::ProgramResult first = runKernel();
        ASSERT_EQ(first.status, kExitNormal) << first.output;
        EXPECT_NEAR(project()->AirChg, expected, 1e-5f);
        const std::string year = results();
        const test::ProgramResult second = runKernel();
        ASSERT_EQ(second.status, kExitNormal) << second.output;
        EXPECT_NEAR(project()->AirChg, expected, 1e-5f);
        EXPECT_EQ(results(), year);
    }
}

// A design's air changes stay as it holds them, run after run, in both
// editions: the run does not put the air changes of its last hour in their
// place, and the second run gives the first one's year.
TEST_F(AirChanges, RunKeepsTheDesignsAirChanges) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small ? "small building" : "house");
        newProject(small);
        if (HasFatalFailure()) return;
        asked(small, 0, 2000);
        change([](RunState& s) { s.AirChg = 0.37f; });
        std::string year;
        for (int run = 1; run <= 2; ++run) {
            const test::ProgramResult r = runKernel();
            ASSERT_EQ(r.status, kExitNormal) << r.output;
            EXPECT_EQ(project()->AirChg, 0.37f) << "run " << run;
            if (run == 1) year = results();
        }
        EXPECT_EQ(results(), year);
    }
}

}  // namespace
}  // namespace znk
