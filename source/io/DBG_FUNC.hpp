#pragma once
// Trace log and console messages. The log is written only while nflag(90) is
// on: one file per scheme, every line opened, appended and closed again.
#include <stdexcept>
#include <string>
#include <string_view>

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
// A cause of the failure said at once, in a console line of its own that
// says the scheme's results are set to zero: put down as RUN_FAILURE puts one
// down, but the error end does not say it again, so the failure is told in
// that one line.
void RUN_FAILURE_SAID(RunState& g, int flag, const std::string& line);
// The same for a failure its flag alone records: the line stands for the
// error end's, whose own meaning of the flag is then not said.
void FLAG_FAILURE_SAID(RunState& g, int flag, const std::string& line);
// The error end's console line: every cause of the failure not said yet, in
// one line (none when each was said in its own). The run then ends with the
// error end's own exit status.
void TELL_ERROR_END(RunState& g);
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
