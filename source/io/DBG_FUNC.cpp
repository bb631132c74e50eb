/*
 * Writes the per-scheme trace log and the run's console error lines, and keeps the list of
 * failures the error end reports. Each trace writer first checks flag::Tracing. It then goes
 * through openTrace, which opens the trace file for every single line and closes it again; a
 * refused file sets saved.traceRefused so later lines stop trying. DBG_IN and DBG_OUT move
 * dbgdepth, which sets the indent. RUN_FAILURE and its variants add to outcome.failures, skipping
 * a cause already there, and TELL_ERROR_END, TELL_UNRUN_FAILURES and DROP_FAILURES empty that
 * list. CONSOLE_ERROR records each line in outcome.told so it is said once, and RUN_HAD_ERRORS
 * reads that record.
 */
#include "io/DBG_FUNC.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Fortran.hpp"
#include "io/DIR_FUNC.hpp"
#include "platform/FileSystem.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using fortran::fmtE;
using fortran::fmtF;
using fortran::fmtI;

// Every trace line ends in carriage return and line feed, whatever the platform.
constexpr const char* kLineEnd = "\r\n";

// Two spaces per depth level: depth 3 gives six spaces, and zero or a negative depth gives none.
std::string indentation(const RunState& g) {
    return g.dbgdepth > 0 ? std::string(std::size_t(g.dbgdepth) * 2, ' ') : std::string();
}

// Opens the trace file of the current scheme; on failure reports on the
// console with the caller's prefix and returns false.
bool openTrace(RunState& g, OpenedFile& f, const char* who, std::string_view text, OpenedFile::Mode mode) {
    // The refusal was already told on the console once, so a later line gives up here silently.
    if (g.saved.traceRefused) return false;
    bool built = DIR_DBGPATH(g, 2, "zntrace");
    // The file is opened only when the path was built; an unbuilt path leaves error at 0 but still
    // fails the test below.
    const int error = built ? f.open(g.dbgpath.str(), mode) : 0;
    if (built && error == 0) return true;
    if (built && error == OpenedFile::kNotPlainFile) {
        // A link or the like where a trace file goes came with the project
        // folder, not from a run: writing on would change what it leads to.
        // Every later line would meet it again, so the trace ends here.
        g.saved.traceRefused = true;
        g.os.consoleLine("ZNK: the trace file " + std::string(g.dbgpath.trimmed()) +
                         " is a link or not a regular file of its own; it was left as it is, and the run goes on "
                         "without the trace");
        return false;
    }
    int status = built ? error : 36;  // ENAMETOOLONG when the path did not fit
    // DBG_RESET has no text to show, so its report leaves out the string and scheme lines.
    if (std::string_view(who) == "DBG_RESET") {
        g.os.consoleLine("DBG_RESET: OPEN FAILED: PATH: '" + std::string(g.dbgpath.view()) + "'");
        g.os.consoleLine("DBG_RESET: IOSTAT: " + fmtI(status, 6));
        return false;
    }
    std::string p = std::string(who) + ": ";
    g.os.consoleLine(p + "STRING: " + std::string(text));
    // The 2 shown is the same constant handed to DIR_DBGPATH above.
    g.os.consoleLine(p + "C_SCHEME: " + fmtI(2, 6));
    g.os.consoleLine(p + "OPEN FAILED: PATH: '" + std::string(g.dbgpath.view()) + "'");
    g.os.consoleLine(p + "IOSTAT: " + fmtI(status, 6));
    return false;
}

// Formats into the 512-character line buffer and hands all of it to the writer.
void traceLine(RunState& g, const std::string& line) {
    // The line passes through dbgline before DBG_TRACE copies it again, trims it and indents it.
    g.dbgline = line;
    DBG_TRACE(g, g.dbgline.view());
}

std::string label(std::string_view s) { return std::string(s); }

}  // namespace

