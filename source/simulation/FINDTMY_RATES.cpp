// Utility rate codes and zones of the current scheme by location. Two
// editions: the small-building edition (nflag(24)) prices with time-of-use
// tariffs 32-38, the residential edition with the utilities' tiered tariffs.
// Schemes 1 and 2 are regenerated from the location; what the user changed in
// the front end (basic rates nflag(26)/(29), advanced rates nflag(82)/(83))
// is kept.
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/FINDTMY_Steps.hpp"
#include "state/Names.hpp"
#include "state/TariffKinds.hpp"

namespace znk {
namespace {

using fortran::INT;

// By climate zone 1-16. A zone's electric rate zone is what its code
// decodes to, as every later run of the scheme decodes it.
constexpr int kSmallElecCode[16] = {13, 13, 13, 13, 13, 11, 12, 11, 11, 11, 13, 13, 13, 11, 11, 13};
constexpr int kSmallGasCode[16] = {13, 13, 13, 13, 13, 11, 12, 11, 11, 11, 13, 13, 13, 11, 11, 13};
constexpr int kSmallGasZone[16] = {13, 13, 13, 13, 13, 11, 12, 11, 11, 11, 13, 13, 13, 11, 11, 13};
constexpr int kResElecCode[16] = {3, 3, 3, 3, 3, 1, 2, 1, 1, 1, 3, 3, 3, 1, 1, 3};
constexpr int kResGasCode[16] = {3, 3, 3, 3, 3, 1, 2, 1, 1, 1, 3, 3, 3, 1, 1, 3};
// The residential rate zones of the built-in location.
constexpr int kBuiltinElectricZone = 10;
constexpr int kBuiltinGasZone = 1;

struct Rates {
    RunState& g;
    float& s1;
    float& s3;
    bool inCA;
    int zone;  // 1-16, or 0 when the climate zone names no table column
    // The utility 1-4 (0 none) of a place whose zip table line is not the
    // one read, taken from the time-of-use zone a run set for it; -1: the
    // line read gives it.
    int heldUtility = -1;
    // Whether the place set a code: a row 4 that names no place (or an EPW
    // site matched to no zone) leaves the scheme's own.
    bool placed = false;

    bool flag(int k) const { return bool(g.nflag(k)); }
    // The user changed the basic rates and revised no tariff. Otherwise the
    // codes and zones stay as the place and the design gave them: a revised
    // tariff's flag chooses the prices the results hold, never the place's
    // rate zone or rate code (moving them to the default tariff's made a
    // flag set with no price changed bill, count emissions and store as
    // another place).
    bool basicRatesOnly() const {
        return (flag(flag::ElectricRatesChanged) || flag(flag::FuelRatesChanged)) &&
               !flag(flag::AdvancedElectricRates) && !flag(flag::AdvancedFuelRates);
    }

    // Small-building edition decoding.
    void electricZoneFromCode() {
        if (s1 == 11.0f) g.ErateZone = 32;
        else if (s1 == 12.0f) g.ErateZone = 33;
        else if (s1 == 13.0f) g.ErateZone = 34;
        else if (s1 == 14.0f) g.ErateZone = 35;
        else if (s1 >= 15.0f && s1 < 17.0f) g.ErateZone = 36;
        else if (s1 >= 17.0f && s1 < 18.0f) g.ErateZone = 38;
    }
    bool gasCodeNamesZone() const {
        return s3 == 10.0f || s3 == 11.0f || s3 == 12.0f || s3 == 13.0f || (s3 >= 15.0f && s3 < 19.0f);
    }
    void gasZoneFromCode() {
        if (!gasCodeNamesZone()) return;
        g.GrateZone = INT(s3);
    }
    void fuelFromGasZone() {
        switch (g.GrateZone) {
        case 10: g.FuelType = 4.0f; break;
        case 11:
        case 12:
        case 13: g.FuelType = 0.0f; break;
        case 15: g.FuelType = 1.0f; break;
        case 16: g.FuelType = 10.0f; break;
        case 17: g.FuelType = 2.0f; break;
        case 18: g.FuelType = 3.0f; break;
        default: break;
        }
    }
    void smallDefaults() {
        g.ErateZone = 36;
        s1 = 15.0f;
        g.GrateZone = 15;
        s3 = 15.0f;
        g.FuelType = 0.0f;
    }
    void smallDefaultsOutsideWhenUtilityGas() {
        if (g.FuelType == 0.0f && !inCA) smallDefaults();
    }

