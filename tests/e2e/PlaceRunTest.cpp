// One place, one year: the same design reaching a site by any path the
// user can take (moved with the location-changed flag or by row 4 alone,
// from a zip code or from another EPW file, run as the current scheme or
// selected by a library command) stores the same whole summary column, its
// CO2 included, and stores the rate codes it ran with, so that the next run
// gives the same year again. Set up as a user does, in the formatted files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/FormattedLines.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SameFiles.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();

const std::string kSacramento = " 0.9581400E+05";
const std::string kSanDiego = " 0.9210100E+05";
const std::string kEpwSite = "-0.1000000E+01";

class PlaceRun : public test::ProjectLinesFixture {
protected:
    // A new project of the edition, formatted, beside the shipped zip table,
    // the zone weather and the shared EPW files named.
    void newProject(const char* edition, std::initializer_list<const char*> epw) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        for (const auto& e : fs::directory_iterator(kShipped))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        for (const char* name : epw) {
            fs::path from;
            ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + name, from));
            fs::copy_file(from, dir / name);
        }
    }

    // Scheme 1 generated at Sacramento's zip code (the office, type 7, in
    // the small-building edition), then kept as it stands.
    void generated(bool small) {
        if (small) setLine("scheme1f.dat", 1426, " 0.7000000E+01");
        setRow(1, 4, kSacramento);
        setRow(1, 2, " 0.2430000E+03");
        ASSERT_EQ(run(), kExitNormal);
        setRow(1, 2, " 0.0000000E+00");
    }
    // The library's copy (201) of scheme 1 into slot `to`, run as the README
    // says: the command in scheme 1's row 2, the target on line 5 of the
    // summary file.
    void copyOfOne(int to) {
        setRow(1, 2, test::real(201));
        setLine("summaryf.dat", 5, test::integer(to));
        current(1);
        ASSERT_EQ(run(), kExitNormal) << console();
        setRow(1, 2, test::real(0));
        // Named, so that the library's other commands take it as in use.
        setLine("master.dir", to, " 0  SCHEME " + std::to_string(to));
    }
    void current(int scheme) { setLine("summaryf.dat", 4, test::integer(scheme)); }
    // Row 4 of the scheme as the user types it, line 1510 naming the EPW
    // file where there is one, and the location-changed flag (line 1460).
    void place(int scheme, const std::string& location, const char* epw, bool flag) {
        const std::string input = "scheme" + std::to_string(scheme) + "f.dat";
        setRow(scheme, 4, location);
        if (epw) setLine(input, 1510, epw + std::string(12 - std::string(epw).size(), ' '));
        setLine(input, 1460, flag ? "T" : "F");
    }
    int run() {
        os.console.clear();
        return runKernel(os, args({"-rf", "-wf"}));
    }
    // The whole summary column of the scheme as the next run reads it.
    std::vector<float> column(int scheme) {
        auto s = freshState();
        s->readmode = 2;
        AADISK(*s, -1);
        std::vector<float> c;
        for (int r = 1; r <= 80; ++r) c.push_back(s->Sumary(r, scheme));
        return c;
    }
    void expectSameColumn(const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t r = 0; r < got.size(); ++r) EXPECT_EQ(got[r], want[r]) << "summary row " << r + 1;
    }
    using Files = std::map<std::string, std::string>;
    Files snapshot() const { return test::snapshotFolder(dir.path()); }
    void restore(const Files& f) { test::restoreFolder(dir.path(), f); }
    std::string console() const {
        std::string all;
        for (const std::string& l : os.console) all += l + "\n";
        return all;
    }
};

// The design copied into scheme 3 and sent to an EPW file: with the flag,
// by row 4 alone, and by row 4 alone after a run at another zip code or on
// another EPW file of another climate zone. Each path gives the year the
// flag gives, CO2 included, and its second run gives it again.
struct EpwCase {
    const char* edition;
    const char* file;   // the site
    const char* other;  // an EPW file of another climate zone
};

