// Damaged weather files, read by the set-up and the hourly reader as a run
// reads them: every field of a record, damaged in every way, at the start, the
// middle and the end of the year. A damaged field the readers take refuses the
// file with a console line that names the file, the line and the field, and
// leaves the run without weather; damage to a field they never take gives the
// clean file's year exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ZONEWEATHER.hpp"
#include "simulation/FINDTMY.hpp"
#include "simulation/WEATHERDAY.hpp"
#include "simulation/WeatherCheck.hpp"
#include "simulation/WeatherFile.hpp"
#include "simulation/WeatherFixtures.hpp"
#include "support/SharedData.hpp"

namespace znk::test {
namespace {

// Weather that differs from hour to hour in every field the readers take, so
// a value taken from another hour or another field shows.
SynthHour varied(int n) {
    SynthHour w;
    const int hour = (n - 1) % 24 + 1;
    w.dryBulb = -5.0 + (n * 37 % 400) * 0.1;
    w.dewPoint = -10.0 + (n * 13 % 200) * 0.1;
    w.wind = (n * 7 % 150) * 0.1;
    w.horiz = hour >= 7 && hour <= 18 ? 50 + n * 11 % 800 : 0;
    w.beam = hour >= 7 && hour <= 18 ? n * 17 % 900 : 0;
    return w;
}

// Three depths of ground temperatures, as the real files give them.
std::string groundOfThreeDepths() {
    std::string t = "GROUND TEMPERATURES,3";
    for (int depth = 1; depth <= 3; ++depth) {
        t += depth == 1 ? ",.5,,," : depth == 2 ? ",2,,," : ",4,,,";
        for (int m = 1; m <= 12; ++m) t += "," + std::to_string(5 * depth + m) + "." + std::to_string(m % 10);
    }
    return t;
}

std::string cleanEpw() {
    SynthEpw e;
    e.hour = varied;
    e.ground = groundOfThreeDepths();
    return e.text();
}

// SynthEpw's records start on line 9.
constexpr int kFirstRecord = 9;

struct Position {
    const char* name;
    int line;
    int month, day, hour;
};
const Position kPositions[] = {{"1 January hour 1", kFirstRecord, 1, 1, 1},
                               {"1 July hour 13", kFirstRecord + 181 * 24 + 12, 7, 1, 13},
                               {"31 December hour 24", kFirstRecord + 8759, 12, 31, 24}};

std::size_t lineStart(const std::string& t, int line) {
    std::size_t at = 0;
    for (int k = 1; k < line; ++k) at = t.find('\n', at) + 1;
    return at;
}

// The text with field `field` (from 1) of line `line` replaced.
std::string withField(std::string t, int line, int field, const std::string& value) {
    const std::size_t at = lineStart(t, line);
    const std::size_t end = t.find('\n', at);
    std::size_t from = at;
    for (int k = 1; k < field; ++k) from = t.find(',', from) + 1;
    const std::size_t to = std::min(t.find(',', from), end);
    t.replace(from, to - from, value);
    return t;
}

std::string withLine(std::string t, int line, const std::string& value) {
    const std::size_t at = lineStart(t, line);
    t.replace(at, t.find('\n', at) - at, value);
    return t;
}

std::string withoutLines(std::string t, int line, int count) {
    const std::size_t at = lineStart(t, line);
    t.erase(at, lineStart(t, line + count) - at);
    return t;
}

std::string lineOf(const std::string& t, int line) {
    const std::size_t at = lineStart(t, line);
    return t.substr(at, t.find('\n', at) - at);
}

class WeatherDamage : public WeatherFixture {
protected:
    // What the readers make of the file: the site and statistics of the
    // set-up and, for every hour of the year, what the simulation and the
    // renewable models see. Empty when the set-up refused the file.
    std::vector<double> readYear(const std::string& text, bool zoneFormat = false) {
        const std::string name = zoneFormat ? "zone9.txh" : "site.epw";
        put(name, text);
        os.console.clear();
        g = freshState();
        g->nflag(90) = false;
        g->idnum1 = 1;  // a year, and the statistics pass
        g->ceczone = 9;
        g->nflag(37) = zoneFormat;
        g->ClimateFileName = "site.epw";
        FINDTMY(*g);
        sayFailureLines(*g);
        if (!g->nflag(80)) return {};
        std::vector<double> r{g->slat, g->slon, g->TMzoneF, g->Altitude, g->HDD, g->desmax, g->desmin,
                              double(g->ceczone), double(g->TempLine)};
        for (int m = 1; m <= 12; ++m) r.insert(r.end(), {g->Tmax(m), g->tmin(m)});
        for (int m = 1; m <= 13; ++m) r.push_back(g->GroundTemp(m, 18));
        g->nCalcs = 1;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= kMonthDays[m - 1]; ++d) {
                WEATHERDAY(*g, m, d);
                if (!g->nflag(80)) return {};
                for (int h = 1; h <= 24; ++h)
                    r.insert(r.end(), {g->temp(h), g->temps(h), g->DP(h), double(g->HORIZ(h)), double(g->BEAM(h)),
                                       g->WINDfpm(h), double(g->thour(h))});
                r.insert(r.end(), {double(g->tmon(m)), double(g->tday(m))});
            }
        for (int n = 1; n <= 8760; ++n) r.insert(r.end(), {g->tAmb(n), g->totHoriz(n), g->drctNormal(n), g->wndSpd(n)});
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) r.insert(r.end(), {g->WindVel(h, m), g->FreezHrs(h, m)});
        return r;
    }

