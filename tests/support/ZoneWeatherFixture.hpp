#pragma once
// A project run in-process on the climate-zone weather where the shared data
// keeps it, with a way to take the project's files and put them back, so one
// test can try many inputs on the same project.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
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
    Files snapshot() const { return test::snapshotFolder(dir.path()); }
    void restore(const Files& f) { test::restoreFolder(dir.path(), f); }
    // A new default project of the edition on the zone's weather, with
    // `scheme` a copy of scheme 1's design record made current: scheme 1 runs
    // the year, any other twelve typical days. `more` changes it before it is
    // written. Returns the project's files.
    Files newProject(bool smallBuilding, int scheme, const std::function<void(RunState&)>& more = {}) {
        restore({});
        {
            auto s = freshState();
            EXPECT_EQ(ZNKMAIN(*s, args({smallBuilding ? "-gds" : "-gd"})), 0);
        }
        auto s = freshState();
        AADISK(*s, -1);
        AADISK(*s, -5);
        const bool fullYear = scheme == 1;
        s->nflag(flag::SmallBuildingEdition) = smallBuilding;
        s->Strategy(row::Location, 1) = -1;  // a site with its own weather file
        for (int r = 1; r <= 310; ++r) s->Strategy(r, scheme) = s->Strategy(r, 1);
        s->idnum1 = scheme;
        s->nflag(flag::ZoneWeatherFile) = false;
        s->nflag(flag::FullYear) = fullYear;
        s->TMYMON = fullYear ? 0 : 1;
        s->TMYDAY = fullYear ? 0 : 1;
        s->ClimateFileName = kWeather;
        if (more) more(*s);
        if (scheme != 1) {
            // The default project has results and schedules of scheme 1 only.
            KEEP1(*s);
            KEEPSCHED(*s);
        }
        KEEP2(*s, 1);
        AADISK(*s, 1);
        AADISK(*s, 6);
        return snapshot();
    }
};

}  // namespace znk::test
