// The error end's console line: every cause of the failure in one line, but
// for those a routine has said in a line of its own, which no second line
// repeats.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

class ErrorEndLine : public test::KernelFixture {};

TEST_F(ErrorEndLine, ACauseSaidInItsOwnLineIsNotSaidAgain) {
    const std::string weather =
        "ZNK: the weather file zone6.txh: no such file in /w; without weather the calculation "
        "cannot run and its results are set to zero";
    const std::string table =
        "ZNK: the zip-code table /w/zipcodes.sce: no such file in /w; without it the location "
        "cannot be looked up, so the project keeps its location and the calculation cannot run: "
        "its results are set to zero";
    const std::string converter =
        "ZNK: scheme 3: the module row (scheme input line 1692) names a row of the PV "
        "calculator's module table, and the table T could not be converted: no converter "
        "program at C; the photovoltaic model did not run, and the scheme's results are set "
        "to zero";
    const std::string zero = "; every result of the scheme is set to zero";
    const std::string noWeather = "the weather file zone6.txh: no such file in /w; without weather the scheme cannot run";
    const std::string noTable =
        "the zip-code table /w/zipcodes.sce: no such file in /w; without it the location cannot be looked up, so the "
        "scheme cannot run";
    const std::string noConverter = "the module row names a table that could not be converted; the photovoltaic "
                                    "model cannot run";
    struct Case {
        const char* name;
        std::function<void(RunState&)> fail;
        std::vector<std::string> console;
    };
    const Case cases[] = {
        {"the weather, which its flag alone records",
         [&](RunState& s) {
             FLAG_FAILURE_SAID(s, flag::ClimateRanOk, weather, noWeather);
             s.nflag(flag::ClimateRanOk) = false;
         },
         {weather}},
        {"the zip table, a cause put down",
         [&](RunState& s) {
             RUN_FAILURE_SAID(s, flag::ClimateRanOk, table, noTable);
             s.nflag(flag::ClimateRanOk) = false;
         },
         {table}},
        {"the same line said twice",
         [&](RunState& s) {
             RUN_FAILURE_SAID(s, flag::ModelsRanOk, converter, noConverter);
             RUN_FAILURE_SAID(s, flag::ModelsRanOk, converter, noConverter);
             s.nflag(flag::ModelsRanOk) = false;
         },
         {converter}},
        // Causes not said yet are still told, in the error end's one line.
        {"a cause said and another of another flag",
         [&](RunState& s) {
             FLAG_FAILURE_SAID(s, flag::ClimateRanOk, weather, noWeather);
             s.nflag(flag::ClimateRanOk) = false;
             RUN_FAILURE(s, flag::KernelRanOk, "the design was not generated: no type");
         },
         {weather, "ZNK: scheme 3: the design was not generated: no type" + zero}},
        {"a cause said and another of the same flag",
         [&](RunState& s) {
             RUN_FAILURE_SAID(s, flag::ModelsRanOk, converter, noConverter);
             RUN_FAILURE(s, flag::ModelsRanOk, "the solar water heating model did not run: no tank");
             s.nflag(flag::ModelsRanOk) = false;
         },
         {converter, "ZNK: scheme 3: the solar water heating model did not run: no tank" + zero}},
        {"a flag said, another lowered without a cause",
         [&](RunState& s) {
             FLAG_FAILURE_SAID(s, flag::ClimateRanOk, weather, noWeather);
             s.nflag(flag::ClimateRanOk) = false;
             s.nflag(flag::ModelRanOk) = false;
         },
         {weather,
          "ZNK: scheme 3: the hourly thermal model (TSTORE) failed: an hour found no valid indoor temperature" + zero}},
        {"causes none said",
         [&](RunState& s) {
             s.nflag(flag::ClimateRanOk) = false;
             RUN_FAILURE(s, flag::ModelsRanOk, "the photovoltaic model failed: no module");
             s.nflag(flag::ModelsRanOk) = false;
         },
         {"ZNK: scheme 3: the weather data of the run was missing or unreadable; the photovoltaic model failed: no "
          "module" +
          zero}},
        // The weather read after all (its flag set right) is no failure of
        // the calculation that failed otherwise: its line is not said.
        {"a flag line whose flag is no longer lowered",
         [&](RunState& s) {
             FLAG_FAILURE_SAID(s, flag::ClimateRanOk, weather, noWeather);
             s.nflag(flag::ClimateRanOk) = true;
             s.nflag(flag::ModelRanOk) = false;
         },
         {"ZNK: scheme 3: the hourly thermal model (TSTORE) failed: an hour found no valid indoor temperature" + zero}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = freshState();
        s->idnum1 = 3;
        for (int f : {flag::ClimateRanOk, flag::ModelRanOk, flag::ModelsRanOk}) s->nflag(f) = true;
        s->nflag(flag::FuelIncompatible) = false;
        os.console.clear();
        c.fail(*s);
        // Nothing is said before the error end, which alone zeroes the results.
        EXPECT_TRUE(os.console.empty()) << ::testing::PrintToString(os.console);
        TELL_ERROR_END(*s);
        EXPECT_EQ(os.console, c.console);
        EXPECT_TRUE(s->outcome.errorEnd);
        // The causes are told: a later error end of the run starts afresh.
        EXPECT_TRUE(s->outcome.failures.empty());
    }
}

// A scheme whose failure was put down and that the run then leaves unrun
// (a library command made another current) is told each fault in a line of
// its own, without the error end's words, and leaves nothing to the error end
// of the scheme the run goes on with: that one fails only of its own causes.
TEST_F(ErrorEndLine, AFailureOfASchemeLeftUnrunIsToldWithoutTheErrorEnd) {
    auto s = freshState();
    s->idnum1 = 3;
    s->nflag(flag::ClimateRanOk) = false;
    FLAG_FAILURE_SAID(*s, flag::ClimateRanOk, "ZNK: weather; its results are set to zero", "weather; no run");
    RUN_FAILURE_SAID(*s, flag::ClimateRanOk, "ZNK: table; its results are set to zero", "table; no run");
    RUN_FAILURE(*s, flag::KernelRanOk, "a cause");
    EXPECT_EQ(FAILURE_CAUSES(*s), 2u);
    EXPECT_TRUE(FAILURE_CAUSE_OF(*s, flag::ClimateRanOk));
    os.console.clear();
    TELL_UNRUN_FAILURES(*s, ", as the run went on with scheme 5");
    EXPECT_EQ(os.console, (std::vector<std::string>{"ZNK: scheme 3: weather; no run, as the run went on with scheme 5",
                                                    "ZNK: scheme 3: table; no run, as the run went on with scheme 5",
                                                    "ZNK: scheme 3: a cause, as the run went on with scheme 5"}));
    EXPECT_EQ(FAILURE_CAUSES(*s), 0u);
    EXPECT_FALSE(FAILURE_CAUSE_OF(*s, flag::ClimateRanOk));
    // The scheme the run goes on with read its weather; it fails of its own cause only.
    s->idnum1 = 5;
    s->nflag(flag::ClimateRanOk) = true;
    s->nflag(flag::ModelsRanOk) = true;
    s->nflag(flag::ModelRanOk) = false;
    os.console.clear();
    TELL_ERROR_END(*s);
    EXPECT_EQ(os.console, (std::vector<std::string>{"ZNK: scheme 5: the hourly thermal model (TSTORE) failed: an hour "
                                                    "found no valid indoor temperature; every result of the scheme is "
                                                    "set to zero"}));
}

}  // namespace
}  // namespace znk
