#include <gtest/gtest.h>

#include "simulation/OPAQUE.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

// One night hour (2 a.m., sun down) of a house with nothing but what each case sets.
class Opaque : public test::KernelFixture {
protected:
    Opaque() {
        g->idnum1 = 3;
        g->nflag(38) = true;
        g->tempin = 70;
        g->ceczone = 12;
        g->TempLine = 12;
        for (int k = 1; k <= 27; ++k) g->Area(k) = 0;
        for (int h = 1; h <= 24; ++h) {
            g->SunAlt(h) = -5;
            g->temp(h) = 60 + float(h);
            g->temps(h) = 50;
        }
        for (int f = 1; f <= 5; ++f)
            for (int h = 1; h <= 24; ++h) g->SATEMS(h, f) = 60 + float(h);
        g->Strategy(33, 3) = 0;
        g->daycount = 40;
    }
    void run() { OPAQUE(*g, month, hour); }
    int month = 2, hour = 2;
};

TEST_F(Opaque, WallByItsEquivalentTemperatureDifference) {
    g->Area(6) = 100;
    g->Uval(6) = 0.1f;
    g->Decr(6) = 0.5f;
    g->Tmlag(6) = 3;
    run();
    // Sol-air at night is the air: hour 2 stays 62; the day's mean of 61..84 is 72.5;
    // a 3-hour lag reads hour 23 of the store (83).
    const double tetd = (72.5 - 70) + 0.5 * (83 - 72.5);    // 7.75 F
    EXPECT_NEAR(g->Heat(6, 2, 2), 100 * tetd * 0.1, 1e-3);  // 77.5 Btu/h
    EXPECT_NEAR(g->SolAirAvg(1), 72.5, 1e-4);
    EXPECT_EQ(g->Heat(7, 2, 2), 0);  // a wall of no area is not written
}

