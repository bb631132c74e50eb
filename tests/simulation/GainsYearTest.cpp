// A year of a small house on real weather: the window gains follow the sun
// and daylight dims the lights.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frame/CALCS.hpp"
#include "simulation/CalcsSupport.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

class GainsYear : public test::CalcsFixture {
protected:
    // A desert site's records, without the file's header, as the weather set-up
    // leaves them.
    void SetUp() override {
        std::string text;
        // The test stops here if the shared weather file cannot be read, so no later step runs on
        // an empty text.
        ASSERT_TRUE(test::loadSharedData("weather/CZ15PSP.epw", text));
        std::istringstream in(text);
        std::stringstream records;
        std::string lineText;
        for (int n = 0; std::getline(in, lineText); ++n)
            if (n >= 8) records << lineText << "\n";
        test::writeFile(dir / "year.epw", records.str());
    }
    // Both runs of the test call this with the same house and differ only in the daylighting
    // percentage; each of the four windows gets two vertical panes, 5 wide between sill 3 and head
    // 7, with no overhang.
    std::unique_ptr<RunState> year(float percentdl) {
        auto s = prepared();
        s->nflag(38) = true;
        s->slat = 33.8f;
        s->SFACES = 0;
        s->Strategy(36, 1) = 0;
        for (int k = 1; k <= 4; ++k) {
            s->QTY(k) = 2;
            s->width(k) = 5;
            s->head(k) = 7;
            s->sill(k) = 3;
            s->Trans(k) = 0.8f;
            s->Scoef(k) = 0.7f;
            s->tilt(k) = 90;
            s->Uwindo(k) = 0;  // solar gain alone
            s->OHANGD(k) = 0;
            s->Rnight(k) = 0;
        }
        s->percentdl = percentdl;
        s->dillum = 30;
        s->WIDTHDL = 15;
        s->LENGTHDL = 30;
        CALCS(*s);
        return s;
    }
    // Sums hours 1 to 24 of one gain item for one month.
    static float daySum(const RunState& s, int item, int month) {
        float sum = 0;
        for (int h = 1; h <= 24; ++h) sum += s.Heat(item, h, month);
        return sum;
    }
};

TEST_F(GainsYear, WindowsFollowTheSunAndDaylightDimsTheLights) {
    auto on = year(100);
    EXPECT_GT(daySum(*on, 1, 1), 1.2f * daySum(*on, 1, 7));  // south: low winter sun
    int peak = 1;
    for (int h = 1; h <= 24; ++h)
        if (on->Heat(2, h, 7) > on->Heat(2, peak, 7)) peak = h;
    EXPECT_GE(peak, 14);  // west: afternoon
    // The peak hour carries over from the west search, but the loop visits all 24 hours, so it
    // ends on an hour of the east maximum.
    for (int h = 1; h <= 24; ++h) {
        if (on->Heat(4, h, 7) > on->Heat(4, peak, 7)) peak = h;
    }
    EXPECT_LE(peak, 11);  // east: morning
    EXPECT_GT(daySum(*on, 2, 7), 0.0f);
    for (int h = 1; h <= 5; ++h) EXPECT_FLOAT_EQ(on->Heat(1, h, 7), 0.0f);

    // With daylighting at 0 the lights are not dimmed, which gives the reference load.
    auto off = year(0);
    int daylit = 0;
    for (int m : {1, 4, 7, 10})
        for (int h = 1; h <= 24; ++h) {
            SCOPED_TRACE(std::to_string(m) + " " + std::to_string(h));
            const float lit = off->Heat(13, h, m);
            if (h <= 4 || h >= 22) {
                EXPECT_FLOAT_EQ(on->Heat(13, h, m), lit);  // night: no daylight
            }
            // Only midday hours with a lighting load are checked; each must be at least 5% below
            // the reference. Of the 20 sampled hours (4 months times 5), more than 10 must pass.
            if (h >= 10 && h <= 14 && lit > 0) {
                EXPECT_LT(on->Heat(13, h, m), 0.95f * lit);
                ++daylit;
            }
        }
    EXPECT_GT(daylit, 10);
}

}  // namespace
}  // namespace znk
