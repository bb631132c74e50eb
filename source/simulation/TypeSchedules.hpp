#pragma once
// What the small-building edition's building type gives a run: the set
// points of its heating and cooling schedules, and the console line that
// tells a user when the type leaves the building without schedules, without
// a thermostat or without the loads of its lights and equipment.
#include <string>

#include "state/RunState.hpp"

namespace znk {

// Whether the building type's schedule of a set-point kind holds a set point
// in some hour. A kind a type does not use is 0 in every hour, and so is
// every kind of a type the library does not hold (outside 1-24): such a
// building has no thermostat of that kind, and is never heated (or cooled),
// not held at 0 F.
bool setPointScheduled(const RunState& g, int kind);

// The set point of the hour for a set-point kind: the schedule's, or the
// never-heated (never-cooled) mark where the type has no such schedule.
float scheduledSetPoint(const RunState& g, int hour, int kind);

// Says once, with the prefix naming the scheme, what the type leaves out of
// the simulated year, if anything.
void tellBuildingTypeGaps(RunState& g, const std::string& scheme);

}  // namespace znk
