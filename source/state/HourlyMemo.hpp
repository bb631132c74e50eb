#pragma once
// Results of the hourly simulation's sol-air and shading computations kept
// beside every input they were computed from, so that a later call with the
// same inputs takes the result instead of computing it again: the hourly
// balance computes the envelope's gains twice in each hour. An input is compared bit
// for bit; an entry whose inputs differ in any bit is computed afresh, so an
// entry cannot go stale. A fresh RunState starts with none.
#include <array>
#include <bit>
#include <cstdint>

namespace znk {

// The bits of a value, as the memo compares its inputs.
inline std::uint32_t bitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }

struct HourlyMemo {
    // The last sol-air temperature of each opaque face and what it was
    // computed from; the face's 24 hours and their mean as they stood after it.
    struct SolAirKey {
        std::int32_t hour = 0, horiz = 0, beam = 0;
        std::uint32_t alt = 0, inc = 0, refl = 0, film = 0, absorb = 0, temp = 0, emitt = 0;
        bool operator==(const SolAirKey&) const = default;
    };
    struct SolAir {
        bool valid = false;
        SolAirKey key;
        float result = 0;
        std::array<float, 24> day{};
        float mean = 0;
    };
    std::array<SolAir, 5> solAir{};

    // A window line's profile angle for a sun and the line's facing and
    // tilt; with it, once taken, the sunlit fraction under the line's
    // overhang (depth, offset, glass height).
    struct Overhang {
        bool valid = false, shadow = false;
        std::uint32_t alt = 0, bearing = 0, facing = 0, tilt = 0, depth = 0, offset = 0, height = 0;
        float profile = 0, sunlit = 0;
    };
    std::array<Overhang, 25> overhang{};

    // A window line's sun of one hour: everything its shading, irradiation
    // and angular transmittance were computed from, and what they gave.
    using GlazedKey = std::array<std::uint32_t, 44>;
    struct GlazedSun {
        bool door = false;
        // A door's sol-air temperature, or a window's solar gain.
        float gain = 0;
        float transx = 0, sunlit = 0, beams = 0, diffh = 0, glob = 0;
        float transdl = 0, blindang = 0, scoef = 0;
    };
    struct GlazedLine {
        bool valid = false;
        GlazedKey key{};
        GlazedSun sun;
    };
    std::array<GlazedLine, 25> glazed{};
};

}  // namespace znk
