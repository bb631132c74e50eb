#pragma once
// Writes a climate-zone weather file (zone<N>.txh) from the text of an EPW file.
#include <optional>
#include <string>
#include <string_view>

namespace znk {

// The climate-zone file of zone 1-16 for the EPW text, lines ending in LF; or
// nullopt with the reason in error when the EPW text cannot be converted
// (no LOCATION line, no DATA PERIODS line, fewer than 8760 hourly records, a
// record without the fields used).
std::optional<std::string> ZONEWEATHER_FROM_EPW(std::string_view epw, int zone, std::string& error);

}  // namespace znk
