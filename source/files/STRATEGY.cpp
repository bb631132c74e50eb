// The strategy file (the design records of all nine schemes), its previous
// copy and the printed record strategy.txt.
#include <memory>
#include <string>

#include "core/Fortran.hpp"
#include "files/AadiskTasks.hpp"
#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "io/IoStream.hpp"
#include "io/TextFile.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using Record = Real<D<310>, D<9>>;
constexpr std::int32_t kStrategyPayload = 11160;

std::string mainName(int form) { return strategyFileName(form); }
std::string copyName(int form) { return form == 2 ? "stratf.bfr" : "stratb.bfr"; }

// Every run that calculates writes the strategy file, and only a run writes
// results into the summary: a project whose summary holds results had its
// design records, and one without them is not new but has lost them. Running
// it would calculate a design of zeros and store it over the user's.
void refuseLostRecords(RunState& g, int form, const std::string& name) {
    bool results = false;
    for (int c = 1; c <= 18 && !results; ++c)
        for (int r = sum::First; r <= sum::Last && !results; ++r) results = g.Sumary(r, c) != 0.0f;
    if (!results) return;
    std::string advice =
        "the project's summary holds results, so this file of its design records was lost; put it back";
    if (form != 1) advice += " (" + copyName(form) + " holds a copy of them as the last run found them)";
    const std::string reason = g.io.lastError.empty() ? std::string("not found") : g.io.lastError;
    IO_MISSING(g, DIR_PATH(g, 2, name), reason, advice);
}

// Rows 1-200 of every scheme, then rows 201-310 of every scheme, which came
// with revision 1. Form 1 is one record of the whole table.
void strategyLayout(IoStream& s, Record& a, bool laterRows, bool oneRecord) {
    if (oneRecord) {
        s.record([&] { s.reals(a); });
        return;
    }
    for (int sc = 1; sc <= 9; ++sc)
        for (int r = 1; r <= 200; ++r) s.real(a(r, sc));
    if (!laterRows) return;
    for (int sc = 1; sc <= 9; ++sc)
        for (int r = 201; r <= 310; ++r) s.real(a(r, sc));
}

bool openStrategy(RunState& g, int direction, const std::string& name, std::int32_t& version) {
    version = IO_GETWORD4(5, 0, 4, 1);
    std::int32_t payload = kStrategyPayload;
    int ierr = 0;
    IO_OPEN(g, g.iuDisk, direction, version, payload, DIR_PATH(g, 2, name), ierr);
    if (ierr == 0 && direction == 1) IO_CHECKTYPE(g, g.iuDisk, version, 4);
    return ierr == 0;
}

// Closes; a file being written that did not reach the disk is reported.
void closeStrategy(RunState& g, bool writing, const std::string& name) {
    int ierr = 0;
    IO_CLOSE(g, g.iuDisk, ierr);
    if (ierr != 0 && writing) DBG_ERROR(g, "STRATEGY FILE NOT WRITTEN: " + DIR_PATH(g, 2, name));
}

}  // namespace

std::string strategyFileName(int form) {
    return form == 1 ? "strategy.dat" : form == 2 ? "stratf.dat" : "stratb.dat";
}

bool strategyRowWithoutPoint(RunState& g, int scheme, int r) {
    if (g.readmode != 2 || scheme < 1 || scheme > 9 || r < 1 || r > 200) return false;
    // Three header lines, then rows 1-200 of each scheme in turn.
    return TEXT_REALWITHOUTPOINT(g, DIR_PATH(g, 2, strategyFileName(2)), 3 + 200 * (scheme - 1) + r);
}

std::string strategyCopyName(int form) { return form == 1 ? std::string() : copyName(form); }

void AADISK_READSTRATEGY(RunState& g) {
    const int form = g.readmode;
    const int col = currentSchemeColumn(g);
    const std::string name = mainName(form);
    std::int32_t version = 0;
    if (!openStrategy(g, 1, name, version)) {
        refuseLostRecords(g, form, name);
        DBG_ERROR(g, "error E108 in AADISK");
        AADISK_STRATEGYTEXT(g);
        return;
    }
    if (col) {
        for (int r = row::First; r <= row::Last; ++r) {
            g.Strategy(r, col) = 0.0f;
            g.StrategyBfr(r, col) = 0.0f;
        }
    }
    IoStream s(g, g.iuDisk, true);
    const int revision = form == 1 ? 1 : IO_GETMSB4(version);
    strategyLayout(s, g.Strategy, revision >= 1, form == 1);
    if (revision <= 1) IO_EXPECTEND(g, g.iuDisk);
    // The copy keeps the current scheme as this run found it.
    if (form != 1 && col)
        for (int r = row::First; r <= row::Last; ++r) g.StrategyBfr(r, col) = g.Strategy(r, col);
    // Rates that follow the location have it looked up again, whatever the form.
    if (col && g.Strategy(row::ElectricRate, col) <= 0.0f) g.nflag(flag::LocationChanged) = true;
    if (g.zipcode <= 99.0f) g.zipcode = float(fortran::INT(g.zipcode));

    if (form != 1 && g.hostmode != 1) {
        closeStrategy(g, false, name);
        if (!openStrategy(g, 1, copyName(form), version)) {
            DBG_ERROR(g, "error E109 in AADISK");
            AADISK_STRATEGYTEXT(g);
            return;
        }
        // Every row of the copy is read; values missing from a short copy are 0.
        auto copy = std::make_unique<Record>();
        strategyLayout(s, *copy, true, false);
        if (IO_GETMSB4(version) <= 1) IO_EXPECTEND(g, g.iuDisk);
        for (int sc = 1; sc <= 9; ++sc)
            if (sc != col)
                for (int r = row::First; r <= row::Last; ++r) g.StrategyBfr(r, sc) = (*copy)(r, sc);
        closeStrategy(g, false, copyName(form));
    } else {
        closeStrategy(g, false, name);
    }
    AADISK_STRATEGYTEXT(g);
}

