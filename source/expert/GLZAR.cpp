/*
 * Sets the glazed share of each face of a generated house, in percent of its gross wall, and turns
 * the shares into window-and-door areas. Only schemes 1 and 2 of building types 16 to 19 are
 * shaped. The code-minimum design spreads the climate zone's code glass over the faces by
 * residential kind and party walls. The energy-efficient design sizes south glass from the coldest
 * month and the latitude. For scheme 2 the passive path reads scheme 1's stored window-and-door
 * total, so scheme 1 must run first.
 */
#include "expert/GLZAR.hpp"

#include <algorithm>

#include "expert/ExpertMath.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using expert::kDoor;
using expert::share;

struct Walls {
    float ew;  // gross south or north wall
    float ns;  // gross west or east wall
};

// Share of the code's glass per face (south, west, north, east), each of the
// south and north faces also carrying one door.
struct CodeShares {
    float s, w, n, e;
};

// Example: kind 2 with one party wall, 300 sq ft of code glass and a 400 sq ft south wall gives
// south = 100 * (0.5 * 300 + 20.01) / 400 = 42.5 percent.
CodeShares codeShares(float kind, float party) {
    if ((kind == 2.0f && party == 1.0f) || kind >= 4.0f) return {0.5f, 0.0f, 0.5f, 0.0f};
    if (kind == 2.0f && party == 2.0f) return {1.0f / 3.0f, 0.0f, 1.0f / 3.0f, 1.0f / 3.0f};
    if (kind == 2.0f && party == 3.0f) return {0.375f, 0.25f, 0.375f, 0.0f};
    return {0.25f, 0.25f, 0.25f, 0.25f};
}

void codeMinimum(RunState& g, int s, const Walls& wall, float codeMaxGlass) {
    const float kind = g.Strategy(row::ResidentialType, s), party = g.Strategy(row::PartyWalls, s);
    g.Area(21) = g.Area(23) = kDoor;
    if (kind == 3.0f) {
        // A high-rise unit has glass on the south face only and no door in it.
        g.percnt(1) = share(g, 100.0f * (0.5f * codeMaxGlass), wall.ew, "GLZAR south share");
        g.percnt(2) = g.percnt(3) = g.percnt(4) = 0.0f;
    } else {
        const CodeShares c = codeShares(kind, party);
        g.percnt(1) = share(g, 100.0f * (c.s * codeMaxGlass + kDoor), wall.ew, "GLZAR south share");
        g.percnt(2) = share(g, 100.0f * (c.w * codeMaxGlass), wall.ns, "GLZAR west share");
        g.percnt(3) = share(g, 100.0f * (c.n * codeMaxGlass + kDoor), wall.ew, "GLZAR north share");
        g.percnt(4) = share(g, 100.0f * (c.e * codeMaxGlass), wall.ns, "GLZAR east share");
    }
    // South and north are capped at 85 percent after the door is counted; west and east are not
    // capped.
    g.percnt(1) = std::min(g.percnt(1), 85.0f);
    g.percnt(3) = std::min(g.percnt(3), 85.0f);
    g.percnt(5) = 0.0f;
}

// South glass as a fraction of the floor area by the coldest monthly mean and
// the latitude.
float southFraction(float avwntr, float slat) {
    struct Band {
        float upTo, base, over36, over40, over44;
    };
    constexpr Band bands[] = {{20, 0.24f, 0.25f, 0.29f, 0.31f},
                              {25, 0.22f, 0.23f, 0.25f, 0.28f},
                              {30, 0.19f, 0.20f, 0.20f, 0.24f},
                              {35, 0.16f, 0.17f, 0.19f, 0.21f},
                              {40, 0.13f, 0.14f, 0.16f, 0.17f}};
    // The first band whose upper temperature reaches the coldest monthly mean applies, and each
    // latitude step past 36, 40 and 44 overrides the one before: a mean of 28 at latitude 42 gives
    // 0.20. Winters milder than 40 are graded by latitude alone.
    for (const Band& b : bands) {
        if (avwntr > b.upTo) continue;
        float v = b.base;
        if (slat > 36.0f) v = b.over36;
        if (slat > 40.0f) v = b.over40;
        if (slat > 44.0f) v = b.over44;
        if (b.upTo == 20.0f && slat > 56.0f) v = 0.10f;
        return v;
    }
    if (slat >= 48.0f) return 0.13f;
    if (slat >= 44.0f) return 0.12f;
    if (slat >= 40.0f) return 0.11f;
    return 0.10f;
}

