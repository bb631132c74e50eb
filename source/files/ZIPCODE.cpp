// Zip-code look-up: climate zone, latitude, rate zones and site name of the
// project's location, from zipcodes.sce in the weather directory.
#include "files/ZIPCODE.hpp"

#include <algorithm>
#include <iterator>

#include "core/Fortran.hpp"
#include "files/AadiskTasks.hpp"
#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/TextFile.hpp"
#include "platform/FileSystem.hpp"
#include "state/Names.hpp"
#include "state/TariffKinds.hpp"

namespace znk {
namespace {

using fortran::INT;

std::string_view field(std::string_view line, std::size_t col, std::size_t width) {
    std::size_t from = col - 1;
    return from < line.size() ? line.substr(from, width) : std::string_view();
}

// The fields of a line in the order they are read, named for the console.
struct ZipField {
    std::size_t col, width;
    const char* name;
};
constexpr ZipField kZipFields[] = {
    {1, 5, "zip code"},          {9, 24, "city"},       {33, 4, "gas rate zone"},
    {37, 5, "fifth field"},      {42, 8, "climate zone"}, {55, 6, "latitude"},
    {61, 8, "electric rate zone"},
};

bool intAt(std::string_view line, std::size_t col, std::size_t width, std::int32_t& out) {
    std::optional<long long> v = fortran::readInt(field(line, col, width));
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return false;
    out = std::int32_t(*v);
    return true;
}

void setFlagsBeforeRecord(RunState& g) {
    const bool missing = g.idnum1 != 2;  // scheme 2 takes scheme 1's rates
    g.nflag(flag::NoElectricRate) = missing;
    g.nflag(flag::NoGasRate) = missing;
}

// Puts the fields a line gave into the location variables.
void takeFields(RunState& g, const ZipLine& z, int fields) {
    if (fields >= 2) g.saved.CityName = z.city;
    if (fields >= 3) g.GRatezoneZ = z.gasZone;
    if (fields >= 4) g.ZipAux = z.aux;
    if (fields >= 5) g.ceczone = z.zone;
    if (fields >= 7) g.ErateZoneZ = z.elecZone;
    if (fields >= 2) g.saved.CityRead = true;
}

void takeDefaultLocation(RunState& g) {
    g.nflag(flag::DefaultZipUsed) = true;
    g.zipcode = kDefaultZipCode;
    g.ceczone = 9;
    g.slat = 34.07f;
    // The site's name, which the scheme input file stores as the place the
    // run took: not the name of the place the scheme ran at before.
    g.SiteName = kDefaultSiteName;
    g.ErateZone = 10;
    g.GrateZone = 1;
    // The default site's own rate zones, which the small-building edition
    // turns into its utility's rate codes: not those of the last line the
    // search of the table passed.
    g.ErateZoneZ = 10;
    g.GRatezoneZ = 1;
    if (isSmallBuilding(g)) {
        g.ErateZone = 32;
        g.GrateZone = 11;
    }
    DBG_PRINT(g, "default location 90024: Westwood, Los Angeles");
    DBG_INT(g, "ceczone invalid, use CECZONE=9 at 1475", g.ceczone);
    DBG_INT(g, "ceczone invalid, use ERateZone=10,32", g.ErateZone);
    DBG_INT(g, "ceczone invalid, use GRateZone=1,11", g.GrateZone);
}

// The location asked for as the user wrote it: a zip code with the city its
// first decimal chooses, or a climate-zone number.
std::string askedFor(int nzipcode, int idcity, bool zoneNumber) {
    if (zoneNumber) return "climate zone " + std::to_string(nzipcode);
    std::string zip = "zip code " + std::to_string(nzipcode);
    if (idcity > 0) zip += "." + std::to_string(idcity);
    return zip;
}

// A location the table cannot give: the run goes on at the default site, and
// the user, who asked for another, is told which site that is.
// The default site taken in place of the one asked for has its own rate
// zones, so no rate is missing: the flags are not what the search left
// after the last line it read, which differs with where the table ended it.
void takeDefaultSiteInstead(RunState& g) {
    takeDefaultLocation(g);
    g.nflag(flag::NoElectricRate) = false;
    g.nflag(flag::NoGasRate) = false;
}

void defaultInstead(RunState& g, const std::string& asked, const std::string& why) {
    takeDefaultSiteInstead(g);
    RUN_ERROR(g, asked + " " + why + ": the run uses the default site instead, zip code 90024 (Westwood, Los Angeles), "
                                    "climate zone 9");
}

// The default site's own zip code missing from the table: the site is taken
// all the same, from the figures the kernel holds for it, not from a line.
void defaultItselfMissing(RunState& g, const std::string& asked, const std::string& path) {
    takeDefaultSiteInstead(g);
    RUN_ERROR(g, asked + " is not in the zip-code table " + path +
                     ": it is the default site's zip code, so the run takes the default site as the kernel holds it, "
                     "without a line of the table: zip code 90024 (Westwood, Los Angeles), climate zone 9");
}

// What stands in the way of reading the table, named as the weather file's
// own failures name the weather directory.
std::string tableProblem(RunState& g, bool missing, const std::string& reason) {
    const std::string dir(trimRight(DIR_SLOT(g, 3)));
    if (!isDirectory(dir)) {
        if (!entryExists(dir)) return "there is no weather directory " + dir;
        const bool file = isRegularFile(dir);
        return "the weather directory " + dir + (file ? " is a file, not a directory" : " is not a directory");
    }
    return missing ? "no such file in " + dir : reason;
}

// What the look-up may change of the project's location, as the run found
// it. Every line read puts its fields straight into the location variables,
// so a table that cannot give the location puts all of them back.
struct LocationBefore {
    explicit LocationBefore(const RunState& g)
        : zipcode(g.zipcode),
          slat(g.slat),
          ceczone(g.ceczone),
          ErateZone(g.ErateZone),
          GrateZone(g.GrateZone),
          ErateZoneZ(g.ErateZoneZ),
          GRatezoneZ(g.GRatezoneZ),
          ZipAux(g.ZipAux),
          SiteName(g.SiteName),
          CityName(g.saved.CityName),
          CityRead(g.saved.CityRead) {
        for (std::size_t k = 0; k < std::size(kFlags); ++k) flags[k] = g.nflag(kFlags[k]);
    }
    void restore(RunState& g) const {
        g.zipcode = zipcode;
        g.slat = slat;
        g.ceczone = ceczone;
        g.ErateZone = ErateZone;
        g.GrateZone = GrateZone;
        g.ErateZoneZ = ErateZoneZ;
        g.GRatezoneZ = GRatezoneZ;
        g.ZipAux = ZipAux;
        g.SiteName = SiteName;
        g.saved.CityName = CityName;
        g.saved.CityRead = CityRead;
        for (std::size_t k = 0; k < std::size(kFlags); ++k) g.nflag(kFlags[k]) = flags[k];
    }

