#pragma once
#include "state/RunState.hpp"

namespace znk {

void PVCALC(RunState& g);    // photovoltaic output
void SDHWCALC(RunState& g);  // solar water heating
void COST(RunState& g);      // energy costs under the rate schedules
void CALBEP(RunState& g);    // building energy performance figures
void CALPOLL(RunState& g);   // emissions

}  // namespace znk
