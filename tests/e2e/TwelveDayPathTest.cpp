// A twelve-day run of one design at one place gives one year, however the
// scheme got there: copied from a scheme that ran at the same place, or
// copied from one that ran elsewhere and then moved by the location-changed
// flag. What such a run reads of the year's climate (the monthly means of the
// days' extremes, which decide when the windows' night insulation is drawn;
// degree days; design temperatures) is its own weather's, not the former
// place's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;

const fs::path kShipped = test::shippedWeather();

constexpr float kZoneOne = 1;          // a climate-zone number as the location
constexpr float kPalmSprings = 92262;  // zone 15, whose January is warm
constexpr int kTwelveDays = 3;         // the scheme that runs twelve days

class TwelveDayPath : public test::ProjectFixture {
protected:
    // A new formatted project of the edition at zone 1, on the shipped
    // weather of zones 1 and 15: the residential house or the small-building
    // office generated there (command 243, then set back to 0 so that the
    // design stays as generated).
    void newProject(bool smallBuilding) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-wf", smallBuilding ? "-gds" : "-gd"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone1.txh", "zone15.txh"})
            fs::copy_file(kShipped / name, dir / name, fs::copy_options::overwrite_existing);
        change(1, [&](RunState& s) {
            if (smallBuilding) s.ntype = 7;
            s.Strategy(row::Command, 1) = 243;
            s.Strategy(row::Location, 1) = kZoneOne;
        });
        ASSERT_EQ(run(), kExitNormal);
        change(1, [](RunState& s) { s.Strategy(row::Command, 1) = 0; });
    }
    void change(int scheme, const std::function<void(RunState&)>& how) { editScheme(scheme, how); }
    int run() { return ZNKMAIN(*freshState(), args({"-rf", "-wf"})); }
    // Scheme 1 copied into the twelve-day slot by the scheme library, and the
    // copy's own run.
    void copySchemeOne() {
        change(1, [](RunState& s) {
            s.Strategy(row::Command, 1) = 201;
            s.idnum2 = kTwelveDays;
        });
        ASSERT_EQ(run(), kExitNormal);
        change(1, [](RunState& s) { s.Strategy(row::Command, 1) = 0; });
    }
    // The copy becomes twelve days from 15 January at zone 1 with night
    // insulation of R-5 on every window line.
    void twelveDaysAtZoneOne() {
        change(kTwelveDays, [](RunState& s) {
            s.Strategy(row::Location, kTwelveDays) = kZoneOne;
            s.nflag(flag::FullYear) = false;
            s.TMYMON = 1;
            s.TMYDAY = 15;
            for (int k = 1; k <= 25; ++k) s.Rnight(k) = 5.0f;
        });
    }
    // The front end's move: the location-changed flag, line 1460 of the
    // formatted scheme input file.
    void flagLocationChanged(int scheme) {
        const fs::path input = dir / ("scheme" + std::to_string(scheme) + "f.dat");
        std::string text = readFile(input);
        std::size_t at = 0;
        for (int line = 1; line < 1460; ++line) at = text.find('\n', at) + 1;
        ASSERT_EQ(text.substr(at, 3), "F\r\n");
        text[at] = 'T';
        test::writeFile(input, text);
    }

    struct Year {
        float days = 0, kwh = 0, therms = 0, elecCost = 0, fuelCost = 0, heatingHours = 0;
        float tmax1 = 0, hdd = 0, desmin = 0;
    };
    Year stored(int scheme) {
        auto s = readBack();
        s->idnum1 = scheme;
        FIND2(*s);
        FIND1(*s);
        return {s->Sumary(sum::DaysAnalysed, scheme), s->Sumary(sum::ElectricityKWh, scheme),
                s->Sumary(sum::GrossFuel, scheme),    s->Sumary(sum::ElectricCost, scheme),
                s->Sumary(sum::FuelCost, scheme),     s->Sumary(sum::HeatingHours, scheme),
                s->Tmax(1),                           s->HDD,
                s->desmin};
    }
};

void expectSameYear(const char* what, const auto& got, const auto& want) {
    SCOPED_TRACE(what);
    EXPECT_EQ(got.days, want.days);
    EXPECT_EQ(got.kwh, want.kwh) << "electricity, kWh";
    EXPECT_EQ(got.therms, want.therms) << "fuel, therms";
    EXPECT_EQ(got.heatingHours, want.heatingHours);
    EXPECT_EQ(got.elecCost, want.elecCost) << "electricity bill";
    EXPECT_EQ(got.fuelCost, want.fuelCost) << "fuel bill";
    EXPECT_EQ(got.tmax1, want.tmax1) << "January's mean daily maximum";
    EXPECT_EQ(got.hdd, want.hdd) << "degree days";
    EXPECT_EQ(got.desmin, want.desmin) << "winter design temperature";
}

TEST_F(TwelveDayPath, OneDesignAtOnePlaceGivesOneYearWhicheverWayItCame) {
    for (bool smallBuilding : {true, false}) {
        SCOPED_TRACE(smallBuilding ? "small-building office" : "residential house");

        // Copied from a scheme that ran at zone 1.
        newProject(smallBuilding);
        const Year zoneOneYear = stored(1);
        copySchemeOne();
        twelveDaysAtZoneOne();
        ASSERT_EQ(run(), kExitNormal);
        const Year direct = stored(kTwelveDays);
        ASSERT_EQ(direct.days, 12.0f);
        ASSERT_GT(direct.therms, 0.0f);
        // Its means are the place's own: those the year at zone 1 found.
        EXPECT_EQ(direct.tmax1, zoneOneYear.tmax1);

        // The same copy moved by the flag to Palm Springs for a year, then
        // back to zone 1 by the flag for the twelve days; and run again
        // without it.
        newProject(smallBuilding);
        copySchemeOne();
        change(kTwelveDays, [](RunState& s) { s.Strategy(row::Location, kTwelveDays) = kPalmSprings; });
        flagLocationChanged(kTwelveDays);
        ASSERT_EQ(run(), kExitNormal);
        const Year palmSprings = stored(kTwelveDays);
        ASSERT_EQ(palmSprings.days, 365.0f);
        ASSERT_GT(palmSprings.tmax1, direct.tmax1 + 5.0f) << "Palm Springs' January is the warmer";
        twelveDaysAtZoneOne();
        flagLocationChanged(kTwelveDays);
        ASSERT_EQ(run(), kExitNormal);
        expectSameYear("moved by the flag", stored(kTwelveDays), direct);
        ASSERT_EQ(run(), kExitNormal);
        expectSameYear("run again", stored(kTwelveDays), direct);
    }
}

}  // namespace
}  // namespace znk
