// Window eras of the small-building edition: the glazing each era gives a
// line when decoding, and the era steps of encoding.
#include <gtest/gtest.h>

#include "revision/RevisionSupport.hpp"

namespace znk {
namespace {

class WindowEras : public test::RevisionFixture {
protected:
    // One line of the given code and kind in scheme n, holding marker values.
    void oneLine(int scheme, int zone, int era, float code, int kind, float year = 2015) {
        g = freshState();
        useScheme(scheme, true, zone);
        plainRecord();
        S(11) = year;
        g->Era = era;
        windowLine(1, code, 1, 1, 0.9f, 0.8f, 0.7f);
        g->itemsii(1) = kind;
    }
    void expectLine(float U, float shgc, float tvis) {
        EXPECT_EQ(g->Uwindo(1), U);
        EXPECT_EQ(g->Scoef(1), shgc);
        EXPECT_EQ(g->Trans(1), tvis);
    }
};

TEST_F(WindowEras, DecodingByEra) {
    struct Case {
        const char* name;
        int scheme, zone, era;
        float code;
        int kind, wtype, stype, dtype;
        float year;
        float U, shgc, tvis;
    };
    // The zone's current code: types 1-7 are the fixed sets of codes 41-47 in
    // every zone; door type 9 has U 1.45 in zones 2-15 and 0.5 in 1 and 16;
    // the swinging door (type 8) 0.7.
    const Case cases[] = {
        {"era 4, code 43", 4, 12, 4, 43, 1, 1, 5, 8, 2015, 0.41f, 0.26f, 0.46f},
        {"era 4, fixed code -45 taken without sign", 4, 12, 4, -45, 5, 1, 5, 8, 2015, 0.58f, 0.25f, 0.49f},
        {"era 4, door by kind in zone 12", 4, 12, 4, 0, 12, 1, 5, 9, 2015, 1.45f, 0.5f, 0.0f},
        {"era 4, door by kind in zone 16", 4, 16, 4, 0, 12, 1, 5, 9, 2015, 0.5f, 0.5f, 0.0f},
        {"era 4, window by kind", 5, 12, 4, 0, 3, 2, 5, 8, 2015, 0.46f, 0.22f, 0.32f},
        {"era 4, skylight by kind", 5, 12, 4, 25, 52, 1, 6, 8, 2015, 0.46f, 0.25f, 0.49f},
        {"era 4, custom window type keeps the line", 4, 12, 4, 0, 1, -1, 5, 8, 2015, 0.9f, 0.8f, 0.7f},
        {"era 4, kind without a type keeps the line", 4, 12, 4, 0, 0, 1, 5, 8, 2015, 0.9f, 0.8f, 0.7f},
        {"era 4, code 50 taken like a kind", 4, 12, 4, 50, 1, 4, 5, 8, 2015, 0.45f, 0.23f, 0.17f},
        {"era 4 in scheme 2 keeps the line", 2, 12, 4, 43, 1, 1, 5, 8, 2015, 0.9f, 0.8f, 0.7f},
        {"era 1, code 42", 4, 12, 1, 42, 1, 1, 5, 8, 2015, 1.27f, 0.75f, 0.77f},
        {"era 1, door code 49", 4, 12, 1, 49, 12, 1, 5, 8, 2015, 1.5f, 0.5f, 0.0f},
        {"era 1, fixed code -42", 4, 12, 1, -42, 1, 1, 5, 8, 2015, 0.9f, 0.8f, 0.7f},
        {"era 3, 1980, code 45", 4, 12, 3, 45, 5, 1, 5, 8, 1980, 1.27f, 0.75f, 0.77f},
        {"era 3, 1995, code 46", 4, 12, 3, 46, 5, 1, 5, 8, 1995, 0.81f, 0.75f, 0.77f},
        {"era 3, 1995, code -42", 4, 12, 3, -42, 1, 1, 5, 8, 1995, 0.81f, 0.61f, 0.65f},
        {"era 3, 2003, door 48", 4, 12, 3, 48, 12, 1, 5, 8, 2003, 1.4f, 0.5f, 0.0f},
        // Vintage glazing: 0.57, 0.67 in zones 3-9; SHGC 0.4 in zones 2, 4 and 7-15.
        {"era 3, 2010, zone 4, code 41", 4, 4, 3, 41, 1, 1, 5, 8, 2010, 0.67f, 0.4f, 0.4f},
        {"era 3, 2010, zone 12, code 41", 4, 12, 3, 41, 1, 1, 5, 8, 2010, 0.57f, 0.4f, 0.4f},
        {"era 3, 2012, zone 16, door", 4, 16, 3, 49, 12, 1, 5, 8, 2012, 1.5f, 0.5f, 0.0f},
        {"era 3, 2013 keeps the line", 4, 12, 3, 41, 1, 1, 5, 8, 2013, 0.9f, 0.8f, 0.7f},
        {"era 2 keeps the line", 4, 12, 2, 41, 1, 1, 5, 8, 2015, 0.9f, 0.8f, 0.7f},
        {"era 6, marker 25: type 2 of the code", 4, 12, 6, 25, 1, 1, 5, 8, 2015, 0.46f, 0.22f, 0.32f},
        {"era 6, marker 5, current year", 4, 12, 6, 5, 1, 1, 5, 8, 2015, 0.46f, 0.22f, 0.32f},
        {"era 6, other marker keeps the line", 4, 12, 6, 41, 1, 1, 5, 8, 2015, 0.9f, 0.8f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oneLine(c.scheme, c.zone, c.era, c.code, c.kind, c.year);
        g->Wtype = c.wtype;
        g->Stype = c.stype;
        g->Dtype = c.dtype;
        REVISION(*g, 2);
        // A door line has no transmittance whatever its era gives.
        expectLine(c.U, c.shgc, c.kind >= 11 && c.kind <= 14 ? 0.0f : c.tvis);
    }
}

TEST_F(WindowEras, CodeFiveBecomesTheCurrentCode) {
    // The first line decoded reads row 60: a 5 there becomes 25 before the
    // glazing is chosen, so the line takes type 2 of the zone's code.
    oneLine(4, 12, 6, 5, 1, 2015);
    REVISION(*g, 2);
    EXPECT_EQ(S(60), 25.0f);
    expectLine(0.46f, 0.22f, 0.32f);
}

TEST_F(WindowEras, WindowTypeCarriesOverToSkylightsAndDoors) {
    oneLine(4, 12, 4, 0, 52);
    g->Wtype = 6;
    REVISION(*g, 2);
    EXPECT_EQ(g->Stype, 6);
    expectLine(0.46f, 0.25f, 0.49f);

    oneLine(4, 12, 4, 0, 12);
    g->Wtype = 9;
    g->Dtype = 8;
    REVISION(*g, 2);
    EXPECT_EQ(g->Dtype, 9);
    expectLine(1.45f, 0.5f, 0.0f);
}

TEST_F(WindowEras, EncodingMovesToCustomGlazingAtTheFirstOtherWindow) {
    oneLine(4, 12, 4, 41, 1);
    windowLine(1, 41, 1, 1, 0.36f, 0.25f, 0.42f);  // type 1 of the code
    windowLine(2, 42, 1, 1, 0.5f, 0.3f, 0.4f);     // matches no type
    windowLine(3, 43, 1, 1, 0.41f, 0.26f, 0.46f);  // type 3 of the code
    g->Wtype = 2;
    g->Dtype = 8;
    g->itemsii(2) = 1;
    g->itemsii(3) = 1;
    REVISION(*g, 3);
    EXPECT_EQ(g->Era, 6);
    // Line 1 was still in era 4 and took the scheme's window type 2.
    EXPECT_EQ(g->Uwindo(1), 0.46f);
    EXPECT_EQ(g->Scoef(1), 0.22f);
    EXPECT_EQ(g->Trans(1), 0.32f);
    // From line 2 on the lines keep their glazing.
    EXPECT_EQ(g->Uwindo(2), 0.5f);
    EXPECT_EQ(g->Uwindo(3), 0.41f);
    EXPECT_EQ(S(60), 41.0f);
    EXPECT_EQ(S(70), 42.0f);  // no code found: the line keeps its code row
    EXPECT_EQ(S(80), 43.0f);
    EXPECT_LT(g->Wtype, 0);
    EXPECT_LT(g->Dtype, 0);
}

TEST_F(WindowEras, EncodingReloadsDoorsOfTheCode) {
    oneLine(4, 12, 4, 41, 1);
    windowLine(1, 41, 1, 1, 0.36f, 0.25f, 0.42f);
    windowLine(2, 49, 1, 1, 1.45f, 0.5f, 0.0f);
    g->itemsii(2) = 12;
    g->Wtype = 1;
    g->Dtype = 9;
    REVISION(*g, 3);
    EXPECT_EQ(g->Era, 4);
    EXPECT_EQ(S(70), 49.0f);
    EXPECT_EQ(g->Dtype, 9);  // all doors are doors of the code
    EXPECT_EQ(g->Uwindo(2), 1.45f);
}

TEST_F(WindowEras, ResidentialCodeWindowMakesTheDoorTypeLive) {
    g = freshState();
    useScheme(1, false, 12);
    plainRecord();
    g->Era = 4;
    g->Dtype = -8;
    g->Wtype = -1;
    g->Stype = -5;
    windowLine(1, 0, 1, 1, 0.36f, 0.25f, 0.42f);  // code 41, type 1 of the zone's code
    windowLine(2, 0, 2, 1, 2.0f, 0.1f, 0.0f);     // a door
    REVISION(*g, 3);
    EXPECT_EQ(g->Dtype, 8);
    EXPECT_EQ(g->Uwindo(2), 0.7f);
    EXPECT_EQ(g->Scoef(2), 0.5f);
    EXPECT_EQ(g->Trans(2), 0.0f);
}

}  // namespace
}  // namespace znk
