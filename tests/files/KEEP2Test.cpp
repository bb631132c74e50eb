/*
 * Checks KEEP2, which stores the current scheme's input in the form named by writemode. Mode 1
 * writes the main .dat file and mode 0 writes a .bfr backup. The helper sets the form, calls KEEP2
 * and reads back the named file. Tests pin the binary header and size, the record and line counts
 * of the text forms, and the payload offset of each stored block. They also cover conversions
 * applied only to stored values, run flags settled during the write, the cases that write nothing,
 * the trace lines a skipped write still emits, and the stop on an unwritable directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "io/DBG_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeFilesSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;

// Values of revision 19: one line each in the formatted form. The unformatted
// form stores a text one record per character.
constexpr std::size_t kValues = 10528;
// This is 12011 − 10528 = 1483 more records than values, because texts are spread over
// one-character records.
constexpr long kUnformattedRecords = 12011;

class KEEP2Test : public test::KernelFixture {
protected:
    // keepMode defaults to 1 for the main file; pass 0 to write the backup.
    std::string written(int form, const std::string& name, int keepMode = 1) {
        g->writemode = form;
        KEEP2(*g, keepMode);
        return readFile(file(name));
    }
};

TEST_F(KEEP2Test, BinaryFileHasTheHeaderAndExactPayload) {
    std::string f = written(3, "scheme1b.dat");
    // The file is 12 header bytes followed by a 42956-byte payload.
    ASSERT_EQ(f.size(), 12u + 42956u);
    EXPECT_EQ(f.substr(0, 4), "ZIN5");
    EXPECT_EQ(f.substr(4, 4), std::string("\x05\x00\x02\x13", 4));
    std::int32_t payload = 0;
    // The length field is copied out with memcpy, so it is read in host byte order.
    std::memcpy(&payload, f.data() + 8, 4);
    EXPECT_EQ(payload, 42956);
}

TEST_F(KEEP2Test, FormattedAndUnformattedFormsHoldOneRecordPerValue) {
    std::string formatted = written(2, "scheme1f.dat");
    // Three header lines come first, then one line per value.
    EXPECT_EQ(test::lineCount(formatted), 3 + kValues);
    std::string unformatted = written(1, "scheme1.dat");
    EXPECT_EQ(test::recordCount(unformatted), kUnformattedRecords);
}

// Each block starts where the stored layout puts it.
TEST_F(KEEP2Test, ValuesSitAtTheirStoredOffsets) {
    test::sampleSchemeInput(*g);
    // realAt, intAt and textAt count offsets from the payload start; the flag checks further down
    // add the 12 header bytes by hand.
    std::string f = written(3, "scheme3b.dat");
    ASSERT_EQ(f.size(), 12u + 42956u);
    using Expected = std::variant<float, std::int32_t, std::string>;
    struct Case {
        std::size_t offset;
        Expected value;
    };
    // Reals and whole numbers take four bytes each, but text blocks of uneven length shift later
    // blocks off four-byte alignment, as at 2846. Array entries follow their stride: width(25) at
    // 796 + 24·80 + 72 sits in the 25th 80-byte record, and HsubO(12) at 136 + 11·32 + 28 sits in
    // the twelfth 32-byte group.
    const Case cases[] = {
        {0, std::string("SAMPLE PROJECT          SMALL OFFICE")},
        {48, std::string("FRESNO CZ13")},
        {72, std::int32_t(5700)},
        {76, std::int32_t(7)},
        {80, 3.0f},
        {84, 1.25f},
        {88, 55.5f},
        {116, 2220.0f},
        {136, 101.0f},
        {136 + 11 * 32 + 28, 4.5f},  // HsubO(12)
        {520, 0.75f},
        {576, 19.0f},           // EquipOff
        {584, 31.0f},           // desmin
        {592, 38.5f},           // tmin(1)
        {588 + 11 * 8, 59.5f},  // Tmax(12)
        {684, 36.75f},
        {696 + 8, std::int32_t(-1)},            // MOMIT(3)
        {744 + 48, 13.5f},                      // SiteSpares(13)
        {796 + 80, 90.0f},                      // facing(2)
        {796 + 80 + 28, std::int32_t(2)},       // items(2)
        {796 + 24 * 80 + 72, 3.5f},             // width(25)
        {796 + 24 * 80 + 76, std::int32_t(7)},  // Ipoint(25)
        {2846, std::int32_t(3)},                // tmon(1)
        {2850, std::int32_t(5)},                // tday(1)
        {2942, std::int32_t(4)},
        {2962, 5.5f},        // SunAlt(1)
        {3634 - 4, 0.75f},   // SunInc(24,5)
        {3634 + 4, 61.5f},   // SATEMS(1,2)
        {4114 - 4, 101.5f},  // SATEMS(24,5)
        {4130, 66.5f},       // SolAirAvg(5)
        {4134 + 4, 0.375f},  // Sched(1,2)
        {4422 - 4, 0.125f},  // Sched(3,24)
        {4422, std::int32_t(5)},
        {4434, std::int32_t(2)},  // LastMon
        {4438, 0.95f},
        {4442, 0.0f},  // first spare of the rate words
        {4474, 6.0f},  // RateRec(10)
        {4478, 2.0f},
        {4510, 3.0f * 3.412f},
        {4514, 0.8f},
        {4518, 150.0f},
        {4722 - 8, 45.0f},  // ShdAngle(25)
        {4722 + 4, 1.5f},   // Pollute(1,2)
        {5170 - 4, 7.25f},  // Pollute(7,16)
        {5170, -9999.99f},
        {5186, std::string("NOTE ONE")},
        {5238, std::string("NOTE TWO")},
        {5286, -119.75f},
        {5286 + 36, 33.0f},  // fcavg(5)
        {5346 - 4, 12.5f},   // LENGTHSLZ
        {5346, std::int32_t(2)},
        {5350, std::string("Slab    E-W Wall")},
        {5382, std::string("CONCRETE")},
        {5510 - 24, 8.5f},  // lnth(4)
        {5526 - 4, 3.0f},   // nelmnt(4)
        {5526, 0.5f},
        {5538, 7.0f},  // ntype
        {5550, 0.45f},
        {5554, std::string("\x00\x01", 2)},  // nflag(51), nflag(52)
        {5594 + 8, 1.0f},                    // ShdCtrl(3)
        {5754, std::string("FRESNO.EPW")},
        {5778 + 7 * 4, 20.5f},  // Area(20)
        {5958 - 4, 0.27f},      // Uval(27)
        {5958, 1111.0f},
        {6174 - 4, 2727.0f},  // HeatGain(27)
        {6174, std::int32_t(2)},
        {6250 - 4, 40000.0f},  // TotalDayBTU
        {6450 - 4, 10.5f},     // Appliance(10,5)
        {6450, 0.5f},
        {6470, -8.0f},  // TMzoneF, set from TMzoneI
        {6474, 3.0f},
        {6478, 14.0f},
        {6482, 72.0f},
        {6490 + 4, std::int32_t(4)},  // sPANEL(2)
        {6522, 3.25f},
        {6650 - 4, 2.5f},                // sSysOpt2(4)
        {6650 + 4, std::int32_t(9999)},  // itemsii(2)
        {6750, 0.85f},
        {6754 + 8, std::int32_t(5)},  // sKind(3)
        {6770, std::int32_t(2)},
        {6778, std::int32_t(200)},
        {6782 + 8, std::int32_t(2)},  // sNTank(3)
        {7214 - 4, 4.5f},             // ssOpt3(4)
        {7214, std::string("Example Ref Number")},
        {8494 - 40, std::string("MODEL FOUR")},
        {8494, std::string("xxxxxx")},
        {8500, std::string("\x01\x00xxxxxx", 8)},
        {8572 + 60, 91.0f},  // ssThermEff(4)
        {8636 + 4, 0.25f},   // SunlitHM(1,1,2)
        {37436 - 4, 0.5f},   // SunlitHM(25,24,12)
        {37436, 0.15f},
        {37440, 72.0f},
        {37444 + 4, 0.75f},   // SunLitCHM(1,1,2)
        {42052 - 4, 0.125f},  // SunLitCHM(4,24,12)
        {42060, 0.7f},
        {42064, std::string("xxxx")},
        {42068, std::int32_t(3)},
        {42076, g->TOUnames(3).str()},
        {42124, std::int32_t(5)},
        {42164, std::int32_t(21)},  // TouHrW1
        {42168, 0.5f},
        {42204, 3.5f},  // TouExtra3
        {42212, std::int32_t(3)},
        {42220, std::int32_t(9)},
        {42224 + 4, 0.12f},  // nrGlazing(1,1,2)
        {42872 - 4, 0.69f},  // nrGlazing(6,3,9)
        {42876, 0.01f},
        {42912 - 4, 2.0f},   // Elevator
        {42952 - 4, 16.5f},  // Appliance(10,6)
        {42952, std::int32_t(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        if (auto* r = std::get_if<float>(&c.value)) {
            EXPECT_EQ(test::realAt(f, c.offset), *r);
        } else if (auto* i = std::get_if<std::int32_t>(&c.value)) {
            EXPECT_EQ(test::intAt(f, c.offset), *i);
        } else {
            const std::string& t = std::get<std::string>(c.value);
            EXPECT_EQ(test::textAt(f, c.offset, t.size()), t);
        }
    }
}

TEST_F(KEEP2Test, EfficienciesAreStoredConvertedWithoutChangingTheWorkingValues) {
    struct Case {
        float copac, copht;
        bool hspf;
        float coolStored, heatStored;
    };
    // COPAC 3 is always stored as 3 × 3.412 = 10.236. With flag 69 on, a COPHT of 3 is stored as 3
    // / 3.412 while 0.5 is stored unchanged; with flag 69 off, 3 is kept.
    const Case cases[] = {
        {3, 3, true, 10.236f, 3 / 3.412f},
        {3, 3, false, 10.236f, 3},
        {3, 0.5f, true, 10.236f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copht);
        g->COPAC = c.copac;
        g->COPHT = c.copht;
        g->nflag(69) = c.hspf;
        std::string f = written(3, "scheme1b.dat");
        EXPECT_EQ(test::realAt(f, 4510), c.coolStored);
        EXPECT_EQ(test::realAt(f, 4514), c.heatStored);
        // The conversion goes only into the file; the working values must stay as set.
        EXPECT_EQ(g->COPAC, c.copac);
        EXPECT_EQ(g->COPHT, c.copht);
    }
}

TEST_F(KEEP2Test, LineWithoutSecondItemCodeStores9999) {
    g->items(4) = 2;
    g->itemsii(4) = 0;
    g->QTY(4) = 1;
    g->items(5) = 2;
    g->itemsii(5) = 0;
    g->QTY(5) = 0;
    std::string f = written(3, "scheme1b.dat");
    EXPECT_EQ(test::intAt(f, 6650 + 12), 9999);
    EXPECT_EQ(test::intAt(f, 6650 + 16), 0);
    // The 9999 exists only in the file; the working entry is left at 0.
    EXPECT_EQ(g->itemsii(4), 0);
}

TEST_F(KEEP2Test, TariffNameFollowsTheRateCode) {
    // Maps the rate code in Strategy(1,1) to the expected TOUnames entry: 13 gives 3, 9 gives 9,
    // 17 gives 7, and 10, 18, 0 and -1 fall back to 1.
    const std::pair<float, int> cases[] = {{13, 3}, {10, 1}, {18, 1}, {0, 1}, {-1, 1}, {9, 9}, {17, 7}};
    for (auto [code, name] : cases) {
        SCOPED_TRACE(code);
        g->Strategy(1, 1) = code;
        std::string f = written(3, "scheme1b.dat");
        // The whole 48-character name field at 42076 is compared.
        EXPECT_EQ(test::textAt(f, 42076, 48), std::string(g->TOUnames(name).view()));
    }
}

TEST_F(KEEP2Test, RunFlagsAreClearedAndInfiltrationFlagSettled) {
    struct Case {
        float airChgW, members;
        bool flag60;
    };
    // Each case gives the airchange rate, the member count in Strategy(26,1), and the value the
    // write must leave in flag 60.
    const Case cases[] = {{2.5f, 2, true}, {2.5f, 1, false}, {0.02f, 0, false}, {1.0f, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.airChgW);
        for (int k : {26, 29, 81}) g->nflag(k) = true;
        g->AirChgW = c.airChgW;
        g->Strategy(26, 1) = c.members;
        // Flag 60 starts opposite to the expected value, so a pass shows that the write set it.
        g->nflag(60) = !c.flag60;
        std::string f = written(3, "scheme1b.dat");
        EXPECT_FALSE(g->nflag(26));
        EXPECT_FALSE(g->nflag(29));
        EXPECT_FALSE(g->nflag(81));
        EXPECT_EQ(bool(g->nflag(60)), c.flag60);
        // Flags are stored one byte each. The block at 2796 starts with nflag(1), so +25 is
        // nflag(26) and +28 is nflag(29). The block at 5554 starts with nflag(51), so +30 is
        // nflag(81) and +9 is nflag(60). The 12 skips the header, since f is indexed directly.
        EXPECT_EQ(f[12 + 2796 + 25], 0);
        EXPECT_EQ(f[12 + 2796 + 28], 0);
        EXPECT_EQ(f[12 + 5554 + 30], 0);
        EXPECT_EQ(f[12 + 5554 + 9], c.flag60 ? 1 : 0);
    }
}

TEST_F(KEEP2Test, BackupCopyMatchesTheFileAndIsNotWrittenUnformatted) {
    std::string dat = written(3, "scheme1b.dat");
    std::string bfr = written(3, "scheme1b.bfr", 0);
    // The binary backup matches the main file byte for byte.
    EXPECT_EQ(bfr, dat);
    written(1, "scheme1.dat", 0);
    // In the unformatted form, mode 0 writes nothing at all: neither a backup nor a main file.
    EXPECT_FALSE(std::filesystem::exists(file("scheme1.bfr")));
    EXPECT_FALSE(std::filesystem::exists(file("scheme1.dat")));
}

TEST_F(KEEP2Test, SchemeNumbersWithoutAFileWriteNothing) {
    // Scheme 0, negative numbers and numbers above 10 write nothing, while 10 writes the file with
    // digit 0.
    for (int idnum1 : {0, -2, 11, 12345}) {
        SCOPED_TRACE(idnum1);
        g->idnum1 = idnum1;
        g->writemode = 3;
        KEEP2(*g, 1);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
    g->idnum1 = 10;
    KEEP2(*g, 1);
    EXPECT_TRUE(std::filesystem::exists(file("scheme0b.dat")));
}

// A call that writes no file still ends with the closing value lines.
TEST_F(KEEP2Test, SkippedWriteStillTracesTheClosingLines) {
    struct Case {
        int idnum1, form, keepMode;
    };
    // Scheme 0 writes nothing in any form; scheme 4 in the unformatted form with mode 0 writes
    // nothing either.
    const Case cases[] = {{0, 3, 1}, {4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idnum1);
        // With flag 90 set, the trace goes to zntrace followed by the scheme number.
        g->nflag(90) = true;
        g->idnum1 = c.idnum1;
        g->AreaT = 1234.5f;
        // Both trace files are removed so the read finds only this call's output.
        std::filesystem::remove(file("zntrace0.txt"));
        std::filesystem::remove(file("zntrace4.txt"));
        // The returned text is ignored; only the trace is checked.
        written(c.form, "unused", c.keepMode);
        const std::string trace = readFile(file(c.idnum1 == 4 ? "zntrace4.txt" : "zntrace0.txt"));
        const std::size_t area = trace.find("= AreaT");
        ASSERT_NE(area, std::string::npos) << trace;
        // The AreaT value line must come before KEEP2's exit line, and no close error may appear.
        EXPECT_LT(area, trace.find("DBG OUT : KEEP2"));
        EXPECT_EQ(trace.find("IO_CLOSE ERROR"), std::string::npos);
    }
}

TEST_F(KEEP2Test, UnwritableDirectoryIsAFatalStop) {
    // A missing output directory makes the open fail.
    g->dirs(2) = (dir.path() / "missing").string();
    EXPECT_THROW(KEEP2(*g, 1), KernelCrash);
    EXPECT_EQ(os.console.back(), "DBG_CRASH : FATAL ERROR KEEP2: Unable to open scheme DAT file");
}

}  // namespace
}  // namespace znk
