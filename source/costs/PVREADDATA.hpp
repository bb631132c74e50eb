#pragma once
// Module and inverter data of the photovoltaic model: the built-in example
// data, or one row of each of the outside calculator's tables as its
// converter writes them (tab-separated text).
#include <string>
#include <string_view>
#include <vector>

#include "state/RunState.hpp"

namespace znk {

// How long the converter may take before it is stopped.
constexpr int kConverterWaitMs = 120000;

// Fills invData and pvParams(2..10, 13..31) for the rows (negative: the
// built-in example data), or sets pvErr = -1 with the reason.
void READDATA(RunState& g, const FixedText<1000>& locLKTcnvrt, int invRow, int pvRow);
// Has the converter turn the binary tables the rows use (a row above 0;
// invRow the inverter table's, pvRow the module table's) into text tables
// beside them.
void LKTCONVT(RunState& g, const FixedText<1000>& locLKTcnvrt, int invRow = 1, int pvRow = 1);
// Starts a program from its argument vector; with wait, waits (bounded) for it.
// A failed start sets pvErr = -1. No handles exist on this host: both are 0.
void CALLPROG(RunState& g, const std::vector<std::string>& argv, bool wait, int& hProcess, int& hThread);
// Reads the number that starts at the 1-based position pos of text.
// status: 0 read, -1 nothing numeric at pos, 1 ended in a character that may
// not follow a number.
void STRNUM(std::string_view text, double& value, int& pos, int& status);
// Whether the file name exists in the directory slot.
void FEXIST(RunState& g, int slot, std::string_view name, bool& exists);
// Runs a command line split at blanks into an argument vector (no command
// processor) and traces its result.
void SYSTEMIF(RunState& g, std::string_view cmd);

// The built-in example inverter and module.
void PVEXAMPLEINVERTER(RunState& g);
void PVEXAMPLEMODULE(RunState& g);
// A binary table's text table: the path up to its last "." and "txt".
std::string PVTEXTPATH(std::string_view lktPath);

}  // namespace znk
