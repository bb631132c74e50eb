// BlockD.java: the release stamp and the non-residential code table as Java
// constants for the front end.
#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "io/TextFile.hpp"

namespace znk {

// Writes BlockD.java into directory 2: the build date and time as Java string constants, and CECnr
// as a double array with one inner array per climate zone, 1 to 16.
void KEEPBLKD(RunState& g) {
    using fortran::fmtF;
    using fortran::fmtI;
    DBG_IN(g, "KEEPBLKD");
    // The quote character wraps the date and time so Java reads them as string literals.
    const char q = '"';
    std::string text;
    textLine(text, "public class BlockD");
    textLine(text, "{");
    textLine(text, "  public static final String m_release_date=" + std::string(1, q) +
                       std::string(g.BuildDate.view()) + q + ";");
    textLine(text, "  public static final String m_release_time=" + std::string(1, q) +
                       std::string(g.BuildTime.view()) + q + ";");
    textLine(text, "  public static final double m_CECnr[][] = ");
    textLine(text, "  {");
    for (int z = 1; z <= 16; ++z) {
        textLine(text, "    { // CECZone = " + fmtI(z, 2));
        // Rows 1-60 go out ten to a line (first = 1, 11, ..., 51), each value 7 wide with 3
        // decimals and a trailing comma; rows 61 and 62 end the zone on a seventh line with no
        // comma after the last.
        for (int first = 1; first <= 51; first += 10) {
            std::string line = "    ";
            for (int r = first; r < first + 10; ++r) line += fmtF(double(g.CECnr(r, z)), 7, 3) + ", ";
            textLine(text, line);
        }
        textLine(text, "    " + fmtF(double(g.CECnr(61, z)), 7, 3) + ", " + fmtF(double(g.CECnr(62, z)), 7, 3));
        textLine(text, "    },");
    }
    textLine(text, "  }; // END CECnr[][]");
    textLine(text, "}; // END BlockD");
    // A failed write is only logged, and the run goes on.
    if (!TEXT_WRITE(g, DIR_PATH(g, 2, "BlockD.java"), text)) DBG_PRINT(g, "ERROR: Could not open blockd.java");
    DBG_OUT(g, "KEEPBLKD");
}

}  // namespace znk
