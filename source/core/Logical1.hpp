#pragma once
// One-byte logical: true is all bits set; any odd byte reads true.
#include <cstdint>

namespace znk {

struct Logical1 {
    std::uint8_t raw = 0;

    constexpr Logical1() = default;
    constexpr Logical1(bool v) : raw(v ? 0xFF : 0x00) {}
    constexpr Logical1& operator=(bool v) {
        raw = v ? 0xFF : 0x00;
        return *this;
    }
    constexpr operator bool() const { return (raw & 1u) != 0; }
    static constexpr Logical1 fromByte(std::uint8_t b) {
        Logical1 l;
        l.raw = b;
        return l;
    }
    bool operator==(const Logical1&) const = default;
};

}  // namespace znk
