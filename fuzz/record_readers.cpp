// Fuzz target: the readers of the scheme input and results files on
// arbitrary bytes. See RecordReadersHarness.hpp for the input's shape and
// run.sh for how to build and run it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RecordReadersHarness.hpp"

namespace {

std::filesystem::path workDir() {
    auto dir = std::filesystem::temp_directory_path() / ("znk-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    znk::fuzz::runRecordReaders(data, size, workDir());
    return 0;
}
