#include "simulation/SATS.hpp"

#include <cstring>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/INSOL.hpp"
#include "simulation/SOLAIR.hpp"
#include "simulation/SUN.hpp"

namespace znk {

namespace {

// In daylight a face's outside film takes the daylight coefficient; a
// remembered sol-air leaves the film as working it out would have.
void daylightFilm(RunState& g, int h, int itemn) {
    if (g.SunAlt(h) >= 0) g.HsubO(itemn) = 4.0f;
}

float solAirOfHour(RunState& g, int mnth, int h, int itemn, float tilt, float skyvf, float grndvf) {
    const int face = itemn - 5;
    float total = 0;
    if (g.SunAlt(h) >= 0) {
        float dni = 0, beamh = 0, beams = 0, diffh = 0, skys = 0, grnds = 0, glob = 0;
        INSOL(g, mnth, g.SunAlt(h), tilt, g.SunInc(h, face), g.GndRefl, skyvf, grndvf, dni, beamh, beams, diffh, skys,
              grnds, glob, total, h);
    }
    daylightFilm(g, h, itemn);
    float result = 0;
    SOLAIR(g, tilt, total, g.absorb(itemn), g.HsubO(itemn), g.temp(h), result);
    return result;
}

// What an hour's sol-air temperature of a face is computed from.
HourlyMemo::SolAirKey solAirKey(const RunState& g, int h, int itemn) {
    HourlyMemo::SolAirKey key;
    key.hour = h;
    key.horiz = g.HORIZ(h);
    key.beam = g.BEAM(h);
    key.alt = bitsOf(g.SunAlt(h));
    key.inc = bitsOf(g.SunInc(h, itemn - 5));
    key.refl = bitsOf(g.GndRefl);
    key.film = bitsOf(g.HsubO(itemn));
    key.absorb = bitsOf(g.absorb(itemn));
    key.temp = bitsOf(g.temp(h));
    key.emitt = bitsOf(g.Remitt);
    return key;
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
    // Only a sol-air temperature worked out needs the view factors.
    auto solAir = [&](int h) {
        float skyvf = 0, grndvf = 0;
        VIEWF(tilt, skyvf, grndvf);
        return solAirOfHour(g, mnth, h, itemn, tilt, skyvf, grndvf);
    };

    if (g.SATEMS(1, face) <= -99.99f) {
        for (int h = 1; h <= 24; ++h) g.SATEMS(h, face) = solAir(h);
    }
    // The hourly balance asks for the same hour twice; the trace hour is
    // always computed, since its routines trace as they go.
    HourlyMemo::SolAir& memo = g.saved.hourly.solAir[std::size_t(face - 1)];
    const HourlyMemo::SolAirKey key = solAirKey(g, ihour, itemn);
    const bool known = g.iwhen != 72612 && memo.valid && memo.key == key;
    if (known) {
        daylightFilm(g, ihour, itemn);
        g.SATEMS(ihour, face) = memo.result;
    } else {
        g.SATEMS(ihour, face) = solAir(ihour);
        memo.valid = true;
        memo.key = key;
        memo.result = g.SATEMS(ihour, face);
    }
    const float* const day = &g.SATEMS(1, face);
    if (known && std::memcmp(day, memo.day.data(), sizeof memo.day) == 0) {
        g.SolAirAvg(face) = memo.mean;
    } else {
        float sum = 0;
        for (int h = 1; h <= 24; ++h) sum += g.SATEMS(h, face);
        g.SolAirAvg(face) = sum / 24.0f;
        std::memcpy(memo.day.data(), day, sizeof memo.day);
        memo.mean = g.SolAirAvg(face);
    }

    if (g.iwhen == 72612 && itemn == 10) {
        DBG_FLOAT(g, "SATS roof sol-air", g.SATEMS(ihour, face));
        DBG_FLOAT(g, "SATS roof mean", g.SolAirAvg(face));
    }
}

}  // namespace znk
