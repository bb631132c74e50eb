#pragma once
// One input through the readers of the project files (scheme input and
// results, summary, master directory), as the fuzz target and the replay test
// run it. The first byte picks the reader and
// the file form (low seven bits) and how the rest of the input makes the file:
//   - top bit clear: the rest is the file the reader opens;
//   - top bit set: the rest is a list of patches on a whole file that the
//     kernel's own writer made, each 8 bytes (a 4-byte offset, taken modulo
//     the file size, and 4 bytes to put there), and an optional last byte t
//     that cuts the file to t/256 of its length. Small inputs thus reach
//     every value of a long file.
// Within the low seven bits x, the reader is (x / 3) % 8 (the scheme files,
// the summary, the master directory) and (x / 24) % 2 chooses a run that
// refuses damaged files as the kernel program does.
// A fatal stop (a file that is not a project file at all) is an accepted
// outcome, and so is a refusal (ProjectDamaged) in a refusing run, and in any
// run the refusal of a file that holds what its form cannot keep, such as a
// revised tariff in the unformatted form (ProjectRefused), which the readers
// make however they read; anything else that escapes, and every sanitizer
// report, is a fault.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "io/DBG_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "platform/Platform.hpp"
#include "state/Names.hpp"
#include "state/RunState.hpp"

