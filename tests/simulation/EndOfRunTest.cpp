// End of run: what a successful run saves, and the error end that zeroes and
// rewrites every result of a failed one.
#include <gtest/gtest.h>

#include <functional>

#include "files/ProjectFiles.hpp"
#include "frame/CALCS.hpp"
#include "simulation/CalcsSupport.hpp"

namespace znk {
namespace {

class EndOfRun : public test::CalcsFixture {
protected:
    // A results file holding an earlier run's figures, and the same figures
    // in the state the calculation starts from.
    void earlierResults(RunState& s) {
        s.IAtemp(1, 1) = 55.0f;
        s.CostEl(5, 6) = 3.0f;
        s.Sumary(25, 1) = 1234.0f;
        s.Sumary(80, 1) = 7.0f;
        KEEP1(s);
    }
    std::unique_ptr<RunState> readResults() {
        auto r = freshState();
        r->idnum1 = 1;
        FIND1(*r);
        return r;
    }
};

TEST_F(EndOfRun, AFailedRunEndsWithItsResultsZeroedAndWritten) {
    struct Case {
        const char* name;
        std::function<void(RunState&)> fault;
        bool climate;    // ends as a weather failure (itemy 42)
        bool simulated;  // hours ran before the failure showed
    };
    const Case cases[] = {
        // A photovoltaic failure is no longer faked here: scheme 1 never carries PV,
        // and the real photovoltaic step leaves its flag up for it.
        {"no weather on entry", [](RunState& s) { s.nflag(80) = false; }, true, false},
        {"floor area missing", [](RunState& s) { s.AreaT = 0; }, false, false},
        {"roof area missing", [](RunState& s) { s.RAx = -5; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWeather([](int) { return 5.0f; });  // every hour a freezing hour
        auto s = prepared();
        s->nflag(38) = false;
        s->Strategy(29, 1) = -1;
        earlierResults(*s);
        c.fault(*s);
        CALCS(*s);
        EXPECT_FALSE(s->nflag(51));
        EXPECT_EQ(s->itemy == 42, c.climate);
        for (int m : {1, 6, 12})
            for (int h : {1, 5, 24}) {
                EXPECT_EQ(s->IAtemp(h, m), 0.0f);
                EXPECT_EQ(s->oatemp(h, m), 0.0f);
                EXPECT_EQ(s->WindVel(h, m), 0.0f);
                EXPECT_EQ(s->CostEl(h, m), 0.0f);
                EXPECT_EQ(s->Heat(17, h, m), 0.0f);
                // The freezing hours are not a result the error end clears.
                EXPECT_EQ(s->FreezHrs(h, m), c.simulated ? 1.0f : 0.0f);
            }
        for (int row = 20; row <= 79; ++row) EXPECT_EQ(s->Sumary(row, 1), 0.0f) << row;
        EXPECT_EQ(s->Sumary(80, 1), 7.0f);
        auto r = readResults();
        EXPECT_EQ(r->IAtemp(1, 1), 0.0f);
        EXPECT_EQ(r->CostEl(5, 6), 0.0f);
        EXPECT_TRUE(traceHas("Fatal Error all values set to 0.0 CALCS 2385"));
        // A failure found before the closing steps leaves the record as it was.
        const bool closed = c.climate;
        EXPECT_EQ(s->Strategy(29, 1), closed ? 1.0f : -1.0f);
    }
}

TEST_F(EndOfRun, WeatherEndingMidYearIsAClimateError) {
    // Only January to March in the file.
    const std::string year = test::readFile(dir / "year.epw");
    std::size_t cut = 0;
    for (int k = 0; k < (31 + 28 + 31) * 24; ++k) cut = year.find('\n', cut) + 1;
    test::writeFile(dir / "year.epw", year.substr(0, cut));
    auto s = prepared();
    s->nflag(38) = true;
    CALCS(*s);
    EXPECT_FALSE(s->nflag(80));
    EXPECT_FALSE(s->nflag(51));
    EXPECT_EQ(s->itemy, 42);
    EXPECT_EQ(s->IAtemp(1, 2), 0.0f);
    EXPECT_EQ(traced("hours simulated"), std::to_string((31 + 28 + 31) * 24 + 264));
    EXPECT_FALSE(WEATHER_ISOPEN(*s));
}

TEST_F(EndOfRun, SuccessfulRunSavesItsRecordAndResults) {
    struct Case {
        float design29, saved29;
    };
    for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{1.5f, 1}, Case{2, 2}, Case{3, 2}}) {
        SCOPED_TRACE(c.design29);
        auto s = prepared();
        s->nflag(38) = false;
        s->Strategy(29, 1) = c.design29;
        CALCS(*s);
        EXPECT_TRUE(s->nflag(51));
        EXPECT_TRUE(s->nflag(80));
        EXPECT_TRUE(s->nflag(64));
        for (int k : {17, 18, 23, 25, 29, 31}) EXPECT_FALSE(s->nflag(k)) << k;
        EXPECT_EQ(s->Strategy(29, 1), c.saved29);
        EXPECT_EQ(s->Strategy(44, 1), s->Sumary(35, 1));
        EXPECT_EQ(s->Strategy(45, 1), s->Sumary(36, 1));
        EXPECT_EQ(s->Strategy(46, 1), s->Sumary(35, 1) + s->Sumary(36, 1));
        EXPECT_FALSE(WEATHER_ISOPEN(*s));
        // The typical day of July: 20 C outdoors; the file holds the settled indoor temperature.
        auto r = readResults();
        EXPECT_NEAR(r->oatemp(15, 7), 68.0f, 1e-4f);
        EXPECT_EQ(r->IAtemp(15, 7), s->IAtemp(15, 7));
        EXPECT_GT(r->IAtemp(15, 7), 60.0f);
    }
}

TEST_F(EndOfRun, CombinationIsPricedAndSummarisedWithoutHours) {
    g->nflag(38) = true;
    g->Strategy(26, 1) = 2;
    g->Sumary(48, 1) = 365;
    CALCS(*g);
    EXPECT_EQ(traced("hours simulated"), "0");
    EXPECT_EQ(g->Sumary(48, 1), 0.0f);
    EXPECT_TRUE(g->nflag(51));
    EXPECT_EQ(g->saved.weather.records, 0);
}

TEST_F(EndOfRun, MembershipWalksTheLeadingDigits) {
    // 312 holds scheme 1, but the walk stops before the last digit: 32 holds
    // scheme 2 only in its last digit. Both end with the flag set anyway.
    g->nflag(38) = false;
    g->Strategy(26, 1) = 1;
    g->ncombo(4) = 312;
    CALCS(*g);
    EXPECT_TRUE(g->nflag(64));
    const std::string t = test::readFile(dir / "zntrace1.txt");
    const std::size_t start = t.find("NFLAG(51)=T in Calcs 1908");
    ASSERT_NE(start, std::string::npos);
    const std::string walk = t.substr(start);
    EXPECT_NE(walk.find("            3 = in stripr NDIGIT"), std::string::npos);
    EXPECT_NE(walk.find("            1 = in stripr NDIGIT"), std::string::npos);
    EXPECT_EQ(walk.find("            2 = in stripr NDIGIT"), std::string::npos);
}

}  // namespace
}  // namespace znk
