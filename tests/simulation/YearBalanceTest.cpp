// A year of the default house on real weather of a cold and a hot climate zone.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "frame/CALCS.hpp"
#include "simulation/CalcsSupport.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

class YearBalance : public test::CalcsFixture {
protected:
    void SetUp() override {}
    // Fails unless the shared data has the zone's reference year.
    static ::testing::AssertionResult hasZone(const std::string& zone) {
        std::filesystem::path path;
        return test::sharedDataFile("weather/zones/" + zone + ".epw", path);
    }
    // The zone's reference year, positioned past its header as the weather set-up leaves it.
    std::unique_ptr<RunState> year(const std::string& zone, float latitude) {
        std::ifstream in(test::sharedDataPath("weather/zones/" + zone + ".epw"));
        std::string line, records;
        for (int n = 0; std::getline(in, line); ++n)
            if (n >= 8) records += line + "\n";
        test::writeFile(dir / "year.epw", records);
        auto s = freshState();
        prepare(*s);
        s->slat = latitude;
        s->nflag(38) = true;
        s->Strategy(18, 1) = 3;  // furnace
        s->Strategy(20, 1) = 3;  // air conditioner
        s->nhvacs = 3;
        return s;
    }
    // Degree-hours (F h) of the file's dry bulb below a base temperature.
    static double degreeHoursBelow(const std::string& zone, double base) {
        std::ifstream in(test::sharedDataPath("weather/zones/" + zone + ".epw"));
        std::string line;
        double sum = 0;
        for (int n = 0; std::getline(in, line); ++n) {
            if (n < 8) continue;
            std::stringstream ss(line);
            std::string field;
            for (int f = 0; f < 7 && std::getline(ss, field, ','); ++f) {
            }
            const double f = std::stod(field) * 9 / 5 + 32;
            if (f < base) sum += base - f;
        }
        return sum;
    }
    struct Year {
        int heatingHours, coolingHours;
        double heating, cooling;  // Btu over the year
    };
    Year run(RunState& s) {
        CALCS(s);
        Year y{int(s.Sumary(67, 1)), int(s.Sumary(68, 1)), 0, 0};
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                const double d = s.ndays(m);
                // A year's month holds the mean heating load in HVACLD and the mean cooling load in STORED.
                y.heating += s.HVACLD(h, m) * d;
                y.cooling += s.STORED(h, m) * d;
            }
        return y;
    }
};

TEST_F(YearBalance, ColdZoneHeatsAndHotZoneCools) {
    ASSERT_TRUE(hasZone("CZ16"));
    ASSERT_TRUE(hasZone("CZ15"));
    auto cold = year("CZ16", 39.3f);
    const Year c = run(*cold);
    auto hot = year("CZ15", 33.8f);
    const Year h = run(*hot);
    ASSERT_TRUE(cold->nflag(15));
    ASSERT_TRUE(hot->nflag(15));
    EXPECT_GT(c.heatingHours, c.coolingHours);
    EXPECT_GT(h.coolingHours, h.heatingHours);
    EXPECT_LT(c.heating, h.heating);  // heating is negative
    EXPECT_GT(h.cooling, c.cooling);
    // Against a steady-state estimate from the same weather: envelope conductance
    // times the degree-hours below the heating limit. Internal gains and the hours
    // the mass carries make the simulated load somewhat smaller.
    const double steady = cold->CLC * degreeHoursBelow("CZ16", cold->COMLOW);
    EXPECT_GT(-c.heating, 0.6 * steady);
    EXPECT_LT(-c.heating, 1.2 * steady);
    // Equipment without a capacity limit holds the average day within the set points.
    for (RunState* s : {cold.get(), hot.get()})
        for (int m = 1; m <= 12; ++m)
            for (int hr = 1; hr <= 24; ++hr) {
                EXPECT_GE(s->IAtemp(hr, m), s->SETBKU - 0.5f) << m << " " << hr;
                EXPECT_LE(s->IAtemp(hr, m), s->SETUPU + 0.5f) << m << " " << hr;
            }
}

TEST_F(YearBalance, HeatItemsEquipmentAndStorageCloseOverTheYear) {
    ASSERT_TRUE(hasZone("CZ12"));
    auto s = year("CZ12", 38.5f);
    s->LATENT = 0;  // sensible loads only, so the equipment load is the balance's own
    s->PBTUHL = 0;
    s->DuctLeakPct = 0;
    s->wCFMhvac = 0;
    run(*s);
    ASSERT_TRUE(s->nflag(15));
    double net = 0, gross = 0, equipment = 0;
    for (int m = 1; m <= 12; ++m)
        for (int hr = 1; hr <= 24; ++hr) {
            const double d = s->ndays(m);
            net += s->Heat(17, hr, m) * d;
            for (int i = 1; i <= 16; ++i) gross += std::fabs(s->Heat(i, hr, m)) * d;
            equipment += (s->HVACLD(hr, m) + s->STORED(hr, m)) * d;
        }
    // What the items bring in and the equipment takes out differ only by the change
    // in the mass's stored heat, a few degrees of a few thousand Btu/F.
    const double stored = net - equipment;
    std::printf("gross %.1f MBtu, net %.1f MBtu, equipment %.1f MBtu, stored %.3f MBtu\n", gross / 1e6, net / 1e6,
                equipment / 1e6, stored / 1e6);
    EXPECT_LT(std::fabs(stored), 0.01 * gross);
    EXPECT_LT(std::fabs(stored), (s->Total + s->Volume * 0.018075) * 20);
}

}  // namespace
}  // namespace znk
