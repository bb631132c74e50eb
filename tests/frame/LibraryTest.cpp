#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "files/Combination.hpp"
#include "files/InputBounds.hpp"
#include "frame/LIBARY.hpp"
#include "io/DBG_FUNC.hpp"
#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

// A value of its own for each row of schemes 2 and 3, so that a copy shows;
// rows a design may hold only within a range get a value inside it. Each is
// a scheme of its own: a combination marker would make it a combination
// without members, which no run takes.
float filler(int r, int k) {
    if (r == row::CombinationMarker) return 0.0f;
    for (const InputBound& b : inputBounds()) {
        const bool lineRow = b.at == nullptr && b.count == 25 && r >= b.row && (r - b.row) % 10 == 0;
        if (b.at == nullptr && (r == b.row || lineRow)) return b.lower > float(k) ? b.lower + float(k) : float(k);
    }
    return float(100 * k + r);
}

// A project of schemes 1-3 (and combinations where a test adds them), on
// which one library command is run as the front end asks for it: the command
// in row 2 of the current scheme, the second scheme in idnum2.
class Library : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        for (int k = 2; k <= 3; ++k) {
            edit([k](RunState& s) {
                s.idnum1 = k;
                s.SchemeName(k) = "SCHEME " + std::to_string(k);
                for (int r = 3; r <= 310; ++r) s.Strategy(r, k) = filler(r, k);
                s.Strategy(1, k) = float(k);
            });
        }
    }
    // libName: the name a naming command gives (no project file carries it).
    std::unique_ptr<RunState> command(int scheme, float cmd, int second,
                                      const std::function<void(RunState&)>& more = {}, const char* libName = "") {
        edit([&](RunState& s) {
            s.idnum1 = scheme;
            s.idnum2 = second;
            s.Strategy(2, scheme) = cmd;
            if (more) more(s);
        });
        auto r = freshState();
        r->nflag(90) = true;
        r->LibName = libName;
        // The test project has no weather: a command the calculation follows
        // ends in the error end; one that leaves no scheme to calculate ends normally.
        const int status = ZNKMAIN(*r, args({"-blockd"}));
        EXPECT_TRUE(status == kExitErrorEnd || status == kExitNormal) << status;
        return r;
    }
    std::string trace(int digit) { return test::readFile(dir / ("zntrace" + std::to_string(digit) + ".txt")); }
};

TEST_F(Library, CopyWritesTheTargetSchemeAndConsumesTheCommand) {
    auto r = command(2, 201, 5);
    EXPECT_EQ(r->idnum1, 5);
    EXPECT_TRUE(fs::exists(dir / "scheme5b.dat"));
    EXPECT_TRUE(fs::exists(dir / "scheme5b.het"));
    for (int row : {3, 60, 310}) EXPECT_EQ(r->Strategy(row, 5), r->Strategy(row, 2)) << row;
    EXPECT_EQ(r->Strategy(2, 5), 0.0f);
    // The copy is priced at the source's place: it takes the source's rate code.
    EXPECT_EQ(r->Strategy(1, 5), r->Strategy(1, 2));
    EXPECT_EQ(r->Strategy(1, 5), 2.0f);
    EXPECT_GE(r->LEVEL, 4);
    EXPECT_EQ(lastTraced(5, "AAAMAIN: itemy before the calculation"), "50");
    EXPECT_EQ(readBack()->idnum1, 5);
}

