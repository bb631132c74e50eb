// Hourly weather records. Two formats: the climate-zone text files (fixed
// columns, radiation in kJ/sq m) and EPW files (comma-separated, Wh/sq m).
//
// Climate-zone record columns, shared with the statistics pass of FINDTMY:
//   1-8 month, 9-16 day, 17-24 hour, 25-32 global horizontal and 33-40 direct
//   normal radiation of the hour (kJ/sq m), 41-56 not read, 57-64 dry bulb,
//   65-72 dew point (C), 73-80 wind speed (m/s); a number without a decimal
//   point has one implied decimal; blank fields read as zero.
//
// The file was checked whole when it was opened (WeatherCheck.cpp): every
// field read here is a number in its range or the format's missing-value
// code. A missing value never reaches the computation as a number: radiation
// then counts as 0, temperatures and wind keep the previous hour's value, in
// the current-day arrays and the year-long arrays alike. A run starts from
// the last reading before its first hour, or from the first reading when none
// comes before it (a file whose first hours are missing), never from 0.
#include "simulation/WEATHERDAY.hpp"

#include <algorithm>
#include <string_view>

#include "io/DBG_FUNC.hpp"
#include "simulation/FFCDREAD.hpp"
#include "simulation/WeatherFields.hpp"
#include "simulation/WeatherFile.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {


constexpr int kYearHours = 8760;

// Truncation of a value that may lie beyond the range of an integer.
std::int32_t truncated(float v) {
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483520.0f) return -2147483520;
    return std::int32_t(v);
}

struct Hour {
    float dryBulb, dewPoint, wind;  // C, C, m/s
    float horiz, beam;              // the file's radiation units; missing: 0
};

// One climate-zone record; false when a field is not a number.
bool zoneRecord(RunState& g, int month, int slot, std::string_view line, Hour& h) {
    std::int32_t mon, day, hr, gh, dn;
    float db, dp, ws;
    if (!zoneInt(zoneColumns(line, 1, 8), mon) || !zoneInt(zoneColumns(line, 9, 8), day) ||
        !zoneInt(zoneColumns(line, 17, 8), hr) || !zoneInt(zoneColumns(line, 25, 8), gh) ||
        !zoneInt(zoneColumns(line, 33, 8), dn) || !zoneReal(zoneColumns(line, 57, 8), 1, db) ||
        !zoneReal(zoneColumns(line, 65, 8), 1, dp) || !zoneReal(zoneColumns(line, 73, 8), 1, ws))
        return false;
    g.tmon(month) = mon;
    g.tday(month) = day;
    g.thour(slot) = hr;
    h = {db, dp, ws, float(gh), float(dn)};
    return true;
}

void epwRecord(RunState& g, int month, int slot, std::string_view line, Hour& h) {
    FFCDREAD(g, 11, line);
    if (fieldPresent(g.Test(1))) g.tmon(month) = truncated(g.Test(1));
    if (fieldPresent(g.Test(2))) g.tday(month) = truncated(g.Test(2));
    if (fieldPresent(g.Test(3))) g.thour(slot) = truncated(g.Test(3));
    // EPW marks a missing dry bulb or dew point with 99.9, a missing wind
    // speed with 999 and missing radiation with 9999.
    if (fieldPresent(g.Test(4)) && g.Test(4) < 99.9f) h.dryBulb = g.Test(4);
    if (fieldPresent(g.Test(5)) && g.Test(5) < 99.9f) h.dewPoint = g.Test(5);
    if (fieldPresent(g.Test(11)) && g.Test(11) < 999.0f) h.wind = g.Test(11);
    h.horiz = fieldPresent(g.Test(7)) ? g.Test(7) : 0.0f;
    h.beam = fieldPresent(g.Test(8)) ? g.Test(8) : 0.0f;
}

