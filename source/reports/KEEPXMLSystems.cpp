/*
 * Writes the plant, renewables, water-heating, HVAC, dwelling and distribution elements of the
 * export. The dwelling element is followed only by a one-line note; the others are followed by an
 * instruction section in the text document. Each writer reads the run through `e.g`, builds its
 * XML line with `fmtF`, `fmtI` and `fieldA`, and passes it to `e.x`, then writes prose and the
 * same values through `e.t`. Values used on both sides, such as the solar fraction, recovery
 * efficiency, DHW type and cooling efficiency, come from one helper each, so the two documents
 * agree. `xmlRenewableMonth` writes one month per call, and `txtRenewableTotals` reads index 13
 * for the year.
 */
#include <algorithm>
#include <string>

#include "reports/KEEPXMLParts.hpp"
#include "state/Names.hpp"

namespace znk {

using namespace fortran;

namespace {

// Share of the water heating the sun supplies, percent: from the fuel rows,
// replaced by the electricity rows when those hold a contribution. A row
// pair without water-heating use gives no share.
float solarFraction(const RunState& g) {
    // The fuel rows are tried first, and the kWh rows replace their result when they hold a
    // positive solar value. For example, fuel 30/120 gives 25, but kWh 5/50 then gives 10. The `!=
    // 0` tests keep either division from dividing by zero.
    const int s = g.idnum1;
    float fract = 0;
    if (g.Sumary(sum::SolarWaterFuel, s) > 0 && g.Sumary(sum::WaterHeaterFuel, s) != 0)
        fract = 100 * g.Sumary(sum::SolarWaterFuel, s) / g.Sumary(sum::WaterHeaterFuel, s);
    if (g.Sumary(sum::SolarWaterKWh, s) > 0 && g.Sumary(sum::WaterHeaterKWh, s) != 0)
        fract = 100 * g.Sumary(sum::SolarWaterKWh, s) / g.Sumary(sum::WaterHeaterKWh, s);
    return fract;
}

// For example, `sThermEff(2)` of 76 gives 0.76, and 20 is raised to the 0.4 floor.
float recoveryEfficiency(const RunState& g) { return std::clamp(g.sThermEff(2) / 100, 0.4f, 10.0f); }

// The importer knows "HeatPump" and "GasFired"; the electric resistance
// heaters (storage and instantaneous) get "Electric" so the attribute always
// holds a word.
std::string dhwType(const RunState& g) {
    // Codes 7 and above are heat pumps and codes 2 and 6 are electric; every other code, 0
    // included, falls to "GasFired". Each word, quotes included, is padded to 14, so the later
    // `fieldA` with the same width leaves it unchanged with its blanks on the right.
    if (g.WHtype >= 7) return padded("\"HeatPump\"", 14);
    if (g.WHtype == 2 || g.WHtype == 6) return padded("\"Electric\"", 14);
    return padded("\"GasFired\"", 14);
}

// Multiplies COP by 3.412, the Btu/h in one watt. For example, a COP of 3 gives 10.236.
float coolingEfficiency(const RunState& g) { return g.COPAC * 3.412f; }
// The product of the per-CFM value and the fresh-air CFM; the same figure goes to the HVAC
// element, the dwelling element and the text.
float ventilationWatts(const RunState& g) { return g.wCFMiaq * g.FACFM; }

// Printed by `codeList` with width 7 and "=" as the separator.
constexpr CodeText kWaterHeaters[] = {{1, "Gas Storage Tank"},
                                      {2, "Electric Storage Tank "},
                                      {3, "Propane Storage Tank"},
                                      {4, "Oil Storage Tank"},
                                      {5, "Instantaneous In-Line Gas"},
                                      {6, "Instantaneous In-Line Electric"},
                                      {7, "Heat Pump Electric Water Heater"}};

// Printed with width 6 and the default " = " separator.
constexpr CodeText kInfiltration[] = {{0, "(non standard distribution sealing changed)"},
                                      {1, "Very Poorly Sealed Older Home (estimated 6.0 SLA)"},
                                      {2, "Poorly Sealed Older Home (estimated 4.9 SLA)"},
                                      {3, "Standard Construction Ducted (4.3 SLA)"},
                                      {4, "... Add Sealed Ducts (3.8) SLA"},
                                      {5, "... or ADD Air Retarding House Wrap (3.801 SLA)"},
                                      {6, "Both Sealed Ducts and House Wrap (3.3 SLA)"},
                                      {7, "Non-Ducted HVAC system (3.2 SLA)"},
                                      {8, "Unusually Tight needs IAQ Fans (1.5 SLA)"}};

}  // namespace

// The appliance and luminaire lines are fixed text; only the PV `DCRating` comes from the run.
void xmlPlantAndRenewables(XmlExport& e) {
    RunState& g = e.g;
    e.x("         <Appliance  WasherLocation=\"Conditioned\"  DryerType=\"Gas\"  RangeType=\"GasNoPilot\"  "
        "garageRefrigeratorkWh=\"0\"  DishwasherEF=\"0.42\"  InsideRefrigeratorkWh=\"800\"  WellPump=\"true\"  "
        "SewerGrinderPump=\"false\"  PoolType=\"Solar\"  SpaType=\"Gas\"  DryerLocation=\"Unconditioned\" />");
    e.x("         <IntLuminaire  Type=\"Incandescent\"  Location=\"Living\"  Quantity=\"4\"  Control=\"Dimmer\" />");
    e.x("         <IntLuminaire  Type=\"HighEfficacy\"  Location=\"Kitchen\"  Quantity=\"3\"  Control=\"Switch\" />");
    e.x("         <IntLuminaire  Type=\"Incandescent\"  Location=\"Bedroom\"  Quantity=\"5\"  Control=\"Dimmer\" />");
    e.x("         <ExtLuminaire  Type=\"Incandescent\"  Location=\"Outdoor\"  Quantity=\"1\"  Control=\"Sensor\" />");
    e.x("         <ExtLuminaire  Type=\"Incandescent\"  Location=\"FrontEntry\"  Quantity=\"2\"  Control=\"Sensor\" />");
    e.x("         <ExtLuminaire  Type=\"HighEfficacy\"  Location=\"Garage\"  Quantity=\"3\"  Control=\"Switch\" />");
    e.x("           <Plant >");
    // The XML shows the rating at width 10 and the text at width 6, both with two decimals.
    e.x("             <Renewables  DCRating=\"" + fmtF(g.PVsysPeak, 10, 2) + "\" />");
    e.t({"RENEWABLES:", " The photovoltaic DC rating below comes from VARN's hourly simulation of",
         " the system (the f-Chart hourly method, the algorithms of the free KORVA",
         " tool). Enter it in EnergyPro's Energy Cost screen. Negative monthly",
         " costs are months in which the system produced more than was used."});
    e.t("    DCRating  =\"" + fmtF(g.PVsysPeak, 6, 2) + "\"  if PV in the Energy Cost screen");
    e.t("");
}

// `m` indexes the monthly arrays. The XML rounds cost and energy to whole numbers, while the text
// shows them with two decimals.
void xmlRenewableMonth(XmlExport& e, int m) {
    RunState& g = e.g;
    e.x("             <RenewableMonthly  Month=\"" + fmtI(m, 2) + "\"  Cost=\"" + fmtF(g.EcostMo(m), 10, 0) +
        "\"  Demand=\"" + fmtF(g.EkwhMo(m), 10, 2) + "\"  Energy=\" " + fmtF(g.PVkwhMo(m), 10, 0) + "\" />");
    e.t("  19: RenewableMonthly ");
    e.t("   Month=\"" + fmtI(m, 2) + "\" ");
    e.t("   PV Production kWh=\"" + fmtF(g.PVkwhMo(m), 10, 2) + "\" ");
    e.t("   Demand kWh       =\"" + fmtF(g.EkwhMo(m), 10, 2) + "\" ");
    e.t("   Cost dollars     =\" " + fmtF(g.EcostMo(m), 10, 2) + "\" ");
    e.t(" ");
}

// Index 13 of the monthly arrays is read as the year's total.
void txtRenewableTotals(XmlExport& e) {
    RunState& g = e.g;
    e.t("  20: Renewable Annual Totals ");
    e.t(" Sum of all 12 Months ");
    e.t(" PV Production kWh=\"" + fmtF(g.PVkwhMo(13), 10, 2) + "\" ");
    e.t(" Demand kWh       =\"" + fmtF(g.EkwhMo(13), 10, 2) + "\" ");
    e.t(" Cost dollars     =\" " + fmtF(g.EcostMo(13), 10, 2) + "\" ");
    e.t("");
}

void xmlWaterHeating(XmlExport& e) {
    RunState& g = e.g;
    // Computed once so that the XML attribute and the text show the same values.
    const float fract = solarFraction(g);
    const float recovery = recoveryEfficiency(g);
    // `StatusText` is right-aligned in 10 columns. Every tank value is read at index 2 of its
    // array.
    e.x("             <WaterHeating  ConstructionStatus=" + fieldA(e.StatusText.view(), 10) + "  EnergyFactor=\"" +
        fmtF(g.sEF(2), 9, 2) + "\"  SolarFraction=\"" + fmtF(fract, 9, 2) + "\"  ExternalTankInsulation=\"" +
        fmtF(g.sExtInsul(2), 9, 0) + "\"  RatedInput=\"" + fmtF(g.sInputRate(2), 10, 0) + "\"  RecoveryEfficiency=\"" +
        fmtF(recovery, 9, 0) + "\"  StandbyLoss=\"0\"  TankSize=\"" + fmtF(g.saVtank(2), 8, 1) +
        "\"  MFCentral=\"false\"  RecircControl=\"RecircD\"  PumpQuantity=\"0\"  PumpHP=\"0\"  PremimumMotor=\"false\"  "
        "PipingOutsideFt=\"0\"  PipingUnderGroundFt=\"0\"  PipingPlenumFt=\"0\"  ExtraHalfInchPipeInsulation=\"false\"  "
        "PipingDiameterFt=\"0.5\"  InsulationThickness=\"0.5\"  DistributionType=\"Standard\"  DHWType=" +
        fieldA(dhwType(g), 14) + "  Quantity=\"" + fmtI(1, 2) + "\"  QualityInsulation=\"true\" />");
    e.t({"31: DHW  Domestic Hot Water:", " VARN's solar water heating gives this share of the water heating energy:"});
    e.t("    Solar Fraction=\"" + fmtF(fract, 9, 2) + "\" ");
    e.t({" Check the water heater in EnergyPro's water heating input screen:"});
    // The raw code is printed, so a code outside 1 to 7 still shows here even though `dhwType`
    // maps it to GasFired.
    e.t("    VARN says the Water Heater Type is \"" + fmtI(g.WHtype, 3) + "\" where: ");
    codeList(e, kWaterHeaters, 7, "=");
    e.t(" ");
    e.t("    DHWtype=\"" + fieldA(dhwType(g), 14) + "\" ");
    e.t("    Volume=\"" + fmtF(g.saVtank(2), 8, 1) + "\" in gallons ");
    e.t("    Input =\"" + fmtF(g.sInputRate(2), 10, 0) + "\" in Btu/hr");
    e.t("    Energy Factor=\"" + fmtF(g.sEF(2), 9, 2) + "\" 0.0 to 1.0");
    e.t("    Recovery Efficiency % =\"" + fmtF(recovery, 9, 0) + "\" ");
    e.t("      (not required) External Tank Insulation=\"" + fmtF(g.sExtInsul(2), 9, 0) + "\"");
    e.t("");
}

void xmlHvacOpening(XmlExport& e) {
    RunState& g = e.g;
    // A `COPHT` of 1 or less is taken as a furnace with AFUE; anything higher is a heat pump with
    // HSPF.
    const bool furnace = g.COPHT <= 1;
    const std::string heatingType = padded(furnace ? "\"GasFurnace\"" : "\"ElectricHeatPump\"", 20);
    const float cooling = coolingEfficiency(g);
    // EER is the cooling efficiency times 0.85. For example, a COP of 3 gives 10.236 × 0.85 ≈
    // 8.70.
    const float eer = g.COPAC * 3.412f * 0.85f;
    // Divides watts by 746 per horsepower.
    const float supplyFanHP = g.wCFMhvac * g.FACFM / 746;
    const float maxCoolingSize = g.AreaT * g.Sumary(sum::CoolingOutput, g.idnum1);
    // Air changes per hour times volume, divided by 60 minutes, gives CFM. For example, 6 ACH in
    // 12,000 cu ft gives 1,200 CFM.
    const float supplyCfm = g.AChMAX * g.Volume / 60;
    // The same status field fills `ConstructionStatus`, `DuctStatus` and `SLAStatus`.
    const std::string status = fieldA(e.StatusText.view(), 10);
    e.x("               <HVAC  HVACSystemType=\"SplitDX\"  Quantity=\"" + fmtF(1.0, 9, 2) +
        "\"  HeatingHVACType=" + fieldA(heatingType, 20) + "  HeatingEfficiency=\"" + fmtF(g.COPHT, 9, 3) +
        "\"  HeatingEfficiencyType=\"" + fieldA(furnace ? "AFUE" : "HSPF", 4) +
        "\"  CoolingHVACType=\"SplitAirConditioner\"  CoolingEfficiency=\"" + fmtF(cooling, 9, 3) +
        "\"  RefrigerantCharge=\"true\"  TestedAirFlow=\"true\"  DuctsInConditionedSpace=\"No\"  "
        "DuctSurfaceAreaReduction=\"false\"  ReducedInfiltration=\"false\"  HeatingDuctEfficiency=\"" +
        fmtF(g.DuctLeakPct, 9, 0) + "\"  Flow=\"1000\"  SupplyFanHP=\"" + fmtF(supplyFanHP, 9, 2) +
        "\"  FanHeatIncluded=\"true\"  DuctRValue=\"" + fmtF(g.DuctInsul, 9, 0) +
        "\"  QualityInsulation=\"true\"  EER=\"" + fmtF(eer, 10, 0) +
        " \"  VerifiedFanEnergy=\"true\"  MaximumCoolingSize=\"" + fmtF(maxCoolingSize, 8, 0) +
        "\"  MaximiumCoolingPower=\"" + fmtF(g.Sumary(sum::CoolingKWh, g.idnum1), 8, 0) +
        "\"  DesignCoolingCapacity=\"" + fmtF(g.HeatGain(27), 10, 0) + "\"  SensibleCoolingCapacity=\"" +
        fmtF(g.HeatGain(25), 10, 0) +
        "\" Thermostat=\"Setback\"  Hydronic=\"None\"  HighEER=\"true\"  CondenserType=\"AirCooled\"  "
        "CoolingProperlySized=\"false\"  ConstructionStatus=" +
        status + "  SupplyCFM=\"" + fmtF(supplyCfm, 9, 0) + "\"  ExhaustCFM=\"" + fmtF(g.FACFM, 10, 0) +
        "\"  VentilationWatts=\"" + fmtF(ventilationWatts(g), 10, 0) +
        "\"  CondenserISACType=\"B600LRL1CXX\"  DuctStatus=" + status + "  ExistSLA=\"" + fmtF(g.SLA, 9, 1) +
        "\"  NewSLA=\"" + fmtF(g.SLA, 9, 1) + "\"  SLAStatus=" + status + "  Name=\"HVAC System\"  CoolingAirflow=\"" +
        fmtF(350.0, 10, 0) + "\" >");

    e.t({"  32: HVAC: Heating Ventilating and Air Conditioning",
         " EnergyPro imports one split system. VARN's heating system code is"});
    // Reads the current scheme's design-record row through `e.row`, printed with no decimals.
    e.t("    = \"" + fmtF(e.row(row::HeatingCode), 9, 0) + "\" where");
    e.t({"       1 = No Heating System", "       2 to 5 = Furnace,", "       6 = Electrical Resistance heating,",
         "       7 to 9 = Heat Pump"});
    e.t({" CAUTION: check the heating type and size in EnergyPro; VARN's design",
         " heat loss of the whole building is:"});
    // `HeatLoss(27)` is negated for display.
    e.t("    BTUh Heat Loss = \"" + fmtF(-g.HeatLoss(27), 10, 0) + "\" ");
    e.t("   AFUE, HSPF, or COP depending on fuel =\"" + fmtF(g.COPHT, 9, 3) + "\"");
    e.t({" VARN's cooling system code is"});
    e.t("    = \"" + fmtF(e.row(row::CoolingCode), 9, 0) + "\" where ");
    e.t({"     1 = No Cooling System (will give an error here)", "     2 to 5 = Air Conditioner",
         "     6 = Evaporative Cooler ", "     7 to 9 = Heat Pump (see above)"});
    e.t({" CAUTION: EnergyPro sizes the cooling itself; VARN's design heat gain is:"});
    e.t("    BTUh Heat Gain = \"" + fmtF(g.HeatGain(27), 10, 0) + "\"");
    e.t(" VARN estimates the Sensible Cooling output is:");
    e.t("    BTUh Sensible Cooling =\"" + fmtF(g.HeatGain(25), 10, 0) + "\" ");
    e.t(" The Efficiency will be in EER or if greater than 11 it");
    e.t(" will be SEER:");
    // Shows the same value as the XML `CoolingEfficiency`.
    e.t("    EER or SEER = \"" + fmtF(cooling, 9, 3) + "\" ");
    e.t({" The ducts of VARN's system:"});
    e.t("    Duct R Value =\"" + fmtF(g.DuctInsul, 9, 2) + "\" ");
    e.t("    Heating and Cooling Duct Loss Efficiency % =\"" + fmtF(g.DuctLeakPct, 9, 2) + "\"");
    e.t({" The ducts are taken to run outside the conditioned space; change this in",
         " EnergyPro if they do not. The thermostat is a setback thermostat with:"});
    e.t("     Comfort Low Indoor Temperature (degrees F)=\"" + fmtF(g.COMLOW, 9, 2) + "\"");
    e.t("     Setback Temperature if People are present =\"" + fmtF(g.SETBKN, 9, 2) + "\"");
    e.t("     Setback Temperature if no People present  =\"" + fmtF(g.SETBKU, 9, 2) + "\"");
    e.t({" The continuous fresh air (ventilation) fan of VARN:"});
    // The fresh-air fan's CFM and watts match the `ExhaustCFM` and `VentilationWatts` attributes
    // of the XML line.
    e.t("     Supply =\"" + fmtF(g.FACFM, 9, 0) + "\" CFM (Cubic Feet per Minute)");
    e.t("     Power  =\"" + fmtF(ventilationWatts(g), 9, 0) + "\" Watts for continuous fresh air fan");
    e.t("");
}

void xmlDwelling(XmlExport& e) {
    RunState& g = e.g;
    // "\"true\"" is 6 characters, so it gets 2 leading blanks in its 8-column field.
    const std::string yes = fieldA("\"true\"", 8), no = fieldA("\"false\"", 8);
    // The 13-character quoted word gets 2 leading blanks in 15 columns.
    const std::string electricity = fieldA("\"Electricity\"", 15);
    e.x("                     <Dwelling FloorArea=\"" + fmtF(g.AreaT, 9, 2) + "\" NumberOfUnits=\"" + fmtF(1.0, 9, 2) +
        "\" NumberOfBedrooms=\"" + fmtI(bedroomsOf(g), 10) + "\" RefrigeratorIncluded=" + yes + " RefrigeratorkWh=\"" +
        fmtF(666.0, 9, 2) + "\" DishwasherIncluded=" + yes + " RangeIncluded=" + yes + " RangeFuel=" + electricity +
        " WasherIncluded=" + yes + " DryerIncluded=" + yes + " DryerFuel=" + electricity + " IAQFanIncluded=" + no +
        " IAQFanType=" + fieldA("\"Exhaust\"", 15) + " IAQFanAirflow=\"" + fmtF(g.FACFM, 9, 2) + "\" IAQFanWatts=\"" +
        fmtF(ventilationWatts(g), 9, 2) + "\" IAQFanHeatRecovery=\"" + fmtF(0.0, 9, 2) +
        "\" Name=" + fieldA("\"House\"", 24) + " />");
    e.t(" Dwelling Comment 3285  here");
}

void xmlDistribution(XmlExport& e) {
    RunState& g = e.g;
    // Padding to 8 before `fieldA` puts the 2 spare blanks after "\"true\"" instead of before it.
    e.x("                 <NewDistribution  HeatingDistribution=\"Ducted\"  CoolingDistribution=\"Ducted\"  "
        "TestedDuctLeakage=" +
        fieldA(padded("\"true\"", 8), 8) + "   DuctLeakageTarget=\"" + fmtF(6.0, 9, 2) +
        "\"  Measured=\"false\"  LessThan12=\"true\"  AtticInsulationType=\"Fiberglass\"  AtticInsulR=\"" +
        fmtF(g.Rval(10), 9, 2) + "\" />");
    e.t({"  71: DISTRIBUTION OF HVAC SYSTEM", " The sealing of the house and its ducts is given in VARN by the code"});
    e.t("    = \"" + fmtF(e.row(row::LeakageCode), 9, 0) + "\" (SLA is Specific Leakage Area)");
    // Lists the leakage codes so the reader can match the code printed above.
    codeList(e, kInfiltration, 6);
    e.t({" EnergyPro asks for the duct insulation, the duct losses and the attic", " insulation; VARN used:"});
    e.t("     Duct Insulation        = \"" + fmtF(g.DuctInsul, 9, 2) + "\" R-Value");
    e.t("     Percentage Duct Losses = \"" + fmtF(g.DuctLeakPct, 9, 2) + "\" %");
    // `Rval(10)` is the same value as the `AtticInsulR` attribute.
    e.t("     Attic Insulation       = \"" + fmtF(g.Rval(10), 9, 2) + "\" R-Value ");
    e.t("");
}

}  // namespace znk
