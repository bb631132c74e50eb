#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "io/DBG_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeFilesSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;
using test::writeFile;

class FIND1Test : public test::SchemeReaderFixture {
protected:
    std::string sampleFile() {
        test::sampleResults(*g);
        g->writemode = 3;
        KEEP1(*g);
        return readFile(file("scheme3b.het"));
    }
};

TEST_F(FIND1Test, WriteReadWriteRepeatsEveryByteInEveryForm) {
    const std::pair<int, const char*> forms[] = {{1, "scheme3.het"}, {2, "scheme3f.het"}, {3, "scheme3b.het"}};
    for (auto [form, name] : forms) {
        SCOPED_TRACE(form);
        test::sampleResults(*g);
        // Its row 4 names no place: the unformatted form, which keeps none,
        // takes only a scheme held at the climate zone its next run starts from;
        // nor does it keep a fuel, so it takes the sample's scheme 3 only
        // burning the natural gas its gas rate code prices.
        if (form == 1) {
            g->ceczone = BLK33{}.ceczone;
            g->FuelType = 0;
        }
        g->writemode = form;
        KEEP1(*g);
        const std::string first = readFile(file(name));

        auto s = reader();
        s->readmode = form;
        s->writemode = form;
        s->Heat(2, 2, 2) = 5;  // a stale value the reader clears
        FIND1(*s);
        EXPECT_EQ(s->Heat(17, 24, 12), 17.5f);
        EXPECT_EQ(s->Heat(2, 2, 2), 0.0f);
        if (form != 1) {
            EXPECT_EQ(s->TempFUEL(24, 12), 7.75f);
            EXPECT_EQ(s->gs_values(9, 17), 9.25f);
        }
        KEEP1(*s);
        EXPECT_EQ(readFile(file(name)), first);
    }
}

TEST_F(FIND1Test, ReaderSettlesLocationAndFuel) {
    const std::string base = sampleFile();
    struct Case {
        float zipcode;
        float rateCode, fuelCode;
        float zipAfter;
        bool zoneWeather;
        float fuelAfter;
    };
    const Case cases[] = {
        {9.6f, 0, 1, 9, true, 2},                                        // a climate zone number
        {19.95f, 0, 1, 19.95f, true, 2},                                 // above the zone numbers
        {-1, 0, 1, -1, false, 2},                                        // an EPW site
        {-0.5f, 0, 1, -0.5f, true, 2},   {93721, 7, 0, 93721, true, 4},  // no fuel chosen: the rate code decides
        {93721, 0, 0, 93721, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zipcode);
        std::string f = base;
        test::putReal(f, 28000, c.zipcode);
        writeFile(file("scheme3b.het"), f);
        auto s = reader();
        s->Strategy(1, 3) = c.rateCode;
        s->Strategy(3, 3) = c.fuelCode;
        s->nflag(37) = !c.zoneWeather;
        FIND1(*s);
        EXPECT_EQ(s->zipcode, c.zipAfter);
        EXPECT_EQ(bool(s->nflag(37)), c.zoneWeather);
        EXPECT_EQ(s->FuelType, c.fuelAfter);
    }
}

// Schemes 3 and 1 make up combination 31 in slot 5: zones of 3000 and 1000 sq
// ft of a 4000 sq ft building. Each zone keeps the whole building's floor area
// beside its own (column n + 9).
class FIND1Combination : public FIND1Test {
protected:
    struct Member {
        int scheme;
        float heat, hvac, tempFuel, outdoor, sortHeat, indoor, airVol;
        bool days365;
        bool ranToItsEnd = true;  // its last run ended normally
        int monthLeftOut = 0;     // a month its year left out (0 none)
    };

