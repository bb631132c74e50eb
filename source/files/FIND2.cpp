#include <cstdint>
#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "state/Builtin.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

using fortran::INT;


// The twelve typical days run on from the start day, into the next month
// (and from December into January).
void typicalDays(RunState& g) {
    if (g.TMYMON > 12) {
        DBG_PRINT(g, "FIND2: start month above 12, typical days kept as stored");
        return;
    }
    for (int d = 1; d <= 12; ++d) {
        g.tday(d) = g.TMYDAY + d - 1;
        g.tmon(d) = g.TMYMON;
        int inMonth = g.ndays(g.TMYMON);
        if (g.tday(d) > inMonth) {
            g.tday(d) -= inMonth;
            g.tmon(d) = g.TMYMON == 12 ? 1 : g.TMYMON + 1;
        }
    }
}

// A scheme of twelve typical days starts them on a date of the calendar;
// a day or month of 0 or -1 asks for the whole year instead. Any other date
// would run as another one (day 40 as the 1st, month 13 as the file's
// first days) or as the whole year, without a word. Schemes 1 and 2 always
// run the whole year, whatever their date says.
void refuseStartOutsideTheCalendar(RunState& g, const std::string& path) {
    if (g.idnum1 < 3 || g.idnum1 > 9) return;
    const int day = g.TMYDAY, month = g.TMYMON;
    const auto wholeYear = [](int v) { return v == 0 || v == -1; };
    constexpr int kMonths = 12, kLongestMonth = 31;
    bool onCalendar = (wholeYear(day) || (day >= 1 && day <= kLongestMonth)) &&
                      (wholeYear(month) || (month >= 1 && month <= kMonths));
    if (onCalendar && day > 0 && month > 0) onCalendar = day <= g.ndays(month);
    if (onCalendar) return;
    IO_DAMAGED(g, path,
               "the start day and month of its twelve-day run (lines 1147 and 1148 of the formatted file) are " +
                   std::to_string(day) + " and " + std::to_string(month) +
                   ", no date of the calendar: the lines take a day of the month (1-31, up to 28 in February, 30 in "
                   "April, June, September and November) and a month 1-12, or 0 or -1 for the whole year");
}

// The data version (line 22 of the formatted form) says which layout the
// file's later values follow. A number below the oldest version is where an
// older layout, which this reader does not hold, keeps its location code;
// one above the current version is a layout this kernel does not know. Both
// are refused before anything is written. An older version of the current
// layout is read as it stands, and the user learns what the run makes of it.
void judgeDataVersion(RunState& g, const std::string& path, int form) {
    const std::int32_t v = g.DataVersion;
    const std::string current = std::to_string(schemeinput::kDataVersion);
    const std::string named = form == 2 ? "line 22 (data version)" : "the data version (line 22 of the formatted form)";
    if (v < schemeinput::kOldestDataVersion || v > schemeinput::kDataVersion) {
        IO_DAMAGED(g, path,
                   named + " is " + std::to_string(v) + ", a version this kernel cannot read: it reads versions " +
                       std::to_string(schemeinput::kOldestDataVersion) + "-" + current + " and writes " + current);
    }
    if (v >= schemeinput::kDataVersion) return;
    CONSOLE_ERROR(g, "ZNK: " + path + ": " + named + " is " + std::to_string(v) + ", older than this kernel's " +
                         current + ": the file was read as that version holds it (flags 51-90 false, and the values "
                         "added since, from air flows, the building type and revised tariffs to water heating, "
                         "photovoltaics and glazing types, at the kernel's defaults), and the run stores it as "
                         "version " + current);
}

