/*
 * Adds the absorbed radiation divided by the film coefficient to the outdoor temperature: 80 + 0.9
 * x 200 / 4 = 125. A roof with Remitt 0.9 then loses 0.9 x 20 / 4 = 4.5.
 */
#include "simulation/SOLAIR.hpp"

#include "io/DBG_FUNC.hpp"

namespace znk {

void SOLAIR(RunState& g, float tiltx, float totsur, float absr, float coef, float tempo, float& solsur) {
    constexpr float deltaR = 20;  // long-wave difference to the sky
    solsur = 0;
    if (coef <= 0) return;
    solsur = tempo + absr * totsur / coef;
    if (tiltx >= 0 && tiltx < 45) solsur = tempo + absr * totsur / coef - g.Remitt * deltaR / coef;
    if (g.iwhen == 72612 && tiltx < 45) {
        DBG_FLOAT(g, "SOLAIR totsur", totsur);
        DBG_FLOAT(g, "SOLAIR solsur", solsur);
    }
}

}  // namespace znk
