#pragma once
// A default project in the temporary scheme directory, ways to change it as
// the front end would, and one run of the kernel on it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {

class ProjectFixture : public KernelFixture {
protected:
    void SetUp() override {
        auto s = freshState();
        ASSERT_EQ(ZNKMAIN(*s, args({"-gd"})), 0);
    }
    std::vector<std::string> args(std::vector<std::string> options = {}) {
        std::vector<std::string> a{dir.str(), dir.str(), dir.str()};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
    // Reads the project, lets the test change it, writes it back. A scheme
    // made current here gets its own input and results files.
    void edit(const std::function<void(RunState&)>& change) {
        auto s = freshState();
        AADISK(*s, -1);
        AADISK(*s, -5);
        change(*s);
        if (s->idnum1 >= 2 && s->idnum1 <= 9) {
            KEEP1(*s);
            KEEP2(*s, 1);
        }
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
    // Within an edit: scheme `to` becomes a copy of scheme 1's design under
    // its own name, and the current scheme.
    static void copySchemeOne(RunState& s, int to, const char* name) {
        for (int r = 1; r <= 310; ++r) s.Strategy(r, to) = s.Strategy(r, 1);
        s.SchemeName(to) = name;
        s.idnum1 = to;
    }
    // What the next run would read of master directory, summary and strategy file.
    std::unique_ptr<RunState> readBack() {
        auto s = freshState();
        AADISK(*s, -1);
        AADISK(*s, -5);
        return s;
    }
    // The whole project read with scheme `scheme` current, as the next run
    // would read it.
    std::unique_ptr<RunState> readScheme(int scheme) {
        auto s = readBack();
        s->idnum1 = scheme;
        FIND2(*s);
        FIND1(*s);
        if (isSmallBuilding(*s)) FINDSCHED(*s);
        s->idnum1 = scheme;
        return s;
    }
    // A new project of the edition in place of whatever the directory held,
    // beside the shipped zip table and the zone's shipped weather.
    void newZoneProject(bool small, int zone) {
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(ZNKMAIN(*freshState(), args({small ? "-gds" : "-gd"})), 0);
        const fs::path shipped = shippedWeather();
        for (const std::string& name : {std::string("zipcodes.sce"), "zone" + std::to_string(zone) + ".txh"})
            fs::copy_file(shipped / name, dir / name);
    }
    // The last value the trace of scheme digit holds under the label, as text
    // (empty when the label is not there).
    std::string lastTraced(int digit, const std::string& label) {
        const std::string t = test::readFile(dir / ("zntrace" + std::to_string(digit) + ".txt"));
        const std::size_t at = t.rfind(" = " + label);
        if (at == std::string::npos) return "";
        const std::size_t from = t.rfind(" < ", at);
        if (from == std::string::npos) return "";
        std::string v = t.substr(from + 3, at - from - 3);
        v.erase(0, v.find_first_not_of(' '));
        v.erase(v.find_last_not_of(' ') + 1);
        return v;
    }
    // The test project has no weather: a run that calculates ends in the
    // error end, with its own exit status.
    std::unique_ptr<RunState> runOnce(std::vector<std::string> options = {}, int status = kExitErrorEnd) {
        auto r = freshState();
        EXPECT_EQ(ZNKMAIN(*r, args(options)), status);
        return r;
    }
};

}  // namespace znk::test
