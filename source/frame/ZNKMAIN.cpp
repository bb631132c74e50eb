#include "frame/ZNKMAIN.hpp"

#include <exception>
#include <new>
#include <optional>

#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "platform/FileAccess.hpp"
#include "platform/FileSystem.hpp"
#include "revision/CodeTables.hpp"
#include "revision/REVISION.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

constexpr const char* kUsage =
    "usage: znkw7 <scheme directory> <util directory> <weather directory> "
    "[-t|-toff] [-ru|-rf|-rb] [-wu|-wf|-wb] [-gd|-gds] [-blockd]";

// Options are matched whole and case-sensitively; trailing blanks do not count.
bool isOption(const std::string& arg, std::string_view option) { return trimRight(arg) == option; }

// Refuses a command line that cannot name the three directories; 0 when it can.
int checkArguments(RunState& g, const std::vector<std::string>& args) {
    if (args.size() < 3) {
        g.os.errorLine(kUsage);
        return kExitUsage;
    }
    // A longer argument would be cut to another directory's name.
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k].size() > kPathMax) {
            g.os.consoleLine("ZNK: argument " + std::to_string(k + 1) + " is longer than " + std::to_string(kPathMax) +
                             " characters; nothing was run");
            g.os.errorLine(kUsage);
            return kExitUsage;
        }
    }
    // An empty directory would put the project files at the file-system root.
    for (std::size_t k = 0; k < 3; ++k) {
        if (trimRight(args[k]).empty()) {
            g.os.consoleLine("ZNK: argument " + std::to_string(k + 1) + " names no directory; nothing was run");
            g.os.errorLine(kUsage);
            return kExitUsage;
        }
    }
    return kExitNormal;
}

// A directory too long for the files the run forms in it would stop the run
// half-way; refused with the other usage errors instead. The longest name the
// kernel forms in each directory of the command line, with its argument.
int checkDirectoryRoom(RunState& g) {
    struct Longest {
        int argument, slot;
        const char* name;
    };
    constexpr Longest longest[] = {{1, 2, "scheme1.cclink"}, {2, 5, "schedule01.dat"}, {3, 3, "zipcodes.sce"}};
    for (const Longest& l : longest) {
        if (DIR_FITS(g, l.slot, l.name)) continue;
        g.os.consoleLine("ZNK: argument " + std::to_string(l.argument) + " is too long a directory: its file " +
                         l.name + " would not fit in " + std::to_string(kPathMax) + " characters; nothing was run");
        return kExitUsage;
    }
    return kExitNormal;
}

// The util directory gives only the installation's default files, which most
// runs never open: one that is not there is said, and the run goes on. A run
// that does need a file from it is refused where it opens it.
void sayMissingUtilDirectory(RunState& g) {
    const std::string util(g.dirs(5).trimmed());
    if (isDirectory(util)) return;
    CONSOLE_ERROR(g, "ZNK: the util directory " + util + " (argument 2) " +
                         (entryExists(util) ? "is not a directory" : "does not exist") +
                         ": the installation's default files cannot be read from it; the run goes on");
}

// One run at a time on a project: waits a bounded time for another run to end.
int lockProject(RunState& g, DirectoryLock& lock, const std::string& directory) {
    for (int waited = 0;; waited += kLockStepMs) {
        switch (lock.tryLock(directory)) {
        case DirectoryLock::Result::Locked: return kExitNormal;
        case DirectoryLock::Result::Failed:
            g.os.consoleLine("ZNK: the scheme directory " + directory + " cannot be opened: " + lock.error() +
                             "; nothing was run");
            return kExitDamaged;
        case DirectoryLock::Result::Busy: break;
        }
        // Said at once: a wait of up to a minute must not look like a hang.
        if (waited == 0)
            g.os.consoleLine("ZNK: the project in " + directory + " is in use by another run of the kernel; waiting up to " +
                             std::to_string(kLockWaitMs / 1000) + " s for it to end");
        if (waited >= kLockWaitMs) {
            g.os.consoleLine("ZNK: the project in " + directory + " is in use by another run of the kernel; " +
                             "nothing was run");
            return kExitInUse;
        }
        g.os.sleepMs(kLockStepMs);
    }
}

