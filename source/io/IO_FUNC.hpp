#pragma once
// Record layer of the project data files: one value per call in one of three
// forms, each a codec of its own chosen when a unit is opened (unformatted
// records, formatted lines, binary: io/RecordCodec), a shared 12-byte header
// for the formatted and binary forms, and byte-order detection on reading.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "state/RunState.hpp"

namespace znk {

constexpr std::int32_t kMagicZIN5 = 0x354E495A;  // "ZIN5" in little-endian file order

// The largest project data file of any kind: the biggest payload (the results
// file, 46952 bytes) in the form that costs most per byte (an unformatted
// record of 9 bytes per character), rounded up. Nothing larger is read.
constexpr std::size_t kRecordFileMax = std::size_t(1) << 20;

void IO_OPEN(RunState& g, int iu, int direction, std::int32_t& version, std::int32_t& payload, std::string_view path,
             int& ierr);
// Opens unit iu for reading bytes read earlier from path in form (1-3), as
// IO_OPEN opens the file itself.
void IO_OPENBYTES(RunState& g, int iu, int form, const FileBytes& bytes, std::int32_t& version, std::int32_t& payload,
                  std::string_view path, int& ierr);
// The whole file a unit open for reading holds.
const FileBytes& IO_BYTESREAD(const RunState& g, int iu);
void IO_CLOSE(RunState& g, int iu, int& ierr);
void IO_REWIND(RunState& g, int iu, int& ierr);

// A real of the formatted form written without a decimal point is read with
// the format's implied decimals (its last seven digits are decimals: 20 reads
// 2e-06, 2e-1 reads 2e-08), as fixed-width input always was; the layer keeps
// each such read, by file and line, so that the run says what was written and
// what was read.
void IO_RREAL(RunState& g, int iu, float& v);
// Whether the real on line n of the formatted file path was read with
// implied decimals.
bool IO_READIMPLIED(const RunState& g, const std::string& path, int line);
// Every such read not yet told, in words for a refusal's line (empty: none);
// they count as told.
std::string IO_UNTOLDIMPLIED(RunState& g);
// Tells each such read not yet told, one console line each.
void IO_TELLIMPLIED(RunState& g);
void IO_WREAL(RunState& g, int iu, float v);
void IO_RINT4(RunState& g, int iu, std::int32_t& v);
void IO_WINT4(RunState& g, int iu, std::int32_t v);
void IO_RINT2(RunState& g, int iu, std::int16_t& v);
void IO_WINT2(RunState& g, int iu, std::int16_t v);
void IO_RLOGICAL(RunState& g, int iu, Logical1& v);
void IO_WLOGICAL(RunState& g, int iu, Logical1 v);
// Texts of n characters (n at most 90).
void IO_RSTRING(RunState& g, int iu, char* text, int n);
void IO_WSTRING(RunState& g, int iu, const char* text, int n);
template <std::size_t N>
void IO_RSTRING(RunState& g, int iu, FixedText<N>& t) {
    IO_RSTRING(g, iu, t.data(), int(N));
}
template <std::size_t N>
void IO_WSTRING(RunState& g, int iu, const FixedText<N>& t) {
    IO_WSTRING(g, iu, t.data(), int(N));
}

// Several values as one unformatted record (form 1 only; no effect otherwise).
void IO_RECBEGIN(RunState& g, int iu);
void IO_RECEND(RunState& g, int iu);

// The owner has read every value a file of its revision holds: anything more
// after them marks the file damaged, told at the close. In the formatted form
// only a line that is not blank counts, as an editor may add a line end or
// blanks. A reader of part of a file, or of a revision newer than it knows,
// does not ask.
void IO_EXPECTEND(RunState& g, int iu);
// The owner expects more values here (a block its revision admits): true when
// the file holds more, false when it has ended, which marks the file short.
bool IO_EXPECTMORE(RunState& g, int iu);
// The form a project file's first bytes show: 3 binary (the header's magic in
// either byte order), 1 unformatted records (a first record of one 4-byte
// value), 2 formatted lines (the magic as the first line's number); 0 when the
// file is missing, unreadable or shows none of them.
int IO_FORMOF(const RunState& g, const std::string& path);
// Drops one unit, open or not: a file being written is removed, its target kept.
void IO_RELEASE(RunState& g, int iu);
// A file being read whose header names another kind of file than type is
// damaged (the unformatted form has no header to tell).
void IO_CHECKTYPE(RunState& g, int iu, std::int32_t version, int type);
// Drops every open unit and every held write: a file being written is
// removed, its target kept.
void IO_ABANDONALL(RunState& g);
// Ends the holding back of writes. When every file of the run was written
// whole, puts each held file in place, in the order written, together: with
// a commit directory, a record of the renames is on disk there before the
// first, so that a run stopped among them is completed by the next (see
// IO_COMPLETECOMMIT). One that cannot be put in place is told like any failed
// write, and left for the next run to complete. After any failed write, puts
// none in place and removes them all, leaving the project as it was.
void IO_COMMITHELD(RunState& g);
// Makes directory the commit directory and completes there the commit of a
// run that was stopped while it put its files in place, so that the project
// is the stopped run's new one whole. False, told on the console, when that
// cannot be done: nothing may then be read or written. Under the project's
// lock only.
bool IO_COMPLETECOMMIT(RunState& g, const std::string& directory);
// While writes are held: keeps a written file back from its target, in place
// of one held earlier for the same target. False, told like any failed write,
// when the file cannot be written whole.
bool IO_HOLD(RunState& g, std::unique_ptr<ReplacingFile> file);
// Where the contents of a project file are to be read: a file this run has
// written but holds back is read from its temporary file.
std::string IO_READPATH(const RunState& g, const std::string& path);
// A project file exists but cannot be taken whole. A run of the kernel program
// stops here (ProjectDamaged); a routine driven on its own only traces it.
void IO_DAMAGED(RunState& g, const std::string& path, const std::string& problem);
// Project files that are whole but ask for what the run cannot do: a run of
// the kernel program stops here (ProjectRefused); a routine driven on its own
// goes on to its own handling.
void IO_REFUSED(RunState& g, const std::string& path, const std::string& problem);
// A project file the run cannot go without is not there (reason: the
// system's); likewise the run stops before it writes anything, with advice on
// what to do. A routine driven on its own goes on to its own handling.
void IO_MISSING(RunState& g, const std::string& path, const std::string& reason, const std::string& advice);
// A project file could not be written: counted (the run then ends with its
// own status) and told on the console with the file and the reason.
void IO_NOTWRITTEN(RunState& g, const std::string& path, const std::string& reason);

void IO_SWAP4(void* value);
void IO_SWAP2(void* value);
std::int32_t IO_GETWORD4(int b1, int b2, int b3, int b4);
int IO_GETMSB4(std::int32_t word);
int IO_GETENDIAN();

}  // namespace znk
