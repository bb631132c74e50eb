// A combination of schemes carried from one form of the project files to
// another. The unformatted form keeps each member's hourly loads alone, not
// the water heating, equipment, electricity and fuel a combination adds up,
// nor the place each member ran at: a combination read in it is never formed.
// Every case is judged against the same combination made in the formatted
// form, schemes 3 (at 95814) and 4 (moved to 92101) in slot 5 (code 34), and
// against what each member bills on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/CachedProject.hpp"
#include "support/FormattedLines.hpp"
#include "support/KernelFixture.hpp"
#include "support/SameFiles.hpp"
#include "support/StrategyRowInForm.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::integer;
using test::Lines;
using test::real;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();
constexpr const char* kRead[] = {"", "-ru", "-rf", "-rb"};
constexpr const char* kWrite[] = {"", "-wu", "-wf", "-wb"};
constexpr const char* kFormName[] = {"", "unformatted", "formatted", "binary"};
constexpr int kUnformatted = 1, kFormatted = 2, kBinary = 3;

// Row r (up to 48) of column N of the results table in summaryf.dat.
int summaryLine(int column, int r) { return 474 + 48 * (column - 1) + r; }

// The year's bills of the same building made in the formatted form: each
// member on its own and the combination, one meter for both.
struct Bills {
    const char* edition;
    float member3, member4, combination;
};
const Bills kHouse{"-gd", 1023.09f, 780.27f, 3053.58f};
const Bills kOffice{"-gds", 4727.40f, 5023.72f, 10842.11f};

class CombinationForms : public test::KernelFixture {
protected:
    static constexpr int kFirst = 3, kLast = 4, kSlot = 5;

    int run(int read, int write) {
        os.console.clear();
        return runKernel(os, {dir.str(), dir.str(), dir.str(), kRead[read], kWrite[write]});
    }
    std::string said() const { return ::testing::PrintToString(os.console); }
    void edit(const std::string& name, int line, const std::string& text) {
        Lines file(dir / name);
        file.line(line) = text;
        file.save();
    }
    void setRow(int scheme, int r, const std::string& text) { edit("stratf.dat", strategyLine(scheme, r), text); }
    void makeCurrent(int form, int scheme) { test::setCurrentSchemeInForm(dir.path(), form, scheme); }
    // The project made in the unformatted form in each edition, put back as
    // made before each form it is written in: body(bills, form, as made).
    template <class Body>
    void eachEditionWrittenIn(std::initializer_list<int> forms, Body body) {
        for (const Bills& b : {kHouse, kOffice}) {
            SCOPED_TRACE(b.edition);
            makeUnformatted(b);
            if (HasFatalFailure()) return;
            const test::FolderFiles held = files();
            for (int to : forms) {
                SCOPED_TRACE(std::string("written ") + kFormName[to]);
                test::restoreFolder(dir.path(), held);
                body(b, to, held);
                if (HasFatalFailure()) return;
            }
        }
    }
    void copyScheme(int from, int to) { test::copySchemeFormatted(dir.path(), from, to); }
    std::unique_ptr<RunState> stored(int form) {
        auto s = freshState();
        s->readmode = s->writemode = form;
        AADISK(*s, -1);
        AADISK(*s, -5);
        return s;
    }
    float bill(int form, int scheme) { return stored(form)->Sumary(sum::EnergyCost, scheme); }
    // The project's files but the trace logs.
    test::FolderFiles files() const {
        test::FolderFiles kept;
        for (const auto& [name, bytes] : test::snapshotFolder(dir.path()))
            if (name.rfind("zntrace", 0) != 0) kept[name] = bytes;
        return kept;
    }
    // The members' files, of every form.
    static test::FolderFiles membersOf(const test::FolderFiles& project) {
        test::FolderFiles kept;
        for (const auto& [name, bytes] : project)
            if (name.rfind("scheme3", 0) == 0 || name.rfind("scheme4", 0) == 0) kept[name] = bytes;
        return kept;
    }
    test::FolderFiles memberFiles() const { return membersOf(files()); }

