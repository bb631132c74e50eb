#pragma once
#include "state/Builtin.hpp"
#include "state/Types.hpp"

namespace znk {

// Envelope and report item names.
struct BLK18 {
    Texts<16, D<100>> ItemName = builtin::ItemName();
};

}  // namespace znk
