// A scheme's rate codes (design rows 1 and 3) and rate zones are one thing
// whatever the run is told besides: a revised-tariff flag chooses prices and
// leaves the place's codes and zones where they are; a code between codes,
// or a command between commands, is refused before anything is written; and
// one design bills alike in each of the three file forms. Set up as a user
// does: the house or the office generated at 95814 and copied into scheme 3.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Fortran.hpp"
#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/CachedProject.hpp"
#include "support/FormattedLines.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SharedData.hpp"
#include "support/StrategyRowInForm.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();

// The README's lines of the scheme's results file (formatted form).
constexpr int kElectricZoneLine = 7037;
constexpr int kGasZoneLine = 7008;
constexpr int kFuelTypeLine = 7666;
// And of its input file: the revised-tariff flags, the fuel-rates flag
// (flags 1-50 follow the 25 window lines), the location-changed flag, the
// EPW file's name and the water heater type.
constexpr int kRevisedElectricLine = 1461;
constexpr int kRevisedGasLine = 1462;
constexpr int kFuelRatesFlagLine = 731;
constexpr int kMoveFlagLine = 1460;
constexpr int kEpwLine = 1510;
constexpr int kWaterHeaterLine = 1613;

// The kernel's read modes of the three forms, and their options.
constexpr int kUnformatted = 1, kFormatted = 2, kBinary = 3;
const char* const kReadOption[] = {"", "-ru", "-rf", "-rb"};
const char* const kWriteOption[] = {"", "-wu", "-wf", "-wb"};
const char* const kFormName[] = {"", "unformatted", "formatted", "binary"};

class RateCodeRun : public test::ProjectLinesFixture {
protected:
    // Scheme 3 of a new formatted project of the edition: scheme 1 generated
    // at 95814 (the office, type 7, in the small-building edition), copied
    // by the library (201), then run once as the current scheme. Made once
    // for all tests of the build, each test taking a copy.
    void schemeThree(bool small) {
        g->readmode = g->writemode = 2;
        ASSERT_TRUE(test::cachedProject(std::string("RateCodeRun.schemeThree-") + (small ? "gds" : "gd"), dir.path(),
                                        [&] { schemeThreeAnew(small); }));
    }
    void schemeThreeAnew(bool small) {
        schemeOne(small);
        setRow(1, 2, test::real(201));
        setLine("summaryf.dat", 5, test::integer(3));
        ASSERT_EQ(run(), kExitNormal) << console();
        setRow(1, 2, test::real(0));
        setLine("master.dir", 3, " 0  SCHEME 3");
        setLine("summaryf.dat", 4, test::integer(3));
        ASSERT_EQ(run(), kExitNormal) << console();
    }
    // Scheme 1 of a new formatted project of the edition generated at a zip
    // code (the office, type 7, in the small-building edition), its command
    // (design row 2) given back as 0. Made once for all tests of the build,
    // each test taking a copy.
    void schemeOne(bool small, float zip = 95814) {
        g->readmode = g->writemode = 2;
        ASSERT_TRUE(test::cachedProject(std::string("RateCodeRun.schemeOne-") + (small ? "gds-" : "gd-") +
                                            std::to_string(int(zip)),
                                        dir.path(), [&] { schemeOneAnew(small, zip); }));
    }
    // The same made here, its generation run's console lines in `os`.
    void schemeOneAnew(bool small, float zip = 95814) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({small ? "-gds" : "-gd", "-wf"})), kExitNormal);
        for (const auto& e : fs::directory_iterator(kShipped))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        if (small) setLine("scheme1f.dat", 1426, test::real(7));
        setRow(1, 4, test::real(zip));
        setRow(1, 2, test::real(243));
        ASSERT_EQ(run(), kExitNormal) << console();
        setRow(1, 2, test::real(0));
    }
    // The project as it stands run in each form twice (the unformatted and
    // binary forms after a conversion from the formatted one): every run
    // bills as the formatted form does, or, where the unformatted form would
    // bill otherwise and `refusal` is given, the conversion to it stops with
    // status 4, the console naming what it cannot keep, and the project is
    // left as it was.
    void billsAlikeOrIsRefused(int scheme, const std::string& refusal) {
        const Files base = snapshot();
        std::vector<float> formatted;
        for (const char* form : {"f", "b", "u"}) {
            SCOPED_TRACE(std::string("form ") + form);
            restore(base);
            const std::string read = std::string("-r") + form, write = std::string("-w") + form;
            const int mode = form[0] == 'u' ? 1 : form[0] == 'f' ? 2 : 3;
            if (mode == 1 && !refusal.empty()) {
                EXPECT_EQ(run("-rf", "-wu"), kExitDamaged) << console();
                EXPECT_NE(console().find(refusal), std::string::npos) << console();
                EXPECT_NE(console().find("the unformatted form (-wu) cannot keep"), std::string::npos) << console();
                EXPECT_TRUE(snapshot() == base) << "a refused run changed the project";
                continue;
            }
            if (mode != 2) {
                ASSERT_EQ(run("-rf", write.c_str()), kExitNormal) << console();
            }
            std::vector<float> first;
            for (int n = 1; n <= 2; ++n) {
                SCOPED_TRACE("run " + std::to_string(n));
                ASSERT_EQ(run(read.c_str(), write.c_str()), kExitNormal) << console();
                auto s = freshState();
                s->readmode = mode;
                AADISK(*s, -1);
                std::vector<float> year;
                for (int r = 1; r <= 80; ++r) year.push_back(s->Sumary(r, scheme));
                if (n == 1) {
                    first = year;
                    EXPECT_GT(year[sum::FuelCost - 1], 0.0f) << "the gas is billed";
                } else {
                    expectSameColumn(year, first);
                }
            }
            if (formatted.empty()) {
                formatted = first;
            } else {
                expectSameFigures(first, formatted, mode == 1 ? sum::FansKWh : int(first.size()));
            }
        }
    }
    // The whole summary column of scheme 3 as the next run in the form reads it.
    std::vector<float> column(int readmode) {
        auto s = freshState();
        s->readmode = readmode;
        AADISK(*s, -1);
        std::vector<float> c;
        for (int r = 1; r <= 80; ++r) c.push_back(s->Sumary(r, 3));
        return c;
    }
    static void expectSameColumn(const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t r = 0; r < got.size(); ++r) EXPECT_EQ(got[r], want[r]) << "summary row " << r + 1;
    }
    // Another form's column against the formatted one, to the seven digits
    // the formatted summary holds (a bill's cents among them).
    // The unformatted summary holds the rows of its first revision only.
    static void expectSameFigures(const std::vector<float>& got, const std::vector<float>& formatted, int rows) {
        ASSERT_EQ(got.size(), formatted.size());
        for (std::size_t r = 0; r < std::size_t(rows); ++r)
            EXPECT_NEAR(got[r], formatted[r], 1e-6f * std::fabs(formatted[r])) << "summary row " << r + 1;
    }
    // Scheme 3 sent to a place as a front end sends it (row 4, the EPW
    // file's name, the location-changed flag) and run there once.
    void moveSchemeThree(float location, const char* epw, bool flag) {
        if (epw) {
            fs::path from;
            ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + epw, from));
            fs::copy_file(from, dir / from.filename(), fs::copy_options::overwrite_existing);
            setLine("scheme3f.dat", kEpwLine, from.filename().string() +
                                                   std::string(12 - from.filename().string().size(), ' '));
        }
        setRow(3, 4, test::real(location));
        setLine("scheme3f.dat", kMoveFlagLine, flag ? "T" : "F");
        ASSERT_EQ(run(), kExitNormal) << console();
    }
    // The formatted project as it stands, held in the form: converted by a
    // run that writes it, then run there as that form's own runs leave it.
    Files heldIn(int form) {
        if (form != kFormatted) {
            EXPECT_EQ(run("-rf", kWriteOption[form]), kExitNormal) << console();
            EXPECT_EQ(run(kReadOption[form], kWriteOption[form]), kExitNormal) << console();
        }
        return snapshot();
    }
    // What the place decides for scheme 3, as its files hold it.
    std::vector<std::string> placeRates() {
        return {row(3, 1), row(3, 3), line("scheme3f.het", kElectricZoneLine), line("scheme3f.het", kGasZoneLine),
                line("scheme3f.het", kFuelTypeLine)};
    }
};

