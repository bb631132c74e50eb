// Stand-in: the window gains come with their own work; until then the windows add nothing to the hour.
#include "simulation/GLAZED.hpp"

namespace znk {

void GLAZED(RunState&, int&, int&) {}

} // namespace znk