    // The zip code's electric zone names the utility, 1-4; 0 none.
    int zipUtility() const {
        if (heldUtility >= 0) return heldUtility;
        const int z = g.ErateZoneZ;
        if (z >= 10 && z <= 17) return 1;
        if (z >= 1 && z <= 4) return 2;
        if (z >= -20 && z <= -11) return 3;
        if (z >= -2 && z <= -1) return 4;
        return 0;
    }
    // The rate zones and fuel the place gives, as a move to it sets them,
    // the codes left as the design holds them. The results of the formatted
    // and binary forms hold them from the run that placed the scheme; the
    // unformatted form's hold none, so a code that decodes to no zone (the
    // residential edition's 5, or a gas code of 0) is priced at the place's
    // zones there too, not at the built-in location's (a residential tiered
    // zone the edition has no tariff for).
    void placeZones() {
        if (inCA && g.ceczone > 0 && g.zipcode >= 1.0f) {
            const int utility = zipUtility();
            g.ErateZone = utility ? 31 + utility : 36;
            if (zone) {
                g.GrateZone = kSmallGasZone[zone - 1];
                g.FuelType = 0.0f;
            }
        } else if (inCA) {
            if (isWeatherFileSite(g.zipcode) && zone) {
                const float code = s1;
                s1 = float(kSmallElecCode[zone - 1]);
                electricZoneFromCode();
                s1 = code;
                g.GrateZone = kSmallGasCode[zone - 1];
                g.FuelType = 0.0f;
            }
        } else {
            g.ErateZone = 36;
            g.GrateZone = 15;
            g.FuelType = 1.0f;
        }
    }

    // Whether schemes 1 and 2 take their codes from the place on a run
    // without the rate flags (below).
    bool placeSetsCodes() const {
        if (!inCA) return true;
        if (g.ceczone > 0 && g.zipcode >= 1.0f) return true;
        return isWeatherFileSite(g.zipcode) && zone;
    }

    void smallBuilding() {
        const int id = g.idnum1;
        // A gas rate code written as the residential edition writes it (1-3,
        // 5 to below 9) is the code 10 above. Taken before it is decoded, so
        // that the run prices the code it stores and the next run reads back.
        if (s3 > 0.0f && s3 < 10.0f) s3 += 10.0f;
        if (id >= 3 && id <= 9) {
            if (!resultsHoldLocation(g)) placeZones();
            electricZoneFromCode();
            gasZoneFromCode();
            fuelFromGasZone();
            smallDefaultsOutsideWhenUtilityGas();
        }
        if ((id <= 2 || flag(flag::LocationChanged)) &&
            !(flag(flag::ElectricRatesChanged) && flag(flag::FuelRatesChanged))) {
            // A zone number is a location of the table as a zip code is: its
            // line gives the zone's utility, zone 1's too. Only a row 4 below
            // 1 names no place and keeps the codes the scheme held.
            if (inCA && g.ceczone > 0 && g.zipcode >= 1.0f) {
                placed = true;
                if (!flag(flag::ElectricRatesChanged)) {
                    const int utility = zipUtility();
                    s1 = utility ? float(10 + utility) : 15.0f;
                    g.ErateZone = utility ? 31 + utility : 36;
                }
                if (!flag(flag::FuelRatesChanged) && zone) {
                    g.GrateZone = kSmallGasZone[zone - 1];
                    s3 = float(kSmallGasCode[zone - 1]);
                    g.FuelType = 0.0f;
                }
            } else if (inCA) {
                if (isWeatherFileSite(g.zipcode) && zone) {
                    placed = true;
                    s1 = float(kSmallElecCode[zone - 1]);
                    electricZoneFromCode();
                    s3 = float(kSmallGasCode[zone - 1]);
                    g.GrateZone = INT(s3);
                    g.FuelType = 0.0f;
                    if (g.GrateZone > 15) g.FuelType = 10.0f;
                    if (g.GrateZone > 16) g.FuelType = 2.0f;
                    if (g.GrateZone > 17) g.FuelType = 3.0f;
                }
            } else {
                placed = true;
                if (!flag(flag::ElectricRatesChanged)) {
                    g.ErateZone = 36;
                    s1 = 15.0f;
                }
                if (!flag(flag::FuelRatesChanged)) {
                    g.GrateZone = 15;
                    s3 = 15.0f;
                    g.FuelType = 1.0f;
                }
            }
        } else if (basicRatesOnly()) {
            if (flag(flag::ElectricRatesChanged)) electricZoneFromCode();
            // A code that names no gas zone (0) at a row 4 that names no
            // place gives no fuel either: the scheme keeps the fuel it holds,
            // as its runs without the flags do, where no place replaces the
            // code. Taken from the zone it held, the fuel would be billed on
            // this run alone, and every later run would find the code names
            // none. At a place, the later runs take the place's code, whose
            // zone this one is.
            if (flag(flag::FuelRatesChanged) && (gasCodeNamesZone() || placeSetsCodes())) {
                gasZoneFromCode();
                fuelFromGasZone();
            }
            smallDefaultsOutsideWhenUtilityGas();
        }
    }

