// The weather file as opened: a leap year read without 29 February, a file
// far larger than any year of weather refused before it is read, whatever is
// not a file in the file's place named for what it is, and a name of control
// bytes shown escaped on the console.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "simulation/FINDTMY.hpp"
#include "simulation/WeatherCheck.hpp"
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
        ok = WEATHER_CHECK(*g, false, problem);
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

TEST_F(WeatherFileTest, WhatStandsInTheFilesPlaceIsNamed) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    auto socketAt = [](const fs::path& p) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        ASSERT_LT(p.string().size(), sizeof a.sun_path);
        std::strcpy(a.sun_path, p.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);  // the socket file stays
    };
    const Case cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "a directory, not a file"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a pipe, not a file"},
        {"socket", socketAt, "a socket, not a file"},
        {"link_loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links"},
        {"link_to_nothing", [](const fs::path& p) { fs::create_symlink("gone.epw", p); },
         "a link to a file that does not exist"},
        {"link_to_a_device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir / "site.epw";
        fs::remove_all(where);
        c.make(where);
        // The project's spelling of the name differs in case, as a front end's may.
        EXPECT_FALSE(WEATHER_OPEN(*g, "SITE.EPW"));
        EXPECT_EQ(g->io.lastError, c.reason);
        EXPECT_FALSE(WEATHER_ISOPEN(*g));
        EXPECT_FALSE(WEATHER_OPEN(*g, "site.epw"));
        EXPECT_EQ(g->io.lastError, c.reason);
        fs::remove_all(where);
    }
}

TEST_F(WeatherFileTest, AFileOfTheNameIsTakenBeforeADirectoryOfAnotherSpelling) {
    std::filesystem::create_directory(dir / "SITE.EPW");
    put("Site.epw", "LOCATION,x\n");
    ASSERT_TRUE(WEATHER_OPEN(*g, "site.epw"));
    EXPECT_EQ(std::filesystem::path(g->io.unit[g->DISKFTMY].path).filename(), "Site.epw");
}

TEST_F(WeatherFileTest, MissingFileAndMissingDirectoryAreToldApart) {
    EXPECT_FALSE(WEATHER_OPEN(*g, "none.epw"));
    EXPECT_EQ(g->io.lastError, "no such file in " + dir.str());
    g->dirs(3) = (dir / "no-such-directory").string();
    EXPECT_FALSE(WEATHER_OPEN(*g, "none.epw"));
    EXPECT_EQ(g->io.lastError, "there is no weather directory " + (dir / "no-such-directory").string());
    g->dirs(3) = dir.str();
    EXPECT_FALSE(WEATHER_OPEN(*g, "sub/none.epw"));
    EXPECT_EQ(g->io.lastError, "the name is no plain file name of the weather directory");
}

TEST(WeatherShown, ControlBytesAreEscapedAndEverythingElseKept) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"site.epw", "site.epw"},
        {std::string(3, '\0'), "\\x00\\x00\\x00"},
        {"a\tb\x7f\x1b[2J\r\n", "a\\x09b\\x7f\\x1b[2J\\x0d\\x0a"},
        // Bytes of other scripts and the backslash stand as they are.
        {"caf\xc3\xa9 \\ ~", "caf\xc3\xa9 \\ ~"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WEATHER_SHOWN(c.text), c.shown);
}

// Every console line a run gives of a weather file whose name, or whose
// directory's name, holds control bytes: the bytes escaped, none raw.
TEST_F(WeatherFileTest, ANameOfControlBytesIsShownEscapedOnTheConsole) {
    // The scheme input (line 1510, here of the binary form) names the file
    // for an EPW site, row 4 at -1.
    const std::string namedBy = ", named by the EPW file name of scheme3b.dat (line 1510 of its formatted form), which "
                                "the location, row 4 of the design record, at -1 asks for as an EPW site: ";
    const struct {
        std::string name, directory, told;
    } cases[] = {
        {"s\x1b[2Jte.epw", dir.str(), "ZNK: the weather file \"s\\x1b[2Jte.epw\"" + namedBy + "no such file in " + dir.str()},
        {"site.epw", dir.str() + "/we\tath\x1b",
         "ZNK: the weather file \"site.epw\"" + namedBy + "there is no weather directory " + dir.str() +
             "/we\\x09ath\\x1b;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        os.console.clear();
        g = freshState();
        g->nflag(90) = false;
        g->idnum1 = 3;
        g->dirs(3) = c.directory;
        useEpw(c.name);
        g->zipcode = -1.0f;
        g->readmode = 3;
        FINDTMY(*g);
        EXPECT_FALSE(g->nflag(80));
        test::sayFailureLines(*g);
        ASSERT_EQ(os.console.size(), 1u);
        EXPECT_EQ(os.console[0].rfind(c.told, 0), 0u) << os.console[0];
        for (char ch : os.console[0]) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << os.console[0];
    }
}

}  // namespace
}  // namespace znk::test
