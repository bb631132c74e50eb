// The water heater over twelve typical days of a house on real weather, at
// the lowest set points its range takes: a tank set below the water it is
// filled with heats nothing, so no water-heating energy, fuel or bill is
// ever below zero, and a lower set point never takes more.
#include <gtest/gtest.h>

#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"
#include "support/ZoneWeatherFixture.hpp"

namespace znk {
namespace {

class WaterHeatingRun : public test::ZoneWeatherFixture {};

struct System {
    const char* what;
    int WHtype;        // 1 gas, 2 electric
    float collectors;  // design row 41: 0 none, -n the user's n collectors
};

TEST_F(WaterHeatingRun, NeverBelowZeroAndNeverMoreAtALowerSetPoint) {
    const System systems[] = {
        {"gas water heater", 1, 0},
        {"electric water heater", 2, 0},
        {"gas heater after two collectors", 1, -2},
        {"central system of 120 collectors", 1, -120},
    };
    // F, rising. Every mains temperature of the zone is above 30 F: there the
    // heater lifts nothing, and the tank is colder than its room.
    const float setPoints[] = {1, 30, 90, 135};
    constexpr int kScheme = 3;
    for (const System& sys : systems) {
        SCOPED_TRACE(sys.what);
        const bool electric = sys.WHtype == 2;
        const int energyRow = electric ? sum::WaterHeaterKWh : sum::WaterHeaterFuel;
        const int billRow = electric ? sum::ElectricCost : sum::FuelCost;
        float lastEnergy = -1, lastBill = -1;
        for (float tSet : setPoints) {
            SCOPED_TRACE("set point " + std::to_string(tSet) + " F");
            newProject(false, kScheme, [&](RunState& s) {
                s.WHtype = sys.WHtype;
                s.Strategy(row::SolarWater, kScheme) = sys.collectors;
                s.sTset(2) = tSet;
                s.WHfactor = 1000;  // makes the water heater the bill's largest part
            });
            os.console.clear();
            ASSERT_EQ(runKernel(os, args({"-rb", "-wb"})), kExitNormal);
            auto s = freshState();
            AADISK(*s, -1);
            const auto row = [&](int r) { return s->Sumary(r, kScheme); };
            for (int r :
                 {sum::WaterHeaterFuel, sum::WaterHeaterKWh, sum::SolarWaterFuel, sum::SolarWaterKWh, sum::GrossFuel,
                  sum::NetFuel, sum::FuelCost, sum::NetFuelCost, sum::ElectricCost, sum::EnergyCost, sum::NetTotalCost})
                EXPECT_GE(row(r), 0.0f) << "summary row " << r;
            if (tSet <= 30) {
                EXPECT_EQ(row(energyRow), 0.0f);
            } else {
                EXPECT_GT(row(energyRow), 0.0f);
            }
            EXPECT_GE(row(energyRow), lastEnergy);
            EXPECT_GE(row(billRow), lastBill);
            lastEnergy = row(energyRow);
            lastBill = row(billRow);
        }
    }
}

// The generated house at a Sacramento zip code, its gas water heater set at
// 120 F in a 130 F room: the room's warmth takes a share of each hour's lift,
// and the year's water heating is the 52.02 therms (bills $956.83 in all) of
// the heater's own hourly balance, not the 57.25 therms ($963.00) of a heater
// that ignored the room's gain.
class WarmRoomRun : public test::ProjectFixture {};

TEST_F(WarmRoomRun, GeneratedHouseTankInAWarmerRoom) {
    newZoneProject(false, 12);
    if (HasFatalFailure()) return;
    edit([](RunState& s) {
        s.Strategy(row::Command, 1) = 243;
        s.Strategy(row::Location, 1) = 95814;
    });
    runOnce({}, kExitNormal);
    editScheme(1, [](RunState& s) {
        s.Strategy(row::Command, 1) = 0;
        s.sTset(2) = 120;
        s.sTenv(2) = 130;
    });
    runOnce({}, kExitNormal);
    const auto s = readScheme(1);
    EXPECT_NEAR(s->Sumary(sum::WaterHeaterFuel, 1), 52.02f, 0.005f);
    EXPECT_NEAR(s->Sumary(sum::EnergyCost, 1), 956.83f, 0.005f);
}

}  // namespace
}  // namespace znk
