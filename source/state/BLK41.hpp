#pragma once
#include "state/Builtin.hpp"
#include "state/Types.hpp"

namespace znk {

// Emission sources and factors; the pollutant results.
struct BLK41 {
    Texts<45, D<32>> pDataName = builtin::pDataName();
    // Per source: fuel (1 gas, 2 propane, 3 oil, 4 electricity, 9 placeholder), data
    // year, CO2 (lb/MWh for electricity, lb/MMBtu for fuels), three further pollutants.
    Real<D<6>, D<32>> pData = builtin::pData();
    std::int32_t nROWe = 1;   // electricity source in use
    std::int32_t nROWf = 15;  // fuel source in use
    float FX = 0;             // lb CO2 per therm of fuel
    float EX = 0;             // lb CO2 per kWh

    // Zeroed part.
    Real<D<7>, D<16>> Pollute;
    FixedText<52> PollNote1 = FixedText<52>::zeros();
    FixedText<48> PollNote2 = FixedText<48>::zeros();
};

}  // namespace znk
