#pragma once
// The hours of a checked weather file that a run takes, judged for the
// readings they lack.
#include <string>
#include <vector>

#include "simulation/WeatherCheck.hpp"

namespace znk {

// The hours of the year a run simulates: `count` of them from hour `first`
// (1-8760), the whole year or twelve days.
struct RunHours {
    int first = 1, count = 8760;
};

struct WeatherGaps {
    // Empty when the file can be run; otherwise why it cannot, naming the field.
    std::string problem;
    // One line a field for the hours it fills, for the console.
    std::vector<std::string> filled;
};

// Each field the model reads must have a reading in the run's hours and lack
// it in at most one in ten of them: more held or zeroed values than that are
// not the file's weather but the reader's. In a twelve-day run the dry bulb is
// judged over the whole year as well, since the design temperatures and the
// degree days of every run are taken from the year's dry bulb.
WeatherGaps WEATHER_GAPS(const WeatherYear& year, bool zoneFormat, RunHours run);

}  // namespace znk
