#pragma once
// Weather files for the tests: synthetic EPW text of a whole year, and an
// independent reading of EPW files (plain split on commas, strtod).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/KernelFixture.hpp"

namespace znk::test {

inline const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// One hour of synthetic weather.
struct SynthHour {
    double dryBulb = 20, dewPoint = 10, wind = 3, horiz = 0, beam = 0;
};

struct SynthEpw {
    std::string location = "LOCATION,Synthetic Site,CA,USA,TEST,999999,32.7,-117.2,-8.0,4.0";
    std::string ground = "GROUND TEMPERATURES,1,.5,,,,10,11,12,13,14,15,16,17,18,19,20,21";
    int records = 8760;
    bool crlf = false;
    // Hour of the year 1-8760 -> weather.
    std::function<SynthHour(int)> hour = [](int) { return SynthHour{}; };

    std::string text() const {
        const std::string nl = crlf ? "\r\n" : "\n";
        std::string t = location + nl;
        t += "DESIGN CONDITIONS,0" + nl;
        t += "TYPICAL/EXTREME PERIODS,0" + nl;
        t += ground + nl;
        t += "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0" + nl;
        t += "COMMENTS 1,\"made for a test, with commas\"" + nl;
        t += "COMMENTS 2," + nl;
        t += "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31" + nl;
        int n = 0;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= kMonthDays[m - 1]; ++d)
                for (int h = 1; h <= 24; ++h) {
                    if (++n > records) return t;
                    const SynthHour w = hour(n);
                    char buf[400];
                    std::snprintf(buf, sizeof buf,
                                  "1999,%d,%d,%d,0,?9?9?9?9E0,%.1f,%.1f,80,101000,0,0,300,%.0f,%.0f,0,0,0,0,0,"
                                  "180,%.1f,5,5,10.0,77777,9,999999999,0,0.0,0,88,0.0,0.0,0.0",
                                  m, d, h, w.dryBulb, w.dewPoint, w.horiz, w.beam, w.wind);
                    t += buf + nl;
                }
        return t;
    }
};

// The comma-separated fields of a line, without the line end.
inline std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> f;
    std::string cur;
    for (char c : line) {
        if (c == ',') {
            f.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    f.push_back(cur);
    return f;
}

// An EPW file as the test reads it on its own.
struct EpwReading {
    std::vector<std::string> location;  // fields of the LOCATION line
    std::vector<std::vector<std::string>> records;

    double field(int record, int field1) const { return std::strtod(records[record][field1 - 1].c_str(), nullptr); }
};

inline EpwReading readEpw(const std::string& text) {
    EpwReading r;
    std::size_t pos = 0;
    bool data = false;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("LOCATION,", 0) == 0) r.location = csvFields(line);
        else if (line.rfind("DATA PERIODS", 0) == 0) data = true;
        else if (data && !line.empty()) r.records.push_back(csvFields(line));
    }
    return r;
}

// A fixture with the weather file number set and a helper to put files into
// the weather directory (slot 3, the test's temporary directory).
class WeatherFixture : public KernelFixture {
protected:
    WeatherFixture() {
        g->nflag(90) = false;  // no trace log
        g->idnum1 = 3;
    }
    void put(const std::string& name, const std::string& text) { writeFile(dir / name, text); }
    void useEpw(const std::string& name) {
        g->nflag(37) = false;
        g->ClimateFileName = name;
    }
};

}  // namespace znk::test
