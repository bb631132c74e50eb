#include "revision/UVALC.hpp"

#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/MTTYPE.hpp"
#include "revision/UVALR_common.hpp"
#include "revision/UVALC_work.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// A wall construction: the code-table row of its U-factor, time lag,
// decrement, the uninsulated U existing buildings move toward, and what the
// uninsulated level (insulation code 1) gives.
struct WallRow {
    float code;
    int cecRow;
    float lag, decr, refU;
    float u1, lag1, decr1;
};

constexpr WallRow kWalls[] = {
    {21, 36, 2, 0.9f, 1.18f, 1.18f, 1, 0.95f},   {22, 37, 3, 0.86f, 0.458f, 0.458f, 1, 0.95f},
    {23, 33, 8, 0.18f, 0.56f, 0.56f, 8, 0.16f},  {25, 38, 13, 0.05f, 0.86f, 0.86f, 13, 0.05f},
    {27, 2, 3, 0.88f, 0.356f, 0.356f, 3, 0.88f}, {28, 2, 1, 0.98f, 0.63f, 0.63f, 1, 0.98f},
};

// The older wall codes by magnitude.
float mappedWallCode(float code) {
    const float m = std::fabs(code);
    if (m == 1) return 21;
    if (m == 8) return 22;
    if (m == 3 || m == 6) return 23;
    if (m == 7 || m == 12) return 25;
    if (m == 9 || m == 10 || m == 14) return 27;
    if (m == 11) return 28;
    return code;
}

void walls(RunState& g, const UvalcWork& w) {
    float& S31 = w.row(g, row::WallCode);
    if (S31 > -21 && S31 < 21) {
        DBG_ERROR(g, "ERROR in WALLS Strategy(31=.lt.21.");
        S31 = mappedWallCode(S31);
    }
    const float code = S31;
    // Codes 24 and 26 are the user's own walls; they, 0 and any other code
    // without a construction leave the wall values as the scheme holds them.
    if (code > -1 && code != 24 && code != 26 &&
        !(code == 21 || code == 22 || code == 23 || code == 25 || code == 27 || code == 28)) {
        DBG_ERROR(g, "UVALC: wall code without a construction, the stored wall values are kept");
        DBG_FLOAT(g, "Strategy(31,)", S31);
    }
    const float S30 = w.row(g, row::InsulationCode);
    for (const WallRow& r : kWalls) {
        if (code != r.code) continue;
        // An existing scheme 2 is moved from each code U toward the uninsulated U.
        auto existing = [&] {
            if (w.s != 2) return;
            const float DeltaUval = r.refU - g.Uval(6);
            if (w.YearBuilt > 1978 && w.YearBuilt < 1992) g.Uval(6) = g.Uval(6) + DeltaUval / 2;
            else if (w.YearBuilt >= 1992 && w.YearBuilt < 2013) g.Uval(6) = g.Uval(6) + DeltaUval / 3;
        };
        const float codeU = w.nr(g, r.cecRow);
        g.Uval(6) = codeU;
        g.Tmlag(6) = r.lag;
        g.Decr(6) = r.decr;
        existing();
        const bool light = r.code == 28;
        if (S30 == 1 || (light && (S30 == 2 || S30 == 3))) {
            g.Uval(6) = r.u1;
            g.Tmlag(6) = r.lag1;
            g.Decr(6) = r.decr1;
        } else if (S30 == 6) {
            g.Uval(6) = codeU / 1.5f;
            g.Tmlag(6) = light ? r.lag / 1.2f : r.lag * 1.2f;
            g.Decr(6) = r.decr / 1.2f;
            existing();
        } else if (S30 == 7) {
            g.Uval(6) = codeU * 0.5f;
            g.Tmlag(6) = light ? r.lag / 1.4f : r.lag * 1.4f;
            g.Decr(6) = r.decr / 1.4f;
            existing();
        }
    }
    if (code > 0) {
        for (int k = 7; k <= 9; ++k) {
            g.Uval(k) = g.Uval(6);
            g.Tmlag(k) = g.Tmlag(6);
            g.Decr(k) = g.Decr(6);
            g.absorb(k) = g.absorb(6);
        }
    }
    DBG_FLOAT(g, "wall code Strategy(31,)", S31);
    DBG_FLOAT(g, "Uval(6)", g.Uval(6));
    DBG_FLOAT(g, "Tmlag(6)", g.Tmlag(6));
    DBG_FLOAT(g, "Decr(6)", g.Decr(6));
}

// A roof construction: code-table row, decrement, the lag-3 decrement of a
// well-insulated roof, the existing-building U and when it applies, and the
// uninsulated U.
struct RoofRow {
    float code;
    int cecRow;
    float decr, decrThick;
    float existingU;
    float u1;
};

constexpr RoofRow kRoofs[] = {
    {2, 1, 0.94f, 0.88f, 0, 0.297f},
    {3, 1, 0.96f, 0.9f, 0.081f, 0.287f},
    {10, 35, 0.94f, 0.88f, 0.083f, 0.325f},
    {11, 35, 0.96f, 0.9f, 0.083f, 0.325f},
};

