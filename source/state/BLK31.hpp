#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK31 {};

} // namespace znk
