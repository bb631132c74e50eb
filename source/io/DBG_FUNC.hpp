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
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::string path_, problem_;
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

struct DateTime {
    int year2, month, day, hour, minute;
};
DateTime DATTIM(RunState& g);

void DOS_OPENCONSOLE(RunState& g);
void DOS_CLOSECONSOLE(RunState& g);
void DOS_LAUNCH(RunState& g);
void DOS_PROGRESS(RunState& g, int scheme, int a, int b);
void PROGRESS(RunState& g);

}  // namespace znk