// The design record of the default project, worked out as its first run
// works it out: the repairs a run makes as it loads the record, the decoding
// into the working values, the encoding back and the repair as it saves,
// until the record decodes to the design that encodes to it. A first run then
// stores the record it read, and runs the design its second run runs. What a
// run's costs write into the record (net costs, the roof kept ready for
// photovoltaics, the small building's tariff family) comes from its weather
// and results and is left to it.
void settleDefaultRecord(RunState& g) {
    const int col = g.idnum1;
    auto S = [&](int r) -> float& { return g.Strategy(r, col); };
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool settled = true;
        float before[row::Last + 1];
        for (int r = row::First; r <= row::Last; ++r) before[r] = S(r);
        defaultShades(g, col);
        storeCodeWindow(g, col, "default record");
        REVISION(g, 2);
        REVISION(g, 3);
        keepVentilationCode(g, col);
        for (int r = row::First; r <= row::Last; ++r) settled = settled && S(r) == before[r];
        if (settled) return;
    }
    // A record that its own design does not give back would make the first
    // run of every new project differ from the second.
    DBG_CRASH(g, "ZNKMAIN: the default design record does not settle");
}

// The default project takes the place of scheme 1 only: the design records
// of the other schemes that the strategy file holds are written back with
// it. What the directory held before is given back, to be told once the
// project is in place.
ProjectBefore writeDefaultProject(RunState& g, bool smallBuilding) {
    // A path too long for one file is a fatal stop: found before the first
    // file is written, the project is left as it was.
    for (const std::string& name : defaultProjectFiles(g)) DIR_PATH(g, 2, name);
    const ProjectBefore before = projectBefore(g);
    g.idnum1 = 1;
    g.nflag(flag::SmallBuildingEdition) = smallBuilding;
    // The results file carries the rate zones to the first run in the forms
    // that keep a location; they must be the edition's own, the ones the
    // summary's reader gives scheme 1 in the form that keeps none, or the
    // small-building project would price as a house in one form only.
    if (smallBuilding) {
        g.ErateZone = 32;
        g.GrateZone = 11;
    }
    KEEP1(g);
    KEEPSCHED(g);
    AADISK(g, 1);
    settleDefaultRecord(g);
    // The copy of the record shows it as a run found it: as written here.
    for (int r = row::First; r <= row::Last; ++r) g.StrategyBfr(r, g.idnum1) = g.Strategy(r, g.idnum1);
    keepOtherSchemesRecords(g);
    AADISK(g, 6);
    // The scheme's values as the design's decoding leaves them, as a run stores them.
    KEEP2(g, 1);
    return before;
}

// Whatever way the run ends, files still being written are dropped (their
// targets stay whole) and the renames of those put in place are made
// durable, before the lock is given up.
struct DropUnfinishedWrites {
    RunState& g;
    ~DropUnfinishedWrites() {
        IO_ABANDONALL(g);
        g.io.pendingSyncs.syncAll();
    }
};

}  // namespace

int ZNKMAIN(RunState& g, const std::vector<std::string>& args) {
    g.hostmode = 4;
    g.readmode = 3;
    g.writemode = 3;
    bool defaultProject = false, smallBuilding = false, constantsFile = false;
    g.pathsep = "/";
    g.idnum1 = 0;

    if (const int refused = checkArguments(g, args)) return refused;

    g.dirs(2) = args[0];
    g.dirs(1) = args[1];
    g.dirs(4) = args[1];
    g.dirs(5) = args[1];
    g.dirs(3) = args[2];
    g.dirs(6) = "C:/KORVA30";
    g.nflag(flag::Tracing) = false;
    if (const int refused = checkDirectoryRoom(g)) return refused;

    const std::string schemeDirectory = DIR_SLOT(g, 2);
    DirectoryLock lock;
    if (const int refused = lockProject(g, lock, schemeDirectory)) return refused;
    const DropUnfinishedWrites dropUnfinished{g};
    // A run stopped while it put its files in place is completed before
    // anything is read; then what a run killed half-way left is removed. No
    // other run can be writing now.
    if (!IO_COMPLETECOMMIT(g, schemeDirectory)) return kExitDamaged;
    removeStaleTemporaries(schemeDirectory);
    g.io.refuseDamaged = true;
    // Every file of the run is written whole before any goes in place, so a
    // damaged project file found late or a failed write leaves the project
    // as it was.
    g.io.holdWrites = true;

    for (std::size_t k = 3; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (isOption(a, "-t")) {
            g.nflag(flag::Tracing) = true;
            DBG_RESET(g);
            DBG_DATE(g, "Start Kernel");
            DBG_PRINT(g, "NFLAG(90)=TRUE ZNK BUILD DATE/TIME IS");
            DBG_PRINT(g, g.BuildDate.view());
            DBG_PRINT(g, g.BuildTime.view());
        } else if (isOption(a, "-toff")) {
            g.nflag(flag::Tracing) = false;
        } else if (isOption(a, "-ru")) {
            g.readmode = 1;
        } else if (isOption(a, "-rf")) {
            g.readmode = 2;
        } else if (isOption(a, "-rb")) {
            g.readmode = 3;
        } else if (isOption(a, "-wu")) {
            g.writemode = 1;
        } else if (isOption(a, "-wf")) {
            g.writemode = 2;
        } else if (isOption(a, "-wb")) {
            g.writemode = 3;
        } else if (isOption(a, "-gd")) {
            defaultProject = true;
        } else if (isOption(a, "-gds")) {
            defaultProject = true;
            smallBuilding = true;
        } else if (isOption(a, "-blockd")) {
            g.nflag(flag::Tracing) = true;
            constantsFile = true;
        } else {
            // A newer front end may pass options this kernel does not know.
            g.os.consoleLine("ZNK: unknown option \"" + a + "\" ignored");
        }
    }

    setFileNumbers(g);
    sayMissingUtilDirectory(g);
    if (constantsFile) KEEPBLKD(g);

    std::optional<ProjectBefore> replaced;
    if (defaultProject) {
        replaced = writeDefaultProject(g, smallBuilding);
    } else {
        DBG_IN(g, "MAIN (ZNKMAIN)");
        DBG_PRINT(g, "-------- START ZN KERNEL ------------");
        DBG_PRINT(g, "SCHEME Directory");
        DBG_PRINT(g, g.dirs(2).view());
        DBG_PRINT(g, "UTIL   Directory");
        DBG_PRINT(g, g.dirs(5).view());
        DBG_PRINT(g, "TMY Directory");
        DBG_PRINT(g, g.dirs(3).view());
        DBG_PRINT(g, g.dirs(6).view());
        DBG_DATE(g, "------ ZNK_STARTUP ------");
        AAAMAIN(g);
    }
    IO_TELLIMPLIED(g);
    IO_COMMITHELD(g);
    if (replaced && g.io.failedWrites == 0) tellProjectReplaced(g, *replaced);
    DBG_OUT(g, "MAIN (ZNKMAIN)");
    if (g.io.failedWrites > 0) return kExitNotWritten;
    return g.outcome.errorEnd ? kExitErrorEnd : kExitNormal;
}

