#pragma once
// Equivalent temperature difference (F) of an envelope item for one hour.
#include "state/RunState.hpp"

namespace znk {

// itemn: envelope item 1-13; avsol: the daily mean sol-air temperature. Reads
// satemp, tempin, Tmlag and Decr.
void TETDS(RunState& g, int itemn, int ihour, float avsol, float& tetd);

}  // namespace znk
