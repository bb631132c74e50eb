#pragma once
// Solar water heating of the scheme: sizing and set-up of the system, the
// year's hourly model, and its results in the hour-by-month tables and the
// scheme's summary column. SDHWCALC itself is declared in costs/Costs.hpp.
#include "costs/SDHWMAIN.hpp"

namespace znk {

// Applies the defaults, sizes the collectors, chooses the auxiliary
// arrangement (writing them back to the solar block) and forms the model's
// parameters. False when the scheme has no water heater (the model does not
// run and the savings rows are 0).
bool SDHWSETUP(RunState& g, SdhwSystem& sys);

}  // namespace znk