    // The building of the edition made in the formatted form, its
    // combination run once: made once for all tests of the build.
    void makeFormatted(const Bills& b) {
        g->readmode = g->writemode = kFormatted;
        ASSERT_TRUE(test::cachedProject(std::string("CombinationForms.34") + b.edition, dir.path(),
                                        [&] { makeFormattedAnew(b); }));
    }
    void makeFormattedAnew(const Bills& b) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(runKernel(os, {dir.str(), dir.str(), dir.str(), b.edition, "-wf"}), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone12.txh", "zone7.txh"}) fs::copy_file(kShipped / name, dir / name);
        if (std::string(b.edition) == "-gds") edit("scheme1f.dat", 1426, real(7));  // an office
        setRow(1, 2, real(243));
        setRow(1, 4, real(95814));
        ASSERT_EQ(run(kFormatted, kFormatted), kExitNormal) << said();
        setRow(1, 2, real(0));
        const std::string building = real(2 * std::stod(Lines(dir / "summaryf.dat").line(summaryLine(1, 1))));
        for (int zone : {kFirst, kLast}) {
            copyScheme(1, zone);
            setRow(zone, 26, real(1));
            edit("summaryf.dat", summaryLine(zone + 9, 1), building);
        }
        setRow(kLast, 4, real(92101));
        edit("scheme4f.dat", 1460, "T");
        for (int zone : {kFirst, kLast}) {
            makeCurrent(kFormatted, zone);
            ASSERT_EQ(run(kFormatted, kFormatted), kExitNormal) << said();
        }
        ASSERT_NEAR(bill(kFormatted, kFirst), b.member3, 0.006f);
        ASSERT_NEAR(bill(kFormatted, kLast), b.member4, 0.006f);
        copyScheme(kLast, kSlot);
        setRow(kSlot, 26, real(2));
        edit("master.dir", 9 + kSlot, "        34  ZONES 3 AND 4");
        edit("summaryf.dat", summaryLine(kSlot + 9, 1), building);
        makeCurrent(kFormatted, kSlot);
        ASSERT_EQ(run(kFormatted, kFormatted), kExitNormal) << said();
        ASSERT_NEAR(bill(kFormatted, kSlot), b.combination, 0.006f);
    }
    // The same project held in the unformatted form as a front end keeping
    // that form holds it: each scheme converted (-rf -wu) while a single
    // scheme, then slot 5 marked a combination and made current there.
    void makeUnformatted(const Bills& b) {
        makeFormatted(b);
        if (::testing::Test::HasFatalFailure()) return;
        setRow(kSlot, 26, real(1));
        for (int scheme : {kFirst, kLast, kSlot}) {
            makeCurrent(kFormatted, scheme);
            ASSERT_EQ(run(kFormatted, kUnformatted), kExitNormal) << said();
        }
        test::setStrategyRowInForm(dir.path(), kUnformatted, kSlot, 26, 2);
        makeCurrent(kUnformatted, kSlot);
        // The formatted files beside, older, hold the combination as made.
        setRow(kSlot, 26, real(2));
    }
};

// Read in the unformatted form and written in another, the combination was
// taken through the error end, which wrote its members in the new form with
// their loads alone and the default place (zip 90025, zone 6): every later run
// there billed 8717 kWh at $0.00 (the office $180.00) with status 0, and the
// members billed at zone 6. It is refused before anything is written, saying
// how the members are carried over; the formatted files stay as they were, so
// the formatted form bills the combination as before, on every later run.
// Written in the unformatted form it takes the error end, as documented,
// leaving its members' files alone.
TEST_F(CombinationForms, ReadInTheUnformattedFormAndWrittenInAnotherIsRefusedBeforeAnythingIsWritten) {
    eachEditionWrittenIn({kUnformatted, kFormatted, kBinary}, [&](const Bills& b, int to,
                                                                  const test::FolderFiles& held) {
        if (to == kUnformatted) {
            EXPECT_EQ(run(kUnformatted, kUnformatted), kExitErrorEnd) << said();
            EXPECT_TRUE(test::sameFiles(membersOf(held), memberFiles()));
            return;
        }
        EXPECT_EQ(run(kUnformatted, to), kExitDamaged) << said();
        EXPECT_TRUE(test::sameFiles(held, files()));
        ASSERT_FALSE(os.console.empty());
        const std::string w = kWrite[to];
        EXPECT_NE(os.console.back().find(
                      "ZNK: scheme 5 combines schemes 3, 4, whose results files are in the unformatted form (-ru); "
                      "that form holds only their hourly loads, not the water heating, equipment, electricity "
                      "and fuel a combination adds up, so this run can neither form the combination nor write "
                      "it or its members in the " +
                      std::string(kFormName[to]) + " form (" + w +
                      "): run each member as the current scheme with -ru " + w +
                      ", which simulates it and writes it in that form; then"),
                  std::string::npos)
            << os.console.back();
        // The project's formatted files, older, are the combination made
        // there; it has no binary files.
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            if (to == kFormatted) {
                EXPECT_EQ(run(kFormatted, kFormatted), kExitNormal) << said();
                EXPECT_NEAR(bill(kFormatted, kSlot), b.combination, 0.006f);
            } else {
                const test::FolderFiles before = files();
                EXPECT_EQ(run(kBinary, kBinary), kExitDamaged) << said();
                EXPECT_TRUE(test::sameFiles(before, files()));
            }
        }
    });
}

