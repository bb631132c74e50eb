// The compliance export on a scheme set up in the test: user texts, wall
// membership of the openings, the derived values and the layouts of single
// fields, the instruction text, and the write failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reports/KeepXmlParse.hpp"
#include "reports/Reports.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::crlfLines;
using test::readFile;

// One opening line for addLine. Its height is head minus sill, so head 7 and sill 3 give a 4 ft
// window, and a door has sill 0. type goes to that line's design row.
struct Line {
    int item;  // 1-4 wall face, 5 roof
    float qty, width, head, sill, trans, type;
};

class KeepXml : public test::KernelFixture {
protected:
    // Every test starts from the same house, with no openings.
    KeepXml() { house(*g); }

    // A detached house on a carpeted slab under a flat roof, no openings yet.
    static void house(RunState& s) {
        // Scheme 1, so the export goes to scheme1.xml and scheme1.txt.
        s.idnum1 = 1;
        s.nflag(24) = false;
        s.nflag(38) = true;
        s.nflag(44) = true;
        s.ceczone = 6;
        s.SchemeName(1) = "Plain Scheme";
        s.ProjectText = "Plain Project";
        // Column 1 of Strategy holds scheme 1's design rows. Row 6 value 1 is new construction
        // (the cases below show 2 as Existing and 3 as Addition), and rows 31, 32 and 33 carry the
        // wall, roof and floor codes.
        s.Strategy(6, 1) = 1;
        s.Strategy(7, 1) = 1;
        s.Strategy(9, 1) = 0;
        s.Strategy(31, 1) = 8;
        s.Strategy(32, 1) = 3;
        s.Strategy(33, 1) = 6;
        s.Strategy(35, 1) = 5;
        // SFACES 0 puts the front facing south, which is written as a front orientation of 180.
        s.SFACES = 0;
        // The four walls' net areas; the gross-area test adds the openings to these 300 sq ft.
        for (int m = 6; m <= 9; ++m) s.Area(m) = 300;
        // Zero quantities keep every opening line out of the export until addLine sets one.
        for (int k = 1; k <= 25; ++k) {
            s.QTY(k) = 0;
            s.OHANGD(k) = 0;
            s.FinLdepth(k) = s.FinRdepth(k) = 0;
        }
    }
    static void addLine(RunState& s, int k, const Line& l) {
        s.items(k) = l.item;
        // Indexed by item: the front faces SFACES, faces 2 to 4 are turned 90, 180 and -90 degrees
        // from it, and the roof (5) takes the front's direction. Index 0 is unused.
        static const float offset[6] = {0, 0, 90, 180, -90, 0};
        s.facing(k) = s.SFACES + offset[l.item];
        s.QTY(k) = l.qty;
        s.width(k) = l.width;
        s.head(k) = l.head;
        s.sill(k) = l.sill;
        s.Trans(k) = l.trans;
        s.Uwindo(k) = 0.35f;
        s.Scoef(k) = 0.4f;
        s.Strategy(60 + 10 * (k - 1), s.idnum1) = l.type;
    }
    std::string xml() const { return readFile(dir / "scheme1.xml"); }
    std::string txt() const { return readFile(dir / "scheme1.txt"); }
    test::ParsedXml exported() {
        // Writes the files and returns the export as libxml2 parsed it.
        KEEPXML(*g);
        return test::parseXml(xml());
    }
};

// The openings written inside each element whose path starts with the prefix,
// in document order.
std::vector<std::vector<const test::XmlElement*>> childrenOf(const test::ParsedXml& doc, const std::string& prefix) {
    std::vector<std::vector<const test::XmlElement*>> groups;
    std::size_t depth = 0;
    bool inside = false;
    for (const auto& e : doc.elements) {
        // The depth is the count of leading blanks in the path.
        const std::size_t d = e.path.find_first_not_of(' ');
        // The prefix is compared after the indent, and Insulation paths carry their SurfaceType,
        // so "Insulation Wall" matches each wall element.
        if (e.path.compare(d, prefix.size(), prefix) == 0) {
            groups.emplace_back();
            depth = d;
            inside = true;
        } else if (inside && d > depth) {
            groups.back().push_back(&e);
        } else {
            // An element at the same or a shallower depth ends the group; elements before the
            // first match belong to no group.
            inside = false;
        }
    }
    return groups;
}

