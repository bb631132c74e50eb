// The console's tariff words against the bill: for each rate zone and rate
// code, the words must name the tariff the cost run then loads. Both are
// checked against the built-in tariff records' own figures (year, rates,
// baselines), so a rule the two sides read differently fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "costs/CostFixture.hpp"
#include "revision/TariffsInWords.hpp"

namespace znk {
namespace {

constexpr int kHeldYear = 1999;  // the year of the tariff the scheme held: no built-in record has it

// The records' figures as the tariff tables print them, to their last digit.
void expectFigure(float value, float figure) { EXPECT_NEAR(value, figure, 1e-4f * std::abs(figure) + 1e-6f); }

struct ElectricCase {
    bool smallBuilding;
    int zone;
    float code;
    const char* words;
    // What the bill loads: the tariff year (kHeldYear: nothing loaded), then
    // a value of that tariff that tells it from the others (0: not checked).
    int year;
    float rate, baseS, baseW;
};

struct GasCase {
    bool smallBuilding;
    int zone;
    float code;
    const char* words;
    int year;  // kHeldYear: nothing loaded
    float base, baseW;
};

class TariffsInWords : public test::CostFixture {
protected:
    // The scheme as the cost run meets it, with a tariff in use that no
    // built-in record holds.
    void scheme(bool smallBuilding) {
        auto fresh = freshState();
        g.swap(fresh);
        g->idnum1 = 3;
        g->nflag(38) = true;
        for (int m = 1; m <= 12; ++m) g->tmon(m) = m;
        g->nflag(24) = smallBuilding;
        g->FuelType = 0;
        g->EYear = g->Loaded = g->GasYear = kHeldYear;
        g->ErateT1 = g->TouMeter = g->TouRateW2 = -1;
        g->GasBase = g->GBaseW = -1;
    }
    std::string electricWords() const {
        const std::string w = rev::tariffsInWords(*g, 3);
        return w.substr(0, w.find("; "));
    }
    std::string gasWords() const {
        const std::string w = rev::tariffsInWords(*g, 3);
        return w.substr(w.find("; ") + 2);
    }
};

TEST_F(TariffsInWords, TheElectricTariffNamedIsTheOneBilled) {
    const ElectricCase cases[] = {
        // A zone of 0 is priced and named as zone 10, with zone 10's baselines.
        {false, 0, 1, "electric rate code 1, the tariff of electric rate zone 10", 2014, 0.1485f, 9.4f, 9.8f},
        {true, 0, 11, "electric rate code 11, the tariff of electric rate zone 10", 2014, 0.1485f, 9.4f, 9.8f},
        {false, 13, 1, "electric rate code 1, the tariff of electric rate zone 13", 2014, 0.1485f, 18.4f, 11.1f},
        {false, -1, 4, "electric rate code 4, the tariff of electric rate zone -1", 2014, 0.1033f, 765, 690},
        {false, 2, 2, "electric rate code 2, the tariff of electric rate zone 2", 2014, 0, 11.2f, 10.8f},
        {false, 7, 1, "electric rate code 1 with electric rate zone 7, which has no tariff: the electric tariff the "
                      "scheme held",
         kHeldYear, -1, 0, 0},
        {false, 13, 7, "electric rate code 7, the single flat rate", 2015, 0.121f, 1000000, 1000000},
        {true, 0, 7, "electric rate code 7, the single flat rate", 2015, 0.121f, 1000000, 1000000},
    };
    for (const ElectricCase& c : cases) {
        SCOPED_TRACE(std::string(c.smallBuilding ? "small building" : "residential") + ", zone " +
                     std::to_string(c.zone) + ", code " + std::to_string(c.code));
        scheme(c.smallBuilding);
        g->ErateZone = c.zone;
        g->Strategy(1, 3) = c.code;
        EXPECT_EQ(electricWords(), c.words);
        COST(*g);
        EXPECT_EQ(g->EYear, c.year);
        if (c.rate != 0) expectFigure(g->ErateT1, c.rate);
        if (c.baseS != 0) expectFigure(g->EBaseS, c.baseS);
        if (c.baseW != 0) expectFigure(g->EBaseW, c.baseW);
    }
}

TEST_F(TariffsInWords, TheTimeOfUseTariffNamedIsTheOneBilled) {
    struct Case {
        int zone;
        const char* words;
        int year;  // kHeldYear: nothing loaded
        float meter;
    };
    const Case cases[] = {
        {32, "electric rate code 11, the tariff of electric rate zone 32", 2014, 0.836f},
        {35, "electric rate code 11, the tariff of electric rate zone 35", 2015, 3.34f},
        {38, "electric rate code 11, the tariff of electric rate zone 38", 2014, 0},
        {37, "electric rate code 11 with electric rate zone 37, which has no tariff: the electric tariff the scheme "
             "held",
         kHeldYear, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        scheme(true);
        g->ErateZone = c.zone;
        g->Strategy(1, 3) = 11;
        EXPECT_EQ(electricWords(), c.words);
        COST(*g);
        EXPECT_EQ(g->Loaded, c.year);
        expectFigure(g->TouMeter, c.meter);
    }
    // The single-rate zone bills every hour at its one rate.
    EXPECT_FLOAT_EQ(g->TouRateW2, -1);
    scheme(true);
    g->ErateZone = 38;
    COST(*g);
    EXPECT_FLOAT_EQ(g->TouRateW2, 0.0984f);
}

TEST_F(TariffsInWords, TheGasTariffNamedIsTheOneBilled) {
    const std::string held = ", which names no gas tariff, so the gas is priced at the tariff the scheme held (of 1999)";
    const GasCase cases[] = {
        // The residential edition chooses by the gas rate code; a zone of 0 is
        // zone 1, whose winter baseline the utility's record gives.
        {false, 0, 1, "gas rate code 1, a gas utility's tariff (gas rate zone 1)", 2014, 0.93347f, 1.691f},
        {false, 2, 1.5f, "gas rate code 1.5, a gas utility's tariff (gas rate zone 2)", 2014, 0.93347f, 1.823f},
        {false, 10, 2, "gas rate code 2, a gas utility's tariff (gas rate zone 10)", 2014, 1.17991f, 1.546f},
        {false, -4, 3, "gas rate code 3, a gas utility's tariff (gas rate zone -4)", 2014, 1.11497f, 1.92f},
        {false, 0, 4.9f, "gas rate code 4.9, a gas utility's tariff (gas rate zone 1)", 2014, 1.11497f, 2.18f},
        {false, 0, 6, "gas rate code 6, the flat gas rate", 2015, 1.097f, 100000},
        {false, 0, 0, "", kHeldYear, -1, -1},
        {false, 3, 7, "", kHeldYear, -1, -1},
        // The small-building edition chooses by the gas rate zone: a zone of
        // 0 is zone 1, priced with the record of the zones below 12.
        {true, 0, 11, "gas rate code 11, the tariff of gas rate zone 1", 2015, 0.8875f, 8.22f},
        {true, -3, 11, "gas rate code 11, the tariff of gas rate zone -3", 2015, 0.8875f, 8.22f},
        {true, 11, 11, "gas rate code 11, the tariff of gas rate zone 11", 2015, 0.8875f, 8.22f},
        {true, 12, 12, "gas rate code 12, the tariff of gas rate zone 12", 2015, 0.76503f, 32.877f},
        {true, 13, 13, "gas rate code 13, the tariff of gas rate zone 13", 2015, 1.05255f, 4000.0f / 152.08333f},
        {true, 14, 14, "", kHeldYear, -1, -1},
        {true, 15, 15, "gas rate code 15, the tariff of gas rate zone 15", 2015, 0.8875f, 8.22f},
        {true, 16, 16, "gas rate code 16, the tariff of gas rate zone 16", 2015, 1.389f, 111111112.0f},
        {true, 17, 17, "", kHeldYear, -1, -1},
    };
    for (const GasCase& c : cases) {
        SCOPED_TRACE(std::string(c.smallBuilding ? "small building" : "residential") + ", zone " +
                     std::to_string(c.zone) + ", code " + std::to_string(c.code));
        scheme(c.smallBuilding);
        g->GrateZone = c.zone;
        g->Strategy(3, 3) = c.code;
        char code[16];
        std::snprintf(code, sizeof code, "%g", double(c.code));
        const std::string named = std::string("gas rate code ") + code;
        std::string words = c.words;
        if (words.empty())  // a tariff of its own the code or zone does not name
            words = named + (c.smallBuilding ? " with gas rate zone " + std::to_string(c.zone) : "") + held;
        EXPECT_EQ(gasWords(), words);
        COST(*g);
        EXPECT_EQ(g->GasYear, c.year);
        expectFigure(g->GasBase, c.base);
        expectFigure(g->GBaseW, c.baseW);
    }
}

}  // namespace
}  // namespace znk
