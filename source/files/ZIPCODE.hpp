#pragma once
// The zip-code table zipcodes.sce: one line per zip code and city, sorted by
// zip code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/RunState.hpp"

namespace znk {

struct ZipLine {
    std::int32_t zip = 0;       // columns 1-5
    FixedText<24> city;         // 9-32
    std::int32_t gasZone = 0;   // 33-36
    std::int32_t aux = 0;       // 37-41
    std::int32_t zone = 0;      // 42-49, climate zone
    float latitude = 0;         // 55-60
    std::int32_t elecZone = 0;  // 61-68
    bool zoneCut = false;       // the line ends before its climate-zone field does
    int number = 0;             // the line's place in the table, from 1 (set by the search)
};

// The site a run takes where the table lacks the zip code asked for: the
// kernel holds its figures, and the table need not hold its line.
inline constexpr float kDefaultZipCode = 90024.0f;
inline constexpr const char* kDefaultSiteName = "WESTWOOD, LOS ANGELES";

// The last column of the climate-zone field.
inline constexpr std::size_t kZipZoneEnd = 49;

// Reads the fields of one line from the left; returns how many were read
// (7 for a whole line). Blank fields read as 0, and so do the fields of a
// line cut short, which the look-up refuses when it is the line it takes.
int readZipLine(std::string_view line, ZipLine& out);

// Why a search that found no line cannot say the zip code is not there:
// a line of the zip code whose fields cannot be read (passed over, it would
// look absent or shift the city count), or a line of it after the larger zip
// code at which the search, which needs the lines in ascending order, ended.
struct ZipFault {
    enum class Kind { None, Unreadable, OutOfOrder } kind = Kind::None;
    int line = 0;          // the line of the zip code sought
    int fieldsRead = 0;    // Unreadable: readZipLine's count; the next field is the bad one
    std::string text;      // Unreadable: that field as it stands
    int endedAt = 0;       // OutOfOrder: the line of the larger zip code the search ended at
    std::int32_t endedAtZip = 0;
};

// Searches the table for zip code nzipcode, taking its line number idcity
// (0-9) when walkCities is set, else its first line. Every line read sets the
// location variables and the rate-missing flags as it goes. The line taken
// comes back with its empty rate zones filled from the last lines that had
// them; nullopt when the zip code is not in the table, or when the table is
// damaged where the search needs it (fault says how).
std::optional<ZipLine> ZIPSEARCH(RunState& g, const std::vector<std::string>& lines, int nzipcode, int idcity,
                                 bool walkCities, ZipFault& fault);

}  // namespace znk
