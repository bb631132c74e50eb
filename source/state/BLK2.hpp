/*
 * Holds the building's geometry and, per envelope item, its areas, glazing percentages and
 * properties, all starting at the default two-storey project's values.
 */
#pragma once
#include "state/Types.hpp"

namespace znk {

// Building geometry.
struct BLK2 {
    float AreaT = 2000;
    float ewdim = 61.08f;
    float floors = 2;
    float FLtoFL = 12;
    float FLtoCE = 10;
    float nsdim = 32.75f;
    float SFACES = 0;
    float RAx = 2000;
    // 24000 is AreaT 2000 times the 12 ft floor-to-floor height; ewdim by nsdim, 61.08 by 32.75,
    // also gives about 2000.
    float Volume = 24000;
    float rSlope = 0;
    float Remitt = 0.65f;
    float VolumeAG = 24000;
    std::int32_t nMulti = 1;
};

// Envelope areas and glazing percentages by item.
struct BLK3 {
    // The 270 of items 1 and 3 equals BLK15's six 6 by 7.5 ft windows on each line.
    Real<D<27>> Area{270, 0, 270, 0, 0, 463, 393, 463, 393, 2000, 2000};
    Real<D<27>> percnt{36.8f, 0, 36.8f, 0, 0, 63.2f, 100, 63.2f, 100, 100, 100};
};

// Envelope item properties.
struct BLK4 {
    Real<D<13>> absorb{0.88f, 0.88f, 0.88f, 0.88f, 0.88f, 0.3f, 0.3f, 0.3f, 0.3f, 0.92f, 0, 0, 0};
    Real<D<13>> Decr{1, 1, 1, 1, 1, 0.8f, 0.8f, 0.8f, 0.8f, 0.7f, 0.8f, 0.001f, 0.001f};
    Real<D<13>> SC{0.76f, 0.76f, 0.76f, 0.76f, 0.76f, 1, 1, 1, 1, 1, 0, 0, 0};
    Real<D<13>> HsubO{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0};
    Real<D<13>> Tmlag{0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 24, 24};
    Real<D<27>> Uval{1.04f, 1.04f, 1.04f, 1.04f, 1.47f, 0.24f, 0.24f, 0.24f, 0.24f, 0.1f, 0.3f, 0.42f};
    Real<D<27>> Rval;
};

}  // namespace znk
