/*
 * Runs one task on the current scheme's design-record column. It returns at once when the scheme
 * has no column. Otherwise prologue repairs the year-built and ventilation rows, traces the design
 * and hands back the year built, so every task sees the repaired rows. The switch then decodes,
 * encodes, loads or saves, and commonEnd traces the resulting working values.
 */
#include "revision/REVISION.hpp"

#include <cmath>
#include <string>

#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/CodeTables.hpp"
#include "revision/RevisionTasks.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

void traceRow(RunState& g, int row) {
    // The value is read from the current scheme's column idnum1.
    DBG_FLOAT(g, "Strategy(" + std::to_string(row) + ",)", g.Strategy(row, g.idnum1));
}

void traceRows(RunState& g, std::initializer_list<int> rows) {
    for (int r : rows) traceRow(g, r);
}

// Repairs the two rows every task relies on and returns the year built of this call.
float prologue(RunState& g, int ntask) {
    const int col = g.idnum1;
    // A year of 100 or less counts as unset and is written back as 2013; column 1 is taken as 2013
    // whatever the row holds.
    if (g.Strategy(row::YearBuilt, col) <= 100.0f) g.Strategy(row::YearBuilt, col) = 2013.0f;
    const float yearBuilt = col == 1 ? 2013.0f : g.Strategy(row::YearBuilt, col);

    // The task is traced as hundreds, e.g. task 2 as 200, matching the task labels.
    DBG_INT(g, "REVISION task", ntask * 100);
    DBG_FLOAT(g, "COPAC", g.COPAC);
    traceRow(g, row::CoolingCode);
    DBG_FLOAT(g, "nhvacs", g.nhvacs);
    DBG_PRINT(g, g.nflag(flag::ZoneWeatherFile) ? "nflag(37)=T climate-zone weather file"
                                                : "nflag(37)=F EPW weather file");
    DBG_FLOAT(g, "wCFMvent", g.wCFMvent);
    DBG_FLOAT(g, "AChMAX", g.AChMAX);

    // The absolute value catches fixed codes too, so -3 is also rewritten, to the live code 1.
    const float vent = std::fabs(g.Strategy(row::VentilationCode, col));
    if (vent >= 2.0f && vent <= 4.0f) {
        DBG_FLOAT(g, "ERROR Strategy(25,) 108", g.Strategy(row::VentilationCode, col));
        g.Strategy(row::VentilationCode, col) = 1.0f;
        DBG_FLOAT(g, "Strategy(25,) Vent fixed", g.Strategy(row::VentilationCode, col));
    }

    DBG_INT(g, "ntype", g.ntype);
    traceRow(g, row::YearBuilt);
    DBG_FLOAT(g, "YearBuilt", yearBuilt);
    traceRows(g, {row::EastWestDim, row::NorthSouthDim, row::AirVelocityCode, row::NaturalVentilation,
                  row::VentilationCode, row::LeakageCode});
    DBG_FLOAT(g, "SLA", g.SLA);
    traceRows(g, {row::InsulationCode, row::WallCode, row::RoofCode, row::FloorCode, row::UnderFloorCode,
                  row::ShadesCode, row::WindowCode, row::WindowCode + 10, row::WindowCode + 20, row::WindowCode + 30});
    return yearBuilt;
}

void commonEnd(RunState& g, int ntask, float yearBuilt) {
    DBG_INT(g, "REVISION task", ntask * 100);
    traceRow(g, row::YearBuilt);
    DBG_FLOAT(g, "YearBuilt", yearBuilt);
    DBG_LOGICAL(g, "nflag(8) code minimum", g.nflag(flag::CodeMinimumDesign));
    DBG_LOGICAL(g, "nflag(9) energy efficient", g.nflag(flag::EnergyEfficientDesign));
    traceRows(g, {row::ElectricRate, row::FuelRate, row::FloorCode, row::UnderFloorCode, row::HeatingCode,
                  row::WaterHeater, row::CoolingCode});
    DBG_FLOAT(g, "nhvacs", g.nhvacs);
    DBG_FLOAT(g, "EvapEff", g.EvapEff);
    DBG_FLOAT(g, "COPAC", g.COPAC);
    DBG_FLOAT(g, "COPHT", g.COPHT);
    traceRow(g, row::VentilationCode);
    DBG_FLOAT(g, "wCFMvent", g.wCFMvent);
    DBG_FLOAT(g, "AChMAX", g.AChMAX);
    traceRow(g, row::NaturalVentilation);
}

}  // namespace

void REVISION(RunState& g, int ntask) {
    DBG_IN(g, "REVISION top");
    if (currentSchemeColumn(g) == 0) {
        // Only a single scheme 1-9 has a design-record column.
        DBG_INT(g, "REVISION: no design record for scheme", g.idnum1);
        DBG_OUT(g, "REVISION nflag(7)=True");
        return;
    }
    const float yearBuilt = prologue(g, ntask);

    switch (ntask) {
    // Decoding and encoding take the year from prologue, which for column 1 is always 2013.
    case 2: rev::CopyStrategyToScheme(g, yearBuilt); break;
    case 3: rev::CopySchemeToStrategy(g, yearBuilt); break;
    case 4: rev::LoadStrategyFromDisk(g); break;
    case 5:
        DBG_PRINT(g, "REVISION Task 500: copy Strategy to Disk 4159");
        DBG_PRINT(g, "..calls AADISK(6) writes Strategy to Disk 3737");
        AADISK(g, 6);
        break;
    // Task 6 only writes a trace line and changes nothing.
    case 6: DBG_PRINT(g, "REVISION Task 600: to Load ccStrategy(16) 4188"); break;
    default:
        // Any other task number, 0 and 1 included, decodes exactly as task 2 does.
        DBG_PRINT(g, "REVISION task 0: Write out the following 164");
        rev::CopyStrategyToScheme(g, yearBuilt);
        break;
    }

    // Every task that got past the column check ends with the same trace of the resulting working
    // values.
    commonEnd(g, ntask, yearBuilt);
    DBG_OUT(g, "REVISION nflag(7)=True");
}

}  // namespace znk
