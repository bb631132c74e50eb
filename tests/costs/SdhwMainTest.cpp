// Solar water heating hourly model on small hand-checkable systems: the
// collector efficiency line, the tank's loss, the mixing valve, the clip at
// the maximum temperature, the plain water heater and the tank loss
// coefficient from the rating figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "costs/PVWEATHER.hpp"
#include "costs/SDHWMAIN.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {
namespace {

constexpr double kRho = 994, kCp = 4.182;

// The year's weather the model reads in place.
struct WeatherYear {
    SdhwYear beam, horiz, tAmb, wndSpd;
};

class SdhwMain : public KernelFixture {
protected:
    SdhwMain()
        : s(std::make_unique<SdhwSystem>()), w(std::make_unique<WeatherYear>()), o(std::make_unique<SdhwSeries>()) {
        g->nflag(38) = true;
        // A solar tank of 50 gallons ahead of a fuel-fired auxiliary tank.
        s->collArea = 2.0;
        s->FrTA = 0.7;
        s->FrUL = 5.0;
        s->collSlope = 0;
        s->latitude = 38;
        s->longitude = 121;
        s->tmzone = -8;
        s->timeFlag = 1;
        s->nColls = 1;
        s->tEnv = 20;
        s->tMains.fill(15);
        s->fHourly.fill(1);
        s->LPD = 0;
        s->nOccs = 1;
        s->tSet = 57.2;
        s->tMax = 95;
        s->AuxType = 5;
        s->EF = 0.945;
        s->RE = 0.98;
        s->vTank = 50 * 3.7854;
        s->EF_aux = 0.6;
        s->RE_aux = 0.76;
        s->P_W = 40 * 3412.0;
        s->vAux = 50 * 3.7854;
        for (int t = 1; t <= 8760; ++t) w->tAmb(t) = 20;
    }
    void run(int first = 1, int last = 24) {
        s->simStart = first;
        s->simEnd = last;
        const SdhwWeather view{SdhwHours(w->beam), SdhwHours(w->horiz), SdhwHours(w->tAmb), SdhwHours(w->wndSpd)};
        SDHWMAIN(*g, *s, view, *o, status, text);
    }
    double tankMass() const { return kRho * s->vTank / 1000; }

