/*
 * Splits the hour's beam-normal and global-horizontal radiation into beam, sky-diffuse and
 * ground-reflected parts on one surface, then sums them into total.
 */
#include "simulation/INSOL.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/SUNRAY.hpp"

namespace znk {

void INSOL(RunState& g, int /*month*/, float alt, float /*tilt*/, float anginc, float refl, float skyvf, float grndvf,
           float& dni, float& beamh, float& beams, float& diffh, float& skys, float& grnds, float& glob, float& total,
           int ihour) {
    dni = beamh = beams = diffh = skys = grnds = glob = total = 0;
    if (alt <= 0.1f) return;
    if (ihour < 1 || ihour > 24) {
        DBG_ERROR(g, "INSOL hour outside 1-24, no radiation: " + std::to_string(ihour));
        return;
    }
    glob = float(g.HORIZ(ihour));
    dni = float(g.BEAM(ihour));
    // Altitude is floored at 0.002 radian, so the horizontal beam stays positive just above the
    // horizon.
    beamh = dni * std::sin(std::max(alt * kSunDegRad, 0.002f));
    diffh = std::max(glob - beamh, 0.0f);
    skys = diffh * skyvf;
    grnds = glob * grndvf * refl;
    beams = dni * std::cos(anginc * kSunDegRad);
    total = beams + skys + grnds;
    // At incidence of 89.9 degrees or more only sky diffuse reaches the face; this also drops the
    // negative beam from cos past 90 degrees.
    if (anginc >= 89.9f) {
        total = skys;
        beams = 0;
        grnds = 0;
    }
}

}  // namespace znk