namespace znk::fuzz {

class SilentPlatform final : public Platform {
public:
    void consoleLine(const std::string&) override {}
    void errorLine(const std::string&) override {}
    LocalTime localTime() override { return {2018, 12, 3, 9, 5, 0}; }
    void sleepMs(int) override {}
    void detachConsole() override {}
    bool inputIsTerminal() override { return false; }
    void waitForEnter(const std::string&) override {}
    int runAndWait(const std::vector<std::string>&, ChildInput = ChildInput::Inherit) override { return -1; }
    bool startDetached(const std::vector<std::string>&) override { return false; }
    std::string moduleDirectory() override { return {}; }
    void messageBox(const std::string&, const std::string&) override {}
};

enum class Reader {
    SchemeInput,
    DefaultSet,
    MemberFlags,
    Results,
    Combination,
    SmallBuilding,
    Summary,
    Directory,
    Count
};

inline const char* formSuffix(int form) { return form == 1 ? "" : form == 2 ? "f" : "b"; }

inline void put(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Files a reader opens, by name without the form suffix and extension.
inline std::vector<std::string> filesFor(Reader r) {
    switch (r) {
    case Reader::SchemeInput:
    case Reader::SmallBuilding: return {"scheme3.dat"};
    case Reader::DefaultSet: return {"schem01.dat"};
    case Reader::MemberFlags: return {"scheme3.dat"};
    case Reader::Results: return {"scheme3.het"};
    case Reader::Combination: return {"scheme1.dat", "scheme2.dat", "scheme1.het", "scheme2.het"};
    case Reader::Summary: return {"summary.dat"};
    case Reader::Directory: return {"master.dir"};
    default: return {};
    }
}

inline std::unique_ptr<RunState> stateIn(Platform& os, const std::filesystem::path& dir) {
    auto g = makeRunState(os);
    for (int k = 1; k <= 6; ++k) g->dirs(k) = dir.string();
    g->pathsep = "/";
    setFileNumbers(*g);
    return g;
}

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A whole file of the form as the kernel writes it, made once per directory:
// scheme 9 with a start day late in December, era 4 and negative window types,
// so that the patches land on values the readers convert.
inline std::string writtenFile(const std::filesystem::path& dir, int form, bool results) {
    const std::string ext = results ? ".het" : ".dat";
    const std::filesystem::path kept = dir / ("base-" + std::to_string(form) + ext);
    if (!std::filesystem::exists(kept)) {
        SilentPlatform os;
        auto g = stateIn(os, dir);
        g->writemode = form;
        g->idnum1 = 9;
        g->TMYDAY = 25;
        g->TMYMON = 12;
        g->Era = 4;
        g->Wtype = -2;
        g->Dtype = -8;
        g->nflag(flag::SmallBuildingEdition) = true;
        g->nflag(flag::EarlierFrontEnd) = true;
        g->COPHT = 2.5f;
        results ? KEEP1(*g) : KEEP2(*g, 1);
        std::filesystem::rename(dir / ("scheme9" + std::string(formSuffix(form)) + ext), kept);
    }
    return slurp(kept);
}

// The summary (form 1-3) or the master directory (form 0) as the kernel writes them.
inline std::string writtenShared(const std::filesystem::path& dir, int form) {
    const std::filesystem::path kept = dir / ("base-shared-" + std::to_string(form));
    if (!std::filesystem::exists(kept)) {
        SilentPlatform os;
        auto g = stateIn(os, dir);
        g->writemode = form == 0 ? 3 : form;
        g->idnum1 = 3;
        g->SchemeName(2) = "SECOND";
        g->ncombo(1) = 12;
        AADISK(*g, 1);
        const std::string name = form == 0 ? "master.dir" : std::string("summary") + formSuffix(form) + ".dat";
        std::filesystem::rename(dir / name, kept);
        std::error_code ec;
        for (const char* other : {"master.dir", "summary.dat", "summaryf.dat", "summaryb.dat"})
            std::filesystem::remove(dir / other, ec);
    }
    return slurp(kept);
}

inline std::string patched(std::string file, const std::uint8_t* patches, std::size_t size) {
    if (file.empty()) return file;
    std::size_t k = 0;
    for (; k + 8 <= size; k += 8) {
        std::uint32_t offset = std::uint32_t(patches[k]) | std::uint32_t(patches[k + 1]) << 8 |
                               std::uint32_t(patches[k + 2]) << 16 | std::uint32_t(patches[k + 3]) << 24;
        std::size_t at = offset % file.size();
        for (std::size_t b = 0; b < 4 && at + b < file.size(); ++b) file[at + b] = char(patches[k + 4 + b]);
    }
    if (k < size && patches[size - 1] != 0) file.resize(file.size() * patches[size - 1] / 256);
    return file;
}

inline void runRecordReaders(const std::uint8_t* data, std::size_t size, const std::filesystem::path& dir) {
    if (size < 1) return;
    const bool patchMode = (data[0] & 0x80) != 0;
    const int form = 1 + (data[0] & 0x7F) % 3;
    const auto reader = Reader(((data[0] & 0x7F) / 3) % int(Reader::Count));
    // As a run of the kernel program reads: a file it cannot take whole is
    // refused (ProjectDamaged) instead of being read value by value.
    const bool refusing = ((data[0] & 0x7F) / 24) % 2 == 1;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::filesystem::path> written;
    for (const std::string& name : filesFor(reader)) {
        std::size_t dot = name.find('.');
        const bool directory = reader == Reader::Directory;
        written.push_back(dir / (directory ? name : name.substr(0, dot) + formSuffix(form) + name.substr(dot)));
        if (patchMode) {
            const std::string base = reader == Reader::Summary ? writtenShared(dir, form)
                                     : directory               ? writtenShared(dir, 0)
                                                               : writtenFile(dir, form, name.substr(dot) == ".het");
            put(written.back(), patched(base, data + 1, size - 1));
        } else {
            put(written.back(), rest);
        }
    }

    SilentPlatform os;
    auto g = stateIn(os, dir);
    g->readmode = form;
    g->io.refuseDamaged = refusing;
    g->idnum1 = 3;
    g->Strategy(row::CombinationMarker, 3) = 1;
    g->Strategy(row::FloorCode, 3) = 6;
    try {
        switch (reader) {
        case Reader::SchemeInput: FIND2(*g); break;
        case Reader::SmallBuilding:
            g->idnum1 = 2;
            g->nflag(flag::SmallBuildingEdition) = true;
            FIND2(*g);
            break;
        case Reader::DefaultSet:
            g->idnum1 = -1;
            FIND2(*g);
            break;
        case Reader::MemberFlags: {
            int n = 3;
            FINDFLAG(*g, n);
            break;
        }
        case Reader::Results: FIND1(*g); break;
        case Reader::Combination:
            g->idnum1 = 4;
            g->Strategy(row::CombinationMarker, 4) = 2;
            g->ncombo(4) = 21;
            g->Sumary(sum::FloorArea, 1) = 1000;
            g->Sumary(sum::FloorArea, 2) = 3000;
            g->Sumary(sum::FloorArea, 13) = 4000;
            FIND1(*g);
            break;
        case Reader::Summary: AADISK(*g, -1); break;
        case Reader::Directory: AADISK(*g, 0); break;
        default: break;
        }
    } catch (const KernelCrash&) {
    } catch (const ProjectRefused&) {
    } catch (const ProjectDamaged&) {
        // Only a run that refuses damaged files may end here.
        if (!refusing) throw;
    }

    std::error_code ec;
    for (const auto& p : written) std::filesystem::remove(p, ec);
    std::filesystem::remove(dir / "master.dir", ec);  // made empty by a summary read
    // Trace files would grow with every input that switches the trace on.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().filename().string().rfind("zntrace", 0) == 0) std::filesystem::remove(e.path(), ec);
    }
}

}  // namespace znk::fuzz
