// The climate-zone file layout the kernel reads (see source/simulation/WEATHERDAY.cpp):
//   line 1   station tag in columns 1-8 (its last four characters "CZnn"),
//            then the station name and number as a comment
//   line 2   longitude, degrees, positive west, columns 1-8
//   line 3   latitude, degrees north, columns 1-8
//   line 4   time zone, hours (negative west of Greenwich), columns 1-8
//   comment lines, then the line "<data>" and 8760 hourly records in 8-column
//   fields: month, day, hour 1-24, global horizontal and direct normal
//   radiation of the hour (kJ/sq m, 9999 missing), diffuse horizontal
//   radiation (kJ/sq m) and relative humidity (%), not read by the kernel,
//   dry bulb (C), dew point (C) and wind speed (m/s) with one decimal.
// A dry bulb, dew point or wind speed that the EPW file marks missing (99.9,
// 99.9, 999) is written as the previous hour's value.
#include "ZONEWEATHER.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace znk {
namespace {

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        out.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

bool number(std::string_view field, double& out) {
    const std::string text(field);
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    while (end && *end == ' ') ++end;
    return end && *end == '\0' && std::isfinite(out);
}

std::string formatted(const char* fmt, double a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

long kJ(double wh) { return wh >= 9999.0 ? 9999 : std::lround(wh * 3.6); }

}  // namespace

std::optional<std::string> ZONEWEATHER_FROM_EPW(std::string_view epw, int zone, std::string& error) {
    if (zone < 1 || zone > 16) {
        error = "climate zone must be 1-16";
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < epw.size();) {
        std::size_t nl = epw.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? epw.size() : nl;
        std::string_view l = epw.substr(pos, end - pos);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.push_back(l);
        pos = end + 1;
    }
    if (lines.empty() || lines[0].substr(0, 9) != "LOCATION,") {
        error = "no LOCATION line";
        return std::nullopt;
    }
    const auto loc = splitFields(lines[0]);
    double lat, lon, tz;
    if (loc.size() < 10 || !number(loc[6], lat) || !number(loc[7], lon) || !number(loc[8], tz)) {
        error = "LOCATION line without latitude, longitude and time zone";
        return std::nullopt;
    }
    std::size_t first = 0;
    for (std::size_t k = 1; k < lines.size() && !first; ++k)
        if (lines[k].substr(0, 12) == "DATA PERIODS") first = k + 1;
    if (!first) {
        error = "no DATA PERIODS line";
        return std::nullopt;
    }
    if (lines.size() < first + 8760) {
        error = "fewer than 8760 hourly records";
        return std::nullopt;
    }

    std::string out;
    out.reserve(8760 * 82 + 1024);
    char tag[16];
    std::snprintf(tag, sizeof tag, "%8s", ("CZ" + std::string(zone < 10 ? "0" : "") + std::to_string(zone)).c_str());
    out += std::string(tag) + " " + std::string(loc[1]) + ", station " + std::string(loc[5]) + "\n";
    out += formatted("%8.2f", -lon) + "  longitude, degrees west\n";
    out += formatted("%8.2f", lat) + "  latitude, degrees north\n";
    out += formatted("%8.1f", tz) + "  time zone, hours\n";
    out += "Hourly records: month, day, hour, global horizontal and direct normal radiation\n";
    out += "(kJ/sq m), diffuse horizontal radiation (kJ/sq m), relative humidity (%),\n";
    out += "dry bulb (C), dew point (C), wind speed (m/s); 8 columns each.\n";
    out += "<data>\n";

    double dry = 0, dew = 0, wind = 0;
    for (std::size_t k = first; k < first + 8760; ++k) {
        const auto f = splitFields(lines[k]);
        double month, day, hour, db, dp, rh, gh, dn, df, ws;
        if (f.size() < 22 || !number(f[1], month) || !number(f[2], day) || !number(f[3], hour) || !number(f[6], db) ||
            !number(f[7], dp) || !number(f[8], rh) || !number(f[13], gh) || !number(f[14], dn) || !number(f[15], df) ||
            !number(f[21], ws)) {
            error = "record " + std::to_string(k + 1) + " lacks a field";
            return std::nullopt;
        }
        if (db < 99.9) dry = db;
        if (dp < 99.9) dew = dp;
        if (ws < 999.0) wind = ws;
        char rec[128];
        std::snprintf(rec, sizeof rec, "%8ld%8ld%8ld%8ld%8ld%8ld%8ld%8.1f%8.1f%8.1f\n", long(month), long(day),
                      long(hour), kJ(gh), kJ(dn), kJ(df), std::lround(rh), dry, dew, wind);
        out += rec;
    }
    return out;
}

}  // namespace znk
