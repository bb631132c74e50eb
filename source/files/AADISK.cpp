// The project's small shared files by task: master directory and summary,
// strategy file, zip-code look-up.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Fortran.hpp"
#include "files/AadiskTasks.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "io/TextFile.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using fortran::fmtI;

// A whole number from a fixed field of a formatted line; blanks read as 0.
std::optional<std::int32_t> intField(const std::string& line, std::size_t from, std::size_t width) {
    std::string field = from < line.size() ? line.substr(from, width) : std::string();
    std::optional<long long> v = fortran::readInt(field);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return std::int32_t(*v);
}

std::string textField(const std::string& line, std::size_t from, std::size_t width) {
    return from < line.size() ? line.substr(from, width) : std::string();
}

// A line of no characters but blanks, tabs and carriage returns, which
// fixed-width input passes over (an editor that shows a line's end may leave
// one where the rest of the line was deleted).
bool blankLine(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

std::string noNumber(const std::string& line, std::size_t n, std::size_t width) {
    const std::string field = textField(line, 0, width);
    const bool hidden = std::any_of(field.begin(), field.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7f;
    });
    return "line " + std::to_string(n) + " holds no number in its first " + std::to_string(width) + " columns" +
           (hidden ? " (they hold \"" + TEXT_SHOWN(field) + "\", which an editor may not show)" : "");
}

// A line of the directory is a number in its first `width` columns, two
// columns the layout skips, and a name of 24. What lies in the skipped
// columns or past the name is never read and the line is written back
// without it: a code one column to the right read as its first digits, a
// name's end dropped. Such a line is named with the columns, not taken.
std::string columnsNotKept(const std::string& line, std::size_t n, std::size_t width) {
    const std::string number = width == 2 ? "the scheme number" : "the combination code";
    const std::string numberColumns = "columns 1-" + std::to_string(width);
    const std::string nameColumns = "columns " + std::to_string(width + 3) + "-" + std::to_string(width + 26);
    const auto held = [&](std::size_t from, std::size_t to) {  // columns from..to (from 1), as written
        if (line.size() < from) return std::string();
        const std::string part = line.substr(from - 1, to - from + 1);
        return blankLine(part) ? std::string() : part;
    };
    const std::string atLine = "line " + std::to_string(n);
    if (const std::string skipped = held(width + 1, width + 2); !skipped.empty())
        return atLine + " holds \"" + TEXT_SHOWN(skipped) + "\" in columns " + std::to_string(width + 1) + "-" +
               std::to_string(width + 2) + ", which lie between " + number + " (" + numberColumns +
               ") and its name (" + nameColumns +
               ") and are not read: a number that reaches them is read cut at its field's end, and the line is "
               "written back without them";
    if (const std::string past = held(width + 27, line.size()); !past.empty())
        return atLine + " holds \"" + TEXT_SHOWN(past) + "\" past column " + std::to_string(width + 26) +
               ", where its name (" + nameColumns +
               ") ends: it is not read, and the line is written back without it";
    return {};
}

// The number's field holds one number: read as fixed-width input reads it,
// blanks between its digits join them, and "  1     35" (scheme 1, then 35
// typed apart) is run and written back as the combination 135.
std::string numberSplit(const std::string& line, std::size_t n, std::size_t width, std::int32_t readAs) {
    const std::string field = textField(line, 0, width);
    if (!fortran::splitByBlanks(field)) return {};
    const std::string number = width == 2 ? "the scheme number" : "the combination code";
    return "line " + std::to_string(n) + " holds \"" + TEXT_SHOWN(field) + "\" in columns 1-" + std::to_string(width) +
           ", where " + number + " is one number: split by blanks, it would be read as " + std::to_string(readAs) +
           " and written back so";
}

// Why a line does not fit its place among the directory's lines, nine of
// schemes and then nine of combinations (empty: it fits).
std::string notFitting(const std::string& line, std::size_t n) {
    const std::size_t width = n <= 9 ? 2 : 10;
    const std::optional<std::int32_t> number = intField(line, 0, width);
    if (!number) return noNumber(line, n, width);
    if (std::string lost = columnsNotKept(line, n, width); !lost.empty()) return lost;
    return numberSplit(line, n, width, *number);
}

// A directory of more or fewer lines than its 18, which every line after one
// missing or added has moved in, and the first line out of its place.
std::string linesMoved(const std::vector<std::string>& lines) {
    std::string misfit;
    for (std::size_t n = 1; n <= 18 && n <= lines.size() && misfit.empty(); ++n) misfit = notFitting(lines[n - 1], n);
    if (!misfit.empty()) misfit = "; the first line that does not fit its place: " + misfit;
    if (lines.size() < 18)
        return "holds " + std::to_string(lines.size()) +
               " of its 18 lines (nine of schemes, then nine of combinations): its last line is missing, or a line "
               "missing anywhere above moved every line after it up" +
               misfit + "; put the missing line back";
    std::size_t first = 0, count = 0;
    for (std::size_t n = 19; n <= lines.size(); ++n)
        if (!blankLine(lines[n - 1])) {
            if (first == 0) first = n;
            ++count;
        }
    if (count == 0) return {};
    return "holds more than its 18 lines: line " + std::to_string(first) +
           (count > 1 ? " and " + std::to_string(count - 1) + " more after it are" : " is") +
           " not blank, so lines were added after them, or a line inserted or repeated anywhere above moved every "
           "line after it down" +
           misfit + "; take the lines added out (the directory is written back with its 18 lines only)";
}

