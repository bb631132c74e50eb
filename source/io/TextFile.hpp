#pragma once
// The kernel's own text files (master.dir, strategy.txt, BlockD.java) and the
// tables it reads beside the project (zipcodes.sce): read whole as lines,
// written whole with CR LF line ends.
#include <optional>
#include <string>
#include <vector>

#include "state/RunState.hpp"

namespace znk {

// The largest text file the kernel reads (its own are a few kilobytes).
constexpr std::size_t kTextFileMax = std::size_t(1) << 20;

// Lines of a text file of the scheme directory without their line ends. A
// missing file is created empty first and then reads as no lines; nullopt
// when it cannot be opened (and, in a run of the kernel program, a file that
// is there but is no regular file, cannot be read or is larger than maxBytes
// stops the run as a damaged project file).
std::optional<std::vector<std::string>> TEXT_READ(RunState& g, const std::string& path,
                                                  std::size_t maxBytes = kTextFileMax);

// Lines of a table the kernel reads from outside the scheme directory (the
// zip-code table of the weather directory, the help table of the util
// directory). Those directories are the installation's, not the project's:
// nothing is created there, and a table that is not a project file never
// stops the run as a damaged one. nullopt when the file cannot be read whole,
// with `missing` set when nothing is there and `problem` saying what is wrong.
std::optional<std::vector<std::string>> TEXT_READONLY(RunState& g, const std::string& path, bool& missing,
                                                      std::string& problem, std::size_t maxBytes = kTextFileMax);

// Writes the text through a replacing write (platform/FileAccess.hpp): the
// target changes only when every byte was written. A failure counts as a
// project file not written and is told with the file and the reason.
bool TEXT_WRITE(RunState& g, const std::string& path, const std::string& text);

// Text from a file or a table (a name, a place) as the console shows it: each
// control byte written \xNN, so a line gets no raw controls. The reports
// write such text the same way.
std::string TEXT_SHOWN(std::string_view text);
// Whether the real on line n (from 1) of a formatted project file was written
// without a decimal point, so that its reader gave it implied decimals. False
// when the file or the line cannot be read.
bool TEXT_REALWITHOUTPOINT(RunState& g, const std::string& path, int n);

// Appends one line with its CR LF.
inline void textLine(std::string& text, std::string_view line) {
    text.append(line);
    text += "\r\n";
}

}  // namespace znk
