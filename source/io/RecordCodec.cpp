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

// --- a formatted line as a value of a kind --------------------------------

// Each value of the formatted form has a line of its own, read by its kind:
// a real, an integer, a short integer, a flag, or a text of n characters.
namespace kind {
constexpr std::int16_t Real = -1, Integer = -2, Short = -3, Flag = -4;
}

const char* kindName(std::int16_t k) {
    switch (k) {
    case kind::Real: return "a real";
    case kind::Integer: return "an integer";
    case kind::Short: return "a short integer";
    default: return "a flag (T or F)";
    }
}

// What fixed-width input passes over as a blank: a blank, a tab, and a
// carriage return, which ends every line and which an editor that shows it
// may leave behind when the value before it is deleted.
bool skipped(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool control(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
}

// What a line holds as a value of its kind, judged by the line alone.
struct LineValue {
    bool ok = false;
    std::string why;  // not ok: why, in the words that follow "line N "
    double number = 0;
    // A real's field as written without a decimal point (empty: none), and
    // what it would be with the point after its digits.
    std::string implied;
    double asWritten = 0;
};

LineValue notA(const char* kind, const std::string& why = {}) {
    LineValue v;
    v.why = std::string("cannot be read as ") + kind + (why.empty() ? "" : ": " + why);
    return v;
}

// A formatted value is read from the first `width` characters of its line.
// Anything but blanks after them would be cut off unseen (a real written in
// 15 columns reads as a tenth of itself), so such a line is no value.
std::optional<LineValue> pastField(std::string_view line, std::size_t width, const std::string& kind) {
    if (line.size() <= width || line.find_first_not_of(" \t\r", width) == std::string_view::npos) return std::nullopt;
    LineValue v;
    v.why = "runs past its field: " + kind + " takes the first " +
            (width == 1 ? std::string("character") : std::to_string(width) + " characters") +
            " of its line, and only blanks may follow";
    return v;
}

// Fixed-width input takes a blank field as 0 and joins what blanks split: an
// emptied line would be stored as 0 and change the year, "     1   35" would
// be 135. Neither is a number anyone wrote, and no writer puts one down. A
// field of blanks and control characters alone (a carriage return left of a
// deleted value's line end, a form feed) is as empty as a blank one, though
// an editor may show it as holding something, or nothing at all.
constexpr const char* kBlankLine = "the line is blank";
std::optional<std::string> blankField(std::string_view field) {
    std::string hidden;
    for (char c : field) {
        if (c == ' ' || c == '\t') continue;
        if (!control(c)) return std::nullopt;
        hidden += c;
    }
    if (hidden.empty()) return std::string(kBlankLine);
    return "the line is blank but for \"" + TEXT_SHOWN(hidden) + "\", which an editor may not show";
}
std::string splitNumber(std::string_view field, const std::string& readAs) {
    const std::size_t first = field.find_first_not_of(" \t");
    const std::size_t last = field.find_last_not_of(" \t");
    return "it holds \"" + TEXT_SHOWN(field.substr(first, last - first + 1)) +
           "\", a number split by blanks, which would be read as one, " + readAs;
}
// What a field that is no value holds, where a control character in it may
// keep an editor from showing why.
std::string heldIfHidden(std::string_view field) {
    if (std::none_of(field.begin(), field.end(), control)) return {};
    const std::size_t first = field.find_first_not_of(' ');
    const std::size_t last = field.find_last_not_of(' ');
    return "it holds \"" + TEXT_SHOWN(field.substr(first, last - first + 1)) + "\"";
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

// A real typed with a decimal comma, as a spreadsheet or a locale writes it
// (0,2 or 1,5E+01), or with commas between its thousands (1,500), is no real
// of the format, which takes a point and no comma; what the user meant is
// plain, so the refusal says how to write it (both ways where 1,500 may be
// either). A comma is never read as a value: the line stays refused.
std::optional<std::string> commaAdvice(std::string_view field) {
    const std::size_t first = field.find_first_not_of(" \t\r");
    const std::size_t last = field.find_last_not_of(" \t\r");
    if (field.find(',') == std::string_view::npos || first == std::string_view::npos) return std::nullopt;
    const std::string typed(field.substr(first, last - first + 1));
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Thousands set off by commas: 1-3 digits, not a lone 0, then groups of three.
    std::string whole;
    bool grouped = false;
    {
        std::size_t i = typed[0] == '-' || typed[0] == '+' ? 1 : 0;
        const std::size_t lead = i;
        while (i < typed.size() && digit(typed[i])) ++i;
        grouped = i > lead && i - lead <= 3 && !(i - lead == 1 && typed[lead] == '0');
        whole = typed.substr(0, i);
        while (grouped && i < typed.size()) {
            grouped = typed[i] == ',' && i + 3 < typed.size() && digit(typed[i + 1]) && digit(typed[i + 2]) &&
                      digit(typed[i + 3]);
            if (grouped) whole += typed.substr(i + 1, 3);
            i += 4;
        }
        grouped = grouped && i == typed.size() &&
                  std::fabs(fortran::readReal(whole + ".0", 7).value_or(HUGE_VAL)) <=
                      double(std::numeric_limits<float>::max());
    }
    std::string pointed = typed;
    std::optional<double> meant;
    if (const std::size_t comma = typed.find(','); typed.find(',', comma + 1) == std::string::npos) {
        pointed[comma] = '.';
        if (!fortran::splitByBlanks(pointed)) meant = fortran::readReal(pointed, 7);
        if (meant && !(std::fabs(*meant) <= double(std::numeric_limits<float>::max()))) meant.reset();
    }
    const std::string held = "it holds \"" + TEXT_SHOWN(typed) + "\": ";
    if (meant && grouped)
        return held + "a real's decimal point is a point, not a comma, and a number holds no comma between its "
                      "thousands (write " + TEXT_SHOWN(pointed) + " or " + whole + ".0)";
    if (meant) return held + "a real's decimal point is a point, not a comma (write " + TEXT_SHOWN(pointed) + ")";
    if (grouped) return held + "a number holds no comma between its thousands (write " + whole + ".0)";
    return std::nullopt;
}

// A number of a formatted line: its first `width` columns.
template <class T>
LineValue numberOnLine(std::string_view line, std::size_t width, const char* kind) {
    if (auto past = pastField(line, width, kind)) return *past;
    const std::string_view field = line.substr(0, std::min(width, line.size()));
    if (const auto blank = blankField(field)) return notA(kind, *blank);
    const bool split = fortran::splitByBlanks(field);
    LineValue v;
    if constexpr (std::is_floating_point_v<T>) {
        std::optional<double> x = fortran::readReal(field, 7);
        if (!x) x = nonFiniteText(field);
        // A value beyond the range of a real is a bad value, like any other.
        if (!x) {
            if (const auto comma = commaAdvice(field)) return notA(kind, *comma);
            return notA(kind, heldIfHidden(field));
        }
        if (std::isfinite(*x) && std::fabs(*x) > double(std::numeric_limits<T>::max()))
            return notA(kind, heldIfHidden(field));
        if (split) return notA(kind, splitNumber(field, fortran::fewestDigits(float(*x))));
        v.number = *x;
        // Digits without a point are read as the format reads them, but
        // hardly ever mean what they read (2e-1 as 2e-08, 20 as 2e-06): the
        // field is kept for the record layer to have it told.
        if (*x != 0 && std::isfinite(*x) && field.find('.') == std::string_view::npos) {
            const std::size_t first = field.find_first_not_of(" \t\r");
            const std::size_t last = field.find_last_not_of(" \t\r");
            v.implied = std::string(field.substr(first, last - first + 1));
            v.asWritten = fortran::readReal(field, 0).value_or(*x);
        }
    } else {
        std::optional<long long> x = fortran::readInt(field);
        if (!x || *x < std::numeric_limits<T>::min() || *x > std::numeric_limits<T>::max())
            return notA(kind, heldIfHidden(field));
        if (split) return notA(kind, splitNumber(field, std::to_string(*x)));
        v.number = double(*x);
    }
    v.ok = true;
    return v;
}

LineValue flagOnLine(std::string_view line) {
    const char* kind = kindName(kind::Flag);
    if (const auto blank = blankField(line)) return notA(kind, *blank);
    const auto begin = std::size_t(std::find_if_not(line.begin(), line.end(), skipped) - line.begin());
    const auto end =
        std::size_t(std::find_if(line.begin() + std::ptrdiff_t(begin), line.end(), skipped) - line.begin());
    const FlagWord word = flagWord(line.substr(begin, end - begin));
    if (word == FlagWord::Neither) {
        // A word that only starts as a flag's would be taken as one unseen.
        const char c = line[begin] == '.' && begin + 1 < line.size() ? line[begin + 1] : line[begin];
        if (c != 'T' && c != 't' && c != 'F' && c != 'f') return notA(kind, heldIfHidden(line));
    }
    LineValue v;
    if (word == FlagWord::Neither ||
        std::any_of(line.begin() + std::ptrdiff_t(end), line.end(), [](char c) { return !skipped(c); })) {
        v.why =
            "runs past its field: a flag takes the first word of its line, T or F (or .TRUE., .FALSE.), and only "
            "blanks may follow";
        return v;
    }
    v.ok = true;
    v.number = word == FlagWord::True ? 1 : 0;
    return v;
}

// A text holds its line's first n characters as they are, blanks and
// control characters too.
LineValue textOnLine(std::string_view line, std::int16_t n) {
    const std::string kind = "a text of " + std::to_string(n) + (n == 1 ? " character" : " characters");
    if (auto past = pastField(line, std::size_t(n), kind)) return *past;
    LineValue v;
    v.ok = true;
    return v;
}

LineValue valueOnLine(std::string_view line, std::int16_t k) {
    switch (k) {
    case kind::Real: return numberOnLine<float>(line, 14, kindName(k));
    case kind::Integer: return numberOnLine<std::int32_t>(line, 11, kindName(k));
    case kind::Short: return numberOnLine<std::int16_t>(line, 6, kindName(k));
    case kind::Flag: return flagOnLine(line);
    default: return textOnLine(line, k);
    }
}

// The line holds a value of the kind, as the writer puts one down: a real
// without its point is the reader's guess, not a real's line.
bool holdsItsKind(std::string_view line, std::int16_t k) {
    const LineValue v = valueOnLine(line, k);
    return v.ok && v.implied.empty();
}

// The next line read as a value of a kind; the unit keeps the kind (lines
// the file lacks too), and is told which line is no such value.
Got nextValue(IoUnit& u, std::int16_t k, LineValue& value, std::string& line) {
    if (!u.open || !u.reading) return Got::Error;
    if (u.asked < u.kinds.size()) u.kinds[u.asked] = k;
    else u.kinds.push_back(k);
    ++u.asked;
    const Got got = readLine(u, line);
    if (got != Got::Ok) return got;
    value = valueOnLine(line, k);
    if (value.ok) return Got::Ok;
    if (u.problem.empty()) {
        u.problemLine = lineNumber(u);
        u.problem = "line " + std::to_string(u.problemLine) + " " + value.why;
    }
    return Got::Error;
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

    Got read(IoUnit& u, float& v) const override {
        u.impliedText.clear();
        LineValue value;
        std::string line;
        const Got got = nextValue(u, kind::Real, value, line);
        if (got != Got::Ok) return got;
        v = float(value.number);
        u.impliedText = value.implied;
        u.impliedAsWritten = value.asWritten;
        return Got::Ok;
    }
    Got read(IoUnit& u, std::int32_t& v) const override { return readWhole(u, v, kind::Integer); }
    Got read(IoUnit& u, std::int16_t& v) const override { return readWhole(u, v, kind::Short); }
    Got read(IoUnit& u, bool& v) const override {
        LineValue value;
        std::string line;
        const Got got = nextValue(u, kind::Flag, value, line);
        if (got == Got::Ok) v = value.number != 0;
        return got;
    }
    Got readText(IoUnit& u, char* text, int n) const override {
        LineValue value;
        std::string line;
        const Got got = nextValue(u, std::int16_t(n), value, line);
        if (got != Got::Ok) return got;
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
    template <class T>
    static Got readWhole(IoUnit& u, T& v, std::int16_t k) {
        LineValue value;
        std::string line;
        const Got got = nextValue(u, k, value, line);
        if (got == Got::Ok) v = T(value.number);
        return got;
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

namespace {

// The lines of a formatted file as its reader takes them, without their ends.
std::vector<std::string_view> linesOf(const IoUnit& u) {
    std::vector<std::string_view> lines;
    const char* bytes = reinterpret_cast<const char*>(u.data.data());
    const std::size_t size = u.data.size();
    for (std::size_t at = 0; at < size;) {
        const char* nl = static_cast<const char*>(std::memchr(bytes + at, '\n', size - at));
        const std::size_t end = nl ? std::size_t(nl - bytes) : size;
        std::string_view line(bytes + at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

bool blankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), skipped); }

// Where a file's lines moved (by `by` lines, up where lines are missing,
// down where lines were added), judged by the kinds of the values read: the
// first line moved is the one that leaves the fewest lines holding no value
// of their kind, each line before it judged by its own value's kind, each
// from it on by the kind of the value `by` lines on (missing) or back (added),
// the lines added by none. A line mistyped anywhere costs one line whatever
// the first line moved, so it leaves the place of the lines moved as it is.
struct Moved {
    std::size_t from = 0, to = 0;  // the first line moved is one of these
    std::size_t off = 0;           // lines that hold no value of their kind, so moved
    std::size_t shows = 0;         // the first line from `from` on not of its own kind (0: none)
};
class MovedLines {
public:
    explicit MovedLines(const IoUnit& u) : lines_(linesOf(u)), kinds_(u.kinds) {
        const std::size_t both = std::min(lines_.size(), kinds_.size());
        own_.assign(lines_.size() + 2, 0);
        for (std::size_t j = 1; j <= both; ++j) own_[j] = holds(j, j) ? 0 : 1;
        for (std::size_t j = 1; j <= lines_.size(); ++j) offs_ += own_[j];
    }
    std::size_t lines() const { return lines_.size(); }
    std::size_t values() const { return kinds_.size(); }
    std::size_t lastFilled() const {
        std::size_t n = lines_.size();
        while (n > 0 && blankLine(lines_[n - 1])) --n;
        return n;
    }
    // Some line of lines from..to is blank.
    bool blankAmong(std::size_t from, std::size_t to) const {
        for (std::size_t j = from; j <= to && j <= lines_.size(); ++j)
            if (blankLine(lines_[j - 1])) return true;
        return false;
    }
    // The lines that hold no value of their own kind, and the first of them (0: none).
    std::size_t offs() const { return offs_; }
    std::size_t firstOff() const {
        for (std::size_t j = 1; j < own_.size(); ++j)
            if (own_[j]) return j;
        return 0;
    }
    // Why line j holds no value of its kind.
    std::string whyOff(std::size_t j) const {
        const LineValue v = valueOnLine(lines_[j - 1], kinds_[j - 1]);
        if (!v.ok) return v.why;
        return "holds " + TEXT_SHOWN(v.implied) + ", digits without a decimal point where a real belongs";
    }

    Moved moved(bool fewer, std::size_t by) const {
        const std::size_t lines = lines_.size(), values = kinds_.size();
        // after[j]: the lines from j on that hold no value of the kind moved onto them.
        std::vector<std::size_t> after(lines + 2, 0);
        for (std::size_t j = lines; j >= 1; --j) {
            const std::size_t value = fewer ? j + by : j - by;
            const bool judged = fewer ? value <= values : j > by && value <= values;
            after[j] = after[j + 1] + (judged && !holds(j, value) ? 1 : 0);
        }
        // The header's magic and version word were read as such: its first
        // two lines are where they belong.
        Moved best;
        std::size_t before = own_[1] + own_[2];
        const std::size_t last = fewer ? lines + 1 : values + 1;
        for (std::size_t q = 3; q <= last; ++q) {
            const std::size_t off = before + after[std::min(fewer ? q : q + by, lines + 1)];
            if (best.from == 0 || off < best.off) best = {q, q, off, 0};
            else if (off == best.off && best.to + 1 == q) best.to = q;
            if (q <= lines) before += own_[q];
        }
        for (std::size_t j = best.from; j <= std::min(lines, values) && best.shows == 0; ++j)
            if (own_[j]) best.shows = j;
        return best;
    }

private:
    bool holds(std::size_t line, std::size_t value) const { return holdsItsKind(lines_[line - 1], kinds_[value - 1]); }
    std::vector<std::string_view> lines_;
    const std::vector<std::int16_t>& kinds_;
    std::vector<std::uint8_t> own_;  // by line: 1 where it holds no value of its own kind
    std::size_t offs_ = 0;
};

std::string someLines(std::size_t n) { return n == 1 ? "a line" : std::to_string(n) + " lines"; }

}  // namespace

std::string movedLines(const IoUnit& u) {
    if (!u.open || !u.reading || !u.codec || u.codec->numbers() != RecordCodec::Numbers::Text) return {};
    const MovedLines m(u);
    const std::size_t lines = m.lines(), values = m.values(), filled = m.lastFilled();
    // No line moved where there is none: where lines would be counted, an
    // empty file was read as missing a line before its first.
    if (lines == 0) return "holds no line at all: the file is empty";
    // How many lines the file holds fewer or more than its contents, where
    // its reader knows: it asked for values after the file's end, or read
    // all the contents and found lines after them. Elsewhere (a reader that
    // stops where the file's own values say, or one stopped half-way) only
    // the kinds tell; a single line out of its kind is a value mistyped, not
    // lines moved, which leave every line after them out of place.
    bool fewer = false;
    std::size_t by = 0;  // 0: not known
    bool counted = true;
    if (values > lines) {
        fewer = true;
        by = values - lines;
    } else if (u.ranShort) {
        fewer = true;
    } else if (u.endAsked && filled > values) {
        by = filled - values;
    } else if (u.endAsked && filled == values) {
        return {};
    } else {
        // Lines moved leave every line after them out of place where the
        // kinds change: moved back, at least two more lines hold their kind.
        counted = false;
        const Moved up = m.moved(true, 1), down = m.moved(false, 1);
        const std::size_t best = std::min(up.off, down.off);
        if (up.off == down.off || best > 1 || best + 2 > m.offs()) return {};
        fewer = up.off < down.off;
        by = 1;
    }
    // Lines moved in more than one place leave lines out of their kind
    // whatever one place is taken, beyond a line mistyped: none is named.
    const std::optional<Moved> located = by == 0 ? std::nullopt : std::optional<Moved>(m.moved(fewer, by));
    const Moved* where = located && located->off <= 1 ? &*located : nullptr;

    std::string words = "holds ";
    if (!counted)
        words +=
            std::string("a line ") + (fewer ? "fewer" : "more") + " than its contents, as far as the reader can tell";
    else if (by == 0)
        words += "fewer lines than its contents, which go on after its last line, " + std::to_string(lines);
    else
        words += someLines(by) + (fewer ? " fewer" : " more") + " than its contents, which end on line " +
                 std::to_string(values);
    const std::string them = by > 1 ? "them" : "it";
    const std::size_t shows = where ? where->shows : m.firstOff();
    const std::string off =
        shows ? "line " + std::to_string(shows) + ", the first whose value is not of its kind, " + m.whyOff(shows) : "";
    if (where && fewer) {
        const std::string missing = by > 1 ? "lines are missing" : "a line is missing";
        if (where->from > lines)
            words += ": " + std::string(by > 1 ? "its last lines are" : "its last line is") + " missing";
        else if (where->to > lines)
            words += ": " + missing + " somewhere after line " + std::to_string(where->from - 1) + ": " +
                     (by > 1 ? "its last lines, or lines" : "its last line, or one") +
                     " above, which moved every line after " + them + " up";
        else
            words += ": " + missing + " between lines " + std::to_string(where->from - 1) + " and " +
                     std::to_string(where->to) + ", and every line after " + them + " moved up " +
                     (by > 1 ? std::to_string(by) : "one");
        if (!off.empty()) words += " (" + off + ")";
        words += by > 1 ? "; put the missing lines back" : "; put the missing line back";
    } else if (where && counted && (where->from > values || m.blankAmong(values + 1, filled))) {
        // Lines after the contents, or blank lines among the ones after them,
        // which an editor may add at a file's end: a line after them cannot
        // be told from one inserted above that left them where they are.
        return "holds " + strayLines(u);
    } else if (where) {
        const std::string first = std::to_string(where->from);
        if (by == 1)
            words += where->from == where->to
                         ? ": line " + first + " is the line added"
                         : ": the line added is one of lines " + first + " to " + std::to_string(where->to);
        else
            words += where->from == where->to
                         ? ": lines " + first + " to " + std::to_string(where->from + by - 1) + " are the lines added"
                         : ": the lines added begin at one of lines " + first + " to " + std::to_string(where->to);
        words += ", and every line after " + them + " moved down " + (by > 1 ? std::to_string(by) : "one");
        if (!off.empty()) words += " (" + off + ")";
        words += by > 1 ? "; take the lines added out" : "; take the line added out";
    } else if (!off.empty()) {
        // Lines missing or added in more than one place.
        words += ": " + off +
                 (fewer ? "; lines missing at or above it moved every line after them up"
                        : "; lines added at or above it moved every line after them down");
    } else if (fewer) {
        words += ": its last lines are missing, or lines missing anywhere above moved every line after them up";
    } else {
        return "holds " + strayLines(u);
    }
    return words;
}

std::string headerMoved(const IoUnit& u, int type) {
    if (!u.codec || u.codec->numbers() != RecordCodec::Numbers::Text) return {};
    const std::vector<std::string_view> lines = linesOf(u);
    const auto number = [&](std::size_t n) -> std::optional<long long> {
        if (n > lines.size() || !holdsItsKind(lines[n - 1], kind::Integer)) return std::nullopt;
        return fortran::readInt(lines[n - 1].substr(0, std::min<std::size_t>(11, lines[n - 1].size())));
    };
    const auto isMagic = [&](std::size_t n) { return number(n) == kMagicZIN5; };
    // A version word: 5, 0, the kind of file and its revision, byte by byte.
    const auto isVersion = [&](std::size_t n, int ofType) {
        const std::optional<long long> w = number(n);
        return w && (*w & 0xFFFF) == 5 && (ofType < 0 || ((*w >> 16) & 0xFF) == ofType);
    };
    const std::string magic = std::to_string(kMagicZIN5);
    if (type < 0) {
        // Its first line is not the header's first.
        if (isMagic(2))
            return "holds a line more than its contents: line 1 is the line added, before the header's first line, " +
                   magic + " (line 2), and every line after it moved down one; take the line added out";
        if (isVersion(1, -1))
            return "holds a line fewer than its contents: the header's first line, " + magic +
                   ", is missing (line 1 holds the header's second, the version word), and every line after it moved up "
                   "one; put the missing line back";
        return {};
    }
    if (!isMagic(1)) return {};
    if (isMagic(2))
        return "holds a line more than its contents: lines 1 and 2 both hold the header's first line, " + magic +
               ", and every line after them moved down one; take the line added out";
    if (isVersion(3, type) && !isVersion(2, type))
        return "holds a line more than its contents: line 2 is the line added, before the header's version word (line "
               "3), and every line after it moved down one; take the line added out";
    // Where the version word belongs, the number after it, the payload count.
    if (number(2) && !isVersion(2, -1))
        return "holds a line fewer than its contents, as far as the reader can tell: line 2, where the header's "
               "version word belongs, holds \"" +
               TEXT_SHOWN(lines[1]) +
               "\", which is none, so the version word is missing and every line after it moved up one, or the line "
               "is damaged; put the missing line back";
    return {};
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
