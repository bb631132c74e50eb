#pragma once
// The ranges the design record's rows and the scheme input file's variables
// must lie in for the kernel to compute a year a building can have: one
// table, read by the scheme input reader and by the decoding of the design
// record, each refusing a value outside its range where it reads it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/SchemeResultsLayout.hpp"
#include "state/RunState.hpp"

namespace znk {

struct InputBound {
    const char* name;  // a scheme variable; nullptr for a design row
    int row;           // a design row (of window line 1 for a line's row); 0 for a scheme variable
    const char* what;  // what it holds, with its unit
    float lower, upper;
    bool zeroTaken;  // 0 stands for none or not given and is taken as well
    // A scheme variable's entries 1..count (0: a single value), of an array
    // of two or three indices whose first has `extent` values and second
    // `extent2` (0 for none); a design row repeated in each of the 25 window
    // lines has count 25.
    int count = 0;
    int extent = 0, extent2 = 0;
    float& (*at)(RunState&, int) = nullptr;  // a scheme variable's entry k
    // A scheme variable the files hold as a whole number: its entry k.
    std::int32_t& (*atWhole)(RunState&, int) = nullptr;
    // Read from the scheme results file, not the scheme input file.
    bool inResults = false;
    // One entry of a list (from 1; 0 for none) that reaches further up than
    // the others, to `wideUpper`.
    int wideEntry = 0;
    float wideUpper = 0;
};

std::span<const InputBound> inputBounds();

// The upper end of entry k (0 for a single value or a design row).
float upperOf(const InputBound& b, int k);
bool withinBound(const InputBound& b, int k, float v);
// A scheme variable's entry k as a number, whole or real.
float boundValue(const InputBound& b, RunState& g, int k);
// How a bound's entry is named on the console: "design row 63", "Area(11)".
std::string boundEntryName(const InputBound& b, int k);

// The scheme variables just read from the file at path: the first outside
// its range stops the run as a damaged project, naming it.
void refuseSchemeInputOutOfBounds(RunState& g, const std::string& path);
// The time-of-use tariff in use, as the scheme input file at path holds it,
// judged alone: a combination bills by its tariff member's, read from the
// member's file.
void refuseTimeOfUseOutOfBounds(RunState& g, const std::string& path);
// The window era and glazing types of the scheme input file at path as the
// file holds them (before era 4 turns their signs; none where the file
// holds no such block): the first outside its codes stops the run as a
// damaged project, naming its line and the codes.
struct GlazingAsRead {
    std::optional<std::int32_t> era, window, door, skylight;
};
void refuseGlazingCodes(RunState& g, const std::string& path, const GlazingAsRead& read);
// The same for the values a scheme results file at path held.
void refuseSchemeResultsOutOfBounds(RunState& g, const std::string& path);
// The hourly tables of a combination's member scheme, read from its results
// file at path, which the combination adds up and prices.
void refuseMemberTablesOutOfBounds(RunState& g, const ResultsTables& t, const std::string& path);
// The tariff the scheme results file holds as the user revised it (flags 82
// and 83, unless the location changed, which replaces them), in words, for
// a tariff value of that name ("EAddS1", "GasBase"): empty when the value is
// not of a revised tariff.
std::string revisedTariffHolding(const RunState& g, std::string_view name);
// The line of the scheme results file's formatted form that holds a tariff
// value the bill takes again (0 for a name that is none).
int resultsTariffLine(std::string_view name);
// The tariffs a scheme results file at path held: an electric rate zone that
// selects no tariff (where none was revised) stops the run as a damaged
// project; a revised tariff that prices energy below zero is refused as the
// user's, naming the values. The time-of-use prices are those of the input
// file of `scheme` (a combination's member, whose tariff it bills by).
void refuseResultsTariff(RunState& g, const std::string& path, int scheme);

// The rows of a scheme's design record that decoding reads, except the
// window lines' rows, which are refused line by line as they are decoded.
void refuseDesignRowsOutOfBounds(RunState& g, int col);
// The rows of the record's window line starting at row 60 + j.
void refuseWindowLineOutOfBounds(RunState& g, int col, int j);

// A coded design row whose every code selects a row of a table, in the
// edition where the run puts another code in place of one the table lacks
// (and builds the design it generates for another choice than the user's):
// there it takes only the table's codes, which `codes` lists.
enum class Edition { Residential, SmallBuilding, Both };
struct CodeSet {
    int row;
    Edition edition;  // the edition it holds in
    const char* what;
    // The table's codes; for a row that takes more than a list (below),
    // codes it takes, its edges among them.
    std::span<const float> codes;
    const char* meaning;  // the codes in words, for the console
    // A row whose codes are no short list (whole numbers of a range, a
    // marker open at one end): whether it takes v. Empty: `codes` only.
    bool (*takes)(float) = nullptr;
};
std::span<const CodeSet> codeSets();
bool takesCode(const CodeSet& c, float v);
// The coded rows of a scheme's design record: the first holding a code its
// table lacks stops the run as a damaged project, naming the row and the
// codes it takes.
void refuseCodesOutsideTheirTables(RunState& g, int col);
// The same for one coded row, where a reader goes by its code before the
// record is decoded (the combination marker chooses the results file read).
void refuseCodeOutsideItsTable(RunState& g, int col, const CodeSet& c);
// The code set of a design row; nullptr for a row without one.
const CodeSet* codeSetOf(int designRow);

// What a run is about to store, checked against the ranges the next run
// reads it against: the scheme variables it writes to the file at path, and
// the current scheme's design record (the rows decoding reads, and the
// window lines it decodes). The first value outside stops the run before
// anything is written (StoreRefused), naming the value. A run only ever
// stores what it can read back.
void refuseStoringSchemeInputOutOfBounds(RunState& g, const std::string& path);
void refuseStoringDesignRecordOutOfBounds(RunState& g, const std::string& path, int col);
// A scheme variable the run is about to derive from the inputs named in
// `from`: outside its range, the run stops there, naming the inputs and the
// value they would give (StoreRefused), before anything is written.
void refuseDerivingOutOfBounds(RunState& g, const char* name, float v, const std::string& from);
// The small-building edition's building type as the scheme input file at
// path holds it: a type is a whole number, and one with a fraction, which
// the run would take for another type, stops the run as a damaged project,
// naming the line and the types it takes.
void refuseBuildingTypeNotWhole(RunState& g, float type, const std::string& path);
// The photovoltaic module count (line 1708, design row 50) with a fraction.
void refusePvCountWithFraction(RunState& g, const std::string& path);
// How a value is shown on the console: "1e+08".
std::string boundNumber(float v);
// How a code is shown where it is refused: as read, in the fewest digits
// that read back as the same number ("3.000001", "2.25", "9").
std::string codeNumber(float v);

}  // namespace znk
