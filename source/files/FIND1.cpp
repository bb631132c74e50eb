#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "files/Combination.hpp"
#include "files/InputBounds.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"
#include "platform/FileSystem.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {


void clearTables(RunState& g) {
    g.Heat.fill(0);
    for (HourMonth* a : {&g.oatemp, &g.STORED, &g.AirVol,  &g.HVACLD,  &g.KWHRFA,   &g.CostFuel,    &g.CostEl,
                         &g.EQkwhr, &g.EQfuel, &g.WHener,  &g.PV,      &g.SHW,      &g.TotalCO2,    &g.SiteKWHR,
                         &g.IAtemp, &g.IAvel,  &g.EffTemp, &g.WindVel, &g.TempKWHR, &g.SpareProfile}) {
        a->fill(0);
    }
    g.TempFUEL.fill(0);
}

template <class A>
void replace(A& to, const A& from) {
    to = from;
}

template <class A>
void add(A& to, const A& from) {
    auto f = from.begin();
    for (float& v : to) v += *f++;
}

// Adds value x (member area / combination area), in that order and in single
// precision; a combination without a recorded area gets nothing added.
template <class A>
void addWeighted(A& to, const A& from, float memberArea, float comboArea) {
    if (comboArea == 0) return;
    auto f = from.begin();
    for (float& v : to) {
        float part = *f++ * memberArea;
        v += part / comboArea;
    }
}

// A single scheme takes the file's tables as they are; a combination member
// is added in, the per-area tables weighted by the member's floor area.
void takeTables(RunState& g, const ResultsTables& t, bool combination, int member) {
    if (!combination) {
        replace(g.Heat, t.Heat);
        for (auto [to, from] : {std::pair{&g.STORED, &t.STORED},
                                {&g.AirVol, &t.AirVol},
                                {&g.HVACLD, &t.HVACLD},
                                {&g.KWHRFA, &t.KWHRFA},
                                {&g.CostFuel, &t.CostFuel},
                                {&g.CostEl, &t.CostEl},
                                {&g.WHener, &t.WHener},
                                {&g.EQkwhr, &t.EQkwhr},
                                {&g.EQfuel, &t.EQfuel},
                                {&g.IAtemp, &t.IAtemp},
                                {&g.PV, &t.PV},
                                {&g.SHW, &t.SHW},
                                {&g.SiteKWHR, &t.SiteKWHR},
                                {&g.TotalCO2, &t.TotalCO2},
                                {&g.IAvel, &t.IAvel},
                                {&g.EffTemp, &t.EffTemp},
                                {&g.WindVel, &t.WindVel},
                                {&g.TempKWHR, &t.TempKWHR}}) {
            replace(*to, *from);
        }
        replace(g.TempFUEL, t.TempFUEL);
        return;
    }
    add(g.Heat, t.Heat);
    for (auto [to, from] : {std::pair{&g.STORED, &t.STORED},
                            {&g.HVACLD, &t.HVACLD},
                            {&g.KWHRFA, &t.KWHRFA},
                            {&g.CostFuel, &t.CostFuel},
                            {&g.CostEl, &t.CostEl},
                            {&g.WHener, &t.WHener},
                            {&g.EQkwhr, &t.EQkwhr},
                            {&g.EQfuel, &t.EQfuel},
                            {&g.PV, &t.PV},
                            {&g.SHW, &t.SHW},
                            {&g.SiteKWHR, &t.SiteKWHR},
                            {&g.TotalCO2, &t.TotalCO2},
                            {&g.TempKWHR, &t.TempKWHR}}) {
        add(*to, *from);
    }
    add(g.TempFUEL, t.TempFUEL);

    const float memberArea = g.Sumary(sum::FloorArea, member);
    const float comboArea = g.Sumary(sum::FloorArea, g.idnum1 + 9);
    if (comboArea == 0) {
        DBG_PRINT(g, "FIND1: combination floor area is 0, member adds no per-area values");
        DBG_INT(g, "member", member);
    }
    for (auto [to, from] : {std::pair{&g.AirVol, &t.AirVol},
                            {&g.IAtemp, &t.IAtemp},
                            {&g.IAvel, &t.IAvel},
                            {&g.EffTemp, &t.EffTemp},
                            {&g.WindVel, &t.WindVel}}) {
        addWeighted(*to, *from, memberArea, comboArea);
    }
}

