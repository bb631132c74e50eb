/*
 * Checks KEEPCCL, which writes scheme<N>.cclink as five CR LF lines: a first line, the latitude,
 * two comfort limits and a weather reference padded with blanks to 255 characters. When nflag(37)
 * is set the reference names the climate zone; otherwise it is the EPW file name joined to
 * dirs(3). An unknown zone gives an all-blank reference. Scheme 10 writes scheme0.cclink, and
 * scheme 11 adds no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reports/Reports.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::crlfLines;
using test::readFile;

class Cclink : public test::KernelFixture {};

TEST_F(Cclink, FiveLinesWithLatitudeComfortLimitsAndWeather) {
    g->idnum1 = 2;
    g->slat = 34.07f;
    g->nflag(37) = true;
    g->ceczone = 9;
    KEEPCCL(*g);
    const auto lines = crlfLines(readFile(dir / "scheme2.cclink"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "   34.07000    ");
    EXPECT_EQ(lines[2], "   75.00000    ");  // the default comfort limits
    EXPECT_EQ(lines[3], "   68.00000    ");
    // The zone number is zero-padded to two digits, and the rest of the 255 characters is blanks.
    EXPECT_EQ(lines[4], "ZONE 09" + std::string(255 - 7, ' '));

    g->nflag(37) = false;
    g->ClimateFileName = "SACRA.EPW";
    g->dirs(3) = "/weather/here";
    KEEPCCL(*g);
    const auto epw = crlfLines(readFile(dir / "scheme2.cclink"));
    ASSERT_EQ(epw.size(), 5u);
    const std::string path = "/weather/here/SACRA.EPW";
    // Directory and file name are joined with '/', and the result is padded to the same 255
    // characters.
    EXPECT_EQ(epw[4], path + std::string(255 - path.size(), ' '));
}

TEST_F(Cclink, SchemeNamesAndOddZones) {
    g->nflag(37) = true;
    g->idnum1 = 10;
    g->ceczone = 17;  // no such zone: no reference rather than a wrong one
    KEEPCCL(*g);
    const auto lines = crlfLines(readFile(dir / "scheme0.cclink"));
    ASSERT_EQ(lines.size(), 5u);
    // The reference line is kept at full width but is all blanks.
    EXPECT_EQ(lines[4], std::string(255, ' '));

    g->idnum1 = 11;
    KEEPCCL(*g);
    int files = 0;
    // The comparison adds 1 for each .cclink file; only the scheme0 file from the first call may
    // exist.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.path().extension() == ".cclink";
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace znk
