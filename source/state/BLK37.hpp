#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK37 {};

} // namespace znk
