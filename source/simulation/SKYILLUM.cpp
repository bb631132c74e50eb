/*
 * Applies the lumen method to one skylight line: the sum of the three illuminances times the
 * line's quantity, its opening area, a coefficient of utilization and a net transmittance. The net
 * transmittance is the skylight's Trans times a light-well efficiency, looked up by well cavity
 * ratio and WALLREFL, and is scaled by TRANSDL when that is above 0. The coefficient of
 * utilization comes from one of three tables chosen by WALLREFL, with its row set by the zone's
 * room cavity ratio.
 */
#include "simulation/SKYILLUM.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"

namespace znk {

namespace {

using Table = std::array<std::array<float, 3>, 11>;  // [cavity ratio row][column]

// Light-well efficiency by well cavity ratio; columns by wall reflectance 70+, 50-69, below 50.
constexpr Table kWellEff{{{1.00f, 1.00f, 1.00f},
                          {0.90f, 0.84f, 0.79f},
                          {0.80f, 0.70f, 0.62f},
                          {0.71f, 0.59f, 0.51f},
                          {0.64f, 0.50f, 0.40f},
                          {0.58f, 0.41f, 0.32f},
                          {0.53f, 0.35f, 0.25f},
                          {0.48f, 0.29f, 0.20f},
                          {0.42f, 0.24f, 0.16f},
                          {0.38f, 0.20f, 0.13f},
                          {0.33f, 0.16f, 0.10f}}};

// Coefficients of utilization by room cavity ratio, one table per wall-reflectance band.
constexpr Table kSkyCU1{{{1.19f, 1.19f, 1.19f},
                         {1.05f, 1.00f, 0.97f},
                         {0.93f, 0.86f, 0.81f},
                         {0.83f, 0.76f, 0.70f},
                         {0.75f, 0.67f, 0.60f},
                         {0.67f, 0.59f, 0.53f},
                         {0.62f, 0.53f, 0.47f},
                         {0.57f, 0.49f, 0.43f},
                         {0.54f, 0.47f, 0.41f},
                         {0.53f, 0.46f, 0.41f},
                         {0.52f, 0.45f, 0.40f}}};
constexpr Table kSkyCU2{{{1.11f, 1.11f, 1.11f},
                         {0.98f, 0.95f, 0.92f},
                         {0.87f, 0.83f, 0.78f},
                         {0.79f, 0.73f, 0.68f},
                         {0.71f, 0.64f, 0.59f},
                         {0.64f, 0.57f, 0.53f},
                         {0.59f, 0.52f, 0.47f},
                         {0.55f, 0.48f, 0.43f},
                         {0.52f, 0.46f, 0.41f},
                         {0.51f, 0.45f, 0.40f},
                         {0.50f, 0.44f, 0.40f}}};
constexpr Table kSkyCU3{{{1.04f, 1.04f, 1.04f},
                         {0.92f, 0.90f, 0.88f},
                         {0.83f, 0.79f, 0.76f},
                         {0.75f, 0.70f, 0.66f},
                         {0.68f, 0.62f, 0.58f},
                         {0.61f, 0.58f, 0.51f},
                         {0.57f, 0.51f, 0.46f},
                         {0.53f, 0.47f, 0.43f},
                         {0.51f, 0.45f, 0.41f},
                         {0.50f, 0.44f, 0.40f},
                         {0.49f, 0.44f, 0.40f}}};

}  // namespace

void SKYILLUM(RunState& g, float euw, float ekw, float egw, float /*skyc*/, float& ETOTWP, float& DaylitArea, int next,
              float /*alt*/) {
    ETOTWP = 0;
    if (next < 1 || next > 25) {
        DBG_ERROR(g, "SKYILLUM line outside 1-25: " + std::to_string(next));
        return;
    }
    const float w = g.width(next);
    const float l = g.head(next) - g.sill(next);
    // The floor-to-floor height less the floor-to-ceiling height is taken as the depth of the
    // light well.
    const float depth = g.FLtoFL - g.FLtoCE;
    const float refl = g.WALLREFL;

    if (l > 0 && w > 0) {
        const float tSky = g.Trans(next);
        const float x = depth * (l + w) / (2.0f * l * w);
        // A 4 by 4 ft skylight in a 2 ft well gives x = 2 x 8 / 32 = 0.5 and row INT(4.0) = 4;
        // with WALLREFL 60 that is column 1 and an efficiency of 0.59.
        int wellRow = fortran::INT(5.0f * x + 1.5f);
        if (wellRow < 1 || wellRow > 11) {
            DBG_TRACE(g, "SKYILLUM light-well row held within the table: " + std::to_string(wellRow));
            wellRow = std::clamp(wellRow, 1, 11);
        }
        const int wellCol = refl >= 70 ? 0 : (refl >= 50 ? 1 : 2);
        const float eff = kWellEff[std::size_t(wellRow - 1)][std::size_t(wellCol)];
        float tNet = tSky * eff;
        // TRANSDL is a percent: 25 cuts tNet to a quarter, while 0 or less leaves it unscaled.
        if (g.TRANSDL > 0) tNet = tSky * eff * g.TRANSDL / 100.0f;

        float ratio = 99;
        // With no zone length or width, the ratio of 99 falls to the last row. FLtoCE 10.5 in a 40
        // by 20 zone gives 5 x 8 x 60 / 800 = 3, so the row is INT(3.5) + 1 = 4.
        if (g.LENGTHSLZ * g.WIDTHSLZ > 0)
            ratio = 5.0f * (g.FLtoCE - 2.5f) * (g.LENGTHSLZ + g.WIDTHSLZ) / (g.LENGTHSLZ * g.WIDTHSLZ);
        const int cuRow = std::clamp(fortran::INT(ratio + 0.5f), 0, 10) + 1;
        // The table and the column use different reflectance bands: WALLREFL 60 picks kSkyCU2 and
        // column 0, so row 4 gives 0.79.
        const Table& cu = refl >= 65 ? kSkyCU1 : (refl > 35 ? kSkyCU2 : kSkyCU3);
        const int cuCol = refl >= 40 ? 0 : (refl > 20 ? 1 : 2);
        const float coeff = cu[std::size_t(cuRow - 1)][std::size_t(cuCol)];

        // Illuminances summing to 1600 on one 16 sq ft skylight with Trans 1, TRANSDL 100 and the
        // values above give 1600 x 16 x 0.79 x 0.59, about 11932.
        ETOTWP = (euw + ekw + egw) * g.QTY(next) * (l * w) * coeff * tNet;
    } else {
        DBG_TRACE(g, "SKYILLUM line " + std::to_string(next) + " has no opening: no daylight");
    }
    if (g.SKYFLOOR > 0 && g.INTZONEX > 0) DaylitArea = std::min(g.SKYFLOOR, g.INTZONEX);
}

}  // namespace znk
