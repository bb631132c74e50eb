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

// Leakage flow (cfm) of the residential leakage-area model at the hour's wind
// and indoor-outdoor temperature difference.
float leakageAreaCfm(const RunState& g, int ihour);
// Full-rate wind-driven leakage (cfm) of the small-building model through the
// windows and walls.
float windLeakageCfm(const RunState& g, int ihour);
// Air changes (ACH) of the residential leakage-area model at the winter design
// condition: 15 mph of wind and the design temperature difference.
float winterDesignAirChanges(const RunState& g);
// Fresh air the edition requires (cfm).
float freshAirCfm(const RunState& g);

}  // namespace znk