// A zip code of 1-19.9 is a climate zone number; a negative one an EPW site.
void settleLocation(RunState& g) {
    if (g.zipcode >= 1 && g.zipcode <= 19.9f) g.zipcode = std::trunc(g.zipcode);
    g.nflag(flag::ZoneWeatherFile) = !isWeatherFileSite(g.zipcode);
}

// Without a fuel choice in the design record the fuel follows the rate code:
// the record of the scheme whose results these are (a member's own, when a
// combination reads it).
void settleFuel(RunState& g, int col) {
    if (col < 1 || col > 9) return;
    if (g.Strategy(row::FuelRate, col) == 0 && g.Strategy(row::ElectricRate, col) >= 1) g.FuelType = 4;
    if (g.Strategy(row::FuelRate, col) == 0 && g.Strategy(row::ElectricRate, col) == 0) g.FuelType = 0;
}

// The unformatted form's results bring no place. What the form keeps of the
// place the scheme last ran at is in its input file, read just before and
// kept whole: whether that run took an EPW file's site or a zone's weather
// (flag 37, which every run stores), and the design temperatures that
// weather gave, by which a site was matched to its climate zone. A zip code
// or zone itself the form keeps in row 4 alone.
void keepWeatherAsStored(RunState& g, int n) {
    g.saved.weatherAsStored = {n, !g.nflag(flag::ZoneWeatherFile), g.desmin, g.desmax};
    DBG_LOGICAL(g, "FIND1: the input file records a last run on an EPW file", g.saved.weatherAsStored.weatherFile);
}

// Whether a results file of the current revision holds a year without the
// simulation that would have made it: the weather of a year (the hourly
// outdoor temperatures) beside no indoor temperature in any hour, which every
// simulated hour stores and no building holds at 0 F all year, and no
// electricity or fuel for a bill. An earlier kernel wrote a combination's
// members so when a run read them in the unformatted form, which keeps their
// hourly loads alone, and wrote another form. A file of an older revision,
// which lacks those tables, is not judged.
bool holdsLoadsAlone(const RunState& g, const ResultsTables& t, int revision) {
    if (revision < schemeresults::kRevision) return false;
    const auto anyOf = [](const auto& table) {
        for (float v : table)
            if (v != 0) return true;
        return false;
    };
    return anyOf(g.oatemp) && !anyOf(t.IAtemp) && !anyOf(t.TempKWHR) && !anyOf(t.TempFUEL);
}

// The fuel of the year the tables hold so far, in Btu.
double fuelOfTheYear(const RunState& g) {
    double total = 0;
    for (float v : g.TempFUEL) total += v;
    return total;
}

// Reads results file n: of the scheme itself, or of a member to add in. False
// where it holds a year's loads alone (above).
bool readResults(RunState& g, int n, bool combination) {
    const int iu = g.iuHetIn;
    std::string name = std::string(schemeBaseName(n)) + std::string(schemeResultsSuffix(g.readmode));
    std::string path = DIR_PATH(g, n > 10 ? 5 : 2, name);
    std::int32_t version = 0, payload = 0;
    int ierr = 0;
    IO_OPEN(g, iu, 1, version, payload, path, ierr);
    if (ierr != 0) {
        refuseMissing(g, path, SchemeFile::Results, n <= 10, combination && n <= 9 ? n : 0);
        DBG_CRASH(g, "FIND1: Unable to open scheme HET file " + path + ": " + g.io.lastError);
    }

    IO_CHECKTYPE(g, iu, version, schemeresults::kFileType);
    auto tables = std::make_unique<ResultsTables>();
    IoStream s(g, iu, true);
    resultsHourly(s, g, *tables);
    bool loadsAlone = false;
    if (g.readmode != 1) {
        resultsBlock(s, 0, g, *tables);
        settleLocation(g);
        const int revision = IO_GETMSB4(version);
        for (int block = schemeresults::kFirstAppended; block <= schemeresults::kLastBlock && revision >= block;
             ++block) {
            if (!IO_EXPECTMORE(g, iu)) break;
            resultsBlock(s, block, g, *tables);
            if (block == 5) settleFuel(g, combination ? n : isSingleScheme(g) ? g.idnum1 : 0);
        }
        if (revision <= schemeresults::kRevision) IO_EXPECTEND(g, iu);
        loadsAlone = holdsLoadsAlone(g, *tables, revision);
    } else {
        IO_EXPECTEND(g, iu);  // the unformatted form holds the hourly table only
        if (!combination && n == g.idnum1) keepWeatherAsStored(g, n);
    }
    takeTables(g, *tables, combination, n);
    IO_CLOSE(g, iu, ierr);
    if (!combination && n == g.idnum1 && resultsHoldLocation(g))
        g.saved.placeAsRead = {n, g.zipcode, g.FuelType, g.ceczone, g.ZipAux, g.GrateZone, g.ErateZone};
    if (combination) refuseMemberTablesOutOfBounds(g, *tables, path);
    if (g.readmode != 1) {
        refuseSchemeResultsOutOfBounds(g, path);
        refuseResultsTariff(g, path, combination ? n : g.idnum1);
    }
    return !loadsAlone;
}