    static constexpr int kFlags[] = {flag::NewZipCode, flag::NoElectricRate, flag::NoGasRate, flag::TropicalLatitude,
                                     flag::DefaultZipUsed};
    float zipcode, slat;
    std::int32_t ceczone, ErateZone, GrateZone, ErateZoneZ, GRatezoneZ, ZipAux;
    Text24 SiteName, CityName;
    bool CityRead;
    Logical1 flags[std::size(kFlags)];
};

// A scheme that stays at the place its results hold is not looked up; when
// that place is the default site, the run is on the default site all the
// same, and says and stores so as the run that took it did: the flag, the
// site's name and the line. Judged by the table as the look-up would judge
// the site's own zip code; a table that cannot be read, or is damaged where
// that zip code would be, leaves what the scheme input file stored.
void keepHeldDefaultSite(RunState& g, const LocationBefore& before) {
    if (g.zipcode != kDefaultZipCode) return;
    const std::string path = DIR_PATH(g, 3, "zipcodes.sce");
    bool missing = false;
    std::string problem;
    const std::optional<std::vector<std::string>> lines = TEXT_READONLY(g, path, missing, problem);
    ZipFault fault;
    const bool found = lines && ZIPSEARCH(g, *lines, INT(kDefaultZipCode), 0, false, fault).has_value();
    before.restore(g);
    if (!lines || fault.kind != ZipFault::Kind::None) {
        DBG_PRINT(g,
                  "AADISK: the results hold the default site's zip code, and the zip-code table cannot tell "
                  "whether it is the default site: the flag stays as stored");
        return;
    }
    if (found) g.nflag(flag::DefaultZipUsed) = false;
    else defaultItselfMissing(g, askedFor(INT(kDefaultZipCode), 0, false), path);
}

// Without a location from the table none can be settled. Taking the default
// site would run the project somewhere it is not, and the run would store
// that site as its location: the project keeps the location it has, and the
// calculation, which has no weather to run on, takes its error end. A scheme
// the run leaves unrun after all (a library command made another current)
// is told the fault alone: no run zeroed its results.
void noLocation(RunState& g, const LocationBefore& before, const std::string& fault) {
    before.restore(g);
    RUN_FAILURE_SAID(g, flag::ClimateRanOk,
                     "ZNK: " + fault +
                         ", so the project keeps its location and the calculation cannot run: its results are set "
                         "to zero",
                     fault + ", so the scheme cannot run");
    g.nflag(flag::ClimateRanOk) = false;
}

void tableUnread(RunState& g, const LocationBefore& before, const std::string& path, bool missing,
                 const std::string& reason) {
    DBG_PRINT(g, "error zipcode file invalid 1252");
    noLocation(g, before,
               "the zip-code table " + path + ": " + tableProblem(g, missing, reason) +
                   "; without it the location cannot be looked up");
}

// A damaged table is not a place: a line of it that gives no climate zone
// would put the project in a zone it is not in (or in none at all).
void tableDamaged(RunState& g, const LocationBefore& before, const std::string& path, const std::string& what) {
    DBG_PRINT(g, "error zipcode file damaged: " + what);
    noLocation(g, before, "the zip-code table " + path + " is damaged: " + what + "; it cannot give the location");
}

// A line the look-up can take: every field up to the climate zone there.
bool wholeLine(std::string_view line) {
    ZipLine z;
    return readZipLine(line, z) == 7 && !z.zoneCut;
}

// What is wrong with the line the look-up took, if anything.
// The residential edition bills electricity by the zip code's electric rate
// zone (0 takes the zone of the line before): one that selects no tariff
// would bill with whatever the scheme held, or nothing. The small-building
// edition prices such a zone with its default tariff.
std::string lineFault(const ZipLine& z, const std::string& asked, bool billedByZone) {
    const std::string which = "line " + std::to_string(z.number) + ", the line of " + asked;
    if (z.zoneCut) return which + ", ends before its climate zone (columns 42-49)";
    if (z.zone < 1 || z.zone > 16)
        return which + ", gives climate zone " + std::to_string(z.zone) + ", which is none of the zones 1-16";
    if (billedByZone && z.elecZone != 0 && !tariff::electricZoneSelectsTariff(z.elecZone))
        return which + ", gives electric rate zone " + std::to_string(z.elecZone) +
               " (columns 61-68), which selects no tariff: the zones with a tariff are " +
               tariff::kElectricZonesWithTariff + " (0 takes the zone of the line before)";
    return {};
}

// What is wrong with the table where the search needed it, if anything.
std::string searchFault(const ZipFault& f, const std::string& whose) {
    const std::string which = "line " + std::to_string(f.line) + ", a line of " + whose;
    switch (f.kind) {
    case ZipFault::Kind::None: break;
    case ZipFault::Kind::Unreadable: {
        const ZipField& bad = kZipFields[f.fieldsRead];
        return which + ", whose " + bad.name + " cannot be read (columns " + std::to_string(bad.col) + "-" +
               std::to_string(bad.col + bad.width - 1) + ": \"" + TEXT_SHOWN(f.text) + "\")";
    }
    case ZipFault::Kind::OutOfOrder:
        return which + ", comes after line " + std::to_string(f.endedAt) + ", of the larger zip code " +
               std::to_string(f.endedAtZip) + ": the look-up needs the lines in ascending order of zip code and "
               "ends at the first larger one";
    }
    return {};
}

// The city index is the zip code
int cityIndex(float zipcode, float whole) { return std::clamp(INT((zipcode - whole + 0.02f) * 10.0f), 0, 9); }

void cityAndZip(RunState& g, int idcity) {
    if (idcity < 0 || idcity > 9) idcity = 0;
    g.zipcode = float(INT(g.zipcode));
    if (g.zipcode < 1.0f || g.zipcode > 19.9f) g.zipcode = g.zipcode + 0.1f * float(idcity);
    // Before any line has been read there is no city to show.
    if (g.saved.CityRead) g.SiteName = g.saved.CityName;
}

void zoneChecks(RunState& g) {
    if (g.ceczone <= 0) g.ceczone = 9;
    g.nflag(flag::TropicalLatitude) = g.slat < 23.4f;
    g.nflag(flag::NewZipCode) = true;
}

}  // namespace

int readZipLine(std::string_view line, ZipLine& out) {
    if (!intAt(line, 1, 5, out.zip)) return 0;
    out.city = field(line, 9, 24);
    if (!intAt(line, 33, 4, out.gasZone)) return 2;
    if (!intAt(line, 37, 5, out.aux)) return 3;
    if (!intAt(line, 42, 8, out.zone)) return 4;
    out.zoneCut = line.size() < kZipZoneEnd;
    std::optional<double> lat = fortran::readReal(field(line, 55, 6), 0);
    if (!lat) return 5;
    out.latitude = float(*lat);
    if (!intAt(line, 61, 8, out.elecZone)) return 6;
    return 7;
}

std::optional<ZipLine> ZIPSEARCH(RunState& g, const std::vector<std::string>& lines, int nzipcode, int idcity,
                                 bool walkCities, ZipFault& fault) {
    fault = {};
    std::int32_t elecHold = 0, gasHold = 0;
    int kountcity = -1;
    setFlagsBeforeRecord(g);
    int number = 0;
    for (const std::string& line : lines) {
        ZipLine z;
        z.number = ++number;
        const int fields = readZipLine(line, z);
        takeFields(g, z, fields);
        if (fields < 7) {
            // Passed over, a line of the zip code sought would make it look
            // absent, or make another of its cities the one taken. A line
            // whose zip code cannot be read is no line of it that can be told.
            if (fields >= 1 && z.zip == nzipcode) {
                fault.kind = ZipFault::Kind::Unreadable;
                fault.line = z.number;
                fault.fieldsRead = fields;
                const ZipField& bad = kZipFields[fields];
                std::string_view text = trimRight(field(line, bad.col, bad.width));
                text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
                fault.text = std::string(text);
                return std::nullopt;
            }
            continue;
        }
        if (g.idnum1 != 2) {
            if (g.ErateZoneZ != 0) g.nflag(flag::NoElectricRate) = false;
            if (g.GRatezoneZ != 0) g.nflag(flag::NoGasRate) = false;
        } else {
            g.nflag(flag::NoElectricRate) = false;
            g.nflag(flag::NoGasRate) = false;
        }
        if (g.ErateZoneZ != 0) elecHold = g.ErateZoneZ;
        if (g.GRatezoneZ != 0) gasHold = g.GRatezoneZ;

        if (z.zip < nzipcode) {
            setFlagsBeforeRecord(g);
            continue;
        }
        if (z.zip > nzipcode) {
            DBG_INT(g, "error kzipcode file invalid 1247 AADISK", z.zip);
            // The search ends here because the table is sorted; a line of
            // the zip code further on shows that it is not.
            for (std::size_t k = std::size_t(number); k < lines.size(); ++k) {
                ZipLine later;
                if (readZipLine(lines[k], later) >= 1 && later.zip == nzipcode) {
                    fault.kind = ZipFault::Kind::OutOfOrder;
                    fault.line = int(k) + 1;
                    fault.endedAt = number;
                    fault.endedAtZip = z.zip;
                    break;
                }
            }
            return std::nullopt;
        }
        ++kountcity;
        if (kountcity < idcity && walkCities) continue;
        if (g.ErateZoneZ == 0) g.ErateZoneZ = elecHold;
        if (g.GRatezoneZ == 0) g.GRatezoneZ = gasHold;
        z.elecZone = g.ErateZoneZ;
        z.gasZone = g.GRatezoneZ;
        return z;
    }
    return std::nullopt;
}

void AADISK_ZIPCODE(RunState& g) {
    const LocationBefore before(g);
    g.nflag(flag::DefaultZipUsed) = false;
    if (!g.nflag(flag::ZipCodeGiven)) {
        takeDefaultLocation(g);
        return;
    }
    // An EPW weather file carries its own location. An unchanged one came
    // with the results file, but the unformatted form brings none: there a
    // zip code (or zone number) is looked up at every load. Scheme 1 takes
    // its rates from its location in every run, and reading the summary
    // resets its rate zones, so its location is looked up in every run too;
    // the location-changed flag is not raised for that, since it also makes
    // the cost run reload the tariffs the user revised. A combination's
    // results hold its tariff member's place, not the one its row 4 names for
    // the weather it opens, so that row is looked up in every run as well.
    if (!g.nflag(flag::ZoneWeatherFile)) return;
    if (!g.nflag(flag::LocationChanged) && g.idnum1 != 1 && !isCombinationScheme(g) &&
        (resultsHoldLocation(g) || g.zipcode < 1.0f)) {
        if (resultsHoldLocation(g)) keepHeldDefaultSite(g, before);
        return;
    }

    const int col = currentSchemeColumn(g);
    if (g.itemy == 40) {
        g.ZipAux = 0;
        cityAndZip(g, cityIndex(g.zipcode, float(INT(g.zipcode))));
        zoneChecks(g);
        return;
    }
    if (g.idnum1 == 2) g.Strategy(row::Location, 2) = g.Strategy(row::Location, 1);
    int nzipcode = col ? INT(g.Strategy(row::Location, col)) : INT(g.zipcode);
    if (g.zipcode >= 1.0f && g.zipcode <= 19.9f) g.zipcode = float(INT(g.zipcode));
    if (INT(g.zipcode) != nzipcode) nzipcode = INT(g.zipcode);
    else if (col && g.saved.keptLocation.scheme != col) g.zipcode = g.Strategy(row::Location, col);
    const int idcity = cityIndex(g.zipcode, float(nzipcode));
    DBG_INT(g, "AADISK nzipcode", nzipcode);
    DBG_INT(g, "AADISK idcity", idcity);
    const std::string asked = askedFor(nzipcode, idcity, g.zipcode >= 1.0f && g.zipcode <= 19.9f);

    if (nzipcode < 0) {
        DBG_PRINT(g, "use station.dat...........");
        defaultInstead(g, "location " + std::to_string(nzipcode), "names no zip code or climate zone of the table");
        return;
    }
    if (nzipcode == 0) {
        zoneChecks(g);
        return;
    }
    if (nzipcode > 99999) {
        defaultInstead(g, asked, "has more than five digits");
        return;
    }

    g.nflag(flag::NewZipCode) = true;
    const std::string path = DIR_PATH(g, 3, "zipcodes.sce");
    bool missing = false;
    std::string problem;
    std::optional<std::vector<std::string>> lines = TEXT_READONLY(g, path, missing, problem);
    if (!lines) {
        tableUnread(g, before, path, missing, problem);
        return;
    }
    if (std::none_of(lines->begin(), lines->end(), wholeLine)) {
        tableDamaged(g, before, path,
                     lines->empty() ? "it is empty"
                                    : "none of its " + std::to_string(lines->size()) +
                                          " lines holds a zip code with its climate zone in the table's columns");
        return;
    }
    ZipFault fault;
    std::optional<ZipLine> found = ZIPSEARCH(g, *lines, nzipcode, idcity, g.zipcode > 99.0f, fault);
    if (fault.kind != ZipFault::Kind::None) {
        const bool zoneNumber = g.zipcode >= 1.0f && g.zipcode <= 19.9f;
        tableDamaged(g, before, path,
                     searchFault(fault, (zoneNumber ? "climate zone " : "zip code ") + std::to_string(nzipcode)));
        return;
    }
    if (!found) {
        if (nzipcode == int(kDefaultZipCode)) defaultItselfMissing(g, asked, path);
        else defaultInstead(g, asked, "is not in the zip-code table " + path);
        return;
    }
    if (const std::string wrong = lineFault(*found, asked, !isSmallBuilding(g)); !wrong.empty()) {
        tableDamaged(g, before, path, wrong);
        return;
    }
    g.slat = found->latitude;
    DBG_FLOAT(g, "AADISK zip-code latitude", g.slat);

    if (col && g.Strategy(row::FuelRate, col) <= 0.0f) {
        if (g.Strategy(row::ElectricRate, col) <= 0.0f) g.FuelType = 0.0f;
        if (g.Strategy(row::ElectricRate, col) >= 1.0f) g.FuelType = 4.0f;
    }
    if (!isSmallBuilding(g)) {
        g.ErateZone = g.ErateZoneZ;
        g.GrateZone = g.GRatezoneZ;
    }
    cityAndZip(g, idcity);
    zoneChecks(g);
}

}  // namespace znk
