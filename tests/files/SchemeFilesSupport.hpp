#pragma once
// Byte-level access to the scheme input and results files for their tests.
// Offsets are payload offsets, counted after the 12-byte header of the
// binary form.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "support/KernelFixture.hpp"

namespace znk::test {

// The readers' tests start from a state as a later run has it when a scheme
// file is read: the design record comes from the strategy file, read before.
class SchemeReaderFixture : public KernelFixture {
protected:
    std::unique_ptr<RunState> reader(int idnum1 = 3) {
        auto s = freshState();
        s->Strategy = g->Strategy;
        s->idnum1 = idnum1;
        return s;
    }
};

constexpr std::size_t kHeader = 12;

inline float realAt(const std::string& file, std::size_t offset) {
    float v = 0;
    std::memcpy(&v, file.data() + kHeader + offset, 4);
    return v;
}

inline std::int32_t intAt(const std::string& file, std::size_t offset) {
    std::int32_t v = 0;
    std::memcpy(&v, file.data() + kHeader + offset, 4);
    return v;
}

inline std::string textAt(const std::string& file, std::size_t offset, std::size_t n) {
    return file.substr(kHeader + offset, n);
}

inline void putReal(std::string& file, std::size_t offset, float v) {
    std::memcpy(file.data() + kHeader + offset, &v, 4);
}

inline void putInt(std::string& file, std::size_t offset, std::int32_t v) {
    std::memcpy(file.data() + kHeader + offset, &v, 4);
}

// Header word 2 of a binary file: bytes 5, 0, file type, revision.
inline void putRevision(std::string& file, int revision) { file[7] = char(revision); }

inline std::size_t lineCount(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        if (text[k] == '\r' && text[k + 1] == '\n') ++n;
    }
    return n;
}

// Records of an unformatted file (4-byte length, bytes, length again); -1
// when the file is not a whole sequence of records.
inline long recordCount(const std::string& file) {
    long n = 0;
    std::size_t pos = 0;
    while (pos < file.size()) {
        if (pos + 4 > file.size()) return -1;
        std::uint32_t len = 0, tail = 0;
        std::memcpy(&len, file.data() + pos, 4);
        if (pos + 8 + len > file.size()) return -1;
        std::memcpy(&tail, file.data() + pos + 4 + len, 4);
        if (tail != len) return -1;
        pos += 8 + len;
        ++n;
    }
    return n;
}

}  // namespace znk::test

#include "state/RunState.hpp"

namespace znk::test {

// Scheme 3 with a distinctive value in every block of its input file. The
// values the reader derives rather than takes (the typical days, the volume
// above grade, the photovoltaic peaks, the flags of the running kernel, the
// values the reader leaves to the rate data) are set as the reader leaves
// them, so that writing, reading and writing again must repeat every byte.
inline void sampleSchemeInput(RunState& g) {
    g.idnum1 = 3;
    g.Strategy(1, 3) = 13;   // time-of-use tariff 3
    g.Strategy(6, 3) = 2;    // an existing building: the year built stays
    g.Strategy(26, 3) = 1;   // a single scheme
    g.Strategy(33, 3) = 12;  // floor code keeping both raised floor and slab

    g.ProjectText = "SAMPLE PROJECT";
    g.TypeText = "SMALL OFFICE";
    g.SiteName = "FRESNO CZ13";
    g.locate = 7;
    g.fieldcode = 3;
    g.ComfortSpare = 1.25f;
    g.ewdim = 55.5f;
    g.nsdim = 40.25f;
    g.SFACES = 15;
    g.floors = 1;
    g.GndRefl = 0.25f;
    g.AreaT = 2220;
    g.Volume = 22200;
    for (int k = 1; k <= 12; ++k) {
        g.Area(k) = 100.0f + float(k);
        g.Uval(k) = 0.01f * float(k);
        g.HsubO(k) = 4.5f;
    }
    g.AirChg = 0.75f;
    g.EquipOff = 19;
    g.desmin = 31;
    g.Tmax(12) = 59.5f;
    g.tmin(1) = 38.5f;
    g.slat = 36.75f;
    g.SiteSpare = 0.5f;
    g.MOMIT(3) = -1;
    g.SiteSpares(13) = 13.5f;
    g.facing(2) = 90;
    g.QTY(2) = 4;
    g.items(2) = 2;
    g.itemsii(2) = 0;  // stored as 9999
    g.width(25) = 3.5f;
    g.Ipoint(25) = 7;
    for (int k : {26, 29, 51, 59, 71, 72, 81, 90}) g.nflag(k) = false;
    for (int k : {35, 46}) g.nflag(k) = false;
    for (int k : {1, 50, 52, 75, 88}) g.nflag(k) = true;
    g.nflag(69) = false;
    g.TMYDAY = 5;
    g.TMYMON = 3;
    for (int d = 1; d <= 12; ++d) {
        g.tday(d) = 4 + d;
        g.tmon(d) = 3;
    }
    g.nflag(38) = false;
    g.LEVEL = 4;
    g.SunAlt(1) = 5.5f;
    g.SunInc(24, 5) = 0.75f;
    g.SATEMS(24, 5) = 101.5f;
    g.SATEMS(1, 2) = 61.5f;
    g.SolAirAvg(5) = 66.5f;
    g.Sched(3, 24) = 0.125f;
    g.Sched(1, 2) = 0.375f;
    g.LastDay = 28;
    g.LastMon = 2;
    g.RateRec(1) = 0.95f;
    g.RateRec(10) = 6;
    g.nhvacs = 2;
    g.LATENT = 25;
    g.COPAC = 3;
    g.COPHT = 0.8f;
    g.PBTUHL = 150;
    g.ShdAngle(25) = 45;
    g.ShdPct(25) = 50;
    g.Pollute(7, 16) = 7.25f;
    g.Pollute(1, 2) = 1.5f;
    g.PollNote1 = "NOTE ONE";
    g.PollNote2 = "NOTE TWO";
    g.slon = -119.75f;
    g.fcavg(5) = 33;
    g.LENGTHSLZ = 12.5f;
    g.NSKYLT = 2;
    g.massloc(1) = "Slab";
    g.massmat(1, 1) = "CONC";
    g.massmat(2, 1) = "RETE";
    g.lnth(4) = 8.5f;
    g.nelmnt(4) = 3;

    g.wCFMhvac = 0.5f;
    g.wCFMvent = 0.25f;
    g.DuctLeakPct = 5;
    g.ntype = 7;
    g.SLA = 3.5f;
    g.AirChgW = 0.35f;
    g.AirChgS = 0.45f;

    g.ShdCtrl(3) = 1;
    g.ClimateFileName = "FRESNO.EPW";

    g.Area(20) = 20.5f;
    g.Uval(27) = 0.27f;
    g.HeatLoss(1) = 1111;
    g.HeatGain(27) = 2727;

    g.WHtype = 2;
    g.TotalDayBTU = 40000;
    g.Appliance(10, 5) = 10.5f;
    g.rSlope = 0.5f;
    g.VolumeAG = -99;
    g.TMzoneI = -8;
    g.nROWe = 3;
    g.nROWf = 14;
    g.TnoHeat = 72;

    g.sPANEL(2) = 4;
    g.sWIDTH(1) = 3.25f;
    g.sSysOpt2(4) = 2.5f;
    g.Remitt = 0.85f;
    g.sKind(3) = 5;
    g.sIndex = 2;
    g.TimeStart = 100;
    g.TimeEnd = 200;
    g.sNTank(3) = 2;
    g.ssOpt3(4) = 4.5f;
    g.sWHmodel(4) = "MODEL FOUR";
    g.DatFlag1 = -1;
    g.DatFlag2 = 0;
    g.ssThermEff(4) = 91;
    g.SunlitHM(25, 24, 12) = 0.5f;
    g.SunlitHM(1, 1, 2) = 0.25f;
    g.wCFMceiling = 0.15f;
    g.SunLitCHM(4, 24, 12) = 0.125f;
    g.SunLitCHM(1, 1, 2) = 0.75f;
    g.PVsysPeak = 0;
    g.PVavgPeak = 0;
    g.EvapEff = 0.7f;
    g.nMulti = 3;
    g.Loaded = 5;
    g.TouHrW1 = 21;
    g.TouMeter = 0.5f;
    g.TouExtra3 = 3.5f;
    g.Era = 3;
    g.Wtype = 2;
    g.Dtype = 9;
    g.nrGlazing(6, 3, 9) = 0.69f;
    g.nrGlazing(1, 1, 2) = 0.12f;
    g.EhoodSPhr = 0.01f;
    g.Elevator = 2;
    g.Appliance(10, 6) = 16.5f;
    g.Stype = 6;
}

}  // namespace znk::test

