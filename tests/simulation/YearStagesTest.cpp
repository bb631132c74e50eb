// A year of the default house with a whole-house fan, and one with an
// evaporative cooler, on real weather of two hot climate zones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "frame/CALCS.hpp"
#include "simulation/CalcsSupport.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

struct Zone {
    const char* name;
    float latitude;
};
const Zone kZones[] = {{"CZ12", 38.5f}, {"CZ15", 33.8f}};

class YearStages : public test::CalcsFixture {
protected:
    void SetUp() override {}
    // Fails unless the shared data has the zone's reference year.
    static ::testing::AssertionResult hasZone(const Zone& z) {
        std::filesystem::path path;
        return test::sharedDataFile("weather/zones/" + std::string(z.name) + ".epw", path);
    }
    // The zone's reference year, positioned past its header as the weather set-up
    // leaves it; a furnace, sensible loads only, so the balance can be closed.
    std::unique_ptr<RunState> year(const Zone& z, float cooling, float vent) {
        std::ifstream in(test::sharedDataPath("weather/zones/" + std::string(z.name) + ".epw"));
        std::string line, records;
        for (int n = 0; std::getline(in, line); ++n)
            if (n >= 8) records += line + "\n";
        test::writeFile(dir / "year.epw", records);
        auto s = freshState();
        prepare(*s);
        s->slat = z.latitude;
        s->nflag(38) = true;
        s->Strategy(18, 1) = 3;
        s->Strategy(20, 1) = cooling;
        s->Strategy(25, 1) = vent;
        s->nhvacs = 3;
        s->LATENT = 0;
        s->PBTUHL = 0;
        s->DuctLeakPct = 0;
        s->wCFMhvac = 0;
        if (cooling == 6) {
            // As decoding leaves a pad's scheme: its fan code, high air-speed credit, no windows.
            s->EvapEff = 85;
            s->Strategy(28, 1) = 3;
            s->Strategy(29, 1) = 1;
        }
        return s;
    }
    struct Year {
        int heatingHours, coolingHours, uncomfortable, fanHours, padHours;
        double heating, cooling, fanKwh;
        double net, gross, equipment;  // Btu
    };
    Year run(RunState& s) {
        CALCS(s);
        EXPECT_TRUE(s.nflag(15));
        Year y{int(s.Sumary(67, 1)),
               int(s.Sumary(68, 1)),
               int(s.Sumary(69, 1)),
               int(s.WH),
               int(s.Evaporative),
               0,
               0,
               0,
               0,
               0,
               0};
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                const double d = s.ndays(m);
                y.heating += s.HVACLD(h, m) * d;
                y.cooling += s.STORED(h, m) * d;
                y.fanKwh += s.KWHRFA(h, m) * d;
                y.net += s.Heat(17, h, m) * d;
                for (int i = 1; i <= 16; ++i) y.gross += std::fabs(s.Heat(i, h, m)) * d;
                y.equipment += (s.HVACLD(h, m) + s.STORED(h, m)) * d;
            }
        return y;
    }
    // What the items bring in and the equipment takes out differ only by the
    // change in the mass's stored heat over the year.
    static void closes(const RunState& s, const Year& y) {
        const double stored = y.net - y.equipment;
        EXPECT_LT(std::fabs(stored), 0.01 * y.gross);
        EXPECT_LT(std::fabs(stored), (s.Total + s.Volume * 0.018075) * 20);
    }
    static void report(const char* what, const Zone& z, const Year& y) {
        std::printf(
            "%s %s: heating %d h, cooling %d h, uncomfortable %d h, whole-house fan %d h, pad %d h; "
            "heating %.2f MBtu, cooling %.2f MBtu, fans %.0f kWh\n",
            z.name, what, y.heatingHours, y.coolingHours, y.uncomfortable, y.fanHours, y.padHours, -y.heating / 1e6,
            y.cooling / 1e6, y.fanKwh);
    }
};

// The fan takes over from the air conditioner in the hours its outdoor air can
// cool the house; the rest of the year is the plain house's.
TEST_F(YearStages, WholeHouseFanTakesCoolingHoursFromTheAirConditioner) {
    for (const Zone& z : kZones) {
        SCOPED_TRACE(z.name);
        ASSERT_TRUE(hasZone(z));
        auto plainHouse = year(z, 3, 0);
        const Year plain = run(*plainHouse);
        auto fanHouse = year(z, 3, 5);
        const Year fan = run(*fanHouse);
        report("plain", z, plain);
        report("whole-house fan", z, fan);
        EXPECT_EQ(plain.fanHours, 0);
        EXPECT_GT(fan.fanHours, 0);
        EXPECT_LT(fan.fanHours, 8760 - fan.coolingHours - fan.heatingHours);
        EXPECT_LT(fan.coolingHours, plain.coolingHours);
        EXPECT_LT(fan.cooling, plain.cooling);
        EXPECT_GT(fan.fanKwh, plain.fanKwh);
        closes(*fanHouse, fan);
    }
}

// The pad runs in the warm hours dry enough for it and is the scheme's only
// cooling: no compressor load all year, and every cooling hour is a pad hour.
TEST_F(YearStages, EvaporativeCoolerIsTheOnlyCooling) {
    for (const Zone& z : kZones) {
        SCOPED_TRACE(z.name);
        ASSERT_TRUE(hasZone(z));
        auto s = year(z, 6, 6);
        const Year y = run(*s);
        report("evaporative cooler", z, y);
        EXPECT_GT(y.padHours, 0);
        EXPECT_EQ(y.coolingHours, y.padHours);
        EXPECT_EQ(y.cooling, 0);
        EXPECT_GE(y.fanHours, y.padHours);
        // An hour the pad can serve at all: its supply, no cooler than the dew
        // point lets it be, at or below the comfort limit, and the wet bulb below 70.5 F.
        std::ifstream in(test::sharedDataPath("weather/zones/" + std::string(z.name) + ".epw"));
        std::string line;
        int possible = 0;
        for (int n = 0; std::getline(in, line); ++n) {
            if (n < 8) continue;
            std::stringstream ss(line);
            std::string f;
            double field[8] = {};
            for (int k = 0; k < 8 && std::getline(ss, f, ','); ++k)
                if (k >= 6) field[k] = std::stod(f) * 9 / 5 + 32;
            const double DB = field[6], DP = field[7];
            if (DP < 70.5 && DB - 0.85 * (DB - DP) <= s->COMHI) ++possible;
        }
        EXPECT_LE(y.padHours, possible);
        closes(*s, y);
    }
}

}  // namespace
}  // namespace znk