void afterBlock0(RunState& g, const SchemeInputImage& x, int entry, bool asRead) {
    using Image = SchemeInputImage;
    if (Image::wasRead(x.fieldcode)) g.fieldcode = INT(x.fieldcode);
    if (entry < 10 && g.AreaT < 0.0001f) g.AreaT = 1;

    // The floor code says which of the raised floor and the slab exists.
    if (isSingleScheme(g)) {
        float floorCode = g.Strategy(row::FloorCode, g.idnum1);
        bool noRaisedFloor = floorCode == 6 || floorCode == 7 || floorCode == -6 || floorCode == -7;
        if (noRaisedFloor) {
            g.Area(11) = 0;
            g.percnt(11) = 0;
        } else if (floorCode > -10 && floorCode < 10) {
            g.Area(12) = 0;
            g.percnt(12) = 0;
        }
    }

    // The schedules of schemes 1 and 2 come from their building type, not
    // from the file; a failed run stores the file's again as it found them.
    if (asRead || (!g.nflag(flag::Bestest) && g.idnum1 >= 3)) {
        for (int h = 1; h <= 24; ++h) {
            for (int k = 1; k <= 3; ++k) {
                if (Image::wasRead(x.Sched(k, h))) g.Sched(k, h) = x.Sched(k, h);
            }
        }
    } else {
        // A scheme that does not take its sample day from its file runs on
        // the built-in one, also where a library command read another
        // scheme's first: that one's day would be this scheme's for this
        // run only, and stored with it.
        g.Sched = builtin::sampleDay();
    }

    if (g.TMYDAY > 31) g.TMYDAY = 1;
    if (g.TMYDAY == -1) g.TMYDAY = 0;  // from the file's first day: the whole year, as 0
    if (g.TMYMON <= 0) g.TMYDAY = 0;
    if (g.TMYDAY == 0) g.TMYMON = 0;
    if (g.TMYMON == 0) g.nflag(flag::FullYear) = true;
    if (g.TMYDAY > 0 && g.TMYMON > 0) {
        g.nflag(flag::FullYear) = false;
        typicalDays(g);
    }
    DBG_INT(g, "TMYDAY", g.TMYDAY);
    DBG_INT(g, "TMYMON", g.TMYMON);

    // Efficiencies above 5.9 are seasonal ratios; heating values of 1-3.4 an HSPF.
    if (Image::wasRead(x.coolEff)) g.COPAC = x.coolEff > 5.9f ? x.coolEff / 3.412f : x.coolEff;
    if (Image::wasRead(x.heatEff)) {
        g.COPHT = x.heatEff;
        g.nflag(flag::EarlierFrontEnd) = false;
        if (g.COPHT >= 1.0f && g.COPHT <= 3.4f) {
            g.nflag(flag::EarlierFrontEnd) = true;
            g.COPHT = x.heatEff * 3.412f;
        }
    }
}

void afterBlock(RunState& g, int block, const SchemeInputImage& x, Logical1 flag51) {
    switch (block) {
    case 1: {
        // Fan values of 11.1 and more are cfm per horsepower.
        if (!(g.wCFMhvac < 11.1f)) g.wCFMhvac = 746.0f / g.wCFMhvac;
        if (!(g.wCFMvent < 11.1f)) g.wCFMvent = 746.0f / g.wCFMvent;
        if (g.DuctLeakPct == 0.96f) g.DuctLeakPct = 4;
        float t = x.ntype;
        if (isSmallBuilding(g) && t >= 16 && t <= 19) t = 14;
        if (SchemeInputImage::wasRead(t)) g.ntype = INT(t);
        break;
    }
    case 2:
        g.nflag(flag::KernelRanOk) = flag51;
        DBG_LOGICAL(g, "nflag(26)", g.nflag(flag::ElectricRatesChanged));
        DBG_LOGICAL(g, "nflag(29)", g.nflag(flag::FuelRatesChanged));
        DBG_LOGICAL(g, "nflag(81)", g.nflag(flag::LocationChanged));
        DBG_LOGICAL(g, "nflag(82)", g.nflag(flag::AdvancedElectricRates));
        DBG_LOGICAL(g, "nflag(83)", g.nflag(flag::AdvancedFuelRates));
        break;
    case 4:
        g.TMzoneI = INT(g.TMzoneF);
        if (SchemeInputImage::wasRead(x.nROWe)) g.nROWe = INT(x.nROWe);
        if (SchemeInputImage::wasRead(x.nROWf)) g.nROWf = INT(x.nROWf);
        break;
    case 6:
        for (int j = 1; j <= 25; ++j) {
            if (SchemeInputImage::wasRead(x.itemsii(j))) g.itemsii(j) = x.itemsii(j);
        }
        break;
    case 9:
        if (SchemeInputImage::wasRead(x.DatFlag1)) g.DatFlag1 = x.DatFlag1 ? -1 : 0;
        if (SchemeInputImage::wasRead(x.DatFlag2)) g.DatFlag2 = x.DatFlag2 ? -1 : 0;
        break;
    case 14:
        g.PVsysPeak = 0;
        g.PVavgPeak = 0;
        break;
    case 17: g.TOUnames(9) = x.tariff; break;
    case 18:
        if (g.Era == 4) {
            for (std::int32_t* type : {&g.Wtype, &g.Stype, &g.Dtype}) {
                // The most negative integer has no positive counterpart.
                if (*type < 0 && *type != INT32_MIN) *type = -*type;
            }
        }
        break;
    default: break;
    }
}

