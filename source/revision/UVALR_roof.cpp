#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/UVALR_common.hpp"
#include "revision/UVALR_work.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// One roof construction: ceiling shell R, roof shell R above an attic (0 for
// the flat roofs), time lag and decrement, and the pair that replaces them
// over ceiling insulation of more than R-33.
struct RoofRow {
    float RshelCeil, RshelRoof;
    float lag, decr, lagThick, decrThick;
    bool attic;
};

// Codes 0-11; 0 and 1 are "no roof" (an upstairs neighbour). Codes 10 and 11,
// the cool roofs with heavy tiles, have no row of their own in the code tables:
// they are given the heavy-tile build-up of 8 and 9, which differs from them
// only in the roof surface the zone's reflectance already sets.
constexpr RoofRow kNoRoof{3.25f, 0, 2, 0.94f, 3, 0.88f, false};
constexpr RoofRow kRoofs[] = {
    kNoRoof,
    kNoRoof,
    {3.25f, 0, 2, 0.94f, 3, 0.88f, false},
    {3.25f, 0, 2, 0.96f, 3, 0.9f, false},
    {1.06f, 1.39f, 2, 0.94f, 3, 0.87f, true},
    {1.06f, 1.39f, 2, 0.94f, 3, 0.87f, true},
    {1.06f, 1.39f, 2, 0.94f, 3, 0.87f, true},
    {1.06f, 1.39f, 2, 0.94f, 3, 0.87f, true},
    {1.06f, 1.85f, 3, 0.91f, 4, 0.86f, true},
    {1.06f, 1.85f, 3, 0.91f, 4, 0.86f, true},
    {1.06f, 1.85f, 3, 0.91f, 4, 0.86f, true},
    {1.06f, 1.85f, 3, 0.91f, 4, 0.86f, true},
};

// The attic R the hourly attic model takes in a cool hour: the plain value of
// a reflective or non-reflective attic. Barrier codes 3 and 6 have a barrier,
// 4 and 5 none; any other code goes by what the zone requires.
float coolHourAtticR(RunState& g, const UvalrWork& w) {
    const float S35 = strategyRow(g, row::RadiantBarrierCode);
    const bool reflective = S35 == 3 || S35 == 6 || (w.cec(g, 10) == 1 && S35 != 4 && S35 != 5);
    return reflective ? 6.5f : 1.9f;
}

}  // namespace

void uvalrRoof(RunState& g, UvalrWork& w) {
    float& S32 = strategyRow(g, row::RoofCode);
    // A live code without a construction sets no roof values: the scheme's own stay.
    const float code = S32;
    if (code > -1 && !(code == std::floor(code) && code <= 11)) {
        DBG_ERROR(g, "UVALR: roof code without a construction, the stored roof values are kept");
        DBG_FLOAT(g, "Strategy(32,)", S32);
    }

    // 1. A user's roof keeps its own values.
    const UserRoof user(g, S32, w.s);

    if (w.s == 1 || w.s == 2) uvalrMassCeiling(g);  // 2

    // 3. Slope.
    if (std::fabs(code) <= 3) g.rSlope = 0;
    if (code > 3 && g.rSlope <= 0) {
        g.rSlope = 40;
        if (std::fabs(g.slat) < 45) g.rSlope = std::fabs(g.slat) - 5;
        if (std::fabs(g.slat) < 15) g.rSlope = 10;
    }

    // 4. Surface: the zone's flat-roof or sloped-roof reflectance and emittance.
    g.absorb(10) = 1 - w.cec(g, 25);
    g.Remitt = w.cec(g, 26);
    if (g.rSlope > 9.5f) {
        g.absorb(10) = 1 - w.cec(g, 27);
        g.Remitt = w.cec(g, 28);
    }

    // 5. Attic air space.
    g.AtticR = w.RBReqd ? 6.5f : 1.9f;
    const float S35 = strategyRow(g, row::RadiantBarrierCode);
    if (S35 == 1 || S35 == 2) g.AtticR = 0;
    if (S35 == 3 || S35 == 6) g.AtticR = 6.5f;
    if (S35 == 4 || S35 == 5) g.AtticR = 1.9f;

    g.RframingC = 15.33f;  // 6

    // 7. Construction.
    bool constructed = false;
    float lag = 0, decr = 0;
    if (code == std::floor(code) && code >= -1 && code <= 11) {
        if (S32 == 0) S32 = 1;
        const RoofRow& row = kRoofs[int(std::fabs(code))];
        constructed = true;
        w.RshelCeil = row.RshelCeil;
        g.RshelRoof = row.RshelRoof;
        lag = g.RinsCeil > 33 ? row.lagThick : row.lag;
        decr = g.RinsCeil > 33 ? row.decrThick : row.decr;
        if (!row.attic) {
            g.RcavityC = w.RshelCeil + g.RinsCeil + g.AtticR;
            g.RframingC = w.RshelCeil + g.AtticR + 15.33f;
            g.Uval(10) = 0.9f / g.RcavityC + 0.1f / g.RframingC;
        } else {
            g.RcavityC = w.RshelCeil + g.RinsCeil;
            g.RframingC = w.RshelCeil + 15.33f;
            // The hourly attic model rewrites this every hour (codes 4-9);
            // the conductance of the building is taken from it before the
            // first hour, and codes 10 and 11 keep it all year. So the roof
            // starts from its own construction, as the model takes it in a
            // cool hour, never from what the scheme file held: a first run
            // then gives what a rerun gives.
            const float atticR = coolHourAtticR(g, w);
            g.Uval(10) = 0.9f / (g.RcavityC + atticR + g.RshelRoof) + 0.1f / (g.RframingC + atticR + g.RshelRoof);
        }
        if (std::fabs(code) <= 1) {
            g.Area(10) = 0;
            g.percnt(10) = 0;
            g.absorb(10) = 0;
            g.Remitt = 0;
        }
    }

    // 8. Wrap-up. A roof fixed by the user keeps its stored lag and decrement.
    if (constructed) {
        g.Tmlag(10) = lag;
        g.Decr(10) = decr;
    }
    user.putBack(g);
    if (g.RinsCeil > 0) g.Rval(10) = g.RinsCeil;
    g.RinsCeil = g.Rval(10);
    if (S32 <= -1) {
        DBG_PRINT(g, "strategy(32,) non-std");
        if (S32 == -1) g.Area(10) = 0;
    }
    DBG_FLOAT(g, "roof code Strategy(32,)", S32);
    DBG_FLOAT(g, "RcavityC", g.RcavityC);
    DBG_FLOAT(g, "RframingC", g.RframingC);
    DBG_FLOAT(g, "RshelRoof", g.RshelRoof);
    DBG_FLOAT(g, "Uval(10)", g.Uval(10));
}

}  // namespace znk
