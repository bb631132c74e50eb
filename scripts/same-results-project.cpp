// Changes the default project in a scheme directory as the front end would,
// so that both revisions compared by scripts/same-results.sh run their kernel
// on the same input. Built and run by that script; not a test.
//   office       scheme 1 becomes an office building at a zip code of its
//                climate zone, simulated for the year on the shipped zone
//                weather (the small-building default has no building type,
//                so none of its hours would be simulated);
//   twelve-days  scheme 3 takes scheme 1's design record, input and
//                schedules and runs twelve typical days from 1 January;
//   hours        reads the current scheme's results and says what was
//                simulated; exit status 3 when no day was, or no electricity
//                used (a comparison of such runs compares no simulation);
//   hvac-hours   the same, and the building must also have been heated or
//                cooled in some hour.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/ProjectFiles.hpp"
#include "platform/PosixPlatform.hpp"
#include "state/Names.hpp"
#include "state/RunState.hpp"

namespace {

constexpr int kOfficeBuilding = 7;        // building type: office
constexpr float kSacramentoZip = 95814;   // climate zone 12
constexpr int kTypicalDaysScheme = 3;
constexpr float kCodeMinimumDesign = 243;  // the command that generates the code-minimum design

}  // namespace

int main(int argc, char** argv) {
    const std::string task = argc == 5 ? argv[4] : "";
    const bool check = task == "hours" || task == "hvac-hours";
    if (task != "office" && task != "twelve-days" && !check) {
        std::fprintf(stderr,
                     "usage: %s scheme-dir read-mode write-mode office|twelve-days|hours|hvac-hours"
                     " (modes: 1 unformatted, 2 formatted, 3 binary)\n",
                     argv[0]);
        return 2;
    }
    using namespace znk;
    PosixPlatform os;
    auto g = makeRunState(os);
    for (int k = 1; k <= 6; ++k) g->dirs(k) = argv[1];
    g->pathsep = "/";
    setFileNumbers(*g);
    g->readmode = std::atoi(argv[2]);
    g->writemode = std::atoi(argv[3]);
    AADISK(*g, -1);
    if (check) {
        const int sc = g->idnum1;
        if (sc < 1 || sc > 9) {
            std::fprintf(stderr, "the current scheme is %d, not a single scheme\n", sc);
            return 3;
        }
        auto result = [&](int r) { return double(g->Sumary(r, sc)); };
        std::printf("scheme %d: %.0f days, %.0f heating hours, %.0f cooling hours, %.0f kWh, %.0f therms\n", sc,
                    result(sum::DaysAnalysed), result(sum::HeatingHours), result(sum::CoolingHours),
                    result(sum::ElectricityKWh), result(sum::GrossFuel));
        const bool simulated = result(sum::DaysAnalysed) > 0 && result(sum::ElectricityKWh) > 0;
        const bool conditioned = result(sum::HeatingHours) + result(sum::CoolingHours) > 0;
        return simulated && (conditioned || task == "hours") ? 0 : 3;
    }
    AADISK(*g, -5);
    // Both tasks start from scheme 1's own input and schedules.
    g->idnum1 = 1;
    FIND2(*g);
    FIND1(*g);
    FINDSCHED(*g);
    if (task == "office") {
        g->ntype = kOfficeBuilding;
        g->Strategy(row::Command, 1) = kCodeMinimumDesign;
        g->Strategy(row::Location, 1) = kSacramentoZip;
        g->zipcode = kSacramentoZip;
        g->nflag(flag::ZipCodeGiven) = true;
        g->nflag(flag::ZoneWeatherFile) = true;
        g->nflag(flag::LocationChanged) = true;
        g->nflag(flag::FullYear) = true;
        g->TMYMON = 0;
        g->TMYDAY = 0;
    } else {
        for (int r = row::First; r <= row::Last; ++r) g->Strategy(r, kTypicalDaysScheme) = g->Strategy(r, 1);
        g->SchemeName(kTypicalDaysScheme) = "TYPICAL DAYS";
        g->idnum1 = kTypicalDaysScheme;
        g->nflag(flag::FullYear) = false;
        g->TMYMON = 1;
        g->TMYDAY = 1;
    }
    KEEP1(*g);
    KEEP2(*g, 1);
    KEEPSCHED(*g);
    AADISK(*g, 1);
    AADISK(*g, 6);
    g->io.pendingSyncs.syncAll();
    if (g->io.failedWrites > 0) {
        std::fprintf(stderr, "the changed project could not be written\n");
        return 1;
    }
    return 0;
}
