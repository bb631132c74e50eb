// Task 300 of REVISION: the working values of the current scheme back into
// its design record. Quantities are copied; a coded choice gets the code
// whose table value equals the working value exactly, otherwise its old
// code negated, which marks the value as the user's own.
#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "revision/CodeTables.hpp"
#include "revision/RevisionTasks.hpp"
#include "revision/UVALR_common.hpp"
#include "revision/WindowEras.hpp"
#include "state/Names.hpp"

namespace znk::rev {
namespace {

void negateLive(float& code) {
    if (code > -1.0f) code = -code;
}

void buildingType(RunState& g, int col) {
    float& r7 = g.Strategy(row::ResidentialType, col);
    if (g.ntype == 19) r7 = 1.0f;
    if (g.ntype == 18) r7 = 2.0f;
    if (g.ntype == 16 && r7 != 4.0f) r7 = 3.0f;
    if (g.ntype == 17 && r7 != 3.0f) r7 = 4.0f;
}

void heating(RunState& g, int col) {
    float& row = g.Strategy(row::HeatingCode, col);
    row = storedHeatingCode(g, row);
}

void cooling(RunState& g, int col) {
    float& row = g.Strategy(row::CoolingCode, col);
    row = storedCoolingCode(g, row);
}

void leakage(RunState& g, int col) {
    float& row = g.Strategy(row::LeakageCode, col);
    if (row <= -1.0f) return;  // already the user's own value
    row = -row;
    for (const LeakageRow& r : kLeakage) {
        if (g.SLA <= r.bound) row = r.code;
    }
}

void roofAndFloor(RunState& g, int col) {
    float& barrier = g.Strategy(row::RadiantBarrierCode, col);
    if (g.Area(10) <= 0.0f && g.Strategy(row::RoofCode, col) > -1.0f) {
        if (barrier == 3.0f || barrier == 4.0f) barrier = 2.0f;
        if (barrier == 5.0f || barrier == 6.0f) barrier = 1.0f;
    }
    // A basement (a live code of 10 or more but 16, the slab-type floor) is
    // no floor the areas tell: its walls take the slab's perimeter and its
    // floor the raised floor's area, so it and its under-floor code stay.
    const float floorCode = g.Strategy(row::FloorCode, col);
    const bool basement = floorCode >= 10.0f && floorCode != 16.0f;
    if (!isSmallBuilding(g) && col <= 2 && floorCode > -1.0f && !basement) {
        const bool raised = g.Area(11) > 0.0f, slab = g.Area(12) > 0.0f;
        float floor = g.Strategy(row::FloorCode, col), under = g.Strategy(row::UnderFloorCode, col);
        // The floor areas say which kind of floor the scheme has. A code that
        // already names a floor of that kind is the scheme's own construction
        // (the light-weight concrete or the tile the generator lays, a
        // carpet) and stays, or the design read back would be another floor.
        if (!raised && !slab) floor = under = 1.0f;
        if (raised && !slab) {
            if (!isOneOf(floor, {2, 3, 4, 5, 8, 9})) floor = 2.0f;
            // Open air beneath is the raised floor's own, as its floor code is.
            if (under != 4.0f) under = 2.0f;
        }
        if (!raised && slab) {
            if (!isOneOf(floor, {6, 7, 16})) floor = 6.0f;
            under = 5.0f;
        }
        g.Strategy(row::FloorCode, col) = floor;
        g.Strategy(row::UnderFloorCode, col) = under;
    }
}

// What encoding remembers across the window lines.
struct LineState {
    float keep = 0.0f;
    int kk = 0;
    int firstCode = 0;
    float doorU = 0.0f, doorS = 0.0f, doorT = 0.0f;
    bool windowsSame = true, doorsSame = true, allDoorsCode = true;
};

bool codeDoorU(const RunState& g, float U) { return U == g.nrGlazing(4, 1, 8) || U == g.nrGlazing(4, 1, 9); }

void doorBookkeeping(RunState& g, int k, LineState& s) {
    if (s.doorU <= 0.0f) {
        s.doorU = g.Uwindo(k);
        s.doorS = g.Scoef(k);
        s.doorT = g.Trans(k);
        if (!codeDoorU(g, g.Uwindo(k))) s.allDoorsCode = false;
    } else if (s.kk > 47) {
        if (g.Uwindo(k) != s.doorU || g.Scoef(k) != s.doorS || g.Trans(k) != s.doorT) s.doorsSame = false;
        if (s.doorsSame && !codeDoorU(g, g.Uwindo(k))) s.allDoorsCode = false;
    }
}

// The window code of line k written to row 60+j; false when the year of the
// building leaves the line without a code.
bool lineCode(RunState& g, int k, int j, float yearBuilt, LineState& s) {
    const int col = g.idnum1;
    const bool small = isSmallBuilding(g);
    s.kk = 0;
    if (yearBuilt < 2013.0f) return false;
    if (!small) {
        if (std::optional<int> z = zoneIndex(g, "REVISION encode window")) {
            const bool uCode = g.Uwindo(k) == g.CECresA(7, *z);
            if (*z == 1 || *z == 3 || *z == 5) {
                if (uCode) s.kk = 25;
            } else if (uCode && g.Scoef(k) == g.CECresA(11, *z)) {
                s.kk = 255;
            }
        }
    }
    if (const int table = windowCode(g.Uwindo(k), g.Scoef(k), g.Trans(k))) s.kk = table;
    if (small && g.Trans(k) <= 0.0f) doorBookkeeping(g, k, s);
    if (!small) {
        if (k == 1) s.firstCode = s.kk;
        else if (s.kk != s.firstCode) s.windowsSame = false;
    }
    if (s.kk > 0) g.Strategy(row::WindowCode + j, col) = float(s.kk);
    if (s.kk == 25 || s.kk == 255) g.Strategy(row::WindowCode + j, col) = 25.0f;
    if (g.Wtype >= 41 && g.Wtype <= 47) {
        g.Strategy(row::GlazingMarker, col) = 0.0f;
        g.Wtype -= 40;
    }
    if (s.doorsSame && s.kk >= 1 && s.allDoorsCode) g.Dtype = std::abs(g.Dtype);
    else g.Dtype = -std::abs(g.Dtype);
    if (g.Dtype == 48 || g.Dtype == 49) g.Dtype -= 40;
    return true;
}

void lineGeometry(RunState& g, int k, int j) {
    const int col = g.idnum1;
    auto S = [&](int r) -> float& { return g.Strategy(r + j, col); };
    const float command = g.Strategy(row::Command, col);
    // Facing codes name the building's own faces: decoding turns them by the
    // building's azimuth, so encoding bins the angle from the building's south,
    // brought into -180..180 degrees: a facing and an azimuth may each be
    // written with any number of turns (east of a building at 300 degrees is
    // 210 or -150), and the exact remainder keeps a face on its own code.
    if (command != 340.0f && command != 341.0f)
        S(row::WindowFacing) = float(facingCode(std::remainder(g.facing(k) - g.SFACES, 360.0f), g.tilt(k)));
    S(row::WindowQuantity) = g.QTY(k);
    S(row::WindowWidth) = g.width(k);
    S(row::WindowHeight) = g.head(k) - g.sill(k);
    S(row::WindowSill) = g.sill(k);
    S(row::OverhangDepth) = g.OHANGD(k);
    S(row::OverhangOffset) = g.OhangO(k);
}

void windowLines(RunState& g, float yearBuilt) {
    const int col = g.idnum1;
    const bool small = isSmallBuilding(g);
    if (!small && col <= 2) {
        // Generated schemes start from empty lines; the facing rows and the
        // scheme-wide marker in row 60 stay.
        for (int i = 1; i <= 25; ++i)
            for (int m = 2; m <= 10; ++m) g.Strategy(row::WindowCode + 10 * (i - 1) + m, col) = 0.0f;
    }
    LineState s;
    int j = -10;
    for (int k = 1; k <= 25; ++k) {
        if (g.QTY(k) <= 0.0f) continue;
        j += 10;
        if (small) s.keep = g.Strategy(row::WindowCode + j, col);
        else s.keep = g.Strategy(row::GlazingMarker, col) == 0.0f ? -48.0f : g.Strategy(row::GlazingMarker, col);

        if (small || s.windowsSame) {
            bool coded = true;
            int kk = 0;  // the code found for this line, not one left from an earlier line
            if (g.Trans(k) > 0.0f || small) {
                coded = lineCode(g, k, j, yearBuilt, s);
                kk = s.kk == 255 ? 25 : s.kk;  // the code-minimum window is written as 25
            }
            if (coded) encodeEraSteps(g, k, j, kk);
        }
        lineGeometry(g, k, j);
    }
    if (g.Strategy(row::GlazingMarker, col) == 0.0f) g.Strategy(row::GlazingMarker, col) = -std::abs(s.keep);
}

}  // namespace

namespace {

// What the save's window pass changes besides the window rows it writes, kept
// so that a run-through of the pass before the year leaves the run as decoded.
struct BeforeTheSavePass {
    explicit BeforeTheSavePass(RunState& run)
        : g(run), col(run.idnum1), era(run.Era), window(run.Wtype), door(run.Dtype), skylight(run.Stype),
          tracing(run.nflag(flag::Tracing)) {
        for (int r = row::First; r <= row::Last; ++r) record[r] = g.Strategy(r, col);
        // Its trace is the save's to write, not a run-through's.
        g.nflag(flag::Tracing) = false;
    }
    ~BeforeTheSavePass() {
        for (int r = row::First; r <= row::Last; ++r) g.Strategy(r, col) = record[r];
        g.Era = era;
        g.Wtype = window;
        g.Dtype = door;
        g.Stype = skylight;
        g.nflag(flag::Tracing) = tracing;
    }
    BeforeTheSavePass(const BeforeTheSavePass&) = delete;
    BeforeTheSavePass& operator=(const BeforeTheSavePass&) = delete;