TEST_F(Opaque, AtticEffectiveRByWeatherAndRoof) {
    struct Case {
        const char* what;
        float roof, barrier, rins, zoneReflective, air, solair;
        float R;
        int icol, irow;
        bool fan;
    };
    const Case cases[] = {
        {"fan roof, R-19, no barrier code 4, 90 F air, 140 F roof", 5, 4, 19, 0, 90, 140, 12, 8, 5, true},
        {"same roof in a zone that wants a reflective roof, code 4 overrides", 7, 4, 19, 1, 90, 140, 12, 8, 5, true},
        {"barrier added by the user, code 6", 9, 6, 19, 0, 90, 140, 20, 8, 5, true},
        {"barrier required and present, code 3", 9, 3, 19, 0, 90, 140, 20, 8, 5, true},
        {"no barrier, code 5, even in a zone that wants a reflective roof", 9, 5, 19, 1, 90, 140, 12, 8, 5, true},
        {"cool hour with a barrier added", 5, 6, 19, 0, 74, 140, 6.5f, 8, 2, false},
        {"cool hour without a barrier, code 5", 5, 5, 19, 1, 74, 140, 1.9f, 8, 2, false},
        {"cool hour: still air, no fan", 5, 4, 19, 0, 74, 140, 1.9f, 8, 2, false},
        {"cool hour in a reflective zone", 5, 0, 19, 1, 74, 140, 6.5f, 8, 2, false},
        {"cool roof below 110 F", 5, 0, 19, 0, 90, 109, 1.9f, 8, 4, false},
        {"plain vented attic, R-11, very hot hour", 4, 0, 11, 0, 100, 160, 2.6f, 3, 9, false},
        {"plain attic in a reflective zone", 6, 0, 11, 1, 100, 160, 7.6f, 3, 9, false},
        {"mild hour, warm roof", 8, 0, 30, 0, 80, 120, 3.4f, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->Strategy(32, 3) = c.roof;
        g->Strategy(35, 3) = c.barrier;
        g->RinsCeil = c.rins;
        g->CECresA(10, 12) = c.zoneReflective;
        const AtticCase a = ATTICR(*g, c.air, c.solair);
        EXPECT_FLOAT_EQ(a.R, c.R);
        EXPECT_EQ(a.icol, c.icol);
        EXPECT_EQ(a.irow, c.irow);
        EXPECT_EQ(a.fanRuns, c.fan);
    }
}

// The attic model gives the hour's roof U; the roof keeps the U the scheme
// gave it (0.2 here), which is what a flat roof conducts by.
TEST_F(Opaque, RoofUValueFromTheAtticAndNoRoof) {
    g->Area(10) = 1500;
    g->Uval(10) = 0.2f;
    g->Decr(10) = 0.5f;
    g->Tmlag(10) = 3;
    g->Strategy(32, 3) = 5;
    g->RcavityC = 30;
    g->RframingC = 10;
    g->RshelRoof = 1;
    g->KWHRattic = 9;
    g->CECresA(10, 12) = 0;
    run();  // 2 a.m.: a cool hour, R 1.9
    const double still = 0.9 / (30 + 1.9 + 1) + 0.1 / (10 + 1.9 + 1);  // 0.035108
    const float stillHeat = g->Heat(10, 2, 2);
    EXPECT_NE(stillHeat, 0.0f);
    EXPECT_EQ(g->Uval(10), 0.2f);
    EXPECT_EQ(g->KWHRattic, 0);
    g->CECresA(10, 12) = 1;  // a zone that wants a reflective roof: R 6.5
    run();
    const double reflective = 0.9 / (30 + 6.5 + 1) + 0.1 / (10 + 6.5 + 1);
    EXPECT_NEAR(g->Heat(10, 2, 2) / stillHeat, reflective / still, 1e-5);
    EXPECT_EQ(g->Uval(10), 0.2f);
    g->Strategy(32, 3) = 2;  // a flat roof: no attic
    run();
    EXPECT_NEAR(g->Heat(10, 2, 2) / stillHeat, 0.2 / still, 1e-5);

    g->Area(10) = 0;
    g->Heat(10, 2, 2) = 55;
    run();
    EXPECT_EQ(g->Uval(10), 0);
    EXPECT_EQ(g->Heat(10, 2, 2), 0);
}

TEST_F(Opaque, Slabs) {
    g->Area(12) = 160;  // perimeter, ft
    g->Uval(12) = 0.8f;
    g->RAx = 1500;
    g->GroundTemp(2, 12) = 60;
    g->GroundTemp(13, 12) = 62;
    for (int k = 1; k <= 433; ++k) g->TempDailyAvg(k) = 55;
    g->CECresA(5, 12) = 0;
    g->Strategy(30, 3) = 0;
    {
        SCOPED_TRACE("simple perimeter slab");
        g->Strategy(33, 3) = 6;
        run();
        EXPECT_NEAR(g->Heat(12, 2, 2), 160 * 0.8 * (60 - 70), 1e-3);  // -1280
    }
    {
        SCOPED_TRACE("covered ground-coupled slab, no edge insulation");
        g->Strategy(33, 3) = -6;
        run();
        // Perimeter band 320 sq ft, core 1180 sq ft; two-week mean 55, month 60, year 62.
        const double per = -320 * (0.1157 * 15 + 0.0664 * 10 + 0.0028 * 8);
        const double core = -1180 * (0.0517 * 10 + 0.0257 * 8);
        EXPECT_NEAR(g->Heat(12, 2, 2), per + core, 1e-2);  // -1627.68
        EXPECT_EQ(g->Rval(12), 0);
    }
    {
        SCOPED_TRACE("exposed slab with R-10 edge insulation where the code wants it");
        g->Strategy(33, 3) = -7;
        g->CECresA(5, 12) = 1;
        g->Strategy(30, 3) = 6;
        run();
        const double per = -320 * (0.0441 * 15 + 0.1005 * 10 + 0.0116 * 8);
        const double core = -1180 * (0.0395 * 10 + 0.0314 * 8);
        EXPECT_NEAR(g->Heat(12, 2, 2), per + core, 1e-2);
        EXPECT_EQ(g->Rval(12), 10);
    }
    {
        SCOPED_TRACE("a perimeter band larger than the slab");
        g->Strategy(33, 3) = -6;
        g->CECresA(5, 12) = 0;
        g->Strategy(30, 3) = 0;
        g->RAx = 200;
        run();
        EXPECT_NEAR(g->Heat(12, 2, 2), -200 * (0.1157 * 15 + 0.0664 * 10 + 0.0028 * 8), 1e-2);
    }
    {
        SCOPED_TRACE("floor code 9 writes no slab entry");
        g->Strategy(33, 3) = 9;
        g->Heat(12, 2, 2) = 123;
        run();
        EXPECT_EQ(g->Heat(12, 2, 2), 123);
    }
}

TEST_F(Opaque, TwoWeekMeanWrapsTheYear) {
    g->Area(12) = 100;
    g->RAx = 100000;  // a 200 sq ft band; the core sees only month and year, both at tempin
    g->Strategy(33, 3) = -6;
    g->CECresA(5, 12) = 0;
    g->Strategy(30, 3) = 0;
    g->GroundTemp(2, 12) = 70;  // month and year terms vanish at tempin 70
    g->GroundTemp(13, 12) = 70;
    for (int k = 1; k <= 433; ++k) g->TempDailyAvg(k) = float(k);
    struct Case {
        int daycount;
        double tbi;
    };
    for (const Case c : {Case{5, 64.5}, Case{365, 59.5}}) {  // elements 58-71; 418-431 less 365: 53-66
        SCOPED_TRACE(c.daycount);
        g->daycount = c.daycount;
        run();
        EXPECT_NEAR(g->Heat(12, 2, 2), -200 * 0.1157 * (70 - c.tbi), 1e-2);
    }
}

TEST_F(Opaque, BasementBandsAndFloor) {
    g->Strategy(33, 3) = 13;
    g->Area(12) = 160;
    const float area[] = {40, 80, 160, 100, 1000}, u[] = {0.3f, 0.2f, 0.1f, 0.05f, 0.03f};
    for (int k = 13; k <= 17; ++k) {
        g->Area(k) = area[k - 13];
        g->Uval(k) = u[k - 13];
    }
    g->TempLine = 18;  // an EPW site: the basement still reads the zone's column
    g->GroundTemp(2, 12) = 60;
    g->GroundTemp(13, 12) = 62;
    for (int k = 1; k <= 433; ++k) g->TempDailyAvg(k) = 45;
    run();
    // Exposed band by TETD against the day's air (50 F): (50 - 70) x 40 x 0.3 = -240;
    // bands against the week's air 45, the month's ground 60 and the year's 62.
    EXPECT_NEAR(g->Heat(12, 2, 2), -240 + 0.2 * 80 * (45 - 70) + 0.1 * 160 * (60 - 70) + 0.05 * 100 * (62 - 70), 1e-3);
    EXPECT_NEAR(g->Heat(11, 2, 2), 0.03 * 1000 * (62 - 70), 1e-3);  // -240
}

}  // namespace
}  // namespace znk
