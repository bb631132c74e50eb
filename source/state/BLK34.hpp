#pragma once
#include "state/Types.hpp"

namespace znk {

using HourMonth = Real<D<24>, D<12>>;

// Hour-by-month profiles of the run.
struct BLK34 {
    HourMonth IAvel, EffTemp, WindVel;
    HourMonth PV, SHW, TotalCO2, SiteKWHR, IAtemp;
    HourMonth WHener, EQkwhr, EQfuel;
    HourMonth oatemp, STORED, AirVol, HVACLD, KWHRFA, CostFuel, CostEl, SpareProfile;
};

// Kitchen hoods and elevators, site spares, the current day's radiation and
// weather date stamps, appliances.
struct BLK38 {
    float EhoodSPhr = 0, EhoodLPhr = 0, ElevPhr = 0, EhoodSD = 0, EhoodLD = 0, ElevD = 0;
    float EhoodS = 0, EhoodL = 0, Elevator = 0;
    float SiteSpare = 0;
    Real<D<13>> SiteSpares;
    Int<D<24>> BEAM, HORIZ, BEAMkj, HORIZkj;
    Int<D<12>> tmon, tday;
    Int<D<24>> thour;
    Real<D<10>, D<6>> Appliance;
};

// Roof and attic R-values; the design record and its last saved copy.
struct BLK39 {
    float RcavityC = 0, RframingC = 0, RshelRoof = 0, AtticR = 0, RinsCeil = 0;
    Real<D<310>, D<9>> Strategy;
    Real<D<310>, D<9>> StrategyBfr;
};

// The front end's bar-chart pages and attributes.
struct BLK44 {
    Texts<56, D<15>> gs_pagename = zeroNames();
    Int<D<9>, D<15>> gs_pagesch;
    Int<D<17>, D<15>> gs_pageattr;
    std::int32_t gs_page = 0;
    std::int32_t gs_numschemes = 0, gs_numattrs = 0, gs_opt1 = 0, gs_opt2 = 0;
    Real<D<9>, D<17>> gs_values;
    Int<D<9>> gs_style;
    std::int32_t gs_opt3 = 0;
    Int<D<9>> gs_schemes;
    Short<D<30>> gs_attrs;

    static Texts<56, D<15>> zeroNames() {
        Texts<56, D<15>> t;
        t.fill(FixedText<56>::zeros());
        return t;
    }
};

// The year's hourly weather for the photovoltaic and solar-water models.
struct BLK51 {
    ZeroedTable<Dbl<D<8760>>> tAmb;
    ZeroedTable<Dbl<D<17520>>> drctNormal;
    ZeroedTable<Dbl<D<8760>>> totHoriz, wndSpd;
};

// Photovoltaic output.
struct BLK52 {
    ZeroedTable<Real<D<8760>>> pvOut;
    Real<D<13>> PVkwhMo, EkwhMo, EcostMo;
    float PVsysPeak = 0, PVavgPeak = 0;
    float AETOT = 0;  // the year's electricity, kWh
};

// Electricity and fuel by hour.
struct BLK53 {
    Real<D<24>, D<12>> TempKWHR;
    Real<D<24>, D<17>> TempFUEL;
};

// The help index of the front end.
struct HelpTable {
    std::int16_t nHelp = 0;
    Short<D<400>> HelpKey, HelpLine;
};

// Small zeroed blocks without a declaration file of their own.
struct RunPosition {
    std::int32_t skpday = 0, daycount = 0;
    float cycle = 0;
    std::int32_t iwhen = 0, iwhenLo = 0, iwhenHi = 0;
    std::int32_t DatFlag1 = 0, DatFlag2 = 0;  // four-byte flags of the scheme input file
};

}  // namespace znk
