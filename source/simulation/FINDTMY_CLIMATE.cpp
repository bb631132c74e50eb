// Climate statistics of the weather file: daily means for the ground and slab
// models, monthly mean extremes, heating degree days, design temperatures and
// the best-matching California climate zone.
//
// Every run takes all of them from the weather it runs on, a twelve-day run
// as well as a whole year: the file is read whole by its check anyway, and a
// value kept from an earlier run is that of wherever the scheme ran before
// (a scheme moved to another place, or copied from one), so one design at
// one place would give a year that depends on the path it took there.
//
// The hours are those the whole-file check read (WeatherCheck.cpp), which
// reads every record once for the check and this pass alike; the dry bulb of
// a climate-zone record is read from columns 57-64, as the hourly reader
// reads it (see WEATHERDAY.cpp for the record layout).
#include <algorithm>
#include <cmath>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "simulation/FINDTMY_Steps.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

constexpr int kHotMax = 89;

struct Record {
    std::int32_t month = 0, day = 0, hour = 0;
    float dryBulb = 0;  // C
};

// The next hour as the check read it into r (a missing dry bulb keeps r's
// value). The cursor moves on as a reading of the file would, so that a
// failure names the same line.
WeatherRead readRecord(const WeatherYear& year, WeatherCursor& at, std::size_t& next, Record& r) {
    if (next >= year.size()) return WeatherRead::End;
    const WeatherHour& h = year[next++];
    ++at.line;
    r.month = h.month;
    r.day = h.day;
    r.hour = h.hour;
    // 99.9 is the EPW code of a missing dry bulb.
    if (h.dryBulb < 99.9f) r.dryBulb = h.dryBulb;
    return WeatherRead::Ok;
}

// The first reading of the dry bulb: the hours before it have no earlier
// value to keep, so they take it rather than 0 C.
float firstDryBulb(const WeatherYear& year) {
    for (const WeatherHour& h : year)
        if (h.dryBulb < 99.9f) return h.dryBulb;
    return 0.0f;
}

}  // namespace

bool insideCalifornia(float slat, float slon) {
    return slat >= 32.6f && slat <= 42.0f && slon >= -124.2f && slon <= -114.0f;
}

int bestClimateZone(const RunState& g, float desmin, float desmax) {
    float best = 9999.0f;
    int zone = 0;
    for (int n = 1; n <= 16; ++n) {
        const float dmin = desmin - g.desminz(n);
        const float dmax = desmax - g.desmaxz(n);
        const float range = (desmax - desmin) - (g.desmaxz(n) - g.desminz(n));
        const float score = std::fabs(dmin) + std::fabs(dmax) + std::fabs(range);
        if (score < best) {
            best = score;
            zone = n;
        }
    }
    return zone;
}

void insertHot(float* hot, int n, float t) {
    if (n <= 0 || !(t > hot[n - 1])) return;
    int at = 0;
    while (at < n && !(t > hot[at])) ++at;
    for (int k = n - 1; k > at; --k) hot[k] = hot[k - 1];
    hot[at] = t;
}

namespace {

float fahrenheit(float celsius) { return celsius * 9.0f / 5.0f + 32.0f; }

// The design temperatures as the hours go by: the coldest hour above -60 F,
// and the hottest hour once the hottest 1% of the year's hours are set aside.
class DesignHours {
public:
    DesignHours() { std::fill(hot_, hot_ + kHotMax, -1.0f); }
    void take(float t) {
        insertHot(hot_, nhot_, t);
        if (t < cold_ && t > -60.0f) cold_ = t;
    }
    DesignTemperatures result() const { return {cold_, hot_[nhot_ - 1]}; }

private:
    float hot_[kHotMax];
    float cold_ = 99.0f;
    int nhot_ = std::min(int(0.01f * 8760.0f), kHotMax);
};

}  // namespace

