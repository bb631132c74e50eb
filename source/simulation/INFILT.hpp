#pragma once
#include "state/RunState.hpp"

namespace znk {

// Infiltration and fresh air of one hour into Heat(16,ihour,month) and AirVol.
void INFILT(RunState& g, int& month, int& ihour);

// Stack and wind coefficients of the leakage-area model by stories above grade.
struct StackWind {
    float Cs, Cw;
};
StackWind stackWind(float stories);
// Stories above grade: a basement's floor does not count.
float storiesAboveGrade(const RunState& g);

} // namespace znk