namespace znk::test {

// Scheme 3's results with a distinctive value in every block of its file; the
// values the reader adjusts or drops are left as the reader leaves them.
inline void sampleResults(RunState& g) {
    g.idnum1 = 3;
    g.Strategy(3, 3) = 1;  // a fuel chosen: the stored fuel type stands
    g.Heat(1, 1, 1) = 1.5f;
    g.Heat(17, 24, 12) = 17.5f;
    g.Heat(3, 2, 1) = 3.25f;
    g.oatemp(24, 12) = 55;
    g.STORED(1, 1) = 2.5f;
    g.CostEl(24, 12) = 0.75f;
    g.SortHeat(2, 17) = 3.5f;
    g.HeatMin(1) = -4.5f;
    g.TotMax = 99;
    g.BarZero = 0.5f;
    g.zipcode = 93721;
    g.ceczone = 13;
    g.GasYear = 2014;
    g.GrateZone = 2;
    g.GasFactor = 1.25f;
    g.GwinMon2 = 3;
    g.GDaysW = 151;
    g.GCostSaB = 4.5f;
    g.EYear = 2015;
    g.EwinMon2 = 4;
    g.EBaseW = 8.5f;
    g.eDaysS = 150;
    g.ECostSaB = 12.5f;
    g.ErateT3 = 0.3f;
    g.EcostST5 = 5.5f;
    g.gs_numschemes = 3;
    g.gs_page = 2;
    g.gs_style(1) = 4;
    g.gs_pagesch(9, 15) = 9;
    g.gs_pageattr(1, 1) = 11;
    g.gs_pageattr(17, 15) = 17;
    g.gs_values(1, 2) = 1.25f;
    g.gs_values(9, 17) = 9.25f;
    g.FuelType = 2;
    g.EAddW5 = 0.05f;
    g.WHener(1, 1) = 1.25f;
    g.EQfuel(24, 12) = 2.25f;
    g.IAtemp(1, 1) = 71.5f;
    g.TotalCO2(24, 12) = 3.5f;
    g.IAvel(1, 1) = 0.4f;
    g.WindVel(24, 12) = 8.5f;
    g.TouSpare1 = 1;
    g.TouKwhS4 = 44;
    g.TempKWHR(1, 1) = 6.5f;
    g.TempKWHR(24, 12) = 6.75f;
    g.TempFUEL(1, 1) = 7.5f;
    g.TempFUEL(24, 12) = 7.75f;
}

}  // namespace znk::test
