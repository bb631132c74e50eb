#include "revision/AVERAG.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Fortran.hpp"
#include "files/InputBounds.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/BASEMENT.hpp"
#include "revision/CodeTables.hpp"
#include "simulation/GLAZED.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using fortran::INT;

// Roof codes 1, 0 and -1 stand for a heated unit above: nothing of the plan
// area is a roof that loses or gains heat.
bool noRoof(const RunState& g) {
    if (!isSingleScheme(g)) return false;
    const float code = g.Strategy(row::RoofCode, g.idnum1);
    return code == 1.0f || code == 0.0f || code == -1.0f;
}

// Area-weighted window U, SHGC and transmittance of each face; opaque and
// glazed shares of the gross wall or roof area.
void windowAverages(RunState& g) {
    for (g.item = 1; g.item <= 5; ++g.item) {
        const int f = g.item;
        float A = 0.0f, sU = 0.0f, sS = 0.0f, sT = 0.0f;
        for (int k = 1; k <= 25; ++k) {
            if (g.items(k) != f || g.QTY(k) <= 0.0f) continue;
            const float a = (g.head(k) - g.sill(k)) * g.width(k) * g.QTY(k);
            if (a <= 0.0f) continue;
            A += a;
            sU += a * g.Uwindo(k);
            // The hourly run gives a door of a house its wall's absorptance
            // for a coefficient and stores that: the average takes it already,
            // or a first run would average what it then stores otherwise.
            sS += a * (g.Trans(k) <= 0.0f ? g.absorb(doorSide(g, k) + 5) : g.Scoef(k));
            sT += a * g.Trans(k);
        }
        if (A > 0.0f) {
            sU /= A;
            sS /= A;
            sT /= A;
        }
        g.Area(f) = A;
        if (sU >= 0.001f) g.Uval(f) = sU;
        if (sS >= 0.01f) g.SC(f) = sS;
        if (sT >= 0.01f) g.absorb(f) = sT;
        float gross = g.ewdim * g.floors * g.FLtoFL;
        if (f == 2 || f == 4) gross = g.nsdim * g.floors * g.FLtoFL;
        if (f == 5) gross = g.RAx;
        g.Area(f + 5) = std::max(gross - A, 0.0f);
        if (gross > 0.0f) {
            g.percnt(f) = percentOf(A, gross);
            g.percnt(f + 5) = percentOf(g.Area(f + 5), gross);
        }
        g.TELOAD = 0.0f;
    }
}

void residentialLoads(RunState& g) {
    g.people = g.PAREA > 0.0f ? g.AreaT / g.PAREA : 0.0f;
    g.TOLOAD = g.PBTUH * g.people;
    g.TLLOAD = g.LIGHTS * g.AreaT * 3.412f;
    g.TELOAD = g.EQPT * g.AreaT * 3.412f;
}

void smallBuildingLoads(RunState& g) {
    const bool generated = g.idnum1 == 1 || g.idnum1 == 2;
    const std::optional<int> t = rev::typeIndex(g, "AVERAG");
    if (generated) {
        g.EQPT = 7777.0f;  // marker: this edition takes no equipment load from EQPT
        if (t && g.DVALUEnr(1, *t) > 0.0f) g.PAREA = 1000.0f / g.DVALUEnr(1, *t);
        g.people = g.PAREA > 0.0f ? g.AreaT / g.PAREA : 0.0f;
    }
    // The edition takes the people as given and stores the floor each has:
    // fewer than a building's floor allows a person, or more than one to
    // each sq ft, is no building.
    if (g.people > 0.0f)
        refuseDerivingOutOfBounds(g, "PAREA", g.AreaT / g.people,
                                  "people (" + boundNumber(g.people) + ") on a floor area of " +
                                      boundNumber(g.AreaT) + " sq ft");
    g.PAREA = g.people > 0.0f ? g.AreaT / g.people : 0.0f;
    if (generated && t) {
        g.PBTUH = g.DVALUEnr(2, *t);
        g.LIGHTS = g.DVALUEnr(6, *t);
    }
    g.TOLOAD = g.PBTUH * g.people;
    g.TLLOAD = g.LIGHTS * g.AreaT * 3.412f;
    g.TELOAD = 0.0f;
    if (generated && t) {
        const auto D = [&](int r) { return g.DVALUEnr(r, *t); };
        g.PEAK = 3.412f * D(6) + 3.412f * D(4) + 3.412f * D(9) + D(8);
        if (g.PAREA > 0.0f) g.PEAK = g.PEAK + D(2) / g.PAREA;
    }
}

float lengthCap(int type) {
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 10:
    case 11:
    case 12: return 40.0f;
    default: return type >= 14 ? 20.0f : 30.0f;
    }
}

