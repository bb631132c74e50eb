// What a fresh state carries before any project file is read: the default
// project that -gd writes and the values a project file may leave untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/Combination.hpp"
#include "state/RunState.hpp"
#include "support/FakePlatform.hpp"

namespace znk {
namespace {

class BlockDefaults : public ::testing::Test {
protected:
    test::FakePlatform os;
    std::unique_ptr<RunState> state = makeRunState(os);
    RunState& g = *state;
};

TEST_F(BlockDefaults, DefaultProjectHasASouthAndANorthWindowLine) {
    struct Line {
        int k;
        float facing, qty, width, height, overhang;
        int item, placement;
    };
    for (const Line& w : {Line{1, 0, 6, 6, 7.5f, 5.06f, 1, 1}, Line{3, 180, 6, 6, 7.5f, 0, 3, 2}}) {
        SCOPED_TRACE("line " + std::to_string(w.k));
        EXPECT_EQ(g.facing(w.k), w.facing);
        EXPECT_EQ(g.QTY(w.k), w.qty);
        EXPECT_EQ(g.width(w.k), w.width);
        EXPECT_EQ(g.head(w.k) - g.sill(w.k), w.height);
        EXPECT_EQ(g.OHANGD(w.k), w.overhang);
        EXPECT_EQ(g.items(w.k), w.item);
        EXPECT_EQ(g.Ipoint(w.k), w.placement);
    }
    for (int k = 1; k <= 25; ++k) {
        if (k != 1 && k != 3) {
            EXPECT_EQ(g.QTY(k), 0) << "line " << k;
        }
        EXPECT_EQ(g.items(k), k <= 4 ? k : 5) << "line " << k;
        EXPECT_EQ(g.sky(k) + g.ground(k), 1.0f) << "line " << k;
        EXPECT_EQ(g.ShdAngle(k), 90);
        EXPECT_EQ(g.ShdPct(k), 100);
    }
    EXPECT_EQ(g.sky(5), 1);  // the skylight line sees only sky
    EXPECT_EQ(g.facing(2), 90);
    EXPECT_EQ(g.facing(4), -90);
    EXPECT_EQ(g.Era, 4);
    EXPECT_EQ(g.Dtype, 8);
    EXPECT_EQ(g.Stype, 5);
}

TEST_F(BlockDefaults, WindowsAreSunlitAndSolAirIsNotYetComputed) {
    for (float f : g.SunlitHM) ASSERT_EQ(f, 1.0f);
    for (float f : g.SunLitCHM) ASSERT_EQ(f, 1.0f);
    for (float t : g.SATEMS) ASSERT_EQ(t, -99.99f);
    for (int f = 1; f <= 8; ++f) EXPECT_EQ(g.SolAirAvg(f), f <= 5 ? -99.99f : 0.0f);
}

TEST_F(BlockDefaults, ProjectWithoutLocationUsesLosAngelesRates) {
    EXPECT_EQ(g.zipcode, 90025);
    EXPECT_EQ(g.ceczone, 6);
    EXPECT_EQ(g.ErateZone, 10);
    EXPECT_EQ(g.ErateZoneZ, 10);
    EXPECT_EQ(g.GrateZone, 1);
    EXPECT_EQ(g.GRatezoneZ, 1);
    // The tariff in use starts as the built-in record of electric zones 10-17,
    // which sits at word 123 of the tariff table, except its tier-5 rate.
    const std::vector<float> inUse = {float(g.EYear), float(g.EwinMon1), float(g.EwinMon2), g.ErateT1, g.ErateT2,
                                      g.EMeterDay,    g.ElecSpare1,      g.ElecSpare2,      g.EtarF10, g.EMinDay,
                                      g.ElecSpare3,   g.EAdder,          g.ErateT3,         g.ErateT4};
    for (std::size_t w = 0; w < inUse.size(); ++w) EXPECT_EQ(inUse[w], g.RateTab(123 + int(w))) << "word " << w + 1;
    EXPECT_EQ(g.RateRec(2), 0.121f);  // the flat electric rate
    EXPECT_EQ(g.TouWinMon1, 1);
    EXPECT_EQ(g.TouWinMon2, 12);
    EXPECT_EQ(g.GBaseW, 1);
    EXPECT_EQ(g.GBaseS, 1);
    EXPECT_EQ(g.TOUnames(7), "Single Flat Rate (default is US EIA Avg)");
}

TEST_F(BlockDefaults, TablesReachTheirBlocks) {
    EXPECT_EQ(g.GroundTemp(13, 16), 50.5f);
    EXPECT_EQ(g.GroundTemp(1, 18), 55.1f);
    EXPECT_EQ(g.desminz(16), 14);
    EXPECT_EQ(g.desmaxz(16), 90.5f);
    EXPECT_EQ(g.CECnr(62, 16), 0.666f);
    EXPECT_EQ(g.Dvalue(13, 11), 248);
    EXPECT_EQ(g.Schedules(-1, 7, 1), 9);
    EXPECT_EQ(g.pData(3, 1), 665.26f);
    EXPECT_EQ(g.nROWe, 1);
    EXPECT_EQ(g.nROWf, 15);
    EXPECT_EQ(g.pData(1, g.nROWf), 1);  // the default fuel source is natural gas
    EXPECT_EQ(g.BarLabel(48), "Number of Days Analyzed ... days");
    EXPECT_EQ(g.ItemName(12), "SLAB ON GRADE  .");
    for (int k = 95; k <= 98; ++k) EXPECT_EQ(g.ItemName(k), "") << k;
    for (int z = 1; z <= 16; ++z) EXPECT_EQ(g.CecResD(13, z), 1.0f) << "zone " << z;
    // The type text of the default project is the name of building type 19.
    EXPECT_EQ(g.BldgTypeNames(19).view().substr(0, 24), g.TypeText.view());
}

TEST_F(BlockDefaults, SolarDefaultsMatchTheSchemeInputsButTheHeaterEnergyFactor) {
    const std::vector<std::pair<const Real<D<4>>*, const Real<D<4>>*>> copied = {{&g.dsWIDTH, &g.sWIDTH},
                                                                                 {&g.dsHEIGHT, &g.sHEIGHT},
                                                                                 {&g.dsAreaC, &g.sAreaC},
                                                                                 {&g.dsTenv, &g.sTenv},
                                                                                 {&g.dsTset, &g.sTset},
                                                                                 {&g.dsTmax, &g.sTmax},
                                                                                 {&g.dsGPD, &g.sGPD},
                                                                                 {&g.dsFrTA, &g.sFrTA},
                                                                                 {&g.dsFrUL, &g.sFrUL},
                                                                                 {&g.dssEF, &g.ssEF},
                                                                                 {&g.dssVTank, &g.ssVTank},
                                                                                 {&g.dsaVtank, &g.saVtank},
                                                                                 {&g.dsInputRate, &g.sInputRate},
                                                                                 {&g.dsThermEff, &g.sThermEff},
                                                                                 {&g.dssThermEff, &g.ssThermEff}};
    for (auto [d, s] : copied) EXPECT_EQ(*d, *s);
    EXPECT_EQ(g.dsNTank, g.sNTank);
    EXPECT_EQ(g.dsWHmaker, g.sWHmaker);
    EXPECT_EQ(g.sEF(2), 0.6f);
    EXPECT_EQ(g.dsEF(2), 0.67f);
    EXPECT_EQ(g.sWHmaker(2).view().substr(0, 10), " A.O.Smith");  // the leading blank is part of the name
    EXPECT_EQ(g.sCLmodel(2), "AE-21");
    EXPECT_EQ(g.sPANEL(1), -1);  // the example module
}

TEST_F(BlockDefaults, MassElementsAndMaterials) {
    EXPECT_EQ(g.massmat(1, 1), "WOOD");
    EXPECT_EQ(g.massmat(2, 1), "");
    EXPECT_EQ(g.massmat(1, 2), "DRYW");
    EXPECT_EQ(g.massmat(2, 3), "ALL");
    EXPECT_EQ(g.MTAVAL(1, 10), "LT.W");
    EXPECT_EQ(g.MTAVAL(2, 10), "T.CO");
    for (int k = 11; k <= 12; ++k)
        for (int half = 1; half <= 2; ++half) EXPECT_EQ(g.MTAVAL(half, k).view(), std::string(4, '\0'));
    EXPECT_EQ(g.massloc(8), "Interior");
    EXPECT_EQ(g.massloc(12).view(), "        ");
    EXPECT_EQ(g.MTdnst(2), 62.4f);  // water
    EXPECT_EQ(g.MTspht(2), 1.0f);
    EXPECT_EQ(g.MTcndt(5), 43.0f);  // stone
}

TEST_F(BlockDefaults, SampleDayIsTheDefaultHouse) {
    float gain = 0;
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(g.Sched(1, h), (h >= g.LightsOn && h <= g.LightsOff) ? 1.0f : 0.0f) << "hour " << h;
        EXPECT_EQ(g.Sched(3, h), g.PeopleSched(h));
        gain += g.Sched(2, h);
    }
    // The house's internal gain of 20000 + 15 Btu per sq ft a day, spread like the occupancy.
    EXPECT_NEAR(gain, (20000 + 15 * g.AreaT) * 1.001, 1.0);
}

TEST_F(BlockDefaults, ZeroedPartsStartAtZero) {
    for (float p : g.Pollute) ASSERT_EQ(p, 0.0f);
    EXPECT_EQ(g.PollNote1.view(), std::string(52, '\0'));
    EXPECT_EQ(g.PollNote2.view(), std::string(48, '\0'));
    EXPECT_EQ(g.LibName.view(), std::string(24, '\0'));
    EXPECT_EQ(g.LINE.view(), std::string(250, '\0'));
    EXPECT_EQ(g.EBaseW, 0);
    EXPECT_EQ(g.eDaysS, 0);
    EXPECT_EQ(g.EAddW5, 0);
}

// A combination made before any name was given takes the untouched library
// name, and must still be found afterwards.
TEST_F(BlockDefaults, CombinationNamedFromTheUntouchedLibraryNameStaysInUse) {
    g.ncombo(1) = 12;
    g.ComboName(1) = g.LibName;
    int n = 12, slot = 0;
    CHECKR(g, n, slot);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(slot, 1);
}

// The year's hourly tables live in allocations of their own: a fresh state
// reads zero in every hour even where an earlier state, gone before it was
// made, wrote other values, and writes reach the table itself.
TEST(HourlyTables, AFreshStateReadsZeroWhereAnEarlierOneWrote) {
    test::FakePlatform os;
    auto tables = [](RunState& g) {
        return std::vector<std::pair<const char*, Dbl<D<8760>>*>>{
            {"tAmb", &static_cast<Dbl<D<8760>>&>(g.tAmb)},       {"totHoriz", &static_cast<Dbl<D<8760>>&>(g.totHoriz)},
            {"wndSpd", &static_cast<Dbl<D<8760>>&>(g.wndSpd)},   {"pvBeam", &static_cast<Dbl<D<8760>>&>(g.pvBeam)},
            {"pvHoriz", &static_cast<Dbl<D<8760>>&>(g.pvHoriz)}, {"pvTamb", &static_cast<Dbl<D<8760>>&>(g.pvTamb)},
            {"pvWind", &static_cast<Dbl<D<8760>>&>(g.pvWind)},
        };
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first state" : "state made after the first was gone");
        auto g = makeRunState(os);
        for (auto& [name, t] : tables(*g)) {
            SCOPED_TRACE(name);
            for (int h = 1; h <= 8760; ++h) ASSERT_EQ((*t)(h), 0.0) << "hour " << h;
            t->fill(7.5);
        }
        for (int h = 1; h <= 17520; ++h) ASSERT_EQ(g->drctNormal(h), 0.0) << "beam hour " << h;
        for (int h = 1; h <= 8760; ++h) ASSERT_EQ(g->pvOut(h), 0.0f) << "output hour " << h;
        g->drctNormal.fill(7.5);
        g->pvOut.fill(7.5f);
        // Written through the state's name, read through the table handed on.
        g->tAmb(8760) = 21.25;
        const Dbl<D<8760>>& passed = g->tAmb;
        EXPECT_EQ(passed(8760), 21.25);
        EXPECT_EQ(g->drctNormal(17520), 7.5);
    }
}

// The hour-by-month tables nothing fills (the window arrays and the measured
// daylight) live in zeroed allocations too: a state made after an earlier one
// wrote them still reads zero in every hour and month, and a write through
// the state's name reaches the table handed on.
TEST(HourMonthTables, AFreshStateReadsZeroWhereAnEarlierOneWrote) {
    test::FakePlatform os;
    using HM = Real<D<24>, D<12>>;
    auto tables = [](RunState& g) {
        return std::vector<std::pair<const char*, HM*>>{
            {"Win24a", &static_cast<HM&>(g.Win24a)},
            {"Win24b", &static_cast<HM&>(g.Win24b)},
            {"Win24c", &static_cast<HM&>(g.Win24c)},
            {"Win24d", &static_cast<HM&>(g.Win24d)},
            {"FCmeasured", &static_cast<HM&>(g.FCmeasured)},
            {"GLOBmeasured", &static_cast<HM&>(g.GLOBmeasured)},
            {"DIFFmeasured", &static_cast<HM&>(g.DIFFmeasured)},
        };
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first state" : "state made after the first was gone");
        auto g = makeRunState(os);
        for (auto& [name, t] : tables(*g)) {
            SCOPED_TRACE(name);
            for (int m = 1; m <= 12; ++m)
                for (int h = 1; h <= 24; ++h) ASSERT_EQ((*t)(h, m), 0.0f) << "hour " << h << " month " << m;
            t->fill(-3.5f);
        }
        g->FCmeasured(24, 12) = 55;
        const HM& passed = g->FCmeasured;
        EXPECT_EQ(passed(24, 12), 55.0f);
        EXPECT_EQ(passed(1, 1), -3.5f);
    }
}

// The ground reflectance is the single-precision 0.2 in every hour of the
// year, widened to double as the solar models take it, in every state.
TEST(GroundReflectance, IsTheSinglePrecisionPointTwoInEveryHour) {
    test::FakePlatform os;
    const double expected = static_cast<double>(0.2f);
    ASSERT_NE(expected, 0.2);  // the widened float, not the double literal
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first state" : "second state");
        auto g = makeRunState(os);
        for (int h = 1; h <= 8760; ++h) ASSERT_EQ(g->rhoGround(h), expected) << "hour " << h;
    }
}

}  // namespace
}  // namespace znk