void DBG_TRACE(RunState& g, std::string_view text) {
    // Each writer checks this flag before anything else, so with tracing off no file is opened and
    // nothing is formatted.
    if (!g.nflag(flag::Tracing)) return;
    OpenedFile f;
    if (!openTrace(g, f, "DBG_TRACE", text, OpenedFile::Mode::Append)) return;
    // The text passes through dbgtext(1) so trailing blanks can be trimmed; then one space and the
    // line end follow. At depth 1, "X" becomes "  X \r\n".
    g.dbgtext(1) = text;
    std::string_view body = g.dbgtext(1).trimmed();
    std::string line = indentation(g);
    line.append(body);
    line += ' ';
    line += kLineEnd;
    f.write(line);
}

void DBG_PRINT(RunState& g, std::string_view text) {
    if (!g.nflag(flag::Tracing)) return;
    g.dbgtext(1) = text;
    traceLine(g, " < DBG : " + std::string(g.dbgtext(1).view()));
}

void DBG_ERROR(RunState& g, std::string_view text) {
    if (!g.nflag(flag::Tracing)) return;
    g.dbgtext(1) = text;
    traceLine(g, " < DBG ERROR : " + std::string(g.dbgtext(1).view()));
}

void DBG_IN(RunState& g, std::string_view name) {
    if (!g.nflag(flag::Tracing)) return;
    // The depth rises before writing, and DBG_OUT lowers it after writing, so a matching pair
    // lines up. From depth 0, both the IN and the OUT line get two spaces, and the depth is 0
    // again afterwards.
    ++g.dbgdepth;
    traceLine(g, " < DBG IN  : " + std::string(name));
}

void DBG_OUT(RunState& g, std::string_view name) {
    if (!g.nflag(flag::Tracing)) return;
    // An unmatched OUT clamps the depth to 0 and writes without an indent, then leaves the depth
    // at -1. indentation treats -1 as no indent, and the next OUT clamps it again.
    if (g.dbgdepth < 0) g.dbgdepth = 0;
    traceLine(g, " < DBG OUT : " + std::string(name));
    --g.dbgdepth;
}

void DBG_FLOAT(RunState& g, std::string_view lab, float value) {
    if (!g.nflag(flag::Tracing)) return;
    // Fixed notation 40 wide with 25 decimals; DBG_DOUBLE below uses exponent notation 35 wide
    // with a 'D' exponent letter.
    traceLine(g, " < " + fmtF(double(value), 40, 25) + " = " + label(lab));
}

void DBG_DOUBLE(RunState& g, std::string_view lab, double value) {
    if (!g.nflag(flag::Tracing)) return;
    traceLine(g, " < " + fmtE(value, 35, 25, 'D') + " = " + label(lab));
}

void DBG_INT(RunState& g, std::string_view lab, int value) {
    if (!g.nflag(flag::Tracing)) return;
    traceLine(g, " < " + fmtI(value, 12) + " = " + label(lab));
}

void DBG_INT4(RunState& g, std::string_view lab, int value) {
    if (!g.nflag(flag::Tracing)) return;
    traceLine(g, " < " + fmtI(value, 8) + " = " + label(lab));
}

void DBG_LOGICAL(RunState& g, std::string_view lab, Logical1 value) {
    if (!g.nflag(flag::Tracing)) return;
    // Only the byte 0xFF reads as true; any other byte, 1 included, prints .FALSE. Both words are
    // seven characters, so the labels line up.
    traceLine(g, std::string(" < ") + (value.raw == 0xFF ? ".TRUE. " : ".FALSE.") + " = " + label(lab));
}

void DBG_DATE(RunState& g, std::string_view lab) {
    if (!g.nflag(flag::Tracing)) return;
    DateTime t = DATTIM(g);
    OpenedFile f;
    if (!openTrace(g, f, "DBG_DATE", lab, OpenedFile::Mode::Append)) return;
    g.dbgtext(1) = lab;
    char stamp[32];
    // The year is the two-digit year from DATTIM, printed after the month and the day.
    std::snprintf(stamp, sizeof stamp, " < DATE : %02d/%02d/%02d %2d:%02d ", t.month, t.day, t.year2, t.hour, t.minute);
    std::string line = indentation(g) + stamp + std::string(g.dbgtext(1).view()) + kLineEnd;
    f.write(line);
}

