#pragma once
// The tasks of REVISION, one file each; only REVISION calls them. yearBuilt is
// the year the gateway prepared for this call (2013 for scheme 1).
#include "state/RunState.hpp"

namespace znk::rev {

// Task 200: the design record of the current scheme into working values.
void CopyStrategyToScheme(RunState& g, float yearBuilt);
// Task 300: the working values back into the design record.
void CopySchemeToStrategy(RunState& g, float yearBuilt);
// The heating and cooling codes the save stores for a row holding `code`,
// from the working efficiencies and the kind of conditioning as they stand.
float storedHeatingCode(RunState& g, float code);
float storedCoolingCode(RunState& g, float code);
// The glazing the save stores for the window lines of a small-building scheme
// 1 or 2 in the current-code era, taken into the working values; the record,
// the era and the types stay as decoded.
void takeTheStoredGlazing(RunState& g, float yearBuilt);
// Whether decoding takes window line k of the scheme input file from the
// design record: a line the record counts at its own number, or one of the
// first lines, as many as the scheme holds, where the save stores them.
bool decodedFromRecord(const RunState& g, int col, int k, int held);
// The record lines of a scheme 1 or 2 that decoding will read for a window
// line but that hold no count yet take what the save will store there.
void takeTheRecordLinesTheSaveStores(RunState& g, float yearBuilt);

// Task 400: read the record and settle the location and weather file.
void LoadStrategyFromDisk(RunState& g);

// Whether the load left scheme `col` at the place its results hold rather
// than the one its design record names (the record keeps the user's entry).
bool locationKept(const RunState& g, int col);
// The location scheme `col` runs at: its design record's, unless kept.
float runLocation(const RunState& g, int col);

}  // namespace znk::rev
