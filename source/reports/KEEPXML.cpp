#include "reports/Reports.hpp"

namespace znk {

// Stand-in: the compliance export comes with its own work; until then a run
// writes no export.
void KEEPXML(RunState&) {}

} // namespace znk
