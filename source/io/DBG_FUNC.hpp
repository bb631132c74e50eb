#pragma once
// Trace log and console messages. The log is written only while nflag(90) is
// on: one file per scheme, every line opened, appended and closed again.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "state/RunState.hpp"

namespace znk {

// The kernel's fatal stop: thrown by DBG_CRASH, caught only by the program's entry.
class KernelCrash : public std::runtime_error {
public:
    explicit KernelCrash(const std::string& message) : std::runtime_error(message) {}
};

// A project file that exists but cannot be taken whole (unreadable, not a
// regular file, too large, a wrong header, shorter than its contents): the
// run stops before it writes anything. Caught only by the program's entry.
class ProjectDamaged : public std::runtime_error {
public:
    ProjectDamaged(const std::string& path, const std::string& problem)
        : std::runtime_error(path + ": " + problem), path_(path), problem_(problem) {}
    // A file the run cannot go without that is not there: the system's reason,
    // and what to do about it.
    ProjectDamaged(const std::string& path, const std::string& reason, const std::string& advice)
        : std::runtime_error(path + ": " + reason), path_(path), problem_(reason), advice_(advice), missing_(true) {}
    // The same failure with what to do about it, where the one that meets
    // it knows.
    ProjectDamaged advised(const std::string& advice) const {
        ProjectDamaged told(*this);
        told.advice_ = advice;
        return told;
    }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }
    const std::string& advice() const { return advice_; }
    bool missing() const { return missing_; }

private:
    std::string path_, problem_, advice_;
    bool missing_ = false;
};

// Values a run derived from the project that lie outside the range the next
// run reads them against: storing them would leave a project every later
// run refuses, so the run stops before it writes anything, as for a damaged
// file. The problem names the values and what they would give.
class StoreRefused : public ProjectDamaged {
public:
    StoreRefused(const std::string& path, const std::string& problem) : ProjectDamaged(path, problem) {}
};

// Project files each whole that together ask for what the run cannot do (a
// combination of a member's twelve days with others' years), or a value the
// user entered that no run can take (a revised tariff that prices energy
// below zero): the run stops before it writes anything, as for a damaged
// file, and the problem says it all, naming the file, not calling it damaged.
class ProjectRefused : public ProjectDamaged {
public:
    ProjectRefused(const std::string& path, const std::string& problem) : ProjectDamaged(path, problem) {}
};

void DBG_TRACE(RunState& g, std::string_view text);
void DBG_PRINT(RunState& g, std::string_view text);
void DBG_ERROR(RunState& g, std::string_view text);
void DBG_IN(RunState& g, std::string_view name);
void DBG_OUT(RunState& g, std::string_view name);
void DBG_FLOAT(RunState& g, std::string_view label, float value);
void DBG_DOUBLE(RunState& g, std::string_view label, double value);
void DBG_INT(RunState& g, std::string_view label, int value);
void DBG_INT4(RunState& g, std::string_view label, int value);
void DBG_LOGICAL(RunState& g, std::string_view label, Logical1 value);
void DBG_DATE(RunState& g, std::string_view label);
void DBG_NFLAG(RunState& g, std::string_view label);
void DBG_RESET(RunState& g);
void DBG_FILE(RunState& g, std::string_view name);
void DBG_SET(RunState& g);
void DBG_SET_TRACE(RunState& g);
void DBG_SETTEXT(RunState& g, std::string_view text);
void DBG_TIMEROFF(RunState& g);
void OFF_DBG_STRING(RunState& g, std::string_view first, std::string_view second);
[[noreturn]] void DBG_CRASH(RunState& g, std::string_view message);

// The trace is off in ordinary runs, so what goes wrong is also said on the
// console, one line each, "ZNK: scheme N: ...".
//
// An error the run goes on after: traced, and said on the console once per run.
void RUN_ERROR(RunState& g, std::string_view what);
// An error line for the console as it stands, said once per run.
void CONSOLE_ERROR(RunState& g, const std::string& line);
// A cause of the current scheme's failure, put down with the run flag it
// clears (or for a failure no flag records, flag::KernelRanOk): said by the
// error end's one line (the caller traces it in its own words), and the
// scheme takes the error end.
void RUN_FAILURE(RunState& g, int flag, std::string_view cause);
// A cause of the failure with a console line of its own, which names what
// failed and says what the error end does (the scheme's results are set to
// zero): put down as RUN_FAILURE puts one down, and said by the error end in
// that line alone, never before it, so that the line is said only by a run
// that does what it says. `unrun` is the fault with what it keeps from
// running, without the error end's words: said, for the scheme the failure
// is of, where the run leaves that scheme unrun after all.
void RUN_FAILURE_SAID(RunState& g, int flag, const std::string& line, const std::string& unrun);
// The same for a failure its flag alone records (the weather's): the line
// stands for the error end's own meaning of the flag, and is said only while
// the flag still says the run failed.
void FLAG_FAILURE_SAID(RunState& g, int flag, const std::string& line, const std::string& unrun);
// A count of the causes put down (the failure lines their flag alone
// records are no cause), and whether any is of the flag.
std::size_t FAILURE_CAUSES(const RunState& g);
bool FAILURE_CAUSE_OF(const RunState& g, int flag);
// The error end's console lines: the lines of their own, then every cause
// not said in one of them, in one line (none when each was said in its own).
// The run then ends with the error end's own exit status.
void TELL_ERROR_END(RunState& g);
// The failures put down so far belong to a scheme the run leaves unrun (a
// library command made another scheme current, the run stopped before the
// calculation, or none followed): each is said in a line of the scheme's own
// that names the fault without the error end's words, followed by `why`,
// and none is left for the error end of whatever scheme the run goes on with.
void TELL_UNRUN_FAILURES(RunState& g, const std::string& why);
// Those lines, for a caller that says them itself (a run stopped by a
// refusal, after the refusal's own line).
std::vector<std::string> UNRUN_FAILURE_LINES(const RunState& g, const std::string& why);
// The failures put down so far become those of `scheme`, which takes the
// current scheme's place on what its load found (a library copy that is not
// read again): a line that names the scheme they were put down for names
// `scheme` instead.
void HAND_FAILURES_TO(RunState& g, int scheme);
// The failures put down so far are dropped unsaid: the scheme they are of is
// read again, which finds them afresh, or deleted.
void DROP_FAILURES(RunState& g);
// The failure put down with this line is dropped unsaid: a refusal that
// stops the run says all of it in its own line.
void DROP_FAILURE(RunState& g, const std::string& line);
// Whether the run has told the console of an error so far.
bool RUN_HAD_ERRORS(const RunState& g);

struct DateTime {
    int year2, month, day, hour, minute;
};
DateTime DATTIM(RunState& g);

void DOS_OPENCONSOLE(RunState& g);
void DOS_CLOSECONSOLE(RunState& g);
void DOS_LAUNCH(RunState& g);
// The console line that tells which scheme the run calculates.
void DOS_PROGRESS(RunState& g, int scheme);
void PROGRESS(RunState& g);

}  // namespace znk