    void writeMember(const Member& m, int form = 3) {
        auto s = freshState();
        s->writemode = form;
        s->idnum1 = m.scheme;
        s->Heat(1, 1, 1) = m.heat;
        s->HVACLD(5, 6) = m.hvac;
        s->TempFUEL(24, 12) = m.tempFuel;
        s->oatemp(2, 3) = m.outdoor;
        s->SortHeat(1, 1) = m.sortHeat;
        s->IAtemp(1, 1) = m.indoor;
        s->AirVol(24, 12) = m.airVol;
        s->WindVel(7, 7) = 8;
        s->zipcode = m.scheme == 1 ? 90025.0f : 93721.0f;
        s->nflag(38) = m.days365;
        s->nflag(35) = true;
        s->nflag(51) = m.ranToItsEnd;
        if (m.monthLeftOut) s->MOMIT(m.monthLeftOut) = -1;
        KEEP1(*s);
        KEEP2(*s, 1);
    }

    std::unique_ptr<RunState> combination(int code = 31, float area = 4000, int form = 3) {
        writeMember({3, 10.5f, 1.5f, 7, 50, 11, 70, 100, true}, form);
        writeMember({1, 20.25f, 2.5f, 8, 60, 22, 80, 200, true}, form);
        auto s = reader(5);
        s->readmode = form;
        s->Strategy(26, 5) = 2;
        s->ncombo(5) = code;
        s->Sumary(1, 1) = 1000;
        s->Sumary(1, 3) = 3000;
        s->Sumary(1, 10) = 4000;
        s->Sumary(1, 12) = 4000;
        s->Sumary(1, 14) = area;
        return s;
    }
};

TEST_F(FIND1Combination, SumsAndAreaWeightedMeansOfTheMembers) {
    for (int code : {31, 301}) {
        SCOPED_TRACE(code);
        auto s = combination(code);
        FIND1(*s);
        EXPECT_EQ(s->Heat(1, 1, 1), 30.75f);    // 10.5 + 20.25
        EXPECT_EQ(s->HVACLD(5, 6), 4.0f);       // 1.5 + 2.5
        EXPECT_EQ(s->TempFUEL(24, 12), 15.0f);  // 7 + 8
        EXPECT_EQ(s->IAtemp(1, 1), 72.5f);      // 70 x 3000/4000 + 80 x 1000/4000
        EXPECT_EQ(s->AirVol(24, 12), 125.0f);   // 100 x 0.75 + 200 x 0.25
        EXPECT_EQ(s->WindVel(7, 7), 8.0f);
        // Replaced values are the tariff member's, the highest-numbered:
        // scheme 3, whatever order the digits name it in.
        EXPECT_EQ(s->oatemp(2, 3), 50.0f);
        EXPECT_EQ(s->SortHeat(1, 1), 11.0f);
        EXPECT_EQ(s->zipcode, 93721.0f);
        // The combination's floor area is the building's, as its zones record it.
        EXPECT_EQ(s->Sumary(1, 5), 4000.0f);
        EXPECT_EQ(s->Strategy(8, 5), 4000.0f);
        EXPECT_EQ(s->AreaT, 4000.0f);
        EXPECT_TRUE(s->nflag(34));
        EXPECT_FALSE(s->nflag(70));
    }
}

