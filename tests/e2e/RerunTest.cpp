// A project run twice, unchanged, gives the same year twice: every results
// row of the summary and every file the run writes (the trace log, which
// stamps the clock, and the previous copies of the strategy file, which hold
// what the run read, aside) come out byte for byte as the first run wrote
// them. The second run starts from what the first saved (the working values
// the hourly routines rewrite, the last hour's leakage, slab R and sol-air
// store among them), the first from what the project held before, so
// a run whose results follow the value it starts from shows here. Each run is
// the real kernel program on the kernel's own climate-zone weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Change = std::function<void(RunState&)>;

constexpr float kZone12 = 94551;  // Livermore
constexpr float kZone16 = 92322;  // Cedarpines Park

// Every file of the scheme directory by name, as bytes; the trace logs and
// the previous copies of the strategy file are left out, and so are the
// weather and zip files the run only reads.
using Files = std::map<std::string, std::string>;

Files resultFiles(const fs::path& dir) {
    Files out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const bool trace = name.rfind("zntrace", 0) == 0;
        const bool previous = e.path().extension() == ".bfr";
        const bool read = e.path().extension() == ".txh" || name == "zipcodes.sce";
        if (!trace && !previous && !read && e.is_regular_file()) out[name] = test::readFile(e.path());
    }
    return out;
}

// Where two copies of a file part first.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    std::size_t line = 1 + std::size_t(std::count(a.begin(), a.begin() + std::ptrdiff_t(at), '\n'));
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(at) + " (line " + std::to_string(line) + ")";
}

void expectSameFiles(const Files& first, const Files& second) {
    for (const auto& [name, bytes] : first) {
        auto it = second.find(name);
        if (it == second.end()) {
            ADD_FAILURE() << name << " written by the first run only";
            continue;
        }
        EXPECT_TRUE(bytes == it->second) << name << ": " << firstDifference(bytes, it->second);
    }
    for (const auto& [name, bytes] : second)
        if (!first.count(name)) ADD_FAILURE() << name << " written by the second run only";
}

