// The stages of the hourly balance, each on a fixture hour worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "simulation/TSTORE.hpp"
#include "support/KernelFixture.hpp"
#include "support/OneNodeHouse.hpp"

namespace znk {
namespace {

constexpr double kAir = test::kAirPerCuFt;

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
        test::setOneNodeHouse(*g, ihour);
        g->nflag(38) = false;
        g->wCFMvent = 0;
        g->PeopleSched(ihour) = 0.5f;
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

// Windows that move 1791 cfm (code 22 on two storeys) beside a whole-house fan:
// the larger flow decides. A fan of 5 air changes (1333 cfm) stays off and the
// windows open; one of 10 (2667 cfm) keeps the windows shut and runs flat out.
TEST_F(Stages, WindowsAndWholeHouseFanTheLargerFlowDecides) {
    const double windows = std::hypot(9.4 * 20 * std::sqrt(8.0 * 10), 20 * 440 * 0.25 * 0.28);
    for (float most : {5.0f, 10.0f}) {
        SCOPED_TRACE(most);
        reset();
        g->Strategy(29, 3) = 22;
        g->Strategy(25, 3) = 5;
        g->AChMAX = most;
        g->floors = 2;
        g->Area(1) = 200;
        endedAt(83);
        g->TlastHR = 85;
        hour(75, 3000);
        ASSERT_TRUE(g->nflag(15));
        const bool fan = most * 16000 / 60 > windows;
        EXPECT_EQ(g->WH, fan ? 1 : 0);
        if (fan) {
            EXPECT_NEAR(g->AirVol(ihour, month), 0.5 + most, 1e-4);
            EXPECT_NEAR(g->tempin, settled(3000, {{16000 * kAir * (0.5 + most), 75}}), 0.05);
            EXPECT_EQ(g->IAvel(ihour, month), 0);
        } else {
            EXPECT_NEAR(g->AirVol(ihour, month), 0.5 + windows * 60 / 16000, 1e-4);
            EXPECT_NEAR(g->tempin, settled(3000, {}), 0.01);
            EXPECT_NEAR(g->IAvel(ihour, month), windows / 20, 1e-3);
        }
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
// Ceiling fans in a warm month (mean 70 F), where occupants may take the air-speed
// credit on the comfort limit: 4.6 F for code 2, 6.6 F for code 3. Code 10 puts a
// fan per 200 sq ft, at most one per occupant; code 11 one per 300 sq ft, at
// most 1.5 per occupant. An air conditioner still needed holds the raised limit.
TEST_F(Stages, CeilingFansCoolByAirSpeedAndCountTheirFans) {
    struct Case {
        const char* what;
        float vent, credit, people, cooling;
        double kwh, speed;
        bool conditioned;
    };
    const double w = 0.05;
    const Case cases[] = {
        {"code 10, low speed: 4 fans, air conditioner at 82.6", 10, 2, 4, 3, 4 * 3000 * w / 1000, 160, true},
        {"code 10, high speed: 4 fans", 10, 3, 4, 3, 4 * 5000 * w / 1000, 300, false},
        {"code 11: 2000/300 fans", 11, 3, 5, 3, 2000.0 / 300 * 5000 * w / 1000, 300, false},
        {"code 11: 1.5 per occupant", 11, 3, 4, 3, 6 * 5000 * w / 1000, 300, false},
        {"code -10 runs the fans but counts no energy", -10, 3, 4, 3, 0, 300, false},
        {"low speed without an air conditioner", 10, 2, 4, 1, 4 * 3000 * w / 1000, 160, false},
        {"credit code 1: no fans", 10, 1, 4, 3, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        g->Tmax(month) = g->tmin(month) = 70;
        g->Strategy(20, 3) = c.cooling;
        g->Strategy(25, 3) = c.vent;
        g->Strategy(28, 3) = c.credit;
        g->people = c.people;
        g->wCFMceiling = float(w);
        endedAt(84);
        hour(75, 3000);
        ASSERT_TRUE(g->nflag(15));
        const double floating = settled(3000, {});
        ASSERT_GT(floating, 83);
        ASSERT_LT(floating, 84.5);
        const bool ran = c.speed > 0;
        EXPECT_EQ(g->Ceiling, ran ? 1 : 0);
        EXPECT_NEAR(g->KWHRFA(ihour, month), c.kwh, 1e-5);
        EXPECT_EQ(g->IAvel(ihour, month), float(c.speed));
        if (c.conditioned) {
            EXPECT_NEAR(g->tempin, ran ? 82.6 : 78, 1e-4);
            EXPECT_GT(g->HVACLD(ihour, month), 0);
        } else {
            EXPECT_NEAR(g->tempin, floating, 0.01);
            EXPECT_EQ(g->HVACLD(ihour, month), 0);
        }
        EXPECT_NEAR(g->EffTemp(ihour, month), std::max(68.0, g->tempin - allowance(c.speed)), 1e-3);
    }
}

// An outdoor-air fan of 1520 cfm on a light house (2000 Btu/F with its air) that
// does not leak: the house alone settles, the fan's passes swing ever wider.
// The hour takes the balance with the fan's air, solved at once: without a
// system the house floats there, with one the furnace holds 68 F against it.
TEST_F(Stages, OutdoorAirFanThatDoesNotSettleTakesTheBalanceWithItsAir) {
    const double faUA = 1520 * 1.0845;  // 0.01 x 2000 sq ft + 7.5 x 200 occupants
    const float warm = float(12 * (2000 + 300 + 16000 * kAir));
    struct Case {
        const char* what;
        float systems, equipment, before;
        bool floats;
        double load;
    };
    const Case cases[] = {
        {"the furnace holds 68 F against the fan's air, which the gains do not make up", 3, warm, 68, false,
         warm - faUA * 48},
        {"the furnace holds 68 F against the fan's air", 3, 0, 60, false, -(faUA * 48 + 2000 * 8)},
        {"no system: the house floats where the fan's air and the gains balance", 1, warm + float(faUA * 60), 68,
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        g->nflag(45) = false;
        g->SurfaceRatio = 0;  // no leakage
        g->AirChgW = 0;
        g->Total = float(2000 - 16000 * kAir);
        g->people = 200;
        g->wCFMiaq = 0.2f;
        g->Strategy(18, 3) = c.systems;
        g->Strategy(20, 3) = c.systems;
        endedAt(c.before);
        hour(20, c.equipment);
        ASSERT_TRUE(g->nflag(15));
        const double withFan = settled(c.equipment, {{faUA, 20}});
        if (c.floats) {
            EXPECT_NEAR(g->tempin, withFan, 0.02);
        } else {
            EXPECT_LT(withFan, 68.0);
            EXPECT_NEAR(g->tempin, 68, 0.02);
        }
        EXPECT_NEAR(g->HVACLD(ihour, month), c.load, 1.0);
        EXPECT_EQ(nonconv, 0);
        EXPECT_EQ(g->IAQ, 1);
        EXPECT_NEAR(g->KWHRFA(ihour, month), 1520 * 0.2 / 1000, 1e-6);
        EXPECT_NEAR(g->AirVol(ihour, month), 1520.0 * 60 / 16000, 1e-4);
    }
}

// Ducts of a 2000 sq ft plan: radius sqrt(plan / pi), whole runs of 200 sq ft of
// plan per floor, 1.5708 x runs x radius of surface at 1 / (1.4 + R). They see
// 1.2 x outdoors less 15 F below the room when cooling, outdoors less 15 F above
// it when heating: -43 F at 40 F outdoors and 68 F inside, 57 F at 100 and 78 F.
TEST_F(Stages, DuctsLoseByConductionAndLeakage) {
    const double sensibleHeat = 2000 - 144.6 * 28;
    const double cap = 20000 + 16000 * kAir, air = 16000 * kAir;
    const double sensibleCool = (20000 - 300 * 10.0 - 144.6 * (78 - 100) - air * 10) - (cap * 10 - cap * 12);
    auto ducts = [](double floors, double dT) {
        const double plan = 2000 / floors;
        return 1.5708 * std::trunc(plan / 200 * floors) * std::sqrt(plan / 3.1416) / (0.7 + 4.2 + 0.7) * dT;
    };
    struct Case {
        const char* what;
        float floors, outdoor, fanPower, leak;
        double load;
    };
    const Case cases[] = {
        {"heating at 40 F", 1, 40, 0.3f, 0, sensibleHeat + ducts(1, -43)},
        {"cooling at 100 F", 1, 100, 0.3f, 0, sensibleCool + ducts(1, 57)},
        {"two floors", 2, 40, 0.3f, 0, sensibleHeat + ducts(2, -43)},
        {"leaking 10 %", 1, 40, 0.3f, 10, 1.1 * sensibleHeat + ducts(1, -43)},
        {"no air handler, no duct loss", 1, 40, 0, 10, 1.1 * sensibleHeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        g->Strategy(18, 3) = 3;
        g->Strategy(20, 3) = 3;
        g->floors = c.floors;
        g->wCFMhvac = c.fanPower;
        g->DuctLeakPct = c.leak;
        g->DuctInsul = 4.2f;
        const bool cooling = c.outdoor > 70;
        if (cooling) endedAt(80);
        hour(c.outdoor, cooling ? 20000 : 2000);
        ASSERT_TRUE(g->nflag(15));
        EXPECT_FLOAT_EQ(g->tempin, cooling ? 78 : 68);
        EXPECT_NEAR(g->HVACLD(ihour, month), c.load, 0.5);
        const double sensible = cooling ? sensibleCool : sensibleHeat;
        const double cfm = cooling ? sensible / (1.0845 * 10) : -sensible / (1.0845 * 45);
        EXPECT_NEAR(g->KWHRFA(ihour, month), cfm * c.fanPower / 1000 * (1 + c.leak / 100), 1e-4);
    }
}

// A month warmer on average than the no-heating limit gets no heat; a limit
// below 33 F stands for 85 F, and from 85 F on there is no limit.
TEST_F(Stages, NoHeatingInAMonthWarmerThanTheLimit) {
    struct Case {
        float limit, monthMean;
        bool heats;
        float limitAfter;
    };
    for (const Case c : {Case{60, 65, false, 60}, Case{60, 55, true, 60}, Case{20, 65, true, 85},
                         Case{33, 40, false, 33}, Case{85, 90, true, 85}, Case{84, 90, false, 84}}) {
        SCOPED_TRACE(testing::Message() << c.limit << " F, month mean " << c.monthMean);
        reset();
        g->Strategy(18, 3) = 3;
        g->TnoHeat = c.limit;
        g->Tmax(month) = g->tmin(month) = c.monthMean;
        hour(40, 2000);
        ASSERT_TRUE(g->nflag(15));
        EXPECT_EQ(g->TnoHeat, c.limitAfter);
        if (c.heats) {
            EXPECT_NEAR(g->HVACLD(ihour, month), 2000 - 144.6 * 28, 0.05);
            EXPECT_FLOAT_EQ(g->tempin, 68);
        } else {
            EXPECT_EQ(g->HVACLD(ihour, month), 0);
            EXPECT_NEAR(g->tempin, settled(2000, {}), 0.01);
        }
    }
}

// An hour that settles outside -100..199 F is a failed model: the hour ends
// with nothing moved on to the next.
TEST_F(Stages, TemperaturesOutsideTheModelFailTheHour) {
    for (float T : {250.0f, -150.0f}) {
        SCOPED_TRACE(T);
        reset();
        g->tempin = T;  // reference and outdoors alike: the node stays where it is
        g->temp(ihour) = T;
        for (int i = 1; i <= 17; ++i) g->Heat(i, ihour, month) = 0;
        TSTORE(*g, month, ihour, iday, nonconv);
        EXPECT_FALSE(g->nflag(15));
        EXPECT_EQ(g->tempin, T);
        EXPECT_EQ(g->TlastHR, 68);
        EXPECT_EQ(g->storel, 0);
        EXPECT_EQ(g->Hours, 0);
        EXPECT_EQ(g->Sumary(67, 3) + g->Sumary(68, 3) + g->Sumary(69, 3), 0);
    }
}

// A cooling hour within 1 F of the design maximum of 100 F raises the design
// cooling load to the hour's sensible load, with the hour's air gain at the
// reference temperature as its air item.
TEST_F(Stages, DesignCoolingHourRaisesTheDesignLoad) {
    const double cap = 20000 + 16000 * kAir, air = 16000 * kAir;
    auto sensible = [&](double To) {
        return (20000 - 300 * 10.0 - 144.6 * (78 - To) - air * 10) - (cap * 10 - cap * 12);
    };
    struct Case {
        float outdoor, before;
        bool raised;
    };
    for (const Case c : {Case{101, 0, true}, Case{99, 0, true}, Case{101.5f, 0, false}, Case{100, 1e6f, false}}) {
        SCOPED_TRACE(c.outdoor);
        reset();
        g->Strategy(20, 3) = 3;
        g->desmax = 100;
        g->HeatGain(25) = g->HeatGain(27) = c.before;
        g->HeatGain(20) = -1;
        endedAt(80);
        hour(c.outdoor, 20000);
        ASSERT_TRUE(g->nflag(15));
        EXPECT_NEAR(g->HVACLD(ihour, month), sensible(c.outdoor), 0.5);
        EXPECT_NEAR(g->HeatGain(27), c.raised ? sensible(c.outdoor) : c.before, 0.5);
        EXPECT_EQ(g->HeatGain(25), g->HeatGain(27));
        EXPECT_NEAR(g->HeatGain(20), c.raised ? 144.6 * (c.outdoor - 68) : -1, 0.01);
    }
}

}  // namespace
}  // namespace znk
