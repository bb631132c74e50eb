#include "simulation/WeatherFields.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "simulation/FFCDREAD.hpp"

namespace znk {
namespace {

// Sign, digits and at most one point of a field, blanks skipped. The digits
// gather in Acc: a whole number type while they are too few to reach 2^53,
// where every partial value of a double is exact too, so both give the same
// number; a double past that, rounding as it goes.
template <class Acc>
[[gnu::noinline]] bool scanAs(std::string_view field, bool allowPoint, bool& negative, double& digits, int& decimals,
                              bool& point) {
    negative = false;
    decimals = 0;
    point = false;
    bool sign = false, any = false;
    Acc acc = 0;
    for (char c : field) {
        const unsigned d = unsigned(static_cast<unsigned char>(c)) - unsigned('0');
        if (d < 10) {
            any = true;
            acc = acc * 10 + Acc(d);
            if (point) ++decimals;
        } else if (c == ' ') {
            continue;
        } else if ((c == '-' || c == '+') && !sign && !any && !point) {
            sign = true;
            negative = c == '-';
        } else if (c == '.' && allowPoint && !point) {
            point = true;
        } else {
            return false;
        }
    }
    digits = double(acc);
    return any || !sign;
}

// Fifteen digits stay below 10^15 < 2^53.
constexpr std::size_t kExactDigits = 15;

[[gnu::always_inline]] inline bool scan(std::string_view field, bool allowPoint, bool& negative, double& digits,
                                        int& decimals, bool& point) {
    if (field.size() > kExactDigits) return scanAs<double>(field, allowPoint, negative, digits, decimals, point);
    // The form the files write, read straight: blanks, a sign, digits, a
    // point and digits, each part optional, in that order. Anything else (a
    // blank after the number, a second sign, a stray character) is left to
    // the whole reader, which gives the same value for this form.
    const char* p = field.data();
    const char* const end = p + field.size();
    if constexpr (std::endian::native == std::endian::little) {
        if (field.size() == 8) {
            // An eight-column field's leading blanks counted in one step (the
            // first column is the word's lowest byte).
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t other = word ^ 0x2020202020202020u;
            p = other == 0 ? end : p + std::countr_zero(other) / 8;
        }
    }
    while (p != end && *p == ' ') ++p;
    bool neg = false, sign = false, any = false, pointSeen = false;
    if (p != end && (*p == '-' || *p == '+')) {
        sign = true;
        neg = *p == '-';
        ++p;
    }
    std::uint64_t acc = 0;
    int places = 0;
    for (; p != end; ++p) {
        const unsigned d = unsigned(static_cast<unsigned char>(*p)) - unsigned('0');
        if (d >= 10) break;
        acc = acc * 10 + d;
        any = true;
    }
    if (p != end && *p == '.' && allowPoint) {
        pointSeen = true;
        for (++p; p != end; ++p) {
            const unsigned d = unsigned(static_cast<unsigned char>(*p)) - unsigned('0');
            if (d >= 10) break;
            acc = acc * 10 + d;
            any = true;
            ++places;
        }
    }
    if (p != end) return scanAs<std::uint64_t>(field, allowPoint, negative, digits, decimals, point);
    negative = neg;
    digits = double(acc);
    decimals = places;
    point = pointSeen;
    return any || !sign;
}

}  // namespace

std::string_view epwField(std::string_view line, int k) {
    std::size_t from = 0;
    for (int f = 1; f < k; ++f) {
        const std::size_t comma = line.find(',', from);
        if (comma == std::string_view::npos) return {};
        from = comma + 1;
    }
    return line.substr(from, line.find(',', from) - from);
}

float epwFieldValue(std::string_view field) {
    float out = kMissingField;
    float value = 0.0f;
    bool negative = false, decimals = false;
    int places = 0;
    for (char c : field) {
        if (c >= '0' && c <= '9') {
            const float next = addFieldDigit(value, c, decimals, places);
            if (!std::isfinite(next)) break;
            value = next;
            out = negative ? -value : value;
        } else if (c == '-') {
            negative = true;
        } else if (c == '+' || c == ' ') {
            continue;
        } else if (c == '.' && !decimals) {
            decimals = true;
        } else {
            break;
        }
    }
    return out;
}

bool zoneInt(std::string_view field, std::int32_t& out) {
    bool negative, point;
    double digits;
    int decimals;
    if (!scan(field, false, negative, digits, decimals, point)) return false;
    if (digits > 2147483647.0) return false;
    out = std::int32_t(negative ? -digits : digits);
    return true;
}

bool zoneReal(std::string_view field, int implied, float& out) {
    bool negative, point;
    double digits;
    int decimals;
    if (!scan(field, true, negative, digits, decimals, point)) return false;
    int scale = point ? decimals : implied;
    double ten = 1;
    while (scale-- > 0) ten *= 10;
    const double v = digits / ten;
    out = float(negative ? -v : v);
    return true;
}

}  // namespace znk
