// Stand-in: the daily schedules come with their own work; until then today's schedules keep what they hold.
#include "simulation/SCHEDS.hpp"

namespace znk {

void SCHEDS(RunState&, int&) {}

} // namespace znk
