// Weather file selection and site set-up. The file is opened on DISKFTMY and
// stays open for the simulation. Two formats: the climate-zone files
// zone<N>.txh (nflag(37) true; header of four lines, then a "<dat" line and
// fixed-column records, see WEATHERDAY.cpp) and EPW files named by the project.
// Header and record lines are read whole, whatever their length.
#include "simulation/FINDTMY.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/FFCDREAD.hpp"
#include "simulation/FINDTMY_Steps.hpp"
#include "simulation/WeatherCheck.hpp"
#include "simulation/WeatherFields.hpp"
#include "simulation/WeatherFile.hpp"
#include "simulation/WeatherGaps.hpp"
#include "state/Names.hpp"
#include "state/TariffKinds.hpp"

namespace znk {
namespace {

using fortran::INT;

constexpr int kSectionLines = 33;  // lines examined for the start of the records
constexpr int kGroundLines = 13;   // lines after LOCATION examined for the ground temperatures

constexpr int kEpwGroundColumn = 18;  // GroundTemp's column of an EPW file's own ground temperatures

// What a weather file that cannot be read does: the error end's words, and
// the words for a scheme the run then leaves unrun (a library command made
// another scheme current), whose results no run zeroed.
constexpr const char* kNoWeatherLine = "; without weather the calculation cannot run and its results are set to zero";
constexpr const char* kNoWeatherUnrun = "; without weather the scheme cannot run";

bool tagIs(std::string_view line, std::string_view tag) { return line.substr(0, 4) == tag; }

// The GroundTemp column of the run's climate zone; the test house of zone 16
// has its own.
int groundColumnOfZone(const RunState& g) { return (g.nflag(flag::Bestest) && g.ceczone == 16) ? 17 : g.ceczone; }

// Reads lines until one starts with "<dat" (or "DATA" for an EPW file).
WeatherFail findRecords(RunState& g, WeatherCursor& at, bool epw, const char* missingText) {
    for (int k = 0; k < kSectionLines; ++k) {
        std::string_view line;
        const WeatherRead got = at.next(line);
        if (got != WeatherRead::Ok) {
            DBG_PRINT(g, "Error99 inSection");
            return WeatherFail::Section;
        }
        if (tagIs(line, "<dat") || (epw && tagIs(line, "DATA"))) return WeatherFail::None;
    }
    DBG_INT(g, missingText, at.line);
    return WeatherFail::Read;
}

WeatherFail zoneHeader(RunState& g, WeatherCursor& at) {
    std::string_view line[4];
    for (auto& l : line) {
        const WeatherRead got = at.next(l);
        if (got == WeatherRead::End) return WeatherFail::End;
        if (got != WeatherRead::Ok) return WeatherFail::Read;
    }
    const std::string_view tag = zoneColumns(line[0], 1, 8);
    DBG_PRINT(g, "FINDTMY station " + std::string(tag.substr(tag.size() > 4 ? tag.size() - 4 : 0)));
    float lon = 0, lat = 0, tz = 0;
    if (!zoneReal(zoneColumns(line[1], 1, 8), 1, lon) || !zoneReal(zoneColumns(line[2], 1, 8), 1, lat) ||
        !zoneReal(zoneColumns(line[3], 1, 8), 1, tz))
        return WeatherFail::Read;
    g.slon = -lon;
    // Every location in a climate zone runs at the latitude of the zone's
    // station, a zone number as well as a zip code: a latitude the scheme
    // kept from an earlier run would make the year depend on where the
    // project was before.
    g.slat = lat;
    g.TMzoneF = tz;
    g.TMzoneI = INT(g.TMzoneF);
    g.Altitude = 99.99f;
    g.tmystation = "99999";
    g.DayFirst = g.DayFirst2 = g.HourFirst = 1;
    const WeatherFail f = findRecords(g, at, false, "ERROR did not find \"DATA\" or \">DAT\" @line");
    return f;
}

// Monthly ground temperatures of the deepest depth the line gives, in F, into
// column 18 of GroundTemp. False when one of them is no temperature at all:
// a field so large that it has no value in F marks the file damaged.
bool groundTemperatures(RunState& g, std::string_view line) {
    for (int k = 1; k <= 12; ++k) {
        g.istpos(k) = 6 + k;
        g.istpos(12 + k) = 22 + k;
        g.istpos(24 + k) = 38 + k;
    }
    FFCDREAD(g, 36, line);
    if (g.Test(7) == 0.0f && g.Test(8) == 0.0f && g.Test(9) == 0.0f) return true;
    g.TempLine = kEpwGroundColumn;
    bool given[13] = {};
    float c[13] = {};
    auto take = [&](int first) {
        for (int m = 1; m <= 12; ++m)
            if (fieldPresent(g.Test(first + m))) {
                c[m] = g.Test(first + m);
                given[m] = true;
            }
    };
    take(0);
    if (g.Test(23) != 0.0f || g.Test(24) != 0.0f || g.Test(25) != 0.0f) {
        take(12);
        take(24);
    }
    // A month the line does not give keeps the value the column held (in F).
    float f[14] = {};
    float sum = 0.0f;
    for (int m = 1; m <= 12; ++m) {
        f[m] = given[m] ? c[m] * 9.0f / 5.0f + 32.0f : g.GroundTemp(m, 18);
        sum += f[m];
        if (!std::isfinite(f[m]) || !std::isfinite(sum)) {
            DBG_PRINT(g, "ERROR ground temperature of month " + std::to_string(m) + " is out of range");
            return false;
        }
    }
    for (int m = 1; m <= 12; ++m) g.GroundTemp(m, 18) = f[m];
    g.GroundTemp(13, 18) = sum / 12.0f;
    return true;
}

WeatherFail epwHeader(RunState& g, WeatherCursor& at, Text24& site) {
    std::string_view line;
    WeatherRead got = at.next(line);
    if (got == WeatherRead::End) return WeatherFail::End;
    if (got != WeatherRead::Ok) return WeatherFail::Read;
    site = line.size() > 9 ? line.substr(9, 24) : std::string_view();
    g.LINE = line.substr(0, std::min<std::size_t>(line.size(), 250));
    g.istpos(1) = 7;
    g.istpos(2) = 8;
    g.istpos(3) = 9;
    g.istpos(4) = 10;
    FFCDREAD(g, 4, line);
    if (g.Test(1) != kMissingField) g.slat = g.Test(1);
    if (g.Test(2) != kMissingField) g.slon = g.Test(2);
    if (g.Test(3) != kMissingField) g.TMzoneF = g.Test(3);
    if (g.Test(4) != kMissingField) g.Altitude = g.Test(4);
    g.nflag(flag::TropicalLatitude) = g.slat < 23.4f;
    g.TMzoneI = INT(g.TMzoneF);
    g.SiteName = site;
    g.tmystation = "99999";
    g.DayFirst = g.DayFirst2 = g.HourFirst = 1;
    DBG_FLOAT(g, "FINDTMY EPW latitude", g.slat);
    DBG_FLOAT(g, "FINDTMY EPW longitude", g.slon);

    bool ground = false;
    for (int k = 0; k < kGroundLines && !ground; ++k) {
        got = at.next(line);
        if (got != WeatherRead::Ok) {
            DBG_PRINT(g, "Error99 inSection");
            return WeatherFail::Section;
        }
        if (tagIs(line, "GROU")) {
            if (!groundTemperatures(g, line)) return WeatherFail::Read;
            ground = true;
        }
    }
    if (!ground) DBG_PRINT(g, "ERROR did not find \"GROU\" or \"GROUND TEMPs");

    at.rewind();
    return findRecords(g, at, true, "ERROR did not find \"DATA\" or \">DAT\" @line");
}

// Skips the days before the run's first day. False when the file ends first.
bool skipDays(RunState& g, WeatherCursor& at) {
    if (g.TMYDAY == 0) {
        g.skpday = 0;
        return true;
    }
    g.skpday = 0;
    if (g.DayFirst < g.TMYMON) {
        g.DayFirst = std::max(g.DayFirst, 1);
        g.DayFirst2 = std::max(g.DayFirst2, 1);
        for (int m = g.DayFirst; m <= std::min(g.TMYMON - 1, 12); ++m) g.skpday += g.ndays(m);
    }
    g.skpday += g.TMYDAY - g.DayFirst2;
    if (g.skpday < 0) {
        g.TMYMON = g.DayFirst;
        g.TMYDAY = g.DayFirst2;
        g.skpday = 0;
    }
    g.skpday = std::min(g.skpday, 353);
    DBG_INT(g, "skpday calced in FINDTMY at 1913", g.skpday);
    if (g.skpday == 0) return true;

    long records = 0;
    if (isFullYear(g)) {
        const int first = std::clamp(g.HourFirst, 1, 24);
        records = long(24 - first + 1) + long(g.skpday - 1) * 24;
    } else {
        records = long(g.skpday) * 24;
    }
    for (long k = 0; k < records; ++k) {
        std::string_view line;
        if (at.next(line) == WeatherRead::Ok) continue;
        if (isMeasuredWeather(g)) DBG_PRINT(g, "FINDTMY:E599 EXPERIMENTAL DATA ENDS");
        else DBG_INT(g, "NFLAG(37)=F error at 2318 YEAR ENDS AT", int(k));
        g.TMYMON = g.DayFirst;
        g.TMYDAY = g.DayFirst2;
        return false;
    }
    return true;
}

// An EPW file the run could not open, as the user finds it: the name, the
// line of the scheme input file that gives it and the location (row 4) that
// asks for an EPW file, whatever value of row 4 that is. A line of blanks (or
// of the zero bytes of a name never set) names no file at all.
std::string epwNamedBy(const RunState& g, const std::string& name, std::string& problem) {
    // Scheme 2 at scheme 1's site takes the name scheme 1's file holds.
    const Saved::WeatherNamedBy& by = g.saved.weatherNamedBy;
    const bool other = by.scheme != 0 && by.scheme != g.idnum1;
    const int form = other ? by.form : g.readmode;
    const std::string scheme(schemeBaseName(other ? by.scheme : g.idnum1));
    const std::string line = form == 2 ? "line 1510 of " + scheme + std::string(schemeInputSuffix(2))
                                       : "the EPW file name of " + scheme + std::string(schemeInputSuffix(form)) +
                                             " (line 1510 of its formatted form)";
    char location[32];
    std::snprintf(location, sizeof location, "%.7g", double(g.zipcode));
    const std::string asked =
        other ? ", which scheme " + std::to_string(by.scheme) + "'s location, row 4 of its design record, at " +
                    std::string(location) + ", asks for as an EPW site, the location scheme " +
                    std::to_string(g.idnum1) + " takes"
              : ", which the location, row 4 of the design record, at " + std::string(location) +
                    " asks for as an EPW site";
    if (name.find_first_not_of(std::string(" \0", 2)) == std::string::npos) {
        problem = "the line holds no file name";
        return "named by " + line + asked;
    }
    return "\"" + name + "\", named by " + line + asked;
}

// The weather file the run reads, by its name in the weather directory:
// its climate zone's, or the EPW file the scheme names.
std::string weatherFileName(const RunState& g) {
    return g.nflag(flag::ZoneWeatherFile) ? "zone" + std::to_string(g.ceczone) + ".txh" : g.ClimateFileName.str();
}

// Opens the project's weather file and checks it whole. Nothing of the
// project is changed before the file has passed, so a run without weather
// leaves the location, the zone, the rates and the site as they were.
WeatherFail openChecked(RunState& g, std::string& file, std::string& problem, WeatherYear& year) {
    const bool zoneFormat = bool(g.nflag(flag::ZoneWeatherFile));
    if (zoneFormat && (g.ceczone < 1 || g.ceczone > 16)) {
        DBG_INT(g, "FINDTMY climate zone outside 1-16", g.ceczone);
        file = "of climate zone " + std::to_string(g.ceczone);
        problem = "there is none: the climate zones are 1-16";
        return WeatherFail::Read;
    }
    const std::string name = weatherFileName(g);
    DBG_PRINT(g, "FINDTMY weather file " + name);
    file = std::string(trimRight(name));
    if (!WEATHER_OPEN(g, name)) {
        problem = g.io.lastError;
        if (!zoneFormat) file = epwNamedBy(g, file, problem);
        return WeatherFail::Read;
    }
    file = g.io.unit[g.DISKFTMY].path;
    if (!WEATHER_CHECK(g, zoneFormat, problem, &year)) return WeatherFail::Read;
    return WeatherFail::None;
}

// The hours the run will simulate, found before the set-up changes anything
// (it positions the file the same way, in skipDays): the whole year for
// schemes 1 and 2, otherwise twelve days from the start date (from 1 January
// without one), at most from the 354th day so that they fit the year.
RunHours runHours(const RunState& g) {
    if (isFullYear(g) || g.idnum1 <= 2) return {};
    std::int64_t skipped = 0;
    if (g.TMYDAY != 0) {
        skipped = std::int64_t{g.TMYDAY} - 1;
        for (int m = 1; m < std::min(g.TMYMON, 13); ++m) skipped += g.ndays(m);
    }
    skipped = std::clamp<std::int64_t>(skipped, 0, 353);
    return {int(skipped) * 24 + 1, 12 * 24};
}

// Schemes 1 and 2 run the whole year, and a twelve-day run takes a typical
// day of every month: either simulates every month, so the marks of months
// left out are cleared and stored as 0. The user who marked them learns it.
void clearMonthMarks(RunState& g, const char* why) {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    std::string out;
    for (int m = 1; m <= 12; ++m)
        if (g.MOMIT(m) != 0) out += std::string(out.empty() ? "" : ", ") + kMonths[m - 1];
    g.MOMIT.fill(0);
    if (out.empty()) return;
    CONSOLE_ERROR(g, "ZNK: scheme " + std::to_string(g.idnum1) +
                         ": the month marks of the scheme input file (lines 178-189 in the formatted form, -1 a "
                         "month left out) leave out " + out + ", but " + why +
                         ": every month is simulated, and the marks are stored as 0");
}

// The climate zone the scheme last ran in, to tell another EPW file by: as
// its results hold it, or, in the unformatted form, whose results hold none,
// the zone the design temperatures its input file keeps match, as that run
// matched its EPW site (a zone's weather there is looked up anew: none).
std::optional<int> heldZone(const RunState& g) {
    if (resultsHoldLocation(g)) return g.saved.heldZone;
    if (storedWeather(g) != StoredWeather::WeatherFile) return std::nullopt;
    return bestClimateZone(g, g.saved.weatherAsStored.desmin, g.saved.weatherAsStored.desmax);
}

// The climate zone whose weather file in the weather directory gives these
// design temperatures, 0 when none does. Only a refused run asks, to name
// the place the scheme ran at; the weather unit is left closed.
int zoneOfDesignTemperatures(RunState& g, float desmin, float desmax) {
    int found = 0;
    for (int z = 1; z <= 16 && found == 0; ++z) {
        std::string problem;
        WeatherYear year;
        if (!WEATHER_OPEN(g, "zone" + std::to_string(z) + ".txh") || !WEATHER_CHECK(g, true, problem, &year)) continue;
        const DesignTemperatures d = designTemperatures(year);
        if (sameDesignTemperatures({desmin, desmax}, d)) found = z;
    }
    WEATHER_CLOSE(g);
    return found;
}

// The unformatted form keeps the zip code or zone a scheme ran at in row 4
// alone, and of that run the weather it took (its input file's design
// temperatures). A scheme 3-9 that moves only with the location-changed flag,
// whose row 4 now gives other weather without it, ran somewhere row 4 no
// longer names, and the form cannot tell where: the other forms keep it at
// the place their results hold, and running it on row 4's weather at the
// rate codes of the place it ran at would bill a place nobody chose. The
// run is refused before anything is written. Weather that cannot tell (a
// zip code of the same climate zone) runs at row 4; an EPW site it ran at
// is kept (heldPlace).
void refuseUntoldPlace(RunState& g) {
    if (resultsHoldLocation(g) || storedWeather(g) != StoredWeather::ZoneWeather) return;
    if (!isSingleScheme(g) || isCombinationScheme(g) || g.idnum1 < 3) return;
    if (!g.nflag(flag::ZoneWeatherFile) || INT(g.zipcode) < 1 || g.nflag(flag::LocationChanged)) return;
    const Saved::WeatherAsStored& w = g.saved.weatherAsStored;
    if (sameDesignTemperatures({w.desmin, w.desmax}, {g.desmin, g.desmax})) return;
    // The input file of a scheme no run has simulated (a new project's files)
    // holds the kernel's own design temperatures, which no weather gave.
    if (w.desmin == BLK7{}.desmin && w.desmax == BLK7{}.desmax) return;
    DBG_PRINT(g, "FINDTMY: row 4 gives other weather than the unformatted scheme's last run took");
    refuseUnformattedUntoldPlace(g, zoneOfDesignTemperatures(g, w.desmin, w.desmax));
}

// A row 4 that names no place (0, or between -1 and 1) keeps the climate
// zone the scheme ran in, and its rate zones, which the other forms' results
// hold. The unformatted form holds none: its run takes whatever the run
// starts from (the kernel's own), and would bill a place nobody chose
// wherever the scheme's last run took other weather than that zone's (the
// design temperatures its input file keeps; an EPW site by the zone they
// match, as its run matched it), or where it prices a small building at a
// rate zone that is no time-of-use zone (the residential built-in location's,
// which the run starts scheme 2 from and a flat-rate code keeps), which no
// place of that edition has. Refused before anything is written, in every
// scheme: schemes 1 and 2 look row 4 up on every run, but a row 4 naming no
// place gives them nothing to look up either. Weather that cannot tell (a
// last run in the zone the run takes) runs, as does a scheme no run has
// simulated (a new project's files, whose design temperatures are the
// kernel's own). Asked once the rate step has settled the zones.
void refuseUntoldZone(RunState& g) {
    if (resultsHoldLocation(g) || !isSingleScheme(g) || isCombinationScheme(g)) return;
    const StoredWeather stored = storedWeather(g);
    if (stored == StoredWeather::NotKept || !g.nflag(flag::ZoneWeatherFile) || INT(g.zipcode) != 0) return;
    const Saved::WeatherAsStored& w = g.saved.weatherAsStored;
    if (w.desmin == BLK7{}.desmin && w.desmax == BLK7{}.desmax) return;
    if (stored == StoredWeather::WeatherFile) {
        const int matched = bestClimateZone(g, w.desmin, w.desmax);
        if (matched != g.ceczone) {
            DBG_PRINT(g, "FINDTMY: row 4 names no place, and the unformatted scheme's last run took an EPW site");
            refuseUnformattedUntoldZone(g, matched, true, false);
        }
    } else if (!sameDesignTemperatures({w.desmin, w.desmax}, {g.desmin, g.desmax})) {
        DBG_PRINT(g, "FINDTMY: row 4 names no place, and the unformatted scheme's last run took other weather");
        refuseUnformattedUntoldZone(g, zoneOfDesignTemperatures(g, w.desmin, w.desmax), false, false);
    }
    if (isSmallBuilding(g) && g.ErateZone < tariff::kFirstTimeOfUseZone) {
        DBG_PRINT(g, "FINDTMY: row 4 names no place, and the unformatted small building has no time-of-use zone");
        refuseUnformattedUntoldZone(g, g.ceczone, stored == StoredWeather::WeatherFile, true);
    }
}

// Reads the checked file: site, statistics, rates, and the file positioned at
// the first simulated day.
WeatherFail setUp(RunState& g, WeatherCursor& at, const WeatherYear& year) {
    at.line = 0;
    at.day = 0;
    if (isFullYear(g)) g.TMYDAY = 0;
    bool dataOK = true;
    const Text24 savedSite = g.SiteName;
    g.Altitude = 0.0f;
    if (g.idnum1 <= 2) {
        g.nflag(flag::PlotMeasuredOnly) = false;
        g.nflag(flag::MeasuredWeather) = false;
        g.nflag(flag::FullYear) = true;
        clearMonthMarks(g, "schemes 1 and 2 always simulate the whole year");
    }
    g.DayFirst = g.DayFirst2 = 0;
    if (g.nflag(flag::ForFrontEnd) && !isFullYear(g)) g.DayFirst = g.DayFirst2 = 1;
    g.fieldcode = 0;
    if (g.ceczone < 1 || g.ceczone > 16) {
        // No station code for such a zone.
        DBG_INT(g, "FINDTMY climate zone outside 1-16", g.ceczone);
        return WeatherFail::Read;
    }
    g.TempLine = groundColumnOfZone(g);
    std::string code = std::to_string(g.ceczone);
    code.insert(0, 5 - code.size(), '0');
    g.tmystation = code;

    Text24 site = savedSite;
    const bool zoneFormat = bool(g.nflag(flag::ZoneWeatherFile));
    g.nflag(flag::MeasuredWeather) = false;
    g.nflag(flag::PlotMeasuredOnly) = false;
    WeatherFail f = zoneFormat ? zoneHeader(g, at) : epwHeader(g, at, site);
    if (f != WeatherFail::None) return f;

    const bool heldInsideCalifornia = bool(g.nflag(flag::InsideCalifornia));
    f = FINDTMY_CLIMATE(g, at, year);
    if (f != WeatherFail::None) return f;
    refuseUntoldPlace(g);
    // Another EPW file under the same row 4 is another place when its
    // weather matches another climate zone than the one the results were
    // computed in: the run derives that zone's rates as a move does, or the
    // scheme would keep the codes of the file it ran on before.
    if (const std::optional<int> held = heldZone(g);
        !zoneFormat && isSingleScheme(g) && !isCombinationScheme(g) && held && g.ceczone != *held)
        g.nflag(flag::LocationChanged) = true;
    // An EPW file without ground temperatures takes those of the zone its
    // weather matched, not of the zone the scheme held before the run.
    if (g.TempLine != kEpwGroundColumn) g.TempLine = groundColumnOfZone(g);
    FINDTMY_RATES(g, heldInsideCalifornia);
    refuseUntoldZone(g);

    // Position the file at the first record of the first simulated day.
    at.rewind();
    f = findRecords(g, at, !zoneFormat, "ERROR looking for \"DATA\" or \">DAT\" @ line");
    if (f != WeatherFail::None) return WeatherFail::Section;
    if (!skipDays(g, at)) {
        const std::string fault =
            "the weather file " + WEATHER_SHOWN(g.io.unit[g.DISKFTMY].path) + " ends before the first day of the run";
        FLAG_FAILURE_SAID(g, flag::ClimateRanOk, "ZNK: " + fault + kNoWeatherLine, fault + kNoWeatherUnrun);
        g.nflag(flag::PlotMeasuredOnly) = false;
        g.nflag(flag::MeasuredWeather) = false;
        dataOK = false;
        WEATHER_CLOSE(g);
    }
    g.SiteName = site;
    g.nflag(flag::ClimateRanOk) = dataOK;
    if (!isMeasuredWeather(g) && !isFullYear(g)) {
        clearMonthMarks(g, "a twelve-day run simulates a typical day of every month");
        g.nflag(flag::PlotMeasuredOnly) = false;
    }
    return WeatherFail::None;
}

// What the console is told of a weather file that passed the check and still
// failed in the reading (which the check leaves nothing to find).
std::string whatIsWrong(WeatherFail f, const WeatherCursor& at) {
    switch (f) {
    case WeatherFail::End: return "it ends within its header";
    case WeatherFail::Section: return "no line beginning \"DATA\" or \"<dat\" starts its records";
    case WeatherFail::OneDay: return "it does not hold the days of the run";
    default: return "it cannot be read after line " + std::to_string(at.line);
    }
}

void reportFailure(RunState& g, WeatherFail f, const WeatherCursor& at) {
    switch (f) {
    case WeatherFail::Read:
        DBG_PRINT(g, "Error 499 cant read EPW or KORVA files");
        DBG_INT(g, "  after line", at.line);
        DBG_INT(g, "  or for day ND", at.day);
        break;
    case WeatherFail::End: DBG_PRINT(g, "Error 498 reached end of EPW or KORVA file"); break;
    default: break;  // traced where it happened
    }
}

}  // namespace

void FINDTMY(RunState& g) {
    DBG_IN(g, "FINDTMY");
    WeatherCursor at{g};
    const bool zone = bool(g.nflag(flag::ZoneWeatherFile));
    const std::string tried = !zone || (g.ceczone >= 1 && g.ceczone <= 16) ? weatherFileName(g) : std::string();
    std::string file, problem;
    WeatherYear year;  // the hours as the check read them, for the statistics pass
    WeatherFail f = openChecked(g, file, problem, year);
    WeatherGaps gaps;
    if (f == WeatherFail::None) {
        gaps = WEATHER_GAPS(year, bool(g.nflag(flag::ZoneWeatherFile)), runHours(g));
        if (!gaps.problem.empty()) {
            problem = gaps.problem;
            f = WeatherFail::Read;
        }
    }
    if (f == WeatherFail::None) {
        f = setUp(g, at, year);
        if (f != WeatherFail::None) problem = whatIsWrong(f, at);
    }
    if (f == WeatherFail::None) {
        for (const std::string& line : gaps.filled) {
            DBG_PRINT(g, "FINDTMY weather file " + file + ": " + line);
            CONSOLE_ERROR(g, "ZNK: the weather file " + WEATHER_SHOWN(file + ": " + line));
        }
    }
    if (f != WeatherFail::None) {
        reportFailure(g, f, at);
        DBG_PRINT(g, "FINDTMY weather file " + file + ": " + problem);
        // No other climate is taken in its place: the project keeps its
        // location, and the calculation takes its error end.
        const std::string fault = "the weather file " + WEATHER_SHOWN(file + ": " + problem);
        FLAG_FAILURE_SAID(g, flag::ClimateRanOk, "ZNK: " + fault + kNoWeatherLine, fault + kNoWeatherUnrun);
        WEATHER_CLOSE(g);
        g.nflag(flag::ClimateRanOk) = false;
        DBG_PRINT(g, "NFLAG(80)=F no weather for the run");
    }
    g.saved.weatherUnread = f != WeatherFail::None;
    // The reports name the file this run could not read, whatever place the
    // error end gives the scheme back.
    g.saved.weatherUnreadFile = g.saved.weatherUnread ? std::string(trimRight(tried)) : std::string();
    DBG_OUT(g, "FINDTMY");
}

}  // namespace znk
