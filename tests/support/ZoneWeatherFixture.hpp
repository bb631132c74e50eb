#pragma once
// A project run in-process on the climate-zone weather where the shared data
// keeps it, with a way to take the project's files and put them back, so one
// test can try many inputs on the same project.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/KernelFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"

namespace znk::test {

class ZoneWeatherFixture : public KernelFixture {
protected:
    using Files = std::map<std::string, std::string>;
    static constexpr const char* kWeather = "CZ12.epw";

    void SetUp() override {
        std::filesystem::path weather;
        ASSERT_TRUE(sharedDataFile(std::string("weather/zones/") + kWeather, weather));
    }
    std::vector<std::string> args(std::vector<std::string> more = {}) {
        std::vector<std::string> a{dir.str(), dir.str(),
                                   (std::filesystem::path(ZNK_SHARED_DATA) / "weather" / "zones").string()};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }
    Files snapshot() const {
        Files f;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.is_regular_file()) f[e.path().filename().string()] = readFile(e.path());
        return f;
    }
    void restore(const Files& f) {
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
        for (const auto& [name, bytes] : f) writeFile(dir / name, bytes);
    }
};

}  // namespace znk::test
