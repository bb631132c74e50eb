// Floors, slabs and basements of the small-building envelope.
#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/BASEMENT.hpp"
#include "revision/MTTYPE.hpp"
#include "revision/UVALC_work.hpp"
#include "revision/UVALR_common.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

struct RaisedFloor {
    float code;
    const char* material;
    float thck;
};

constexpr RaisedFloor kRaised[] = {
    {2, "WOOD", 0.75f},      {3, "WOOD", 0.75f},    {4, "TILE", 1.25f},
    {5, "LT.WT.CO", 1.625f}, {8, "CONCRETE", 3.5f}, {9, "CONCRETE", 4.0f},
};

// A live code below 10 that names no floor goes through the steps as it is:
// none of them names it, so the floor keeps the scheme's own values.
void traceUnnamedFloor(RunState& g, float S33) {
    if (!(S33 > -1) || S33 >= 10) return;
    if (S33 == std::floor(S33) && S33 >= 1) return;
    DBG_ERROR(g, "UVALC: floor code without a floor, the stored floor values are kept");
    DBG_FLOAT(g, "Strategy(33,)", S33);
}

}  // namespace

bool uvalcFloors(RunState& g, const UvalcWork& w) {
    const float c = w.row(g, row::FloorCode);
    traceUnnamedFloor(g, c);
    float& S49 = w.row(g, row::UnderFloorCode);
    const float S30 = w.row(g, row::InsulationCode);

    g.absorb(11) = 0;
    g.absorb(12) = 0;
    if (c == 1) S49 = 1;

    const bool raised = c > 1 && c < 10 && c != 6 && c != 7;
    if (raised) {
        if (g.percnt(11) <= 0 && g.Area(11) > 0) g.percnt(11) = 100;
        g.Area(12) = 0;
        g.percnt(12) = 0;
        storeyPlanElement(g, 1, g.floors, "WOOD", 0.75f);
    }
    if (c == 6 || c == 7 || c == 16) {
        S49 = 5;
        slabElement(g);
        g.percnt(12) = perimeterPercent(g, g.Area(12));
        g.percnt(11) = 0;
    }

    if (c == 6 || c == 7 || c >= 10) S49 = 5;
    if (raised && S49 == 5) S49 = 2;
    if (c == 1) S49 = 1;

    if (c >= 2 && c <= 5) {
        const float codeU = w.nr(g, 6);
        g.Uval(11) = codeU;
        g.Tmlag(11) = 3;
        g.Decr(11) = 0.88f;
        if (S30 == 1) {
            g.Uval(11) = 0.099f;
            g.Tmlag(11) = 1;
            g.Decr(11) = 1.0f;
        } else if (S30 == 6) {
            g.Uval(11) = codeU / 1.5f;
            g.Tmlag(11) = 3 * 1.2f;
            g.Decr(11) = 0.88f / 1.2f;
        } else if (S30 == 7) {
            g.Uval(11) = codeU * 0.5f;
            g.Tmlag(11) = 3 * 1.4f;
            g.Decr(11) = 0.88f / 1.4f;
        }
    }
    if (c >= 8 && c <= 9) {
        const float codeU = w.nr(g, 9);
        g.Uval(11) = S30 == 1 ? 0.269f : codeU;
        g.Tmlag(11) = 8;
        g.Decr(11) = 0.2f;
        if (S30 == 6) {
            g.Uval(11) = codeU / 1.5f;
            g.Tmlag(11) = 9.6f;
            g.Decr(11) = 0.2f / 1.2f;
        } else if (S30 == 7) {
            g.Uval(11) = codeU * 0.5f;
            g.Tmlag(11) = 8 * 1.4f;
            g.Decr(11) = 0.2f / 1.4f;
        }
    }
    for (const RaisedFloor& r : kRaised) {
        if (c != r.code) continue;
        assignMaterial(g, 1, r.material);
        g.thck(1) = r.thck;
    }

    // R-6 of a vented crawl space, added only above a U of 1.0 as the rule stands.
    if (S49 == 2 && g.Uval(11) > 1.0f) g.Uval(11) = 1 / (1 / g.Uval(11) + 6);
    if (S49 == 1) g.Uval(11) = 0;

    if (c == 6 || c == 7) {
        g.Uval(12) = S30 == 6 ? 0.6f : S30 == 7 ? 0.56f : 0.73f;
        g.Tmlag(12) = 24;
        g.Decr(12) = 0;
    }
    if (c == 6 || c == 7 || c == -6 || c == -7) {
        g.Area(11) = 0;
        g.percnt(11) = 0;
    }
    // A basement's band U-factors come with the scheme input file; none are set here.
    return raised || c == 6 || c == 7 || c == 16;
}

}  // namespace znk
