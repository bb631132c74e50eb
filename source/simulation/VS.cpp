/*
 * Looks up the sky-component venetian-blind factor. The table is indexed by reference point 1-3,
 * then solar-altitude class 1-4, then slat class 1-3, ending in a pair chosen by wall reflectance.
 * Inputs are turned into zero-based indices after clamping and classing, so every lookup stays
 * inside the table.
 */
#include "simulation/VS.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/VG.hpp"

namespace znk {

namespace {

// [point][solar-altitude class][slat class][wall-reflectance set].
using Pair = std::array<float, 2>;
// The nesting, outermost first, is 3 points, 4 altitude classes, 3 slat classes and a 2-entry
// reflectance pair.
constexpr std::array<std::array<std::array<Pair, 3>, 4>, 3> kVStab{{
    {{
        {{{0.0687f, 0.0554f}, {0.0426f, 0.0346f}, {0.0218f, 0.0162f}}},
        {{{0.0630f, 0.0500f}, {0.0394f, 0.0312f}, {0.0208f, 0.0156f}}},
        {{{0.0553f, 0.0434f}, {0.0345f, 0.0274f}, {0.0198f, 0.0141f}}},
        {{{0.0464f, 0.0362f}, {0.0313f, 0.0236f}, {0.0190f, 0.0135f}}},
    }},
    {{
        {{{0.0488f, 0.0341f}, {0.0371f, 0.0218f}, {0.0195f, 0.0110f}}},
        {{{0.0462f, 0.0324f}, {0.0337f, 0.0216f}, {0.0176f, 0.0110f}}},
        {{{0.0416f, 0.0301f}, {0.0304f, 0.0211f}, {0.0158f, 0.0105f}}},
        {{{0.0370f, 0.0264f}, {0.0270f, 0.0185f}, {0.0140f, 0.0092f}}},
    }},
    {{
        {{{0.0376f, 0.0228f}, {0.0276f, 0.0156f}, {0.0142f, 0.0078f}}},
        {{{0.0342f, 0.0204f}, {0.0250f, 0.0143f}, {0.0130f, 0.0071f}}},
        {{{0.0308f, 0.0182f}, {0.0225f, 0.0127f}, {0.0117f, 0.0064f}}},
        {{{0.0274f, 0.0159f}, {0.0199f, 0.0111f}, {0.0104f, 0.0056f}}},
    }},
}};

// Each bound is inclusive: 22.5 is class 1 and 22.6 is class 2. A negative altitude is class 1,
// and anything above 52.5 is class 4.
int altitudeClass(float a) { return a <= 22.5f ? 1 : (a <= 37.5f ? 2 : (a <= 52.5f ? 3 : 4)); }

}  // namespace

float VS(RunState& g, float slatAngle, float wallRefl, float solarAlt, int point) {
    // A point of 0 is logged and reads point 1. A point of 4 or more reads point 3.
    if (point < 1 || point > 3) {
        DBG_ERROR(g, "VS reference point held within 1-3: " + std::to_string(point));
        point = std::clamp(point, 1, 3);
    }
    const auto& cell =
        kVStab[std::size_t(point - 1)][std::size_t(altitudeClass(solarAlt) - 1)][std::size_t(slatClass(slatAngle) - 1)];
    // Index 0 holds the value for reflectance of 50 or more, and index 1 the value for reflectance
    // below 50.
    return cell[wallRefl >= 50 ? 0 : 1];
}

}  // namespace znk
