#include <string>

#include "core/Fortran.hpp"
#include "expert/EXPERT.hpp"
#include "files/Combination.hpp"
#include "files/InputBounds.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "frame/CALCS.hpp"
#include "frame/LIBARY.hpp"
#include "frame/MemberForms.hpp"
#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "reports/Reports.hpp"
#include "revision/REVISION.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using fortran::INT;

int secondsOfDay(const LocalTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }


// The user's command held in row 2 of the current scheme, turned into the step to take.
enum class Next { Expert, Encode, Calculate };

void tellNotGenerated(RunState& g);

// A command is its whole part, and some numbers are carried out as another
// command; the user, who sees the number typed, is told where the run does
// other than that number says. `taken` is the command the run carries out.
void tellCommand(RunState& g, float typed, int whole, int taken) {
    const bool fraction = float(whole) != typed;
    const std::string wholeText = std::to_string(whole);
    const std::string named = fraction ? "design row 2 (command) is " + codeNumber(typed) + ", whose whole part, " +
                                             wholeText + ","
                                       : "command " + wholeText + " in design row 2";
    // Every number from 340 up is a generation command in schemes 1 and 2,
    // and in scheme 2 every number from 246 up is 243 once the design has a
    // year: the command carried out is said, but for 246 in scheme 2, which
    // is one command with 243 there.
    if ((taken == 243 || taken == 246) && whole != taken && !(whole == 246 && g.idnum1 == 2)) {
        const std::string why = g.idnum1 == 1 ? "in scheme 1 every command from 340 up is 243"
                                : taken == 246
                                    ? "in scheme 2 every command from 340 up is 246"
                                    : "in scheme 2 every command from 246 up is 243 while scheme 2's year built (design "
                                      "row 11) is above 199";
        RUN_ERROR(g, named + " is taken as command " + std::to_string(taken) + ", which generates a design: " + why);
        return;
    }
    const bool command = taken == 0 || (taken >= 201 && taken <= 299) || taken >= 340;
    if (!command) {
        // As a number of 201-299 that names no library command is told.
        RUN_ERROR(g, named + " is no command, so it was not carried out (0 simulates the scheme as it stands; " +
                         kCommandList + ")");
        return;
    }
    if (fraction)
        RUN_ERROR(g, "design row 2 (command) is " + codeNumber(typed) + ", which the run takes as its whole part, "
                     "command " + wholeText);
    // The generation commands from 340 up make a design in schemes 1 and 2
    // only, as 243 and 246 do.
    if (taken >= 340) tellNotGenerated(g);
}

Next dispatch(RunState& g) {
    const float command = g.Strategy(row::Command, g.idnum1);
    const int whole = INT(command);
    g.itemy = whole;
    if (g.itemy >= 340) {
        if (g.idnum1 == 1) g.itemy = 243;
        else if (g.idnum1 == 2) g.itemy = 246;
    }
    // The year test always reads scheme 2's column, also for command 243.
    const float yearBuilt = g.Strategy(row::YearBuilt, 2);
    if (g.itemy >= 246 && g.idnum1 == 2 && yearBuilt > 199) g.itemy = 243;
    tellCommand(g, command, whole, g.itemy);
    const bool efficient = !(yearBuilt > 100 && yearBuilt < 2013);

    if (g.itemy == 234) return Next::Encode;
    if (g.itemy == 243 || g.itemy == 246) {
        g.nflag(flag::CodeMinimumDesign) = g.itemy == 243;
        g.nflag(flag::EnergyEfficientDesign) = efficient;
        g.itemy = 43;
        return Next::Expert;
    }
    if (g.itemy >= 201 && g.itemy <= 299) {
        LIBARY(g);
        return Next::Calculate;
    }
    g.itemy = 50;
    g.nflag(flag::ClearMonthTables) = true;
    return Next::Calculate;
}

