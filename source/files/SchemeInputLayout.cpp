/*
 * Moves each field of the scheme input file, in file order, through an IoStream that both writes
 * and reads. The same calls serve both directions, so a value's position depends only on the order
 * of calls. schemeInputBlock sends each block number to its own sequence of calls. Values stored
 * in another form go through SchemeInputImage: schemeInputImageOf fills it before writing, and
 * unread() fills it with marks before reading, so wasRead can tell which entries the file
 * supplied. Further helpers build file names, line numbers for the formatted form and the rule for
 * which blocks a file carries.
 */
#include "files/SchemeInputLayout.hpp"

#include <array>
#include <bit>
#include <cstdint>

#include "core/Fortran.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

using fortran::INT;

// A value the file carries but the reader does not take: spares, markers,
// and values of the writer's that the reader leaves to other sources.
void unkeptReal(IoStream& s, float v) { s.real(v); }
void unkeptInt(IoStream& s, std::int32_t v) { s.int4(v); }
void unkeptReals(IoStream& s, int count, float v) {
    for (int k = 0; k < count; ++k) unkeptReal(s, v);
}
// Each marker is the one-character text "x". On reading, the character goes into a temporary and
// is dropped.
void markers(IoStream& s, int count) {
    for (int k = 0; k < count; ++k) {
        FixedText<1> x("x");
        s.text(x);
    }
}

// Written as the four spares that come after the pollutant table in block 0.
constexpr float kUnsetSpare = -9999.99f;

// Index 9 (entry 10) is "scheme0", after "scheme9", and the three default sets follow.
constexpr std::array<std::string_view, 13> kBaseNames{"scheme1", "scheme2", "scheme3", "scheme4", "scheme5",
                                                      "scheme6", "scheme7", "scheme8", "scheme9", "scheme0",
                                                      "schem01", "schem02", "schem03"};

// Every call here fixes a position in the file. Inserting, removing or reordering a call moves
// every later field and breaks existing files.
void block0(IoStream& s, RunState& g, SchemeInputImage& x) {
    schemeInputHead(s, g, x.fieldcode, true);
    schemeInputLinesAndFlags(s, g);
    for (int d = 1; d <= 12; ++d) {
        s.int4(g.tmon(d));
        s.int4(g.tday(d));
    }
    s.int4(g.LEVEL);
    unkeptReals(s, 4, 0);
    for (int h = 1; h <= 24; ++h) {
        realList(s, {&g.SunAlt(h), &g.SunAzm(h)});
        for (int f = 1; f <= 5; ++f) s.real(g.SunInc(h, f));
    }
    for (int h = 1; h <= 24; ++h) {
        for (int f = 1; f <= 5; ++f) s.real(g.SATEMS(h, f));
    }
    for (int f = 1; f <= 5; ++f) s.real(g.SolAirAvg(f));
    for (int k = 1; k <= 3; ++k) {
        for (int h = 1; h <= 24; ++h) s.real(x.Sched(k, h));
    }
    s.int4(g.TMYDAY);
    s.int4(g.TMYMON);
    s.int4(g.LastDay);
    s.int4(g.LastMon);
    s.real(g.RateRec(1));
    // Five zero reals sit between RateRec(1) and RateRec(7). The state's RateRec(2) to (6) are
    // neither written nor read here.
    unkeptReals(s, 5, 0);
    realList(s, {&g.RateRec(7), &g.RateRec(8), &g.RateRec(9), &g.RateRec(10)});
    realList(s, {&g.nhvacs, &g.FACFM, &g.AChMAX, &g.ecmotd, &g.SETBKU, &g.SETBKN, &g.SETUPU, &g.LATENT});
    s.real(x.coolEff);
    s.real(x.heatEff);
    s.real(g.PBTUHL);
    for (int j = 1; j <= 25; ++j) realList(s, {&g.ShdAngle(j), &g.ShdPct(j)});
    for (int k = 1; k <= 7; ++k) {
        for (int c = 1; c <= 16; ++c) s.real(g.Pollute(k, c));
    }
    unkeptReals(s, 4, kUnsetSpare);
    textPieces(s, g.PollNote1);
    textPieces(s, g.PollNote2);
    realList(s, {&g.slon, &g.Altitude, &g.percentdl, &g.dillum, &g.WALLREFL, &g.WIDTHDL, &g.LENGTHDL, &g.TRANSDL,
                 &g.BLINDANG, &g.fcavg(5), &g.SKYFLOOR, &g.INTZONE, &g.INTZONEX, &g.WIDTHSLZ, &g.LENGTHSLZ});
    s.int4(g.NSKYLT);
    for (int e = 1; e <= 4; ++e) textPieces(s, g.massloc(e));
    for (int e = 1; e <= 4; ++e) {
        s.text(g.massmat(1, e));
        s.text(g.massmat(2, e));
    }
    for (int e = 1; e <= 4; ++e) {
        realList(s, {&g.lnth(e), &g.wdth(e), &g.thck(e), &g.dnst(e), &g.spht(e), &g.cndt(e)});
    }
    for (int e = 1; e <= 4; ++e) s.real(g.nelmnt(e));
}

