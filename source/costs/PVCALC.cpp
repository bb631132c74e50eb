#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/Fortran.hpp"
#include "costs/Costs.hpp"
#include "costs/PVMAIN.hpp"
#include "files/SchemeInputLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/TextFile.hpp"
#include "platform/FileSystem.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// The example system: the example module and inverter on a plane at the
// latitude's slope facing south; with area, also the module area.
void resetExample(RunState& g, bool withArea) {
    g.sPANEL(1) = -1;
    g.sCONTROL(1) = -1;
    g.sWIDTH(1) = 1.0f;
    g.sHEIGHT(1) = 1.67f;
    g.sTILT(1) = g.slat;
    g.sFacing(1) = 0;
    if (withArea) g.sAreaC(1) = 1.67f;
}

void noPvEnding(RunState& g) {
    g.nflag(flag::ModelsRanOk) = true;
    g.Sumary(sum::PVOutput, g.idnum1) = 0;
    g.sQty(1) = 0;
}

void errorEnding(RunState& g, std::string_view why, bool causeSaid = false) {
    DBG_ERROR(g, why);
    std::string_view cause = why;
    if (cause.starts_with("PVCALC: ")) cause.remove_prefix(8);
    while (!cause.empty() && (cause.back() == ' ' || cause.back() == '\0')) cause.remove_suffix(1);
    if (!causeSaid) RUN_FAILURE(g, flag::ModelsRanOk, "the photovoltaic model failed: " + std::string(cause));
    g.nflag(flag::ModelsRanOk) = false;
    g.Sumary(sum::PVOutput, g.idnum1) = 0;
}

// A module count above 0 and below 1 is an array of no whole module, and one
// below 0 and above -1 is no built-in system: each is a count or code the
// user wrote without its decimal point, so the user is shown the line and
// its form rather than losing the system.
std::string countBetweenTableValues(RunState& g) {
    char count[32];
    std::snprintf(count, sizeof count, "%.7g", double(g.sQty(1)));
    const bool formatted = g.readmode == 2;
    const bool negative = g.sQty(1) < 0;
    const std::string file = std::string(schemeBaseName(g.idnum1)) + std::string(schemeInputSuffix(2));
    std::string what = "the module count, line 1708 of the scheme input file";
    if (formatted) what += " " + file;
    what += ", is " + std::string(count) +
            (negative ? ", above -1: no built-in system (-1 to -8 kW) and no count of modules" : ", less than one module");
    // Only a count written without its point was given implied decimals.
    if (formatted && TEXT_REALWITHOUTPOINT(g, DIR_PATH(g, 2, file), 1708))
        what += std::string(" (") + kImpliedDecimals +
                (negative ? ", so write the built-in system of 4 kW as -4.0)" : ", so write 20 modules as 20.0)");
    return what;
}

// The same for the system's design row: 0 is no system, -1 to -8 a built-in
// one, above 0 a count of modules; nothing lies between -1 and 1 but 0.
std::string systemRowBetweenTableValues(RunState& g, float choice) {
    char value[32];
    std::snprintf(value, sizeof value, "%.7g", double(choice));
    const int line = 3 + 200 * (g.idnum1 - 1) + 50;
    std::string what = "design row 50, the photovoltaic system";
    if (g.readmode == 2) what += " (line " + std::to_string(line) + " of stratf.dat)";
    what += ", is " + std::string(value) +
            ", between -1 and 1: neither a built-in system (-1 to -8 kW) nor a count of modules, nor 0 (none)";
    if (g.readmode == 2 && TEXT_REALWITHOUTPOINT(g, DIR_PATH(g, 2, "stratf.dat"), line))
        what += std::string(" (") + kImpliedDecimals + ", so write 20 modules as 20.0)";
    return what;
}

bool betweenMinusOneAndOne(float v) { return v != 0 && v > -1 && v < 1; }

// What a value of design row 50 or line 1708 asks for, in the user's words.
std::string systemText(float v) {
    char n[32];
    std::snprintf(n, sizeof n, "%.7g", double(std::fabs(v)));
    if (v == 0) return "no system";
    if (v >= -8 && v <= -1) return "the built-in system of " + std::string(n) + " kW";
    if (v < -8) return "no system (a roof area of " + std::string(n) + " sq ft kept ready for panels)";
    return std::string(n) + (v == 1 ? " module" : " modules");
}

