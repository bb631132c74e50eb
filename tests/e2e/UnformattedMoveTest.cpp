// A move in the unformatted form, whose results file holds the hourly loads
// and no place: the run judges where the scheme last ran from what that form
// keeps (its input file's record of the weather that run took), so the same
// edit bills and stores in it what the formatted and binary forms give, run
// after run, and a failed move repaired writes what the straight move writes.
// A place the form cannot keep is refused on the way into it, before anything
// is written. Edits are made as a front end writes them: in the files of the
// form the project is held in.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/CachedProject.hpp"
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

constexpr float kSacramento = 95814, kSanDiego = 92101, kEpwSite = -1;
// Lines of the formatted scheme input file: the location-changed flag and
// the EPW file's name.
constexpr int kFlag81Line = 1460, kEpwLine = 1510;

enum Form { Unformatted = 1, Formatted = 2, Binary = 3 };
const char* const kRead[] = {"", "-ru", "-rf", "-rb"};
const char* const kWrite[] = {"", "-wu", "-wf", "-wb"};
const char* const kFormName[] = {"", "unformatted", "formatted", "binary"};

// The records of an unformatted file: a length, its bytes, the length again.
std::vector<std::string> records(const std::string& bytes) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        std::uint32_t n = 0;
        for (int k = 3; k >= 0; --k) n = n << 8 | std::uint8_t(bytes[at + std::size_t(k)]);
        out.push_back(bytes.substr(at + 4, n));
        at += 8 + n;
    }
    return out;
}

std::string framed(const std::vector<std::string>& recs) {
    std::string out;
    for (const std::string& r : recs) {
        std::string len(4, '\0');
        for (int k = 0; k < 4; ++k) len[std::size_t(k)] = char(r.size() >> (8 * k));
        out += len + r + len;
    }
    return out;
}

std::string realBytes(float v) {
    const std::uint32_t w = std::bit_cast<std::uint32_t>(v);
    std::string b(4, '\0');
    for (int k = 0; k < 4; ++k) b[std::size_t(k)] = char(w >> (8 * k));
    return b;
}

// A value of the scheme input file, as each form holds it: its formatted
// line, and its bytes in the byte forms (a text one record per character in
// the unformatted form).
struct Value {
    std::string line;
    std::string bytes;
    bool text = false;
};
Value flag(bool on) { return {on ? "T" : "F", std::string(1, char(on ? 0xFF : 0)), false}; }
Value text(std::string t, std::size_t width) {
    t.resize(width, ' ');
    return {t, t, true};
}

// Where each line of the formatted scheme input file lies in the byte forms:
// its first record in the unformatted file, which is also its place among the
// binary file's values, and its bytes.
struct At {
    std::size_t record = 0, offset = 0, bytes = 0;
};

struct Figures {
    int status = -1;
    float bill = 0, electricCode = 0, gasCode = 0;
    std::string site;  // the console's line on an EPW site from the file's name on, "" when none
};

void expectSame(const Figures& got, const Figures& want) {
    EXPECT_EQ(got.status, want.status);
    // The formatted summary holds seven digits.
    EXPECT_NEAR(got.bill, want.bill, 1e-6f * std::fabs(want.bill));
    EXPECT_EQ(got.electricCode, want.electricCode);
    EXPECT_EQ(got.gasCode, want.gasCode);
    EXPECT_EQ(got.site, want.site);
}

