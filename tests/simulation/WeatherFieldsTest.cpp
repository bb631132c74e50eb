// The fixed-column number reader of the climate-zone weather files against a
// plain reference reader (the one the files were first read with: every digit
// gathered in a double): the same verdict and the same bits, negative zero
// included, for hand-picked fields and for every short field over the
// characters a field may hold or a damaged one may show. A single field of
// an EPW record read alone against the record parser reading it in its line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "simulation/FFCDREAD.hpp"
#include "simulation/WeatherFields.hpp"
#include "support/KernelFixture.hpp"
#include "support/SharedData.hpp"

namespace znk::test {
namespace {

bool referenceScan(std::string_view field, bool allowPoint, bool& negative, double& digits, int& decimals,
                   bool& point) {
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

bool referenceInt(std::string_view field, std::int32_t& out) {
    bool negative, point;
    double digits;
    int decimals;
    if (!referenceScan(field, false, negative, digits, decimals, point)) return false;
    if (digits > 2147483647.0) return false;
    out = std::int32_t(negative ? -digits : digits);
    return true;
}

bool referenceReal(std::string_view field, int implied, float& out) {
    bool negative, point;
    double digits;
    int decimals;
    if (!referenceScan(field, true, negative, digits, decimals, point)) return false;
    int scale = point ? decimals : implied;
    double ten = 1;
    while (scale-- > 0) ten *= 10;
    const double v = digits / ten;
    out = float(negative ? -v : v);
    return true;
}

std::uint32_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Both readers on one field: verdicts equal and, when read, values equal to
// the bit. An untouched output keeps its sentinel in both.
void expectSameAsReference(const std::string& field) {
    SCOPED_TRACE("field '" + field + "'");
    std::int32_t i = -7, ri = -7;
    EXPECT_EQ(zoneInt(field, i), referenceInt(field, ri));
    EXPECT_EQ(i, ri);
    for (int implied : {0, 1, 2}) {
        SCOPED_TRACE(implied);
        float r = -7.5f, rr = -7.5f;
        EXPECT_EQ(zoneReal(field, implied, r), referenceReal(field, implied, rr));
        EXPECT_EQ(bits(r), bits(rr));
    }
}

TEST(WeatherFields, ReadAsTheReferenceReaderDoes) {
    const char* fields[] = {
        "",
        "        ",
        "       0",
        "      -0",
        "     -.0",
        "    +0.0",
        "       1",
        "     123",
        "    1234",
        "   -12.3",
        "    12.3",
        "   +45.6",
        "     .5",
        "      5.",
        "-",
        "+",
        "  -     ",
        ".",
        "..",
        "1.2.3",
        "1-",
        "-+1",
        "+-1",
        " 1 2 3 ",
        "  - 1.2 ",
        "1e5",
        "1E5",
        "  12e-1",
        "\t1",
        "1,",
        "0x10",
        "12a",
        "99999999",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "0.0000001",
        "9999",
        "9999.9",
        "123456789012345",
        "1234567890123456",
        "12345678901234567890",
        "9007199254740993",
        "-9007199254740993.5",
        "900719925474099.3",
        ".123456789012345678",
        "  1234567.8901234567",
        "1234567890123456789012345678901234567890",
    };
    for (const char* f : fields) expectSameAsReference(f);
}

// Every field of up to five characters from blanks, signs, a point, a few
// digits and a letter, alone and right-aligned in eight columns, and fields
// long enough that their digits pass 2^53.
TEST(WeatherFields, EveryShortFieldReadsAsTheReferenceReaderDoes) {
    const std::string alphabet = " -+.019e";
    std::vector<std::string> level{""};
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> next;
        for (const std::string& s : level)
            for (char c : alphabet) next.push_back(s + c);
        for (const std::string& s : next) {
            expectSameAsReference(s);
            // The same right-aligned in the files' eight columns.
            expectSameAsReference(std::string(8 - s.size(), ' ') + s);
        }
        level = std::move(next);
    }
    for (const char* head : {"", " ", "-", "+", "."})
        for (int length = 12; length <= 20; ++length)
            for (char digit : {'1', '9'})
                expectSameAsReference(std::string(head) + std::string(std::size_t(length), digit) + "7");
}

using EpwField = KernelFixture;

// Field `field` of the line as the record parser reads it within the line, to
// the bit, beside the field read alone.
void expectAsTheRecordParser(RunState& g, const std::string& line, int field) {
    SCOPED_TRACE("field " + std::to_string(field) + " of '" + line + "'");
    g.istpos(1) = field;
    FFCDREAD(g, 1, line);
    const float alone = epwFieldValue(epwField(line, field));
    EXPECT_EQ(bits(alone), bits(g.Test(1))) << alone << " " << g.Test(1);
}

TEST_F(EpwField, ReadsAsTheRecordParserDoes) {
    const std::string fields[] = {"",
                                  "0",
                                  "-0",
                                  "12.3",
                                  "-3.5",
                                  "12.3.4",
                                  "x7",
                                  "7x",
                                  " +13.0 ",
                                  "1-",
                                  "--5",
                                  ".5",
                                  "-.25",
                                  "5.",
                                  ".",
                                  "99.9",
                                  "9999",
                                  "999.000",
                                  "0.1234567",
                                  "1e5",
                                  "?9?9E0",
                                  "07",
                                  "1 2 3",
                                  "  -  4",
                                  "+-1",
                                  "123456789",
                                  "16777217",
                                  "3.14159265",
                                  "0.0000000001",
                                  std::string(45, '9'),
                                  std::string(45, '9') + ".5",
                                  "1." + std::string(50, '3')};
    for (const std::string& f : fields) {
        expectAsTheRecordParser(*g, "0," + f + ",0", 2);
        expectAsTheRecordParser(*g, f, 1);
        expectAsTheRecordParser(*g, "a,b,c," + f, 4);
    }
    // A field past the line's last, and an empty line.
    expectAsTheRecordParser(*g, "1,2", 5);
    expectAsTheRecordParser(*g, "", 2);
    EXPECT_EQ(epwField("a,bc,,d", 2), "bc");
    EXPECT_EQ(epwField("a,bc,,d", 3), "");
    EXPECT_EQ(epwField("a,bc,,d", 4), "d");
    EXPECT_TRUE(epwField("a,bc", 3).empty());
}

// Every field a reader takes of every record of a real year.
TEST_F(EpwField, ReadsEveryTakenFieldOfARealYearAsTheRecordParserDoes) {
    std::string year;
    ASSERT_TRUE(loadSharedData("weather/zones/CZ12.epw", year));
    int records = 0;
    for (std::size_t at = year.find("\nDATA PERIODS"); at != std::string::npos && at + 1 < year.size();) {
        const std::size_t from = at + 1;
        at = year.find('\n', from);
        std::string line = year.substr(from, (at == std::string::npos ? year.size() : at) - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("DATA", 0) == 0 || line.empty()) continue;
        ++records;
        for (int field : {2, 3, 4, 7, 8, 14, 15, 22}) {
            g->istpos(1) = field;
            FFCDREAD(*g, 1, line);
            ASSERT_EQ(bits(epwFieldValue(epwField(line, field))), bits(g->Test(1))) << line << " field " << field;
        }
    }
    EXPECT_EQ(records, 8760);
}

}  // namespace
}  // namespace znk::test
