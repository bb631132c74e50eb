#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK15 {};

} // namespace znk