TEST_F(KeepXml, HostileNamesGiveAWellFormedDocumentWithTheNameAsWritten) {
    const std::string blanks(24, ' ');
    struct Case {
        const char* what;
        std::string stored;
        std::string expected;  // the attribute value as a parser reads it
    };
    // The expected values show names padded with blanks to 24 characters and cut after 24. An
    // ampersand in 24th place survives whole, and anything beyond the cut is dropped before
    // escaping.
    const Case cases[] = {
        {"markup", "Smith & Sons <\"A\"> 'B'", "Smith & Sons <\"A\"> 'B'  "},
        {"8-bit bytes of the Windows code page", "Caf\xE9 \x80\x93\x81|\xFF",
         "Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C |\xC3\xBF" + std::string(14, ' ')},
        // Written \xNN as on the console, the zero byte too: none reaches
        // the document raw, and the name stays one line.
        {"control bytes", std::string("tab\there\r\nx\x01\x7F", 14),
         "tab\\x09here\\x0d\\x0ax\\x01\\x7f\\x00" + std::string(10, ' ')},
        {"ampersand as the last kept character", "12345678901234567890123&", "12345678901234567890123&"},
        {"markup beyond the cut", "ABCDEFGHIJKLMNOPQRSTUVWX<>&\"", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"nothing but quotes", std::string(24, '"'), std::string(24, '"')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->SchemeName(1) = c.stored;
        g->ProjectText = c.stored;
        const test::ParsedXml doc = exported();
        // Well-formedness is checked first, because attribute lookups on a failed parse mean
        // nothing.
        ASSERT_TRUE(doc.wellFormed) << doc.error;
        const auto project = doc.named("Project");
        ASSERT_EQ(project.size(), 1u);
        // libxml2 undoes the escapes, so these are the names as a reader would see them.
        EXPECT_EQ(project[0]->attrs.at("PlanName"), c.expected);
        EXPECT_EQ(project[0]->attrs.at("ProjectName"), c.expected);
        EXPECT_EQ(doc.named("ProjectTitle").at(0)->attrs.at("Name"), c.expected);
    }
}

TEST_F(KeepXml, PlainNamesAreWrittenByteForByte) {
    g->SchemeName(1) = "BASECASE Energy Efficien";
    g->ProjectText = "DEMONSTRATION";
    KEEPXML(*g);
    const std::string x = xml();
    // The raw text separates attributes with two blanks, and both PlanName and ProjectName come
    // from the scheme name.
    EXPECT_NE(x.find("  PlanName=\"BASECASE Energy Efficien\"  ProjectName=\"BASECASE Energy Efficien\"  xmlns=\"\" >"),
              std::string::npos);
    // The project title is padded with blanks to 24 characters.
    EXPECT_NE(x.find("  Name=\"DEMONSTRATION           \"  Phone="), std::string::npos);
}

TEST_F(KeepXml, OnlySchemesOneToNineAreExported) {
    // Schemes outside 1 to 9 must write no file and must not count a failed write.
    for (int scheme : {0, 10, 11, 123, -3}) {
        SCOPED_TRACE(scheme);
        g->idnum1 = scheme;
        KEEPXML(*g);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(g->io.failedWrites, 0);
    g->idnum1 = 9;
    g->SchemeName(9) = "Ninth";
    KEEPXML(*g);
    EXPECT_TRUE(fs::exists(dir / "scheme9.xml"));
    EXPECT_TRUE(fs::exists(dir / "scheme9.txt"));
}

TEST_F(KeepXml, EveryOpeningLandsInTheWallItFacesWhicheverWayTheHouseIsTurned) {
    // The turns span both signs and reach ±180, so the assignment of faces must cope with angles
    // that wrap around.
    for (float turn : {-179.0f, -135.0f, -100.0f, -45.0f, 0.0f, 30.0f, 89.0f, 100.0f, 135.0f, 170.0f, 180.0f}) {
        SCOPED_TRACE(turn);
        // A fresh state per turn keeps lines from an earlier turn out of this one.
        auto s = freshState();
        house(*s);
        s->SFACES = turn;
        // Face f gets a window of width f; the front wall also a door; a skylight on the roof.
        for (int f = 1; f <= 4; ++f) addLine(*s, f, {f, 1, float(f), 7, 3, 0.6f, 22});
        // Transmittance 0, head 6.8 and sill 0 make this front-face line a 3 by 6.8 ft door.
        addLine(*s, 5, {1, 1, 3, 6.8f, 0, 0, 0});
        // Two 9 by 2 ft skylights on the roof, with the front's direction.
        addLine(*s, 6, {5, 2, 9, 2, 0, 0.7f, 22});
        // Swapping in the new state makes exported() write from it.
        g = std::move(s);
        const test::ParsedXml doc = exported();
        ASSERT_TRUE(doc.wellFormed) << doc.error;
        const auto walls = childrenOf(doc, "Insulation Wall");
        ASSERT_EQ(walls.size(), 4u);
        for (int f = 1; f <= 4; ++f) {
            SCOPED_TRACE(f);
            const auto& in = walls[std::size_t(f - 1)];
            // The front wall holds its window and the door, and each other wall holds just its
            // window.
            ASSERT_EQ(in.size(), f == 1 ? 2u : 1u);
            EXPECT_EQ(in[0]->name, "Fenestration");
            EXPECT_EQ(std::stod(in[0]->attrs.at("Width")), double(f));
            // The gross area counts the openings facing the wall: window f of 4 ft
            // by f ft, and on the front the 3 by 6.8 ft door and the two 9 by 2 ft
            // skylights, whose direction is the front's.
            const double openings = 4.0 * f + (f == 1 ? 3 * 6.8 + 2 * 9 * 2 : 0.0);
            // Index f skips the first Insulation element in document order, so the walls sit at 1
            // to 4. For f = 1 the area is 300 + 4 + 20.4 + 36 = 360.4, and for f = 3 it is 312.
            EXPECT_NEAR(std::stod(doc.named("Insulation")[std::size_t(f)]->attrs.at("Area")), 300 + openings, 0.006);
        }
        EXPECT_EQ(walls[0][1]->name, "Door");
        const auto roof = childrenOf(doc, "Insulation Roof");
        ASSERT_EQ(roof.size(), 1u);
        ASSERT_EQ(roof[0].size(), 1u);
        // The skylight appears under the roof, with its 9 ft width.
        EXPECT_EQ(std::stod(roof[0][0]->attrs.at("Width")), 9.0);
    }
}

TEST_F(KeepXml, OverhangsSetTheirExtensionsToHalfTheWidth) {
    addLine(*g, 1, {1, 1, 3, 7, 3, 0.6f, 22});
    addLine(*g, 2, {1, 1, 4, 7, 3, 0.6f, 22});
    // A 2 ft overhang over a 3 ft window; both extensions are expected to be half the width, 1.5,
    // written as "    1.50".
    g->OHANGD(1) = 2;
    g->OhangO(1) = 0.5f;
    g->OHANGLex(2) = 9;  // left from elsewhere: a window without an overhang has none
    g->OHANGRex(2) = 9;
    const test::ParsedXml doc = exported();
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    const auto over = doc.named("Overhang");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]->attrs.at("LeftExtension"), "    1.50");
    EXPECT_EQ(over[0]->attrs.at("RightExtension"), "    1.50");
    EXPECT_EQ(g->OHANGLex(1), 1.5f);
    EXPECT_EQ(g->OHANGRex(1), 1.5f);
    EXPECT_EQ(g->OHANGLex(2), 0.0f);
    EXPECT_EQ(g->OHANGRex(2), 0.0f);
}

