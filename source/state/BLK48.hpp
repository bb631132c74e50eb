#pragma once
#include "state/Types.hpp"

namespace znk {

// Daylighting inputs and results.
struct BLK48 {
    float BLINDANG = 100;  // slat angle, deg; 100: no blinds
    float dillum = 30;     // design footcandles
    Real<D<5>> fcavg;      // work-plane footcandles by window face
    float INTZONE = 0, INTZONEX = 0;
    float LENGTHDL = 30, WIDTHDL = 16;
    float LENGTHSLZ = 0, WIDTHSLZ = 0;
    float percentdl = 0;
    float SKYFLOOR = 0;
    float TRANSDL = 100;  // %; 100: no interior shade
    float WALLREFL = 70;  // %
    std::int32_t NSKYLT = 0;
    // Measured daylight of an experimental-data run, by hour and month (one
    // day per month), footcandles: work-plane illuminance, and global and
    // diffuse illuminance on the horizontal. Nothing here fills them and every
    // daylit hour reads them as zero: zeroed allocations of their own, which
    // a fresh state does not clear by hand.
    ZeroedTable<Real<D<24>, D<12>>> FCmeasured, GLOBmeasured, DIFFmeasured;
};

}  // namespace znk