// A revised-tariff flag set with no price changed, electric or gas, in
// either edition: the rate codes, rate zones and fuel stay those the place
// gave (the office at 95814: code 14, zone 35; the house: its utility's
// codes), on the first run and the next.
TEST_F(RateCodeRun, ARevisedTariffFlagMovesNoRateCodeOrZone) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small ? "small-building edition" : "residential edition");
        schemeThree(small);
        const std::vector<std::string> placed = placeRates();
        if (small) {
            EXPECT_EQ(placed[0], test::real(14));
            EXPECT_EQ(placed[2], test::integer(35));
        }
        const Files before = snapshot();
        for (int flagLine : {kRevisedElectricLine, kRevisedGasLine}) {
            SCOPED_TRACE("line " + std::to_string(flagLine) + " at T");
            restore(before);
            setLine("scheme3f.dat", flagLine, "T");
            for (int n = 1; n <= 2; ++n) {
                SCOPED_TRACE("run " + std::to_string(n));
                ASSERT_EQ(run(), kExitNormal) << console();
                EXPECT_EQ(placeRates(), placed);
                EXPECT_EQ(line("scheme3f.dat", flagLine), "T");
            }
        }
    }
}

// Design rows 1-3 at a value between their codes (a fraction, or a
// millionth below a code, which the formatted form writes as that code; a
// command is read as its whole part, so only the latter) are
// refused with status 4 before anything is written, twice alike, the console
// naming the row, the value as read and the codes. The rows of scheme 1 of a
// new project, lines 4-6 of stratf.dat.
struct Between {
    bool small;
    int row;
    const char* typed;  // as the user types it on the row's line
    const char* shown;  // as the console names it
    const char* codes;  // words of the codes the row takes
};

TEST_F(RateCodeRun, ACodeBetweenCodesIsRefused) {
    const Between cases[] = {
        {false, 1, " 0.2500000E+00", "0.25", "1-4 a California utility, 5 the default"},
        {false, 1, " 0.5500000E+01", "5.5", "1-4 a California utility, 5 the default"},
        {false, 1, " 0.6999999E+01", "6.999999", "7 the single flat rate"},
        {false, 3, "-0.5000000E+00", "-0.5", "5 the default gas tariff"},
        {false, 2, "     245.99999", "245.99998", "243 or 246 generate a design"},
        {true, 1, "     13.999999", "13.999999", "whole numbers 11-14 a California utility"},
        {true, 1, " 0.1150000E+02", "11.5", "whole numbers 11-14 a California utility"},
        {true, 1, "     16.999999", "16.999998", "15 to below 17 the default time-of-use tariff"},
        {true, 3, "     18.999999", "18.999998", "15 to below 19"},
        {true, 3, "      8.999999", "8.999999", "15 to below 19"},
        {true, 2, "     242.99998", "242.99998", "201-299 the scheme-library commands"},
    };
    for (bool small : {false, true}) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({small ? "-gds" : "-gd", "-wf"})), kExitNormal);
        const Files base = snapshot();
        for (const Between& c : cases) {
            if (c.small != small) continue;
            SCOPED_TRACE(std::string(small ? "small-building" : "residential") + " row " + std::to_string(c.row) +
                         " at " + c.typed);
            restore(base);
            setRow(1, c.row, c.typed);
            const Files before = snapshot();
            std::string first;
            for (int n = 1; n <= 2; ++n) {
                EXPECT_EQ(run(), kExitDamaged) << console();
                EXPECT_NE(console().find("design row " + std::to_string(c.row)), std::string::npos) << console();
                EXPECT_NE(console().find(std::string(" of scheme 1 is ") + c.shown + ", outside "), std::string::npos)
                    << console();
                EXPECT_NE(console().find(c.codes), std::string::npos) << console();
                EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
                if (n == 1) {
                    first = console();
                } else {
                    EXPECT_EQ(console(), first);
                }
            }
        }
    }
}

