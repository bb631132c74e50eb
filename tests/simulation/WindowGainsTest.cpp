// Window gains: angular transmittance, conduction and solar gain of a line,
// night insulation, door faces, faulty lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
                    0.4f);  // other codes keep the glass's own
    EXPECT_FLOAT_EQ(SHGCcomb(0.4f, 1.0f, 12), (1.0f * 0.2875f + 0.75f) * 0.4f);
    EXPECT_FLOAT_EQ(SHGCcomb(1.0f, 1.0f, 12), 1.0f);  // nothing below 1: no blind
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
    line(1, 1, 0.0f, 4.0f);  // no conductance, shutter asked for
    line(2, 2, 0.5f, 4.5f);  // after it: still insulated
    line(3, 40, 0.5f);       // no such heat item
    line(4, 4, 0.5f);
    int m = 1, h = 3;
    GLAZED(*g, m, h);
    EXPECT_FLOAT_EQ(heat(1, 3, 1), 0.0f);
    EXPECT_NEAR(heat(2, 3, 1), 24 * (30 - 70) / (2.0f + 4.5f), 1e-3f);
    EXPECT_NEAR(heat(4, 3, 1), 0.5f * 24 * (30 - 70),
                1e-3f);  // no shutter on this one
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
    g->temp(12) = 70;  // no conduction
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

}  // namespace
}  // namespace znk

