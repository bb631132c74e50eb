// Two small text files that stand apart from the project data files.
#include <optional>
#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "io/TextFile.hpp"

namespace znk {
namespace {

using fortran::fmtF;
using fortran::fmtI;

// Fahrenheit to Celsius: 212 F gives (212 - 32) * 5 / 9 = 100 C.
float celsius(float f) { return (f - 32.0f) * 5.0f / 9.0f; }

}  // namespace

void KEEPSS(RunState& g, int m, const Real<D<24>>& T) {
    // Only schemes 1-9 get a file; any other scheme number writes nothing.
    if (g.idnum1 < 1 || g.idnum1 > 9) return;
    const std::string path = DIR_PATH(g, 2, "scheme" + std::to_string(g.idnum1) + ".prn");
    std::string text;
    // m <= 0 starts the file anew with the two header lines, dropping whatever it held.
    if (m <= 0) {
        textLine(text, "Month,Day,Hour,Beam Radiation,Horizontal Radiation,Outdoor Temp,Indoor Temp");
        textLine(text, ",,,Kj/m^2,Kj/m^2,C,C");
    } else {
        if (m > 12) return;
        // The file is written whole each time, so its earlier lines are read back first and month
        // m's 24 hours appended after them; where nothing is read back, only this month's hours
        // are written.
        std::optional<std::vector<std::string>> earlier = TEXT_READ(g, path);
        if (earlier)
            for (const std::string& line : *earlier) textLine(text, line);
        for (int h = 1; h <= 24; ++h) {
            textLine(text, fmtI(g.tmon(m), 2) + "," + fmtI(g.tday(m), 2) + "," + fmtI(g.thour(h), 2) + "," +
                               fmtI(g.BEAMkj(h), 4) + "," + fmtI(g.HORIZkj(h), 4) + "," +
                               fmtF(celsius(g.temp(h)), 5, 2) + "," + fmtF(celsius(T(h)), 5, 2));
        }
    }
    TEXT_WRITE(g, path, text);
}

void FINDHELP(RunState& g) {
    DBG_IN(g, "FINDHELP");
    g.nHelp = 1;
    bool missing = false;
    std::string problem;
    std::optional<std::vector<std::string>> lines = TEXT_READONLY(g, DIR_PATH(g, 1, "znhelp.tbl"), missing, problem);
    // Past the end of the file the values stay as they are.
    auto number = [&](std::size_t k, std::int16_t& into) {
        if (!lines || k >= lines->size()) return true;
        std::optional<long long> v = fortran::readInt((*lines)[k].substr(0, 8));
        if (!v || *v < INT16_MIN || *v > INT16_MAX) return false;
        into = std::int16_t(*v);
        return true;
    };
    // Line index 6 holds the entry count; entry i's key and line follow at indices 5 + 2i and 6 +
    // 2i, so entry 1 sits at 7 and 8.
    bool ok = lines.has_value() && number(6, g.nHelp);
    // A count above 400 is reset to 1, and no entries are read.
    if (ok && g.nHelp > 400) {
        g.nHelp = 1;
    } else {
        for (int i = 1; ok && i <= g.nHelp; ++i)
            ok = number(std::size_t(5 + 2 * i), g.HelpKey(i)) && number(std::size_t(6 + 2 * i), g.HelpLine(i));
    }
    // Any failure is logged as E1101; entries read before it keep their values.
    if (!ok) DBG_PRINT(g, "FINDHELP:E1101");
    DBG_OUT(g, "FINDHELP");
}

}  // namespace znk
