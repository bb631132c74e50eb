// Writes a seed corpus for the record-reader fuzz target: the files the
// kernel's own writers produce for the default project and for a scheme with
// every flag set, in each form, prefixed with the byte that sends them to
// each reader; and the patch-mode inputs that take the writer's file whole.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RecordReadersHarness.hpp"
#include "state/Names.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus directory>\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    fs::create_directories(corpus);
    const fs::path work = fs::temp_directory_path() / "znk-fuzz-seeds";
    fs::create_directories(work);

    znk::fuzz::SilentPlatform os;
    int count = 0;
    for (int variant = 0; variant < 2; ++variant) {
        for (int form = 1; form <= 3; ++form) {
            auto g = znk::makeRunState(os);
            for (int k = 1; k <= 6; ++k) g->dirs(k) = work.string();
            g->pathsep = "/";
            znk::setFileNumbers(*g);
            g->writemode = form;
            g->idnum1 = 3;
            if (variant == 1) {
                for (int k = 1; k <= 89; ++k) g->nflag(k) = true;
                g->TMYDAY = 25;
                g->TMYMON = 12;
                g->Strategy(znk::row::CombinationMarker, 3) = 1;
            }
            znk::KEEP2(*g, 1);
            znk::KEEP1(*g);
            const std::string suffix = znk::fuzz::formSuffix(form);
            for (const char* ext : {".dat", ".het"}) {
                std::ifstream in(work / ("scheme3" + suffix + ext), std::ios::binary);
                std::string bytes((std::istreambuf_iterator<char>(in)), {});
                for (int reader = 0; reader < int(znk::fuzz::Reader::Count); ++reader) {
                    bool wantsResults = reader == int(znk::fuzz::Reader::Results);
                    if (wantsResults != (std::string(ext) == ".het") && reader != int(znk::fuzz::Reader::Combination)) {
                        continue;
                    }
                    // Read leniently, and as a run that refuses damaged files (+24).
                    for (int refusing : {0, 24}) {
                        std::string seed(1, char(reader * 3 + form - 1 + refusing));
                        std::ofstream out(corpus / ("seed-" + std::to_string(++count)), std::ios::binary);
                        out << seed << bytes;
                    }
                }
            }
        }
    }
    // Patch mode: the writer's own file as it stands, and cut to half.
    for (int reader = 0; reader < int(znk::fuzz::Reader::Count); ++reader) {
        for (int form = 1; form <= 3; ++form) {
            for (int refusing : {0, 24}) {
                const char selector = char(0x80 | (reader * 3 + form - 1 + refusing));
                for (const std::string& rest : {std::string(), std::string(1, char(128))}) {
                    std::ofstream out(corpus / ("seed-" + std::to_string(++count)), std::ios::binary);
                    out << selector << rest;
                }
            }
        }
    }
    fs::remove_all(work);
    std::printf("%d seeds in %s\n", count, corpus.c_str());
    return 0;
}
