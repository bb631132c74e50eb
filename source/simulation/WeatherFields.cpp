#include "simulation/WeatherFields.hpp"

#include <cstdint>

namespace znk {
namespace {

// Sign, digits and at most one point of a field, blanks skipped. The digits
// gather in Acc: a whole number type while they are too few to reach 2^53,
// where every partial value of a double is exact too, so both give the same
// number; a double past that, rounding as it goes.
template <class Acc>
inline bool scanAs(std::string_view field, bool allowPoint, bool& negative, double& digits, int& decimals,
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

inline bool scan(std::string_view field, bool allowPoint, bool& negative, double& digits, int& decimals, bool& point) {
    if (field.size() <= kExactDigits)
        return scanAs<std::uint64_t>(field, allowPoint, negative, digits, decimals, point);
    return scanAs<double>(field, allowPoint, negative, digits, decimals, point);
}

}  // namespace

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
