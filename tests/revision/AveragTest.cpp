// Window averages per face, internal loads and daylight zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "revision/AVERAG.hpp"
#include "state/Names.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class Averag : public test::KernelFixture {
protected:
    // A one-storey box 60 ft east-west, 30 ft north-south, 8 ft to the
    // ceiling and 10 ft floor to floor, without window lines.
    void box(int scheme, bool small) {
        g = freshState();
        g->idnum1 = scheme;
        g->nflag(24) = small;
        g->ntype = small ? 7 : 19;
        g->ewdim = 60;
        g->nsdim = 30;
        g->floors = 1;
        g->FLtoCE = 8;
        g->FLtoFL = 10;
        g->AreaT = 1800;
        g->Volume = 8 * 1800;  // shape ratio 1
        g->RAx = 1800;
        g->Strategy(row::RoofCode, scheme) = 3;  // a flat roof
        g->WIDTHDL = 16;
        for (int k = 1; k <= 25; ++k) g->QTY(k) = 0;
        for (int f = 1; f <= 5; ++f) g->Area(f) = 0;
    }
    void line(int k, int face, float qty, float w, float head, float sill, float U, float shgc, float tvis) {
        g->items(k) = face;
        g->QTY(k) = qty;
        g->width(k) = w;
        g->head(k) = head;
        g->sill(k) = sill;
        g->Uwindo(k) = U;
        g->Scoef(k) = shgc;
        g->Trans(k) = tvis;
        g->tilt(k) = face == 5 ? 0.0f : 90.0f;
    }
};

TEST_F(Averag, AreaWeightedWindowValuesPerFace) {
    box(1, false);
    line(1, 1, 2, 4, 8, 3, 0.5f, 0.3f, 0.6f);  // 2 x 4 x 5 = 40 sq ft
    line(2, 1, 1, 4, 8, 3, 0.8f, 0.6f, 0.3f);  // 20 sq ft
    line(3, 1, 0, 4, 8, 3, 9, 9, 9);           // no units: left out
    g->Uval(2) = 0.77f;
    g->SC(2) = 0.66f;
    g->absorb(2) = 0.55f;
    AVERAG(*g);
    EXPECT_FLOAT_EQ(g->Uval(1), (40 * 0.5f + 20 * 0.8f) / 60);
    EXPECT_FLOAT_EQ(g->SC(1), (40 * 0.3f + 20 * 0.6f) / 60);
    EXPECT_FLOAT_EQ(g->absorb(1), (40 * 0.6f + 20 * 0.3f) / 60);
    EXPECT_EQ(g->Area(1), 60.0f);
    EXPECT_EQ(g->Area(6), 600.0f - 60.0f);  // gross south wall 60 x 1 x 10
    EXPECT_FLOAT_EQ(g->percnt(1), 10.0f);
    EXPECT_FLOAT_EQ(g->percnt(6), 90.0f);
    // A face without windows keeps its values and has no glazed share.
    EXPECT_EQ(g->Uval(2), 0.77f);
    EXPECT_EQ(g->SC(2), 0.66f);
    EXPECT_EQ(g->absorb(2), 0.55f);
    EXPECT_EQ(g->Area(2), 0.0f);
    EXPECT_EQ(g->percnt(2), 0.0f);
    EXPECT_EQ(g->Area(7), 300.0f);
    EXPECT_EQ(g->Area(10), 1800.0f);  // roof without skylights
    EXPECT_EQ(g->item, 6);
}

TEST_F(Averag, SchemesThreeToNineKeepTheirFaceValues) {
    box(3, false);
    g->Area(1) = 12;
    g->Uval(1) = 0.9f;
    line(1, 1, 2, 4, 8, 3, 0.5f, 0.3f, 0.6f);
    AVERAG(*g);
    EXPECT_EQ(g->Area(1), 12.0f);
    EXPECT_EQ(g->Uval(1), 0.9f);
}

