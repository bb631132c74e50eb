#include <string>

#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// Flags that describe the run, not the scheme, go out cleared; the infiltration
// flag is settled from the winter air changes of a single scheme. A move the
// user asked for stays asked for where the run that would take it failed, and
// so do the basic rates the user changed (flags 26 and 29: the rate codes
// that give the scheme its tariffs and fuel), so that the next run does what
// the failed one was asked to, and fails alike until the design is mended.
void settleStoredFlags(RunState& g, bool keepAsked) {
    if (!keepAsked) {
        g.nflag(flag::ElectricRatesChanged) = false;
        g.nflag(flag::FuelRatesChanged) = false;
        if (g.nflag(flag::LocationChanged)) DBG_PRINT(g, "KEEP2: nflag(81) was true, stored false");
        g.nflag(flag::LocationChanged) = false;
    }

    g.nflag(flag::WinterAirChangeValid) = true;
    bool single = !isSingleScheme(g) || g.Strategy(row::CombinationMarker, g.idnum1) <= 1;
    if ((g.AirChgW > 2 || g.AirChgW < 0.03f) && single) {
        g.nflag(flag::WinterAirChangeValid) = false;
        DBG_FLOAT(g, "AirChgW", g.AirChgW);
    }
    g.TMzoneF = float(g.TMzoneI);
}

// Closing lines of every call, whether a file was written or not.
void closingTrace(RunState& g) {
    DBG_FLOAT(g, "AreaT", g.AreaT);
    DBG_FLOAT(g, "Area(1)", g.Area(1));
    DBG_FLOAT(g, "Uval(10)", g.Uval(10));
    DBG_FLOAT(g, "QTY(1)", g.QTY(1));
    DBG_FLOAT(g, "width(1)", g.width(1));
    DBG_OUT(g, "KEEP2");
}

}  // namespace

void KEEP2(RunState& g, int keepMode) {
    DBG_IN(g, "KEEP2");
    DBG_INT(g, "idnum1", g.idnum1);
    DBG_INT(g, "KEEP_MODE", keepMode);

    // Scheme 0 has no file of its own; 10 is the slot of the default set.
    int entry = g.idnum1;
    if (entry <= 0 || entry > 10) {
        if (entry > 10) DBG_PRINT(g, "KEEP2: no scheme input file for this scheme number, nothing written");
        closingTrace(g);
        return;
    }
    g.DataVersion = schemeinput::kDataVersion;
    bool backup = keepMode == 0;
    if (backup && g.writemode == 1) {
        closingTrace(g);
        return;
    }

    std::string name = std::string(schemeBaseName(entry)) + std::string(schemeInputSuffix(g.writemode, backup));
    std::string path = DIR_PATH(g, 2, name);
    // The scheme's file is what its next run reads and judges; the default
    // set's slot (10) is no scheme of its own.
    if (!backup && entry <= 9) refuseStoringSchemeInputOutOfBounds(g, path);
    std::int32_t version = IO_GETWORD4(5, 0, schemeinput::kFileType, schemeinput::kRevision);
    std::int32_t payload = schemeinput::kPayload;
    int ierr = 0;
    IO_OPEN(g, g.iuDatOut, 2, version, payload, path, ierr);
    if (ierr != 0) DBG_CRASH(g, "KEEP2: Unable to open scheme DAT file");

    settleStoredFlags(g, keepMode == 2);
    if (!backup && entry <= 9) refuseStoringUnformattedTariff(g, path);
    SchemeInputImage image;
    schemeInputImageOf(g, image);
    IoStream s(g, g.iuDatOut, false);
    for (int block = 0; block <= schemeinput::kLastBlock; ++block) schemeInputBlock(s, block, g, image);
    IO_CLOSE(g, g.iuDatOut, ierr);
    closingTrace(g);
}

}  // namespace znk
