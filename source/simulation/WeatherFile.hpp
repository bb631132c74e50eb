#pragma once
// The weather file on its file number: read whole into memory when opened,
// then handed out line by line, strictly forward, without copying.
#include <cstddef>
#include <string>
#include <string_view>

#include "state/RunState.hpp"

namespace znk {

enum class WeatherRead { Ok, End, Error };

// Looks the name up in directory slot 3 ignoring case (the names come from a
// system that ignores case) and opens it on DISKFTMY. False, with the unit
// closed, when the name is not a plain file name (a separator or ".." in it),
// names no file, or names something that cannot be read as one (a directory,
// a pipe, a device, a link that leads nowhere or loops).
// A failed open leaves the reason in g.io.lastError.
bool WEATHER_OPEN(RunState& g, std::string_view name);
// A year of hourly EPW records takes under 2 MB; a file many times that size
// is not weather, and is refused rather than read into memory.
constexpr std::size_t kWeatherFileMax = std::size_t(64) << 20;
// The next line without its line end (LF or CR LF). The view stays valid
// until the file is closed. Error when the file is not open.
WeatherRead WEATHER_LINE(RunState& g, std::string_view& line);
void WEATHER_REWIND(RunState& g);
void WEATHER_CLOSE(RunState& g);
bool WEATHER_ISOPEN(const RunState& g);

// Text with a weather file's name or path, as the console shows it: each
// control byte (a name a damaged project holds may be nothing but NUL bytes)
// written \xNN, so the console gets one readable line and no raw controls.
std::string WEATHER_SHOWN(std::string_view text);

// The path of name in slot 3 when an entry of that name, ignoring case, lies
// there (a regular file first); empty otherwise.
std::string WEATHER_FIND(RunState& g, std::string_view name);

}  // namespace znk
