#pragma once
// Venetian-blind factor of the ground-reflected daylight component.
#include "state/RunState.hpp"

namespace znk {

// By slat-angle class (37.5 or less, 52.5 or less, above), wall reflectance
// (50 % or more, below) and reference point 1-4; another point is held within 1-4.
float VG(RunState& g, float slatAngle, float wallRefl, int point);

// Class 1-3 of a venetian-blind slat angle, degrees.
inline int slatClass(float slatAngle) { return slatAngle <= 37.5f ? 1 : (slatAngle <= 52.5f ? 2 : 3); }

}  // namespace znk
