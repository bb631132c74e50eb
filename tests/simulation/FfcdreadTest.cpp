/*
 * Tests FFCDREAD, which splits a comma-separated line and stores the fields that istpos lists, in
 * that order, in Test, writing -999.99 for an empty, unreadable or missing field. The
 * parameterised cases cover signs, blanks, points, exponents, quotes and long lines. The fixed
 * tests cover the 250-character limit when the text comes from LINE, a digit run too large for a
 * float, and how decimals are scaled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "simulation/FFCDREAD.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {
namespace {

struct FieldCase {
    const char* name;
    std::string text;
    std::vector<int> wanted;
    std::vector<float> expected;
};

using FfcdreadTest = KernelFixture;

class FfcdreadCases : public KernelFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FfcdreadCases, ReturnsTheWantedFields) {
    const FieldCase& c = GetParam();
    // istpos and Test are 1-based: wanted entry k goes to position k + 1.
    for (std::size_t k = 0; k < c.wanted.size(); ++k) g->istpos(int(k) + 1) = c.wanted[k];
    FFCDREAD(*g, int(c.wanted.size()), c.text);
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_FLOAT_EQ(g->Test(int(k) + 1), c.expected[k]);
    }
    // Nothing beyond the wanted fields is touched.
    for (int k = int(c.wanted.size()) + 1; k <= 180; ++k) ASSERT_EQ(g->Test(k), -999.99f) << k;
}

std::string longLine() {
    // Field 40 lies beyond character 250.
    std::string t = "LABEL";
    // "LABEL" plus 38 fields of ten characters puts the start of field 40 at character 387.
    for (int k = 2; k <= 40; ++k) t += "," + std::string(k == 40 ? "42.5" : "1234567.0");
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FfcdreadCases,
    ::testing::Values(FieldCase{"negative_empty_and_letter", "1,2,-3.5,,x7", {3, 4, 5}, {-3.5f, -999.99f, -999.99f}},
                      FieldCase{"second_point_ends_field", "a,12.3.4", {2}, {12.3f}},
                      FieldCase{"blanks_and_plus_ignored", "a, + 1 2 ,7", {2, 3}, {12.0f, 7.0f}},
                      FieldCase{"exponent_is_not_read", "a,5e3,9", {2, 3}, {5.0f, 9.0f}},
                      FieldCase{"sign_after_digits_applies_to_later_digits", "a,5-3", {2}, {-53.0f}},
                      FieldCase{"quoted_text_is_void", "a,\"x,1\",2", {3}, {1.0f}},
                      FieldCase{"field_beyond_250_characters", longLine(), {2, 40}, {1234567.0f, 42.5f}},
                      FieldCase{"decimals", "a,0.25,-0.05", {2, 3}, {0.25f, -0.05f}},
                      FieldCase{"missing_trailing_field", "a,1", {2, 3}, {1.0f, -999.99f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FfcdreadTest, OnLineStopsAfterCharacter250) {
    std::string text(248, ' ');
    text[0] = 'a';
    // The comma falls at character 249, so only the first 7 lies within the limit and the result
    // is 7, not 77.
    text += ",77";  // the digits sit at characters 250 and 251
    g->LINE = text;
    g->istpos(1) = 2;
    FFCDREAD(*g, 1);
    EXPECT_FLOAT_EQ(g->Test(1), 7.0f);
}

TEST_F(FfcdreadTest, RunOfDigitsBeyondARealStaysFinite) {
    g->istpos(1) = 2;
    // Sixty nines exceed the float maximum of about 3.4e38, yet the result must stay finite.
    FFCDREAD(*g, 1, "a," + std::string(60, '9'));
    EXPECT_TRUE(std::isfinite(g->Test(1)));
    EXPECT_GT(g->Test(1), 1e37f);
}

TEST_F(FfcdreadTest, DecimalPlacesUseTheSinglePrecisionTenth) {
    // 0.1f to the m-th power, each product in single precision.
    g->istpos(1) = 2;
    FFCDREAD(*g, 1, "a,0.123");
    // Replaying the same single-precision products lets EXPECT_EQ demand bit equality, which a
    // plain 0.123f would not match.
    const float tenth = 0.1f;
    float v = 0.0f;
    v = v + 1.0f * tenth;
    v = v + 2.0f * (tenth * tenth);
    v = v + 3.0f * (tenth * (tenth * tenth));
    EXPECT_EQ(g->Test(1), v);
}

}  // namespace
}  // namespace znk::test