class UnformattedMove : public test::ProjectLinesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    using Files = test::FolderFiles;
    bool small() const { return std::string(GetParam()) == "-gds"; }

    // The edition's design generated at Sacramento's zip code (an office in
    // the small-building edition) and copied into scheme 3, which is made
    // current, with the zone weather and the EPW files named beside it.
    // Made once per build of the tests, each test working on a copy.
    void newProject() {
        g->readmode = g->writemode = 2;
        ASSERT_TRUE(test::cachedProject(std::string("UnformattedMove.project") + GetParam(), dir.path(),
                                        [&] { makeProject(); }));
    }
    void makeProject() {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(ZNKMAIN(*freshState(), args({GetParam(), "-wf"})), kExitNormal);
        for (const auto& e : fs::directory_iterator(kShipped))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        for (const char* name : {"zones/CZ10.epw", "CZ16BLU.epw", "CZ06LAX.epw"}) {
            fs::path from;
            ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + name, from));
            fs::copy_file(from, dir / from.filename());
        }
        if (small()) setLine("scheme1f.dat", 1426, test::real(7));
        setRow(1, 4, test::real(kSacramento));
        setRow(1, 2, test::real(243));
        ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
        setRow(1, 2, test::real(201));
        setLine("summaryf.dat", 5, test::integer(3));
        ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
        setRow(1, 2, test::real(0));
        setLine("master.dir", 3, " 0  SCHEME 3");
        setLine("summaryf.dat", 4, test::integer(3));
    }
    // The formatted project held in the form: converted, then run there, as
    // that form's own runs leave it. The byte forms' layout of the scheme
    // input file is learnt from the unformatted one.
    Files heldIn(int form) {
        if (form != Formatted) {
            EXPECT_EQ(run(Formatted, form), kExitNormal) << console();
            EXPECT_EQ(run(form, form), kExitNormal) << console();
        }
        if (form == Unformatted) learnLayout();
        return snapshot();
    }
    void learnLayout() {
        const std::vector<std::string> recs = records(test::readFile(dir / "scheme3.dat"));
        const Lines f(dir / "scheme3f.dat");
        layout.clear();
        std::size_t r = 0, offset = 12;
        for (std::size_t n = 4; n <= f.lines.size() && r < recs.size(); ++n) {
            const std::string& l = f.lines[n - 1];
            const bool one = recs[r].size() == 4 || l == "T" || l == "F";
            const std::size_t count = one ? 1 : l.size();
            At at{r, offset, 0};
            for (std::size_t k = 0; k < count; ++k) at.bytes += recs[r + k].size();
            layout[int(n)] = at;
            r += count;
            offset += at.bytes;
        }
        ASSERT_EQ(r, recs.size()) << "the unformatted scheme file does not pair up with its formatted lines";
    }

    // Design row r of a scheme, in the strategy file of the form.
    void setRowIn(int form, int scheme, int r, float v) {
        if (form == Formatted) return setRow(scheme, r, test::real(v));
        if (form == Binary) {
            std::string b = test::readFile(dir / "stratb.dat");
            b.replace(12 + 4 * std::size_t(strategyLine(scheme, r) - 4), 4, realBytes(v));
            return test::writeFile(dir / "stratb.dat", b);
        }
        std::vector<std::string> recs = records(test::readFile(dir / "strategy.dat"));
        recs.at(0).replace(4 * std::size_t((scheme - 1) * 310 + r - 1), 4, realBytes(v));
        test::writeFile(dir / "strategy.dat", framed(recs));
    }
    float rowIn(int form, int scheme, int r) {
        auto s = freshState();
        s->readmode = form;
        AADISK(*s, -1);
        AADISK(*s, -5);
        return s->Strategy(r, scheme);
    }
    // Line n of a scheme's input file, in the file of the form.
    void setInput(int form, int n, const Value& v, int scheme = 3) {
        const std::string name = "scheme" + std::to_string(scheme);
        if (form == Formatted) return setLine(name + "f.dat", n, v.line);
        const At at = layout.at(n);
        ASSERT_EQ(at.bytes, v.bytes.size()) << "line " << n;
        if (form == Binary) {
            std::string b = test::readFile(dir / (name + "b.dat"));
            b.replace(at.offset, at.bytes, v.bytes);
            return test::writeFile(dir / (name + "b.dat"), b);
        }
        std::vector<std::string> recs = records(test::readFile(dir / (name + ".dat")));
        if (v.text)
            for (std::size_t k = 0; k < at.bytes; ++k) recs.at(at.record + k) = v.bytes.substr(k, 1);
        else recs.at(at.record) = v.bytes;
        test::writeFile(dir / (name + ".dat"), framed(recs));
    }
    // A scheme sent to a place, as a front end writes it: row 4, line 1510
    // naming the EPW file where there is one, and the location-changed flag.
    void place(int form, float location, const char* epw, bool moveFlag, int scheme = 3) {
        setRowIn(form, scheme, 4, location);
        if (epw) setInput(form, kEpwLine, text(epw, 12), scheme);
        setInput(form, kFlag81Line, flag(moveFlag), scheme);
    }
    // The current scheme and the second scheme of a library command, as the
    // summary file of the form holds them (the unformatted form's first
    // record begins with the two, the binary form's values after its header).
    void schemes(int form, int current, int second) {
        if (form == Formatted) {
            setLine("summaryf.dat", 4, test::integer(current));
            return setLine("summaryf.dat", 5, test::integer(second));
        }
        if (form == Binary) {
            std::string b = test::readFile(dir / "summaryb.dat");
            for (int k = 0; k < 2; ++k) {
                const std::uint32_t v = std::uint32_t(k == 0 ? current : second);
                for (int n = 0; n < 4; ++n) b.at(std::size_t(12 + 4 * k + n)) = char(v >> (8 * n));
            }
            return test::writeFile(dir / "summaryb.dat", b);
        }
        ASSERT_EQ(form, Unformatted);
        std::vector<std::string> recs = records(test::readFile(dir / "summary.dat"));
        for (int k = 0; k < 2; ++k) {
            const std::uint32_t v = std::uint32_t(k == 0 ? current : second);
            for (int b = 0; b < 4; ++b) recs.at(0).at(std::size_t(4 * k + b)) = char(v >> (8 * b));
        }
        test::writeFile(dir / "summary.dat", framed(recs));
    }

    int run(int read, int write) {
        os.console.clear();
        return runKernel(os, args({kRead[read], kWrite[write]}));
    }
    // A run in the form, and the scheme's bill and rate codes as the next run
    // reads them back.
    Figures runIn(int form, int scheme = 3) {
        Figures f;
        f.status = run(form, form);
        // What the line says of the site, its zone and tariffs; how it says
        // where the run found the site differs with the form.
        for (const std::string& l : os.console)
            if (const std::size_t at = l.find("the EPW weather file"); at != std::string::npos) f.site = l.substr(at);
        if (f.status != kExitNormal) return f;
        auto s = freshState();
        s->readmode = form;
        AADISK(*s, -1);
        AADISK(*s, -5);
        f.bill = s->Sumary(sum::EnergyCost, scheme);
        f.electricCode = s->Strategy(row::ElectricRate, scheme);
        f.gasCode = s->Strategy(row::FuelRate, scheme);
        return f;
    }
    Files snapshot() const { return test::snapshotFolder(dir.path()); }
    void restore(const Files& f) { test::restoreFolder(dir.path(), f); }
    std::string console() const {
        std::string all;
        for (const std::string& l : os.console) all += l + "\n";
        return all;
    }

    std::map<int, At> layout;
};

// Scheme 3 held at Sacramento's zip code, or at an EPW site (CZ16BLU.epw,
// climate zone 16), then edited as a user moves it. The formatted form's two
// runs are the year each path must give; the binary and unformatted forms,
// the project held in them and edited there, give it too, figure for figure
// and code for code, on the first run and the next.
struct Edit {
    const char* name;
    bool fromSite;  // held at the EPW site, not at the zip code
    float location;
    const char* epw;
    bool moveFlag;
};

