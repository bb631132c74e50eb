// Scheme 2 takes scheme 1's location. At an EPW site (row 4 of -1 or below)
// that location is the weather file scheme 1's input file names, not the one
// scheme 2's own file names: a copy made while scheme 1 stood elsewhere keeps
// that place's name, or none at all.
#include <memory>
#include <optional>
#include <string>

#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "platform/FileSystem.hpp"

namespace znk {
namespace {

constexpr const char* kFormName[] = {"", "unformatted", "formatted", "binary"};

// The block of the scheme input file that holds the EPW file's name.
constexpr int kNameBlock = 2;

std::string inputPath(RunState& g, int form) {
    return DIR_PATH(g, 2, std::string(schemeBaseName(1)) + std::string(schemeInputSuffix(form)));
}

// The input file of scheme 1 the name is read from: the one of the form the
// run reads. A project converted while another scheme was current has
// scheme 1's input file only in the form it was converted from: the newest
// of the others then names scheme 1's site.
std::optional<int> formHoldingIt(RunState& g) {
    if (entryExists(IO_READPATH(g, inputPath(g, g.readmode)))) return g.readmode;
    std::optional<int> found;
    long long newest = 0;
    for (int form : {2, 3, 1}) {
        if (form == g.readmode) continue;
        const std::optional<long long> at = modifiedAt(IO_READPATH(g, inputPath(g, form)));
        if (at && (!found || *at > newest)) {
            found = form;
            newest = *at;
        }
    }
    return found;
}

// The file is opened in its own form; the run reads on in its own after.
struct ReadIn {
    ReadIn(RunState& g, int form) : g_(g), was_(g.readmode) { g.readmode = form; }
    ~ReadIn() { g_.readmode = was_; }
    ReadIn(const ReadIn&) = delete;
    ReadIn& operator=(const ReadIn&) = delete;
    RunState& g_;
    int was_;
};

}  // namespace

SchemeOneWeatherFile schemeOneWeatherFile(RunState& g) {
    DBG_IN(g, "schemeOneWeatherFile");
    const std::optional<int> form = formHoldingIt(g);
    if (!form) {
        refuseMissing(g, inputPath(g, g.readmode), SchemeFile::Input, true);
        DBG_CRASH(g, "schemeOneWeatherFile: scheme 1 has no input file");
    }
    const int iu = g.iuFlagIn;
    const std::string path = inputPath(g, *form);
    // The unformatted form has no header; its files are the current writer's.
    std::int32_t version = *form == 1 ? IO_GETWORD4(5, 0, schemeinput::kFileType, schemeinput::kRevision) : 0;
    std::int32_t payload = 0;
    int ierr = 0;
    const int readmode = g.readmode;
    ReadIn in(g, *form);
    IO_OPEN(g, iu, 1, version, payload, path, ierr);
    if (ierr != 0) {
        refuseMissing(g, path, SchemeFile::Input, true);
        DBG_CRASH(g, "schemeOneWeatherFile: unable to open " + path);
    }
    IO_CHECKTYPE(g, iu, version, schemeinput::kFileType);
    // Read into a state of its own: nothing of scheme 1 reaches the run but
    // the name.
    auto scratch = makeRunState(g.os);
    SchemeInputImage image = SchemeInputImage::unread();
    IoStream s(g, iu, true);
    const int revision = IO_GETMSB4(version);
    bool named = false;
    schemeInputBlock(s, 0, *scratch, image);
    for (int block = 1; block <= kNameBlock && schemeInputAdmits(block, revision, scratch->DataVersion); ++block) {
        if (!IO_EXPECTMORE(g, iu)) break;
        schemeInputBlock(s, block, *scratch, image);
        named = block == kNameBlock;
    }
    IO_CLOSE(g, iu, ierr);
    SchemeOneWeatherFile w;
    if (named) w.name = scratch->ClimateFileName;
    w.form = *form;
    w.file = std::string(schemeBaseName(1)) + std::string(schemeInputSuffix(*form));
    DBG_PRINT(g, "scheme 1's EPW file name, as " + w.file + " holds it: " + w.name.str());
    if (*form != readmode) {
        const std::string own = std::string(schemeBaseName(1)) + std::string(schemeInputSuffix(readmode));
        const std::string line = "ZNK: scheme 2 takes scheme 1's location, an EPW site, whose weather file scheme "
                                 "1's input file names, and the project holds no " + own + ", scheme 1's input file "
                                 "in the " + kFormName[readmode] + " form this run reads: the name is taken from " +
                                 w.file + ", scheme 1's input file in the " + kFormName[*form] + " form";
        DBG_PRINT(g, line);
        g.os.consoleLine(line);
    }
    DBG_OUT(g, "schemeOneWeatherFile");
    return w;
}

}  // namespace znk
