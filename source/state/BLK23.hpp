#pragma once
#include "state/Types.hpp"

namespace znk {

// Library and combination names of the master directory; combination codes.
struct BLK23 {
    Texts<24, D<9>> ComboName;
    Texts<24, D<9>> SchemeName{"BASECASE Energy Efficien"};
    Int<D<12>> ncombo;
    Int<D<9>> SchemeNum;
};

}  // namespace znk