// The members of a code in ascending order, as "1, 3, 5".
std::string memberList(RunState& g, int code) {
    bool member[10] = {};
    forEachMember(g, code, [&](int m) { member[m] = true; });
    std::string members;
    for (int m = 1; m <= 9; ++m)
        if (member[m]) members += (members.empty() ? "" : ", ") + std::to_string(m);
    return members;
}

// The combination's entry in the master directory, as a refusal names it.
std::string entryText(const RunState& g) {
    return "scheme " + std::to_string(g.idnum1) + " is a combination of schemes whose entry, line " +
           std::to_string(9 + g.idnum1) + " of master.dir, holds code " + std::to_string(g.ncombo(g.idnum1));
}

// A combination that cannot be formed: a run of the kernel program is refused
// before anything is written (status 4); a routine driven on its own gets
// empty tables and a calculation that ends in the error end.
bool refuseCombination(RunState& g, const std::string& path, const std::string& problem, bool damaged) {
    if (damaged) IO_DAMAGED(g, path, problem);
    else IO_REFUSED(g, path, problem);
    DBG_ERROR(g, "FIND1: combination not formed: " + problem);
    RUN_FAILURE(g, flag::ModelsRanOk, "the combination cannot be formed from its members");
    g.nflag(flag::ModelsRanOk) = false;
    clearTables(g);
    return false;
}

// Members simulated in different run modes cannot be added up.
void mismatchEnd(RunState& g, char answer) {
    DBG_PRINT(g, "ERROR: CLIMATE MIS-MATCH");
    if (answer == 'N' && g.idnum1 <= 9) {
        g.nflag(flag::ResultsFileEnd) = true;
        g.itemy = 42;
        g.nflag(flag::Subtraction) = false;
        g.nflag(flag::Combination) = false;
    } else if ((answer == 'N' && g.idnum1 > 9) || (answer == 'Y' && g.idnum2 > 0)) {
        g.idnum2 = 0;
        g.itemy = 32;
        g.nflag(flag::Subtraction) = false;
        g.nflag(flag::ResultsFileEnd) = false;
    } else {
        g.nflag(flag::ResultsFileEnd) = true;
        for (std::size_t k = 0; k < 4; ++k) g.LibName[k] = "eras"[k];
        g.itemy = 32;
    }
    DBG_INT(g, "itemy", g.itemy);
}

std::string memberList(RunState& g) {
    std::string members;
    forEachMember(g, g.ncombo(g.idnum1), [&](int m) { members += (members.empty() ? "" : ", ") + std::to_string(m); });
    return members;
}

// Why a combination read in the unformatted form is not formed, and the line
// its error end says.
std::string unformattedMembersFault(RunState& g) {
    return "schemes " + memberList(g) +
           ", whose results files are in the unformatted form (-ru); that form holds only their hourly loads, not the "
           "water heating, equipment, electricity and fuel a combination adds up, so the combination cannot be formed "
           "from them";
}
std::string unformattedMembersLine(RunState& g) {
    return "ZNK: scheme " + std::to_string(g.idnum1) + " combines " + unformattedMembersFault(g) +
           " and its results are set to zero";
}