    std::unique_ptr<SdhwSystem> s;
    std::unique_ptr<WeatherYear> w;
    std::unique_ptr<SdhwSeries> o;
    int status = 99;
    FixedText<1000> text;
};

// A horizontal collector under a sky of diffuse light only: the absorbed
// radiation is the sky's through the cover at its effective angle (59.7
// degrees for a horizontal plane), and the gain follows the efficiency line
// FR(tau alpha) G - FR UL (tank - ambient), never below zero.
TEST_F(SdhwMain, CollectorGainFollowsTheEfficiencyLine) {
    const double H = 1800;  // kJ/sq m over the hour, 500 W/sq m
    const double absorbed = H * 1.01 * 0.9 * ABSABS_N(59.7) * TAU(1, 59.7, 0.037, 1.526);
    const double G = absorbed / 3.6;  // W/sq m
    struct Case {
        double tAmb, FrUL;
    } cases[] = {{30, 5.0}, {20, 5.0}, {0, 5.0}, {10, 2.0}, {-60, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tAmb);
        w->horiz(1) = H;
        w->tAmb(1) = c.tAmb;
        s->FrUL = c.FrUL;
        s->nColls = 3;
        run(1, 1);
        // The tank starts at 30 C.
        const double watts = std::max(0.0, (0.7 * G - c.FrUL * (30 - c.tAmb)) * 3 * 2.0);
        EXPECT_NEAR(o->qSolar(1), watts * 3.6, 1e-6 * (1 + watts));
    }
    // Hotter than the line allows: no gain, not a negative one.
    w->horiz(1) = 100;
    w->tAmb(1) = -40;
    run(1, 1);
    EXPECT_EQ(o->qSolar(1), 0.0);
}

// With no sun and no draw the solar tank only loses UA (T - Tenv) each hour;
// an explicit hourly balance of the 50-gallon tank, by hand.
TEST_F(SdhwMain, IdleTankLosesItsUaLoss) {
    s->collArea = 0;
    run(1, 48);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(o->uaTank, 3.5);  // no input rating of the solar tank
    const double m = 189.27 * 0.994;   // kg
    double T = 30;
    for (int t = 1; t <= 48; ++t) {
        const double loss = (T - 20) * 3.5 * 3.6;
        EXPECT_NEAR(o->qTank(t), loss, 1e-6) << t;
        EXPECT_EQ(o->qSolar(t), 0.0);
        T -= loss / (4.182 * m);
        EXPECT_NEAR(o->tTank(t), T, 1e-6) << t;
    }
    // Ten kelvin over the room: 126 kJ in the first hour.
    EXPECT_NEAR(o->qTank(1), 126.0, 1e-9);
}

// The mixing valve takes from a tank hotter than the set point only the
// share that, tempered with mains water, gives the set point.
TEST_F(SdhwMain, MixingValveShare) {
    s->collArea = 0;
    s->tMains.fill(10);
    s->LPD = 100;
    struct Case {
        double tSet, share;
    } cases[] = {{30, 1.0}, {40, 1.0}, {20, 0.5}, {15, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tSet);
        s->tSet = c.tSet;
        run(1, 1);
        EXPECT_NEAR(o->fDrawZ(1), c.share, 1e-12);
        // Drawn heat from the tank plus the auxiliary lift is the draw's need.
        const double cDot = kCp * kRho * 100.0 / 24 / 1000;
        EXPECT_NEAR(o->qLoad(1) + o->qFlow(1), (c.tSet - 10) * cDot, 1e-9);
        EXPECT_NEAR(o->TotDraw(1), (c.tSet - 10) * cDot, 1e-9);
    }
}

// A tank driven past its maximum is held there; the excess is the hour's dump
// and the hour's balance closes with it.
TEST_F(SdhwMain, TankClippedAtMaximumDumpsTheExcess) {
    s->collArea = 40;
    s->tMax = 32;
    for (int t = 1; t <= 24; ++t) w->horiz(t) = 3000;
    run(1, 24);
    const double C = kCp * tankMass();
    int dumped = 0;
    for (int t = 1; t <= 24; ++t) {
        SCOPED_TRACE(t);
        EXPECT_LE(o->tTank(t), 32.0);
        const double stored = C * (o->tTank(t) - o->tTank(t - 1));
        EXPECT_NEAR(o->qSolar(t) - o->qTank(t) - o->qLoad(t) - o->qDump(t), stored, 1e-6 * C);
        if (o->qDump(t) > 0) {
            ++dumped;
            EXPECT_DOUBLE_EQ(o->tTank(t), 32.0);
        }
    }
    EXPECT_GT(dumped, 20);
}

// A plain gas water heater: the tank stays at the mains temperature, the
// auxiliary heater lifts the whole draw and covers its own standby loss.
TEST_F(SdhwMain, PlainWaterHeaterLiftsTheWholeDraw) {
    s->AuxType = 7;
    s->LPD = 49.4 * 3.7854;
    for (int h = 1; h <= 24; ++h) s->fHourly(h) = h <= 12 ? 0.5 : 1.5;
    run(1, 48);
    ASSERT_EQ(status, 0);
    double day = 0;
    for (int t = 1; t <= 48; ++t) {
        SCOPED_TRACE(t);
        EXPECT_DOUBLE_EQ(o->tTank(t), 15.0);
        EXPECT_EQ(o->qSolar(t), 0.0);
        EXPECT_NEAR(o->qFlow(t), o->TotDraw(t), 1e-9);
        const double standby = (57.2 - 20) * 3.5 * 3.6;  // a tank heater with a rated input
        EXPECT_NEAR(o->qAux(t), o->TotDraw(t) + standby, 1e-9);
        EXPECT_NEAR(o->qFuel(t), o->qAux(t), 1e-12);  // energy factor below 1 does not enter
        if (t <= 24) day += o->qFlow(t);
    }
    // 49.4 gallons a day lifted from 15 to 57.2 C.
    EXPECT_NEAR(day, 49.4 * 3.7854 * 0.994 * 4.182 * 42.2, 1e-6 * day);
}

// A heater never gives heat back. Its tank set at or below the mains water
// lifts none of the draw; below the room around it, the room warms it and
// that gain takes a share of the lift. What it uses is, by hand, the draw's
// lift above the water reaching it plus the standby loss above the room (a
// gain below it), and never less than nothing.
TEST_F(SdhwMain, SetPointBelowMainsOrRoomNeverGivesHeatBack) {
    s->LPD = 49.4 * 3.7854;
    struct Case {
        const char* what;
        int aux;
        double collArea, tSet, tEnv;
    } cases[] = {
        {"plain heater set at 1 F", 7, 0, (1 - 32) * 5 / 9.0, 20},
        {"plain heater set between mains and room", 7, 0, 18, 20},
        {"plain heater in a room hotter than its tank", 7, 0, 57.2, 60},
        {"plain electric heater set at 0 F", 6, 0, -17.8, 20},
        {"in-line gas heater set at 1 F", 3, 0, (1 - 32) * 5 / 9.0, 20},
        {"solar tank ahead of a heater set at 1 F", 5, 2.0, (1 - 32) * 5 / 9.0, 20},
        {"solar tank ahead of a heater set below the room", 5, 0, 18, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->AuxType = c.aux;
        s->collArea = c.collArea;
        s->tSet = c.tSet;
        s->tEnv = c.tEnv;
        run(1, 48);
        ASSERT_EQ(status, 0);
        for (int t = 1; t <= 48; ++t) {
            SCOPED_TRACE(t);
            const double cDot = kCp * kRho * s->LPD / 24 / 1000;  // kJ/K for the hour, profile 1
            // The water reaching the heater: the mains (15 C), or the solar tank's.
            const double in = c.aux >= 6 ? 15.0 : o->tTank(t - 1);
            const double lift = std::max(0.0, c.tSet - in) * cDot;
            const double standby = (c.tSet - c.tEnv) * o->uaAux * 3.6;
            EXPECT_GE(o->qFuel(t), 0.0);
            EXPECT_NEAR(o->qAux(t), std::max(0.0, lift + standby), 1e-9 * (1 + lift + std::abs(standby)));
            if (HasFailure()) break;  // one hour tells
        }
    }
}

// A tank set at 50 C in a 55 C room: the room gives the tank 5 K x 3.5 W/K,
// 63 kJ an hour, which lifts the draw in part. Hour by hour, by hand: an hour
// drawing nothing or less than the room gives takes nothing, not a negative
// heat; one drawing more takes the rest. Litres by hour: 0, 0.2, 1 and 2 of a
// 24-litre day (profile x 24 / 24), lifted from the 15 C mains.
TEST_F(SdhwMain, RoomWarmerThanTheTankTakesItsShareOfTheLift) {
    const double litres[] = {0, 0.2, 1, 2};
    for (int h = 1; h <= 4; ++h) s->fHourly(h) = litres[h - 1];
    s->LPD = 24;
    s->tSet = 50;
    s->tEnv = 55;
    const double gain = 5 * 3.5 * 3.6;               // kJ an hour: 63
    const double perLitre = kRho / 1000 * kCp * 35;  // kJ to lift a litre 15 -> 50 C: 145.49
    {
        SCOPED_TRACE("plain gas heater");
        s->AuxType = 7;
        s->collArea = 0;
        run(1, 4);
        ASSERT_EQ(status, 0);
        const double expected[] = {0, 0, perLitre - gain, 2 * perLitre - gain};  // 0, 0, 82.49, 227.98
        for (int t = 1; t <= 4; ++t) {
            EXPECT_NEAR(o->qAux(t), expected[t - 1], 1e-9) << t;
            EXPECT_NEAR(o->qFuel(t), expected[t - 1], 1e-9) << t;
        }
        EXPECT_NEAR(o->qAux(3), 82.4918, 1e-4);
    }
    {
        // A solar tank without collectors ahead of the heater, starting at
        // 30 C: the room warms it too, and the heater lifts the draw from it.
        SCOPED_TRACE("solar tank ahead of a gas heater");
        s->AuxType = 5;
        s->collArea = 0;
        run(1, 4);
        ASSERT_EQ(status, 0);
        const double m = kRho * 50 * 3.7854 / 1000;  // kg
        double T = 30;
        for (int t = 1; t <= 4; ++t) {
            SCOPED_TRACE(t);
            const double cDot = kRho / 1000 * kCp * litres[t - 1];
            const double lift = cDot * (50 - T);
            EXPECT_NEAR(o->qAux(t), std::max(0.0, lift - gain), 1e-9);
            T += ((55 - T) * 3.5 * 3.6 - (T - 15) * cDot) / (kCp * m);
            EXPECT_NEAR(o->tTank(t), T, 1e-9);
        }
        EXPECT_EQ(o->qAux(1), 0.0);
        EXPECT_GT(o->qAux(4), 0.0);
    }
}

// Each hour's draw is dated by its own month (mains temperature) and hour of
// the day (use profile), whether or not the system has collectors that need
// the sun; in a twelve-day run the typical days take their own dates.
TEST_F(SdhwMain, EachHourDrawsAtItsOwnDate) {
    constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    auto dateOf = [&](int t, int& month, int& hour) {
        int day = (t - 1) / 24;
        month = 1;
        while (day >= kMonthDays[month - 1]) day -= kMonthDays[month++ - 1];
        hour = (t - 1) % 24 + 1;
    };
    for (int m = 1; m <= 12; ++m) s->tMains(m) = 5 + m;
    for (int h = 1; h <= 24; ++h) s->fHourly(h) = h / 24.0;
    s->LPD = 100;
    struct System {
        const char* what;
        int aux;
        double collArea;
    } systems[] = {{"collectors", 5, 2.0}, {"solar tank without collectors", 5, 0.0}, {"plain heater", 7, 2.0}};
    struct Hour {
        int stored, dated;  // the hour of the series and the hour whose date it takes
    };
    const Hour year[] = {{1, 1},       {24, 24},     {744, 744},   {745, 745},   {1416, 1416},
                         {1417, 1417}, {4000, 4000}, {8016, 8016}, {8017, 8017}, {8760, 8760}};
    // Twelve days: stored day j (days 15-26 of the file) is 21 January, 21 February, ...
    const Hour twelve[] = {{14 * 24 + 1, 20 * 24 + 1},
                           {15 * 24 + 7, 744 + 20 * 24 + 7},
                           {25 * 24 + 24, 8016 + 20 * 24 + 24},
                           {5, 5},
                           {26 * 24 + 1, 26 * 24 + 1}};
    for (const System& sys : systems) {
        SCOPED_TRACE(sys.what);
        s->AuxType = sys.aux;
        s->collArea = sys.collArea;
        for (bool fullYear : {true, false}) {
            SCOPED_TRACE(fullYear ? "365 days" : "12 days");
            g->nflag(38) = fullYear;
            g->skpday = 14;
            for (int j = 1; j <= 12; ++j) {
                g->tmon(j) = j;
                g->tday(j) = 21;
            }
            run(1, 8760);
            ASSERT_EQ(status, 0);
            for (const Hour& h : fullYear ? std::span<const Hour>(year) : std::span<const Hour>(twelve)) {
                SCOPED_TRACE(h.stored);
                int month = 0, hour = 0;
                dateOf(h.dated, month, hour);
                const double litresPerHour = hour / 24.0 * 100 / 24;
                EXPECT_NEAR(o->TotDraw(h.stored), (57.2 - (5 + month)) * kCp * kRho * litresPerHour / 1000, 1e-9);
            }
        }
    }
}

// A heat pump's energy is its heat over its coefficient.
TEST_F(SdhwMain, HeatPumpDividesByItsEnergyFactor) {
    s->AuxType = 6;
    s->EF_aux = 2.5;
    s->LPD = 100;
    run(1, 3);
    for (int t = 1; t <= 3; ++t) EXPECT_NEAR(o->qFuel(t), o->qAux(t) / 2.5, 1e-12);
}

TEST_F(SdhwMain, SplitTankSharesMassAndLoss) {
    s->AuxType = 1;
    s->collArea = 0;
    run(1, 1);
    EXPECT_NEAR(o->mTank, 2.0 / 3 * tankMass(), 1e-12);
    EXPECT_NEAR(o->uaTank, 3.5 * 2 / 3, 1e-12);
    EXPECT_NEAR(o->uaAux, 3.5 / 3, 1e-12);
}

TEST_F(SdhwMain, InLineHeatersLoseLess) {
    for (int aux : {2, 3}) {
        s->AuxType = aux;
        run(1, 1);
        EXPECT_DOUBLE_EQ(o->uaAux, 1.0) << aux;
    }
    s->AuxType = 5;
    s->P_W = 0;
    run(1, 1);
    EXPECT_DOUBLE_EQ(o->uaAux, 1.0);
}

TEST_F(SdhwMain, NoHeaterTypeIsAnErrorAndLeavesTheSeries) {
    o->qSolar(1) = 7;
    o->qFuel(1) = 8;
    s->AuxType = 0;
    run(1, 24);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(text.trimmed(), "incorrect auxiliary heater type");
    EXPECT_EQ(o->qSolar(1), 7.0);
    EXPECT_EQ(o->qFuel(1), 8.0);
}

TEST_F(SdhwMain, SolarTankWithoutWaterIsRefused) {
    s->vTank = 0;
    run(1, 24);
    EXPECT_EQ(status, -1);
    for (int t = 1; t <= 24; ++t) EXPECT_TRUE(std::isfinite(o->tTank(t)));
}

TEST_F(SdhwMain, PartYearGivesNoFahrenheitSeries) {
    run(1, 100);
    EXPECT_EQ(o->tTankF(50), 0.0f);
    run(8700, 8760);
    EXPECT_NEAR(o->tTankF(8760), o->tTank(8760) * 9 / 5 + 32, 1e-4);
}

// Tank loss coefficient from the rating figures.
TEST(SdhwTankUa, FromRatingFigures) {
    // An electric tank of energy factor 0.90 and recovery 0.98 with a 4.5 kW
    // element: the rating test (41,094 Btu a day, tank 67.5 F over the room)
    // gives UA = (1/0.90 - 1/0.98) / (67.5 (24/41094 - 1/(0.98 x 15354.6 Btu/h)))
    // = 2.5963 Btu/(h F) = 1.3696 W/K.
    EXPECT_NEAR(SDHWTANKUA(0.90, 0.98, 4500), 1.3696, 2e-4);
    // A small element cannot recover the test's draw: no positive value.
    EXPECT_DOUBLE_EQ(SDHWTANKUA(0.90, 0.98, 400), 3.5);
    EXPECT_DOUBLE_EQ(SDHWTANKUA(0.98, 0.90, 4500), 3.5);
    EXPECT_DOUBLE_EQ(SDHWTANKUA(0.90, 0.0, 4500), 3.5);
}

TEST_F(SdhwMain, SolarTankLossCoefficientByRating) {
    struct Case {
        double P, EF, RE, ua;
    } cases[] = {{0, 0.945, 0.98, 3.5}, {4500, 0.98, 0.98, 3.51}, {4500, 0.99, 0.98, 3.51}, {4500, 0.90, 0.98, 1.3696}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.P + c.EF);
        s->P_Wtank = c.P;
        s->EF = c.EF;
        s->RE = c.RE;
        run(1, 1);
        EXPECT_NEAR(o->uaTank, c.ua, 2e-4);
    }
}

}  // namespace
}  // namespace znk::test