TEST_F(KeepXml, SolarFractionFromFuelOrElectricityRows) {
    struct Case {
        float r64, r65, r74, r75;
        const char* shown;
    } const cases[] = {
        {50, 200, 0, 0, "    25.00"},    // from the fuel rows
        {50, 200, 10, 40, "    25.00"},  // the electricity rows replace them
        {50, 200, 30, 40, "    75.00"},
        {50, 0, 0, 0, "     0.00"},  // no water-heating use: no share
        {0, 0, 10, 0, "     0.00"},
        {50, 200, 10, 0, "    25.00"},  // the electricity pair has no use: the fuel share stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        g->Sumary(64, 1) = c.r64;
        g->Sumary(65, 1) = c.r65;
        g->Sumary(74, 1) = c.r74;
        g->Sumary(75, 1) = c.r75;
        const test::ParsedXml doc = exported();
        ASSERT_TRUE(doc.wellFormed) << doc.error;
        EXPECT_EQ(doc.named("WaterHeating").at(0)->attrs.at("SolarFraction"), c.shown);
        // The same figure must appear in the instruction text, quoted.
        EXPECT_NE(txt().find("    Solar Fraction=\"" + std::string(c.shown) + "\" \r\n"), std::string::npos);
    }
}

TEST_F(KeepXml, EveryWaterHeaterTypeGetsAWord) {
    const char* words[] = {"GasFired", "GasFired", "Electric", "GasFired", "GasFired",
                           "GasFired", "Electric", "HeatPump", "HeatPump"};
    // Each type code from 0 to 8 must map to the word listed for it.
    for (int type = 0; type <= 8; ++type) {
        SCOPED_TRACE(type);
        g->WHtype = type;
        const test::ParsedXml doc = exported();
        ASSERT_TRUE(doc.wellFormed) << doc.error;
        EXPECT_EQ(doc.named("WaterHeating").at(0)->attrs.at("DHWType"), words[type]);
    }
}