void block1(IoStream& s, RunState& g, SchemeInputImage& x) {
    realList(s, {&g.wCFMhvac, &g.wCFMvent, &g.DuctLeakPct, &x.ntype, &g.SLA, &g.AirChgW, &g.AirChgS});
}

void block2(IoStream& s, RunState& g) {
    // Flags of the appended range only; flags of the SummaryFile range travel in block 0.
    for (int k = flag::SchemeInputFirst; k <= flag::SchemeInputLast; ++k) s.flag(g.nflag(k));
    s.reals(g.ShdCtrl);
    // The user's own electric tariff and the fuel prices: the front end keeps
    // them here, the kernel takes them from its rate data.
    for (float v : {g.EMmeterMo, g.EMrateW1, g.EMrateW2, g.EMrateW3, g.EMbaseW, g.EMbase2W, g.EMrateS1, g.EMrateS2,
                    g.EMrateS3, g.EMbaseS, g.EMbase2S}) {
        unkeptReal(s, v);
    }
    unkeptInt(s, g.EMwinMon1);
    unkeptInt(s, g.EMwinMon2);
    unkeptReal(s, g.EMadder);
    unkeptInt(s, g.EMyear);
    s.text(g.ClimateFileName);
    for (float v : {g.FuelType, g.PropPrice, g.OilPrice}) unkeptReal(s, v);
}

// Envelope items 13-27 continue the items 1-12 of block 0. All 15 Area values come first, then all
// 15 percnt values, then all 15 Uval values.
void block3(IoStream& s, RunState& g) {
    for (auto* a : {&g.Area, &g.percnt, &g.Uval}) {
        for (int k = 13; k <= 27; ++k) s.real((*a)(k));
    }
    s.reals(g.HeatLoss);
    s.reals(g.HeatGain);
}

void block4(IoStream& s, RunState& g, SchemeInputImage& x) {
    s.int4(g.WHtype);
    realList(s, {&g.WHef, &g.WHfactor, &g.RAgas, &g.RAelect, &g.DAgas, &g.DAelect, &g.EAelect, &g.RAgasD, &g.RAelectD,
                 &g.DAgasD, &g.DAelectD, &g.EAelectD, &g.RGheatPhr, &g.REheatPhr, &g.DGheatPhr, &g.DEheatPhr,
                 &g.EEheatPhr, &g.TotalDayBTU});
    // Only appliance columns 1-5 are here; column 6 comes later, in block 19.
    for (int i = 1; i <= 10; ++i) {
        for (int k = 1; k <= 5; ++k) s.real(g.Appliance(i, k));
    }
    realList(s,
             {&g.rSlope, &g.wCFMiaq, &g.DuctInsul, &g.HRVpct, &g.VolumeAG, &g.TMzoneF, &x.nROWe, &x.nROWf, &g.TnoHeat});
    unkeptReal(s, 0);
}

void block5(IoStream& s, RunState& g) {
    s.ints(g.sPANEL);
    s.ints(g.sCONTROL);
    for (auto* a : {&g.sWIDTH, &g.sHEIGHT, &g.sQty, &g.sStrings, &g.sTILT, &g.sFacing, &g.sSysOpt1, &g.sSysOpt2}) {
        s.reals(*a);
    }
}

void block8(IoStream& s, RunState& g) {
    s.int4(g.sIndex);
    s.int4(g.TimeStart);
    s.int4(g.TimeEnd);
    for (auto* a : {&g.sNTank, &g.SAfuelType, &g.sHeaterType, &g.ssOpt1}) s.ints(*a);
    for (auto* a :
         {&g.sTenv,     &g.sVTank,  &g.sTset,   &g.sTmax,      &g.sGPD,      &g.sTankOpt1, &g.sTankOpt2, &g.sAreaC,
          &g.sWHopt1,   &g.sEF,     &g.saVtank, &g.sInputRate, &g.sThermEff, &g.sWHopt2,   &g.sWHopt3,   &g.sWHopt4,
          &g.sExtInsul, &g.sWHopt5, &g.ssAreaC, &g.sFrTA,      &g.sFrUL,     &g.ssOpt2,    &g.ssOpt3}) {
        s.reals(*a);
    }
    for (auto* a :
         {&g.sCLref, &g.sCLmaker, &g.sCLbrand, &g.sCLmodel, &g.sWHref, &g.sWHbrand, &g.sWHmaker, &g.sWHmodel}) {
        s.texts(*a);
    }
    markers(s, 6);
}

