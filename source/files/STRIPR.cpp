/*
 * Splits a positive code into its leading decimal digit and the rest, checks the digits of a
 * combination code, and maps a scheme or combination number to its column or slot. STRIPR is
 * called repeatedly to peel digits off a code one at a time. CHECKR zeroes the number it is given
 * when that number names nothing usable.
 */
#include "files/Combination.hpp"

#include "files/InputBounds.hpp"
#include "io/DBG_FUNC.hpp"

namespace znk {

// Example: idtemp 305 gives scale 100, ndigit 3, idtemp 5, power 2. The zero is dropped, so a
// following call on 5 reports power 0. Input of zero or below leaves idtemp as it is, with ndigit
// 0 and power -1.
void STRIPR(RunState& g, int& idtemp, int& ndigit, int& power) {
    ndigit = 0;
    power = -1;
    if (idtemp <= 0) return;
    int p = 0;
    long long scale = 1;
    // scale is a long long so that multiplying it by ten cannot overflow an int when idtemp is
    // near INT_MAX.
    while (idtemp / scale >= 10) {
        ++p;
        scale *= 10;
    }
    ndigit = int(idtemp / scale);
    idtemp = int(idtemp - ndigit * scale);
    power = p;
    DBG_INT(g, "in stripr NDIGIT", ndigit);
    DBG_INT(g, "in stripr IDTEMP", idtemp);
}

// Numbers 1-9 are their own column. A larger number is looked up among the nine combination slots.
// Zero, negatives and unmatched numbers give 0.
int schemeColumn(const RunState& g, int id) {
    if (id >= 1 && id <= 9) return id;
    if (id <= 0) return 0;
    for (int k = 1; k <= 9; ++k)
        if (g.ncombo(k) == id) return k;
    return 0;
}

// Returns the first fault found in digit order, or an empty string if there is none. Zero digits
// are skipped. Example: code 1213 with slot 3 fails at the second 1, as a duplicate, before the 3
// is reached.
std::string combinationCodeFault(const RunState& g, int slot, int code) {
    const std::string digits = std::to_string(code);
    const std::string must =
        "; a member must be a single scheme (design row 26 of 1, or 0 or below) with its own input and results "
        "files, other than the combination's slot and named once";
    bool seen[10] = {};
    for (char c : digits) {
        const int d = c - '0';
        // A zero digit is skipped here, and so is any non-digit character such as a minus sign,
        // because c - '0' falls outside 1-9.
        if (d < 1 || d > 9) continue;
        const std::string digit = "digit " + std::string(1, c) + " of code " + digits;
        if (d == slot)
            return digit + " names scheme " + std::to_string(d) + ", the combination itself, whose own last " +
                   "results would be added in" + must;
        // A member's results are added as a zone's or a scheme's own: a
        // marker between the codes is neither.
        if (const CodeSet* marker = codeSetOf(row::CombinationMarker);
            !takesCode(*marker, g.Strategy(row::CombinationMarker, d)))
            return digit + " names scheme " + std::to_string(d) + ", whose design row 26 (combination marker) is " +
                   codeNumber(g.Strategy(row::CombinationMarker, d)) + ", outside " + marker->meaning + must;
        // This check runs only after takesCode has accepted the marker, so a marker of 2 or more
        // that gets here is an accepted code.
        if (g.Strategy(row::CombinationMarker, d) >= 2.0f)
            return digit + " names scheme " + std::to_string(d) + ", itself a combination of schemes (design row " +
                   "26 of 2 or more)" + must;
        if (seen[d]) return digit + " names scheme " + std::to_string(d) + " again, which would count it twice" + must;
        seen[d] = true;
    }
    return {};
}

namespace {

// A name counts as given when its first four characters are not all blanks.
bool named(const Text24& name) { return name.view().substr(0, 4) != "    "; }

}  // namespace

// Either keeps n with slot 0 (a named scheme 1-9), keeps n with slot set to the matching named
// combination, or sets n to 0.
void CHECKR(RunState& g, int& n, int& slot) {
    slot = 0;
    if (n <= 0) {
        n = 0;
        return;
    }
    if (n <= 9) {
        if (!named(g.SchemeName(n))) n = 0;
        return;
    }
    for (int k = 1; k <= 9; ++k) {
        if (g.ncombo(k) == n && named(g.ComboName(k))) {
            slot = k;
            return;
        }
    }
    n = 0;
}

}  // namespace znk
