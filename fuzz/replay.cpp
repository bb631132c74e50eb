// Runs inputs of the record-reader fuzz target once each without libFuzzer,
// through the target's own entry point, so that a corpus can be checked with
// any compiler (the test suite's build does so with the seed maker's corpus):
//   record_readers_replay <file or folder>...
// A folder stands for every file in it. An input that lets an exception out
// of the target is named on standard error with what escaped; the status is
// then 1, and 2 when an input cannot be read or none is given.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int k = 1; k < argc; ++k) {
        const fs::path given = argv[k];
        std::error_code ec;
        if (fs::is_directory(given, ec)) {
            std::vector<fs::path> inFolder;
            for (const auto& e : fs::directory_iterator(given, ec)) inFolder.push_back(e.path());
            std::sort(inFolder.begin(), inFolder.end());
            inputs.insert(inputs.end(), inFolder.begin(), inFolder.end());
        } else {
            inputs.push_back(given);
        }
        if (ec) {
            std::fprintf(stderr, "record_readers_replay: %s: %s\n", given.c_str(), ec.message().c_str());
            return 2;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: record_readers_replay <file or folder>... (a folder stands for its files)\n");
        return 2;
    }
    int escaped = 0;
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "record_readers_replay: %s cannot be read\n", p.c_str());
            return 2;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        try {
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "record_readers_replay: %s: escaped: %s\n", p.c_str(), e.what());
            ++escaped;
        } catch (...) {
            std::fprintf(stderr, "record_readers_replay: %s: an object that is no std::exception escaped\n", p.c_str());
            ++escaped;
        }
    }
    std::printf("%zu inputs replayed, %d let an exception escape\n", inputs.size(), escaped);
    return escaped == 0 ? 0 : 1;
}
