#pragma once
// Combination codes: a positive integer whose decimal digits, read from the
// left, are the member scheme numbers (123 = schemes 1, 2 and 3).
#include "state/RunState.hpp"

namespace znk {

// Splits off the leading decimal digit of idtemp: ndigit is that digit, power
// its power of ten, idtemp keeps the rest. idtemp <= 0 gives digit 0, power -1.
void STRIPR(RunState& g, int& idtemp, int& ndigit, int& power);
// n stays when it names a scheme or combination in use, else becomes 0; for a
// combination code, slot is its entry in ncombo.
void CHECKR(RunState& g, int& n, int& slot);

} // namespace znk
