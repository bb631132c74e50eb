#pragma once
// The numeric rules the kernel's tables, files and reports rely on: integer
// conversion by truncation, nearest-integer rounding half away from zero, a
// remainder with the dividend's sign, and fixed-width output fields that
// fill with asterisks when a value does not fit.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace znk::fortran {

// Truncation toward zero of a real code or count, saturating instead of overflowing.
inline int INT(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}
// A real turned into a table index: held within lo..hi, then truncated. Held
// before the truncation, a value far outside the table cannot overflow; NaN,
// which slips through every comparison of a clamp, takes lo.
inline int heldIndex(double x, int lo, int hi) {
    if (!(x > lo)) return lo;
    if (x >= hi) return hi;
    return static_cast<int>(x);
}
// Nearest integer, halves away from zero.
inline int NINT(double x) { return INT(x < 0 ? x - 0.5 : x + 0.5); }
inline int NINT(float x) { return NINT(double(x)); }
// Remainder with the sign of the dividend (0 divisor gives 0 rather than a trap).
inline int MOD(int a, int p) { return p == 0 ? 0 : a % p; }
inline float MOD(float a, float p) { return p == 0.0f ? 0.0f : std::fmod(a, p); }

// Output fields. Each returns exactly w characters.
std::string fmtI(long long v, int w);                         // Iw
std::string fmtF(double v, int w, int d);                     // Fw.d
std::string fmtE(double v, int w, int d, char letter = 'E');  // Ew.d: 0.ddddE+xx
inline std::string fmtD(double v, int w, int d) { return fmtE(v, w, d, 'D'); }
std::string fmtG(double v, int w, int d);     // Gw.d
std::string fmtA(std::string_view s, int w);  // Aw: cut or left-aligned, blank-padded
// A real as a console line names it: in the fewest significant digits (6 to
// 9) that read back as the same single-precision value, so 2.999999 is not
// shown as 3.
std::string fewestDigits(float v);

// Input fields. Blanks are ignored; an empty field reads 0. A real field with
// no decimal point takes its last d digits as decimals. nullopt on bad input.
std::optional<double> readReal(std::string_view field, int d);
std::optional<long long> readInt(std::string_view field);
// The field holds its characters apart: a blank between the first and the
// last that is not one. Read as above, the digits of "  1   35" join into
// 135, a number no one wrote; every writer puts a number down whole.
bool splitByBlanks(std::string_view field);

}  // namespace znk::fortran
