/*
 * Checks KEEPCSV's scheme<N>.csv report by reading it back with a separate strict CSV parser and
 * comparing fields with the run state. The fixture fills every hourly array for all 12 months and
 * 24 hours with known values, so each table cell can be predicted. The tests cover the row layout
 * of both monthly tables, overflow stars, the date-run variant, the place and weather line, and
 * the escaping of control bytes and of commas and quotes in user text. They also check which
 * scheme numbers get a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/Reports.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;

// A strict reader of comma-separated records (quoted fields, doubled quotes,
// CR LF records), written here apart from the writer.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // quoted marks a position inside a quoted field. any notes whether any character was read, so
    // an empty text is not reported as an unterminated record.
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote and the second one is skipped; a
            // lone quote closes the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            // A quote outside quotes starts quoting even in the middle of a field, so the quote
            // characters never reach the field text.
            quoted = true;
        } else if (c == ',') {
            row.push_back(field), field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(field), field.clear();
            rows.push_back(row), row.clear();
            ++i;
        } else {
            field += c;
        }
        any = true;
    }
    EXPECT_FALSE(quoted) << "a quoted field runs to the end of the file";
    // A field or row still pending at the end means the last record lacked CR LF. A trailing comma
    // before CR LF still yields an empty last field.
    if (any && (!field.empty() || !row.empty())) ADD_FAILURE() << "the last record has no CR LF";
    return rows;
}

// strtod skips leading blanks and stops at the first non-numeric character, so a text such as
// "24." reads as 24 and a field with no number reads as 0.
double num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

class CsvReport : public test::KernelFixture {
protected:
    CsvReport() {
        // Scheme 3 is the one written, so the report is read from scheme3.csv.
        g->idnum1 = 3;
        g->SchemeName(3) = "Third scheme";
        g->nflag(38) = true;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                // The formula gives every item, hour and month a value from -400.25 to 595.75 that
                // mostly differs from its neighbours; for example, item 1 at hour 1 of month 1
                // gives 155 - 400.25 = -245.25.
                for (int i = 1; i <= 17; ++i) g->Heat(i, h, m) = float((i * 131 + h * 17 + m * 7) % 997) - 400.25f;
                g->oatemp(h, m) = 40 + float(h) + float(m);
                g->IAtemp(h, m) = 70;
                g->AirVol(h, m) = 0.35f;
                g->HVACLD(h, m) =
                    h < 8 ? -15000.0f - float(h) : 2000;  // positive: cooling, never in the heating column
                // Negative stored energy in the morning hours; the table is expected to show 0 for
                // those hours.
                g->STORED(h, m) = h > 12 ? 9000.0f + float(m) : -5;
                g->KWHRFA(h, m) = 0.12f;
                g->EQkwhr(h, m) = 0.8f;
                g->EQfuel(h, m) = 1500;
                // PV is nonzero only in hours 7 to 18, which makes its day mean 12 × 1.5 / 24 =
                // 0.75.
                g->PV(h, m) = h > 6 && h < 19 ? 1.5f : 0;
                g->SHW(h, m) = 700;
                g->WHener(h, m) = 2500;
                g->CostEl(h, m) = 0.21f;
                g->CostFuel(h, m) = 0.05f;
                g->SiteKWHR(h, m) = 2.25f;
                g->TotalCO2(h, m) = 3.4f;
            }
    }
    std::string text() { return readFile(dir / "scheme3.csv"); }
};

TEST_F(CsvReport, ParsesAsCsvWithTheHourlyTablesOfTheRun) {
    KEEPCSV(*g);
    const auto rows = parseCsv(text());
    // Seven heading lines, then per month: blank, month, 3 headings, 24 hours, label, means,
    // blank, 3 headings, 24 hours, label, means, two blanks.
    ASSERT_EQ(rows.size(), 7u + 12u * 63u);
    EXPECT_EQ(rows[0][0], " VARN  Heat Loads and Perfromance Data");
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        // Each month takes 63 rows. Row base is the blank line, base+1 is the month line and
        // base+2 to base+4 are the headings of the first table.
        const std::size_t base = 7 + std::size_t(m - 1) * 63;
        EXPECT_EQ(rows[base + 2][1], "Windows");
        // The middle heading has 18 fields, an hour label and the 17 items, the last being TOTAL.
        ASSERT_EQ(rows[base + 3].size(), 18u + 0u);
        EXPECT_EQ(rows[base + 3][17], "TOTAL");
        double mean[18] = {};
        for (int h = 1; h <= 24; ++h) {
            // Hour h sits at base+4+h, so the first hour is at base+5 and the 24th at base+28.
            const auto& r = rows[base + 4 + std::size_t(h)];
            // Every figure is followed by a comma, so the parser yields an empty 19th field.
            ASSERT_EQ(r.size(), 19u);  // 18 figures, each followed by a comma
            EXPECT_EQ(num(r[0]), h);
            for (int i = 1; i <= 17; ++i) {
                // The figures are whole numbers, so each may differ from the stored value by up to
                // half a unit.
                EXPECT_NEAR(num(r[std::size_t(i)]), g->Heat(i, h, m), 0.5);
                mean[i] += g->Heat(i, h, m) / 24.0;
            }
        }
        // After hour 24 (base+28) come the label line at base+29 and the means at base+30.
        const auto& avg = rows[base + 30];
        EXPECT_EQ(num(avg[0]), 24);  // the means line carries the last hour
        // The 0.51 tolerance allows for rounding of the written mean.
        for (int i = 1; i <= 17; ++i) EXPECT_NEAR(num(avg[std::size_t(i)]), mean[i], 0.51);

        // base+31 is blank and base+32 to base+34 are the second table's headings, so its first
        // hour is at base+35.
        const std::size_t e = base + 35;
        EXPECT_EQ(rows[e - 2].size(), 18u);
        EXPECT_EQ(rows[e - 2][17], "CO2");
        for (int h = 1; h <= 24; ++h) {
            const auto& r = rows[e + std::size_t(h - 1)];
            ASSERT_EQ(r.size(), 18u);
            EXPECT_EQ(num(r[0]), h);
            EXPECT_NEAR(num(r[1]), g->oatemp(h, m), 0.5);
            EXPECT_NEAR(num(r[3]), 0.35, 0.005);
            // HVACLD is written in thousands and only when negative; the cooling hours, from 8 on,
            // show 0.
            EXPECT_NEAR(num(r[4]), h < 8 ? (-15000.0 - h) / 1000 : 0.0, 0.005);
            EXPECT_NEAR(num(r[5]), h > 12 ? (9000.0 + m) / 1000 : 0.0, 0.005);
            // Item 13 is converted by dividing by 3412, giving a value in kWh.
            EXPECT_NEAR(num(r[6]), g->Heat(13, h, m) / 3412.0, 0.005);
            EXPECT_NEAR(num(r[9]), 1.5, 0.005);  // 1500 Btu of appliance fuel
            EXPECT_NEAR(num(r[10]), h > 6 && h < 19 ? 1.5 : 0.0, 0.005);
            EXPECT_NEAR(num(r[12]), 2.5, 0.005);
            // The column is the sum of the two cost arrays, 0.21 + 0.05 = 0.26.
            EXPECT_NEAR(num(r[15]), 0.26, 0.005);  // electricity plus fuel cost
            // 3.4 pounds is written as a whole number, 3, so the tolerance is half a pound.
            EXPECT_NEAR(num(r[17]), 3.0, 0.5);     // CO2 in whole pounds
        }
        // e+24 is the label line, and e+25 the means line, which again carries hour 24 in its
        // first field.
        EXPECT_EQ(num(rows[e + 25][0]), 24);
        EXPECT_NEAR(num(rows[e + 25][10]), 12 * 1.5 / 24, 0.005);
    }
}

TEST_F(CsvReport, LayoutDetails) {
    g->HVACLD(5, 2) = -1234567000.0f;  // 1,234,567 kBtu does not fit F7.2
    g->Heat(17, 4, 1) = 1234567;       // does not fit F7.0
    KEEPCSV(*g);
    const std::string t = text();
    // A value too wide for its field is written as seven stars between the commas.
    EXPECT_NE(t.find(",*******,"), std::string::npos);
    EXPECT_NE(t.find(" Month =  1 = JANUARY        Scheme Number:  3    Third scheme            \r\n"),
              std::string::npos);
    // The hour of the means line is written as a number with a trailing decimal point.
    EXPECT_NE(t.find("    24.,"), std::string::npos);

    // Turning nflag(38) off and nflag(24) on changes the report heading word and replaces the
    // month headings with a date line taken from tmon(4) and tday(4).
    g->nflag(38) = false;
    g->nflag(24) = true;
    g->tmon(4) = 4;
    g->tday(4) = 21;
    KEEPCSV(*g);
    const std::string d = text();
    // rfind at position 0 checks that the text starts with the heading.
    EXPECT_EQ(d.rfind(" TORVE  Heat Loads", 0), 0u);
    EXPECT_NE(d.find(" Date=  4/ 21   Scheme Number:  3 Third scheme"), std::string::npos);
    EXPECT_EQ(d.find("JANUARY"), std::string::npos);
}

TEST_F(CsvReport, NamesThePlaceWeatherAndZoneTheRunUsed) {
    g->slat = 38.58f;
    g->slon = -121.5f;
    // A one-row zip table for 95814; the zone-file case takes its city name from this row.
    test::writeFile(dir / "zipcodes.sce", "95814   SACRAMENTO                -4    0      12      38.58      -1\r\n");
    // A climate-zone file: the stored site text is another place's.
    g->nflag(37) = true;
    g->zipcode = 95814;
    g->ceczone = 12;
    // With a zone file, the stored SiteName belongs to another place and must be ignored.
    g->SiteName = "LOS ANGELES CENTER  CZ08";
    KEEPCSV(*g);
    auto rows = parseCsv(text());
    ASSERT_GT(rows.size(), 3u);
    ASSERT_EQ(rows[3].size(), 1u);
    // The weather name zone12.txh is built from ceczone, and latitude and longitude are written
    // with two decimals.
    EXPECT_EQ(rows[3][0],
              "   Climate File Name: SACRAMENTO, weather zone12.txh, climate zone 12    Latitude =  38.58  Longitude "
              "=-121.50");
    // An EPW file: the site its header names, and the zone matched to it.
    g->nflag(37) = false;
    g->ClimateFileName = "CZ12SAC.epw";
    // In the EPW case the site text is used as stored, trailing comma included, and the weather
    // name is ClimateFileName.
    g->SiteName = "SACRAMENTO-EXECUTIVE-AP,";
    KEEPCSV(*g);
    rows = parseCsv(text());
    ASSERT_GT(rows.size(), 3u);
    ASSERT_EQ(rows[3].size(), 1u);
    EXPECT_EQ(rows[3][0],
              "   Climate File Name: SACRAMENTO-EXECUTIVE-AP, weather CZ12SAC.epw, climate zone 12    Latitude =  "
              "38.58  Longitude =-121.50");
}

// Control bytes of a place, from a damaged zip table or an EPW header, are
// written as the console shows them (\xNN): the line stays one printable
// CSV field.
TEST_F(CsvReport, ControlBytesOfThePlaceAreWrittenAsTheConsoleShowsThem) {
    // The city in the zip table holds a zero byte and an escape byte inside its name.
    test::writeFile(dir / "zipcodes.sce", "95814   SACRA" + std::string(1, '\0') + "\x1b" + "MENTO" +
                                              std::string(14, ' ') + "-4    0      12      38.58      -1\r\n");
    struct Case {
        const char* name;
        bool zoneFile;
        std::string site;  // the site text of the EPW header
        std::string place;
    };
    const Case cases[] = {
        {"a city of the zip table", true, "", "SACRA\\x00\\x1bMENTO, weather zone12.txh"},
        {"an EPW header's site", false, std::string("SACRA\x7f\x1b\rMENTO,", 14),
         "SACRA\\x7f\\x1b\\x0dMENTO, weather CZ12SAC.epw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->nflag(37) = c.zoneFile;
        g->zipcode = 95814;
        g->ceczone = 12;
        g->SiteName = c.site;
        g->ClimateFileName = "CZ12SAC.epw";
        KEEPCSV(*g);
        const std::string csv = text();
        const auto rows = parseCsv(csv);
        ASSERT_GT(rows.size(), 3u);
        ASSERT_EQ(rows[3].size(), 1u);
        EXPECT_EQ(rows[3][0].rfind("   Climate File Name: " + c.place + ", climate zone 12 ", 0), 0u) << rows[3][0];
        // The header is everything before the first month heading; each of its bytes must be CR,
        // LF or printable ASCII.
        const std::string head = csv.substr(0, csv.find(" Month ="));
        for (char b : head)
            EXPECT_TRUE(b == '\r' || b == '\n' || (static_cast<unsigned char>(b) >= 0x20 && b != 0x7f)) << int(b);
    }
}

TEST_F(CsvReport, UserTextsWithCommasAndQuotesStayOneField) {
    g->ProjectText = "Smith, \"Ranch\" House";
    g->SchemeName(3) = "A,B";
    KEEPCSV(*g);
    const auto rows = parseCsv(text());
    ASSERT_GT(rows.size(), 9u);
    ASSERT_EQ(rows[2].size(), 1u);
    // The project text must come back as one field with its comma and quotes intact, so the writer
    // quoted it and doubled the inner quotes.
    EXPECT_NE(rows[2][0].find("Smith, \"Ranch\" House"), std::string::npos);
    ASSERT_EQ(rows[8].size(), 1u);
    EXPECT_NE(rows[8][0].find("A,B"), std::string::npos);
}

TEST_F(CsvReport, OnlySchemesWithAReportName) {
    // Scheme 10 is written as scheme0.csv.
    g->idnum1 = 10;
    KEEPCSV(*g);
    EXPECT_TRUE(std::filesystem::exists(dir / "scheme0.csv"));
    g->idnum1 = 123;
    // Scheme 123 must add no file, leaving only scheme0.csv.
    KEEPCSV(*g);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.path().extension() == ".csv";
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace znk
