#pragma once
// Guarded arithmetic of the generated geometry: a generated scheme is built
// from whatever the project holds, so a zero or broken floor count, height or
// footprint must give a zero share (traced) instead of an infinity or NaN that
// would end up in a count, a stored record or the simulation.
#include <cmath>
#include <string>
#include <string_view>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/RunState.hpp"

namespace znk::expert {

// One standard door, sq ft (20.01, not 20: the stored designs depend on it).
inline constexpr float kDoor = 20.01f;

// num / den when the quotient is a finite number, otherwise 0 with a trace line.
inline float share(RunState& g, float num, float den, std::string_view what) {
    if (den != 0.0f) {
        const float q = num / den;
        if (std::isfinite(q)) return q;
    }
    DBG_FLOAT(g, std::string(what) + ": no finite quotient, taken as 0", num);
    return 0.0f;
}

// The number of whole cells of a length: the integer part, plus one when a
// fraction is left; 0 for a length that is not positive or not a number, and
// at most a million cells, far beyond any building.
inline int cellsOf(float x) {
    if (!(x > 0.0f)) return 0;
    if (x >= 1.0e6f) return 1000000;
    const int n = fortran::INT(x);
    return float(n) < x ? n + 1 : n;
}

// Square root of a footprint that may have been left unset or negative.
inline float sideOf(float area) { return area > 0.0f && std::isfinite(area) ? std::sqrt(area) : 0.0f; }

// A table column for a building type or climate zone, or 0 when out of range.
inline int column(int value, int count) { return value >= 1 && value <= count ? value : 0; }

}  // namespace znk::expert
