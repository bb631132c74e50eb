// A generated design and the same design as the project stores it are one
// design: the run that generates it and a later run that reads it back from
// the design record and the scheme file simulate the same building and give
// the same year. And a roof code that says there is no roof (a heated unit
// above) leaves no roof in any scheme. Each run is the real kernel program
// on the kernel's own climate-zone weather.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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

// Values of a scheme by name, to be compared between two runs.
using Named = std::vector<std::pair<std::string, float>>;

class StoredProject : public test::ProjectFixture {
protected:
    void newProject(bool small, int zone) { newZoneProject(small, zone); }
    // One run of the kernel program, which must end normally.
    void runKernel() {
        const test::ProgramResult r = test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str()}, 300);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    std::unique_ptr<RunState> project(int scheme) { return readScheme(scheme); }
    // The project changed as asked and written back as the front end would.
    void change(int scheme, const Change& how) {
        auto s = project(scheme);
        how(*s);
        KEEP1(*s);
        KEEP2(*s, 1);
        if (isSmallBuilding(*s)) KEEPSCHED(*s);
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
    // Scheme 1 emptied but for a new building at the climate zone (its number
    // in place of a zip code), asked to generate its code-minimum design over
    // the year: a detached one-storey house of 1800 sq ft, or a two-storey
    // office of 8000 sq ft in the small-building edition.
    void codeMinimumAsked(bool small, int zone, const Change& more = {}) { generationAsked(small, zone, 1, 243, more); }
    // The same building asked of scheme `scheme` with the command given; a
    // scheme other than 1 is made current with scheme 1's files, as the
    // front end makes a new scheme, and scheme 1 describes the same building.
    void generationAsked(bool small, int zone, int scheme, int command, const Change& more = {}) {
        change(1, [&](RunState& s) {
            for (int col : {1, scheme}) {
                for (int r = row::First; r <= row::Last; ++r) s.Strategy(r, col) = 0;
                s.Strategy(row::ProjectKind, col) = 1;
                s.Strategy(row::ShadesCode, col) = 1;
                s.Strategy(row::Location, col) = float(zone);
                s.Strategy(row::FloorArea, col) = small ? 8000.0f : 1800.0f;
                if (!small) s.Strategy(row::ResidentialType, col) = 1;
            }
            s.Strategy(row::Command, scheme) = float(command);
            if (scheme != 1) s.SchemeName(scheme) = "GENERATED";
            s.idnum1 = scheme;
            s.zipcode = float(zone);
            s.nflag(flag::ZoneWeatherFile) = true;
            s.nflag(flag::LocationChanged) = true;
            s.nflag(flag::FullYear) = true;
            s.TMYMON = 1;
            s.TMYDAY = 1;
            s.AreaT = small ? 8000.0f : 1800.0f;
            s.ntype = small ? 7 : s.ntype;
            s.floors = small ? 2.0f : 1.0f;
            if (more) more(s);
        });
    }
    // The command row of a scheme set as the front end sets it, the scheme's
    // own files untouched.
    void setCommand(int scheme, float command) {
        auto s = readBack();
        s->Strategy(row::Command, scheme) = command;
        AADISK(*s, 1);
        AADISK(*s, 6);
    }
    // Scheme `to` made current as a copy of scheme 1's record and scheme
    // file, a design to simulate.
    void copyOfSchemeOne(int to) {
        change(1, [&](RunState& s) {
            for (int r = row::First; r <= row::Last; ++r) s.Strategy(r, to) = s.Strategy(r, 1);
            s.Strategy(row::Command, to) = 50;
            s.SchemeName(to) = "COPY OF SCHEME 1";
            s.idnum1 = to;
        });
    }
    Named summary(int scheme) {
        auto s = readBack();
        Named rows;
        for (int r = sum::First; r <= sum::Last; ++r)
            rows.emplace_back("summary row " + std::to_string(r), s->Sumary(r, scheme));
        return rows;
    }
    // What the run left of the design it simulated, as its scheme file holds
    // it: the window lines, the envelope items, the fans, air and plant.
    Named design(int scheme) {
        auto s = project(scheme);
        Named v;
        auto add = [&](const std::string& name, float x) { v.emplace_back(name, x); };
        for (int k = 1; k <= 25; ++k) {
            const std::string n = "(" + std::to_string(k) + ")";
            add("QTY" + n, s->QTY(k));
            add("width" + n, s->width(k));
            add("head" + n, s->head(k));
            add("sill" + n, s->sill(k));
            add("facing" + n, s->facing(k));
            add("tilt" + n, s->tilt(k));
            add("items" + n, float(s->items(k)));
            add("Uwindo" + n, s->Uwindo(k));
            add("Scoef" + n, s->Scoef(k));
            add("Trans" + n, s->Trans(k));
            add("OHANGD" + n, s->OHANGD(k));
            add("OhangO" + n, s->OhangO(k));
        }
        for (int k = 1; k <= 12; ++k) {
            const std::string n = "(" + std::to_string(k) + ")";
            add("Area" + n, s->Area(k));
            add("percnt" + n, s->percnt(k));
            add("Uval" + n, s->Uval(k));
            add("absorb" + n, s->absorb(k));
            add("SC" + n, s->SC(k));
            add("Tmlag" + n, s->Tmlag(k));
            add("Decr" + n, s->Decr(k));
        }
        for (const auto& [name, x] : Named{{"wCFMvent", s->wCFMvent},
                                           {"wCFMhvac", s->wCFMhvac},
                                           {"wCFMiaq", s->wCFMiaq},
                                           {"wCFMceiling", s->wCFMceiling},
                                           {"AChMAX", s->AChMAX},
                                           {"FACFM", s->FACFM},
                                           {"AirChg", s->AirChg},
                                           {"SLA", s->SLA},
                                           {"ACH50", s->ACH50},
                                           {"COPHT", s->COPHT},
                                           {"COPAC", s->COPAC},
                                           {"EvapEff", s->EvapEff},
                                           {"people", s->people},
                                           {"LIGHTS", s->LIGHTS},
                                           {"EQPT", s->EQPT},
                                           {"RAx", s->RAx},
                                           {"Volume", s->Volume}})
            add(name, x);
        return v;
    }
};

