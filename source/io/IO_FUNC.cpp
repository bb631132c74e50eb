#include "io/IO_FUNC.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "platform/FileAccess.hpp"

namespace znk {

namespace {

enum class Got { Ok, End, Error };

IoUnit& unitOf(RunState& g, int iu) {
    static_assert(IoUnits::count == 50);
    return g.io.unit[(iu >= 1 && iu <= IoUnits::count) ? iu : 0];
}

void resetUnit(IoUnit& u) {
    u.out.abandon();
    u.open = false;
    u.reading = false;
    u.form = 3;
    u.swapped = false;
    u.path.clear();
    u.data.clear();
    u.data.shrink_to_fit();
    u.pos = 0;
    u.writeFailed = false;
    u.ranShort = false;
    u.badValue = false;
    u.values = 0;
    u.problem.clear();
    u.inRecord = false;
    u.record.clear();
    u.recordPos = 0;
    u.recordAtEnd = false;
}

// --- byte order ----------------------------------------------------------
// Files hold numbers little-endian whatever the host; a file whose magic read
// reversed holds them big-endian.

std::uint32_t decode(const std::uint8_t* b, std::size_t n, bool bigEndian) {
    std::uint32_t w = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t shift = bigEndian ? (n - 1 - k) : k;
        w |= std::uint32_t(b[k]) << (8 * shift);
    }
    return w;
}

void encode(std::uint32_t w, std::uint8_t* b, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) b[k] = std::uint8_t(w >> (8 * k));
}

template <class T>
std::uint32_t bitsOf(T v) {
    if constexpr (std::is_same_v<T, float>) return std::bit_cast<std::uint32_t>(v);
    else return std::uint32_t(std::make_unsigned_t<T>(v));
}

template <class T>
T valueOf(std::uint32_t w) {
    if constexpr (std::is_same_v<T, float>) return std::bit_cast<float>(w);
    else return T(std::make_unsigned_t<T>(w));
}

// --- reading -------------------------------------------------------------

// Raw bytes of a binary value, or the next bytes of the current record.
Got takeBytes(IoUnit& u, void* dst, std::size_t n) {
    if (!u.open || !u.reading) return Got::Error;
    if (u.inRecord) {
        if (u.recordAtEnd) return Got::End;
        if (u.recordPos + n > u.record.size()) return Got::Error;
        std::memcpy(dst, u.record.data() + u.recordPos, n);
        u.recordPos += n;
        return Got::Ok;
    }
    if (u.pos + n > u.data.size()) {
        u.pos = u.data.size();
        return Got::End;
    }
    std::memcpy(dst, u.data.data() + u.pos, n);
    u.pos += n;
    return Got::Ok;
}

// Next unformatted record: 4-byte length, bytes, the same length again.
Got nextRecord(IoUnit& u, std::vector<std::uint8_t>& rec) {
    if (u.pos >= u.data.size()) return Got::End;
    if (u.pos + 4 > u.data.size()) {
        u.pos = u.data.size();
        return Got::End;
    }
    const std::uint32_t len = decode(u.data.data() + u.pos, 4, false);
    if (len > u.data.size() - u.pos - 4 || u.data.size() - u.pos - 4 - len < 4) {
        u.pos = u.data.size();
        return Got::Error;
    }
    const std::uint32_t tail = decode(u.data.data() + u.pos + 4 + len, 4, false);
    if (tail != len) {
        u.pos = u.data.size();
        return Got::Error;
    }
    rec.assign(u.data.begin() + std::ptrdiff_t(u.pos + 4), u.data.begin() + std::ptrdiff_t(u.pos + 4 + len));
    u.pos += 8 + std::size_t(len);
    return Got::Ok;
}

// One value of n bytes in form 1 or 3.
Got readBinary(IoUnit& u, void* dst, std::size_t n) {
    if (u.form == 3 || u.inRecord) return takeBytes(u, dst, n);
    std::vector<std::uint8_t> rec;
    Got r = nextRecord(u, rec);
    if (r != Got::Ok) return r;
    if (rec.size() < n) return Got::Error;
    std::memcpy(dst, rec.data(), n);
    return Got::Ok;
}

