#pragma once
// The tariffs the current scheme's bill takes, in the console's words.
#include <string>

#include "state/RunState.hpp"

namespace znk::rev {

// The scheme's rate codes (design rows 1 and 3, column col) and the tariff
// each takes at the cost run, by the rules that run selects them with: for a
// user who must learn that codes no location has set price the year.
std::string tariffsInWords(const RunState& g, int col);

}  // namespace znk::rev
