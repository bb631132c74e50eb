// Revised tariffs and the unformatted form. The unformatted results file
// holds the hourly loads only: the prices of a revised tariff that live in
// the other forms' results files (the tiered rates, baselines, adders and
// seasons, the whole gas tariff) the form cannot keep. Peers read that file as
// the hourly table alone, so nothing is added to it; a scheme whose tariff
// the form cannot keep is refused, on the way in and on the way out, before
// anything is written. The scheme input file it keeps whole, and with it
// the time-of-use tariff in use, which a small building's revised electric
// tariff in a time-of-use zone bills by alone. Nor does the form keep the
// place a scheme's results hold, but as row 4 and the input file's record of
// the weather its last run took: a scheme staying at another zip code or
// zone than row 4 names is refused on the way out as well, and on the way in
// one whose row 4 gives other weather than its last run took, unflagged.
#include <algorithm>
#include <cstdio>
#include <string>

#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "state/BuiltinGasTariff.hpp"
#include "state/Names.hpp"
#include "state/TariffKinds.hpp"

namespace znk {
namespace {

// A revised electric tariff of a small building billed in a time-of-use
// zone prices every month by the time-of-use record of its input file (its
// meter charge, rates and period hours, its winter months standing for the
// tiered seasons); the zone itself the place or the design gives in every
// form. Any other revised electric tariff prices by results-file lines, as
// the residential edition's do in every zone (its seasons are those lines).
bool revisedElectricKept(const RunState& g) {
    return isSmallBuilding(g) && tariff::electricZoneInForce(g.ErateZone) >= tariff::kFirstTimeOfUseZone;
}

// The revised tariffs the scheme holds that the unformatted form cannot
// keep, in words ("" for none). The zone that decides whether a revised
// electric tariff is kept is settled only when the scheme is loaded: until
// then (`zoneSettled` false) only what no zone keeps is named. A move would
// replace them, but only once its new place has weather: a flag the form
// cannot back with prices is refused whatever the run would go on to do.
std::string revisedTariffs(const RunState& g, bool zoneSettled) {
    const bool electric = g.nflag(flag::AdvancedElectricRates) &&
                          !(isSmallBuilding(g) && (!zoneSettled || revisedElectricKept(g)));
    const bool gas = g.nflag(flag::AdvancedFuelRates);
    if (electric && gas) return "revised electric and gas tariffs (flags 82 and 83)";
    if (electric) return "a revised electric tariff (flag 82)";
    if (gas) return "a revised gas tariff (flag 83)";
    return {};
}

std::string resultsFile(int scheme, int form) {
    return std::string(schemeBaseName(scheme)) + std::string(schemeResultsSuffix(form));
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

bool ownScheme(const RunState& g) { return g.idnum1 >= 1 && g.idnum1 <= 9; }

// The row 4 the scheme's next run takes: scheme 2 takes scheme 1's.
float locationTaken(const RunState& g) { return g.Strategy(row::Location, g.idnum1 == 2 ? 1 : g.idnum1); }

// A zip code (with the city its first decimal chooses) or a climate zone, as
// row 4 holds it.
std::string placeInWords(float location) {
    const int n = int(location);
    if (location >= 1.0f && location <= 19.9f) return "climate zone " + std::to_string(n);
    const int city = std::clamp(int((location - float(n) + 0.02f) * 10.0f), 0, 9);
    return "zip code " + std::to_string(n) + (city ? "." + std::to_string(city) : "");
}

// A gas rate code of 0 names no tariff of its own: the fuel is priced at
// what the scheme holds, which the unformatted form does not keep, so the
// next run would price it otherwise. In the residential edition that is the
// gas tariff held (the next run starts from the built-in one: alike only
// when it is that one); in the small-building edition, which loads the
// tariff of the gas rate zone afresh, the fuel held.
std::string heldFuelPrice(const RunState& g) {
    if (g.nflag(flag::AdvancedFuelRates) || g.Strategy(row::FuelRate, g.idnum1) != 0.0f) return {};
    const float ft = g.FuelType;
    const std::string zone = "gas rate zone " + std::to_string(g.GrateZone);
    if (isSmallBuilding(g)) {
        // The next run reads a code 0 beside an electric rate code as no fuel;
        // beside an electric code of 0 (a default project's) as gas, whose
        // zone the place gives as the run that placed the scheme did.
        if (ft == 4 || g.Strategy(row::ElectricRate, g.idnum1) < 1.0f) return {};
        return "as the scheme holds it (fuel type " + number(ft) + ", " + zone +
               "), and the next run would take the scheme as burning no fuel";
    }
    if (ft == 2 || ft == 3 || ft == 4 || holdsBuiltinGas(g)) return {};
    return "at the gas tariff the scheme holds (of " + std::to_string(g.GasYear) + ", " + zone +
           "), and the next run would price the gas at the built-in tariff of " +
           std::to_string(BLK33{}.GasYear) + " instead";
}

// A residential scheme keeps the fuel it holds (propane, oil or none, as a
// run that took it from the gas rate code gave it) beside a gas rate code
// above 0, which a scheme 3-9 (any scheme whose electric rate code looks
// the place up and finds none) does not derive again. The unformatted form
// keeps no fuel: its next run would take natural gas instead, billed by the
// code. "" when the next run takes the same fuel. A run that failed stores
// the design and flags as it found them: its next run takes the fuel as this
// one did.
std::string heldFuelNotKept(const RunState& g) {
    if (g.outcome.errorEnd) return {};
    if (isSmallBuilding(g) || g.Strategy(row::CombinationMarker, g.idnum1) >= 2.0f) return {};
    const float ft = g.FuelType, gas = g.Strategy(row::FuelRate, g.idnum1);
    if (tariff::fuelIsGas(ft) || !(gas > 0.0f)) return {};
    if (g.idnum1 <= 2 && g.Strategy(row::ElectricRate, g.idnum1) >= 1.0f) return {};
    const char* fuel = ft == 2 ? "propane" : ft == 3 ? "oil" : "no fuel";
    return std::string("burns ") + fuel + " (fuel type " + number(ft) + ") beside gas rate code " +
           number(gas) + " (design row 3), as it holds it from an earlier run, and the next run would take it as "
           "burning natural gas" +
           (tariff::residentialGasCodeWithoutTariff(gas) ? ", which that code prices by no tariff"
                                                         : ", billed by that code");
}

// The electric rate zone the next run reads back in the unformatted form,
// for a row 4 that names no place (0, or between -1 and 1): there is no zip
// code to look a zone up by and no results file that holds one, so the run
// starts from the zone reading the summary gives (the small-building
// edition's scheme 1: its default utility's, 32; otherwise the built-in
// location's) and moves only by what the design decodes: a small-building
// rate code of 11-17 of schemes 3-9 (of any scheme whose basic rates both
// changed), or the default tariff outside California. 0 when that is not
// known; a row 4 naming a place is looked up alike in every form, and a
// row 4 of -1 or below is an EPW site, which takes the built-in location's
// zones in every form.
int unformattedElectricZone(const RunState& g) {
    const float location = locationTaken(g);
    if (location <= -1.0f || location >= 1.0f) return 0;
    if (!isSmallBuilding(g)) return BLK33{}.ErateZone;
    if (!g.nflag(flag::InsideCalifornia)) return 0;
    const int id = g.idnum1;
    const bool decodes = id >= 3 || (g.nflag(flag::ElectricRatesChanged) && g.nflag(flag::FuelRatesChanged) &&
                                     !g.nflag(flag::AdvancedFuelRates));
    const float s1 = g.Strategy(row::ElectricRate, id);
    if (decodes) {
        if (s1 == 11.0f) return 32;
        if (s1 == 12.0f) return 33;
        if (s1 == 13.0f) return 34;
        if (s1 == 14.0f) return 35;
        if (s1 >= 15.0f && s1 < 17.0f) return 36;
        if (s1 >= 17.0f && s1 < 18.0f) return 38;
    }
    return id == 1 ? 32 : BLK33{}.ErateZone;
}

// A row 4 that names no place runs on the climate zone the scheme holds and
// prices the electricity (and counts its emissions) at the rate zone it
// holds, neither of which the unformatted form keeps: "" when the next run in
// that form takes the same ones, else what it would take instead.
std::string heldPlace(const RunState& g) {
    const int next = unformattedElectricZone(g);
    if (next == 0) return {};
    const int nextClimate = BLK33{}.ceczone;
    const int held = tariff::electricZoneInForce(g.ErateZone);
    const bool otherZone = (!g.nflag(flag::AdvancedElectricRates) || revisedElectricKept(g)) &&
                           tariff::electricZoneInForce(next) != held;
    if (!otherZone && g.ceczone == nextClimate) return {};
    return "runs on climate zone " + std::to_string(g.ceczone) + " and prices its electricity at electric rate zone " +
           std::to_string(held) + ", as the scheme holds them, and the next run would take climate zone " +
           std::to_string(nextClimate) + " and electric rate zone " +
           std::to_string(otherZone ? tariff::electricZoneInForce(next) : held) + " instead";
}

// A scheme of 3-9 whose row 4 names another zip code or zone than the
// place it ran at, which it did not move to for want of the location-changed
// flag, stays at the place its results hold. The unformatted form keeps a
// zip code or zone in row 4 alone: its next run would look up the place row
// 4 names and run there. "" when the scheme did not stay so, or stayed at an
// EPW site, which the form keeps (its input file records the site its last
// run took, line 1510 naming the file).
std::string placeNotKept(const RunState& g) {
    const Saved::KeptLocation& k = g.saved.keptLocation;
    if (k.scheme != g.idnum1 || !k.otherInRowFour || isWeatherFileSite(k.zipcode)) return {};
    if (int(k.zipcode) == 0) return "climate zone " + std::to_string(g.ceczone) + ", with no zip code,";
    return placeInWords(k.zipcode);
}

}  // namespace

namespace {

void refuseRead(RunState& g, const std::string& path, bool zoneSettled) {
    if (g.readmode != 1 || !ownScheme(g)) return;
    const std::string tariffs = revisedTariffs(g, zoneSettled);
    if (tariffs.empty()) return;
    throw ProjectRefused(path, "scheme " + std::to_string(g.idnum1) + " holds " + tariffs + " (" + path +
                                   "), whose prices the unformatted form does not keep (its results file " +
                                   resultsFile(g.idnum1, 1) + " holds the hourly loads only, not the tariff's "
                                   "prices and rate zone), so the run would bill prices nobody entered: read the "
                                   "scheme in the form its tariff was entered in (-rf or -rb)");
}

}  // namespace

void refuseReadingUnformattedTariff(RunState& g, const std::string& path) { refuseRead(g, path, false); }

void refuseUnformattedTariffOfZone(RunState& g) {
    if (g.readmode != 1 || !ownScheme(g)) return;
    const std::string path =
        DIR_PATH(g, 2, std::string(schemeBaseName(g.idnum1)) + std::string(schemeInputSuffix(g.readmode)));
    refuseRead(g, path, true);
    // What the form keeps is judged as the other forms judge it on reading
    // their results: a revised time-of-use tariff whose prices are all 0.
    // A move replaces it.
    if (g.nflag(flag::AdvancedElectricRates) && !g.nflag(flag::LocationChanged) && revisedElectricKept(g))
        refuseResultsTariff(g, path, g.idnum1);
}

void refuseStoringUnformattedTariff(RunState& g, const std::string& path) {
    if (g.writemode != 1 || !ownScheme(g)) return;
    if (const std::string held = heldFuelPrice(g); !held.empty()) {
        throw ProjectRefused(path, "scheme " + std::to_string(g.idnum1) +
                                       " has gas rate code 0 (design row 3), which names no gas tariff, so its fuel "
                                       "is priced " + held + ": the unformatted form (-wu) cannot keep what the "
                                       "code prices at (its results file " + resultsFile(g.idnum1, 1) +
                                       " holds the hourly loads only); write the scheme in the formatted or binary "
                                       "form (-wf or -wb), or give design row 3 a gas rate code (" + path + ")");
    }
    if (const std::string held = heldFuelNotKept(g); !held.empty()) {
        throw ProjectRefused(path, "scheme " + std::to_string(g.idnum1) + " " + held + ": the unformatted form "
                                       "(-wu) keeps no fuel (its results file " + resultsFile(g.idnum1, 1) +
                                       " holds the hourly loads only); write the scheme in the formatted or binary "
                                       "form (-wf or -wb), which keep it (" + path + ")");
    }
    if (const std::string held = heldPlace(g); !held.empty()) {
        const int id = g.idnum1;
        const std::string location =
            id == 2 ? "takes scheme 1's location, row 4 of scheme 1's design record, at "
                    : "the location, row 4 of the design record, at ";
        throw ProjectRefused(path, "scheme " + std::to_string(id) + " has electric rate code " +
                                       number(g.Strategy(row::ElectricRate, id)) + " (design row 1) and " + location +
                                       number(locationTaken(g)) + ", which names no place, so it " + held +
                                       ": the unformatted form (-wu) cannot keep the place the scheme held (its "
                                       "results file " + resultsFile(id, 1) + " holds the hourly loads only); write "
                                       "the scheme in the formatted or binary form (-wf or -wb), or give " +
                                       (id == 2 ? "scheme 1's row 4" : "row 4") + " a zip code or climate zone (" +
                                       path + ")");
    }
    if (const std::string held = placeNotKept(g); !held.empty()) {
        const int id = g.idnum1;
        const float location = g.Strategy(row::Location, id);
        // Row 4 cannot name a place without its zip code.
        const std::string back =
            int(g.saved.keptLocation.zipcode) == 0 ? "" : ", put row 4 back at " + held;
        throw ProjectRefused(path, "scheme " + std::to_string(id) + " stays at " + held + " where its results "
                                       "place it, since its location, row 4 of the design record, names " +
                                       placeInWords(location) + " and its location-changed flag (nflag 81, line "
                                       "1460 of scheme" + std::to_string(id) + "f.dat) is off: the unformatted form "
                                       "(-wu) keeps a zip code or climate zone in row 4 alone (its results file " +
                                       resultsFile(id, 1) + " holds the hourly loads only), so its next run would "
                                       "run at " + placeInWords(location) + " instead; set the flag to move the "
                                       "scheme there" + back + ", or write the scheme in the formatted or binary "
                                       "form (-wf or -wb) (" + path + ")");
    }
    const std::string tariffs = revisedTariffs(g, true);
    if (tariffs.empty()) return;
    // Refused as the user's entry, not as a derived value: the advice is
    // another form, not another design.
    throw ProjectRefused(path, "scheme " + std::to_string(g.idnum1) + " holds " + tariffs +
                                   ", which the unformatted form (-wu) cannot keep: its results file " +
                                   resultsFile(g.idnum1, 1) + " holds the hourly loads only, not the tariff's "
                                   "prices and rate zone; write the scheme in the formatted or binary form (-wf or "
                                   "-wb), which keep it (" + path + ")");
}

void refuseUnformattedUntoldPlace(RunState& g, int ranZone) {
    const int id = g.idnum1;
    const std::string input = std::string(schemeBaseName(id)) + std::string(schemeInputSuffix(1));
    const std::string path = DIR_PATH(g, 2, input);
    const float location = g.Strategy(row::Location, id);
    const bool zone = location >= 1.0f && location <= 19.9f;
    const std::string named = placeInWords(location);
    const std::string rowFour = zone ? named : named + " (climate zone " + std::to_string(g.ceczone) + ")";
    const Saved::WeatherAsStored& w = g.saved.weatherAsStored;
    const std::string kept = "design temperatures of " + number(w.desmin) + " F and " + number(w.desmax) + " F";
    const std::string ran = ranZone > 0 ? kept + ", those of climate zone " + std::to_string(ranZone) + "'s weather"
                                        : kept + ", which no climate-zone weather file of the weather directory gives";
    const std::string back = ranZone > 0 ? " (in climate zone " + std::to_string(ranZone) + ")" : "";
    throw ProjectRefused(path, "scheme " + std::to_string(id) + "'s location, row 4 of the design record, names " +
                                   rowFour + ", whose weather is not the weather its last run took: its input file " +
                                   input + " keeps " + ran + ", where climate zone " + std::to_string(g.ceczone) +
                                   "'s gives " + number(g.desmin) + " F and " + number(g.desmax) + " F; the "
                                   "unformatted form (-ru) keeps the place a scheme ran at only as row 4 (its "
                                   "results file " + resultsFile(id, 1) + " holds the hourly loads only), and the "
                                   "location-changed flag (nflag 81, line 1460 of scheme" + std::to_string(id) +
                                   "f.dat) is off, so the run cannot tell where the scheme stays: set the flag to "
                                   "move the scheme to " + named + ", put row 4 back at the zip code or zone it ran "
                                   "at" + back + ", or read the project in the formatted or binary form (-rf or -rb), "
                                   "whose results hold the place it ran at (" + path + ")");
}

void refuseUnformattedUntoldZone(RunState& g, int ranZone, bool atSite, bool unpriced) {
    const int id = g.idnum1;
    // Scheme 2 takes scheme 1's row 4.
    const int owner = id == 2 ? 1 : id;
    const std::string input = std::string(schemeBaseName(id)) + std::string(schemeInputSuffix(1));
    const std::string path = DIR_PATH(g, 2, input);
    const float location = g.Strategy(row::Location, owner);
    const std::string rowFour =
        id == 2 ? "scheme 2 takes scheme 1's location, row 4 of scheme 1's design record, at " + number(location)
                : "scheme " + std::to_string(id) + "'s location, row 4 of the design record, is " + number(location);
    const Saved::WeatherAsStored& w = g.saved.weatherAsStored;
    const std::string kept = "design temperatures of " + number(w.desmin) + " F and " + number(w.desmax) + " F";
    std::string ran = "its input file " + input + " ";
    if (atSite) ran += "records that its last run took an EPW file's site, whose " + kept + " match climate zone " +
                       std::to_string(ranZone);
    else if (ranZone > 0) ran += "keeps " + kept + ", those of climate zone " + std::to_string(ranZone) + "'s weather";
    else ran += "keeps " + kept + ", which no climate-zone weather file of the weather directory gives";
    const std::string wrong =
        unpriced ? "so the run would take climate zone " + std::to_string(g.ceczone) + ", as " + ran +
                       ", but would price the electricity at electric rate zone " + std::to_string(g.ErateZone) +
                       ", the residential edition's built-in one, which is no time-of-use zone of a small building's "
                       "place (32-38)"
                 : "so the run would take climate zone " + std::to_string(g.ceczone) + ", whose weather gives " +
                       number(g.desmin) + " F and " + number(g.desmax) + " F, where " + ran;
    const std::string whose = id == 2 ? "scheme 1's row 4" : "row 4";
    std::string advice = "give " + whose + " the zip code or climate zone to run at";
    if (atSite) advice += " (or -1 for the EPW site line 1510 of " + std::string(schemeBaseName(owner)) + "f.dat names)";
    else if (ranZone > 0) advice += " (the scheme ran in climate zone " + std::to_string(ranZone) + ")";
    throw ProjectRefused(path, rowFour + ", which names no zip code or climate zone: such a row 4 keeps the climate "
                                   "zone and rate zones the scheme ran at, which the unformatted form (-ru) does not "
                                   "keep (its results file " + resultsFile(id, 1) + " holds the hourly loads only), " +
                                   wrong + "; " + advice + ", or read the project in the formatted or binary form "
                                   "(-rf or -rb), whose results hold the place it ran at (" + path + ")");
}

}  // namespace znk