// Next formatted line without its line end.
Got readLine(IoUnit& u, std::string& line) {
    if (!u.open || !u.reading) return Got::Error;
    if (u.pos >= u.data.size()) return Got::End;
    auto begin = u.data.begin() + std::ptrdiff_t(u.pos);
    auto nl = std::find(begin, u.data.end(), std::uint8_t('\n'));
    line.assign(begin, nl);
    u.pos = nl == u.data.end() ? u.data.size() : std::size_t(nl - u.data.begin()) + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Got::Ok;
}


// A real that is not a finite number has no meaning in any project file, and
// no writer puts one there (see IO_WREAL). Its name for the messages.
std::string nonFiniteName(double v) { return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"); }

// The formatted spellings of a non-finite real: read so that the refusal
// names it the same way in every form.
std::optional<double> nonFiniteText(std::string_view field) {
    std::string t;
    for (char c : field)
        if (c != ' ') t += c;
    if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

void noteProblem(IoUnit& u, const std::string& what) {
    if (u.problem.empty()) u.problem = "value " + std::to_string(u.values) + " " + what;
}

// What a read came to, kept on the unit for the check at the close.
void note(IoUnit& u, Got got) {
    if (got == Got::End) u.ranShort = true;
    if (got == Got::Error) {
        u.badValue = true;
        noteProblem(u, "cannot be read");
    }
}

template <class T>
void readNumber(RunState& g, int iu, T& v, int width, const char* errText) {
    IoUnit& u = unitOf(g, iu);
    ++u.values;
    Got got = Got::Error;
    T value{};
    if (u.form == 1 || u.form == 3) {
        std::uint8_t raw[sizeof(T)];
        got = readBinary(u, raw, sizeof(T));
        if (got == Got::Ok) value = valueOf<T>(decode(raw, sizeof(T), u.form == 3 && u.swapped));
    } else if (u.form == 2) {
        std::string line;
        got = readLine(u, line);
        if (got == Got::Ok) {
            std::string_view field = std::string_view(line).substr(0, std::size_t(width));
            if constexpr (std::is_floating_point_v<T>) {
                std::optional<double> x = fortran::readReal(field, 7);
                if (!x) x = nonFiniteText(field);
                // A value beyond the range of a real is a bad value, like any other.
                if (!x || (std::isfinite(*x) && std::fabs(*x) > double(std::numeric_limits<T>::max())))
                    got = Got::Error;
                else value = T(*x);
            } else {
                std::optional<long long> x = fortran::readInt(field);
                if (x && *x >= std::numeric_limits<T>::min() && *x <= std::numeric_limits<T>::max()) value = T(*x);
                else got = Got::Error;
            }
        }
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (got == Got::Ok && !std::isfinite(value)) {
            noteProblem(u, "is " + nonFiniteName(value) + ", not a finite number");
            got = Got::Error;
        }
    }
    note(u, got);
    if (got == Got::Ok) v = value;
    else if (got == Got::Error) {
        v = T{};
        DBG_PRINT(g, errText);
    }
}

// --- writing -------------------------------------------------------------

void putBytes(IoUnit& u, const void* src, std::size_t n) {
    if (!u.open || u.reading || !u.out.isOpen()) {
        u.writeFailed = true;
        return;
    }
    if (u.inRecord) {
        const auto* b = static_cast<const std::uint8_t*>(src);
        u.record.insert(u.record.end(), b, b + n);
        return;
    }
    u.out.write(src, n);
}

void putRecord(IoUnit& u, const void* src, std::size_t n) {
    std::uint8_t len[4];
    encode(std::uint32_t(n), len, 4);
    putBytes(u, len, 4);
    putBytes(u, src, n);
    putBytes(u, len, 4);
}

// One value in the writer's form; false when the write failed.
// The text form of a value is made only for a formatted unit: binary
// projects write thousands of numbers and need none of it.
template <class Text>
bool writeValue(RunState& g, int iu, const void* bytes, std::size_t n, Text&& text) {
    IoUnit& u = unitOf(g, iu);
    bool before = u.writeFailed;
    u.writeFailed = false;
    switch (u.form) {
    case 1:
        if (u.inRecord) putBytes(u, bytes, n);
        else putRecord(u, bytes, n);
        break;
    case 2: {
        std::string line = text();
        line += "\r\n";
        putBytes(u, line.data(), line.size());
        break;
    }
    case 3: putBytes(u, bytes, n); break;
    default: u.writeFailed = true;
    }
    bool failed = u.writeFailed;
    u.writeFailed = before || failed;
    return !failed;
}

template <class T, class Text>
bool writeNumber(RunState& g, int iu, T v, Text&& text) {
    std::uint8_t raw[sizeof(T)];
    encode(bitsOf(v), raw, sizeof(T));
    return writeValue(g, iu, raw, sizeof(T), text);
}

void openFailed(RunState& g, int& ierr) {
    ierr = 1;
    DBG_PRINT(g, "IO_OPEN ERROR");
    DBG_OUT(g, "IO_OPEN");
}

}  // namespace

void IO_DAMAGED(RunState& g, const std::string& path, const std::string& problem) {
    if (g.io.refuseDamaged) throw ProjectDamaged(path, problem);
}

void IO_NOTWRITTEN(RunState& g, const std::string& path, const std::string& reason) {
    ++g.io.failedWrites;
    g.os.consoleLine("ZNK: could not write " + path + ": " + reason);
}

void IO_OPEN(RunState& g, int iu, int direction, std::int32_t& version, std::int32_t& payload, std::string_view path,
             int& ierr) {
    DBG_IN(g, "IO_OPEN");
    g.iopath = path;
    ierr = 0;
    if (iu < 1 || iu > IoUnits::count) {
        openFailed(g, ierr);
        return;
    }
    IoUnit& u = g.io.unit[iu];
    resetUnit(u);  // a unit reopened without a close drops what it held
    u.path = std::string(trimRight(path));
    if (direction == 1) {
        u.form = g.readmode;
        if (u.form < 1 || u.form > 3) {
            openFailed(g, ierr);
            return;
        }
        FileContents file = readWholeFile(IO_READPATH(g, u.path), kRecordFileMax);
        if (file.status != ReadStatus::Ok) {
            g.io.lastError = file.reason;
            openFailed(g, ierr);
            // A missing file is the owner's to judge; one that is there but
            // cannot be read whole is damaged.
            if (file.status != ReadStatus::Missing) IO_DAMAGED(g, u.path, file.reason);
            return;
        }
        u.data = std::move(file.bytes);
        u.open = true;
        u.reading = true;
        g.IOorder(iu) = 1;
        g.IOdir(iu) = 1;
        if (u.form != 1) {
            std::int32_t magic = 0;
            IO_RINT4(g, iu, magic);
            std::int32_t reversed = magic;
            IO_SWAP4(&reversed);
            if (reversed == kMagicZIN5 && magic != kMagicZIN5) {
                g.IOorder(iu) = 2;
                u.swapped = true;
            } else if (magic != kMagicZIN5) {
                g.io.lastError = "no project file header";
                openFailed(g, ierr);
                IO_DAMAGED(g, u.path, "does not begin with a project file header");
                return;
            }
            IO_RINT4(g, iu, version);
            IO_RINT4(g, iu, payload);
            u.values = 0;
        }
    } else {
        u.form = g.writemode;
        if (u.form < 1 || u.form > 3) {
            g.io.lastError = "no such file form";
            IO_NOTWRITTEN(g, u.path, g.io.lastError);
            openFailed(g, ierr);
            return;
        }
        if (!u.out.open(u.path)) {
            g.io.lastError = u.out.error();
            IO_NOTWRITTEN(g, u.path, g.io.lastError);
            openFailed(g, ierr);
            return;
        }
        u.open = true;
        u.reading = false;
        g.IOorder(iu) = 1;
        g.IOdir(iu) = 2;
        if (u.form != 1) {
            IO_WINT4(g, iu, kMagicZIN5);
            IO_WINT4(g, iu, version);
            IO_WINT4(g, iu, payload);
        }
    }
    DBG_OUT(g, "IO_OPEN");
}

void IO_CLOSE(RunState& g, int iu, int& ierr) {
    ierr = 0;
    IoUnit& u = unitOf(g, iu);
    if (iu < 1 || iu > IoUnits::count || !u.open) {
        ierr = 1;
        DBG_PRINT(g, "IO_CLOSE ERROR");
        return;
    }
    if (!u.reading) {
        if (u.inRecord) IO_RECEND(g, iu);
        std::string reason;
        if (u.writeFailed) {
            u.out.abandon();
            reason = u.problem.empty() ? "a value could not be written" : u.problem;
        } else if (g.io.holdWrites) {
            if (!IO_HOLD(g, std::make_unique<ReplacingFile>(std::move(u.out)))) ierr = 1;
        } else if (!u.out.commit(&g.io.pendingSyncs)) {
            reason = u.out.error();
        }
        if (!reason.empty()) {
            IO_NOTWRITTEN(g, u.path, reason);
            ierr = 1;
        }
        if (ierr != 0) DBG_PRINT(g, "IO_CLOSE ERROR");
        resetUnit(u);
        return;
    }
    const std::string path = u.path;
    const bool ranShort = u.ranShort, badValue = u.badValue;
    const std::string problem = u.problem;
    resetUnit(u);
    if (ranShort) IO_DAMAGED(g, path, "ends before its contents do");
    else if (badValue) IO_DAMAGED(g, path, "holds a value that cannot be read: " + problem);
}

void IO_REWIND(RunState& g, int iu, int& ierr) {
    ierr = 0;
    IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.reading) return;  // a writer keeps everything it wrote
    u.pos = 0;
    u.inRecord = false;
    u.record.clear();
    if (g.IOdir(iu) == 1 && u.form != 1) {
        std::int32_t a = 0, c = 0;
        char word[4];
        IO_RINT4(g, iu, a);
        IO_RSTRING(g, iu, word, 4);
        IO_RINT4(g, iu, c);
    }
    u.values = 0;
}