TEST_P(UnformattedMove, EveryFormTakesTheMoveAsTheFormattedFormDoes) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    std::map<int, Files> atZip, atSite;
    const Files zip = snapshot();
    for (int form : {Formatted, Binary, Unformatted}) {
        restore(zip);
        atZip[form] = heldIn(form);
    }
    restore(zip);
    place(Formatted, kEpwSite, "CZ16BLU.epw", true);
    ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
    const Files site = snapshot();
    for (int form : {Formatted, Binary, Unformatted}) {
        restore(site);
        atSite[form] = heldIn(form);
    }

    const Edit edits[] = {
        // An EPW site chosen by row 4 alone, whose weather matches the zone
        // Sacramento is in (12), and one of another zone.
        {"EPW site of the same zone by row 4 alone", false, kEpwSite, "CZ10.epw", false},
        {"EPW site of another zone by row 4 alone", false, kEpwSite, "CZ06LAX.epw", false},
        {"EPW site with the flag", false, kEpwSite, "CZ10.epw", true},
        // Another EPW file whose weather matches another climate zone.
        {"another EPW file of another zone", true, kEpwSite, "CZ06LAX.epw", false},
        // Without the flag a scheme 3-9 stays at the site its last run took.
        {"a zip code without the flag", true, kSanDiego, nullptr, false},
        {"a climate zone without the flag", true, 3, nullptr, false},
        {"back at the zip code without the flag", true, kSacramento, nullptr, false},
        {"a zip code with the flag", true, kSanDiego, nullptr, true},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        std::map<int, Files>& held = e.fromSite ? atSite : atZip;
        std::vector<Figures> want;
        for (int form : {Formatted, Binary, Unformatted}) {
            SCOPED_TRACE(kFormName[form]);
            restore(held[form]);
            place(form, e.location, e.epw, e.moveFlag);
            for (int n = 0; n < 2; ++n) {
                SCOPED_TRACE("run " + std::to_string(n + 1));
                const Figures got = runIn(form);
                ASSERT_EQ(got.status, kExitNormal) << console();
                if (form == Formatted) want.push_back(got);
                else expectSame(got, want[std::size_t(n)]);
            }
        }
    }
}

// The office of the report: its scheme 3 held at Sacramento's zip code in
// the unformatted form ($4727.40), moved to CZ10.epw by row 4 alone, bills
// $5612.85 at electric rate code 13 (rate zone 34) in every form, run after
// run; the house $1496.56.
TEST_P(UnformattedMove, TheEpwSiteOfTheReportBillsItsFigures) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    heldIn(Unformatted);
    const Figures before = runIn(Unformatted);
    ASSERT_EQ(before.status, kExitNormal) << console();
    EXPECT_NEAR(before.bill, small() ? 4727.40f : 1023.09f, 0.006f);
    place(Unformatted, kEpwSite, "CZ10.epw", false);
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE("run " + std::to_string(n));
        const Figures f = runIn(Unformatted);
        ASSERT_EQ(f.status, kExitNormal) << console();
        EXPECT_NEAR(f.bill, small() ? 5612.85f : 1496.56f, 0.006f);
        EXPECT_EQ(f.electricCode, small() ? 13.0f : 3.0f);
        if (small()) {
            EXPECT_NE(f.site.find("electric rate code 13, the tariff of electric rate zone 34"), std::string::npos)
                << f.site;
        }
    }
}

// Scheme 3 moved to San Diego, then given Sacramento's gas rate code 3, whose
// baseline territories the place (gas rate zone 10) is none of: the house is
// priced at the code's record with the nearest territory's baseline, $767.14
// ($225.51 of fuel: its 202.26 therms, all within territory 9's baseline, at
// 1.11497 $/therm), in every form, run after run, and says so; it was priced
// at the tariff its last run left, which only the formatted and binary forms
// keep ($780.27 there, $810.51 unformatted), then at the built-in gas tariff
// of 2001 ($810.51), another tariff than the code's.
// The office takes the code as its gas rate code 13, alike in every form.
TEST_P(UnformattedMove, AGasCodeOfAnotherPlaceBillsAlikeInEveryForm) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    place(Formatted, kSanDiego, nullptr, true);
    ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
    const Files moved = snapshot();
    std::vector<Figures> want;
    for (int form : {Formatted, Binary, Unformatted}) {
        SCOPED_TRACE(kFormName[form]);
        restore(moved);
        heldIn(form);
        setRowIn(form, 3, row::FuelRate, 3);
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n + 1));
            const Figures got = runIn(form);
            ASSERT_EQ(got.status, kExitNormal) << console();
            if (!small()) {
                EXPECT_NEAR(got.bill, 767.14f, 0.006f);
                EXPECT_NE(console().find("ZNK: scheme 3: the gas rate code 3 (design row 3) takes its baseline from "
                                         "the gas territory, 1-9, the place's gas rate zone names, and gas rate "
                                         "zone 10 names none of them: the bill takes the baseline of the nearest, "
                                         "territory 9 (2.64 therms a day in winter, 0.82 in summer), at the code's "
                                         "own prices"),
                          std::string::npos)
                    << console();
            }
            if (form == Formatted) want.push_back(got);
            else expectSame(got, want[std::size_t(n)]);
        }
    }
}

