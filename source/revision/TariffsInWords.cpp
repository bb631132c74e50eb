/*
 * Builds one line for the console naming the electric and gas tariffs a scheme's bill takes.
 * tariffsInWords joins the electric and gas parts with "; ". Each part tries its cases in a fixed
 * order: fixed codes or fuel type first, then revised tariffs unless the location changed, then
 * the rate zone or code lookup, and finally the tariff the scheme already held.
 */
#include "revision/TariffsInWords.hpp"

#include <cstdio>
#include <string>

#include "state/Names.hpp"
#include "state/TariffKinds.hpp"

namespace znk::rev {
namespace {

// %g drops trailing zeros, so a code of 7.0 reads "7" and 2.5 reads "2.5".
std::string code(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

std::string electric(const RunState& g, int col) {
    const float s1 = g.Strategy(row::ElectricRate, col);
    // A changed location reloads the built-in tariffs over revised ones.
    if (g.nflag(flag::AdvancedElectricRates) && !g.nflag(flag::LocationChanged))
        return "electric rate code " + code(s1) + " with the revised electric tariff the scheme holds";
    // Code 7 returns before the zone is read, so the flat rate is named whatever ErateZone holds.
    if (s1 == 7.0f) return "electric rate code 7, the single flat rate";
    const int z = tariff::electricZoneInForce(g.ErateZone);
    if (tariff::electricZoneSelectsTariff(z))
        return "electric rate code " + code(s1) + ", the tariff of electric rate zone " + std::to_string(z);
    return "electric rate code " + code(s1) + " with electric rate zone " + std::to_string(z) +
           ", which has no tariff: the electric tariff the scheme held";
}

std::string gas(const RunState& g, int col) {
    const float s3 = g.Strategy(row::FuelRate, col);
    const std::string named = "gas rate code " + code(s3);
    // The fuel type is tested before the revised-tariff flag, so a scheme without gas never
    // reports a gas tariff.
    if (g.FuelType == 2.0f) return named + ", no gas: the fuel is propane";
    if (g.FuelType == 3.0f) return named + ", no gas: the fuel is oil";
    if (g.FuelType == 4.0f) return named + ", no fuel: electricity only";
    if (g.nflag(flag::AdvancedFuelRates) && !g.nflag(flag::LocationChanged))
        return named + " with the revised gas tariff the scheme holds";
    const int z = tariff::gasZoneInForce(g.GrateZone);
    const std::string held = ", which names no gas tariff, so the gas is priced at the tariff the scheme held (of " +
                             std::to_string(g.GasYear) + ")";
    if (isSmallBuilding(g)) {
        // The small-building edition selects by the gas rate zone.
        if (tariff::smallBuildingGasOfZone(z) == tariff::SmallBuildingGas::None) return named + " with gas rate zone " + std::to_string(z) + held;
        return named + ", the tariff of gas rate zone " + std::to_string(z);
    }
    // Residential schemes select by the gas rate code; the zone is only named for the three
    // utility records.
    switch (tariff::residentialGasOfCode(s3)) {
    case tariff::ResidentialGas::RecordA:
    case tariff::ResidentialGas::RecordB:
    case tariff::ResidentialGas::RecordC:
        return named + ", a gas utility's tariff (gas rate zone " + std::to_string(z) + ")";
    case tariff::ResidentialGas::Default: return named + ", the default gas rate";
    case tariff::ResidentialGas::Flat: return named + ", the flat gas rate";
    case tariff::ResidentialGas::None: break;
    }
    // Reached only by ResidentialGas::None, which falls back to the held tariff and its GasYear.
    return named + held;
}

}  // namespace

std::string tariffsInWords(const RunState& g, int col) { return electric(g, col) + "; " + gas(g, col); }

}  // namespace znk::rev