void DBG_NFLAG(RunState& g, std::string_view lab) {
    if (!g.nflag(flag::Tracing)) return;
    OpenedFile f;
    if (!openTrace(g, f, "DBG_NFLAG", lab, OpenedFile::Mode::Append)) return;
    g.dbgtext(1) = lab;
    std::string out = indentation(g) + " < NFLAGS : " + std::string(g.dbgtext(1).view()) + kLineEnd;
    // Flags 1 to 90 go in nine rows of ten, with a blank after the fifth. Row k starts at
    // 10(k-1)+1, so row 3 reads " 21 : TTFFF TFFFF". The whole block is sent in one write.
    for (int k = 1; k <= 9; ++k) {
        int first = 10 * (k - 1) + 1;
        std::string line = indentation(g) + "    " + fmtI(first, 2) + " : ";
        for (int j = 0; j < 10; ++j) {
            if (j == 5) line += ' ';
            line += g.nflag(first + j) ? 'T' : 'F';
        }
        out += line + kLineEnd;
    }
    f.write(out);
}

void DBG_RESET(RunState& g) {
    if (!g.nflag(flag::Tracing)) return;
    OpenedFile f;
    // Truncate mode empties the scheme's trace file, and the separator becomes its first line.
    if (!openTrace(g, f, "DBG_RESET", "", OpenedFile::Mode::Truncate)) return;
    std::string line = std::string(" -=- ") + kLineEnd;
    f.write(line);
}

// These three take their arguments and do nothing.
void DBG_FILE(RunState&, std::string_view) {}
void DBG_SET(RunState&) {}
void DBG_SET_TRACE(RunState&) {}

void DBG_SETTEXT(RunState& g, std::string_view text) { g.dbgtext(1) = text; }

void DBG_TIMEROFF(RunState& g) { g.dbgtext(1) = FixedText<4>("N").view(); }

void OFF_DBG_STRING(RunState& g, std::string_view first, std::string_view second) {
    if (!g.nflag(flag::Tracing)) return;
    g.dbgtext(1) = first;
    g.dbgtext(2) = second;
    traceLine(g, " < " + std::string(g.dbgtext(1).trimmed()) + " : " + std::string(g.dbgtext(2).trimmed()));
}

void DBG_CRASH(RunState& g, std::string_view message) {
    // The cause goes to the trace before the pause and the throw, though only while tracing is on.
    DBG_TRACE(g, "!!!! FATAL CRASH !!!!");
    DBG_TRACE(g, message);
    // The pause lets a person at a console read the message; a caller without
    // a console must never be held up by it.
    if (g.os.inputIsTerminal()) {
        LocalTime start = g.os.localTime();
        int startSec = start.minute * 60 + start.second;
        // Waits a little over three seconds by the local clock, checking every 50 ms. Adding 3600
        // bridges the hour's wrap: a start at 59:59 and a check at 00:02 give 3602-3599=3, which
        // is not yet past 3. The poll count caps the wait if the clock stalls.
        for (int polls = 0; polls < 100000; ++polls) {
            LocalTime t = g.os.localTime();
            int s = t.minute * 60 + t.second;
            if (s < startSec) s += 3600;
            if (s - startSec > 3) break;
            g.os.sleepMs(50);
        }
    }
    g.os.consoleLine("DBG_CRASH : FATAL ERROR " + std::string(message));
    throw KernelCrash(std::string(message));
}

namespace {

std::string consolePrefix(const RunState& g) {
    // The scheme number is named only when isSingleScheme holds.
    return isSingleScheme(g) ? "ZNK: scheme " + std::to_string(g.idnum1) + ": " : std::string("ZNK: ");
}

}  // namespace

void CONSOLE_ERROR(RunState& g, const std::string& line) {
    // A line equal to one already told is dropped, so the count of told lines equals the count of
    // distinct lines.
    for (const std::string& told : g.outcome.told)
        if (told == line) return;
    g.outcome.told.push_back(line);
    g.os.consoleLine(line);
}

void RUN_ERROR(RunState& g, std::string_view what) {
    DBG_ERROR(g, what);
    CONSOLE_ERROR(g, consolePrefix(g) + std::string(what));
}