// Sixteen zero spares come before the four arrays.
void block10(IoStream& s, RunState& g) {
    unkeptReals(s, 16, 0);
    for (auto* a : {&g.ssVTank, &g.ssEF, &g.ssInputRate, &g.ssThermEff}) s.reals(*a);
}

// Sunlit fractions are stored line by line with the month running fastest,
// the opposite of the arrays' own order.
template <class A>
void byLineHourMonth(IoStream& s, A& a, int lines) {
    // Block 11 moves 25 × 24 × 12 = 7200 reals and block 13 moves 4 × 24 × 12 = 1152.
    for (int j = 1; j <= lines; ++j) {
        for (int h = 1; h <= 24; ++h) {
            for (int m = 1; m <= 12; ++m) s.real(a(j, h, m));
        }
    }
}

// Tariff name first, then the 11 whole numbers and the 10 prices in the order set by the header's
// lists, then four markers.
void block17(IoStream& s, RunState& g, SchemeInputImage& x) {
    s.text(x.tariff);
    for (std::int32_t* v : timeOfUseWholes(g)) s.int4(*v);
    for (float* v : timeOfUsePrices(g)) s.real(*v);
    markers(s, 4);
}

void block18(IoStream& s, RunState& g) {
    s.int4(g.Era);
    s.int4(g.Wtype);
    s.int4(g.Dtype);
    for (int e = 1; e <= 6; ++e) {
        for (int k = 1; k <= 3; ++k) {
            // 6 × 3 × 9 = 162 reals, with the last index running fastest.
            for (int t = 1; t <= 9; ++t) s.real(g.nrGlazing(e, k, t));
        }
    }
    markers(s, 4);
}

void block19(IoStream& s, RunState& g) {
    realList(s, {&g.EhoodSPhr, &g.EhoodLPhr, &g.ElevPhr, &g.EhoodSD, &g.EhoodLD, &g.ElevD, &g.EhoodS, &g.EhoodL,
                 &g.Elevator});
    for (int i = 1; i <= 10; ++i) s.real(g.Appliance(i, 6));
    s.int4(g.Stype);
}

}  // namespace

std::string_view schemeBaseName(int entry) {
    // Any entry outside 1..13 gives an empty view, which makes any name built from it start with
    // nothing.
    if (entry < 1 || entry > int(kBaseNames.size())) return {};
    return kBaseNames[std::size_t(entry - 1)];
}

int schemeInputWholeLine(std::string_view name) {
    struct At {
        std::string_view name;
        int line;
    };
    // A linear search over six entries; a name that is not in the table, or differs in case, gives
    // 0.
    static constexpr At kLines[] = {
        {"sPANEL", 1692}, {"sCONTROL", 1696}, {"Era", 10343}, {"Wtype", 10344}, {"Dtype", 10345}, {"Stype", 10531}};
    for (const At& at : kLines)
        if (at.name == name) return at.line;
    return 0;
}

int schemeInputFlagLine(int k) {
    // Flags 1-50 lie in the original body, flags 51-90 in its second
    // appended block.
    if (k >= flag::SummaryFileFirst && k <= flag::SummaryFileLast) return 702 + k;
    if (k >= flag::SchemeInputFirst && k <= flag::SchemeInputLast) return 1379 + k;
    return 0;
}

std::string schemeInputFlagAt(const RunState& g, int scheme, int k) {
    // Always names the formatted file (suffix "f.dat"): scheme 3, for instance, gives "... of
    // scheme3f.dat".
    return "line " + std::to_string(schemeInputFlagLine(k)) + " of " + std::string(schemeBaseName(scheme)) +
           std::string(schemeInputSuffix(2)) + (g.readmode == 2 ? "" : " in the formatted form");
}

std::string_view schemeInputSuffix(int form, bool backup) {
    // Any form number other than 1 or 2 falls to the binary names.
    if (backup) return form == 2 ? "f.bfr" : form == 1 ? "" : "b.bfr";
    return form == 1 ? ".dat" : form == 2 ? "f.dat" : "b.dat";
}

bool schemeInputAdmits(int block, int revision, std::int32_t dataVersion) {
    if (block == 0) return true;
    // Example: a file of revision 12 and data version 5800 admits blocks 0-12. The same revision
    // with data version 5600 admits block 0 only.
    return block <= schemeinput::kLastBlock && revision >= block && dataVersion >= schemeinput::kDataVersion;
}