// The unformatted form holds only the members' hourly loads, none of the fuel
// and electricity tables: the combination is not formed from it (told on the
// console, tables left empty, the models flag lowered so the calculation
// ends in the error end), while the formatted form adds the members up.
TEST_F(FIND1Combination, UnformattedMembersFormNoCombination) {
    for (int form : {1, 2}) {
        SCOPED_TRACE(form);
        os.console.clear();
        auto s = combination(31, 4000, form);
        s->nflag(54) = true;
        s->Heat(1, 1, 1) = 99;  // left from before the read
        s->TempFUEL(24, 12) = 99;
        const bool formed = FIND1(*s);
        test::sayFailureLines(*s);
        if (form == 1) {
            EXPECT_FALSE(formed);
            EXPECT_FALSE(s->nflag(54));
            EXPECT_EQ(s->Heat(1, 1, 1), 0.0f);
            EXPECT_EQ(s->HVACLD(5, 6), 0.0f);
            EXPECT_EQ(s->TempFUEL(24, 12), 0.0f);
            ASSERT_EQ(os.console.size(), 1u);
            EXPECT_NE(os.console[0].find("ZNK: scheme 5 combines schemes 3, 1, whose results files are in the "
                                         "unformatted form (-ru)"),
                      std::string::npos)
                << os.console[0];
            // That line tells the failure whole: the error end adds none.
            EXPECT_NE(os.console[0].find("its results are set to zero"), std::string::npos) << os.console[0];
            s->nflag(80) = true;  // the weather was read
            TELL_ERROR_END(*s);
            EXPECT_EQ(os.console.size(), 1u) << os.console.back();
        } else {
            EXPECT_TRUE(formed);
            EXPECT_TRUE(s->nflag(54));
            EXPECT_EQ(s->Heat(1, 1, 1), 30.75f);
            EXPECT_EQ(s->TempFUEL(24, 12), 15.0f);
            ASSERT_EQ(os.console.size(), 1u);
            EXPECT_NE(os.console[0].find("Scheme 5 adds up schemes 1, 3"), std::string::npos) << os.console[0];
        }
    }
}

TEST_F(FIND1Combination, NoRecordedFloorAreaAddsNoPerAreaValues) {
    auto s = combination(31, 0);
    s->nflag(90) = true;
    FIND1(*s);
    EXPECT_EQ(s->IAtemp(1, 1), 0.0f);
    EXPECT_EQ(s->AirVol(24, 12), 0.0f);
    EXPECT_EQ(s->Heat(1, 1, 1), 30.75f);
    EXPECT_NE(readFile(file("zntrace5.txt")).find("combination floor area is 0"), std::string::npos);
}

TEST_F(FIND1Combination, MemberOfAnOlderRevisionStopsAtItsLastBlock) {
    auto s = combination();
    std::string f = readFile(file("scheme3b.het"));
    test::putRevision(f, 5);
    writeFile(file("scheme3b.het"), f);
    FIND1(*s);
    EXPECT_EQ(s->Heat(1, 1, 1), 30.75f);
    EXPECT_EQ(s->IAtemp(1, 1), 20.0f);  // scheme 3 has no indoor temperatures
}

// Members of different run modes: a member of twelve typical days, beside a
// year or not, is no year to add, and a routine driven on its own forms no
// combination (a run is refused).
TEST_F(FIND1Combination, MembersOfDifferentRunModesEndTheRead) {
    for (bool firstYear : {true, false}) {
        SCOPED_TRACE(firstYear);
        auto s = combination();
        writeMember({3, 10.5f, 1.5f, 7, 50, 11, 70, 100, firstYear});
        writeMember({1, 20.25f, 2.5f, 8, 60, 22, 80, 200, false});
        EXPECT_FALSE(FIND1(*s));
        EXPECT_FALSE(s->nflag(54));  // no models to run on the members
        EXPECT_EQ(s->Heat(1, 1, 1), 0.0f);
    }
}

// A member whose year left out a month (its month mark -1) is no whole year
// to add: it would pass for a building that used nothing that month. No
// combination is formed from it, and the kernel program is refused, naming
// the member and the line of its first month left out.
TEST_F(FIND1Combination, MemberWithAMonthLeftOutIsNoYearToAdd) {
    for (int member : {3, 1}) {
        for (int month : {1, 12}) {
            SCOPED_TRACE("member " + std::to_string(member) + ", month " + std::to_string(month));
            Member m = member == 3 ? Member{3, 10.5f, 1.5f, 7, 50, 11, 70, 100, true}
                                   : Member{1, 20.25f, 2.5f, 8, 60, 22, 80, 200, true};
            m.monthLeftOut = month;
            auto s = combination();
            writeMember(m);
            EXPECT_FALSE(FIND1(*s));
            EXPECT_FALSE(s->nflag(54));
            EXPECT_EQ(s->Heat(1, 1, 1), 0.0f);

            s = combination();
            writeMember(m);
            s->io.refuseDamaged = true;
            try {
                FIND1(*s);
                ADD_FAILURE() << "formed";
            } catch (const ProjectRefused& e) {
                EXPECT_NE(e.path().find("scheme" + std::to_string(member) + "b.dat"), std::string::npos) << e.path();
                EXPECT_NE(e.problem().find("scheme " + std::to_string(member) +
                                           ", a member of the combination of schemes 1, 3 in scheme 5, leaves a "
                                           "month out of its year (its month mark on line " +
                                           std::to_string(177 + month) + " in the formatted form is -1)"),
                          std::string::npos)
                    << e.problem();
            }
        }
    }
}