// The generation commands make a design for schemes 1 and 2 only; in any
// other scheme the command is not carried out and the scheme runs as it
// stands, which the user, who asked for a design, must learn.
void tellNotGenerated(RunState& g) {
    const int command = INT(g.Strategy(row::Command, g.idnum1));
    RUN_ERROR(g, "command " + std::to_string(command) + " in design row 2 generates a design only in schemes 1 and 2: "
                 "no design was generated, and scheme " + std::to_string(g.idnum1) + " was simulated as it stands");
}

void traceFlag(RunState& g, int k, const char* whenTrue, const char* whenFalse) {
    std::string line = "nflag(" + std::to_string(k) + ")=" + (g.nflag(k) ? "T " : "F ");
    DBG_PRINT(g, line + (g.nflag(k) ? whenTrue : whenFalse));
}

// A typed rate code the run replaced is said only where the scheme is stored
// so: not where the run failed or a library command left the scheme as it
// read it, which keep the code typed.
void tellReplacedCodes(RunState& g) {
    for (const Saved::ReplacedCodes& r : g.saved.replacedCodes) {
        const bool stored = (!r.electric || g.Strategy(row::ElectricRate, r.scheme) == r.electricBy) &&
                            (!r.gas || g.Strategy(row::FuelRate, r.scheme) == r.gasBy);
        const std::string copy = r.copyOf ? ", the copy of scheme " + std::to_string(r.copyOf) : "";
        if (stored) CONSOLE_ERROR(g, "ZNK: scheme " + std::to_string(r.scheme) + copy + ": " + r.what);
        else DBG_INT(g, "AAAMAIN: typed rate codes kept as read by scheme", r.scheme);
    }
    g.saved.replacedCodes.clear();
}

}  // namespace

void startRunFlags(RunState& g) {
    g.nflag(flag::Subtraction) = false;
    for (int k = flag::RunFlagsFirst; k <= flag::RunFlagsLast; ++k) g.nflag(k) = false;
    g.nflag(flag::HasSolarWater) = false;
    g.nflag(flag::ClimateRanOk) = false;
    g.nflag(flag::ForFrontEnd) = true;
    g.nflag(flag::ModelRanOk) = true;
}