class EpwPaths : public PlaceRun, public ::testing::WithParamInterface<EpwCase> {};

TEST_P(EpwPaths, EveryPathGivesTheYearOfTheSite) {
    const EpwCase c = GetParam();
    const bool small = std::string(c.edition) == "-gds";
    newProject(c.edition, {c.file, c.other});
    generated(small);
    copyOfOne(3);
    current(3);
    const Files copied = snapshot();

    place(3, kEpwSite, c.file, true);
    ASSERT_EQ(run(), kExitNormal) << console();
    const std::vector<float> flagged = column(3);
    ASSERT_GT(flagged[sum::ElectricCost - 1], 0.0f);
    ASSERT_GT(flagged[sum::CO2Source - 1], 0.0f);

    struct Path {
        const char* name;
        std::string before;  // a place run first, with the flag ("" none)
        const char* beforeFile;
    };
    for (const Path& p : {Path{"by row 4 alone", "", nullptr}, Path{"from another zip code", kSanDiego, nullptr},
                          Path{"from another EPW file", kEpwSite, c.other}}) {
        SCOPED_TRACE(p.name);
        restore(copied);
        if (!p.before.empty()) {
            place(3, p.before, p.beforeFile, true);
            ASSERT_EQ(run(), kExitNormal) << console();
        }
        place(3, kEpwSite, c.file, false);
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            ASSERT_EQ(run(), kExitNormal) << console();
            expectSameColumn(column(3), flagged);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, EpwPaths,
                         ::testing::Values(EpwCase{"-gds", "CZ12SAC.epw", "CZ16BLU.epw"},
                                           EpwCase{"-gd", "CZ06LAX.epw", "CZ16BLU.epw"}),
                         [](const auto& p) { return std::string(p.param.edition) == "-gds" ? "Office" : "House"; });

// A zip code the table lacks runs on the default site, zip 90024 in zone 9:
// the run stores the rate codes and the tariff of that site on its first
// run as on its second, and bills alike.
TEST_F(PlaceRun, AZipCodeTheTableLacksStoresTheDefaultSitesRatesOnEveryRun) {
    newProject("-gds", {});
    generated(true);
    const Files office = snapshot();
    for (const char* zip : {" 0.9999900E+05", " 0.9581450E+05"}) {
        SCOPED_TRACE(zip);
        restore(office);
        setRow(1, 4, zip);
        ASSERT_EQ(run(), kExitNormal) << console();
        const std::vector<float> first = column(1);
        const std::string electric = row(1, 1), gas = row(1, 3), tariff = line("scheme1f.dat", 10317);
        // Zone 9's utility: electric rate code 11, gas rate code 11.
        EXPECT_EQ(electric, " 0.1100000E+02");
        EXPECT_EQ(gas, " 0.1100000E+02");
        ASSERT_EQ(run(), kExitNormal) << console();
        expectSameColumn(column(1), first);
        EXPECT_EQ(row(1, 1), electric);
        EXPECT_EQ(row(1, 3), gas);
        EXPECT_EQ(line("scheme1f.dat", 10317), tariff);
    }
}

// A gas rate code of the small-building edition is priced as it is stored:
// three runs of the office's scheme 3 give one year and one stored code. A
// code as the residential edition writes it (5.5) is the code 10 above
// (15.5) from the first run; a value that names no gas tariff is refused
// before anything is written, naming the row and the codes it takes.
TEST_F(PlaceRun, ASmallBuildingGasRateCodeRunsAsItIsStored) {
    newProject("-gds", {});
    generated(true);
    copyOfOne(3);
    current(3);
    const Files office = snapshot();
    for (float refused : {-2.0f, -13.0f, -0.5f, 4.0f, 9.5f, 14.0f}) {
        SCOPED_TRACE("design row 3 at " + std::to_string(refused));
        restore(office);
        setRow(3, 3, test::real(refused));
        const Files before = snapshot();
        EXPECT_EQ(run(), kExitDamaged) << console();
        EXPECT_NE(console().find("design row 3 (gas rate code) of scheme 3 is "), std::string::npos) << console();
        EXPECT_NE(console().find("10 no gas, 11-13 a gas utility, 15 to below 19"), std::string::npos) << console();
        EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
    }
    std::map<float, std::vector<float>> years;
    for (float code : {5.5f, 0.0f}) {
        SCOPED_TRACE("design row 3 at " + std::to_string(code));
        restore(office);
        setRow(3, 3, test::real(code));
        ASSERT_EQ(run(), kExitNormal) << console();
        const std::vector<float> first = column(3);
        const std::string stored = row(3, 3);
        EXPECT_EQ(stored, test::real(code > 0 ? code + 10 : code));
        for (int n = 2; n <= 3; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            ASSERT_EQ(run(), kExitNormal) << console();
            expectSameColumn(column(3), first);
            EXPECT_EQ(row(3, 3), stored);
        }
        years[code] = first;
    }
    // The design differing in that one row, written as the code it stands for.
    restore(office);
    setRow(3, 3, test::real(15.5));
    ASSERT_EQ(run(), kExitNormal) << console();
    years[15.5f] = column(3);
    expectSameColumn(years[5.5f], years[15.5f]);
}

// The default small-building project given a building type and no location
// (row 4 at 0, gas rate code 0): every run burns and bills what the first did.
TEST_F(PlaceRun, ASmallBuildingWithoutALocationRunsAlikeEveryTime) {
    newProject("-gds", {});
    setLine("scheme1f.dat", 1426, test::real(10));
    ASSERT_EQ(row(1, 4), test::real(0));
    ASSERT_EQ(run(), kExitNormal) << console();
    const std::vector<float> first = column(1);
    ASSERT_GT(first[sum::GrossFuel - 1], 0.0f);
    for (int n = 2; n <= 3; ++n) {
        SCOPED_TRACE("run " + std::to_string(n));
        ASSERT_EQ(run(), kExitNormal) << console();
        expectSameColumn(column(1), first);
    }
}

// A scheme selected by a library command (206, 215, 216 with its number on
// line 5 of the summary file) runs as its own run does: at its own place,
// whether its move to a zip code, a climate zone or an EPW file is still
// pending (the flag set) or was taken by an earlier run, and the row 4 the
// user entered stays.
struct SelectCase {
    const char* name;
    std::string location;
    const char* epw;
    int command;
    bool pending;
};

class SelectedScheme : public PlaceRun, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectedScheme, RunsAtItsOwnPlace) {
    const SelectCase c = GetParam();
    newProject("-gd", {"CZ16BLU.epw"});
    generated(false);
    copyOfOne(3);
    copyOfOne(5);
    place(5, c.location, c.epw, true);
    const Files pending = snapshot();
    current(5);
    ASSERT_EQ(run(), kExitNormal) << console();
    const std::vector<float> own = column(5);
    ASSERT_GT(own[sum::ElectricCost - 1], 0.0f);
    if (!c.pending) {
        // Moved and run; scheme 3 ran last.
        current(3);
        ASSERT_EQ(run(), kExitNormal) << console();
    } else {
        restore(pending);
    }
    current(3);
    setRow(3, 2, test::real(c.command));
    setLine("summaryf.dat", 5, test::integer(5));
    ASSERT_EQ(run(), kExitNormal) << console();
    expectSameColumn(column(5), own);
    EXPECT_EQ(row(5, 4), c.location);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SelectedScheme,
    ::testing::Values(SelectCase{"ZipPending206", kSanDiego, nullptr, 206, true},
                      SelectCase{"ZipMoved215", kSanDiego, nullptr, 215, false},
                      SelectCase{"ZonePending216", " 0.3000000E+01", nullptr, 216, true},
                      SelectCase{"ZoneMoved206", " 0.3000000E+01", nullptr, 206, false},
                      SelectCase{"EpwPending215", kEpwSite, "CZ16BLU.epw", 215, true},
                      SelectCase{"EpwMoved216", kEpwSite, "CZ16BLU.epw", 216, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A move to an EPW site by row 4 alone whose run ends without weather (the
// file missing, or cut short) leaves the place where it was: the next run,
// with the file whole, moves as a fresh one and gives the site's year, rate
// codes and zones, and with row 4 put back at the zip code the results held
// gives that place's year without a word of the site it never reached.
struct FailedMoveCase {
    const char* edition;
    const char* failure;
};

class FailedMove : public PlaceRun, public ::testing::WithParamInterface<FailedMoveCase> {
protected:
    static constexpr const char* kSite = "CZ10.epw";
    // The results file's place, as the formatted form holds it: the zip
    // code, then the climate zone, the gas tariff's year, the zip table's
    // fifth field and the gas rate zone.
    static constexpr int kResultsPlaceLine = 7004;
    std::vector<std::string> resultsPlace() {
        std::vector<std::string> p;
        for (int k = 0; k < 5; ++k) p.push_back(line("scheme3f.het", kResultsPlaceLine + k));
        return p;
    }
    void siteFile(bool whole) {
        fs::path from;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/zones/") + kSite, from));
        fs::remove(dir / kSite);
        if (whole) {
            fs::copy_file(from, dir / kSite);
            return;
        }
        if (std::string(GetParam().failure) == "missing") return;
        // Cut within the year's hours.
        std::ifstream in(from, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(dir / kSite, std::ios::binary) << text.substr(0, text.size() / 2);
    }
};

TEST_P(FailedMove, LeavesThePlaceWhereItWas) {
    const FailedMoveCase c = GetParam();
    newProject(c.edition, {});
    generated(std::string(c.edition) == "-gds");
    copyOfOne(3);
    current(3);
    const Files copied = snapshot();
    ASSERT_EQ(run(), kExitNormal) << console();
    const std::vector<float> atSacramento = column(3);

    // Moved there straight.
    restore(copied);
    siteFile(true);
    place(3, kEpwSite, kSite, false);
    ASSERT_EQ(run(), kExitNormal) << console();
    const std::vector<float> straight = column(3);
    const std::string electric = row(3, 1), gas = row(3, 3);
    const std::vector<std::string> site = resultsPlace();

    restore(copied);
    place(3, kEpwSite, kSite, false);
    siteFile(false);
    const std::vector<std::string> held = resultsPlace();
    const std::string heldElectric = row(3, 1), heldGas = row(3, 3);
    ASSERT_EQ(run(), kExitErrorEnd) << console();
    EXPECT_EQ(resultsPlace(), held) << "the failed run stored a place it never reached";
    EXPECT_EQ(row(3, 1), heldElectric);
    EXPECT_EQ(row(3, 3), heldGas);
    const Files failed = snapshot();

    {
        SCOPED_TRACE("then the file whole");
        siteFile(true);
        ASSERT_EQ(run(), kExitNormal) << console();
        expectSameColumn(column(3), straight);
        EXPECT_EQ(row(3, 1), electric);
        EXPECT_EQ(row(3, 3), gas);
        EXPECT_EQ(resultsPlace(), site);
    }
    {
        SCOPED_TRACE("then row 4 put back");
        restore(failed);
        place(3, kSacramento, nullptr, false);
        ASSERT_EQ(run(), kExitNormal) << console();
        expectSameColumn(column(3), atSacramento);
        EXPECT_EQ(resultsPlace(), held);
        EXPECT_EQ(console().find("at -1"), std::string::npos) << console();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EpwSite, FailedMove,
    ::testing::Values(FailedMoveCase{"-gds", "missing"}, FailedMoveCase{"-gds", "cut"},
                      FailedMoveCase{"-gd", "missing"}, FailedMoveCase{"-gd", "cut"}),
    [](const auto& p) {
        return std::string(std::string(p.param.edition) == "-gds" ? "Office" : "House") + "_" + p.param.failure;
    });

// A location the table cannot give (a zip code it lacks, a city its zip
// code lacks, a climate zone it has no line of, the default site's own zip
// code) runs on the default site, which has its own rate zones: scheme 1,
// which takes row 4 on every run, and scheme 3, moved there by the flag and
// then staying where its results place it. In each form the project is kept
// in, every run writes every file as the first (the flags of a missing rate
// and of the default site used included), stores the default site's name
// as the place run, not the one the scheme left, and says the site it runs
// on.
struct LackedCase {
    const char* edition;
    int form;  // 1 unformatted, 2 formatted, 3 binary
};

class LackedPlace : public PlaceRun, public ::testing::WithParamInterface<LackedCase> {
protected:
    std::string option(char rw) const { return std::string("-") + rw + "ufb"[GetParam().form - 1]; }
    int runInForm() {
        os.console.clear();
        return runKernel(os, args({option('r'), option('w')}));
    }
    // The scheme's input file as the next run reads it.
    std::unique_ptr<RunState> input(int scheme) {
        auto s = freshState();
        s->readmode = GetParam().form;
        AADISK(*s, -1);
        s->idnum1 = scheme;
        FIND2(*s);
        return s;
    }
};

TEST_P(LackedPlace, EveryRunWritesEveryFileAsTheFirst) {
    const LackedCase c = GetParam();
    newProject(c.edition, {});
    generated(std::string(c.edition) == "-gds");
    copyOfOne(3);
    g->readmode = g->writemode = c.form;
    if (c.form != 2)
        for (int scheme : {3, 1}) {
            current(scheme);
            os.console.clear();
            ASSERT_EQ(runKernel(os, args({"-rf", option('w')})), kExitNormal) << console();
        }
    const Files project = snapshot();
    struct Place {
        int scheme;
        float location;
    };
    for (const Place& p : {Place{1, 99999}, Place{1, 95814.5f}, Place{1, 17}, Place{3, 99999}, Place{3, 95814.5f},
                           Place{3, 17}, Place{3, 90024}}) {
        SCOPED_TRACE("scheme " + std::to_string(p.scheme) + ", row 4 at " + std::to_string(p.location));
        restore(project);
        editScheme(
            p.scheme,
            [&](RunState& s) {
                s.Strategy(row::Location, p.scheme) = p.location;
                s.nflag(flag::LocationChanged) = p.scheme >= 3;
            },
            p.scheme, 2);
        Files first;
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            ASSERT_EQ(runInForm(), kExitNormal) << console();
            EXPECT_NE(console().find("default site"), std::string::npos) << console();
            const auto s = input(p.scheme);
            EXPECT_TRUE(s->nflag(flag::DefaultZipUsed));
            EXPECT_FALSE(s->nflag(flag::NoElectricRate));
            EXPECT_FALSE(s->nflag(flag::NoGasRate));
            EXPECT_EQ(std::string(s->SiteName.view()), "WESTWOOD, LOS ANGELES   ");
            Files now = snapshot();
            std::erase_if(now,
                          [](const auto& e) { return e.first.ends_with(".bfr") || e.first.starts_with("zntrace"); });
            if (n == 1) first = now;
            else EXPECT_TRUE(test::sameFiles(first, now));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EditionsAndForms, LackedPlace,
                         ::testing::Values(LackedCase{"-gds", 2}, LackedCase{"-gd", 2}, LackedCase{"-gds", 3},
                                           LackedCase{"-gd", 3}, LackedCase{"-gds", 1}, LackedCase{"-gd", 1}),
                         [](const auto& p) {
                             return std::string(std::string(p.param.edition) == "-gds" ? "Office" : "House") +
                                    (p.param.form == 1   ? "Unformatted"
                                     : p.param.form == 2 ? "Formatted"
                                                         : "Binary");
                         });

// A copy (201) into scheme 1 or 2 of a scheme at another place: schemes 1
// and 2 take their place afresh on every run (scheme 2 scheme 1's row 4,
// scheme 1 the row 4 it takes from the copy, with what its zone decides),
// so the copy stores the year their next plain run gives, and every file it
// leaves is the one that run and the run after it write. The source, scheme
// 3, is scheme 1 (at Sacramento's zip code) copied file by file and sent to
// a zip code, a climate zone or an EPW site by the run that copies it.
struct CopyCase {
    const char* name;
    const char* edition;
    std::string location;
    const char* epw;
    int target;
};

class CopiedIntoSchemeOneOrTwo : public PlaceRun, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopiedIntoSchemeOneOrTwo, StoresWhatItsNextRunsGive) {
    const CopyCase c = GetParam();
    newProject(c.edition, {"CZ16BLU.epw"});
    if (std::string(c.edition) == "-gds") setLine("scheme1f.dat", 1426, " 0.7000000E+01");
    setRow(1, 4, kSacramento);
    for (int r = 1; r <= 310; ++r) setRow(3, r, row(1, r));
    for (const char* file : {"f.dat", "f.het", ".dat"}) {
        const fs::path from = dir / ("scheme1" + std::string(file));
        if (std::string(file) == ".dat") {
            if (fs::exists(dir / "schedule1.dat")) fs::copy_file(dir / "schedule1.dat", dir / "schedule3.dat");
        } else {
            fs::copy_file(from, dir / ("scheme3" + std::string(file)));
        }
    }
    place(3, c.location, c.epw, true);
    current(3);
    setRow(3, 2, test::real(201));
    setLine("summaryf.dat", 5, test::integer(c.target));
    ASSERT_EQ(run(), kExitNormal) << console();
    const std::vector<float> year = column(c.target);
    ASSERT_GT(year[sum::ElectricCost - 1], 0.0f);
    // What a plain run rewrites whatever it found: the strategy file's copy
    // holds the strategy file as the run found it.
    const auto stored = [&] {
        Files f = snapshot();
        std::erase_if(f, [](const auto& e) { return e.first.ends_with(".bfr"); });
        return f;
    };
    const Files step = stored();
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE("plain run " + std::to_string(n));
        ASSERT_EQ(run(), kExitNormal) << console();
        expectSameColumn(column(c.target), year);
        EXPECT_TRUE(test::sameFiles(step, stored()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, CopiedIntoSchemeOneOrTwo,
    ::testing::Values(CopyCase{"HouseZipInto1", "-gd", kSanDiego, nullptr, 1},
                      CopyCase{"HouseZipInto2", "-gd", kSanDiego, nullptr, 2},
                      CopyCase{"HouseZoneInto1", "-gd", " 0.3000000E+01", nullptr, 1},
                      CopyCase{"HouseZoneInto2", "-gd", " 0.3000000E+01", nullptr, 2},
                      CopyCase{"HouseEpwInto1", "-gd", kEpwSite, "CZ16BLU.epw", 1},
                      CopyCase{"HouseEpwInto2", "-gd", kEpwSite, "CZ16BLU.epw", 2},
                      CopyCase{"OfficeZipInto2", "-gds", kSanDiego, nullptr, 2},
                      CopyCase{"OfficeZoneInto2", "-gds", " 0.3000000E+01", nullptr, 2},
                      CopyCase{"OfficeEpwInto1", "-gds", kEpwSite, "CZ16BLU.epw", 1},
                      CopyCase{"OfficeEpwInto2", "-gds", kEpwSite, "CZ16BLU.epw", 2}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace znk