// Roof codes 1, 0 and -1 (a heated unit above) leave no roof, whether the
// roof's share is worked out here (residential schemes 1 and 2) or comes
// with the scheme; a skylight keeps its own area.
TEST_F(Averag, NoRoofCodesKeepNoRoofArea) {
    struct Case {
        int scheme;
        bool small;
        float code;
        float roofArea;  // -1: no roof
    };
    const float none = -1;
    const Case cases[] = {
        {1, false, 1, none},      {1, false, 0, none},       {1, false, -1, none}, {2, false, 1, none},
        {3, false, 1, none},      {3, false, -1, none},      {1, true, 1, none},   {4, true, 1, none},
        {1, false, 3, 1800 - 16}, {1, false, -2, 1800 - 16}, {3, false, 4, 1234},  {1, true, 2, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scheme " << c.scheme << (c.small ? " small building" : " residential")
                                          << ", roof code " << c.code);
        box(c.scheme, c.small);
        g->Strategy(row::RoofCode, c.scheme) = c.code;
        line(1, 5, 1, 4, 4, 0, 0.5f, 0.3f, 0.6f);  // a 16 sq ft skylight
        g->Area(10) = 1234;                        // what the scheme file holds
        g->percnt(10) = 99;
        AVERAG(*g);
        if (c.roofArea == none) {
            EXPECT_EQ(g->Area(10), 0.0f);
            EXPECT_EQ(g->percnt(10), 0.0f);
        } else {
            EXPECT_EQ(g->Area(10), c.roofArea);
            EXPECT_GT(g->percnt(10), 0.0f);
        }
        if (!c.small && c.scheme <= 2) {
            EXPECT_EQ(g->Area(5), 16.0f);
        }
    }
}

TEST_F(Averag, ResidentialLoads) {
    box(3, false);
    g->Area(1) = 20;
    g->PAREA = 600;
    g->PBTUH = 230;
    g->LIGHTS = 0.5f;
    g->EQPT = 0.25f;
    AVERAG(*g);
    EXPECT_EQ(g->people, 3.0f);
    EXPECT_EQ(g->TOLOAD, 690.0f);
    EXPECT_FLOAT_EQ(g->TLLOAD, 0.5f * 1800 * 3.412f);
    EXPECT_FLOAT_EQ(g->TELOAD, 0.25f * 1800 * 3.412f);

    box(3, false);
    g->Area(1) = 20;
    g->PAREA = 0;
    AVERAG(*g);
    EXPECT_EQ(g->people, 0.0f);
}

TEST_F(Averag, SmallBuildingLoadsOfTheGeneratedSchemes) {
    // Office (type 7): 10 occupants per 1000 sq ft, 250 Btu/h each, plug
    // loads 1.5 W/sq ft, lighting 0.75 W/sq ft, no gas equipment or refrigeration.
    box(1, true);
    g->Area(1) = 20;
    g->EQPT = 1;
    AVERAG(*g);
    EXPECT_EQ(g->EQPT, 7777.0f);
    EXPECT_EQ(g->PAREA, 100.0f);
    EXPECT_EQ(g->people, 18.0f);
    EXPECT_EQ(g->PBTUH, 250.0f);
    EXPECT_EQ(g->LIGHTS, 0.75f);
    EXPECT_EQ(g->TOLOAD, 4500.0f);
    EXPECT_FLOAT_EQ(g->TLLOAD, 0.75f * 1800 * 3.412f);
    EXPECT_EQ(g->TELOAD, 0.0f);
    EXPECT_FLOAT_EQ(g->PEAK, 3.412f * 0.75f + 3.412f * 1.5f + 250.0f / 100.0f);

    box(4, true);  // a user scheme keeps its people and loads
    g->Area(1) = 20;
    g->people = 9;
    g->PBTUH = 200;
    g->EQPT = 1;
    AVERAG(*g);
    EXPECT_EQ(g->PAREA, 200.0f);
    EXPECT_EQ(g->TOLOAD, 1800.0f);
    EXPECT_EQ(g->EQPT, 1.0f);
    EXPECT_EQ(g->TELOAD, 0.0f);
}

