#pragma once
// Combination codes: a positive integer whose decimal digits, read from the
// left, are the member scheme numbers (123 = schemes 1, 2 and 3).
#include <string>

#include "state/Names.hpp"
#include "state/RunState.hpp"

namespace znk {

// The current scheme the scheme library leaves when it deleted the current
// combination: the project then has none until the front end chooses one.
inline constexpr int kNoCurrentScheme = -9999;

// Splits off the leading decimal digit of idtemp: ndigit is that digit, power
// its power of ten, idtemp keeps the rest. idtemp <= 0 gives digit 0, power -1.
void STRIPR(RunState& g, int& idtemp, int& ndigit, int& power);
// n stays when it names a scheme or combination in use, else becomes 0; for a
// combination code, slot is its entry in ncombo.
void CHECKR(RunState& g, int& n, int& slot);

// The results column of a scheme or combination: a scheme 1-9 is its own
// column; a combination code lives in the slot k of 1-9 whose ncombo(k) holds
// it (results in column k, copies in k + 9). 0 when there is no such column.
int schemeColumn(const RunState& g, int id);

// Whether the current scheme is a combination of schemes (design row 26 of 2
// or more): its results are its members' added up, each computed where that
// member is, and it has no location, weather or simulation of its own.
inline bool isCombinationScheme(const RunState& g) {
    return isSingleScheme(g) && g.Strategy(row::CombinationMarker, g.idnum1) >= 2.0f;
}

// A combination formed from another form and written in the unformatted one
// could not be formed by the next run that reads it, whose results files hold
// the hourly loads alone: stops the run before anything is written
// (ProjectRefused naming path), so that a run ending normally leaves a
// project the next one runs.
void refuseStoringUnformattedCombination(RunState& g, const std::string& path);

// A combination read in the unformatted form, where it is not formed, that the
// run would go on with while writing another form: refused before anything is
// written (ProjectRefused), saying how it is carried over, as only a member's
// own run, which simulates it, writes it whole in another form. Asked once a
// library command has settled the scheme the run goes on with, so that one
// leaving the combination unrun runs as before.
void refuseConvertingUnformattedCombination(RunState& g);

// Why code cannot be the member list of the combination held in slot: a
// digit naming the slot itself (its own last results would be added to
// themselves), a scheme that is itself a combination, or a scheme named
// twice (counted twice). Names the digit and what a member must be; empty
// when every digit names another single scheme once. Zero digits are passed
// over and the order of the digits is free. Whether each member has its
// files is for the reader to find.
std::string combinationCodeFault(const RunState& g, int slot, int code);

// The member whose tariff bills a combination: the one the code's digits
// name last in ascending order (the highest-numbered), whatever order they
// were typed in, so that 531 bills as 135 and a copy as its original. 0 when
// the code names no scheme.
inline int tariffMember(int code) {
    int last = 0;
    for (int rest = code; rest > 0; rest /= 10)
        if (rest % 10 > last) last = rest % 10;
    return last;
}

// Calls member(s) for each member scheme s of a combination code, leading
// digit first; zero digits are passed over.
template <class F>
void forEachMember(RunState& g, int code, F&& member) {
    int rest = code, digit = 0, power = 0;
    while (rest > 0) {
        STRIPR(g, rest, digit, power);
        if (digit >= 1 && digit <= 9) member(digit);
    }
}

}  // namespace znk
