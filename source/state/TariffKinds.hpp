#pragma once
// Which built-in tariff a rate zone or rate code takes. The cost run loads
// the tariff by these rules and the console names it by them, so the two
// cannot tell a user different things.

namespace znk::tariff {

// The built-in electric tariffs of the tiered (non-time-of-use) zones.
enum class Electric { None, UtilityZone, Municipal, Adder, Territory };

constexpr Electric electricOfZone(int z) {
    if (z >= 10 && z <= 17) return Electric::UtilityZone;
    if (z == -1 || z == -2) return Electric::Municipal;
    if (z >= 1 && z <= 4) return Electric::Adder;
    if (z >= -20 && z <= -11) return Electric::Territory;
    return Electric::None;
}

// Time-of-use zones with a built-in tariff: the utilities' records and the
// single-rate record.
constexpr bool timeOfUseRecordOfZone(int z) { return z >= 32 && z <= 36; }
constexpr bool singleRateTimeOfUseZone(int z) { return z == 38; }

// The small-building edition prices gas by the gas rate zone; zone 14 and
// those above 16 have no tariff of their own.
constexpr bool smallBuildingGasZoneHasTariff(int z) { return z <= 16 && z != 14; }

// The residential edition prices gas by the gas rate code of design row 3.
enum class ResidentialGas { None, RecordA, RecordB, RecordC, Default, Flat };

constexpr ResidentialGas residentialGasOfCode(float c) {
    if (c >= 5 && c < 6) return ResidentialGas::Default;
    if (c >= 6 && c < 7) return ResidentialGas::Flat;
    if (c >= 1 && c < 2) return ResidentialGas::RecordA;
    if (c >= 3 && c < 5) return ResidentialGas::RecordC;
    if (c >= 2 && c < 3) return ResidentialGas::RecordB;
    return ResidentialGas::None;
}

}  // namespace znk::tariff
