#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK21 {};

} // namespace znk