    // Residential edition: fuel type from the gas or fuel rate code.
    void fuelFromCode() {
        if (s1 < 1.0f || s3 < 0.0f) return;
        g.FuelType = tariff::residentialFuelTypeOfCode(s3);
    }

    void residential() {
        if (s3 <= 0.0f) {
            if (s1 <= 0.0f) g.FuelType = 0.0f;
            else if (s1 >= 1.0f) g.FuelType = 4.0f;
        }
        if (g.idnum1 <= 2 ||
            (flag(flag::LocationChanged) && !(flag(flag::ElectricRatesChanged) && flag(flag::FuelRatesChanged))) ||
            s1 <= 0.0f) {
            // A place of the zip table sets the codes from the zones its line
            // gave; a row 4 between -1 and 1, of either sign, from the zones
            // the scheme held, which it keeps. Exactly 0 sets none.
            if (inCA && g.zipcode != 0.0f && !isWeatherFileSite(g.zipcode)) {
                placed = true;
                if (!(flag(flag::FuelRatesChanged) && s1 > 0.0f)) {
                    s3 = 5.0f;
                    const int z = g.GrateZone;
                    if (z >= 0 && z <= 4) s3 = 1.0f;
                    else if (z == 10) s3 = 2.0f;
                    else if (z >= -9 && z <= -1) s3 = 3.0f;
                }
                if (!(flag(flag::ElectricRatesChanged) && s1 > 0.0f)) {
                    s1 = 5.0f;
                    const int z = g.ErateZone;
                    if (z >= 10 && z <= 17) s1 = 1.0f;
                    else if (z >= 1 && z <= 4) s1 = 2.0f;
                    else if (z >= -20 && z <= -11) s1 = 3.0f;
                    else if (z >= -2 && z <= -1) s1 = 4.0f;
                }
            } else if (inCA) {
                if (isWeatherFileSite(g.zipcode) && zone) {
                    placed = true;
                    // The user's own codes stay, as at a zip code.
                    if (!(flag(flag::ElectricRatesChanged) && s1 > 0.0f)) s1 = float(kResElecCode[zone - 1]);
                    if (!(flag(flag::FuelRatesChanged) && s1 > 0.0f)) s3 = float(kResGasCode[zone - 1]);
                    g.FuelType = 0.0f;
                }
            } else {
                placed = true;
                if (!flag(flag::ElectricRatesChanged)) {
                    g.ErateZone = 10;
                    s1 = 5.0f;
                }
                if (!flag(flag::FuelRatesChanged)) {
                    g.GrateZone = 1;
                    s3 = 5.0f;
                    g.FuelType = 1.0f;
                }
            }
            fuelFromCode();
        } else if (!basicRatesOnly()) {
            // A revised gas tariff prices the fuel its code names, as the code
            // stands (a utility's code stays the utility's).
            if (flag(flag::AdvancedFuelRates) && s1 >= 1.0f) {
                if (s3 == 0.0f) g.FuelType = 4.0f;
                else if (s3 >= 1.0f && s3 < 5.0f) g.FuelType = 0.0f;
                else if (s3 == 5.0f) g.FuelType = 1.0f;
                else if (s3 == 6.0f) g.FuelType = 10.0f;
                else if (s3 == 7.0f) g.FuelType = 2.0f;
                else if (s3 == 8.0f) g.FuelType = 3.0f;
            }
        } else {
            if (flag(flag::FuelRatesChanged)) fuelFromCode();
            if (!inCA) {
                if (s1 >= 7.0f) s1 = 5.0f;
                if (s3 >= 6.0f) {
                    s3 = 5.0f;
                    g.FuelType = 0.0f;
                }
            }
        }
        if (isWeatherFileSite(g.zipcode)) epwSiteZones();
    }

