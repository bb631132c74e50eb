// The hourly driver: what it hands the module model for an hour, the span of
// hours, the azimuth and a failed table load.
#include <gtest/gtest.h>

#include <filesystem>

#include "costs/PVMAIN.hpp"
#include "costs/PVTestSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {
namespace {

using namespace pv;

class PvMain : public KernelFixture {
protected:
    PvMain() {
        beam = std::make_unique<PvYear>();
        horiz = std::make_unique<PvYear>();
        tAmb = std::make_unique<PvYear>();
        wind = std::make_unique<PvYear>();
        hourly = std::make_unique<PvYear>();
        hourly->fill(-7);
    }
    void run(int first, int last, double az = 0) {
        azimuth = az;
        PVMAIN(*g, invRow, pvRow, slope, azimuth, NS, NP, first, last, lat, lon, tz, timeFlag, *beam, *horiz, *tAmb,
               *wind, invLkt, pvLkt, *hourly, area, converter, status, text);
    }
    std::unique_ptr<PvYear> beam, horiz, tAmb, wind, hourly;
    int invRow = -1, pvRow = -1, NS = 10, NP = 1, tz = 8, timeFlag = -1, status = 99;
    double slope = 30, azimuth = 0, lat = 38.5, lon = 121.5, area = -1;
    PvText invLkt, pvLkt, converter, text;
};

TEST_F(PvMain, AnHourOfSunOnTheArray) {
    // 21 June, the hour before solar noon: 800 W/sq m beam, 900 global.
    const int n = 172, t = 171 * 24 + 12;
    (*beam)(t) = 800;
    (*horiz)(t) = 900;
    (*tAmb)(t) = 28;
    (*wind)(t) = 4;
    run(t, t);
    ASSERT_EQ(status, 0) << text.str();
    const Sun s{lat, declination(n)};
    const double cz = s.cosZenith(-7.5), ct = s.cosIncidenceSouth(slope, -7.5);
    // The anisotropy index compares beam and extraterrestrial radiation over the
    // same hour: W/sq m x 3600 s against kJ/sq m.
    const double Ai = 800 * cz * 3.6 / extraterrestrialHour(s, n, -7.5);
    const Plane p = southPlane(cz, ct, 800, 900, Ai, slope, 0.2);
    EXPECT_NEAR(g->XIN(5), p.Gb, 2e-3 * p.Gb);
    EXPECT_NEAR(g->XIN(6), p.Gd, 2e-3 * p.Gd);
    EXPECT_NEAR(g->XIN(7), p.Gg, 1e-4 * p.Gg);
    EXPECT_NEAR(g->XIN(1), p.Gb + p.Gd + p.Gg, 2e-3 * (p.Gb + p.Gd + p.Gg));
    EXPECT_EQ(g->XIN(2), 28);
    EXPECT_EQ(g->XIN(3), 0);
    EXPECT_EQ(g->XIN(4), 30);
    EXPECT_NEAR(g->XIN(10), 4 * 0.51, 1e-6);
    EXPECT_NEAR(std::cos(rad(g->XIN(8))), ct, 2e-4);
    EXPECT_NEAR(std::cos(rad(g->XIN(9))), cz, 2e-4);
    // The hour's output is the model's; the other hours are left alone.
    EXPECT_EQ((*hourly)(t), g->OUT(3));
    EXPECT_GT((*hourly)(t), 1000);
    EXPECT_EQ((*hourly)(t - 1), -7);
    EXPECT_EQ((*hourly)(t + 1), -7);
    EXPECT_DOUBLE_EQ(area, double(1.616f));
    EXPECT_EQ(g->pvParams(11), 10);
    EXPECT_EQ(g->pvParams(12), 1);
}

TEST_F(PvMain, AzimuthAbove180IsTurnedBack) {
    run(1, 1, 200);
    EXPECT_EQ(azimuth, -160);
    EXPECT_EQ(g->pvParams(34), -160);
    run(1, 1, 180);
    EXPECT_EQ(azimuth, 180);
}

TEST_F(PvMain, EmptySpanRunsNoHour) {
    (*beam)(5) = 500;
    run(10, 9);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g->pvBeam(5), 0);
    EXPECT_EQ((*hourly)(9), -7);
    EXPECT_DOUBLE_EQ(area, double(1.616f));
}

TEST_F(PvMain, FailedTableLoadRunsNothing) {
    g->dirs(6) = dir.str();
    writeFile(dir / "ReadLKT", "#!/bin/sh\n");
    std::filesystem::permissions(dir / "ReadLKT", std::filesystem::perms::owner_all);
    converter = file("ReadLKT");
    invLkt = file("InverterDataFile.lkt");
    pvLkt = file("PVModules.lkt");
    invRow = 4;
    pvRow = 3;
    os.runResult = -1;
    (*beam)(4000) = 800;
    (*horiz)(4000) = 900;
    run(1, 8760);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(text.str(), "error translating the inverter lookup table.");
    EXPECT_EQ((*hourly)(4000), -7);
    EXPECT_EQ(area, -1);
}

}  // namespace
}  // namespace znk::test
