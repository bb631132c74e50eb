// Schedule file of the small-building edition: each scheme's own copy of the
// hourly schedule library, building types 1-20.
#include <string>

#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IoStream.hpp"
#include "files/ProjectFiles.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

constexpr std::int32_t kSchedulePayload = 34560;

// Types 21-24 of the library are not part of the file.
void scheduleLayout(IoStream& s, RunState& g) {
    for (int t = 1; t <= 20; ++t)
        for (int k = 1; k <= 16; ++k)
            for (int h = -1; h <= 25; ++h) s.int4(g.Schedules(h, k, t));
}

}  // namespace

void FINDSCHED(RunState& g) {
    DBG_IN(g, "FINDSCHED");
    const bool scheme = isSingleScheme(g);
    // Without a scheme of its own the run takes the installation's schedules.
    const std::string path =
        scheme ? DIR_PATH(g, 2, "schedule" + std::to_string(g.idnum1) + ".dat") : DIR_PATH(g, 5, "schedule01.dat");
    DBG_FILE(g, path);
    std::int32_t version = 0, payload = 0;
    int ierr = 0;
    {
        // The file has one name in every form, so the form the run writes in
        // may not be the one it reads in: it is read in the form it shows.
        struct KeepReadMode {
            RunState& g;
            int mode = g.readmode;
            ~KeepReadMode() { g.readmode = mode; }
        } keep{g};
        if (const int shown = IO_FORMOF(g, path)) g.readmode = shown;
        IO_OPEN(g, g.iuSchedIn, 1, version, payload, path, ierr);
    }
    if (ierr != 0) {
        refuseMissing(g, path, SchemeFile::Schedule, scheme);
        DBG_CRASH(g, "FINDSCHED: Unable to open schedule DAT file");
    }
    IO_CHECKTYPE(g, g.iuSchedIn, version, 6);
    IoStream s(g, g.iuSchedIn, true);
    scheduleLayout(s, g);
    if (IO_GETMSB4(version) <= 0) IO_EXPECTEND(g, g.iuSchedIn);
    IO_REWIND(g, g.iuSchedIn, ierr);
    IO_CLOSE(g, g.iuSchedIn, ierr);
    DBG_OUT(g, "FINDSCHED");
}

void KEEPSCHED(RunState& g) {
    DBG_IN(g, "KEEPSCHED");
    if (g.idnum1 > 9 || g.idnum1 < 1) {
        DBG_INT(g, "IDNUM1 is out of range, exiting", g.idnum1);
        DBG_OUT(g, "KEEPSCHED");
        return;
    }
    const std::string path = DIR_PATH(g, 2, "schedule" + std::to_string(g.idnum1) + ".dat");
    DBG_FILE(g, path);
    std::int32_t version = IO_GETWORD4(5, 0, 6, 0), payload = kSchedulePayload;
    int ierr = 0;
    IO_OPEN(g, g.iuSchedOut, 2, version, payload, path, ierr);
    if (ierr != 0) {
        // The run goes on to write its other files and then ends with a
        // failure status, so the front end does not take old schedules for new.
        DBG_ERROR(g, "KEEPSCHED: Unable to open schedule DAT file " + path);
        DBG_OUT(g, "KEEPSCHED");
        return;
    }
    IoStream s(g, g.iuSchedOut, false);
    scheduleLayout(s, g);
    IO_REWIND(g, g.iuSchedOut, ierr);
    IO_CLOSE(g, g.iuSchedOut, ierr);
    if (ierr != 0) DBG_ERROR(g, "SCHEDULE FILE NOT WRITTEN: " + path);
    DBG_OUT(g, "KEEPSCHED");
}

}  // namespace znk
