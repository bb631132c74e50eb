// Stand-in: infiltration comes with its own work; until then the air item stays as it is.
#include "simulation/INFILT.hpp"

namespace znk {

void INFILT(RunState&, int&, int&) {}

} // namespace znk
