#include "simulation/SATS.hpp"

#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/INSOL.hpp"
#include "simulation/SOLAIR.hpp"
#include "simulation/SUN.hpp"

namespace znk {

namespace {

float solAirOfHour(RunState& g, int mnth, int h, int itemn, float tilt, float skyvf, float grndvf) {
    const int face = itemn - 5;
    float total = 0;
    if (g.SunAlt(h) >= 0) {
        float dni = 0, beamh = 0, beams = 0, diffh = 0, skys = 0, grnds = 0, glob = 0;
        INSOL(g, mnth, g.SunAlt(h), tilt, g.SunInc(h, face), g.GndRefl, skyvf, grndvf, dni, beamh, beams, diffh, skys,
              grnds, glob, total, h);
        g.HsubO(itemn) = 4.0f;
    }
    float result = 0;
    SOLAIR(g, tilt, total, g.absorb(itemn), g.HsubO(itemn), g.temp(h), result);
    return result;
}

}  // namespace

void SATS(RunState& g, int mnth, int ihour, int itemn) {
    if (itemn < 6 || itemn > 10 || ihour < 1 || ihour > 24) {
        DBG_ERROR(g, "SATS item or hour outside the table: " + std::to_string(itemn) + " " + std::to_string(ihour));
        return;
    }
    const int face = itemn - 5;
    if (g.Area(itemn) <= 0) return;
    const float tilt = itemn == 10 ? 0.0f : 90.0f;
    float skyvf = 0, grndvf = 0;
    VIEWF(tilt, skyvf, grndvf);

    if (g.SATEMS(1, face) <= -99.99f) {
        for (int h = 1; h <= 24; ++h) g.SATEMS(h, face) = solAirOfHour(g, mnth, h, itemn, tilt, skyvf, grndvf);
    }
    g.SATEMS(ihour, face) = solAirOfHour(g, mnth, ihour, itemn, tilt, skyvf, grndvf);

    float sum = 0;
    for (int h = 1; h <= 24; ++h) sum += g.SATEMS(h, face);
    g.SolAirAvg(face) = sum / 24.0f;

    if (g.iwhen == 72612 && itemn == 10) {
        DBG_FLOAT(g, "SATS roof sol-air", g.SATEMS(ihour, face));
        DBG_FLOAT(g, "SATS roof mean", g.SolAirAvg(face));
    }
}

}  // namespace znk