    // The file was refused with one console line that begins with what is
    // expected, and the run has no weather.
    void refused(const std::string& text, const std::string& told, bool zoneFormat = false) {
        EXPECT_TRUE(readYear(text, zoneFormat).empty());
        EXPECT_FALSE(g->nflag(80));
        EXPECT_FALSE(WEATHER_ISOPEN(*g));
        ASSERT_EQ(os.console.size(), 1u);
        const std::string file = (dir / (zoneFormat ? "zone9.txh" : "site.epw")).string();
        EXPECT_EQ(os.console[0].rfind("ZNK: the weather file " + file + ": " + told, 0), 0u) << os.console[0];
        EXPECT_NE(os.console[0].find("without weather the calculation cannot run and its results are set to zero"),
                  std::string::npos)
            << os.console[0];
    }

    // Same results as the clean file's, and nothing said.
    void sameAsClean(const std::string& text, const std::vector<double>& clean, bool zoneFormat = false) {
        const std::vector<double> r = readYear(text, zoneFormat);
        ASSERT_EQ(r.size(), clean.size()) << (os.console.empty() ? "" : os.console[0]);
        for (std::size_t k = 0; k < r.size(); ++k) ASSERT_EQ(r[k], clean[k]) << "value " << k;
        EXPECT_TRUE(os.console.empty());
    }
};

struct Field {
    int number;
    const char* name;  // nullptr: a field the readers never take
};
const Field kFields[] = {
    {1, nullptr},  // year
    {2, "month"},
    {3, "day"},
    {4, "hour"},
    {5, nullptr},  // minute
    {6, nullptr},  // data source flags
    {7, "dry bulb"},
    {8, "dew point"},
    {9, nullptr},   // relative humidity
    {10, nullptr},  // station pressure
    {14, "global horizontal radiation"},
    {15, "direct normal radiation"},
    {16, nullptr},  // diffuse horizontal radiation
    {21, nullptr},  // wind direction
    {22, "wind speed"},
    {35, nullptr},  // the record's last field
};

// Kinds of damage: none of them is a reading of any field.
const std::string kDamage[] = {"abc", "nan", "inf", "1e300", "-1e300", std::string(1, '\0'), "", "1e30", "1.2.3",
                               " 5 5"};

class EveryField : public WeatherDamage, public ::testing::WithParamInterface<Field> {};

