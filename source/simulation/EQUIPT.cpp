// Stand-in: the equipment and appliance gains come with their own work; until then they add nothing and use no fuel.
#include "simulation/EQUIPT.hpp"

namespace znk {

void EQUIPT(RunState&, int&, int&) {}

} // namespace znk
