#pragma once
// Names for the positions of the run flags nflag(k), the design-record rows
// Strategy(r, scheme) and the results-table rows Sumary(r, column), and the
// questions about the run that many routines ask.
//
// The numbers are what the project files store and the front end reads: a
// name only says what a position holds, it never moves it. Positions the
// kernel gives no meaning but reads as the bound of a block carry a name for
// that role.
#include "state/BLK0.hpp"
#include "state/BLK7.hpp"

namespace znk {

// Run flags, nflag(k).
namespace flag {
// Flags 1-50 travel with the summary file, 51-90 with the scheme input file.
inline constexpr int SummaryFileFirst = 1;
inline constexpr int SummaryFileLast = 50;
inline constexpr int SchemeInputFirst = 51;
inline constexpr int SchemeInputLast = 90;

inline constexpr int SlopedRoof = 4;  // false: flat roof
inline constexpr int ZipCodeGiven = 6;
inline constexpr int ForFrontEnd = 7;  // chart data wanted
inline constexpr int CodeMinimumDesign = 8;
inline constexpr int EnergyEfficientDesign = 9;  // false: the existing (vintage) design
inline constexpr int ZoneCheck = 10;             // scratch switch of the simulation driver
// Switches of the simulation driver, set as a block before its months.
inline constexpr int DriverSwitchesFirst = 13;
inline constexpr int ModelRanOk = 15;  // false after a fatal error in the hourly balance
inline constexpr int DriverSwitch16 = 16;
inline constexpr int ClearMonthTables = 17;  // with NewZipCode: which hour-by-month tables start empty
inline constexpr int NewZipCode = 18;        // a valid new zip code: the site data are recomputed
inline constexpr int GlazingRevised = 20;
inline constexpr int WindowsRevised = 21;
inline constexpr int ExpertRunAsked = 22;
inline constexpr int DriverSwitch23 = 23;
inline constexpr int SmallBuildingEdition = 24;  // false: the residential edition
inline constexpr int DriverSwitch25 = 25;
inline constexpr int ElectricRatesChanged = 26;  // the basic electric rates (false restores them)
inline constexpr int LibraryWork = 27;
inline constexpr int DriverSwitch28 = 28;
inline constexpr int FuelRatesChanged = 29;  // the basic fuel rates (false restores them)
inline constexpr int ThermalMassChanged = 31;
inline constexpr int Subtraction = 33;  // the command subtracts schemes
inline constexpr int Combination = 34;  // the current scheme combines schemes
inline constexpr int PlotMeasuredOnly = 35;
inline constexpr int MeasuredWeather = 36;  // experimental (measured) weather data
inline constexpr int ZoneWeatherFile = 37;  // false: an EPW file
inline constexpr int FullYear = 38;         // false: twelve typical days
inline constexpr int WindowSwitch = 39;
inline constexpr int DesignLoadSwitch = 40;
inline constexpr int HasPhotovoltaics = 41;
inline constexpr int HasSolarWater = 42;
inline constexpr int CaliforniaZone = 44;   // a valid climate zone for the compliance export
inline constexpr int FixedAirChanges = 45;  // no calculated infiltration
inline constexpr int Bestest = 46;
inline constexpr int ZoneFloorMismatch = 47;
inline constexpr int ZoneWindowMismatch = 48;
inline constexpr int SummarySwitch = 49;
inline constexpr int PollutionRevised = 50;
// Flags 51-70 live for one run: the run driver clears them at its start.
inline constexpr int RunFlagsFirst = 51;
inline constexpr int KernelRanOk = 51;          // false: kernel errors
inline constexpr int MemberModeMismatch = 53;   // combination reading
inline constexpr int ModelsRanOk = 54;          // photovoltaic and solar water models
inline constexpr int MemberPlotsMeasured = 55;  // combination reading
inline constexpr int MemberPlotsComputed = 56;  // combination reading
inline constexpr int InsideCalifornia = 58;
inline constexpr int SchemeInputSwitch59 = 59;
inline constexpr int WinterAirChangeValid = 60;
inline constexpr int LibrarySwitch62 = 62;
inline constexpr int DriverSwitch63 = 63;
inline constexpr int RecalculateCombinations = 64;
inline constexpr int NoElectricRate = 65;
inline constexpr int NoGasRate = 66;
inline constexpr int NoGasInZip = 67;
inline constexpr int FuelIncompatible = 68;
inline constexpr int EarlierFrontEnd = 69;
inline constexpr int ResultsFileEnd = 70;
inline constexpr int RunFlagsLast = 70;
inline constexpr int SchemeInputSwitch71 = 71;
inline constexpr int SchemeInputSwitch72 = 72;
inline constexpr int FreezingClimate = 74;
inline constexpr int HighMass = 75;
inline constexpr int MediumMass = 76;
inline constexpr int SunlitFractionsSent = 77;
inline constexpr int BuildingBarChart = 79;
inline constexpr int ClimateRanOk = 80;  // false: climate data or calculation error
inline constexpr int LocationChanged = 81;
inline constexpr int AdvancedElectricRates = 82;  // false: the built-in rates
inline constexpr int AdvancedFuelRates = 83;      // false: the built-in rates
inline constexpr int TropicalLatitude = 84;       // below 23.4 degrees
inline constexpr int RadiantBarrier = 85;         // exists or is required
inline constexpr int DefaultZipUsed = 89;         // the climate zone was invalid
inline constexpr int Tracing = 90;
}  // namespace flag

// Design-record rows, Strategy(r, scheme).
namespace row {
inline constexpr int First = 1;
inline constexpr int Last = 310;

inline constexpr int ElectricRate = 1;
inline constexpr int Command = 2;  // the user's command, itemy
inline constexpr int FuelRate = 3;
inline constexpr int Location = 4;     // zip code, climate zone, or negative for an EPW file
inline constexpr int ProjectKind = 6;  // 1 new, 2 remodel, 3 addition
inline constexpr int ResidentialType = 7;
inline constexpr int FloorArea = 8;
inline constexpr int PartyWalls = 9;
inline constexpr int SharedFloorOrRoof = 10;
inline constexpr int YearBuilt = 11;
inline constexpr int EastWestDim = 12;
inline constexpr int NorthSouthDim = 13;
inline constexpr int Floors = 14;
inline constexpr int FloorToCeiling = 15;
inline constexpr int Azimuth = 16;
inline constexpr int Spare17 = 17;
inline constexpr int HeatingCode = 18;
inline constexpr int CoolingCode = 20;
inline constexpr int WaterHeater = 22;
inline constexpr int LeakageCode = 24;
inline constexpr int VentilationCode = 25;
inline constexpr int CombinationMarker = 26;  // above 1: a combination of schemes
inline constexpr int AirVelocityCode = 28;
inline constexpr int NaturalVentilation = 29;
inline constexpr int InsulationCode = 30;
inline constexpr int WallCode = 31;
inline constexpr int RoofCode = 32;
inline constexpr int FloorCode = 33;
inline constexpr int Garages = 34;
inline constexpr int RadiantBarrierCode = 35;
inline constexpr int ShadesCode = 36;
inline constexpr int CodeWallU = 37;
inline constexpr int CodeCeilingR = 38;
inline constexpr int HeavyMassWall = 40;
inline constexpr int SolarWater = 41;
inline constexpr int NetFuelCost = 44;
inline constexpr int NetElectricCost = 45;
inline constexpr int NetTotalCost = 46;
inline constexpr int CodeWindowU = 47;
inline constexpr int CodeWindowSHGC = 48;
inline constexpr int UnderFloorCode = 49;
inline constexpr int Photovoltaics = 50;
// The 25 window lines, ten rows each: line k's rows are line 1's, below,
// plus 10(k-1).
inline constexpr int WindowCode = 60;
inline constexpr int WindowFacing = 61;
inline constexpr int WindowQuantity = 62;
inline constexpr int WindowWidth = 63;
inline constexpr int WindowHeight = 64;
inline constexpr int WindowSill = 65;
inline constexpr int OverhangDepth = 66;
inline constexpr int OverhangOffset = 67;
// Line 1's code row is also the glazing marker of the whole scheme.
inline constexpr int GlazingMarker = 60;
}  // namespace row

// Results-table rows, Sumary(r, column).
namespace sum {
inline constexpr int First = 1;
inline constexpr int Last = 80;

inline constexpr int FloorArea = 1;
inline constexpr int WindowArea = 2;  // windows and doors
inline constexpr int SouthWindowArea = 3;
inline constexpr int RoofArea = 4;  // roof and skylights
inline constexpr int WallArea = 5;  // walls with their windows and doors
inline constexpr int RoofU = 6;
inline constexpr int WallU = 7;
inline constexpr int DesignHeatLoss = 8;
inline constexpr int HeatLossPerArea = 9;
inline constexpr int Conductance = 10;
inline constexpr int WindowPercent = 11;
inline constexpr int SouthWindowPercent = 12;
inline constexpr int OtherWindowPercent = 13;
inline constexpr int PeakLoss = 14;
inline constexpr int PeakGain = 15;
inline constexpr int BalancePointNoSun = 16;
inline constexpr int BalancePoint = 17;
inline constexpr int HeatingOutput = 18;
inline constexpr int CoolingOutput = 19;
inline constexpr int HvacOutput = 20;
inline constexpr int HeatingFuel = 21;
inline constexpr int LightsKWh = 22;
inline constexpr int PlugLoadsKWh = 23;
inline constexpr int CoolingKWh = 24;
inline constexpr int ElectricityKWh = 25;
inline constexpr int PeakHeating = 26;
inline constexpr int PeakHeatingMonth = 27;
inline constexpr int PeakHeatingHour = 28;
inline constexpr int PeakCooling = 29;
inline constexpr int PeakCoolingMonth = 30;
inline constexpr int PeakCoolingHour = 31;
inline constexpr int PeakElectric = 32;
inline constexpr int PeakElectricMonth = 33;
inline constexpr int PeakElectricHour = 34;
inline constexpr int FuelCost = 35;
inline constexpr int ElectricCost = 36;
inline constexpr int EnergyCost = 37;
inline constexpr int SiteEnergyIntensity = 38;
inline constexpr int SourceEnergyIntensity = 39;
inline constexpr int AirChanges = 40;
inline constexpr int EmissionElectric = 41;
inline constexpr int EmissionFuel = 42;
inline constexpr int Emission43 = 43;
inline constexpr int Emission44 = 44;
inline constexpr int Mercury = 45;
inline constexpr int CO2NetElectric = 46;  // net of photovoltaics
inline constexpr int CO2NetSite = 47;
inline constexpr int DaysAnalysed = 48;  // 12 or 365
inline constexpr int GasWinterDays = 49;
inline constexpr int GasSummerDays = 50;
inline constexpr int PVSavings = 55;
inline constexpr int ElectricityPurchased = 56;
inline constexpr int NetElectricCost = 57;
inline constexpr int NetTotalCost = 58;
inline constexpr int SiteGrossKWh = 59;
inline constexpr int SiteNetKWh = 60;
inline constexpr int CO2Source = 61;
inline constexpr int CO2FromPV = 62;
inline constexpr int ApplianceFuel = 63;
inline constexpr int SolarWaterFuel = 64;
inline constexpr int WaterHeaterFuel = 65;
inline constexpr int GrossFuel = 66;
inline constexpr int HeatingHours = 67;
inline constexpr int CoolingHours = 68;
inline constexpr int UncomfortableHours = 69;
inline constexpr int PVOutput = 70;
inline constexpr int ElectricHeatingKWh = 71;
inline constexpr int FansKWh = 72;
inline constexpr int NetFuel = 73;
inline constexpr int SolarWaterKWh = 74;
inline constexpr int WaterHeaterKWh = 75;
inline constexpr int SolarWaterFuelSavings = 76;
inline constexpr int SolarWaterElectricSavings = 77;
inline constexpr int HersNetKWh = 78;
inline constexpr int NetFuelCost = 79;
inline constexpr int ExcessSolarWater = 80;
}  // namespace sum

// Kinds of the small-building edition's schedule library, Schedules(hour, kind, type).
namespace schedule {
inline constexpr int Occupancy = 1;
inline constexpr int Lighting = 2;
inline constexpr int PlugLoads = 3;
inline constexpr int Elevators = 6;
inline constexpr int Refrigeration = 7;
inline constexpr int HeatingSetPoint = 9;   // F
inline constexpr int CoolingSetPoint = 10;  // F
inline constexpr int Kinds = 16;
// Thermostat marks of a building that is never heated or never cooled.
inline constexpr float NeverHeated = -99;
inline constexpr float NeverCooled = 199;
}  // namespace schedule

// The questions many routines ask. They take the blocks that hold the
// answer, so a RunState passes as it is.
inline bool isSmallBuilding(const BLK10& g) { return bool(g.nflag(flag::SmallBuildingEdition)); }
inline bool isFullYear(const BLK10& g) { return bool(g.nflag(flag::FullYear)); }
inline bool isMeasuredWeather(const BLK10& g) { return bool(g.nflag(flag::MeasuredWeather)); }

// Scheme numbers 1-9 have a column of their own in the design record and the
// results table; larger numbers are combination codes.
inline bool isSingleScheme(const BLK0& g) { return g.idnum1 >= 1 && g.idnum1 <= 9; }
inline int currentSchemeColumn(const BLK0& g) { return isSingleScheme(g) ? g.idnum1 : 0; }

// A location (design row 4, or the one a run settles on) whose whole part is
// negative, -1 or below, is the site of the project's EPW weather file. One
// between -1 and 1 names no place at all, whatever its sign: the run keeps
// the zone and the tariffs the scheme held.
inline bool isWeatherFileSite(float location) { return location <= -1.0f; }

}  // namespace znk
