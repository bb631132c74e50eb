// The end-to-end tests' program runner stops a program by the processor time
// it used, never by the time it took: a program that computes forever is
// stopped and reported so, one that only waits (as a loaded machine makes
// every program wait) runs to its end.
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace znk {
namespace {

TEST(RunProgram, StopsByProcessorTimeNotByTheTimeItTook) {
    struct Case {
        const char* name;
        std::vector<std::string> argv;
        bool stopped;
        int status;
        const char* output;
    };
    const Case cases[] = {
        {"computing forever", {"/bin/sh", "-c", "while :; do :; done"}, true, -1, ""},
        {"waiting past the limit, computing nothing", {"/bin/sh", "-c", "sleep 2; echo slept; exit 3"}, false, 3,
         "slept\n"},
        {"ending at once", {"/bin/sh", "-c", "echo out; echo err >&2"}, false, 0, "out\nerr\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ProgramResult r = test::runProgram(c.argv, 1);
        EXPECT_EQ(r.timedOut, c.stopped);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.output, c.output);
    }
}

}  // namespace
}  // namespace znk