// The unformatted form keeps only the hourly loads of each scheme; the water
// heating, equipment, electricity and fuel tables that a combination adds up
// and prices are not in it. Adding up what is there would price the
// combination at nothing, so the combination is not formed: the run is told
// why, the tables stay empty and the models flag is lowered, which ends the
// combination's calculation in the error end.
void refuseUnformattedMembers(RunState& g) {
    DBG_ERROR(g, "FIND1: combination of schemes " + memberList(g) +
                     " not formed: unformatted results hold the hourly loads only");
    RUN_FAILURE_SAID(g, flag::ModelsRanOk, unformattedMembersLine(g), "it combines " + unformattedMembersFault(g));
    g.nflag(flag::ModelsRanOk) = false;
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

}  // namespace

void refuseStoringUnformattedCombination(RunState& g, const std::string& path) {
    // Read from that form, the combination was not formed and its run takes
    // the error end, which stores it as failed; from another form it was
    // formed, and would be stored as a year the next run cannot read back.
    if (g.writemode != 1 || g.readmode == 1 || !isCombinationScheme(g) || g.ncombo(g.idnum1) <= 0) return;
    throw ProjectRefused(path, "scheme " + std::to_string(g.idnum1) + " combines schemes " + memberList(g) +
                                   ", and the unformatted form (-wu) cannot keep a combination: its results files "
                                   "hold only the hourly loads, not the water heating, equipment, electricity and "
                                   "fuel a combination adds up, so the next run could not form it; write it in the "
                                   "formatted or binary form (-wf or -wb)");
}

// Written in another form, the combination would take its members into it
// with their loads alone, beside no water heating, equipment, electricity or
// fuel, and a place the unformatted form never kept, which every later run
// would take as their year and their place. The way it is carried over is the
// way it came into the form: each member on its own, and the slot as a single
// scheme where it has no input file of the new form for the combination's run
// to read.
void refuseConvertingUnformattedCombination(RunState& g) {
    if (g.readmode != 1 || g.writemode == 1 || !isCombinationScheme(g) || g.ncombo(g.idnum1) <= 0) return;
    // A routine driven on its own goes on to the error end the reader's
    // failure leads to.
    if (!g.io.refuseDamaged) return;
    // The refusal says all the failure the reader put down would say.
    DROP_FAILURE(g, unformattedMembersLine(g));
    constexpr const char* kForm[] = {"", "unformatted", "formatted", "binary"};
    constexpr const char* kRead[] = {"", "-ru", "-rf", "-rb"};
    constexpr const char* kWrite[] = {"", "-wu", "-wf", "-wb"};
    const std::string write = kWrite[g.writemode];
    const std::string both = std::string(kRead[g.writemode]) + " " + write;
    const std::string slot = std::to_string(g.idnum1);
    int first = 0;
    forEachMember(g, g.ncombo(g.idnum1), [&](int m) { first = first == 0 || m < first ? m : first; });
    const std::string slotInput = std::string(schemeBaseName(g.idnum1)) + std::string(schemeInputSuffix(g.writemode));
    const std::string then =
        entryExists(DIR_PATH(g, 2, slotInput))
            ? "then the combination with " + both
            : "then, as scheme " + slot + " has no input file in that form (" + slotInput + "), set its design row " +
                  "26 to 0 and run it with -ru " + write + " too, and run the combination with " + both +
                  " once its design row 26 is 2 again";
    IO_REFUSED(g, DIR_PATH(g, 2, std::string(schemeBaseName(first)) + std::string(schemeResultsSuffix(g.readmode))),
               "scheme " + slot + " combines schemes " + memberList(g) +
                   ", whose results files are in the unformatted form (-ru); that form holds only their hourly "
                   "loads, not the water heating, equipment, electricity and fuel a combination adds up, so this "
                   "run can neither form the combination nor write it or its members in the " +
                   kForm[g.writemode] + " form (" + write + "): run each member as the current scheme with -ru " +
                   write + ", which simulates it and writes it in that form; " + then);
}

bool resultsHoldLocation(const RunState& g) { return g.readmode != 1; }

StoredWeather storedWeather(const RunState& g) {
    const Saved::WeatherAsStored& w = g.saved.weatherAsStored;
    if (resultsHoldLocation(g) || w.scheme == 0 || w.scheme != g.idnum1) return StoredWeather::NotKept;
    return w.weatherFile ? StoredWeather::WeatherFile : StoredWeather::ZoneWeather;
}

