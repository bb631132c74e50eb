// The residential half of the expert generator: the code-minimum house of
// scheme 1, and scheme 2 as an efficient house or as the existing house was built.
#include <algorithm>
#include <cmath>

#include "expert/BLDGSZ.hpp"
#include "expert/ExpertBranches.hpp"
#include "expert/GLZSHD.hpp"
#include "expert/GLZVAL.hpp"
#include "io/DBG_FUNC.hpp"
#include "revision/CodeTables.hpp"
#include "revision/UVALR.hpp"
#include "state/Names.hpp"

namespace znk::expert {
namespace {

// The residential comfort band is 68-75; the night setback is 58, the unoccupied setback 53 and
// the setup 85.
void comfort(RunState& g) {
    g.COMHI = 75;
    g.COMLOW = 68;
    g.SETBKN = g.COMLOW - 10;
    g.SETBKU = g.COMLOW - 15;
    g.SETUPU = g.COMHI + 10;
    g.ecmotd = 60;
}

// Reads rows 1-11 of the type's table and writes the ceiling height back into the scheme. The
// occupant count is 0 when a type has no area per person. For the peak, lights of 1 and equipment
// of 0.5 per sq ft with 500 sq ft per person give 3.412 + 1.706 + 0.46 = 5.578.
void internalLoads(RunState& g, Scheme& S, int t) {
    const auto D = [&](int row) { return g.Dvalue(row, t); };
    g.AirChg = D(1);
    g.PAREA = D(2);
    g.PeopleOn = D(3);
    g.PeopleOff = D(4);
    g.LIGHTS = D(5);
    g.LightsOn = D(6);
    g.LightsOff = D(7);
    g.EQPT = D(8);
    g.EquipOn = D(9);
    g.EquipOff = D(10);
    g.FLtoCE = D(11);
    S(row::FloorToCeiling) = g.FLtoCE;
    g.FLtoFL = 1.125f * g.FLtoCE;
    g.people = g.PAREA > 0.0f ? g.AreaT / g.PAREA : 0.0f;
    g.PBTUH = 230;
    g.PBTUHL = 170;
    g.LATENT = 30;
    g.TOLOAD = g.PBTUH * g.people;
    g.TLLOAD = g.LIGHTS * g.AreaT * 3.412f;
    g.TELOAD = g.EQPT * g.AreaT * 3.412f;
    g.PEAK = 3.412f * D(5) + 3.412f * D(8);
    if (g.PAREA > 0.0f) g.PEAK = g.PEAK + g.PBTUH / g.PAREA;
}

void systems(RunState& g, Scheme& S, int z, float yearBuilt) {
    const auto C = [&](int row) { return g.CECresA(row, z); };
    g.COPAC = C(22) / 3.412f;
    g.EvapEff = 0;
    g.wCFMhvac = C(32);
    g.wCFMiaq = 0.4f;
    g.wCFMvent = 0;

    S(row::LeakageCode) = 6;
    g.nflag(flag::FixedAirChanges) = false;
    g.ACH50 = 5;
    g.SLA = g.ACH50 * 0.5f;
    // In California from 2013 on, residential types 3 and up are tested at 7 and the rest at 5.
    // SLA keeps the 2.5 worked out from the earlier 5.
    if (g.nflag(flag::InsideCalifornia) && yearBuilt >= 2013.0f)
        g.ACH50 = S(row::ResidentialType) >= 3.0f ? 7.0f : 5.0f;

    g.DuctInsul = C(14);
    g.DuctLeakPct = 6;

    S(row::AirVelocityCode) = 1;
    S(row::NaturalVentilation) = 1;
    S(row::VentilationCode) = 1;
    g.wCFMvent = 0;
    g.AChMAX = 0;
    // Outdoor air is 0.01 cfm per sq ft plus 7.5 per person, so 2000 sq ft with 4 people gives 50
    // cfm.
    g.FACFM = 0.01f * g.AreaT + 7.5f * g.people;
    if (C(13) > 0.0f) {  // the code asks for a whole-house fan here
        S(row::VentilationCode) = 5;
        S(row::NaturalVentilation) = 1;
        S(row::AirVelocityCode) = 2;
        // A ceiling height of 8 gives 9 ft floor to floor, and so 10 air changes.
        g.AChMAX = 90.0f / g.FLtoFL;
        g.wCFMvent = 0.14f;
    }

    codeFurnaceAndWaterHeater(g, S, C(19));
}

// Codes 2 and 3 become 2 when the code's row-25 value is at least 0.6, and otherwise stay as they
// are. Every other code becomes 6, or 4 when row 27 is at least 0.1.
void coolRoof(RunState& g, Scheme& S, int z) {
    float& roof = S(row::RoofCode);
    if (roof == 2.0f || roof == 3.0f) {
        if (g.CECresA(25, z) >= 0.6f) roof = 2;
    } else {
        roof = 6;
        if (g.CECresA(27, z) >= 0.1f) roof = 4;
    }
}

// The large whole-house fan of code 6 at the air changes the code stands
// for, so that the stored design moves the air this one is simulated with.
void wholeHouseFan(RunState& g, Scheme& S) {
    S(row::VentilationCode) = 6;
    g.AChMAX = rev::wholeHouseFanAirChanges(g);
    g.wCFMvent = rev::kWholeHouseFanPower;
}

// Used only for scheme 2 built in 2013 or later, as the call in EXPERT_VARN shows.
void efficientVentilation(RunState& g, Scheme& S) {
    wholeHouseFan(g, S);
    S(row::AirVelocityCode) = 3;
    S(row::NaturalVentilation) = 1;
    S(row::LeakageCode) = 8;
    g.SLA = 1.5f;
    g.nflag(flag::FixedAirChanges) = false;
}

void raisedFloor(RunState& g) {
    g.Area(11) = g.RAx;
    g.percnt(11) = 100;
    g.Area(12) = 0;
    g.percnt(12) = 0;
}

void slabFloor(RunState& g) {
    g.Area(11) = 0;
    g.percnt(11) = 0;
    // The slab item's area is the perimeter, so a 40 by 30 plan gives 140.
    g.Area(12) = 2.0f * (g.nsdim + g.ewdim);
    g.percnt(12) = 100;
}

// Sets counts before the plan is sized. The loop multiplies them by the floors again, so two
// floors end with counts 4, 8 and 8. massGeometry replaces counts 1 to 3 once BLDGSZ has run.
void provisionalMass(RunState& g, Scheme& S) {
    g.nelmnt(1) = g.floors;
    g.nelmnt(2) = 2.0f * g.floors;
    g.nelmnt(3) = 2.0f * g.floors;
    setMassElements(g, kResidentialProvisional);
    raisedFloor(g);
    setWallResponse(g, 3, 0.7f);
    g.wdth(2) = g.FLtoCE;
    g.wdth(3) = g.FLtoCE;
    for (int k = 1; k <= 4; ++k) g.nelmnt(k) = g.nelmnt(k) * g.floors;
    if (S(row::ResidentialType) <= 1.0f) S(row::PartyWalls) = 0;  // a detached house has no party walls
}

void massGeometry(RunState& g) {
    g.nelmnt(1) = g.floors;
    layPlates(g);
    // The zone is half the floor area, at most 200 sq ft, so 1600 sq ft gives a side of about 14.1
    // ft. The side is never less than 1, even with no area.
    const float zone = std::min(200.0f, 0.5f * g.AreaT);
    const float side = std::max(std::sqrt(std::max(zone, 0.0f)), 1.0f);
    g.nelmnt(2) = interiorWalls(g, side, 0.499f + 0.499f);
    g.nelmnt(1) = g.floors;
    g.nelmnt(3) = g.floors;
    g.nelmnt(4) = 0;
}

// Mass-climate tests over the twelve months; the flags only turn on.
void climateTests(RunState& g) {
    // These are reset here, before the tests; chooseCase skips the tests above 56 degrees
    // latitude.
    g.nflag(flag::FreezingClimate) = false;
    g.nflag(flag::HighMass) = false;
    g.nflag(flag::MediumMass) = false;
    for (int m = 1; m <= 12; ++m) {
        const float hi = g.Tmax(m), lo = g.tmin(m), range = hi - lo;
        // With comfort set to 75, this needs a month reaching 90 with a swing over 35 and a low
        // under 70.
        if (hi >= 90.0f && range > 35.0f && lo < g.COMHI - 5) g.nflag(flag::HighMass) = true;
        if ((hi >= g.COMHI && range >= 10.0f && lo < g.COMHI - 3) ||
            (hi >= (g.COMHI + g.COMLOW) * 0.5f && range >= 15.0f && lo < g.COMHI - 3) ||
            (range > 15.0f && hi < 50.0f) || (lo <= 32.0f && range > 25.0f))
            g.nflag(flag::MediumMass) = true;
        // Any one month with a low of 27 or below marks the climate as freezing.
        if (lo <= 27.0f) g.nflag(flag::FreezingClimate) = true;
    }
}

// High mass wins over medium mass, and with neither flag the choice is 510.
const ResidentialCase& chooseCase(RunState& g) {
    if (g.idnum1 == 1) return kCase500;
    if (g.slat > 56.0f) return kCase510;
    climateTests(g);
    if (g.nflag(flag::HighMass)) return kCase520;
    if (g.nflag(flag::MediumMass)) return kCase540;
    return kCase510;
}

void applyCase(RunState& g, Scheme& S, const ResidentialCase& c) {
    DBG_INT(g, "EXPERT construction case", c.label);
    // Cases marked onlyFloorPlate replace only element 1 and keep the other mass elements already
    // set.
    if (c.onlyFloorPlate) {
        setMassElement(g, 1, c.mass[0]);
    } else {
        setMassElements(g, c.mass);
    }
    if (c.slab) {
        slabFloor(g);
        g.nelmnt(1) = 1;
    } else {
        raisedFloor(g);
    }
    if (c.label == 520) {
        if (g.ntype == 16) g.nelmnt(1) = g.floors;
        g.nelmnt(2) = 4.0f * g.floors;
        g.nelmnt(3) = g.floors;
        setWallResponse(g, 8, 0.6f);
        wholeHouseFan(g, S);
    }
    if (c.label == 540) {
        wholeHouseFan(g, S);
        // Case 540 keeps the fan's air changes but never fewer than 5.
        g.AChMAX = std::max(g.AChMAX, 5.0f);
    }
    S(row::Spare17) = 2;
    S(row::HeatingCode) = 3;
    S(row::CoolingCode) = 3;
    S(row::InsulationCode) = 5;
    S(row::WallCode) = c.wall31;
    S(row::FloorCode) = c.floor33;
    S(row::UnderFloorCode) = c.under49;
    if (c.slab && g.nflag(flag::FreezingClimate)) {  // a freezing climate keeps the floor off the ground
        g.nelmnt(1) = 1;
        raisedFloor(g);
        S(row::FloorCode) = c.frozenFloor33;
        S(row::UnderFloorCode) = 2;
    }
    // This runs after the freezing override, so it also replaces that override's floor codes.
    if (c.label == 520 && S(row::ResidentialType) >= 3.0f &&
        (S(row::PartyWalls) == 2.0f || S(row::PartyWalls) == 3.0f)) {
        S(row::FloorCode) = 5;
        S(row::UnderFloorCode) = 6;
    }
}

void roofSlope(RunState& g, Scheme& S) {
    g.rSlope = 0;
    // Roof codes of magnitude 3 or less stay flat. Steeper roofs get 40 degrees, or the latitude
    // less 5 inside 45 degrees (34 gives 29), or 10 inside 15 degrees, since that test comes last.
    if (std::fabs(S(row::RoofCode)) > 3.0f) {
        g.rSlope = 40;
        if (g.slat > -45.0f && g.slat < 45.0f) g.rSlope = std::fabs(g.slat) - 5;
        if (g.slat > -15.0f && g.slat < 15.0f) g.rSlope = 10;
    }
}

// Scheme 2 of an existing house, as houses of its year were built.
void vintage(RunState& g, Scheme& S, int z, float Y) {
    DBG_FLOAT(g, "EXPERT existing house built", Y);
    S(row::InsulationCode) = 4;

    g.Uval(10) = Y < 1978.0f ? 0.079f : 0.049f;
    g.absorb(10) = 0.9f;
    g.Tmlag(10) = 2;
    g.Decr(10) = 0.94f;

    float& roof = g.Strategy(row::RoofCode, 2);
    roof = g.Strategy(row::RoofCode, 1);
    // Scheme 1's roof code is carried into scheme 2 through this mapping; codes not listed are
    // copied unchanged.
    if (roof == 2.0f) roof = 3;
    else if (roof == 4.0f) roof = 6;
    else if (roof == 5.0f) roof = 7;
    else if (roof == 10.0f) roof = 11;

    // From 2006 on the code's roof values apply, and a slope above 9.5 degrees uses rows 27 and 28
    // instead of 25 and 26. Older roofs get an absorptance of 0.9 and an emittance of 0.75.
    const bool codeRoof = Y >= 2006.0f;
    const bool steep = g.rSlope > 9.5f;
    g.absorb(10) = codeRoof ? 1 - g.CECresA(steep ? 27 : 25, z) : 0.9f;
    g.Remitt = codeRoof ? g.CECresA(steep ? 28 : 26, z) : 0.75f;

    if (Y < 2004.0f) {
        S(row::RadiantBarrierCode) = 5;
        g.nflag(flag::RadiantBarrier) = false;
    }

    // The wall U-value is 0.356 before 1978, 0.11 from 1978 to 1991 and 0.102 from 1992 on.
    float wallU = 0.356f;
    if (Y >= 1978.0f) wallU = 0.11f;
    if (Y >= 1992.0f) wallU = 0.102f;
    for (int item = 6; item <= 9; ++item) {
        g.Uval(item) = wallU;
        g.absorb(item) = 0.5f;
        g.Tmlag(item) = 3;
        g.Decr(item) = 0.88f;
    }
    g.Strategy(row::WallCode, 2) = Y >= 1978.0f ? 2.0f : 1.0f;  // siding, else stucco, on wood studs

    g.Uval(11) = Y >= 1992.0f ? 0.046f : 0.099f;
    g.Strategy(row::FloorCode, 2) = 3;
    g.Strategy(row::UnderFloorCode, 2) = 2;
    g.Uval(12) = 0.73f;
    g.Area(12) = 0;
    g.percnt(12) = 0;

    g.DuctInsul = vintageDuctR(Y, g.CECresA(14, z));
    S(row::LeakageCode) = 2;
    g.SLA = 4.9f;
    g.ACH50 = 2 * g.SLA;
    g.DuctLeakPct = vintageDuctLeak(Y);

    S(row::VentilationCode) = 1;
    S(row::AirVelocityCode) = 1;
    S(row::NaturalVentilation) = 1;

    // The furnace is 0.78 with code 3; before 1978 it is 0.75 with code -2.
    g.COPHT = 0.78f;
    g.Strategy(row::HeatingCode, 2) = 3;
    if (Y < 1978.0f) {
        g.COPHT = 0.75f;
        g.Strategy(row::HeatingCode, 2) = -2;
    }
    g.COPAC = vintageSeer(Y) / 3.412f;
    g.Strategy(row::CoolingCode, 2) = -2;

    g.WHef = vintageWaterHeaterEf(Y);
    g.sEF(2) = g.WHef;
    lockExisting(g);
}

}  // namespace

// Scheme 2 takes scheme 1's project kind and year, and a year under 100 in the current scheme
// becomes 2013. The value returned is always 2013 for scheme 1; for scheme 2 it is scheme 1's
// year, so 1985 returns 1985.
float residentialYear(RunState& g) {
    const int s = g.idnum1;
    g.Strategy(row::ProjectKind, 2) = g.Strategy(row::ProjectKind, 1);
    if (g.Strategy(row::YearBuilt, s) < 100.0f) g.Strategy(row::YearBuilt, s) = 2013;
    g.Strategy(row::YearBuilt, 2) = g.Strategy(row::YearBuilt, 1);
    float yearBuilt = g.Strategy(row::YearBuilt, s);
    if (s == 1) yearBuilt = 2013;
    return yearBuilt;
}

void EXPERT_VARN(RunState& g, float yearBuilt) {
    DBG_IN(g, "EXPERT residential");
    Scheme S{g, g.idnum1};
    // The tables have 20 building types and 16 zones; decoding keeps both
    // inside, and a value outside is refused rather than read past the table.
    if (outsideTables(g)) {
        DBG_OUT(g, "EXPERT residential");
        return;
    }
    const int t = g.ntype, z = g.ceczone;

    comfort(g);
    if (S.s == 2) g.nflag(flag::CodeMinimumDesign) = false;  // scheme 2 is never the code-minimum design
    g.SFACES = 0;
    internalLoads(g, S, t);
    systems(g, S, z, yearBuilt);
    g.LIGHTS = g.Dvalue(5, t);
    coolRoof(g, S, z);
    g.nMulti = 1;
    g.Stype = 5;
    if (S.s == 2 && yearBuilt >= 2013.0f) efficientVentilation(g, S);

    // A floor area given in the scheme replaces AreaT, and the occupant count is worked out again
    // from it.
    if (S(row::FloorArea) > 0.0f) g.AreaT = S(row::FloorArea);
    g.people = g.PAREA > 0.0f ? g.AreaT / g.PAREA : 0.0f;
    g.FLtoFL = 1.125f * g.FLtoCE;

    // Provisional mass counts come first, then the plan is sized and glazed, and only then does
    // massGeometry count the partitions on that plan.
    provisionalMass(g, S);
    BLDGSZ(g);
    GLZVAL(g);
    GLZSHD(g);
    massGeometry(g);

    // An existing scheme 2 that is not energy efficient skips the construction case and the roof
    // slope.
    const bool existing = S.s == 2 && !g.nflag(flag::EnergyEfficientDesign);
    if (!existing) {
        applyCase(g, S, chooseCase(g));
        roofSlope(g, S);
    }
    DBG_FLOAT(g, "EXPERT rSlope", g.rSlope);

    // The envelope comes from UVALR for scheme 1 and for new projects; an existing scheme 2 takes
    // its year's values from vintage.
    if (S(row::ProjectKind) <= 1.0f || S.s != 2) {
        UVALR(g);
    } else {
        vintage(g, S, z, yearBuilt);
    }
    DBG_OUT(g, "EXPERT residential");
}

}  // namespace znk::expert
