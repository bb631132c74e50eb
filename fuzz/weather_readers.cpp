// Fuzz target: the weather file set-up, the hourly weather reader and the field
// parser on arbitrary bytes. See WeatherReadersHarness.hpp for the input's
// shape and run-weather.sh for how to build and run it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "WeatherReadersHarness.hpp"

namespace {

std::filesystem::path workDir() {
    auto dir = std::filesystem::temp_directory_path() / ("znk-wfuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    znk::fuzz::runWeatherReaders(data, size, workDir());
    return 0;
}
