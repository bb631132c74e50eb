// Window list of a generated scheme: the sizing rule, the faces, doors,
// sunshade, closing up and the face averages.
#include <gtest/gtest.h>

#include "expert/GLZSHD.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class GlzshdSizing : public test::KernelFixture {
protected:
    void window(float head, float sill, float w) {
        g->head(1) = head;
        g->sill(1) = sill;
        g->width(1) = w;
        g->Uwindo(1) = 0.5f;
        g->floors = 1;
    }
};

TEST_F(GlzshdSizing, RowRuleThinsSixteenWindowsToSevenOnAThirtyFootWall) {
    window(6.67f, 2.67f, 3);
    // 200 / 12 = 16 windows; 8 x 3 = 24 is still 0.8 x 30, 7 x 3 = 21 is not.
    EXPECT_EQ(glzshd::windowCount(*g, 1, 200, 30), 7);
}

TEST_F(GlzshdSizing, SmallTargetShrinksTheWindowUntilTwoFit) {
    window(6.67f, 2.67f, 3);
    EXPECT_EQ(glzshd::windowCount(*g, 1, 10, 30), 2);
    EXPECT_EQ(g->width(1), 2.0f);
    EXPECT_EQ(g->sill(1), 4.17f);
}

TEST_F(GlzshdSizing, ZeroTargetEndsWithOneHalfFootWindow) {
    window(6.67f, 2.67f, 3);
    EXPECT_EQ(glzshd::windowCount(*g, 1, 0, 30), 1);
    EXPECT_EQ(g->width(1), 0.5f);
    EXPECT_EQ(g->sill(1), 6.17f);
}

} // namespace
} // namespace znk
