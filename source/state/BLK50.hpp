#pragma once
#include "state/Types.hpp"

namespace znk {

struct BLK49 {};
struct BLK50 {};

} // namespace znk
