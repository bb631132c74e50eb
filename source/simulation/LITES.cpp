// Stand-in: the lighting gains come with their own work; until then the lights add nothing to the hour.
#include "simulation/LITES.hpp"

namespace znk {

void LITES(RunState&, int&, int&) {}

} // namespace znk