    RunState& g;
    const int col;
    float record[row::Last + 1];
    const std::int32_t era, window, door, skylight;
    const Logical1 tracing;
};

}  // namespace

// Decoding leaves the window lines of schemes 1 and 2 in the current-code era
// as the scheme input file holds them, while the save reloads each from the
// glazing table by the scheme's window, skylight and door types, and stores
// that: a type the user changed was the first run's stored design and the
// second run's year. The save's own window pass gives the lines here, before
// the year, and whatever else it would change is put back as decoded.
void takeTheStoredGlazing(RunState& g, float yearBuilt) {
    const int col = g.idnum1;
    if (!isSmallBuilding(g) || g.Era != 4 || col < 1 || col > 2) return;
    BeforeTheSavePass keep(g);
    windowLines(g, yearBuilt);
}

bool decodedFromRecord(const RunState& g, int col, int k, int held) {
    return g.Strategy(row::WindowQuantity + 10 * (k - 1), col) > 0.0f || k <= held;
}

// Schemes 1 and 2 hold their windows in the design record, and the save
// stores the n-th window line the scheme holds at record line n; decoding
// reads it back from there. A count typed into an empty line of the scheme
// input file finds that record line empty: simulated as the file held it, it
// was stored by the save and decoded otherwise by the next run. The record
// line takes here what the save will write, from the lines as the file holds
// them, and the run decodes it as the next run will; a record line that holds
// a count is the design's and stays.
void takeTheRecordLinesTheSaveStores(RunState& g, float yearBuilt) {
    const int col = g.idnum1;
    if (col < 1 || col > 2) return;
    auto counted = [&](int n) { return g.Strategy(row::WindowQuantity + 10 * (n - 1), col) > 0.0f; };
    int held = 0;
    for (int k = 1; k <= 25; ++k)
        if (g.QTY(k) > 0.0f) ++held;
    bool fill[26] = {};
    bool any = false;
    int n = 0;
    for (int k = 1; k <= 25; ++k) {
        if (g.QTY(k) <= 0.0f || !decodedFromRecord(g, col, k, held)) continue;
        ++n;
        if (!counted(k) && !counted(n)) any = fill[n] = true;
    }
    if (!any) return;

    float stored[row::Last + 1];
    {
        float U[26], S[26], T[26];
        for (int k = 1; k <= 25; ++k) {
            U[k] = g.Uwindo(k);
            S[k] = g.Scoef(k);
            T[k] = g.Trans(k);
        }
        BeforeTheSavePass keep(g);
        windowLines(g, yearBuilt);
        for (int r = row::First; r <= row::Last; ++r) stored[r] = g.Strategy(r, col);
        for (int k = 1; k <= 25; ++k) {
            g.Uwindo(k) = U[k];
            g.Scoef(k) = S[k];
            g.Trans(k) = T[k];
        }
    }
    for (int m = 1; m <= 25; ++m) {
        if (!fill[m]) continue;
        // Line 1's code row is the scheme's glazing marker, which stays.
        for (int r = row::WindowCode + 10 * (m - 1) + (m == 1 ? 1 : 0); r <= row::WindowCode + 10 * (m - 1) + 9; ++r)
            g.Strategy(r, col) = stored[r];
    }
}

float storedHeatingCode(RunState& g, float code) {
    negateLive(code);
    if (g.nhvacs == 0.0f) return 1.0f;
    for (const HeatingRow& r : heatingRows(g)) {
        const bool hit = r.code == 1.0f ? g.COPHT <= 0.0f : g.COPHT == r.copht && (!r.copac || g.COPAC == *r.copac);
        if (hit) code = r.code;
    }
    return code;
}

float storedCoolingCode(RunState& g, float code) {
    negateLive(code);
    if (g.nhvacs == 0.0f) return 1.0f;
    bool evaporativeDone = false;
    for (const CoolingRow& r : coolingRows(g)) {
        if (r.copht && !evaporativeDone) {
            // The evaporative code is tested between the plain and the heat-pump rows.
            if (g.COPAC <= 0.0f && g.EvapEff > 0.0f) code = -kEvaporativeCode;
            if (g.COPAC <= 0.0f && g.EvapEff == kEvaporativeEfficiency) code = kEvaporativeCode;
            evaporativeDone = true;
        }
        const bool hit = r.code == 1.0f ? g.COPAC <= 0.0f : g.COPAC == r.copac && (!r.copht || g.COPHT == *r.copht);
        if (hit) code = r.code;
    }
    return code;
}

void CopySchemeToStrategy(RunState& g, float yearBuilt) {
    const int col = g.idnum1;
    // The codes the last decoding replaced are now the record's own: a design
    // generated after it has its own codes, which replaced nothing.
    g.saved.gaps.replaced.clear();
    auto S = [&](int r) -> float& { return g.Strategy(r, col); };
    // A location the run did not take stays in the record as the user entered it.
    if (!locationKept(g, col)) S(row::Location) = g.zipcode;
    buildingType(g, col);
    S(row::FloorArea) = g.AreaT;
    S(row::Floors) = g.floors;
    S(row::EastWestDim) = g.ewdim;
    S(row::NorthSouthDim) = g.nsdim;
    S(row::FloorToCeiling) = g.FLtoCE;
    S(row::Azimuth) = g.SFACES;
    heating(g, col);
    cooling(g, col);
    leakage(g, col);
    roofAndFloor(g, col);
    windowLines(g, yearBuilt);
}

}  // namespace znk::rev
