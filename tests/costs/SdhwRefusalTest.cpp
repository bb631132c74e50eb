// A water-heating system the hourly model refuses ends the run in the error
// end, told on the console and in the trace; the same scheme with one input
// the model accepts runs through. A collector count below zero is no reason
// to refuse: the water heater runs without solar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/CALCS.hpp"
#include "simulation/CalcsSupport.hpp"

namespace znk {
namespace {

class SdhwRefusal : public test::CalcsFixture {
protected:
    // A house (scheme 3) in a twelve-day run, with an earlier run's results
    // in its state and results file.
    std::unique_ptr<RunState> house() {
        auto s = prepared();
        s->idnum1 = 3;
        s->Strategy(26, 3) = 0;
        s->Strategy(50, 3) = 0;  // no photovoltaic system
        s->nflag(38) = false;
        s->WHtype = 1;
        s->people = 3;
        s->Sumary(25, 3) = 1234;
        s->Sumary(65, 3) = 99;
        s->WHener(8, 1) = 5000;
        KEEP1(*s);
        return s;
    }
    std::unique_ptr<RunState> readResults() {
        auto r = freshState();
        r->idnum1 = 3;
        FIND1(*r);
        return r;
    }
    // The stand-in house has neither heating nor cooling codes, which its run
    // says; nothing else may be said of a run that ends normally.
    bool toldOnlyItsLackOfSystems() const {
        return os.console == std::vector<std::string>{
                                 "ZNK: scheme 3: design row 18 (heating code) is 0 and row 20 (cooling code) is 0: the "
                                 "design has no heating or cooling system, so the run heats and cools nothing (in "
                                 "schemes 1 and 2, command 243 in design row 2 generates the code-minimum design, "
                                 "which has both)"};
    }
    bool toldOnConsole(const std::string& text) const {
        return std::any_of(os.console.begin(), os.console.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    bool traced3(const std::string& text) const {
        return test::readFile(dir / "zntrace3.txt").find(text) != std::string::npos;
    }
    // Water-heating energy of the twelve typical days, Btu.
    static double waterHeating(const RunState& s) {
        double sum = 0;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) sum += s.WHener(h, m);
        return sum;
    }
};

TEST_F(SdhwRefusal, RefusedSystemEndsInTheErrorEndAndItsNeighbourRuns) {
    struct Case {
        const char* name;
        std::function<void(RunState&)> refused;   // the scheme the model refuses
        std::function<void(RunState&)> accepted;  // the same with one input it accepts
        const char* reason;
    };
    const Case cases[] = {
        // An electric heater whose one tank is already marked solar keeps the
        // scheme's arrangement too.
        {"electric heater, one tank already solar, arrangement -3",
         [](RunState& s) {
             s.WHtype = 2;
             s.Strategy(41, 3) = -2;
             s.sNTank(2) = 1;
             s.nflag(42) = true;
             s.sCONTROL(2) = -3;
         },
         [](RunState& s) {
             s.WHtype = 2;
             s.Strategy(41, 3) = -2;
             s.sNTank(2) = 1;
             s.nflag(42) = true;
             s.sCONTROL(2) = 1;
         },
         "incorrect auxiliary heater type -3"},
        {"electric heater, no tank count, arrangement -1",
         [](RunState& s) {
             s.WHtype = 2;
             s.Strategy(41, 3) = -2;
             s.sNTank(2) = 0;
             s.sCONTROL(2) = -1;
         },
         [](RunState& s) {
             s.WHtype = 2;
             s.Strategy(41, 3) = -2;
             s.sNTank(2) = 0;
             s.sCONTROL(2) = 4;
         },
         "incorrect auxiliary heater type -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("refused");
            os.console.clear();
            auto s = house();
            c.refused(*s);
            CALCS(*s);
            EXPECT_FALSE(s->nflag(54));
            EXPECT_FALSE(s->nflag(51));
            EXPECT_TRUE(toldOnConsole("ZNK: scheme 3: the solar water heating model refused the system: " +
                                      std::string(c.reason) + "; every result of the scheme is set to zero"));
            EXPECT_TRUE(traced3("SDHWCALC: " + std::string(c.reason)));
            EXPECT_TRUE(traced3("Error in SDHWCALC"));
            EXPECT_TRUE(traced3("nflag(54)=F; PVCALC or SDHWCALC did not run correctly"));
            EXPECT_TRUE(traced3("Fatal Error all values set to 0.0 CALCS 2385"));
            for (int row = 20; row <= 79; ++row) EXPECT_EQ(s->Sumary(row, 3), 0.0f) << row;
            EXPECT_EQ(waterHeating(*s), 0.0);
            for (int m : {1, 7})
                for (int h : {8, 14}) {
                    EXPECT_EQ(s->IAtemp(h, m), 0.0f);
                    EXPECT_EQ(s->HVACLD(h, m), 0.0f);
                    EXPECT_EQ(s->SHW(h, m), 0.0f);
                }
            auto r = readResults();
            EXPECT_EQ(r->WHener(8, 1), 0.0f);
            EXPECT_EQ(r->IAtemp(14, 7), 0.0f);
        }
        {
            SCOPED_TRACE("accepted");
            os.console.clear();
            auto s = house();
            c.accepted(*s);
            CALCS(*s);
            EXPECT_TRUE(s->nflag(54));
            EXPECT_TRUE(s->nflag(51));
            EXPECT_TRUE(toldOnlyItsLackOfSystems()) << ::testing::PrintToString(os.console);
            EXPECT_GT(waterHeating(*s), 0.0);
            EXPECT_GT(s->IAtemp(14, 7), 60.0f);
            auto r = readResults();
            EXPECT_EQ(r->WHener(8, 1), s->WHener(8, 1));
        }
    }
}

// A collector count below zero is no system to arrange. It used to reach the
// model through a row 41 between 0 and 1, which kept the count the scheme
// held; such a row is neither none nor the optimum, and now takes the error
// end naming the row, whatever count and arrangement the scheme held, while
// the same scheme with row 41 at 0 heats its water without solar.
TEST_F(SdhwRefusal, NegativeCollectorCountHeatsWaterWithoutSolar) {
    for (int whType : {1, 2}) {
        auto none = house();
        none->WHtype = whType;
        none->Strategy(41, 3) = 0;
        none->sCONTROL(2) = 0;
        CALCS(*none);
        ASSERT_TRUE(none->nflag(54));
        ASSERT_GT(waterHeating(*none), 0.0);
        const int waterHeaterRow = whType == 1 ? 65 : 75;
        ASSERT_GT(none->Sumary(waterHeaterRow, 3), 0.0f);
        // The arrangement the scheme held: none, the refused -1, and the gas
        // one after a solar tank.
        for (int stored : {0, -1, 5}) {
            SCOPED_TRACE("water heater " + std::to_string(whType) + ", arrangement " + std::to_string(stored));
            os.console.clear();
            auto s = house();
            s->WHtype = whType;
            s->Strategy(41, 3) = 0.5f;
            s->sQty(2) = -2;
            s->sCONTROL(2) = stored;
            CALCS(*s);
            EXPECT_FALSE(s->nflag(54));
            EXPECT_FALSE(s->nflag(51));
            const std::string said = ::testing::PrintToString(os.console);
            EXPECT_NE(said.find("design row 41, the solar water heating, is 0.5, between 0 and 1"), std::string::npos)
                << said;
        }
    }
}

}  // namespace
}  // namespace znk
