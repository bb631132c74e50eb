#include "revision/REVISION.hpp"

namespace znk {

// The design-record gateway is built with the scheme revision; until then a
// run leaves the record and the working values as the project files gave them.
void REVISION(RunState&, int) {}

} // namespace znk
