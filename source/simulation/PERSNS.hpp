#pragma once
// Heat gain of the occupants for one hour.
#include "state/RunState.hpp"

namespace znk {

// Writes Heat(15, ihour, month) and, in the small-building edition, PeopleSched(ihour).
void PERSNS(RunState& g, int month, int ihour);

// Library schedule fraction (percent / 100) of a kind for the building type at
// an hour; 0 for a type the library does not hold.
float libraryFraction(RunState& g, int hour, int kind);

}  // namespace znk
