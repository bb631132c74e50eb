#include "core/Fortran.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <charconv>
#include <system_error>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace znk::fortran {
namespace {

std::string stars(int w) { return std::string(std::size_t(w > 0 ? w : 0), '*'); }

std::string rightAlign(std::string_view s, int w) {
    if (int(s.size()) > w) return stars(w);
    std::string out(std::size_t(w), ' ');
    s.copy(out.data() + (std::size_t(w) - s.size()), s.size());
    return out;
}

std::string printf1(const char* fmt, int prec, double v) {
    // Project files format thousands of numbers: the usual width fits on the stack.
    char small[128];
    int n = std::snprintf(small, sizeof small, fmt, prec, v);
    if (n >= 0 && n < int(sizeof small)) return std::string(small, std::size_t(n));
    std::vector<char> buf(std::size_t(n > 0 ? n : 0) + 1);
    std::snprintf(buf.data(), buf.size(), fmt, prec, v);
    return std::string(buf.data());
}

bool isNegativeZeroResult(std::string_view s) {
    // "-0.000" after rounding prints without the sign.
    if (s.empty() || s[0] != '-') return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] != '0' && s[i] != '.') return false;
    return true;
}

// An Fw.d field of a number printed with its d decimals (and a point).
std::string fixedField(std::string_view s, int w) {
    if (isNegativeZeroResult(s)) s.remove_prefix(1);
    bool dropZeroAfterSign = false;
    if (int(s.size()) > w) {
        // The optional leading zero goes first when room is short.
        if (s.starts_with("0.")) s.remove_prefix(1);
        else if (s.starts_with("-0.")) dropZeroAfterSign = true;
    }
    if (!dropZeroAfterSign) return rightAlign(s, w);
    if (int(s.size()) - 1 > w) return stars(w);
    std::string out(std::size_t(w), ' ');
    char* p = out.data() + (std::size_t(w) - (s.size() - 1));
    *p++ = '-';
    s.substr(2).copy(p, s.size() - 2);
    return out;
}

}  // namespace

std::string fmtI(long long v, int w) { return rightAlign(std::to_string(v), w); }

std::string fmtF(double v, int w, int d) {
    if (!std::isfinite(v)) return rightAlign(std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"), w);
    // Correctly rounded as printf's %.*f; project files format thousands of these.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::fixed, d > 0 ? d : 0);
    if (r.ec != std::errc()) return fixedField(printf1("%#.*f", d, v), w);
    char* end = r.ptr;
    if (d <= 0) *end++ = '.';  // Fw.0 still ends in its decimal point
    return fixedField(std::string_view(buf, std::size_t(end - buf)), w);
}

std::string fmtE(double v, int w, int d, char letter) {
    if (!std::isfinite(v)) return rightAlign(std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"), w);
    if (d < 0) d = 0;
    // The field as written before its alignment: sign, "0.", d digits, and
    // at most five characters of exponent.
    char field[400];
    if (d > int(sizeof field) - 16) return stars(w);
    const bool neg = std::signbit(v) && v != 0.0;
    char* const digits = field + 3;  // room for the sign and "0."
    int exp = 0;
    if (v == 0.0) {
        std::memset(digits, '0', std::size_t(d));
    } else {
        // d significant digits, correctly rounded (as printf's %.*e), as
        // d.ddd e+xx, then shifted to 0.dddd.
        char buf[400];
        const auto r =
            std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, d > 1 ? d - 1 : 0);
        if (r.ec != std::errc()) return stars(w);
        const std::string_view s(buf, std::size_t(r.ptr - buf));
        const std::size_t epos = s.find('e');
        int n = 0;
        for (std::size_t i = 0; i < epos && n < d; ++i)
            if (s[i] >= '0' && s[i] <= '9') digits[n++] = s[i];
        // to_chars writes the exponent as a sign and at least two digits.
        int e10 = 0;
        for (std::size_t i = epos + 2; i < s.size(); ++i) e10 = e10 * 10 + (s[i] - '0');
        exp = (s[epos + 1] == '-' ? -e10 : e10) + 1;
    }
    // Up to 99 the letter, the sign and two digits; up to 999 the sign and
    // three digits in place of the letter.
    const int ae = exp < 0 ? -exp : exp;
    if (ae > 999) return stars(w);
    char* e = digits + d;
    if (ae <= 99) *e++ = letter;
    *e++ = exp < 0 ? '-' : '+';
    if (ae > 99) *e++ = char('0' + ae / 100);
    *e++ = char('0' + ae / 10 % 10);
    *e++ = char('0' + ae % 10);
    char* begin = digits - 2;
    begin[0] = '0';
    begin[1] = '.';
    if (neg) *--begin = '-';
    // Short of room, the leading zero goes.
    if (e - begin > w) {
        if (neg) begin[1] = '-';  // over the zero, which the sign now precedes
        ++begin;
    }
    return rightAlign(std::string_view(begin, std::size_t(e - begin)), w);
}

std::string fmtG(double v, int w, int d) {
    if (!std::isfinite(v)) return fmtE(v, w, d);
    if (v == 0.0) return fmtF(v, w - 4, d - 1) + "    ";
    double a = std::fabs(v);
    // Decimal exponent after rounding to d significant digits.
    std::string s = printf1("%.*e", d - 1, a);
    int e = std::atoi(s.c_str() + s.find('e') + 1) + 1;
    // The choice goes by the rounded value: 0.099999 shown to 4 digits is 0.1000.
    if (e < 0 || e > d) return fmtE(v, w, d);
    return fmtF(v, w - 4, d - e) + "    ";
}

std::string fewestDigits(float v) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(v));
        if (std::strtof(text, nullptr) == v || !std::isfinite(v)) break;
    }
    return text;
}