// The line before the one that starts at `end` in text (end > 0).
std::string_view lineBefore(std::string_view text, std::size_t end) {
    const std::size_t last = end - 1;  // its line end
    const std::size_t nl = last == 0 ? std::string_view::npos : text.rfind('\n', last - 1);
    const std::size_t from = nl == std::string_view::npos ? 0 : nl + 1;
    std::string_view line = text.substr(from, last - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The values an EPW run holds before its first record is read: of the dry
// bulb, dew point and wind speed, each the last reading in the records before
// the run's first (`before` of them), or else the first reading from it on.
// The whole-file check made sure each has a reading somewhere in the year.
void startValues(RunState& g, Saved::WeatherReader& w, int before) {
    const int iu = g.DISKFTMY;
    if (iu < 1 || iu > IoUnits::count || !g.io.unit[iu].open) return;
    const IoUnit& u = g.io.unit[iu];
    const std::string_view text(reinterpret_cast<const char*>(u.data.data()), u.data.size());
    struct Held {
        int field;
        float code;  // this and above: the format's code for a missing value
        float* value;
        bool found;
    } held[3] = {{7, 99.9f, &w.dryBulb, false}, {8, 99.9f, &w.dewPoint, false}, {22, 999.0f, &w.wind, false}};
    int left = 3;
    auto take = [&](std::string_view line) {
        for (Held& h : held) {
            if (h.found) continue;
            const float v = epwFieldValue(epwField(line, h.field));
            if (!fieldPresent(v) || !(v < h.code)) continue;
            *h.value = v;
            h.found = true;
            --left;
        }
    };
    for (std::size_t end = std::min(u.pos, text.size()); before > 0 && end > 0 && left > 0; --before) {
        const std::string_view line = lineBefore(text, end);
        take(line);
        end = std::size_t(line.data() - text.data());
    }
    for (std::size_t at = std::min(u.pos, text.size()); at < text.size() && left > 0;) {
        const std::size_t nl = text.find('\n', at);
        const std::size_t to = nl == std::string_view::npos ? text.size() : nl;
        take(text.substr(at, to - at));
        at = to + 1;
    }
}

void readFailed(RunState& g, int month, int slot, WeatherRead why) {
    WEATHER_REWIND(g);
    const int records = g.saved.weather.records;
    const int iu = g.DISKFTMY;
    const std::string file = iu >= 1 && iu <= IoUnits::count ? g.io.unit[iu].path : std::string();
    CONSOLE_ERROR(g, "ZNK: the weather file " + WEATHER_SHOWN(file) + ": " +
                         (why == WeatherRead::End ? "it ends at hour " + std::to_string(records) + " of the run"
                                                  : "hour " + std::to_string(records) + " of the run cannot be read") +
                         "; the calculation stops without results");
    if (why == WeatherRead::End) {
        DBG_INT(g, "ERROR 93 Rewind DISKFTMY tmy/exp at line", records);
        DBG_INT(g, "END 93 tmy/exp at line", records);
    } else {
        DBG_INT(g, "ERROR 92 Rewind DISKFTMY tmy/exp at line", records);
    }
    g.itemy = 42;
    g.nflag(flag::ClimateRanOk) = false;
    DBG_INT(g, "error climate data in CALCS:month", g.tmon(month));
    DBG_INT(g, "error climate data:day", g.tday(month));
    DBG_INT(g, "error climate data:hour", g.thour(slot));
    g.nflag(flag::MeasuredWeather) = false;
    g.nflag(flag::PlotMeasuredOnly) = false;
}

}  // namespace

void WEATHERDAY(RunState& g, int month, int iday) {
    if (g.nflag(flag::PlotMeasuredOnly) || isMeasuredWeather(g)) return;
    if (month < 1 || month > 12) return;
    auto& w = g.saved.weather;
    const bool days365 = isFullYear(g);
    if (w.run != g.nCalcs) {
        // First day of this run: the year-long arrays start at the first
        // simulated hour of the file.
        w.run = g.nCalcs;
        w.hourOfYear = days365 ? 0 : std::clamp(g.skpday, 0, kYearHours / 24) * 24;
        w.records = 0;
        if (!g.nflag(flag::ZoneWeatherFile)) startValues(g, w, w.hourOfYear);
    }
    const bool zoneFormat = bool(g.nflag(flag::ZoneWeatherFile));
    const bool firstDay = days365 ? iday == 1 : month == 1;
    const float factor = zoneFormat ? 0.088f : 0.3168f;
    const float days = days365 ? float(g.ndays(month)) : 1.0f;
    if (!zoneFormat) {
        const int fields[11] = {2, 3, 4, 7, 8, 9, 14, 15, 16, 21, 22};
        for (int k = 1; k <= 11; ++k) g.istpos(k) = fields[k - 1];
    }

    // LINE keeps the last record read, for the record parser's callers; it
    // is filled once the day's reading stops rather than for every hour.
    std::string_view lastRecord;
    bool anyRecord = false;
    auto keepLastRecord = [&] {
        if (anyRecord) g.LINE = lastRecord.substr(0, std::min<std::size_t>(lastRecord.size(), 250));
    };
    for (int slot = 1; slot <= 24; ++slot) {
        if (g.cycle < 24) {
            g.iwhen = days365 ? month * 10000 + iday * 100 + slot : g.tmon(month) * 10000 + g.tday(month) * 100 + slot;
        }
        w.hourOfYear = std::min(w.hourOfYear + 1, kYearHours);
        ++w.records;
        const int n = w.hourOfYear;

        std::string_view line;
        WeatherRead got = WEATHER_LINE(g, line);
        Hour h{w.dryBulb, w.dewPoint, w.wind, 0.0f, 0.0f};
        if (got == WeatherRead::Ok) {
            if (zoneFormat) {
                if (!zoneRecord(g, month, slot, line, h)) got = WeatherRead::Error;
            } else {
                epwRecord(g, month, slot, line, h);
                lastRecord = line;
                anyRecord = true;
            }
        }
        if (got != WeatherRead::Ok) {
            keepLastRecord();
            readFailed(g, month, slot, got);
            return;
        }
        // 9999 is the missing-value code of the radiation fields.
        if (h.horiz > 9998.0f) h.horiz = 0.0f;
        if (h.beam > 9998.0f) h.beam = 0.0f;
        w.dryBulb = h.dryBulb;
        w.dewPoint = h.dewPoint;
        w.wind = h.wind;

        g.HORIZ(slot) = truncated(h.horiz);
        g.BEAM(slot) = truncated(h.beam);
        if (zoneFormat) {
            g.totHoriz(n) = double(float(g.HORIZ(slot)) * 0.2778f);
            g.drctNormal(n) = double(float(g.BEAM(slot)) * 0.2778f);
        } else {
            g.totHoriz(n) = double(h.horiz);
            g.drctNormal(n) = double(h.beam);
        }
        g.tAmb(n) = double(h.dryBulb);
        g.wndSpd(n) = double(h.wind);

        g.temps(slot) = g.temp(slot);
        g.temp(slot) = h.dryBulb * 9.0f / 5.0f + 32.0f;
        if (firstDay) g.temps(slot) = g.temp(slot);
        g.DP(slot) = h.dewPoint * 9.0f / 5.0f + 32.0f;
        g.HORIZ(slot) = truncated(float(g.HORIZ(slot)) * factor);
        g.BEAM(slot) = truncated(float(g.BEAM(slot)) * factor);
        g.WINDfpm(slot) = h.wind * 196.85f;
        g.WindVel(slot, month) += g.WINDfpm(slot) / days;
        if (g.temp(slot) < 47.0f) g.FreezHrs(slot, month) += 1.0f;

        if (g.tmon(month) == g.LastMon && g.tday(month) == g.LastDay && g.thour(slot) == 24) break;
    }
    keepLastRecord();
}

}  // namespace znk