// Row 50 and line 1708 each describe the system; where they describe two,
// the run takes one and stores it in both, which whoever started the run
// must learn rather than find one of the values gone.
void tellSystemTaken(RunState& g, float row50, float count, bool takesRow) {
    const int s = g.idnum1;
    const std::string file = std::string(schemeBaseName(s)) + std::string(schemeInputSuffix(2));
    const std::string rowText = "design row 50 (the photovoltaic system" +
                                (g.readmode == 2 ? ", line " + std::to_string(3 + 200 * (s - 1) + 50) + " of stratf.dat"
                                                 : std::string()) +
                                ")";
    const std::string lineText = g.readmode == 2 ? "the module count, line 1708 of " + file + ","
                                                 : "the module count (line 1708 of " + file + " in the formatted form)";
    CONSOLE_ERROR(g, "ZNK: scheme " + std::to_string(s) + ": " + rowText + " asks for " + systemText(row50) + " and " +
                         lineText + " for " + systemText(count) + ": the run takes " +
                         (takesRow ? "design row 50" : "line 1708"));
}

// The roof area a new house without PV must keep ready for it, sq ft (0: none).
float solarReadyArea(RunState& g, float YearBuilt) {
    const int id = g.idnum1;
    int ntest = 0;
    float SolarZone = 0;
    if (YearBuilt >= 2013) {
        ntest = 1;
        if (!isSmallBuilding(g)) {
            ntest = 2;
            if (id <= 2 || g.Strategy(row::Photovoltaics, id) != 0) {
                ntest = 3;
                if (g.nflag(flag::InsideCalifornia)) {
                    ntest = 4;
                    if (g.Strategy(row::SolarWater, id) == 0) {
                        ntest = 5;
                        if (g.ntype >= 16 && g.ntype <= 19) {
                            ntest = 6;
                            if (g.ceczone >= 1 && g.ceczone <= 16) {
                                SolarZone = 250;
                                if (g.ceczone >= 8 && g.ceczone <= 14) SolarZone = 150;
                                if (g.floors >= 3 && g.AreaT <= 2000) SolarZone = 150;
                            }
                        }
                    }
                }
            }
        }
    }
    DBG_INT(g, "ntest", ntest);
    DBG_FLOAT(g, "SolarZone", SolarZone);
    return SolarZone;
}

}  // namespace

