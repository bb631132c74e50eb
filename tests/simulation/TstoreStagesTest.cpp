// The stages of the hourly balance, each on a fixture hour worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "simulation/TSTORE.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

constexpr double kAir = 0.018075;

// A 2000 sq ft house of 16000 cu ft with 20000 Btu/F of mass, a 300 Btu/h F
// envelope and fixed leakage; no window lines or walls, so the final balance
// re-computes only the air item. One typical day of July, month mean 60 F.
class Stages : public test::KernelFixture {
protected:
    Stages() { reset(); }
    // A fresh state for the next case of a table.
    void reset() {
        g = freshState();
        nonconv = 0;
        g->idnum1 = 3;
        g->nflag(24) = false;
        g->nflag(38) = false;
        g->nflag(15) = true;
        g->nflag(45) = true;
        g->AirChgW = 0.5f;
        g->wCFMiaq = 0;
        g->wCFMhvac = 0;
        g->wCFMvent = 0;
        g->DuctLeakPct = 0;
        g->AreaT = 2000;
        g->floors = 1;
        g->Volume = g->VolumeAG = 16000;
        g->Total = 20000;
        g->SURFA = 5000;
        g->CLC = 300;
        g->COMLOW = 68;
        g->COMHI = 78;
        g->people = 4;
        g->PeopleSched(ihour) = 0.5f;
        g->nhvacs = 3;
        for (int row : {18, 20, 25, 28, 29}) g->Strategy(row, 3) = 0;
        g->Strategy(18, 3) = 1;
        g->Strategy(20, 3) = 1;
        g->COPAC = 3;
        g->LATENT = 0;
        g->PBTUHL = 0;
        g->desmax = 105;
        g->cycle = 0;
        g->tmon(month) = month;
        g->Tmax(month) = g->tmin(month) = 60;
        g->WINDfpm(ihour) = 440;
        for (int k = 1; k <= 27; ++k) g->Area(k) = 0;
        g->tempin = 68;
        g->TlastHR = 68;
        g->storel = 0;
    }
    double cap() const { return g->Total + g->Volume * kAir; }
    double infUA() const { return g->VolumeAG * kAir * g->AirChgW; }
    // The previous hour ended with the node at T.
    void endedAt(double T) {
        g->storel = float(cap() * (T - 68));
        g->TlastHR = float(T);
    }
    // The hour's items as the driver leaves them: an equipment gain and the leakage air at 68 F.
    void hour(float outdoor, float equipment) {
        g->temp(ihour) = outdoor;
        for (int i = 1; i <= 17; ++i) g->Heat(i, ihour, month) = 0;
        g->Heat(14, ihour, month) = equipment;
        g->Heat(16, ihour, month) = float(infUA() * (outdoor - 68));
        g->Heat(17, ihour, month) = g->Heat(14, ihour, month) + g->Heat(16, ihour, month);
        storedBefore = g->storel;
        TSTORE(*g, month, ihour, iday, nonconv);
    }
    // Fixed point of the one-node balance: with x = T - 68,
    // x (C + CLC + Cair + sum UA) = E + storel - sum UA (68 - Tsource),
    // the leakage air at the outdoor temperature always among the streams.
    double settled(double equipment, std::vector<std::pair<double, double>> air) const {
        air.push_back({infUA(), g->temp(ihour)});
        double num = equipment + storedBefore, den = cap() + g->CLC + g->Volume * kAir;
        for (auto [UA, T] : air) {
            num -= UA * (68 - T);
            den += UA;
        }
        return 68 + num / den;
    }
    static double allowance(double v) {
        if (v <= 40) return 0;
        if (v <= 160) return 4.6 * (v - 40) / 120;
        if (v < 300) return 4.6 + 2 * (v - 160) / 140;
        return 6.6;
    }
    int month = 7, ihour = 14, iday = 1, nonconv = 0;
    double storedBefore = 0;
};

