// The weather file as opened: a leap year read without 29 February, hours
// that repeat or go back refused with the line named, a file far larger than
// any year of weather refused before it is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "simulation/WeatherFile.hpp"
#include "simulation/WeatherFixtures.hpp"
#include "support/SharedData.hpp"

namespace znk::test {
namespace {

class WeatherFileTest : public WeatherFixture {
protected:
    // The bytes held for the file once opened and its hours checked.
    std::string openAndCheck(const std::string& name, std::string& problem, bool& ok) {
        EXPECT_TRUE(WEATHER_OPEN(*g, name));
        ok = WEATHER_EPWHOURS(*g, problem);
        const auto& d = g->io.unit[g->DISKFTMY].data;
        return std::string(d.begin(), d.end());
    }
};

TEST_F(WeatherFileTest, LeapYearIsReadWithoutTwentyNinthFebruary) {
    // A real year with the 24 hours of 29 February put in after 28 February.
    std::string year;
    ASSERT_TRUE(loadSharedData("weather/CZ06LAX.epw", year));
    std::size_t march = 0;  // the line end before 1 March, hour 1
    for (std::size_t at = 0; at != std::string::npos; at = year.find('\n', at + 1)) {
        const std::size_t comma = year.find(',', at + 1);
        if (year.compare(comma, 7, ",3,1,1,") == 0) {
            march = at;
            break;
        }
    }
    ASSERT_GT(march, 0u);
    std::string leapDay;
    for (int h = 1; h <= 24; ++h)
        leapDay += "2024,2,29," + std::to_string(h) + ",0,a leap day that must not be read\r\n";
    const std::string leap = year.substr(0, march + 1) + leapDay + year.substr(march + 1);
    put("leap.epw", leap);
    put("year.epw", year);
    for (const char* name : {"leap.epw", "year.epw"}) {
        SCOPED_TRACE(name);
        std::string problem;
        bool ok = false;
        const std::string held = openAndCheck(name, problem, ok);
        EXPECT_TRUE(ok) << problem;
        // Every other line kept, byte for byte: the days after February keep their dates.
        EXPECT_TRUE(held == year);
        WEATHER_CLOSE(*g);
    }
}

TEST_F(WeatherFileTest, OmittedMonthIsAGapNotAFault) {
    SynthEpw epw;
    std::string t = epw.text();
    // Drop April: its lines lie between the last of March and the first of May.
    const std::size_t from = t.find("\n1999,4,1,1,") + 1, to = t.find("\n1999,5,1,1,") + 1;
    t.erase(from, to - from);
    put("gap.epw", t);
    std::string problem;
    bool ok = false;
    const std::string held = openAndCheck("gap.epw", problem, ok);
    EXPECT_TRUE(ok) << problem;
    EXPECT_TRUE(held == t);
}

// A record's date is read from fields 2-4 as whole numbers of one to six
// digits; a date in any other form is left to the reader, not checked. The
// record after one of 1/1 hour 5, with its line end.
TEST_F(WeatherFileTest, DateFieldsReadOrLeftToTheReader) {
    struct Case {
        const char* record;
        const char* problem;  // empty: the file passes
    } cases[] = {
        {"1999,1,1,5,0\n", "line 4 (1/1 hour 5) repeats the hour of line 3"},
        {"1999,1,1,4,0\n", "line 4 (1/1 hour 4) comes before the hour of line 3"},
        {"1999,01,1,000005,0\n", "line 4 (1/1 hour 5) repeats the hour of line 3"},
        {",1,1,5,0,more,fields\r\n", "line 4 (1/1 hour 5) repeats the hour of line 3"},
        {"1999,1,1,5", "line 4 (1/1 hour 5) repeats the hour of line 3"},  // the file's last bytes
        {"1999,1,1,6,0\n", ""},
        {"1999,1,1,5\n", ""},  // the hour runs into the line end
        {"1999,1,1,5\r\n", ""},
        {"1999,1,1,5 ,0\n", ""},
        {"1999,1,1,+5,0\n", ""},
        {"1999,1,1,0000005,0\n", ""},
        {"1999,1,1,,0\n", ""},
        {"1999,1,1\n", ""},
        {"1999,1,32,5,0\n", ""},
        {"1999,13,1,5,0\n", ""},
        {"1999,1,1,25,0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string text = std::string("LOCATION,x\nDATA PERIODS,1\n1999,1,1,5,0\n") + c.record;
        put("dates.epw", text);
        std::string problem;
        bool ok = false;
        const std::string held = openAndCheck("dates.epw", problem, ok);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(ok, *c.problem == 0);
        EXPECT_TRUE(held == text);
        WEATHER_CLOSE(*g);
    }
}

TEST_F(WeatherFileTest, FileFarLargerThanAYearIsRefusedUnread) {
    put("huge.epw", SynthEpw{}.text());
    std::filesystem::resize_file(dir / "huge.epw", kWeatherFileMax + 1);  // sparse: nothing written
    EXPECT_FALSE(WEATHER_OPEN(*g, "huge.epw"));
    EXPECT_EQ(g->io.lastError, "larger than " + std::to_string(kWeatherFileMax) + " bytes");
    EXPECT_FALSE(WEATHER_ISOPEN(*g));
    // A real year is far below the cap.
    std::filesystem::path real;
    ASSERT_TRUE(sharedDataFile("weather/CZ06LAX.epw", real));
    EXPECT_LT(std::filesystem::file_size(real) * 16, kWeatherFileMax);
}

}  // namespace
}  // namespace znk::test