bool RESULTS_PLACE_ASREAD(RunState& g) {
    const Saved::PlaceAsRead& p = g.saved.placeAsRead;
    if (p.scheme == 0 || p.scheme != g.idnum1) return false;
    g.zipcode = p.zipcode;
    g.FuelType = p.FuelType;
    g.ceczone = p.ceczone;
    g.ZipAux = p.ZipAux;
    g.GrateZone = p.GrateZone;
    g.ErateZone = p.ErateZone;
    return true;
}

void refuseMemberlessCombination(RunState& g) {
    if (!isSingleScheme(g) || g.Strategy(row::CombinationMarker, g.idnum1) < 2.0f || g.ncombo(g.idnum1) > 0) return;
    const int slot = g.idnum1;
    IO_DAMAGED(g, DIR_PATH(g, 2, "master.dir"),
               "scheme " + std::to_string(slot) + " is a combination of schemes (design row 26 is " +
                   number(g.Strategy(row::CombinationMarker, slot)) + "), but its entry, line " +
                   std::to_string(9 + slot) + ", holds no code of member schemes: the line must hold their digits "
                   "in ascending order, right-aligned in 10 columns, then two blanks and the combination's name, "
                   "such as \"        13  HOUSES 1 AND 3\"; or set design row 26 of scheme " +
                   std::to_string(slot) + " to 0 to make it a scheme of its own");
}

