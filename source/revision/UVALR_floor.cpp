// Floors, slabs and basements of the residential envelope.
#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/BASEMENT.hpp"
#include "revision/MTTYPE.hpp"
#include "revision/UVALR_common.hpp"
#include "revision/UVALR_work.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

bool isSlab(float c) { return isOneOf(c, {6, 7, -6, -7}); }
bool isBasement(float c) { return std::fabs(c) >= 10 && std::fabs(c) != 16; }
bool isRaised(float c) { return c > 1 && c < 10 && c != 6 && c != 7; }

// A raised or concrete floor: shell R (the second over open air), time lag,
// decrement, one or two heat paths, and the mass element's material and thickness.
struct FloorRow {
    float code;
    float shellR, shellROpen;
    float lag, decr;
    bool twoPaths;
    const char* material;
    float thck;
};

constexpr FloorRow kFloors[] = {
    {2, 9.95f, 3.95f, 3, 0.8f, true, "WOOD", 0.75f},     {3, 7.87f, 1.87f, 2, 0.8f, true, "WOOD", 0.75f},
    {4, 7.97f, 1.97f, 4, 0.7f, true, "TILE", 1.25f},     {5, 10.43f, 4.43f, 5, 0.3f, true, "LT.WT.CO", 1.625f},
    {8, 9.52f, 1.69f, 9, 0.1f, false, "CONCRETE", 3.5f}, {9, 7.59f, 1.59f, 8, 0.2f, false, "CONCRETE", 4},
};

// Schemes 1 and 2 store the floor code of the kind of floor their areas
// show: a code that names a floor of that kind (or a basement) stays, another
// is stored as the raised floor 2, the slab 6 or no floor 1. The floor steps
// go by the code, so one the save would replace is replaced before them, and
// the year is the stored design's; the run says so. The areas are those the
// save will find: the steps take the raised floor's from a slab, the slab's
// from a raised floor and both from no floor (1).
void floorTheSaveStores(RunState& g, int s) {
    float& S33 = strategyRow(g, row::FloorCode);
    const float c = S33;
    if (s > 2 || c <= -1 || (c >= 10 && c != 16) || c == 1) return;
    const bool raised = g.Area(11) > 0 && !isOneOf(c, {6, 7, 16});
    const bool slab = g.Area(12) > 0 && !isRaised(c);
    float stored = c;
    const char* why = "";
    if (!raised && !slab) {
        stored = 1;
        why = "beside floor areas of no raised floor and no slab, which the scheme stores as no floor";
    } else if (raised && !slab && !isOneOf(c, {2, 3, 4, 5, 8, 9})) {
        stored = 2;
        why = "which names no raised floor, beside the raised floor the scheme's floor areas hold";
    } else if (!raised && slab && !isOneOf(c, {6, 7, 16})) {
        stored = 6;
        why = "which names no slab, beside the slab the scheme's floor areas hold";
    }
    if (stored == c) return;
    g.saved.gaps.replaced.push_back({row::FloorCode, c, stored, why});
    S33 = stored;
}

}  // namespace

// The floor code the floor steps go by. A live code below 10 that names no
// floor is traced and goes through the steps as it is: none of them names it,
// so the floor items keep the scheme's own values except for the clean-up
// rules, which go by range. A basement code without a build-up of its own is
// taken as the unfinished basement 10 (a user's as -10), so that it gets a
// perimeter and its bands.
void uvalrFloorCode(RunState& g, UvalrWork& w) {
    floorTheSaveStores(g, w.s);
    const float S33 = strategyRow(g, row::FloorCode);
    w.floorCode = S33;
    const bool whole = S33 == std::floor(S33);
    if (S33 > -1) {
        if (whole && (isOneOf(S33, {10, 13, 16, 17}) || (S33 >= 1 && S33 <= 9))) return;
        DBG_ERROR(g, S33 >= 10 ? "UVALR: basement code without a build-up, taken as 10"
                               : "UVALR: floor code without a floor, the stored floor values are kept");
        DBG_FLOAT(g, "Strategy(33,)", S33);
        if (S33 >= 10) w.floorCode = 10.0f;
    } else if (S33 <= -10 && !isOneOf(S33, {-10, -13, -16, -17})) {
        DBG_ERROR(g, "UVALR: basement code without a build-up, taken as -10");
        DBG_FLOAT(g, "Strategy(33,)", S33);
        w.floorCode = -10;
    }
}

void uvalrPerimeter(RunState& g, UvalrWork& w) {
    const float c = w.floorCode;
    if (isOneOf(c, {6, 7, -6, -7, 16, -16})) {
        g.Area(11) = 0;
        w.perimeter = g.Area(12);
    } else if (isOneOf(c, {10, -10, 13, -13, 17, -17})) {
        w.perimeter = g.Area(12);
    }
    DBG_FLOAT(g, "perimeter", w.perimeter);
}

