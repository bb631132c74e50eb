#pragma once
// What the reports say of the run's climate: the place and climate zone whose
// weather the run used. A climate-zone file keeps the stored site text (it may
// be a default or another place's name), so the reports name the zone file.
#include <string>

#include "state/RunState.hpp"

namespace znk {

// The site of the run's weather with its climate zone: an EPW file's own
// location, or the climate-zone file the run read.
std::string runClimateText(const RunState& g);

// The run read the weather of one of the 16 climate zones, or the project
// lies at a zip code or climate zone of the state.
bool runInClimateZones(const RunState& g);

}  // namespace znk
