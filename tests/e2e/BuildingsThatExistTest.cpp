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
    // Runs the kernel program twice on the project as changed; the second
    // run reads what the first stored and gives the same year.
    void runsTwice(const std::function<void(RunState&)>& change) {
        editScheme(1, [&](RunState& s) {
            s.Strategy(row::Command, 1) = 0;
            change(s);
        });
        os.console.clear();
        ASSERT_EQ(runKernel(os, args()), kExitNormal) << (os.console.empty() ? "" : os.console.back());
        const float bill = readScheme(1)->Sumary(sum::EnergyCost, 1);
        ASSERT_EQ(runKernel(os, args()), kExitNormal) << (os.console.empty() ? "" : os.console.back());
        EXPECT_EQ(readScheme(1)->Sumary(sum::EnergyCost, 1), bill);
        EXPECT_GT(bill, 0.0f);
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

}  // namespace
}  // namespace znk
