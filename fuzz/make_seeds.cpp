// Writes a seed corpus for the record-reader fuzz target: the files the
// kernel's own writers produce for the default project and for a scheme with
// every flag set, in each form, prefixed with the byte that sends them to
// each reader; and the patch-mode inputs that take the writer's file whole.
//
// Each form is given only what it keeps, as a run would write it: the
// unformatted form keeps no revised tariff (flags 82 and 83; a small
// building's revised electric tariff only in a time-of-use zone, which the
// scheme's zone 10 is not), and its writer refuses a scheme holding one, so
// there the scheme has every flag but those two. Its other refusals (a gas
// rate code of 0, or a row 4 naming no place, that the form would price
// otherwise) do not meet these schemes, which hold the built-in gas tariff or
// an electric rate code of 0, and the built-in zones.
// A seed that cannot be made is named on standard error with the reason and
// the others are still written; the status is then 1 (2 for a wrong call).
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "RecordReadersHarness.hpp"
#include "state/Names.hpp"

namespace fs = std::filesystem;

namespace {

const char* formName(int form) { return form == 1 ? "unformatted" : form == 2 ? "formatted" : "binary"; }

// What a form keeps of the run flags of the scheme with every flag set.
bool formKeeps(int form, int k) {
    return form != 1 || (k != znk::flag::AdvancedElectricRates && k != znk::flag::AdvancedFuelRates);
}

class Corpus {
public:
    explicit Corpus(fs::path dir) : dir_(std::move(dir)) {}

    void add(const std::string& bytes) {
        const fs::path p = dir_ / ("seed-" + std::to_string(++count_));
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (out) ++written_;
        else fail(p.filename().string(), "could not be written to " + dir_.string());
    }
    void fail(const std::string& which, const std::string& why) {
        std::fprintf(stderr, "make_seeds: %s: %s\n", which.c_str(), why.c_str());
        ++failed_;
    }
    int written() const { return written_; }
    int failed() const { return failed_; }

private:
    fs::path dir_;
    int count_ = 0;
    int written_ = 0;
    int failed_ = 0;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The scheme input and results files of scheme 3 as the writers leave them in
// a form; throws what the writers throw.
std::pair<std::string, std::string> writtenScheme(znk::Platform& os, const fs::path& work, int form, bool everyFlag) {
    auto g = znk::makeRunState(os);
    for (int k = 1; k <= 6; ++k) g->dirs(k) = work.string();
    g->pathsep = "/";
    znk::setFileNumbers(*g);
    g->writemode = form;
    g->idnum1 = 3;
    if (everyFlag) {
        for (int k = 1; k <= 89; ++k) g->nflag(k) = formKeeps(form, k);
        g->TMYDAY = 25;
        g->TMYMON = 12;
        g->Strategy(znk::row::CombinationMarker, 3) = 1;
    }
    znk::KEEP2(*g, 1);
    znk::KEEP1(*g);
    const std::string suffix = znk::fuzz::formSuffix(form);
    std::pair<std::string, std::string> files;
    for (const char* ext : {".dat", ".het"}) {
        const fs::path p = work / ("scheme3" + suffix + ext);
        if (!fs::exists(p)) throw std::runtime_error("the writers left no " + p.filename().string());
        (std::string(ext) == ".dat" ? files.first : files.second) = slurp(p);
        fs::remove(p);
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus directory>\n");
        return 2;
    }
    const fs::path corpusDir = argv[1];
    const fs::path work = fs::temp_directory_path() / "znk-fuzz-seeds";
    try {
        fs::create_directories(corpusDir);
        fs::create_directories(work);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_seeds: no seed made: %s\n", e.what());
        return 1;
    }
    Corpus corpus(corpusDir);

    znk::fuzz::SilentPlatform os;
    for (bool everyFlag : {false, true}) {
        for (int form = 1; form <= 3; ++form) {
            std::pair<std::string, std::string> files;
            try {
                files = writtenScheme(os, work, form, everyFlag);
            } catch (const std::exception& e) {
                corpus.fail(std::string("the seeds of ") + (everyFlag ? "the scheme with every flag set" : "the default scheme") +
                                " in the " + formName(form) + " form (scheme3" + znk::fuzz::formSuffix(form) +
                                ".dat and .het)",
                            std::string("not made: ") + e.what());
                continue;
            }
            for (const char* ext : {".dat", ".het"}) {
                const bool results = std::string(ext) == ".het";
                const std::string& bytes = results ? files.second : files.first;
                for (int reader = 0; reader < int(znk::fuzz::Reader::Count); ++reader) {
                    if (results != (reader == int(znk::fuzz::Reader::Results)) &&
                        reader != int(znk::fuzz::Reader::Combination)) {
                        continue;
                    }
                    // Read leniently, and as a run that refuses damaged files (+24).
                    for (int refusing : {0, 24}) corpus.add(std::string(1, char(reader * 3 + form - 1 + refusing)) + bytes);
                }
            }
        }
    }
    // Patch mode: the writer's own file as it stands, and cut to half.
    for (int reader = 0; reader < int(znk::fuzz::Reader::Count); ++reader) {
        for (int form = 1; form <= 3; ++form) {
            for (int refusing : {0, 24}) {
                const char selector = char(0x80 | (reader * 3 + form - 1 + refusing));
                for (const std::string& rest : {std::string(), std::string(1, char(128))}) corpus.add(selector + rest);
            }
        }
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    std::printf("%d seeds in %s\n", corpus.written(), corpusDir.c_str());
    return corpus.failed() == 0 ? 0 : 1;
}
