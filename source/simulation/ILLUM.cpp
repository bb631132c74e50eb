#include "simulation/ILLUM.hpp"

#include <algorithm>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/DAYCOEF.hpp"
#include "simulation/VG.hpp"
#include "simulation/VS.hpp"

namespace znk {

namespace {
constexpr float kWorkPlane = 2.5f;  // ft above the floor
constexpr int kFarPoint = 3;
}  // namespace

void ILLUM(RunState& g, float& euw, float& ekw, float& egw, float& skyc, float& etotwp, float& /*areax*/, int& k,
           float& alt, float& sunlit) {
    etotwp = 0;
    if (k < 1 || k > 25) {
        DBG_ERROR(g, "ILLUM line outside 1-25: " + std::to_string(k));
        return;
    }
    // A daylit zone without depth or length takes no daylight (and the bare
    // window's effective room below would divide by its depth).
    if (g.WIDTHDL <= 0 || g.LENGTHDL <= 0) return;
    const float s = std::max(g.sill(k), kWorkPlane);
    const float A = std::max(g.width(k) * (g.head(k) - s), 0.0f);
    const float T = g.Trans(k);
    const float E = euw + ekw;
    const float R = g.WALLREFL, W = g.WIDTHDL, L = g.LENGTHDL, H = g.FLtoCE;

    float skyPart = 0, groundPart = 0;
    if (g.TRANSDL >= 0 && g.TRANSDL < 100) {
        const float passed = (E + egw) * 0.5f * A * T * g.TRANSDL / 100.0f;
        skyPart = passed * CUS(L, R, W, kFarPoint) * KUS(H, R, W, kFarPoint);
        groundPart = passed * CUG(L, R, W, kFarPoint) * KUG(H, R, W, kFarPoint);
    } else if (g.BLINDANG >= 0 && g.BLINDANG <= 90) {
        skyPart = E * A * T * CSV(L, R, W, kFarPoint) * KSV(H, R, W, kFarPoint) * VS(g, g.BLINDANG, R, alt, kFarPoint);
        groundPart = egw * A * T * CGV(L, R, W, kFarPoint) * KGV(H, R, W, kFarPoint) * VG(g, g.BLINDANG, R, kFarPoint);
    } else {
        // Under an overhang that shades part of the glass the room reads as
        // deeper by the overhang, and longer in proportion.
        float We = W, Le = L;
        if (g.OHANGD(k) > 0 && sunlit != 1.0f) {
            We = W + g.OHANGD(k);
            Le = W >= 7.0f ? L * (We - 5.0f) / (W - 5.0f) : L * We / W;
        }
        skyPart = E * A * T * CS(Le, R, We, kFarPoint, skyc) * KS(H, R, We, kFarPoint, skyc);
        groundPart = egw * A * T * CG(Le, R, We, kFarPoint) * KG(H, R, We, kFarPoint);
    }
    etotwp = skyPart + groundPart;
}

}  // namespace znk
