/*
 * Keeps an era-4 table (nrGlazing) of U, SHGC and Tvis for glazing types 1-9 and sets each window
 * line's glazing by Era. prepareWindowEras must run before the lines are decoded, because
 * decodeEraGlazing and encodeEraSteps read that table for era 4. Era, Wtype, Stype and Dtype are
 * shared through RunState, so a change one line's encoding makes to them holds for every later
 * line.
 */
#include "revision/WindowEras.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/CodeTables.hpp"
#include "state/Names.hpp"

namespace znk::rev {
namespace {

using fortran::INT;

// Each Glazing is U, SHGC and Tvis in that order, as setLine stores them.
constexpr Glazing kSingleClear{1.27f, 0.75f, 0.77f};  // vintage windows and skylights
constexpr Glazing kVintageDoor{1.5f, 0.5f, 0.0f};
constexpr Glazing kWindow1992{0.81f, 0.61f, 0.65f};
constexpr Glazing kSkylight1992{0.81f, 0.75f, 0.77f};
constexpr Glazing kDoor1992{1.4f, 0.5f, 0.0f};

// Rows of the non-residential code table giving U, SHGC and Tvis of types 1-7,
// and the U of the door types 8 and 9.
constexpr int kRows[7][3] = {{7, 11, 34},  {42, 43, 44}, {45, 46, 47}, {48, 49, 50},
                             {51, 52, 53}, {54, 55, 56}, {57, 58, 59}};
// Door type 8 reads row 41 and type 9 reads row 40.
constexpr int kDoorRows[2] = {41, 40};

void setLine(RunState& g, int k, const Glazing& p) {
    g.Uwindo(k) = p.U;
    g.Scoef(k) = p.shgc;
    g.Trans(k) = p.tvis;
}

// The current-code glazing of a type, or nothing (traced) for a type outside 1-9.
std::optional<Glazing> currentCode(RunState& g, int type, std::string_view who) {
    // A type outside 1-9 leaves the line's values as they are and traces the caller's name.
    if (type < 1 || type > 9) {
        DBG_INT(g, std::string(who) + ": glazing type outside 1-9, line kept", type);
        return std::nullopt;
    }
    return Glazing{g.nrGlazing(4, 1, type), g.nrGlazing(4, 2, type), g.nrGlazing(4, 3, type)};
}

// Exact float equality: a line matches a type only if all three of its values equal the table's
// exactly.
bool sameAs(const RunState& g, int k, const Glazing& p) {
    return g.Uwindo(k) == p.U && g.Scoef(k) == p.shgc && g.Trans(k) == p.tvis;
}

// The glazing type a line of era 4 takes: from its code 41-49, otherwise from its kind.
int era4Type(const RunState& g, int k, int c) {
    // Codes 41-49 give types 1-9 (43 gives 3). Any other code goes by the line's kind, and an
    // unknown kind returns the code itself, which currentCode refuses when it is outside 1-9.
    if (c >= 41 && c <= 49) return c - 40;
    const int kind = g.itemsii(k);
    if (kind >= 1 && kind <= 4) return g.Wtype;
    if (kind >= 11 && kind <= 14) return g.Dtype;
    if (kind == 5 || (kind >= 51 && kind <= 54)) return g.Stype;
    return c;
}

}  // namespace

void prepareWindowEras(RunState& g) {
    if (g.Wtype >= 5 && g.Wtype <= 7) g.Stype = g.Wtype;
    if (g.Wtype == 8 || g.Wtype == 9) g.Dtype = g.Wtype;

    // With no zone index the era-4 table keeps whatever values it already held.
    std::optional<int> z = zoneIndex(g, "window eras");
    if (!z) return;
    for (int type = 1; type <= 7; ++type)
        for (int p = 1; p <= 3; ++p) g.nrGlazing(4, p, type) = g.CECnr(kRows[type - 1][p - 1], *z);
    for (int type = 8; type <= 9; ++type) {
        g.nrGlazing(4, 1, type) = g.CECnr(kDoorRows[type - 8], *z);
        g.nrGlazing(4, 2, type) = 0.5f;
        g.nrGlazing(4, 3, type) = 0.0f;
    }
}

void decodeEraGlazing(RunState& g, int k, int j, float yearBuilt) {
    const int code = INT(g.Strategy(row::WindowCode + j, g.idnum1));
    if (g.Era == 4) {
        // In era 4, schemes 1 and 2 keep their lines unchanged.
        if (g.idnum1 < 3) return;
        if (std::optional<Glazing> p = currentCode(g, era4Type(g, k, std::abs(code)), "era 4")) setLine(g, k, *p);
    } else if (g.Era == 1) {
        // Era 1 uses the signed code, so a negative code gives no type in 1-9 and the line is
        // kept.
        const int type = code > 40 ? code - 40 : code;
        if (type >= 1 && type <= 7) setLine(g, k, kSingleClear);
        else if (type == 8 || type == 9) setLine(g, k, kVintageDoor);
    } else if (g.Era == 3) {
        const int c = std::abs(code);
        const int type = c > 40 ? c - 40 : c;
        const bool glazed = type >= 1 && type <= 7, door = type == 8 || type == 9;
        // Years of 100 or below and years after 2012 leave an era-3 line unchanged.
        if (yearBuilt > 100.0f && yearBuilt < 1992.0f) {
            if (glazed) setLine(g, k, kSingleClear);
            if (door) setLine(g, k, kVintageDoor);
        } else if (yearBuilt >= 1992.0f && yearBuilt <= 2003.0f) {
            if (type >= 1 && type <= 4) setLine(g, k, kWindow1992);
            if (type >= 5 && type <= 7) setLine(g, k, kSkylight1992);
            if (door) setLine(g, k, kDoor1992);
        } else if (yearBuilt >= 2004.0f && yearBuilt <= 2012.0f) {
            if (glazed) {
                // If the zone lookup fails, a glazed line keeps its values.
                if (std::optional<int> z = zoneIndex(g, "era 3")) setLine(g, k, vintageGlazing(*z));
            }
            if (door) setLine(g, k, kVintageDoor);
        }
    }
}

void encodeEraSteps(RunState& g, int k, int j, int kk) {
    // Only glazed era-4 lines with a quantity are checked, against types 1-7. When none matches,
    // the loop has run to 8, so the trace prints 7.
    if (g.QTY(k) > 0.0f && g.Trans(k) > 0.0f && g.Era == 4) {
        bool codeWindow = false;
        int type = 1;
        for (; type <= 7 && !codeWindow; ++type)
            codeWindow = sameAs(g, k, {g.nrGlazing(4, 1, type), g.nrGlazing(4, 2, type), g.nrGlazing(4, 3, type)});
        if (!codeWindow) {
            // Era 6 then holds for every later line, and this line falls through to the sign
            // changes below.
            g.Era = 6;
            DBG_INT(g, "Era set to 6 found a non-Code window", type - 1);
        }
    }
    // Eras 1, 2, 3 and 5 change nothing when encoding.
    if (g.Era < 6) {
        if (g.Era != 4) return;
        if (g.Trans(k) > 0.0f && ((g.Wtype >= 1 && g.Wtype <= 7) || (g.Stype >= 5 && g.Stype <= 7))) {
            // Kind 5 reloads by the skylight type and every other glazed kind by the window type,
            // whichever type it matched above.
            const int type = g.items(k) == 5 ? g.Stype : g.Wtype;
            if (std::optional<Glazing> p = currentCode(g, type, "era 4 reload")) setLine(g, k, *p);
        } else if (g.Trans(k) <= 0.0f && (g.Dtype == 8 || g.Dtype == 9)) {
            if (std::optional<Glazing> p = currentCode(g, g.Dtype, "era 4 door")) setLine(g, k, *p);
        }
        return;
    }
    const int col = g.idnum1;
    g.Strategy(row::GlazingMarker, col) = std::abs(g.Strategy(row::GlazingMarker, col));
    // A line that matched no code keeps its code row, fixed values included.
    if (kk != 0) g.Strategy(row::WindowCode + j, col) = float(std::abs(kk));
    // Negative types fail the range tests in prepareWindowEras, so their kinds no longer carry
    // over.
    g.Wtype = -std::abs(g.Wtype);
    g.Dtype = -std::abs(g.Dtype);
}

}  // namespace znk::rev
