#pragma once
#include "state/RunState.hpp"

namespace znk {

// A run that reads one form of the project and writes another converts what
// it read: for a combination that is its members' input and results files
// too, or the next run in the new form would find none to add up. Each member
// is read in the form read and written in the form written, as a library
// copy writes a scheme, and its files are held back with the run's own, so
// that they go in place together or not at all. A run that took the error
// end converts no member: each keeps its files as the run found them.
void convertCombinationMembers(RunState& g);

}  // namespace znk