void uvalrSlabFactor(RunState& g, UvalrWork& w) {
    const float c = w.floorCode;
    if (c == 6 || c == 7) {
        w.FinsSlab = 0.73f;
        if (w.RinsSlab >= 5) w.FinsSlab = 0.6f;
        if (w.RinsSlab >= 7) w.FinsSlab = 0.58f;
        if (w.RinsSlab >= 10) w.FinsSlab = 0.56f;
        if (w.RinsSlab >= 13) w.FinsSlab = 0.55f;
        if (w.RinsSlab >= 19) w.FinsSlab = 0.54f;
    } else if (c == -6 || c == -7) {
        w.FinsSlab = g.Uval(12);
    }
    if (c > -1) {
        DBG_FLOAT(g, "insulation code", strategyRow(g, row::InsulationCode));
        DBG_FLOAT(g, "floor code", c);
        DBG_FLOAT(g, "RinsSlab", w.RinsSlab);
        DBG_FLOAT(g, "FinsSlab", w.FinsSlab);
    }
}

// Schemes 1 and 2 store the under-floor code of the floor their areas show
// (none 1, raised 2 or open air 4, slab 5), whatever it held. The raised floor's steps read
// the code, so one the save would replace there is replaced before them, and
// the year is the stored design's; the run says so. (A slab's code is made 5
// by the steps themselves, and no floor has no losses to change.)
void underFloorTheSaveStores(RunState& g, const UvalrWork& w) {
    if (w.s > 2 || strategyRow(g, row::FloorCode) <= -1) return;
    const float c = w.floorCode;
    // A raised floor has no slab once its steps have run; a basement (10 or
    // more) and the slab-type floor 16 keep their code.
    const bool raisedOnly = g.Area(11) > 0 && c != 1 && !isSlab(c) && c < 10 &&
                            (g.Area(12) <= 0 || isRaised(c));
    float& S49 = strategyRow(g, row::UnderFloorCode);
    // Open air (4) is a raised floor's own and stays, unless the clean-up of
    // a unit above another sets the code to 1, which the save stores as 2.
    const float S7 = strategyRow(g, row::ResidentialType), S9 = strategyRow(g, row::PartyWalls);
    const bool unitAbove = (S7 == 3 || S7 == 4) && (S9 == 2 || S9 == 3);
    if (!raisedOnly || S49 == 2 || (S49 == 4 && !unitAbove)) return;
    g.saved.gaps.replaced.push_back(
        {row::UnderFloorCode, S49, 2, "beneath a raised floor, which the scheme stores over a vented crawl space"});
    S49 = 2;
}

void uvalrFloors(RunState& g, UvalrWork& w) {
    const float c = w.floorCode;
    underFloorTheSaveStores(g, w);
    float S49 = strategyRow(g, row::UnderFloorCode);

    g.absorb(11) = 0;
    g.absorb(12) = 0;
    if (c == 1) S49 = 1;

    if (isRaised(c)) {
        if (g.percnt(11) <= 0 && g.Area(11) > 0) g.percnt(11) = 100;
        g.Area(12) = 0;
        g.percnt(12) = 0;
        uvalrMassFloorRaised(g);
    }
    if (c == 6 || c == 7 || c == 16) {
        S49 = 5;
        uvalrMassFloorSlab(g);
        g.percnt(12) = perimeterPercent(g, g.Area(12));
        g.percnt(11) = 0;
    }

    if (c == 6 || c == 7 || c == 16) S49 = 5;
    else if (c > 1 && c < 10 && S49 == 5) S49 = 2;
    if (c == 1) S49 = 1;

    for (const FloorRow& row : kFloors) {
        if (c != row.code) continue;
        const float shellR = S49 == 4 ? row.shellROpen : row.shellR;
        g.Tmlag(11) = row.lag;
        g.Decr(11) = row.decr;
        const float cavityR = shellR + w.RinsFloor;
        if (row.twoPaths) {
            const float framingR = shellR + 15.33f;
            g.Uval(11) = 0.9f / cavityR + 0.1f / framingR;
        } else {
            g.Uval(11) = 1 / cavityR;
        }
        assignMaterial(g, 1, row.material);
        g.thck(1) = row.thck;
        DBG_FLOAT(g, "floor shell R", shellR);
    }

    // The under-floor space: a vented crawl space adds its R-6 to any floor
    // with a live code, as the rule has it.
    DBG_FLOAT(g, "UVAL(11) if vented crawl space", g.Uval(11));
    if (S49 == 2 && c > 0 && g.Uval(11) > 0) g.Uval(11) = 1 / (1 / g.Uval(11) + 6);
    DBG_FLOAT(g, "UVAL(11) after R6 added to crawl", g.Uval(11));
    if (S49 == 1) g.Uval(11) = 0;

    if (isSlab(c)) {
        g.Tmlag(12) = 24;
        g.Decr(12) = 0;
        g.Uval(12) = w.FinsSlab;
        g.Rval(12) = w.RinsSlab;
        assignMaterial(g, 1, "CONCRETE");
    }
    strategyRow(g, row::UnderFloorCode) = S49;

    if (isBasement(c)) uvalrBasement(g, w);
    uvalrFloorCleanUp(g, w);
}

