#include "core/Fortran.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace znk::fortran {
namespace {

TEST(FortranRules, TruncationRoundingAndRemainder) {
    EXPECT_EQ(INT(2.9), 2);
    EXPECT_EQ(INT(-2.9), -2);
    EXPECT_EQ(INT(1e12), 2147483647);
    EXPECT_EQ(NINT(2.5), 3);
    EXPECT_EQ(NINT(-2.5), -3);
    EXPECT_EQ(NINT(2.4999f), 2);
    EXPECT_EQ(MOD(-7, 3), -1);
    EXPECT_EQ(MOD(7, -3), 1);
    EXPECT_EQ(MOD(7, 0), 0);
}

// A table index from any real: held within the table first, then truncated,
// so that neither NaN nor a value beyond the integers can leave it.
TEST(FortranRules, HeldIndexStaysInTheTableForEveryReal) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct {
        double x;
        int lo, hi, want;
    } cases[] = {
        {nan, 1, 24, 1},    {-nan, 1, 24, 1},  {inf, 1, 24, 24},  {-inf, 1, 24, 1},
        {1e30, 1, 24, 24},  {-1e30, 1, 24, 1}, {8.9, 1, 24, 8},   {1.0, 1, 24, 1},
        {23.99, 1, 24, 23}, {24.0, 1, 24, 24}, {0.5, 1, 24, 1},   {nan, 0, 9, 0},
        {9.99, 0, 9, 9},    {-0.5, -1, 3, 0},  {-1.5, -1, 3, -1}, {3e9, -1000000000, 1000000000, 1000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " in " + std::to_string(c.lo) + ".." + std::to_string(c.hi));
        EXPECT_EQ(heldIndex(c.x, c.lo, c.hi), c.want);
    }
}

struct Case {
    std::string got, want;
};