// Floor area lit by the skylight lines.
void skylightZone(RunState& g) {
    g.NSKYLT = 0;
    g.INTZONEX = 0.0f;
    const float a = 2.0f * g.FLtoCE;
    const float b = g.FLtoFL - g.FLtoCE;
    for (int k = 1; k <= 25; ++k) {
        if (g.items(k) != 5 || g.QTY(k) <= 0.0f) continue;
        const float w = g.width(k), h = g.head(k), s = g.sill(k), tilt = g.tilt(k);
        const float theta = tilt * 2.0f * 3.1415f / 360.0f;
        const float sn = std::sin(theta), cs = std::cos(theta);
        g.NSKYLT = INT(float(g.NSKYLT) + g.QTY(k));

        const float d = h * sn + b;
        const float u = d > 0.0f ? (g.FLtoCE + d) * w / d : w + a;
        const float W = std::min(2.0f * u - w, w + a);

        float p = a, q = a;
        if (tilt >= 90.0f) q = 0.0f;
        if (b > 0.0f || sn + s > 0.0f) {
            if (tilt > 0.0f && tilt < 90.0f)
                q = rev::guardedRatio(g, (h * cs) * (h * sn + g.FLtoCE), h * sn + b, "AVERAG skylight q");
            p = rev::guardedRatio(g, (h - s * cs) * (s * sn + g.FLtoFL), s * sn + b, "AVERAG skylight p");
        }
        const float L = std::min(p + q - (h - s) * cs, h + a);
        g.INTZONEX = g.INTZONEX + L * W * g.QTY(k);
    }
    if (g.floors > 0.0f) g.INTZONEX = std::min(g.INTZONEX, g.AreaT / g.floors);
    if (g.Area(5) > 0.0f) g.INTZONEX = std::min(g.INTZONEX, g.RAx);
    g.SKYFLOOR = g.Area(5) <= 0.0f ? 0.0f : g.INTZONEX;
}

void daylightZones(RunState& g) {
    const float A1 = g.Area(1), A2 = g.Area(2), A3 = g.Area(3), A4 = g.Area(4), A5 = g.Area(5);
    g.WIDTHDL = 2.0f * g.FLtoCE;
    if (isSmallBuilding(g)) g.WIDTHDL = 2.0f * g.FLtoCE * 0.85f;
    if (A1 + A2 + A3 + A4 <= 0.0f) g.WIDTHDL = 0.0f;
    if (A1 + A3 > 0.0f) g.WIDTHDL = std::min(g.WIDTHDL, g.nsdim);
    if (A1 * A3 > 0.0f) g.WIDTHDL = std::min(g.WIDTHDL, g.nsdim * 0.5f);
    if (A2 + A4 > 0.0f) g.WIDTHDL = std::min(g.WIDTHDL, g.ewdim);
    if (A2 * A4 > 0.0f) g.WIDTHDL = std::min(g.WIDTHDL, g.ewdim * 0.5f);
    const float r = rev::guardedRatio(g, g.Volume, g.FLtoCE * g.floors * g.nsdim * g.ewdim, "AVERAG shape ratio");
    g.WIDTHDL = g.WIDTHDL * r;

    if (A1 <= 0.0f && A2 <= 0.0f && A3 <= 0.0f && A4 <= 0.0f && A5 <= 0.0f) g.percentdl = 0.0f;

    g.WIDTHSLZ = g.nsdim;
    if (A1 > 0.0f) g.WIDTHSLZ -= g.WIDTHDL;
    if (A3 > 0.0f) g.WIDTHSLZ -= g.WIDTHDL;
    g.LENGTHSLZ = g.ewdim;
    if (A2 > 0.0f) g.LENGTHSLZ -= g.WIDTHDL;
    if (A4 > 0.0f) g.LENGTHSLZ -= g.WIDTHDL;
    g.WIDTHSLZ = std::max(g.WIDTHSLZ, 0.0f);
    g.LENGTHSLZ = std::max(g.LENGTHSLZ, 0.0f);
    g.INTZONE = std::max(r * g.WIDTHSLZ * g.LENGTHSLZ, 0.0f);

    g.LENGTHDL = g.ewdim;
    if (A2 > 0.0f || (A4 > 0.0f && g.ewdim > g.nsdim)) g.LENGTHDL = g.nsdim;
    g.LENGTHDL = std::min(g.LENGTHDL, lengthCap(g.ntype));

    skylightZone(g);
}

}  // namespace

void AVERAG(RunState& g) {
    DBG_IN(g, "AVERAG");
    // Only a zone width of 0, left by a call that found no glass, skips the
    // window averages and loads; a negative width asks for the zones to be
    // derived afresh, as a freshly generated scheme does.
    if (g.WIDTHDL != 0.0f) {
        if (!isSmallBuilding(g) && (g.idnum1 == 1 || g.idnum1 == 2)) windowAverages(g);
        if (isSmallBuilding(g)) smallBuildingLoads(g);
        else residentialLoads(g);
    }
    // Whichever way the roof's share was worked out (window averages here,
    // the generator's plan or a scheme file), a scheme without a roof keeps
    // none, as the envelope routines leave it.
    if (noRoof(g)) {
        g.Area(10) = 0.0f;
        g.percnt(10) = 0.0f;
    }
    daylightZones(g);
    DBG_FLOAT(g, "AVERAG WIDTHDL", g.WIDTHDL);
    DBG_FLOAT(g, "AVERAG LENGTHDL", g.LENGTHDL);
    DBG_FLOAT(g, "AVERAG INTZONE", g.INTZONE);
    DBG_FLOAT(g, "AVERAG INTZONEX", g.INTZONEX);
    DBG_FLOAT(g, "AVERAG PEAK", g.PEAK);
    DBG_OUT(g, "AVERAG");
}

}  // namespace znk
