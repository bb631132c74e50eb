// Task 200 of REVISION: the design record of the current scheme into the
// working values. Live codes (above -1) overwrite the working values with
// their table values; fixed values (-1 or less) leave them as the scheme
// input file gave them.
#include <cmath>
#include <string>

#include "core/Fortran.hpp"
#include "files/Combination.hpp"
#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/AVERAG.hpp"
#include "revision/CodeTables.hpp"
#include "revision/RevisionTasks.hpp"
#include "revision/UVALC.hpp"
#include "revision/UVALR.hpp"
#include "revision/WindowEras.hpp"
#include "state/Names.hpp"

namespace znk::rev {
namespace {

using fortran::INT;

bool live(float code) { return code > -1.0f; }
bool either(float v, float lo, float hi) { return (v >= lo && v <= hi) || (v >= -hi && v <= -lo); }
bool atLeast2(float v) { return v >= 2.0f || v <= -2.0f; }
// A heating or cooling code as decoded: 0 and -1 name no system, as 1 does,
// and the save stores 1 for each. Read as 1, they leave the other row's
// system in the kind of conditioning (a cooling system beside a heating code
// of 0 cools), as the next run, reading the 1 back, does; the row keeps the
// code for the run, whose hours take either as none.
float systemCode(float code) { return code == 0.0f || code == -1.0f ? 1.0f : code; }

void buildingType(RunState& g, int col) {
    if (!isSmallBuilding(g)) {
        float& r7 = g.Strategy(row::ResidentialType, col);
        // 0 names the detached house as 1 does, and the save stores it as 1:
        // the generator, which asks the row for 1, then builds that house
        // already, and the next run builds the same.
        if (r7 == 0.0f) r7 = 1.0f;
        if (r7 == 1.0f || r7 <= 0.0f) g.ntype = 19;
        else if (r7 == 2.0f) g.ntype = 18;
        else if (r7 == 3.0f) g.ntype = 16;
        else if (r7 == 4.0f) g.ntype = 17;
    }
    if (std::optional<int> t = typeIndex(g, "REVISION decode")) {
        const std::string_view name = g.BldgTypeNames(*t).view();
        g.TypeText = name.substr(0, 24);
    }
}

void geometry(RunState& g, int col) {
    refuseCodesOutsideTheirTables(g, col);
    refuseDesignRowsOutOfBounds(g, col);
    auto S = [&](int r) -> float& { return g.Strategy(r, col); };
    if (S(row::FloorArea) > 0.0f) g.AreaT = S(row::FloorArea);
    if (S(row::Floors) <= 0.0f) S(row::Floors) = 1.0f;
    g.floors = S(row::Floors);
    // The roof area of schemes 1 and 2 follows their plan. Reading the scheme
    // worked it out from the storeys the file held; the record's storeys are
    // what this run and the next, which reads them back, simulate.
    if (col <= 2) g.RAx = g.AreaT / g.floors;
    if (S(row::FloorToCeiling) <= 0.0f) S(row::FloorToCeiling) = 8.0f;
    g.FLtoCE = S(row::FloorToCeiling);
    if (live(S(row::Spare17))) S(row::Spare17) = 2.0f;
    if (S(row::EastWestDim) > 0.0f) g.ewdim = S(row::EastWestDim);
    if (S(row::NorthSouthDim) > 0.0f) g.nsdim = S(row::NorthSouthDim);
}

void heatingAndCooling(RunState& g, int col) {
    float& heat = g.Strategy(row::HeatingCode, col);
    float& cool = g.Strategy(row::CoolingCode, col);
    // A heat pump on one side only is inconsistent: neither side is decoded.
    if ((heat >= 2.0f && heat <= 6.0f && cool >= 7.0f) || (cool >= 2.0f && cool <= 6.0f && heat >= 7.0f)) {
        heat = -heat;
        cool = -cool;
    }
    // A live code without a system is told by the simulation, if the design
    // it runs still holds it.
    g.saved.gaps.heatingCode.reset();
    g.saved.gaps.coolingCode.reset();
    if (live(systemCode(heat))) {
        g.COPHT = 0.0f;
        bool named = false;
        for (const HeatingRow& r : heatingRows(g))
            if (systemCode(heat) == r.code) {
                g.COPHT = r.copht;
                named = true;
            }
        if (!named) g.saved.gaps.heatingCode = heat;
    }
    if (live(systemCode(cool))) {
        if (cool == kEvaporativeCode) {
            g.COPAC = 0.0f;
            if (g.EvapEff <= 0.0f) g.EvapEff = kEvaporativeEfficiency;
            g.Strategy(row::VentilationCode, col) = 6.0f;
            g.Strategy(row::AirVelocityCode, col) = 3.0f;
            g.Strategy(row::NaturalVentilation, col) = 1.0f;
        } else {
            bool named = false;
            for (const CoolingRow& r : coolingRows(g))
                if (systemCode(cool) == r.code) {
                    g.COPAC = r.copac;
                    named = true;
                }
            if (!named) g.saved.gaps.coolingCode = cool;
            g.EvapEff = 0.0f;
        }
    }
}

void leakage(RunState& g, int col) {
    const float code = g.Strategy(row::LeakageCode, col);
    if (!live(code)) return;
    for (const LeakageRow& r : kLeakage)
        if (code == r.code) g.SLA = r.sla;
}

void ventilation(RunState& g, int col) {
    float& vent = g.Strategy(row::VentilationCode, col);
    const float velocity = g.Strategy(row::AirVelocityCode, col);
    if (velocity == 1.0f && (vent == 10.0f || vent == 11.0f)) vent = 1.0f;
    if (velocity == 2.0f && vent == 6.0f) vent = 5.0f;
    const bool small = isSmallBuilding(g);

    auto freshAirOfType = [&] {
        if (std::optional<int> t = typeIndex(g, "ventilation")) g.FACFM = g.DVALUEnr(7, *t) * g.AreaT;
    };
    if (vent == 1.0f) {
        g.AChMAX = 0.0f;
        g.wCFMvent = 0.0f;
        g.wCFMceiling = 0.0f;
    } else if (vent == 5.0f) {
        if (small) {
            freshAirOfType();
            g.AChMAX = 5.0f;
        } else {
            // The people of this floor area, as the loads below will count
            // them, not those the scheme input file kept from the last run
            // (of another area, in a combination's slot copied from a zone).
            const float people = g.PAREA > 0.0f ? g.AreaT / g.PAREA : 0.0f;
            g.FACFM = 0.01f * g.AreaT + 7.5f * people;
            g.AChMAX = guardedRatio(g, 90.0f, g.FLtoFL, "AChMAX 90/FLtoFL");
        }
        if (g.wCFMvent <= 0.0f) g.wCFMvent = kVentFanPower;
        g.wCFMceiling = 0.0f;
    } else if (vent == 6.0f) {
        if (small) freshAirOfType();
        g.AChMAX = wholeHouseFanAirChanges(g);
        g.wCFMvent = kWholeHouseFanPower;
        g.wCFMceiling = 0.0f;
    } else if (vent == 7.0f) {
        g.AChMAX = kNightVentAirChanges;
        g.wCFMvent = kNightVentFanPower;
        g.wCFMceiling = 0.0f;
        g.Strategy(row::NaturalVentilation, col) = 10.0f;
        g.Strategy(row::AirVelocityCode, col) = 1.0f;
    } else if (vent == 10.0f || vent == 11.0f) {
        g.AChMAX = 0.0f;
        g.wCFMvent = 0.0f;
        g.wCFMceiling = kCeilingFanPower;
    }
}

void conditioning(RunState& g, int col) {
    const float heat = systemCode(g.Strategy(row::HeatingCode, col)),
                cool = systemCode(g.Strategy(row::CoolingCode, col)), vent = g.Strategy(row::VentilationCode, col);
    float n = 0.0f;
    if (heat == 1.0f && cool == 1.0f &&
        (either(vent, 5.0f, 9.0f) || ((vent == 1.0f || vent == -1.0f) && g.wCFMiaq > 0.0f)))
        n = 1.0f;
    if (atLeast2(heat) && cool == 1.0f) n = 2.0f;
    if (atLeast2(heat) && atLeast2(cool)) n = 3.0f;
    if (heat == 1.0f && atLeast2(cool)) n = 4.0f;
    if (vent == 7.0f) n = 4.0f;
    g.nhvacs = n;
}

// The codes the save stores for rows 18 and 20 are those of the working
// efficiencies, and the hours read the rows (a heat pump's cooling is no
// compressor of theirs, an evaporative cooler runs on code 6 alone). A code
// the save would store otherwise, a fixed code whose efficiency is a code of
// the table or a heat pump on one row only, is replaced here by the code
// stored, so that the year is the stored design's; the run says so.
std::string systemWhy(int r, float entered, float otherEntered, bool pair, const char* what) {
    const char* other = r == row::HeatingCode ? "cooling" : "heating";
    const int otherRow = r == row::HeatingCode ? row::CoolingCode : row::HeatingCode;
    const std::string kept = std::string("the run keeps the ") + what + " efficiency the scheme holds";
    const std::string tables = " (codes 7-9 name one heat pump on both rows)";
    if (pair && entered >= 7.0f)
        return std::string("a heat pump beside ") + other + " code " + std::to_string(int(otherEntered)) + " (row " +
               std::to_string(otherRow) + "), which names another system" + tables + ", so " + kept;
    if (pair)
        return std::string("beside the heat pump of ") + other + " code " + std::to_string(int(otherEntered)) +
               " (row " + std::to_string(otherRow) + ")" + tables + ", so " + kept;
    if (entered <= -2.0f) return std::string("which keeps the ") + what + " efficiency the scheme holds";
    return std::string("whose ") + what + " efficiency the save stores under another code";
}

void takeTheStoredSystems(RunState& g, int col, float heatEntered, float coolEntered) {
    float& heat = g.Strategy(row::HeatingCode, col);
    float& cool = g.Strategy(row::CoolingCode, col);
    const bool pair = heat != heatEntered && cool != coolEntered;
    const float heatStored = storedHeatingCode(g, heat), coolStored = storedCoolingCode(g, cool);
    const auto note = [&](int r, float entered, float otherEntered, float taken, const char* what) {
        // 0 and -1 run as none and are stored as 1, as the README has it.
        if (taken == entered || taken == systemCode(entered)) return;
        g.saved.gaps.replaced.push_back({r, entered, taken, systemWhy(r, entered, otherEntered, pair, what)});
    };
    note(row::HeatingCode, heatEntered, coolEntered, heatStored, "heating");
    note(row::CoolingCode, coolEntered, heatEntered, coolStored, "cooling");
    // A row the save stores as it runs stays as entered (0 and -1 as none).
    const bool heatKept = heatStored == systemCode(heat), coolKept = coolStored == systemCode(cool);
    if (heatKept && coolKept) return;
    if (!heatKept) heat = heatStored;
    if (!coolKept) cool = coolStored;
    // The stored codes decode to the efficiencies they were found from.
    heatingAndCooling(g, col);
    ventilation(g, col);
    conditioning(g, col);
}

void airVelocity(RunState& g, int col) {
    if (col == 1) {
        g.Strategy(row::AirVelocityCode, 1) = 1.0f;
        if (!isSmallBuilding(g)) {
            if (std::optional<int> z = zoneIndex(g, "air velocity"))
                if (g.CECresA(13, *z) > 0.0f) g.Strategy(row::AirVelocityCode, 1) = 2.0f;
        }
    }
    if (col == 2 && g.Strategy(row::ProjectKind, 2) == 2.0f) g.Strategy(row::AirVelocityCode, 2) = 1.0f;
}

// The natural-ventilation variant from the window area of each face.
void naturalVentilation(RunState& g, int col) {
    float& row = g.Strategy(row::NaturalVentilation, col);
    if (std::fabs(row) < 2.0f) return;
    float v = row;
    float total = 0.0f;
    for (int f = 1; f <= 5; ++f) total += g.Area(f);
    if (total <= 0.0f) v = 10.0f;
    auto faceTests = [&](float oneFace, float twoFaces) {
        for (int f = 1; f <= 5; ++f) {
            float others = 0.0f;
            for (int o = 1; o <= 5; ++o)
                if (o != f) others += g.Area(o);
            if (g.Area(f) > 0.0f && others <= 0.0f) v = oneFace;
        }
        for (int a = 1; a <= 4; ++a)
            for (int b = a + 1; b <= 5; ++b)
                if (g.Area(a) * g.Area(b) > 0.0f) v = twoFaces;
    };
    if (g.floors == 1.0f) faceTests(11.0f, 21.0f);
    if (g.floors >= 2.0f) {
        faceTests(12.0f, 22.0f);
        if (g.FLtoFL * 4.0f + g.FLtoFL * g.AreaT < g.Volume) {
            if (v == 12.0f) v = 13.0f;
            if (v == 22.0f) v = 23.0f;
        }
    }
    if (col == 1) v = 0.0f;
    row = v;
}

void setGlazing(RunState& g, int k, const Glazing& p) {
    g.Uwindo(k) = p.U;
    g.Scoef(k) = p.shgc;
    g.Trans(k) = p.tvis;
}

void residentialGlazing(RunState& g, int k, float marker, float yearBuilt) {
    if (marker == 5.0f && yearBuilt >= 2004.0f) {
        if (std::optional<int> z = zoneIndex(g, "code-5 glazing")) setGlazing(g, k, vintageGlazing(*z));
    } else if (marker == 25.0f) {
        if (std::optional<int> z = zoneIndex(g, "code-25 glazing")) setGlazing(g, k, codeMinimumGlazing(g, *z));
    }
}

void smallBuildingGlazing(RunState& g, int k, float marker, float yearBuilt) {
    if (marker == 5.0f && yearBuilt >= 2013.0f) {
        setGlazing(g, k, kCurrentVintagePlaceholder);
    } else if (marker == 25.0f) {
        if (std::optional<int> z = zoneIndex(g, "code-25 glazing")) setGlazing(g, k, codeMinimumGlazing(g, *z));
    }
}

void lineGeometry(RunState& g, int k, int j, int col) {
    refuseWindowLineOutOfBounds(g, col, j);
    auto S = [&](int r) { return g.Strategy(r + j, col); };
    g.tilt(k) = 90.0f;
    g.items(k) = INT(S(row::WindowFacing));
    if (std::optional<float> f = facingAngle(S(row::WindowFacing), g.SFACES)) {
        g.facing(k) = *f;
        if (S(row::WindowFacing) == 5.0f) g.tilt(k) = 0.0f;
    } else {
        g.facing(k) = g.SFACES;
        g.items(k) = 1;
        DBG_FLOAT(g, "error StOrient=Strategy(61+J, )", S(row::WindowFacing));
        DBG_FLOAT(g, "error FACING(K) REVISION 2422", g.facing(k));
        DBG_FLOAT(g, "error SFACES", g.SFACES);
    }
    g.QTY(k) = S(row::WindowQuantity);
    g.width(k) = S(row::WindowWidth);
    g.head(k) = S(row::WindowHeight) + S(row::WindowSill);
    g.sill(k) = S(row::WindowSill);
    g.OHANGD(k) = S(row::OverhangDepth);
    g.OhangO(k) = S(row::OverhangOffset);
}

void windowLines(RunState& g, int col, float yearBuilt) {
    const bool small = isSmallBuilding(g);
    takeTheRecordLinesTheSaveStores(g, yearBuilt);
    int held = 0;  // the lines the scheme holds
    for (int k = 1; k <= 25; ++k)
        if (g.QTY(k) > 0.0f) ++held;
    int j = -10;
    for (int k = 1; k <= 25; ++k) {
        if (g.QTY(k) <= 0.0f) continue;
        // A line whose record quantity, at its own number, is none is passed
        // over, and the record is read on from where it was. The save stores
        // the n-th line the scheme holds at line n of the record: a line the
        // next run finds there is taken now already. Passed over, a count
        // typed into an empty line was simulated as typed, stored, and
        // decoded otherwise by the next run.
        const bool stored = decodedFromRecord(g, col, k, held);
        if (!stored) continue;
        j += 10;
        float& code = g.Strategy(row::WindowCode + j, col);
        if (small && code == 5.0f) code = 25.0f;
        if (g.itemsii(k) >= 11 && g.itemsii(k) <= 14) g.Trans(k) = 0.0f;

        const bool damaged = (g.Uwindo(k) == 0.0f && g.Scoef(k) == 0.0f) || (g.Uwindo(k) == 1.0f && g.Scoef(k) == 1.0f);
        if (damaged) {
            if (g.tilt(k) < 45.0f) {
                g.Stype = 5;
                code = 45.0f;
                g.Uwindo(k) = 0.58f;
                g.Trans(k) = 0.49f;
                g.Scoef(k) = 0.25f;
            } else {
                DBG_INT(g, "REVISION: window line with damaged glazing values", k);
            }
        }

        if (!small || g.Era > 4) {
            g.Wtype = -std::abs(g.Wtype);
            g.Stype = -std::abs(g.Stype);
            g.Dtype = -std::abs(g.Dtype);
            // The marker names the glazing of the scheme's windows. A door
            // lets no light through and keeps the values it was stored with:
            // made glass, a generated house read back would no longer be the
            // house that was simulated.
            const bool door = !damaged && g.Trans(k) <= 0.0f;
            const float marker = g.Strategy(row::GlazingMarker, col);
            if (!door) {
                if (small) smallBuildingGlazing(g, k, marker, yearBuilt);
                else residentialGlazing(g, k, marker, yearBuilt);
            }
        } else if (g.Era >= 1) {
            decodeEraGlazing(g, k, j, yearBuilt);
        }

        if (col <= 2) lineGeometry(g, k, j, col);
    }
}

void windowOrder(RunState& g) {
    int n = 0;
    for (int f = 1; f <= 5; ++f)
        for (int k = 1; k <= 25; ++k)
            if (g.items(k) == f && g.QTY(k) > 0.0f) g.Ipoint(k) = ++n;
}

}  // namespace

void CopyStrategyToScheme(RunState& g, float yearBuilt) {
    const int col = g.idnum1;
    // A combination's place and tariff are its tariff member's, as the load
    // took them from that member's results: nothing is looked up again.
    if (!isCombinationScheme(g)) {
        g.zipcode = runLocation(g, col);
        AADISK(g, -4);
    }
    buildingType(g, col);

    if (col == 1) {
        g.nflag(flag::CodeMinimumDesign) = true;
    } else {
        const float year = g.Strategy(row::YearBuilt, col);
        g.nflag(flag::EnergyEfficientDesign) = !(year > 100.0f && year < 2013.0f);
    }

    g.saved.gaps.replaced.clear();
    geometry(g, col);
    const float heatEntered = g.Strategy(row::HeatingCode, col), coolEntered = g.Strategy(row::CoolingCode, col);
    heatingAndCooling(g, col);
    leakage(g, col);
    ventilation(g, col);
    conditioning(g, col);
    takeTheStoredSystems(g, col, heatEntered, coolEntered);
    airVelocity(g, col);
    naturalVentilation(g, col);

    if (isSmallBuilding(g)) UVALC(g);
    else UVALR(g);
    if (isSmallBuilding(g)) prepareWindowEras(g);
    windowLines(g, col, yearBuilt);
    takeTheStoredGlazing(g, yearBuilt);
    windowOrder(g);
    AVERAG(g);
}

}  // namespace znk::rev
