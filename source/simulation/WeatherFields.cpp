#include "simulation/WeatherFields.hpp"

namespace znk {
namespace {

// Sign, digits and at most one point of a field, blanks skipped.
bool scan(std::string_view field, bool allowPoint, bool& negative, double& digits, int& decimals, bool& point) {
    negative = false;
    digits = 0;
    decimals = 0;
    point = false;
    bool sign = false, any = false;
    for (char c : field) {
        if (c == ' ') continue;
        if ((c == '-' || c == '+') && !sign && !any && !point) {
            sign = true;
            negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            any = true;
            digits = digits * 10 + (c - '0');
            if (point) ++decimals;
        } else if (c == '.' && allowPoint && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return any || !sign;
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