class Project;
struct Case {
    const char* name;
    void (*prepare)(Project&);  // leaves the project ready for the first of the two runs
    bool solar = false;       // photovoltaic output and solar water heating
    bool turned = false;      // windows on all four sides of a turned building
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Project : public test::ProjectFixture {
public:
    void shipped(std::initializer_list<const char*> names) {
        for (const char* name : names)
            fs::copy_file(test::shippedWeather() / name, dir / name,
                          fs::copy_options::overwrite_existing);
    }
    static const char* weatherOf(float zip) { return zip == kZone16 ? "zone16.txh" : "zone12.txh"; }

    // One run of the kernel program, which must end normally.
    void runKernel() {
        const test::ProgramResult r = test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str()}, 120);
        ASSERT_EQ(r.status, 0) << r.output;
    }

    // Reads the project with scheme `scheme`'s input (and schedules) and lets
    // `how` alter it; the scheme it leaves in idnum1 becomes current and
    // everything is written back as the front end would.
    void change(int scheme, const Change& how) {
        auto s = freshState();
        AADISK(*s, -1);
        AADISK(*s, -5);
        s->idnum1 = scheme;
        FIND2(*s);
        FIND1(*s);
        if (isSmallBuilding(*s)) FINDSCHED(*s);
        s->idnum1 = scheme;
        if (how) how(*s);
        KEEP1(*s);
        KEEP2(*s, 1);
        if (isSmallBuilding(*s)) KEEPSCHED(*s);
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
    // Scheme 3 made current as a copy of scheme 1's record and input, a
    // design to simulate, changed as asked.
    void copyOfSchemeOne(const Change& how) {
        change(1, [&](RunState& s) {
            for (int r = row::First; r <= row::Last; ++r) s.Strategy(r, 3) = s.Strategy(r, 1);
            s.Strategy(row::Command, 3) = 50;
            s.SchemeName(3) = "SCHEME 3";
            s.idnum1 = 3;
            how(s);
        });
    }
    // Where the run goes and for how long.
    static void site(RunState& s, int scheme, float zip, bool fullYear) {
        s.Strategy(row::Location, scheme) = zip;
        s.zipcode = zip;
        s.nflag(flag::ZoneWeatherFile) = true;
        s.nflag(flag::FullYear) = fullYear;
        s.TMYMON = 1;
        s.TMYDAY = 1;
    }
    // Scheme 1's record emptied but for a new building of the floor area at
    // the zip code's site, asked to generate its code-minimum design.
    static void codeMinimumAsked(RunState& s, float area, float zip, bool fullYear) {
        for (int r = row::First; r <= row::Last; ++r) s.Strategy(r, 1) = 0;
        s.Strategy(row::Command, 1) = 243;
        s.Strategy(row::ProjectKind, 1) = 1;
        s.Strategy(row::FloorArea, 1) = area;
        s.Strategy(row::ShadesCode, 1) = 1;
        site(s, 1, zip, fullYear);
        s.AreaT = area;
    }
    // Scheme 1 of the default project asked to generate the code-minimum
    // house of 1800 sq ft, one storey, at the zip code's site.
    void generationAsked(float zip, bool fullYear, const Change& more = {}) {
        shipped({"zipcodes.sce", weatherOf(zip)});
        change(1, [&](RunState& s) {
            codeMinimumAsked(s, 1800, zip, fullYear);
            s.Strategy(row::ResidentialType, 1) = 1;
            s.floors = 1;
            if (more) more(s);
        });
    }
    // The house generated in zone 12 over twelve days, then scheme 3 as its
    // copy changed as asked.
    void alternativeOfGeneratedHouse(const Change& how) {
        generationAsked(kZone12, false);
        runKernel();
        copyOfSchemeOne(how);
    }
    // A new project's first run stores its design record (a default project
    // holds none before it), as the README's example does.
    void recordStored() {
        shipped({"zone6.txh", "zipcodes.sce"});
        runKernel();
    }
    // The default house, its record stored, moved to the zip code's site.
    void plainHouse(float zip) {
        recordStored();
        shipped({weatherOf(zip)});
        change(1, [&](RunState& s) { site(s, 1, zip, false); });
    }
    // An 8000 sq ft two-storey office (building type 7) of a new
    // small-building project in zone 12, asked to generate its code-minimum
    // design.
    void office(bool fullYear) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gds"})), 0);
        shipped({"zipcodes.sce", "zone12.txh"});
        change(1, [&](RunState& s) {
            codeMinimumAsked(s, 8000, kZone12, fullYear);
            s.ntype = 7;
            s.floors = 2;
        });
    }
    // The office generated over twelve days, then scheme 1 left with
    // command 0 and changed as asked.
    void generatedOffice(const Change& how) {
        office(false);
        runKernel();
        change(1, [&](RunState& s) {
            s.Strategy(row::Command, 1) = 0;
            how(s);
        });
    }
    // The house generated in zone 12 over twelve days (a raised floor), then
    // left with command 0 as scheme 1, or copied into scheme 2, and changed
    // as asked.
    void generatedHouse(int scheme, const Change& how) {
        generationAsked(kZone12, false);
        runKernel();
        change(1, [&](RunState& s) {
            s.Strategy(row::Command, 1) = 0;
            if (scheme != 1) {
                for (int r = row::First; r <= row::Last; ++r) s.Strategy(r, scheme) = s.Strategy(r, 1);
                s.SchemeName(scheme) = "SCHEME 2";
                s.idnum1 = scheme;
            }
            how(s);
        });
    }
    // The README's example: the default project is run once, which stores
    // its design record; then scheme 1 is asked to generate the code-minimum
    // design and simulate it.
    void readmeExample(bool fullYear) {
        recordStored();
        change(1, [&](RunState& s) {
            s.Strategy(row::Command, 1) = 243;
            s.nflag(flag::FullYear) = fullYear;
        });
    }
    void roofCode(float code) {
        alternativeOfGeneratedHouse([code](RunState& s) { s.Strategy(row::RoofCode, 3) = code; });
    }
    // The generated house as scheme 3 turned to `sfaces` degrees, its
    // windows' facings written from -180 to 180 degrees, as the generator
    // writes them.
    void turnedHouse(float sfaces) {
        alternativeOfGeneratedHouse([sfaces](RunState& s) {
            s.SFACES = sfaces;
            for (int k = 1; k <= 25; ++k) {
                const int face = s.items(k);
                float f = sfaces + (face == 2 ? 90.0f : face == 3 ? 180.0f : face == 4 ? -90.0f : 0.0f);
                while (f > 180.0f) f -= 360.0f;
                while (f <= -180.0f) f += 360.0f;
                if (s.QTY(k) > 0) s.facing(k) = f;
            }
        });
    }
    // The facing codes of the current scheme's window lines, in the record.
    std::vector<float> facingCodes() {
        auto s = readBack();
        std::vector<float> codes;
        for (int j = 0; j < 250; j += 10)
            if (s->Strategy(row::WindowQuantity + j, s->idnum1) > 0)
                codes.push_back(s->Strategy(row::WindowFacing + j, s->idnum1));
        return codes;
    }

    // What a run leaves: the summary's results rows of the current scheme
    // and the files.
    struct Outcome {
        int scheme = 0;
        std::vector<float> rows;
        Files files;
    };
    Outcome outcome() {
        Outcome o;
        auto s = readBack();
        o.scheme = s->idnum1;
        for (int r = sum::First; r <= sum::Last; ++r) o.rows.push_back(s->Sumary(r, s->idnum1));
        o.files = resultFiles(dir.path());
        return o;
    }
};

