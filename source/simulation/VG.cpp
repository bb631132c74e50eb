/*
 * Looks up the ground-component venetian-blind factor in one of two 4×3 tables. The table is
 * chosen by wall reflectance, the row by reference point and the column by slat class.
 */
#include "simulation/VG.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "io/DBG_FUNC.hpp"

namespace znk {

namespace {

// [point][slat class]; the first for walls of 50 % reflectance or more.
constexpr std::array<std::array<float, 3>, 4> kVGtab1{{
    {0.150f, 0.141f, 0.087f},
    {0.141f, 0.118f, 0.067f},
    {0.124f, 0.096f, 0.049f},
    {0, 0, 0},
}};
constexpr std::array<std::array<float, 3>, 4> kVGtab2{{
    {0.108f, 0.102f, 0.0063f},
    {0.094f, 0.077f, 0.043f},
    {0.072f, 0.056f, 0.028f},
    {0, 0, 0},
}};

}  // namespace

float VG(RunState& g, float slatAngle, float wallRefl, int point) {
    // An out-of-range point is logged and then clamped. A point of 6 reads row 4, which is 0 in
    // both tables.
    if (point < 1 || point > 4) {
        DBG_ERROR(g, "VG reference point held within 1-4: " + std::to_string(point));
        point = std::clamp(point, 1, 4);
    }
    // Reflectance is compared with 50, so a fraction such as 0.5 selects the second table.
    const auto& tab = wallRefl >= 50 ? kVGtab1 : kVGtab2;
    return tab[std::size_t(point - 1)][std::size_t(slatClass(slatAngle) - 1)];
}

}  // namespace znk
