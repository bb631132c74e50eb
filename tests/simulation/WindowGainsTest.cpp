// Window gains: angular transmittance, conduction and solar gain of a line,
// night insulation, door faces, faulty lines.
#include <gtest/gtest.h>

#include <cmath>

#include "simulation/FRESNELL.hpp"
#include "simulation/GLAZED.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

TEST(Fresnell, RatioByGlazingKindAndBand) {
    struct Case {
        float angle, u, ratio;
    };
    const Case cases[] = {
        {45.0f, 1.1f, 0.8478f / 0.8616f},
        {85.0f, 0.5f, 0.2630f / 0.7475f},
        {90.0f, 1.1f, 0.0f},
        {120.0f, 0.5f, 0.0f},
        {0.0f, 1.1f, 1.0f},
        {9.99f, 0.5f, 1.0f},
        {10.0f, 1.1f, 0.8612f / 0.8616f},
        {89.99f, 0.6f, 0.4179f / 0.8616f},
        {59.0f, 0.59f, 0.7073f / 0.7475f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        float a = c.angle, t = 0.8f, u = c.u, transx = -1, ratio = -1;
        FRESNELL(a, t, u, transx, ratio);
        EXPECT_FLOAT_EQ(ratio, c.ratio);
        EXPECT_FLOAT_EQ(transx, 0.8f * c.ratio);
    }
}

TEST(Fresnell, CombinedCoefficientOfAClosedBlind) {
    EXPECT_FLOAT_EQ(SHGCcomb(0.4f, 0.13f, 12), (0.4f * 0.2875f + 0.75f) * 0.13f);
    EXPECT_NEAR(SHGCcomb(0.4f, 0.13f, 12), 0.11245f, 1e-6f);
    EXPECT_FLOAT_EQ(SHGCcomb(0.4f, 0.13f, 11),
                    0.4f); // other codes keep the glass's own
    EXPECT_FLOAT_EQ(SHGCcomb(0.4f, 1.0f, 12), (1.0f * 0.2875f + 0.75f) * 0.4f);
    EXPECT_FLOAT_EQ(SHGCcomb(1.0f, 1.0f, 12), 1.0f); // nothing below 1: no blind
}

class Glazed : public test::KernelFixture {
protected:
    void SetUp() override {
        for (int k = 1; k <= 25; ++k) {
            g->QTY(k) = 0;
            g->Rnight(k) = 0;
            g->OHANGD(k) = 0;
        }
        g->Strategy(36, 1) = 0;
        g->nflag(24) = false;
        g->percentdl = 0;
        g->DayHrFirst = 7;
        g->DayHrLast = 17;
        g->COMLOW = 68;
        g->tempin = 70;
        for (int h = 1; h <= 24; ++h) g->temp(h) = 30;
        for (int m = 1; m <= 12; ++m) g->Tmax(m) = 80;
    }
    // A 2 x 3 ft by 4 ft high window (24 sq ft) on the given face item.
    void line(int k, int item, float u, float rnight = 0) {
        g->QTY(k) = 2;
        g->width(k) = 3;
        g->head(k) = 6;
        g->sill(k) = 2;
        g->facing(k) = 0;
        g->tilt(k) = 90;
        g->Uwindo(k) = u;
        g->Trans(k) = 0.8f;
        g->Scoef(k) = 0.7f;
        g->items(k) = item;
        g->Rnight(k) = rnight;
    }
    float heat(int item, int h, int m) { return g->Heat(item, h, m); }
};

TEST_F(Glazed, NightConductionAndNightInsulation) {
    struct Case {
        const char* name;
        float tmax, rnight, people;
        int hour;
        float expected;
    };
    const Case cases[] = {
        {"warm month: plain conduction", 80, 4.5f, 0, 2, 0.5f * 24 * (30 - 70)},
        {"cold month, shutter", 50, 4.5f, 0, 2, 24 * (30 - 70) / (2.0f + 4.5f)},
        {"cold month, no shutter", 50, 0, 0, 2, 0.5f * 24 * (30 - 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (int h = 1; h <= 24; ++h) g->Heat(1, h, 1) = 0;
        g->Tmax(1) = c.tmax;
        line(1, 1, 0.5f, c.rnight);
        int m = 1, h = c.hour;
        GLAZED(*g, m, h);
        EXPECT_NEAR(heat(1, c.hour, 1), c.expected, 1e-3f);
    }
}

TEST_F(Glazed, FaultyLinesLeaveTheOthersTheirGain) {
    g->Tmax(1) = 50;
    line(1, 1, 0.0f, 4.0f); // no conductance, shutter asked for
    line(2, 2, 0.5f, 4.5f); // after it: still insulated
    line(3, 40, 0.5f);      // no such heat item
    line(4, 4, 0.5f);
    int m = 1, h = 3;
    GLAZED(*g, m, h);
    EXPECT_FLOAT_EQ(heat(1, 3, 1), 0.0f);
    EXPECT_NEAR(heat(2, 3, 1), 24 * (30 - 70) / (2.0f + 4.5f), 1e-3f);
    EXPECT_NEAR(heat(4, 3, 1), 0.5f * 24 * (30 - 70),
                1e-3f); // no shutter on this one
}

TEST_F(Glazed, SolarGainOfASouthWindowAtNoon) {
    // Sun 40 degrees high due south, 45 degrees off the window's normal.
    g->SFACES = 0;
    g->SunAlt(12) = 40;
    g->SunAzm(12) = 0;
    g->SunInc(12, 1) = 45;
    g->HORIZ(12) = 200;
    g->BEAM(12) = 250;
    g->GndRefl = 0.2f;
    line(1, 1, 1.1f);
    g->sky(1) = 0.5f;
    g->ground(1) = 0.5f;
    g->temp(12) = 70; // no conduction
    int m = 6, h = 12;
    GLAZED(*g, m, h);
    const double rad = 3.14159265358979 / 180;
    const double beamh = 250 * std::sin(40 * rad), diffh = 200 - beamh;
    const double beams = 250 * std::cos(45 * rad);
    const double total = beams * (0.8478 / 0.8616) + diffh * 0.5 + 200 * 0.5 * 0.2;
    EXPECT_NEAR(heat(1, 12, 6), 24 * total * 0.7, 0.05);
}

TEST_F(Glazed, OpaqueDoorTakesTheAbsorptanceOfItsFace) {
    struct Case {
        float facing, tilt;
        int absorbItem;
    };
    const Case cases[] = {{-80, 90, 9}, {280, 90, 9}, {100, 90, 7}, {0, 90, 6},
                          {170, 90, 8}, {-45, 90, 9}, {45, 90, 6},  {100, 30, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        SetUp();
        for (int i = 6; i <= 10; ++i) g->absorb(i) = 0.1f * float(i);
        g->SunAlt(12) = 40;
        g->HORIZ(12) = 200;
        g->BEAM(12) = 250;
        line(1, 1, 0.4f);
        g->Trans(1) = 0;
        g->facing(1) = c.facing;
        g->tilt(1) = c.tilt;
        int m = 6, h = 12;
        GLAZED(*g, m, h);
        EXPECT_FLOAT_EQ(g->Scoef(1), 0.1f * float(c.absorbItem));
    }
}

TEST_F(Glazed, SunAtTheHorizonGivesOnlyConduction) {
    g->SunAlt(12) = 0.1f;
    g->SunInc(12, 1) = 10;
    g->HORIZ(12) = 200;
    g->BEAM(12) = 250;
    line(1, 1, 0.5f);
    g->percentdl = 100;
    int m = 6, h = 12;
    GLAZED(*g, m, h);
    EXPECT_NEAR(heat(1, 12, 6), 0.5f * 24 * (30 - 70), 1e-3f);
    EXPECT_FLOAT_EQ(g->fcavg(1), 0.0f);
}

} // namespace
} // namespace znk
