#pragma once
#include "state/RunState.hpp"

namespace znk {

// Heat(17,ihour,month): the hour's items 1-16 summed; every summed item also
// pushes the running peaks PKGAIN and PKLOSS.
void TOTALS(RunState& g, int& month, int& ihour);

}  // namespace znk
