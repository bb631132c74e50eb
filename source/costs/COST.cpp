#include "costs/Costs.hpp"

namespace znk {

// Costs, emissions and the renewable systems are built with their own
// subsystem; until then they add nothing to the results.
void PVCALC(RunState&) {}
void SDHWCALC(RunState&) {}
void COST(RunState&) {}

} // namespace znk
