// The whole-file check of a weather file, made once when the file is opened.
//
// The readers that come after it (the set-up's header reading, the statistics
// pass, the hourly reader) take numbers leniently: an EPW field is read up to
// its first character that is no part of a number, and one without digits
// keeps the previous hour's value. That is right for the values the format
// itself marks missing, and wrong for anything else: "abc", "nan", 1e300 or an
// empty field would quietly give the previous hour's value, a wrong number
// or a number no weather has. So every field they take is checked here, in the
// readers' own field positions and columns, against the range the EPW data
// dictionary gives the field, and the file is refused at its first fault.
//
// Ranges (EPW data dictionary; the climate-zone files hold the same
// quantities, radiation in kJ/sq m): dry bulb and dew point above -70 and below
// 70 C; wind speed 0 to 40 m/s; global horizontal and direct normal radiation
// from 0. The dictionary gives radiation no upper bound; no hour on the ground
// receives more than the sun sends above the atmosphere, at most 1412 Wh/sq m
// to a plane facing it, so a value above 1500 Wh/sq m (5400 kJ/sq m) is no
// reading. The EPW codes for a missing value (99.9 dry bulb and dew point,
// 9999 radiation, 999 wind speed) and the climate-zone files' 9999 for
// radiation stay allowed: the hourly reader treats them as missing.
#include "simulation/WeatherCheck.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "core/Fortran.hpp"
#include "simulation/WeatherFields.hpp"

