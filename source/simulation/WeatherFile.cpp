#include "simulation/WeatherFile.hpp"

#include <cstring>
#include <utility>

#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "io/TextFile.hpp"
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

std::string WEATHER_SHOWN(std::string_view text) { return TEXT_SHOWN(text); }

std::string WEATHER_FIND(RunState& g, std::string_view name) {
    const std::string_view wanted = trimRight(name);
    // A weather file name comes from the project: it names a file of the
    // weather directory and nothing else.
    if (!DIR_PLAINNAME(wanted) || wanted.find("..") != std::string_view::npos) return {};
    const std::string exact = DIR_PATH(g, 3, wanted);
    if (exact.empty()) return {};
    if (isRegularFile(exact)) return exact;

    // Another spelling that is a file is taken before whatever else bears the
    // name (a directory, a pipe, a link that leads nowhere), which is found
    // only so that the open can say what it is.
    std::string best, other;
    const std::string dir = DIR_SLOT(g, 3);
    if (const auto entries = directoryEntries(std::string(trimRight(dir)))) {
        for (const std::string& leaf : *entries) {
            if (!sameIgnoringCase(leaf, wanted)) continue;
            // Several spellings of one name: take the first in byte order, so the
            // choice never depends on the order the directory lists them.
            std::string& slot = isRegularFile(DIR_PATH(g, 3, leaf)) ? best : other;
            if (slot.empty() || leaf < slot) slot = leaf;
        }
    }
    if (!best.empty()) return DIR_PATH(g, 3, best);
    if (entryExists(exact)) return exact;
    return other.empty() ? std::string() : DIR_PATH(g, 3, other);
}

bool WEATHER_OPEN(RunState& g, std::string_view name) {
    IoUnit* u = weatherUnit(g);
    if (!u) return false;
    WEATHER_CLOSE(g);
    const std::string path = WEATHER_FIND(g, name);
    const std::string dir(trimRight(DIR_SLOT(g, 3)));
    const std::string_view wanted = trimRight(name);
    if (!DIR_PLAINNAME(wanted) || wanted.find("..") != std::string_view::npos) {
        g.io.lastError = "the name is no plain file name of the weather directory";
        return false;
    }
    if (path.empty()) {
        g.io.lastError = isDirectory(dir) ? "no such file in " + dir : "there is no weather directory " + dir;
        return false;
    }
    FileContents file = readWholeFile(path, kWeatherFileMax);
    if (file.status != ReadStatus::Ok) {
        g.io.lastError = file.status != ReadStatus::Missing ? file.reason
                         : entryExists(path)                 ? "a link to a file that does not exist"
                                                             : "no such file in " + dir;
        return false;
    }
    u->data = std::move(file.bytes);
    u->path = path;
    u->open = true;
    u->reading = true;
    u->pos = 0;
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
