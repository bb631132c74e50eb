/*
 * Fills the run state's three-dimensional bar chart fields for the current page: which schemes and
 * combinations form its columns, which attributes its rows, and each cell's value from Sumary.
 */
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "reports/Reports.hpp"

namespace znk {

void BARCHT3D(RunState& g) {
    DBG_TRACE(g, "Enter BARCHT3D");
    for (int s = 1; s <= 9; ++s) g.gs_style(s) = 7;
    if (g.gs_page < 1 || g.gs_page > 15) g.gs_page = 1;
    if (g.LEVEL <= 2) {
        g.gs_page = 1;
        for (int s = 1; s <= 9; ++s) g.gs_schemes(s) = s <= 3 ? s : 0;
    }
    const int page = g.gs_page;

    // Slots: the schemes in use, then the combinations in use (their copy columns).
    int n = 0;
    // Positions 1-9 are schemes, 10-18 the combinations from ncombo; each that stays above 0 after
    // CHECKR takes the next free slot, at most nine.
    for (int k = 1; k <= 18 && n < 9; ++k) {
        int c = k <= 9 ? k : g.ncombo(k - 9), slot = 0;
        CHECKR(g, c, slot);
        if (c <= 0) continue;
        ++n;
        // A combination is stored as its slot plus 9, so slot 2 becomes 11.
        g.gs_schemes(n) = c <= 9 ? c : slot + 9;
        g.gs_pagesch(n, page) = g.gs_pagesch(k <= 9 ? k : k - 9, page);
    }
    g.gs_numschemes = n;
    for (int s = n + 1; s <= 9; ++s) g.gs_pagesch(s, page) = 0;

    int m = 0;
    for (int i = 1; i <= 17; ++i) {
        const int r = g.gs_pageattr(i, page);
        // Only attribute numbers 1-48 are kept, packed to the front.
        if (r >= 1 && r <= 48) g.gs_attrs(++m) = std::int16_t(r);
    }
    g.gs_numattrs = m;

    for (int a = 1; a <= 17; ++a)
        for (int s = 1; s <= 9; ++s)
            g.gs_values(s, a) =
                (s <= g.gs_numschemes && a <= g.gs_numattrs) ? g.Sumary(g.gs_attrs(a), g.gs_schemes(s)) : 0.0f;
    if (g.gs_opt1 < 1 || g.gs_opt1 > 5) g.gs_opt1 = 3;
    if (g.gs_opt2 < 1 || g.gs_opt2 > 5) g.gs_opt2 = 5;

    // The chart draws upward from the first scheme's value.
    for (int a = 1; a <= g.gs_numattrs; ++a)
        if (g.gs_values(1, a) < 0)
            for (int s = 1; s <= g.gs_numschemes; ++s) g.gs_values(s, a) = -g.gs_values(s, a);
    // Rows and columns together are held to 20: nine schemes leave at most 11 attributes.
    if (g.gs_numattrs + g.gs_numschemes > 20) g.gs_numattrs = 20 - g.gs_numschemes;
    DBG_TRACE(g, "End of BARCHT3D");
}

}  // namespace znk