// The refusal's way, followed as it says, carries the combination over as the
// same combination made in the formatted form: each member run on its own
// bills where it stands, and the combination, run after run, bills their year
// on one meter. The slot takes its own input file of the binary form, which
// it lacks, as a single scheme.
TEST_F(CombinationForms, CarriedOutOfTheUnformattedFormAsItsRefusalSaysBillsAsMadeInTheFormattedForm) {
    eachEditionWrittenIn({kFormatted, kBinary}, [&](const Bills& b, int to, const test::FolderFiles&) {
        ASSERT_EQ(run(kUnformatted, to), kExitDamaged) << said();
        const std::string line = os.console.back();
        const bool slotTooAsASingleScheme = line.find("set its design row 26 to 0") != std::string::npos;
        EXPECT_EQ(slotTooAsASingleScheme, to == kBinary) << line;
        for (int member : {kFirst, kLast}) {
            makeCurrent(kUnformatted, member);
            ASSERT_EQ(run(kUnformatted, to), kExitNormal) << said();
        }
        EXPECT_NEAR(bill(to, kFirst), b.member3, 0.006f);
        EXPECT_NEAR(bill(to, kLast), b.member4, 0.006f);
        if (slotTooAsASingleScheme) {
            test::setStrategyRowInForm(dir.path(), kUnformatted, kSlot, 26, 0);
            makeCurrent(kUnformatted, kSlot);
            ASSERT_EQ(run(kUnformatted, to), kExitNormal) << said();
            test::setStrategyRowInForm(dir.path(), to, kSlot, 26, 2);
        }
        makeCurrent(to, kSlot);
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            EXPECT_EQ(run(to, to), kExitNormal) << said();
            EXPECT_NEAR(bill(to, kSlot), b.combination, 0.006f);
            EXPECT_NEAR(bill(to, kFirst), b.member3, 0.006f);
            EXPECT_NEAR(bill(to, kLast), b.member4, 0.006f);
        }
    });
}

// A run converting the combination between the formatted and binary forms
// that takes the error end (here its members record no building floor area)
// leaves its members as it found them in the form it read, and carries them
// into the form it writes as they stand: each runs there on its own and bills
// as before, so the project is whole in the form its next runs read.
TEST_F(CombinationForms, AFailedRunBetweenTheFormattedAndBinaryFormsCarriesItsMembersOverAsTheyStand) {
    const auto formattedFile = [](const std::string& name) {
        return name.ends_with("f.dat") || name.ends_with("f.het") || name.ends_with("f.bfr");
    };
    for (const Bills& b : {kHouse, kOffice}) {
        SCOPED_TRACE(b.edition);
        makeFormatted(b);
        if (HasFatalFailure()) return;
        const test::FolderFiles formatted = files();
        ASSERT_EQ(run(kFormatted, kBinary), kExitNormal) << said();
        // The same project held in the binary form alone.
        test::FolderFiles binary;
        for (const auto& [name, bytes] : files())
            if (!formattedFile(name)) binary[name] = bytes;
        for (int from : {kFormatted, kBinary}) {
            const int to = from == kFormatted ? kBinary : kFormatted;
            SCOPED_TRACE(std::string(kRead[from]) + " " + kWrite[to]);
            test::restoreFolder(dir.path(), from == kFormatted ? formatted : binary);
            // Summary row 1 of columns 12 and 13 at 0, as a front end keeping
            // the form writes them.
            auto s = stored(from);
            for (int zone : {kFirst, kLast}) s->Sumary(sum::FloorArea, zone + 9) = 0;
            AADISK(*s, 1);
            test::FolderFiles read;
            for (const auto& [name, bytes] : memberFiles())
                if (formattedFile(name) == (from == kFormatted)) read[name] = bytes;
            EXPECT_EQ(run(from, to), kExitErrorEnd) << said();
            test::FolderFiles after;
            for (const auto& [name, bytes] : memberFiles())
                if (formattedFile(name) == (from == kFormatted)) after[name] = bytes;
            EXPECT_TRUE(test::sameFiles(read, after));
            for (int member : {kFirst, kLast}) {
                makeCurrent(to, member);
                EXPECT_EQ(run(to, to), kExitNormal) << said();
            }
            EXPECT_NEAR(bill(to, kFirst), b.member3, 0.006f);
            EXPECT_NEAR(bill(to, kLast), b.member4, 0.006f);
        }
    }
}