// A member whose last run failed (its error end stored the kernel's flag
// false beside results of zeros) or that no run has simulated holds no year:
// in each form that adds members up, no combination is formed from it, and
// the kernel program is refused, naming the member and what to do. A file of
// a layout before the flag was kept records nothing against its member.
TEST_F(FIND1Combination, MemberWhoseLastRunDidNotEndIsNoYearToAdd) {
    const std::pair<int, const char*> forms[] = {{2, "f.dat"}, {3, "b.dat"}};
    for (auto [form, suffix] : forms) {
        for (int member : {3, 1}) {
            SCOPED_TRACE(std::to_string(form) + ", member " + std::to_string(member));
            const Member failed{member, 0, 0, 0, 50, 0, 70, 0, true, false};
            auto s = combination(31, 4000, form);
            writeMember(failed, form);
            s->nflag(54) = true;
            s->Heat(1, 1, 1) = 99;  // left from before the read
            EXPECT_FALSE(FIND1(*s));
            EXPECT_FALSE(s->nflag(54));
            EXPECT_EQ(s->Heat(1, 1, 1), 0.0f);
            EXPECT_EQ(s->HVACLD(5, 6), 0.0f);

            s = combination(31, 4000, form);
            writeMember(failed, form);
            s->io.refuseDamaged = true;
            const std::string file = "scheme" + std::to_string(member) + suffix;
            try {
                FIND1(*s);
                ADD_FAILURE() << "formed";
            } catch (const ProjectRefused& e) {
                EXPECT_NE(e.path().find(file), std::string::npos) << e.path();
                EXPECT_NE(e.problem().find("scheme " + std::to_string(member) +
                                           ", a member of the combination of schemes 1, 3 in scheme 5, holds no year "
                                           "to add up"),
                          std::string::npos)
                    << e.problem();
                EXPECT_NE(e.problem().find("its input file " + file + " records no run that ended normally); run "
                                           "scheme " + std::to_string(member) +
                                           " as the current scheme until it ends normally over a whole year, then "
                                           "the combination"),
                          std::string::npos)
                    << e.problem();
            }
        }
    }
    auto s = combination();
    writeMember({3, 10.5f, 1.5f, 7, 50, 11, 70, 100, true, false});
    std::string f = readFile(file("scheme3b.dat"));
    test::putRevision(f, 1);
    writeFile(file("scheme3b.dat"), f);
    EXPECT_TRUE(FIND1(*s));
    EXPECT_EQ(s->Heat(1, 1, 1), 30.75f);
}

TEST_F(FIND1Combination, EarlierMismatchEndsBeforeReading) {
    auto s = combination();
    s->nflag(53) = true;
    s->Heat(1, 1, 1) = 99;
    FIND1(*s);
    EXPECT_TRUE(s->nflag(70));
    EXPECT_EQ(s->itemy, 42);
    EXPECT_FALSE(s->nflag(33));
    EXPECT_FALSE(s->nflag(34));
    EXPECT_EQ(s->Heat(1, 1, 1), 99.0f);
}

