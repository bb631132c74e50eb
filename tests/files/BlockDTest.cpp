/*
 * Checks KEEPBLKD, which writes BlockD.java from the kernel state. The default tables must match a
 * fixture byte for byte. A value too wide for its field prints as asterisks. A target that cannot
 * be opened raises failedWrites and traces an error. The -blockd option writes the file before
 * AADISK runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;

class BlockD : public test::KernelFixture {};

TEST_F(BlockD, ConstantsFileFromTheBuiltInTables) {
    KEEPBLKD(*g);
    EXPECT_TRUE(readFile(file("BlockD.java")) == readFile(ZNK_FIXTURES "/projectfiles1/BlockD.java"));
    EXPECT_EQ(g->io.failedWrites, 0);
}

TEST_F(BlockD, ValueThatDoesNotFitPrintsAsterisks) {
    // 1234.5 is too wide for its field and comes out as seven asterisks; -0.25 in the last entry
    // fits and prints with three decimals.
    g->CECnr(3, 1) = 1234.5f;
    g->CECnr(62, 16) = -0.25f;
    KEEPBLKD(*g);
    const std::string text = readFile(file("BlockD.java"));
    EXPECT_NE(text.find("\r\n      0.049,   0.102, *******,   0.000, "), std::string::npos);
    EXPECT_NE(text.find("\r\n      0.000,  -0.250\r\n    },\r\n  }; // END CECnr[][]\r\n"), std::string::npos);
}

TEST_F(BlockD, UnwritableFileIsTracedAndFailsTheRun) {
    g->nflag(90) = true;
    std::filesystem::create_directory(file("BlockD.java"));  // a directory where the file should go
    KEEPBLKD(*g);
    // The failed open is counted rather than thrown, so KEEPBLKD returns and the test can go on to
    // read the trace.
    EXPECT_EQ(g->io.failedWrites, 1);
    EXPECT_NE(readFile(file("zntrace1.txt")).find(" < DBG : ERROR: Could not open blockd.java"), std::string::npos);
}

TEST_F(BlockD, BlockdOptionWritesItBeforeTheDefaultProject) {
    EXPECT_EQ(runKernel(os, {dir.str(), dir.str(), dir.str(), "-blockd", "-gd"}), 0);
    EXPECT_TRUE(readFile(file("BlockD.java")) == readFile(ZNK_FIXTURES "/projectfiles1/BlockD.java"));
    const std::string trace = readFile(file("zntrace0.txt"));
    EXPECT_NE(trace.find(" < DBG IN  : KEEPBLKD"), std::string::npos);
    EXPECT_LT(trace.find(" < DBG OUT : KEEPBLKD"), trace.find(" < DBG IN  : AADISK"));
}

}  // namespace
}  // namespace znk
