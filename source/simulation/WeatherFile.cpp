#include "simulation/WeatherFile.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "platform/FileAccess.hpp"
#include "platform/FileSystem.hpp"

namespace znk {
namespace {

IoUnit* weatherUnit(RunState& g) {
    const int iu = g.DISKFTMY;
    return (iu >= 1 && iu <= IoUnits::count) ? &g.io.unit[iu] : nullptr;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

std::string WEATHER_FIND(RunState& g, std::string_view name) {
    const std::string_view wanted = trimRight(name);
    // A weather file name comes from the project: it names a file of the
    // weather directory and nothing else.
    if (!DIR_PLAINNAME(wanted) || wanted.find("..") != std::string_view::npos) return {};
    const std::string exact = DIR_PATH(g, 3, wanted);
    if (exact.empty()) return {};
    if (isRegularFile(exact)) return exact;

    const std::string dir = DIR_SLOT(g, 3);
    const auto entries = directoryEntries(std::string(trimRight(dir)));
    if (!entries) return {};
    std::string best;
    for (const std::string& leaf : *entries) {
        if (!sameIgnoringCase(leaf, wanted)) continue;
        // Several spellings of one name: take the first in byte order, so the
        // choice never depends on the order the directory lists them.
        if (best.empty() || leaf < best) best = leaf;
    }
    if (best.empty()) return {};
    const std::string path = DIR_PATH(g, 3, best);
    return isRegularFile(path) ? path : std::string();
}

bool WEATHER_OPEN(RunState& g, std::string_view name) {
    IoUnit* u = weatherUnit(g);
    if (!u) return false;
    WEATHER_CLOSE(g);
    const std::string path = WEATHER_FIND(g, name);
    if (path.empty()) {
        g.io.lastError = "no such file in " + DIR_SLOT(g, 3);
        return false;
    }
    FileContents file = readWholeFile(path, kWeatherFileMax);
    if (file.status != ReadStatus::Ok) {
        g.io.lastError = file.status == ReadStatus::Missing ? "no such file" : file.reason;
        return false;
    }
    u->data = std::move(file.bytes);
    u->path = path;
    u->open = true;
    u->reading = true;
    u->pos = 0;
    return true;
}

namespace {

// The date of an hourly record: fields 1-3 (month, day, hour), each a whole
// number of one to six digits or, when it is anything else, none.
struct RecordDate {
    std::optional<int> month, day, hour;
};

// Walks the line once, up to the comma that ends the hour.
RecordDate recordDate(std::string_view line) {
    std::optional<int> f[4];
    int index = 0, value = 0, length = 0;
    bool digits = true;
    for (char c : line) {
        if (c == ',') {
            if (digits && length >= 1 && length <= 6) f[index] = value;
            if (++index > 3) break;
            value = length = 0;
            digits = true;
            continue;
        }
        if (index == 0) continue;
        ++length;
        if (c < '0' || c > '9') {
            digits = false;
        } else if (length <= 6) {
            value = value * 10 + (c - '0');
        }
    }
    // The last field of the line runs to its end, line end included.
    if (index <= 3 && digits && length >= 1 && length <= 6) f[index] = value;
    return {f[1], f[2], f[3]};
}

}  // namespace

bool WEATHER_EPWHOURS(RunState& g, std::string& problem) {
    IoUnit* u = weatherUnit(g);
    if (!u || !u->open || !u->reading) return true;
    static constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::vector<std::uint8_t>& d = u->data;
    const char* const base = reinterpret_cast<const char*>(d.data());
    const std::size_t size = d.size();
    std::vector<std::uint8_t> kept;
    bool dropped = false, records = false;
    long previous = -1;
    int previousLine = 0, lineNo = 0;
    for (std::size_t pos = 0; pos < size;) {
        const void* nl = std::memchr(base + pos, '\n', size - pos);
        const std::size_t end = nl ? std::size_t(static_cast<const char*>(nl) - base) + 1 : size;
        const std::string_view line(base + pos, end - pos);
        const std::size_t from = pos;
        pos = end;
        ++lineNo;
        if (!records) {
            records = line.substr(0, 4) == "DATA";
            continue;
        }
        const auto [month, day, hour] = recordDate(line);
        if (month == 2 && day == 29) {
            if (!dropped) kept.assign(d.begin(), d.begin() + std::ptrdiff_t(from));
            dropped = true;
            continue;
        }
        if (dropped) kept.insert(kept.end(), d.begin() + std::ptrdiff_t(from), d.begin() + std::ptrdiff_t(end));
        if (!month || !day || !hour || *month < 1 || *month > 12 || *hour < 1 || *hour > 24) continue;
        if (*day < 1 || *day > kMonthDays[*month]) continue;
        const long at = long(kDaysBefore[*month] + *day - 1) * 24 + *hour;
        if (at <= previous) {
            problem = "line " + std::to_string(lineNo) + " (" + std::to_string(*month) + "/" + std::to_string(*day) +
                      " hour " + std::to_string(*hour) + ") " +
                      (at == previous ? "repeats the hour of line " : "comes before the hour of line ") +
                      std::to_string(previousLine);
            return false;
        }
        previous = at;
        previousLine = lineNo;
    }
    if (dropped) u->data = std::move(kept);
    return true;
}

WeatherRead WEATHER_LINE(RunState& g, std::string_view& line) {
    IoUnit* u = weatherUnit(g);
    if (!u || !u->open || !u->reading) return WeatherRead::Error;
    const std::size_t size = u->data.size();
    if (u->pos >= size) return WeatherRead::End;
    const char* base = reinterpret_cast<const char*>(u->data.data());
    const char* begin = base + u->pos;
    const void* nl = std::memchr(begin, '\n', size - u->pos);
    const std::size_t end = nl ? std::size_t(static_cast<const char*>(nl) - base) : size;
    std::size_t len = end - u->pos;
    if (len > 0 && begin[len - 1] == '\r') --len;
    line = std::string_view(begin, len);
    u->pos = nl ? end + 1 : size;
    return WeatherRead::Ok;
}

void WEATHER_REWIND(RunState& g) {
    if (IoUnit* u = weatherUnit(g)) u->pos = 0;
}

void WEATHER_CLOSE(RunState& g) {
    IoUnit* u = weatherUnit(g);
    if (!u) return;
    // A file being written on the number is dropped whole.
    IO_RELEASE(g, g.DISKFTMY);
}

bool WEATHER_ISOPEN(const RunState& g) {
    const int iu = g.DISKFTMY;
    return iu >= 1 && iu <= IoUnits::count && g.io.unit[iu].open;
}

}  // namespace znk
