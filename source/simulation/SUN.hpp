#pragma once
// The day's sun table for the building's five faces, and the view factors of a
// tilted surface.
#include "state/RunState.hpp"

namespace znk {

// Fills SunAlt, SunAzm, SunInc, SunRise, SunSet and the computed hour range
// (DayHrFirst, DayHrLast) for the current day; month is the driver's month index.
void SUN(RunState& g, int month);

// Sky and ground view factors of a surface tilted tilt degrees from horizontal.
void VIEWF(float tilt, float& skyFactor, float& groundFactor);

}  // namespace znk