// Members an earlier kernel wrote in the formatted or binary form from the
// unformatted one, with their hourly loads alone and zip 90025 (which the
// combination then billed at $0.00 with status 0), are refused as holding no
// simulated year, naming the member and what to do; done as said, the
// combination bills as made in the formatted form again.
TEST_F(CombinationForms, AMemberHoldingItsLoadsAloneIsRefused) {
    eachEditionWrittenIn({kFormatted, kBinary}, [&](const Bills& b, int to, const test::FolderFiles&) {
        if (to == kBinary) {
            ASSERT_EQ(run(kFormatted, kBinary), kExitNormal) << said();
        }
        // What that kernel wrote of each member: read in the unformatted
        // form, written in the other with the record of its last run.
        for (int member : {kFirst, kLast}) {
            auto s = freshState();
            s->readmode = kUnformatted;
            s->writemode = to;
            AADISK(*s, -1);
            AADISK(*s, -5);
            s->idnum1 = member;
            const bool ended = memberRunRecord(*s, member).endedNormally;
            FIND2(*s);
            FIND1(*s);
            s->nflag(flag::KernelRanOk) = ended;
            KEEP1(*s);
            KEEP2(*s, 1);
        }
        const test::FolderFiles before = files();
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            EXPECT_EQ(run(to, to), kExitDamaged) << said();
            EXPECT_TRUE(test::sameFiles(before, files()));
            ASSERT_FALSE(os.console.empty());
            EXPECT_NE(os.console.back().find(
                          "ZNK: scheme 3, a member of the combination of schemes 3, 4 in scheme 5, holds no "
                          "simulated year in its results file scheme3" +
                          std::string(to == kFormatted ? "f" : "b") +
                          ".het (no hour of it holds an indoor temperature, electricity or fuel)"),
                      std::string::npos)
                << os.console.back();
            EXPECT_NE(os.console.back().find("set its location-changed flag (nflag 81, line 1460 of scheme3f.dat"),
                      std::string::npos)
                << os.console.back();
        }
        for (int member : {kFirst, kLast}) {
            if (to == kFormatted) {
                edit("scheme" + std::to_string(member) + "f.dat", 1460, "T");
            } else {
                auto s = freshState();
                s->readmode = s->writemode = kBinary;
                AADISK(*s, -1);
                AADISK(*s, -5);
                s->idnum1 = member;
                FIND2(*s);
                FIND1(*s);
                s->nflag(flag::LocationChanged) = true;
                KEEP2(*s, 2);
            }
            makeCurrent(to, member);
            ASSERT_EQ(run(to, to), kExitNormal) << said();
        }
        makeCurrent(to, kSlot);
        EXPECT_EQ(run(to, to), kExitNormal) << said();
        EXPECT_NEAR(bill(to, kSlot), b.combination, 0.006f);
        EXPECT_NEAR(bill(to, kFirst), b.member3, 0.006f);
        EXPECT_NEAR(bill(to, kLast), b.member4, 0.006f);
    });
}

}  // namespace
}  // namespace znk