void expectSame(const Named& first, const Named& second) {
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].second, second[i].second) << first[i].first;
}

float valueOf(const Named& values, int summaryRow) { return values[std::size_t(summaryRow - 1)].second; }

// A design generated in an edition by a command: 243 the code-minimum design
// of scheme 1, 246 the efficient design of scheme 2.
struct Generation {
    const char* name;
    bool small;
    int command;
};

void PrintTo(const Generation& e, std::ostream* os) { *os << e.name; }

class GeneratedStored : public StoredProject, public ::testing::WithParamInterface<Generation> {};

// Generate, then run the stored design as it is with the plain command: the
// same design and the same year, row for row, in every climate zone.
TEST_P(GeneratedStored, StoredDesignGivesTheGenerationRunsYear) {
    const Generation p = GetParam();
    const int scheme = p.command == 243 ? 1 : 2;
    for (int zone = 1; zone <= 16; ++zone) {
        SCOPED_TRACE("climate zone " + std::to_string(zone));
        newProject(p.small, zone);
        if (HasFatalFailure()) return;
        generationAsked(p.small, zone, scheme, p.command);
        runKernel();
        if (HasFatalFailure()) return;
        const Named generated = summary(scheme), generatedDesign = design(scheme);
        // The default project names no heating system; a generated design does.
        EXPECT_GT(project(scheme)->Strategy(row::HeatingCode, scheme), 1.0f) << "no design was generated";

        setCommand(scheme, 0);
        runKernel();
        if (HasFatalFailure()) return;

        // Two runs that computed nothing would agree as well.
        EXPECT_GT(valueOf(generated, sum::ElectricityKWh), 0.0f);
        EXPECT_EQ(valueOf(generated, sum::DaysAnalysed), 365.0f);
        expectSame(generatedDesign, design(scheme));
        expectSame(generated, summary(scheme));
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, GeneratedStored,
                         ::testing::Values(Generation{"Residential", false, 243},
                                           Generation{"SmallBuilding", true, 243},
                                           Generation{"ResidentialScheme2", false, 246},
                                           Generation{"SmallBuildingScheme2", true, 246}),
                         [](const ::testing::TestParamInfo<Generation>& p) { return std::string(p.param.name); });

// Roof code 1, 0 or -1: a heated unit above, no roof. The generated zone 12
// house with its roof code changed runs as scheme 1 (whose window averages
// are worked out afresh) and as scheme 3 (which keeps the scheme file's):
// neither has a roof area, and the two runs give the same year.
TEST_F(StoredProject, NoRoofCodeLeavesNoRoofInAnyScheme) {
    for (float code : {1.0f, 0.0f, -1.0f}) {
        SCOPED_TRACE("roof code " + std::to_string(int(code)));
        newProject(false, 12);
        if (HasFatalFailure()) return;
        codeMinimumAsked(false, 12);
        runKernel();
        if (HasFatalFailure()) return;
        const float roofed = valueOf(summary(1), sum::RoofArea);
        const float roofedHeating = valueOf(summary(1), sum::HeatingOutput);

        change(1, [&](RunState& s) {
            s.Strategy(row::Command, 1) = 0;
            s.Strategy(row::RoofCode, 1) = code;
        });
        runKernel();
        if (HasFatalFailure()) return;
        const Named schemeOne = summary(1);
        copyOfSchemeOne(3);
        runKernel();
        if (HasFatalFailure()) return;
        const Named schemeThree = summary(3);

        EXPECT_GT(roofed, 1000.0f) << "the generated house has its roof";
        EXPECT_EQ(valueOf(schemeOne, sum::RoofArea), 0.0f);
        EXPECT_EQ(valueOf(schemeThree, sum::RoofArea), 0.0f);
        // Without a roof to lose heat through, the house needs less heat
        // (heat delivered counts negative).
        EXPECT_LT(std::fabs(valueOf(schemeOne, sum::HeatingOutput)), std::fabs(roofedHeating));
        expectSame(schemeOne, schemeThree);
        for (int s : {1, 3}) {
            auto p = project(s);
            EXPECT_EQ(p->Area(10), 0.0f) << "scheme " << s;
            EXPECT_EQ(p->percnt(10), 0.0f) << "scheme " << s;
        }
    }
}

// The multifamily unit the generator puts under another unit (roof code 1)
// is simulated and stored without a roof.
TEST_F(StoredProject, GeneratedUnitUnderAnotherHasNoRoof) {
    newProject(false, 12);
    if (HasFatalFailure()) return;
    codeMinimumAsked(false, 12, [](RunState& s) {
        s.Strategy(row::ResidentialType, 1) = 4;  // multifamily low-rise
        s.Strategy(row::PartyWalls, 1) = 1;       // a unit above
    });
    runKernel();
    if (HasFatalFailure()) return;
    auto p = project(1);
    EXPECT_EQ(p->Strategy(row::RoofCode, 1), 1.0f);
    EXPECT_EQ(valueOf(summary(1), sum::RoofArea), 0.0f);
    EXPECT_EQ(p->Area(10), 0.0f);
    EXPECT_EQ(p->percnt(10), 0.0f);
    EXPECT_GT(valueOf(summary(1), sum::ElectricityKWh), 0.0f);
}

// A residential building type of 0 names the detached house, as 1 does: the
// code-minimum generation builds the same house of either, simulates the
// same year, and stores 1, so the next run is of that house as well.
TEST_F(StoredProject, BuildingTypeZeroGeneratesTheDetachedHouse) {
    std::vector<Named> years, designs;
    for (float type : {1.0f, 0.0f}) {
        SCOPED_TRACE(type);
        newProject(false, 12);
        codeMinimumAsked(false, 12, [&](RunState& s) { s.Strategy(row::ResidentialType, 1) = type; });
        runKernel();
        years.push_back(summary(1));
        designs.push_back(design(1));
        EXPECT_EQ(readBack()->Strategy(row::ResidentialType, 1), 1.0f);
    }
    expectSame(years[0], years[1]);
    expectSame(designs[0], designs[1]);
}

}  // namespace
}  // namespace znk
