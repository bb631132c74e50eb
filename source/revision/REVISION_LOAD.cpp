// Task 400 of REVISION: read the design record of every scheme and settle
// the location and the weather file of the run.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/TextFile.hpp"
#include "revision/CodeTables.hpp"
#include "revision/REVISION.hpp"
#include "revision/RevisionTasks.hpp"
#include "revision/TariffsInWords.hpp"
#include "simulation/FINDTMY.hpp"
#include "state/Names.hpp"

namespace znk::rev {

using fortran::INT;

namespace {

// The city a zip code's first decimal chooses, as the look-up reads it.
int cityOf(float location) {
    const float whole = float(INT(location));
    return std::clamp(INT((location - whole + 0.02f) * 10.0f), 0, 9);
}

// Whether two values of design row 4 name the same place: the same zip code
// and city, climate zone or weather-file site. A climate-zone number carries
// no city.
bool samePlace(float a, float b) {
    if (INT(a) != INT(b)) return false;
    return INT(a) <= 99 || cityOf(a) == cityOf(b);
}

std::string_view trimmedText(std::string_view s) {
    const std::size_t from = s.find_first_not_of(" \t");
    if (from == std::string_view::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(v));
    return text;
}

// A location in the words of the console.
std::string placeOf(float location) {
    const int n = INT(location);
    if (n >= 1 && location <= 19.9f) return "climate zone " + std::to_string(n);
    if (n > 99) {
        const int city = cityOf(location);
        return "zip code " + std::to_string(n) + (city ? "." + std::to_string(city) : "");
    }
    if (n < 0) return "the site of its EPW weather file";
    return "no location (" + number(location) + ")";
}

// A zip table that could not be read leaves the location unsettled; the
// weather of the location the project held is not taken in its place.
bool locationUnsettled(const RunState& g) {
    return FAILURE_CAUSE_OF(g, flag::ClimateRanOk);
}

// A row 4 of 0, or one between -1 and 1 (which is what the formatted form
// reads from a zip code written without its decimal point), names nothing to
// look up: the run keeps the zone the scheme held, and says so. No place
// sets the rate codes either: the bill takes those the design holds once the
// weather's set-up has settled them (a row 4 of exactly 0 leaves them as they
// are, and a gas rate code of 0 names no tariff), which need not be the
// zone's own. So the line names them too.
// Scheme 2 takes scheme 1's row 4, whatever its own holds.
std::string locationNamed(int col) {
    return col == 2 ? "the location scheme 2 takes, row 4 of scheme 1's design record, is "
                    : "the location, row 4 of the design record, is ";
}

void tellNoLocation(RunState& g, float location, int col) {
    std::string what = locationNamed(col) + number(location) +
                       ", which names no zip code or climate zone";
    // Only a number written without its point was given implied decimals;
    // one written with it is the value the user meant.
    if (location != 0.0f && strategyRowWithoutPoint(g, col == 2 ? 1 : col, row::Location))
        what += " (the formatted form reads a number written without a decimal point with implied decimals)";
    // The unformatted form keeps no zone to keep: its run takes the kernel's
    // own, and goes on only where that is the zone of the weather the scheme
    // last ran on, or no run has taken any (FINDTMY refuses the rest).
    if (resultsHoldLocation(g)) {
        what += ": the run keeps climate zone " + std::to_string(g.ceczone) + ", the zone the scheme held";
    } else {
        const Saved::WeatherAsStored& w = g.saved.weatherAsStored;
        const bool unplaced = w.desmin == BLK7{}.desmin && w.desmax == BLK7{}.desmax;
        what += ": the unformatted form (-ru) keeps no climate zone, so the run takes climate zone " +
                std::to_string(g.ceczone) + ", the kernel's own, " +
                (unplaced ? std::string("as its input file keeps the kernel's own design temperatures, which no "
                                        "run has replaced")
                          : std::string("which the design temperatures kept in its input file match"));
    }
    // Without its weather the run prices nothing.
    if (!locationUnsettled(g) && g.nflag(flag::ClimateRanOk))
        what += ", and prices with the rate codes its design holds: " + tariffsInWords(g, col);
    RUN_ERROR(g, what);
}

// Which tariffs an EPW site takes, whatever place the scheme ran at before,
// and how a user prices it with others.
std::string epwTariffsTold(const RunState& g, int col) {
    const std::string file = "lines 1461 and 1462 of scheme" + std::to_string(col) + "f.dat";
    const std::string others = ": to price with other tariffs, enter them as revised tariffs (flags 82 and 83, " + file +
                               ") or run the scheme at a zip code";
    if (isSmallBuilding(g))
        return "; an EPW site has no zip code, so it takes the tariffs of its climate zone's utility" + others;
    return "; an EPW site has no zip code, so it takes the rate zones of the built-in location, electric 10 and gas "
           "1, wherever the scheme ran before" +
           others;
}

// An EPW file has no zip code: the climate zone is the one its design
// temperatures match (those of the whole file, in a twelve-day run too), and the rate codes
// come from that zone or the design. The reports name them; a user running a
// file is told them once here, the file and its site as the reports write
// them, the tariffs in the words of a location that names nothing.
void tellWeatherFileSite(RunState& g, float location, int col) {
    const std::string_view file = g.ClimateFileName.view();
    const std::string_view site = g.SiteName.view();
    // A row 4 naming a zip code or zone the run does not move to (the
    // location-changed flag off) leaves the scheme at the EPW site its last
    // run took (as its results hold it, or in the unformatted form its input
    // file): the line says the run keeps that site, not that row 4 names it,
    // and why, in place of a line of its own on the kept location.
    std::string kept;
    if (INT(location) >= 0)
        kept = ", but its location-changed flag (nflag 81, " + schemeInputFlagAt(g, col, flag::LocationChanged) +
               ") is off, so the run keeps the site " +
               (resultsHoldLocation(g) ? "its results hold" : "its last run took") +
               " (set the flag to move the scheme to " + placeOf(location) + ")";
    std::string what = locationNamed(col) + number(location) + kept +
                       ", the EPW weather file " + TEXT_SHOWN(trimmedText(file.substr(0, file.find('\0'))));
    if (const std::string place = TEXT_SHOWN(trimmedText(site.substr(0, site.find(',')))); !place.empty())
        what += " (" + place + ")";
    const std::string zone = "climate zone " + std::to_string(g.ceczone);
    what += ": the run matched the file to " + zone + " by its design temperatures";
    what += ", and prices with the rate codes its design holds: " + tariffsInWords(g, col) + epwTariffsTold(g, col);
    DBG_PRINT(g, what);
    g.os.consoleLine("ZNK: scheme " + std::to_string(g.idnum1) + ": " + what);
}

// Schemes 3-9 move only when the front end says so (the location-changed
// flag): a row 4 edited by hand is not looked up, and the run goes on at the
// place its results hold. Said, so the user learns why the zone stayed.
void tellLocationKept(RunState& g, float location, float heldAt, int col) {
    // The unformatted form's results hold no place: its input file records
    // the site its last run took.
    const bool results = resultsHoldLocation(g);
    const std::string held = results ? "the results hold " + placeOf(heldAt)
                                     : "its last run took " + placeOf(heldAt) + " (as its input file records)";
    RUN_ERROR(g, "the location, row 4 of the design record, names " + placeOf(location) + ", but " + held +
                     " and the location-changed flag (nflag 81, " + schemeInputFlagAt(g, col, flag::LocationChanged) +
                     ") is off: the run keeps " + (results ? "the location of its results" : "that location") +
                     ", climate zone " + std::to_string(g.ceczone) + "; set the flag to move the scheme");
}

// Where the scheme last ran, to judge a move by. The formatted and binary
// forms' results bring that place whole. The unformatted form's bring none:
// its input file records whether that run took an EPW file's site, which any
// row 4 of -1 or below names again, or a zone's weather at a zip code or
// zone, which the form keeps in row 4 alone (the place row 4 names, unless
// row 4 now names an EPW site: the scheme then left a place the form does
// not name). A combination keeps no place of its own.
struct HeldPlace {
    bool known = false;    // a place to judge a move by
    float zipcode = 0;     // that place, as row 4 names it
    bool unnamed = false;  // a zone's weather at a zip code or zone row 4 no longer names
    bool movedTo(float location) const {
        if (!known || INT(location) == 0) return false;
        return unnamed || !samePlace(location, zipcode);
    }
};

HeldPlace heldPlace(const RunState& g, float location, float brought, bool combination) {
    if (resultsHoldLocation(g)) return {true, brought, false};
    if (combination) return {};
    switch (storedWeather(g)) {
    case StoredWeather::WeatherFile: return {true, isWeatherFileSite(location) ? location : -1.0f, false};
    case StoredWeather::ZoneWeather:
        if (isWeatherFileSite(location)) return {true, 0.0f, true};
        return {true, location, false};
    case StoredWeather::NotKept: break;
    }
    return {};
}

// Revised tariffs belong to the place they were revised for: a scheme that
// has moved, and whose new place has its weather, is priced with the built-in
// tariffs of that place. Dropped here, as soon as the move is taken, rather
// than only by the cost run: a generation run stores the scheme (and with it
// clears the location-changed flag) before it prices it, and the generator
// itself reads the fuel flag. A run that cannot take the new place keeps them.
//
// The user entered them, so the console says what was replaced, why, and
// what to do, once.
void dropRevisedTariffsOnMove(RunState& g, int col, bool rateCodeUnset) {
    if (!g.nflag(flag::LocationChanged) || !g.nflag(flag::ClimateRanOk)) return;
    const bool electric = g.nflag(flag::AdvancedElectricRates), gas = g.nflag(flag::AdvancedFuelRates);
    if (electric || gas) {
        DBG_PRINT(g, "REVISION load: the location changed, the revised tariffs give way to the built-in ones");
        const std::string input = "scheme" + std::to_string(col) + "f.dat";
        std::string what = electric && gas ? "the revised electric and gas tariffs (flags 82 and 83, lines 1461 and "
                                             "1462 of " + input + ") were"
                           : electric      ? "the revised electric tariff (flag 82, line 1461 of " + input + ") was"
                                           : "the revised gas tariff (flag 83, line 1462 of " + input + ") was";
        what += " replaced by the built-in tariffs of the location: ";
        if (col == 2)
            what += "scheme 2 takes scheme 1's location, looked up again in every run; enter revised tariffs in a "
                    "scheme 3-9";
        else if (rateCodeUnset)
            what += "design row 1, the electric rate code, is 0, so the run looked the location and its tariffs up "
                    "afresh; run the scheme once (it then holds its rate code), then enter the revised tariffs again";
        else
            what += "the location changed (the location-changed flag, line 1460, in scheme 1 a new row 4, or a "
                    "new EPW site); enter the revised tariffs again for the new place";
        RUN_ERROR(g, what);
    }
    g.nflag(flag::AdvancedElectricRates) = false;
    g.nflag(flag::AdvancedFuelRates) = false;
}

// A combination is billed by one rule that depends on its members alone: as
// its tariff member's own run bills, by that member's rate zones and rate
// codes (design rows 1 and 3, which the slot takes) and, where the member
// holds revised tariffs (flags 82 and 83), by those, whose prices its results
// file brought in last. Its emissions are counted by the member's rows. The
// slot's own rows, flags and place (what it held when it was copied from a
// member) price nothing.
void takeTariffMember(RunState& g, int col) {
    const Saved::CombinationTariff& t = g.saved.combinationTariff;
    if (t.member < 1 || t.member > 9) return;
    g.zipcode = t.zipcode;
    g.ceczone = t.ceczone;
    g.ErateZone = t.electricZone;
    g.GrateZone = t.gasZone;
    g.FuelType = t.fuelType;
    g.Strategy(row::ElectricRate, col) = g.Strategy(row::ElectricRate, t.member);
    g.Strategy(row::FuelRate, col) = g.Strategy(row::FuelRate, t.member);
    g.nflag(flag::AdvancedElectricRates) = t.revisedElectric;
    g.nflag(flag::AdvancedFuelRates) = t.revisedFuel;
    if (t.electricityRow != 0 && t.fuelRow != 0) {
        g.nROWe = t.electricityRow;
        g.nROWf = t.fuelRow;
    }
    g.nflag(flag::PollutionRevised) = t.pollutionRevised;
    for (int k = 1; k <= 7; ++k) {
        g.Pollute(k, 1) = t.pollution[std::size_t(k - 1)];
        g.Pollute(k, 2) = t.pollution[std::size_t(k + 6)];
    }
    DBG_INT(g, "REVISION load: the combination is billed with the tariff of member", t.member);
    // The revised prices were typed into the member's files; the user is
    // told once that they price the combination as well.
    if (t.revisedElectric || t.revisedFuel) {
        const std::string m = std::to_string(t.member), input = "scheme" + m + "f.dat";
        const std::string which = t.revisedElectric && t.revisedFuel
                                      ? "revised electric and gas tariffs (flags 82 and 83, lines 1461 and 1462 of " +
                                            input + ")"
                                  : t.revisedElectric ? "revised electric tariff (flag 82, line 1461 of " + input + ")"
                                                      : "revised gas tariff (flag 83, line 1462 of " + input + ")";
        RUN_ERROR(g, "scheme " + std::to_string(col) + ", a combination, is billed by the tariff of its tariff "
                     "member, scheme " + m + " (its highest-numbered member), as scheme " + m +
                     "'s own runs are billed: electric rate zone " + std::to_string(t.electricZone) +
                     ", gas rate zone " + std::to_string(t.gasZone) + ", with scheme " + m + "'s " + which);
    }
}

}  // namespace

void LoadStrategyFromDisk(RunState& g) {
    DBG_PRINT(g, "REVISION Task 400: Load Disk to Strategy 4013");
    AADISK(g, -5);
    const int col = g.idnum1;
    // A rate code of 0 has the location and its tariffs looked up afresh.
    const bool rateCodeUnset = isSingleScheme(g) && g.Strategy(row::ElectricRate, col) <= 0.0f;
    refuseCodesOutsideTheirTables(g, col);
    refuseDesignRowsOutOfBounds(g, col);
    refuseMemberlessCombination(g);
    // The results file brought its location with it (in every form but the
    // unformatted one); the design record may name another.
    const float brought = g.zipcode;
    g.saved.heldZone = g.ceczone;

    if (!isSmallBuilding(g)) {
        const float type = g.Strategy(row::ResidentialType, col);
        g.ntype = 19;
        if (type == 2.0f) g.ntype = 18;
        if (type == 3.0f) g.ntype = 16;
        if (type == 4.0f) g.ntype = 17;
        if (type > 4.0f) DBG_FLOAT(g, "ERROR strategy(7,-)", type);
    }

    float location = g.Strategy(row::Location, col);
    if (location >= 1.0f && location <= 19.9f) {
        // A climate zone given in place of a zip code.
        location = float(INT(location));
        g.Strategy(row::Location, col) = location;
    }
    if (col == 2) location = g.Strategy(row::Location, 1);
    // A combination's weather is set up at its tariff member's place, whose
    // latitude, zone and site its reports then name: its own row 4 (copied
    // from whichever scheme the slot came from) chooses nothing, and a
    // combination has no location to move.
    const bool combination = isCombinationScheme(g);
    const Saved::CombinationTariff& member = g.saved.combinationTariff;
    if (combination && resultsHoldLocation(g) && member.member >= 1 && member.member <= 9) {
        location = member.zipcode;
        if (isWeatherFileSite(location)) g.ClimateFileName = member.climateFile;
        g.nflag(flag::LocationChanged) = false;
    }
    // Scheme 2 at scheme 1's EPW site runs on the file scheme 1 names, and
    // stores that name: its own line 1510 is that of wherever a copy made it.
    g.saved.weatherNamedBy = {};
    if (col == 2 && !combination && isWeatherFileSite(location)) {
        const SchemeOneWeatherFile one = schemeOneWeatherFile(g);
        g.ClimateFileName = one.name;
        g.saved.weatherNamedBy = {1, one.form};
    }

    // Scheme 1 is looked up in every run (AADISK_ZIPCODE); when the place it
    // names is not the one its results hold, the location really changed,
    // and the cost run reloads the built-in tariffs for it as for a move the
    // front end made.
    const HeldPlace place = heldPlace(g, location, brought, combination);
    const float held = place.zipcode;
    const bool moved = place.movedTo(location);
    // Schemes 3-9 move to a zip code or zone only when the front end asks
    // (the flag as the scheme input file holds it; an EPW site is chosen by
    // row 4 alone). Without that the run stays at the place its results hold,
    // and they hold it again afterwards, so every run answers alike whatever
    // run came before, and the results and reports name the place they were
    // computed for. The unformatted form keeps an EPW site so (its input
    // file records it); a zip code or zone it keeps in row 4 alone, so it
    // cannot stay at one row 4 no longer names, and is refused the write
    // (files/UnformattedTariff).
    // A combination keeps no place: its results are its members', and the
    // place the last member's results hold is that member's, wherever the
    // others ran. That place is looked up on every run, whatever the slot
    // held, so the first run opens the weather the next one does.
    // Its floor area is the one recorded with its members, as the results
    // reader took it: the record read back from disk holds the area of the
    // member it was copied from, which would let the first run pass where
    // the next (reading what the first stored) has none.
    if (combination) g.Strategy(row::FloorArea, col) = g.Sumary(sum::FloorArea, col);
    const bool kept = col >= 3 && !combination && moved && INT(location) > 0 && !g.saved.moveAsked;
    g.saved.keptLocation = {kept ? col : 0, held, kept};
    // A scheme that takes another place than its results hold has moved,
    // whichever way it got there (the flag, a new row 4 of scheme 1, an EPW
    // site chosen by row 4 alone): what the place decides (rate codes and
    // zones, emission rows, revised tariffs that belonged to the old place)
    // is derived again from the new one, as the flag has it derived.
    if (moved && !kept && (col == 1 || !combination)) g.nflag(flag::LocationChanged) = true;
    g.zipcode = kept ? held : location;

    const int n = INT(g.zipcode);
    if (n > 0) g.nflag(flag::ZipCodeGiven) = true;
    g.nflag(flag::ZoneWeatherFile) = n >= 0;  // false: an EPW weather file is named in the project
    // A location is looked up when it changed, and a zip code whenever the
    // results file brought no location: the zone and rates are then those of
    // the project's own zip code, not what the built-in defaults left.
    if (g.nflag(flag::ZipCodeGiven) && g.nflag(flag::ZoneWeatherFile) &&
        (g.nflag(flag::LocationChanged) || col == 1 || combination || (n > 0 && !resultsHoldLocation(g))))
        AADISK(g, -4);
    // An EPW site kept is said by the line that tells the site (below), or,
    // where the run could not set up its weather, here once that is known.
    const bool keptAtSite = kept && isWeatherFileSite(held);
    if (isSingleScheme(g) && kept && !keptAtSite) tellLocationKept(g, location, held, col);
    if (locationUnsettled(g) && resultsHoldLocation(g)) {
        // The run has no location to go on to: the project keeps the one its
        // results hold.
        g.saved.keptLocation = {col, held, false};
        g.zipcode = held;
        g.nflag(flag::ZoneWeatherFile) = INT(held) >= 0;
    }

    if (locationUnsettled(g)) {
        // No weather file was tried for this scheme: a file another scheme's
        // load could not read earlier in the run (one a library command left
        // unrun) is not this scheme's to name in its reports.
        DBG_PRINT(g, "REVISION load: no location, so no weather file for the run");
        g.saved.weatherUnread = false;
        g.saved.weatherUnreadFile.clear();
    } else {
        FINDTMY(g);
    }
    // The rate zone is settled: whether the unformatted form kept the
    // revised tariff the scheme marks depends on it.
    refuseUnformattedTariffOfZone(g);
    // After the weather's set-up, which settles the zone of an EPW site.
    storeCodeWindow(g, col, "REVISION load");
    dropRevisedTariffsOnMove(g, col, rateCodeUnset);
    // The weather file's choice settles the rate codes and zones.
    if (isSingleScheme(g) && !combination && n == 0) tellNoLocation(g, location, col);
    // A combination has no weather of its own to tell.
    if (isSingleScheme(g) && !combination && n < 0 && g.nflag(flag::ClimateRanOk) && !locationUnsettled(g))
        tellWeatherFileSite(g, location, col);
    else if (isSingleScheme(g) && keptAtSite) tellLocationKept(g, location, held, col);
    // Once the weather is set up, a combination holds the place of the member
    // read last, whose climate zone and rate zones it holds, so that what it
    // stores names one place whole; its own row 4 stays as entered.
    if (combination && resultsHoldLocation(g)) {
        g.saved.keptLocation = {col, held, false};
        g.zipcode = held;
        takeTariffMember(g, col);
    }
    defaultShades(g, col);
}

bool locationKept(const RunState& g, int col) { return col != 0 && g.saved.keptLocation.scheme == col; }

float runLocation(const RunState& g, int col) {
    return locationKept(g, col) ? g.saved.keptLocation.zipcode : g.Strategy(row::Location, col);
}

}  // namespace znk::rev

namespace znk {

void storeCodeWindow(RunState& g, int col, const char* who) {
    if (std::optional<int> z = rev::zoneIndex(g, who)) {
        g.Strategy(row::CodeWindowU, col) = g.CECresA(7, *z);
        g.Strategy(row::CodeWindowSHGC, col) = g.CECresA(11, *z);
    }
}

void defaultShades(RunState& g, int col) {
    if (g.Strategy(row::ShadesCode, col) <= 0.0f) g.Strategy(row::ShadesCode, col) = 1.0f;
}

void keepVentilationCode(RunState& g, int col) {
    g.Strategy(row::NaturalVentilation, col) = g.Strategy(row::NaturalVentilation, col) < 2.0f ? 1.0f : 2.0f;
}

}  // namespace znk
