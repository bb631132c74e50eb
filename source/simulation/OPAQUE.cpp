// Stand-in: opaque conduction comes with its own work; until then walls, roof and floor add nothing to the hour.
#include "simulation/OPAQUE.hpp"

namespace znk {

void OPAQUE(RunState&, int&, int&) {}

} // namespace znk
