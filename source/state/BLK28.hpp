#pragma once
#include "state/Types.hpp"

namespace znk {

// Omitted months, freezing hours, design temperatures and rate zones by climate zone.
struct BLK28 {
    Int<D<12>> MOMIT;  // negative: month left out
    Real<D<24>, D<12>> FreezHrs;
    Real<D<16>> desminz{32.18f, 29.3f,  35.06f, 30.56f, 32.18f, 38.84f, 37.58f, 36.14f,
                        37.22f, 32.54f, 28.76f, 29.3f,  30.2f,  21.56f, 33.44f, 14};
    Real<D<16>> desmaxz{71.96f, 95,     83.39f, 88.7f,  82.94f,  81.5f,   84.74f,  91.04f,
                        96.08f, 98.96f, 99.86f, 98.42f, 102.02f, 101.68f, 111.56f, 90.5f};
    Real<D<32>> DesZoneSpare;
    std::int32_t ErateZoneZ = 10;
    std::int32_t GRatezoneZ = 1;
};

}  // namespace znk