// Marks no read leaves behind: a NaN of its own, an integer the writer never
// stores, and a flag byte other than 0 and all ones.
constexpr std::uint32_t kUnreadReal = 0x7FC5A5A5u;
constexpr std::int32_t kUnreadInt = INT32_MIN + 0x5A5A;
constexpr std::uint8_t kUnreadFlag = 0x02;

SchemeInputImage SchemeInputImage::unread() {
    SchemeInputImage x;
    // A NaN never compares equal, even to itself, so the real mark is checked by comparing its
    // bits in wasRead and never with ==.
    const float r = std::bit_cast<float>(kUnreadReal);
    for (float* v : {&x.fieldcode, &x.coolEff, &x.heatEff, &x.ntype, &x.nROWe, &x.nROWf}) *v = r;
    x.Sched.fill(r);
    x.itemsii.fill(kUnreadInt);
    x.DatFlag1 = Logical1::fromByte(kUnreadFlag);
    x.DatFlag2 = Logical1::fromByte(kUnreadFlag);
    return x;
}

bool SchemeInputImage::wasRead(float v) { return std::bit_cast<std::uint32_t>(v) != kUnreadReal; }
bool SchemeInputImage::wasRead(std::int32_t v) { return v != kUnreadInt; }
bool SchemeInputImage::wasRead(Logical1 v) { return v.raw != kUnreadFlag; }

void schemeInputImageOf(const RunState& g, SchemeInputImage& x) {
    x.fieldcode = float(g.fieldcode);
    x.Sched = g.Sched;
    // Example: COPAC 3.0 is stored as 10.236.
    x.coolEff = g.COPAC * 3.412f;
    // The division applies only under the EarlierFrontEnd flag and when COPHT is at least 1.
    // Example: 6.824 is stored as 2.0. Otherwise COPHT is stored unchanged.
    x.heatEff = (g.nflag(flag::EarlierFrontEnd) && g.COPHT >= 1.0f) ? g.COPHT / 3.412f : g.COPHT;
    x.ntype = float(g.ntype);
    x.nROWe = float(g.nROWe);
    x.nROWf = float(g.nROWf);
    for (int j = 1; j <= 25; ++j) {
        // Only a line that has an item, a quantity above zero and no second code gets 9999; every
        // other line keeps its own value, including 0.
        bool noSecondCode = g.items(j) != 0 && g.itemsii(j) == 0 && g.QTY(j) > 0;
        x.itemsii(j) = noSecondCode ? 9999 : g.itemsii(j);
    }
    // The tariff in use is named by the electric rate code of the design
    // record; codes 11-17 are the same tariffs as 1-7.
    int k = 1;
    // When the run is not a single scheme, the first tariff is used. Example: rate code 13 selects
    // tariff 3. A code of 0, 10, or 18 and above falls back to 1.
    if (isSingleScheme(g)) {
        k = INT(g.Strategy(row::ElectricRate, g.idnum1));
        if (k >= 11 && k <= 17) k -= 10;
        if (k <= 0 || k > 9) k = 1;
    }
    x.tariff = g.TOUnames(k);
    x.DatFlag1 = g.DatFlag1 != 0;
    x.DatFlag2 = g.DatFlag2 != 0;
}

void schemeInputBlock(IoStream& s, int block, RunState& g, SchemeInputImage& x) {
    // A block number outside 0-19 moves nothing. Each call handles one block; the caller decides
    // which blocks a file carries and moves them in order.
    switch (block) {
    case 0: block0(s, g, x); break;
    case 1: block1(s, g, x); break;
    case 2: block2(s, g); break;
    case 3: block3(s, g); break;
    case 4: block4(s, g, x); break;
    case 5: block5(s, g); break;
    case 6:
        s.ints(x.itemsii);
        s.real(g.Remitt);
        break;
    case 7: s.ints(g.sKind); break;
    case 8: block8(s, g); break;
    case 9:
        s.flag(x.DatFlag1);
        s.flag(x.DatFlag2);
        markers(s, 6);
        break;
    case 10: block10(s, g); break;
    case 11: byLineHourMonth(s, g.SunlitHM, 25); break;
    case 12: realList(s, {&g.wCFMceiling, &g.TnoHeat}); break;
    case 13: byLineHourMonth(s, g.SunLitCHM, 4); break;
    case 14: realList(s, {&g.PVsysPeak, &g.PVavgPeak}); break;
    case 15:
        s.real(g.EvapEff);
        markers(s, 4);
        break;
    case 16:
        s.int4(g.nMulti);
        markers(s, 4);
        break;
    case 17: block17(s, g, x); break;
    case 18: block18(s, g); break;
    case 19: block19(s, g); break;
    default: break;
    }
}

}  // namespace znk
