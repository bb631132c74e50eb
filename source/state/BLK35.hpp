#pragma once
#include "state/Types.hpp"

namespace znk {

// HVAC and ventilation.
struct BLK35 {
    float nhvacs = 3;
    float FACFM = 15;   // outdoor air, cfm
    float AChMAX = 6;   // ventilation fans, air changes per hour
    float ecmotd = 65;  // economizer and ventilation limit, F
    float SETBKU = 60, SETBKN = 65, SETUPU = 85;
    float LATENT = 30;  // % of the sensible outdoor-air load
    float COPAC = 3.1f;
    float COPHT = 0.75f;
    float PBTUHL = 160;      // latent Btu/h per person
    float wCFMhvac = 0.58f;  // fan powers, W per cfm
    float wCFMvent = 0.14f;
    float wCFMiaq = 0.4f;
    float DuctInsul = 0;
    float DuctLeakPct = 6;
    float SLA = 0;
    float AirChgW = 0, AirChgS = 0;
    float SurfaceRatio = 0;
    float HRVpct = 0;
    float KWHRattic = 0;
    // Hour totals of the run.
    float Attic = 0, Ceiling = 0, WH = 0, IAQ = 0, Natural = 0, Evaporative = 0;
    float wCFMceiling = 0;
    float EvapEff = 0;
    float ACH50 = 0;
};

}  // namespace znk