std::string fmtA(std::string_view s, int w) {
    std::string out(s.substr(0, std::size_t(w)));
    out.resize(std::size_t(w), ' ');
    return out;
}

namespace {

// Numeric input ignores blanks anywhere in the field.
std::string withoutBlanks(std::string_view field) {
    std::string t;
    for (char c : field)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t += c;
    return t;
}

}  // namespace

std::optional<double> readReal(std::string_view field, int d) {
    std::string t = withoutBlanks(field);
    if (t.empty()) return 0.0;
    const std::string_view tv = t;
    std::size_t i = 0;
    bool neg = false;
    if (tv[i] == '+' || tv[i] == '-') neg = tv[i++] == '-';
    const std::size_t intBegin = i;
    while (i < tv.size() && std::isdigit(static_cast<unsigned char>(tv[i]))) ++i;
    const std::string_view intDigits = tv.substr(intBegin, i - intBegin);
    std::string_view fracDigits;
    bool point = false;
    if (i < tv.size() && tv[i] == '.') {
        point = true;
        const std::size_t fracBegin = ++i;
        while (i < tv.size() && std::isdigit(static_cast<unsigned char>(tv[i]))) ++i;
        fracDigits = tv.substr(fracBegin, i - fracBegin);
    }
    if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
    long exp10 = 0;
    if (i < tv.size()) {
        char c = tv[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') ++i;
        else if (c != '+' && c != '-') return std::nullopt;
        if (i >= tv.size()) return std::nullopt;
        bool eneg = false;
        if (tv[i] == '+' || tv[i] == '-') eneg = tv[i++] == '-';
        if (i >= tv.size()) return std::nullopt;
        long e = 0;
        for (; i < tv.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(tv[i]))) return std::nullopt;
            if (e < 100000) e = e * 10 + (tv[i] - '0');
        }
        exp10 = eneg ? -e : e;
    }
    if (!point) {
        // No point written: the last d digits of the mantissa are decimals.
        exp10 -= d;
    }
    // The number as a plain literal, digits, point, digits, exponent: the
    // correctly rounded double of that decimal.
    std::string lit;
    lit.reserve(intDigits.size() + fracDigits.size() + 24);
    if (intDigits.empty()) lit += '0';
    else lit += intDigits;
    if (!fracDigits.empty()) {
        lit += '.';
        lit += fracDigits;
    }
    lit += 'e';
    char expText[24];
    lit.append(expText, std::size_t(std::to_chars(expText, expText + sizeof expText, exp10).ptr - expText));
    double v = 0.0;
    const auto r = std::from_chars(lit.data(), lit.data() + lit.size(), v);
    // Beyond the range of a double: strtod's overflow to infinity, underflow to zero.
    if (r.ec != std::errc() || r.ptr != lit.data() + lit.size()) v = std::strtod(lit.c_str(), nullptr);
    return neg ? -v : v;
}

std::optional<long long> readInt(std::string_view field) {
    std::string t = withoutBlanks(field);
    if (t.empty()) return 0;
    std::size_t i = 0;
    bool neg = false;
    if (t[i] == '+' || t[i] == '-') neg = t[i++] == '-';
    if (i >= t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        if (v > 100000000000LL) return std::nullopt;
        v = v * 10 + (t[i] - '0');
    }
    return neg ? -v : v;
}

bool splitByBlanks(std::string_view field) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto first = std::find_if_not(field.begin(), field.end(), blank);
    const auto last = std::find_if_not(field.rbegin(), field.rend(), blank).base();
    return first < last && std::find_if(first, last, blank) != last;
}

}  // namespace znk::fortran
