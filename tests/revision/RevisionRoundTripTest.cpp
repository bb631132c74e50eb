// Decoding a design record and encoding it again gives the record back:
// a live code whose table value the working value now holds returns as
// itself, a value the user fixed stays negative, and a code with no table
// row comes back as the sign rule makes of it.
#include <gtest/gtest.h>

#include <map>

#include "revision/RevisionSupport.hpp"

namespace znk {
namespace {

struct Case {
    const char* name;
    float heat, cool, leak, vent;
    // Working values the decoding leaves (from the printed tables; 13 is the
    // air-conditioner SEER and 7.7 the heat-pump HSPF of zone 12).
    float copht, copac, sla;
    // Rows 18, 20, 24 after the round trip.
    float heatAfter, coolAfter, leakAfter;
};

// Before decoding, the working values hold what no table row gives.
constexpr float kOwnCopht = 0.8f, kOwnCopac = 3.3f, kOwnSla = 7.0f;

const Case kCases[] = {
    {"live codes 2", 2, 2, 2, 1, 0.72f, 2.6084406f, 4.9f, 2, 2, 2},
    {"live zone codes 3", 3, 3, 3, 1, 0.78f, 13.0f / 3.412f, 4.3f, 3, 3, 3},
    {"live codes 4", 4, 4, 4, 1, 0.9f, 4.396249f, 3.8f, 4, 4, 4},
    {"live codes 5 and leakage 6", 5, 5, 6, 1, 0.97f, 5.715123f, 2.5f, 5, 5, 6},
    {"electric heat with cooling 2, leakage 7", 6, 2, 7, 1, 3.41f, 2.6084406f, 2.0f, 6, 2, 7},
    {"zone heat pump 7, leakage 8", 7, 7, 8, 1, 7.7f, 13.0f / 3.412f, 1.5f, 7, 7, 8},
    {"heat pump 8, leakage 9", 8, 8, 9, 1, 8.2f, 4.396249f, 0.3f, 8, 8, 9},
    {"heat pump 9, leakage 1", 9, 9, 1, 1, 9.5f, 5.861665f, 6.0f, 9, 9, 1},
    {"no heating or cooling with fans", 1, 1, 4, 5, 0.0f, 0.0f, 3.8f, 1, 1, 4},
    {"evaporative cooling", 2, 6, 3, 1, 0.72f, 0.0f, 4.3f, 2, 6, 3},
    {"values fixed by the user", -4, -3, -2, 1, kOwnCopht, kOwnCopac, kOwnSla, -4, -3, -2},
    {"fixed at -1", -5, -7, -1, 1, kOwnCopht, kOwnCopac, kOwnSla, -5, -7, -1},
    // Heating without a row gives no heating; a cooling or leakage code
    // without a row leaves the user's value, which encoding marks as fixed.
    {"codes with no table row", 10, 10, 5, 1, 0.0f, kOwnCopac, kOwnSla, 1, -10, -5},
    // Heating and cooling codes of 0 name none, as 1 does.
    {"code 0 everywhere: nothing to condition", 0, 0, 0, 1, 0.0f, 0.0f, kOwnSla, 1, 1, 0},
    {"heat pump on one side only is neutralised", 3, 8, 3, 1, kOwnCopht, kOwnCopac, 4.3f, -3, -8, 3},
};

class RoundTrip : public test::RevisionFixture, public ::testing::WithParamInterface<bool> {
protected:
    // A fresh run with scheme 3 holding three window lines.
    void prepare() {
        g = freshState();
        const bool small = GetParam();
        useScheme(3, small, 12);
        plainRecord();
        if (small) {
            g->Era = 4;
            windowLine(1, 41, 1, 2, 0, 0, 0);  // glazing type 1 of the zone's code
            windowLine(2, 43, 3, 1, 0, 0, 0);  // type 3
            windowLine(3, 48, 2, 1, 0, 0, 0);  // swinging door
            g->itemsii(1) = 1;
            g->itemsii(2) = 3;
            g->itemsii(3) = 12;
        } else {
            windowLine(1, 23, 1, 2, 0.40f, 0.40f, 0.63f);
            windowLine(2, 23, 3, 1, 0.40f, 0.40f, 0.63f);
            windowLine(3, -7, 4, 1, 0.5f, 0.5f, 0.5f);  // the user's own window
        }
        for (int k = 1; k <= 3; ++k) g->OHANGD(k) = 0;
    }
};

TEST_P(RoundTrip, DecodeThenEncodeGivesTheRecordBack) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        prepare();
        g->COPHT = kOwnCopht;
        g->COPAC = kOwnCopac;
        g->SLA = kOwnSla;
        g->EvapEff = 0;
        S(18) = c.heat;
        S(20) = c.cool;
        S(24) = c.leak;
        S(25) = c.vent;
        const Real<D<310>, D<9>> before = g->Strategy;

        REVISION(*g, 2);
        EXPECT_EQ(g->COPHT, c.copht);
        EXPECT_EQ(g->COPAC, c.copac);
        EXPECT_EQ(g->SLA, c.sla);
        REVISION(*g, 3);

        std::map<int, float> expected{{18, c.heatAfter}, {20, c.coolAfter}, {24, c.leakAfter}};
        if (c.cool == 6) {  // evaporative cooling writes its ventilation rows
            expected[25] = 6;
            expected[28] = 3;
            expected[29] = 1;
        }
        for (int r = 1; r <= 310; ++r) {
            if ((r >= 30 && r <= 40) || r == 49) continue;  // construction rows of the envelope routines
            const float want = expected.count(r) ? expected[r] : before(r, 3);
            EXPECT_EQ(S(r), want) << "row " << r;
        }

        // What the trip gives is stable: a second trip changes nothing.
        const Real<D<310>, D<9>> once = g->Strategy;
        REVISION(*g, 2);
        REVISION(*g, 3);
        EXPECT_TRUE(g->Strategy == once);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, RoundTrip, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "SmallBuilding" : "Residential"; });

}  // namespace
}  // namespace znk
