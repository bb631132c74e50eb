#pragma once
// Paths: one of six directory slots joined with a file name.
#include <string>
#include <string_view>

#include "state/RunState.hpp"

namespace znk {

constexpr std::size_t kPathMax = 255;

// Builds PATHTOFILE. A slot outside 1-6 leaves PATHTOFILE as it was. A name
// that is not a plain file name (a separator, "." or "..") is refused and
// leaves PATHTOFILE blank, so the file reads as missing. A path that would not
// fit in 255 characters is a fatal stop: cutting it would name a file in
// another directory.
void DIR_BUILDPATH(RunState& g, int slot, std::string_view name);
// The trace file path into dbgpath: slot + name + scheme digit + ".txt".
// False (and dbgpath untouched) when it would not fit.
bool DIR_DBGPATH(RunState& g, int slot, std::string_view name);
// Appends the first count characters of suffix after the last non-blank of
// name (kept within its length); returns the new trimmed length.
template <std::size_t N>
float DIR_CONCAT_STRING(FixedText<N>& name, std::string_view suffix, int count) {
    std::size_t n = count > 0 ? std::size_t(count) : 0;
    std::string add(suffix.substr(0, n));
    add.resize(n, ' ');
    name = std::string(name.trimmed()) + add;
    return float(name.lenTrim());
}
float DIR_FINDATA(float x);
// True for a name that stays inside the directory it is joined to.
bool DIR_PLAINNAME(std::string_view name);

// The slot's directory after the "*" rule, trimmed.
std::string DIR_SLOT(RunState& g, int slot);
// True when DIR_BUILDPATH can form the path of name in slot.
bool DIR_FITS(RunState& g, int slot, std::string_view name);
// Convenience: DIR_BUILDPATH and the built path as a string.
std::string DIR_PATH(RunState& g, int slot, std::string_view name);

}  // namespace znk
