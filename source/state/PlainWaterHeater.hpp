#pragma once
// Schemes 1 and 2 hold the generated designs, whose water heater is the
// plain one: a storage water heater without collectors, whatever type the
// scheme input file names. It burns the fuel the scheme is billed for, so
// that the fuel check judges, the water-heating model simulates and the bill
// counts one heater; a storage heater of natural gas, propane and oil alike
// (the model's energy is the same, the bill prices it at its fuel). Without
// fuel there is no plain heater to bill: it stays the gas one, which the
// fuel check then finds burning fuel in a building without any.
#include <cstdint>

#include "state/BLK0.hpp"

namespace znk {

// The water heater types of the scheme input file that are storage heaters
// of a fuel, and the fuel codes the water-heating model stores beside them.
namespace water {
inline constexpr std::int32_t GasStorage = 1;
inline constexpr std::int32_t PropaneStorage = 3;
inline constexpr std::int32_t OilStorage = 4;
inline constexpr std::int32_t GasFuel = 1;
inline constexpr std::int32_t OilFuel = 3;
inline constexpr std::int32_t PropaneFuel = 4;
}  // namespace water

inline bool simulatesPlainWaterHeater(const BLK0& g) { return g.idnum1 < 3; }

// The plain heater of a fuel type (2 propane, 3 oil; natural gas and no fuel
// the gas heater).
constexpr std::int32_t plainWaterHeaterOfFuel(float fuelType) {
    if (fuelType == 2.0f) return water::PropaneStorage;
    if (fuelType == 3.0f) return water::OilStorage;
    return water::GasStorage;
}

// The water-heating model's fuel code of that heater.
constexpr std::int32_t plainWaterHeaterFuelCode(float fuelType) {
    if (fuelType == 2.0f) return water::PropaneFuel;
    if (fuelType == 3.0f) return water::OilFuel;
    return water::GasFuel;
}

}  // namespace znk