TEST_F(KeepXml, TheImportersVocabularyIsKeptAsItIs) {
    const test::ParsedXml doc = exported();
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    // These attribute names must be written exactly as spelled here.
    EXPECT_EQ(doc.named("WaterHeating").at(0)->attrs.count("PremimumMotor"), 1u);
    EXPECT_EQ(doc.named("HVAC").at(0)->attrs.count("MaximiumCoolingPower"), 1u);
    const std::string x = xml();
    EXPECT_NE(x.find("  PremimumMotor=\"false\"  "), std::string::npos);
    EXPECT_NE(x.find("  MaximiumCoolingPower=\""), std::string::npos);
    // A fixed name holding an ampersand is escaped as &amp; in the raw text.
    EXPECT_NE(x.find("  Name=\"Gas PG&amp;E P\"  "), std::string::npos);
}

TEST_F(KeepXml, FieldsAndChoicesOfSingleElements) {
    struct Case {
        const char* what;
        std::function<void(RunState&)> change;
        std::vector<std::string> present, absent;
    };
    // Worked orientation: the front is written as 180 + SFACES brought into 0 to 360, so SFACES
    // -200 gives -20, then 340. The zone-0 case's placeholder city is escaped in the XML and
    // quoted with doubled quotes in the text. A COPAC of 3.0 is written as 3.0 × 3.412 = 10.236.
    const Case cases[] = {
        {"front facing south", [](RunState& s) { s.SFACES = 0; }, {"  FrontOrientation=\"180\"  "}, {}},
        {"front turned past north", [](RunState& s) { s.SFACES = -200; }, {"  FrontOrientation=\"340\"  "}, {}},
        {"zone 0",
         [](RunState& s) { s.ceczone = 0; },
         {"  CAZone=\"   0\"  ", "  City=\" cecZone&lt;1    \"  ", "City Name:     \"\" cecZone<1    \"\"  "},
         {}},
        {"zone 17", [](RunState& s) { s.ceczone = 17; }, {"  City=\" cecZone&gt;16   \"  "}, {}},
        {"zone 2", [](RunState& s) { s.ceczone = 2; }, {"  City=\"Santa Rosa    \"  "}, {}},
        {"existing building",
         [](RunState& s) { s.Strategy(6, 1) = 2; },
         {"<Project  ProjectType=\"New\"  ConstructionStatus=\"Existing\"  ", "  DuctStatus=\"Existing\"  "},
         {"=\"New\"     "}},
        {"addition", [](RunState& s) { s.Strategy(6, 1) = 3; }, {"  SLAStatus=\"Addition\"  "}, {}},
        {"floor area", [](RunState& s) { s.AreaT = 2000; }, {"  ConditionedFloorArea=\"    2000.\"  "}, {}},
        {"floor area too large", [](RunState& s) { s.AreaT = 1e9f; }, {"  ConditionedFloorArea=\"*********\"  "}, {}},
        {"flat roof of U 0.05", [](RunState& s) { s.Uval(10) = 0.05f; }, {"  JAIVIndex=\"4.2.2-A12\"   CRRC"}, {}},
        {"modified tile roof of U 0.03",
         [](RunState& s) {
             // A negative code is the modified form of the tile roof, with U 0.03 choosing its
             // index.
             s.Strategy(32, 1) = -6;
             s.Uval(10) = 0.03f;
         },
         {"  JAIVIndex=\"4.2.1-A20\"   CRRC"},
         {}},
        {"roof code 0",
         [](RunState& s) {
             // Roof code 0 writes a roof area of 0.00 although Area(10) holds 900.
             s.Strategy(32, 1) = 0;
             s.Area(10) = 900;
         },
         {"SurfaceType=\"Roof\"  Area=\"      0.00\"  ", "  JAIVIndex=\"4.2.2-A17\"   CRRC"},
         {}},
        {"heavy fan-vented roof with foil",
         [](RunState& s) {
             s.Strategy(32, 1) = 9;
             s.Strategy(35, 1) = 6;
         },
         {"  RadiantBarrier=\"Continuous\"  RoofWeight=\"10\"  ", "  EnhancedVent=\"true\"   VentHigh",
          "<Attic  Conditioned=\"false\"  RadiantBarrier=\"true\"  />"},
         {}},
        {"heated unit above", [](RunState& s) { s.Strategy(32, 1) = 1; }, {}, {"SurfaceType=\"Roof\"", "  35:  ROOF"}},
        {"multifamily sharing roof and floor",
         [](RunState& s) {
             // Shared roof and floor codes must leave out both the Roof and the Floor insulation
             // elements.
             s.Strategy(7, 1) = 3;
             s.Strategy(9, 1) = 3;
             s.Strategy(33, 1) = 2;
         },
         {},
         {"SurfaceType=\"Roof\"", "SurfaceType=\"Floor\""}},
        {"insulated concrete form walls",
         [](RunState& s) { s.Strategy(31, 1) = 12; },
         {"  FrameType=\"None\"    AddedIntInsulation=\"12.0\"  AddedExtInsulation=\"12.0\"  JAIVIndex=\"4.3.6-D5\"   ",
          "  ExternalMassType=\"ConcreteHeavyweight\"   ExternalMassThickness=\"   5.0\"  ExternalMassExposed=\"false\"  "},
         {}},
        {"modified block wall",
         [](RunState& s) {
             s.Strategy(31, 1) = -7;
             for (int m = 6; m <= 9; ++m) s.Uval(m) = 0.15f;
         },
         {"  JAIVIndex=\"4.3.1-A2\"   ",
          "  ExternalMassType=\"WoodCavityWall\"        ExternalMassThickness=\"   1.0\""},
         {"MasonrySolidGrout"}},
        {"year built in scheme 2",
         [](RunState& s) { s.Strategy(11, 2) = 1985.6f; },
         {"  YearBuilt=\"  1985.0\"  "},
         {}},
        {"year code in scheme 2", [](RunState& s) { s.Strategy(11, 2) = 50; }, {"  YearBuilt=\"  2013.0\"  "}, {}},
        {"cooling efficiency",
         [](RunState& s) { s.COPAC = 3.0f; },
         {"  CoolingEfficiency=\"   10.236\"  ", "  EER=\"        9. \"  "},
         {}},
        {"low recovery", [](RunState& s) { s.sThermEff(2) = 30; }, {"  RecoveryEfficiency=\"       0.\"  "}, {}},
        {"high recovery", [](RunState& s) { s.sThermEff(2) = 1500; }, {"  RecoveryEfficiency=\"      10.\"  "}, {}},
        {"furnace",
         [](RunState& s) { s.COPHT = 0.8f; },
         {"  HeatingHVACType=\"GasFurnace\"          HeatingEfficiency", "  HeatingEfficiencyType=\"AFUE\"  "},
         {}},
        {"heat pump",
         [](RunState& s) { s.COPHT = 8.2f; },
         {"  HeatingHVACType=\"ElectricHeatPump\"    HeatingEfficiency", "  HeatingEfficiencyType=\"HSPF\"  "},
         {}},
        {"bedrooms",
         [](RunState& s) { s.people = 4.6f; },
         {"  NBedrooms=\"  3\"  ", " NumberOfBedrooms=\"         3\" "},
         {}},
        {"no photovoltaics",
         [](RunState& s) { s.PVsysPeak = 0; },
         {"<Renewables  DCRating=\"      0.00\" />", "  Energy=\"         0.\" />"},
         {}},
        {"modified reflective window",
         [](RunState& s) {
             addLine(s, 1, {1, 1, 3, 7, 3, 0.6f, -28});
         },
         {"  Name=\"Double Reflective Non Metal\"   >"},
         {}},
        {"user window",
         [](RunState& s) {
             // A type of 0 makes a user window named from the U-value and SHGC that addLine set,
             // 0.35 and 0.4.
             addLine(s, 1, {1, 1, 3, 7, 3, 0.6f, 0});
         },
         {"  Name=\"U=0.350 SHGC=0.400 \"       >"},
         {}},
        {"line that is neither window nor door",
         [](RunState& s) {
             // A transmittance of -1 makes the line neither a window nor a door, so neither
             // element is written.
             addLine(s, 1, {1, 1, 3, 7, 3, -1, 22});
         },
         {},
         {"<Fenestration", "<Door"}},
        {"exposed slab",
         [](RunState& s) { s.Strategy(33, 1) = 7; },
         {"  AddedIntInsulation=\"  0.0\" ", " Name=\"SLAB FLOOR exposed\"      />"},
         {}},
        {"modified carpeted slab",
         [](RunState& s) { s.Strategy(33, 1) = -6; },
         {"  AddedIntInsulation=\"  2.0\" ", " Name=\"SLAB FLOOR carpeted\"     />"},
         {}},
        {"raised concrete floor",
         [](RunState& s) {
             s.Strategy(33, 1) = 9;
             s.Uval(11) = 0.03f;
         },
         {"<Insulation SurfaceType=\"Floor\" ", " JAIVIndex=\"4.4.6-A1\"  ", " Name=\"FLOOR Raised Concrete\"   />"},
         {"SurfaceType=\"Slab\""}},
        {"raised wood floor of U 0.045",
         [](RunState& s) {
             s.Strategy(33, 1) = -3;
             s.Uval(11) = 0.045f;
         },
         {" FrameType=\"Wood\"   AddedIntInsulation=\"  0.0\" ", " JAIVIndex=\"4.4.1-A3\"  "},
         {}},
        {"heated unit below",
         [](RunState& s) { s.Strategy(33, 1) = 1; },
         {},
         {"SurfaceType=\"Slab\"", "SurfaceType=\"Floor\""}},
        {"basement",
         [](RunState& s) { s.Strategy(33, 1) = 13; },
         {},
         {"SurfaceType=\"Slab\"", "SurfaceType=\"Floor\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a fresh house, so no change leaks into the next case.
        auto s = freshState();
        house(*s);
        c.change(*s);
        g = std::move(s);
        const test::ParsedXml doc = exported();
        ASSERT_TRUE(doc.wellFormed) << doc.error;
        // Both files are searched as one text, so a present string may come from either.
        const std::string both = xml() + txt();
        for (const std::string& p : c.present) EXPECT_NE(both.find(p), std::string::npos) << p;
        for (const std::string& a : c.absent) EXPECT_EQ(both.find(a), std::string::npos) << a;
    }
}

TEST_F(KeepXml, InstructionSectionsStandBesideTheirElements) {
    // Two skylights, three windows in the front wall (one under an overhang),
    // one door there too.
    addLine(*g, 1, {5, 1, 2, 2, 0, 0.7f, -22});
    addLine(*g, 2, {5, 1, 2, 2, 0, 0.7f, 22});
    addLine(*g, 3, {1, 1, 3, 7, 3, 0.6f, -22});
    addLine(*g, 4, {1, 1, 3, 7, 3, 0.6f, 22});
    addLine(*g, 5, {1, 1, 3, 7, 3, 0.6f, 25});
    addLine(*g, 6, {1, 1, 3, 6.8f, 0, 0, 0});
    g->OHANGD(4) = 2;
    g->Strategy(33, 1) = 10;  // a basement
    g->nflag(44) = false;     // a site with its own weather, outside the state
    g->nflag(37) = false;
    KEEPXML(*g);
    const auto lines = crlfLines(txt());
    auto count = [&](const std::string& start) {
        // Counts the lines that start with the given text.
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(count(" SKYLIGHT  Number"), 2);
    EXPECT_EQ(count("  37:  WINDOW  Number"), 3);
    EXPECT_EQ(count("  41: OVERHANG Number =    4: in SOUTH WALL  "), 1);
    EXPECT_EQ(count("  38:  DOOR  Number =   6: in Front Wall  "), 1);
    EXPECT_EQ(count("  49:   BASEMENT"), 1);
    // With a basement, neither the raised-floor nor the slab-on-grade section is written.
    EXPECT_EQ(count("  51: RAISED FLOOR") + count("  50:   SLAB ON GRADE"), 0);
    EXPECT_EQ(count(" VARN thinks there is exposed basement wall above grade"), 0);
    // With nflag(44) off the climate warning banner is written exactly once.
    EXPECT_EQ(count("................. WARNING......................"), 1);

    // A skylight shows its type code with its sign, a window without.
    const std::string t = txt();
    EXPECT_NE(t.find(" SKYLIGHT  Number   1 in: ROOF        \r\n"), std::string::npos);
    // The skylight's type -22 is shown with its sign.
    EXPECT_NE(t.find("    = \"     -22.\" (the first 11 have Aluminum frames, the\r\n"), std::string::npos);
    const std::size_t window3 = t.find("  37:  WINDOW  Number   3 in: Front Wall  \r\n");
    ASSERT_NE(window3, std::string::npos);
    // The first value line after window 3's heading must show its type, -22, as 22 without a sign.
    EXPECT_EQ(t.find("    = \"      22.\" (the first 11 have Aluminum frames, the\r\n", window3),
              t.find("    = \"", window3));

    // The code lists as the screens of VARN give them.
    for (
        const char* fixed : {
            "       1 = No roof because upstairs is another heated unit\r\n       2 = Cool Roof on flat wood joists\r\n",
            "       9 = Default Roof sloped heavy tiles fan vented \r\n",
            "       1 = Upstairs neighbor so no foil  is required\r\n",
            "       4 = Stucco 8\" Hollow Concrete Block 2x4s Insulation\r\n",
            "      11 = Clear Triple Glazed Aluminum Frame\r\n      21 = Clear Single Glazed Wood or Vinyl Frame\r\n",
            "       4 = Overhangs automated: close if hot  \r\n",
            "   10 = Basement Occupied Unfinished\r\n   13 = Basement Occupied Finished\r\n",
            "      2=Electric Storage Tank \r\n      3=Propane Storage Tank\r\n",
            "     5 = ... or ADD Air Retarding House Wrap (3.801 SLA)\r\n",
            "    Depth Below Grade (max)=  72.0  inches\r\n",
        }) {
        // Each fixed code list must appear verbatim in the instruction text.
        SCOPED_TRACE(fixed);
        EXPECT_NE(t.find(fixed), std::string::npos);
    }
}

TEST_F(KeepXml, ClimateWarningOnlyOutsideTheZones) {
    struct Case {
        const char* name;
        bool zipInZones, zoneFile;
        float location;  // design row 4 as the run used it
        int zone;
        bool warned;
        const char* city;  // the city line after its label: the place, then the weather and zone
    };
    const Case cases[] = {
        {"a zip code of the state", true, true, 90045, 6, false,
         "\"LOS ANGELES\" (weather zone6.txh, climate zone 6)"},
        // No zip code, yet the run read zone 6's own weather: its station.
        {"a zone's weather without a zip code", false, true, 0, 6, false,
         "\"TORRANCE-MUNI-AP\" (weather zone6.txh, climate zone 6)"},
        {"an EPW file at a zip code of the state", true, false, -1, 12, false,
         "\"SACRAMENTO\" (weather CZ12SAC.epw, climate zone 12)"},
        {"an EPW file elsewhere", false, false, -1, 12, true, "\"SACRAMENTO\" (weather CZ12SAC.epw, climate zone 12)"},
        {"a zone outside the 16", false, true, 0, 17, true, "no city named (weather zone17.txh, climate zone 17)"},
        // Control bytes of a damaged table's city are shown as the console shows them.
        {"a city holding control bytes", true, true, 90046, 6, false,
         "\"LOS\\x00\\x1bANGELES\" (weather zone6.txh, climate zone 6)"},
    };
    // A row keyed 00006 supplies the station used for zone 6 when no zip code is given. The 90046
    // row holds control bytes in its city name.
    test::writeFile(dir / "zipcodes.sce",
                    std::string("00006   TORRANCE-MUNI-AP           1    0       6      33.80      10\r\n"
                                "90045   LOS ANGELES                1    0       6      33.96      10\r\n") +
                        "90046   LOS" + std::string(1, '\0') + "\x1b" + "ANGELES" + std::string(15, ' ') +
                        "1    0       6      33.96      10\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = freshState();
        house(*s);
        // nflag(44) says the zip code lies in the state's zones, and nflag(37) says a zone weather
        // file was used. A warning is expected only for the EPW run elsewhere and for zone 17.
        s->nflag(44) = c.zipInZones;
        s->nflag(37) = c.zoneFile;
        s->zipcode = c.location;
        s->ceczone = c.zone;
        s->ClimateFileName = "CZ12SAC.epw";
        s->SiteName = "SACRAMENTO";  // a zone file keeps whatever the scheme stored
        // Exports from s directly, so g is left unchanged.
        KEEPXML(*s);
        const std::string t = readFile(dir / "scheme1.txt");
        EXPECT_EQ(t.find("WARNING") != std::string::npos, c.warned);
        EXPECT_NE(t.find("     City Name in VARN: " + std::string(c.city) + " \r\n"), std::string::npos) << t;
    }
}

TEST_F(KeepXml, AFailedWriteIsCountedAndLeavesTheEarlierFiles) {
    // The export cannot replace a directory: the instruction text stays as it was.
    test::writeFile(dir / "scheme1.txt", "earlier\r\n");
    // A directory where the export goes makes its write fail. The failure is counted, and the
    // instruction text is then not written at all.
    fs::create_directory(dir / "scheme1.xml");
    KEEPXML(*g);
    EXPECT_EQ(g->io.failedWrites, 1);
    EXPECT_EQ(readFile(dir / "scheme1.txt"), "earlier\r\n");

    // The export written, its instruction text not.
    fs::remove(dir / "scheme1.xml");
    fs::remove(dir / "scheme1.txt");
    // Here the export succeeds and only the instruction text fails, which brings the count to 2.
    fs::create_directory(dir / "scheme1.txt");
    KEEPXML(*g);
    EXPECT_EQ(g->io.failedWrites, 2);
    EXPECT_TRUE(test::parseXml(xml()).wellFormed);
    // No file whose name contains ".znk-tmp" may remain after a failed write.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".znk-tmp"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace znk