// A move to an EPW site by row 4 alone whose run fails for want of the file,
// read in the formatted form and written in the unformatted one, or read and
// written in the unformatted one: with the file back, the next run in the
// unformatted form writes every file the straight move writes, byte for byte.
TEST_P(UnformattedMove, AFailedMoveRepairedWritesWhatTheStraightMoveWrites) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    const Files atZip = snapshot();
    const Files atZipUnformatted = heldIn(Unformatted);
    const auto written = [&] {
        Files f = snapshot();
        std::erase_if(f, [](const auto& e) { return e.first.ends_with(".bfr") || e.first.starts_with("zntrace"); });
        return f;
    };
    for (int from : {Formatted, Unformatted}) {
        SCOPED_TRACE(std::string("read from the ") + kFormName[from] + " form");
        restore(from == Formatted ? atZip : atZipUnformatted);
        place(from, kEpwSite, "CZ10.epw", false);
        const Files edited = snapshot();
        ASSERT_EQ(run(from, Unformatted), kExitNormal) << console();
        const Files straight = written();

        restore(edited);
        const std::string epw = test::readFile(dir / "CZ10.epw");
        fs::remove(dir / "CZ10.epw");
        ASSERT_EQ(run(from, Unformatted), kExitErrorEnd) << console();
        test::writeFile(dir / "CZ10.epw", epw);
        ASSERT_EQ(run(Unformatted, Unformatted), kExitNormal) << console();
        EXPECT_TRUE(test::sameFiles(straight, written()));
    }
}

// A scheme 3 whose row 4 names another zip code or climate zone than the one
// its results hold, the location-changed flag off, stays at the place its
// results hold in the formatted and binary forms. The unformatted form keeps
// a zip code or zone in row 4 alone, and its next run would take the place
// row 4 names: written in it, the scheme is refused before anything is
// written, the console saying what to do. With the flag it moves, and the
// next run in the unformatted form gives the formatted form's year.
TEST_P(UnformattedMove, AStayTheUnformattedFormCannotKeepIsRefused) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    const Files atZip = snapshot();
    ASSERT_NO_FATAL_FAILURE(heldIn(Unformatted));  // the byte forms' layout
    restore(atZip);
    const Files atZipBinary = heldIn(Binary);
    for (float location : {kSanDiego, 3.0f}) {
        for (int from : {Formatted, Binary}) {
            SCOPED_TRACE(std::string("row 4 at ") + std::to_string(location) + ", from the " + kFormName[from] +
                         " form");
            restore(from == Formatted ? atZip : atZipBinary);
            place(from, location, nullptr, false);
            const Files before = snapshot();
            EXPECT_EQ(run(from, Unformatted), kExitDamaged) << console();
            EXPECT_TRUE(test::sameFiles(before, snapshot())) << "a refused run changed the project";
            const std::string where = location == 3.0f ? "climate zone 3" : "zip code 92101";
            EXPECT_NE(console().find("scheme 3 stays at zip code 95814 where its results place it, since its "
                                     "location, row 4 of the design record, names " + where),
                      std::string::npos) << console();
            EXPECT_NE(console().find("set the flag to move the scheme there, put row 4 back at zip code 95814, or "
                                     "write the scheme in the formatted or binary form (-wf or -wb)"),
                      std::string::npos) << console();

            // Moved with the flag, the conversion goes on and the form keeps the year.
            setInput(from, kFlag81Line, flag(true));
            const Files flagged = snapshot();
            const Figures moved = runIn(from);
            ASSERT_EQ(moved.status, kExitNormal) << console();
            restore(flagged);
            ASSERT_EQ(run(from, Unformatted), kExitNormal) << console();
            expectSame(runIn(Unformatted), moved);
        }
    }
}

// A scheme selected by a library command (206 in scheme 3, its number on
// line 5 of the summary file) is judged by its own input file: scheme 5, a
// copy of scheme 1 run in the unformatted form at Sacramento's zip code and
// sent to an EPW site by row 4 alone, runs at the site's rate codes, as in
// the formatted form.
TEST_P(UnformattedMove, ASchemeALibraryCommandSelectsIsJudgedByItsOwnInputFile) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    setRow(1, 2, test::real(201));
    schemes(Formatted, 1, 5);
    ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
    setRow(1, 2, test::real(0));
    setLine("master.dir", 5, " 0  SCHEME 5");
    const Files copied = snapshot();
    std::vector<Figures> selected;
    for (int form : {Formatted, Unformatted}) {
        SCOPED_TRACE(kFormName[form]);
        restore(copied);
        if (form == Unformatted) {
            // Scheme 3 last, so that its input file is the one the run reads first.
            for (int scheme : {5, 3}) {
                schemes(Formatted, scheme, 0);
                ASSERT_EQ(run(Formatted, Unformatted), kExitNormal) << console();
                ASSERT_EQ(run(Unformatted, Unformatted), kExitNormal) << console();
            }
            learnLayout();
        }
        place(form, kEpwSite, "CZ10.epw", false, 5);
        setRowIn(form, 3, 2, 206);
        schemes(form, 3, 5);
        selected.push_back(runIn(form, 5));
        ASSERT_EQ(selected.back().status, kExitNormal) << console();
    }
    expectSame(selected[1], selected[0]);
    EXPECT_EQ(selected[0].electricCode, small() ? 13.0f : 3.0f);
}

// The lines a run said that begin "ZNK:", the kernel's own words.
std::vector<std::string> saidLines(const std::vector<std::string>& console) {
    std::vector<std::string> said;
    for (const std::string& l : console)
        if (l.find("ZNK:") != std::string::npos) said.push_back(l);
    return said;
}

