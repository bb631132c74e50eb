// Results that must move the right way: the same project run twice with one
// input changed, on the kernel's own zone weather. Where no absolute figure
// is known the relation between the two runs is the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Change = std::function<void(RunState&)>;

class Relations : public test::ProjectFixture {
protected:
    static constexpr float kZip = 94551;  // Livermore, climate zone 12

    void SetUp() override {
        ProjectFixture::SetUp();
        for (const char* shipped : {"zone12.txh", "zipcodes.sce"})
            fs::copy_file(test::shippedWeather() / shipped, dir / shipped);
        // Scheme 1: the code-minimum house the kernel generates for a new
        // 1800 sq ft home in zone 12; the schemes under test are copies of it.
        edit([&](RunState& s) {
            s.idnum1 = 1;
            for (int r = 1; r <= 310; ++r) s.Strategy(r, 1) = 0;
            s.Strategy(2, 1) = 243;
            s.Strategy(4, 1) = kZip;
            s.Strategy(6, 1) = 1;
            s.Strategy(7, 1) = 1;
            s.Strategy(8, 1) = 1800;
            s.Strategy(36, 1) = 1;
            s.zipcode = kZip;
            s.nflag(37) = true;
            s.nflag(38) = false;
            s.TMYMON = 1;
            s.TMYDAY = 1;
            s.AreaT = 1800;
            s.floors = 1;
            KEEP2(s, 1);
        });
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-t"})), 0);
    }

    // Makes the scheme current as a copy of scheme 1, changed as asked, for
    // twelve days from the 10th of the month.
    void prepare(int scheme, const Change& more = {}, int month = 1) {
        auto s = freshState();
        s->readmode = s->writemode = fileForm;
        AADISK(*s, -1);
        AADISK(*s, -5);
        s->idnum1 = 1;
        FIND2(*s);
        for (int r = 1; r <= 310; ++r) s->Strategy(r, scheme) = s->Strategy(r, 1);
        s->Strategy(2, scheme) = 50;
        s->Strategy(4, scheme) = kZip;
        s->zipcode = kZip;
        s->ceczone = 12;
        s->SchemeName(scheme) = "SCHEME " + std::to_string(scheme);
        s->idnum1 = scheme;
        s->nflag(38) = false;
        s->TMYMON = month;
        s->TMYDAY = 10;
        if (more) more(*s);
        KEEP1(*s);
        KEEP2(*s, 1);
        AADISK(*s, 1);
        AADISK(*s, 6);
    }

    // The leakage the scheme input file holds.
    float storedSla(int scheme) {
        auto s = freshState();
        s->idnum1 = scheme;
        FIND2(*s);
        return s->SLA;
    }

    std::unique_ptr<RunState> run(std::vector<std::string> options = {}) {
        EXPECT_EQ(ZNKMAIN(*freshState(), args(options)), 0);
        return readBack();
    }

    int fileForm = 3;  // of the files prepare reads and writes
};

// Results rows a run writes for a scheme: the energy, cost and emission rows.
std::vector<float> resultRows(const RunState& s, int scheme) {
    std::vector<float> v;
    for (int r = 18; r <= 80; ++r) v.push_back(s.Sumary(r, scheme));
    return v;
}

void expectSameRows(const std::vector<float>& a, const std::vector<float>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "row " << i + 18;
}

