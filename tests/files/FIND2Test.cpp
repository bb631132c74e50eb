/*
 * Tests FIND2, which reads a scheme input file into a reading state, against files that KEEP2
 * writes from the shared state g in one of three forms. Most tests write the sample scheme, patch
 * bytes at fixed offsets or the reader's state, read, and check the result. The checks cover
 * byte-identical round trips, converted and derived values, and gates on revision and data
 * version. They also cover how the scheme number picks a file name and directory, numbers that
 * read nothing, fatal stops on missing or foreign files, and short files.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "io/DBG_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeFilesSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;
using test::writeFile;

// reader(n) gives a state set up to read scheme n (scheme 3 by default, hence scheme3b.dat), while
// freshState() gives untouched defaults to compare against.
class FIND2Test : public test::SchemeReaderFixture {
protected:
    // The sample scheme written in the binary form.
    std::string sampleFile() {
        // The sample goes through the shared state g in the binary form (writemode 3), and its
        // bytes are returned so each case can patch a copy.
        test::sampleSchemeInput(*g);
        g->writemode = 3;
        KEEP2(*g, 1);
        return readFile(file("scheme3b.dat"));
    }
};

// Forms 1, 2 and 3 name the files scheme3.dat, scheme3f.dat and scheme3b.dat. The reader's
// readmode must match the form written, and writing the read state back must reproduce the first
// file exactly.
TEST_F(FIND2Test, WriteReadWriteRepeatsEveryByteInEveryForm) {
    const std::pair<int, const char*> forms[] = {{1, "scheme3.dat"}, {2, "scheme3f.dat"}, {3, "scheme3b.dat"}};
    for (auto [form, name] : forms) {
        SCOPED_TRACE(form);
        test::sampleSchemeInput(*g);
        g->writemode = form;
        KEEP2(*g, 1);
        const std::string first = readFile(file(name));

        auto s = reader();
        s->readmode = form;
        s->writemode = form;
        FIND2(*s);
        EXPECT_EQ(s->COPAC, 3.0f);
        EXPECT_EQ(s->sWHmodel(4), "MODEL FOUR");
        EXPECT_EQ(s->itemsii(2), 9999);
        KEEP2(*s, 1);
        EXPECT_EQ(readFile(file(name)), first);
    }
}

// Values the reader converts, derives or keeps from the running kernel. Each
// case patches the sample file, prepares the reading state and checks it.
TEST_F(FIND2Test, ReaderConvertsStoredValues) {
    const std::string base = sampleFile();
    struct Case {
        const char* name;
        std::function<void(std::string&, RunState&)> prepare;
        std::function<void(RunState&)> check;
    };
    // real(off, v) builds a prepare step that stores one real at a byte offset; tmy stores a start
    // day and month for the typical days.
    auto real = [](std::size_t off, float v) { return [=](std::string& f, RunState&) { test::putReal(f, off, v); }; };
    auto tmy = [](int day, int month) {
        return [=](std::string& f, RunState&) {
            test::putInt(f, 4422, day);
            test::putInt(f, 4426, month);
        };
    };
    // A stored 10.236 is taken as a seasonal ratio and divided by 3.412, giving COPAC 3.0, while
    // 5.9 is kept. Fan cfm per horsepower 1000 becomes 746/1000 watts per cfm, and a stored 0.96
    // comes back as a duct leak of 4.
    const Case cases[] = {
        {"seasonal cooling ratio", real(4510, 10.236f), [](RunState& s) { EXPECT_EQ(s.COPAC, 3.0f); }},
        {"cooling value of 5.9", real(4510, 5.9f), [](RunState& s) { EXPECT_EQ(s.COPAC, 5.9f); }},
        {"heating HSPF 3.4", real(4514, 3.4f),
         [](RunState& s) {
             EXPECT_TRUE(s.nflag(69));
             // HSPF 3.4 is converted, 3.4 × 3.412 = 11.6008, and flag 69 is raised; the next
             // case's 3.5 is kept as is with flag 69 down.
             EXPECT_EQ(s.COPHT, 3.4f * 3.412f);
             EXPECT_NEAR(s.COPHT, 11.6008, 1e-4);
         }},
        {"heating value 3.5", real(4514, 3.5f),
         [](RunState& s) {
             EXPECT_FALSE(s.nflag(69));
             EXPECT_EQ(s.COPHT, 3.5f);
         }},
        {"fan watts per cfm", real(5526, 0.58f), [](RunState& s) { EXPECT_EQ(s.wCFMhvac, 0.58f); }},
        {"fan cfm per horsepower", real(5530, 1000), [](RunState& s) { EXPECT_EQ(s.wCFMvent, 746.0f / 1000.0f); }},
        {"duct leakage 0.96", real(5534, 0.96f), [](RunState& s) { EXPECT_EQ(s.DuctLeakPct, 4.0f); }},
        {"building type 17, small-building edition",
         [](std::string& f, RunState&) {
             test::putReal(f, 5538, 17);
             // The two building-type cases differ only in this one byte, which decides whether
             // type 17 is read as 14 or stays 17.
             f[test::kHeader + 2796 + 23] = 1;
         },
         [](RunState& s) { EXPECT_EQ(s.ntype, 14); }},
        {"building type 17, residential edition",
         [](std::string& f, RunState&) {
             test::putReal(f, 5538, 17);
             f[test::kHeader + 2796 + 23] = 0;
         },
         [](RunState& s) { EXPECT_EQ(s.ntype, 17); }},
        {"floor code 6: no raised floor", [](std::string&, RunState& s) { s.Strategy(33, 3) = 6; },
         [](RunState& s) {
             // Floor code 6 clears area and percentage 11 but keeps 12; code 2 does the reverse;
             // -12 keeps both.
             EXPECT_EQ(s.Area(11), 0.0f);
             EXPECT_EQ(s.percnt(11), 0.0f);
             EXPECT_EQ(s.Area(12), 112.0f);
         }},
        {"floor code 2: no slab", [](std::string&, RunState& s) { s.Strategy(33, 3) = 2; },
         [](RunState& s) {
             EXPECT_EQ(s.Area(11), 111.0f);
             EXPECT_EQ(s.Area(12), 0.0f);
             EXPECT_EQ(s.percnt(12), 0.0f);
         }},
        {"floor code -12: both kept", [](std::string&, RunState& s) { s.Strategy(33, 3) = -12; },
         [](RunState& s) {
             EXPECT_EQ(s.Area(11), 111.0f);
             EXPECT_EQ(s.Area(12), 112.0f);
         }},
        {"typical days from 25 February", tmy(25, 2),
         [](RunState& s) {
             // From 25 February the twelve days run 25 to 28, then 1 to 8 March, with flag 38 down
             // since this is no 365-day run.
             const int day[] = {25, 26, 27, 28, 1, 2, 3, 4, 5, 6, 7, 8};
             for (int d = 1; d <= 12; ++d) {
                 EXPECT_EQ(s.tday(d), day[d - 1]);
                 EXPECT_EQ(s.tmon(d), d <= 4 ? 2 : 3);
             }
             EXPECT_FALSE(s.nflag(38));
         }},
        {"typical days from 25 December run into January", tmy(25, 12),
         [](RunState& s) {
             for (int d = 1; d <= 12; ++d) {
                 // From 25 December, days 25 to 31 fill the first seven slots and January 1 to 5
                 // the rest.
                 EXPECT_EQ(s.tday(d), d <= 7 ? 24 + d : d - 7);
                 EXPECT_EQ(s.tmon(d), d <= 7 ? 12 : 1);
             }
         }},
        {"start day 40", tmy(40, 2),
         [](RunState& s) {
             // An impossible start day 40 becomes day 1, so the twelfth typical day is 12.
             EXPECT_EQ(s.TMYDAY, 1);
             EXPECT_EQ(s.tday(12), 12);
         }},
        {"no start day: 365-day run", tmy(0, 5),
         [](RunState& s) {
             // A start day of 0 means a 365-day run: day and month are zeroed and flag 38 is
             // raised.
             EXPECT_EQ(s.TMYDAY, 0);
             EXPECT_EQ(s.TMYMON, 0);
             EXPECT_TRUE(s.nflag(38));
         }},
        {"negative start day stays", tmy(-3, 4),
         [](RunState& s) {
             EXPECT_EQ(s.TMYDAY, -3);
             // A negative start day is kept, and the typical-day table stays as the sample stored
             // it, as with start month 13 below.
             EXPECT_EQ(s.tday(1), 5);  // as stored
         }},
        {"start month 13 keeps the stored days", tmy(5, 13),
         [](RunState& s) {
             EXPECT_EQ(s.tmon(12), 3);
             EXPECT_EQ(s.tday(12), 16);
         }},
        {"site name INVA", [](std::string& f, RunState&) { f.replace(test::kHeader + 48, 4, "INVA"); },
         [](RunState& s) { EXPECT_TRUE(s.nflag(81)); }},
        {"flags of the running kernel",
         [](std::string&, RunState& s) {
             // These flags are set in the reading state before the read and must survive it, while
             // flag 52 comes from the file.
             for (int k : {51, 59, 71, 72, 81, 90}) s.nflag(k) = true;
         },
         [](RunState& s) {
             for (int k : {51, 59, 71, 72, 81, 90}) EXPECT_TRUE(s.nflag(k)) << k;
             EXPECT_TRUE(s.nflag(52));
         }},
        {"era 4 makes window and door types positive",
         [](std::string& f, RunState&) {
             // Era 4 turns the stored negative window and door types into positive ones; Stype,
             // stored at a later offset, keeps -5.
             test::putInt(f, 42212, 4);
             test::putInt(f, 42216, -2);
             test::putInt(f, 42220, -9);
             test::putInt(f, 42952, -5);
         },
         [](RunState& s) {
             EXPECT_EQ(s.Wtype, 2);
             EXPECT_EQ(s.Dtype, 9);
             EXPECT_EQ(s.Stype, -5);  // stored after the era rule
         }},
        {"era 4 keeps a type with no positive counterpart",
         [](std::string& f, RunState&) {
             test::putInt(f, 42212, 4);
             // INT_MIN has no positive int counterpart, so it is kept as read.
             test::putInt(f, 42216, INT_MIN);
         },
         [](RunState& s) { EXPECT_EQ(s.Wtype, INT_MIN); }},
        {"photovoltaic peaks are recomputed", real(42052, 7.5f),
         [](RunState& s) {
             // A stored peak of 7.5 is not taken; both peaks are recomputed, and for the sample
             // they come out 0.
             EXPECT_EQ(s.PVsysPeak, 0.0f);
             EXPECT_EQ(s.PVavgPeak, 0.0f);
         }},
        {"tariff name goes to the ninth name", [](std::string& f, RunState&) { f.replace(12 + 42076, 4, "MINE"); },
         [](RunState& s) {
             // A name patched at this offset lands in TOUnames(9) only; the third name is left
             // alone.
             EXPECT_EQ(s.TOUnames(9).view().substr(0, 4), "MINE");
             EXPECT_NE(s.TOUnames(3).view().substr(0, 4), "MINE");
         }},
        {"floor area of zero", real(116, 0), [](RunState& s) { EXPECT_EQ(s.AreaT, 1.0f); }},
        {"winter air changes out of range", real(5546, 2.5f),
         [](RunState& s) {
             // Winter air changes of 2.5 are out of range: flag 60 stays down and VolumeAG is set
             // to -99.
             EXPECT_FALSE(s.nflag(60));
             EXPECT_EQ(s.VolumeAG, -99.0f);
         }},
        {"schedules taken unless fixed", [](std::string&, RunState&) {},
         [](RunState& s) { EXPECT_EQ(s.Sched(3, 24), 0.125f); }},
        {"schedules fixed by flag 46", [](std::string& f, RunState&) { f[test::kHeader + 2796 + 45] = 1; },
         [this](RunState& s) { EXPECT_EQ(s.Sched(3, 24), freshState()->Sched(3, 24)); }},
        {"new building clears the year built",
         [](std::string&, RunState& s) {
             // A new building (strategy 6 of scheme 3 set to 1) raises flag 9 and clears the year
             // built, 1975 here, to 0.
             s.Strategy(6, 3) = 1;
             s.Strategy(11, 3) = 1975;
             s.nflag(9) = false;
         },
         [](RunState& s) {
             EXPECT_TRUE(s.nflag(9));
             EXPECT_EQ(s.Strategy(11, 3), 0.0f);
         }},
        {"existing scheme 2", [](std::string&, RunState& s) { s.Strategy(6, 2) = 2; },
         [](RunState& s) {
             // Scheme 2's entry in strategy 6 is consulted even while scheme 3 is read: code 2
             // raises flag 8 and leaves flag 9 down.
             EXPECT_FALSE(s.nflag(9));
             EXPECT_TRUE(s.nflag(8));
         }},
    };
    // Each case patches its own copy of the unpatched sample; prepare runs before the write so it
    // can change both the file and the reader.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string f = base;
        auto s = reader();
        s->readmode = 3;
        c.prepare(f, *s);
        writeFile(file("scheme3b.dat"), f);
        FIND2(*s);
        c.check(*s);
    }
}

TEST_F(FIND2Test, SchemesOneAndTwoTakeTheirRoofAreaFromTheFloors) {
    std::string f = sampleFile();
    writeFile(file("scheme2b.dat"), f);
    auto s = reader(2);
    FIND2(*s);
    // Scheme 2 takes its roof area from the floors, 2220 / 1 here, and keeps the default schedules
    // rather than the file's.
    EXPECT_EQ(s->RAx, 2220.0f / 1.0f);
    EXPECT_TRUE(s->nflag(81));  // any read of scheme 2
    EXPECT_EQ(s->Sched(3, 24), freshState()->Sched(3, 24));
}

// A revision-4 fixture carries blocks 1 to 4 only. Values set beforehand for blocks 5 to 19 must
// come through unchanged, which the checks from sWIDTH on confirm.
TEST_F(FIND2Test, OlderRevisionReadsItsBlocksAndLeavesLaterValues) {
    std::filesystem::copy_file(std::string(ZNK_FIXTURES) + "/projectfiles2/scheme3b_rev4.dat", file("scheme3b.dat"));
    auto s = reader();
    s->Strategy(33, 3) = 12;
    s->nflag(51) = true;
    // Values of blocks 5-19, which a file of revision 4 does not carry.
    s->sWIDTH(1) = 77;
    s->sPANEL(1) = 7;
    s->itemsii(1) = 55;
    s->Remitt = 0.11f;
    s->sKind(4) = 9;
    s->sIndex = 4;
    s->ssVTank(1) = 33;
    s->SunlitHM(1, 1, 1) = 0.3f;
    s->wCFMceiling = 0.9f;
    s->SunLitCHM(1, 1, 1) = 0.6f;
    s->PVsysPeak = 5;
    s->EvapEff = 0.4f;
    s->nMulti = 6;
    s->TOUnames(9) = "KEPT";
    s->Loaded = 2;
    s->Era = 2;
    s->nrGlazing(1, 1, 1) = 0.9f;
    s->EhoodSPhr = 0.3f;
    s->Appliance(1, 6) = 6.5f;
    s->Stype = 7;
    FIND2(*s);

    EXPECT_EQ(s->ProjectText, "REVISION FOUR PROJECT");
    EXPECT_EQ(s->SiteName, "BAKERSFIELD CZ13");
    EXPECT_EQ(s->DataVersion, 5700);
    EXPECT_EQ(s->locate, 4);
    EXPECT_EQ(s->fieldcode, 2);
    EXPECT_EQ(s->AreaT, 4000.0f);
    EXPECT_EQ(s->Area(3), 30.0f);
    EXPECT_EQ(s->Uval(3), 0.15f);
    EXPECT_EQ(s->QTY(1), 3.0f);
    EXPECT_EQ(s->tilt(25), 90.0f);
    EXPECT_TRUE(s->nflag(37));
    EXPECT_FALSE(s->nflag(38));
    EXPECT_EQ(s->tday(12), 21);
    EXPECT_EQ(s->tmon(12), 6);
    EXPECT_EQ(s->LEVEL, 3);
    // The stored 13 is read as a seasonal cooling ratio and divided by 3.412; the heating 0.78 is
    // kept unconverted.
    EXPECT_EQ(s->COPAC, 13.0f / 3.412f);
    EXPECT_EQ(s->COPHT, 0.78f);
    EXPECT_EQ(s->PBTUHL, 155.0f);
    // Block 1
    EXPECT_EQ(s->wCFMhvac, 0.45f);
    EXPECT_EQ(s->DuctLeakPct, 8.0f);
    EXPECT_EQ(s->ntype, 5);
    EXPECT_EQ(s->AirChgS, 0.3f);
    // Block 2
    EXPECT_TRUE(s->nflag(51));  // the running kernel's
    EXPECT_TRUE(s->nflag(52));
    EXPECT_TRUE(s->nflag(75));
    EXPECT_FALSE(s->nflag(53));
    EXPECT_EQ(s->ShdCtrl(5), 1.0f);
    EXPECT_EQ(s->ClimateFileName, "BAKERS.EPW");
    // Block 3
    EXPECT_EQ(s->Area(13), 13.5f);
    EXPECT_EQ(s->Uval(27), 0.33f);
    EXPECT_EQ(s->HeatLoss(1), 11000.0f);
    EXPECT_EQ(s->HeatGain(27), 27000.0f);
    // Block 4
    EXPECT_EQ(s->WHtype, 3);
    EXPECT_EQ(s->WHef, 0.62f);
    EXPECT_EQ(s->Appliance(1, 1), 1.5f);
    EXPECT_EQ(s->TMzoneI, -8);
    EXPECT_EQ(s->nROWe, 5);
    EXPECT_EQ(s->nROWf, 16);
    EXPECT_EQ(s->TnoHeat, 70.0f);

    EXPECT_EQ(s->sWIDTH(1), 77.0f);
    EXPECT_EQ(s->sPANEL(1), 7);
    EXPECT_EQ(s->itemsii(1), 55);
    EXPECT_EQ(s->Remitt, 0.11f);
    EXPECT_EQ(s->sKind(4), 9);
    EXPECT_EQ(s->sIndex, 4);
    EXPECT_EQ(s->ssVTank(1), 33.0f);
    EXPECT_EQ(s->SunlitHM(1, 1, 1), 0.3f);
    EXPECT_EQ(s->wCFMceiling, 0.9f);
    EXPECT_EQ(s->SunLitCHM(1, 1, 1), 0.6f);
    EXPECT_EQ(s->PVsysPeak, 5.0f);
    EXPECT_EQ(s->EvapEff, 0.4f);
    EXPECT_EQ(s->nMulti, 6);
    EXPECT_EQ(s->TOUnames(9), "KEPT");
    EXPECT_EQ(s->Loaded, 2);
    EXPECT_EQ(s->Era, 2);
    EXPECT_EQ(s->nrGlazing(1, 1, 1), 0.9f);
    EXPECT_EQ(s->EhoodSPhr, 0.3f);
    EXPECT_EQ(s->Appliance(1, 6), 6.5f);
    EXPECT_EQ(s->Stype, 7);
}

// Blocks past the first need both the revision and the data version.
TEST_F(FIND2Test, GatesTakeRevisionAndDataVersion) {
    const std::string base = sampleFile();
    struct Case {
        int revision;
        std::int32_t dataVersion;
        bool block1, block2, block5;
    };
    // With data version 5200 nothing past the main data is read, whatever the revision. With 5700,
    // revision 1 reads block 1 only, and revision 5 or later reads through block 5.
    const Case cases[] = {
        {19, 5200, false, false, false},  // an older file never has block 5 read out of place
        {1, 5700, true, false, false},
        {5, 5700, true, true, true},
        {19, 5700, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.revision) + " " + std::to_string(c.dataVersion));
        std::string f = base;
        test::putRevision(f, c.revision);
        test::putInt(f, 72, c.dataVersion);
        writeFile(file("scheme3b.dat"), f);
        auto s = reader();
        // Flag 52 is raised first so a read that skips block 2 shows up as the flag cleared.
        s->nflag(52) = true;
        FIND2(*s);
        EXPECT_EQ(s->DataVersion, c.dataVersion);
        // SLA 3.5, FRESNO.EPW and sWIDTH 3.25 are the sample's values in blocks 1, 2 and 5, so
        // each match shows that block was read.
        EXPECT_EQ(s->SLA == 3.5f, c.block1);
        EXPECT_EQ(s->ClimateFileName == "FRESNO.EPW", c.block2);
        // Without block 2 the flags 51-90 are cleared.
        EXPECT_EQ(bool(s->nflag(52)), c.block2);
        EXPECT_EQ(s->sWIDTH(1) == 3.25f, c.block5);
    }
}

TEST_F(FIND2Test, NameAndDirectoryFollowTheSchemeNumber) {
    test::TempDir util;
    g->dirs(5) = util.str();
    const std::string f = sampleFile();
    struct Case {
        int idnum1;
        const char* name;
        bool utility;
    };
    // Schemes 1 to 9 are read from the project directory. Numbers 0 and 10 both read scheme0b.dat,
    // and -1 to -3 read schem0Nb.dat, all from the utility directory dirs(5).
    const Case cases[] = {{3, "scheme3b.dat", false}, {9, "scheme9b.dat", false}, {0, "scheme0b.dat", true},
                          {10, "scheme0b.dat", true}, {-1, "schem01b.dat", true}, {-2, "schem02b.dat", true},
                          {-3, "schem03b.dat", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idnum1);
        writeFile((c.utility ? util.path() : dir.path()) / c.name, f);
        auto s = reader(c.idnum1);
        s->dirs(5) = util.str();
        FIND2(*s);
        EXPECT_EQ(s->ProjectText, "SAMPLE PROJECT");
        // The file is removed so a later case sharing its name, as 0 and 10 do, cannot pass on a
        // leftover.
        std::filesystem::remove((c.utility ? util.path() : dir.path()) / c.name);
    }
}

TEST_F(FIND2Test, SchemeNumbersOutsideTheTableReadNothing) {
    // These numbers name no file: FIND2 returns without opening anything and leaves the state
    // untouched rather than stopping.
    for (int idnum1 : {14, 99, -4, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(idnum1);
        auto s = reader(idnum1);
        s->ProjectText = "UNTOUCHED";
        FIND2(*s);
        EXPECT_EQ(s->ProjectText, "UNTOUCHED");
    }
}

TEST_F(FIND2Test, MissingOrForeignFileIsAFatalStop) {
    // No file exists yet, so the read stops with KernelCrash and a console line naming
    // scheme3b.dat; a file of foreign content stops it too.
    auto s = reader();
    EXPECT_THROW(FIND2(*s), KernelCrash);
    EXPECT_NE(os.console.back().find("FIND2: Unable to open scheme DAT file"), std::string::npos);
    EXPECT_NE(os.console.back().find("scheme3b.dat"), std::string::npos);

    writeFile(file("scheme3b.dat"), "NOT A SCHEME FILE");
    EXPECT_THROW(FIND2(*s), KernelCrash);
}

TEST_F(FIND2Test, ShortFileLeavesTheRestAsItWas) {
    // The file is cut at 12 + 2796 + 10 bytes, so the read ends partway. Earlier values such as
    // ProjectText and width(25) are taken, and everything later keeps what it held.
    std::string f = sampleFile().substr(0, 12 + 2796 + 10);
    writeFile(file("scheme3b.dat"), f);
    auto s = reader();
    s->nflag(20) = true;
    s->nflag(52) = true;
    s->items(2) = 2;
    s->QTY(2) = 1;
    s->COPAC = 1.5f;  // stored as 5.118, which would read back as a seasonal ratio
    FIND2(*s);
    EXPECT_EQ(s->ProjectText, "SAMPLE PROJECT");
    EXPECT_EQ(s->width(25), 3.5f);
    EXPECT_TRUE(s->nflag(20));  // past the end of the file
    EXPECT_TRUE(s->nflag(52));  // the file ends before block 2; its flags are not cleared
    EXPECT_EQ(s->COPAC, 1.5f);
    // itemsii(2) ends at 0 even though the file stops before any block that would carry it.
    EXPECT_EQ(s->itemsii(2), 0);
}

}  // namespace
}  // namespace znk
