// The hours of a weather file a run takes, judged for the readings they lack.
//
// The whole-file check (WeatherCheck.cpp) lets a field hold the format's
// missing-value code in any hour, as long as some hour of the year has a
// reading. The hourly reader then fills the run's hours without one: a
// temperature or the wind keeps the last reading before it (or takes the
// first after it, where there is none before), radiation counts as no sun.
// That stands in well for a gap of a few hours; a run made mostly of filled
// hours is not the file's weather, and a run with no reading of a field in
// its hours is made of a reading from outside them. So a run's hours may
// lack a field's reading in at most one in ten of them, and every filled hour
// is said on the console.
#include "simulation/WeatherGaps.hpp"

#include <algorithm>

namespace znk {
namespace {

constexpr int kYearHours = 8760;
constexpr int kDryBulb = 0;

// Hours of [first, first + count) in which field k holds its missing-value code.
int missingIn(const WeatherYear& year, int k, int first, int count) {
    int n = 0;
    const int last = std::min(first + count - 1, int(year.size()));
    for (int h = std::max(first, 1); h <= last; ++h) n += (year[std::size_t(h - 1)].missing >> k) & 1;
    return n;
}

// More hours without a reading than one in ten.
bool beyondLimit(int missing, int hours) { return missing * 10 > hours; }

std::string dateOf(const WeatherHour& h) {
    return std::to_string(h.month) + "/" + std::to_string(h.day) + " hour " + std::to_string(h.hour);
}

std::string of(int missing, int hours) { return std::to_string(missing) + " of the " + std::to_string(hours); }

}  // namespace

WeatherGaps WEATHER_GAPS(const WeatherYear& year, bool zoneFormat, RunHours run) {
    WeatherGaps gaps;
    if (year.size() != std::size_t(kYearHours)) return gaps;  // not a checked year: nothing to judge
    run.first = std::clamp(run.first, 1, kYearHours);
    run.count = std::clamp(run.count, 1, kYearHours - run.first + 1);
    const bool wholeYear = run.count == kYearHours;
    const std::string runHours =
        wholeYear ? " hours of the year the run simulates"
                  : " hours the run simulates (" + dateOf(year[std::size_t(run.first - 1)]) + " to " +
                        dateOf(year[std::size_t(run.first + run.count - 2)]) + ")";
    const std::string limit = ", more than the one in ten a run fills in";
    const std::string yearHours = " of the year's 8760 hours, from which the run takes its design temperatures "
                                  "and degree days";
    for (int k = 0; k < kWeatherFields; ++k) {
        const WeatherFieldName f = WEATHER_FIELD(k, zoneFormat);
        const int missing = missingIn(year, k, run.first, run.count);
        if (missing == run.count) {
            gaps.problem = f.name + " has no reading in the " + std::to_string(run.count) + runHours +
                           ": every one holds its missing-value code " + f.code;
            return gaps;
        }
        if (beyondLimit(missing, run.count)) {
            gaps.problem = f.name + " has no reading in " + of(missing, run.count) + runHours + limit + " (" +
                           std::to_string(run.count / 10) + ")";
            return gaps;
        }
        // The statistics pass reads the dry bulb of every hour of the year.
        const int missingInYear = k == kDryBulb && !wholeYear ? missingIn(year, k, 1, kYearHours) : 0;
        if (beyondLimit(missingInYear, kYearHours)) {
            gaps.problem = f.name + " has no reading in " + std::to_string(missingInYear) + yearHours + limit + " (" +
                           std::to_string(kYearHours / 10) + ")";
            return gaps;
        }
        if (missing == 0 && missingInYear == 0) continue;
        std::string line = f.name + " has no reading in ";
        if (missing > 0) line += of(missing, run.count) + runHours;
        if (missing > 0 && missingInYear > 0) line += " and in ";
        if (missingInYear > 0) line += std::to_string(missingInYear) + yearHours;
        line += f.radiation ? "; they count as no sun"
                            : "; they take the last reading before them, or the first after where there is none";
        gaps.filled.push_back(line);
    }
    return gaps;
}

}  // namespace znk
