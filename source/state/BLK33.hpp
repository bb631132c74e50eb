#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK33 {};

} // namespace znk