// How many of the lines refuse a scheme whose row 4 gives other weather than
// its last run took.
int refusals(const std::vector<std::string>& said) {
    return int(std::count_if(said.begin(), said.end(), [](const std::string& l) {
        return l.find("whose weather is not the weather its last run took") != std::string::npos;
    }));
}

// Scheme 3 held at Sacramento's zip code (climate zone 12), then given another
// row 4 as a front end writes it. Without the location-changed flag the
// formatted form keeps the scheme where its results place it. The unformatted
// form keeps that place as row 4 alone, and of its last run the weather it
// took: where row 4 gives other weather, the scheme ran at a place row 4 no
// longer names, and running it on row 4's weather at the rate codes of the
// place it left would bill a place nobody chose. Such a run is refused, run
// after run, before anything is written, in one line that says what to do.
// Row 4 of the same climate zone, whose weather cannot tell, and a move with
// the flag give the formatted form's year.
struct RowFourEdit {
    const char* name;
    float location;
    bool moveFlag;
    const char* place;  // the place as the refusal names it; nullptr: the run goes on
    const char* zone;   // its climate zone, as the refusal adds it to a zip code
};

TEST_P(UnformattedMove, RowFourOfOtherWeatherWithoutTheFlagIsRefused) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    const Files formatted = snapshot();
    const Files unformatted = heldIn(Unformatted);
    const RowFourEdit edits[] = {
        {"San Diego, climate zone 7", kSanDiego, false, "zip code 92101", " (climate zone 7)"},
        {"climate zone 16 by its number", 16, false, "climate zone 16", ""},
        {"Eureka, climate zone 1", 95501, false, "zip code 95501", " (climate zone 1)"},
        {"climate zone 12 by its number", 12, false, nullptr, nullptr},
        {"Davis, a zip code of climate zone 12", 95616, false, nullptr, nullptr},
        {"San Diego with the flag", kSanDiego, true, nullptr, nullptr},
        {"climate zone 16 with the flag", 16, true, nullptr, nullptr},
    };
    for (const RowFourEdit& e : edits) {
        SCOPED_TRACE(e.name);
        restore(formatted);
        place(Formatted, e.location, nullptr, e.moveFlag);
        std::vector<Figures> want;
        for (int n = 0; n < 2; ++n) {
            want.push_back(runIn(Formatted));
            ASSERT_EQ(want.back().status, kExitNormal) << console();
        }
        restore(unformatted);
        place(Unformatted, e.location, nullptr, e.moveFlag);
        const Files edited = snapshot();
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n + 1));
            const Figures got = runIn(Unformatted);
            if (!e.place) {
                expectSame(got, want[std::size_t(n)]);
                continue;
            }
            EXPECT_EQ(got.status, kExitDamaged) << console();
            EXPECT_TRUE(test::sameFiles(edited, snapshot())) << "a refused run changed the project";
            // Said once, and last: a line on files of the other form being
            // newer may come before it.
            const std::vector<std::string> said = saidLines(os.console);
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(refusals(said), 1) << console();
            const std::string where = e.place;
            for (const std::string& part :
                 {"ZNK: scheme 3's location, row 4 of the design record, names " + where + e.zone +
                      ", whose weather is not the weather its last run took",
                  std::string("those of climate zone 12's weather"),
                  std::string("the location-changed flag (nflag 81, line 1460 of scheme3f.dat) is off"),
                  "set the flag to move the scheme to " + where +
                      ", put row 4 back at the zip code or zone it ran at (in climate zone 12), or read the project "
                      "in the formatted or binary form (-rf or -rb)",
                  std::string("the run stopped before writing anything")})
                EXPECT_NE(said.back().find(part), std::string::npos) << part << "\n" << said.back();
        }
    }
}

// The refusal is the scheme's, whatever command reads it in the unformatted
// form: a copy of the scheme (201 in scheme 3) and its selection by a library
// command of another scheme (206 in scheme 4) are refused before anything is
// written, as its own run is; a combination whose member it is, which that
// form cannot form from its members' results, ends as it did with the member
// at its place. What a run wrote into the form itself is no such scheme: a
// copy made there of a scheme moved with the flag runs at the copy's row 4,
// billing the moved scheme's year, and a scheme no run has simulated (a new
// project's files) runs at row 4 as before.
struct LibraryCase {
    const char* name;
    int current, command, second;  // the scheme holding the command in row 2, and line 5 of the summary
    bool refused;
};