// Windows of 200 sq ft open 20 sq ft; the wind is 440 ft/min.
TEST_F(Stages, NaturalVentilationOpensTheWindowsByTheirCode) {
    struct Case {
        const char* what;
        float code, floors, lastHour, outdoor, windows, cfm;
    };
    const double wind28 = 20 * 440 * 0.25 * 0.28, wind09 = 20 * 440 * 0.25 * 0.09, wind32 = 20 * 440 * 0.25 * 0.32;
    const Case cases[] = {
        {"22, two storeys: 8 ft stack", 22, 2, 85, 75, 200, float(std::hypot(9.4 * 20 * std::sqrt(8.0 * 10), wind28))},
        {"-21: wind only", -21, 2, 85, 75, 200, float(wind28)},
        {"12: 8 ft but no stack flow", 12, 2, 85, 75, 200, float(wind09)},
        {"22, one storey: no stack height", 22, 1, 85, 75, 200, float(wind28)},
        {"13, one storey: 8 ft stack", 13, 1, 85, 75, 200, float(std::hypot(9.4 * 20 * std::sqrt(8.0 * 10), wind32))},
        {"23 as 13", 23, 1, 85, 75, 200, float(std::hypot(9.4 * 20 * std::sqrt(8.0 * 10), wind32))},
        {"outdoors warmer than last hour: wind only", 22, 2, 70, 75, 200, float(wind28)},
        {"code 10: no natural ventilation", 10, 2, 85, 75, 200, 0},
        {"no windows", 22, 2, 85, 75, 0, 0},
        {"outdoors warmer than indoors", 22, 2, 85, 90, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        g->Strategy(29, 3) = c.code;
        g->floors = c.floors;
        g->Area(1) = c.windows;
        endedAt(83);
        g->TlastHR = c.lastHour;
        hour(c.outdoor, 3000);
        ASSERT_TRUE(g->nflag(15));
        // The windows leave the temperature of the hour alone; their air enters the final balance.
        const double T = settled(3000, {});
        EXPECT_NEAR(g->tempin, T, 0.01);
        EXPECT_NEAR(g->AirVol(ihour, month), 0.5 + c.cfm * 60 / 16000, 1e-4);
        EXPECT_NEAR(g->IAvel(ihour, month), c.cfm / 20, 1e-3);
        EXPECT_NEAR(g->Heat(16, ihour, month), kAir * (8000 + c.cfm * 60) * (c.outdoor - g->tempin), 0.05);
        EXPECT_NEAR(g->EffTemp(ihour, month), std::max(68.0, g->tempin - allowance(c.cfm / 20)), 1e-3);
        EXPECT_EQ(g->HVACLD(ihour, month), 0);
    }
}

// The air-speed credit of open windows raises the set point an air conditioner
// without a rated efficiency holds: code 2 up to 4.6 F, code 3 the whole allowance.
// Code 13 on two storeys: a 16 ft stack and a wind of 2000 ft/min.
TEST_F(Stages, OpenWindowsRaiseTheCoolingSetPointByTheAirSpeedCredit) {
    const double cfm = std::hypot(9.4 * 20 * std::sqrt(16.0 * 10), 20 * 2000 * 0.25 * 0.32);
    const double v = cfm / 20;  // 199 ft/min
    ASSERT_GT(v, 160);
    struct Case {
        float credit;
        double setPoint;
    };
    for (const Case c : {Case{2, 78 + 4.6}, Case{3, 78 + 4.6 + 2 * (v - 160) / 140}, Case{0, 78}, Case{-3, 78}}) {
        SCOPED_TRACE(c.credit);
        reset();
        g->Strategy(29, 3) = 13;
        g->Strategy(20, 3) = 3;
        g->Strategy(28, 3) = c.credit;
        g->COPAC = 0;
        g->floors = 2;
        g->Area(1) = 200;
        g->WINDfpm(ihour) = 2000;
        endedAt(88);
        g->TlastHR = 85;
        hour(75, 3000);
        ASSERT_GT(settled(3000, {}), c.setPoint + 1);  // warm enough for the air conditioner
        EXPECT_NEAR(g->tempin, c.setPoint, 1e-3);
        EXPECT_GT(g->HVACLD(ihour, month), 0);
        EXPECT_NEAR(g->IAvel(ihour, month), v, 1e-2);
    }
}

// The evaporative cooler feeds the fan air through its pad: 100 F with a dew
// point of 50 F has a wet bulb of 68.09 F, and a pad of 85 % supplies 72.88 F.
// The fan of 10 air changes cannot bring the house down to its target of 73 F,
// so it runs flat out and the hour settles where the supply air holds it.
// Decoding gives a pad's scheme ventilation code 6 and air-speed code 3; one
// that reaches the pad through its windows' code gets code 6 from its first hour.
TEST_F(Stages, EvaporativeCoolerSuppliesTheFanFromTheWetBulb) {
    struct Case {
        const char* what;
        float code, vent, eff, outdoor, dewPoint;
        bool runs;
        double supply;
    };
    const Case cases[] = {
        {"percent", 6, 6, 85, 100, 50, true, 72.88},
        {"fraction", 6, 6, 0.85f, 100, 50, true, 72.88},
        {"windows only: the scheme becomes a fan's", 6, 0, 85, 100, 50, true, 72.88},
        {"too humid: wet bulb 73.85 F", 6, 6, 85, 95, 65, false, 0},
        {"dew point below the table", 6, 6, 85, 100, 8, false, 0},
        {"a pad too weak to reach comfort", 6, 6, 20, 100, 50, false, 0},
        {"code -6 never runs the pad", -6, 0, 85, 100, 50, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        g->Strategy(20, 3) = c.code;
        g->Strategy(25, 3) = c.vent;
        g->Strategy(28, 3) = 3;
        g->Strategy(29, 3) = c.vent == 6 ? 1 : 11;
        g->EvapEff = c.eff;
        g->AChMAX = 10;
        g->wCFMvent = 0.1f;
        g->DP(ihour) = c.dewPoint;
        endedAt(83);
        hour(c.outdoor, 3000);
        ASSERT_TRUE(g->nflag(15));
        EXPECT_EQ(g->Evaporative, c.runs ? 1 : 0);
        EXPECT_EQ(g->Sumary(68, 3), c.runs ? 1 : 0);
        EXPECT_EQ(g->Strategy(25, 3), c.code == 6 ? 6 : c.vent);
        if (!c.runs) continue;
        const double rate = g->AirVol(ihour, month);
        EXPECT_NEAR(rate, 10.5, 1e-4);
        EXPECT_NEAR(g->tempin, settled(3000, {{16000 * kAir * rate, c.supply}}), 0.05);
        // The pad doubles the fan's energy.
        EXPECT_NEAR(g->KWHRFA(ihour, month), 2 * 16000 * rate / 60 * 0.1 / 1000, 1e-5);
        // The fan air beyond the leakage enters at the supply temperature.
        const double T = g->tempin;
        EXPECT_NEAR(g->Heat(16, ihour, month), kAir * (8000 * (c.outdoor - T) + 16000 * (rate - 0.5) * (c.supply - T)),
                    2.0);
        // A fan that was the scheme's own counts its hour and moves the air at 160 + 140 (10.5 - 5) / 15 ft/min.
        EXPECT_EQ(g->WH, c.vent == 6 ? 1 : 0);
        EXPECT_NEAR(g->IAvel(ihour, month), c.vent == 6 ? 160 + 140 * 5.5 / 15 : 0, 1e-3);
    }
}
// The whole-house fan searches for the rate that brings the hour nearest its
// target; without leakage the fan's rate is the hour's whole air change rate.
// A warm night the fan cannot cool to target runs it flat out, at an air speed
// of 160 ft/min for 5 air changes with credit code 2 and 300 for 20 with code 3.
TEST_F(Stages, WholeHouseFanRunsFlatOutWhenTheTargetIsOutOfReach) {
    struct Case {
        float vent, credit, most;
        int counted;
        double speed;
    };
    for (const Case c : {Case{5, 2, 5, 1, 160}, Case{6, 3, 20, 1, 300}, Case{-5, 2, 5, 0, 0}}) {
        SCOPED_TRACE(c.vent);
        reset();
        g->AirChgW = 0;
        g->Strategy(25, 3) = c.vent;
        g->Strategy(28, 3) = c.credit;
        g->AChMAX = c.most;
        g->wCFMvent = 0.1f;
        endedAt(83);
        hour(72, 3000);
        ASSERT_TRUE(g->nflag(15));
        ASSERT_GT(settled(3000, {{16000 * kAir * c.most, 72}}), 73.5);
        EXPECT_NEAR(g->AirVol(ihour, month), c.most, 1e-4);
        EXPECT_NEAR(g->tempin, settled(3000, {{16000 * kAir * c.most, 72}}), 0.05);
        EXPECT_NEAR(g->KWHRFA(ihour, month), 16000 * c.most / 60 * 0.1 / 1000, 1e-5);
        EXPECT_EQ(g->WH, c.counted);
        EXPECT_NEAR(g->IAvel(ihour, month), c.speed, 1e-3);
        EXPECT_NEAR(g->EffTemp(ihour, month), std::max(68.0, g->tempin - allowance(c.speed)), 1e-3);
    }
}

// The search starts at the fan's full rate and its first new rate is the full
// rate again, so the secant has one point and the fan runs flat out: a night of
// 35 F takes the house past its 73 F target. A heated house that the full rate
// would take below its heating limit, and a cooled one it would leave above its
// cooling limit, give the fan up: the hour floats, or the air conditioner holds it.
TEST_F(Stages, WholeHouseFanRunsFlatOutOrNotAtAll) {
    struct Case {
        const char* what;
        float heating, cooling, low, outdoor;
        bool fan;
    };
    const Case cases[] = {
        {"neither heated nor cooled", 1, 1, 68, 35, true},
        {"cooled, flat out stays below the cooling limit", 1, 3, 68, 35, true},
        {"heated, flat out stays above the heating limit", 3, 1, 68, 35, true},
        {"heated, flat out would go below the heating limit", 3, 1, 70, 35, false},
        {"cooled, flat out would stay above the cooling limit", 1, 3, 68, 76, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        g->AirChgW = 0;
        g->COMLOW = c.low;
        g->Strategy(18, 3) = c.heating;
        g->Strategy(20, 3) = c.cooling;
        g->Strategy(25, 3) = 5;
        g->AChMAX = 20;
        endedAt(79);
        hour(c.outdoor, 3000);
        ASSERT_TRUE(g->nflag(15));
        const double flatOut = settled(3000, {{16000 * kAir * 20, c.outdoor}});
        EXPECT_EQ(g->WH, c.fan ? 1 : 0);
        if (c.fan) {
            EXPECT_NEAR(g->AirVol(ihour, month), 20, 1e-4);
            EXPECT_NEAR(g->tempin, flatOut, 0.05);
            EXPECT_EQ(g->HVACLD(ihour, month), 0);
        } else if (c.cooling > 1) {
            ASSERT_GT(flatOut, 78);
            EXPECT_FLOAT_EQ(g->tempin, 78);
            EXPECT_GT(g->HVACLD(ihour, month), 0);
            EXPECT_EQ(g->AirVol(ihour, month), 0);
        } else {
            ASSERT_LT(flatOut, 70);
            EXPECT_NEAR(g->tempin, settled(3000, {}), 0.01);
            EXPECT_EQ(g->AirVol(ihour, month), 0);
        }
    }
}
} // namespace
} // namespace znk
