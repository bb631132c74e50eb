#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/TextFile.hpp"
#include "reports/Reports.hpp"
#include "state/Names.hpp"

namespace znk {

using namespace fortran;

void KEEPCCL(RunState& g) {
    DBG_IN(g, "KEEPCCL");
    if (g.idnum1 < 1 || g.idnum1 > 10) {
        DBG_INT(g, "KEEPCCL: no cclink name for scheme", g.idnum1);
        DBG_OUT(g, "KEEPCCL");
        return;
    }
    // Its latitude would be a site the run never took; the file on disk stays
    // the one of the last run that read its weather, as the export does.
    if (g.saved.weatherUnread) {
        DBG_TRACE(g, "KEEPCCL: the run could not read its weather; no link file written");
        DBG_OUT(g, "KEEPCCL");
        return;
    }
    const std::string path = DIR_PATH(g, 2, "scheme" + std::to_string(g.idnum1 % 10) + ".cclink");

    std::string reference;
    if (g.nflag(flag::ZoneWeatherFile)) {
        if (g.ceczone >= 1 && g.ceczone <= 16) {
            reference = std::string("ZONE ") + (g.ceczone < 10 ? "0" : "") + std::to_string(g.ceczone);
        } else {
            // The reader would be sent to a weather file that does not exist.
            DBG_INT(g, "KEEPCCL: no weather reference for climate zone", g.ceczone);
        }
    } else {
        reference = DIR_PATH(g, 3, g.ClimateFileName.trimmed());
    }
    reference.resize(255, ' ');

    std::string text;
    textLine(text, "1");
    textLine(text, fmtG(g.slat, 15, 7));
    textLine(text, fmtG(g.COMHI, 15, 7));
    textLine(text, fmtG(g.COMLOW, 15, 7));
    textLine(text, reference);
    if (!TEXT_WRITE(g, path, text)) DBG_TRACE(g, " ERROR: Unable to WRITE to file " + path);
    DBG_OUT(g, "KEEPCCL");
}

}  // namespace znk