TEST_P(UnformattedMove, ALibraryCommandReadingSuchASchemeIsRefusedAsItsRunIs) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    heldIn(Unformatted);
    // Schemes 4 and 5, copies of scheme 3 made in the form; all at Sacramento.
    for (int copy : {4, 5}) {
        setRowIn(Unformatted, 3, 2, 201);
        schemes(Unformatted, 3, copy);
        ASSERT_EQ(run(Unformatted, Unformatted), kExitNormal) << console();
        setLine("master.dir", copy, " 0  SCHEME " + std::to_string(copy));
    }
    setRowIn(Unformatted, 3, 2, 0);
    const Files made = snapshot();

    // Slot 5 made the combination of schemes 3 and 4, as the front end
    // writes one.
    const auto combine = [&] {
        g->readmode = g->writemode = Unformatted;
        const float area = rowIn(Unformatted, 3, row::FloorArea);
        editScheme(
            5,
            [&](RunState& s) {
                s.Strategy(row::CombinationMarker, 5) = 2;
                s.ncombo(5) = 34;
                s.Sumary(sum::FloorArea, 5 + 9) = 2 * area;
            },
            5);
        g->readmode = g->writemode = Formatted;
    };
    restore(made);
    ASSERT_NO_FATAL_FAILURE(combine());
    const int combinationEnds = run(Unformatted, Unformatted);
    const std::vector<std::string> combinationSays = saidLines(os.console);
    EXPECT_EQ(combinationEnds, kExitErrorEnd) << console();
    ASSERT_FALSE(combinationSays.empty());
    EXPECT_NE(combinationSays.back().find("scheme 5 combines schemes 3, 4"), std::string::npos) << console();

    const LibraryCase cases[] = {
        {"a copy of it", 3, 201, 6, true},
        {"its selection by another scheme's command", 4, 206, 3, true},
        {"a combination whose member it is", 5, 0, 0, false},
    };
    for (const LibraryCase& c : cases) {
        SCOPED_TRACE(c.name);
        restore(made);
        if (c.current == 5) {
            ASSERT_NO_FATAL_FAILURE(combine());
        }
        place(Unformatted, kSanDiego, nullptr, false);
        if (c.command != 0) setRowIn(Unformatted, c.current, 2, float(c.command));
        schemes(Unformatted, c.current, c.second);
        const Files before = snapshot();
        const int status = run(Unformatted, Unformatted);
        const std::vector<std::string> said = saidLines(os.console);
        if (c.refused) {
            EXPECT_EQ(status, kExitDamaged) << console();
            EXPECT_TRUE(test::sameFiles(before, snapshot())) << "a refused run changed the project";
            EXPECT_EQ(refusals(said), 1) << console();
            ASSERT_FALSE(said.empty());
            EXPECT_NE(said.back().find("ZNK: scheme 3's location, row 4 of the design record, names zip code 92101"),
                      std::string::npos)
                << said.back();
        } else {
            EXPECT_EQ(status, combinationEnds) << console();
            EXPECT_EQ(said, combinationSays);
        }
    }

    // Scheme 4 moved to San Diego with the flag by the run of its copy into
    // scheme 6, which is left current: the copy bills the move's year, as
    // scheme 4's own move does.
    restore(made);
    place(Unformatted, kSanDiego, nullptr, true, 4);
    setRowIn(Unformatted, 4, 2, 201);
    schemes(Unformatted, 4, 6);
    ASSERT_EQ(run(Unformatted, Unformatted), kExitNormal) << console();
    setRowIn(Unformatted, 4, 2, 0);
    setLine("master.dir", 6, " 0  SCHEME 6");
    const Files copied = snapshot();
    schemes(Unformatted, 6, 0);
    const Figures copy = runIn(Unformatted, 6);
    ASSERT_EQ(copy.status, kExitNormal) << console();
    EXPECT_EQ(refusals(saidLines(os.console)), 0);
    restore(copied);
    schemes(Unformatted, 4, 0);
    const Figures moved = runIn(Unformatted, 4);
    ASSERT_EQ(moved.status, kExitNormal) << console();
    expectSame(copy, moved);

    // Scheme 6's input and results files a new project's, its row 4 at San
    // Diego: no run has written the weather it took.
    restore(copied);
    {
        test::TempDir fresh;
        ASSERT_EQ(runKernel(os, {fresh.str(), fresh.str(), fresh.str(), GetParam(), "-wu"}), kExitNormal);
        for (const char* kind : {".dat", ".het"})
            fs::copy_file(fresh.path() / (std::string("scheme1") + kind), dir / (std::string("scheme6") + kind),
                          fs::copy_options::overwrite_existing);
    }
    schemes(Unformatted, 6, 0);
    EXPECT_EQ(run(Unformatted, Unformatted), kExitNormal) << console();
    EXPECT_EQ(refusals(saidLines(os.console)), 0) << console();
}

// A row 4 that names no place (0, or a fraction between -1 and 1) keeps the
// climate zone the scheme ran in, as the formatted and binary forms' results
// hold it. The unformatted form holds none: its run took the kernel's own
// zone, 6, and said it kept it. Wherever the scheme's last run took other
// weather than that zone's (as its input file records it), the run is now
// refused before anything is written, in one line that names row 4 and what
// to do, in scheme 3 as in schemes 1 and 2 (scheme 2 by scheme 1's row 4). A
// last run that took zone 6's weather (a zip code of the zone, or an EPW file
// whose weather matches it), and a new project, no run of which has taken
// any, give the formatted form's year, run after run; but for the office's
// scheme 2, which that form prices at the residential edition's built-in
// rate zone, no small building's, and is refused as well.
struct NoPlaceCase {
    const char* name;
    int scheme;           // the scheme run; scheme 2 takes scheme 1's row 4
    float ranAt;          // where it last ran (0: as the project was made, scheme 3 at Sacramento's zip code)
    const char* ranEpw;   // the EPW file of that site
    float location;       // the row 4 then entered
    const char* ranZone;  // the zone the refusal names the scheme ran in; nullptr: the run goes on
};

