/*
 * Computes the winter design heat loss, surface by surface, as temperature difference times U
 * times area, and sums it into ASLOSS. Basement surfaces are taken against zone ground
 * temperatures, and infiltration is added. The cooling gain total gets people and latent
 * additions. BPTEMP separately finds the balance point from hourly Heat(17) sign changes.
 */
#include "simulation/ASHRAE.hpp"

#include <algorithm>
#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "simulation/INFILT.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// Basement ground temperatures (F) by climate zone: the wall band 2-6 ft below
// grade, and the deep wall and floor.
constexpr float kBsmtGround[16][2] = {
    {51.4f, 53.9f}, {51.4f, 57.5f}, {54.0f, 57.7f}, {53.9f, 59.1f}, {54.7f, 57.9f}, {58.0f, 61.6f},
    {59.0f, 62.6f}, {58.7f, 63.0f}, {59.0f, 63.8f}, {57.4f, 63.8f}, {52.2f, 61.0f}, {52.3f, 59.7f},
    {54.5f, 64.0f}, {51.0f, 61.5f}, {63.8f, 73.6f}, {41.6f, 50.5f},
};

// Band 1 is the shallow wall band and band 2 the deep wall and floor. A zone outside 1-16 is
// clamped to the nearer end and traced.
float bsmtGround(RunState& g, int band) {
    int z = g.ceczone;
    if (z < 1 || z > 16) {
        DBG_INT(g, "ASHRAE: no basement ground temperature for zone", z);
        z = z < 1 ? 1 : 16;
    }
    return kBsmtGround[z - 1][band - 1];
}

}  // namespace

void ASHRAE(RunState& g) {
    DBG_IN(g, "ASHRAE");
    // Here ASLOSS is zeroed and the HeatLoss entries are left as they were.
    if (!isFullYear(g) || g.nflag(flag::DesignLoadSwitch)) {
        DBG_TRACE(g, "None of these values valid for 12-Day Calc");
        g.ASLOSS = 0;
        DBG_OUT(g, "ASHRAE");
        return;
    }
    // With desmin 30 and COMLOW 68, dt is -38, so the losses come out negative.
    const float dt = g.desmin - g.COMLOW;
    g.ASLOSS = 0;
    for (int i = 1; i <= 10; ++i) {
        g.HeatLoss(i) = dt * g.Uval(i) * g.Area(i);
        g.ASLOSS += g.HeatLoss(i);
    }
    const float floor = std::fabs(g.Strategy(row::FloorCode, g.idnum1));
    // Floor codes below 10, and 16, take surfaces 11 and 12. Every other code takes the basement
    // surfaces 13-17.
    if (floor < 10 || floor == 16) {
        for (int i : {11, 12}) {
            g.HeatLoss(i) = dt * g.Uval(i) * g.Area(i);
            g.ASLOSS += g.HeatLoss(i);
        }
    } else {
        const float shallow = bsmtGround(g, 1), deep = bsmtGround(g, 2);
        g.HeatLoss(17) = (deep - g.COMLOW) * g.Uval(17) * g.Area(17);
        g.HeatLoss(13) = dt * g.Uval(13) * g.Area(13);
        g.HeatLoss(14) = dt * g.Uval(14) * g.Area(14);
        g.HeatLoss(15) = (shallow - g.COMLOW) * g.Uval(15) * g.Area(15);
        g.HeatLoss(16) = (g.desmin - deep) * g.Uval(16) * g.Area(16);
        for (int i : {17, 13, 14, 15, 16}) g.ASLOSS += g.HeatLoss(i);
        // HeatLoss(18) is a subtotal of 13-16 and is not added to ASLOSS again.
        g.HeatLoss(18) = g.HeatLoss(13) + g.HeatLoss(14) + g.HeatLoss(15) + g.HeatLoss(16);
    }

    // Winter design infiltration: 15 mph of wind and the design temperature difference.
    const float volumeAG = g.VolumeAG > 0 ? g.VolumeAG : 0.0f;
    // With fixed air changes, AirChgW keeps its stored value.
    if (!g.nflag(flag::FixedAirChanges)) {
        if (!isSmallBuilding(g)) {
            g.AirChgW = winterDesignAirChanges(g);
        } else {
            float ext = 0;
            for (int k = 1; k <= 11; ++k) ext += g.Area(k);
            // For 1000 sq ft of exterior area, cfm is about 67.3. With 8000 cu ft above grade,
            // that gives 0.25 * 67.3 * 60 / 8000, about 0.126 air changes.
            const float cfm = 0.0448f * ext * 0.10016f * 15;
            g.AirChgW = volumeAG > 0 ? 0.25f * cfm * 60 / volumeAG : 0.0f;
        }
        if (volumeAG == 0) DBG_TRACE(g, "ASHRAE: no volume above grade, no design infiltration");
    }
    // 0.241 and 0.075 are the specific heat and density of air. A volume of zero or below gives no
    // infiltration loss.
    g.HeatLoss(19) = dt * volumeAG * g.AirChgW * 0.241f * 0.075f;
    g.ASLOSS += g.HeatLoss(19);
    g.HeatLoss(27) = g.ASLOSS;
    DBG_FLOAT(g, "ASLOSS", g.ASLOSS);
    DBG_FLOAT(g, "AirChgW", g.AirChgW);

    const float sweat = g.PBTUHL * g.people;
    const float humid = g.HeatGain(20) * g.LATENT / 100;
    g.HeatGain(27) = g.HeatGain(27) + sweat + humid;
    const float cooling = std::fabs(g.Strategy(row::CoolingCode, g.idnum1));
    // A cooling code of magnitude 1 or below, or 6, zeroes the cooling gains.
    if (cooling <= 1 || cooling == 6) {
        g.HeatGain(25) = 0;
        g.HeatGain(27) = 0;
    }
    DBG_OUT(g, "ASHRAE");
}

void BPTEMP(RunState& g) {
    // 999.9 remains when the weather is measured or no hour crosses zero.
    g.Final = 999.9f;
    if (!isMeasuredWeather(g)) {
        for (int m = 1; m <= 12; ++m) {
            for (int j = 1; j <= 24; ++j) {
                const int next = j == 24 ? 1 : j + 1;
                const float a = g.Heat(17, j, m), b = g.Heat(17, next, m);
                // Hour 24 pairs with hour 1 of the same month. A product of zero counts as a
                // crossing.
                if (a * b > 0) continue;
                float bp = g.oatemp(j, m);
                const float d = std::fabs(a - b);
                // Linear interpolation: with a = -2, b = 6, and outdoor temperatures 50 then 54,
                // bp = 50 + (-2/8)(50 - 54) = 51.
                if (d >= 0.001f) bp = g.oatemp(j, m) + (a / d) * (g.oatemp(j, m) - g.oatemp(next, m));
                // The lowest crossing over all months is kept.
                if (bp < g.Final) g.Final = bp;
            }
        }
    }
    DBG_FLOAT(g, "Final Balance Point in BPTEMP", g.Final);
}

}  // namespace znk
