#include "io/RecordCodec.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Fortran.hpp"
#include "io/IO_FUNC.hpp"
#include "io/TextFile.hpp"

namespace znk {

namespace {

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
T valueOf(std::uint32_t w) {
    if constexpr (std::is_same_v<T, float>) return std::bit_cast<float>(w);
    else return T(std::make_unsigned_t<T>(w));
}

// --- reading -------------------------------------------------------------

// The next bytes of the file.
Got takeBytes(IoUnit& u, void* dst, std::size_t n) {
    if (!u.open || !u.reading) return Got::Error;
    if (u.pos + n > u.data.size()) {
        u.pos = u.data.size();
        return Got::End;
    }
    std::memcpy(dst, u.data.data() + u.pos, n);
    u.pos += n;
    return Got::Ok;
}

// The next bytes of the record being read.
Got takeRecordBytes(IoUnit& u, void* dst, std::size_t n) {
    if (!u.open || !u.reading) return Got::Error;
    if (u.recordAtEnd) return Got::End;
    if (u.recordPos + n > u.record.size()) return Got::Error;
    std::memcpy(dst, u.record.data() + u.recordPos, n);
    u.recordPos += n;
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

// Next formatted line without its line end.
Got readLine(IoUnit& u, std::string& line) {
    if (!u.open || !u.reading) return Got::Error;
    if (u.pos >= u.data.size()) return Got::End;
    u.lineStart = u.pos;
    auto begin = u.data.begin() + std::ptrdiff_t(u.pos);
    auto nl = std::find(begin, u.data.end(), std::uint8_t('\n'));
    line.assign(begin, nl);
    u.pos = nl == u.data.end() ? u.data.size() : std::size_t(nl - u.data.begin()) + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Got::Ok;
}

std::size_t lineNumber(const IoUnit& u) {
    const auto begin = u.data.begin();
    const std::size_t at = std::min(u.lineStart, u.data.size());
    return 1 + std::size_t(std::count(begin, begin + std::ptrdiff_t(at), '\n'));
}

// A formatted value is read from the first `width` characters of its line.
// Anything but blanks after them would be cut off unseen (a real written in
// 15 columns reads as a tenth of itself), so such a line is no value: the
// unit is told which line and how wide its field is.
bool pastField(IoUnit& u, std::string_view line, std::size_t width, const char* kind) {
    if (line.size() <= width || line.find_first_not_of(" \t\r", width) == std::string_view::npos) return false;
    if (u.problem.empty()) {
        const std::string w = std::to_string(width);
        u.problem = "line " + std::to_string(lineNumber(u)) + " runs past its field: " + kind + " takes the first " +
                    w + " characters of its line, and only blanks may follow";
    }
    return true;
}

// A line that holds no value of its kind; why, where the line alone does not
// show it.
Got notA(IoUnit& u, const char* kind, const std::string& why = {}) {
    if (u.problem.empty())
        u.problem =
            "line " + std::to_string(lineNumber(u)) + " cannot be read as " + kind + (why.empty() ? "" : ": " + why);
    return Got::Error;
}

// Fixed-width input takes a blank field as 0 and joins what blanks split: an
// emptied line would be stored as 0 and change the year, "     1   35" would
// be 135. Neither is a number anyone wrote, and no writer puts one down.
constexpr const char* kBlankLine = "the line is blank";
std::string splitNumber(std::string_view field, const std::string& readAs) {
    const std::size_t first = field.find_first_not_of(" \t");
    const std::size_t last = field.find_last_not_of(" \t");
    return "it holds \"" + TEXT_SHOWN(field.substr(first, last - first + 1)) +
           "\", a number split by blanks, which would be read as one, " + readAs;
}

// A flag's field is its word: T or F, or .TRUE. or .FALSE. spelled out
// (either case, the points optional), after blanks. What follows the word
// would be taken unseen, as past a number's field.
enum class FlagWord { True, False, Neither };
FlagWord flagWord(std::string_view word) {
    std::string w;
    for (char c : word) w += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (w.starts_with('.')) w.erase(0, 1);
    if (w.ends_with('.') && w.size() > 1) w.pop_back();
    if (w == "T" || w == "TRUE") return FlagWord::True;
    if (w == "F" || w == "FALSE") return FlagWord::False;
    return FlagWord::Neither;
}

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

// --- the three forms -----------------------------------------------------

// Unformatted records and binary: a value's little-endian bytes, a text one
// value per character. Framing holds the bytes of one value (or of several)
// as the form has them.
template <class Framing>
class ByteCodec : public RecordCodec {
public:
    using RecordCodec::RecordCodec;
    Got read(IoUnit& u, float& v) const final { return readNumber(u, v); }
    Got read(IoUnit& u, std::int32_t& v) const final { return readNumber(u, v); }
    Got read(IoUnit& u, std::int16_t& v) const final { return readNumber(u, v); }
    Got read(IoUnit& u, bool& v) const final {
        std::uint8_t b = 0;
        const Got got = Framing::take(u, &b, 1);
        v = b != 0;
        return got;
    }
    Got readText(IoUnit& u, char* text, int n) const final {
        for (int k = 0; k < n; ++k) {
            std::uint8_t c = 0;
            const Got got = Framing::take(u, &c, 1);
            if (got != Got::Ok) return got;
            text[k] = char(c);
        }
        return Got::Ok;
    }

    void write(IoUnit& u, float v) const final { writeNumber(u, v); }
    void write(IoUnit& u, std::int32_t v) const final { writeNumber(u, v); }
    void write(IoUnit& u, std::int16_t v) const final { writeNumber(u, v); }
    void write(IoUnit& u, bool v) const final {
        const std::uint8_t b = v ? 1 : 0;
        Framing::put(u, &b, 1);
    }
    void writeText(IoUnit& u, const char* text, int n) const final {
        for (int k = 0; k < n && !u.writeFailed; ++k) Framing::put(u, text + k, 1);
    }

private:
    template <class T>
    static Got readNumber(IoUnit& u, T& v) {
        std::uint8_t raw[sizeof(T)];
        const Got got = Framing::take(u, raw, sizeof(T));
        if (got == Got::Ok) v = valueOf<T>(decode(raw, sizeof(T), Framing::bigEndian(u)));
        return got;
    }
    template <class T>
    static void writeNumber(IoUnit& u, T v) {
        const auto raw = numberBytes(v);
        Framing::put(u, raw.data(), raw.size());
    }
};

// Each value a record of its own (4-byte length, bytes, the length again), or
// several gathered into one. No header, so no byte-order mark either.
struct RecordFraming {
    static Got take(IoUnit& u, void* dst, std::size_t n) {
        if (u.inRecord) return takeRecordBytes(u, dst, n);
        std::vector<std::uint8_t> rec;
        Got r = nextRecord(u, rec);
        if (r != Got::Ok) return r;
        if (rec.size() < n) return Got::Error;
        std::memcpy(dst, rec.data(), n);
        return Got::Ok;
    }
    static bool bigEndian(const IoUnit&) { return false; }
    static void put(IoUnit& u, const void* src, std::size_t n) {
        if (u.inRecord) putBytes(u, src, n);
        else putRecord(u, src, n);
    }
};

class UnformattedCodec final : public ByteCodec<RecordFraming> {
public:
    constexpr UnformattedCodec() : ByteCodec(Numbers::Records) {}
    int form() const override { return 1; }
    bool hasHeader() const override { return false; }
    // A first record of one 4-byte value.
    bool shownBy(std::span<const std::uint8_t> b) const override {
        return b.size() >= 12 && decode(b.data(), 4, false) == 4 && decode(b.data() + 8, 4, false) == 4;
    }

    Got beginRecord(IoUnit& u) const override {
        u.inRecord = true;
        u.record.clear();
        u.recordPos = 0;
        if (!u.reading) return Got::Ok;
        const Got got = nextRecord(u, u.record);
        u.recordAtEnd = got == Got::End;
        return got;
    }
    void endRecord(IoUnit& u) const override {
        if (!u.inRecord) return;
        u.inRecord = false;
        if (!u.reading) {
            std::vector<std::uint8_t> record = std::move(u.record);
            putRecord(u, record.data(), record.size());
        }
        u.record.clear();
        u.recordPos = 0;
    }
};

// The values' bytes one after another after the header; a header whose magic
// reads reversed marks a big-endian file.
struct StreamFraming {
    static Got take(IoUnit& u, void* dst, std::size_t n) { return takeBytes(u, dst, n); }
    static bool bigEndian(const IoUnit& u) { return u.swapped; }
    static void put(IoUnit& u, const void* src, std::size_t n) { putBytes(u, src, n); }
};

class BinaryCodec final : public ByteCodec<StreamFraming> {
public:
    constexpr BinaryCodec() : ByteCodec(Numbers::Bytes) {}
    int form() const override { return 3; }
    bool hasHeader() const override { return true; }
    // The header's magic in either byte order.
    bool shownBy(std::span<const std::uint8_t> b) const override {
        const auto magic = std::uint32_t(kMagicZIN5);
        return b.size() >= 4 && (decode(b.data(), 4, false) == magic || decode(b.data(), 4, true) == magic);
    }
};

// One value a line ending in CR LF: numbers in fixed-width fields, a flag as
// T or F, a text whole on its line.
class FormattedCodec final : public RecordCodec {
public:
    constexpr FormattedCodec() : RecordCodec(Numbers::Text) {}
    int form() const override { return 2; }
    bool hasHeader() const override { return true; }
    // The magic as the first line's number.
    bool shownBy(std::span<const std::uint8_t> b) const override {
        std::string line(b.begin(), std::find(b.begin(), b.end(), std::uint8_t('\n')));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::optional<long long> first = fortran::readInt(std::string_view(line).substr(0, 11));
        return first && *first == kMagicZIN5;
    }

    Got read(IoUnit& u, float& v) const override { return readNumber(u, v, 14, "a real"); }
    Got read(IoUnit& u, std::int32_t& v) const override { return readNumber(u, v, 11, "an integer"); }
    Got read(IoUnit& u, std::int16_t& v) const override { return readNumber(u, v, 6, "a short integer"); }
    Got read(IoUnit& u, bool& v) const override {
        std::string line;
        const Got got = readLine(u, line);
        if (got != Got::Ok) return got;
        const std::size_t begin = line.find_first_not_of(" \t");
        if (begin == std::string::npos) return notA(u, "a flag (T or F)", kBlankLine);
        const std::size_t end = std::min(line.find_first_of(" \t", begin), line.size());
        const FlagWord word = flagWord(std::string_view(line).substr(begin, end - begin));
        if (word == FlagWord::Neither) {
            // A word that only starts as a flag's would be taken as one unseen.
            const char c = line[begin] == '.' && begin + 1 < line.size() ? line[begin + 1] : line[begin];
            if (c != 'T' && c != 't' && c != 'F' && c != 'f') return notA(u, "a flag (T or F)");
        }
        if (word == FlagWord::Neither || line.find_first_not_of(" \t\r", end) != std::string::npos) {
            if (u.problem.empty())
                u.problem = "line " + std::to_string(lineNumber(u)) +
                            " runs past its field: a flag takes the first word of its line, T or F (or .TRUE., .FALSE.), "
                            "and only blanks may follow";
            return Got::Error;
        }
        v = word == FlagWord::True;
        return Got::Ok;
    }
    Got readText(IoUnit& u, char* text, int n) const override {
        std::string line;
        const Got got = readLine(u, line);
        if (got != Got::Ok) return got;
        const std::string kind = "a text of " + std::to_string(n) + " characters";
        if (pastField(u, line, std::size_t(n), kind.c_str())) return Got::Error;
        line.resize(std::size_t(n), ' ');
        // A zero byte is stored back as a blank (below): read as one, the
        // run that reads the line shows and stores what every later run of
        // the same file reads, not a text that changes once it is written.
        for (char& c : line)
            if (c == '\0') c = ' ';
        std::memcpy(text, line.data(), std::size_t(n));
        return Got::Ok;
    }

    void write(IoUnit& u, float v) const override { putLine(u, fortran::fmtE(double(v), 14, 7)); }
    void write(IoUnit& u, std::int32_t v) const override { putLine(u, fortran::fmtI(v, 11)); }
    void write(IoUnit& u, std::int16_t v) const override { putLine(u, fortran::fmtI(v, 6)); }
    void write(IoUnit& u, bool v) const override { putLine(u, v ? "T" : "F"); }
    // A text never set holds the zero bytes it started as; a text file shows
    // them as the blanks an unset text is, so the file stays plain text. A
    // line feed, which a text of another form may hold, would split the text
    // over two lines and move every later value up one: it is stored as a
    // blank too.
    void writeText(IoUnit& u, const char* text, int n) const override {
        std::string line(text, std::size_t(n));
        for (char& c : line)
            if (c == '\0' || c == '\n') c = ' ';
        putLine(u, line);
    }

private:
    // A number of a formatted line: its first `width` columns.
    template <class T>
    static Got readNumber(IoUnit& u, T& v, int width, const char* kind) {
        std::string line;
        const Got got = readLine(u, line);
        if (got != Got::Ok) return got;
        if (pastField(u, line, std::size_t(width), kind)) return Got::Error;
        std::string_view field = std::string_view(line).substr(0, std::size_t(width));
        if (field.find_first_not_of(" \t") == std::string_view::npos) return notA(u, kind, kBlankLine);
        const bool split = fortran::splitByBlanks(field);
        if constexpr (std::is_floating_point_v<T>) {
            u.impliedText.clear();
            std::optional<double> x = fortran::readReal(field, 7);
            if (!x) x = nonFiniteText(field);
            // A value beyond the range of a real is a bad value, like any other.
            if (!x || (std::isfinite(*x) && std::fabs(*x) > double(std::numeric_limits<T>::max()))) return notA(u, kind);
            if (split) return notA(u, kind, splitNumber(field, fortran::fewestDigits(float(*x))));
            v = T(*x);
            // Digits without a point are read as the format reads them, but
            // hardly ever mean what they read (2e-1 as 2e-08, 20 as 2e-06):
            // the unit keeps the field for the record layer to have it told.
            if (*x != 0 && std::isfinite(*x) && field.find('.') == std::string_view::npos) {
                const std::size_t first = field.find_first_not_of(' ');
                const std::size_t last = field.find_last_not_of(' ');
                u.impliedText = std::string(field.substr(first, last - first + 1));
                u.impliedAsWritten = fortran::readReal(field, 0).value_or(*x);
            }
        } else {
            std::optional<long long> x = fortran::readInt(field);
            if (!x || *x < std::numeric_limits<T>::min() || *x > std::numeric_limits<T>::max()) return notA(u, kind);
            if (split) return notA(u, kind, splitNumber(field, std::to_string(*x)));
            v = T(*x);
        }
        return Got::Ok;
    }
    // The line and its end as one write; a line of a field or a text fits
    // the stack.
    static void putLine(IoUnit& u, std::string_view line) {
        char buf[128];
        if (line.size() + 2 > sizeof buf) {
            std::string whole(line);
            whole += "\r\n";
            putBytes(u, whole.data(), whole.size());
            return;
        }
        line.copy(buf, line.size());
        buf[line.size()] = '\r';
        buf[line.size() + 1] = '\n';
        putBytes(u, buf, line.size() + 2);
    }
};

const UnformattedCodec kUnformatted{};
const FormattedCodec kFormatted{};
const BinaryCodec kBinary{};

// The binary header's magic is the surest sign, a formatted first line the
// least.
const RecordCodec* const kBySureness[] = {&kBinary, &kUnformatted, &kFormatted};

}  // namespace

bool putNumberBytesFramed(IoUnit& u, const std::uint8_t* raw, std::size_t n) {
    if (!u.codec || !u.open || u.reading || !u.out.isOpen()) return false;
    // The framings the byte codecs use, without the codec's virtual call.
    switch (u.codec->numbers()) {
    case RecordCodec::Numbers::Bytes: putBytes(u, raw, n); return true;
    case RecordCodec::Numbers::Records:
        if (u.inRecord) putBytes(u, raw, n);
        else putRecord(u, raw, n);
        return true;
    case RecordCodec::Numbers::Text: return false;
    }
    return false;
}

std::size_t lineOfValue(const IoUnit& u) { return lineNumber(u); }

std::string placeOfValue(const IoUnit& u) {
    if (u.codec && u.codec->numbers() == RecordCodec::Numbers::Text) return "line " + std::to_string(lineNumber(u));
    return "value " + std::to_string(u.values);
}

std::string strayLines(const IoUnit& u) {
    const std::string end = std::to_string(lineNumber(u));
    const auto from = u.data.begin() + std::ptrdiff_t(u.pos);
    std::size_t first = 0, last = 0, count = 0;
    std::size_t line = 1 + std::size_t(std::count(u.data.begin(), from, '\n'));  // the line pos starts
    bool filled = false;  // the line in hand holds more than blanks
    for (std::size_t at = u.pos; at <= u.data.size(); ++at) {
        const bool ends = at == u.data.size() || u.data[at] == '\n';
        if (ends) {
            if (filled) {
                if (count++ == 0) first = line;
                last = line;
            }
            filled = false;
            ++line;
            continue;
        }
        const std::uint8_t c = u.data[at];
        if (c != ' ' && c != '\t' && c != '\r') filled = true;
    }
    // The reader knows only that the file is longer than its contents: a line
    // added after them looks just as one inserted or repeated above does,
    // which moved every line after it on and left the last one here.
    if (count == 1)
        return "a line more than its contents, which end on line " + end + ": line " + std::to_string(first) +
               ", so a line was added after them, or one inserted or repeated anywhere above moved every line after "
               "it on";
    return std::to_string(count) + " lines more than its contents, which end on line " + end + ": lines " +
           std::to_string(first) + " to " + std::to_string(last) +
           ", so lines were added after them, or lines inserted or repeated anywhere above moved every line after "
           "them on";
}

const RecordCodec* codecFor(int form) {
    switch (form) {
    case 1: return &kUnformatted;
    case 2: return &kFormatted;
    case 3: return &kBinary;
    default: return nullptr;
    }
}

const RecordCodec* codecShownBy(std::span<const std::uint8_t> bytes) {
    for (const RecordCodec* codec : kBySureness)
        if (codec->shownBy(bytes)) return codec;
    return nullptr;
}

}  // namespace znk