TEST_P(UnformattedMove, RowFourNamingNoPlaceIsRefusedWhereTheFormKeepsNoZone) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    // Scheme 2, a copy of scheme 1, beside scheme 3.
    setRow(1, 2, test::real(201));
    schemes(Formatted, 1, 2);
    ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
    setRow(1, 2, test::real(0));
    setLine("master.dir", 2, " 0  SCHEME 2");
    schemes(Formatted, 3, 0);
    const Files made = snapshot();
    ASSERT_NO_FATAL_FAILURE(heldIn(Unformatted));  // the byte forms' layout
    const std::vector<NoPlaceCase> cases = {
        {"row 4 at 0 after Sacramento", 3, 0, nullptr, 0, "12"},
        {"row 4 at 0.5 after Sacramento", 3, 0, nullptr, 0.5f, "12"},
        {"row 4 at -0.5 after Sacramento", 3, 0, nullptr, -0.5f, "12"},
        {"row 4 at -0.999 after San Diego", 3, kSanDiego, nullptr, -0.999f, "7"},
        {"row 4 at -0.5 after Blue Canyon's EPW file", 3, kEpwSite, "CZ16BLU.epw", -0.5f, "16"},
        {"scheme 1's row 4 at 0", 1, 0, nullptr, 0, "12"},
        {"scheme 1's row 4 at 0, in scheme 2", 2, 0, nullptr, 0, "12"},
        {"row 4 at 0 after a zip code of zone 6", 3, 90045, nullptr, 0, nullptr},
        {"row 4 at 0.5 after an EPW file of zone 6", 3, kEpwSite, "CZ06LAX.epw", 0.5f, nullptr},
        // Scheme 2 starts from the residential edition's built-in rate zone,
        // which is no small building's.
        {"scheme 1's row 4 at 0, in scheme 2, after a zip code of zone 6", 2, 90045, nullptr, 0,
         small() ? "6" : nullptr},
    };
    for (const NoPlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int owner = c.scheme == 2 ? 1 : c.scheme;
        restore(made);
        if (c.ranAt != 0) {
            place(Formatted, c.ranAt, c.ranEpw, true, owner);
            for (int scheme : {owner, c.scheme}) {
                schemes(Formatted, scheme, 0);
                ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
            }
        }
        // Every scheme held in the form, the one run last current.
        schemes(Formatted, c.scheme, 0);
        const Files held = snapshot();
        for (int scheme : {1, c.scheme}) {
            schemes(Formatted, scheme, 0);
            ASSERT_EQ(run(Formatted, Unformatted), kExitNormal) << console();
            ASSERT_EQ(run(Unformatted, Unformatted), kExitNormal) << console();
        }
        const Files heldUnformatted = snapshot();

        restore(held);
        setRowIn(Formatted, owner, 4, c.location);
        std::vector<Figures> want;
        for (int n = 0; n < 2; ++n) {
            want.push_back(runIn(Formatted, c.scheme));
            ASSERT_EQ(want.back().status, kExitNormal) << console();
        }

        restore(heldUnformatted);
        setRowIn(Unformatted, owner, 4, c.location);
        const Files edited = snapshot();
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n + 1));
            const Figures got = runIn(Unformatted, c.scheme);
            const std::vector<std::string> said = saidLines(os.console);
            // No line says a zone was kept that the form does not keep.
            for (const std::string& l : said) EXPECT_EQ(l.find("the run keeps climate zone"), std::string::npos) << l;
            if (!c.ranZone) {
                expectSame(got, want[std::size_t(n)]);
                EXPECT_NE(console().find("which names no zip code or climate zone: the unformatted form (-ru) keeps "
                                         "no climate zone, so the run takes climate zone 6, the kernel's own, which "
                                         "the design temperatures kept in its input file match"),
                          std::string::npos)
                    << console();
                continue;
            }
            EXPECT_EQ(got.status, kExitDamaged) << console();
            EXPECT_TRUE(test::sameFiles(edited, snapshot())) << "a refused run changed the project";
            ASSERT_FALSE(said.empty());
            char value[16];
            std::snprintf(value, sizeof value, "%g", double(c.location));
            const std::string rowFour =
                c.scheme == 2 ? std::string("ZNK: scheme 2 takes scheme 1's location, row 4 of scheme 1's design "
                                            "record, at ") + value
                              : "ZNK: scheme " + std::to_string(c.scheme) + "'s location, row 4 of the design record, "
                                "is " + value;
            const std::string whose = c.scheme == 2 ? "scheme 1's row 4" : "row 4";
            const std::string zone = c.ranZone;
            for (const std::string& part :
                 {rowFour + ", which names no zip code or climate zone: such a row 4 keeps the climate zone and rate "
                            "zones the scheme ran at, which the unformatted form (-ru) does not keep",
                  std::string("so the run would take climate zone 6"),
                  c.ranEpw ? "records that its last run took an EPW file's site, whose design temperatures of"
                           : "those of climate zone " + zone + "'s weather",
                  "give " + whose + " the zip code or climate zone to run at " +
                      (c.ranEpw ? std::string("(or -1 for the EPW site line 1510 of scheme3f.dat names)")
                                : "(the scheme ran in climate zone " + zone + ")") +
                      ", or read the project in the formatted or binary form (-rf or -rb)",
                  std::string("the run stopped before writing anything")})
                EXPECT_NE(said.back().find(part), std::string::npos) << part << "\n" << said.back();
        }
    }

    // A new project held in the form, whose row 4 is 0 and whose files hold
    // the kernel's own design temperatures, bills what it bills formatted,
    // on its first run and the next.
    std::vector<Figures> fresh;
    for (int form : {Formatted, Unformatted}) {
        SCOPED_TRACE(kFormName[form]);
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const fs::path x = e.path().extension();
            if (x != ".txh" && x != ".sce" && x != ".epw") fs::remove_all(e.path());
        }
        ASSERT_EQ(runKernel(os, args({GetParam(), kWrite[form]})), kExitNormal) << console();
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n + 1));
            const Figures got = runIn(form, 1);
            ASSERT_EQ(got.status, kExitNormal) << console();
            if (form == Formatted) {
                fresh.push_back(got);
                continue;
            }
            expectSame(got, fresh[std::size_t(n)]);
            EXPECT_EQ(console().find("the run keeps climate zone"), std::string::npos) << console();
            EXPECT_NE(console().find("the unformatted form (-ru) keeps no climate zone, so the run takes climate "
                                     "zone 6, the kernel's own, "),
                      std::string::npos)
                << console();
        }
    }
}

