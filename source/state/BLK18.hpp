#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK18 {};

} // namespace znk
