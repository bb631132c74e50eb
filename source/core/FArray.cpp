/*
 * Throws std::out_of_range naming the bad index and the bounds lo..hi it missed.
 */
#include "core/FArray.hpp"

namespace znk {

void arrayIndexFault(int index, int lo, int hi) {
    throw std::out_of_range("array index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                            std::to_string(hi));
}

}  // namespace znk
