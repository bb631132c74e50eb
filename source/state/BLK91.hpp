#pragma once
#include "state/Types.hpp"

namespace znk {

// Texts and switches of the run driver and the bar charts. No routine reads a
// built-in value here; the routines that need working texts keep them in their
// own state.
struct BLK91 {};

}  // namespace znk
