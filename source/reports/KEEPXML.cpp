/*
 * Builds a scheme's compliance export as two texts held by one XmlExport: the XML document, made
 * by the x calls, and an instruction text for the person importing it, made by the t calls. The
 * two are interleaved so that each instruction section follows the element it explains. KEEPXML
 * fills the export's status, orientation and storey fields first. It then writes either the whole
 * document through writeDocument or, for a run whose weather was unread, that failed, or that is
 * not a full year, a short refusal in both texts. The XML text is written to schemeN.xml and only
 * then the instructions to schemeN.txt.
 */
#include <string>
#include <string_view>

#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "reports/KEEPXMLParts.hpp"
#include "reports/ReportSite.hpp"
#include "reports/Reports.hpp"
#include "state/Names.hpp"

namespace znk {

using namespace fortran;

namespace {

// The receiving program's schema location; its importer reads the document
// in this namespace.
constexpr std::string_view kTitle24Namespace = "http://energypro.example/Files/Title24XML.xsd";

// Maps a climate zone to its quoted city text: zone 12 reads kCity[11]. Any zone above 16 or below
// 1, 0 included, gets one of two fixed texts of the same width instead of an index outside the
// table.
FixedText<16> cityOf(int zone) {
    static constexpr std::string_view kCity[16] = {"\"Arcata\"        ", "\"Santa Rosa    \"", "\"Oakland AP\"    ",
                                                   "\"Sunnyvale\"     ", "\"Santa Maria AP\"", "\"Los Angeles AP\"",
                                                   "\"San Diego AP\"  ", "\"El Toro\"       ", "\"Burbank AP\"    ",
                                                   "\"Riverside FS 3\"", "\"Red Bluff AP\"  ", "\"Sacramento AP\" ",
                                                   "\"Fresno AP\"     ", "\"China Lake\"    ", "\"El Centro\"     ",
                                                   "\"Mount Shasta\"  "};
    if (zone > 16) return "\" cecZone>16   \"";
    if (zone < 1) return "\" cecZone<1    \"";
    return kCity[zone - 1];
}

// The city text carries its own quotes; what lies between them is made safe
// as well, since the out-of-range texts hold an angle bracket.
std::string cityAttribute(const XmlExport& e) {
    // The text is first fitted to 16 characters, so padding after the closing quote stays part of
    // city and is kept as it is. For "Arcata" followed by spaces, open is 0 and close is 7, and
    // only Arcata passes through attributeText.
    const std::string city = fieldA(e.CityText.view(), 16);
    const std::size_t open = city.find('"'), close = city.rfind('"');
    // With fewer than two quotes there is no quoted span to keep, so the whole text is escaped and
    // wrapped in a new pair of quotes.
    if (open == std::string::npos || close <= open) return "\"" + attributeText(city) + "\"";
    return city.substr(0, open + 1) + attributeText(city.substr(open + 1, close - open - 1)) + city.substr(close);
}

// Names as the user typed them, control bytes written \xNN as on the console,
// so that neither the instructions nor the export carry a raw control.
std::string schemeName(const XmlExport& e) { return TEXT_SHOWN(first24(e.g.SchemeName(e.g.idnum1).view())); }
std::string projectName(const XmlExport& e) { return TEXT_SHOWN(first24(e.g.ProjectText.view())); }

// The quoted values echo what the scheme, zone and city fields of the export will hold, so the
// reader can match them on import. A zone outside 1 to 16 still prints its number here, while the
// city line shows the out-of-range text from cityOf.
void txtHeader(XmlExport& e) {
    RunState& g = e.g;
    e.t({"  CALIFORNIA ENERGY CODE COMPLIANCE:", "", "   1:  VARN to EnergyPro Automatic File Conversion:", "",
         " This VARN scheme has been converted automatically into an XML file",
         " for direct input into EnergyPro, the compliance program, which must",
         " already be installed on this computer. These instructions were written", " for this scheme only:", " "});
    e.t("         Project Name:  \"" + projectName(e) + "\"  ");
    e.t("         Scheme Number: \"" + fmtI(g.idnum1, 2) + "\"   ");
    e.t("         Climate Zone Number: \"" + fmtI(g.ceczone, 2) + "\"   ");
    e.t("         Scheme Name:   \"" + schemeName(e) + "\"  ");
    e.t("         City Name:     \"" + fieldA(e.CityText.view(), 16) + "\"  ");
    e.t("");
}

void txtClimateWarning(XmlExport& e) {
    e.t({"................. WARNING......................", "This Scheme does not use one of the 16 \"official\" ",
         "California CEC climate zones, so EnergyPro might not", "apply.", "   ", ""});
}

void txtImport(XmlExport& e) {
    e.t({"   Open EnergyPro and Click on:",
         "         File- Import- Title 24 XML,",
         "",
         " then navigate to the folder of the current VARN project. Unless you",
         " chose another place, the projects lie under C:\\VARN\\Zintra\\Project",
         " (the folders VARN, Zintra, Project, then Proj001, Proj002 and so on).",
         " If you are not sure which project folder holds this scheme, open the",
         " file master.dir in each folder: it lists the nine scheme names.",
         " Open the file scheme?.xml, where ? is the scheme number given above.",
         "  ",
         " Items marked CAUTION below are not carried over exactly and must be",
         " revised by hand in EnergyPro.",
         "  ",
         " To see what was imported, click the + signs of the building tree on the",
         " left to expand it. If EnergyPro reports an undefined building, some",
         " element was not accepted: check the sections below one by one.",
         "  ",
         " When every item is checked, run EnergyPro's performance calculation",
         " (Calculate - Performance) to get the compliance results.",
         ""});
}

void txtRunDetails(XmlExport& e) {
    e.t({"   3: RUN DETAILS    ", " SoftwareName=\"EnergyPro\"  ", " SoftwareVersion= was \"5.1.3.6\" now is 6.3.0.1",
         "  ", " The results of EnergyPro will differ from those of VARN. VARN runs an",
         " hourly heat balance of the indoor air and the internal mass and lets",
         " the indoor temperature float; EnergyPro follows the state's rules and",
         " weights the energy by Time Dependent Valuation (TDV). EnergyPro shows",
         " the actual energy use intensity (site energy per square foot) on its",
         " utility worksheet rather than on the compliance forms.", ""});
}

void txtProjectData(XmlExport& e) {
    RunState& g = e.g;
    e.t({"   5: PROJECT DESIGN DATA:", " In the Project Design Data screen EnergyPro shows your scheme as:"});
    e.t("     Your Scheme Name \"" + schemeName(e) + "\" ");
    e.t("     \"" + fieldA(e.StatusText.view(), 10) + "\" ");
    e.t("     \"" + fmtI(e.Nfaces, 4) + "\" ");
    e.t({" CAUTION: new and existing buildings are treated very differently by the",
         " energy code; the status is best changed in VARN and the file imported",
         " again. The climate data of the two programs differ as well:"});
    e.t("     Climate Zone: \"" + fmtI(g.ceczone, 3) + "\" ");
    // The city is quoted like the other values to be typed in; with none to
    // type, an empty pair of quotes would read as a city left blank.
    const RunSite site = runSite(g);
    const std::string city = site.place.empty() ? "no city named" : "\"" + site.place + "\"";
    e.t("     City Name in VARN: " + city + " (" + runWeatherText(site) + ") ");
    // This is the zone's reference city from cityOf, not the place the run used, which is why the
    // instructions show both.
    e.t("     Corresponding City Name in EnergyPro: \"" + fieldA(e.CityText.view(), 16) + "\"");
    e.t({" EnergyPro uses one reference city per climate zone, VARN the weather of",
         " your site. EnergyPro's default utility rates are imported; enter your",
         " local utility's rates in EnergyPro if you want its costs to match.", ""});
}

void txtBuilding(XmlExport& e) {
    e.t({" BUILDING: EnergyPro names the building after the VARN scheme:"});
    e.t("     Building Name: \"" + schemeName(e) + "\" ");
    e.t({" The front of the building faces (measured clockwise from North):"});
    e.t("     Front Orientation =\"" + fmtI(e.Nfaces, 3) + "\" degrees from North");
    e.t({" The walls, roof and floors below are matched to the assemblies of the",
         " Joint Appendix JA4 details; the thermal mass of VARN is not carried over",
         " and must be entered by hand where it matters. The Quality Insulation",
         " Installation box is checked; clear it if the insulation will not be",
         " inspected. Where EnergyPro asks for ACH50, use 2 times the SLA.", ""});
}

void txtNormalEnding(XmlExport& e) {
    e.t({" 415: NORMAL ENDING: Print Out Reports ",
         " In EnergyPro print the compliance reports: the Certificate of Compliance",
         " form and the Utility worksheet, which shows the true annual site energy", " use of the building.", "  ",
         " When you close EnergyPro, do NOT save its changes: load the XML file",
         " that VARN generates again after every change made in VARN.", ""});
}

void writeProject(XmlExport& e) {
    RunState& g = e.g;
    // The scheme name is escaped once and used for both PlanName and ProjectName. StatusText and
    // the city already carry their own quotes, so those attributes get none added here.
    const std::string name = attributeText(schemeName(e));
    e.x("       <Project  ProjectType=\"New\"  ConstructionStatus=" + fieldA(e.StatusText.view(), 10) + "  CAZone=\"" +
        fmtI(g.ceczone, 4) + "\"  Country=\"UNITED STATES\"  State=\"California\"  City=" + cityAttribute(e) +
        "  PlanName=\"" + name + "\"  ProjectName=\"" + name + "\"  xmlns=\"\" >");
    txtProjectData(e);
    e.x("         <ProjectTitle  Address=\"1234 Streetname Avenue\"  City=\"Your Town\"  State=\"CA\"  Zip=\" 90000\"  "
        "Company=\" \"  Name=\"" +
        attributeText(projectName(e)) + "\"  Phone=\" \"  Fax=\" \"  Email=\" \" />");
    e.x("         <DocumentationAuthorTitle  Company=\"Your Name and Title\" />");
    e.x("     </Project>");
}

void writeBuildingOpening(XmlExport& e) {
    RunState& g = e.g;
    // The conditioned slab area is the SlabArea that KEEPXML sets, nonzero only for slab floor
    // codes. FrontOrientation is the same Nfaces value the roof element uses.
    e.x("       <Building  BuildingType=" + fieldA(padded("\"SingleFamily\"", 20), 20) + " ConditionedFloorArea=\"" +
        fmtF(g.AreaT, 9, 0) + "\"  NumberOfDwellingUnits=\"1\"  Stories=\"" + fmtI(e.stories, 3) +
        "\"  HighMassBuilding=\"false\"  ConditionedSlabArea=\"" + fmtF(e.SlabArea, 10, 2) + "\"  FrontOrientation=\"" +
        fmtI(e.Nfaces, 3) + "\"  QualityInsulation=\"true\"  xmlns=\"\" >");
}

void writeUtilityRates(XmlExport& e) {
    e.x("       <UtilityRate  EnergyType=\"Electricity\"  MonthCharge=\"5\"  DemandCharge=\"0\"  MinMonthCharge=\"0\"  "
        "MinDemandCharge=\"0\"  Tax=\"0\"  CO2=\"0.805\" >");
    // The electric tariff has three tiers in both seasons and differs only in the first two tier
    // limits: 581 and 756 in winter, 317 and 412 in summer, with 9999 on top in both. That is why
    // one loop writes both blocks. The gas tariff below has a different number of tiers per season
    // and is written out line by line.
    for (std::string_view season : {"Winter", "Summer"}) {
        const bool winter = season == "Winter";
        e.x("           <BlockCharge  Label=\"" + std::string(season) + "\" >");
        e.x(std::string("             <EnergyCharge  Charge=\"0.10287000238895416\"  Limit=\"") +
            (winter ? "581" : "317") + "\" />");
        e.x(std::string("             <EnergyCharge  Charge=\"0.1168999969959259\"  Limit=\"") +
            (winter ? "756" : "412") + "\" />");
        e.x("             <EnergyCharge  Charge=\"0.18292999267578125\"  Limit=\"9999\" />");
        e.x("             <DemandCharge  Charge=\"0\"  Limit=\"0\" />");
        e.x("         </BlockCharge >");
    }
    e.x("     </UtilityRate >");
    e.x("       <UtilityRate  EnergyType=\"Gas\"  Name=\"Gas PG&amp;E P\"  MonthCharge=\"0\"  DemandCharge=\"0\"  "
        "MinMonthCharge=\"0\"  MinDemandCharge=\"0\"  Tax=\"0\"  CO2=\"11.7\" >");
    e.x("           <BlockCharge  Label=\"Winter\" >");
    e.x("             <EnergyCharge  Charge=\"1.2435100078582764\"  Limit=\"61\" />");
    e.x("             <EnergyCharge  Charge=\"1.4681799411773682\"  Limit=\"999\" />");
    e.x("             <DemandCharge  Charge=\"0\"  Limit=\"0\" />");
    e.x("         </BlockCharge >");
    e.x("           <BlockCharge  Label=\"Summer\" >");
    e.x("             <EnergyCharge  Charge=\"1.2435100078582764\"  Limit=\"15\" />");
    e.x("             <EnergyCharge  Charge=\"1.4681799411773682\"  Limit=\"999\" />");
    e.x("             <EnergyCharge  Charge=\"1.4681799411773682\"  Limit=\"0\" />");
    e.x("             <DemandCharge  Charge=\"0\"  Limit=\"0\" />");
    e.x("         </BlockCharge >");
    e.x("     </UtilityRate >");
    e.x("      <BillingStartDate  xmlns=\"\" >0001-01-01T00:00:00</BillingStartDate >");
}

// The order of calls is the order of the document: prologue, root, run details, project, building,
// plant and renewables, water heating, HVAC, zone and room openings with the envelope, then
// crawlspace, attic, rates and the closing root tag. Instruction sections sit between the same
// steps, so moving a call moves its element and its text together.
void writeDocument(XmlExport& e, std::string_view txtName) {
    RunState& g = e.g;
    e.x("<?xml  version=\"1.0\"  encoding=\"utf-8\" ?>");
    txtHeader(e);
    // The warning goes into the instructions only; the export is still written with the zone
    // number as it stands.
    if (!runInClimateZones(g)) txtClimateWarning(e);
    txtImport(e);
    e.x("   <Title24XML  xmlns=\"" + std::string(kTitle24Namespace) + "\" >");
    e.x("     <RunDetails  SoftwareName=\"EnergyPro\"  SoftwareVersion=\"6.3.0.0\"  Compliance2015=\"false\"  xmlns=\"\" />");
    txtRunDetails(e);
    e.x("     <Loan  InterestRate=\"6\"  Term=\"30\"  TaxBracket=\"30\"  xmlns=\"\" />");
    writeProject(e);
    writeBuildingOpening(e);
    txtBuilding(e);
    xmlPlantAndRenewables(e);
    for (int m = 1; m <= 12; ++m) xmlRenewableMonth(e, m);
    txtRenewableTotals(e);
    xmlWaterHeating(e);
    xmlHvacOpening(e);
    xmlZoneOpening(e);
    xmlRoomOpening(e);
    xmlRoomSurfaces(e);
    // Closes the Room that xmlRoomOpening opened, after its surfaces. It must come before the Zone
    // closing tag below, which ends xmlZoneOpening's element after the dwelling.
    e.x("                     </Room>");
    xmlDwelling(e);
    e.x("                   </Zone>");
    xmlDistribution(e);
    e.x("               </HVAC>");
    e.x("           </Plant>");
    e.t("  KEEPXML reached Added Crawlspace 3398");
    xmlCrawlspace(e);
    xmlAttic(e);
    e.x("     </Building >");
    writeUtilityRates(e);
    txtNormalEnding(e);
    e.x("</Title24XML>");
    // txtName arrives padded to 16 characters, so "scheme1.txt" ends this line followed by five
    // spaces.
    e.t("END OF FILE " + std::string(txtName));
}

// A refusal replaces the whole document: the .xml file holds just this one line, and the
// instruction file repeats the message.
void writeRefusal(XmlExport& e) {
    e.x("<................. ERROR......................This Scheme is not a full 365 day calculation,so you can NOT use "
        "EnergyPro/>");
    e.t({"   ", "   ", "................. ERROR......................",
         "This Scheme is not a full 365 day calculation,", "so you can NOT use EnergyPro", "   ", "   ", ""});
}

// A run that could not read its weather has results of zero and no climate
// zone of its own; an export naming the zone an earlier run held would send
// the compliance program to a place this run never took.
void writeWeatherRefusal(XmlExport& e) {
    e.x("<................. ERROR......................The weather of this Scheme could not be read, so its results "
        "are zero and you can NOT use EnergyPro/>");
    e.t({"   ", "   ", "................. ERROR......................",
         "The weather of this Scheme could not be read,", "so its results are zero and you can NOT use EnergyPro", "   ",
         "   ", ""});
}

// Any other failed run: its results are the error end's zeros, which the
// compliance program would take for the scheme's.
void writeFailureRefusal(XmlExport& e) {
    e.x("<................. ERROR......................The run of this Scheme failed, so its results are zero and you "
        "can NOT use EnergyPro/>");
    e.t({"   ", "   ", "................. ERROR......................", "The run of this Scheme failed,",
         "so its results are zero and you can NOT use EnergyPro", "   ", "   ", ""});
}

}  // namespace

// Any idnum1 outside 1 to 9 leaves every file untouched. For the others, exactly one of four
// outcomes below is written.
void KEEPXML(RunState& g) {
    DBG_IN(g, "KEEPXML");
    // The design record has nine columns: a combination or an out-of-range
    // number has no scheme of its own to export.
    if (g.idnum1 < 1 || g.idnum1 > 9) {
        DBG_INT(g, "KEEPXML: no export for scheme", g.idnum1);
        DBG_OUT(g, "KEEPXML");
        return;
    }
    XmlExport e(g);
    // The project kind row selects the quoted status, each choice exactly 10 characters to match
    // the fieldA(…, 10) applied wherever it is used. A value of 2 gives Existing, 3 gives
    // Addition, and any other value, 0 or a fraction included, gives New.
    const float status = e.row(row::ProjectKind);
    e.StatusText = status == 2 ? "\"Existing\"" : status == 3 ? "\"Addition\"" : "\"New\"     ";
    const std::string digit = std::to_string(g.idnum1);
    const std::string xmlName = "scheme" + digit + ".xml";
    const std::string txtName = "scheme" + digit + ".txt";
    // The front is turned 180 degrees from SFACES. SFACES 10 gives 190. SFACES -270 gives -90,
    // which the next line turns into 270.
    e.Nfaces = INT(g.SFACES + 180.0f);
    if (e.Nfaces < 0) e.Nfaces += 360;
    // stories feeds the Building Stories attribute and the zone's FloorNo; INT drops any fraction
    // of floors.
    e.stories = INT(g.floors);

    // A run flagged in more than one way gets the message of the first test it meets. Unread
    // weather is tested before a failed run, and both are tested before the full-year check.
    if (g.saved.weatherUnread) {
        writeWeatherRefusal(e);
    } else if (g.outcome.errorEnd) {
        writeFailureRefusal(e);
    } else if (!isFullYear(g)) {
        writeRefusal(e);
    } else {
        // CityText and SlabArea are set only on this branch, since only writeDocument reads them.
        e.CityText = cityOf(g.ceczone);
        const float floorCode = e.row(row::FloorCode);
        // Floor codes of 6 or 7, either sign, are the slab floors. Only they give the building a
        // conditioned slab area, taken from RAx.
        e.SlabArea = (floorCode == 6 || floorCode == 7 || floorCode == -6 || floorCode == -7) ? g.RAx : 0.0f;
        writeDocument(e, padded(txtName, 16));
    }

    // Each file is put in place whole or not at all. Without the export the
    // instruction text would describe a document that is not there, so the
    // pair on disk stays the earlier one.
    const std::string xmlPath = DIR_PATH(g, 2, xmlName);
    // If the export is written but the text write then fails, the new .xml stands beside the
    // earlier .txt. Only a failed XML write keeps the earlier pair together.
    if (!TEXT_WRITE(g, xmlPath, e.xml)) {
        DBG_TRACE(g, " ERROR 7000: the compliance export could not be written: " + xmlPath);
    } else {
        const std::string txtPath = DIR_PATH(g, 2, txtName);
        if (!TEXT_WRITE(g, txtPath, e.txt))
            DBG_TRACE(g, " ERROR 7000: the export's instruction text could not be written: " + txtPath);
    }
    DBG_OUT(g, "KEEPXML");
}

}  // namespace znk
