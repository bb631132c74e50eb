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
    struct Case {
        const char* name;
        std::function<void(RunState&)> fail;
        std::vector<std::string> console;
    };
    const Case cases[] = {
        {"the weather, which its flag alone records",
         [&](RunState& s) {
             FLAG_FAILURE_SAID(s, flag::ClimateRanOk, weather);
             s.nflag(flag::ClimateRanOk) = false;
         },
         {weather}},
        {"the zip table, a cause put down",
         [&](RunState& s) {
             RUN_FAILURE_SAID(s, flag::ClimateRanOk, table);
             s.nflag(flag::ClimateRanOk) = false;
         },
         {table}},
        {"the same line said twice",
         [&](RunState& s) {
             RUN_FAILURE_SAID(s, flag::ModelsRanOk, converter);
             RUN_FAILURE_SAID(s, flag::ModelsRanOk, converter);
             s.nflag(flag::ModelsRanOk) = false;
         },
         {converter}},
        // Causes not said yet are still told, in the error end's one line.
        {"a cause said and another of another flag",
         [&](RunState& s) {
             FLAG_FAILURE_SAID(s, flag::ClimateRanOk, weather);
             s.nflag(flag::ClimateRanOk) = false;
             RUN_FAILURE(s, flag::KernelRanOk, "the design was not generated: no type");
         },
         {weather, "ZNK: scheme 3: the design was not generated: no type" + zero}},
        {"a cause said and another of the same flag",
         [&](RunState& s) {
             RUN_FAILURE_SAID(s, flag::ModelsRanOk, converter);
             RUN_FAILURE(s, flag::ModelsRanOk, "the solar water heating model did not run: no tank");
             s.nflag(flag::ModelsRanOk) = false;
         },
         {converter, "ZNK: scheme 3: the solar water heating model did not run: no tank" + zero}},
        {"a flag said, another lowered without a cause",
         [&](RunState& s) {
             FLAG_FAILURE_SAID(s, flag::ClimateRanOk, weather);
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
        // A weather failure said for one scheme says nothing of another's
        // calculation, loaded after it in the same run, that failed otherwise.
        {"a flag said that is no longer lowered",
         [&](RunState& s) {
             FLAG_FAILURE_SAID(s, flag::ClimateRanOk, weather);
             s.nflag(flag::ClimateRanOk) = true;
             s.nflag(flag::ModelRanOk) = false;
         },
         {weather,
          "ZNK: scheme 3: the hourly thermal model (TSTORE) failed: an hour found no valid indoor temperature" + zero}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = freshState();
        s->idnum1 = 3;
        for (int f : {flag::ClimateRanOk, flag::ModelRanOk, flag::ModelsRanOk}) s->nflag(f) = true;
        s->nflag(flag::FuelIncompatible) = false;
        os.console.clear();
        c.fail(*s);
        TELL_ERROR_END(*s);
        EXPECT_EQ(os.console, c.console);
        EXPECT_TRUE(s->outcome.errorEnd);
        // The causes are told: a later error end of the run starts afresh.
        EXPECT_TRUE(s->outcome.failures.empty());
        EXPECT_TRUE(s->outcome.flagsSaid.empty());
    }
}

}  // namespace
}  // namespace znk
