#pragma once
// The construction cases and vintage figures the expert generator writes into
// a generated design. Mass elements 1-3 are the floor plate, the interior walls
// and the ceiling plate; element 4 (furnishings) is left blank by every case.
#include <array>
#include <string_view>

#include "state/Names.hpp"

namespace znk::expert {

struct MassElement {
    std::string_view name;  // up to 8 characters, matched against the material table
    float thck, dnst, spht, cndt;
};
using MassElements = std::array<MassElement, 3>;

// ---- Residential edition ----------------------------------------------------

// Light-weight house on a raised wood floor, before the case is chosen.
inline constexpr MassElements kResidentialProvisional{
    {{"WOOD", 0.75f, 44, 0.22f, 1.2f}, {"DRYWALL", 0.63f, 50, 0.26f, 1.1f}, {"DRYWALL", 0.63f, 50, 0.26f, 1.1f}}};

// The four residential construction cases: 500 for the code-minimum house,
// 510, 540 and 520 for the efficient house by climate.
struct ResidentialCase {
    int label;
    MassElements mass;
    bool onlyFloorPlate;  // case 540: elements 2 and 3 stay provisional
    bool slab;            // slab on grade instead of the raised floor
    float wall31, floor33, under49;
    float frozenFloor33;  // raised floor code when the climate freezes (slab cases)
};
inline constexpr ResidentialCase kCase500{
    500,
    {{{"WOOD", 0.75f, 45, 0.33f, 1.2f}, {"DRYWALL", 0.625f, 50, 0.26f, 1.1f}, {"DRYWALL", 0.625f, 50, 0.26f, 1.1f}}},
    false,
    false,
    10,
    2,
    2,
    0};
inline constexpr ResidentialCase kCase510{
    510,
    {{{"LT.WT.CO", 3.625f, 80, 0.2f, 3}, {"DRYWALL", 0.625f, 50, 0.26f, 1.1f}, {"DRYWALL", 0.625f, 50, 0.26f, 1.1f}}},
    false,
    false,
    14,
    5,
    2,
    0};
inline constexpr ResidentialCase kCase540{
    540,
    {{{"CONCRETE", 3.5f, 140, 0.22f, 12}, {"DRYWALL", 0.63f, 50, 0.26f, 1.1f}, {"DRYWALL", 0.63f, 50, 0.26f, 1.1f}}},
    true,
    true,
    14,
    6,
    5,
    4};
inline constexpr ResidentialCase kCase520{
    520,
    {{{"CONCRETE", 3.5f, 140, 0.22f, 12}, {"DRYWALL", 0.63f, 50, 0.26f, 1.1f}, {"DRYWALL", 0.63f, 50, 0.26f, 1.1f}}},
    false,
    true,
    6,
    6,
    5,
    5};

// ---- Small-building edition -------------------------------------------------

// Case 801, where every building type starts: a low-mass building.
inline constexpr MassElements kLowMass{
    {{"WOOD", 0.75f, 45, 0.33f, 1.2f}, {"DRYWALL", 0.625f, 50, 0.26f, 1.1f}, {"DRYWALL", 0.625f, 50, 0.26f, 1.1f}}};
// Case 820: wood walls on a slab.
inline constexpr MassElements kMediumMassSlab{
    {{"CONCRETE", 4, 140, 0.22f, 12}, {"DRYWALL", 0.625f, 50, 0.26f, 1.1f}, {"DRYWALL", 0.625f, 50, 0.26f, 1.1f}}};
// Case 830: 8 in. concrete block walls with a slab; the floor plate is then
// taken back to 3.5 in.
inline constexpr MassElements kBlockWalls{
    {{"CONCRETE", 4, 140, 0.22f, 12}, {"CONCRETE", 3, 140, 0.22f, 12}, {"CONCRETE", 3, 140, 0.22f, 12}}};
inline constexpr MassElement kBlockWallsFloorPlate{"CONCRETE", 3.5f, 140, 0.22f, 12};
// Case 840: 4 in. concrete floors and walls.
inline constexpr MassElements kHighMass{
    {{"CONCRETE", 5, 140, 0.22f, 12}, {"CONCRETE", 5, 140, 0.22f, 12}, {"CONCRETE", 4, 140, 0.22f, 12}}};

// The construction case of each small-building type; a type not listed takes
// case 810 and keeps the scheme's wall, floor and under-floor codes.
struct SmallBuildingCase {
    int ntype;
    float wall31, floor33, under49;
    int label;
};
inline constexpr std::array<SmallBuildingCase, 9> kSmallBuildingCases{{{1, 23, 6, 5, 830},
                                                                       {2, 23, 7, 5, 830},
                                                                       {3, 27, 7, 5, 820},
                                                                       {4, 27, 7, 5, 820},
                                                                       {7, 27, 6, 5, 820},
                                                                       {10, 27, 7, 5, 820},
                                                                       {11, 25, 9, 2, 840},
                                                                       {12, 23, 7, 5, 830},
                                                                       {14, 27, 6, 5, 820}}};
inline constexpr int kLowMassCase = 810;

// Equipment of the efficient small building: furnace code 4 (AFUE 0.9),
// cooling code 4 (SEER 15), insulation level 7.
inline constexpr float kEfficientHeatCode = 4, kEfficientCoolCode = 4, kEfficientInsulation = 7;
inline constexpr float kEfficientAfue = 0.9f, kEfficientSeer = 15;

// ---- Both editions: an existing building by the year it was built -----------

// Air conditioner SEER by year: 13 from 2006, 9.7 from 1992, 8.9 from 1984, 8 before.
inline float vintageSeer(float year) {
    float seer = 13;
    if (year > 0) {
        if (year < 2006) seer = 9.7f;
        if (year < 1992) seer = 8.9f;
        if (year < 1984) seer = 8.0f;
    }
    return seer;
}
// Water-heater energy factor: 0.525 before 1999, 0.575 after.
inline float vintageWaterHeaterEf(float year) { return year > 0 && year < 1999 ? 0.525f : 0.575f; }
// Duct insulation R: 2.1 before 1992, 4.2 before 2006, the code's value after.
inline float vintageDuctR(float year, float codeR) {
    float r = 2.1f;
    if (year >= 1992) r = 4.2f;
    if (year >= 2006) r = codeR;
    return r;
}
// Duct leakage in percent: 14 before 2001, 11 after.
inline float vintageDuctLeak(float year) { return year < 2001 ? 14.0f : 11.0f; }

// Rows an existing building's scheme 2 locks as the user's own.
inline constexpr std::array<int, 8> kLockedRows{row::HeatingCode, row::CoolingCode, row::WaterHeater, row::LeakageCode,
                                                row::WallCode,    row::RoofCode,    row::FloorCode,   row::SolarWater};

}  // namespace znk::expert