// One design in the three forms: the rate codes typed in rows 1 and 3 of
// scheme 3, run twice in each form (converted from the formatted project by
// a run that writes the form), give the formatted form's year figure for
// figure and store the code typed.
struct InForms {
    bool small;
    int row;
    double code;
};

TEST_F(RateCodeRun, ADesignBillsAlikeInEveryForm) {
    // Small-building gas rate codes 11 and 12 name gas rate zones 11 (record
    // T) and 12, whose records set only part of the tariff.
    const InForms cases[] = {
        {false, 3, 5}, {false, 1, 7},  {false, 3, 1},  {true, 1, 5},
        {true, 3, 15}, {true, 3, 11},  {true, 3, 12},
    };
    for (bool small : {false, true}) {
        schemeThree(small);
        const Files base = snapshot();
        for (const InForms& c : cases) {
            if (c.small != small) continue;
            SCOPED_TRACE(std::string(small ? "small-building" : "residential") + " row " + std::to_string(c.row) +
                         " at " + std::to_string(c.code));
            std::vector<float> formatted;
            for (const char* form : {"f", "b", "u"}) {
                SCOPED_TRACE(std::string("form ") + form);
                restore(base);
                setRow(3, c.row, test::real(c.code));
                const std::string read = std::string("-r") + form, write = std::string("-w") + form;
                if (std::string(form) != "f") {
                    ASSERT_EQ(run("-rf", write.c_str()), kExitNormal) << console();
                }
                const int mode = form[0] == 'u' ? 1 : form[0] == 'f' ? 2 : 3;
                std::vector<float> first;
                for (int n = 1; n <= 2; ++n) {
                    SCOPED_TRACE("run " + std::to_string(n));
                    ASSERT_EQ(run(read.c_str(), write.c_str()), kExitNormal) << console();
                    const std::vector<float> year = column(mode);
                    if (n == 1) {
                        first = year;
                    } else {
                        expectSameColumn(year, first);
                    }
                }
                if (formatted.empty()) {
                    formatted = first;
                } else {
                    expectSameFigures(first, formatted, mode == 1 ? sum::FansKWh : int(first.size()));
                }
            }
        }
    }
}

// A small-building gas rate zone stores its whole tariff, not a price an
// earlier run left: the office at 95814 runs in gas rate zone 13, whose
// summer rates (0.94006, 0.66167) and factor (1) its results then hold; the
// code typed in row 3 then names zone 11 (record T: 0.8875 and 0.63164
// $/therm all year, $0.49315 a day, no factor of its own, the built-in 1.03)
// or zone 12 (0.76503 and 0.59786 $/therm all year, $0.32877 a day, factor 1).
TEST_F(RateCodeRun, ASmallBuildingGasZoneStoresItsOwnTariff) {
    struct Zone {
        double code;
        const char* base;
        const char* over;
        const char* charge;
        const char* factor;
    };
    const Zone zones[] = {
        {11, " 0.8875000E+00", " 0.6316400E+00", " 0.4931500E+00", " 0.1030000E+01"},
        {12, " 0.7650300E+00", " 0.5978600E+00", " 0.3287700E+00", " 0.1000000E+01"},
    };
    schemeThree(true);
    ASSERT_EQ(line("scheme3f.het", 7013), " 0.9400600E+00");
    const Files base = snapshot();
    for (const Zone& z : zones) {
        SCOPED_TRACE("design row 3 at " + std::to_string(z.code));
        restore(base);
        setRow(3, 3, test::real(z.code));
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            ASSERT_EQ(run(), kExitNormal) << console();
            EXPECT_EQ(line("scheme3f.het", kGasZoneLine), test::integer(int(z.code)));
            for (int winterAndSummer : {7009, 7013}) {
                EXPECT_EQ(line("scheme3f.het", winterAndSummer), z.base) << "line " << winterAndSummer;
                EXPECT_EQ(line("scheme3f.het", winterAndSummer + 1), z.over) << "line " << winterAndSummer + 1;
            }
            EXPECT_EQ(line("scheme3f.het", 7016), z.charge);
            EXPECT_EQ(line("scheme3f.het", 7017), z.factor);
        }
    }
}

