/*
 * Tests two routines. STRIPR takes the leading decimal digit off a code and returns it with its
 * power of ten. CHECKR keeps a code only when it names a scheme or a named combination in use;
 * otherwise it gives 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "files/Combination.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using STRIPRTest = test::KernelFixture;

// Collects the digits of a code by calling STRIPR until it gives digit 0; the guard stops the loop
// after 12 calls.
std::vector<int> walk(RunState& g, int code) {
    std::vector<int> digits;
    for (int guard = 0; guard < 12; ++guard) {
        int digit = 0, power = 0;
        STRIPR(g, code, digit, power);
        if (digit == 0) break;
        digits.push_back(digit);
    }
    return digits;
}

TEST_F(STRIPRTest, SplitsOffTheLeadingDigit) {
    struct Case {
        int in, digit, power, rest;
    };
    // Zero and negative codes give digit 0 and power -1 and are left unchanged; 102 leaves 2, so
    // an inner zero is lost.
    const Case cases[] = {{123, 1, 2, 23}, {7, 7, 0, 0},   {0, 0, -1, 0},
                          {-5, 0, -1, -5}, {102, 1, 2, 2}, {2147483647, 2, 9, 147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        int idtemp = c.in, digit = -1, power = -9;
        STRIPR(*g, idtemp, digit, power);
        EXPECT_EQ(digit, c.digit);
        EXPECT_EQ(power, c.power);
        EXPECT_EQ(idtemp, c.rest);
    }
}

TEST_F(STRIPRTest, WalksTheMembersOfACode) {
    EXPECT_EQ(walk(*g, 123), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(walk(*g, 31), (std::vector<int>{3, 1}));
    EXPECT_EQ(walk(*g, 301), (std::vector<int>{3, 1}));  // a zero inside vanishes
    EXPECT_EQ(walk(*g, 0), std::vector<int>{});
}

TEST_F(STRIPRTest, CheckerKnowsSchemesAndCombinationsInUse) {
    g->SchemeName(4) = "OFFICE WING";
    g->SchemeName(5) = "    LATER";  // blank where it counts
    g->ncombo(3) = 12;
    g->ncombo(6) = 45;
    g->ComboName(6) = "WINGS";
    struct Case {
        int in, out, slot;
    };
    // Codes from 10 up are matched against ncombo and report their slot. Code 12 is in use at slot
    // 3 but has no name, so it gives 0.
    const Case cases[] = {{4, 4, 0},   {5, 0, 0},  {2, 0, 0},  {1, 1, 0},
                          {0, 0, 0},   {-3, 0, 0}, {12, 0, 0},  // code in use but without a name
                          {45, 45, 6}, {46, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        int n = c.in, slot = -1;
        CHECKR(*g, n, slot);
        EXPECT_EQ(n, c.out);
        EXPECT_EQ(slot, c.slot);
    }
}

}  // namespace
}  // namespace znk