    // An EPW site has no zip code to look rate zones up by. It takes those of
    // the built-in location, as a new project on the file does, whatever zip
    // code the scheme ran at before; only a tariff the user revised (which
    // holds its own zone, the form of its bill) keeps its zone. A move
    // replaces revised tariffs with the built-in ones, so there none counts.
    void epwSiteZones() {
        const bool moved = flag(flag::LocationChanged);
        if (!flag(flag::AdvancedElectricRates) || moved) g.ErateZone = kBuiltinElectricZone;
        if (!flag(flag::AdvancedFuelRates) || moved) g.GrateZone = kBuiltinGasZone;
    }
};

void derive(Rates& r) {
    if (isSmallBuilding(r.g)) r.smallBuilding();
    else r.residential();
}

struct Codes {
    float electric, gas;
};

// The codes the place a scheme stood at on its last run gave it: the place
// its results brought (zip code, climate zone, rate zones, fuel) and whether
// it lay in California (as the run there stored it in the input file), put
// through the derivation in place of the present ones, which are then put
// back. The small-building edition's utility is the one whose time-of-use
// zone (31 + utility) that run set; the zip table's line of that place is not
// read again. None where that place set no code (a row 4 naming no place):
// the codes the scheme held there were its design's own.
//
// The unformatted form's results hold no place; its input file keeps the
// design temperatures of the weather the scheme last ran on. Weather that
// gives others now is another place's, whose codes (unknown) the scheme
// holds: taken as not typed. The same weather is taken as the same place,
// whose codes are the present ones. Without either (a scheme not run
// before) the present place's codes stand in, as it is all the run knows.
std::optional<Codes> codesOfEarlierPlace(RunState& g, bool heldInsideCalifornia, float electric, float gas,
                                         Codes present) {
    const Saved::PlaceAsRead& p = g.saved.placeAsRead;
    if (p.scheme == 0 || p.scheme != g.idnum1) {
        const Saved::WeatherAsStored& w = g.saved.weatherAsStored;
        const bool weatherFile = !g.nflag(flag::ZoneWeatherFile);
        if (storedWeather(g) != StoredWeather::NotKept &&
            (w.weatherFile != weatherFile || !sameDesignTemperatures({w.desmin, w.desmax}, {g.desmin, g.desmax})))
            return Codes{electric, gas};
        return present;
    }
    const float zipcode = g.zipcode, fuel = g.FuelType;
    const std::int32_t ceczone = g.ceczone, electricZone = g.ErateZone, gasZone = g.GrateZone;
    g.zipcode = p.zipcode;
    g.ceczone = p.ceczone;
    g.ErateZone = p.ErateZone;
    g.GrateZone = p.GrateZone;
    g.FuelType = p.FuelType;
    const int utility = p.ErateZone >= 32 && p.ErateZone <= 35 ? p.ErateZone - 31 : 0;
    Rates r{g, electric, gas, heldInsideCalifornia, (p.ceczone >= 1 && p.ceczone <= 16) ? p.ceczone : 0, utility};
    derive(r);
    g.zipcode = zipcode;
    g.ceczone = ceczone;
    g.ErateZone = electricZone;
    g.GrateZone = gasZone;
    g.FuelType = fuel;
    if (!r.placed) return std::nullopt;
    return Codes{electric, gas};
}

// What the rate step reads of the place besides the codes, and changes.
struct Zones {
    std::int32_t electric, gas;
    float fuel;
};
Zones zonesOf(const RunState& g) { return {g.ErateZone, g.GrateZone, g.FuelType}; }
void putZones(RunState& g, const Zones& z) {
    g.ErateZone = z.electric;
    g.GrateZone = z.gas;
    g.FuelType = z.fuel;
}

// The codes the derivation gives from `codes` on the zones given, with the
// flags given set as stated; the run's own values are put back.
Codes derivedWith(RunState& g, Codes codes, const Zones& zones, std::initializer_list<std::pair<int, bool>> flags) {
    const Zones present = zonesOf(g);
    std::vector<std::pair<int, Logical1>> held;
    for (const auto& [k, on] : flags) {
        held.emplace_back(k, g.nflag(k));
        g.nflag(k) = on;
    }
    putZones(g, zones);
    const int zone = (g.ceczone >= 1 && g.ceczone <= 16) ? g.ceczone : 0;
    Rates r{g, codes.electric, codes.gas, bool(g.nflag(flag::InsideCalifornia)), zone};
    derive(r);
    putZones(g, present);
    for (const auto& [k, was] : held) g.nflag(k) = was;
    return codes;
}

// How a scheme 3-9 keeps a code of its own where the rate step replaced it,
// as the rate step itself answers: typed again once the scheme is at its new
// place (a run that does not move keeps the codes typed, but where its place
// prices no such code), or, beside the move, the basic-rates flags of the
// codes typed (nflag 26 and 29, which every run clears again). Only what
// holds for this place and these codes is said.
std::string keepingAdvice(RunState& g, Codes held, bool electricTyped, bool gasTyped, const Zones& before) {
    const int s = g.idnum1;
    const Codes now{g.Strategy(row::ElectricRate, s), g.Strategy(row::FuelRate, s)};
    const Codes typedAgain{electricTyped ? held.electric : now.electric, gasTyped ? held.gas : now.gas};
    const Codes next = derivedWith(g, typedAgain, zonesOf(g),
                                   {{flag::LocationChanged, false},
                                    {flag::ElectricRatesChanged, false},
                                    {flag::FuelRatesChanged, false}});
    const bool again = (!electricTyped || next.electric == held.electric) && (!gasTyped || next.gas == held.gas);
    std::string advice;
    if (again)
        advice = std::string("type ") + (electricTyped && gasTyped ? "them" : "it") +
                 " again after this run (a scheme 3-9 keeps the codes typed into it while it stays at its place)";
    // A row 1 of 0 has the codes looked up afresh whatever the flags say.
    if (g.nflag(flag::LocationChanged) && held.electric > 0.0f) {
        const Codes flagged =
            derivedWith(g, held, before,
                        {{flag::ElectricRatesChanged, electricTyped || g.nflag(flag::ElectricRatesChanged)},
                         {flag::FuelRatesChanged, gasTyped || g.nflag(flag::FuelRatesChanged)}});
        if ((!electricTyped || flagged.electric == held.electric) && (!gasTyped || flagged.gas == held.gas)) {
            std::string flags;
            if (electricTyped)
                flags = "nflag 26 for the electric code, " + schemeInputFlagAt(g, s, flag::ElectricRatesChanged);
            if (gasTyped)
                flags += std::string(flags.empty() ? "" : "; ") + "nflag 29 for the gas code, " +
                         schemeInputFlagAt(g, s, flag::FuelRatesChanged);
            advice += std::string(advice.empty() ? "" : " or ") + "set the flag" +
                      (electricTyped && gasTyped ? "s" : "") + " of changed rates (" + flags +
                      ") in the edit that moves the scheme";
        }
    }
    return advice.empty() ? advice : "; to price a code of its own there, " + advice;
}

// Where a code the user typed was replaced by the codes of the scheme's
// location, the console says so. Schemes 1 and 2 take their rate codes from
// their location on every run; schemes 3-9 when they move, or while design
// row 1 is 0, which asks for the look-up; otherwise they keep what the user
// typed. A code is typed when it is not the one
// the scheme's place gave it on its last run: a move replaces the codes of
// the place left, which the user never wrote, without a word. A row at 0 or
// below asks for the look-up (but a gas code of 0 beside an electric code of
// 1 or more names a building without fuel, a choice of its own).
void tellReplacedCodes(RunState& g, Codes held, const std::optional<Codes>& earlier, const Zones& before) {
    const int s = g.idnum1;
    const float electric = g.Strategy(row::ElectricRate, s);
    const float gas = g.Strategy(row::FuelRate, s);
    const bool electricTyped =
        held.electric > 0.0f && held.electric != electric && (!earlier || held.electric != earlier->electric);
    const bool gasTyped = (held.gas > 0.0f || (held.gas == 0.0f && held.electric >= 1.0f)) && held.gas != gas &&
                          (!earlier || held.gas != earlier->gas);
    if (!electricTyped && !gasTyped) return;
    const auto text = [](float v) { return fortran::fewestDigits(v); };
    std::string what;
    if (electricTyped)
        what = "the electric rate code, design row 1, at " + text(held.electric) + " was replaced by " + text(electric);
    if (gasTyped)
        what += std::string(what.empty() ? "" : " and ") + "the gas rate code, design row 3, at " + text(held.gas) +
                " was replaced by " + text(gas);
    std::string why;
    if (s <= 2)
        why =
            "schemes 1 and 2 take their rate codes from their location on every run; to price another code, copy "
            "the scheme into one of schemes 3-9 and type it there";
    else if (held.electric <= 0.0f)
        why =
            "design row 1, the electric rate code, is 0, so the run looked the rate codes of its location up "
            "afresh" +
            keepingAdvice(g, held, electricTyped, gasTyped, before);
    else
        why = "a scheme 3-9 that moves takes the rate codes of its new location" +
              keepingAdvice(g, held, electricTyped, gasTyped, before);
    what += std::string(", the code") + (electricTyped && gasTyped ? "s" : "") + " of its location: " + why;
    // Said at the run's end, if the scheme is stored with the codes that
    // replaced the typed ones (AAAMAIN); a later loading of the same scheme
    // in the run judges afresh.
    auto& pending = g.saved.replacedCodes;
    std::erase_if(pending, [s](const Saved::ReplacedCodes& r) { return r.scheme == s; });
    pending.push_back({s, electricTyped, gasTyped, electric, gas, what, 0});
}

}  // namespace

void FINDTMY_RATES(RunState& g, bool heldInsideCalifornia) {
    // A scheme number that names no column of the design record has no rates to set.
    if (isSingleScheme(g)) {
        const int zone = (g.ceczone >= 1 && g.ceczone <= 16) ? g.ceczone : 0;
        Rates r{g, g.Strategy(row::ElectricRate, g.idnum1), g.Strategy(row::FuelRate, g.idnum1),
                bool(g.nflag(flag::InsideCalifornia)), zone};
        const Codes held{r.s1, r.s3};
        const Zones before = zonesOf(g);
        derive(r);
        // Schemes 3-9 take codes only where the place sets them; a
        // combination's are its tariff member's, taken after the weather.
        if (g.idnum1 <= 2 || (r.placed && !isCombinationScheme(g)))
            tellReplacedCodes(g, held,
                              codesOfEarlierPlace(g, heldInsideCalifornia, held.electric, held.gas, {r.s1, r.s3}),
                              before);
        DBG_FLOAT(g, "FINDTMY electric rate code", r.s1);
        DBG_FLOAT(g, "FINDTMY gas rate code", r.s3);
        DBG_INT(g, "FINDTMY ErateZone", g.ErateZone);
        DBG_INT(g, "FINDTMY GrateZone", g.GrateZone);
        DBG_FLOAT(g, "FINDTMY FuelType", g.FuelType);
    }
    g.itemy = 42;
}

}  // namespace znk
