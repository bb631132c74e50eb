// The start date of a scheme's twelve typical days: a date of the calendar
// runs twelve days from it, 0 or -1 runs the whole year, and any other day
// or month is refused before anything is written, naming the lines, rather
// than run as another date or as the whole year.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
constexpr int kScheme = 3;

class StartDate : public test::ProjectFixture {
protected:
    using Files = std::map<std::string, std::string>;
    Files snapshot() const { return test::snapshotFolder(dir.path()); }
    void restore(const Files& f) { test::restoreFolder(dir.path(), f); }
};

struct Case {
    int day, month;
    int days;  // the run's length: 12 from the date, 365 the whole year; 0 refused
    const char* what;
};

TEST_F(StartDate, ADateOfTheCalendarOrTheWholeYearAndNothingElse) {
    newZoneProject(false, 12);
    if (HasFatalFailure()) return;
    // Scheme 3, a copy of the default house, moved to zone 12.
    edit([](RunState& s) {
        s.Strategy(row::Location, 1) = 12;
        copySchemeOne(s, kScheme, "DATES");
    });
    editScheme(kScheme, [](RunState& s) {
        s.zipcode = 12;
        s.nflag(flag::ZoneWeatherFile) = true;
        s.nflag(flag::LocationChanged) = true;
    });
    const Files project = snapshot();
    const Case cases[] = {
        {15, 3, 12, "15 March"},
        {1, 1, 12, "New Year's Day"},
        {31, 12, 12, "New Year's Eve, running on into January"},
        {28, 2, 12, "the last of February"},
        {30, 4, 12, "the last of April"},
        {0, 0, 365, "the whole year"},
        {-1, -1, 365, "the whole year, from the file's first day"},
        {0, 5, 365, "no day: the whole year"},
        {15, 0, 365, "no month: the whole year"},
        {-1, 5, 365, "the first day of the file: the whole year"},
        {32, 1, 0, "32 January"},
        {40, 2, 0, "40 February"},
        {29, 2, 0, "29 February, which no typical year has"},
        {31, 4, 0, "31 April"},
        {15, 13, 0, "a thirteenth month"},
        {15, -5, 0, "a negative month"},
        {-2, 5, 0, "a negative day"},
        {40, 0, 0, "day 40 beside the whole year's month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + std::to_string(c.day) + "/" + std::to_string(c.month));
        restore(project);
        editScheme(kScheme, [&](RunState& s) {
            s.TMYDAY = c.day;
            s.TMYMON = c.month;
        });
        const Files before = snapshot();
        os.console.clear();
        const int status = runKernel(os, args());
        if (c.days == 0) {
            EXPECT_EQ(status, kExitDamaged);
            ASSERT_FALSE(os.console.empty());
            const std::string& line = os.console.back();
            EXPECT_NE(line.find("/scheme3b.dat"), std::string::npos) << line;
            EXPECT_NE(line.find("(lines 1147 and 1148 of the formatted file) are " + std::to_string(c.day) + " and " +
                                std::to_string(c.month) + ", no date of the calendar"),
                      std::string::npos)
                << line;
            EXPECT_NE(line.find("or 0 or -1 for the whole year"), std::string::npos) << line;
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
            continue;
        }
        ASSERT_EQ(status, kExitNormal) << (os.console.empty() ? "" : os.console.back());
        const auto s = readScheme(kScheme);
        EXPECT_EQ(s->Sumary(sum::DaysAnalysed, kScheme), float(c.days));
        if (c.days == 12) {
            // The typical days run from the date, on into the next month.
            EXPECT_EQ(s->tday(1), c.day);
            EXPECT_EQ(s->tmon(1), c.month);
            // A second run reads the date the first stored and runs it again.
            ASSERT_EQ(runKernel(os, args()), kExitNormal);
            EXPECT_EQ(readScheme(kScheme)->Sumary(sum::DaysAnalysed, kScheme), 12.0f);
        }
    }
}

}  // namespace
}  // namespace znk
