// The values of the scheme input and results files that the range table
// leaves without a range: each is worked out afresh before the model takes
// it, carried for the front end, or a code compared with its table's codes,
// so no number in it can make the year impossible. Set to the largest
// numbers a file can hold, of either sign, in a scheme with a photovoltaic
// system and solar water heating, every one of them gives a year a building
// can have (or the error end), never a value written as Infinity (a write
// failure) nor a crash. The sunlit fractions beside them, which the model
// does take, are refused by their ranges, naming them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "files/InputBounds.hpp"
#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/ZoneWeatherFixture.hpp"

namespace znk {
namespace {

using Files = std::map<std::string, std::string>;

struct Value {
    const char* name;
    void (*set)(RunState&, bool most);  // every entry to the most (or least) the file can hold
};

template <class A>
void fill(A& a, bool most) {
    using T = std::remove_reference_t<decltype(*a.begin())>;
    for (auto& e : a) e = most ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
}
template <class T>
void one(T& v, bool most) {
    v = most ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
}

// clang-format off
#define ZNK_ONE(v) Value{#v, [](RunState& s, bool most) { one(s.v, most); }}
#define ZNK_ALL(v) Value{#v, [](RunState& s, bool most) { fill(s.v, most); }}
const Value kValues[] = {
    // The scheme input file. Worked out afresh by every run before the model
    // takes them: floors and ceiling height (from the design or the geometry),
    // the loads of people and lights, the month's climate, the latitude and
    // longitude, the sun's positions, the sol-air means, the design heat loss
    // and gain, the daylight figures, the roof's emittance, the volume above
    // grade, the thermostat's economiser temperature.
    ZNK_ONE(FLtoCE), ZNK_ONE(floors), ZNK_ONE(TOLOAD), ZNK_ONE(TLLOAD), ZNK_ONE(TELOAD), ZNK_ALL(Tmax),
    ZNK_ALL(tmin), ZNK_ONE(slat), ZNK_ONE(slon), ZNK_ONE(HDD), ZNK_ONE(Altitude), ZNK_ALL(SunAlt), ZNK_ALL(SunAzm),
    ZNK_ALL(SunInc), ZNK_ALL(SolAirAvg), ZNK_ALL(HeatLoss), ZNK_ALL(HeatGain), ZNK_ONE(TRANSDL), ZNK_ONE(BLINDANG),
    ZNK_ALL(fcavg), ZNK_ONE(SKYFLOOR), ZNK_ONE(Remitt), ZNK_ONE(VolumeAG), ZNK_ONE(ecmotd), ZNK_ONE(TMzoneF),
    ZNK_ALL(Pollute), ZNK_ALL(RateRec), ZNK_ONE(PVsysPeak), ZNK_ONE(PVavgPeak),
    // Compared with 0 or 1 only: the count of systems, a shade's control.
    ZNK_ONE(nhvacs), ZNK_ALL(ShdCtrl),
    // Carried for the front end: spares and the options of its system forms.
    ZNK_ONE(ComfortSpare), ZNK_ONE(SiteSpare), ZNK_ALL(SiteSpares), ZNK_ALL(sSysOpt1), ZNK_ALL(sSysOpt2),
    ZNK_ALL(sTankOpt1), ZNK_ALL(sTankOpt2), ZNK_ALL(sWHopt1), ZNK_ALL(sWHopt2), ZNK_ALL(sWHopt3), ZNK_ALL(sWHopt4),
    ZNK_ALL(sWHopt5), ZNK_ALL(ssOpt2), ZNK_ALL(ssOpt3), ZNK_ONE(TouExtra1), ZNK_ONE(TouExtra2), ZNK_ONE(TouExtra3),
    // Codes and whole numbers: one outside its table names no kind, month or
    // hour the model has, and the model takes none.
    ZNK_ONE(WHtype), ZNK_ALL(sNTank), ZNK_ALL(SAfuelType), ZNK_ALL(sHeaterType), ZNK_ALL(ssOpt1),
    ZNK_ALL(sKind), ZNK_ONE(sIndex), ZNK_ONE(TimeStart), ZNK_ONE(TimeEnd), ZNK_ONE(LEVEL),
    ZNK_ALL(MOMIT), ZNK_ONE(NSKYLT), ZNK_ALL(items), ZNK_ALL(Ipoint), ZNK_ALL(itemsii), ZNK_ONE(Loaded),
    ZNK_ONE(TouWinMon1), ZNK_ONE(TouWinMon2), ZNK_ONE(TouHrS1), ZNK_ONE(TouHrS2), ZNK_ONE(TouHrS3),
    ZNK_ONE(TouHrS4), ZNK_ONE(TouHrW1), ZNK_ONE(TouHrW2), ZNK_ONE(TouHrW3), ZNK_ONE(TouHrW4), ZNK_ONE(Era),
    ZNK_ONE(nMulti), ZNK_ONE(LastDay), ZNK_ONE(LastMon),
    ZNK_ONE(ntype), ZNK_ONE(nROWe), ZNK_ONE(nROWf),
    // The scheme results file: the run's own results and the bill's working
    // figures, each worked out afresh; codes of the fuel and of the rate
    // zones, which the tariffs are looked up by; spares.
    ZNK_ONE(FuelType), ZNK_ONE(GasFactor), ZNK_ONE(EBase2W), ZNK_ONE(EBase2S), ZNK_ONE(EMinDay), ZNK_ONE(EtarF10),
    ZNK_ONE(ErateWT3), ZNK_ONE(EAddS5), ZNK_ONE(EAddW5), ZNK_ONE(FuelBTU), ZNK_ONE(EGtotal), ZNK_ONE(EChargW),
    ZNK_ONE(EChargS), ZNK_ONE(GChargW), ZNK_ONE(GChargS), ZNK_ONE(TouCostTot), ZNK_ONE(GDaysW), ZNK_ONE(GDaysS),
    ZNK_ONE(eDaysW), ZNK_ONE(eDaysS), ZNK_ONE(EYear), ZNK_ONE(GasYear), ZNK_ONE(ErateZone), ZNK_ONE(GrateZone),
    ZNK_ONE(ZipAux), ZNK_ALL(oatemp), ZNK_ALL(STORED), ZNK_ALL(KWHRFA), ZNK_ALL(WHener), ZNK_ALL(PV), ZNK_ALL(SHW),
    ZNK_ALL(TempKWHR), ZNK_ALL(TempFUEL), ZNK_ALL(Heat), ZNK_ALL(CostFuel), ZNK_ALL(CostEl), ZNK_ALL(EQkwhr),
    ZNK_ALL(EQfuel), ZNK_ALL(HVACLD), ZNK_ALL(AirVol), ZNK_ALL(IAtemp), ZNK_ALL(SiteKWHR), ZNK_ALL(TotalCO2),
    ZNK_ALL(SortHeat), ZNK_ALL(BarHeat), ZNK_ALL(HeatMax), ZNK_ALL(HeatMin), ZNK_ONE(TotMax), ZNK_ONE(TotMin),
    // Taken by the model, and so bounded or coded: refused, naming them. The
    // glazing types take their tables' codes (refused naming their lines),
    // the first rows of the module and inverter tables are stepped from to
    // the row read.
    ZNK_ALL(SunlitHM), ZNK_ALL(SunLitCHM), ZNK_ALL(SATEMS), ZNK_ONE(Wtype), ZNK_ONE(Dtype), ZNK_ONE(Stype),
    ZNK_ALL(sPANEL), ZNK_ALL(sCONTROL),
};
#undef ZNK_ONE
#undef ZNK_ALL
// clang-format on

bool bounded(const std::string& name) {
    for (const InputBound& b : inputBounds())
        if (b.name && name == b.name) return true;
    return false;
}

// What the refusal of a coded line says it holds.
const char* codedLine(const std::string& name) {
    if (name == "WHtype") return "the water heater type (line 1613";
    if (name == "MOMIT") return "the month mark of January (line 178";
    if (name == "Era") return "the window era (line 10343";
    if (name == "Wtype") return "the window type (line 10344";
    if (name == "Dtype") return "the door type (line 10345";
    if (name == "Stype") return "the skylight type (line 10531";
    if (name == "SAfuelType") return "the solar water heating's auxiliary heater fuel (line 1770";
    return nullptr;
}

class UnboundedSchemeValue : public test::ZoneWeatherFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(UnboundedSchemeValue, GivesAYearABuildingCanHaveOrIsRefusedWhereBounded) {
    const Value& v = kValues[GetParam()];
    for (bool most : {true, false}) {
        SCOPED_TRACE(std::string(v.name) + (most ? " at the most" : " at the least") + " a file holds");
        const Files before = newProject(false, 3, [&](RunState& s) {
            s.Strategy(row::WindowQuantity, 3) = 2;
            s.Strategy(row::Photovoltaics, 3) = -4;
            s.sQty(1) = -4;
            s.Strategy(row::SolarWater, 3) = 1;
            v.set(s, most);
        });
        restore(before);
        os.console.clear();
        const int status = runKernel(os, args({"-rb", "-wb"}));
        std::string console;
        for (const auto& line : os.console) console += line + "\n";
        // Lines holding a kind take only the kinds of their table: the ends
        // of a whole number are refused as no kind, naming the line.
        if (const char* kind = codedLine(v.name)) {
            EXPECT_EQ(status, kExitDamaged) << console;
            EXPECT_NE(console.find(kind), std::string::npos) << console;
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
            continue;
        }
        if (bounded(v.name)) {
            EXPECT_EQ(status, kExitDamaged) << console;
            // An entry of a list "SunlitHM(1,1,1)" or "sPANEL(1)".
            const std::string named = "the scheme variable " + std::string(v.name);
            EXPECT_TRUE(console.find(named + "(") != std::string::npos ||
                        console.find(named + " (") != std::string::npos)
                << console;
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
            continue;
        }
        // The electric rate zone takes the zones that select a tariff, none
        // near the ends of a whole number.
        if (std::string(v.name) == "ErateZone") {
            EXPECT_EQ(status, kExitDamaged) << console;
            EXPECT_NE(console.find("the electric rate zone (ErateZone), is "), std::string::npos) << console;
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
            continue;
        }
        ASSERT_TRUE(status == kExitNormal || status == kExitErrorEnd) << status << "\n" << console;
        if (status != kExitNormal) continue;
        auto s = freshState();
        AADISK(*s, -1);
        const auto row = [&](int r) { return s->Sumary(r, 3); };
        for (int r = sum::First; r <= sum::Last; ++r) EXPECT_TRUE(std::isfinite(row(r))) << "summary row " << r;
        for (int r : {sum::HeatingHours, sum::CoolingHours, sum::ElectricityKWh, sum::GrossFuel, sum::WaterHeaterFuel,
                      sum::FuelCost, sum::ElectricCost, sum::EnergyCost, sum::PVOutput})
            EXPECT_GE(row(r), 0.0f) << "summary row " << r;
        EXPECT_EQ(row(sum::DaysAnalysed), 12.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(SchemeFiles, UnboundedSchemeValue, ::testing::Range(std::size_t{0}, std::size(kValues)),
                         [](const auto& p) { return std::string(kValues[p.param].name); });

}  // namespace
}  // namespace znk
