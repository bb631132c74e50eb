// The compliance export at the end of a whole kernel run: a residential
// scheme simulated over the 365 days of a real weather file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/KeepXmlParse.hpp"
#include "support/ProjectFixture.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::crlfLines;
using test::readFile;

class KeepXmlYear : public test::ProjectFixture {
protected:
    // Runs the base SetUp before anything here touches dir. If the weather file is missing from
    // the shared test data, the ASSERT fails SetUp, so the copy and the test body are skipped.
    void SetUp() override {
        ProjectFixture::SetUp();
        fs::path weather;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + kWeather, weather));
        // Puts the weather file into the project directory under its plain name, which is the name
        // the scheme's ClimateFileName gives.
        fs::copy_file(weather, dir / kWeather);
    }

    // Scheme 1 as a house with a vented tile roof and a skylight, a window on
    // three walls (one under an overhang, one beside a fin), a door in the
    // fourth, on a carpeted slab; turned 100 degrees so that the rear wall's
    // direction crosses 180.
    void houseScheme(bool fullYear) {
        edit([&](RunState& s) {
            s.idnum1 = 1;
            s.Strategy(4, 1) = -1;  // a site with its own weather file
            s.nflag(37) = false;
            // A full year sets flag 38 and zeroes TMYMON and TMYDAY. Otherwise the run starts at
            // month 1, day 1. The tests check the result through Sumary(48, ·): 365 for the year,
            // 12 for typical days.
            s.nflag(38) = fullYear;
            s.TMYMON = fullYear ? 0 : 1;
            s.TMYDAY = fullYear ? 0 : 1;
            s.ClimateFileName = kWeather;
            s.SchemeName(1) = "Ranch house";
            s.ProjectText = "Hillside lot";
            s.Strategy(6, 1) = 1;
            s.Strategy(7, 1) = 1;
            s.Strategy(9, 1) = 0;
            // The 100-degree turn is written both to the scheme's strategy row and to SFACES. The
            // XML test expects the rear wall's Orientation attribute to read " 100".
            s.Strategy(16, 1) = 100;
            s.SFACES = 100;
            s.Area(11) = 0;  // no raised floor: the slab's edge
            // The slab edge is the footprint's perimeter, for example 2 * (40 + 30) = 140 for a 40
            // by 30 plan.
            s.Area(12) = 2 * (s.ewdim + s.nsdim);
            s.Strategy(31, 1) = 8;
            s.Strategy(32, 1) = 6;
            s.Strategy(33, 1) = 6;
            s.Strategy(35, 1) = 3;
            // One opening per row, in the order its fields are written to Strategy rows 61 to 66
            // of the opening's block.
            struct Line {
                int item;
                float qty, width, glass, sill, ohang, trans;
            };
            // Items 1 to 3 are the windows, item 4 is the door (trans 0), and item 5 is the
            // skylight, as the instruction text later names them. Only the first row has an
            // overhang depth (2).
            const Line lines[] = {{1, 4, 4, 5, 3, 2, 0.6f},
                                  {2, 2, 3, 4, 3, 0, 0.6f},
                                  {3, 3, 5, 4, 3, 0, 0.6f},
                                  {4, 1, 3, 6.8f, 0, 0, 0},
                                  {5, 2, 2, 4, 0, 0, 0.7f}};
            // Clears all 25 opening slots, so no value from the default project survives. Slot k
            // owns Strategy rows 60 + 10*(k-1) through 69 + 10*(k-1): k = 1 uses 60–69 and k = 25
            // uses 300–309. Only slots 1 to 5 are then filled.
            for (int k = 1; k <= 25; ++k) {
                const int j = 10 * (k - 1);
                for (int r = 60; r <= 69; ++r) s.Strategy(r + j, 1) = 0;
                s.QTY(k) = 0;
                s.FinLdepth(k) = s.FinRdepth(k) = 0;
                if (k > 5) continue;
                const Line& l = lines[k - 1];
                s.Strategy(60 + j, 1) = 22;
                s.Strategy(61 + j, 1) = float(l.item);
                s.Strategy(62 + j, 1) = l.qty;
                s.Strategy(63 + j, 1) = l.width;
                s.Strategy(64 + j, 1) = l.glass;
                s.Strategy(65 + j, 1) = l.sill;
                s.Strategy(66 + j, 1) = l.ohang;
                s.QTY(k) = l.qty;
                s.Trans(k) = l.trans;
                // Glazed openings get 0.4. The door, with no transmittance, gets 0.5.
                s.Uwindo(k) = l.trans > 0 ? 0.4f : 0.5f;
                s.Scoef(k) = 0.35f;
            }
            // Gives opening 2 a left fin 1.5 deep and 0.5 from the glass. This is why the tree
            // expects a SideFin under the second wall and the text lists "SIDE FINS for window
            // Number= 2".
            s.FinLdepth(2) = 1.5f;
            s.FinLdist(2) = 0.5f;
            // Called last in the edit, after every field of scheme 1 it may read has been set.
            KEEP2(s, 1);
        });
    }

    // The same name serves as the shared-data path suffix, the copied file's name and the scheme's
    // ClimateFileName.
    static constexpr const char* kWeather = "CZ06LAX.epw";
};