// A gas rate code of 0 names no tariff: the fuel is priced as the scheme
// holds it. The formatted and binary forms hold it and bill alike, run after
// run; the unformatted form holds none, so converting to it is refused with
// status 4, nothing written, the console naming the code and the form,
// unless it bills alike anyway, as the default projects do (the house's
// tariff is the built-in one the form starts from; the small building's
// electric rate code 0 leaves it gas, its zone's tariff loaded afresh). The house: rows 1, 3 and 4 at 0
// keep the tariff its run at 95814 loaded (record C, of 2014). The office:
// row 3 at 0 keeps the gas and gas rate zone it holds.
TEST_F(RateCodeRun, AGasCodeOfZeroBillsAlikeOrIsRefused) {
    struct Case {
        const char* name;
        bool small;
        bool defaultProject;
        bool unformattedRefused;
    };
    const Case cases[] = {
        {"the default project", false, true, false},
        {"the small-building default project", true, true, false},
        {"the house with rows 1, 3 and 4 at 0", false, false, true},
        {"the office with row 3 at 0", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int scheme = 3;
        if (c.defaultProject) {
            for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
            g->readmode = g->writemode = 2;
            ASSERT_EQ(ZNKMAIN(*freshState(), args({c.small ? "-gds" : "-gd", "-wf"})), kExitNormal);
            for (const auto& e : fs::directory_iterator(kShipped))
                if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
            ASSERT_EQ(row(1, 3), test::real(0));
            scheme = 1;
        } else {
            schemeThree(c.small);
            setRow(3, 3, test::real(0));
            if (!c.small) {
                setRow(3, 1, test::real(0));
                setRow(3, 4, test::real(0));
            }
        }
        billsAlikeOrIsRefused(scheme, c.unformattedRefused ? "scheme " + std::to_string(scheme) +
                                                                 " has gas rate code 0 (design row 3)"
                                                           : std::string());
    }
}

// A row 4 that names no place (0, or between -1 and 1) keeps the place the
// scheme held: its climate zone, and the rate zone an electric rate code
// that names no zone of its own prices at. The unformatted form keeps
// neither: its next run takes climate zone 6 and the residential edition's
// rate zone 10 (the small-building edition's scheme 1 its default 32, a
// rate code of 11-17 the zone it names). Generated at 95814 (climate zone
// 12, the office's rate zone 35) the conversion is refused, naming the code
// and row 4; at 90025 (climate zone 6, rate zone 10) the house bills alike.
// Each in the three forms, twice.
TEST_F(RateCodeRun, ARow4NamingNoPlaceBillsAlikeOrIsRefused) {
    struct Case {
        const char* name;
        bool small;
        float zip;  // where scheme 1 was generated
        int scheme;
        float electricCode;  // design row 1
        float location;      // design row 4
        const char* refusal;  // "" when billed alike
    };
    const Case cases[] = {
        {"the house, scheme 1, rows 1 and 4 at 0", false, 95814, 1, 0, 0,
         "scheme 1 has electric rate code 0 (design row 1) and the location, row 4 of the design record, at 0"},
        {"the house, scheme 3, rows 1 and 4 at 0", false, 95814, 3, 0, 0,
         "scheme 3 has electric rate code 0 (design row 1) and the location, row 4 of the design record, at 0"},
        {"the house, scheme 3, row 1 at 0, row 4 at -0.5", false, 95814, 3, 0, -0.5f,
         "row 4 of the design record, at -0.5, which names no place"},
        {"the house at 90025, scheme 1, rows 1 and 4 at 0", false, 90025, 1, 0, 0, ""},
        {"the office, scheme 1, rows 1 and 4 at 0", true, 95814, 1, 0, 0,
         "scheme 1 has electric rate code 0 (design row 1)"},
        {"the office, scheme 3, rows 1 and 4 at 0", true, 95814, 3, 0, 0,
         "scheme 3 has electric rate code 0 (design row 1)"},
        {"the office, scheme 3, row 1 at 14, row 4 at 0", true, 95814, 3, 14, 0,
         "runs on climate zone 12 and prices its electricity at electric rate zone 35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scheme == 1) schemeOne(c.small, c.zip);
        else schemeThree(c.small);
        setRow(c.scheme, 1, test::real(c.electricCode));
        setRow(c.scheme, 4, test::real(c.location));
        billsAlikeOrIsRefused(c.scheme, c.refusal);
    }
}


// In the residential edition a gas rate code below 1 beside an electric rate
// code of 1 or more names a building without fuel. The house burns gas, so
// with row 3 at 0 beside each electric code the run is refused with status
// 4 before anything is written, naming both rows and the codes that work,
// twice alike (it took the error end, naming neither). Row 1 at 0 takes both
// codes from the location and bills; the small-building edition's gas code
// 0 prices the gas rate zone the scheme holds beside any electric code.
TEST_F(RateCodeRun, AGasCodeOfNoFuelBesideABurnerIsRefused) {
    schemeThree(false);
    const Files house = snapshot();
    // A whole gas code below 0 names no fuel beside such an electric code too.
    const std::pair<int, int> codes[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {4, -1}};
    for (const auto& [electric, gas] : codes) {
        SCOPED_TRACE("residential rows 1 and 3 at " + std::to_string(electric) + " and " + std::to_string(gas));
        restore(house);
        setRow(3, 1, test::real(electric));
        setRow(3, 3, test::real(gas));
        const Files before = snapshot();
        std::string first;
        for (int n = 1; n <= 2; ++n) {
            EXPECT_EQ(run(), kExitDamaged) << console();
            EXPECT_NE(console().find("design row 3, the gas rate code (line 406 of stratf.dat), is " +
                                     std::to_string(gas) +
                                     " beside design row 1, the electric rate code (line 404 of stratf.dat), at " +
                                     std::to_string(electric)),
                      std::string::npos)
                << console();
            EXPECT_NE(console().find("1-3 a California gas utility, 5 the default gas tariff"), std::string::npos);
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
            if (n == 1) first = console();
            else EXPECT_EQ(console(), first);
        }
    }
    restore(house);
    setRow(3, 1, test::real(0));
    setRow(3, 3, test::real(0));
    ASSERT_EQ(run(), kExitNormal) << console();
    EXPECT_EQ(row(3, 3), test::real(3)) << "the location's gas code";

    schemeThree(true);
    const Files office = snapshot();
    for (double electric : {11.0, 17.0}) {
        SCOPED_TRACE("small-building row 1 at " + std::to_string(electric));
        restore(office);
        setRow(3, 1, test::real(electric));
        setRow(3, 3, test::real(0));
        for (int n = 1; n <= 2; ++n) {
            ASSERT_EQ(run(), kExitNormal) << console();
            EXPECT_GT(column(2)[sum::FuelCost - 1], 0.0f) << "the gas is billed";
        }
    }
}

// A residential gas rate code above 0 that loads no gas record (above 0 and
// below 1, or 7 and above) names no fuel, propane or oil. Typed into scheme
// 3, which keeps the natural gas it burns (its fuel follows the code only
// in a run with the fuel-rates flag set), it billed the gas at whatever
// tariff the scheme's results held: the house at 95814 $453.93 of fuel in
// the formatted and binary forms and $473.91 in the unformatted one, at
// 92101 $238.65 or $268.89, and with the results' gas prices typed at 2.0
// $1356.40 of $1023.09. Each is refused with status 4 before anything is
// written, in every form and place, run after run, the console naming the
// scheme, row 3, the code as read and the codes that price gas; code 3 bills
// its own tariff whatever the results hold.
TEST_F(RateCodeRun, AGasCodeThatPricesNoGasBesideNaturalGasIsRefused) {
    struct Place {
        const char* name;
        float location;
        const char* epw;
    };
    const Place places[] = {{"95814", 95814, nullptr}, {"92101, moved with the flag", 92101, nullptr},
                            {"CZ16BLU.epw, by row 4 alone", -1, "CZ16BLU.epw"}};
    struct Case {
        int place;
        float code;
        const char* names;
    };
    const Case cases[] = {{0, 7, "propane"},   {0, 8, "oil"},       {0, 0.5f, "no fuel"}, {0, 12, "propane"},
                          {1, 9, "propane"},   {1, 7.5f, "propane"}, {2, 8, "oil"},       {2, 0.5f, "no fuel"}};
    schemeThree(false);
    const Files sacramento = snapshot();
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(places[p].name);
        restore(sacramento);
        if (p > 0) moveSchemeThree(places[p].location, places[p].epw, places[p].location > 0);
        if (HasFatalFailure()) return;
        const Files placed = snapshot();
        for (int form : {kFormatted, kBinary, kUnformatted}) {
            SCOPED_TRACE(kFormName[form]);
            restore(placed);
            const Files held = heldIn(form);
            for (const Case& c : cases) {
                if (c.place != p) continue;
                const std::string shown = fortran::fewestDigits(c.code);
                SCOPED_TRACE("design row 3 at " + shown);
                restore(held);
                test::setStrategyRowInForm(dir.path(), form, 3, 3, c.code);
                const Files before = snapshot();
                std::string first;
                for (int n = 1; n <= 2; ++n) {
                    EXPECT_EQ(run(kReadOption[form], kWriteOption[form]), kExitDamaged) << console();
                    EXPECT_NE(console().find("ZNK: scheme 3: design row 3, the gas rate code" +
                                             std::string(form == kFormatted ? " (line 406 of stratf.dat)" : "") +
                                             ", is " + shown + ", which names " + c.names +
                                             " and prices natural gas by no tariff, but the scheme burns natural "
                                             "gas"),
                              std::string::npos)
                        << console();
                    EXPECT_NE(console().find("the fuel-rates flag (nflag 29" +
                                             std::string(form == kFormatted ? ", line 731 of scheme3f.dat" : "") +
                                             ") set"),
                              std::string::npos)
                        << console();
                    EXPECT_NE(console().find("give row 3 a code that prices gas (1 up to 7: 1-3 a California gas "
                                             "utility, 5 the default gas tariff, 6 a further gas tariff; or 0 beside "
                                             "an electric rate code of 0 or below)"),
                              std::string::npos)
                        << console();
                    EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
                    if (n == 1) {
                        first = console();
                    } else {
                        EXPECT_EQ(console(), first);
                    }
                }
            }
        }
    }

    // The gas prices of the results file at 2.0 (lines 7009, 7010, 7013 and
    // 7014), as a tariff typed without the revised-tariff flag: code 7 is
    // refused all the same, and code 3 bills its own record over them, as
    // the scheme at 95814 bills ($1023.09 in all).
    restore(sacramento);
    for (int l : {7009, 7010, 7013, 7014}) setLine("scheme3f.het", l, test::real(2));
    const Files typedPrices = snapshot();
    for (float code : {7.0f, 3.0f}) {
        SCOPED_TRACE("design row 3 at " + fortran::fewestDigits(code));
        restore(typedPrices);
        setRow(3, 3, test::real(code));
        for (int n = 1; n <= 2; ++n) {
            if (code == 7.0f) {
                EXPECT_EQ(run(), kExitDamaged) << console();
                continue;
            }
            ASSERT_EQ(run(), kExitNormal) << console();
            EXPECT_NEAR(column(kFormatted)[sum::EnergyCost - 1], 1023.09f, 0.006f);
        }
    }
}

// The other way round: a scheme 3-9 that holds propane, oil or no fuel from
// its earlier runs (line 7666 of the results file), given a code of another
// fuel without the run that takes the fuel from the code, billed the fuel it
// held and left the code unread (a house without fuel beside gas code 3 took
// the error end, its furnace said not to suit the fuel). Refused the same
// way, run after run, in the forms that keep a fuel; a code of the fuel held
// runs.
TEST_F(RateCodeRun, AFuelHeldBesideACodeOfAnotherFuelIsRefused) {
    struct Case {
        const char* name;
        const char* fuelTypeHeld;
        float code;
        const char* said;  // after "is <code>"
    };
    const Case cases[] = {
        {"no fuel beside gas code 3", " 0.4000000E+01", 3,
         ", which names natural gas, but the scheme burns no fuel (fuel type 4, the fuel it holds from its earlier "
         "runs), which the run would bill and leave the code unread"},
        {"propane beside gas code 5", " 0.2000000E+01", 5,
         ", which names natural gas, but the scheme burns propane (fuel type 2, the fuel it holds from its earlier "
         "runs), which the run would bill and leave the code unread"},
        {"oil beside propane's code 7", " 0.3000000E+01", 7,
         ", which names propane, but the scheme burns oil (fuel type 3, the fuel it holds from its earlier runs), "
         "which the run would bill and leave the code unread"},
    };
    schemeThree(false);
    const Files sacramento = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore(sacramento);
        setRow(3, 3, test::real(c.code));
        setLine("scheme3f.het", kFuelTypeLine, c.fuelTypeHeld);
        // Run after run, and written in the binary form too (which keeps the
        // fuel as the formatted form does); the unformatted form keeps none.
        const Files before = snapshot();
        for (const char* write : {"-wf", "-wf", "-wb"}) {
            SCOPED_TRACE(write);
            EXPECT_EQ(run("-rf", write), kExitDamaged) << console();
            EXPECT_NE(console().find("ZNK: scheme 3: design row 3, the gas rate code (line 406 of stratf.dat), is " +
                                     fortran::fewestDigits(c.code) + c.said),
                      std::string::npos)
                << console();
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
        }
    }
    // The fuel held with its own code runs.
    restore(sacramento);
    setRow(3, 3, test::real(7));
    setLine("scheme3f.het", kFuelTypeLine, " 0.2000000E+01");
    setLine("scheme3f.dat", kWaterHeaterLine, "          3");
    EXPECT_EQ(run(), kExitNormal) << console();
    EXPECT_EQ(console().find("design row 3, the gas rate code"), std::string::npos) << console();
}