void expectSameOutcome(const Project::Outcome& first, const Project::Outcome& second) {
    ASSERT_EQ(first.scheme, second.scheme);
    for (int r = sum::First; r <= sum::Last; ++r)
        EXPECT_EQ(first.rows[std::size_t(r - 1)], second.rows[std::size_t(r - 1)]) << "results row " << r;
    expectSameFiles(first.files, second.files);
}

class Rerun : public Project, public ::testing::WithParamInterface<Case> {};

const Case kCases[] = {
    {"ReadmeExample", [](Project& f) { f.readmeExample(true); }},
    {"ReadmeExampleTwelveDays", [](Project& f) { f.readmeExample(false); }},
    {"GeneratedHouseZone16", [](Project& f) { f.generationAsked(kZone16, false); }},
    {"PlainHouseZone12", [](Project& f) { f.plainHouse(kZone12); }},
    {"PlainHouseZone16", [](Project& f) { f.plainHouse(kZone16); }},
    {"RoofCode4", [](Project& f) { f.roofCode(4); }},
    {"RoofCode5", [](Project& f) { f.roofCode(5); }},
    {"RoofCode6", [](Project& f) { f.roofCode(6); }},
    {"RoofCode7", [](Project& f) { f.roofCode(7); }},
    {"RoofCode8", [](Project& f) { f.roofCode(8); }},
    {"RoofCode9", [](Project& f) { f.roofCode(9); }},
    {"RoofCode10", [](Project& f) { f.roofCode(10); }},
    {"RoofCode11", [](Project& f) { f.roofCode(11); }},
    // A barrier where the zone asks for none, or none where it asks for one.
    {"RadiantBarrierChanged",
     [](Project& f) {
         f.alternativeOfGeneratedHouse([](RunState& s) {
             s.Strategy(row::RoofCode, 3) = 7;
             s.Strategy(row::RadiantBarrierCode, 3) = s.Strategy(row::RadiantBarrierCode, 1) == 3 ? 4 : 6;
         });
     }},
    {"CeilingInsulationCode7",
     [](Project& f) {
         f.alternativeOfGeneratedHouse([](RunState& s) {
             s.Strategy(row::RoofCode, 3) = 6;
             s.Strategy(row::InsulationCode, 3) = 7;
         });
     }},
    {"UserFixedRoofU",
     [](Project& f) {
         f.alternativeOfGeneratedHouse([](RunState& s) {
             s.Strategy(row::RoofCode, 3) = -6;
             s.Uval(10) = 0.047f;
         });
     }},
    {"Azimuth90", [](Project& f) { f.turnedHouse(90); }, false, true},
    {"AzimuthMinus135", [](Project& f) { f.turnedHouse(-135); }, false, true},
    {"Azimuth300", [](Project& f) { f.turnedHouse(300); }, false, true},
    {"AzimuthMinus300", [](Project& f) { f.turnedHouse(-300); }, false, true},
    {"Azimuth540", [](Project& f) { f.turnedHouse(540); }, false, true},
    {"OfficeTwelveDays", [](Project& f) { f.office(false); }},
    // A window or door type the user changes in the generated office: the
    // save reloads the lines of that type, and the first run runs them.
    {"OfficeWindowType1", [](Project& f) { f.generatedOffice([](RunState& s) { s.Wtype = 1; }); }},
    {"OfficeDoorType9", [](Project& f) { f.generatedOffice([](RunState& s) { s.Dtype = 9; }); }},
    // The roof code -1, no roof as 1 is, in the office's scheme 3.
    {"OfficeSchemeThreeRoofCodeMinus1",
     [](Project& f) {
         f.office(false);
         f.runKernel();
         f.copyOfSchemeOne([](RunState& s) { s.Strategy(row::RoofCode, 3) = -1; });
     }},
    // A floor code that names no floor beside the raised floor of schemes 1
    // and 2, which the save stores as 2.
    {"HouseFloorCode0",
     [](Project& f) {
         f.generatedHouse(1, [](RunState& s) {
             s.Strategy(row::FloorCode, 1) = 0;
             s.Strategy(row::InsulationCode, 1) = 8;
         });
     }},
    {"HouseSchemeTwoFloorCode0",
     [](Project& f) {
         f.generatedHouse(2, [](RunState& s) {
             s.Strategy(row::FloorCode, 2) = 0;
             s.Strategy(row::InsulationCode, 2) = 3;
         });
     }},
    {"OfficeYear", [](Project& f) { f.office(true); }},
    {"HouseWithPhotovoltaicsAndSolarWater",
     [](Project& f) {
         f.alternativeOfGeneratedHouse([](RunState& s) {
             s.sQty(1) = -4;  // four kW of modules
             s.Strategy(row::SolarWater, 3) = 1;  // the optimum solar water heater
         });
     },
     true},
};