struct Ratios {
    float west, east, north;
    int doors;
};

// Fractions of the floor area for the faces other than south. A row the
// configurations do not name takes the row of its nearest kind: an attached
// home with a party-wall code above 3 keeps the east party wall the footprint
// gave it, any other kind is glazed as a detached house.
Ratios otherFaces(RunState& g, int s, float south) {
    const float kind = g.Strategy(row::ResidentialType, s), party = g.Strategy(row::PartyWalls, s);
    if (kind == 3.0f) return {0.0f, 0.0f, 0.0f, 1};
    if ((kind == 2.0f && party <= 1.0f) || kind >= 4.0f) return {0.0f, 0.0f, 0.0375f, 2};
    if (kind == 2.0f && party == 2.0f) return {0.0f, 0.0125f, 0.0375f, 2};
    if (kind == 2.0f && party >= 3.0f) return {0.0125f, 0.0f, 0.0375f, 2};
    Ratios r{0.0125f, 0.0125f, 0.025f, 2};
    // The detached house gives north whatever the code's glass fraction leaves: with a code
    // fraction of 0.16 and south 0.10, north grows from 0.025 to 0.035.
    const int z = expert::column(g.ceczone, 16);
    const float code = z ? g.CECresA(8, z) / 100.0f : 0.0f;
    const float spare = code - (south + r.west + r.east + r.north);
    if (spare > 0.0f) r.north = r.north + spare;
    return r;
}

void passiveSolar(RunState& g, int s, const Walls& wall) {
    float avwntr = 100.0f;
    for (int m = 1; m <= 12; ++m) avwntr = std::min(avwntr, (g.Tmax(m) + g.tmin(m)) / 2.0f);
    float SouthGLZ = southFraction(avwntr, g.slat);
    g.percnt(1) = share(g, SouthGLZ * g.AreaT, wall.ew, "GLZAR passive south share") * 100.0f;
    // perlimit caps the south share at 85 percent of a 6.67 ft head over the floor-to-ceiling
    // height, 70.9 percent for 8 ft; a capped share is turned back into a floor fraction.
    const float perlimit = share(g, 0.85f * 6.67f, g.FLtoCE, "GLZAR head limit") * 100.0f;
    if (g.percnt(1) >= perlimit) {
        g.percnt(1) = perlimit;
        SouthGLZ = share(g, g.percnt(1) / 100.0f * wall.ew, g.AreaT, "GLZAR south fraction");
    }
    DBG_FLOAT(g, "GLZAR avwntr", avwntr);
    DBG_FLOAT(g, "GLZAR SouthGLZ", SouthGLZ);
    // Scheme 1 stops with only the south share set here; scheme 2 goes on to match scheme 1's
    // total.
    if (g.idnum1 < 2) return;

    Ratios r = otherFaces(g, s, SouthGLZ);
    const float dc = float(r.doors);
    const float ratio1 = share(g, g.Sumary(sum::WindowArea, 1), g.AreaT, "GLZAR scheme 1 glass ratio");
    // ratio1 is scheme 1's window-and-door area per sq ft of floor; south keeps no more than the
    // other faces leave of it, and north then takes the remainder.
    const float SouthGLZmax = std::max(ratio1 - r.west - r.east - r.north, 0.0f);
    SouthGLZ = std::min(SouthGLZ, SouthGLZmax);
    const float SouthRatio = SouthGLZ;
    r.north = std::max(ratio1 - SouthRatio - r.east - r.west, 0.0f);

    g.percnt(1) = share(g, SouthRatio * g.AreaT + kDoor, wall.ew, "GLZAR south share") * 100.0f;
    g.percnt(2) = share(g, r.west * g.AreaT, wall.ns, "GLZAR west share") * 100.0f;
    // The south share always carries one door; north carries one only when the kind has two.
    const float northDoor = r.doors == 2 ? kDoor : 0.0f;
    g.percnt(3) = share(g, r.north * g.AreaT + northDoor, wall.ew, "GLZAR north share") * 100.0f;
    g.percnt(4) = share(g, r.east * g.AreaT, wall.ns, "GLZAR east share") * 100.0f;
    g.percnt(5) = 0.0f;

    // net1 is scheme 1's total less its doors; the faces' combined glass is capped to it, and what
    // remains after west, north, east and the fifth share becomes the final south share.
    const float net1 = g.Sumary(sum::WindowArea, 1) - dc * kDoor;
    float total = (g.percnt(1) * wall.ew + g.percnt(2) * wall.ns + g.percnt(3) * wall.ew + g.percnt(4) * wall.ns +
                   g.percnt(5) * g.AreaT) /
                      100.0f -
                  dc * kDoor;
    total = std::min(total, net1);
    const float MaxSouthArea =
        total + dc * kDoor -
        (g.percnt(2) * wall.ns + g.percnt(3) * wall.ew + g.percnt(4) * wall.ns + g.percnt(5) * g.AreaT) / 100.0f;
    g.percnt(1) = share(g, MaxSouthArea, wall.ew, "GLZAR south share") * 100.0f;
}

}  // namespace