DesignTemperatures designTemperatures(const WeatherYear& year) {
    DesignHours design;
    Record r;
    r.dryBulb = firstDryBulb(year);
    const std::size_t hours = std::min<std::size_t>(year.size(), 365 * 24);
    for (std::size_t k = 0; k < hours; ++k) {
        if (year[k].dryBulb < 99.9f) r.dryBulb = year[k].dryBulb;
        design.take(fahrenheit(r.dryBulb));
    }
    return design.result();
}

bool sameDesignTemperatures(DesignTemperatures kept, DesignTemperatures now) {
    const auto same = [](float a, float b) {
        return a == b || fortran::fmtE(double(a), 14, 7) == fortran::fmtE(double(b), 14, 7);
    };
    return same(kept.desmin, now.desmin) && same(kept.desmax, now.desmax);
}

WeatherFail FINDTMY_CLIMATE(RunState& g, WeatherCursor& at, const WeatherYear& year) {
    DBG_PRINT(g, "FINDTMY climate statistics pass");
    const bool zoneFormat = bool(g.nflag(flag::ZoneWeatherFile));
    if (g.idnum1 <= 2) {
        g.TMYMON = 0;
        g.TMYDAY = 0;
    }
    g.Tmax.fill(0.0f);
    g.tmin.fill(0.0f);
    g.HDD = 0.0f;
    DesignHours design;
    if (!zoneFormat) {
        g.istpos(1) = 2;
        g.istpos(2) = 3;
        g.istpos(3) = 4;
        g.istpos(4) = 7;
    }

    Record r;
    r.dryBulb = firstDryBulb(year);
    std::size_t next = 0;
    for (int d = 1; d <= 365; ++d) {
        at.day = d;
        float dayMax = -99.0f, dayMin = 99.0f, sum = 0.0f;
        bool lastDayCut = false;
        for (int h = 1; h <= 24; ++h) {
            const WeatherRead got = readRecord(year, at, next, r);
            if (got != WeatherRead::Ok) {
                if (!zoneFormat) return got == WeatherRead::End ? WeatherFail::End : WeatherFail::Read;
                if (d == 1 && h <= 23) {
                    DBG_PRINT(g, "FINDTMY:Error 299 1-day");
                    return WeatherFail::OneDay;
                }
                if (d < 365) return WeatherFail::Read;
                lastDayCut = true;
                break;
            }
            if (d == 1 && std::int64_t(r.month) * r.day != 1) return WeatherFail::Read;
            const float t = fahrenheit(r.dryBulb);
            dayMax = std::max(dayMax, t);
            dayMin = std::min(dayMin, t);
            sum += t;
            design.take(t);
        }
        const float mean = sum / 24.0f;
        if (mean < 65.0f) g.HDD += 65.0f - mean;
        g.TempDailyAvg(d + 68) = mean;
        if (d > 297) g.TempDailyAvg(d - 297) = mean;
        // A record with a month or day outside the calendar adds to no month.
        if (r.month >= 1 && r.month <= 12 && r.day >= 1) {
            const float j = float(r.day);
            g.Tmax(r.month) = (g.Tmax(r.month) * (j - 1.0f) + dayMax) / j;
            g.tmin(r.month) = (g.tmin(r.month) * (j - 1.0f) + dayMin) / j;
        }
        if (lastDayCut) break;
    }
    const DesignTemperatures d = design.result();
    g.desmax = d.desmax;
    g.desmin = d.desmin;
    DBG_FLOAT(g, "FINDTMY desmax", g.desmax);
    DBG_FLOAT(g, "FINDTMY desmin", g.desmin);
    DBG_FLOAT(g, "FINDTMY HDD", g.HDD);

    g.nflag(flag::InsideCalifornia) = insideCalifornia(g.slat, g.slon);
    if (!zoneFormat) {
        g.ceczone = bestClimateZone(g, g.desmin, g.desmax);
        DBG_INT(g, "FINDTMY climate zone of the site", g.ceczone);
    }
    return WeatherFail::None;
}

}  // namespace znk
