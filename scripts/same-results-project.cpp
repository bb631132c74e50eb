// Turns the default project in a scheme directory into one whose current
// scheme runs twelve typical days, as the front end would: scheme 3 takes
// scheme 1's design record and runs from 1 January. Both revisions compared by
// scripts/same-results.sh then run their kernel on the same project. Built and
// run by that script; not a test.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/ProjectFiles.hpp"
#include "platform/PosixPlatform.hpp"
#include "state/Names.hpp"
#include "state/RunState.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s scheme-dir read-mode write-mode (1 unformatted, 2 formatted, 3 binary)\n",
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
    AADISK(*g, -5);
    constexpr int scheme = 3;
    // The new scheme starts from scheme 1's own input and schedules.
    g->idnum1 = 1;
    FIND2(*g);
    FIND1(*g);
    FINDSCHED(*g);
    for (int r = row::First; r <= row::Last; ++r) g->Strategy(r, scheme) = g->Strategy(r, 1);
    g->SchemeName(scheme) = "TYPICAL DAYS";
    g->idnum1 = scheme;
    g->nflag(flag::FullYear) = false;
    g->TMYMON = 1;
    g->TMYDAY = 1;
    KEEP1(*g);
    KEEP2(*g, 1);
    KEEPSCHED(*g);
    AADISK(*g, 1);
    AADISK(*g, 6);
    g->io.pendingSyncs.syncAll();
    if (g->io.failedWrites > 0) {
        std::fprintf(stderr, "the twelve-day project could not be written\n");
        return 1;
    }
    return 0;
}
