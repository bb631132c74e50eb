#pragma once
#include "state/RunState.hpp"

namespace znk {

// Thermal balance of the hour: indoor temperature, loads met, comfort hours.
void TSTORE(RunState& g, int& month, int& ihour, int& iday, int& nonconv);

// Comfort allowance (F) of an air speed (ft/min) in the occupied zone.
float AIRSPEED_ALLOWANCE(float v);
// Outdoor wet bulb (F) from dry bulb and dew point on the chord of the
// saturation curve; false when the table cannot give one.
bool WETBULB(RunState& g, float DB, float DPt, float& WB);

}  // namespace znk