// The tree the export's layouts open and close, typed from the element list:
// one skylight in the roof, the four walls with their openings, the slab.
const std::vector<std::string> kHouseElements = {
    "Title24XML",
    " RunDetails",
    " Loan",
    " Project",
    "  ProjectTitle",
    "  DocumentationAuthorTitle",
    " Building",
    "  Appliance",
    "  IntLuminaire",
    "  IntLuminaire",
    "  IntLuminaire",
    "  ExtLuminaire",
    "  ExtLuminaire",
    "  ExtLuminaire",
    "  Plant",
    "   Renewables",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   RenewableMonthly",
    "   WaterHeating",
    "   HVAC",
    "    Zone",
    "     Room",
    "      Insulation Roof",
    "       Fenestration",
    "      Insulation Wall",
    "       Fenestration",
    "        Overhang",
    "      Insulation Wall",
    "       Fenestration",
    "        SideFin",
    "      Insulation Wall",
    "       Fenestration",
    "      Insulation Wall",
    "       Door",
    "      Insulation Slab",
    "     Dwelling",
    "    NewDistribution",
    "  Crawlspace",
    "  Attic",
    " UtilityRate",
    "  BlockCharge",
    "   EnergyCharge",
    "   EnergyCharge",
    "   EnergyCharge",
    "   DemandCharge",
    "  BlockCharge",
    "   EnergyCharge",
    "   EnergyCharge",
    "   EnergyCharge",
    "   DemandCharge",
    " UtilityRate",
    "  BlockCharge",
    "   EnergyCharge",
    "   EnergyCharge",
    "   DemandCharge",
    "  BlockCharge",
    "   EnergyCharge",
    "   EnergyCharge",
    "   EnergyCharge",
    "   DemandCharge",
    " BillingStartDate",
};

TEST_F(KeepXmlYear, HouseAfterAYearIsWellFormedWithEveryElementInOrder) {
    houseScheme(true);
    auto run = runOnce({}, kExitNormal);
    // A full-year run must report 365 days here. Otherwise the export would hold only the refusal
    // shown in TwelveDayRunIsRefused.
    ASSERT_EQ(run->Sumary(48, 1), 365.0f);

    const std::string xml = readFile(dir / "scheme1.xml");
    const test::ParsedXml doc = test::parseXml(xml);
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    EXPECT_EQ(doc.paths(), kHouseElements);
    // rfind with position 0 only matches at the start, so this checks that the file begins with
    // the exact declaration, including its doubled blanks and CRLF.
    EXPECT_EQ(xml.rfind("<?xml  version=\"1.0\"  encoding=\"utf-8\" ?>\r\n", 0), 0u);
    // "</Title24XML>" is 13 characters, plus CR and LF, which makes the 15 checked.
    EXPECT_EQ(xml.substr(xml.size() - 15), "</Title24XML>\r\n");

    // Each opening sits in the wall it faces although the rear wall points
    // past 180 degrees: walls are named front, left, rear, right.
    const auto walls = doc.named("Insulation");
    // The six are the roof, the front, left, rear and right walls in that order, and the slab.
    // That is why index 1 is the front wall and index 3 is the rear.
    ASSERT_EQ(walls.size(), 6u);
    EXPECT_EQ(walls[1]->attrs.at("Name"), "WALL, Front");
    EXPECT_EQ(walls[3]->attrs.at("Name"), "WALL, Rear");
    EXPECT_EQ(walls[3]->attrs.at("Orientation"), " 100");

    // The year's results reach the monthly lines: January's electricity
    // within the year's, no month without use.
    double demand = 0;
    // There is one RenewableMonthly per month, twelve in the expected tree, and each must show
    // positive demand.
    for (const auto* m : doc.named("RenewableMonthly")) {
        const double d = std::stod(m->attrs.at("Demand"));
        EXPECT_GT(d, 0.0);
        demand += d;
    }
    // Index 13 of EkwhMo follows the twelve months. The summed monthly text must match it within 1
    // percent plus 1, to allow for rounding in the printed values.
    EXPECT_NEAR(demand, run->EkwhMo(13), 0.01 * demand + 1);

    // The user's texts come out as stored, blank-padded to 24 characters.
    const auto project = doc.named("Project");
    ASSERT_EQ(project.size(), 1u);
    // "Ranch house" is 11 characters, padded with 13 blanks to 24.
    EXPECT_EQ(project[0]->attrs.at("PlanName"), "Ranch house             ");
    // Searched in the raw text rather than by element, since the project text lands in a Name
    // attribute.
    EXPECT_NE(xml.find("Name=\"Hillside lot            \""), std::string::npos);
}