int runKernel(Platform& os, const std::vector<std::string>& args) {
    // The reals read with implied decimals that a refusal stopped the run
    // before telling: the refusal's line names them, as one of them may be
    // the value refused. Those of a file refused for lines that moved are
    // other values' lines, not reals written without a point: the record
    // layer counts them told.
    std::string implied;
    const auto withImplied = [&implied](std::string line) {
        if (!implied.empty()) line += " (" + implied + ")";
        return line;
    };
    // A failure the run had found before it stopped, which no error end
    // told: said after the line of the stop, without the error end's words,
    // as the stop wrote nothing.
    std::vector<std::string> unrun;
    const auto stopped = [&](int status) {
        for (const std::string& line : unrun) os.consoleLine(line);
        return status;
    };
    try {
        auto g = makeRunState(os);
        try {
            return ZNKMAIN(*g, args);
        } catch (const KernelCrash&) {
            // DBG_CRASH has told the console why.
            unrun = UNRUN_FAILURE_LINES(*g, "");
            stopped(kExitCrash);
            os.waitForEnter("Press Enter to end the kernel.");
            return kExitCrash;
        } catch (const ProjectDamaged&) {
            implied = IO_UNTOLDIMPLIED(*g);
            unrun = UNRUN_FAILURE_LINES(*g, "");
            throw;
        } catch (...) {
            unrun = UNRUN_FAILURE_LINES(*g, "");
            throw;
        }
    } catch (const StoreRefused& e) {
        os.consoleLine(withImplied("ZNK: " + e.problem() + ", which the next run could not read back from " +
                                   e.path() + "; the run stopped before writing anything"));
        return stopped(kExitDamaged);
    } catch (const ProjectRefused& e) {
        os.consoleLine(withImplied("ZNK: " + e.problem() + "; the run stopped before writing anything"));
        return stopped(kExitDamaged);
    } catch (const ProjectDamaged& e) {
        if (e.missing())
            os.consoleLine(withImplied("ZNK: the project file " + e.path() + " is missing (" + e.problem() +
                                       "): " + e.advice() + "; the run stopped before writing anything"));
        else
            os.consoleLine(withImplied(
                "ZNK: the project file " + e.path() + " is damaged or unreadable (" + e.problem() +
                (e.advice().empty() ? "); the run stopped before writing it"
                                    : "); the run stopped before writing anything: " + e.advice())));
        return stopped(kExitDamaged);
    } catch (const std::bad_alloc&) {
        os.consoleLine("ZNK: the kernel ran out of memory; the run stopped");
        return stopped(kExitCrash);
    } catch (const std::exception& e) {
        os.consoleLine(std::string("ZNK: the kernel stopped on an unexpected error: ") + e.what());
        return stopped(kExitCrash);
    } catch (...) {
        os.consoleLine("ZNK: the kernel stopped on an unexpected error");
        return stopped(kExitCrash);
    }
}

}  // namespace znk
