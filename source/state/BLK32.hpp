#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK32 {};

} // namespace znk