TEST_F(KeepXmlYear, InstructionTextFollowsTheElementsWithItsFixedLines) {
    houseScheme(true);
    runOnce({}, kExitNormal);
    // The instruction text is split on CRLF. The fixed lines below must appear in it as an ordered
    // subsequence, with other lines allowed between them.
    const auto lines = crlfLines(readFile(dir / "scheme1.txt"));
    // Headings and single lines in the order of the document.
    std::vector<std::string> fixed = {
        "  CALIFORNIA ENERGY CODE COMPLIANCE:",
        "   1:  VARN to EnergyPro Automatic File Conversion:",
        "   Open EnergyPro and Click on:",
        "         File- Import- Title 24 XML,",
        "   3: RUN DETAILS    ",
        " SoftwareName=\"EnergyPro\"  ",
        " SoftwareVersion= was \"5.1.3.6\" now is 6.3.0.1",
        "   5: PROJECT DESIGN DATA:",
        "     Your Scheme Name \"Ranch house             \" ",
        "RENEWABLES:",
    };
    for (int m = 1; m <= 12; ++m) {
        fixed.push_back("  19: RenewableMonthly ");
        // Month numbers are right-aligned in two places: " 1" to " 9", then "10" to "12".
        fixed.push_back("   Month=\"" + std::string(m < 10 ? " " : "") + std::to_string(m) + "\" ");
    }
    for (const char* l : {"  20: Renewable Annual Totals ",
                          " Sum of all 12 Months ",
                          "31: DHW  Domestic Hot Water:",
                          "  32: HVAC: Heating Ventilating and Air Conditioning",
                          "       1 = No Heating System",
                          "       2 to 5 = Furnace,",
                          "       6 = Electrical Resistance heating,",
                          "       7 to 9 = Heat Pump",
                          "     1 = No Cooling System (will give an error here)",
                          "     2 to 5 = Air Conditioner",
                          "     6 = Evaporative Cooler ",
                          "     7 to 9 = Heat Pump (see above)",
                          " VARN estimates the Sensible Cooling output is:",
                          " The Efficiency will be in EER or if greater than 11 it",
                          " will be SEER:",
                          "  33:  ZONE: ",
                          "    ZoneType = \"Conditioned\" ",
                          "  34:  ROOM ",
                          "  35:  ROOF",
                          "    = \"  6.\" (all have Gyp Board ceilings)",
                          " In VARN the Attic Radiant Barrier is defined as:",
                          " SKYLIGHT  Number   5 in: ROOF        ",
                          "  36:  WALLS: Front Wall  ",
                          "  37:  WINDOW  Number   1 in: Front Wall  ",
                          "  41: OVERHANG Number =    1: in SOUTH WALL  ",
                          " In the Name box type in something like:     Custom Overhang",
                          "  36:  WALLS: Left Wall   ",
                          "  37:  WINDOW  Number   2 in: Left Wall   ",
                          "  41: SIDE FINS for window Number=   2: inWEST WALL   ",
                          " In the Name box type in something like:     Custom Fins",
                          "  36:  WALLS: Rear Wall   ",
                          "  37:  WINDOW  Number   3 in: Rear Wall   ",
                          "  36:  WALLS: Right Wall  ",
                          "  38:  DOOR  Number =   4: in Right Wall  ",
                          " The color of the Door is represented by the:",
                          "  50:   SLAB ON GRADE",
                          "     6 = Slab On Grade, Carpeted",
                          "     7 = Slab On Grade, Exposed",
                          "     JAIV index =\"4.4.7-A1\"   (see Joint Appendix JA4)",
                          " Dwelling Comment 3285  here",
                          "  71: DISTRIBUTION OF HVAC SYSTEM",
                          "  KEEPXML reached Added Crawlspace 3398",
                          "3073: Crawlspace Comment here",
                          "3074: Attic Comment here",
                          " 415: NORMAL ENDING: Print Out Reports ",
                          "END OF FILE scheme1.txt     "})
        fixed.push_back(l);

    // at is one past the last match, so each wanted line is searched only after the previous one.
    // Repeated lines such as the twelve RenewableMonthly headings each consume a separate line of
    // the file.
    std::size_t at = 0;
    for (const std::string& want : fixed) {
        SCOPED_TRACE(want);
        std::size_t i = at;
        while (i < lines.size() && lines[i] != want) ++i;
        ASSERT_LT(i, lines.size()) << "missing, or out of order after line " << at;
        at = i + 1;
    }
    // The final wanted line, "END OF FILE scheme1.txt", must also be the file's last line.
    EXPECT_EQ(at, lines.size()) << "the end line is the last";
    // The site is not a California zone or zip code: the warning is there.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "................. WARNING......................"), lines.end());
}

