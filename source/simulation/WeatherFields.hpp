#pragma once
// Fixed-column numbers of the climate-zone weather files, and single fields
// of an EPW record as the record parser reads them.
#include <cstdint>
#include <string_view>

namespace znk {

// Columns from..from+width-1 (from 1) of a line; a short line reads as blanks.
inline std::string_view zoneColumns(std::string_view line, std::size_t from, std::size_t width) {
    return from - 1 < line.size() ? line.substr(from - 1, width) : std::string_view();
}

// A whole number right-aligned in its field: blanks are ignored, a blank
// field is 0. False for anything but an optional sign and digits.
bool zoneInt(std::string_view field, std::int32_t& out);
// A decimal number: an optional sign, digits and a decimal point; without a
// point the last `implied` digits are decimals. Blanks are ignored and a blank
// field is 0. No exponent: every value of an 8-column field stays far inside
// the range of a real.
bool zoneReal(std::string_view field, int implied, float& out);

// Field k (from 1) of a comma-separated record line; empty when the line
// has fewer fields.
std::string_view epwField(std::string_view line, int k);
// The value FFCDREAD gives one field of a record, to the bit, or its
// missing mark when the field has no digit: what a reader that already holds
// the field's text takes instead of parsing the whole line again.
float epwFieldValue(std::string_view field);

}  // namespace znk
