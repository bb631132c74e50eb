#pragma once
// Venetian-blind factor of the sky daylight component.
#include "state/RunState.hpp"

namespace znk {

// By wall reflectance (50 % or more, below), slat-angle class, solar-altitude
// class (22.5 or less, 37.5 or less, 52.5 or less, above) and reference point
// 1-3; another point is held within 1-3.
float VS(RunState& g, float slatAngle, float wallRefl, float solarAlt, int point);

}  // namespace znk
