// Guards the optimisation level the kernel is built at against a known fault
// of the compiler: GCC 12's loop vectorizer (-ftree-loop-vectorize with the
// "cheap" or "dynamic" cost model, which -O3 selects) miscompiles a loop that
// keeps overwriting one variable under a chain of conditions and reads it
// after the loop. The vectorized loop returns the value from before the loop
// instead of the last one assigned. Release builds at -O2, whose default cost
// model leaves such loops alone; this test fails if the flags of the build
// being tested bring the fault back. Kernel code avoids the pattern anyway
// (the time-of-use period maps are computed without it).
#include <gtest/gtest.h>

namespace {

// The period started by the latest of four start hours, walking the day as
// the tariff maps once did. Kept out of line so the loop is compiled as it
// stands rather than folded for constant arguments.
[[gnu::noinline]] int lastStartedPeriod(int start2, int start3, int start4, int start1) {
    int p = 2;
    for (int k = 1; k <= 24; ++k) {
        if (start2 == k) p = 2;
        if (start3 == k) p = 3;
        if (start4 == k) p = 4;
        if (start1 == k) p = 1;
    }
    return p;
}

TEST(CompilerFault, ConditionalLastValueLoopKeepsTheLastAssignment) {
    struct Case {
        int s2, s3, s4, s1, expected;
    };
    // Start hours of real tariffs: 0 means "no start", so the latest real
    // start decides. The first case is the one GCC 12 gets wrong at -O3
    // (it returns 2).
    const Case cases[] = {
        {8, 0, 21, 0, 4}, {12, 18, 23, 8, 4}, {1, 0, 25, 0, 2}, {0, 0, 0, 0, 2}, {9, 17, 9, 3, 3}, {6, 6, 6, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s2 << ' ' << c.s3 << ' ' << c.s4 << ' ' << c.s1);
        volatile int s2 = c.s2, s3 = c.s3, s4 = c.s4, s1 = c.s1;
        EXPECT_EQ(lastStartedPeriod(s2, s3, s4, s1), c.expected)
            << "this compiler and these optimisation flags miscompile a conditional last-value loop; "
               "build the kernel at -O2";
    }
}

}  // namespace
