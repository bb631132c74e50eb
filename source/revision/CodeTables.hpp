#pragma once
// The code tables of the design record: what each option code of a coded row
// means as working values. Decoding (record to working values) and encoding
// (working values to record) both read them from here, so that a value
// decoded from a code compares equal, bit for bit, with the value encoding
// looks for, and encode(decode(record)) gives the record back.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "state/RunState.hpp"

namespace znk::rev {

// The climate zone as an index of the zone tables, or nullopt (traced with
// `who`) when ceczone lies outside 1-16.
std::optional<int> zoneIndex(RunState& g, std::string_view who);
// The building type as an index of the type tables, or nullopt (traced) when
// ntype lies outside 1-20.
std::optional<int> typeIndex(RunState& g, std::string_view who);

// num / den, or 0 with a trace line when den is 0.
float guardedRatio(RunState& g, float num, float den, std::string_view what);

// Cooling efficiency from a seasonal energy efficiency ratio.
inline float copFromSeer(float seer) { return seer / 3.412f; }

// Table H: heating code to COPHT. Codes 7-9 are one heat pump with the
// cooling codes 7-9 and are recognised only together with its COPAC.
struct HeatingRow {
    float code;
    float copht;
    std::optional<float> copac;  // the heat pump's cooling value
};
// The rows in the table's order; the zone rows 3 and 7 only for a valid zone.
std::vector<HeatingRow> heatingRows(RunState& g);

// Table C without the evaporative code 6: cooling code to COPAC.
struct CoolingRow {
    float code;
    float copac;
    std::optional<float> copht;  // the heat pump's heating value (codes 7-9)
};
std::vector<CoolingRow> coolingRows(RunState& g);
inline constexpr float kEvaporativeCode = 6.0f;
inline constexpr float kEvaporativeEfficiency = 85.0f;

// Table L: air leakage code to SLA, and the bound encoding bins SLA by.
struct LeakageRow {
    float code;
    float sla;
    float bound;
};
inline constexpr std::array<LeakageRow, 8> kLeakage{{{1, 6.0f, 6.0f},
                                                     {2, 4.9f, 4.9f},
                                                     {3, 4.3f, 4.3f},
                                                     {4, 3.8f, 3.8f},
                                                     {6, 2.5f, 2.5f},
                                                     {7, 2.0f, 2.0f},
                                                     {8, 1.5f, 1.5f},
                                                     {9, 0.3f, 0.4f}}};

// Table V constants.
inline constexpr float kVentFanPower = 0.14f;         // code 5, when none is set
inline constexpr float kWholeHouseFanPower = 0.09f;   // code 6
inline constexpr float kNightVentAirChanges = 10.8f;  // code 7
inline constexpr float kNightVentFanPower = 0.09946667f;
inline constexpr float kCeilingFanPower = 0.0133f;  // codes 10 and 11

// Code 6, the large whole-house fan: its most air changes an hour. The
// generator gives it to the efficient designs it stores as code 6, and a
// record holding code 6 decodes to it, so the design read back moves the
// air the generated design was simulated with.
float wholeHouseFanAirChanges(RunState& g);

// Glazing properties of a window line.
struct Glazing {
    float U;     // Uwindo
    float shgc;  // Scoef
    float tvis;  // Trans
};

// Table W (residential window codes) then table T (small-building fixed
// property sets), in the order encoding tests them; the last match wins.
struct WindowRow {
    float code;
    Glazing g;
    bool matchShgc;  // false: the row is recognised by U and Tvis only
    float altU;      // a second U the row also recognises (code 48), or -1
};
extern const std::array<WindowRow, 29> kWindowRows;
// The code of the last row that the properties match, or 0.
int windowCode(float U, float shgc, float tvis);

// Window code 25, the glazing the energy code asks for in the zone. The
// generator gives it to the windows of a code-minimum house and a record
// marked 25 decodes to it, so a generated design read back is the design
// that was simulated.
Glazing codeMinimumGlazing(const RunState& g, int zone);

// Window code 5: glazing of the building's vintage (also the era-3 rule for
// 2004-2012 in the small-building edition), by climate zone.
Glazing vintageGlazing(int zone);
// Small-building code 5 for a current-code year: placeholder values.
inline constexpr Glazing kCurrentVintagePlaceholder{0.999f, 0.99f, 0.99f};

// Facing code (1 south, 2 west, 3 north, 4 east, 5 skylight) to the facing
// angle from the building azimuth; nullopt for a code outside 1-5.
std::optional<float> facingAngle(float code, float sfaces);
// A facing angle and tilt binned back to a facing code.
int facingCode(float facing, float tilt);

}  // namespace znk::rev
