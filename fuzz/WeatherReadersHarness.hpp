#pragma once
// One input through the weather readers: the field parser, the weather file
// set-up (the whole-file check, header, statistics pass, rate zones,
// positioning) and a run's hourly reads. The first byte b chooses:
//   bit 0  the climate-zone format (else EPW)
//   bit 1  a 365-day run (else a 12-day run)
//   bit 2  scheme 1 (else scheme 3)
//   bits 3-6  the start day in January of a 12-day run (0: none)
//   bit 7  clear: the rest of the input is the weather file;
//          set: the rest is a list of 8-byte patches on a whole, valid year
//          file (a 4-byte offset taken modulo the file size and 4 bytes to
//          put there) and an optional last byte t that cuts the file to
//          t/256 of its length, so small inputs reach every record.
// The same bytes are also parsed by FFCDREAD as a record line, with wanted
// fields taken from the input, and each wanted field read alone must give the
// same bits (the whole-file check reads fields alone for the readers).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "RecordReadersHarness.hpp"
#include "simulation/FFCDREAD.hpp"
#include "simulation/FINDTMY.hpp"
#include "simulation/WEATHERDAY.hpp"
#include "simulation/WeatherFields.hpp"
#include "simulation/WeatherFile.hpp"
#include "ZONEWEATHER.hpp"
#include "state/Names.hpp"

namespace znk::fuzz {

inline std::string syntheticEpw() {
    std::string t =
        "LOCATION,Fuzz Site,CA,USA,TEST,999999,37.5,-121.9,-8.0,12.0\n"
        "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\n"
        "GROUND TEMPERATURES,3,.5,,,,1,2,3,4,5,6,7,8,9,10,11,12,2,,,,2,3,4,5,6,7,8,9,10,11,12,13,4,,,,"
        "3,4,5,6,7,8,9,10,11,12,13,14\n"
        "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,\"fuzz, base\"\nCOMMENTS 2,\n"
        "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int n = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= days[m - 1]; ++d)
            for (int h = 1; h <= 24; ++h) {
                ++n;
                char buf[256];
                std::snprintf(buf, sizeof buf,
                              "1999,%d,%d,%d,0,?9,%.1f,%.1f,70,101000,0,0,300,%d,%d,0,0,0,0,0,180,%.1f,5,5,10,"
                              "77777,9\n",
                              m, d, h, (n % 300) * 0.1 - 5, (n % 200) * 0.1 - 8, (h > 6 && h < 19) ? 500 : 0,
                              (h > 8 && h < 17) ? 700 : 0, (n % 90) * 0.1);
                t += buf;
            }
    return t;
}

inline void runWeatherReaders(const std::uint8_t* data, std::size_t size, const std::filesystem::path& dir) {
    if (size == 0) return;
    const std::uint8_t mode = data[0];
    const bool zoneFormat = mode & 1;
    const bool days365 = mode & 2;
    const int scheme = (mode & 4) ? 1 : 3;
    const int startDay = (mode >> 3) & 15;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    // The base files, made once per directory.
    const std::filesystem::path epwBase = dir / "base.epw", zoneBase = dir / "base.txh";
    if (!std::filesystem::exists(zoneBase)) {
        const std::string epw = syntheticEpw();
        std::string error;
        const std::string zone = ZONEWEATHER_FROM_EPW(epw, 9, error).value_or("");
        put(epwBase, epw);
        put(zoneBase, zone);
    }

    std::string file;
    if (mode & 0x80) {
        file = slurp(zoneFormat ? zoneBase : epwBase);
        std::size_t k = 0;
        for (; k + 8 <= rest.size() && !file.empty(); k += 8) {
            std::uint32_t at;
            std::memcpy(&at, rest.data() + k, 4);
            const std::size_t pos = at % file.size();
            for (std::size_t b = 0; b < 4 && pos + b < file.size(); ++b) file[pos + b] = rest[k + 4 + b];
        }
        if (k < rest.size()) file.resize(file.size() * std::uint8_t(rest[k]) / 256);
    } else {
        file.assign(rest);
    }
    put(dir / (zoneFormat ? "zone5.txh" : "fuzz.epw"), file);

    SilentPlatform os;
    auto g = stateIn(os, dir);
    g->nflag(flag::Tracing) = false;

    // The parser on the raw bytes, wanted fields from the first bytes.
    int pos = 1;
    for (int k = 1; k <= 54; ++k) {
        pos += 1 + (k < int(size) ? data[k] % 5 : 0);
        g->istpos(k) = pos;
    }
    FFCDREAD(*g, int(mode % 55), rest);
    for (int k = 1; k <= int(mode % 55); ++k) {
        const float alone = epwFieldValue(epwField(rest, g->istpos(k)));
        if (std::memcmp(&alone, &g->Test(k), sizeof alone) != 0) __builtin_trap();
    }

    g->idnum1 = scheme;
    g->nflag(flag::ZoneWeatherFile) = zoneFormat;
    g->nflag(flag::FullYear) = days365;
    g->nflag(flag::LocationChanged) = true;  // the statistics pass is due
    g->ceczone = zoneFormat ? 5 : 7;
    g->ClimateFileName = "FUZZ.EPW";
    g->TMYMON = 1;
    g->TMYDAY = startDay;
    FINDTMY(*g);
    if (!g->nflag(flag::ClimateRanOk)) return;
    g->nCalcs = 1;
    g->cycle = 288;
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12 && g->nflag(flag::ClimateRanOk); ++m) {
        const int n = isFullYear(*g) ? days[m - 1] : 1;
        for (int d = 1; d <= n && g->nflag(flag::ClimateRanOk); ++d) WEATHERDAY(*g, m, d);
    }
    WEATHER_CLOSE(*g);
}

}  // namespace znk::fuzz
