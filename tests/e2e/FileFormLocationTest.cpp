// One project in each of the three forms of the project files: run and run
// again in its form, it runs at its own location, on its own zone's weather
// and rates, and gives the same results whatever the form.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = test::shippedWeather();

struct Form {
    const char* name;
    int mode;
    const char* read;
    const char* write;
};

// What a run of scheme 3 left: the weather file it opened, its results rows
// as computed (the summary of the unformatted form keeps fewer rows, the
// formatted one seven digits), and the electric rate code of its record.
struct Outcome {
    std::string weather;
    std::vector<float> rows;
    float rateCode = 0;
};

class FileFormLocation : public test::ProjectFixture {
protected:
    // A new project in the form: the default house, and scheme 3 a copy of it
    // at Livermore (zone 12) with a furnace and an air conditioner, for twelve
    // days of January, its rates to follow the location. The default house's
    // values are those its decoded design gives, which the formatted form
    // keeps to seven digits: the project is written in that form and copied
    // into the form under test, so that every form holds the same project.
    void newProject(const Form& f) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        // The default project's zone as well as the project's own, so that a
        // run on the wrong one shows in the file it opens, not as a failure.
        for (const char* shipped : {"zipcodes.sce", "zone6.txh", "zone9.txh", "zone12.txh"})
            fs::copy_file(kShipped / shipped, dir / shipped);
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-wf", "-gd"})), 0);
        g->writemode = f.mode;
        edit([&](RunState& s) {
            s.idnum1 = 1;
            FIND2(s);
            copySchemeOne(s, 3, "LIVERMORE");
            s.Strategy(1, 3) = 0;
            s.Strategy(2, 3) = 50;
            s.Strategy(4, 3) = 94551;
            s.Strategy(18, 3) = 2;
            s.Strategy(20, 3) = 2;
            s.zipcode = 94551;
            s.nflag(37) = true;
            s.nflag(38) = false;
            s.TMYMON = 1;
            s.TMYDAY = 10;
        });
        g->readmode = f.mode;
    }

    Outcome run(const Form& f) {
        auto r = freshState();
        EXPECT_EQ(ZNKMAIN(*r, args({f.read, f.write, "-t"})), 0);
        Outcome o;
        const std::string trace = test::readFile(dir / "zntrace3.txt");
        const std::string label = "FINDTMY weather file ";
        const std::size_t at = trace.rfind(label);
        if (at != std::string::npos) {
            o.weather = trace.substr(at + label.size(), trace.find('\n', at) - at - label.size());
            o.weather.erase(o.weather.find_last_not_of(" \r") + 1);
        }
        for (int row = 18; row <= 80; ++row) o.rows.push_back(r->Sumary(row, 3));
        o.rateCode = r->Strategy(1, 3);
        return o;
    }
};

void expectSame(const Outcome& a, const Outcome& b) {
    EXPECT_EQ(a.weather, b.weather);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        EXPECT_EQ(std::memcmp(&a.rows[i], &b.rows[i], sizeof(float)), 0)
            << "row " << i + 18 << ": " << a.rows[i] << " and " << b.rows[i];
}

TEST_F(FileFormLocation, TheSameProjectGivesTheSameResultsInEveryForm) {
    const Form forms[] = {{"binary", 3, "-rb", "-wb"}, {"formatted", 2, "-rf", "-wf"}, {"unformatted", 1, "-ru", "-wu"}};
    // In each form two runs: the first looks the new location up and sets the
    // electric rate code that goes with it; the second, with a rate code now,
    // takes the location the project keeps.
    std::vector<std::vector<Outcome>> runs;
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        newProject(f);
        runs.push_back({run(f), run(f)});
        EXPECT_GE(runs.back()[0].rateCode, 1.0f);
        for (const Outcome& o : runs.back()) EXPECT_EQ(o.weather, "zone12.txh");
    }
    ASSERT_NE(runs[0][0].rows[0], 0.0f) << "the days need heating";
    for (std::size_t k = 1; k < runs.size(); ++k) {
        SCOPED_TRACE(forms[k].name);
        for (std::size_t n = 0; n < runs[k].size(); ++n) {
            SCOPED_TRACE("run " + std::to_string(n + 1));
            expectSame(runs[k][n], runs[0][n]);
        }
    }
}

}  // namespace
}  // namespace znk