// A member's hourly result beyond any building's: the combination, which
// adds it up and prices it, is refused as damaged, naming the member's file
// and the entry, where nine members added up would leave what a number can
// hold; the most a member may hold is added up.
TEST_F(FIND1Combination, MemberHourlyResultsBeyondAnyBuildingAreRefused) {
    struct Case {
        const char* named;  // empty: taken
        float value;
        float& (*at)(RunState&);
    };
    const auto pv = [](RunState& s) -> float& { return s.PV(5, 7); };
    const auto kwh = [](RunState& s) -> float& { return s.KWHRFA(24, 12); };
    const auto fuel = [](RunState& s) -> float& { return s.TempFUEL(24, 12); };
    const auto heat = [](RunState& s) -> float& { return s.Heat(17, 24, 12); };
    const Case cases[] = {
        {"PV(5,7) is 3e+38", 3e38f, pv},
        {"KWHRFA(24,12) is -3e+38", -3e38f, kwh},
        {"TempFUEL(24,12) is 1.0001e+20", 1.0001e20f, fuel},
        {"Heat(17,24,12) is -1.0001e+20", -1.0001e20f, heat},
        {"", 1e20f, pv},
        {"", -1e20f, heat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.named) + " " + std::to_string(c.value));
        auto s = combination();
        {
            // Scheme 1's results: nothing but the value (scheme 3's are 0 there).
            auto m = freshState();
            m->writemode = 3;
            m->idnum1 = 1;
            c.at(*m) = c.value;
            KEEP1(*m);
        }
        s->io.refuseDamaged = true;
        if (*c.named == '\0') {
            EXPECT_NO_THROW(FIND1(*s));
            EXPECT_EQ(c.at(*s), c.value);
            continue;
        }
        try {
            FIND1(*s);
            ADD_FAILURE() << "taken";
        } catch (const ProjectDamaged& e) {
            EXPECT_NE(e.path().find("scheme1b.het"), std::string::npos) << e.path();
            EXPECT_NE(e.problem().find(c.named), std::string::npos) << e.problem();
        }
    }
}

TEST_F(FIND1Test, NameAndDirectoryFollowTheSchemeNumber) {
    test::TempDir util;
    const std::string f = sampleFile();
    struct Case {
        int idnum1;
        const char* name;
        bool utility;
    };
    const Case cases[] = {{3, "scheme3b.het", false},
                          {0, "scheme0b.het", false},
                          {10, "scheme0b.het", false},
                          {-1, "schem01b.het", true},
                          {-3, "schem03b.het", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idnum1);
        auto where = (c.utility ? util.path() : dir.path()) / c.name;
        writeFile(where, f);
        auto s = reader(c.idnum1);
        s->dirs(5) = util.str();
        FIND1(*s);
        EXPECT_EQ(s->Heat(17, 24, 12), 17.5f);
        std::filesystem::remove(where);
    }
}

TEST_F(FIND1Test, SchemeNumbersWithoutAFileReadNothing) {
    for (int idnum1 : {14, -4, INT_MIN}) {
        SCOPED_TRACE(idnum1);
        auto s = reader(idnum1);
        s->Heat(1, 1, 1) = 3;
        FIND1(*s);
        EXPECT_EQ(s->Heat(1, 1, 1), 3.0f);
    }
    auto s = reader(5);
    s->Strategy(26, 5) = 2;  // a combination without members
    s->Heat(1, 1, 1) = 3;
    FIND1(*s);
    EXPECT_EQ(s->Heat(1, 1, 1), 3.0f);
}

TEST_F(FIND1Test, MissingOrForeignFileIsAFatalStop) {
    auto s = reader();
    EXPECT_THROW(FIND1(*s), KernelCrash);
    EXPECT_EQ(os.console.back(), "DBG_CRASH : FATAL ERROR FIND1: Unable to open scheme HET file " +
                                     file("scheme3b.het") + ": No such file or directory");
    writeFile(file("scheme3b.het"), "NOT A RESULTS FILE");
    EXPECT_THROW(FIND1(*s), KernelCrash);
}

}  // namespace
}  // namespace znk