// A residential gas rate code of propane or oil bills that fuel where the
// fuel follows the code: scheme 3 given the code with the fuel-rates flag
// (nflag 29, line 731) set for one run and a water heater of that fuel
// burns it, and keeps it on the next run (the flag cleared), in the
// formatted and binary forms alike; the unformatted form keeps no fuel, so
// converting to it is refused with status 4, nothing written (its next run
// would take the house as burning natural gas at a code that prices none).
// A house without a water heater burns propane too (it took the error end,
// its missing water heater said to burn another fuel). A revised gas tariff
// (flag 83) prices the gas whatever the code: 9 bills as 3 does.
TEST_F(RateCodeRun, ACodeOfPropaneOrOilBurnsItWhereTheFuelFollowsTheCode) {
    struct Case {
        float code;
        int waterHeater;
        bool fuelRates, revisedGas;
        const char* fuelType;  // line 7666 of the results file
    };
    const Case cases[] = {{7, 3, true, false, " 0.2000000E+01"},  {8, 4, true, false, " 0.3000000E+01"},
                          {9, 3, true, false, " 0.2000000E+01"},  {7, -1, true, false, " 0.2000000E+01"},
                          {9, 1, false, true, " 0.0000000E+00"}};
    schemeThree(false);
    const Files base = snapshot();
    const float gasBill = column(kFormatted)[sum::EnergyCost - 1];
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + fortran::fewestDigits(c.code) + ", water heater " + std::to_string(c.waterHeater) +
                     (c.revisedGas ? ", flag 83" : ", flag 29"));
        restore(base);
        setRow(3, 3, test::real(c.code));
        setLine("scheme3f.dat", kWaterHeaterLine, test::integer(c.waterHeater));
        if (c.fuelRates) setLine("scheme3f.dat", kFuelRatesFlagLine, "T");
        if (c.revisedGas) setLine("scheme3f.dat", kRevisedGasLine, "T");
        const Files edited = snapshot();
        std::vector<float> formatted;
        for (int form : {kFormatted, kBinary}) {
            SCOPED_TRACE(kFormName[form]);
            restore(edited);
            for (int n = 1; n <= 2; ++n) {
                ASSERT_EQ(run(n == 1 ? "-rf" : kReadOption[form], kWriteOption[form]), kExitNormal) << console();
                const std::vector<float> year = column(form);
                EXPECT_GT(year[sum::FuelCost - 1], 0.0f);
                if (formatted.size() < 2) {
                    formatted.push_back(year[sum::EnergyCost - 1]);
                } else {
                    EXPECT_NEAR(year[sum::EnergyCost - 1], formatted[std::size_t(n - 1)], 0.006f);
                }
                if (form == kFormatted) {
                    EXPECT_EQ(line("scheme3f.het", kFuelTypeLine), c.fuelType);
                }
            }
            EXPECT_NEAR(formatted[1], formatted[0], 0.006f) << "the next run bills the fuel the first burnt";
        }
        if (c.revisedGas) {
            EXPECT_NEAR(formatted[0], gasBill, 0.006f);
            continue;
        }
        restore(edited);
        EXPECT_EQ(run("-rf", "-wu"), kExitDamaged) << console();
        EXPECT_NE(console().find("ZNK: scheme 3 burns " + std::string(c.code == 8 ? "oil" : "propane") +
                                 " (fuel type " + (c.code == 8 ? "3" : "2") + ") beside gas rate code " +
                                 fortran::fewestDigits(c.code) + " (design row 3)"),
                  std::string::npos)
            << console();
        EXPECT_NE(console().find("the unformatted form (-wu) keeps no fuel"), std::string::npos) << console();
        EXPECT_TRUE(snapshot() == edited) << "a refused run changed the project";
    }
}

