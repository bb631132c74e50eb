#pragma once
// The kernel's own text files (master.dir, strategy.txt, zipcodes.sce,
// BlockD.java): read whole as lines, written whole with CR LF line ends.
#include <optional>
#include <string>
#include <vector>

#include "state/RunState.hpp"

namespace znk {

// Lines of a text file without their line ends. A missing file is created
// empty first and then reads as no lines; nullopt when it cannot be opened.
std::optional<std::vector<std::string>> TEXT_READ(RunState& g, const std::string& path);

// Writes the text to a temporary file beside the target and puts it in place
// only when every byte was written, so a failed write never leaves half a file.
// A failure counts as a project file not written (the run then ends non-zero).
bool TEXT_WRITE(RunState& g, const std::string& path, const std::string& text);

// Appends one line with its CR LF.
inline void textLine(std::string& text, std::string_view line) {
    text.append(line);
    text += "\r\n";
}

} // namespace znk