// Two ways of saying the same thing: a fixed code over the user's own value
// and the live code whose table value it is; two codes that both mean "no
// radiant barrier", or both "a barrier".
TEST_F(Relations, InputsOfOneMeaningGiveOneResult) {
    struct Case {
        const char* what;
        Change one, other;
        int row;  // a design-record row the first run must leave as it was
        float stays;
        int month;  // of the twelve days: January for heating, July for the attic
    };
    const Case cases[] = {
        {"fixed leakage code over SLA 2 and live code 7",
         [](RunState& s) {
             s.Strategy(24, 3) = -2;
             s.SLA = 2.0f;
         },
         [](RunState& s) { s.Strategy(24, 3) = 7; }, 24, -2, 1},
        {"fixed leakage code -1 over SLA 0.3 and live code 9",
         [](RunState& s) {
             s.Strategy(24, 3) = -1;
             s.SLA = 0.3f;
         },
         [](RunState& s) { s.Strategy(24, 3) = 9; }, 24, -1, 1},
        {"fixed leakage code over SLA 3.3, off the table, and the same SLA under code 5",
         [](RunState& s) {
             s.Strategy(24, 3) = -2;
             s.SLA = 3.3f;
         },
         [](RunState& s) {
             s.Strategy(24, 3) = 5;
             s.SLA = 3.3f;
         },
         24, -2, 1},
        {"fixed heating code over a 90 % furnace and live code 4",
         [](RunState& s) {
             s.Strategy(18, 3) = -2;
             s.COPHT = 0.9f;
         },
         [](RunState& s) { s.Strategy(18, 3) = 4; }, 0, 0, 1},
        {"radiant barrier removed (4) and none required (5)", [](RunState& s) { s.Strategy(35, 3) = 4; },
         [](RunState& s) { s.Strategy(35, 3) = 5; }, 35, 4, 7},
        {"radiant barrier present (3) and added (6)", [](RunState& s) { s.Strategy(35, 3) = 3; },
         [](RunState& s) { s.Strategy(35, 3) = 6; }, 35, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(3, c.one, c.month);
        const float sla = storedSla(3);
        auto one = run();
        if (c.row != 0) {
            EXPECT_EQ(one->Strategy(c.row, 3), c.stays) << "row " << c.row;
        }
        // The user's leakage is still the scheme's after the run.
        if (c.row == 24) {
            EXPECT_EQ(storedSla(3), sla);
        }
        ASSERT_NE(one->Sumary(c.month == 1 ? 18 : 24, 3), 0.0f) << "the days need heating or cooling";
        prepare(3, c.other, c.month);
        auto other = run();
        expectSameRows(resultRows(*one, 3), resultRows(*other, 3));
    }
}

// A better envelope or better equipment never costs energy: each case
// changes one input for the better and names the rows that may only fall,
// and those that must stay as they were.
TEST_F(Relations, BetterNeverRaisesEnergy) {
    struct Case {
        const char* what;
        Change worse, better;
        std::vector<int> fall, same;
        int month;
    };
    const Case cases[] = {
        {"twice the code insulation",
         [](RunState& s) { s.Strategy(30, 3) = 5; },
         [](RunState& s) { s.Strategy(30, 3) = 7; },
         {21, 66},
         {},
         1},
        {"tighter house",
         [](RunState& s) { s.Strategy(24, 3) = 2; },
         [](RunState& s) { s.Strategy(24, 3) = 7; },
         {21, 66},
         {},
         1},
        // Heating by fuel: the load stays, its fuel falls.
        {"90 % furnace for a 72 % one",
         [](RunState& s) { s.Strategy(18, 3) = 2; },
         [](RunState& s) { s.Strategy(18, 3) = 4; },
         {21, 66},
         {18, 19, 24},
         1},
        {"SEER 15 air conditioner for SEER 8.9",
         [](RunState& s) { s.Strategy(20, 3) = 2; },
         [](RunState& s) { s.Strategy(20, 3) = 4; },
         {24, 25},
         {18, 19, 21},
         7},
        {"radiant barrier added",
         [](RunState& s) { s.Strategy(35, 3) = 5; },
         [](RunState& s) { s.Strategy(35, 3) = 6; },
         {19, 24},
         {},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(3, c.worse, c.month);
        auto worse = run();
        prepare(3, c.better, c.month);
        auto better = run();
        bool anyFell = false;
        for (int r : c.fall) {
            EXPECT_LE(better->Sumary(r, 3), worse->Sumary(r, 3)) << "row " << r;
            anyFell = anyFell || better->Sumary(r, 3) < worse->Sumary(r, 3);
        }
        EXPECT_TRUE(anyFell) << "the change made no difference at all";
        for (int r : c.same) EXPECT_EQ(better->Sumary(r, 3), worse->Sumary(r, 3)) << "row " << r;
    }
}

// Solar water heating lowers the water heater's fuel; the fuel bought falls
// by just what the heaters no longer burn, and the saving is reported beside.
TEST_F(Relations, SolarWaterSavingIsCountedOnce) {
    prepare(3, [](RunState& s) { s.Strategy(41, 3) = 0; });
    auto without = run();
    prepare(3, [](RunState& s) {
        s.Strategy(41, 3) = -4;
        s.sQty(2) = 4;
    });
    auto with = run();
    auto row = [](const std::unique_ptr<RunState>& s, int r) { return s->Sumary(r, 3); };
    ASSERT_GT(row(with, 64), 0.0f) << "the collectors save fuel";
    const float burnedLess = row(without, 66) - row(with, 66);
    EXPECT_GT(burnedLess, 0.0f);
    EXPECT_NEAR(burnedLess, row(without, 65) - row(with, 65), 1e-3f * row(without, 66));
    EXPECT_NEAR(row(without, 73) - row(with, 73), burnedLess, 1e-3f * row(without, 66));
    EXPECT_EQ(row(with, 73), row(with, 66));
    // The bill: the net fuel cost is the fuel bill of the fuel bought.
    EXPECT_EQ(row(with, 79), row(with, 35));
    EXPECT_NEAR(row(with, 58), row(with, 57) + row(with, 79), 1e-3f);
}

// The same with an electric water heater: the kWh bought fall by just what
// the heater no longer draws.
TEST_F(Relations, SolarWaterSavingIsCountedOnceWithAnElectricHeater) {
    auto electricHeater = [](float solar) {
        return [solar](RunState& s) {
            s.WHtype = 2;
            s.Strategy(41, 3) = solar;
            s.sQty(2) = 4;
        };
    };
    prepare(3, electricHeater(0));
    auto without = run();
    prepare(3, electricHeater(-4));
    auto with = run();
    auto row = [](const std::unique_ptr<RunState>& s, int r) { return s->Sumary(r, 3); };
    ASSERT_GT(row(with, 74), 0.0f) << "the collectors save electricity";
    const float drawnLess = row(without, 25) - row(with, 25);
    EXPECT_GT(drawnLess, 0.0f);
    EXPECT_NEAR(drawnLess, row(without, 75) - row(with, 75), 1e-3f * row(without, 25));
    EXPECT_NEAR(row(without, 56) - row(with, 56), drawnLess, 1e-3f * row(without, 25));
    EXPECT_EQ(row(with, 56), row(with, 25));
    EXPECT_EQ(row(with, 57), row(with, 36));
}

// Site and source energy of two runs that differ only in the collectors:
// they fall by the fall in the kWh and fuel bought, each converted once
// (3.412 kBtu per kWh, three times that at the source; 100 kBtu per therm).
TEST_F(Relations, SolarWaterSavingCountsOnceInSiteAndSourceEnergy) {
    auto heater = [](float whtype, float solar) {
        return [whtype, solar](RunState& s) {
            if (whtype != 0) s.WHtype = int(whtype);
            s.Strategy(41, 3) = solar;
            s.sQty(2) = 4;
        };
    };
    for (float whtype : {0.0f, 2.0f}) {  // the scheme's own gas heater, an electric one
        SCOPED_TRACE(whtype == 0 ? "gas water heater" : "electric water heater");
        prepare(3, heater(whtype, 0));
        auto without = run();
        prepare(3, heater(whtype, -4));
        auto with = run();
        auto fall = [&](int r) { return double(without->Sumary(r, 3)) - double(with->Sumary(r, 3)); };
        ASSERT_GT(with->Sumary(whtype == 0 ? 64 : 74, 3), 0.0f) << "the collectors save energy";
        ASSERT_EQ(with->Sumary(70, 3), without->Sumary(70, 3)) << "no PV in either";
        const double A = with->Sumary(1, 3 + 9);
        ASSERT_GT(A, 1.0);
        const double kwh = fall(25), therms = fall(66);
        EXPECT_GT(whtype == 0 ? therms : kwh, 0.0);
        const double site = 3.412 * kwh + 100 * therms, source = 3 * 3.412 * kwh + 100 * therms;
        const double tol = 1e-4 * 3.412 * without->Sumary(78, 3);
        EXPECT_NEAR(fall(78) * 3.412, site, tol);
        EXPECT_NEAR(fall(38) * A, site, tol);
        EXPECT_NEAR(fall(60) * A * 3.412, site, tol);
        EXPECT_NEAR(fall(39) * A, source, 3 * tol);
    }
}

// Two zones with their own furnaces, combined: the combination burns what
// its zones burn, whatever heating code its own slot holds. A combination
// adds up whole years, so the zones run as years.
TEST_F(Relations, CombinationBurnsWhatItsZonesBurn) {
    auto year = [](RunState& s) {
        s.nflag(38) = true;
        s.TMYMON = s.TMYDAY = 0;
    };
    prepare(3, [&](RunState& s) {
        s.Strategy(18, 3) = 3;
        year(s);
    });
    run();
    prepare(4, [&](RunState& s) {
        s.Strategy(18, 4) = 4;
        s.Strategy(30, 4) = 7;  // a zone unlike the first
        year(s);
    });
    auto zones = run();
    auto zone = [&](int r) { return zones->Sumary(r, 3) + zones->Sumary(r, 4); };
    ASSERT_GT(zones->Sumary(21, 3), 0.0f);
    ASSERT_GT(zones->Sumary(21, 4), 0.0f);
    std::vector<std::vector<float>> combos;
    for (float slotCode : {2.0f, 9.0f}) {
        SCOPED_TRACE(slotCode);
        prepare(5, [&](RunState& s) {
            s.Strategy(26, 5) = 2;
            s.ncombo(5) = 34;
            s.Strategy(18, 5) = slotCode;
            s.Sumary(1, 5 + 9) = s.Sumary(1, 3) + s.Sumary(1, 4);
        });
        auto combo = run();
        auto row = [&](int r) { return combo->Sumary(r, 5); };
        for (int r : {21, 63, 65, 66, 73}) EXPECT_NEAR(row(r), zone(r), 1e-4f * zone(66)) << "row " << r;
        EXPECT_GT(row(35), 0.0f) << "the combined gas meter is billed";
        combos.push_back(resultRows(*combo, 5));
    }
    expectSameRows(combos[0], combos[1]);
}

// The same two zones with the project in the unformatted form, which keeps
// only each zone's hourly loads: the combination is not priced at nothing as
// if it were a result. The run says why and ends in the error end: the
// combination's results zero and the error marked in its scheme file.
TEST_F(Relations, CombinationOfUnformattedZonesEndsInTheErrorEnd) {
    const std::vector<std::string> unformatted{"-ru", "-wu"};
    ASSERT_EQ(ZNKMAIN(*freshState(), args({"-rb", "-wu"})), 0);  // the project now in that form
    fileForm = 1;
    auto readBackU = [&] {
        auto s = freshState();
        s->readmode = 1;
        AADISK(*s, -1);
        AADISK(*s, -5);
        return s;
    };
    prepare(3, [](RunState& s) { s.Strategy(18, 3) = 3; });
    ASSERT_EQ(ZNKMAIN(*freshState(), args(unformatted)), 0);
    prepare(4, [](RunState& s) {
        s.Strategy(18, 4) = 4;
        s.Strategy(30, 4) = 7;
    });
    ASSERT_EQ(ZNKMAIN(*freshState(), args(unformatted)), 0);
    {
        auto zones = readBackU();
        ASSERT_GT(zones->Sumary(21, 3), 0.0f);
        ASSERT_GT(zones->Sumary(21, 4), 0.0f);
    }
    prepare(5, [&](RunState& s) {
        s.Strategy(26, 5) = 2;
        s.ncombo(5) = 34;
        s.Sumary(1, 5 + 9) = s.Sumary(1, 3) + s.Sumary(1, 4);
        s.Sumary(66, 5) = 1;  // figures of an earlier run, which must not stand
        s.Sumary(35, 5) = 1;
    });
    os.console.clear();
    EXPECT_EQ(ZNKMAIN(*freshState(), args({"-ru", "-wu", "-t"})), kExitErrorEnd);
    int told = 0;
    for (const std::string& line : os.console)
        if (line.find("scheme 5 combines schemes 3, 4") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
    auto combo = readBackU();
    for (int r = 18; r <= 79; ++r) EXPECT_EQ(combo->Sumary(r, 5), 0.0f) << "row " << r;
    auto scheme = freshState();
    scheme->readmode = 1;
    scheme->idnum1 = 5;
    FIND2(*scheme);
    EXPECT_FALSE(scheme->nflag(51)) << "the scheme file marks the run's error";
    const std::string trace = test::readFile(dir / "zntrace5.txt");
    EXPECT_NE(trace.find("Fatal Error all values set to 0.0"), std::string::npos);
}

// Every file of the project, by name, as bytes; the trace logs aside.
std::map<std::string, std::string> projectFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("zntrace", 0) == 0) continue;
        files[name] = test::readFile(e.path());
    }
    return files;
}