// A fuel the furnace, the water heater or the gas appliances do not burn
// ends the run in the error end (status 6), as before, but the console now
// names design row 3, the code as read (and as the small-building edition
// takes it), the fuel it gives or the one the scheme holds, what burns
// another fuel, and the codes of a fuel the building burns; run after run
// (the fuel-rates flag a failed run was given stays set), in every form
// (read from the formatted form and written in it, then read there). The
// line said only "the fuel does not suit the furnace, the water heater or
// an appliance".
TEST_F(RateCodeRun, AFuelTheBuildingDoesNotBurnIsNamedWithItsCode) {
    struct Case {
        const char* name;
        bool small;
        float code;
        bool fuelRates;
        const char* fuelTypeHeld;  // line 7666 of the results file, nullptr as run
        std::vector<std::string> said;
    };
    const std::string row3 = "the fuel does not suit the building: design row 3, the gas rate code";
    const std::string heater = "the water heater (type 1, natural gas";
    const Case cases[] = {
        {"the house given propane's code", false, 7, true, nullptr,
         {", is 7, which names propane (fuel type 2), but " + heater, ") burns natural gas; give row 3 the code of "
          "the fuel the building burns (1-3 a California gas utility, 5 the default gas tariff, 6 a further gas "
          "tariff), or the water heater the fuel of the code; every result of the scheme is set to zero"}},
        {"the office given oil's code", true, 8, false, nullptr,
         {", is 8, which the small-building edition takes as 18, oil (fuel type 3), but " + heater,
          ") burns natural gas; give row 3 the code of the fuel the building burns (11-13 a California gas "
          "utility, 15 the default gas tariff, 16 a further gas tariff), or the water heater the fuel of the code"}},
        {"the office given the code of no gas", true, 10, false, nullptr,
         {", is 10, which names no fuel (fuel type 4), but the furnace (design row 18, the heating code, at 3) "
          "and " + heater,
          ") burn fuel; give row 3 the code of the fuel the building burns (11-13 a California gas utility, 15 the "
          "default gas tariff, 16 a further gas tariff); every result of the scheme is set to zero"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        schemeThree(c.small);
        setRow(3, 3, test::real(c.code));
        if (c.fuelRates) setLine("scheme3f.dat", kFuelRatesFlagLine, "T");
        if (c.fuelTypeHeld) setLine("scheme3f.het", kFuelTypeLine, c.fuelTypeHeld);
        const Files edited = snapshot();
        // The unformatted form keeps no fuel: a fuel held there is read as
        // the natural gas the code names.
        for (int form : {kFormatted, kBinary, kUnformatted}) {
            if (form == kUnformatted && c.fuelTypeHeld) continue;
            SCOPED_TRACE(kFormName[form]);
            restore(edited);
            for (int n = 1; n <= 2; ++n) {
                SCOPED_TRACE("run " + std::to_string(n));
                EXPECT_EQ(run(n == 1 ? "-rf" : kReadOption[form], kWriteOption[form]), kExitErrorEnd) << console();
                // Line numbers are named where the form read has them.
                const bool lines = n == 1 || form == kFormatted;
                std::string want = "ZNK: scheme 3: " + row3 + (lines ? " (line 406 of stratf.dat)" : "") + c.said[0];
                EXPECT_NE(console().find(want), std::string::npos) << console();
                for (std::size_t k = 1; k < c.said.size(); ++k)
                    EXPECT_NE(console().find(c.said[k]), std::string::npos) << console();
                EXPECT_EQ(console().find("the fuel does not suit the furnace"), std::string::npos) << console();
            }
        }
    }
}

// The office moved to 92101 and held in the unformatted form, given gas
// rate code 0 there (design row 3 of strategy.dat), as a front end writes
// it: that form keeps no fuel and reads the code beside the office's
// electric rate code as no fuel, which its furnace and water heater do not
// burn. The error end, run after run, names the code and why (it said only
// that the fuel does not suit the furnace, the water heater or an
// appliance); the formatted and binary forms bill the fuel the office holds.
TEST_F(RateCodeRun, AGasCodeOfZeroTheUnformattedFormReadsAsNoFuelIsNamed) {
    schemeThree(true);
    moveSchemeThree(92101, nullptr, true);
    if (HasFatalFailure()) return;
    const Files placed = snapshot();
    for (int form : {kFormatted, kBinary, kUnformatted}) {
        SCOPED_TRACE(kFormName[form]);
        restore(placed);
        heldIn(form);
        test::setStrategyRowInForm(dir.path(), form, 3, 3, 0);
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            const int status = run(kReadOption[form], kWriteOption[form]);
            if (form != kUnformatted) {
                EXPECT_EQ(status, kExitNormal) << console();
                EXPECT_GT(column(form)[sum::FuelCost - 1], 0.0f);
                continue;
            }
            EXPECT_EQ(status, kExitErrorEnd) << console();
            EXPECT_NE(console().find("ZNK: scheme 3: the fuel does not suit the building: design row 3, the gas rate "
                                     "code, is 0, which names no fuel of its own: the scheme burns the fuel it "
                                     "holds, no fuel (fuel type 4; the unformatted form keeps no fuel, and reads a "
                                     "gas rate code of 0 beside an electric rate code (design row 1) of 1 or more "
                                     "as no fuel), but the furnace (design row 18, the heating code, at 3) and the "
                                     "water heater (type 1, natural gas) burn fuel; give row 3 the code of the fuel "
                                     "the building burns (11-13 a California gas utility"),
                      std::string::npos)
                << console();
        }
    }
}

// Schemes 1 and 2 take their rate codes from their location on every run:
// codes typed there are replaced, and the console says which, once; a new
// project's codes of 0 ask for that look-up and are replaced without a word.
TEST_F(RateCodeRun, ARateCodeTypedIntoSchemeOneIsReplacedAndSaid) {
    struct Case {
        bool small;
        double electric, gas;
        const char* said;
    };
    const Case cases[] = {
        {false, 7, 6,
         "ZNK: scheme 1: the electric rate code, design row 1, at 7 was replaced by 4 and the gas rate code, design "
         "row 3, at 6 was replaced by 3, the codes of its location"},
        {false, 4, 0, "ZNK: scheme 1: the gas rate code, design row 3, at 0 was replaced by 3, the code of its location"},
        {true, 17, 13, "ZNK: scheme 1: the electric rate code, design row 1, at 17 was replaced by 14, the code of its"},
        {true, 14, 15, "ZNK: scheme 1: the gas rate code, design row 3, at 15 was replaced by 13, the code of its"},
    };
    for (bool small : {false, true}) {
        schemeOneAnew(small);
        if (HasFatalFailure()) return;
        EXPECT_EQ(console().find("rate code, design row"), std::string::npos) << "a new project's codes of 0";
        const Files base = snapshot();
        for (const Case& c : cases) {
            if (c.small != small) continue;
            SCOPED_TRACE(c.said);
            restore(base);
            setRow(1, 1, test::real(c.electric));
            setRow(1, 3, test::real(c.gas));
            ASSERT_EQ(run(), kExitNormal) << console();
            EXPECT_NE(console().find(c.said), std::string::npos) << console();
            ASSERT_EQ(run(), kExitNormal) << console();
            EXPECT_EQ(console().find("rate code, design row"), std::string::npos) << "said again: " << console();
        }
    }
}

// The photovoltaic system of scheme 3 is given twice, by design row 50 (line
// 453 of stratf.dat) and the module count (line 1708 of scheme3f.dat). A
// count with a fraction is refused with status 4, the project unchanged (it
// ran as part of a module); where the two describe different systems the
// console says which the run takes, once (the next run finds them agreeing).
TEST_F(RateCodeRun, APvSystemGivenTwiceIsRefusedOrSaid) {
    struct Case {
        const char* row50;
        const char* count;
        const char* said;  // "" says nothing
        bool refused;
    };
    const Case cases[] = {
        {" 0.2000000E+02", " 0.2500000E+01",
         "line 1708 (the module count of the photovoltaic system) is 2.5, a count of modules with a fraction", true},
        {" 0.2050000E+02", " 0.2000000E+02",
         "design row 50 (the photovoltaic system, line 453 of stratf.dat) is 20.5, a count of modules with a fraction",
         true},
        {" 0.2000000E+02", "-0.4000000E+01",
         "design row 50 (the photovoltaic system, line 453 of stratf.dat) asks for 20 modules and the module count, "
         "line 1708 of scheme3f.dat, for the built-in system of 4 kW: the run takes line 1708",
         false},
        {"-0.4000000E+01", " 0.2500000E+01",
         "asks for the built-in system of 4 kW and the module count, line 1708 of scheme3f.dat, for 2.5 modules: the "
         "run takes design row 50",
         false},
        {"-0.4000000E+01", "-0.4000000E+01", "", false},
    };
    schemeThree(false);
    setLine("scheme3f.dat", 1692, test::integer(-1));
    setLine("scheme3f.dat", 1696, test::integer(-1));
    const Files base = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("row 50 ") + c.row50 + ", line 1708 " + c.count);
        restore(base);
        setRow(3, 50, c.row50);
        setLine("scheme3f.dat", 1708, c.count);
        const Files before = snapshot();
        if (c.refused) {
            EXPECT_EQ(run(), kExitDamaged) << console();
            EXPECT_NE(console().find(c.said), std::string::npos) << console();
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
            continue;
        }
        ASSERT_EQ(run(), kExitNormal) << console();
        if (*c.said) EXPECT_NE(console().find(c.said), std::string::npos) << console();
        else EXPECT_EQ(console().find("the run takes"), std::string::npos) << console();
        EXPECT_GT(column(2)[sum::PVOutput - 1], 8000.0f);
        ASSERT_EQ(run(), kExitNormal) << console();
        EXPECT_EQ(console().find("the run takes"), std::string::npos) << "said again: " << console();
    }
}