bool IO_EXPECTMORE(RunState& g, int iu) {
    IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.reading) return false;
    if (u.pos < u.data.size()) return true;
    u.ranShort = true;
    return false;
}

void IO_RELEASE(RunState& g, int iu) {
    if (iu >= 1 && iu <= IoUnits::count) resetUnit(g.io.unit[iu]);
}

void IO_CHECKTYPE(RunState& g, int iu, std::int32_t version, int type) {
    const IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.reading || u.form == 1) return;
    const auto w = std::uint32_t(version);
    if ((w & 0xFF) != 5 || ((w >> 8) & 0xFF) != 0 || int((w >> 16) & 0xFF) != type)
        IO_DAMAGED(g, u.path, "its header names another kind of project file");
}

void IO_ABANDONALL(RunState& g) {
    for (IoUnit& u : g.io.unit) resetUnit(u);
    g.io.held.clear();  // each held file removes its temporary file
    g.io.holdWrites = false;
}

void IO_COMMITHELD(RunState& g) {
    g.io.holdWrites = false;
    std::vector<std::unique_ptr<ReplacingFile>> held = std::move(g.io.held);
    g.io.held.clear();
    // A target no rename can replace found now, before the first rename, still
    // leaves the project as it was.
    for (auto& f : held) {
        if (f->placeable()) continue;
        IO_NOTWRITTEN(g, f->targetPath(), f->error());
        DBG_ERROR(g, "FILE NOT WRITTEN: " + f->targetPath());
    }
    if (g.io.failedWrites > 0) {
        // Some of the run's files would be new and some old: none goes in place.
        if (!held.empty())
            g.os.consoleLine("ZNK: none of the files this run wrote was put in place; the project is as it was");
        return;  // each dropped file removes its temporary file
    }
    for (auto& f : held) {
        const std::string target = f->targetPath();
        if (!f->place(&g.io.pendingSyncs)) {
            IO_NOTWRITTEN(g, target, f->error());
            DBG_ERROR(g, "FILE NOT WRITTEN: " + target);
        }
    }
}

