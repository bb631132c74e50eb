// Project-file routines not built yet. Each definition here goes when its own
// file lands.
#include "frame/ProjectFiles.hpp"

namespace znk {

void AADISK(RunState&, int) {}
void KEEP1(RunState&) {}
void FIND1(RunState&) {}
void KEEP2(RunState&, int) {}
void FIND2(RunState&) {}
void FINDFLAG(RunState&, int&) {}
void KEEPSCHED(RunState&) {}
void FINDSCHED(RunState&) {}
void KEEPBLKD(RunState&) {}

} // namespace znk

#include "frame/ZNKMAIN.hpp"
namespace znk {
void AAAMAIN(RunState&) {}
} // namespace znk