void PVCALC(RunState& g) {
    DBG_IN(g, "PVCALC");
    const int id = g.idnum1;
    float YearBuilt = g.Strategy(row::YearBuilt, id);
    if (YearBuilt <= 100 || id == 1) YearBuilt = 2013;
    g.nflag(flag::ModelsRanOk) = false;
    g.sIndex = 1;  // the system in hand: photovoltaic
    g.PV.fill(0);
    g.Sumary(sum::PVOutput, id) = 0;
    DBG_FLOAT(g, "YearBuilt", YearBuilt);

    // What system the scheme has.
    bool run = false;
    float& choice = g.Strategy(row::Photovoltaics, id);
    // A count or code between the table's values names no system: the run
    // ends in the error end, naming it, and the design stays as written
    // rather than having its system switched off.
    if (id > 2 && (betweenMinusOneAndOne(choice) || betweenMinusOneAndOne(g.sQty(1)))) {
        errorEnding(g, betweenMinusOneAndOne(choice) ? systemRowBetweenTableValues(g, choice)
                                                     : countBetweenTableValues(g));
        DBG_OUT(g, "PVCALC");
        return;
    }
    const float row50 = choice, count = g.sQty(1);
    if (id <= 2) {
        // The code-minimum and efficient designs never carry PV.
        g.sQty(1) = 0;
        choice = 0;
        resetExample(g, true);
    } else if (g.sQty(1) == 0 && choice >= -8) {
        choice = 0;
        resetExample(g, false);
    } else if (g.sQty(1) == 0) {
        resetExample(g, false);
    } else if (g.sQty(1) >= -8 && g.sQty(1) <= -1) {
        choice = g.sQty(1);
        g.sQty(1) = 5 * std::fabs(choice);
        resetExample(g, true);
        run = true;
    } else {
        if (choice >= -8 && choice < 0) {
            g.sQty(1) = 5 * std::fabs(choice);
            resetExample(g, true);
        } else if (choice > 0) {
            choice = g.sQty(1);
        }
        run = true;
    }
    if (id > 2) {
        // Which of the two the run took, and whether the other asked for
        // another system: a count against a built-in system's five modules a
        // kW, a roof area kept ready against any system.
        const bool takesRow = count != 0 && !(count >= -8 && count <= -1) && row50 >= -8 && row50 < 0;
        const bool agree = takesRow ? count == 5 * std::fabs(row50)
                                    : row50 == count || (count == 0 && row50 < -8);
        if (!agree) tellSystemTaken(g, row50, count, takesRow);
    }
    if (!run) {
        choice = -solarReadyArea(g, YearBuilt);
        DBG_FLOAT(g, "Strategy(50)", choice);
        noPvEnding(g);
        DBG_OUT(g, "PVCALC");
        return;
    }

    // The system run.
    if (g.sFacing(1) > 360) {
        g.sFacing(1) = g.sFacing(1) - 360;
    } else if (g.sFacing(1) < -360) {
        g.sFacing(1) = g.sFacing(1) + 360;
    }
    g.TimeStart = 1;
    g.TimeEnd = 8760;
    g.Sumary(sum::PVOutput, id) = 0;
    double latitude = g.slat, longitude = g.slon;
    if (g.TMzoneI < -24 || g.TMzoneI > 24) g.TMzoneI = 1;
    if (g.sQty(1) <= 0) {
        noPvEnding(g);
        DBG_OUT(g, "PVCALC");
        return;
    }
    if (g.sPANEL(1) == 0 || g.sCONTROL(1) == 0) {
        errorEnding(g, "PVCALC: no module or no inverter");
        DBG_OUT(g, "PVCALC");
        return;
    }
    if (g.sQty(1) < 1) {
        errorEnding(g, countBetweenTableValues(g));
        DBG_OUT(g, "PVCALC");
        return;
    }

    int inverterRow = g.sCONTROL(1) > 0 ? g.sCONTROL(1) + 2 : g.sCONTROL(1);
    int pvPanelRow = g.sPANEL(1) > 0 ? g.sPANEL(1) + 1 : g.sPANEL(1);
    if (g.sStrings(1) < 1) g.sStrings(1) = 1;
    if (g.sStrings(1) > g.sQty(1)) g.sStrings(1) = g.sQty(1);
    int NS = fortran::INT(g.sQty(1) / g.sStrings(1));
    int NP = fortran::INT(g.sStrings(1));
    double slope = g.sTILT(1);
    double arrayAz = g.sFacing(1);
    if (arrayAz >= 360) arrayAz = arrayAz - 360;
    if (arrayAz <= -360) arrayAz = arrayAz + 360;
    int timeFlag = -1;  // hours are solar hours
    DBG_INT(g, "NS", NS);
    DBG_INT(g, "NP", NP);

    // The calculator's tables, in the configured folder or an older or newer
    // install: the first that holds the tables the rows read (a row above 0).
    // Where none does, the configured folder's are named, the install the
    // user is told is missing.
    const std::string folder = DIR_SLOT(g, 6);
    std::string invTable = DIR_PATH(g, 6, "InverterDataFile.lkt");
    std::string pvTable = DIR_PATH(g, 6, "PVModules.lkt");
    const auto holdsTables = [&](const std::string& inv, const std::string& pv) {
        return (inverterRow <= 0 || isReadableFile(inv)) && (pvPanelRow <= 0 || isReadableFile(pv));
    };
    if (!holdsTables(invTable, pvTable)) {
        for (const char* other : {"KORVA26", "KORVA40"}) {
            const std::string alt = siblingFolder(folder, other);
            const std::string inv = alt + g.pathsep.str() + "InverterDataFile.lkt";
            const std::string pv = alt + g.pathsep.str() + "PVModules.lkt";
            if (!holdsTables(inv, pv)) continue;
            invTable = inv;
            pvTable = pv;
            break;
        }
    }
    PvText invLkt(invTable), pvLkt(pvTable);
    // The converter belongs to the calculator in the configured folder.
    DIR_BUILDPATH(g, 6, "ReadLKT");
    const PvText locLKTcnvrt(g.PATHTOFILE.view());

    // Beam on the sunlit part of the array. In a twelve-day run the j-th
    // stored day is month j's typical day and takes month j's sunlit fractions.
    const int typicalFirst = g.skpday * 24 + 1, typicalLast = (g.skpday + 12) * 24;
    const bool twelveDay = !isFullYear(g);
    auto drctNorm1 = std::make_unique<PvYear>();
    auto pvHourly = std::make_unique<PvYear>();
    int kk = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= g.ndays(m); ++d) {
            for (int h = 1; h <= 24; ++h) {
                ++kk;
                int mm = m;
                if (twelveDay && kk >= typicalFirst && kk <= typicalLast) mm = (kk - typicalFirst) / 24 + 1;
                (*drctNorm1)(kk) = g.drctNormal(kk) * g.SunLitCHM(1, h, mm);
            }
        }
    }

    double areaPanel = 0;
    int status = 0;
    PvText text;
    const std::size_t causesBefore = g.outcome.failures.size();
    PVMAIN(g, inverterRow, pvPanelRow, slope, arrayAz, NS, NP, g.TimeStart, g.TimeEnd, latitude, longitude, g.TMzoneI,
           timeFlag, *drctNorm1, g.totHoriz, g.tAmb, g.wndSpd, invLkt, pvLkt, *pvHourly, areaPanel, locLKTcnvrt, status,
           text);
    if (status == -1) {
        // The model did not run: its hours and module area were not written.
        // A table the reader could not convert it has said itself, naming
        // the user's row and the table: the model's own words add nothing.
        errorEnding(g, text.view(), g.outcome.failures.size() > causesBefore);
        DBG_OUT(g, "PVCALC");
        return;
    }
    if (!text.trimmed().empty()) DBG_PRINT(g, text.view());
    const float AreaCX = float(areaPanel);

    if (!(g.sAreaC(1) > 0 && g.sAreaC(1) <= 100000)) {
        errorEnding(g, "PVCALC: module area out of range");
        DBG_OUT(g, "PVCALC");
        return;
    }
    if (g.sWIDTH(1) <= 0) g.sWIDTH(1) = g.dsWIDTH(1);
    if (g.sPANEL(1) == -1) {
        g.sHEIGHT(1) = g.sAreaC(1) / g.sWIDTH(1);
    } else {
        g.sHEIGHT(1) = AreaCX / g.sWIDTH(1);
        g.sAreaC(1) = AreaCX;
    }

    g.PVavgPeak = 0;
    g.PVsysPeak = 0;
    const float exampleScale = AreaCX > 0 ? g.sAreaC(1) / AreaCX : 1.0f;
    for (int t = 1; t <= 8760; ++t) {
        g.pvOut(t) = float((*pvHourly)(t));
        if (pvPanelRow <= -1) g.pvOut(t) = g.pvOut(t) * exampleScale;
        g.PVsysPeak = std::max(g.PVsysPeak, g.pvOut(t));
    }

    // Hour-by-month table and the simulated days' total.
    kk = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= g.ndays(m); ++d) {
            for (int h = 1; h <= 24; ++h) {
                ++kk;
                if (!twelveDay) {
                    g.PV(h, m) = g.PV(h, m) + g.pvOut(kk) / float(g.ndays(m)) / 1000;
                } else if (kk >= typicalFirst && kk <= typicalLast) {
                    g.PV(h, (kk - typicalFirst) / 24 + 1) = g.pvOut(kk) / 1000;
                } else {
                    continue;
                }
                g.Sumary(sum::PVOutput, id) = g.Sumary(sum::PVOutput, id) + g.pvOut(kk) / 1000;
            }
        }
    }
    for (int m = 1; m <= 12; ++m) {
        float monthPeak = -9999;
        for (int h = 1; h <= 24; ++h) monthPeak = std::max(monthPeak, g.PV(h, m));
        g.PVavgPeak = g.PVavgPeak + monthPeak / 12;
    }
    g.PVsysPeak = g.PVsysPeak / 1000;
    DBG_FLOAT(g, "Sumary(70)", g.Sumary(sum::PVOutput, id));
    DBG_FLOAT(g, "PVsysPeak", g.PVsysPeak);
    DBG_FLOAT(g, "PVavgPeak", g.PVavgPeak);

    g.nflag(flag::ModelsRanOk) = true;
    if (g.PVavgPeak <= 0) {
        DBG_ERROR(g, "PVCALC: no output in the year");
        RUN_FAILURE(g, flag::ModelsRanOk, "the photovoltaic system gives no output in the year");
        g.nflag(flag::ModelsRanOk) = false;
    }
    DBG_OUT(g, "PVCALC");
}

}  // namespace znk