void RUN_FAILURE(RunState& g, int flag, std::string_view cause) {
    // A cause already in the list is skipped. The entry has no line of its own, is not flag-only,
    // and its cause also serves as its unrun text, tied to scheme idnum1.
    for (const RunOutcome::Failure& f : g.outcome.failures)
        if (f.cause == cause) return;
    g.outcome.failures.push_back({flag, std::string(cause), false, false, std::string(cause), g.idnum1});
}

namespace {

void putDownLine(RunState& g, int flag, const std::string& line, const std::string& unrun, bool flagOnly) {
    // The line is traced even when the duplicate check below then drops it.
    DBG_PRINT(g, "failure put down for the error end: " + line);
    for (const RunOutcome::Failure& f : g.outcome.failures)
        if (f.cause == line) return;
    g.outcome.failures.push_back({flag, line, true, flagOnly, unrun, g.idnum1});
}

}  // namespace

void RUN_FAILURE_SAID(RunState& g, int flag, const std::string& line, const std::string& unrun) {
    putDownLine(g, flag, line, unrun, false);
}

void FLAG_FAILURE_SAID(RunState& g, int flag, const std::string& line, const std::string& unrun) {
    putDownLine(g, flag, line, unrun, true);
}

// Flag-only entries are left out of the count.
std::size_t FAILURE_CAUSES(const RunState& g) {
    return std::size_t(std::count_if(g.outcome.failures.begin(), g.outcome.failures.end(),
                                     [](const RunOutcome::Failure& f) { return !f.flagOnly; }));
}

bool FAILURE_CAUSE_OF(const RunState& g, int flag) {
    return std::any_of(g.outcome.failures.begin(), g.outcome.failures.end(),
                       [flag](const RunOutcome::Failure& f) { return !f.flagOnly && f.flag == flag; });
}

void TELL_ERROR_END(RunState& g) {
    // Each flag the error end tests, with what it means when no routine gave
    // a closer cause; in the order the trace lists them.
    struct Test {
        int flag;
        bool failed;
        const char* meaning;
    };
    // KernelRanOk never counts as failed and has no meaning of its own, so its row only gathers
    // the causes put down under it.
    const Test tests[] = {
        {flag::ClimateRanOk, !g.nflag(flag::ClimateRanOk), "the weather data of the run was missing or unreadable"},
        {flag::FuelIncompatible, bool(g.nflag(flag::FuelIncompatible)),
         "the fuel does not suit the furnace, the water heater or an appliance"},
        {flag::KernelRanOk, false, ""},
        {flag::ModelRanOk, !g.nflag(flag::ModelRanOk),
         "the hourly thermal model (TSTORE) failed: an hour found no valid indoor temperature"},
        {flag::ModelsRanOk, !g.nflag(flag::ModelsRanOk), "the photovoltaic or solar water heating model failed"},
    };
    // A flag-only entry counts only while its flag's test still fails; an entry whose flag is not
    // in the table always counts.
    const auto holds = [&](const RunOutcome::Failure& f) {
        if (!f.flagOnly) return true;
        for (const Test& t : tests)
            if (t.flag == f.flag) return t.failed;
        return true;
    };
    std::string causes;
    auto add = [&](const std::string& cause) {
        if (!causes.empty()) causes += "; ";
        causes += cause;
    };
    // A failure with a line of its own is told in that line: a second line
    // would say it again in fewer words.
    for (const Test& t : tests) {
        // If a flag fails with no cause put down under it, the table's meaning stands in, for
        // example when ModelRanOk is off with nothing recorded.
        bool given = false;
        for (const RunOutcome::Failure& f : g.outcome.failures) {
            if (f.flag != t.flag || !holds(f)) continue;
            if (!f.ownLine) add(f.cause);
            given = true;
        }
        if (t.failed && !given) add(t.meaning);
    }
    // Causes under flags outside the table come after all the table's flags.
    for (const RunOutcome::Failure& f : g.outcome.failures) {
        bool listed = false;
        for (const Test& t : tests) listed = listed || f.flag == t.flag;
        if (!listed && !f.ownLine) add(f.cause);
    }
    // The lines of their own, in the order the run came upon them. A line
    // its flag alone records whose flag a later step set right (the weather
    // read after all) tells no failure of this calculation.
    bool said = false;
    for (const RunOutcome::Failure& f : g.outcome.failures) {
        if (!f.ownLine) continue;
        if (!holds(f)) {
            DBG_PRINT(g, "TELL_ERROR_END: its flag set right since, not said: " + f.cause);
            continue;
        }
        CONSOLE_ERROR(g, f.cause);
        said = true;
    }
    // A generic cause stands in only when nothing at all was said.
    if (causes.empty() && !said) causes = "the calculation did not complete";
    if (!causes.empty()) CONSOLE_ERROR(g, consolePrefix(g) + causes + "; every result of the scheme is set to zero");
    // The list is emptied so no later scheme repeats these causes; errorEnd makes RUN_HAD_ERRORS
    // true.
    g.outcome.failures.clear();
    g.outcome.errorEnd = true;
}