TEST(FortranFormats, OutputFields) {
    const Case cases[] = {
        {fmtI(-5, 12), "          -5"},
        {fmtI(123456, 3), "***"},
        {fmtE(-1.5, 14, 7), "-0.1500000E+01"},
        {fmtE(1.5, 14, 7), " 0.1500000E+01"},
        {fmtE(0.0, 14, 7), " 0.0000000E+00"},
        {fmtE(double(2000.0f), 14, 7), " 0.2000000E+04"},
        {fmtE(1.0e-120, 14, 7), " 0.1000000-119"},
        {fmtE(double(0.1f), 14, 7), " 0.1000000E+00"},
        {fmtE(99999999.0, 14, 7), " 0.1000000E+09"},
        // Short of room the leading zero goes, after the sign when there is one.
        {fmtE(1.5, 13, 7), "0.1500000E+01"},
        {fmtE(1.5, 12, 7), ".1500000E+01"},
        {fmtE(-1.5, 13, 7), "-.1500000E+01"},
        {fmtE(-1.5, 12, 7), "************"},
        {fmtE(-1.0e-120, 13, 7), "-.1000000-119"},
        {fmtE(-1.0e-300, 16, 7), "  -0.1000000-299"},
        {fmtE(-0.0, 14, 7), " 0.0000000E+00"},
        {fmtF(-0.5, 3, 2), "***"},
        {fmtF(-12.5, 4, 1), "****"},
        {fmtF(-12.5, 5, 1), "-12.5"},
        {fmtF(0.5, 6, 2), "  0.50"},
        {fmtF(-0.5, 4, 2), "-.50"},
        {fmtF(123.456, 5, 1), "123.5"},
        {fmtF(1234.5, 5, 1), "*****"},
        {fmtF(1234.4, 7, 0), "  1234."},  // Fw.0 keeps its decimal point
        {fmtF(1234567.0, 7, 0), "*******"},
        {fmtF(-0.3, 4, 0), "  0."},
        {fmtF(-0.0001, 6, 2), "  0.00"},
        {fmtF(double(0.1f), 40, 25), "             0.1000000014901161193847656"},
        {fmtF(1e14, 40, 25), std::string(40, '*')},
        {fmtD(1.0 / 3.0, 35, 25), "    0.3333333333333333148296163D+00"},
        {fmtG(1.5, 12, 4), "   1.500    "},
        {fmtG(12346.0, 12, 4), "  0.1235E+05"},
        {fmtG(0.05, 12, 4), "  0.5000E-01"},
        {fmtG(0.099999, 12, 4), "  0.1000    "},
        {fmtG(0.09999, 12, 4), "  0.9999E-01"},
        {fmtG(9999.6, 12, 4), "  0.1000E+05"},
        {fmtA("ABCDEF", 4), "ABCD"},
        {fmtA("AB", 4), "AB  "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// The E field's digits are the correctly rounded ones C's %.*e gives, shifted
// one place, and the F field's those of %#.*f: checked against that rendering for floats spread over every
// exponent a project file holds, halfway cases among them.
TEST(FortranFormats, EAndFFieldDigitsAgreeWithCorrectlyRoundedPrintf) {
    auto reference = [](double v, int d) {
        char b[64];
        std::snprintf(b, sizeof b, "%.*e", d - 1, std::fabs(v));
        std::string digits;
        const char* e = std::strchr(b, 'e');
        for (const char* p = b; p < e; ++p)
            if (*p != '.') digits += *p;
        const int x = std::atoi(e + 1) + 1;
        char out[64];
        std::snprintf(out, sizeof out, "%s0.%sE%c%02d", std::signbit(v) ? "-" : "", digits.c_str(), x < 0 ? '-' : '+',
                      x < 0 ? -x : x);
        return std::string(out);
    };
    std::uint32_t seed = 12345;
    int checked = 0;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 1664525u + 1013904223u;
        // Exponents 1e-30..1e30 (bit patterns of finite floats), both signs.
        const std::uint32_t bits = (seed & 0x80000000u) | (((seed >> 8) % 200 + 27) << 23) | (seed & 0x7fffffu);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        for (int d : {7, 4}) {
            const std::string want = reference(double(f), d);
            const std::string got = fmtE(double(f), int(want.size()) + 1, d);
            ASSERT_EQ(got, " " + want) << std::hexfloat << f;
            ++checked;
        }
    }
    // The F field likewise: the digits of %#.*f, blanks in front.
    seed = 777;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 1664525u + 1013904223u;
        // Magnitudes 1e-6..1e9, both signs, zeros among them.
        const std::uint32_t bits = (seed & 0x80000000u) | (((seed >> 8) % 50 + 107) << 23) | (seed & 0x7fffffu);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        for (int d : {4, 2, 0}) {
            char b[80];
            std::snprintf(b, sizeof b, "%#.*f", d, double(f));
            std::string want = b;
            if (want.find_first_not_of("-0.") == std::string::npos && want[0] == '-') want.erase(0, 1);
            ASSERT_EQ(fmtF(double(f), int(want.size()) + 2, d), "  " + want) << std::hexfloat << f << " d " << d;
        }
    }
    // Exact ties round to even as printf does: 0.125 to two digits is 0.12.
    EXPECT_EQ(fmtE(0.125, 10, 2), "  0.12E+00");
    EXPECT_EQ(fmtE(0.375, 10, 2), "  0.38E+00");
    EXPECT_EQ(checked, 40000);
}

TEST(FortranFormats, RealInputFields) {
    struct In {
        const char* field;
        int d;
        double want;
    };
    const In cases[] = {
        {" 0.1500000E+01", 7, 1.5}, {"-0.1500000E+01", 7, -1.5},
        {"      15000000", 7, 1.5}, {"   15000000E+1", 7, 15.0},
        {"              ", 7, 0.0}, {"  1 5.0", 7, 15.0},
        {"0.25D+01", 7, 2.5},       {"-.5", 7, -0.5},
    };
    for (const In& c : cases) {
        SCOPED_TRACE(c.field);
        auto v = readReal(c.field, c.d);
        ASSERT_TRUE(v.has_value());
        EXPECT_DOUBLE_EQ(*v, c.want);
    }
    for (const char* bad : {"abc", "1.5E", "--1", "1.5X"}) EXPECT_FALSE(readReal(bad, 7).has_value()) << bad;
    // Every field with a point reads as the correctly rounded double C's strtod
    // gives, bit for bit: fields as the formatted files write them, long
    // mantissas, and values beyond a double's range at either end.
    std::uint32_t seed = 4242;
    std::vector<std::string> fields = {"0.1e-400",
                                       "-0.7E+400",
                                       "123456789012345678901234567890.5E-3",
                                       "0.00000000000000000000000000000000000000000000024703282292062328",
                                       "0.17976931348623159E+309",
                                       "4.9406564584124654E-324",
                                       "2.2250738585072011e-308"};
    for (int k = 0; k < 5000; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t bits = (seed & 0x80000000u) | (((seed >> 8) % 254 + 1) << 23) | (seed & 0x7fffffu);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        fields.push_back(fmtE(double(f), 14, 7));
        char b[64];
        std::snprintf(b, sizeof b, "%.17g", double(f) * 1.0e-3);
        fields.push_back(b);
    }
    for (const std::string& field : fields) {
        SCOPED_TRACE(field);
        const auto v = readReal(field, 7);
        ASSERT_TRUE(v.has_value());
        std::string t;
        for (char c : field)
            if (c != ' ') t += c;
        if (t.find('.') == std::string::npos) continue;  // %g may print no point
        const double want = std::strtod(t.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&*v, &want, sizeof want), 0) << std::hexfloat << *v << " " << want;
    }
    EXPECT_EQ(readInt("        -42"), -42);
    EXPECT_FALSE(readInt("4x2").has_value());
}

}  // namespace
}  // namespace znk::fortran
