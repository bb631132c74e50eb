/*
 * Checks two small file routines in the fixture's directory. KEEPSS writes an hourly print file:
 * it is called first with month 0 and then once per month, giving one typical day per month.
 * FINDHELP reads a help index of six heading lines, a count, and key/line pairs into the state.
 */
#include <gtest/gtest.h>

#include "files/ProjectFiles.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::crlfLines;
using test::readFile;
using test::writeFile;

class MinorFiles : public test::KernelFixture {};

TEST_F(MinorFiles, HourlyPrintFileHasAHeadingAndADayPerMonth) {
    g->idnum1 = 2;
    Real<D<24>> indoor;
    indoor.fill(68.0f);
    for (int h = 1; h <= 24; ++h) {
        g->temp(h) = 50.0f;
        g->thour(h) = h;
    }
    g->tmon(3) = 3;
    g->tday(3) = 21;
    KEEPSS(*g, 0, indoor);
    for (int m = 1; m <= 12; ++m) KEEPSS(*g, m, indoor);
    auto lines = crlfLines(readFile(file("scheme2.prn")));
    // Two heading lines, then 12 months of 24 hours each.
    ASSERT_EQ(lines.size(), 2u + 288u);
    EXPECT_EQ(lines[0], "Month,Day,Hour,Beam Radiation,Horizontal Radiation,Outdoor Temp,Indoor Temp");
    EXPECT_EQ(lines[1], ",,,Kj/m^2,Kj/m^2,C,C");
    // Row 2 + 2*24 + 4 is the third month block at hour 5, where the inputs 50 and 68 print as
    // 10.00 and 20.00.
    EXPECT_EQ(lines[2 + 2 * 24 + 4], " 3,21, 5,   0,   0,10.00,20.00");
    g->idnum1 = 10;
    KEEPSS(*g, 0, indoor);
    EXPECT_FALSE(std::filesystem::exists(file("scheme0.prn")));
}

TEST_F(MinorFiles, HelpIndex) {
    std::string heading = "h\r\nh\r\nh\r\nh\r\nh\r\nh\r\n";
    writeFile(file("znhelp.tbl"), heading + "       2\r\n      11\r\n     100\r\n      12\r\n     200\r\n");
    FINDHELP(*g);
    EXPECT_EQ(g->nHelp, 2);
    EXPECT_EQ(g->HelpKey(2), 12);
    EXPECT_EQ(g->HelpLine(2), 200);

    auto s = freshState();
    // A count of 401 leaves a single entry whose key is 0.
    writeFile(file("znhelp.tbl"), heading + "     401\r\n      11\r\n     100\r\n");
    FINDHELP(*s);
    EXPECT_EQ(s->nHelp, 1);
    EXPECT_EQ(s->HelpKey(1), 0);

    auto t = freshState();
    t->nflag(90) = true;
    writeFile(file("znhelp.tbl"), heading + "       1\r\n   oops\r\n");
    FINDHELP(*t);
    EXPECT_NE(readFile(file("zntrace1.txt")).find("FINDHELP:E1101"), std::string::npos);
}

}  // namespace
}  // namespace znk
