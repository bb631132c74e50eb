/*
 * Loads the module and inverter data for the photovoltaic model. For each table, a negative row
 * selects built-in example data. A positive row has LKTCONVT run an outside converter, which
 * writes a text table next to the binary one at the path PVTEXTPATH gives. readRow then picks out
 * the row's line, and readNumbers parses its numbers with STRNUM. READDATA maps the module numbers
 * and fixed reference values into pvParams slots and copies the inverter numbers into invData. Any
 * failure leaves pvErr at -1 with a reason in pvErrMsg and stops loading.
 */
#include "costs/PVREADDATA.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/Fortran.hpp"
#include "costs/PVTYPE194.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "platform/FileAccess.hpp"
#include "platform/FileSystem.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

constexpr std::size_t kLineUsed = 1000;
// The module and inverter tables run to a few megabytes; anything far larger
// is not one of them.
constexpr std::size_t kTableBytes = std::size_t(256) << 20;

// One row of a text table: the line after `skip` lines, its first 1000
// characters, blank-padded. False with the reason in pvErrMsg.
bool readRow(RunState& g, const std::string& path, int skip, const char* what, std::string& row) {
    // The file is read whole, within kTableBytes, so the row search below works on memory.
    const FileContents file = readWholeFile(path, kTableBytes);
    if (file.status != ReadStatus::Ok) {
        PVFAIL(g, std::string("error opening ") + what + " file.");
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    std::string_view line;
    std::size_t pos = 0;
    // The loop runs skip + 1 times, and the last pass keeps the line. For example, skip = 3 yields
    // the fourth line.
    for (int k = 0; k <= skip; ++k) {
        if (pos >= text.size()) {
            PVFAIL(g, std::string("unexpectedly encountered end of ") + what + " file.");
            return false;
        }
        const std::size_t nl = text.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        line = text.substr(pos, end - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
    }
    std::string kept(line);
    if (!kept.empty() && kept.back() == '\r') kept.pop_back();
    // Cutting or padding to 1000 characters gives STRNUM blanks to stop at after the last field.
    kept.resize(kLineUsed, ' ');
    row = kept;
    return true;
}

// Reads count numbers of the row from two characters after its n-th TAB.
bool readNumbers(RunState& g, const std::string& row, int nthTab, const char* what, double* out, int count) {
    std::size_t at = std::string::npos;
    for (int k = 0; k < nthTab; ++k) {
        at = row.find('\t', at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) {
            // A row without its name columns holds no numbers where they are looked for.
            PVFAIL(g, std::string("error reading ") + what + " file.");
            return false;
        }
    }
    // If the n-th TAB is at 0-based index 10, its 1-based position is 11, and reading starts at
    // 13.
    int pos = int(at) + 1 + 2;  // 1-based: two characters after the TAB
    for (int k = 0; k < count; ++k) {
        int status = 0;
        // After each read, STRNUM moves pos past the trailing blanks and TABs, onto the next
        // field.
        STRNUM(row, out[k], pos, status);
    }
    return true;
}

// Splits at whitespace without quoting, so a path that contains a blank becomes two arguments.
std::vector<std::string> splitBlanks(std::string_view cmd) {
    std::vector<std::string> out;
    std::istringstream in{std::string(cmd)};
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

}  // namespace

void PVEXAMPLEINVERTER(RunState& g) {
    // invData(1) times 1000 is the rated power that INTERPOL and READDATA use.
    const double head[13] = {1000, 0, 0, 0, 0, 500, 1000, 100000, 200000, 300000, 500000, 750000, 10000000};
    for (int k = 1; k <= 13; ++k) g.invData(k) = head[k - 1];
    // INTERPOL reads invData(14..33) as percentages, so 100 gives an efficiency of 1 at every map
    // point.
    for (int k = 14; k <= 33; ++k) g.invData(k) = 100;
}

void PVEXAMPLEMODULE(RunState& g) {
    // Single-precision values, as the built-in data hold them.
    const float lead[9] = {7.74f, 36.3f, 298.15f, 1000, 29.22f, 7.2f, 0.00428f, -0.128f, 60};
    const float rest[19] = {317.65f,  293.15f, 800, 1.616f, 0.9f,  1.12f,   1.613f, 7.75f, 1.289E-9f, 0.3381f,
                            257.964f, 0.008f,  0,   0,      15.8f, 1000000, 1000,   0,     0};
    // pvParams(11) and (12) are left alone because PVMAIN has already written NS and NP there.
    for (int k = 2; k <= 10; ++k) g.pvParams(k) = lead[k - 2];
    for (int k = 13; k <= 31; ++k) g.pvParams(k) = rest[k - 13];
}

std::string PVTEXTPATH(std::string_view lktPath) {
    const std::string p(trimRight(lktPath));
    const std::size_t dot = p.rfind('.');
    const std::size_t sep = p.find_last_of("/\\");
    // A dot that falls inside a directory name is not an extension. For example, "dir.v2/inv"
    // gives "dir.v2/inv.txt", while "tables/inv.lkt" gives "tables/inv.txt".
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return p + ".txt";
    return p.substr(0, dot + 1) + "txt";
}

void STRNUM(std::string_view text, double& value, int& pos, int& status) {
    // Positions are 1-based. Any position outside the text reads as '\0', which ends a number.
    auto at = [&](int p) -> char { return p >= 1 && std::size_t(p) <= text.size() ? text[std::size_t(p - 1)] : '\0'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    value = 0;
    status = 0;
    int p = pos;
    double sign = 1;
    if (at(p) == '+') ++p;
    if (at(p) == '-') {
        sign = -1;
        ++p;
    }
    // A TAB right after the sign marks an empty field. It reads as 0, and pos moves past the TAB.
    if (at(p) == '\t') {
        value = 0;
        pos = p + 1;
        return;
    }
    while (digit(at(p))) {
        value = 10 * value + (at(p) - '0');
        ++p;
    }
    if (at(p) == '.') {
        ++p;
        double scale = 1;
        while (digit(at(p))) {
            scale *= 0.1;
            value += (at(p) - '0') * scale;
            ++p;
        }
    }
    // No digit and no point means nothing was read, so status is -1 and pos is unchanged.
    if (p == pos) {
        status = -1;
        return;
    }
    int exponent = 0;
    if (at(p) == 'E' || at(p) == 'e') {
        ++p;
        int esign = 1;
        if (at(p) == '+') {
            ++p;
        } else if (at(p) == '-') {
            esign = -1;
            ++p;
        }
        // Collecting exponent digits stops once the exponent reaches 100000.
        while (digit(at(p)) && exponent < 100000) {
            exponent = 10 * exponent + (at(p) - '0');
            ++p;
        }
        exponent *= esign;
    }
    const char c = at(p);
    // Only a blank, TAB, end of text or one of these operator characters may follow a number.
    // Anything else gives status 1, with pos on the offending character.
    if (!(c == ' ' || c == '\t' || c == '\0' || std::string_view("=)(+-*/^$,").find(c) != std::string_view::npos)) {
        status = 1;
        pos = p;
        return;
    }
    value = sign * value;
    // The power of ten is taken in single precision. For example, "12.5E2" gives 12.5 times 100,
    // which is 1250.
    if (exponent != 0) value = value * double(std::pow(10.0f, float(exponent)));
    while (p <= 1000 && (at(p) == ' ' || at(p) == '\t' || at(p) == '\0')) ++p;
    // For "12.5E2  7" starting at 1, pos ends at 9, on the 7.
    pos = p;
    status = 0;
}

void CALLPROG(RunState& g, const std::vector<std::string>& argv, bool wait, int& hProcess, int& hThread) {
    hProcess = 0;
    hThread = 0;
    // Waiting, a program that could not start (-1) or had to be stopped at the
    // limit (-2) has not done its work; its own exit code is not examined.
    const bool started = wait ? g.os.runAndWaitFor(argv, kConverterWaitMs) >= 0 : g.os.startDetached(argv);
    if (started) return;
    // The diagnostic lines go to the trace log.
    DBG_PRINT(g, "");
    DBG_PRINT(g, "");
    DBG_PRINT(g, " ***** ERROR *****        TRNSYS ERROR # " + fortran::fmtI(300, 3));
    DBG_PRINT(g, " UNABLE TO START PROGRAM IN CALLPROG UTILITY");
    DBG_PRINT(g, " PLEASE CHECK PATH AND PROGRAM NAME, THIS MAY BE A PROBLEM IN TYPE 66");
    PVFAIL(g, "error launching ReadLKT");
}

void LKTCONVT(RunState& g, const FixedText<1000>& locLKTcnvrt, int invRow, int pvRow) {
    DBG_IN(g, "LKTCONVT");
    // Nothing on this host answers for a running converter: convert.
    g.ddeServer = 0;
    const std::string converter = locLKTcnvrt.str();
    // A missing converter is one that cannot be started. A text table left by
    // an earlier conversion is not read in its place: nothing ties it to the
    // binary table the user's row refers to now.
    const bool haveConverter = isRunnableFile(converter);

    // The members are references into g, so writing t.txt stores the text path in g.invTxtPath or
    // g.pvTxtPath, where READDATA reads it.
    struct Table {
        const FixedText<1000>& lkt;
        FixedText<1000>& txt;
        const char* failure;
        int row;
        const char* what;  // the row and the table, and the row's place in the scheme input file
        const char* line;
    } tables[2] = {{g.invLktPath, g.invTxtPath, "error translating the inverter lookup table.", invRow, "inverter",
                    "1696"},
                   {g.pvLktPath, g.pvTxtPath, "error translating the pv module lookup table.", pvRow, "module",
                    "1692"}};
    for (Table& t : tables) {
        // A built-in example (row -1) needs no table: only a table the user's
        // row is read from is converted, and named when it cannot be.
        if (t.row <= 0) continue;
        const std::string lkt = t.lkt.str();
        const std::string txt = PVTEXTPATH(lkt);
        t.txt = txt;
        // lktCmd is only traced. The converter is started from the argument vector below, so
        // blanks inside a path stay in one argument.
        g.lktCmd = converter + " " + lkt + " " + txt;
        DBG_PRINT(g, g.lktCmd.view());
        int hProcess = 0, hThread = 0;
        if (haveConverter) CALLPROG(g, {converter, lkt, txt}, true, hProcess, hThread);
        // The first table that fails stops the loop, so a failed inverter table leaves the module
        // table unconverted.
        if (!haveConverter || g.pvErr == -1) {
            g.pvErr = -1;
            g.pvErrMsg = t.failure;
            const std::string why = std::string("the ") + t.what + " row (scheme input line " + t.line +
                                    ") names a row of the PV calculator's " + t.what + " table, and the table " + lkt +
                                    " could not be converted: " +
                                    (haveConverter ? "the converter " + converter + " could not be started"
                                                   : "no converter program at " + converter);
            DBG_ERROR(g, why);
            // Every failure is reported twice: as a message naming the scheme, and as a shorter
            // reason.
            RUN_FAILURE_SAID(g, flag::ModelsRanOk,
                             "ZNK: scheme " + std::to_string(g.idnum1) + ": " + why +
                                 "; the photovoltaic model did not run, and the scheme's results are set to zero",
                             why + "; the photovoltaic model cannot run");
            DBG_OUT(g, "LKTCONVT");
            return;
        }
    }
    // Success clears pvErr and pvErrMsg, including any error set before the call.
    g.pvErr = 0;
    g.pvErrMsg = "";
    DBG_OUT(g, "LKTCONVT");
}

void READDATA(RunState& g, const FixedText<1000>& locLKTcnvrt, int invRow, int pvRow) {
    DBG_IN(g, "READDATA");
    // Conversion is needed only when at least one row is above 0. A failure returns before any
    // data is loaded.
    if (invRow > 0 || pvRow > 0) {
        LKTCONVT(g, locLKTcnvrt, invRow, pvRow);
        if (g.pvErr == -1) {
            DBG_OUT(g, "READDATA");
            return;
        }
    }

    // Inverter.
    if (invRow < 0) {
        DBG_PRINT(g, "example inverter");
        PVEXAMPLEINVERTER(g);
    } else {
        std::string row;
        double v[33] = {};
        // A row of 0 is not converted and reads the same line as row 1, taken from whatever text
        // path is already held.
        if (!readRow(g, g.invTxtPath.str(), std::max(invRow, 1), "inverter", row) ||
            !readNumbers(g, row, 2, "inverter", v, 33)) {
            DBG_OUT(g, "READDATA");
            return;
        }
        for (int k = 1; k <= 33; ++k) g.invData(k) = v[k - 1];
    }

    // Module.
    if (pvRow < 0) {
        DBG_PRINT(g, "example module");
        PVEXAMPLEMODULE(g);
        DBG_OUT(g, "READDATA");
        return;
    }
    std::string row;
    double v[16] = {};
    // The module row's numbers start after its fourth TAB, and the inverter row's after its
    // second.
    if (!readRow(g, g.pvTxtPath.str(), std::max(pvRow, 1), "pv", row) || !readNumbers(g, row, 4, "pv", v, 16)) {
        DBG_OUT(g, "READDATA");
        return;
    }
    for (int k = 0; k <= 15; ++k) g.pvData(k) = v[k];
    // pvData(0) is in degrees C. It becomes a kelvin value in slot 13, which TYPE194 uses as the
    // NOCT cell temperature; for example, 45 becomes about 318.15.
    g.pvParams(13) = g.pvData(0) + 273.15f;
    g.pvParams(16) = g.pvData(1);
    g.pvParams(10) = g.pvData(2);
    // Slots 2, 3, 6 and 7 feed TYPE194's reference values: slot 3 is the Voc, slot 6 the Vmp and
    // slot 7 the Imp; slots 8 and 9 are the current and voltage temperature coefficients.
    g.pvParams(2) = g.pvData(3);
    g.pvParams(3) = g.pvData(4);
    g.pvParams(7) = g.pvData(5);
    g.pvParams(6) = g.pvData(6);
    g.pvParams(8) = g.pvData(7);
    g.pvParams(9) = g.pvData(8);
    // pvData(9..13) go to slots 19..23, which PVCIRCUIT uses as the reference values of a, IL, Io,
    // Rs and Rsh.
    for (int k = 9; k <= 13; ++k) g.pvParams(k + 10) = g.pvData(k);
    g.pvParams(27) = g.pvData(14);
    // Fixed reference conditions follow: Tref in slot 4, Gref in slot 5, ambient and irradiance at
    // NOCT in slots 14 and 15, and the normal-incidence transmittance-absorptance in slot 17.
    g.pvParams(4) = 298.15f;
    g.pvParams(5) = 1000;
    g.pvParams(14) = 293.15f;
    g.pvParams(15) = 800;
    g.pvParams(17) = 0.9f;
    g.pvParams(18) = 1.12f;
    g.pvParams(24) = 0.008f;
    // With a zero exponent, Io does not scale with irradiance. With a zero coefficient, Rs does
    // not vary with temperature.
    g.pvParams(25) = 0;
    g.pvParams(26) = 0;
    // The inverter values follow: Pinv in slot 28, the window's upper voltage in 29, its lower
    // voltage in 30, and the night tare in 31.
    g.pvParams(28) = g.invData(1) * 1000;
    g.pvParams(29) = g.invData(7);
    g.pvParams(30) = g.invData(5);
    g.pvParams(31) = g.invData(2);
    DBG_OUT(g, "READDATA");
}

void FEXIST(RunState& g, int slot, std::string_view name, bool& exists) {
    DBG_IN(g, "FEXIST");
    // DIR_BUILDPATH leaves the full path in g.PATHTOFILE, which is read on the next line.
    DIR_BUILDPATH(g, slot, name);
    const std::string path = g.PATHTOFILE.str();
    exists = isReadableFile(path);
    if (!exists) {
        DBG_PRINT(g, path);
        DBG_PRINT(g, "FEXIST = FALSE");
    }
    DBG_OUT(g, "FEXIST");
}

void SYSTEMIF(RunState& g, std::string_view cmd) {
    DBG_IN(g, "SYSTEMIF");
    DBG_PRINT(g, cmd);
    const std::vector<std::string> argv = splitBlanks(cmd);
    // The result is only traced. An empty command is never started and traces -1.
    const int result = argv.empty() ? -1 : g.os.runAndWaitFor(argv, kConverterWaitMs);
    DBG_INT(g, "IRESULT", result);
    DBG_OUT(g, "SYSTEMIF");
}

}  // namespace znk
