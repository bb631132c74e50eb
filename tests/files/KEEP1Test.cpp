/*
 * Checks KEEP1, which writes the current scheme's hourly results file in the form named by
 * writemode. The binary form has a 12-byte header and a 46952-byte payload, the formatted form
 * holds every value, and the unformatted records hold only the hourly table. The helper sets the
 * form, calls KEEP1 and reads the file back, so each test must give a name matching both the
 * scheme number and the form's suffix. Later cases pin value offsets in the payload, the zeroed
 * wall values for a zone outside the table, the scheme numbers that write a file, and the stop on
 * an unwritable directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "io/DBG_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeFilesSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;

class KEEP1Test : public test::KernelFixture {
protected:
    std::string written(int form, const std::string& name) {
        g->writemode = form;
        KEEP1(*g);
        return readFile(file(name));
    }
};

TEST_F(KEEP1Test, BinaryFileHasTheHeaderAndExactPayload) {
    std::string f = written(3, "scheme1b.het");
    // The file is 12 header bytes plus the payload; the header's first four bytes are a fixed tag
    // and its last four the payload length.
    ASSERT_EQ(f.size(), 12u + 46952u);
    EXPECT_EQ(f.substr(0, 4), "ZIN5");
    EXPECT_EQ(f.substr(4, 4), std::string("\x05\x00\x03\x0b", 4));
    EXPECT_EQ(f.substr(8, 4), std::string("\x68\xb7\x00\x00", 4));  // 46952
}

TEST_F(KEEP1Test, FormattedFormHoldsEveryValueUnformattedOnlyTheHourlyTable) {
    // Three header lines come first, then one line per value.
    EXPECT_EQ(test::lineCount(written(2, "scheme1f.het")), 3u + 11738u);
    // 288 hours, each one record of 17 load items and one of 7 further values.
    std::string unformatted = written(1, "scheme1.het");
    EXPECT_EQ(test::recordCount(unformatted), 576);
    // Each record is framed by a four-byte length on both sides: 288 × (76 + 36) = 32256 bytes, in
    // 576 = 2 × 288 records.
    EXPECT_EQ(unformatted.size(), 288u * ((4 + 68 + 4) + (4 + 28 + 4)));
}

TEST_F(KEEP1Test, ValuesSitAtTheirStoredOffsets) {
    test::sampleResults(*g);
    std::string f = written(3, "scheme3b.het");
    ASSERT_EQ(f.size(), 12u + 46952u);
    using Expected = std::variant<float, std::int32_t>;
    // Offsets count from the payload start. Each of the 288 hour-month blocks holds 24 four-byte
    // values (96 bytes), with the hour running fastest. Heat(3,2,1) is block 2 at 96 plus item 3
    // at 8, and Heat(17,24,12) sits 64 bytes into the last block, which starts at 27648 − 96.
    const std::pair<std::size_t, Expected> cases[] = {
        {0, 1.5f},            // Heat(1,1,1)
        {96 + 8, 3.25f},      // Heat(3,2,1)
        {72, 2.5f},           // STORED(1,1)
        {27648 - 32, 17.5f},  // Heat(17,24,12)
        {27648 - 28, 55.0f},  // oatemp(24,12)
        {27648 - 4, 0.75f},   // CostEl(24,12)
        {27648 + 16, -4.5f},  // HeatMin(1)
        {27988 - 16, 3.5f},   // SortHeat(2,17)
        {27988, 99.0f},
        {27996, 0.5f},  // BarZero
        {28000, 93721.0f},
        {28004, std::int32_t(13)},
        {28008, std::int32_t(2014)},
        {28016, std::int32_t(2)},    // GrateZone
        {28052, 1.25f},              // GasFactor
        {28060, std::int32_t(3)},    // GwinMon2
        {28072, std::int32_t(151)},  // GDaysW
        {28120, 4.5f},               // GCostSaB
        {28124, 0.0f},               // spare
        {28128, std::int32_t(2015)},
        {28140, std::int32_t(4)},    // EwinMon2
        {28200 - 4, 8.5f},           // EBaseW
        {28228, std::int32_t(150)},  // eDaysS
        {28252 - 4, 12.5f},          // ECostSaB
        {28252, 0.3f},
        {28312 - 4, 5.5f},  // EcostST5
        {28312, std::int32_t(3)},
        {28332, std::int32_t(2)},       // gs_page
        {28336, std::int32_t(4)},       // gs_style(1)
        {28948 - 4, std::int32_t(9)},   // gs_pagesch(9,15)
        {28948 + 4, std::int32_t(11)},  // gs_pageattr(1,1)
        {30036 - 4, std::int32_t(17)},  // gs_pageattr(17,15)
        {30036 + 4, 1.25f},             // gs_values(1,2)
        {30648 - 4, 9.25f},             // gs_values(9,17)
        {30648, 2.0f},
        {30712 - 4, 0.05f},  // EAddW5
        {30712, 1.25f},      // WHener(1,1)
        {34168 - 4, 2.25f},  // EQfuel(24,12)
        {34168, 71.5f},      // IAtemp(1,1)
        {39928 - 4, 3.5f},   // TotalCO2(24,12)
        {39928, 0.4f},       // IAvel(1,1)
        {43384 - 4, 8.5f},   // WindVel(24,12)
        {43384, 1.0f},
        {43448 - 4, 44.0f},
        {43448, g->DVALUEnr(1, 1)},
        {44568 - 4, g->DVALUEnr(14, 20)},
        {44568, g->CECnr(36, 13)},
        {44568 + 16, g->CECnr(2, 13)},
        {44648 - 4, 0.0f},
        {44648, 6.5f},       // TempKWHR(1,1)
        {45800 - 4, 6.75f},  // TempKWHR(24,12)
        {45800, 7.5f},       // TempFUEL(1,1)
        {46952 - 4, 7.75f},  // TempFUEL(24,12)
    };
    for (const auto& [offset, value] : cases) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        // The variant chooses the reader: reals go through realAt and whole numbers through intAt.
        if (auto* r = std::get_if<float>(&value)) {
            EXPECT_EQ(test::realAt(f, offset), *r);
        } else {
            EXPECT_EQ(test::intAt(f, offset), std::get<std::int32_t>(value));
        }
    }
}

TEST_F(KEEP1Test, ClimateZoneOutsideTheTableWritesZeroWallValues) {
    // Zone 17 lies outside the table, so the five words from 44568, which hold table values for a
    // known zone, must read zero.
    g->ceczone = 17;
    std::string f = written(3, "scheme1b.het");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(test::realAt(f, 44568 + 4 * k), 0.0f);
}

TEST_F(KEEP1Test, SchemeNumberChoosesTheFile) {
    g->writemode = 3;
    // These out-of-range scheme numbers write nothing and leave the directory empty; scheme 0 then
    // writes its own file.
    for (int idnum1 : {-1, 11, 99}) {
        g->idnum1 = idnum1;
        KEEP1(*g);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    g->idnum1 = 0;
    KEEP1(*g);
    EXPECT_TRUE(std::filesystem::exists(file("scheme0b.het")));
}

TEST_F(KEEP1Test, UnwritableDirectoryIsAFatalStop) {
    // Points the output directory at a path that does not exist, so the open fails.
    g->dirs(2) = (dir.path() / "missing").string();
    EXPECT_THROW(KEEP1(*g), KernelCrash);
    // The write failure itself names the file and the reason, then the stop follows.
    ASSERT_GE(os.console.size(), 2u);
    // The write failure line comes second to last and the crash line last.
    EXPECT_EQ(os.console[os.console.size() - 2],
              "ZNK: could not write " + g->dirs(2).str() + "/scheme1b.het: No such file or directory");
    EXPECT_EQ(os.console.back(), "DBG_CRASH : FATAL ERROR KEEP1: Unable to open scheme HET file " + g->dirs(2).str() +
                                     "/scheme1b.het: No such file or directory");
}

}  // namespace
}  // namespace znk
