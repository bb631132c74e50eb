/*
 * Sets the glazing percentages of faces 1-5, face 5 being the roof. It clears them, and for small
 * buildings of type below 16 fills them from the code table's largest window-to-wall ratio. It
 * then calls GLZAR, overrides types 9 and 20, limits the other types and clamps the walls to
 * 0-100.
 */
#include "expert/GLZVAL.hpp"

#include <algorithm>

#include "expert/ExpertMath.hpp"
#include "expert/GLZAR.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// The non-residential code's largest window-to-wall ratio on the walls the
// building type glazes.
void smallBuildingShares(RunState& g) {
    // column returns 0 outside the table; row 8 is a fraction scaled to percent, while row 10
    // below goes to the roof as stored.
    const int z = expert::column(g.ceczone, 16);
    if (z == 0) DBG_INT(g, "GLZVAL climate zone outside the table, no code glass", g.ceczone);
    const float P = z ? g.CECnr(8, z) * 100.0f : 0.0f;
    for (int k = 1; k <= 5; ++k) g.Area(k) = 0.0f;
    const int t = g.ntype;
    if (t == 14 || t == 2) {
        for (int k = 1; k <= 4; ++k) g.percnt(k) = P;
        g.percnt(5) = 0.0f;
    } else if (t == 1 || t == 11) {
        for (int k = 1; k <= 5; ++k) g.percnt(k) = 0.0f;
    } else {
        g.percnt(1) = g.percnt(3) = P;
        g.percnt(2) = g.percnt(4) = g.percnt(5) = 0.0f;
    }
    g.percnt(5) = 0.0f;
    if (t == 2 || t == 11) g.percnt(5) = z ? g.CECnr(10, z) : 0.0f;
}

}  // namespace

void GLZVAL(RunState& g) {
    DBG_IN(g, "GLZVAL");
    for (int k = 1; k <= 5; ++k) g.percnt(k) = 0.0f;
    if (isSmallBuilding(g) && g.ntype < 16) smallBuildingShares(g);
    GLZAR(g);
    const int t = g.ntype;
    if (t == 9) {
        g.percnt(1) = 100.0f;
        for (int k = 2; k <= 5; ++k) g.percnt(k) = 0.0f;
    }
    if (t == 20) {
        g.percnt(1) = g.percnt(2) = g.percnt(4) = g.percnt(5) = 100.0f;
        g.percnt(3) = 0.0f;
    }
    // Outside types 9 and 17-20, face 1 stays at 83 or less and faces 2 and 4 no higher than face
    // 3: 35 on face 2 with 20 on face 3 becomes 20.
    if (t != 9 && t != 20 && !(t >= 17 && t <= 19)) {
        g.percnt(1) = std::min(g.percnt(1), 83.0f);
        g.percnt(2) = std::min(g.percnt(2), g.percnt(3));
        g.percnt(4) = std::min(g.percnt(4), g.percnt(3));
    }
    // The roof share is left out of this clamp.
    for (int k = 1; k <= 4; ++k) {
        if (g.percnt(k) > 100.0f) g.percnt(k) = 100.0f;
        if (g.percnt(k) < 0.0f) g.percnt(k) = 0.0f;
    }
    for (int k = 1; k <= 5; ++k) DBG_FLOAT(g, "GLZVAL percnt", g.percnt(k));
    DBG_OUT(g, "GLZVAL");
}

}  // namespace znk
