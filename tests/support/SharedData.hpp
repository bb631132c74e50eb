#pragma once
// The real public data the tests read (the EPW weather files and the zip
// table) lies beside the checkout, at ZNK_SHARED_DATA. It is required, not
// optional: a test that needs a file of it asserts that it has it, so that a
// missing file fails the test at once with one message naming the file,
// instead of the test reading nothing and then failing, crashing or even
// passing on what it computed from nothing:
//   std::string text;
//   ASSERT_TRUE(test::loadSharedData("weather/CZ06LAX.epw", text));
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace znk::test {

// The weather directory the checkout ships (data/weather), made from the
// shared data by the project's scripts: the zip table and the zone weather
// files a project's runs read.
inline std::filesystem::path shippedWeather() {
    return std::filesystem::path(ZNK_FIXTURES) / ".." / ".." / "data" / "weather";
}

// Path of a file or folder under the shared data, e.g. "weather/CZ06LAX.epw".
inline std::filesystem::path sharedDataPath(const std::string& relative) {
    return std::filesystem::path(ZNK_SHARED_DATA) / relative;
}

// `path` becomes the shared data file or folder `relative`; fails unless it is there.
[[nodiscard]] inline ::testing::AssertionResult sharedDataFile(const std::string& relative,
                                                               std::filesystem::path& path) {
    path = sharedDataPath(relative);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing shared data file " << path.string()
                                         << " (the tests need the shared data beside the checkout)";
}

// `contents` becomes the whole shared data file `relative`; fails unless it is
// there and holds something.
[[nodiscard]] inline ::testing::AssertionResult loadSharedData(const std::string& relative, std::string& contents) {
    contents.clear();
    std::filesystem::path path;
    if (auto there = sharedDataFile(relative, path); !there) return there;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return ::testing::AssertionFailure() << "cannot open shared data file " << path.string();
    std::ostringstream all;
    all << in.rdbuf();
    contents = all.str();
    if (contents.empty()) return ::testing::AssertionFailure() << "empty shared data file " << path.string();
    return ::testing::AssertionSuccess();
}

}  // namespace znk::test