struct Rerun {
    const char* name;
    char form;      // u, f or b: the form the runs read and write
    float azimuth;  // the building's turn
};

class RerunInPlace : public Relations, public ::testing::WithParamInterface<Rerun> {};

// A project run again without a change comes back as the first run left it:
// every file, and so every design-record row and every result row.
TEST_P(RerunInPlace, ChangesNothing) {
    const Rerun& p = GetParam();
    prepare(2, [&](RunState& s) { s.SFACES = p.azimuth; });
    const std::string form(1, p.form);
    run({"-rb", "-w" + form});  // the project as the front end wrote it, now in the form under test
    g->readmode = p.form == 'u' ? 1 : p.form == 'f' ? 2 : 3;
    ASSERT_NE(readBack()->Sumary(18, 2), 0.0f) << "the first run simulated nothing";
    const auto first = projectFiles(dir.path());
    // The previous copy of the design record holds the record as the run
    // found it: the second run's copy is the one every later run repeats.
    std::map<std::string, std::string> previousCopy;
    for (int again = 2; again <= 3; ++again) {
        SCOPED_TRACE("run " + std::to_string(again));
        run({"-r" + form, "-w" + form});
        const auto now = projectFiles(dir.path());
        for (const auto& [name, bytes] : now) EXPECT_TRUE(first.count(name)) << name << " is new";
        for (const auto& [name, bytes] : first) {
            auto it = now.find(name);
            ASSERT_NE(it, now.end()) << name;
            const bool copy = name.size() > 4 && name.substr(name.size() - 4) == ".bfr";
            if (copy && again == 2) previousCopy[name] = it->second;
            EXPECT_TRUE(it->second == (copy ? previousCopy[name] : bytes)) << name << " changed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachForm, RerunInPlace,
                         ::testing::Values(Rerun{"Unformatted", 'u', 90}, Rerun{"Formatted", 'f', 90},
                                           Rerun{"Binary", 'b', 90}, Rerun{"BinaryFacingSouth", 'b', 0},
                                           Rerun{"BinaryTurnedEast", 'b', -90}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace znk