TEST_F(Averag, DaylightZonesOfAGlazedBox) {
    struct Case {
        int type;
        float lengthCap;
    };
    for (const Case c : {Case{19, 20}, Case{7, 30}, Case{5, 30}, Case{14, 20}}) {
        SCOPED_TRACE(c.type);
        box(3, false);
        g->ntype = c.type;
        for (int f = 1; f <= 4; ++f) g->Area(f) = 10;
        AVERAG(*g);
        EXPECT_EQ(g->WIDTHDL, 15.0f);  // 16, at most half the 30 ft depth
        EXPECT_EQ(g->WIDTHSLZ, 0.0f);
        EXPECT_EQ(g->LENGTHSLZ, 30.0f);
        EXPECT_EQ(g->INTZONE, 0.0f);
        EXPECT_EQ(g->LENGTHDL, c.lengthCap);  // 30 (west glass) capped by type
    }
    box(3, false);
    g->ntype = 7;
    g->Area(1) = 10;  // south glass only
    AVERAG(*g);
    EXPECT_EQ(g->WIDTHDL, 16.0f);
    EXPECT_EQ(g->WIDTHSLZ, 14.0f);
    EXPECT_EQ(g->LENGTHSLZ, 60.0f);
    EXPECT_EQ(g->INTZONE, 840.0f);
    EXPECT_EQ(g->LENGTHDL, 40.0f);  // 60 east-west, capped at 40 for offices

    box(3, true);  // small building: 2 x 8 x 0.85
    g->Area(1) = 10;
    AVERAG(*g);
    EXPECT_FLOAT_EQ(g->WIDTHDL, 13.6f);
}

TEST_F(Averag, NoWallGlassEndsTheWindowWork) {
    box(3, false);
    g->percentdl = 50;
    g->TLLOAD = 123;
    AVERAG(*g);
    EXPECT_EQ(g->WIDTHDL, 0.0f);
    EXPECT_EQ(g->percentdl, 0.0f);
    EXPECT_NE(g->TLLOAD, 123.0f);
    g->TLLOAD = 123;
    AVERAG(*g);  // a later call skips averages and loads
    EXPECT_EQ(g->TLLOAD, 123.0f);
}

TEST_F(Averag, FlatSkylightLightsTheFloorBelow) {
    box(3, false);
    g->FLtoFL = 9;
    g->Area(5) = 16;
    line(1, 5, 1, 4, 4, 0, 0.5f, 0.5f, 0.5f);
    AVERAG(*g);
    // d = 1, u = 36, W = 68 limited to 4 + 16; q = 16, p = 4 x 9 / 1 = 36,
    // L = 16 + 36 - 4 = 48 limited to 20.
    EXPECT_EQ(g->NSKYLT, 1);
    EXPECT_EQ(g->INTZONEX, 400.0f);
    EXPECT_EQ(g->SKYFLOOR, 400.0f);

    g->RAx = 300;  // limited by the roof
    g->WIDTHDL = 0;
    AVERAG(*g);
    EXPECT_EQ(g->INTZONEX, 300.0f);

    g->Area(5) = 0;  // no skylight area: no skylight zone
    AVERAG(*g);
    EXPECT_EQ(g->SKYFLOOR, 0.0f);
}

TEST_F(Averag, TiltedSkylight) {
    box(3, false);
    g->Area(5) = 16;
    line(1, 5, 2, 2, 3, 1, 0.5f, 0.5f, 0.5f);
    g->tilt(1) = 30;
    AVERAG(*g);
    const float th = 30.0f * 2.0f * 3.1415f / 360.0f, sn = std::sin(th), cs = std::cos(th);
    const float a = 16, b = 2;
    const float d = 3 * sn + b, u = (8 + d) * 2 / d;
    const float W = std::min(2 * u - 2, 2 + a);
    const float q = (3 * cs) * (3 * sn + 8) / (3 * sn + b);
    const float p = (3 - 1 * cs) * (1 * sn + 10) / (1 * sn + b);
    const float L = std::min(p + q - (3 - 1) * cs, 3 + a);
    EXPECT_FLOAT_EQ(g->INTZONEX, L * W * 2);
    EXPECT_EQ(g->NSKYLT, 2);
}

TEST_F(Averag, ZeroDivisorsGiveZero) {
    box(3, false);
    g->Area(1) = 10;
    g->FLtoCE = 0;  // shape ratio over a zero height
    AVERAG(*g);
    EXPECT_EQ(g->WIDTHDL, 0.0f);
    EXPECT_EQ(g->INTZONE, 0.0f);

    box(3, false);
    g->Area(5) = 16;
    g->FLtoFL = 8;  // no plenum (b = 0) over a flat skylight with a 1 ft sill:
    line(1, 5, 1, 4, 4, 1, 0.5f, 0.5f, 0.5f);
    AVERAG(*g);
    // d = 0, so u = w + a = 20 and W = 20; p divides by s sin 0 + b = 0 and
    // is 0; q = a = 16; L = 0 + 16 - (4 - 1) = 13.
    EXPECT_EQ(g->INTZONEX, 13.0f * 20.0f);
}

}  // namespace
}  // namespace znk
