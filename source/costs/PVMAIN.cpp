/*
 * Simulates a photovoltaic array hour by hour and returns each hour's output. The caller's weather
 * hours are copied into RunState. The array geometry and site go into the pvParams record, and
 * READDATA fills that record's module and inverter slots. SETSTATS then copies the record into
 * PAR, so it has to run after READDATA. For each hour, GETWEATH works out the irradiance on the
 * tilted plane, SETINPUT loads XIN, and TYPE194's OUT(3) becomes that hour's pvHourly.
 */
#include "costs/PVMAIN.hpp"

#include <algorithm>

#include "costs/PVREADDATA.hpp"
#include "costs/PVTYPE194.hpp"
#include "costs/PVWEATHER.hpp"
#include "io/DBG_FUNC.hpp"

namespace znk {
namespace {

// The driver's irradiances are W/sq m; the plane-of-array routine takes
// energy over the hour in kJ/sq m, the unit of the extraterrestrial radiation
// its anisotropy index divides by.
constexpr double kJPerWh = 3.6;

}  // namespace

void SETSTATS(RunState& g) {
    g.pvArraysAllocated = true;
    // Setting PAR(1) to 2 sends TYPE194 down its inverter branch, which reads PAR(28..31).
    g.PAR(1) = 2;
    // PAR(11) and PAR(12) take NS and NP, which PVMAIN stored just before READDATA ran.
    for (int k = 2; k <= 32; ++k) g.PAR(k) = g.pvParams(k);
    g.state = 0;
    g.deriv = 0;
    g.info.fill(0);
    g.ctrl = 0;
}

void SETINPUT(RunState& g, int t, double GT, double Gb, double Gd, double Gg, double theta, double thetaZ) {
    g.time = t;
    g.XIN(1) = GT;
    g.XIN(2) = g.pvTamb(t);
    g.XIN(3) = 0;
    g.XIN(4) = g.pvParams(33);
    g.XIN(5) = Gb;
    g.XIN(6) = Gd;
    g.XIN(7) = Gg;
    g.XIN(8) = theta;
    g.XIN(9) = thetaZ;
    g.XIN(10) = g.pvWind(t);
}

void PVMAIN(RunState& g, int& invRow, int& pvRow, double& slope, double& azimuth, int& NS, int& NP, int& TimeStart,
            int& TimeEnd, double& latitude, double& longitude, int& tmzone, int& timeFlag, const PvYear& beam,
            const PvYear& horiz, const PvYear& tAmb, const PvYear& wndSpd, const PvText& invLktPath,
            const PvText& pvLktPath, PvYear& pvHourly, double& areaPanel, const PvText& locLKTcnvrt, int& status,
            PvText& text) {
    DBG_IN(g, "PVMAIN");
    g.pvErr = 0;
    g.pvErrMsg = "";

    // 1-3. The array, the site and the weather of the hours run.
    if (azimuth > 180) azimuth = azimuth - 360;
    // If the azimuth is above 180, the line above subtracts 360 and writes the result back to the
    // caller, so 270 becomes -90.
    g.invLktPath = invLktPath;
    g.pvLktPath = pvLktPath;
    // Only hours inside 1..8760 are copied and run, so a TimeEnd of 9000 stops at 8760.
    const int first = std::max(TimeStart, 1), last = std::min(TimeEnd, 8760);
    for (int t = first; t <= last; ++t) {
        g.pvBeam(t) = beam(t);
        g.pvHoriz(t) = horiz(t);
        g.pvTamb(t) = tAmb(t);
        g.pvWind(t) = wndSpd(t);
    }
    g.pvParams(11) = NS;
    g.pvParams(12) = NP;
    g.pvParams(35) = TimeStart;
    g.pvParams(36) = TimeEnd;
    g.pvParams(41) = tmzone;
    g.pvParams(32) = 1;
    // Slot 38 scales each hour's wind speed before TYPE194 reads it.
    g.pvParams(37) = 0.88f;
    g.pvParams(38) = 0.51f;
    g.pvParams(33) = slope;
    g.pvParams(34) = azimuth;
    g.pvParams(39) = latitude;
    g.pvParams(40) = longitude;
    DBG_INT(g, "invRow", invRow);
    DBG_INT(g, "pvRow", pvRow);
    DBG_DOUBLE(g, "slope", slope);
    DBG_DOUBLE(g, "azimuth", azimuth);

    // 4. Module and inverter data.
    READDATA(g, locLKTcnvrt, invRow, pvRow);

    // 5. The hours.
    if (g.pvErr != -1) {
        // If READDATA failed, pvErr is -1, no hour runs, and pvHourly and areaPanel keep the
        // caller's values.
        SETSTATS(g);
        PlaneSun sun;
        for (int t = first; t <= last; ++t) {
            double GT = 0, Gb = 0, Gd = 0, Gg = 0, theta = 0, thetaZ = 0, S = 0;
            // The 3.6 factor turns an hour's mean W/sq m into kJ/sq m over the hour; for example,
            // 500 becomes 1800. The results are divided back below.
            GETWEATH(g, sun, g.pvBeam(t) * kJPerWh, g.pvHoriz(t) * kJPerWh, latitude, longitude, tmzone, timeFlag,
                     slope, azimuth, PVSUNHOUR(g, t), g.rhoGround(t), GT, Gb, Gd, Gg, theta, thetaZ, S);
            // The scaled speed is written back into pvWind(t), because SETINPUT reads XIN(10) from
            // there.
            g.pvWind(t) = g.pvWind(t) * g.pvParams(38);
            SETINPUT(g, t, GT / kJPerWh, Gb / kJPerWh, Gd / kJPerWh, Gg / kJPerWh, theta, thetaZ);
            // The first hour that TYPE194 does not report as 1 ends the loop, and the hours
            // already run keep their pvHourly values.
            if (TYPE194(g, g.time, g.XIN, g.OUT, g.state, g.deriv, g.PAR, g.info, g.ctrl) != 1) break;
            pvHourly(t) = g.OUT(3);
        }
        areaPanel = g.PAR(16);
    }

    // 6-7.
    text = g.pvErrMsg;
    status = g.pvErr;
    g.pvArraysAllocated = false;
    if (g.pvErr == -1) DBG_PRINT(g, g.pvErrMsg.view());
    DBG_OUT(g, "PVMAIN");
}

}  // namespace znk
