// Stand-in: until it is built with its own part of the subsystem, the solar water model adds nothing.
#include "costs/Costs.hpp"

namespace znk {

void SDHWCALC(RunState&) {}

} // namespace znk
