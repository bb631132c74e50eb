// Encoding the working values back into the design record.
#include <gtest/gtest.h>

#include <cmath>

#include "revision/RevisionSupport.hpp"

namespace znk {
namespace {

class Encode : public test::RevisionFixture {
protected:
    void SetUp() override { fresh(3, false); }
    void fresh(int scheme, bool small) {
        g = freshState();
        useScheme(scheme, small, 12);
        plainRecord();
        g->nhvacs = 3;
    }
};

TEST_F(Encode, HeatingAndCoolingCodes) {
    struct Case {
        const char* name;
        float nhvacs, copht, copac, evap;
        float heat, cool;  // rows before
        float heatAfter, coolAfter;
    };
    const Case cases[] = {
        {"nothing conditioned: 1 and 1", 0, 0.9f, 4.396249f, 0, 4, 4, 1, 1},
        {"0.72 gives 2", 3, 0.72f, 2.6084406f, 0, 3, 3, 2, 2},
        {"0.8 is the user's own", 3, 0.8f, 3.0f, 0, 4, 4, -4, -4},
        {"a fixed value equal to a table value is live again", 3, 0.9f, 5.715123f, 0, -4, -2, 4, 5},
        {"8.2 alone is not heat pump 8", 3, 8.2f, 3.0f, 0, 8, 8, -8, -8},
        {"heat pump 8", 3, 8.2f, 4.396249f, 0, 8, 4, 8, 8},
        {"zone heat pump", 3, 7.7f, 13.0f / 3.412f, 0, 1, 1, 7, 7},
        {"zone furnace and air conditioner", 3, 0.78f, 13.0f / 3.412f, 0, 1, 1, 3, 3},
        {"0.72 one bit off", 3, std::nextafter(0.72f, 1.0f), 2.6084406f, 0, 2, 2, -2, 2},
        {"evaporative at 85", 4, 0, 0, 85, 1, 1, 1, 6},
        {"evaporative at 70", 4, 0, 0, 70, 1, 6, 1, -6},
        {"no heating: 0 or less", 4, -1, 2.6084406f, 0, 3, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(3, false);
        g->nhvacs = c.nhvacs;
        g->COPHT = c.copht;
        g->COPAC = c.copac;
        g->EvapEff = c.evap;
        S(18) = c.heat;
        S(20) = c.cool;
        REVISION(*g, 3);
        EXPECT_EQ(S(18), c.heatAfter);
        EXPECT_EQ(S(20), c.coolAfter);
    }
}

TEST_F(Encode, AirLeakageBins) {
    struct Case {
        float sla, row, after;
    };
    const Case cases[] = {{3.0f, 2, 4}, {0.35f, 2, 9}, {2.5f, 2, 6},  {0.4f, 2, 9}, {0.41f, 2, 8},
                          {6.0f, 2, 1}, {4.9f, 1, 2},  {6.5f, 3, -3}, {7, 0, 0},    {2.0f, -3, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "SLA " << c.sla << " row " << c.row);
        fresh(3, false);
        g->SLA = c.sla;
        S(24) = c.row;
        REVISION(*g, 3);
        EXPECT_EQ(S(24), c.after);
    }
}

TEST_F(Encode, BuildingTypeAndGeometry) {
    struct Case {
        int ntype;
        float row7, after;
    };
    const Case cases[] = {{19, 3, 1}, {18, 1, 2}, {16, 1, 3}, {16, 4, 4}, {17, 1, 4}, {17, 3, 3}, {7, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ntype);
        fresh(3, false);
        g->ntype = c.ntype;
        S(7) = c.row7;
        g->zipcode = 94110.3f;
        g->AreaT = 1234;
        g->floors = 2;
        g->ewdim = 41;
        g->nsdim = 31;
        g->FLtoCE = 9.5f;
        g->SFACES = -30;
        REVISION(*g, 3);
        EXPECT_EQ(S(7), c.after);
        EXPECT_EQ(S(4), 94110.3f);
        EXPECT_EQ(S(8), 1234.0f);
        EXPECT_EQ(S(14), 2.0f);
        EXPECT_EQ(S(12), 41.0f);
        EXPECT_EQ(S(13), 31.0f);
        EXPECT_EQ(S(15), 9.5f);
        EXPECT_EQ(S(16), -30.0f);
    }
}

TEST_F(Encode, RadiantBarrierAndFloorType) {
    struct Case {
        const char* name;
        int scheme;
        float roof, raised, slab, row32, row33, barrier;
        float barrierAfter, row33After, row49After;
    };
    const Case cases[] = {
        {"no roof lowers 4 to 2", 3, 0, 0, 0, 2, -3, 4, 2, -3, 7},
        {"no roof lowers 5 to 1", 3, 0, 0, 0, 2, -3, 5, 1, -3, 7},
        {"fixed roof keeps the barrier", 3, 0, 0, 0, -2, -3, 4, 4, -3, 7},
        {"roof keeps the barrier", 3, 100, 0, 0, 2, -3, 4, 4, -3, 7},
        {"scheme 1, no floor areas", 1, 100, 0, 0, 2, 3, 2, 2, 1, 1},
        {"scheme 1, raised floor", 1, 100, 500, 0, 2, 3, 2, 2, 3, 2},
        {"scheme 2, slab", 2, 100, 0, 120, 2, 3, 2, 2, 6, 5},
        {"scheme 2, both", 2, 100, 500, 120, 2, 3, 2, 2, 3, 7},
        {"scheme 3 keeps its floor", 3, 100, 500, 0, 2, 3, 2, 2, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.scheme, false);
        g->Area(10) = c.roof;
        g->Area(11) = c.raised;
        g->Area(12) = c.slab;
        S(32) = c.row32;
        S(33) = c.row33;
        S(35) = c.barrier;
        S(49) = 7;
        REVISION(*g, 3);
        EXPECT_EQ(S(35), c.barrierAfter);
        EXPECT_EQ(S(33), c.row33After);
        EXPECT_EQ(S(49), c.row49After);
    }
}

// The floor areas of a generated scheme say whether it stands on a raised
// floor or a slab; the code of the floor's construction (carpet, tile,
// light-weight concrete, a concrete deck) is kept when it names a floor of
// that kind, and the under-floor row follows the kind.
TEST_F(Encode, FloorCodeOfTheKindTheAreasShowStays) {
    struct Case {
        float raised, slab, row33;
        float row33After, row49After;
    };
    const Case cases[] = {
        // Raised floors: wood bare and carpeted, tile, light-weight concrete, concrete decks.
        {500, 0, 2, 2, 2}, {500, 0, 3, 3, 2}, {500, 0, 4, 4, 2}, {500, 0, 5, 5, 2}, {500, 0, 8, 8, 2},
        {500, 0, 9, 9, 2},
        // Slabs: carpeted, bare, slab-type.
        {0, 120, 6, 6, 5}, {0, 120, 7, 7, 5}, {0, 120, 16, 16, 5},
        // A code of the other kind, or none, gives way to the areas.
        {500, 0, 6, 2, 2}, {500, 0, 16, 2, 2}, {500, 0, 0, 2, 2}, {0, 120, 5, 6, 5}, {0, 120, 2, 6, 5},
        {0, 0, 5, 1, 1},
    };
    for (int scheme : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "scheme " << scheme << ", raised " << c.raised << ", slab " << c.slab
                                              << ", floor code " << c.row33);
            fresh(scheme, false);
            g->Area(10) = 100;
            g->Area(11) = c.raised;
            g->Area(12) = c.slab;
            S(33) = c.row33;
            S(49) = 1;  // as the clean-up leaves a unit above another
            REVISION(*g, 3);
            EXPECT_EQ(S(33), c.row33After);
            EXPECT_EQ(S(49), c.row49After);
        }
    }
}

TEST_F(Encode, ResidentialWindowCodes) {
    // Code 23 is U 0.40, SHGC 0.40, transmittance 0.63; code 22 is 0.51, 0.52, 0.57.
    windowLine(1, 0, 1, 1, 0.40f, 0.40f, 0.63f);
    windowLine(2, 0, 2, 1, 0.40f, 0.40f, 0.63f);
    windowLine(3, 0, 3, 1, 0.40f, 0.40f, 0.63f);
    REVISION(*g, 3);
    EXPECT_EQ(S(60), 23.0f);
    EXPECT_EQ(S(70), 23.0f);
    EXPECT_EQ(S(80), 23.0f);

    fresh(3, false);
    windowLine(1, 0, 1, 1, 0.40f, 0.40f, 0.63f);
    windowLine(2, 0, 2, 1, 0.51f, 0.52f, 0.57f);
    windowLine(3, 9, 3, 1, 0.40f, 0.40f, 0.63f);
    REVISION(*g, 3);
    EXPECT_EQ(S(60), 23.0f);
    EXPECT_EQ(S(70), 22.0f);
    EXPECT_EQ(S(80), 9.0f);  // the windows differ: the third keeps its code row
}

TEST_F(Encode, VintageSchemeWritesOnlyGeometry) {
    S(11) = 1995;
    windowLine(1, 7, 1, 2, 0.40f, 0.40f, 0.63f);
    g->QTY(1) = 5;
    g->facing(1) = 90;
    REVISION(*g, 3);
    EXPECT_EQ(S(60), 7.0f);
    EXPECT_EQ(S(61), 2.0f);
    EXPECT_EQ(S(62), 5.0f);
}

TEST_F(Encode, NonEmptyLinesAreWrittenWithoutGaps) {
    windowLine(1, 0, 1, 1, 0.40f, 0.40f, 0.63f);
    windowLine(3, 0, 3, 2, 0.40f, 0.40f, 0.63f);
    g->width(3) = 5;
    g->head(3) = 8;
    g->sill(3) = 2;
    g->OHANGD(3) = 1.25f;
    g->OhangO(3) = 0.75f;
    S(81) = 4;
    S(82) = 9;
    REVISION(*g, 3);
    EXPECT_EQ(S(71), 3.0f);
    EXPECT_EQ(S(72), 2.0f);
    EXPECT_EQ(S(73), 5.0f);
    EXPECT_EQ(S(74), 6.0f);
    EXPECT_EQ(S(75), 2.0f);
    EXPECT_EQ(S(76), 1.25f);
    EXPECT_EQ(S(77), 0.75f);
    EXPECT_EQ(S(81), 4.0f);  // beyond the last written line: kept
    EXPECT_EQ(S(82), 9.0f);
}

TEST_F(Encode, FacingRowsAndTheViewCommands) {
    for (float command : {50.0f, 340.0f, 341.0f}) {
        SCOPED_TRACE(command);
        fresh(3, false);
        S(2) = command;
        windowLine(1, 0, 1, 1, 0.40f, 0.40f, 0.63f);
        g->facing(1) = -46;
        REVISION(*g, 3);
        EXPECT_EQ(S(61), command == 50.0f ? 4.0f : 1.0f);
    }
}

// A window on a face of a turned building keeps that face's code however its
// facing and the building's azimuth are written: the facing as decoding makes
// it (azimuth plus the face's quarter turns), brought into -180..180 as the
// generator writes it, or a whole turn either way; the azimuth with or
// without whole turns. A face that came back with another code would turn the
// window when the record is decoded again.
TEST_F(Encode, FacingCodeIsTheFaceWhateverTheTurns) {
    for (float sfaces : {0.0f, 90.0f, -135.0f, 300.0f, -300.0f, 540.0f, -720.0f}) {
        for (int face = 1; face <= 4; ++face) {
            const float quarter = face == 2 ? 90.0f : face == 3 ? 180.0f : face == 4 ? -90.0f : 0.0f;
            const float decoded = sfaces + quarter;
            float generated = decoded;
            while (generated > 180.0f) generated -= 360.0f;
            while (generated <= -180.0f) generated += 360.0f;
            for (float facing : {decoded, generated, generated + 360.0f, generated - 360.0f}) {
                SCOPED_TRACE(::testing::Message() << "azimuth " << sfaces << ", face " << face << ", facing " << facing);
                fresh(3, false);
                windowLine(1, 0, float(face), 1, 0.40f, 0.40f, 0.63f);
                g->SFACES = sfaces;
                g->facing(1) = facing;
                REVISION(*g, 3);
                EXPECT_EQ(S(61), float(face));
            }
        }
    }
}

TEST_F(Encode, CodeMinimumWindowMarksTheScheme) {
    // Zone 12: CECresA row 7 is 0.32 and row 11 is 0.25.
    windowLine(1, 3, 1, 1, 0.32f, 0.25f, 0.5f);
    REVISION(*g, 3);
    EXPECT_EQ(S(60), 25.0f);
    // The next decoding gives every line the code window of the zone (the
    // lines being alike, the envelope keeps the marker).
    windowLine(1, 25, 1, 1, 0.9f, 0.8f, 0.7f);
    windowLine(2, 0, 2, 1, 0.9f, 0.8f, 0.7f);
    REVISION(*g, 2);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(g->Uwindo(k), 0.32f);
        EXPECT_EQ(g->Scoef(k), 0.25f);
        EXPECT_EQ(g->Trans(k), 0.5f);
    }
}

TEST_F(Encode, GeneratedResidentialSchemesStartFromEmptyLines) {
    fresh(1, false);
    for (int r = 60; r <= 310; ++r) S(r) = 77;
    windowLine(1, 77, 1, 1, 0.40f, 0.40f, 0.63f);
    REVISION(*g, 3);
    EXPECT_EQ(S(60), 23.0f);
    EXPECT_EQ(S(70), 0.0f);   // line 2's code
    EXPECT_EQ(S(71), 77.0f);  // facing rows stay
    EXPECT_EQ(S(72), 0.0f);
    EXPECT_EQ(S(301), 77.0f);
    EXPECT_EQ(S(309), 0.0f);
    EXPECT_EQ(S(310), 0.0f);
}

TEST_F(Encode, EmptyMarkerTakesTheRememberedCode) {
    // A user window matching no code in a scheme whose marker is 0.
    windowLine(1, 0, 1, 1, 0.5f, 0.5f, 0.5f);
    REVISION(*g, 3);
    EXPECT_EQ(S(60), -48.0f);

    fresh(3, false);  // no window at all: nothing remembered
    REVISION(*g, 3);
    EXPECT_EQ(S(60), 0.0f);
}

}  // namespace
}  // namespace znk
