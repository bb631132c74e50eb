// Stand-in: until it is built with its own part of the subsystem, the photovoltaic model adds no output.
#include "costs/Costs.hpp"

namespace znk {

void PVCALC(RunState&) {}

} // namespace znk
