// Second half of the window list: sunshade over the first line, residential
// doors and garage wall, closing up, empty lines, face averages and the save.
#include <algorithm>
#include <cmath>

#include "expert/ExpertMath.hpp"
#include "expert/GLZSHD.hpp"
#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace glzshd {
namespace {

using expert::kDoor;
using expert::share;

// An overhang deep enough to shade the whole glass height at the summer noon
// sun, at most 10 ft.
void overhang(RunState& g, const Layout& lay) {
    // The clamp is written back into g.slat, so the rest of the run sees it too; a latitude of 0
    // becomes 0.1, keeping the tangent below finite.
    if (std::fabs(g.slat) <= 0.1f) g.slat = 0.1f;
    if (g.slat > 89.9f) g.slat = 89.9f;
    if (g.slat < -89.9f) g.slat = -89.9f;
    const float glass = g.head(1) - g.sill(1);
    // Gap from window head to overhang, chosen by glass height: 4 ft of glass gives 1.0 ft, 2.5 ft
    // gives 0.5, and 6 ft gives 1.33.
    float above = 1.33f;
    if (glass <= 5.0f) above = 1.0f;
    if (glass <= 3.0f) above = 0.5f;
    if (glass <= 2.0f) above = 0.25f;
    // sin(0.8333π) is 0.5, so the angle is 90 − latitude + 11.75 degrees: at latitude 34 it is
    // 67.75 degrees, then converted to radians.
    float beta = 90.0f - g.slat + 23.5f * std::sin(0.8333333f * 3.14159f);
    beta = beta / (180.0f / 3.14159f);
    if (std::fabs(beta) <= 0.001f) beta = 0.001f;
    // The overhang may not rise above the floor-to-floor height; a head already above it leaves a
    // gap of 0.
    if (g.head(1) + above > g.FLtoFL) above = g.FLtoFL - g.head(1);
    above = std::max(above, 0.0f);
    // Height from sill to overhang over the tangent of that angle: sill 2.67, head 6.67 and gap
    // 1.0 at 67.75 degrees give 5.0 / 2.44, about 2.05 ft.
    float depth = share(g, above + g.head(1) - g.sill(1), std::tan(beta), "GLZSHD overhang depth");
    if (depth > 10.0f) {
        depth = 10.0f;
        above = 0.0f;
    }
    g.OHANGD(1) = std::max(depth, 0.0f);
    g.OhangO(1) = std::max(above, 0.0f);
    if (lay.s == 2 && g.facing(1) >= -45.0f && g.facing(1) < 45.0f && g.ntype >= 15 && g.ntype <= 19) {
        if (g.COMHI > g.desmax) g.OHANGD(1) = 0.0f;
        if (g.Strategy(row::ProjectKind, lay.s) >= 2.0f) g.OHANGD(1) = g.OhangO(1) = 0.0f;
    }
    DBG_FLOAT(g, "GLZSHD OHANGD(1)", g.OHANGD(1));
    DBG_FLOAT(g, "GLZSHD OhangO(1)", g.OhangO(1));
}

// Copies what a moved window line carries in the residential layout.
void moveWindow(RunState& g, int from, int to) {
    // Fins, overhangs and night settings are not copied, the source line keeps its values, and
    // Ipoint takes the new number.
    g.QTY(to) = g.QTY(from);
    g.facing(to) = g.facing(from);
    g.head(to) = g.head(from);
    g.sill(to) = g.sill(from);
    g.tilt(to) = g.tilt(from);
    g.width(to) = g.width(from);
    g.Scoef(to) = g.Scoef(from);
    g.Trans(to) = g.Trans(from);
    g.Uwindo(to) = g.Uwindo(from);
    g.sky(to) = g.sky(from);
    g.ground(to) = g.ground(from);
    g.items(to) = g.items(from);
    g.ShdAngle(to) = g.ShdAngle(from);
    g.ShdPct(to) = g.ShdPct(from);
    g.Ipoint(to) = to;
}

// A residential door: U 0.5, SHGC 0.5, no light through it.
void doorLine(RunState& g, int j, int face) {
    placeDoor(g, j, face);
    g.Uwindo(j) = 0.5f;
    g.Scoef(j) = 0.5f;
    g.Trans(j) = 0.0f;
}

float garageCode(RunState& g, int s) { return g.Strategy(row::Garages, s); }

void residentialDoors(RunState& g, const Layout& lay) {
    const int s = lay.s;
    doorLine(g, 2, 1);
    doorLine(g, 5, 3);
    const bool detached = g.Strategy(row::ResidentialType, s) == 1.0f;
    for (int k : {1, 3}) {
        // Door area joins the face's glazed area, shares are recomputed on the gross wall ewdim ×
        // floors × FLtoFL, and a detached house's garage on this face takes 180 sq ft more off the
        // opaque wall.
        if (k == 1 && lay.DoorsS != 1.0f) continue;
        if (g.Area(k + 5) <= 0.0f) continue;
        const float G = g.ewdim * g.floors * g.FLtoFL;
        g.Area(k) = g.Area(k) + kDoor * (k == 1 ? lay.DoorsS : lay.DoorsN);
        g.percnt(k) = share(g, g.Area(k), G, "GLZSHD door face share") * 100.0f;
        const float garage = detached && garageCode(g, s) == float(k + 1) ? 180.0f : 0.0f;
        g.Area(k + 5) = std::max(G - g.Area(k) - garage, 0.0f);
        g.percnt(k + 5) = share(g, g.Area(k + 5), G, "GLZSHD door wall share") * 100.0f;
    }
}

void garageWall(RunState& g, int s) {
    for (int k = 1; k <= 4; ++k) {
        // Garage codes 2-5 pick faces 1-4: nsdim 30, two 9 ft floors and 60 sq ft of glass on face
        // 2 leave 540 − 60 − 180 = 300.
        if (garageCode(g, s) != float(k + 1)) continue;
        const float run = (k == 1 || k == 3) ? g.ewdim : g.nsdim;
        const float G = run * g.floors * g.FLtoFL;
        g.Area(k + 5) = std::max(G - g.Area(k) - 180.0f, 0.0f);
        g.percnt(k + 5) = share(g, g.Area(k + 5), G, "GLZSHD garage wall share") * 100.0f;
    }
}

// A line that changes number in the closed-up list takes everything with it.
void carryLine(RunState& g, int from, int to) {
    moveWindow(g, from, to);
    g.FinLdepth(to) = g.FinLdepth(from);
    g.FinLdist(to) = g.FinLdist(from);
    g.FinRdepth(to) = g.FinRdepth(from);
    g.FinRdist(to) = g.FinRdist(from);
    g.OHANGD(to) = g.OHANGD(from);
    g.OhangO(to) = g.OhangO(from);
    g.Rnight(to) = g.Rnight(from);
    g.ShdCtrl(to) = g.ShdCtrl(from);
    g.OHANGLex(to) = g.OHANGLex(from);
    g.OHANGRex(to) = g.OHANGRex(from);
    g.QTY(from) = 0.0f;
}

// Lines with windows take consecutive numbers from 1; a moved line's sizes
// go to the design-record rows of its new number.
void closeUp(RunState& g, int s) {
    int n = 0;
    for (int j = 1; j <= 25; ++j) {
        if (!(g.QTY(j) > 0.0f) || !((g.head(j) - g.sill(j)) * g.width(j) * g.QTY(j) > 0.0f)) continue;
        n = n + 1;
        if (n == j) continue;
        carryLine(g, j, n);
        const int r = row::WindowCode + 10 * (n - 1);
        g.Strategy(r + 1, s) = float(g.items(n));
        g.Strategy(r + 2, s) = g.QTY(n);
        g.Strategy(r + 3, s) = g.width(n);
        g.Strategy(r + 4, s) = g.head(n) - g.sill(n);
        g.Strategy(r + 5, s) = g.sill(n);
        g.Strategy(r + 6, s) = g.OHANGD(n);
        g.Strategy(r + 7, s) = g.OhangO(n);
    }
}

void clearEmpty(RunState& g) {
    // Runs after closeUp, so lines emptied there by zeroing QTY are cleared too.
    for (int j = 1; j <= 25; ++j)
        if (!(g.QTY(j) > 0.0f)) clearLine(g, j);
}

// Area-weighted U-value, visible transmittance and SHGC of the lines of each face.
void faceAverages(RunState& g) {
    // Areas 20 and 60 sq ft with U 0.5 and 0.3 on one face give (10 + 18) / 80 = 0.35; a face
    // without glass gets 0.
    for (int k = 1; k <= 5; ++k) {
        float AreaxTot = 0.0f, sU = 0.0f, sT = 0.0f, sS = 0.0f;
        for (int j = 1; j <= 25; ++j) {
            if (!(g.QTY(j) > 0.0f) || g.items(j) != k) continue;
            const float A = g.width(j) * (g.head(j) - g.sill(j)) * g.QTY(j);
            AreaxTot = AreaxTot + A;
            sU = sU + g.Uwindo(j) * A;
            sT = sT + g.Trans(j) * A;
            sS = sS + g.Scoef(j) * A;
        }
        const bool any = AreaxTot != 0.0f;
        g.Uval(k) = any ? share(g, sU, AreaxTot, "GLZSHD face U") : 0.0f;
        g.absorb(k) = any ? share(g, sT, AreaxTot, "GLZSHD face transmittance") : 0.0f;
        g.SC(k) = any ? share(g, sS, AreaxTot, "GLZSHD face SHGC") : 0.0f;
    }
}

}  // namespace

void finishList(RunState& g, const Layout& lay) {
    const int s = lay.s;
    if (g.nflag(flag::EnergyEfficientDesign) && !g.nflag(flag::CodeMinimumDesign) && g.ntype != 20) overhang(g, lay);
    if (!isSmallBuilding(g)) {
        const float kind = g.Strategy(row::ResidentialType, s);
        if (kind == 1.0f || kind == 2.0f) {
            moveWindow(g, 4, 6);
            moveWindow(g, 3, 4);
            moveWindow(g, 2, 3);
        }
        if (lay.DoorsS == 1.0f || lay.DoorsN == 1.0f) residentialDoors(g, lay);
        if (kind == 1.0f) garageWall(g, s);
        closeUp(g, s);
    }
    clearEmpty(g);
    faceAverages(g);
    // The list is final before AADISK task 6 writes the strategy file.
    AADISK(g, 6);
    KEEP2(g, 1);
    if (isSmallBuilding(g)) KEEPSCHED(g);
}

}  // namespace glzshd
}  // namespace znk
