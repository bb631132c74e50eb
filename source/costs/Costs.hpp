#pragma once
#include "state/RunState.hpp"

namespace znk {

// Said of a real the user wrote without its decimal point in the formatted
// form, which reads it with implied decimals.
inline constexpr const char* kImpliedDecimals =
    "a real: the formatted form reads a number written without a decimal point with implied decimals";

void PVCALC(RunState& g);    // photovoltaic output
void SDHWCALC(RunState& g);  // solar water heating
void COST(RunState& g);      // energy costs under the rate schedules
void CALBEP(RunState& g);    // building energy performance figures
void CALPOLL(RunState& g);   // emissions

}  // namespace znk
