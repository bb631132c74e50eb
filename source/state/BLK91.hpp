#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK91 {};

} // namespace znk
