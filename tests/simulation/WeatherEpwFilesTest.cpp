// The public EPW files beside the checkout, read by the kernel and checked
// against the test's own reading of the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "simulation/FINDTMY.hpp"
#include "simulation/WEATHERDAY.hpp"
#include "simulation/WeatherFixtures.hpp"
#include "support/SharedData.hpp"

namespace znk::test {
namespace {

const std::string kWeatherDir = sharedDataPath("weather").string();

struct Expected {
    float desmax = 0, desmin = 99;
    double hdd = 0;
    int zone = 0;
    double tmax[13] = {}, tmin[13] = {};  // month 1-12: the mean of the days' highest and lowest hour
};

// 87th highest hour, lowest hour above -60 F, degree days below 65 F, and the
// zone of the closest design temperatures, all from the file's dry bulbs.
Expected independent(const RunState& g, const EpwReading& epw) {
    Expected e;
    std::vector<float> temps;
    for (std::size_t k = 0; k < 8760; ++k) {
        const float c = std::strtof(epw.records[k][6].c_str(), nullptr);
        temps.push_back(c * 9.0f / 5.0f + 32.0f);
    }
    for (std::size_t d = 0; d < 365; ++d) {
        double sum = 0;
        for (std::size_t h = 0; h < 24; ++h) sum += temps[d * 24 + h];
        if (sum / 24 < 65) e.hdd += 65 - sum / 24;
    }
    std::size_t day = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 0; d < kMonthDays[m - 1]; ++d, ++day) {
            const auto first = temps.begin() + std::ptrdiff_t(day * 24);
            e.tmax[m] += *std::max_element(first, first + 24) / double(kMonthDays[m - 1]);
            e.tmin[m] += *std::min_element(first, first + 24) / double(kMonthDays[m - 1]);
        }
    }
    for (float t : temps)
        if (t > -60 && t < e.desmin) e.desmin = t;
    std::vector<float> sorted = temps;
    std::sort(sorted.begin(), sorted.end(), std::greater<float>());
    e.desmax = sorted[86];
    double best = 1e9;
    for (int n = 1; n <= 16; ++n) {
        const double zmin = g.desminz(n), zmax = g.desmaxz(n);
        const double score =
            std::fabs(e.desmin - zmin) + std::fabs(e.desmax - zmax) + std::fabs((e.desmax - e.desmin) - (zmax - zmin));
        if (score < best) {
            best = score;
            e.zone = n;
        }
    }
    return e;
}

class EpwFiles : public WeatherFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EpwFiles, ReadAsTheTestReadsThem) {
    const std::string name = GetParam();
    std::string text;
    ASSERT_TRUE(loadSharedData("weather/" + name, text));
    const EpwReading epw = readEpw(text);
    ASSERT_EQ(epw.records.size(), 8760u);
    g->dirs(3) = kWeatherDir;
    useEpw(name);
    g->idnum1 = 1;
    FINDTMY(*g);
    ASSERT_TRUE(g->nflag(80));
    ASSERT_FALSE(g->nflag(37));

    EXPECT_FLOAT_EQ(g->slat, std::strtof(epw.location[6].c_str(), nullptr));
    EXPECT_FLOAT_EQ(g->slon, std::strtof(epw.location[7].c_str(), nullptr));
    EXPECT_FLOAT_EQ(g->TMzoneF, std::strtof(epw.location[8].c_str(), nullptr));
    EXPECT_FLOAT_EQ(g->Altitude, std::strtof(epw.location[9].c_str(), nullptr));
    EXPECT_TRUE(g->nflag(58));

    const Expected e = independent(*g, epw);
    EXPECT_NEAR(g->desmax, e.desmax, 1e-4f);
    EXPECT_NEAR(g->desmin, e.desmin, 1e-4f);
    EXPECT_NEAR(g->HDD, e.hdd, 0.1);
    EXPECT_EQ(g->ceczone, e.zone);

    // A 365-day run reads every record.
    g->nCalcs = 1;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= kMonthDays[m - 1]; ++d) {
            WEATHERDAY(*g, m, d);
            ASSERT_TRUE(g->nflag(80)) << m << "/" << d;
        }
    EXPECT_EQ(g->saved.weather.records, 8760);
    EXPECT_EQ(g->tmon(12), 12);
    EXPECT_EQ(g->tday(12), 31);
    for (int n = 1; n <= 8760; ++n) {
        ASSERT_NEAR(g->tAmb(n), epw.field(n - 1, 7), 1e-4) << "hour " << n;
        const double ghi = epw.field(n - 1, 14);
        ASSERT_NEAR(g->totHoriz(n), ghi > 9998 ? 0.0 : ghi, 1e-4) << "hour " << n;
        ASSERT_NEAR(g->wndSpd(n), epw.field(n - 1, 22), 1e-4) << "hour " << n;
    }
    const float lastDry = std::strtof(epw.records[8759][6].c_str(), nullptr);
    EXPECT_NEAR(g->temp(24), lastDry * 9.0f / 5.0f + 32.0f, 1e-4f);
}

// A twelve-day run takes every statistic of the year from the file it runs
// on, whatever the scheme held from the place it ran before: the monthly
// means of the days' extremes (which the windows' night insulation reads),
// the degree days, the design temperatures, the California box and the
// climate zone the file matches.
TEST_P(EpwFiles, TwelveDayRunTakesTheStatisticsOfItsOwnFile) {
    const std::string name = GetParam();
    std::string text;
    ASSERT_TRUE(loadSharedData("weather/" + name, text));
    const EpwReading epw = readEpw(text);
    ASSERT_EQ(epw.records.size(), 8760u);
    g->dirs(3) = kWeatherDir;
    useEpw(name);
    g->idnum1 = 3;
    g->nflag(38) = false;  // twelve days from 15 January
    g->TMYMON = 1;
    g->TMYDAY = 15;
    g->nflag(81) = false;  // no move: the run does not know where the scheme was before
    const Expected e = independent(*g, epw);
    // What a scheme holds from a run elsewhere.
    for (int m = 1; m <= 12; ++m) {
        g->Tmax(m) = 120.0f;
        g->tmin(m) = -20.0f;
    }
    g->HDD = 1.0f;
    g->desmax = 0.0f;
    g->desmin = 0.0f;
    g->nflag(58) = false;
    g->ceczone = e.zone == 16 ? 1 : 16;
    FINDTMY(*g);
    ASSERT_TRUE(g->nflag(80));
    EXPECT_FALSE(g->nflag(38));
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE("month " + std::to_string(m));
        EXPECT_NEAR(g->Tmax(m), e.tmax[m], 1e-3);
        EXPECT_NEAR(g->tmin(m), e.tmin[m], 1e-3);
    }
    EXPECT_NEAR(g->desmax, e.desmax, 1e-4f);
    EXPECT_NEAR(g->desmin, e.desmin, 1e-4f);
    EXPECT_NEAR(g->HDD, e.hdd, 0.1);
    EXPECT_TRUE(g->nflag(58));
    EXPECT_EQ(g->ceczone, e.zone);
}

INSTANTIATE_TEST_SUITE_P(Shared, EpwFiles,
                         ::testing::Values("CZ01RV2.epw", "CZ06LAX.epw", "CZ12SAC.epw", "CZ13FAT.epw", "CZ15PSP.epw",
                                           "CZ16BLU.epw"),
                         [](const auto& p) { return std::string(p.param).substr(0, 7); });

}  // namespace
}  // namespace znk::test
