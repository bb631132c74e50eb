/*
 * Computes the hour's lighting gain: the scheduled connected load, less what daylight saves in
 * each daylit side zone and the skylit core, floored at zero. LITES checks the hour and month,
 * fills Heat(13,ihour,month), and on the two trace hours logs inputs and result.
 */
#include "simulation/LITES.hpp"

#include <algorithm>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/GainsTrace.hpp"

namespace znk {

namespace {
constexpr float kBtuPerW = 3.412f;
constexpr const char* kFc[5] = {"fcavg(1)", "fcavg(2)", "fcavg(3)", "fcavg(4)", "fcavg(5)"};

// Share of the design illuminance daylight provides, 0-1; none without a design
// level.
float dimming(float fc, float design) { return design > 0 ? std::min(fc / design, 1.0f) : 0.0f; }

// Lights of the hour less what daylight makes unnecessary.
void lighting(RunState& g, int month, int ihour) {
    const float sched = g.Sched(1, ihour);
    float& heat = g.Heat(13, ihour, month);
    heat = g.TLLOAD * sched;
    // Without a controlled percentage in (0,100] the full scheduled load stands.
    if (!(g.percentdl > 0 && g.percentdl <= 100)) return;
    // A zone without depth or a design level has nothing to dim.
    if (g.WIDTHDL > 0 && g.dillum > 0) {
        struct Face {
            int fc;
            float length;
            int n1, n2;
        };
        // Faces 1 and 3 take ewdim, 2 and 4 nsdim; each lists its two neighbouring faces.
        const Face faces[4] = {{1, g.ewdim, 2, 4}, {2, g.nsdim, 3, 1}, {3, g.ewdim, 4, 2}, {4, g.nsdim, 1, 3}};
        for (const Face& f : faces) {
            if (g.fcavg(f.fc) <= 0) continue;
            // With fcavg 30 and dillum 50 the share is 0.6; any daylight at or above design gives
            // 1.
            const float d = dimming(g.fcavg(f.fc), g.dillum);
            // With ewdim 100, WIDTHDL 15 and both neighbours daylit, the strip is 1500 - 2 * 112.5
            // = 1275 sq ft.
            float a = f.length * g.WIDTHDL;
            // The corner shared by two daylit zones counts once.
            for (int n : {f.n1, f.n2})
                if (g.fcavg(n) > 0) a -= g.WIDTHDL * g.WIDTHDL * 0.5f;
            heat -= sched * a * g.floors * g.LIGHTS * d * g.percentdl / 100.0f * kBtuPerW;
        }
    }
    if (g.fcavg(5) > 0 && g.INTZONE > 0 && g.SKYFLOOR > 0 && g.dillum > 0) {
        const float d = dimming(g.fcavg(5), g.dillum);
        // The skylit core uses the smaller of SKYFLOOR and INTZONEX, without the floors factor.
        const float a = std::min(g.SKYFLOOR, g.INTZONEX);
        heat -= sched * a * g.LIGHTS * d * g.percentdl / 100.0f * kBtuPerW;
    }
    // The savings together can exceed the load, so the gain is clamped at zero.
    if (heat < 0) heat = 0;
}

void trace(RunState& g, int month, int ihour) {
    DBG_IN(g, "LITES");
    DBG_INT(g, "iwhen", g.iwhen);
    DBG_FLOAT(g, "TLLOAD", g.TLLOAD);
    DBG_FLOAT(g, "Sched(1,ihour)", g.Sched(1, ihour));
    DBG_FLOAT(g, "percentdl", g.percentdl);
    DBG_FLOAT(g, "dillum", g.dillum);
    DBG_FLOAT(g, "WIDTHDL", g.WIDTHDL);
    for (int f = 1; f <= 5; ++f) DBG_FLOAT(g, kFc[f - 1], g.fcavg(f));
    DBG_FLOAT(g, "Heat(13,ihour,month)", g.Heat(13, ihour, month));
    DBG_OUT(g, "LITES");
}
}  // namespace

void LITES(RunState& g, int& month, int& ihour) {
    if (ihour < 1 || ihour > 24 || month < 1 || month > 12) {
        DBG_ERROR(g, "LITES hour or month outside the year: " + std::to_string(month) + " " + std::to_string(ihour));
        return;
    }
    lighting(g, month, ihour);
    if (gainsTraceHour(g)) trace(g, month, ihour);
}

}  // namespace znk
