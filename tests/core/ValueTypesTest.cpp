/*
 * Checks three value types: FArray stores its elements column-major, gives each dimension its own
 * lower bound, uses a 1-based flat index and throws out_of_range when ZNK_BOUNDS_CHECK is on;
 * FixedText pads with blanks, cuts at its length and compares ignoring trailing blanks; Logical1
 * stores true as 0xFF and reads odd bytes as true.
 */
#include <gtest/gtest.h>

#include "core/FArray.hpp"
#include "core/FixedText.hpp"
#include "core/Logical1.hpp"

namespace znk {
namespace {

TEST(FArray, ColumnMajorWithOwnLowerBounds) {
    FArray<int, D<3>, D<2>> a{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(a(1, 1), 1);
    EXPECT_EQ(a(3, 1), 3);
    EXPECT_EQ(a(1, 2), 4);
    EXPECT_EQ(a.flat(6), 6);
    // Dim<-1, 25> spans 27 indices, so (25, 16) is the last of 27 * 16 = 432 elements.
    FArray<int, Dim<-1, 25>, D<16>> s;
    s(-1, 1) = 7;
    s(25, 16) = 9;
    EXPECT_EQ(s.flat(1), 7);
    EXPECT_EQ(s.flat(27 * 16), 9);
#if ZNK_BOUNDS_CHECK
    EXPECT_THROW(a(4, 1), std::out_of_range);
    EXPECT_THROW(a(1, 0), std::out_of_range);
    EXPECT_THROW(s(-2, 1), std::out_of_range);
#endif
}

TEST(FixedText, PadsCutsAndComparesWithoutTrailingBlanks) {
    FixedText<4> t = "AB";
    EXPECT_EQ(t.view(), "AB  ");
    t = "ABCDEFG";
    EXPECT_EQ(t.view(), "ABCD");
    EXPECT_TRUE(FixedText<6>("N") == "N   ");
    EXPECT_TRUE(FixedText<6>("N") == FixedText<2>("N"));
    EXPECT_FALSE(FixedText<6>(" N") == "N");
    EXPECT_EQ(FixedText<3>::zeros().view(), std::string(3, '\0'));
}

TEST(Logical1, OddBytesReadTrueAndTrueIsAllOnes) {
    Logical1 f = true;
    EXPECT_EQ(f.raw, 0xFF);
    EXPECT_TRUE(Logical1::fromByte(1));
    EXPECT_TRUE(Logical1::fromByte(5));
    EXPECT_FALSE(Logical1::fromByte(2));
    f = false;
    EXPECT_EQ(f.raw, 0);
}

}  // namespace
}  // namespace znk
