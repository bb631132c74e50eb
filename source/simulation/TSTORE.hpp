#pragma once
#include "state/RunState.hpp"

namespace znk {

// Thermal balance of the hour: indoor temperature, loads met, comfort hours.
void TSTORE(RunState& g, int& month, int& ihour, int& iday, int& nonconv);

} // namespace znk