void roof(RunState& g, const UvalcWork& w) {
    float& S32 = w.row(g, row::RoofCode);
    // -1 names no roof, as 0 and 1 do, and is stored as 1 below: the roof
    // values the scheme holds are no user's roof to keep, or the next run,
    // reading the 1, would build another roof.
    const UserRoof user(g, std::fabs(S32) <= 1 ? 1.0f : S32, w.s);

    if (w.s == 1 || w.s == 2) {
        storeyPlanElement(g, 3, g.floors, "DRYWALL", 0.625f);  // the ceiling of every storey
    }
    g.rSlope = 0;

    // A live code without a construction sets no roof values: the scheme's own stay.
    float code = S32;
    if (std::fabs(code) > 1 && code > -1 && !(code == 2 || code == 3 || code == 10 || code == 11)) {
        DBG_ERROR(g, "UVALC: roof code without a construction, the stored roof values are kept");
        DBG_FLOAT(g, "Strategy(32,)", S32);
    }

    const bool codeSurface = code == 2 || code == 10;
    const bool darkSurface = code == 3 || code == 11;
    if (w.s == 1 || (w.s >= 3 && codeSurface)) {
        g.absorb(10) = 1 - w.nr(g, 25);
        g.Remitt = w.nr(g, 26);
    }
    if (w.s >= 3 && darkSurface) {
        g.absorb(10) = 0.9f;
        g.Remitt = 0.75f;
    }
    if (w.s == 2) {
        if (w.YearBuilt < 2006) {
            g.absorb(10) = 0.9f;
            g.Remitt = 0.75f;
            if (S32 == 2) S32 = 3;
            if (S32 == 10) S32 = 11;
            if (code == 2) code = 3;
            if (code == 10) code = 11;
        }
        // A newer scheme 2 keeps the roof surface it holds.
    }

    if (std::fabs(code) > 1) {
        for (const RoofRow& r : kRoofs) {
            if (code != r.code) continue;
            g.Uval(10) = w.nr(g, r.cecRow);
            if (r.code == 3 && w.YearBuilt > 100 && w.YearBuilt < 2013) g.Uval(10) = r.existingU;
            if ((r.code == 10 || r.code == 11) && w.YearBuilt < 2013) g.Uval(10) = r.existingU;
            g.Tmlag(10) = 2;
            g.Decr(10) = r.decr;
            if (g.Uval(10) < 0.03f) {
                g.Tmlag(10) = 3;
                g.Decr(10) = r.decrThick;
            }
            if (w.s == 2 && w.YearBuilt < 2013) {
                g.Strategy(row::InsulationCode, 2) = 4;
                g.Uval(10) = 0.081f;
                g.Tmlag(10) = 2;
                g.Decr(10) = 0.94f;
            }
            const float S30 = w.row(g, row::InsulationCode);
            if (S30 == 1) {
                g.Uval(10) = r.u1;
                g.Tmlag(10) = 1;
                g.Decr(10) = 0.95f;
            } else if (S30 == 6) {
                g.Uval(10) = g.Uval(10) / 1.5f;
                g.Tmlag(10) = float(std::trunc(g.Tmlag(10) * 1.2f));
                g.Decr(10) = g.Decr(10) / 1.2f;
            } else if (S30 == 7) {
                g.Uval(10) = g.Uval(10) * 0.5f;
                g.Tmlag(10) = float(std::trunc(g.Tmlag(10) * 1.4f));
                g.Decr(10) = g.Decr(10) / 1.4f;
            }
        }
    } else {
        S32 = 1;
        g.Uval(10) = 0;
        g.Tmlag(10) = 0;
        g.Decr(10) = 1;
        g.absorb(10) = 0;
        g.Remitt = 0;
    }
    user.putBack(g);
    DBG_FLOAT(g, "roof code Strategy(32,)", S32);
    DBG_FLOAT(g, "Uval(10)", g.Uval(10));
    DBG_FLOAT(g, "Tmlag(10)", g.Tmlag(10));
    DBG_FLOAT(g, "Decr(10)", g.Decr(10));
}

}  // namespace

void UVALC(RunState& g) {
    DBG_IN(g, "UVALC");
    if (g.ntype >= 16 && g.ntype <= 19) {
        DBG_PRINT(g, "ERROR this is Residential but got into UVALC");
        DBG_OUT(g, "UVALC");
        return;
    }
    if (!envelopeTablesReach(g, "UVALC")) {
        DBG_OUT(g, "UVALC");
        return;
    }
    UvalcWork w;
    w.s = g.idnum1;
    w.z = g.ceczone;
    w.YearBuilt = w.row(g, row::YearBuilt);
    if (w.YearBuilt <= 100) w.YearBuilt = 2013;
    if (w.s == 1) w.YearBuilt = 2013;
    DBG_FLOAT(g, "YearBuilt", w.YearBuilt);
    w.row(g, row::RadiantBarrierCode) = 5;
    g.AtticR = 1.9f;
    g.nflag(flag::RadiantBarrier) = false;

    walls(g, w);
    roof(g, w);
    const bool floorSet = uvalcFloors(g, w);
    // An element placed here takes the properties of the material it was
    // given: a slab named concrete must not weigh what the stored wood did.
    // One without size is emptied.
    for (int k : {1, 3}) {
        if (k == 1 ? !floorSet : w.s > 2) continue;
        typeMassElement(g, k);
        emptyMassElementIfVoid(g, k);
    }
    for (int k = 11; k <= 12; ++k) {
        DBG_FLOAT(g, "Uval(k)", g.Uval(k));
        DBG_FLOAT(g, "Tmlag(k)", g.Tmlag(k));
        DBG_FLOAT(g, "Decr(k)", g.Decr(k));
    }
    DBG_OUT(g, "UVALC");
}

}  // namespace znk
