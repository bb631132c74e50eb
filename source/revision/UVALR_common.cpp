/*
 * Helpers shared by the residential and small-building envelope routines. A gate checks the scheme
 * and climate zone before any table is indexed. A holder captures a user's roof values before the
 * roof step and writes the positive ones back after it. The rest build, type or clear the
 * thermal-mass elements that the floor steps place.
 */
#include "revision/UVALR_common.hpp"

#include <string>

#include "io/DBG_FUNC.hpp"
#include "revision/MTTYPE.hpp"
#include "state/Names.hpp"

namespace znk {

bool envelopeTablesReach(RunState& g, std::string_view routine) {
    // Only a single scheme in zones 1 to 16 passes. Otherwise it traces and returns false, and the
    // caller returns before reading any zone table.
    if (isSingleScheme(g) && g.ceczone >= 1 && g.ceczone <= 16) return true;
    DBG_ERROR(g, std::string(routine) + ": scheme or climate zone outside its table, envelope left as it stands");
    DBG_INT(g, "idnum1", g.idnum1);
    DBG_INT(g, "ceczone", g.ceczone);
    return false;
}

// All five values are captured whether or not keep is set. So the object must be built before the
// roof step overwrites them, and keep is true only for a negative roof code outside scheme 1.
UserRoof::UserRoof(RunState& g, float roofCode, int scheme)
    : keep(roofCode < 0 && scheme != 1),
      Remitt(g.Remitt),
      absorb(g.absorb(10)),
      Uval(g.Uval(10)),
      Tmlag(g.Tmlag(10)),
      Decr(g.Decr(10)) {}

// A captured value of 0 or below is not restored, so the roof step's own result stands for that
// field.
void UserRoof::putBack(RunState& g) const {
    if (!keep) return;
    if (Remitt > 0) g.Remitt = Remitt;
    if (absorb > 0) g.absorb(10) = absorb;
    if (Uval > 0) g.Uval(10) = Uval;
    if (Tmlag > 0) g.Tmlag(10) = Tmlag;
    if (Decr > 0) g.Decr(10) = Decr;
}

void storeyPlanElement(RunState& g, int k, float count, std::string_view material, float thck) {
    const ScaledPlan p = scaledPlan(g);
    g.lnth(k) = p.Lf;
    g.wdth(k) = p.Wf;
    g.nelmnt(k) = count;
    assignMaterial(g, k, material);
    g.thck(k) = thck;
}

void slabElement(RunState& g) {
    g.lnth(1) = g.ewdim;
    g.wdth(1) = slabDepth(g);
    g.nelmnt(1) = 1;
    assignMaterial(g, 1, "CONCRETE");
    g.thck(1) = 3.5f;
}

void typeMassElement(RunState& g, int k) {
    // Elements without a positive length and width are left untyped and untraced.
    if (!(g.lnth(k) > 0 && g.wdth(k) > 0)) return;
    DBG_INT(g, "k in UVALR at end before call MMTYPE", k);
    int pos = 1;
    MTTYPE(g, k, g.massmat(1, k), g.massmat(2, k), pos);
    DBG_INT(g, "After call MMTYPE linelocate", pos);
    DBG_FLOAT(g, "lnth(k)", g.lnth(k));
    DBG_FLOAT(g, "wdth(k)", g.wdth(k));
    DBG_FLOAT(g, "thck(k)", g.thck(k));
    DBG_FLOAT(g, "nelmnt(k)", g.nelmnt(k));
    DBG_PRINT(g, g.massmat(1, k).view());
    DBG_PRINT(g, g.massmat(2, k).view());
}

void emptyMassElementIfVoid(RunState& g, int k) {
    // A zero in any of the six factors makes the product 0 and clears the element.
    if (g.lnth(k) * g.wdth(k) * g.thck(k) * g.nelmnt(k) * g.dnst(k) * g.spht(k) > 0) return;
    DBG_INT(g, "empty mass element cleared", k);
    clearMassElement(g, k);
}

}  // namespace znk