void AAAMAIN(RunState& g) {
    DBG_IN(g, "AAAMAIN .ne.c_dos");
    g.dbgdepth = 0;
    g.LEVEL = 1;

    g.BarScale = 1.0f;
    g.nCalcs = 0;
    g.itemy = 40;
    g.storel = 0.0f;
    g.cycle = 288.0f;
    startRunFlags(g);
    g.nflag(flag::ModelsRanOk) = true;

    DOS_OPENCONSOLE(g);
    DOS_LAUNCH(g);

    DBG_PRINT(g, "Loading TRACEH files: make nflag(90)=F before final release");
    DBG_DATE(g, "-=-= AAAMAIN : STARTING ZINTRA =-=-");
    DBG_INT(g, "idnum1", g.idnum1);
    DBG_FLOAT(g, "cycle", g.cycle);

    const int t0 = secondsOfDay(g.os.localTime());

    g.idnum1 = 1;
    g.itemy = 40;
    AADISK(g, -1);
    DOS_PROGRESS(g, g.idnum1);
    g.nflag(flag::ExpertRunAsked) = g.idnum1 <= 2;
    if (g.idnum1 >= 11) {
        int rest = g.idnum1, digit = 0, power = 0;
        STRIPR(g, rest, digit, power);
        g.idnum1 = digit;
    }
    g.nflag(flag::ForFrontEnd) = true;

    if (g.itemy == 35) g.itemy = 33;
    if (g.LEVEL <= 3) g.itemy = 36;
    if (g.LEVEL == 1) g.LEVEL = 2;
    if (g.LEVEL >= 5) g.LEVEL = 4;

    if (g.idnum1 > 9) g.nflag(flag::Combination) = true;

    g.nflag(flag::Subtraction) = false;
    AADISK(g, -5);
    FIND2(g);
    if (isSmallBuilding(g)) FINDSCHED(g);
    g.nflag(flag::ModelsRanOk) = true;
    FIND1(g);
    tellNewerForm(g);

    bool simulate = true;
    Next next = Next::Expert;
    if (g.idnum1 != 0) {
        if (!isSingleScheme(g)) {
            // Scheme 10 and other numbers outside 1-9 have no design-record
            // column: nothing to load, command or simulate.
            DBG_INT(g, "AAAMAIN: no design record for scheme", g.idnum1);
            g.os.consoleLine("ZNK: the project has no current scheme (" + std::to_string(g.idnum1) +
                             "): nothing was calculated");
            g.itemy = 50;
            g.nflag(flag::ClearMonthTables) = true;
            simulate = false;
            next = Next::Calculate;
        } else {
            g.nflag(flag::ZipCodeGiven) = true;
            REVISION(g, 4);
            if (g.itemy != 206) REVISION(g, 2);
            next = dispatch(g);
        }
    }

    if (next == Next::Expert) {
        if (g.idnum1 <= 2) g.nflag(flag::ExpertRunAsked) = true;
        if (g.nflag(flag::ExpertRunAsked)) EXPERT(g);
        if (isSingleScheme(g) && g.idnum1 > 2) tellNotGenerated(g);
        g.nflag(flag::ExpertRunAsked) = false;
        g.nflag(flag::ClearMonthTables) = true;
        g.itemy = 42;
        next = Next::Encode;
    }
    if (next == Next::Encode) {
        if (g.idnum1 == 1 || g.idnum1 == 2) REVISION(g, 3);
        g.itemy = 68;
    }

    // A library command can leave a combination code or -9999 in idnum1.
    if (simulate && g.idnum1 != 0 && !isSingleScheme(g)) {
        DBG_INT(g, "AAAMAIN: no calculation for scheme", g.idnum1);
        simulate = false;
    }
    if (simulate) {
        // What the dispatch decided, before the calculation's own ending changes it.
        DBG_INT(g, "AAAMAIN: itemy before the calculation", g.itemy);
        DBG_LOGICAL(g, "AAAMAIN: nflag(17) before the calculation", g.nflag(flag::ClearMonthTables));
        refuseConvertingUnformattedCombination(g);
        CALCS(g);
        g.nflag(flag::BuildingBarChart) = true;
        BARHR(g);
        g.nflag(flag::BuildingBarChart) = false;
        if (!isSmallBuilding(g)) {
            const int zip = INT(g.zipcode);
            g.nflag(flag::CaliforniaZone) = (zip >= 1 && zip <= 16) || (zip >= 90000 && zip <= 99999);
            KEEPXML(g);
        }
        KEEPCCL(g);
        convertCombinationMembers(g);
    }
    AADISK(g, 1);
    if (simulate) KEEPCSV(g);

    int elapsed = secondsOfDay(g.os.localTime()) - t0;
    if (elapsed < 0) elapsed += 24 * 3600;  // the clock passed midnight
    DBG_INT(g, "Elapse Seconds", elapsed);

    tellReplacedCodes(g);
    // A failure no error end told: the run calculated nothing for the scheme
    // it was found in, which keeps its results.
    TELL_UNRUN_FAILURES(g, "; this run did not simulate it, and its results stay as they were");
    traceFlag(g, 33, "subtraction of schemes", "no subtraction of schemes");
    traceFlag(g, 24, "TORVE notVARN Mode", "VARN notTORVE Mode");
    traceFlag(g, 34, "is a combo", "is not a combo");
    // An error told on the console leaves the kernel not OK, whatever its flag says.
    traceFlag(g, 51, RUN_HAD_ERRORS(g) ? "kernel ran, with errors told on the console" : "kernel OK no errors",
              "ERROR in calcs");
    traceFlag(g, 80, "calcs OK no errors", "calcs not run");
    traceFlag(g, 67, "ERROR no gas rates", "gas rates OK");
    traceFlag(g, 68, "ERROR Fuel not compatible", "Fuel compatible");

    DBG_OUT(g, "End of AAAMAIN");
    DOS_CLOSECONSOLE(g);
}

}  // namespace znk
