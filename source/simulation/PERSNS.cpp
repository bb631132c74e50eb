// Stand-in: the people gains come with their own work; until then the people item stays as it is.
#include "simulation/PERSNS.hpp"

namespace znk {

void PERSNS(RunState&, int&, int&) {}

} // namespace znk
