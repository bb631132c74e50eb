#pragma once
// What the reports say of the run's site: the place its location gives, and
// the weather file and climate zone the run used. The site text a scheme
// stores may be a default or an earlier location's, so the place is found
// afresh from the location itself.
#include <string>

#include "state/RunState.hpp"

namespace znk {

struct RunSite {
    std::string place;    // a city or station, control bytes written \xNN; empty when nothing names one
    std::string weather;  // the weather file's name, written the same way
    int zone = 0;         // the climate zone the run used; 0 for an EPW file it could not read
    // An EPW file the run could not read: it took no site or zone from it.
    bool weatherUnread = false;
    // A combination of schemes adds up its members, each computed at its own
    // place and weather: then its member schemes ("3, 4") and nothing else.
    std::string members;
};

// An EPW file names its own site. A climate-zone run names the city the zip
// table gives for the zip code (or the station of a zone number); a location
// the table cannot place names the station of the zone the run used.
RunSite runSite(RunState& g);

// One line of text: the place, the weather file and the zone, with no empty
// item; for a combination, that its members are at their own places.
std::string runSiteText(const RunSite& s);

// "weather <file>, climate zone <N>"
std::string runWeatherText(const RunSite& s);

// The run read the weather of one of the 16 climate zones, or the project
// lies at a zip code or climate zone of the state.
bool runInClimateZones(const RunState& g);

}  // namespace znk