std::vector<std::string> UNRUN_FAILURE_LINES(const RunState& g, const std::string& why) {
    std::vector<std::string> lines;
    for (const RunOutcome::Failure& f : g.outcome.failures) {
        // Only scheme numbers 1 to 9 are named in the prefix; any other number gets the plain
        // "ZNK: ".
        const bool scheme = f.scheme >= 1 && f.scheme <= 9;
        lines.push_back((scheme ? "ZNK: scheme " + std::to_string(f.scheme) + ": " : std::string("ZNK: ")) + f.unrun +
                        why);
    }
    return lines;
}

void TELL_UNRUN_FAILURES(RunState& g, const std::string& why) {
    for (const std::string& line : UNRUN_FAILURE_LINES(g, why)) {
        DBG_PRINT(g, line);
        CONSOLE_ERROR(g, line);
    }
    g.outcome.failures.clear();
}

void HAND_FAILURES_TO(RunState& g, int scheme) {
    for (RunOutcome::Failure& f : g.outcome.failures) {
        const std::string was = "ZNK: scheme " + std::to_string(f.scheme);
        // The next character must be a space or a colon, so for scheme 1 the text "ZNK: scheme 12:
        // x" is left alone: the '2' stops the match.
        if (f.cause.starts_with(was) && f.cause.size() > was.size() &&
            (f.cause[was.size()] == ' ' || f.cause[was.size()] == ':'))
            f.cause.replace(0, was.size(), "ZNK: scheme " + std::to_string(scheme));
        f.scheme = scheme;
    }
}

void DROP_FAILURES(RunState& g) {
    for (const RunOutcome::Failure& f : g.outcome.failures) DBG_PRINT(g, "failure dropped unsaid: " + f.cause);
    g.outcome.failures.clear();
}

void DROP_FAILURE(RunState& g, const std::string& line) {
    // Every entry whose cause equals this line is removed, and each is traced as it goes.
    std::erase_if(g.outcome.failures, [&](const RunOutcome::Failure& f) {
        if (f.cause != line) return false;
        DBG_PRINT(g, "failure dropped unsaid: " + f.cause);
        return true;
    });
}

bool RUN_HAD_ERRORS(const RunState& g) { return !g.outcome.told.empty() || g.outcome.errorEnd; }

DateTime DATTIM(RunState& g) {
    LocalTime t = g.os.localTime();
    // The year keeps only its last two digits: 2024 gives 24.
    return {t.year % 100, t.month, t.day, t.hour, t.minute};
}

void DOS_OPENCONSOLE(RunState&) {}
void PROGRESS(RunState&) {}

void DOS_CLOSECONSOLE(RunState& g) { g.os.detachConsole(); }

void DOS_LAUNCH(RunState& g) { g.os.consoleLine(" Launching the Zintra Kernel:"); }

void DOS_PROGRESS(RunState& g, int scheme) {
    // A combination code of three digits or more is shown whole, not as a
    // field of asterisks.
    const std::string number = scheme >= -9 && scheme <= 99 ? fmtI(scheme, 2) : std::to_string(scheme);
    g.os.consoleLine(std::string(17, ' ') + " For Scheme " + number + ", Calculating your Heating/Cooling cost");
}

}  // namespace znk
