#include "io/IO_FUNC.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <unistd.h>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"

namespace znk {

namespace {

enum class Got { Ok, End, Error };

IoUnit& unitOf(RunState& g, int iu) {
    static_assert(IoUnits::count == 50);
    return g.io.unit[(iu >= 1 && iu <= IoUnits::count) ? iu : 0];
}

bool swapped(RunState& g, int iu) { return iu >= 1 && iu <= 50 && g.IOorder(iu) == 2; }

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
    std::uint32_t len = 0;
    if (u.pos + 4 > u.data.size()) {
        u.pos = u.data.size();
        return Got::End;
    }
    std::memcpy(&len, u.data.data() + u.pos, 4);
    if (len > u.data.size() - u.pos - 4 || u.data.size() - u.pos - 4 - len < 4) {
        u.pos = u.data.size();
        return Got::Error;
    }
    std::uint32_t tail = 0;
    std::memcpy(&tail, u.data.data() + u.pos + 4 + len, 4);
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

template <class T>
void readNumber(RunState& g, int iu, T& v, int width, const char* errText) {
    IoUnit& u = unitOf(g, iu);
    int mode = g.readmode;
    Got got = Got::Error;
    T value{};
    if (mode == 1 || mode == 3) {
        got = readBinary(u, &value, sizeof(T));
        if (got == Got::Ok && mode == 3 && swapped(g, iu)) {
            if constexpr (sizeof(T) == 4) IO_SWAP4(&value);
            if constexpr (sizeof(T) == 2) IO_SWAP2(&value);
        }
    } else if (mode == 2) {
        std::string line;
        got = readLine(u, line);
        if (got == Got::Ok) {
            std::string_view field = std::string_view(line).substr(0, std::size_t(width));
            if constexpr (std::is_floating_point_v<T>) {
                std::optional<double> x = fortran::readReal(field, 7);
                // A value beyond the range of a real is a bad value, like any other.
                if (x && std::fabs(*x) <= double(std::numeric_limits<T>::max())) value = T(*x);
                else got = Got::Error;
            } else {
                std::optional<long long> x = fortran::readInt(field);
                if (x && *x >= std::numeric_limits<T>::min() && *x <= std::numeric_limits<T>::max()) value = T(*x);
                else got = Got::Error;
            }
        }
    }
    if (got == Got::Ok) v = value;
    else if (got == Got::Error) {
        v = T{};
        DBG_PRINT(g, errText);
    }
}

// --- writing -------------------------------------------------------------

void putBytes(IoUnit& u, const void* src, std::size_t n) {
    if (!u.open || u.reading || !u.out) {
        u.writeFailed = true;
        return;
    }
    if (u.inRecord) {
        const auto* b = static_cast<const std::uint8_t*>(src);
        u.record.insert(u.record.end(), b, b + n);
        return;
    }
    if (std::fwrite(src, 1, n, u.out.get()) != n) u.writeFailed = true;
}

void putRecord(IoUnit& u, const void* src, std::size_t n) {
    std::uint32_t len = std::uint32_t(n);
    putBytes(u, &len, 4);
    putBytes(u, src, n);
    putBytes(u, &len, 4);
}

// One value in the writer's form; false when the write failed.
bool writeValue(RunState& g, int iu, const void* bytes, std::size_t n, const std::string& text) {
    IoUnit& u = unitOf(g, iu);
    bool before = u.writeFailed;
    u.writeFailed = false;
    switch (g.writemode) {
    case 1:
        if (u.inRecord) putBytes(u, bytes, n);
        else putRecord(u, bytes, n);
        break;
    case 2: {
        std::string line = text + "\r\n";
        putBytes(u, line.data(), line.size());
        break;
    }
    case 3:
        putBytes(u, bytes, n);
        break;
    default:
        u.writeFailed = true;
    }
    bool failed = u.writeFailed;
    u.writeFailed = before || failed;
    return !failed;
}

std::string tempPathFor(const std::string& path) { return path + ".znk-tmp"; }

} // namespace

void IO_OPEN(RunState& g, int iu, int direction, std::int32_t& version, std::int32_t& payload, std::string_view path,
             int& ierr) {
    DBG_IN(g, "IO_OPEN");
    g.iopath = path;
    ierr = 0;
    if (iu < 1 || iu > IoUnits::count) {
        ierr = 1;
        DBG_PRINT(g, "IO_OPEN ERROR");
        DBG_OUT(g, "IO_OPEN");
        return;
    }
    IoUnit& u = g.io.unit[iu];
    if (u.out) {  // a unit reopened without a close: drop what it held
        u.out.reset();
        std::remove(u.tempPath.c_str());
    }
    u = IoUnit{};
    u.path = std::string(trimRight(path));
    if (direction == 1) {
        u.form = g.readmode;
        std::ifstream in(u.path, std::ios::binary);
        // A directory opens as a stream here but is no file to read.
        std::error_code ec;
        const bool directory = std::filesystem::is_directory(u.path, ec);
        if (!in || directory || (g.readmode < 1 || g.readmode > 3)) {
            ierr = 1;
            DBG_PRINT(g, "IO_OPEN ERROR");
            DBG_OUT(g, "IO_OPEN");
            return;
        }
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        u.data.resize(size > 0 ? std::size_t(size) : 0);
        if (!u.data.empty()) in.read(reinterpret_cast<char*>(u.data.data()), std::streamsize(u.data.size()));
        u.data.resize(std::size_t(in.gcount() > 0 ? in.gcount() : 0));
        u.open = true;
        u.reading = true;
        g.IOorder(iu) = 1;
        g.IOdir(iu) = 1;
        if (g.readmode != 1) {
            std::int32_t magic = 0;
            IO_RINT4(g, iu, magic);
            std::int32_t reversed = magic;
            IO_SWAP4(&reversed);
            if (reversed == kMagicZIN5 && magic != kMagicZIN5) {
                g.IOorder(iu) = 2;
            } else if (magic != kMagicZIN5) {
                ierr = 1;
                DBG_PRINT(g, "IO_OPEN ERROR");
                DBG_OUT(g, "IO_OPEN");
                return;
            }
            IO_RINT4(g, iu, version);
            IO_RINT4(g, iu, payload);
        }
    } else {
        u.form = g.writemode;
        u.tempPath = tempPathFor(u.path);
        std::FILE* f = (g.writemode >= 1 && g.writemode <= 3) ? std::fopen(u.tempPath.c_str(), "wb") : nullptr;
        if (!f) {
            ++g.io.failedWrites;
            ierr = 1;
            DBG_PRINT(g, "IO_OPEN ERROR");
            DBG_OUT(g, "IO_OPEN");
            return;
        }
        u.out.reset(f);
        u.open = true;
        u.reading = false;
        g.IOorder(iu) = 1;
        g.IOdir(iu) = 2;
        if (g.writemode != 1) {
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
        bool ok = !u.writeFailed;
        if (std::fflush(u.out.get()) != 0) ok = false;
        if (ok && ::fsync(::fileno(u.out.get())) != 0) ok = false;
        if (std::fclose(u.out.release()) != 0) ok = false;
        if (ok && std::rename(u.tempPath.c_str(), u.path.c_str()) != 0) ok = false;
        if (!ok) {
            std::remove(u.tempPath.c_str());
            ++g.io.failedWrites;
            ierr = 1;
            DBG_PRINT(g, "IO_CLOSE ERROR");
        }
    }
    u.open = false;
    u.data.clear();
    u.data.shrink_to_fit();
}

void IO_REWIND(RunState& g, int iu, int& ierr) {
    ierr = 0;
    IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.reading) return;  // a writer keeps everything it wrote
    u.pos = 0;
    u.inRecord = false;
    u.record.clear();
    if (g.IOdir(iu) == 1 && g.readmode != 1) {
        std::int32_t a = 0, c = 0;
        char word[4];
        IO_RINT4(g, iu, a);
        IO_RSTRING(g, iu, word, 4);
        IO_RINT4(g, iu, c);
    }
}

void IO_RREAL(RunState& g, int iu, float& v) { readNumber(g, iu, v, 14, "IO_RREAL ERROR"); }
void IO_RINT4(RunState& g, int iu, std::int32_t& v) { readNumber(g, iu, v, 11, "IO_RINT4 ERROR"); }
void IO_RINT2(RunState& g, int iu, std::int16_t& v) { readNumber(g, iu, v, 6, "IO_RINT2 ERROR"); }

void IO_RLOGICAL(RunState& g, int iu, Logical1& v) {
    IoUnit& u = unitOf(g, iu);
    Got got = Got::Error;
    bool value = false;
    if (g.readmode == 1 || g.readmode == 3) {
        std::uint8_t b = 0;
        got = readBinary(u, &b, 1);
        value = b != 0;
    } else if (g.readmode == 2) {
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
    char scratch[90];
    std::memcpy(scratch, text, std::size_t(n));
    if (g.readmode == 2) {
        std::string line;
        Got got = readLine(u, line);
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
    if (g.readmode != 1 && g.readmode != 3) {
        std::memset(text, ' ', std::size_t(n));
        DBG_PRINT(g, "IO_RSTRING ERROR");
        return;
    }
    for (int k = 0; k < n; ++k) {
        std::uint8_t c = 0;
        Got got = readBinary(u, &c, 1);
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
    if (!writeValue(g, iu, &v, 4, fortran::fmtE(double(v), 14, 7))) DBG_PRINT(g, "IO_WREAL ERROR");
}

void IO_WINT4(RunState& g, int iu, std::int32_t v) {
    if (!writeValue(g, iu, &v, 4, fortran::fmtI(v, 11))) DBG_PRINT(g, "IO_WINT4 ERROR");
}

void IO_WINT2(RunState& g, int iu, std::int16_t v) {
    if (!writeValue(g, iu, &v, 2, fortran::fmtI(v, 6))) DBG_PRINT(g, "IO_WINT2 ERROR");
}

void IO_WLOGICAL(RunState& g, int iu, Logical1 v) {
    std::uint8_t b = v.raw != 0 ? 1 : 0;
    if (!writeValue(g, iu, &b, 1, b ? "T" : "F")) DBG_PRINT(g, "IO_WLOGICAL ERROR");
}

void IO_WSTRING(RunState& g, int iu, const char* text, int n) {
    if (n <= 0) return;
    n = std::min(n, 90);
    if (g.writemode == 2) {
        if (!writeValue(g, iu, text, std::size_t(n), std::string(text, std::size_t(n))))
            DBG_PRINT(g, "IO_WSTRING ERROR");
        return;
    }
    for (int k = 0; k < n; ++k) {
        if (!writeValue(g, iu, text + k, 1, std::string())) {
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
        if (got == Got::Error) DBG_PRINT(g, "IO_RECBEGIN ERROR");
    }
}

void IO_RECEND(RunState& g, int iu) {
    IoUnit& u = unitOf(g, iu);
    if (!u.open || u.form != 1 || !u.inRecord) return;
    u.inRecord = false;
    if (!u.reading) putRecord(u, u.record.data(), u.record.size());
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

} // namespace znk
