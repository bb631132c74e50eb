#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK35 {};

} // namespace znk