TEST_F(KeepXmlYear, TwelveDayRunIsRefused) {
    // Schemes 1 and 2 always run the whole year; scheme 3 runs typical days.
    houseScheme(true);
    edit([&](RunState& s) {
        // Scheme 3 starts as a copy of scheme 1 and is then switched to typical days.
        copySchemeOne(s, 3, "TYPICAL DAYS");
        s.nflag(38) = false;
        s.TMYMON = 1;
        s.TMYDAY = 1;
        s.nflag(37) = false;
        // The file name is set again because scheme 3 reads it from its own input file.
        s.ClimateFileName = kWeather;  // travels in scheme 3's own input file
    });
    runOnce({}, kExitNormal);
    // The stored results are read back after the run; scheme 3 covered 12 days, not 365.
    ASSERT_EQ(readBack()->Sumary(48, 3), 12.0f);
    // The refused export is the whole file: one error line with CRLF, and no XML declaration or
    // elements.
    EXPECT_EQ(readFile(dir / "scheme3.xml"),
              "<................. ERROR......................This Scheme is not a full 365 day calculation,so you "
              "can NOT use EnergyPro/>\r\n");
    EXPECT_EQ(readFile(dir / "scheme3.txt"),
              "   \r\n   \r\n................. ERROR......................\r\nThis Scheme is not a full 365 day "
              "calculation,\r\nso you can NOT use EnergyPro\r\n   \r\n   \r\n\r\n");
}

// A directory occupies the export's path, so writing scheme1.xml fails and ZNKMAIN returns 5.
TEST_F(KeepXmlYear, ExportThatCannotBeWrittenEndsTheRunWithTheWriteStatus) {
    houseScheme(true);
    // The instruction text of an earlier run, and something in the export's place
    // that a file cannot replace.
    test::writeFile(dir / "scheme1.txt", "earlier guide\r\n");
    fs::create_directory(dir / "scheme1.xml");
    // A file inside keeps the directory from being empty.
    test::writeFile(dir / "scheme1.xml" / "keep", "x");
    auto r = freshState();
    // The run is started directly rather than through runOnce, so the status can be compared with
    // 5.
    EXPECT_EQ(ZNKMAIN(*r, args()), 5);
    EXPECT_TRUE(fs::is_directory(dir / "scheme1.xml"));
    // The earlier instruction text is left byte for byte, so the failed export does not replace
    // it.
    EXPECT_EQ(readFile(dir / "scheme1.txt"), "earlier guide\r\n");
    bool told = false;
    // Some console line must name the export that could not be written.
    for (const std::string& line : os.console) told |= line.find("scheme1.xml") != std::string::npos;
    EXPECT_TRUE(told);
    // None of the run's files goes in place: the project stays as it was.
    EXPECT_FALSE(fs::exists(dir / "scheme1.csv"));
}

}  // namespace
}  // namespace znk