TEST_P(Rerun, SecondRunWritesWhatTheFirstWrote) {
    GetParam().prepare(*this);
    if (HasFatalFailure()) return;
    const std::vector<float> faces = facingCodes();
    runKernel();
    if (HasFatalFailure()) return;
    const Outcome first = outcome();
    runKernel();
    if (HasFatalFailure()) return;
    const Outcome second = outcome();

    expectSameOutcome(first, second);
    // Two runs that computed nothing would pass as well.
    auto row = [&](int r) { return first.rows[std::size_t(r - 1)]; };
    EXPECT_GT(row(sum::ElectricityKWh), 0.0f);
    if (GetParam().turned) {
        // Each window is still on its own face: none was turned by the runs.
        for (float face : {1.0f, 2.0f, 3.0f, 4.0f})
            EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << "no window on face " << face;
        EXPECT_EQ(facingCodes(), faces);
    }
    if (GetParam().solar) {
        EXPECT_GT(row(sum::PVOutput), 0.0f);
        EXPECT_GT(row(sum::SolarWaterFuelSavings), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Rerun, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// The working values that the hourly routines rewrite or work from and the
// scheme saves (the roof U under the attic model, the slab model's edge R, the residential
// infiltration's leakage, the sol-air store, the outside films) and the
// winter air changes the infiltration falls back on: a run must not take its
// results from what the scheme file held of them before it. Each case runs a
// copy of the generated house once, so that its file holds the scheme's own
// values, then runs it again from that file as it is and from the file with
// other values written in; both runs give the same results and files.
struct Start {
    const char* name;
    Change setUp, other;
};

void PrintTo(const Start& c, std::ostream* os) { *os << c.name; }

class StartingValues : public Project, public ::testing::WithParamInterface<Start> {};

// The default project's flat roof: the U a generated scheme's file holds
// before its first run.
constexpr float kFlatRoofU = 0.2823052f;

Start anotherRoofsU(const char* name, float code) {
    return {name, [code](RunState& s) { s.Strategy(row::RoofCode, 3) = code; },
            [](RunState& s) { s.Uval(10) = kFlatRoofU; }};
}

const Start kStarts[] = {
    anotherRoofsU("RoofCode4", 4),
    anotherRoofsU("RoofCode5", 5),
    anotherRoofsU("RoofCode6", 6),
    anotherRoofsU("RoofCode7", 7),
    anotherRoofsU("RoofCode8", 8),
    anotherRoofsU("RoofCode9", 9),
    anotherRoofsU("RoofCode10", 10),
    anotherRoofsU("RoofCode11", 11),
    {"SlabEdgeR", [](RunState& s) { s.Strategy(row::FloorCode, 3) = -6; },  // the ground-coupled slab
     [](RunState& s) { s.Rval(12) = 99; }},
    {"LeakageOfALiveCode", [](RunState& s) { s.Strategy(row::LeakageCode, 3) = 6; },
     [](RunState& s) {
         s.SLA = 9.9f;
         s.ACH50 = 99;
     }},
    {"LeakageUnderFixedAirChanges",
     [](RunState& s) {
         s.nflag(flag::FixedAirChanges) = true;
         s.AirChgW = 0.35f;
     },
     [](RunState& s) {
         s.SLA = 9.9f;
         s.ACH50 = 99;
     }},
    {"WinterAirChangesWithoutFreshAirFan", [](RunState& s) { s.wCFMiaq = 0; },
     [](RunState& s) { s.AirChgW = 3; }},
    {"SolAirStore", [](RunState&) {},
     [](RunState& s) {
         for (int f = 1; f <= 5; ++f) {
             for (int h = 1; h <= 24; ++h) s.SATEMS(h, f) = 150;
             s.SolAirAvg(f) = 150;
         }
     }},
    {"OutsideFilms", [](RunState&) {},
     [](RunState& s) {
         for (int k = 6; k <= 10; ++k) s.HsubO(k) = 9;
     }},
};

TEST_P(StartingValues, OtherValuesInTheSchemeFileGiveTheSchemesOwnResults) {
    alternativeOfGeneratedHouse(GetParam().setUp);
    runKernel();
    if (HasFatalFailure()) return;
    test::TempDir own;
    fs::copy(dir.path(), own.path(), fs::copy_options::recursive);

    runKernel();
    if (HasFatalFailure()) return;
    const Outcome fromOwn = outcome();

    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    fs::copy(own.path(), dir.path(), fs::copy_options::recursive);
    change(3, GetParam().other);
    runKernel();
    if (HasFatalFailure()) return;
    expectSameOutcome(fromOwn, outcome());
}

// The generated office with its roof code changed, run in place: a code of
// the small-building table (2, the code's reflective roof) or one the table
// lacks (4, 6, 9: the roof keeps the values the scheme holds, and the hours
// go by the attic model of those codes). The first run gives the year of
// every later one.
class OfficeRoof : public Project {};

TEST_F(OfficeRoof, FirstRunGivesTheYearOfTheNext) {
    office(true);
    if (HasFatalFailure()) return;
    runKernel();
    if (HasFatalFailure()) return;
    test::TempDir generated;
    fs::copy(dir.path(), generated.path(), fs::copy_options::recursive);
    for (float code : {2.0f, 4.0f, 6.0f, 9.0f}) {
        SCOPED_TRACE("roof code " + std::to_string(int(code)));
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        fs::copy(generated.path(), dir.path(), fs::copy_options::recursive);
        edit([code](RunState& s) {
            s.Strategy(row::Command, 1) = 0;
            s.Strategy(row::RoofCode, 1) = code;
        });
        runKernel();
        if (HasFatalFailure()) return;
        const Outcome first = outcome();
        runKernel();
        if (HasFatalFailure()) return;
        expectSameOutcome(first, outcome());
        EXPECT_GT(first.rows[std::size_t(sum::HeatingHours - 1)], 0.0f);
        EXPECT_GT(first.rows[std::size_t(sum::RoofArea - 1)], 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StartingValues, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace znk
