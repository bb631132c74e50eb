#pragma once
// The tasks of AADISK, one file each; only AADISK calls them.
#include <string>

#include "state/RunState.hpp"

namespace znk {

// Master directory: false when the summary file must be left alone.
bool AADISK_MASTER(RunState& g, int inout);
// Name of the summary file in a form; defaults: the default set's name.
std::string summaryName(int form, bool defaults);
// Summary file, read (inout < 0) or written (inout > 0).
void AADISK_SUMMARY(RunState& g, int inout);
// Strategy file with its previous copy, then strategy.txt.
void AADISK_READSTRATEGY(RunState& g);
void AADISK_WRITESTRATEGY(RunState& g);
void AADISK_STRATEGYTEXT(RunState& g);
// Zip-code look-up.
void AADISK_ZIPCODE(RunState& g);

// The column of the current scheme in Strategy, eCost and Sumary, or 0 when
// idnum1 names no single scheme (a combination code, 0 or a deleted scheme).

}  // namespace znk