int IO_FORMOF(const RunState& g, const std::string& path) {
    const FileContents file = readWholeFile(IO_READPATH(g, path), kRecordFileMax);
    if (file.status != ReadStatus::Ok) return 0;
    const std::vector<std::uint8_t>& b = file.bytes;
    const auto magic = std::uint32_t(kMagicZIN5);
    if (b.size() >= 4 && (decode(b.data(), 4, false) == magic || decode(b.data(), 4, true) == magic)) return 3;
    if (b.size() >= 12 && decode(b.data(), 4, false) == 4 && decode(b.data() + 8, 4, false) == 4) return 1;
    std::string line(b.begin(), std::find(b.begin(), b.end(), std::uint8_t('\n')));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::optional<long long> first = fortran::readInt(std::string_view(line).substr(0, 11));
    if (first && *first == kMagicZIN5) return 2;
    return 0;
}

bool IO_HOLD(RunState& g, std::unique_ptr<ReplacingFile> file) {
    const std::string target = file->targetPath();
    if (!file->finish()) {
        IO_NOTWRITTEN(g, target, file->error());
        return false;
    }
    // A file written again in the same run goes in place once, as last written.
    std::erase_if(g.io.held, [&](const auto& f) { return f->targetPath() == target; });
    g.io.held.push_back(std::move(file));
    return true;
}