void AADISK_WRITESTRATEGY(RunState& g) {
    const int form = g.writemode;
    const int col = currentSchemeColumn(g);
    const std::string name = mainName(form);
    refuseStoringDesignRecordOutOfBounds(g, DIR_PATH(g, 2, name), col);
    std::int32_t version = 0;
    if (!openStrategy(g, 2, name, version)) {
        DBG_ERROR(g, "error E108 in AADISK");
        DBG_ERROR(g, "STRATEGY FILE NOT WRITTEN: " + DIR_PATH(g, 2, name));
        AADISK_STRATEGYTEXT(g);
        return;
    }
    // Net costs of a run whose climate data or fuels failed mean nothing.
    if (col && (!g.nflag(flag::ClimateRanOk) || g.nflag(flag::FuelIncompatible) || g.nflag(flag::NoGasInZip))) {
        g.Strategy(row::NetFuelCost, col) = 0.0f;
        g.Strategy(row::NetElectricCost, col) = 0.0f;
        g.Strategy(row::NetTotalCost, col) = 0.0f;
    }
    IoStream s(g, g.iuDisk, false);
    strategyLayout(s, g.Strategy, true, form == 1);
    closeStrategy(g, true, name);

    if (form != 1 && g.hostmode != 1) {
        if (!openStrategy(g, 2, copyName(form), version)) {
            DBG_ERROR(g, "error E109 in AADISK");
            DBG_ERROR(g, "STRATEGY FILE NOT WRITTEN: " + DIR_PATH(g, 2, copyName(form)));
        } else {
            strategyLayout(s, g.StrategyBfr, true, false);
            closeStrategy(g, true, copyName(form));
        }
    }
    AADISK_STRATEGYTEXT(g);
}

void keepOtherSchemesRecords(RunState& g) {
    const int form = g.writemode;
    const int col = currentSchemeColumn(g);
    // The files are read in the form they are about to be written in.
    struct Restore {
        RunState& g;
        int readmode;
        ~Restore() { g.readmode = readmode; }
    } restore{g, g.readmode};
    g.readmode = form;
    // Read whole, as a run reads them: one that is there but damaged stops
    // the run before anything is written over it.
    auto take = [&](const std::string& name, bool copy, Record& into) {
        std::int32_t version = 0;
        if (!openStrategy(g, 1, name, version)) return false;
        IoStream s(g, g.iuDisk, true);
        const int revision = form == 1 ? 1 : IO_GETMSB4(version);
        strategyLayout(s, into, copy || revision >= 1, form == 1);
        if (revision <= 1) IO_EXPECTEND(g, g.iuDisk);
        closeStrategy(g, false, name);
        return true;
    };
    auto records = std::make_unique<Record>();
    bool mainRead = false;
    try {
        mainRead = take(mainName(form), false, *records);
    } catch (const ProjectDamaged& e) {
        if (e.missing()) throw;
        throw e.advised("it holds the design records of every scheme, and the default project keeps those of the "
                        "schemes other than scheme 1; put back a sound copy of it, or move " + mainName(form) +
                        " aside and run -gd again (the new project then holds no design record of the other "
                        "schemes)");
    }
    if (mainRead)
        for (int sc = 1; sc <= 9; ++sc)
            if (sc != col)
                for (int r = row::First; r <= row::Last; ++r) g.Strategy(r, sc) = (*records)(r, sc);
    if (form == 1 || g.hostmode == 1) return;
    // The user asked for a new project and it stops for the old one's copy:
    // told which file holds what, and what to do with it.
    auto previous = std::make_unique<Record>();
    bool copyRead = false;
    try {
        copyRead = take(copyName(form), true, *previous);
    } catch (const ProjectDamaged& e) {
        if (e.missing()) throw;
        throw e.advised("it is the copy of the design records as the last run found them; " +
                        (mainRead ? mainName(form) + ", which reads whole, keeps the other schemes' design records"
                                  : "there is no " + mainName(form) + " whose records it copies") +
                        ", so move " + copyName(form) + " aside and run -gd again (the new copy then holds no "
                        "earlier record of the other schemes)");
    }
    if (copyRead)
        for (int sc = 1; sc <= 9; ++sc)
            if (sc != col)
                for (int r = row::First; r <= row::Last; ++r) g.StrategyBfr(r, sc) = (*previous)(r, sc);
}

void AADISK_STRATEGYTEXT(RunState& g) {
    using fortran::fmtF;
    using fortran::fmtI;
    std::string text, line;
    // Two tables of a heading and a line of five fields per row.
    text.reserve(2 * (row::Last - row::First + 2) * 72);
    line.reserve(72);
    const int groups[2][5] = {{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}};
    const char* headings[2] = {" K  Scheme(1) + Scheme(2)  Scheme(3)  Scheme (4)..etc",
                               " K  Scheme(1) + Scheme(6)  Scheme(7)  Scheme (8)..etc"};
    for (int h = 0; h < 2; ++h) {
        textLine(text, headings[h]);
        for (int k = row::First; k <= row::Last; ++k) {
            line = fmtI(k, 4);
            for (int sc : groups[h]) {
                line += ' ';
                line += fmtF(double(g.Strategy(k, sc)), 12, 4);
            }
            textLine(text, line);
        }
    }
    if (!TEXT_WRITE(g, DIR_PATH(g, 2, "strategy.txt"), text)) DBG_TRACE(g, "AADISK:Error 101 invalid scheme");
}

}  // namespace znk
