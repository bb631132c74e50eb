#include "reports/Reports.hpp"

namespace znk {

// The reports and exports are built with their own subsystem; until then a
// run writes none of them.
void BARHR(RunState&) {}
void BARCHT3D(RunState&) {}
void KEEPXML(RunState&) {}
void KEEPCCL(RunState&) {}
void KEEPCSV(RunState&) {}

} // namespace znk
