#pragma once
// The weather file is checked whole, once, as soon as it is read into memory,
// so that the set-up, the statistics pass and the hourly reader only ever meet
// values that can be real weather.
#include <cstdint>
#include <string>
#include <vector>

#include "state/RunState.hpp"

namespace znk {

// Checks the file open on DISKFTMY, a climate-zone file or an EPW file:
// - the header values the set-up takes (site, and the ground temperatures of
//   an EPW file) are numbers in their ranges; an EPW header field left empty
//   is allowed (the set-up keeps the value it had);
// - the line that starts the records is there;
// - the records are the 8760 hours of a year, from 1/1 hour 1 to 12/31 hour
//   24, each once and in order, each with a date and every value the reader
//   takes (dry bulb, dew point, global and direct normal radiation, wind
//   speed) a number in the range the format gives it, or the format's own
//   code for a missing value;
// - every one of those values has a reading in some hour of the year, not
//   the missing-value code in all of them;
// - nothing but blank lines follows the last hour.
// The records of 29 February of an EPW file are dropped from the held bytes,
// as weather tools read a leap year, so every later day keeps its date.
// False, with the line, the field and what is wrong in problem, otherwise.
//
// The check reads every record, so it also keeps, in year when one is given,
// what the statistics pass takes of each hour: that pass then reads the hours
// from there instead of parsing the file a second time.
//
// It also keeps which of the fields the model reads hold their missing-value
// code in each hour, so that the hours a run takes can be judged
// (WEATHER_GAPS) without reading the file again.
constexpr int kWeatherFields = 5;  // dry bulb, dew point, global and direct normal radiation, wind speed
struct WeatherHour {
    std::int32_t month, day, hour;
    // As the statistics pass reads it: an EPW field to the bit as the record
    // parser reads it, the missing-value code included.
    float dryBulb;
    // Bit k set: field k (in the order above) holds its missing-value code.
    std::uint8_t missing = 0;
};
using WeatherYear = std::vector<WeatherHour>;
bool WEATHER_CHECK(RunState& g, bool zoneFormat, std::string& problem, WeatherYear* year = nullptr);

// Field k of the fields above as the check's messages name it ("the dry bulb
// (field 7)", or "(columns 57-64)" in a climate-zone file), with its
// missing-value code as the files write it.
struct WeatherFieldName {
    std::string name;
    const char* code;
    bool radiation;  // a missing value counts as no sun, not as a held reading
};
WeatherFieldName WEATHER_FIELD(int k, bool zoneFormat);

}  // namespace znk
