/*
 * Derives the lumped balance's building figures in three independent passes over RunState:
 * envelope conductance from the surface U-values and areas, the envelope area compared with the
 * walls and roof the plan allows, and the capacitance and exposed area of up to six mass
 * materials. Apart from CLC, SurfaceRatio, Total and SURFA, the only other field it writes is
 * nelmnt of a water entry.
 */
#include "simulation/CALC_CLC.hpp"

#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// Slab-on-grade codes, of either sign; none of them reaches 10, so a slab is never also a
// basement.
bool isSlab(float s33) { return s33 == 6.0f || s33 == 7.0f || s33 == -6.0f || s33 == -7.0f; }

// Floor codes of 10 and above (but 16) are basements.
bool isBasement(float s33) { return std::fabs(s33) >= 10.0f && std::fabs(s33) != 16.0f; }

// Entry 2 of the material table is water, whose thickness holds gallons.
bool isWater(const RunState& g, int k) {
    return g.massmat(1, k) == g.MTAVAL(1, 2) && g.massmat(2, k) == g.MTAVAL(2, 2);
}

}  // namespace

void CALC_CLC(RunState& g) {
    DBG_IN(g, "CALC_CLC");
    const float s33 = g.Strategy(row::FloorCode, g.idnum1);

    float clc = 0.0f;
    for (int k = 1; k <= 5; ++k) clc += g.Uval(k) * g.Area(k);
    for (int k = 6; k <= 10; ++k) clc += g.Uval(k) * g.Area(k) * g.Decr(k);
    // The floor term depends on the floor code: a slab takes row 12 alone, any other non-basement
    // floor takes row 11, and a basement takes both, with row 12 times the storey height.
    if (isSlab(s33)) {
        // Area(12) is the slab perimeter, Uval(12) its edge factor.
        clc += g.Uval(12) * g.Area(12) * g.Decr(12);
    } else if (!isBasement(s33)) {
        clc += g.Uval(11) * g.Area(11) * g.Decr(11);
    } else {
        // Basement walls: perimeter times one storey's height.
        clc += g.Uval(11) * g.Area(11) * g.Decr(11) + g.Uval(12) * g.Area(12) * g.Decr(12) * g.FLtoCE;
    }
    g.CLC = clc;

    float surfaceArea = 0.0f;
    for (int k = 1; k <= 10; ++k) surfaceArea += g.Area(k);
    // A basement storey has no exposed walls.
    const float wallHt = isBasement(s33) ? (g.floors - 1.0f) * g.FLtoCE : g.floors * g.FLtoCE;
    // Example: two storeys of 10 ft, a 40 by 30 ft plan and 1200 sq ft of roof give 2 x 20 x 70 +
    // 1200 = 4000; an envelope of 3000 sq ft then makes a ratio of 0.75.
    const float surfaceMax = 2.0f * wallHt * (g.ewdim + g.nsdim) + g.RAx;
    DBG_FLOAT(g, "in CALC_CLC: floors", g.floors);
    DBG_FLOAT(g, "in CALC_CLC: FLTOCE", g.FLtoCE);
    DBG_FLOAT(g, "in CALC_CLC: RAx", g.RAx);
    DBG_FLOAT(g, "in CALC_CLC: WallHt", wallHt);

    if (surfaceMax == 0.0f) {
        // No plan and no roof to compare with: the ratio scales nothing.
        g.SurfaceRatio = 1.0f;
        DBG_ERROR(g, "in CALC_CLC: SurfaceMax is 0 (no plan dimensions, no roof area): SurfaceRatio 1");
    } else {
        g.SurfaceRatio = surfaceArea / surfaceMax;
    }
    if (g.SurfaceRatio > 1.0f) g.SurfaceRatio = 1.0f;
    if (g.SurfaceRatio < 0.05f) g.SurfaceRatio = 0.05f;
    DBG_FLOAT(g, "in CALC_CLC: SurfaceMax", surfaceMax);
    DBG_FLOAT(g, "in CALC_CLC: SurfaceArea", surfaceArea);
    DBG_FLOAT(g, "in CALC_CLC: SurfaceRatio", g.SurfaceRatio);

    float total = 0.0f, surfa = 0.0f;
    for (int k = 1; k <= 6; ++k) {
        float smass = 0.0f;
        if (isWater(g, k)) {
            // Gallons become cubic feet before density and specific heat apply: 100 gal with dnst
            // 62.4 and spht 1 gives about 834. A water count of zero or less is raised to 1, so
            // the water is never dropped.
            smass = g.thck(k) * 0.1337f * g.dnst(k) * g.spht(k);  // 0.1337 cu ft per gallon
            if (g.nelmnt(k) <= 0.0f) g.nelmnt(k) = 1.0f;
            DBG_FLOAT(g, "in CALC_CLC: Water DNST(L)", g.dnst(k));
            DBG_FLOAT(g, "in CALC_CLC: Water SPHT(L)", g.spht(k));
            DBG_FLOAT(g, "in CALC_CLC: Water sMASS ", smass);
        } else {
            // Thickness is divided by 12 (inches to feet) to give the volume.
            smass = g.lnth(k) * g.wdth(k) * (g.thck(k) / 12.0f) * g.dnst(k) * g.spht(k);
        }
        DBG_FLOAT(g, "  NELMNT(k) in CALC_CLC", g.nelmnt(k));
        DBG_FLOAT(g, "   SMASS(k) in CALC_CLC", smass);
        DBG_FLOAT(g, "   LNTH(k) in CALC_CLC", g.lnth(k));
        DBG_FLOAT(g, "   WDTH(k) in CALC_CLC", g.wdth(k));
        // Each entry counts nelmnt times, so a non-water entry with a count of 0 adds neither mass
        // nor area.
        total += smass * g.nelmnt(k);
        surfa += g.lnth(k) * g.wdth(k) * g.nelmnt(k);
    }
    g.Total = total;
    g.SURFA = surfa;
    DBG_FLOAT(g, "in CALC_CLC: CLC", g.CLC);
    DBG_FLOAT(g, "in CALC_CLC: Total TMASS ", g.Total);
    DBG_FLOAT(g, "in CALC_CLC: SURFA surface area", g.SURFA);
    DBG_OUT(g, "CALC_CLC");
}

}  // namespace znk
