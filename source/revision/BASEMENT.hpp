#pragma once
// The basement as four wall bands against the ground and a floor slab, shared
// by the residential and the small-building envelope.
#include "state/RunState.hpp"

namespace znk {

// The build-up of one basement.
struct BasementBuild {
    float perimeter = 0;         // ft (Area(12))
    float Rfinish = 0;           // R of the interior finish
    float shellExposed = 2.61f;  // wall shell R of the band above grade
    float shellBelow = 1.79f;    // wall shell R of the bands below grade
    float foamR = 0;             // below-grade foam of the first band
    float FloorU = 0.05299417f;  // basement-floor U
    float lagExposed = 6;        // time lag and decrement of the exposed band
    float decrExposed = 0.56f;
    bool testMode = false;  // the test-case areas of the top and bottom bands
};

// Soil-path R of the three below-grade bands (2 ft, next 4 ft, rest).
inline constexpr float kSoilR1 = 1.57f, kSoilR2 = 7.28f, kSoilR3 = 13.7f;

// Writes items 11-18 of a basement: band U-values (13-16), areas, the
// area-weighted wall U in Uval(12), the floor U in Uval(17) and Uval(11), and
// the shares. A basement without perimeter has no wall: Uval(12) and the band
// shares are then 0 (traced) rather than a division by zero.
void basementBands(RunState& g, const BasementBuild& b);

// A part's share of a whole (above 0), in percent. 100 x part / whole rounds
// twice and can land past 100 for a part that is the whole (a roof of
// 1333.3334 sq ft, 2000 sq ft on 1.5 floors: 100.00001), which the range of
// a share refuses: a part no larger than its whole takes at most 100. A
// larger part (windows beyond their wall) keeps its share past 100.
float percentOf(float part, float whole);

// Share of the building perimeter 2 x (ewdim + nsdim) that a length takes, in
// percent; 0 (traced) for a plan without perimeter.
float perimeterPercent(RunState& g, float length);

// Share of the plan ewdim x nsdim that an area takes, in percent; 0 (traced)
// for a plan without area.
float planPercent(RunState& g, float area);

}  // namespace znk