namespace znk {
namespace {

constexpr int kYearHours = 8760;
constexpr int kSectionLines = 33;  // lines the set-up examines for the start of the records
constexpr int kGroundLines = 13;   // lines after LOCATION it examines for the ground temperatures
constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The lines of the held bytes, as WEATHER_LINE hands them out (without LF or
// CR LF), numbered from 1.
class LineWalk {
public:
    explicit LineWalk(std::span<const std::uint8_t> d)
        : base_(reinterpret_cast<const char*>(d.data())), size_(d.size()) {}

    bool next() {
        if (pos_ >= size_) return false;
        from_ = pos_;
        const void* nl = std::memchr(base_ + pos_, '\n', size_ - pos_);
        ended_ = nl != nullptr;
        end_ = nl ? std::size_t(static_cast<const char*>(nl) - base_) + 1 : size_;
        std::size_t len = (nl ? end_ - 1 : end_) - from_;
        if (len > 0 && base_[from_ + len - 1] == '\r') --len;
        text_ = std::string_view(base_ + from_, len);
        pos_ = end_;
        ++number_;
        return true;
    }
    std::string_view text() const { return text_; }
    int number() const { return number_; }
    bool ended() const { return ended_; }  // a line end follows the line
    std::size_t from() const { return from_; }
    std::size_t end() const { return end_; }  // past the line end

private:
    const char* base_;
    std::size_t size_;
    std::size_t pos_ = 0, from_ = 0, end_ = 0;
    std::string_view text_;
    int number_ = 0;
    bool ended_ = false;
};

bool startsWith(std::string_view line, std::string_view tag) { return line.substr(0, tag.size()) == tag; }

bool blank(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

// The field's text in quotes for a message, when it is short plain text.
std::string shown(std::string_view field) {
    if (field.size() > 24) return "";
    for (char c : field)
        if (c < 0x20 || c > 0x7e) return "";
    return " \"" + std::string(field) + "\"";
}

std::string lineName(int n) { return "line " + std::to_string(n); }

enum class Num { Ok, Empty, NotNumber };

// Powers of ten a double holds exactly.
constexpr double kTens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// An EPW number as the files write it: blanks, an optional sign, digits with at
// most one decimal point, blanks. Anything else (an exponent, "nan", "inf", a
// second point, a character between the digits) is no number: the field
// parser would read a different value from it, or none.
Num epwNumber(std::string_view f, double& v) {
    std::size_t i = 0, n = f.size();
    while (i < n && f[i] == ' ') ++i;
    while (n > i && f[n - 1] == ' ') --n;
    if (i == n) return Num::Empty;
    bool negative = false;
    if (f[i] == '+' || f[i] == '-') {
        negative = f[i] == '-';
        ++i;
    }
    double digits = 0;
    int places = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        const char c = f[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            any = true;
            if (point) ++places;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return Num::NotNumber;
        }
    }
    if (!any) return Num::NotNumber;
    // Exact for the digits the files write, so a missing-value code compares equal.
    if (places > 0) v = digits / (places < 23 ? kTens[places] : std::pow(10.0, places));
    else v = digits;
    if (negative) v = -v;
    return Num::Ok;
}

// The values a field may hold: a range, each bound in or out, and the
// format's code for a missing value where it has one.
struct Range {
    double lo, hi;
    bool loIn, hiIn;
    bool hasCode;
    double code;
    const char* text;

    bool holds(double v) const {
        if (hasCode && v == code) return true;
        const bool aboveLo = loIn ? v >= lo : v > lo;
        const bool belowHi = hiIn ? v <= hi : v < hi;
        return aboveLo && belowHi;
    }
};

constexpr Range kEpwTemperature{-70, 70, false, false, true, 99.9, "above -70 and below 70 C, or 99.9 for a missing value"};
constexpr Range kEpwRadiation{0, 1500, true, true, true, 9999, "0 to 1500 Wh/sq m, or 9999 for a missing value"};
constexpr Range kEpwWind{0, 40, true, true, true, 999, "0 to 40 m/s, or 999 for a missing value"};
constexpr Range kGroundTemperature{-70, 70, false, false, false, 0, "above -70 and below 70 C"};
constexpr Range kLatitude{-90, 90, true, true, false, 0, "-90 to 90 degrees"};
constexpr Range kLongitude{-180, 180, true, true, false, 0, "-180 to 180 degrees"};
constexpr Range kTimeZone{-12, 14, true, true, false, 0, "-12 to 14 hours"};
constexpr Range kElevation{-1000, 9999.9, true, false, false, 0, "-1000 m to below 9999.9 m"};
constexpr Range kZoneTemperature{-70, 70, false, false, false, 0, "above -70 and below 70 C"};
constexpr Range kZoneRadiation{0, 5400, true, true, true, 9999, "0 to 5400 kJ/sq m, or 9999 for a missing value"};
constexpr Range kZoneWind{0, 40, true, true, false, 0, "0 to 40 m/s"};

// ---------------------------------------------------------------- EPW

// The comma-separated fields of a line up to field `last`, numbered from 1
// as the field parser numbers them.
struct EpwFields {
    static constexpr int kMax = 50;
    std::string_view line;
    std::string_view f[kMax + 1];
    int split = 0;  // fields found, at most last

    EpwFields(std::string_view text, int last) : line(text) {
        std::size_t start = 0;
        while (split < last) {
            const std::size_t comma = line.find(',', start);
            f[++split] = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    bool has(int k) const { return k <= split; }
    // How many fields the whole line holds, for a message.
    int count() const {
        int n = 1;
        for (char c : line) n += c == ',';
        return n;
    }
};

std::string epwName(const char* what, int field) { return std::string("the ") + what + " (field " + std::to_string(field) + ")"; }

// A field that must hold a number: its value, or the fault.
bool epwValue(const EpwFields& fs, int field, const char* what, double& v, std::string& fault) {
    if (!fs.has(field)) {
        const int n = fs.count();
        fault = epwName(what, field) + " is missing: the line holds " + std::to_string(n) + " field" +
                (n == 1 ? "" : "s");
        return false;
    }
    const std::string_view text = fs.f[field];
    switch (epwNumber(text, v)) {
    case Num::Ok: return true;
    case Num::Empty: fault = epwName(what, field) + " is empty"; return false;
    case Num::NotNumber: fault = epwName(what, field) + shown(text) + " is not a number"; return false;
    }
    return false;
}

bool epwInRange(const EpwFields& fs, int field, const char* what, const Range& r, double& v, std::string& fault) {
    if (!epwValue(fs, field, what, v, fault)) return false;
    if (r.holds(v)) return true;
    fault = epwName(what, field) + shown(fs.f[field]) + " is outside its range (" + r.text + ")";
    return false;
}

// A header field that may be left empty.
bool epwHeaderValue(const EpwFields& fs, int field, const char* what, const Range& r, std::string& fault) {
    if (!fs.has(field)) return true;
    double v = 0;
    if (epwNumber(fs.f[field], v) == Num::Empty) return true;
    return epwInRange(fs, field, what, r, v, fault);
}

struct Date {
    int month = 0, day = 0, hour = 0;
    long at() const { return long(kDaysBefore[month] + day - 1) * 24 + hour; }  // 1..8760
    std::string text() const {
        return std::to_string(month) + "/" + std::to_string(day) + " hour " + std::to_string(hour);
    }
};

bool wholeIn(double v, int lo, int hi) { return v == std::floor(v) && v >= lo && v <= hi; }

bool epwDate(const EpwFields& fs, Date& d, std::string& fault) {
    double m = 0, day = 0, h = 0;
    if (!epwValue(fs, 2, "month", m, fault)) return false;
    if (!wholeIn(m, 1, 12)) {
        fault = epwName("month", 2) + shown(fs.f[2]) + " is not a month 1-12";
        return false;
    }
    d.month = int(m);
    if (!epwValue(fs, 3, "day", day, fault)) return false;
    const int last = d.month == 2 ? 29 : kMonthDays[d.month];
    if (!wholeIn(day, 1, last)) {
        fault = epwName("day", 3) + shown(fs.f[3]) + " is not a day of month " + std::to_string(d.month);
        return false;
    }
    d.day = int(day);
    if (!epwValue(fs, 4, "hour", h, fault)) return false;
    if (!wholeIn(h, 1, 24)) {
        fault = epwName("hour", 4) + shown(fs.f[4]) + " is not an hour 1-24";
        return false;
    }
    d.hour = int(h);
    return true;
}

// The values the readers take of an hour, in the order of kWeather.
using HourValues = double[kWeatherFields];

struct WeatherField {
    int field;  // of an EPW record
    int from;   // first column in a climate-zone record
    const char* what;
    const Range* epw;
    const Range* zone;
    const char* code;  // the missing-value code as the files write it
};
constexpr WeatherField kWeather[kWeatherFields] = {
    {7, 57, "dry bulb", &kEpwTemperature, &kZoneTemperature, "99.9"},
    {8, 65, "dew point", &kEpwTemperature, &kZoneTemperature, "99.9"},
    {14, 25, "global horizontal radiation", &kEpwRadiation, &kZoneRadiation, "9999"},
    {15, 33, "direct normal radiation", &kEpwRadiation, &kZoneRadiation, "9999"},
    {22, 73, "wind speed", &kEpwWind, &kZoneWind, "999"},
};

bool epwWeather(const EpwFields& fs, HourValues& v, std::string& fault) {
    for (int k = 0; k < kWeatherFields; ++k)
        if (!epwInRange(fs, kWeather[k].field, kWeather[k].what, *kWeather[k].epw, v[k], fault)) return false;
    return true;
}

// A field in the form the files write it: a sign, digits with at most one
// point, no blanks, at most 15 digits, so it is read to the same double as
// epwNumber reads it. False for anything else, which the full reading then
// judges.
inline bool plainNumber(const char* p, const char* end, double& v, bool& whole) {
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    const char* const first = p;
    std::uint64_t digits = 0;
    for (; p != end && unsigned(*p - '0') < 10; ++p) digits = digits * 10 + unsigned(*p - '0');
    int count = int(p - first), places = 0;
    if (p != end) {
        if (*p != '.') return false;
        const char* const decimals = ++p;
        for (; p != end && unsigned(*p - '0') < 10; ++p) digits = digits * 10 + unsigned(*p - '0');
        if (p != end) return false;
        places = int(p - decimals);
        count += places;
    }
    if (count == 0 || count > 15) return false;
    v = places > 0 ? double(digits) / kTens[places] : double(digits);
    if (negative) v = -v;
    whole = places == 0;
    return true;
}

// The last field a reader takes of an EPW record.
constexpr int kLastTaken = 22;

// Bit i set where byte i of the eight at p is a comma.
inline unsigned commaBits(const char* p) {
    constexpr std::uint64_t kCommas = 0x2c2c2c2c2c2c2c2cu, kLow7 = 0x7f7f7f7f7f7f7f7fu;
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t x = word ^ kCommas;  // a zero byte where a comma stands
    // The top bit of each zero byte, exactly (no borrow from byte to byte),
    // then the eight top bits gathered into one byte.
    const std::uint64_t top = ~(((x & kLow7) + kLow7) | x | kLow7);
    return unsigned(((top >> 7) * 0x0102040810204080u) >> 56);
}

// Where the first `want` commas of a line stand, in at[1..]; how many there
// are. Sixty-four bytes are looked at a time: most of a record lies in fields
// no reader takes, such as the data source flags, and is only passed over.
int commasOf(const char* p, const char* end, const char** at, int want) {
    int found = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - p >= 64; p += 64) {
            std::uint64_t bits = 0;
            for (int w = 0; w < 8; ++w) bits |= std::uint64_t(commaBits(p + 8 * w)) << (8 * w);
            for (; bits != 0; bits &= bits - 1) {
                at[++found] = p + std::countr_zero(bits);
                if (found == want) return found;
            }
        }
    }
    for (; p != end; ++p) {
        if (*p != ',') continue;
        at[++found] = p;
        if (found == want) return found;
    }
    return found;
}

// An EPW record read in one scan, as the files write it: the date a whole
// hour of the year other than 29 February and every value the readers take
// in its range. False for anything else, which the full reading judges, so
// a record it passes is one the full reading passes with the same values;
// the text of the dry bulb is left in dryBulb.
bool quickEpw(std::string_view t, Date& d, HourValues& v, std::string_view& dryBulb) {
    const char* const end = t.data() + t.size();
    const char* comma[kLastTaken + 1];
    const int commas = commasOf(t.data(), end, comma, kLastTaken);
    if (commas < kLastTaken - 1) return false;
    const char* const lineEnd = commas == kLastTaken ? comma[kLastTaken] : end;
    // Field k lies between commas k-1 and k.
    auto number = [&](int k, double& value, bool& whole) {
        return plainNumber(comma[k - 1] + 1, k == kLastTaken ? lineEnd : comma[k], value, whole);
    };
    double month = 0, day = 0, hour = 0;
    bool wholeMonth = false, wholeDay = false, wholeHour = false, whole = false;
    if (!number(2, month, wholeMonth) || !number(3, day, wholeDay) || !number(4, hour, wholeHour)) return false;
    if (!wholeMonth || !wholeDay || !wholeHour || month < 1 || month > 12 || day < 1 || day > kMonthDays[int(month)] ||
        hour < 1 || hour > 24)
        return false;
    for (int k = 0; k < kWeatherFields; ++k)
        if (!number(kWeather[k].field, v[k], whole) || !kWeather[k].epw->holds(v[k])) return false;
    dryBulb = std::string_view(comma[6] + 1, std::size_t(comma[7] - comma[6] - 1));
    d = {int(month), int(day), int(hour)};
    return true;
}

// A value that is the format's code for a missing value, not a reading.
bool isMissingCode(const Range& r, double v) { return r.hasCode && v == r.code; }

// A date field as the statistics pass takes it from the record parser.
std::int32_t parsedWhole(std::string_view field) {
    return std::int32_t(fortran::heldIndex(epwFieldValue(field), -1000000000, 1000000000));
}

bool epwLocation(std::string_view line, std::string& fault) {
    const EpwFields fs(line, 10);
    return epwHeaderValue(fs, 7, "latitude", kLatitude, fault) &&
           epwHeaderValue(fs, 8, "longitude", kLongitude, fault) &&
           epwHeaderValue(fs, 9, "time zone", kTimeZone, fault) &&
           epwHeaderValue(fs, 10, "elevation", kElevation, fault);
}

bool epwGround(std::string_view line, std::string& fault) {
    const EpwFields fs(line, 50);
    for (int depth = 0; depth < 3; ++depth)
        for (int m = 1; m <= 12; ++m) {
            const int field = 6 + 16 * depth + m;
            const std::string what =
                "ground temperature of month " + std::to_string(m) + " at depth " + std::to_string(depth + 1);
            if (!epwHeaderValue(fs, field, what.c_str(), kGroundTemperature, fault)) return false;
        }
    return true;
}

// ------------------------------------------------------- climate-zone file

struct Columns {
    int from;
    const char* what;
};

std::string zoneName(const Columns& c) {
    return std::string("the ") + c.what + " (columns " + std::to_string(c.from) + "-" + std::to_string(c.from + 7) + ")";
}

bool zoneField(std::string_view line, const Columns& c, std::string_view& field, std::string& fault) {
    if (line.size() < std::size_t(c.from + 7)) {
        fault = zoneName(c) + " is missing: the line ends at column " + std::to_string(line.size());
        return false;
    }
    field = zoneColumns(line, std::size_t(c.from), 8);
    return true;
}

bool zoneIntIn(std::string_view line, const Columns& c, int lo, int hi, std::int32_t& v, std::string& fault) {
    std::string_view f;
    if (!zoneField(line, c, f, fault)) return false;
    if (!zoneInt(f, v)) {
        fault = zoneName(c) + shown(f) + " is not a whole number";
        return false;
    }
    if (v < lo || v > hi) {
        fault = zoneName(c) + shown(f) + " is outside " + std::to_string(lo) + "-" + std::to_string(hi);
        return false;
    }
    return true;
}

bool zoneRealIn(std::string_view line, const Columns& c, const Range& r, bool whole, double& v, std::string& fault) {
    std::string_view f;
    if (!zoneField(line, c, f, fault)) return false;
    if (whole) {
        std::int32_t i = 0;
        if (!zoneInt(f, i)) {
            fault = zoneName(c) + shown(f) + " is not a whole number";
            return false;
        }
        v = i;
    } else {
        float x = 0;
        if (!zoneReal(f, 1, x)) {
            fault = zoneName(c) + shown(f) + " is not a number";
            return false;
        }
        v = x;
    }
    if (r.holds(v)) return true;
    fault = zoneName(c) + shown(f) + " is outside its range (" + r.text + ")";
    return false;
}

bool zoneDate(std::string_view line, Date& d, std::string& fault) {
    std::int32_t m = 0, day = 0, h = 0;
    if (!zoneIntIn(line, {1, "month"}, 1, 12, m, fault)) return false;
    if (!zoneIntIn(line, {9, "day"}, 1, kMonthDays[m], day, fault)) return false;
    if (!zoneIntIn(line, {17, "hour"}, 1, 24, h, fault)) return false;
    d = {m, day, h};
    return true;
}

// In the order of the record's columns, as the hourly reader takes them.
constexpr int kZoneOrder[kWeatherFields] = {2, 3, 0, 1, 4};

bool zoneWeather(std::string_view line, HourValues& v, std::string& fault) {
    for (int k : kZoneOrder) {
        const WeatherField& w = kWeather[k];
        const bool radiation = w.zone == &kZoneRadiation;
        if (!zoneRealIn(line, {w.from, w.what}, *w.zone, radiation, v[k], fault)) return false;
    }
    return true;
}

bool zoneSite(std::string_view line, const char* what, const Range& r, std::string& fault) {
    const std::string_view f = zoneColumns(line, 1, 8);
    float v = 0;
    const std::string name = std::string("the ") + what + " (columns 1-8)";
    if (!zoneReal(f, 1, v)) {
        fault = name + shown(f) + " is not a number";
        return false;
    }
    if (r.holds(v)) return true;
    fault = name + shown(f) + " is outside its range (" + r.text + ")";
    return false;
}

// Lines 2-4 of a climate-zone file.
struct SiteLine {
    const char* what;
    const Range* range;
};
constexpr SiteLine kZoneSite[4] = {{nullptr, nullptr}, {"longitude", &kLongitude}, {"latitude", &kLatitude},
                                   {"time zone", &kTimeZone}};

// ------------------------------------------------------------ the check

class Check {
public:
    Check(IoUnit& u, bool zoneFormat, std::string& problem, WeatherYear* year)
        : u_(u), lines_(u.data), zone_(zoneFormat), problem_(problem), year_(year) {}

    bool run() {
        if (u_.data.empty()) return fail("it is empty");
        if (!(zone_ ? zoneHeader() : epwHeader())) return false;
        return records();
    }

private:
    bool fail(std::string text) {
        problem_ = std::move(text);
        return false;
    }
    // A fault of the current line; a last line without its line end is where the file was cut.
    bool lineFault(const std::string& fault) {
        if (!lines_.ended()) return fail("the file ends within " + lineName(lines_.number()) + ": " + fault);
        return fail(lineName(lines_.number()) + ": " + fault);
    }
    bool endsInHeader() { return fail("it ends within its header, at " + lineName(lines_.number())); }

    // Finds the line that starts the records among the first lines of the
    // file, where the set-up looks for it when it positions the file.
    bool recordsStart() {
        while (lines_.number() < kSectionLines) {
            if (!lines_.next()) return fail("it ends within its header, at " + lineName(lines_.number()) +
                                            ", before a line beginning \"DATA\" or \"<dat\"");
            const std::string_view t = lines_.text();
            if (startsWith(t, "<dat") || (!zone_ && startsWith(t, "DATA"))) return true;
        }
        return fail(std::string("no line beginning ") + (zone_ ? "\"<dat\"" : "\"DATA\" or \"<dat\"") +
                    " among its first " + std::to_string(kSectionLines) + " lines starts its records");
    }

    bool epwHeader() {
        std::string fault;
        lines_.next();
        if (!epwLocation(lines_.text(), fault)) return lineFault(fault);
        for (int k = 0; k < kGroundLines && lines_.next(); ++k) {
            if (!startsWith(lines_.text(), "GROU")) continue;
            if (!epwGround(lines_.text(), fault)) return lineFault(fault);
            break;
        }
        lines_ = LineWalk(u_.data);
        return recordsStart();
    }

    bool zoneHeader() {
        std::string fault;
        for (int k = 0; k < 4; ++k) {
            if (!lines_.next()) return endsInHeader();
            if (k > 0 && !zoneSite(lines_.text(), kZoneSite[k].what, *kZoneSite[k].range, fault)) return lineFault(fault);
        }
        return recordsStart();
    }

    bool records() {
        const int startLine = lines_.number();
        FileBytes kept;  // the bytes without 29 February, once one is met
        bool dropped = false;
        bool read[kWeatherFields] = {};  // a field had a reading in some hour
        int count = 0, previousLine = 0, blankLine = 0, lastLine = 0;
        if (year_) {
            year_->clear();
            year_->reserve(kYearHours);
        }
        Date previous;
        std::string fault;
        while (lines_.next()) {
            const std::string_view t = lines_.text();
            const std::size_t from = lines_.from(), end = lines_.end();
            auto keep = [&] {
                if (dropped) kept.insert(kept.end(), u_.data.begin() + std::ptrdiff_t(from), u_.data.begin() + std::ptrdiff_t(end));
            };
            if (count == kYearHours) {
                keep();
                if (!blank(t))
                    return fail(lineName(lines_.number()) + " follows the last hour of the year (" + lineName(lastLine) +
                                ") and is not a blank line");
                continue;
            }
            if (blank(t)) {
                // Blank lines may end the file; within the records they are a fault.
                keep();
                if (blankLine == 0) blankLine = lines_.number();
                continue;
            }
            if (blankLine != 0) return fail(lineName(blankLine) + " is blank, but hourly records follow it");

            Date d;
            HourValues v;
            WeatherHour hour;
            std::string_view dryBulb;
            if (!zone_ && quickEpw(t, d, v, dryBulb) && d.at() == (previousLine == 0 ? 0 : previous.at()) + 1) {
                keep();
                hour = {d.month, d.day, d.hour, epwFieldValue(dryBulb)};
            } else if (zone_) {
                if (!zoneDate(t, d, fault)) return lineFault(fault);
                if (!order(d, previous, previousLine)) return false;
                if (!zoneWeather(t, v, fault)) return lineFault(fault);
                hour = {d.month, d.day, d.hour, float(v[0])};
            } else {
                const EpwFields fs(t, 22);
                if (!epwDate(fs, d, fault)) return lineFault(fault);
                if (d.month == 2 && d.day == 29) {
                    // A leap day: dropped, so the days after it keep their dates.
                    if (!dropped) kept.assign(u_.data.begin(), u_.data.begin() + std::ptrdiff_t(from));
                    dropped = true;
                    continue;
                }
                keep();
                if (!order(d, previous, previousLine)) return false;
                if (!epwWeather(fs, v, fault)) return lineFault(fault);
                hour = {parsedWhole(fs.f[2]), parsedWhole(fs.f[3]), parsedWhole(fs.f[4]), epwFieldValue(fs.f[7])};
            }
            for (int k = 0; k < kWeatherFields; ++k) {
                const bool missing = isMissingCode(zone_ ? *kWeather[k].zone : *kWeather[k].epw, v[k]);
                read[k] = read[k] || !missing;
                if (missing) hour.missing = std::uint8_t(hour.missing | 1u << k);
            }
            if (year_) year_->push_back(hour);
            previous = d;
            previousLine = lines_.number();
            ++count;
            if (count == kYearHours) lastLine = lines_.number();
        }
        if (count == 0)
            return fail("no hourly record follows the line that starts the records (" + lineName(startLine) + ")");
        if (count < kYearHours) {
            const int missing = kYearHours - count;
            return fail("it ends after " + lineName(previousLine) + " (" + previous.text() + "): the last " +
                        std::to_string(missing) + " hour" + (missing == 1 ? "" : "s") + " of the year " +
                        (missing == 1 ? "is" : "are") + " missing");
        }
        // A field with no reading in any hour would leave the simulation
        // nothing to hold from one hour to the next: a year at 0 C, without
        // sun or without wind, which is no weather.
        for (int k = 0; k < kWeatherFields; ++k) {
            if (read[k]) continue;
            const WeatherFieldName w = WEATHER_FIELD(k, zone_);
            return fail(w.name + " has no reading in any hour of the year: every hour holds its missing-value code " +
                        w.code);
        }
        if (dropped) u_.data = std::move(kept);
        return true;
    }

    // The record's hour must be the one after the previous record's.
    bool order(const Date& d, const Date& previous, int previousLine) {
        const long at = d.at();
        const long before = previousLine == 0 ? 0 : previous.at();
        if (at == before + 1) return true;
        const std::string here = lineName(lines_.number()) + " (" + d.text() + ")";
        if (previousLine == 0)
            return fail("the first hourly record, " + here + ", is not 1/1 hour 1");
        if (at == before) return fail(here + " repeats the hour of " + lineName(previousLine));
        if (at < before) return fail(here + " comes before the hour of " + lineName(previousLine));
        const long missing = at - before - 1;
        return fail(here + " follows " + previous.text() + " of " + lineName(previousLine) + ": " +
                    std::to_string(missing) + " hour" + (missing == 1 ? "" : "s") + " of the year " +
                    (missing == 1 ? "is" : "are") + " missing between them");
    }

    IoUnit& u_;
    LineWalk lines_;
    bool zone_;
    std::string& problem_;
    WeatherYear* year_;
};

}  // namespace

WeatherFieldName WEATHER_FIELD(int k, bool zoneFormat) {
    const WeatherField& w = kWeather[k];
    return {zoneFormat ? zoneName({w.from, w.what}) : epwName(w.what, w.field), w.code, w.epw == &kEpwRadiation};
}

bool WEATHER_CHECK(RunState& g, bool zoneFormat, std::string& problem, WeatherYear* year) {
    const int iu = g.DISKFTMY;
    if (iu < 1 || iu > IoUnits::count) return true;
    IoUnit& u = g.io.unit[iu];
    if (!u.open || !u.reading) return true;
    const bool ok = Check(u, zoneFormat, problem, year).run();
    if (!ok && year) year->clear();
    return ok;
}

}  // namespace znk