std::string IO_READPATH(const RunState& g, const std::string& path) {
    for (const auto& f : g.io.held)
        if (f->targetPath() == path) return f->temporaryPath();
    return path;
}

void IO_RREAL(RunState& g, int iu, float& v) { readNumber(g, iu, v, 14, "IO_RREAL ERROR"); }
void IO_RINT4(RunState& g, int iu, std::int32_t& v) { readNumber(g, iu, v, 11, "IO_RINT4 ERROR"); }
void IO_RINT2(RunState& g, int iu, std::int16_t& v) { readNumber(g, iu, v, 6, "IO_RINT2 ERROR"); }

void IO_RLOGICAL(RunState& g, int iu, Logical1& v) {
    IoUnit& u = unitOf(g, iu);
    ++u.values;
    Got got = Got::Error;
    bool value = false;
    if (u.form == 1 || u.form == 3) {
        std::uint8_t b = 0;
        got = readBinary(u, &b, 1);
        value = b != 0;
    } else if (u.form == 2) {
        std::string line;
        got = readLine(u, line);
        if (got == Got::Ok) {
            std::size_t k = line.find_first_not_of(' ');
            if (k != std::string::npos && line[k] == '.') ++k;
            char c = k < line.size() ? line[k] : ' ';
            if (c == 'T' || c == 't') value = true;
            else if (c == 'F' || c == 'f') value = false;
            else got = Got::Error;
        }
    }
    note(u, got);
    if (got == Got::Ok) v = value;
    else if (got == Got::Error) {
        v = false;
        DBG_PRINT(g, "IO_RLOGICAL ERROR");
    }
}

void IO_RSTRING(RunState& g, int iu, char* text, int n) {
    if (n <= 0) return;
    n = std::min(n, 90);
    IoUnit& u = unitOf(g, iu);
    ++u.values;
    char scratch[90];
    std::memcpy(scratch, text, std::size_t(n));
    if (u.form == 2) {
        std::string line;
        Got got = readLine(u, line);
        note(u, got);
        if (got == Got::End) return;
        if (got == Got::Error) {
            std::memset(text, ' ', std::size_t(n));
            DBG_PRINT(g, "IO_RSTRING ERROR");
            return;
        }
        line.resize(std::size_t(n), ' ');
        std::memcpy(text, line.data(), std::size_t(n));
        return;
    }
    if (u.form != 1 && u.form != 3) {
        note(u, Got::Error);
        std::memset(text, ' ', std::size_t(n));
        DBG_PRINT(g, "IO_RSTRING ERROR");
        return;
    }
    for (int k = 0; k < n; ++k) {
        std::uint8_t c = 0;
        Got got = readBinary(u, &c, 1);
        note(u, got);
        if (got == Got::End) break;
        if (got == Got::Error) {
            std::memset(text, ' ', std::size_t(n));
            DBG_PRINT(g, "IO_RSTRING ERROR");
            return;
        }
        scratch[k] = char(c);
    }
    std::memcpy(text, scratch, std::size_t(n));
}