void uvalrBasement(RunState& g, UvalrWork& w) {
    const float c = w.floorCode;
    const bool test = bool(g.nflag(flag::Bestest));
    if (c == 10) g.Uval(18) = 0;
    if (c == 13) g.Uval(18) = w.cec(g, 30);
    if (c == 17) g.Uval(18) = w.cec(g, 4);

    float Rinsul = 0, Rfinish = 0;
    if (c == 10) Rinsul = 0;
    if (c == 13) Rinsul = w.cec(g, 30);
    if (c == 17) Rinsul = w.cec(g, 4);
    if (c < 0) Rinsul = g.Uval(18);
    // The finish of codes 13 and 17 is the insulation plus 0.56 over 14 in of
    // the 16 in stud spacing, plus gypsum board; taken as the formula stands.
    if (std::fabs(c) == 13 || std::fabs(c) == 17) Rfinish = (Rinsul + 0.56f) * 14 * 0.0625f + 0.615f;
    if (test && std::fabs(c) == 13) {
        Rinsul = 11;
        Rfinish = 10.69f;
        DBG_FLOAT(g, "Rinsul with HERS R11+gyp", Rinsul);
    }
    DBG_FLOAT(g, "Rinsul", Rinsul);
    DBG_FLOAT(g, "Rfinish", Rfinish);

    BasementBuild b;
    b.perimeter = w.perimeter;
    b.Rfinish = Rfinish;
    b.testMode = test;
    b.shellExposed = test ? 1.33f : 2.61f;
    b.shellBelow = test ? 1.33f : 1.79f;
    b.lagExposed = test ? (std::fabs(c) == 13 ? 7.0f : 3.0f) : 6.0f;
    b.decrExposed = test ? (std::fabs(c) == 13 ? 0.48f : 0.87f) : 0.56f;
    if (!test && w.InsuLevel == 1.46f) b.foamR = 7.5f;
    if (!test && w.InsuLevel == 2.0f) b.foamR = 15;
    b.FloorU = 0.05299417f;
    if (b.FloorU > g.Uval(17) && g.Uval(17) > 0 && c <= -10) b.FloorU = g.Uval(17);
    if (test) b.FloorU = 0.05307855f;
    w.basementShellR = b.shellBelow;

    uvalrMassBasement(g, w);
    basementBands(g, b);
}

void uvalrFloorCleanUp(RunState& g, UvalrWork& w) {
    float c = w.floorCode;
    if (!isSlab(c)) {
        g.Rval(12) = 0;
        w.FinsSlab = 0;
        w.RinsSlab = 0;
    }
    if (c > -10 && c < 10) {
        g.Uval(17) = 0;
        g.Uval(18) = 0;
    }
    if ((c > 5 || c < -5) && !isOneOf(c, {8, 9, -8, -9})) g.Uval(11) = 0;
    const float S7 = strategyRow(g, row::ResidentialType), S9 = strategyRow(g, row::PartyWalls);
    if ((S7 == 3 || S7 == 4) && (S9 == 2 || S9 == 3) && c > -1) strategyRow(g, row::UnderFloorCode) = 1;
    // Row 40 holds the zone's heavy-mass wall value by now, so this never
    // fires with the built-in tables; kept as the rule stands.
    if (strategyRow(g, row::HeavyMassWall) == 1) {
        c = 1;
        w.floorCode = 1;
        strategyRow(g, row::FloorCode) = 1;
    }
    if (c == 1) {
        g.percnt(11) = 0;
        g.percnt(12) = 0;
        g.Area(11) = 0;
        g.Area(12) = 0;
    }
    DBG_FLOAT(g, "floor code Strategy(33,)", strategyRow(g, row::FloorCode));
    DBG_FLOAT(g, "under-floor code Strategy(49,)", strategyRow(g, row::UnderFloorCode));
    DBG_FLOAT(g, "Uval(11)", g.Uval(11));
    DBG_FLOAT(g, "Uval(12)", g.Uval(12));
}

}  // namespace znk
