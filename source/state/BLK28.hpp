#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK28 {};

} // namespace znk
