#pragma once
// Which built-in tariff a rate zone or rate code takes. The cost run loads
// the tariff by these rules and the console names it by them, so the two
// cannot tell a user different things.

namespace znk::tariff {

// A rate zone of 0 names no utility (a site without a rate zone of its own):
// the bill is priced, and named, at these zones instead.
constexpr int electricZoneInForce(int z) { return z == 0 ? 10 : z; }
constexpr int gasZoneInForce(int z) { return z == 0 ? 1 : z; }

// The built-in electric tariffs of the tiered (non-time-of-use) zones.
enum class Electric { None, UtilityZone, Municipal, Adder, Territory };

constexpr Electric electricOfZone(int z) {
    if (z >= 10 && z <= 17) return Electric::UtilityZone;
    if (z == -1 || z == -2) return Electric::Municipal;
    if (z >= 1 && z <= 4) return Electric::Adder;
    if (z >= -20 && z <= -11) return Electric::Territory;
    return Electric::None;
}

// From this electric rate zone on, a bill is a time-of-use bill, whatever
// record (if any) the zone loads.
constexpr int kFirstTimeOfUseZone = 30;

// Time-of-use zones with a built-in tariff: the utilities' records and the
// single-rate record.
constexpr bool timeOfUseRecordOfZone(int z) { return z >= 32 && z <= 36; }
constexpr bool singleRateTimeOfUseZone(int z) { return z == 38; }

// Electric rate zones with a built-in tariff: the utilities' tiered tariffs
// and the time-of-use tariffs. Any other zone selects none, and would bill
// with whatever the scheme held (nothing at all in a time-of-use zone).
constexpr bool electricZoneSelectsTariff(int z) {
    return electricOfZone(z) != Electric::None || timeOfUseRecordOfZone(z) || singleRateTimeOfUseZone(z);
}
// The zones above in words, for the console.
constexpr const char* kElectricZonesWithTariff = "-20 to -11, -2, -1, 1-4, 10-17, 32-36 and 38";

// The small-building edition prices gas by the gas rate zone: one record for
// the zones below 12 and for 15, one each for 12, 13 and 16; zone 14 and
// those above 16 have no tariff of their own.
enum class SmallBuildingGas { None, Common, Zone12, Zone13, Zone16 };

constexpr SmallBuildingGas smallBuildingGasOfZone(int z) {
    if (z < 12 || z == 15) return SmallBuildingGas::Common;
    if (z == 12) return SmallBuildingGas::Zone12;
    if (z == 13) return SmallBuildingGas::Zone13;
    if (z == 16) return SmallBuildingGas::Zone16;
    return SmallBuildingGas::None;
}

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

// The fuel type a residential gas rate code of 0 and above gives a scheme
// whose fuel follows its code (beside an electric rate code of 1 or more):
// below 1 no fuel (4), below 5 a utility's gas (0), below 6 gas at the
// default tariff (1), below 7 a further gas tariff (10), below 8 propane (2),
// below 9 oil (3), 9 and above propane. The rate step derives the fuel by
// it and the refusals judge a code by it.
constexpr float residentialFuelTypeOfCode(float c) {
    if (c < 1) return 4;
    if (c < 5) return 0;
    if (c < 6) return 1;
    if (c < 7) return 10;
    if (c < 8) return 2;
    if (c < 9) return 3;
    return 2;
}

// A gas rate code above 0 that loads no record (above 0 and below 1, or 7
// and above) names propane, oil or no fuel, never a gas tariff: where the
// fuel is gas, the bill would take whatever tariff an earlier run left.
constexpr bool residentialGasCodeWithoutTariff(float c) {
    return c > 0 && residentialGasOfCode(c) == ResidentialGas::None;
}

// Fuel types the gas pass bills (natural gas: 0, 1 or 10), as against
// propane (2), oil (3) and no fuel (4).
constexpr bool fuelIsGas(float fuelType) { return fuelType != 2 && fuelType != 3 && fuelType != 4; }

// The gas territories whose baselines record C holds: the place's gas rate
// zone, of either sign, names one; a zone beyond them takes the nearest.
inline constexpr int kGasTerritories = 9;
constexpr int gasTerritoryOfZone(int z) {
    const int t = z < 0 ? -z : z;
    return t < 1 ? 1 : t > kGasTerritories ? kGasTerritories : t;
}

}  // namespace znk::tariff
