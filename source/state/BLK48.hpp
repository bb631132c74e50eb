#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK48 {};

} // namespace znk
