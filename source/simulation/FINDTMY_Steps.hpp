#pragma once
// The steps of FINDTMY, one file each; only FINDTMY calls them.
#include <string_view>

#include "simulation/WeatherCheck.hpp"
#include "simulation/WeatherFile.hpp"
#include "state/RunState.hpp"

namespace znk {

enum class WeatherFail { None, Read, End, Section, OneDay };

// Lines read since the file was opened or rewound, and the day of the
// statistics pass, for the failure traces.
struct WeatherCursor {
    RunState& g;
    int line = 0;
    int day = 0;
    WeatherRead next(std::string_view& text) {
        WeatherRead r = WEATHER_LINE(g, text);
        if (r == WeatherRead::Ok) ++line;
        return r;
    }
    void rewind() {
        WEATHER_REWIND(g);
        line = 0;
    }
};

// The statistics pass over the first 365 days of the file, in every run, on
// the hours the whole-file check read, with the California box and the
// climate zone of an EPW site.
WeatherFail FINDTMY_CLIMATE(RunState& g, WeatherCursor& at, const WeatherYear& year);
// Rate codes and zones of the current scheme from its location. Whether the
// place the scheme stood at on its last run lay in California, as its input
// file holds it, before this run's weather settles it again.
void FINDTMY_RATES(RunState& g, bool heldInsideCalifornia);

// The pieces of the statistics pass, on plain values.
bool insideCalifornia(float slat, float slon);
// The zone 1-16 whose design temperatures match best; the lowest number wins a tie.
int bestClimateZone(const RunState& g, float desmin, float desmax);
// Inserts t into hot[0..n-1], kept in descending order, when it exceeds the last.
void insertHot(float* hot, int n, float t);
// The design temperatures, F, of a checked year's first 365 days, as the
// statistics pass takes them (a missing dry bulb keeps the hour before's).
struct DesignTemperatures {
    float desmin, desmax;
};
DesignTemperatures designTemperatures(const WeatherYear& year);

// Whether design temperatures a scheme's input file kept are these. They
// went through the form the file was last written in, and the formatted form
// keeps seven digits of a real: a file written back as the run read it (the
// error end's), after a run that converted the project from that form, keeps
// the rounded values of the same weather.
bool sameDesignTemperatures(DesignTemperatures kept, DesignTemperatures now);

}  // namespace znk
