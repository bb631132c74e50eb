#pragma once
// Per-file-number state of the record layer. A file being read is held in
// memory whole; a file being written goes to a temporary file beside its
// target and replaces the target only when it is closed without error.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileAccess.hpp"

namespace znk {

class RecordCodec;

struct IoUnit {
    bool open = false;
    bool reading = false;
    const RecordCodec* codec = nullptr;  // the file's form, chosen at the record layer's open
    bool swapped = false;            // reading: the header's magic was found byte-reversed
    std::string path;                // the target
    FileBytes data;                  // reading: the whole file
    std::size_t pos = 0;             // reading: next byte
    ReplacingFile out;               // writing
    bool writeFailed = false;
    // Reading: the file ended where a value was expected, or a value could not be read.
    bool ranShort = false;
    bool badValue = false;
    // Reading: what lies after the last value, where the owner expects no
    // more, named for the message (empty: nothing).
    std::string stray;
    std::size_t values = 0;  // values moved so far, counted from 1 after the header
    std::size_t lineStart = 0;  // reading the formatted form: where the last value's line began
    std::string problem;     // the first value that made the file bad, named for the message
    // Reading the formatted form, to tell a file whose lines moved: the kind
    // of each value asked for, by line (the header's three lines first, and
    // the values asked for after the file's end; a pass after a rewind
    // writes over the kinds of the lines it reads again), the values asked
    // for in this pass, the line of the first value that could not be read
    // (0: none), and whether the owner said it had read all the file holds.
    std::vector<std::int16_t> kinds;
    std::size_t asked = 0;
    std::size_t problemLine = 0;
    bool endAsked = false;
    // Reading the formatted form: the last real read was written without a
    // decimal point, so its field's last digits were taken as decimals; its
    // field as written (empty: none), and what it would be with the point
    // written after its digits.
    std::string impliedText;
    double impliedAsWritten = 0;
    // Several values gathered into one unformatted record.
    bool inRecord = false;
    std::vector<std::uint8_t> record;
    std::size_t recordPos = 0;
    bool recordAtEnd = false;  // the file ended where a record was expected
};

// A real of a formatted file read with implied decimals, kept so that the run
// tells it once, or names it in the refusal that ends the run first.
struct ImpliedDecimals {
    std::string path;
    std::size_t line = 0;
    std::string written;   // the field as the file holds it, blanks trimmed
    float read = 0;        // what the reader took
    double asWritten = 0;  // the same digits with the point after them
    bool told = false;
};

struct IoUnits {
    static constexpr int count = 50;
    IoUnit unit[count + 1];  // by file number 1..50
    int failedWrites = 0;    // project files that could not be written this run
    // A run of the kernel program refuses damaged project files (an existing
    // file that cannot be read whole); routines driven on their own read them
    // leniently, value by value, as the record layer always has.
    bool refuseDamaged = false;
    std::string lastError;  // why the last open failed, for the owner's message
    // During a run the files it writes are held back, written whole to their
    // temporary files but not yet put in place, so that a damaged file found
    // late or a failed write leaves the project as it was. Reads of a held
    // file's target see what the run wrote.
    bool holdWrites = false;
    std::vector<std::unique_ptr<ReplacingFile>> held;
    // Where the record of the held files' renames is kept (the project's
    // directory); none is kept without one.
    std::string commitDirectory;
    // Directories of the files put in place, synced once the run's writing is done.
    DirectorySyncs pendingSyncs;
    // Every real this run read with implied decimals, by file and line.
    std::vector<ImpliedDecimals> implied;
};

}  // namespace znk
