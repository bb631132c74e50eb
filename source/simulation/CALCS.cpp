#include "simulation/Simulation.hpp"

namespace znk {

// The hourly simulation is built with its own subsystem; until then a run
// computes nothing and leaves the stored results as they were.
void CALCS(RunState&) {}

} // namespace znk