// A month left out has none of its energy billed, but the photovoltaic and
// solar water models run every hour of the year and their whole year is
// credited against the months billed: the console's line naming the months
// says so (the house at 95814, March left out: 5279 kWh billed against a PV
// year of 8009 kWh).
TEST_F(RateCodeRun, AMonthLeftOutSaysWhatStaysWhole) {
    struct Case {
        const char* name;
        const char* row50;
        const char* count;
        const char* row41;
        const char* said;  // after "has none of its energy"
    };
    const Case cases[] = {
        {"no PV, no collectors", " 0.0000000E+00", " 0.0000000E+00", " 0.0000000E+00", "\n"},
        {"the built-in PV system", "-0.4000000E+01", "-0.4000000E+01", " 0.0000000E+00",
         ", but the photovoltaic system's year (8009 kWh) is whole, the months left out included, and credited "
         "against the months billed"},
        {"two collectors", " 0.0000000E+00", " 0.0000000E+00", "-0.2000000E+01",
         ", but the fuel the solar water heater saves in the year ("},
    };
    schemeThree(false);
    setLine("scheme3f.dat", 1692, test::integer(-1));
    setLine("scheme3f.dat", 1696, test::integer(-1));
    setLine("scheme3f.dat", 180, test::integer(-1));
    const Files base = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore(base);
        setRow(3, 50, c.row50);
        setLine("scheme3f.dat", 1708, c.count);
        setRow(3, 41, c.row41);
        ASSERT_EQ(run(), kExitNormal) << console();
        EXPECT_NE(console().find("leave out March: the year computed and billed has none of its energy" +
                                 std::string(c.said)),
                  std::string::npos)
            << console();
    }
}

}  // namespace
}  // namespace znk