namespace znk {
namespace {

// Transmittance of single clear glass by 10-degree band, relative to normal
// incidence, for the hand calculations below.
double singleGlassRatio(double incidence) {
    const double tau[] = {0.8616, 0.8612, 0.8598, 0.8562, 0.8478, 0.8280, 0.7808, 0.6686, 0.4179, 0};
    return tau[std::min(int(incidence / 10), 9)] / tau[0];
}

// An east window at 9 in the morning of an equinox on the equator: the sun
// stands due east, 45 degrees high.
class GlazedMorning : public Glazed {
protected:
    void SetUp() override {
        Glazed::SetUp();
        g->nflag(37) = false;
        g->nflag(38) = true;
        g->slat = 0;
        g->tmon(3) = 3;
        g->tday(3) = 21;
        g->SFACES = 0;
        g->SunAlt(9) = 45;
        g->SunAzm(9) = -90;
        for (int f = 1; f <= 5; ++f) g->SunInc(9, f) = 90;
        g->SunInc(9, 4) = 45;
        g->HORIZ(9) = 200;
        g->BEAM(9) = 250;
        g->GndRefl = 0.2f;
        g->temp(9) = 70;  // no conduction
        line(1, 4, 1.1f);
        g->facing(1) = -90;
        g->sky(1) = 0.5f;
        g->ground(1) = 0.5f;
    }
    // Solar gain of line 1 (24 sq ft, coefficient 0.7) at the incidence angle.
    static double handGain(double incidence) {
        const double rad = 3.14159265358979 / 180;
        const double beams = 250 * std::cos(incidence * rad), diffh = 200 - 250 * std::sin(45 * rad);
        return 24 * 0.7 * (beams * singleGlassRatio(incidence) + diffh * 0.5 + 200 * 0.5 * 0.2);
    }
    // Daylighting on: a 20 by 20 ft zone with light walls and a 12 ft ceiling
    // behind an east facade of 400 sq ft (one 10 ft storey) holding the
    // windows' area.
    void daylitZone(float windows) {
        g->percentdl = 100;
        g->LENGTHDL = 20;
        g->WIDTHDL = 20;
        g->WALLREFL = 70;
        g->FLtoCE = 12;
        g->floors = 1;
        g->FLtoFL = 10;
        g->Area(4) = windows;
        g->Area(9) = 400 - windows;
    }
    float gain() {
        int m = 3, h = 9;
        g->Heat(4, 9, 3) = 0;  // as the driver leaves it
        GLAZED(*g, m, h);
        return heat(4, 9, 3);
    }
};

TEST_F(GlazedMorning, StandardFacesTakeTheDaysSunAnglesOthersTheirOwn) {
    struct Case {
        const char* name;
        float sfaces, facing, faceIncidence;
        double incidence;  // what the gain must be worked at
    };
    // A window off the standard faces: cos i = cos(altitude) cos(bearing - facing).
    const double own =
        std::acos(std::cos(3.14159265358979 / 4) * std::cos(10 * 3.14159265358979 / 180)) * 180 / 3.14159265358979;
    const Case cases[] = {
        {"east face at SFACES - 90", 0, -90, 15, 15},         {"east face at SFACES + 270", 0, 270, 25, 25},
        {"10 degrees off east: own angles", 0, 260, 15, own}, {"building turned -10: east face", -10, 260, 35, 35},
        {"building turned 10: -80 is east", 10, -80, 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g->SFACES = c.sfaces;
        g->facing(1) = c.facing;
        g->SunInc(9, 4) = c.faceIncidence;
        EXPECT_NEAR(gain(), handGain(c.incidence), 1e-4 * handGain(c.incidence));
    }
}

TEST_F(GlazedMorning, ShutterLineWithoutUFactorLeavesTheRestOfTheHour) {
    g->nflag(90) = true;
    g->idnum1 = 1;
    g->Tmax(3) = 50;  // shutters wanted
    g->temp(9) = -100;
    g->people = 0;
    daylitZone(48);
    g->Scoef(1) = 0;  // no solar gain: only conduction, so the shutter is asked for
    g->Rnight(1) = 4;
    line(2, 4, 0.5f, 4.5f);
    g->facing(2) = -90;
    g->sky(2) = 0.5f;
    g->ground(2) = 0.5f;
    g->Scoef(2) = 0;

    struct Case {
        const char* name;
        float u1;
        double gain;  // both lines, under their shutters where they have a U-factor
    };
    const Case cases[] = {
        {"no U-factor on line 1", 0, 24 * (-170) / (2.0 + 4.5)},
        {"both with U-factors", 0.5f, 24 * (-170) / (2.0 + 4) + 24 * (-170) / (2.0 + 4.5)},
    };
    float fc[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        g->Uwindo(1) = cases[i].u1;
        EXPECT_NEAR(gain(), cases[i].gain, 1e-3);
        fc[i] = g->fcavg(4);
    }
    EXPECT_GT(fc[0], 0.0f);         // the face average is still formed
    EXPECT_FLOAT_EQ(fc[0], fc[1]);  // and does not depend on the U-factor
    EXPECT_NE(test::readFile(file("zntrace1.txt")).find("GLAZED Error Divide by zero line"), std::string::npos);

    // A daylit zone without depth takes no daylight.
    g->WIDTHDL = 0;
    gain();
    EXPECT_FLOAT_EQ(g->fcavg(4), 0.0f);
}

TEST_F(Glazed, LineOutsideTheHeatItemsIsSkippedAndTraced) {
    g->nflag(90) = true;
    g->idnum1 = 1;
    for (int item : {0, -3, 18, 40}) {
        SCOPED_TRACE(item);
        SetUp();
        g->nflag(90) = true;
        line(1, item, 0.5f);
        line(2, 3, 0.5f);
        int m = 2, h = 2;
        for (int i = 1; i <= 17; ++i) g->Heat(i, 2, 2) = 0;
        GLAZED(*g, m, h);  // a bounds-checked table would stop here
        EXPECT_NEAR(heat(3, 2, 2), 0.5f * 24 * (30 - 70), 1e-3f);
        for (int i = 1; i <= 17; ++i)
            if (i != 3) {
                EXPECT_FLOAT_EQ(heat(i, 2, 2), 0.0f) << i;
            }
        EXPECT_NE(test::readFile(file("zntrace1.txt")).find("names no heat item, skipped: " + std::to_string(item)),
                  std::string::npos);
    }
}

// Measured daylight of an experiment replaces the computed one: the exterior
// illuminances (field code 2) or the work-plane illuminance (3 and above).
TEST_F(GlazedMorning, MeasuredDaylightOfAnExperiment) {
    const double rad = 3.14159265358979 / 180, transx = 0.8 * 0.8478 / 0.8616;
    // Work-plane illuminance of the window (one 3 ft window, 3.5 ft of it above
    // the work plane) in a short shallow room with light walls and a 12 ft
    // ceiling, far point: the quoted coefficients.
    const auto plane = [](double euw, double ekw, double egw, double skyc) {
        const double A = 3 * 3.5, T = 0.8;
        const double cs = 0.0106 * skyc + 0.0087 * (1 - skyc);
        return (euw + ekw) * A * T * cs * 0.111 + egw * A * T * 0.0106 * 0.111;
    };
    // Two windows of 3 ft on a 40 ft facade (400 sq ft, one 10 ft storey).
    const double spread = 6.0 / 40;
    // From the radiation of the hour.
    const double beams = 250 * std::cos(45 * rad), diffh = 200 - 250 * std::sin(45 * rad);
    const double computed =
        plane(103 / 3.412 * beams * transx, 117 / 3.412 * diffh * 0.5 * 0.8, 107 / 3.412 * 200 * 0.5 * 0.2 * 0.8, 1.0);
    // From a measured global 8000 and diffuse 2000 fc: beam 6000 / sin 45 on
    // the horizontal, times cos 45 on the window.
    const double fromMeasured = plane(6000 * transx, 2000 * 0.5 * 0.8, 8000 * 0.5 * 0.2 * 0.8, 0.6 / 0.7);

    struct Case {
        const char* name;
        bool experiment, windowSwitch;
        int fieldcode;
        double fc;
    };
    const Case cases[] = {
        {"no experiment", false, false, 3, computed * spread},
        {"experiment without daylight data", true, false, 1, computed * spread},
        {"measured sky", true, false, 2, fromMeasured * spread},
        {"measured work plane", true, false, 3, 55 * spread},
        {"measured work plane of the zone", true, true, 4, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        daylitZone(24);
        g->nflag(36) = c.experiment;
        g->nflag(39) = c.windowSwitch;
        g->fieldcode = c.fieldcode;
        g->GLOBmeasured(9, 3) = 8000;
        g->DIFFmeasured(9, 3) = 2000;
        g->FCmeasured(9, 3) = 55;
        EXPECT_NEAR(gain(), handGain(45), 1e-4 * handGain(45));  // the heat gain keeps to the radiation
        EXPECT_NEAR(g->fcavg(4), c.fc, 1e-4 * c.fc);
    }
}

}  // namespace
}  // namespace znk

namespace znk {
namespace {

// The balance computes each line's gain twice an hour: whatever changed in
// between must give what a first call gives, and what did not must give the
// same again.
TEST_F(GlazedMorning, AskedAgainAfterAnInputChangedGivesAFreshResult) {
    using Edit = void (*)(RunState&);
    struct Case {
        const char* what;
        Edit setup;   // both states, before the first call
        Edit change;  // between the two calls, or before the only one
    };
    const auto none = [](RunState&) {};
    const auto door = [](RunState& s) {
        s.Trans(1) = 0;
        s.HsubO(4) = 3;
        s.absorb(9) = 0.6f;
        s.Scoef(1) = 0.6f;  // as the first hour leaves it
    };
    const auto measured = [](RunState& s) {
        s.nflag(36) = true;
        s.people = 0;
        s.fieldcode = 1;
        s.Heat(15, 9, 3) = 20000;
    };
    const auto supplied = [](RunState& s) {
        s.idnum1 = 3;
        s.Strategy(36, 3) = 11;
        s.nflag(77) = true;
        s.SunlitHM(1, 9, 3) = 0.5f;
    };
    const Case cases[] = {
        {"nothing", none, none},
        {"glass coefficient", none, [](RunState& s) { s.Scoef(1) = 0.5f; }},
        {"ground reflectance", none, [](RunState& s) { s.GndRefl = 0.4f; }},
        {"sky view", none, [](RunState& s) { s.sky(1) = 0.3f; }},
        {"ground view", none, [](RunState& s) { s.ground(1) = 0.3f; }},
        {"beam", none, [](RunState& s) { s.BEAM(9) = 300; }},
        {"global", none, [](RunState& s) { s.HORIZ(9) = 300; }},
        {"incidence on the face", none, [](RunState& s) { s.SunInc(9, 4) = 30; }},
        {"altitude", none, [](RunState& s) { s.SunAlt(9) = 50; }},
        {"a warm day closes the blinds", none,
         [](RunState& s) {
             for (int h = 1; h <= 24; ++h)
                 if (h != 9) s.temp(h) = 90;
         }},
        {"comfort limit closes the blinds", none, [](RunState& s) { s.COMHI = 30; }},
        {"shading code", none, [](RunState& s) { s.Strategy(36, 1) = 9; }},
        {"shade control", [](RunState& s) { s.COMHI = 30; }, [](RunState& s) { s.ShdCtrl(1) = 0; }},
        {"overhang", none, [](RunState& s) { s.OHANGD(1) = 3; }},
        {"measured closure", measured, [](RunState& s) { s.Heat(15, 9, 3) = 80000; }},
        {"supplied sunlit fraction", supplied, [](RunState& s) { s.SunlitHM(1, 9, 3) = 0.2f; }},
        {"door film", door, [](RunState& s) { s.HsubO(4) = 2; }},
        {"door face absorptance", door, [](RunState& s) { s.absorb(9) = 0.9f; }},
    };
    struct Out {
        float heat, transdl, blindang, scoef;
    };
    const auto hour = [](RunState& s) {
        int m = 3, h = 9;
        s.Heat(4, 9, 3) = 0;
        GLAZED(s, m, h);
        return Out{s.Heat(4, 9, 3), s.TRANSDL, s.BLINDANG, s.Scoef(1)};
    };
    // The morning with blinds that close on a warm day, under a 1 ft overhang.
    const auto prepared = [&](Edit setup) {
        auto s = freshState();
        std::swap(s, g);
        SetUp();
        g->idnum1 = 1;
        g->Strategy(36, 1) = 11;
        g->ShdCtrl(1) = 1;
        g->OHANGD(1) = 1;
        setup(*g);
        std::swap(s, g);
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto twice = prepared(c.setup), once = prepared(c.setup);
        const Out before = hour(*twice);
        c.change(*twice);
        const Out again = hour(*twice);
        c.change(*once);
        const Out fresh = hour(*once);
        EXPECT_EQ(again.heat, fresh.heat);
        EXPECT_EQ(again.transdl, fresh.transdl);
        EXPECT_EQ(again.blindang, fresh.blindang);
        EXPECT_EQ(again.scoef, fresh.scoef);
        // Each change must move the gain, or the case shows nothing.
        if (c.change != Edit(none)) {
            EXPECT_NE(fresh.heat, before.heat);
        }
    }
}

}  // namespace
}  // namespace znk
