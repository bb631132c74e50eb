// Stand-in: the design-load routines come with the opaque-conduction and
// infiltration work; until then the design heat loss is left as it stands and
// no balance point is found.
#include "simulation/ASHRAE.hpp"

namespace znk {

void ASHRAE(RunState&) {}
void BPTEMP(RunState& g) { g.Final = 999.9f; }

} // namespace znk
