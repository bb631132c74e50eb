#include "expert/EXPERT.hpp"

namespace znk {

// Expert design generation is built with its own subsystem; until then the
// scheme keeps the design the user gave it.
void EXPERT(RunState&) {}

} // namespace znk
