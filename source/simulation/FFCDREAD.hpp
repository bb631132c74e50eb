#pragma once
// The comma-separated field parser of the weather files.
#include <string_view>

#include "state/RunState.hpp"

namespace znk {

// The value a field without digits keeps.
constexpr float kMissingField = -999.99f;

// Parses the record text LINE: field istpos(k) goes to Test(k) for k = 1 ..
// nfields (at most 54), Test(1..180) being -999.99 first.
void FFCDREAD(RunState& g, int nfields);
// The same on a whole record line, whatever its length; LINE is not touched.
void FFCDREAD(RunState& g, int nfields, std::string_view line);

// True when a parsed value is an actual field value, not the missing mark.
inline bool fieldPresent(float v) { return v > -999.9f; }

}  // namespace znk
