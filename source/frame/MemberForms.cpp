#include "frame/MemberForms.hpp"

#include <memory>
#include <utility>

#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {

void convertCombinationMembers(RunState& g) {
    if (g.readmode == g.writemode || !isCombinationScheme(g) || g.ncombo(g.idnum1) <= 0) return;
    DBG_IN(g, "convertCombinationMembers");
    bool listed[10] = {};
    forEachMember(g, g.ncombo(g.idnum1), [&](int m) { listed[m] = true; });
    for (int m = 1; m <= 9; ++m) {
        if (!listed[m] || m == g.idnum1) continue;
        // A state of its own, so that nothing of the member reaches the run.
        auto s = makeRunState(g.os);
        s->hostmode = g.hostmode;
        s->readmode = g.readmode;
        s->writemode = g.writemode;
        s->pathsep = g.pathsep;
        for (int d = 1; d <= 6; ++d) s->dirs(d) = g.dirs(d);
        setFileNumbers(*s);
        s->io.refuseDamaged = true;
        s->io.holdWrites = true;
        AADISK(*s, -1);
        AADISK(*s, -5);
        s->idnum1 = m;
        // How the member's last run ended is its own record, which a reader
        // does not take into the state; the converted file keeps it.
        const bool ended = memberRunRecord(*s, m).endedNormally;
        FIND2(*s);
        FIND1(*s);
        s->nflag(flag::KernelRanOk) = ended;
        KEEP1(*s);
        KEEP2(*s, 1);
        g.io.failedWrites += s->io.failedWrites;
        // Only the member's own files are converted. Reading the project for
        // it also printed the design records as this run found them into
        // strategy.txt, which the run has already written as it leaves them.
        const auto memberFile = [&](const std::string& target) {
            const std::string base(schemeBaseName(m));
            return target == DIR_PATH(g, 2, base + std::string(schemeInputSuffix(g.writemode))) ||
                   target == DIR_PATH(g, 2, base + std::string(schemeResultsSuffix(g.writemode)));
        };
        for (auto& file : s->io.held)
            if (memberFile(file->targetPath())) IO_HOLD(g, std::move(file));
        s->io.held.clear();
        DBG_INT(g, "member converted to the form written", m);
    }
    DBG_OUT(g, "convertCombinationMembers");
}

}  // namespace znk
