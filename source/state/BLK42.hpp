#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK42 {};

} // namespace znk