bool FIND1(RunState& g) {
    DBG_IN(g, "FIND1");
    int idtemp = g.idnum1;
    int kount = 0;
    char answer = 'N';  // 'Y' once a file has been opened in this call

    if (g.nflag(flag::MemberModeMismatch) ||
        (g.nflag(flag::MemberPlotsMeasured) && g.nflag(flag::MemberPlotsComputed))) {
        mismatchEnd(g, answer);
        DBG_OUT(g, "FIND1");
        return true;
    }

    // The scheme's own file, or the member files of a combination.
    int n = 0;
    bool combination = false;
    if (isSingleScheme(g)) {
        // The marker chooses the file read: one between its codes names none.
        refuseCodeOutsideItsTable(g, g.idnum1, *codeSetOf(row::CombinationMarker));
        float members = g.Strategy(row::CombinationMarker, g.idnum1);
        if (members <= 1) n = g.idnum1;
        else if (members >= 2) combination = true;
        else n = 10 - g.idnum1;
    } else if (g.idnum1 >= 10 && g.idnum1 <= 13) {
        n = g.idnum1;
    } else if (g.idnum1 <= 0 && g.idnum1 >= -3) {
        n = 10 - g.idnum1;
    }
    if (combination) idtemp = g.ncombo(g.idnum1);
    if ((!combination && n == 0) || (combination && idtemp <= 0)) {
        DBG_PRINT(g, "FIND1: no results file for this scheme number, nothing read");
        DBG_INT(g, "idnum1", g.idnum1);
        DBG_OUT(g, "FIND1");
        return true;
    }

    if (combination) {
        const std::string fault = combinationCodeFault(g, g.idnum1, idtemp);
        if (!fault.empty()) {
            const bool formed = refuseCombination(g, DIR_PATH(g, 2, "master.dir"), entryText(g) + ": " + fault, true);
            DBG_OUT(g, "FIND1");
            return formed;
        }
    }
    clearTables(g);
    if (!combination) {
        readResults(g, n, false);
        DBG_OUT(g, "FIND1");
        return true;
    }

    g.nflag(flag::Combination) = true;
    float AREATT = 0;
    int withoutYear = 0;  // the first member without a year of its own
    int notSimulated = 0;  // the first member whose results file holds its loads alone
    int burnsFuel = 0;     // the first member that burns fuel
    g.Sumary(sum::FloorArea, g.idnum1) = 0;
    if (g.readmode == 1) {
        // The floor area comes from the summary, not the members' files: the
        // combination keeps it, so the figures of the error end are per area
        // of the building like any other.
        forEachMember(g, idtemp, [&](int m) { AREATT = g.Sumary(sum::FloorArea, m + 9); });
        g.Strategy(row::FloorArea, g.idnum1) = AREATT;
        g.Sumary(sum::FloorArea, g.idnum1) = AREATT;
        g.AreaT = AREATT;
        refuseUnformattedMembers(g);
        DBG_OUT(g, "FIND1");
        return false;
    }
    // The members in ascending order, whatever order the digits were typed
    // in: the sums come out alike to the last bit, and the member read last,
    // whose place and tariff the combination keeps, is the tariff member.
    bool listed[10] = {};
    forEachMember(g, idtemp, [&](int m) { listed[m] = true; });
    g.saved.combinationTariff = {};
    int tariffMember = 0;
    for (int m = 1; m <= 9; ++m)
        if (listed[m]) tariffMember = m;
    for (n = 1; n <= 9; ++n) {
        if (!listed[n]) continue;
        ++kount;
        g.nflag(flag::MemberModeMismatch) = false;
        g.nflag(flag::MemberPlotsMeasured) = false;
        g.nflag(flag::MemberPlotsComputed) = false;
        // A zone of a multi-zone building keeps the whole building's floor
        // area beside its own; that is the combination's floor area.
        AREATT = g.Sumary(sum::FloorArea, n + 9);
        g.AreaT = g.Sumary(sum::FloorArea, n);
        FINDFLAG(g, n);
        // The twelve typical days of a member are no year to add to the others'.
        if (!g.nflag(flag::FullYear)) {
            const std::string members = memberList(g, g.ncombo(g.idnum1));
            const std::string file = std::string(schemeBaseName(n)) + std::string(schemeInputSuffix(g.readmode));
            const bool formed = refuseCombination(
                g, DIR_PATH(g, 2, file),
                "scheme " + std::to_string(n) + ", a member of the combination of schemes " + members +
                    " in scheme " + std::to_string(g.idnum1) + ", was last run for twelve typical days, not a whole "
                    "year, and a combination adds up whole years: run scheme " + std::to_string(n) +
                    " as a year (start day and month 0 in its input file " + file +
                    ") as the current scheme, then the combination",
                false);
            DBG_OUT(g, "FIND1");
            return formed;
        }
        // The first member sets the run mode the others must match.
        if (kount == 1) g.nflag(flag::MemberModeMismatch) = false;
        if (g.nflag(flag::MemberModeMismatch) ||
            (g.nflag(flag::MemberPlotsMeasured) && g.nflag(flag::MemberPlotsComputed))) {
            mismatchEnd(g, answer);
            DBG_OUT(g, "FIND1");
            return true;
        }
        const MemberRunRecord record = memberRunRecord(g, n);
        // A year with a month left out is no whole year either: added in, it
        // would pass for a building that uses nothing that month.
        if (record.firstMonthLeftOut != 0) {
            const std::string file = std::string(schemeBaseName(n)) + std::string(schemeInputSuffix(g.readmode));
            const int line = 177 + record.firstMonthLeftOut;
            const bool formed = refuseCombination(
                g, DIR_PATH(g, 2, file),
                "scheme " + std::to_string(n) + ", a member of the combination of schemes " +
                    memberList(g, g.ncombo(g.idnum1)) + " in scheme " + std::to_string(g.idnum1) +
                    ", leaves a month out of its year (its month mark on line " + std::to_string(line) +
                    " in the formatted form is -1), and a combination adds up whole years: mark every month 0 "
                    "in its input file " + file + " and run scheme " + std::to_string(n) +
                    " as the current scheme, then the combination",
                false);
            DBG_OUT(g, "FIND1");
            return formed;
        }
        if (withoutYear == 0 && !record.endedNormally) withoutYear = n;
        // The tariff a member's results carry is checked as that member's
        // own run takes it: revised or built-in by its own flags, with the
        // time-of-use tariff its input file holds. The combination's own
        // input file holds whatever the slot held when it was made; the
        // member read last leaves its own, so every price the combination
        // bills by is its tariff member's.
        g.nflag(flag::AdvancedElectricRates) = record.revisedElectric;
        g.nflag(flag::AdvancedFuelRates) = record.revisedFuel;
        copyTimeOfUseRecord(record.timeOfUse, g);
        refuseTimeOfUseOutOfBounds(
            g, DIR_PATH(g, 2, std::string(schemeBaseName(n)) + std::string(schemeInputSuffix(g.readmode))));
        const double fuelBefore = fuelOfTheYear(g);
        if (!readResults(g, n, true) && notSimulated == 0) notSimulated = n;
        // The tariff member's own fuel beside its code is the gas check's.
        if (burnsFuel == 0 && n != tariffMember && fuelOfTheYear(g) > fuelBefore) burnsFuel = n;
        g.saved.combinationTariff = {n,           g.zipcode,  g.FuelType,
                                     g.ceczone,   g.ErateZone, g.GrateZone,
                                     record.revisedElectric, record.revisedFuel,
                                     record.climateFile, record.electricityRow,
                                     record.fuelRow, record.pollutionRevised,
                                     record.pollution};
        answer = 'Y';
        g.Strategy(row::FloorArea, g.idnum1) = AREATT;
        g.Sumary(sum::FloorArea, g.idnum1) = AREATT;
        g.AreaT = AREATT;
    }
    // A member whose last run failed holds the zeros its error end wrote in
    // place of a year, and one no run has simulated holds no year at all:
    // added in, either would pass for a smaller building. Told once every
    // member's files were found, so that a member without them is named first.
    if (withoutYear != 0) {
        const std::string m = std::to_string(withoutYear);
        const std::string file = std::string(schemeBaseName(withoutYear)) + std::string(schemeInputSuffix(g.readmode));
        const bool formed = refuseCombination(
            g, DIR_PATH(g, 2, file),
            "scheme " + m + ", a member of the combination of schemes " + memberList(g, g.ncombo(g.idnum1)) +
                " in scheme " + std::to_string(g.idnum1) + ", holds no year to add up: its last run failed, which set "
                "its results to zero, or no run has simulated it (its input file " + file +
                " records no run that ended normally); run scheme " + m +
                " as the current scheme until it ends normally over a whole year, then the combination",
            false);
        DBG_OUT(g, "FIND1");
        return formed;
    }
    // Its input file says its last run ended normally, but its results file
    // holds its loads alone, with a place the unformatted form never kept
    // (readResults): added in, it would bill the combination nothing for the
    // energy it counts.
    if (notSimulated != 0) {
        const std::string m = std::to_string(notSimulated);
        const std::string file =
            std::string(schemeBaseName(notSimulated)) + std::string(schemeResultsSuffix(g.readmode));
        const bool formed = refuseCombination(
            g, DIR_PATH(g, 2, file),
            "scheme " + m + ", a member of the combination of schemes " + memberList(g, g.ncombo(g.idnum1)) +
                " in scheme " + std::to_string(g.idnum1) + ", holds no simulated year in its results file " + file +
                " (no hour of it holds an indoor temperature, electricity or fuel): it holds the hourly loads "
                "alone, as a run that converted it out of the unformatted form left it, without the electricity, "
                "fuel and place a combination adds up and bills by; set its location-changed flag (nflag 81, " +
                schemeInputFlagAt(g, notSimulated, flag::LocationChanged) + ") and run scheme " + m +
                " as the current scheme, then the combination",
            false);
        DBG_OUT(g, "FIND1");
        return formed;
    }
    // The members' fuel is billed as the tariff member's fuel, at its price;
    // a tariff member that burns none prices none, and the bill and the
    // emissions would drop the fuel the others burn.
    const Saved::CombinationTariff& tariff = g.saved.combinationTariff;
    if (burnsFuel != 0 && tariff.fuelType == 4.0f) {
        const std::string t = std::to_string(tariff.member);
        const std::string file = std::string(schemeBaseName(tariff.member)) + std::string(schemeInputSuffix(g.readmode));
        const bool formed = refuseCombination(
            g, DIR_PATH(g, 2, file),
            "scheme " + std::to_string(g.idnum1) + " combines schemes " + memberList(g, g.ncombo(g.idnum1)) +
                " and is billed by the tariff of its tariff member, scheme " + t +
                " (its highest-numbered member), which burns no fuel (fuel type 4, electricity only) and so prices "
                "none; but scheme " + std::to_string(burnsFuel) +
                " burns fuel, which that bill would drop: make a member that burns fuel the highest-numbered "
                "(copy it with 201 into a slot above the others and put that slot in the code in its place), or "
                "combine the members that burn fuel without scheme " + t,
            false);
        DBG_OUT(g, "FIND1");
        return formed;
    }
    // The members as the code gives them, whatever the order of its digits.
    const std::string members = std::string(17, ' ') + " Scheme " + std::to_string(g.idnum1) + " adds up schemes " +
                                memberList(g, g.ncombo(g.idnum1));
    if (g.saved.membersTold != members) g.os.consoleLine(members);
    g.saved.membersTold = members;
    DBG_OUT(g, "FIND1");
    return true;
}

}  // namespace znk
