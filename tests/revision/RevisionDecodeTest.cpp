// Decoding the design record into working values.
#include <gtest/gtest.h>

#include "revision/RevisionSupport.hpp"

namespace znk {
namespace {

class Decode : public test::RevisionFixture {
protected:
    void SetUp() override {
        useScheme(2, false, 12);
        plainRecord();
    }
};

TEST_F(Decode, VentilationCodesGiveTheTableValues) {
    // FLtoFL 12, AreaT 1800, 450 sq ft a person (4 people: the decoding counts
    // them from the floor area, not from what an earlier run kept); small-building type 7 (office) has
    // 0.15 cfm of outdoor air per sq ft.
    struct Case {
        const char* name;
        bool small;
        float vent, velocity;
        float achmax, wvent, wceiling, facfm;
        float ventAfter;
    };
    const float keep = -1;  // FACFM untouched
    const Case cases[] = {
        {"1: no fans", false, 1, 3, 0, 0, 0, keep, 1},
        {"5 residential", false, 5, 3, 90.0f / 12.0f, 0.14f, 0, 0.01f * 1800 + 7.5f * 4, 5},
        {"5 small building", true, 5, 3, 5, 0.14f, 0, 0.15f * 1800, 5},
        {"6 residential", false, 6, 3, 90.0f / 12.0f, 0.09f, 0, keep, 6},
        {"6 small building", true, 6, 3, 20, 0.09f, 0, 0.15f * 1800, 6},
        {"6 with velocity 2 becomes 5", false, 6, 2, 90.0f / 12.0f, 0.14f, 0, 0.01f * 1800 + 7.5f * 4, 5},
        {"7 night ventilation", false, 7, 3, 10.8f, 0.09946667f, 0, keep, 7},
        {"10 ceiling fans", false, 10, 3, 0, 0, 0.0133f, keep, 10},
        {"10 with velocity 1 becomes 1", false, 10, 1, 0, 0, 0, keep, 1},
        {"11 with velocity 1 becomes 1", false, 11, 1, 0, 0, 0, keep, 1},
        {"fixed -5 changes nothing", false, -5, 3, 6, 0, 0.5f, keep, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = freshState();
        useScheme(3, c.small, 12);
        plainRecord();
        g->ntype = c.small ? 7 : 19;
        g->FLtoFL = 12;
        g->people = 9;  // an earlier run's, of another floor area
        g->PAREA = 450;
        g->AChMAX = 6;
        g->wCFMvent = 0;
        g->wCFMceiling = 0.5f;
        g->FACFM = 15;
        S(25) = c.vent;
        S(28) = c.velocity;
        REVISION(*g, 2);
        EXPECT_EQ(g->AChMAX, c.achmax);
        EXPECT_EQ(g->wCFMvent, c.wvent);
        EXPECT_EQ(g->wCFMceiling, c.wceiling);
        EXPECT_EQ(g->FACFM, c.facfm < 0 ? 15.0f : c.facfm);
        EXPECT_EQ(S(25), c.ventAfter);
    }
}

TEST_F(Decode, KindOfConditioning) {
    struct Case {
        float heat, cool, vent, wiaq;
        float nhvacs;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0}, {1, 1, 1, 0.4f, 1}, {1, 1, -9, 0, 1}, {1, 1, 4.5f, 0, 0}, {2, 1, 1, 0, 2}, {-2, 1, 1, 0, 2},
        {3, 3, 1, 0, 3}, {1, 2, 1, 0, 4},    {1, -4, 1, 0, 4}, {3, 8, 1, 0, 3},    {2, 3, 7, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.heat << " " << c.cool << " " << c.vent);
        g = freshState();
        useScheme(3, false, 12);
        plainRecord();
        S(18) = c.heat;
        S(20) = c.cool;
        S(25) = c.vent;
        g->wCFMiaq = c.wiaq;
        REVISION(*g, 2);
        EXPECT_EQ(g->nhvacs, c.nhvacs);
    }
}

TEST_F(Decode, HeatPumpOnOneSideKeepsStoredEfficiencies) {
    S(18) = 3;
    S(20) = 8;
    g->COPHT = 0.5f;
    g->COPAC = 2.5f;
    REVISION(*g, 2);
    EXPECT_EQ(S(18), -3.0f);
    EXPECT_EQ(S(20), -8.0f);
    EXPECT_EQ(g->COPHT, 0.5f);
    EXPECT_EQ(g->COPAC, 2.5f);
    EXPECT_EQ(g->nhvacs, 3.0f);
}

TEST_F(Decode, EvaporativeCoolingWritesItsVentilationRows) {
    S(18) = 1;
    S(20) = 6;
    S(29) = 2;
    g->EvapEff = 0;
    g->FLtoFL = 10;
    REVISION(*g, 2);
    EXPECT_EQ(g->COPAC, 0.0f);
    EXPECT_EQ(g->EvapEff, 85.0f);
    EXPECT_EQ(S(25), 6.0f);
    EXPECT_EQ(S(28), 3.0f);
    EXPECT_EQ(S(29), 1.0f);  // below 2: no natural-ventilation variant
    EXPECT_EQ(g->AChMAX, 9.0f);
    EXPECT_EQ(g->nhvacs, 4.0f);
}

// A heating or cooling code of 0 names no system, as 1 does (no efficiency,
// no evaporative cooler); a leakage code of 0 is live without a table row.
TEST_F(Decode, CodeZeroIsNoSystemAndLiveWithoutALeakageRow) {
    g->COPHT = 0.75f;
    g->COPAC = 3.1f;
    g->SLA = 5.5f;
    g->EvapEff = 70;
    S(18) = 0;
    S(20) = 0;
    S(24) = 0;
    REVISION(*g, 2);
    EXPECT_EQ(g->COPHT, 0.0f);
    EXPECT_EQ(g->COPAC, 0.0f);
    EXPECT_EQ(g->EvapEff, 0.0f);
    EXPECT_EQ(g->SLA, 5.5f);
}

TEST_F(Decode, NaturalVentilationVariantFromTheWindowFaces) {
    // Window areas are what the scheme carries; floor-to-floor 10, floor area 1000.
    struct Case {
        const char* name;
        int scheme;
        float floors, volume;
        float a1, a2, a3, a4, a5;
        float row29, after;
    };
    const Case cases[] = {
        {"no glass", 2, 1, 8000, 0, 0, 0, 0, 0, 2, 10},
        {"one storey, south only", 2, 1, 8000, 20, 0, 0, 0, 0, 2, 11},
        {"one storey, skylight only", 2, 1, 8000, 0, 0, 0, 0, 5, -3, 11},
        {"one storey, south and west", 2, 1, 8000, 20, 10, 0, 0, 0, 2, 21},
        {"two storeys, south and west", 2, 2, 8000, 20, 10, 0, 0, 0, 2, 22},
        {"two storeys, north only", 2, 2, 8000, 0, 0, 9, 0, 0, 2, 12},
        {"two storeys, large volume", 2, 2, 10041, 20, 10, 0, 0, 0, 2, 23},
        {"two storeys, volume just at the bound", 2, 2, 10040, 20, 10, 0, 0, 0, 2, 22},
        {"two storeys, large volume, one face", 2, 2, 10041, 0, 10, 0, 0, 0, 2, 13},
        {"below 2 stays", 2, 1, 8000, 20, 10, 0, 0, 0, 1, 1},
        {"scheme 1 gets 0", 1, 1, 8000, 20, 10, 0, 0, 0, 2, 0},
        {"scheme 1 keeps 1", 1, 1, 8000, 20, 10, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = freshState();
        useScheme(c.scheme, false, 12);
        plainRecord();
        S(8) = 1000;
        S(14) = c.floors;
        g->FLtoFL = 10;
        g->Volume = c.volume;
        g->WIDTHDL = 0;  // no window averages in AVERAG: the areas stay
        const float a[5] = {c.a1, c.a2, c.a3, c.a4, c.a5};
        for (int f = 1; f <= 5; ++f) g->Area(f) = a[f - 1];
        S(29) = c.row29;
        REVISION(*g, 2);
        EXPECT_EQ(S(29), c.after);
    }
}

TEST_F(Decode, AirVelocityOfTheGeneratedSchemes) {
    struct Case {
        int scheme, zone;
        float kind, velocity, after;
    };
    // CECresA row 13 (whole-house fan required) is 2 in zones 8-15, 0 elsewhere.
    const Case cases[] = {{1, 12, 1, 3, 2}, {1, 3, 1, 3, 1}, {2, 12, 2, 3, 1}, {2, 12, 1, 3, 3}, {3, 12, 2, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scheme " << c.scheme << " zone " << c.zone);
        g = freshState();
        useScheme(c.scheme, false, c.zone);
        plainRecord();
        S(6, 2) = c.kind;
        S(28) = c.velocity;
        REVISION(*g, 2);
        EXPECT_EQ(S(28), c.after);
    }
}

TEST_F(Decode, GeometryBuildingTypeAndFlags) {
    S(7) = 3;
    g->ntype = 17;
    S(8) = 2400;
    S(12) = 0;  // not positive: ewdim stays
    S(13) = 40;
    S(14) = 0;
    S(15) = -1;
    S(16) = 45;  // the azimuth is written by encoding only
    S(17) = 0;
    S(11) = 1990;
    g->ewdim = 55;
    g->SFACES = 10;
    REVISION(*g, 2);
    EXPECT_EQ(g->ntype, 16);
    EXPECT_EQ(g->TypeText, Text24("MULTIFAMILY HIGHRISE"));
    EXPECT_EQ(g->AreaT, 2400.0f);
    EXPECT_EQ(g->ewdim, 55.0f);
    EXPECT_EQ(g->nsdim, 40.0f);
    EXPECT_EQ(S(14), 1.0f);
    EXPECT_EQ(g->floors, 1.0f);
    EXPECT_EQ(S(15), 8.0f);
    EXPECT_EQ(g->FLtoCE, 8.0f);
    EXPECT_EQ(g->SFACES, 10.0f);
    EXPECT_EQ(S(17), 2.0f);
    EXPECT_FALSE(g->nflag(9));  // a vintage building

    S(7) = 9;  // outside 1-4: the type stays
    S(11) = 2020;
    REVISION(*g, 2);
    EXPECT_EQ(g->ntype, 16);
    EXPECT_TRUE(g->nflag(9));
}

// The roof area of the generated schemes follows the plan this run decodes:
// reading the scheme worked it out from the storeys the file held, which the
// record may have changed. Other schemes keep their own roof area.
TEST_F(Decode, RoofAreaOfTheGeneratedSchemesFollowsTheDecodedStoreys) {
    for (int scheme : {1, 2, 3}) {
        SCOPED_TRACE(scheme);
        g = freshState();
        useScheme(scheme, false, 12);
        S(8) = 2400;
        S(14) = 2;
        g->AreaT = 2400;
        g->floors = 1;
        g->RAx = 2400;  // as reading the file worked it out from one storey
        REVISION(*g, 2);
        EXPECT_EQ(g->floors, 2.0f);
        EXPECT_EQ(g->RAx, scheme <= 2 ? 1200.0f : 2400.0f);
    }
}

TEST_F(Decode, WindowLinesOfTheGeneratedSchemes) {
    // Working line 2 is empty, so working line 3 reads record line 2; its
    // own quantity row (82) must still be positive for it to be read.
    windowLine(1, 0, 2, 2, 0.4f, 0.4f, 0.6f);
    windowLine(3, 0, 1, 1, 0.4f, 0.4f, 0.6f);
    S(71) = 5;  // record line 2: a skylight, 4 units of 2 x 6, sill 1
    S(72) = 4;
    S(73) = 2;
    S(74) = 6;
    S(75) = 1;
    S(76) = 1.5f;
    S(77) = 0.5f;
    g->SFACES = 20;
    REVISION(*g, 2);
    EXPECT_EQ(g->facing(1), 110.0f);
    EXPECT_EQ(g->items(1), 2);
    EXPECT_EQ(g->items(3), 5);
    EXPECT_EQ(g->tilt(3), 0.0f);
    EXPECT_EQ(g->facing(3), 20.0f);
    EXPECT_EQ(g->QTY(3), 4.0f);
    EXPECT_EQ(g->width(3), 2.0f);
    EXPECT_EQ(g->head(3), 7.0f);
    EXPECT_EQ(g->sill(3), 1.0f);
    EXPECT_EQ(g->OHANGD(3), 1.5f);
    EXPECT_EQ(g->OhangO(3), 0.5f);
    EXPECT_EQ(g->Ipoint(1), 1);  // west before skylight
    EXPECT_EQ(g->Ipoint(3), 2);
}

// The save stores the n-th line a scheme holds at record line n. A line held
// beyond as many lines as the scheme holds, which the record does not count
// at its own number (the default project's line 3, stored at record line 2),
// is passed over and keeps its own values; one within them whose record line
// holds no count takes what the save will store there, so the next run
// decodes what this one simulates.
TEST_F(Decode, ARecordLineWithoutACountIsPassedOverOrTakenAsTheSaveStoresIt) {
    useScheme(1, false, 12);
    plainRecord();
    windowLine(1, 0, 1, 1, 0.4f, 0.4f, 0.6f);
    windowLine(3, 0, 3, 1, 0.4f, 0.4f, 0.6f);
    S(71) = 4;  // record line 2: east, counted
    S(72) = 1;
    S(82) = 0;  // record line 3: no count
    REVISION(*g, 2);
    EXPECT_EQ(g->items(1), 1);
    EXPECT_EQ(g->items(3), 3);  // passed over: its own facing
    EXPECT_EQ(g->QTY(3), 1.0f);

    plainRecord();
    windowLine(1, 0, 1, 1, 0.4f, 0.4f, 0.6f);
    windowLine(2, 0, 2, 2, 0.4f, 0.4f, 0.6f);  // west, two windows
    windowLine(3, 0, 3, 1, 0.4f, 0.4f, 0.6f);
    S(71) = 3;  // record line 2: north, but no count
    S(72) = 0;
    REVISION(*g, 2);
    EXPECT_EQ(g->items(2), 2);  // as the save stores the line: west
    EXPECT_EQ(g->QTY(2), 2.0f);
    EXPECT_EQ(g->width(2), 3.0f);
    EXPECT_EQ(g->head(2) - g->sill(2), 4.0f);
    EXPECT_EQ(S(71), 2.0f);
    EXPECT_EQ(S(72), 2.0f);
    EXPECT_EQ(g->items(3), 3);  // record line 3, its own
    EXPECT_EQ(g->QTY(3), 1.0f);
}

TEST_F(Decode, FacingCodeOutsideTheTableFallsBackToSouth) {
    useScheme(1, false, 12);
    plainRecord();
    windowLine(1, 0, 2, 1, 0.4f, 0.4f, 0.6f);
    S(61) = 7;
    g->SFACES = 15;
    REVISION(*g, 2);
    EXPECT_EQ(g->items(1), 1);
    EXPECT_EQ(g->facing(1), 15.0f);
    EXPECT_EQ(g->tilt(1), 90.0f);
}

TEST_F(Decode, SchemeThreeKeepsItsWindowGeometry) {
    useScheme(3, false, 12);
    plainRecord();
    windowLine(1, 0, 2, 3, 0.4f, 0.4f, 0.6f);
    S(61) = 4;
    S(62) = 9;
    REVISION(*g, 2);
    EXPECT_EQ(g->items(1), 2);
    EXPECT_EQ(g->QTY(1), 3.0f);
}

TEST_F(Decode, DamagedGlazing) {
    useScheme(3, false, 12);
    plainRecord();
    windowLine(1, 0, 5, 1, 1, 1, 0.3f);  // a skylight with U = SHGC = 1
    windowLine(2, 0, 1, 1, 0, 0, 0.3f);  // a wall window with U = SHGC = 0
    REVISION(*g, 2);
    EXPECT_EQ(S(60), 45.0f);
    EXPECT_EQ(g->Stype, -5);  // the residential path then marks the types as not code types
    EXPECT_EQ(g->Uwindo(1), 0.58f);
    EXPECT_EQ(g->Scoef(1), 0.25f);
    EXPECT_EQ(g->Trans(1), 0.49f);
    EXPECT_EQ(g->Uwindo(2), 0.0f);  // only reported
}

TEST_F(Decode, ResidentialMarkerGlazing) {
    struct Case {
        const char* name;
        float marker, year;
        int zone;
        float U, shgc, tvis;
    };
    // Code 25 is the zone's code window: CECresA rows 7 (0.32) and 11 (0 in
    // zones 1, 3, 5, else 0.25), transmittance 0.5; zones 1, 3, 5, where the
    // code sets no SHGC, take the low-e glass the generator gives a
    // code-minimum house there, 0.46 and 0.57.
    const Case cases[] = {
        {"25 in zone 12", 25, 2015, 12, 0.32f, 0.25f, 0.5f},
        {"25 in zone 3", 25, 2015, 3, 0.32f, 0.46f, 0.57f},
        {"25 in zone 1", 25, 2015, 1, 0.32f, 0.46f, 0.57f},
        {"5 built 2004 in zone 4", 5, 2004, 4, 0.67f, 0.4f, 0.4f},
        {"5 built 2010 in zone 16", 5, 2010, 16, 0.55f, 0.67f, 0.67f},
        {"5 built 2003 keeps the input", 5, 2003, 4, 0.9f, 0.8f, 0.7f},
        {"23 keeps the input", 23, 2015, 12, 0.9f, 0.8f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = freshState();
        useScheme(3, false, c.zone);
        plainRecord();
        S(11) = c.year;
        windowLine(1, c.marker, 1, 1, 0.9f, 0.8f, 0.7f);
        windowLine(2, 0, 1, 1, 0.9f, 0.8f, 0.7f);
        REVISION(*g, 2);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(g->Uwindo(k), c.U);
            EXPECT_EQ(g->Scoef(k), c.shgc);
            EXPECT_EQ(g->Trans(k), c.tvis);
        }
    }
}

// The glazing marker gives its glazing to the windows; a door (no light
// through it) keeps the values it was stored with, in both editions.
TEST_F(Decode, DoorsKeepTheirValuesUnderTheGlazingMarker) {
    struct Case {
        const char* name;
        bool small;
        float marker, year;
        int zone;
    };
    const Case cases[] = {
        {"residential 25 in zone 12", false, 25, 2015, 12},
        {"residential 25 in zone 3", false, 25, 2015, 3},
        {"residential 5 built 2010", false, 5, 2010, 4},
        {"small building 25", true, 25, 2015, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = freshState();
        useScheme(3, c.small, c.zone);
        plainRecord();
        S(11) = c.year;
        g->Era = 6;  // the small building's own glazing: the marker decides
        windowLine(1, c.marker, 1, 2, 0.9f, 0.8f, 0.7f);
        windowLine(2, 0, 1, 1, 0.5f, 0.5f, 0.0f);  // a door
        windowLine(3, 0, 3, 1, 0.7f, 0.5f, 0.0f);  // another
        REVISION(*g, 2);
        EXPECT_NE(g->Uwindo(1), 0.9f) << "the window takes the marker's glazing";
        EXPECT_GT(g->Trans(1), 0.0f);
        EXPECT_EQ(g->Uwindo(2), 0.5f);
        EXPECT_EQ(g->Scoef(2), 0.5f);
        EXPECT_EQ(g->Trans(2), 0.0f);
        EXPECT_EQ(g->Uwindo(3), 0.7f);
        EXPECT_EQ(g->Scoef(3), 0.5f);
        EXPECT_EQ(g->Trans(3), 0.0f);
    }
}

TEST_F(Decode, ValuesOutsideTheirTablesAreNotUsedAsIndexes) {
    useScheme(3, false, 17);  // a zone no table has
    plainRecord();
    g->ntype = 0;
    S(7) = 9;   // leaves ntype
    S(18) = 3;  // zone rows: no value, heating 0 and cooling kept
    S(20) = 3;
    S(25) = 5;
    g->COPAC = 2.2f;
    g->FLtoFL = 0;  // 90 / FLtoFL
    REVISION(*g, 2);
    EXPECT_EQ(g->COPHT, 0.0f);
    EXPECT_EQ(g->COPAC, 2.2f);
    EXPECT_EQ(g->AChMAX, 0.0f);
    EXPECT_EQ(g->TypeText, Text24("SINGLE FAMILY RESIDENCE"));  // as it was

    g->nflag(24) = true;  // small building: outdoor air by type
    g->FACFM = 15;
    REVISION(*g, 2);
    EXPECT_EQ(g->FACFM, 15.0f);
}

}  // namespace
}  // namespace znk
