#include <memory>
#include <string>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "state/Names.hpp"

namespace znk {

using fortran::INT;

namespace {

// A flag byte no read can leave behind: the reader stores 0 or all ones.
constexpr std::uint8_t kNotRead = 0x02;

// The block of the scheme input file that holds the time-of-use tariff in use.
constexpr int kTimeOfUseBlock = 17;

}  // namespace

void FINDFLAG(RunState& g, int& n) {
    DBG_IN(g, "FINDFLAG");
    int entry = n == 0 ? 10 : n;
    if (entry < 1 || entry > 10) {
        DBG_PRINT(g, "FINDFLAG: no scheme input file for this member, nothing read");
        DBG_INT(g, "n", n);
        DBG_OUT(g, "FINDFLAG");
        return;
    }
    const int iu = g.iuFlagIn;
    std::string name = std::string(schemeBaseName(entry)) + std::string(schemeInputSuffix(g.readmode));
    std::string path = DIR_PATH(g, entry == 10 ? 5 : 2, name);
    std::int32_t version = 0, payload = 0;
    int ierr = 0;
    IO_OPEN(g, iu, 1, version, payload, path, ierr);
    if (ierr != 0) {
        refuseMissing(g, path, SchemeFile::Input, entry != 10, entry == 10 ? 0 : entry);
        DBG_CRASH(g, "FINDFLAG: Unable to open scheme DAT file");
    }
    IO_CHECKTYPE(g, iu, version, schemeinput::kFileType);
    g.DataVersion = 0;

    // Only the member's flags are wanted; everything before them is read into
    // scratch storage and dropped.
    auto lead = std::make_unique<SchemeInputLead>();
    float fieldcode = 0;
    lead->DataVersion = -98;
    lead->locate = -99;
    IoStream s(g, iu, true);
    schemeInputHead(s, *lead, fieldcode, true);
    if (lead->DataVersion < schemeinput::kOldestDataVersion) {
        // A file from before the data version field: read its head again without it.
        IO_REWIND(g, iu, ierr);
        schemeInputHead(s, *lead, fieldcode, false);
    }
    for (Logical1& f : lead->nflag) f = Logical1::fromByte(kNotRead);
    schemeInputLinesAndFlags(s, *lead);

    bool ended = false;
    for (const Logical1& f : lead->nflag) ended = ended || f.raw == kNotRead;
    // In the binary and formatted forms a short file gives false member flags;
    // an unformatted file that ends early leaves the flags alone.
    if (!(ended && g.readmode == 1)) {
        const bool member35 = lead->nflag(flag::PlotMeasuredOnly), member37 = lead->nflag(flag::ZoneWeatherFile),
                   member38 = lead->nflag(flag::FullYear);
        // One member simulated over 365 days and another over twelve typical days.
        if (isFullYear(g) != member38) g.nflag(flag::MemberModeMismatch) = true;
        g.nflag(flag::ZoneWeatherFile) = member37;
        g.nflag(flag::FullYear) = member38;
        if (member35) g.nflag(flag::MemberPlotsMeasured) = true;
        else g.nflag(flag::MemberPlotsComputed) = true;
    }
    IO_REWIND(g, iu, ierr);
    IO_CLOSE(g, iu, ierr);
    DBG_OUT(g, "FINDFLAG");
}

MemberRunRecord memberRunRecord(RunState& g, int n) {
    DBG_IN(g, "FINDFLAG");
    const int iu = g.iuFlagIn;
    const std::string path =
        DIR_PATH(g, 2, std::string(schemeBaseName(n)) + std::string(schemeInputSuffix(g.readmode)));
    // The unformatted form has no header; its files are the current writer's.
    std::int32_t version = g.readmode == 1 ? IO_GETWORD4(5, 0, schemeinput::kFileType, schemeinput::kRevision) : 0;
    std::int32_t payload = 0;
    int ierr = 0;
    IO_OPEN(g, iu, 1, version, payload, path, ierr);
    if (ierr != 0) {
        refuseMissing(g, path, SchemeFile::Input, true, n);
        DBG_CRASH(g, "FINDFLAG: Unable to open scheme DAT file");
    }
    IO_CHECKTYPE(g, iu, version, schemeinput::kFileType);
    // The run flags follow the whole of blocks 0 and 1, and the time-of-use
    // tariff the member bills by lies in block 17: they are read into a state
    // of their own, so nothing of the member reaches the run but what is
    // taken from it below. A file without block 17 leaves that tariff as a
    // run reading the member's file would have it: the built-in one.
    auto scratch = makeRunState(g.os);
    SchemeInputImage image = SchemeInputImage::unread();
    IoStream s(g, iu, true);
    const int revision = IO_GETMSB4(version);
    bool recorded = false, rows = false;
    schemeInputBlock(s, 0, *scratch, image);
    for (int block = 1; block <= kTimeOfUseBlock && schemeInputAdmits(block, revision, scratch->DataVersion);
         ++block) {
        if (!IO_EXPECTMORE(g, iu)) break;
        schemeInputBlock(s, block, *scratch, image);
        if (block == 2) recorded = true;
        if (block == 4) rows = true;
    }
    IO_CLOSE(g, iu, ierr);
    // A file of a layout before the run flags were kept records no end at all.
    const bool ended = !recorded || bool(scratch->nflag(flag::KernelRanOk));
    DBG_INT(g, "member", n);
    DBG_LOGICAL(g, "member's last run ended normally", Logical1(ended));
    DBG_OUT(g, "FINDFLAG");
    MemberRunRecord r;
    r.endedNormally = ended;
    r.revisedElectric = recorded && bool(scratch->nflag(flag::AdvancedElectricRates));
    r.revisedFuel = recorded && bool(scratch->nflag(flag::AdvancedFuelRates));
    if (recorded) r.climateFile = scratch->ClimateFileName;
    r.pollutionRevised = recorded && bool(scratch->nflag(flag::PollutionRevised));
    if (rows && SchemeInputImage::wasRead(image.nROWe)) r.electricityRow = INT(image.nROWe);
    if (rows && SchemeInputImage::wasRead(image.nROWf)) r.fuelRow = INT(image.nROWf);
    for (int k = 1; k <= 7; ++k) {
        r.pollution[std::size_t(k - 1)] = scratch->Pollute(k, 1);
        r.pollution[std::size_t(k + 6)] = scratch->Pollute(k, 2);
    }
    for (int m = 12; m >= 1; --m)
        if (scratch->MOMIT(m) < 0) r.firstMonthLeftOut = m;
    copyTimeOfUseRecord(*scratch, r.timeOfUse);
    return r;
}

}  // namespace znk
