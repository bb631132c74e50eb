/*
 * Turns a generated scheme's glazed shares and wall areas into lines of the window list. Area(k)
 * and percnt(k) hold face k's glass and Area(k+5) its wall, faces 1 to 4 being walls and 5 the
 * roof. GLZSHD clears all 25 lines and takes the layout defaults; a small building then numbers
 * its lines consecutively with doors as lines of their own, while a house uses line k for face k.
 * windowCount sizes each line by narrowing windows and raising sills until at least two fit
 * uncrowded.
 */
#include "expert/GLZSHD.hpp"

#include <algorithm>
#include <cmath>

#include "core/Fortran.hpp"
#include "expert/ExpertMath.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/CodeTables.hpp"
#include "state/Names.hpp"

namespace znk {
namespace glzshd {
namespace {

using expert::kDoor;
using expert::share;
using fortran::INT;

}  // namespace

// Every property of line j is zeroed so nothing from an earlier scheme survives on a line the new
// one leaves unfilled.
void clearLine(RunState& g, int j) {
    g.facing(j) = g.tilt(j) = g.QTY(j) = g.width(j) = g.head(j) = g.sill(j) = 0.0f;
    g.items(j) = 0;
    g.Ipoint(j) = 0;
    g.Uwindo(j) = g.Scoef(j) = g.Trans(j) = g.sky(j) = g.ground(j) = 0.0f;
    g.OHANGD(j) = g.OhangO(j) = 0.0f;
    g.FinLdepth(j) = g.FinLdist(j) = g.FinRdepth(j) = g.FinRdist(j) = 0.0f;
    g.Rnight(j) = 0.0f;
    g.ShdAngle(j) = g.ShdPct(j) = g.ShdCtrl(j) = 0.0f;
    g.OHANGLex(j) = g.OHANGRex(j) = 0.0f;
}

// A 3 by 6.67 ft door is 20.01 sq ft, the door area the glass shares allow for; face 1 points at
// azimuth 0, every other face at 180, and items records the face.
void placeDoor(RunState& g, int j, int face) {
    g.QTY(j) = 1.0f;
    g.facing(j) = face == 1 ? 0.0f : 180.0f;
    g.head(j) = 6.67f;
    g.sill(j) = 0.0f;
    g.tilt(j) = 90.0f;
    g.width(j) = 3.0f;
    g.sky(j) = g.ground(j) = 0.5f;
    g.Ipoint(j) = j;
    g.items(j) = face;
    g.ShdAngle(j) = 90.0f;
    g.ShdPct(j) = 100.0f;
}

namespace {

Layout defaults(RunState& g) {
    Layout lay;
    lay.s = g.idnum1;
    const float kind = g.Strategy(row::ResidentialType, lay.s);
    if (kind == 3.0f) lay.DoorsS = lay.DoorsN = 0.0f;
    if (kind == 4.0f) lay.DoorsN = 0.0f;

    const int t = g.ntype;
    const int col = expert::column(t, 20);
    if (col == 0) DBG_INT(g, "GLZSHD building type outside the table, heights of 8 ft", t);
    // Heights come from the type's column of Dvalue; a building that is not small and is 8 ft or
    // taller gets a 6.67 ft head.
    const float typeHeight = col ? g.Dvalue(11, col) : 8.0f;
    lay.HEADX = typeHeight;
    if (!isSmallBuilding(g) && typeHeight >= 8.0f) lay.HEADX = 6.67f;
    lay.sill = 2.67f;
    if (t == 4 || t == 6) lay.sill = 1.5f;
    if (t == 2 || t == 11) lay.sill = 8.0f;
    // The sill rules run in order, so a type height under 8 ft ends at a zero sill whatever the
    // type.
    if (typeHeight < 8.0f) lay.sill = 0.0f;
    lay.width = (g.ewdim <= 12.0f || g.nsdim <= 12.0f) ? 2.0f : 3.0f;
    // Types 9 and 20 get floor-high glass from a zero sill, as wide as the east-west side.
    if (t == 9 || t == 20) {
        lay.HEADX = g.FLtoFL;
        lay.sill = 0.0f;
        lay.width = g.ewdim;
    }
    return lay;
}

float faceAzimuth(float sfaces, int k) {
    // Each face turns 90 degrees from SFACES, folded into (-180, 180]: SFACES 30 and face 4 give
    // 300, stored as -60.
    float a = sfaces + 90.0f * float(k - 1);
    if (a > 180.0f) a = a - 360.0f;
    if (a <= -180.0f) a = a + 360.0f;
    return a;
}

// A fresh line on face k with placeholder properties.
void openLine(RunState& g, int j, int k) {
    g.facing(j) = faceAzimuth(g.SFACES, k);
    g.tilt(j) = 90.0f;
    g.items(j) = k;
    g.sky(j) = g.ground(j) = 0.5f;
    g.Uwindo(j) = 1.99f;
    g.Scoef(j) = 0.99f;
    g.Trans(j) = 0.99f;
}

// Windows of a building of year Y; the type code, or 0 for a year that names
// no period (the line keeps its placeholders).
int vintageWindow(RunState& g, int j, float Y, int zone) {
    // Only years above 100 count, so an unset year names no period; codes are -1 before 1992, -2
    // to 2003 and -22 from 2004, where zone 8, for instance, gets U 0.67 and SHGC 0.4.
    if (Y > 100.0f && Y < 1992.0f) {
        g.Uwindo(j) = 1.27f;
        g.Scoef(j) = 0.75f;
        g.Trans(j) = 0.77f;
        return -1;
    }
    if (Y >= 1992.0f && Y < 2004.0f) {
        g.Uwindo(j) = 0.81f;
        g.Scoef(j) = 0.61f;
        g.Trans(j) = 0.65f;
        return -2;
    }
    if (Y >= 2004.0f) {
        float U = 0.57f;
        if (zone >= 3 && zone <= 9) U = 0.67f;
        if (zone == 16) U = 0.55f;
        float shgc = 0.67f;
        if ((zone >= 7 && zone <= 15) || zone == 2 || zone == 4) shgc = 0.4f;
        g.Uwindo(j) = U;
        g.Scoef(j) = shgc;
        g.Trans(j) = shgc;
        return -22;
    }
    return 0;
}

void zeroSize(RunState& g, int j) {
    g.head(j) = g.sill(j) = g.width(j) = g.QTY(j) = g.OHANGD(j) = g.OhangO(j) = 0.0f;
    g.FinLdepth(j) = g.FinLdist(j) = g.FinRdepth(j) = g.FinRdist(j) = 0.0f;
}

// Head, sill and width of line j on face k before sizing; false when the
// face is the roof and the roof is too small for a skylight.
bool placeLine(RunState& g, const Layout& lay, int j, int k) {
    if (k == 5) {
        // The skylight is a square sized from the roof area in Area(10): 500 sq ft gives 2 ft
        // sides.
        const float side = skylightSide(g.Area(10));
        if (side <= 0.0f) return false;
        g.head(j) = g.width(j) = side;
        g.sill(j) = 0.0f;
        g.tilt(j) = 0.0f;
        g.sky(j) = 1.0f;
        g.ground(j) = 0.0f;
    } else {
        g.head(j) = lay.HEADX;
        g.sill(j) = lay.sill;
        g.width(j) = lay.width;
    }
    // The energy-efficient scheme 2 house gets 6 ft wide south glass on a 2 ft sill.
    if (lay.s == 2 && g.nflag(flag::EnergyEfficientDesign) && k == 1 && g.ntype >= 16) {
        g.sill(j) = 2.0f;
        g.width(j) = 6.0f;
    }
    if (g.ntype < 16) g.width(j) = 6.0f;
    return true;
}

// Wall length left on one floor: 600 sq ft over two floors of 10 ft is 30 ft.
float netRun(RunState& g, int k) { return share(g, g.Area(k + 5), g.floors * g.FLtoFL, "GLZSHD wall run"); }

void setTypeCode(RunState& g, int j, int s, float code) { g.Strategy(row::WindowCode + 10 * (j - 1), s) = code; }

// Small-building door on face k as line j, of the window era of the building.
void smallBuildingDoor(RunState& g, const Layout& lay, int j, int k, float Y, float W0) {
    g.Dtype = 8;
    // Only scheme 2 takes an older door era, by year; other schemes, unset years and years from
    // 2013 take era 4 from the glazing table with code -48.
    if (lay.s == 2 && Y > 100.0f && Y < 1978.0f) {
        g.Era = 1;
        g.Uwindo(j) = 1.3f;
        g.Scoef(j) = 0.5f;
        g.Trans(j) = 0.0f;
    } else if (lay.s == 2 && Y >= 1978.0f && Y < 2013.0f) {
        g.Era = 3;
        g.Uwindo(j) = 0.9f;
        g.Scoef(j) = 0.5f;
        g.Trans(j) = 0.0f;
    } else {
        g.Era = 4;
        g.Uwindo(j) = g.nrGlazing(4, 1, 8);
        g.Scoef(j) = g.nrGlazing(4, 2, 8);
        g.Trans(j) = g.nrGlazing(4, 3, 8);
        setTypeCode(g, j, lay.s, -48.0f);
    }
    placeDoor(g, j, k);
    g.Strategy(row::WindowQuantity + 10 * (j - 1), lay.s) = 1.0f;
    g.Strategy(row::WindowHeight + 10 * (j - 1), lay.s) = 6.67f;
    g.Strategy(row::WindowSill + 10 * (j - 1), lay.s) = 0.0f;
    // The door moves 20.01 sq ft from wall to glass; both shares are taken against W0, the wall
    // before this face's lines, and the wall is held at zero or more only after its share is set.
    g.Area(k) = g.Area(k) + kDoor;
    g.percnt(k) = std::min(share(g, g.Area(k), W0, "GLZSHD door face share") * 100.0f, 100.0f);
    g.Area(k + 5) = g.Area(k + 5) - kDoor;
    g.percnt(k + 5) = share(g, g.Area(k + 5), W0, "GLZSHD door wall share") * 100.0f;
    g.Area(k + 5) = std::max(g.Area(k + 5), 0.0f);
}

// Glass of the face's line and what is left of its wall, in percent of the wall.
float glassShare(RunState& g, int k) {
    if (g.Area(k + 5) <= 0.0f) return 100.0f;
    return std::min(share(g, g.Area(k), g.Area(k + 5), "GLZSHD glass share") * 100.0f, 100.0f);
}

void smallBuildingFaces(RunState& g, const Layout& lay) {
    const int s = lay.s;
    // The year is 2013 unless the scheme holds one between 100 and 2013, and scheme 1 always uses
    // 2013.
    float Y = 2013.0f;
    if (g.Strategy(row::YearBuilt, s) > 100.0f && g.Strategy(row::YearBuilt, s) < 2013.0f)
        Y = g.Strategy(row::YearBuilt, s);
    if (s == 1) Y = 2013.0f;
    const int zone = expert::column(g.ceczone, 16);
    int j = 0;
    for (int k = 1; k <= 5; ++k) {
        if (g.Area(k + 5) <= 0.0f) continue;
        const float W0 = g.Area(k + 5);
        if (g.percnt(k) > 0.0f) {
            j = j + 1;
            openLine(g, j, k);
            float code = 0.0f;
            // Period glazing applies only to an existing scheme 2 in eras 1 to 3; otherwise era
            // and window type pick table values, zero when either is out of range, which drops the
            // line.
            if (g.Strategy(row::ProjectKind, s) >= 2.0f && s == 2 && g.Era >= 1 && g.Era <= 3) {
                code = float(vintageWindow(g, j, Y, zone));
            } else {
                const int era = expert::column(g.Era, 6), type = expert::column(g.Wtype, 9);
                g.Uwindo(j) = era && type ? g.nrGlazing(era, 1, type) : 0.0f;
                g.Scoef(j) = era && type ? g.nrGlazing(era, 2, type) : 0.0f;
                g.Trans(j) = era && type ? g.nrGlazing(era, 3, type) : 0.0f;
                code = -41.0f;
                g.Ipoint(j) = j;
                g.ShdAngle(j) = 90.0f;
                g.ShdPct(j) = 100.0f;
            }
            if (code != 0.0f) setTypeCode(g, j, s, code);
            zeroSize(g, j);
            if (g.Uwindo(j) <= 0.0f) continue;  // an era without values: no window, no door
            if (!placeLine(g, lay, j, k)) continue;
            // Target glass is the face's share of its original wall; the placed area then replaces
            // Area(k), and the wall keeps what the windows leave.
            g.QTY(j) = float(windowCount(g, j, W0 * g.percnt(k) / 100.0f, netRun(g, k)));
            g.Area(k) = (g.head(j) - g.sill(j)) * g.width(j) * g.QTY(j);
            g.percnt(k) = glassShare(g, k);
            g.percnt(k + 5) = 100.0f - g.percnt(k);
            g.Area(k + 5) = std::max(g.Area(k + 5) - g.Area(k), 0.0f);
        }
        // Doors go only on south and north, and only while wall is left after the windows.
        const bool door =
            (k == 1 && lay.DoorsS >= 1.0f && g.Area(6) > 0.0f) || (k == 3 && lay.DoorsN >= 1.0f && g.Area(8) > 0.0f);
        if (door) {
            j = j + 1;
            smallBuildingDoor(g, lay, j, k, Y, W0);
        }
    }
}

void residentialProperties(RunState& g, int s, int k, int zone) {
    if (s == 1) {
        const rev::Glazing code = rev::codeMinimumGlazing(g, zone);
        g.Uwindo(k) = code.U;
        g.Scoef(k) = code.shgc;
        g.Trans(k) = code.tvis;
        setTypeCode(g, 1, s, 25.0f);
        return;
    }
    const float Y = g.Strategy(row::YearBuilt, 2);
    // An existing scheme 2 built before 2013 takes period glazing; from 2013 the high-mass flag
    // picks between two sets; any other case keeps the placeholders.
    if (g.Strategy(row::ProjectKind, s) >= 2.0f && Y < 2013.0f) {
        const int code = vintageWindow(g, k, Y, zone);
        if (code != 0) setTypeCode(g, k, s, float(code));
    } else if (Y >= 2013.0f) {
        if (g.nflag(flag::HighMass)) {
            g.Uwindo(k) = 0.30f;
            g.Scoef(k) = 0.25f;
            g.Trans(k) = 0.52f;
            setTypeCode(g, 1, s, 24.0f);
        } else {
            g.Uwindo(k) = 0.32f;
            g.Scoef(k) = 0.46f;
            g.Trans(k) = 0.58f;
            setTypeCode(g, 1, s, 29.0f);
        }
    }
}

void residentialFaces(RunState& g, const Layout& lay) {
    const int s = lay.s;
    for (int k = 1; k <= 5; ++k) {
        openLine(g, k, k);
        // A zone outside 1 to 16 becomes 9 in the run state itself, so later routines see 9 as
        // well.
        if (g.ceczone < 1 || g.ceczone > 16) g.ceczone = 9;
        residentialProperties(g, s, k, g.ceczone);
        zeroSize(g, k);
        if (g.Uwindo(k) > 0.0f && placeLine(g, lay, k, k)) {
            const float run = (k == 2 || k == 4) ? g.nsdim : g.ewdim;
            // Target glass is the gross wall times the face's share, less 20.01 sq ft per door on
            // south and north.
            float G = run * g.FLtoFL * g.floors * g.percnt(k) / 100.0f;
            if (k == 1) G = G - kDoor * lay.DoorsS;
            if (k == 3) G = G - kDoor * lay.DoorsN;
            g.QTY(k) = float(windowCount(g, k, G, netRun(g, k)));
        }
        g.Area(k) = (g.head(k) - g.sill(k)) * g.width(k) * g.QTY(k);
        g.percnt(k) = glassShare(g, k);
        g.percnt(k + 5) = 100.0f - g.percnt(k);
        // The wall is scaled by the share left to it, not reduced by the glass area.
        g.Area(k + 5) = g.Area(k + 5) * g.percnt(k + 5) / 100.0f;
    }
}

// The energy-efficient house keeps scheme 1's total window and door area: the
// north glass takes what the other faces leave, within the net north wall.
void rebalanceNorth(RunState& g, const Layout& lay) {
    // Example: a scheme 1 total of 400 sq ft, two doors and 200 sq ft on faces 1, 2 and 4 leave
    // north 159.98; a 300 sq ft north wall caps it at 240, and 12 sq ft windows give a count of
    // 13.
    float north =
        g.Sumary(sum::WindowArea, 1) - (lay.DoorsS + lay.DoorsN) * kDoor - (g.Area(1) + g.Area(2) + g.Area(4));
    if (north <= 0.0f) north = 0.0f;
    const float wall = std::max(g.Area(8), 0.0f);
    north = std::min(north, 0.8f * wall);
    const float AREA1 = g.width(3) * (g.head(3) - g.sill(3));
    int IQTY = INT(g.QTY(3));
    if (AREA1 > 0.0f) IQTY = INT(north / AREA1);
    const float rowLimit = share(g, 0.95f * wall, g.floors, "GLZSHD north row limit");
    if (float(IQTY) * g.width(3) > rowLimit) IQTY = INT(share(g, rowLimit, g.width(3), "GLZSHD north row count"));
    g.Area(3) = float(IQTY) * AREA1;
    g.QTY(3) = float(IQTY);
}

}  // namespace

// Roofs above 2000, 16, 4 and 1 sq ft give sides of 4, 2, 1.17 and 0.5 ft; a smaller roof gets no
// skylight.
float skylightSide(float roofArea) {
    if (roofArea > 2000.0f) return 4.0f;
    if (roofArea > 16.0f) return 2.0f;
    if (roofArea > 4.0f) return 1.17f;
    if (roofArea > 1.0f) return 0.5f;
    return 0.0f;
}

// Each try counts windows of the line's size that fit in G and drops some while one floor's row
// fills four fifths of L; two or more windows at least 0.5 ft wide end the search, otherwise the
// next step narrows the window and raises its sill. Example: G 100, head 6.67, sill 2.67, width 3,
// L 30, one floor: 8 windows fill 24 ft and are crowded, so 7 is returned.
int windowCount(RunState& g, int j, float G, float L) {
    struct Step {
        float width, sill;
    };
    constexpr Step shrink[14] = {{3, 2.67f},    {3, 3.17f}, {2.5f, 3.17f}, {2.5f, 3.67f}, {2.5f, 3.67f},
                                 {2.5f, 4.17f}, {2, 4.17f}, {2, 4.67f},    {1.5f, 4.67f}, {1.5f, 5.17f},
                                 {1, 5.17f},    {1, 5.67f}, {1, 6.17f},    {0.5f, 6.17f}};
    const float floors = g.floors;
    // Windows in a row on one floor fill at least four fifths of the run
    // (without a floor count the row is taken as empty).
    const auto crowded = [&](int q) {
        const float row = floors != 0.0f ? float(q) * g.width(j) / floors : 0.0f;
        return (std::isfinite(row) ? row : 0.0f) >= 0.8f * L;
    };
    int last = 0;
    for (int t = 1;; ++t) {
        const float AREA1 = (g.head(j) - g.sill(j)) * g.width(j);
        // A sill at or above the head leaves no window; the count of the previous try is returned.
        if (AREA1 <= 0.0f) return last;
        int IQTY = 0;
        if (g.Uwindo(j) > 0.0f && AREA1 > 0.0f) IQTY = INT(G / AREA1);
        if (crowded(IQTY)) {
            IQTY = IQTY - 1;
            // The count only falls while the row is crowded, and crowding grows
            // with the count: a far smaller crowded count may be jumped to.
            const bool rising = g.width(j) > 0.0f && floors > 0.0f;
            if (IQTY > 3 && (rising || floors == 0.0f)) {
                int near = 3;
                // near sits two above the count at which the row reaches four fifths of L; jumping
                // there skips most single steps of the loop below.
                if (rising) near = std::max(INT(0.8f * L * floors / g.width(j)) + 2, 3);
                if (near < IQTY && crowded(near)) IQTY = near;
            }
            while (IQTY > 2 && crowded(IQTY)) IQTY = IQTY - 1;
        }
        if (IQTY >= 2 && g.width(j) >= 0.5f) return IQTY;
        // A count below none is no window at all.
        last = std::max(IQTY, 0);
        // After all 14 shrink steps the line ends as one 0.5 ft window on a 6.17 ft sill.
        if (t >= 15) {
            g.width(j) = 0.5f;
            g.sill(j) = 6.17f;
            return 1;
        }
        g.width(j) = shrink[t - 1].width;
        g.sill(j) = shrink[t - 1].sill;
    }
}

}  // namespace glzshd

void GLZSHD(RunState& g) {
    DBG_IN(g, "GLZSHD");
    if (g.idnum1 < 1 || g.idnum1 > 2) {
        DBG_INT(g, "GLZSHD not a generated scheme, list kept", g.idnum1);
        DBG_OUT(g, "GLZSHD");
        return;
    }
    const glzshd::Layout lay = glzshd::defaults(g);
    for (int j = 1; j <= 25; ++j) glzshd::clearLine(g, j);
    if (isSmallBuilding(g)) {
        glzshd::smallBuildingFaces(g, lay);
    } else {
        glzshd::residentialFaces(g, lay);
        // North is rebalanced only for the energy-efficient house of scheme 2; small buildings and
        // scheme 1 keep their north line.
        if (g.nflag(flag::EnergyEfficientDesign) && lay.s != 1) glzshd::rebalanceNorth(g, lay);
    }
    glzshd::finishList(g, lay);
    DBG_OUT(g, "GLZSHD");
}

}  // namespace znk