// A copy over a design the slot held says so once, naming the slot and the
// name it keeps (the name marks the slot in use for the other commands and
// the combinations listing it); a copy into a free slot, or of a scheme onto
// itself, replaces nothing and says nothing of it.
TEST_F(Library, ACopyOverADesignSaysOnceWhichDesignItReplaced) {
    const auto replaced = [&](const std::string& line) {
        return std::count_if(os.console.begin(), os.console.end(),
                             [&](const std::string& l) { return l.find("replacing the design") != std::string::npos; }) == 1 &&
               std::count(os.console.begin(), os.console.end(), line) == 1;
    };
    const auto saysNothingOfIt = [&] {
        return std::none_of(os.console.begin(), os.console.end(),
                            [](const std::string& l) { return l.find("replacing the design") != std::string::npos; });
    };
    struct Case {
        const char* name;
        int from, to;
        std::function<void(RunState&)> more;
        std::string said;  // empty: nothing replaced
    };
    const Case cases[] = {
        {"a named slot", 2, 3, {},
         "ZNK: command 201 copied scheme 2 into scheme 3, replacing the design scheme 3 held (\"SCHEME 3\", a name it "
         "keeps: line 3 of master.dir)"},
        {"a slot with a design and no name", 2, 3, [](RunState& s) { s.SchemeName(3) = ""; },
         "ZNK: command 201 copied scheme 2 into scheme 3, replacing the design scheme 3 held (it has no name in "
         "master.dir)"},
        {"a free slot", 2, 5, {}, ""},
        {"the scheme onto itself", 2, 2, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        os.console.clear();
        auto r = command(c.from, 201, c.to, c.more);
        EXPECT_EQ(r->idnum1, c.to);
        if (c.said.empty()) EXPECT_TRUE(saysNothingOfIt()) << ::testing::PrintToString(os.console);
        else EXPECT_TRUE(replaced(c.said)) << ::testing::PrintToString(os.console);
        // The slot keeps the name it had: a free slot's copy has none.
        EXPECT_EQ(readBack()->SchemeName(c.to).str(), c.to == 3 && !c.more ? "SCHEME 3" : c.to == 2 ? "SCHEME 2" : "");
    }
}

TEST_F(Library, CopyWithoutASecondSchemeGoesToSlotTwo) {
    auto r = command(3, 201, 0);
    EXPECT_EQ(r->idnum1, 2);
    EXPECT_EQ(r->Strategy(3, 2), r->Strategy(3, 3));
}

TEST_F(Library, SelectMakesTheOtherSchemeCurrent) {
    auto r = command(1, 206, 3);
    EXPECT_EQ(r->idnum1, 3);
    EXPECT_EQ(r->idnum2, 0);
    EXPECT_EQ(readBack()->idnum1, 3);
    auto missing = command(1, 206, 7);  // slot 7 holds no scheme
    EXPECT_EQ(missing->idnum1, 1);
    EXPECT_NE(trace(1).find("         1081 = error at line"), std::string::npos);
}

TEST_F(Library, DeleteSchemeClearsItAndTheCombinationsHoldingIt) {
    auto r = command(1, 205, 3, [](RunState& s) {
        s.ncombo(1) = 13;
        s.ncombo(2) = 24;
        s.ncombo(3) = 234;
        s.ComboName(1) = "ONE-THREE";
        s.ComboName(2) = "TWO-FOUR";
        s.ComboName(3) = "TWO-THREE-FOUR";
    });
    auto back = readBack();
    EXPECT_EQ(back->ncombo(1), 24);
    EXPECT_EQ(back->ComboName(1).str(), "TWO-FOUR");
    EXPECT_EQ(back->ncombo(2), 0);
    EXPECT_EQ(back->ncombo(3), 0);
    EXPECT_EQ(back->ComboName(3).str(), "");
    EXPECT_EQ(back->SchemeName(3).str(), "");
    EXPECT_EQ(back->SchemeName(2).str(), "SCHEME 2");
    for (int row : {1, 3, 310}) EXPECT_EQ(back->Strategy(row, 3), 0.0f);
    EXPECT_EQ(back->Strategy(3, 2), filler(3, 2));
    EXPECT_EQ(r->idnum1, 1);
    // The combinations that go with the scheme are said, once.
    EXPECT_EQ(std::count(os.console.begin(), os.console.end(),
                         "ZNK: command 205 deleted scheme 3 and with it the combinations master.dir listed with it: 13 "
                         "\"ONE-THREE\" (line 10 of master.dir), 234 \"TWO-THREE-FOUR\" (line 12 of master.dir)"),
              1)
        << ::testing::PrintToString(os.console);
}

TEST_F(Library, SchemeOneCannotBeDeleted) {
    auto r = command(2, 205, 1);
    EXPECT_EQ(readBack()->SchemeName(1).str(), "BASECASE Energy Efficien");
    EXPECT_NE(trace(2).find("          996 = Error 907, line"), std::string::npos);
    EXPECT_EQ(lastTraced(2, "AAAMAIN: itemy before the calculation"), "50");
}

TEST_F(Library, CreateCombinationTakesTheFirstFreeEntry) {
    auto r = command(
        1, 204, 3,
        [](RunState& s) {
            s.ncombo(1) = 12;
            s.ComboName(1) = "FIRST";
        },
        "NEW COMBO");
    EXPECT_EQ(r->ncombo(2), 3);  // a run fills one member: the second scheme
    EXPECT_EQ(r->ComboName(2).str(), "NEW COMBO");
    EXPECT_EQ(r->ncombo(1), 12);
}

TEST_F(Library, CreateCombinationWithEveryEntryInUseChangesNothing) {
    auto r = command(1, 204, 3, [](RunState& s) {
        for (int k = 1; k <= 9; ++k) s.ncombo(k) = 10 + k;
    });
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(r->ncombo(k), 10 + k);
    EXPECT_NE(trace(1).find("           10 = error: all lines full: 639"), std::string::npos);
}

TEST_F(Library, MonthOmissionEndsWithEveryMonthIn) {
    // With month numbers (nflag(38), a run without typical days) the run's
    // list is the second scheme and then 0, a month that does not exist: the
    // command ends at once, without the error end of the finished marking.
    for (bool byNumber : {false, true}) {
        SCOPED_TRACE(byNumber);
        std::filesystem::remove(dir / "zntrace3.txt");
        auto r = command(3, 209, 3, [&](RunState& s) {
            s.MOMIT(4) = 0;
            s.TMYMON = byNumber ? 0 : 1;
            s.TMYDAY = byNumber ? 0 : 1;
        });
        for (int m = 1; m <= 12; ++m) EXPECT_EQ(r->MOMIT(m), 0) << m;
        for (int k = 13; k <= 16; ++k) EXPECT_TRUE(r->nflag(k)) << k;
        const std::string t = trace(3);
        EXPECT_EQ(t.find("         1538 = error at line") != std::string::npos, !byNumber);
        EXPECT_EQ(t.find("            0 = LIBARY: month outside 1-12") != std::string::npos, byNumber);
        EXPECT_EQ(lastTraced(3, "AAAMAIN: itemy before the calculation"), "50");
        EXPECT_EQ(r->Strategy(2, 3), 0.0f);
    }
}

TEST_F(Library, CommandsThatWouldRepeatForEverEnd) {
    // Naming gives the name and ends; so does a month omission with a month already out.
    auto named = command(1, 208, 2, {}, "RENAMED");
    EXPECT_EQ(named->SchemeName(2).str(), "RENAMED");
    EXPECT_EQ(named->Strategy(2, 1), 0.0f);
    // The month list lives in the scheme's own input file, so the scheme is
    // one the fixture writes (scheme 3): with July already out, nothing is
    // marked and the finishing step with its error end is not reached.
    auto omitted = command(3, 209, 3, [](RunState& s) { s.MOMIT(7) = -1; });
    EXPECT_EQ(lastTraced(3, "AAAMAIN: itemy before the calculation"), "50");
    EXPECT_EQ(omitted->Strategy(2, 3), 0.0f);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(omitted->MOMIT(m), m == 7 ? -1 : 0) << m;
    EXPECT_EQ(trace(3).find("1538 = error at line"), std::string::npos);
    EXPECT_NE(trace(3).find("LIBARY"), std::string::npos);  // the command did run
}

TEST_F(Library, SelectTriesAMismatchedCombinationTwiceThenGivesUp) {
    // Scheme 3 combines schemes 1 and 2, simulated in different run modes
    // (365 days and typical days): a combination adds whole years, so the
    // member of typical days refuses the run, naming it.
    edit([](RunState& s) {
        s.nflag(51) = true;  // each member's last run ended normally
        s.idnum1 = 1;
        s.nflag(38) = true;
        KEEP2(s, 1);
        s.idnum1 = 2;
        s.nflag(38) = false;
    });
    edit([](RunState& s) {
        s.idnum1 = 3;
        s.Strategy(26, 3) = 2;
        s.ncombo(3) = 12;
        s.ComboName(3) = "ONE-TWO";
    });
    try {
        command(1, 206, 3);
        ADD_FAILURE() << "not refused";
    } catch (const ProjectRefused& e) {
        EXPECT_NE(e.problem().find("scheme 2, a member of the combination of schemes 1, 2 in scheme 3, was last run "
                                   "for twelve typical days"),
                  std::string::npos)
            << e.problem();
    }
}

// Loading a combination whose members' results are in the unformatted form
// (which holds their hourly loads only) works nothing out from the empty
// tables: its figures stay as they were, the command is used up; from the
// binary form the same command works the figures out.
TEST_F(Library, LoadingACombinationOfUnformattedMembersWorksNothingOut) {
    for (int k = 2; k <= 3; ++k) {
        auto m = freshState();
        m->idnum1 = k;
        m->writemode = 1;
        m->nflag(51) = true;  // its last run ended normally
        KEEP1(*m);
        KEEP2(*m, 1);
        editScheme(k, [](RunState& s) { s.nflag(51) = true; });  // and in the binary form
    }
    for (int form : {1, 3}) {
        SCOPED_TRACE(form);
        os.console.clear();
        auto r = freshState();
        AADISK(*r, -1);
        AADISK(*r, -5);
        r->nflag(90) = true;
        r->readmode = form;
        r->idnum1 = 5;
        r->Strategy(26, 5) = 2;
        r->Strategy(2, 5) = 203;
        r->ncombo(5) = 23;
        r->ComboName(5) = "TWO-THREE";
        r->Sumary(1, 11) = r->Sumary(1, 12) = 2000;  // the building's area, as each zone records it
        r->Sumary(18, 5) = 123;                      // figures of an earlier load
        LIBARY(*r);
        EXPECT_EQ(r->Strategy(2, 5), 0.0f);
        if (form == 1) {
            EXPECT_EQ(r->Sumary(18, 5), 123.0f);
            test::sayFailureLines(*r);
            ASSERT_EQ(os.console.size(), 1u);
            EXPECT_NE(os.console[0].find("scheme 5 combines schemes 2, 3"), std::string::npos) << os.console[0];
            EXPECT_NE(trace(5).find("LIBARY: the combination's results were not formed"), std::string::npos);
        } else {
            EXPECT_NE(r->Sumary(18, 5), 123.0f);
            ASSERT_EQ(os.console.size(), 1u);
            EXPECT_NE(os.console[0].find("Scheme 5 adds up schemes 2, 3"), std::string::npos) << os.console[0];
        }
    }
}

TEST_F(Library, SelectAndComparisonOnlyRaiseTheirFlags) {
    // The library alone on the project as a run has read it.
    auto onProject = [&](int scheme, float cmd, int second, const std::function<void(RunState&)>& before) {
        auto r = freshState();
        AADISK(*r, -1);
        AADISK(*r, -5);
        r->idnum1 = scheme;
        r->idnum2 = second;
        r->Strategy(2, scheme) = cmd;
        before(*r);
        LIBARY(*r);
        return r;
    };
    // Scheme 3 without typical days runs 365 days: selecting it keeps that.
    edit([](RunState& s) {
        s.idnum1 = 3;
        s.Strategy(26, 3) = 0;
        s.TMYMON = 0;
        s.TMYDAY = 0;
    });
    auto selected = onProject(1, 206, 3, [](RunState&) {});
    EXPECT_EQ(selected->idnum1, 3);
    EXPECT_TRUE(selected->nflag(38));

    // Comparing a combination with a single scheme leaves it a combination.
    edit([](RunState& s) {
        s.ncombo(1) = 2;
        s.ComboName(1) = "TWO ALONE";
    });
    auto compared = onProject(2, 212, 3, [](RunState& s) { s.nflag(34) = true; });
    EXPECT_EQ(compared->idnum2, 3);
    EXPECT_TRUE(compared->nflag(62));
    EXPECT_TRUE(compared->nflag(34));
}

// Scheme 3 combines schemes 2 and 4, a year each on 2000 sq ft (a combination
// adds whole years): loading it adds the members' hour-by-month tables and
// works the performance rows again from the sum. Scheme 2 heats 1000 Btu at 6
// each day (1500 in April's 30 days), scheme 4 500 Btu.
TEST_F(Library, LoadingACombinationAddsItsMembersResults) {
    auto member = [&](int k, float heat, float april) {
        edit([&](RunState& s) {
            s.idnum1 = k;
            s.SchemeName(k) = "SCHEME " + std::to_string(k);
            s.nflag(38) = true;
            s.nflag(51) = true;  // its last run ended normally
            s.Strategy(26, k) = 0;
            s.Sumary(1, k) = s.Sumary(1, k + 9) = 2000;
            for (int m = 1; m <= 12; ++m)
                for (int h = 1; h <= 24; ++h) s.HVACLD(h, m) = h == 6 ? heat : 0.0f;
            s.HVACLD(6, 4) = april;
        });
    };
    member(2, -1000, -1500);
    member(4, -500, -500);
    edit([](RunState& s) {
        s.idnum1 = 3;
        s.nflag(38) = false;
        s.Strategy(18, 3) = 3;
        s.Strategy(20, 3) = 1;
        s.Strategy(26, 3) = 2;
        s.ncombo(3) = 24;
        s.ComboName(3) = "TWO-FOUR";
        s.Sumary(1, 3) = s.Sumary(1, 12) = 2000;
    });
    auto r = freshState();
    AADISK(*r, -1);
    AADISK(*r, -5);
    r->idnum1 = 3;
    r->idnum2 = 5;
    r->LEVEL = 2;
    r->Strategy(2, 3) = 203;
    r->Sumary(18, 3) = r->Sumary(26, 3) = 99;
    LIBARY(*r);
    EXPECT_EQ(r->idnum1, 3);
    EXPECT_EQ(r->idnum2, 0);
    EXPECT_TRUE(r->nflag(33));
    EXPECT_EQ(r->LEVEL, 4);
    EXPECT_EQ(r->Strategy(2, 3), 0.0f);
    EXPECT_EQ(r->itemy, 50);
    EXPECT_FLOAT_EQ(r->HVACLD(6, 1), -1500);
    EXPECT_FLOAT_EQ(r->HVACLD(6, 4), -2000);
    EXPECT_NEAR(r->Sumary(18, 3), -(335 * 1500 + 30 * 2000) / 2000.0 / 1000, 1e-7);
    EXPECT_FLOAT_EQ(r->Sumary(26, 3), -2.0f);
    EXPECT_EQ(r->Sumary(27, 3), 4);
    EXPECT_EQ(r->Sumary(28, 3), 6);
}

TEST_F(Library, UnknownCommandIsTracedAndConsumed) {
    auto r = command(1, 218, 0);
    EXPECT_EQ(r->Strategy(2, 1), 0.0f);
    std::string t = trace(1);
    EXPECT_NE(t.find("          301 = error at line"), std::string::npos);
    EXPECT_NE(t.find("          997 = Error 907, line"), std::string::npos);
}

TEST(CombinationCodes, StriprWalksTheDigits) {
    test::FakePlatform os;
    auto g = makeRunState(os);
    struct Case {
        int in, digit, power, rest;
    };
    for (const Case& c : {Case{123, 1, 2, 23}, Case{7, 7, 0, 0}, Case{0, 0, -1, 0}, Case{102, 1, 2, 2}}) {
        int rest = c.in, digit = -5, power = -5;
        STRIPR(*g, rest, digit, power);
        EXPECT_EQ(digit, c.digit) << c.in;
        EXPECT_EQ(power, c.power) << c.in;
        EXPECT_EQ(rest, c.rest) << c.in;
    }
}

TEST(CombinationCodes, CheckrNeedsANameAndACode) {
    test::FakePlatform os;
    auto g = makeRunState(os);
    g->ncombo(3) = 12;
    int n = 12, slot = 0;
    CHECKR(*g, n, slot);
    EXPECT_EQ(n, 0);  // the entry has no name
    g->ComboName(3) = "ONE-TWO";
    n = 12;
    CHECKR(*g, n, slot);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(slot, 3);
    n = 4;
    CHECKR(*g, n, slot);
    EXPECT_EQ(n, 0);  // slot 4 has no scheme name
}

// A command that takes its scheme from line 5 of the summary file takes
// scheme 2 when the line names no scheme 1-9; refused because scheme 2 is not
// in use, it says what line 5 holds rather than a line 5 of 2 it never held.
TEST_F(Library, ARefusalForLineFivesSchemeNamesWhatLineFiveHolds) {
    for (int cmd : {204, 208, 209}) {
        for (int line5 : {0, 13, 135, -1}) {
            SCOPED_TRACE(std::to_string(cmd) + " with line 5 at " + std::to_string(line5));
            os.console.clear();
            command(1, float(cmd), line5, [](RunState& s) { s.SchemeName(2) = ""; });
            const std::string why = "was not carried out: line 5 of the summary file holds " + std::to_string(line5) +
                                    ", which names no scheme 1-9, so the command takes scheme 2, which is not in use: "
                                    "line 2 of master.dir holds no name";
            EXPECT_EQ(std::count_if(os.console.begin(), os.console.end(),
                                    [&](const std::string& l) {
                                        return l.find("the library command " + std::to_string(cmd)) != std::string::npos &&
                                               l.find(why) != std::string::npos;
                                    }),
                      1)
                << ::testing::PrintToString(os.console);
        }
    }
}

// A name typed into master.dir with control bytes reaches the console as
// \xNN, as place and file names do: no raw control is printed.
TEST_F(Library, ANameWithControlBytesIsShownEscapedOnTheConsole) {
    os.console.clear();
    command(2, 201, 3, [](RunState& s) { s.SchemeName(3) = "S\x1b[0m3\x07"; });
    EXPECT_EQ(std::count(os.console.begin(), os.console.end(),
                         "ZNK: command 201 copied scheme 2 into scheme 3, replacing the design scheme 3 held "
                         "(\"S\\x1b[0m3\\x07\", a name it keeps: line 3 of master.dir)"),
              1)
        << ::testing::PrintToString(os.console);
    for (const std::string& l : os.console)
        for (char c : l) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << l;
    EXPECT_EQ(readBack()->SchemeName(3).str(), "S\x1b[0m3\x07");
}

}  // namespace
}  // namespace znk
