// Designs of buildings that exist run, and run again: a building turned by
// any azimuth its range takes, whose windows then face past a whole turn,
// and a slab whose edge runs longer than its plan's rectangle, as a U- or
// H-shaped plan has. The first run stores what it derived, the second reads
// it back and gives the same year.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

class BuildingsThatExist : public test::ProjectFixture {
protected:
    // The house generated at a Sacramento zip code, its command set back
    // to 0 so that it runs as it stands.
    void generatedHouse() {
        newZoneProject(false, 12);
        if (HasFatalFailure()) return;
        edit([](RunState& s) {
            s.Strategy(row::Command, 1) = 243;
            s.Strategy(row::Location, 1) = 95814;
        });
        runOnce({}, kExitNormal);
    }
    // Runs the kernel program twice on the project as changed, with the
    // scheme current; the second run reads what the first stored and gives
    // the same year, whose bill it returns.
    float runsTwice(const std::function<void(RunState&)>& change, int scheme = 1) {
        editScheme(scheme, [&](RunState& s) {
            s.Strategy(row::Command, scheme) = 0;
            change(s);
        });
        os.console.clear();
        const int first = runKernel(os, args());
        EXPECT_EQ(first, kExitNormal) << (os.console.empty() ? "" : os.console.back());
        if (first != kExitNormal) return 0;
        const float bill = readScheme(scheme)->Sumary(sum::EnergyCost, scheme);
        EXPECT_EQ(runKernel(os, args()), kExitNormal) << (os.console.empty() ? "" : os.console.back());
        EXPECT_EQ(readScheme(scheme)->Sumary(sum::EnergyCost, scheme), bill);
        EXPECT_GT(bill, 0.0f);
        return bill;
    }
};

// The window lines face their walls: the azimuth, a quarter turn either side
// of it, or half a turn round, which at the azimuth's range ends lie beyond
// a second turn (810 and -810 degrees).
TEST_F(BuildingsThatExist, AzimuthAtAnyAngleItsRangeTakes) {
    generatedHouse();
    if (HasFatalFailure()) return;
    for (float azimuth : {630.0f, 720.0f, -720.0f, -630.0f}) {
        SCOPED_TRACE(azimuth);
        runsTwice([&](RunState& s) { s.SFACES = azimuth; });
        if (HasFatalFailure()) return;
        const auto s = readScheme(1);
        EXPECT_EQ(s->SFACES, azimuth);
        float lowest = 1.0e9f, highest = -1.0e9f;
        for (int k = 1; k <= 25; ++k) {
            if (s->QTY(k) <= 0) continue;
            lowest = std::min(lowest, s->facing(k));
            highest = std::max(highest, s->facing(k));
        }
        // The generated house has windows in each of its four walls.
        EXPECT_EQ(lowest, azimuth - 90);
        EXPECT_EQ(highest, azimuth + 180);
    }
}

// A slab of 180 ft of edge under plans whose rectangles are smaller round:
// 30 by 30 ft (120 ft round, 150 %) and 40 by 50 ft (180 ft, 100 %).
TEST_F(BuildingsThatExist, SlabEdgeLongerThanItsRectangle) {
    generatedHouse();
    if (HasFatalFailure()) return;
    struct Case {
        float ew, ns, share;
    } cases[] = {{30, 30, 150}, {40, 50, 100}, {20, 25, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ew) + " by " + std::to_string(c.ns) + " ft");
        runsTwice([&](RunState& s) {
            s.Strategy(row::FloorCode, 1) = 6;  // slab on grade
            s.Strategy(row::EastWestDim, 1) = c.ew;
            s.Strategy(row::NorthSouthDim, 1) = c.ns;
            s.ewdim = c.ew;
            s.nsdim = c.ns;
            s.Area(12) = 180;
        });
        if (HasFatalFailure()) return;
        const auto s = readScheme(1);
        EXPECT_EQ(s->Area(12), 180.0f);
        EXPECT_NEAR(s->percnt(12), c.share, 1e-3f);
    }
}

// Houses of any number of floors the range takes, whole or not. The roof
// covers the plan of a storey, all of it: its share is 100 %, which the
// division of the roof's area by itself rounds past on 2000 sq ft of 1.5, 3
// or 6 floors (a roof of 1333.3334 sq ft: 100.00001 %). Each runs twice to
// one year, in scheme 1 and in its copy, scheme 3; between two floor counts
// the year lies between theirs.
TEST_F(BuildingsThatExist, AHouseOfAnyFloorCountItsRangeTakes) {
    generatedHouse();
    if (HasFatalFailure()) return;
    editScheme(1, [](RunState& s) {
        s.Strategy(row::Command, 1) = 201;
        s.idnum2 = 3;
    });
    ASSERT_EQ(runKernel(os, args()), kExitNormal) << (os.console.empty() ? "" : os.console.back());
    for (int scheme : {1, 3}) {
        const auto year = [&](float floors) {
            SCOPED_TRACE("scheme " + std::to_string(scheme) + ", " + std::to_string(floors) + " floors");
            return runsTwice([&](RunState& s) { s.Strategy(row::Floors, scheme) = floors; }, scheme);
        };
        for (float floors : {3.0f, 6.0f, 1.0f}) year(floors);
        const float half = year(1.5f);
        // A roof without skylights is all opaque.
        EXPECT_EQ(readScheme(scheme)->percnt(10), 100.0f) << "scheme " << scheme;
        const float fewer = year(1.25f), more = year(1.75f);
        if (HasFailure()) return;
        EXPECT_GE(half, std::min(fewer, more)) << "scheme " << scheme;
        EXPECT_LE(half, std::max(fewer, more)) << "scheme " << scheme;
    }
}

}  // namespace
}  // namespace znk
