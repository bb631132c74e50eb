#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK41 {};

} // namespace znk
