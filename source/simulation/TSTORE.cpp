// Stand-in: the thermal balance comes with its own work; until then the indoor temperature stays where the driver set it, no load is met and the model never fails.
#include "simulation/TSTORE.hpp"

namespace znk {

void TSTORE(RunState&, int&, int&, int&, int&) {}

} // namespace znk
