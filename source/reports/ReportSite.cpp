#include "reports/ReportSite.hpp"

#include <string_view>
#include <vector>

#include "core/FixedText.hpp"
#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "files/ZIPCODE.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "io/TextFile.hpp"
#include "platform/FileAccess.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using fortran::INT;

std::string_view trimBoth(std::string_view s) {
    const std::size_t from = s.find_first_not_of(" \t");
    if (from == std::string_view::npos) return {};
    const std::size_t to = s.find_last_not_of(" \t");
    return s.substr(from, to - from + 1);
}

// Read without the look-up's side effects: a report must neither create a
// missing table nor stop the run over a damaged one, it only names less.
std::vector<std::string> zipTable(RunState& g) {
    const FileContents file = readWholeFile(IO_READPATH(g, DIR_PATH(g, 3, "zipcodes.sce")), kTextFileMax);
    std::vector<std::string> lines;
    if (file.status != ReadStatus::Ok) return lines;
    const std::string_view all(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    for (std::size_t pos = 0; pos < all.size();) {
        const std::size_t nl = all.find('\n', pos);
        std::string_view line = all.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

// The city of line `city` (0-9) among the table's lines for `code`, found as
// the look-up finds it: whole lines only, and the sorted table ends the
// search at the first larger code.
std::string tableCity(const std::vector<std::string>& table, int code, int city) {
    int met = -1;
    for (const std::string& line : table) {
        ZipLine z;
        if (readZipLine(line, z) < 7) continue;
        if (z.zip < code) continue;
        if (z.zip > code) break;
        if (++met == city) return std::string(trimBoth(z.city.view()));
    }
    return {};
}

// An EPW header's site text is the start of its comma-separated LOCATION
// line: the city is its first field, and the region and country that follow
// are cut wherever the 24 characters end.
std::string epwPlace(const RunState& g) {
    const std::string_view site = g.SiteName.view();
    return std::string(trimBoth(site.substr(0, site.find(','))));
}

std::string zonePlace(RunState& g) {
    const std::vector<std::string> table = zipTable(g);
    const int code = INT(g.zipcode);
    std::string place;
    if (code > 0) {
        // The first decimal of a zip code chooses among its cities; a zone
        // number has one line, its reference station.
        const int city = g.zipcode > 99.0f ? INT((g.zipcode - float(code) + 0.02f) * 10.0f) : 0;
        place = tableCity(table, code, city < 0 ? 0 : city > 9 ? 9 : city);
    }
    // A run on the default site took it because the table lacks its zip
    // code: it is named as the run stored it, not as its zone's station.
    if (place.empty() && g.nflag(flag::DefaultZipUsed) && g.zipcode == kDefaultZipCode) place = kDefaultSiteName;
    if (place.empty()) place = tableCity(table, g.ceczone, 0);
    return place;
}

}  // namespace

RunSite runSite(RunState& g) {
    RunSite s;
    if (isCombinationScheme(g)) {
        bool member[10] = {};
        forEachMember(g, g.ncombo(g.idnum1), [&](int m) { member[m] = true; });
        for (int m = 1; m <= 9; ++m)
            if (member[m]) s.members += (s.members.empty() ? "" : ", ") + std::to_string(m);
        return s;
    }
    s.zone = g.ceczone;
    // A run that could not read its weather file names that file and no site
    // or zone: the ones the scheme holds are an earlier run's, and a failed
    // move is given back the place it was leaving.
    if (g.saved.weatherUnread) {
        const std::string_view tried = g.saved.weatherUnreadFile;
        s.weather = TEXT_SHOWN(trimBoth(tried.substr(0, tried.find('\0'))));
        s.weatherUnread = true;
        s.zone = 0;
        return s;
    }
    if (g.nflag(flag::ZoneWeatherFile)) {
        s.weather = "zone" + std::to_string(g.ceczone) + ".txh";
        s.place = zonePlace(g);
    } else {
        // A project that names no file holds NULs there.
        const std::string_view name = g.ClimateFileName.view();
        s.weather = TEXT_SHOWN(trimBoth(name.substr(0, name.find('\0'))));
        s.place = epwPlace(g);
    }
    // A place read from a table or a file header may hold control bytes;
    // the reports show them as the console does, so each stays one line.
    s.place = TEXT_SHOWN(s.place);
    return s;
}

namespace {

std::string membersText(const RunSite& s) {
    return "schemes " + s.members + " added up, each at its own place and weather";
}

}  // namespace

std::string runWeatherText(const RunSite& s) {
    if (!s.members.empty()) return membersText(s);
    if (s.weatherUnread)
        return (s.weather.empty() ? std::string("no weather file") : "weather " + s.weather) +
               ", which the run could not read: no site or climate zone";
    return (s.weather.empty() ? std::string("no weather file") : "weather " + s.weather) + ", climate zone " +
           std::to_string(s.zone);
}

std::string runSiteText(const RunSite& s) {
    if (!s.members.empty()) return membersText(s);
    return s.place.empty() ? runWeatherText(s) : s.place + ", " + runWeatherText(s);
}

bool runInClimateZones(const RunState& g) {
    return g.nflag(flag::CaliforniaZone) || (g.nflag(flag::ZoneWeatherFile) && g.ceczone >= 1 && g.ceczone <= 16);
}

}  // namespace znk