TEST_P(EveryField, EveryKindOfDamageAtEveryPlaceIsRefusedOrChangesNothing) {
    const Field& f = GetParam();
    const std::string clean = cleanEpw();
    if (!f.name) {
        const std::vector<double> year = readYear(clean);
        ASSERT_FALSE(year.empty()) << (os.console.empty() ? "" : os.console[0]);
        // Every kind of damage at every place at once: the k-th kind in the
        // k-th hour from each place (back from the year's end).
        std::string t = clean;
        int k = 0;
        for (const std::string& damage : kDamage) {
            for (const Position& p : kPositions)
                t = withField(t, p.line == kPositions[2].line ? p.line - k : p.line + k, f.number, damage);
            ++k;
        }
        sameAsClean(t, year);
        return;
    }
    for (const std::string& damage : kDamage) {
        SCOPED_TRACE("\"" + damage + "\"");
        for (const Position& p : kPositions) {
            SCOPED_TRACE(p.name);
            const std::string what = "the " + std::string(f.name) + " (field " + std::to_string(f.number) + ")";
            const std::string fault = damage.empty()        ? " is empty"
                                      : damage[0] == '\0' ? " is not a number"
                                                          : " \"" + damage + "\" is ";
            refused(withField(clean, p.line, f.number, damage), "line " + std::to_string(p.line) + ": " + what + fault);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, EveryField, ::testing::ValuesIn(kFields),
                         [](const auto& p) { return "field" + std::to_string(p.param.number); });

TEST_F(WeatherDamage, ValuesOutsideTheirRangeAreRefusedAndTheMissingCodesTaken) {
    const std::string clean = cleanEpw();
    const int line = kPositions[1].line;
    struct Case {
        int field;
        const char* value;
        const char* told;  // nullptr: the file is taken
    } cases[] = {
        {2, "0", "the month (field 2) \"0\" is not a month 1-12"},
        {2, "13", "the month (field 2) \"13\" is not a month 1-12"},
        {2, "7.5", "the month (field 2) \"7.5\" is not a month 1-12"},
        {3, "0", "the day (field 3) \"0\" is not a day of month 7"},
        {3, "32", "the day (field 3) \"32\" is not a day of month 7"},
        {4, "0", "the hour (field 4) \"0\" is not an hour 1-24"},
        {4, "25", "the hour (field 4) \"25\" is not an hour 1-24"},
        {7, "70", "the dry bulb (field 7) \"70\" is outside its range (above -70 and below 70 C, or 99.9 for a "
                  "missing value)"},
        {7, "-70.0", "the dry bulb (field 7) \"-70.0\" is outside its range"},
        {7, "85.5", "the dry bulb (field 7) \"85.5\" is outside its range"},
        {7, "99.8", "the dry bulb (field 7) \"99.8\" is outside its range"},
        {7, "100", "the dry bulb (field 7) \"100\" is outside its range"},
        {8, "-75", "the dew point (field 8) \"-75\" is outside its range"},
        {14, "-1", "the global horizontal radiation (field 14) \"-1\" is outside its range (0 to 1500 Wh/sq m, or "
                   "9999 for a missing value)"},
        {14, "1501", "the global horizontal radiation (field 14) \"1501\" is outside its range"},
        {15, "9998", "the direct normal radiation (field 15) \"9998\" is outside its range"},
        {22, "-0.1", "the wind speed (field 22) \"-0.1\" is outside its range (0 to 40 m/s, or 999 for a missing "
                     "value)"},
        {22, "41", "the wind speed (field 22) \"41\" is outside its range"},
        // The format's codes for a missing value, and the ends of the ranges.
        {7, "99.9", nullptr},
        {7, "69.9", nullptr},
        {8, "99.9", nullptr},
        {8, "-69.9", nullptr},
        {14, "9999", nullptr},
        {14, "1500", nullptr},
        {15, "9999", nullptr},
        {15, "0", nullptr},
        {22, "999", nullptr},
        {22, "40", nullptr},
        {2, "07", nullptr},
        {4, " +13.0 ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.value);
        const std::string t = withField(clean, line, c.field, c.value);
        if (c.told) {
            refused(t, "line " + std::to_string(line) + ": " + c.told);
        } else {
            EXPECT_FALSE(readYear(t).empty()) << (os.console.empty() ? "" : os.console[0]);
        }
    }
}

// The line of an hour's date: "line N (m/d hour h)".
std::string lineAndDate(int line) {
    int n = line - kFirstRecord + 1, month = 1;
    while (n > kMonthDays[month - 1] * 24) n -= kMonthDays[month++ - 1] * 24;
    return "line " + std::to_string(line) + " (" + std::to_string(month) + "/" + std::to_string((n - 1) / 24 + 1) +
           " hour " + std::to_string((n - 1) % 24 + 1) + ")";
}

TEST_F(WeatherDamage, DamagedCutOrMissingLinesAreNamedForWhatTheyAre) {
    const std::string clean = cleanEpw();
    const int last = kPositions[2].line;
    for (const Position& p : kPositions) {
        SCOPED_TRACE(p.name);
        const int n = p.line;
        const std::string at = "line " + std::to_string(n) + ": ";
        refused(withLine(clean, n, "xyz"), at + "the month (field 2) is missing: the line holds 1 field");
        refused(withLine(clean, n, std::string(1, '\0')), at + "the month (field 2) is missing");
        refused(withLine(clean, n, "1999," + std::to_string(p.month) + "," + std::to_string(p.day) + "," +
                                       std::to_string(p.hour) + ",0"),
                at + "the dry bulb (field 7) is missing: the line holds 5 fields");
        // A line whose field is split in two shifts every later field.
        refused(withField(clean, n, 7, "1,2"), at + "the wind speed (field 22) \"180\" is outside its range");
        // Cut in the middle of the line.
        const std::string line = lineOf(clean, n);
        const std::string cut = clean.substr(0, lineStart(clean, n)) + line.substr(0, line.find(",101000,") + 3);
        refused(cut, "the file ends within line " + std::to_string(n) +
                         ": the global horizontal radiation (field 14) is missing: the line holds 10 fields");
        if (n == last) {
            refused(withLine(clean, n, ""), "it ends after " + lineAndDate(n - 1) +
                                                ": the last 1 hour of the year is missing");
            refused(withoutLines(clean, n, 1), "it ends after " + lineAndDate(n - 1) +
                                                   ": the last 1 hour of the year is missing");
            refused(withoutLines(clean, n - 23, 24), "it ends after " + lineAndDate(n - 24) +
                                                         ": the last 24 hours of the year are missing");
            continue;
        }
        refused(withLine(clean, n, ""), "line " + std::to_string(n) + " is blank, but hourly records follow it");
        refused(withLine(clean, n, "  \r"), "line " + std::to_string(n) + " is blank, but hourly records follow it");
        // The file cut after the line: the rest of the year is missing.
        refused(clean.substr(0, lineStart(clean, n + 1)),
                "it ends after " + lineAndDate(n) + ": the last " + std::to_string(last - n) +
                    " hours of the year are missing");
        if (n == kFirstRecord) {
            refused(withoutLines(clean, n, 1), "the first hourly record, line 9 (1/1 hour 2), is not 1/1 hour 1");
            refused(withoutLines(clean, n, 24), "the first hourly record, line 9 (1/2 hour 1), is not 1/1 hour 1");
        } else {
            const std::string before = lineAndDate(n - 1);
            const std::string prevDate = before.substr(before.find('(') + 1, before.size() - before.find('(') - 2);
            // An hour left out: the next hour's line stands where it belonged.
            const std::string shifted = lineAndDate(n + 1).replace(5, std::to_string(n + 1).size(), std::to_string(n));
            refused(withoutLines(clean, n, 1), shifted + " follows " + prevDate + " of line " + std::to_string(n - 1) +
                                                   ": 1 hour of the year is missing between them");
            const std::string dayLater =
                lineAndDate(n + 24).replace(5, std::to_string(n + 24).size(), std::to_string(n));
            refused(withoutLines(clean, n, 24), dayLater + " follows " + prevDate + " of line " +
                                                    std::to_string(n - 1) +
                                                    ": 24 hours of the year are missing between them");
            // An hour given twice.
            std::string twice = clean;
            twice.insert(lineStart(twice, n), lineOf(clean, n - 1) + "\n");
            refused(twice, lineAndDate(n - 1).replace(5, std::to_string(n - 1).size(), std::to_string(n)) +
                               " repeats the hour of line " + std::to_string(n - 1));
        }
    }
}

TEST_F(WeatherDamage, WhatFollowsTheYearIsBlankOrTheFileIsRefused) {
    const std::string clean = cleanEpw();
    const std::vector<double> year = readYear(clean);
    ASSERT_FALSE(year.empty());
    for (const char* blank : {"\n", "\n\n\n", "  \r\n\t\r\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        sameAsClean(clean + blank, year);
    }
    std::string noLineEnd = clean;
    noLineEnd.pop_back();
    sameAsClean(noLineEnd, year);
    const std::string after = "line 8769 follows the last hour of the year (line 8768) and is not a blank line";
    refused(clean + "garbage\n", after);
    refused(clean + std::string(1, '\0'), after);
    refused(clean + "\n\nx", "line 8771 follows the last hour of the year (line 8768) and is not a blank line");
    // A second year, and a great deal of anything.
    refused(clean + clean.substr(lineStart(clean, kFirstRecord)), after);
    refused(clean + std::string(3 << 20, 'x'), after);
}

TEST_F(WeatherDamage, HeaderValuesAreNumbersInTheirRangesOrLeftEmpty) {
    const std::string clean = cleanEpw();
    struct Case {
        int line, field;
        const char* value;
        const char* told;  // nullptr: taken
    } cases[] = {
        {1, 7, "nan", "line 1: the latitude (field 7) \"nan\" is not a number"},
        {1, 7, "91", "line 1: the latitude (field 7) \"91\" is outside its range (-90 to 90 degrees)"},
        {1, 8, "-181", "line 1: the longitude (field 8) \"-181\" is outside its range (-180 to 180 degrees)"},
        {1, 8, "1e300", "line 1: the longitude (field 8) \"1e300\" is not a number"},
        {1, 9, "inf", "line 1: the time zone (field 9) \"inf\" is not a number"},
        {1, 9, "15", "line 1: the time zone (field 9) \"15\" is outside its range (-12 to 14 hours)"},
        {1, 10, "10000", "line 1: the elevation (field 10) \"10000\" is outside its range"},
        {1, 10, "x", "line 1: the elevation (field 10) \"x\" is not a number"},
        {4, 7, "nan", "line 4: the ground temperature of month 1 at depth 1 (field 7) \"nan\" is not a number"},
        {4, 18, "-70", "line 4: the ground temperature of month 12 at depth 1 (field 18) \"-70\" is outside its range"},
        {4, 30, "abc", "line 4: the ground temperature of month 8 at depth 2 (field 30) \"abc\" is not a number"},
        {1, 7, "", nullptr},
        {1, 10, " ", nullptr},
        {4, 12, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + "/" + std::to_string(c.field) + " " + c.value);
        const std::string t = withField(clean, c.line, c.field, c.value);
        if (c.told) refused(t, c.told);
        else EXPECT_FALSE(readYear(t).empty()) << (os.console.empty() ? "" : os.console[0]);
    }
    refused("", "it is empty");
    refused(clean.substr(0, lineStart(clean, 5)),
            "it ends within its header, at line 4, before a line beginning \"DATA\" or \"<dat\"");
    refused(clean.substr(0, lineStart(clean, kFirstRecord)),
            "no hourly record follows the line that starts the records (line 8)");
}

// A field the readers take with no reading in any hour, every one its
// format's missing-value code: the hourly reader keeps the previous hour's
// value for a missing one and the first hour has none, so such a year would
// run at 0 C, without sun or without wind. One reading in the last hour is
// no better: the year would be made of it.
TEST_F(WeatherDamage, AFieldWithNoReadingInAnyHourIsRefused) {
    struct Case {
        const char* name;
        int field;
        void (*missing)(SynthHour&);
        const char* code;
    } cases[] = {
        {"dry bulb", 7, [](SynthHour& w) { w.dryBulb = 99.9; }, "99.9"},
        {"dew point", 8, [](SynthHour& w) { w.dewPoint = 99.9; }, "99.9"},
        {"global horizontal radiation", 14, [](SynthHour& w) { w.horiz = 9999; }, "9999"},
        {"direct normal radiation", 15, [](SynthHour& w) { w.beam = 9999; }, "9999"},
        {"wind speed", 22, [](SynthHour& w) { w.wind = 999; }, "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SynthEpw e;
        e.ground = groundOfThreeDepths();
        for (const int lastMissing : {8760, 8759}) {
            e.hour = [&](int n) {
                SynthHour w = varied(n);
                if (n <= lastMissing) c.missing(w);
                return w;
            };
            const std::string field = "the " + std::string(c.name) + " (field " + std::to_string(c.field) + ")";
            if (lastMissing == 8760) {
                refused(e.text(), field + " has no reading in any hour of the year: every hour holds its "
                                          "missing-value code " +
                                      c.code);
            } else {
                refused(e.text(), field + " has no reading in 8759 of the 8760 hours of the year the run simulates, "
                                          "more than the one in ten a run fills in (876)");
            }
        }
    }
    // Several such fields: the first in the record is named.
    SynthEpw e;
    e.hour = [](int n) {
        SynthHour w = varied(n);
        w.horiz = w.beam = 9999;
        w.wind = 999;
        return w;
    };
    refused(e.text(), "the global horizontal radiation (field 14) has no reading in any hour of the year");
}

// Hours without a reading keep the last reading before them, and hours before
// the first reading take the first: a file whose first hours are missing
// reads, in the statistics and in every hour, as the file with those hours
// holding the reading they are to take.
class HeldReadings : public WeatherDamage {
protected:
    struct Gap {
        const char* name;
        int from, to;  // hours of the year without a reading
        bool dryBulb, dewPoint, wind;
    };
    // The file with the gap's fields missing, or holding the held reading.
    static std::string withGap(const Gap& gap, bool missing) {
        SynthEpw e;
        e.ground = groundOfThreeDepths();
        e.hour = [gap, missing](int n) {
            SynthHour w = varied(n);
            if (n < gap.from || n > gap.to) return w;
            const SynthHour held = varied(gap.from == 1 ? gap.to + 1 : gap.from - 1);
            if (gap.dryBulb) w.dryBulb = missing ? 99.9 : held.dryBulb;
            if (gap.dewPoint) w.dewPoint = missing ? 99.9 : held.dewPoint;
            if (gap.wind) w.wind = missing ? 999 : held.wind;
            return w;
        };
        return e.text();
    }
    // What twelve typical days from startDay of January read, hour by hour.
    std::vector<double> readTwelveDays(const std::string& text, int startDay) {
        put("site.epw", text);
        os.console.clear();
        g = freshState();
        g->nflag(90) = false;
        g->idnum1 = 3;
        g->nflag(38) = false;
        g->TMYMON = 1;
        g->TMYDAY = startDay;
        g->ceczone = 9;
        useEpw("site.epw");
        FINDTMY(*g);
        if (!g->nflag(80)) return {};
        std::vector<double> r{double(g->skpday)};
        g->nCalcs = 1;
        for (int m = 1; m <= 12; ++m) {
            WEATHERDAY(*g, m, 1);
            if (!g->nflag(80)) return {};
            for (int h = 1; h <= 24; ++h) r.insert(r.end(), {g->temp(h), g->DP(h), g->WINDfpm(h)});
        }
        for (int n = 1; n <= 8760; ++n) r.insert(r.end(), {g->tAmb(n), g->wndSpd(n)});
        return r;
    }
    static void expectSame(const std::vector<double>& a, const std::vector<double>& b) {
        ASSERT_FALSE(a.empty());
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) ASSERT_EQ(a[k], b[k]) << "value " << k;
    }
};

TEST_F(HeldReadings, AYearReadsAsIfTheHeldReadingsWereWrittenIn) {
    const Gap gaps[] = {
        {"dry bulb, the first 30 hours", 1, 30, true, false, false},
        {"dew point, the first 30 hours", 1, 30, false, true, false},
        {"wind speed, the first 30 hours", 1, 30, false, false, true},
        {"all three, the first 100 hours", 1, 100, true, true, true},
        {"all three, hours 4000-4010", 4000, 4010, true, true, true},
    };
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.name);
        const std::vector<double> missing = readYear(withGap(gap, true));
        // One line a field says how many hours were filled.
        std::vector<std::string> told;
        const std::string count = std::to_string(gap.to - gap.from + 1);
        const std::pair<bool, const char*> fields[] = {
            {gap.dryBulb, "the dry bulb (field 7)"}, {gap.dewPoint, "the dew point (field 8)"}, {gap.wind, "the wind speed (field 22)"}};
        for (const auto& [gapped, name] : fields)
            if (gapped)
                told.push_back("ZNK: the weather file " + (dir / "site.epw").string() + ": " + name +
                               " has no reading in " + count +
                               " of the 8760 hours of the year the run simulates; they take the last reading before "
                               "them, or the first after where there is none");
        EXPECT_EQ(os.console, told);
        expectSame(missing, readYear(withGap(gap, false)));
    }
}

TEST_F(HeldReadings, TwelveDaysStartFromTheLastReadingBeforeThemOrElseTheFirst) {
    // From 3 January: the run's first hours missing, with readings before
    // them (hour 48, 2 January hour 24) and without (the first is hour 61).
    const Gap gaps[] = {
        {"readings before the run", 49, 60, true, true, true},
        {"no reading before the run", 1, 60, true, true, true},
    };
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.name);
        const std::vector<double> missing = readTwelveDays(withGap(gap, true), 3);
        ASSERT_FALSE(missing.empty()) << (os.console.empty() ? "" : os.console[0]);
        EXPECT_EQ(missing[0], 2.0);  // two days skipped
        expectSame(missing, readTwelveDays(withGap(gap, false), 3));
    }
}