// Scheme 2 takes scheme 1's location, and at an EPW site that is the file
// scheme 1's line 1510 names. A copy of scheme 1 made while it stood at its
// zip code holds no file name, and one made while it stood on Los Angeles'
// file names that one: once scheme 1 is moved to Blue Canyon's file, scheme 2
// took its own line and ended without weather (status 6), or ran at Los
// Angeles. It runs on Blue Canyon's file in every form, and, the same design
// at the same site, bills what scheme 1 bills there, run after run, and
// stores the name so.
TEST_P(UnformattedMove, SchemeTwoRunsOnTheWeatherFileOfSchemeOnesSite) {
    ASSERT_NO_FATAL_FAILURE(newProject());
    schemes(Formatted, 1, 0);
    const Files made = snapshot();
    const auto storedName = [&](int form) {
        auto s = freshState();
        s->readmode = form;
        AADISK(*s, -1);
        AADISK(*s, -5);
        s->idnum1 = 2;
        FIND2(*s);
        return std::string(s->ClimateFileName.view().substr(0, s->ClimateFileName.view().find_last_not_of(" ") + 1));
    };
    const auto billOf = [&](int form, int scheme) {
        auto s = freshState();
        s->readmode = form;
        AADISK(*s, -1);
        return s->Sumary(sum::EnergyCost, scheme);
    };
    for (const char* copiedAt : {static_cast<const char*>(nullptr), "CZ06LAX.epw"}) {
        for (int form : {Formatted, Binary, Unformatted}) {
            SCOPED_TRACE(std::string(kFormName[form]) + ", the copy made " + (copiedAt ? "on " : "at 95814") +
                         (copiedAt ? copiedAt : ""));
            restore(made);
            if (copiedAt) {
                place(Formatted, kEpwSite, copiedAt, false, 1);
                ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
            }
            setRow(1, 2, test::real(201));
            schemes(Formatted, 1, 2);
            ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
            setRow(1, 2, test::real(0));
            setLine("master.dir", 2, " 0  SCHEME 2");
            // Scheme 2 held in the form, then scheme 1 moved there.
            if (form != Formatted) {
                ASSERT_EQ(run(Formatted, form), kExitNormal) << console();
            }
            place(Formatted, kEpwSite, "CZ16BLU.epw", false, 1);
            schemes(Formatted, 1, 0);
            ASSERT_EQ(run(Formatted, form), kExitNormal) << console();
            const float one = billOf(form, 1);
            schemes(form, 2, 0);
            for (int n = 1; n <= 2; ++n) {
                SCOPED_TRACE("run " + std::to_string(n));
                const Figures two = runIn(form, 2);
                ASSERT_EQ(two.status, kExitNormal) << console();
                EXPECT_EQ(two.bill, one);
                EXPECT_EQ(two.site.find("the EPW weather file CZ16BLU.epw (BLUE-CANYON-AP)"), 0u) << two.site;
                // The row 4 it names is scheme 1's, which scheme 2's own need not hold.
                EXPECT_NE(console().find("ZNK: scheme 2: the location scheme 2 takes, row 4 of scheme 1's design "
                                         "record, is -1, the EPW weather file CZ16BLU.epw"),
                          std::string::npos)
                    << console();
                EXPECT_EQ(storedName(form), "CZ16BLU.epw");
            }
        }
    }

    // Its own row 4, which it does not take, at 0: written in the unformatted
    // form, scheme 2 is judged by the row 4 it takes, scheme 1's EPW site,
    // and was refused as a row 4 naming no place would be; its next run there
    // bills the formatted form's year.
    restore(made);
    setRow(1, 2, test::real(201));
    schemes(Formatted, 1, 2);
    ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
    setRow(1, 2, test::real(0));
    setLine("master.dir", 2, " 0  SCHEME 2");
    place(Formatted, kEpwSite, "CZ16BLU.epw", false, 1);
    schemes(Formatted, 1, 0);
    ASSERT_EQ(run(Formatted, Formatted), kExitNormal) << console();
    setRow(2, 4, test::real(0));
    schemes(Formatted, 2, 0);
    const Files atSite = snapshot();
    const Figures formatted = runIn(Formatted, 2);
    ASSERT_EQ(formatted.status, kExitNormal) << console();
    restore(atSite);
    ASSERT_EQ(run(Formatted, Unformatted), kExitNormal) << console();
    expectSame(runIn(Unformatted, 2), formatted);

    // A project converted while scheme 2 was current holds scheme 1's input
    // file only in the form it was converted from: the name is taken from
    // there, and the console says where.
    restore(atSite);
    setRow(2, 4, test::real(kSacramento));
    ASSERT_EQ(run(Formatted, Unformatted), kExitNormal) << console();
    ASSERT_FALSE(fs::exists(dir / "scheme1.dat"));
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE("run " + std::to_string(n));
        expectSame(runIn(Unformatted, 2), formatted);
        EXPECT_NE(console().find("ZNK: scheme 2 takes scheme 1's location, an EPW site, whose weather file scheme "
                                 "1's input file names, and the project holds no scheme1.dat, scheme 1's input file "
                                 "in the unformatted form this run reads: the name is taken from scheme1f.dat, "
                                 "scheme 1's input file in the formatted form"),
                  std::string::npos)
            << console();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, UnformattedMove, ::testing::Values("-gds", "-gd"),
                         [](const auto& p) { return std::string(p.param) == "-gds" ? "Office" : "House"; });

}  // namespace
}  // namespace znk