void IO_WREAL(RunState& g, int iu, float v) {
    if (!std::isfinite(v)) {
        // No form may hold it: every reader refuses such a file as damaged.
        IoUnit& u = unitOf(g, iu);
        u.writeFailed = true;
        if (u.problem.empty()) u.problem = "a value is " + nonFiniteName(v) + ", not a finite number";
        DBG_PRINT(g, "IO_WREAL ERROR");
        return;
    }
    if (!writeNumber(g, iu, v, [v] { return fortran::fmtE(double(v), 14, 7); })) DBG_PRINT(g, "IO_WREAL ERROR");
}

void IO_WINT4(RunState& g, int iu, std::int32_t v) {
    if (!writeNumber(g, iu, v, [v] { return fortran::fmtI(v, 11); })) DBG_PRINT(g, "IO_WINT4 ERROR");
}

void IO_WINT2(RunState& g, int iu, std::int16_t v) {
    if (!writeNumber(g, iu, v, [v] { return fortran::fmtI(v, 6); })) DBG_PRINT(g, "IO_WINT2 ERROR");
}

void IO_WLOGICAL(RunState& g, int iu, Logical1 v) {
    std::uint8_t b = v.raw != 0 ? 1 : 0;
    if (!writeValue(g, iu, &b, 1, [b] { return std::string(b ? "T" : "F"); })) DBG_PRINT(g, "IO_WLOGICAL ERROR");
}

void IO_WSTRING(RunState& g, int iu, const char* text, int n) {
    if (n <= 0) return;
    n = std::min(n, 90);
    if (unitOf(g, iu).form == 2) {
        if (!writeValue(g, iu, text, std::size_t(n), [&] { return std::string(text, std::size_t(n)); }))
            DBG_PRINT(g, "IO_WSTRING ERROR");
        return;
    }
    for (int k = 0; k < n; ++k) {
        if (!writeValue(g, iu, text + k, 1, [] { return std::string(); })) {
            DBG_PRINT(g, "IO_WSTRING ERROR");
            return;
        }
    }
}

void IO_RECBEGIN(RunState& g, int iu) {
    IoUnit& u = unitOf(g, iu);
    if (!u.open || u.form != 1) return;
    u.inRecord = true;
    u.record.clear();
    u.recordPos = 0;
    if (u.reading) {
        Got got = nextRecord(u, u.record);
        u.recordAtEnd = got == Got::End;
        note(u, got);
        if (got == Got::Error) DBG_PRINT(g, "IO_RECBEGIN ERROR");
    }
}

void IO_RECEND(RunState& g, int iu) {
    IoUnit& u = unitOf(g, iu);
    if (!u.open || u.form != 1 || !u.inRecord) return;
    u.inRecord = false;
    if (!u.reading) {
        std::vector<std::uint8_t> record = std::move(u.record);
        putRecord(u, record.data(), record.size());
    }
    u.record.clear();
    u.recordPos = 0;
}

void IO_SWAP4(void* value) {
    auto* b = static_cast<std::uint8_t*>(value);
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
}

void IO_SWAP2(void* value) {
    auto* b = static_cast<std::uint8_t*>(value);
    std::swap(b[0], b[1]);
}

std::int32_t IO_GETWORD4(int b1, int b2, int b3, int b4) {
    std::uint32_t w = std::uint32_t(b1 & 0xFF) | std::uint32_t(b2 & 0xFF) << 8 | std::uint32_t(b3 & 0xFF) << 16 |
                      std::uint32_t(b4 & 0xFF) << 24;
    return std::int32_t(w);
}

int IO_GETMSB4(std::int32_t word) { return int(std::int8_t(std::uint32_t(word) >> 24)); }

int IO_GETENDIAN() {
    const std::int32_t one = 1;
    unsigned char b[4];
    std::memcpy(b, &one, 4);
    if (b[0] == 1) return -1;
    if (b[3] == 1) return 1;
    return 0;
}

}  // namespace znk
