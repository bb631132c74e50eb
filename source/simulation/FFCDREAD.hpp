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

// A field's value with one more digit, as the parser forms it: a whole digit
// shifts the value, a decimal one adds digit * 0.1^places with the power
// multiplied out by squaring, as the compiled power of a real to an integer
// is. Every reader of a field forms it this way, so all get the same bits.
inline float addFieldDigit(float value, char c, bool decimals, int& places) {
    const float digit = float(c - '0');
    if (!decimals) return value * 10.0f + digit;
    ++places;
    float x = 0.1f;
    float tenth = (places % 2) ? x : 1.0f;
    for (int m = places; m >>= 1;) {
        x = x * x;
        if (m % 2) tenth = tenth * x;
    }
    const float part = digit * tenth;
    return value + part;
}

// True when a parsed value is an actual field value, not the missing mark.
inline bool fieldPresent(float v) { return v > -999.9f; }

}  // namespace znk