void GLZAR(RunState& g) {
    DBG_IN(g, "GLZAR");
    const int s = g.idnum1;
    for (int k = 21; k <= 25; ++k) g.Area(k) = g.percnt(k) = 0.0f;
    if (s >= 1 && s <= 2 && g.ntype >= 16 && g.ntype <= 19) {
        const Walls wall{g.ewdim * g.FLtoFL * g.floors, g.nsdim * g.FLtoFL * g.floors};
        // The code-minimum layout applies unless the energy-efficient flag is on and the
        // code-minimum flag is off.
        if (!g.nflag(flag::EnergyEfficientDesign) || g.nflag(flag::CodeMinimumDesign)) {
            const int z = expert::column(g.ceczone, 16);
            if (z == 0) DBG_INT(g, "GLZAR climate zone outside the table, no code glass", g.ceczone);
            const float codeMaxGlass = z ? g.CECresA(8, z) / 100.0f * g.AreaT : 0.0f;
            codeMinimum(g, s, wall, codeMaxGlass);
        } else {
            passiveSolar(g, s, wall);
        }
        // Shares become areas against the gross walls: 42.5 percent of a 400 sq ft south wall is
        // 170 sq ft.
        g.Area(1) = g.percnt(1) * wall.ew / 100.0f;
        g.Area(3) = g.percnt(3) * wall.ew / 100.0f;
        g.Area(2) = g.percnt(2) * wall.ns / 100.0f;
        g.Area(4) = g.percnt(4) * wall.ns / 100.0f;
        g.Sumary(sum::WindowArea, s) = g.Area(1) + g.Area(2) + g.Area(3) + g.Area(4);
    }
    // Scheme 1's total is rewritten from faces 1 to 4 even for a type outside 16 to 19, from
    // whatever those entries hold.
    if (s == 1) g.Sumary(sum::WindowArea, 1) = g.Area(1) + g.Area(2) + g.Area(3) + g.Area(4);
    for (int f = 1; f <= 5; ++f) DBG_FLOAT(g, "GLZAR percnt", g.percnt(f));
    DBG_FLOAT(g, "GLZAR window and door area", g.Sumary(sum::WindowArea, s >= 1 && s <= 19 ? s : 1));
    DBG_OUT(g, "GLZAR");
}

}  // namespace znk