// Entry of the reader's name table: schemes 1-9 (and 10-13 as the table
// stands), 0 to -3 the default sets; 0 when there is none.
int readerEntry(std::int32_t idnum1) {
    if (idnum1 > 0) return idnum1 <= 13 ? idnum1 : 0;
    return idnum1 >= -3 ? 10 - idnum1 : 0;
}

}  // namespace

namespace {

// Reads the scheme input file of the current scheme, or (asRead) the bytes
// the run first read of it, which were judged then: only the values as the
// file holds them, without what a run makes of them before it starts.
void readSchemeInput(RunState& g, const Saved::InputAsRead* asRead) {
    DBG_IN(g, "FIND2");
    DBG_LOGICAL(g, "nflag(51)", g.nflag(flag::KernelRanOk));
    const Logical1 was59 = g.nflag(flag::SchemeInputSwitch59), was71 = g.nflag(flag::SchemeInputSwitch71),
                   was72 = g.nflag(flag::SchemeInputSwitch72), was81 = g.nflag(flag::LocationChanged);
    // The trace switch is this run's command-line choice; the stored one is the
    // choice of the run that wrote the file.
    const Logical1 tracing = g.nflag(flag::Tracing);

    int entry = readerEntry(g.idnum1);
    if (entry == 0) {
        DBG_PRINT(g, "FIND2: no scheme input file for this scheme number, nothing read");
        DBG_INT(g, "idnum1", g.idnum1);
        DBG_OUT(g, "FIND2");
        return;
    }
    int slot = entry >= 10 ? 5 : 2;
    const int form = asRead ? asRead->form : g.readmode;
    std::string name = std::string(schemeBaseName(entry)) + std::string(schemeInputSuffix(form));
    std::string path = DIR_PATH(g, slot, name);
    // The unformatted form has no header; its files are written whole by the
    // current writer, so they are taken as of the current revision.
    std::int32_t version = form == 1 ? IO_GETWORD4(5, 0, schemeinput::kFileType, schemeinput::kRevision) : 0;
    std::int32_t payload = 0;
    int ierr = 0;
    if (asRead) {
        IO_OPENBYTES(g, g.iuDatIn, form, asRead->bytes, version, payload, path, ierr);
    } else {
        IO_OPEN(g, g.iuDatIn, 1, version, payload, path, ierr);
    }
    if (ierr != 0) {
        // Going on would leave every value of the scheme zero.
        refuseMissing(g, path, SchemeFile::Input, slot == 2);
        DBG_CRASH(g, "FIND2: Unable to open scheme DAT file " + path);
    }
    if (!asRead && g.idnum1 >= 1 && g.idnum1 <= 9) {
        Saved::InputAsRead& first = g.saved.inputAsRead[std::size_t(g.idnum1)];
        if (first.form == 0) {
            first.form = form;
            first.bytes = IO_BYTESREAD(g, g.iuDatIn);
            for (int r = row::First; r <= row::Last; ++r) first.record[std::size_t(r)] = g.Strategy(r, g.idnum1);
        }
    }
    IO_CHECKTYPE(g, g.iuDatIn, version, schemeinput::kFileType);
    g.DataVersion = 0;
    const int revision = IO_GETMSB4(version);

    IoStream s(g, g.iuDatIn, true);
    SchemeInputImage image = SchemeInputImage::unread();
    image.tariff = g.TOUnames(9);
    schemeInputBlock(s, 0, g, image);
    refuseStartOutsideTheCalendar(g, path);
    afterBlock0(g, image, entry, asRead != nullptr);
    const Logical1 kept69 = g.nflag(flag::EarlierFrontEnd);

    GlazingAsRead glazing;
    int block = 1;
    for (; schemeInputAdmits(block, revision, g.DataVersion); ++block) {
        // A short file: what it does not hold keeps its value, unconverted.
        if (!IO_EXPECTMORE(g, g.iuDatIn)) break;
        const Logical1 flag51 = g.nflag(flag::KernelRanOk);
        schemeInputBlock(s, block, g, image);
        // Judged as the file holds them, before era 4 turns their signs.
        if (block == 18) glazing = {g.Era, g.Wtype, g.Dtype, std::nullopt};
        if (block == 19) glazing.skylight = g.Stype;
        g.nflag(flag::Tracing) = tracing;
        afterBlock(g, block, image, flag51);
    }
    // A file of an earlier data version may carry blocks it has no values for.
    if (revision <= schemeinput::kRevision && g.DataVersion >= schemeinput::kDataVersion) IO_EXPECTEND(g, g.iuDatIn);
    if (!schemeInputAdmits(2, revision, g.DataVersion)) {
        for (int k = flag::SchemeInputFirst; k <= flag::SchemeInputLast; ++k) g.nflag(k) = false;
    }
    g.nflag(flag::Tracing) = tracing;
    IO_CLOSE(g, g.iuDatIn, ierr);
    if (asRead) {
        DBG_OUT(g, "FIND2");
        return;
    }
    judgeDataVersion(g, path, form);
    refuseBuildingTypeNotWhole(g, image.ntype, path);
    refusePvCountWithFraction(g, path);
    refuseGlazingCodes(g, path, glazing);
    refuseSchemeInputOutOfBounds(g, path);
    refuseReadingUnformattedTariff(g, path);

    // Flags of the running kernel win over the stored ones.
    g.nflag(flag::SchemeInputSwitch59) = was59;
    g.nflag(flag::SchemeInputSwitch71) = was71;
    g.nflag(flag::SchemeInputSwitch72) = was72;
    g.nflag(flag::EarlierFrontEnd) = kept69;
    g.saved.moveAsked = bool(g.nflag(flag::LocationChanged));
    if (!g.nflag(flag::LocationChanged)) g.nflag(flag::LocationChanged) = was81;

    if (g.idnum1 <= 2) g.RAx = g.AreaT / g.floors;
    if (g.Strategy(row::ProjectKind, 2) >= 2) {
        g.nflag(flag::EnergyEfficientDesign) = false;
        g.nflag(flag::CodeMinimumDesign) = true;
        DBG_PRINT(g, "FIND2: scheme 2 is an existing building");
    }
    if (isSingleScheme(g) && g.Strategy(row::ProjectKind, g.idnum1) <= 1) {
        g.nflag(flag::EnergyEfficientDesign) = true;
        g.Strategy(row::YearBuilt, g.idnum1) = 0;
    }
    // A changed location is looked up again when the scheme is loaded.
    if (g.idnum1 == 2) g.nflag(flag::LocationChanged) = true;
    if (g.SiteName.view().substr(0, 4) == "INVA") {
        // The results name no valid site: the location is taken afresh.
        g.nflag(flag::LocationChanged) = true;
        g.saved.moveAsked = true;
    }
    g.VolumeAG = -99;

    g.nflag(flag::WinterAirChangeValid) = !(g.AirChgW > 2 || g.AirChgW < 0.03f);

    for (int k : {flag::FuelRatesChanged, flag::FullYear, flag::KernelRanOk, flag::ModelsRanOk,
                  flag::AdvancedElectricRates, flag::AdvancedFuelRates})
        DBG_LOGICAL(g, "nflag(" + std::to_string(k) + ")", g.nflag(k));
    DBG_FLOAT(g, "Remitt", g.Remitt);
    DBG_FLOAT(g, "absorb(10)", g.absorb(10));
    DBG_FLOAT(g, "AirChgW", g.AirChgW);
    DBG_FLOAT(g, "AChMAX", g.AChMAX);
    DBG_OUT(g, "FIND2");
}

}  // namespace

void FIND2(RunState& g) { readSchemeInput(g, nullptr); }

bool RECORD_ASREAD(RunState& g) {
    if (g.idnum1 < 1 || g.idnum1 > 9) return false;
    const Saved::InputAsRead& first = g.saved.inputAsRead[std::size_t(g.idnum1)];
    if (first.form == 0) return false;
    for (int r = row::First; r <= row::Last; ++r) {
        // A library command the run carried out is consumed, whatever became of the calculation.
        const bool run = r == row::Command || r == row::NetFuelCost || r == row::NetElectricCost ||
                         r == row::NetTotalCost;
        if (!run) g.Strategy(r, g.idnum1) = first.record[std::size_t(r)];
    }
    return true;
}

bool FIND2_ASREAD(RunState& g) {
    if (g.idnum1 < 1 || g.idnum1 > 9) return false;
    const Saved::InputAsRead& first = g.saved.inputAsRead[std::size_t(g.idnum1)];
    if (first.form == 0) return false;
    readSchemeInput(g, &first);
    return true;
}

}  // namespace znk