// The climate-zone file, the kernel's own format: fixed columns of 8.
class ZoneDamage : public WeatherDamage {
protected:
    std::string cleanZone() {
        SynthEpw e;
        e.hour = varied;
        std::string error;
        const auto z = ZONEWEATHER_FROM_EPW(e.text(), 9, error);
        EXPECT_TRUE(z.has_value()) << error;
        return z.value_or("");
    }
    static int firstRecord(const std::string& z) {
        int line = 1;
        for (std::size_t at = 0; z.compare(at, 4, "<dat") != 0; at = z.find('\n', at) + 1) ++line;
        return line + 1;
    }
    // The text with columns from..from+7 of the line replaced.
    static std::string withColumns(std::string t, int line, int from, const std::string& value) {
        t.replace(lineStart(t, line) + std::size_t(from - 1), 8, value);
        return t;
    }
};

TEST_F(ZoneDamage, EveryColumnAndKindAndPlaceIsRefusedOrChangesNothing) {
    const std::string clean = cleanZone();
    const std::vector<double> year = readYear(clean, true);
    ASSERT_FALSE(year.empty()) << (os.console.empty() ? "" : os.console[0]);
    const int first = firstRecord(clean);
    const int lines[] = {first, first + 181 * 24 + 12, first + 8759};
    struct Columns {
        int from;
        const char* name;  // nullptr: not read
        bool whole;
    } columns[] = {{1, "month", true},
                   {9, "day", true},
                   {17, "hour", true},
                   {25, "global horizontal radiation", true},
                   {33, "direct normal radiation", true},
                   {41, nullptr, false},
                   {49, nullptr, false},
                   {57, "dry bulb", false},
                   {65, "dew point", false},
                   {73, "wind speed", false}};
    const std::string damage[] = {"     abc", "     nan", "     inf", "   1e300", "  1.2.3 ", "    9000", " -1000.0",
                                  std::string(8, '\0')};
    for (const auto& c : columns) {
        if (!c.name) {
            SCOPED_TRACE("columns " + std::to_string(c.from));
            std::string t = clean;
            int k = 0;
            for (const std::string& d : damage) {
                for (int line : lines) t = withColumns(t, line == lines[2] ? line - k : line + k, c.from, d);
                ++k;
            }
            sameAsClean(t, year, true);
            continue;
        }
        for (const std::string& d : damage) {
            SCOPED_TRACE("columns " + std::to_string(c.from) + " \"" + d + "\"");
            for (int line : lines) {
                SCOPED_TRACE(line);
                refused(withColumns(clean, line, c.from, d),
                        "line " + std::to_string(line) + ": the " + c.name + " (columns " + std::to_string(c.from) +
                            "-" + std::to_string(c.from + 7) + ")",
                        true);
            }
        }
    }
    // Ranges: 85 C is no dry bulb; 99.9 is no code in these files.
    refused(withColumns(clean, lines[1], 57, "    85.0"),
            "line " + std::to_string(lines[1]) +
                ": the dry bulb (columns 57-64) \"    85.0\" is outside its range (above -70 and below 70 C)",
            true);
    refused(withColumns(clean, lines[1], 65, "    99.9"),
            "line " + std::to_string(lines[1]) + ": the dew point (columns 65-72)", true);
    refused(withColumns(clean, lines[1], 73, "    41.0"),
            "line " + std::to_string(lines[1]) + ": the wind speed (columns 73-80) \"    41.0\" is outside its range",
            true);
    // Blank radiation reads as none, as the format has it; 9999 is its missing code.
    EXPECT_FALSE(readYear(withColumns(clean, lines[1], 25, "        "), true).empty());
    EXPECT_FALSE(readYear(withColumns(clean, lines[1], 25, "    9999"), true).empty());
    // Cut lines, missing hours and what follows the year.
    const std::string line = lineOf(clean, lines[1]);
    refused(clean.substr(0, lineStart(clean, lines[1])) + line.substr(0, 70),
            "the file ends within line " + std::to_string(lines[1]) +
                ": the dew point (columns 65-72) is missing: the line ends at column 70",
            true);
    refused(withoutLines(clean, lines[2], 1),
            "it ends after line " + std::to_string(lines[2] - 1) + " (12/31 hour 23): the last 1 hour", true);
    refused(clean + "more\n",
            "line " + std::to_string(lines[2] + 1) + " follows the last hour of the year (line " +
                std::to_string(lines[2]) + ") and is not a blank line",
            true);
    sameAsClean(clean + "\n\n", year, true);
    // The records' line where the set-up looks for it, among the first 33.
    std::string late = clean;
    late.insert(lineStart(late, 5), std::string(33 - first + 2, '\n'));
    refused(late, "no line beginning \"<dat\" among its first 33 lines starts its records", true);
    // The header's site values.
    refused(withColumns(clean, 3, 1, "     nan"), "line 3: the latitude (columns 1-8) \"     nan\" is not a number",
            true);
    refused(withColumns(clean, 2, 1, "   200.0"),
            "line 2: the longitude (columns 1-8) \"   200.0\" is outside its range (-180 to 180 degrees)", true);
}

