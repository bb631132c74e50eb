/*
 * Writes the current scheme's results file in the run's write form: the hourly table always, then
 * block 0 and the appended blocks in every form but the unformatted one. The path is built and the
 * stored tariff and combination checks run before the file is opened, so a refused scheme leaves
 * any earlier file as it was.
 */
#include <string>

#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"

namespace znk {

void KEEP1(RunState& g) {
    DBG_IN(g, "KEEP1");
    // Scheme 0 is kept in slot 10: idnum1 0 gives entry 10, while idnum1 11 fails the range test
    // and nothing is written.
    int entry = g.idnum1 == 0 ? 10 : g.idnum1;
    if (entry < 1 || entry > 10) {
        DBG_PRINT(g, "KEEP1: no results file for this scheme number, nothing written");
        DBG_INT(g, "idnum1", g.idnum1);
        DBG_OUT(g, "KEEP1");
        return;
    }
    std::string name = std::string(schemeBaseName(entry)) + std::string(schemeResultsSuffix(g.writemode));
    std::string path = DIR_PATH(g, 2, name);
    refuseStoringUnformattedTariff(g, path);
    refuseStoringUnformattedCombination(g, path);
    std::int32_t version = IO_GETWORD4(5, 0, schemeresults::kFileType, schemeresults::kRevision);
    std::int32_t payload = schemeresults::kPayload;
    int ierr = 0;
    IO_OPEN(g, g.iuHetOut, 2, version, payload, path, ierr);
    if (ierr != 0) DBG_CRASH(g, "KEEP1: Unable to open scheme HET file " + path + ": " + g.io.lastError);

    IoStream s(g, g.iuHetOut, false);
    resultsHourly(s, g, g);
    // The unformatted form holds the hourly table only.
    if (g.writemode != 1) {
        resultsBlock(s, 0, g, g);
        for (int block = schemeresults::kFirstAppended; block <= schemeresults::kLastBlock; ++block) {
            resultsBlock(s, block, g, g);
        }
    }
    IO_CLOSE(g, g.iuHetOut, ierr);
    DBG_OUT(g, "KEEP1");
}

}  // namespace znk