void exitSteps(RunState& g, float slathold) {
    if (g.nflag(flag::NewZipCode) && g.idnum1 <= 2) g.nflag(flag::ExpertRunAsked) = true;
    if (g.nflag(flag::AdvancedElectricRates) && !g.nflag(flag::ZoneWeatherFile)) g.nflag(flag::NoElectricRate) = false;
    g.nflag(flag::Bestest) = false;
    if (g.hostmode != 1) g.nflag(flag::ForFrontEnd) = true;
    if (g.ceczone >= 1 && g.ceczone <= 16 && g.nflag(flag::ZoneWeatherFile)) g.slat = slathold;
    DBG_INT(g, "AADISK idnum1", g.idnum1);
    DBG_INT(g, "AADISK idnum2", g.idnum2);
    DBG_INT(g, "AADISK itemy", g.itemy);
    DBG_INT(g, "AADISK LEVEL", g.LEVEL);
    DBG_INT(g, "AADISK ceczone", g.ceczone);
    DBG_FLOAT(g, "AADISK zipcode", g.zipcode);
    DBG_FLOAT(g, "AADISK slat", g.slat);
}

}  // namespace

void AADISK(RunState& g, int itask) {
    const int inout = itask;
    DBG_IN(g, "AADISK");
    DBG_INT(g, "AADISK INOUT", inout);
    const float slathold = g.slat;

    if (inout == -4) {
        AADISK_ZIPCODE(g);
    } else if (inout == -5) {
        AADISK_READSTRATEGY(g);
    } else if (inout == 6) {
        AADISK_WRITESTRATEGY(g);
    } else if (AADISK_MASTER(g, inout) && inout != 0) {
        AADISK_SUMMARY(g, inout);
    }

    exitSteps(g, slathold);
    DBG_OUT(g, "AADISK");
}

bool AADISK_MASTER(RunState& g, int inout) {
    const std::string path = DIR_PATH(g, inout == -2 ? 5 : 2, inout == -2 ? "master0.dir" : "master.dir");
    if (inout > 0) {
        std::string text;
        for (int i = 1; i <= 9; ++i)
            textLine(text, fmtI(g.SchemeNum(i), 2) + "  " + std::string(g.SchemeName(i).view()));
        for (int i = 1; i <= 9; ++i) textLine(text, fmtI(g.ncombo(i), 10) + "  " + std::string(g.ComboName(i).view()));
        // The summary carries the run's results: it is written even when the
        // directory could not be, and the run then ends with a failure status.
        if (!TEXT_WRITE(g, path, text)) DBG_TRACE(g, "AADISK:Error 101 invalid scheme");
        return true;
    }

    // The default set lies in the util directory, which the run never writes.
    bool missing = false;
    std::string problem;
    std::optional<std::vector<std::string>> lines =
        inout == -2 ? TEXT_READONLY(g, path, missing, problem) : TEXT_READ(g, path);
    if (!lines) {
        DBG_TRACE(g, "AADISK:Error 101 invalid scheme");
        return false;
    }
    // Nine scheme lines, then nine combination lines. A run of the kernel
    // program takes only a whole directory: an empty one is a new project's,
    // one that ends early or holds a number that cannot be read is damaged
    // (taking it would lose the names when the directory is written back).
    if (!lines->empty())
        if (const std::string moved = linesMoved(*lines); !moved.empty()) IO_DAMAGED(g, path, moved);
    for (std::size_t i = 0; i < 18 && i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        const bool scheme = i < 9;
        const int k = int(i % 9) + 1;
        const std::size_t width = scheme ? 2 : 10;
        std::optional<std::int32_t> number = intField(line, 0, width);
        if (!number) {
            IO_DAMAGED(g, path, noNumber(line, i + 1, width));
            DBG_TRACE(g, "AADISK:E102 in ZIPCODES.SCE error");
            return false;
        }
        // A reader driven on its own goes on with the line as it reads.
        if (const std::string lost = columnsNotKept(line, i + 1, width); !lost.empty()) IO_DAMAGED(g, path, lost);
        if (const std::string split = numberSplit(line, i + 1, width, *number); !split.empty())
            IO_DAMAGED(g, path, split);
        if (scheme) {
            g.SchemeNum(k) = *number;
            g.SchemeName(k) = textField(line, width + 2, 24);
        } else {
            g.ncombo(k) = *number;
            g.ComboName(k) = textField(line, width + 2, 24);
        }
    }
    return true;
}

}  // namespace znk
