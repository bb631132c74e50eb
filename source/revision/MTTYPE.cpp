/*
 * Fills and empties the six mass-element slots and types an element against the ten-entry material
 * table. MTTYPE scores each table entry by name, copies the properties of the winner, and then
 * computes the diurnal thickness from whatever properties the slot holds. It trims the thickness
 * to that value unless the element looks like water. The plan helpers size the elements that other
 * routines build on a storey, and return 0 instead of dividing when the plan has no area or the
 * building no floors.
 */
#include "revision/MTTYPE.hpp"

#include <cmath>

#include "io/DBG_FUNC.hpp"

namespace znk {

float diurnalThickness(float dnst, float spht, float cndt) {
    float t = 0;
    if (dnst * spht > 0) {
        // E.g. density 140, specific heat 0.2 and conductivity 0.75 give 21 / 3.1416 under the
        // root, a thickness of about 1.108 and, after the factor, about 1.31 in.
        const float underRoot = (12.0f * dnst * spht) * (cndt / 12.0f) / 3.1416f;
        // A negative conductivity read with an unmatched name has no root.
        if (underRoot > 0) t = (12.0f / (spht * dnst)) * std::sqrt(underRoot);
    }
    return t * 1.18f;
}

void assignMaterial(RunState& g, int k, std::string_view name) {
    // A name of four characters or fewer leaves the second half blank, and any characters past the
    // eighth are dropped.
    g.massmat(1, k) = name.substr(0, 4);
    g.massmat(2, k) = name.size() > 4 ? name.substr(4, 4) : std::string_view();
}

void clearMassElement(RunState& g, int k) {
    g.lnth(k) = 0;
    g.wdth(k) = 0;
    g.thck(k) = 0;
    g.nelmnt(k) = 0;
    g.dnst(k) = 0;
    g.spht(k) = 0;
    g.cndt(k) = 0;
    g.TatDHC(k) = 0;
    g.massmat(1, k) = "";
    g.massmat(2, k) = "";
}

float areaPerStorey(RunState& g) {
    if (g.floors > 0) return g.AreaT / g.floors;
    DBG_ERROR(g, "no floors: floor area per storey taken as 0");
    return 0;
}

ScaledPlan scaledPlan(RunState& g) {
    ScaledPlan p;
    const float plan = g.ewdim * g.nsdim;
    const float perStorey = areaPerStorey(g);
    if (plan > 0 && perStorey > 0) {
        // E.g. a 40 x 30 plan with AreaT 1800 on 2 floors gives 900 per storey, s = sqrt(0.75),
        // about 0.866, and Lf and Wf of about 34.64 and 25.98.
        p.s = std::sqrt(perStorey / plan);
        p.Lf = g.ewdim * p.s;
        p.Wf = g.nsdim * p.s;
    } else {
        DBG_ERROR(g, "plan without area: scaled storey plan taken as 0");
        DBG_FLOAT(g, "ewdim", g.ewdim);
        DBG_FLOAT(g, "nsdim", g.nsdim);
        DBG_FLOAT(g, "AreaT", g.AreaT);
    }
    return p;
}

float slabDepth(RunState& g) {
    const float plan = g.ewdim * g.nsdim;
    // This equals the area per storey divided by ewdim, so ewdim times the depth covers one
    // storey; the plan above gives 22.5.
    if (plan > 0) return g.nsdim * (areaPerStorey(g) / plan);
    DBG_ERROR(g, "slab on a plan without area: empty floor element");
    return 0;
}

void MTTYPE(RunState& g, int kElem, const Text4& name1, const Text4& name2, int& pos) {
    // pos is set before the range check so that an early return still leaves it at 1.
    pos = 1;
    if (kElem < 1 || kElem > 6) {
        DBG_ERROR(g, "in MTTYPE: element number outside 1-6, nothing typed");
        DBG_INT(g, "kElem", kElem);
        return;
    }
    const int k = kElem;
    int mtScore[11] = {};
    // Index 0 is unused; a second-half match only upgrades an entry whose first half already
    // matched.
    for (int j = 1; j <= 10; ++j) {
        if (name1 == g.MTAVAL(1, j)) mtScore[j] = 1;
        if (!(name2 == "") && mtScore[j] > 0 && name2 == g.MTAVAL(2, j)) mtScore[j] = 2;
    }
    int best = 0, count = 0;
    // Ties go to the first entry, since only a strictly higher score moves pos; count also counts
    // entries at the old best before a higher one resets it.
    for (int j = 1; j <= 10; ++j) {
        if (mtScore[j] > best) {
            pos = j;
            best = mtScore[j];
            count = 1;
        } else if (mtScore[j] == best) {
            ++count;
        }
    }
    // A count of 10 means all ten entries scored alike, as when none matched at all, so the
    // element keeps the given name and its own properties.
    if (count < 1 || count > 9) {
        g.massmat(1, k) = name1;
        g.massmat(2, k) = name2;
    } else {
        g.massmat(1, k) = g.MTAVAL(1, pos);
        g.massmat(2, k) = g.MTAVAL(2, pos);
        g.dnst(k) = g.MTdnst(pos);
        g.spht(k) = g.MTspht(pos);
        g.cndt(k) = g.MTcndt(pos);
        // On a match pos becomes the element number rather than the table index.
        pos = k;
    }

    g.TatDHC(k) = diurnalThickness(g.dnst(k), g.spht(k), g.cndt(k));
    DBG_FLOAT(g, "TatDHC(k) max mass thickness", g.TatDHC(k));
    // Water is recognised by an exact density of 62.4 or an exact specific heat of 1, and its
    // thickness is never trimmed.
    const bool water = g.dnst(k) == 62.4f || g.spht(k) == 1.0f;
    if (!water && g.thck(k) > g.TatDHC(k)) {
        g.thck(k) = g.TatDHC(k);
        DBG_FLOAT(g, " in MTTYPE: TatDHC(K) max", g.TatDHC(k));
        DBG_FLOAT(g, " THCK(K) at DHC, limited to", g.thck(k));
    } else {
        DBG_FLOAT(g, " in MTTYPE: TatDHC(K) max", g.TatDHC(k));
        DBG_FLOAT(g, " THCK(K) below TatDHC limit", g.thck(k));
    }
    DBG_FLOAT(g, " lnth(k)", g.lnth(k));
    DBG_FLOAT(g, " wdth(k)", g.wdth(k));
    DBG_FLOAT(g, " thck(k)", g.thck(k));
}

}  // namespace znk