// A column of the climate-zone file with no reading: radiation has the
// missing-value code 9999 and is refused when every hour holds it; the
// temperatures and the wind speed have no such code, so 99.9 and 999 are out
// of their range at the first hour.
TEST_F(ZoneDamage, AColumnWithNoReadingInAnyHourIsRefused) {
    const std::string clean = cleanZone();
    const int first = firstRecord(clean);
    const std::string firstLine = "line " + std::to_string(first) + ": ";
    struct Case {
        int from;
        const char* value;
        std::string told;
        bool taken;  // with one reading left, in the last hour: too few to run on
    } cases[] = {
        {25, "    9999",
         "the global horizontal radiation (columns 25-32) has no reading in any hour of the year: every hour "
         "holds its missing-value code 9999",
         true},
        {33, "    9999",
         "the direct normal radiation (columns 33-40) has no reading in any hour of the year: every hour holds "
         "its missing-value code 9999",
         true},
        {57, "    99.9", firstLine + "the dry bulb (columns 57-64) \"    99.9\" is outside its range", false},
        {65, "    99.9", firstLine + "the dew point (columns 65-72) \"    99.9\" is outside its range", false},
        {73, "   999.0", firstLine + "the wind speed (columns 73-80) \"   999.0\" is outside its range", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        std::string t = clean;
        for (std::size_t at = lineStart(t, first), k = 0; k < 8760; at = t.find('\n', at) + 1, ++k)
            t.replace(at + std::size_t(c.from - 1), 8, c.value);
        refused(t, c.told, true);
        if (c.taken) {
            t = withColumns(t, first + 8759, c.from, "     500");
            refused(t,
                    c.told.substr(0, c.told.find(" has")) +
                        " has no reading in 8759 of the 8760 hours of the year the run simulates, more than the one "
                        "in ten a run fills in (876)",
                    true);
        }
    }
}

// The hours a run simulates: a field may lack its reading in at most one in
// ten of them, and needs one in some; every filled hour is said, once a field.
// Twelve days from 3 January are hours 49-336 of the year, from 15 March hours
// 1753-2040; from 25 December they would not fit, and are the year's last
// twelve, hours 8473-8760. A twelve-day run's dry bulb is judged over the year
// too, for the design temperatures; its other fields only in its own hours.
class RunGaps : public ZoneDamage {
protected:
    struct Case {
        const char* name;
        bool zoneFormat;
        int month, day;  // the start date of twelve days; 0: the year
        int field;       // EPW field, or the first column in a climate-zone file
        int from, to;    // hours of the year without a reading
        bool refused;
        std::string told;  // the console line after the file's name
    };

    // The file with the field's missing-value code in the case's hours.
    std::string withGap(const Case& c) {
        if (c.zoneFormat) {
            std::string t = cleanZone();
            const int first = firstRecord(t);
            for (int n = c.from; n <= c.to; ++n) t = withColumns(t, first + n - 1, c.field, "    9999");
            return t;
        }
        SynthEpw e;
        e.ground = groundOfThreeDepths();
        e.hour = [c](int n) {
            SynthHour w = varied(n);
            if (n < c.from || n > c.to) return w;
            switch (c.field) {
            case 7: w.dryBulb = 99.9; break;
            case 8: w.dewPoint = 99.9; break;
            case 14: w.horiz = 9999; break;
            case 15: w.beam = 9999; break;
            case 22: w.wind = 999; break;
            }
            return w;
        };
        return e.text();
    }

    // What the console says of a run on the text: the weather is taken or not.
    bool run(const Case& c, const std::string& text) {
        const std::string name = c.zoneFormat ? "zone9.txh" : "site.epw";
        put(name, text);
        os.console.clear();
        g = freshState();
        g->nflag(90) = false;
        g->ceczone = 9;
        g->nflag(37) = c.zoneFormat;
        g->ClimateFileName = "site.epw";
        g->idnum1 = c.month == 0 ? 1 : 3;
        g->nflag(38) = c.month == 0;
        g->TMYMON = c.month;
        g->TMYDAY = c.day;
        FINDTMY(*g);
        sayFailureLines(*g);
        return g->nflag(80);
    }
};

TEST_F(RunGaps, TheRunsOwnHoursNeedReadingsAndEveryFilledHourIsSaid) {
    const std::string fill = "; they take the last reading before them, or the first after where there is none";
    const std::string limit = ", more than the one in ten a run fills in";
    const std::string designDays = " of the year's 8760 hours, from which the run takes its design temperatures "
                                   "and degree days";
    const Case cases[] = {
        {"twelve days, not one reading in them", false, 1, 3, 7, 49, 336, true,
         "the dry bulb (field 7) has no reading in the 288 hours the run simulates (1/3 hour 1 to 1/14 hour 24): "
         "every one holds its missing-value code 99.9"},
        {"the year's last twelve days, not one reading in them", false, 12, 25, 22, 8473, 8760, true,
         "the wind speed (field 22) has no reading in the 288 hours the run simulates (12/20 hour 1 to 12/31 hour "
         "24): every one holds its missing-value code 999"},
        {"a climate-zone file, not one reading in twelve days", true, 1, 3, 33, 49, 336, true,
         "the direct normal radiation (columns 33-40) has no reading in the 288 hours the run simulates (1/3 hour "
         "1 to 1/14 hour 24): every one holds its missing-value code 9999"},
        {"twelve days, 29 of their hours missing", false, 3, 15, 8, 1753, 1781, true,
         "the dew point (field 8) has no reading in 29 of the 288 hours the run simulates (3/15 hour 1 to 3/26 "
         "hour 24)" + limit + " (28)"},
        {"twelve days, 28 of their hours missing", false, 3, 15, 8, 2013, 2040, false,
         "the dew point (field 8) has no reading in 28 of the 288 hours the run simulates (3/15 hour 1 to 3/26 "
         "hour 24)" + fill},
        {"the days just before twelve days", false, 1, 3, 7, 1, 48, false,
         "the dry bulb (field 7) has no reading in 48" + designDays + fill},
        {"the days just after twelve days, radiation", false, 1, 3, 15, 337, 624, false, ""},
        {"twelve days, 877 hours of the year's dry bulb missing", false, 1, 3, 7, 1001, 1877, true,
         "the dry bulb (field 7) has no reading in 877" + designDays + limit + " (876)"},
        {"the year, 877 hours missing", false, 0, 0, 14, 4001, 4877, true,
         "the global horizontal radiation (field 14) has no reading in 877 of the 8760 hours of the year the run "
         "simulates" + limit + " (876)"},
        {"the year, 876 hours missing", false, 0, 0, 14, 4001, 4876, false,
         "the global horizontal radiation (field 14) has no reading in 876 of the 8760 hours of the year the run "
         "simulates; they count as no sun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool taken = run(c, withGap(c));
        EXPECT_EQ(taken, !c.refused);
        EXPECT_EQ(WEATHER_ISOPEN(*g), !c.refused);
        const std::string file = (dir / (c.zoneFormat ? "zone9.txh" : "site.epw")).string();
        std::vector<std::string> told;
        if (!c.told.empty())
            told.push_back("ZNK: the weather file " + file + ": " + c.told +
                           (c.refused ? "; without weather the calculation cannot run and its results are set to zero"
                                      : ""));
        EXPECT_EQ(os.console, told);
    }
}

// The check takes every real weather file there is: the shared EPW files and
// the climate-zone files the kernel ships, so a run on any of them reads what
// it read before the check was made.
TEST_F(WeatherDamage, EveryRealWeatherFilePasses) {
    namespace fs = std::filesystem;
    struct Folder {
        fs::path path;
        const char* extension;
        bool zoneFormat;
        std::size_t atLeast;
    } folders[] = {{sharedDataPath("weather"), ".epw", false, 6},
                   {sharedDataPath("weather/zones"), ".epw", false, 16},
                   {test::shippedWeather(), ".txh", true, 16}};
    // The shared folders are required: missing, the test names them.
    for (const char* shared : {"weather", "weather/zones"}) {
        fs::path path;
        ASSERT_TRUE(sharedDataFile(shared, path));
    }
    for (const Folder& f : folders) {
        std::vector<std::string> names;
        if (fs::is_directory(f.path))
            for (const auto& e : fs::directory_iterator(f.path))
                if (e.path().extension() == f.extension) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_GE(names.size(), f.atLeast) << f.path;
        g->dirs(3) = f.path.string();
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(WEATHER_OPEN(*g, name)) << g->io.lastError;
            const std::size_t size = g->io.unit[g->DISKFTMY].data.size();
            std::string problem;
            EXPECT_TRUE(WEATHER_CHECK(*g, f.zoneFormat, problem)) << problem;
            // Not a byte dropped: none of them is a leap year.
            EXPECT_EQ(g->io.unit[g->DISKFTMY].data.size(), size);
            WEATHER_CLOSE(*g);
        }
    }
}

}  // namespace
}  // namespace znk::test
