#include "costs/SDHWMAIN.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Fortran.hpp"
#include "costs/PVWEATHER.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "platform/FileAccess.hpp"
#include "state/Names.hpp"

namespace znk {
using fortran::fmtF;
using fortran::fmtI;
namespace {

constexpr double rho = 994;     // water, kg per cubic metre
constexpr double cp = 4.182;    // water, kJ/(kg K)
constexpr double etaAux = 1.0;  // auxiliary heat to energy used
constexpr double Use_Test = 500.9;
constexpr double kInitialTank = 30;  // C

// One value the way the dump lists it: label, then the value.
std::string dumpLine(std::string_view label, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %.10g", v);
    return std::string(label) + buf + "\r\n";
}

std::string dumpLine(std::string_view label, int v) { return std::string(label) + fmtI(v, 12) + "\r\n"; }

// The debug dump of a year's run, written beside the trace log while tracing
// is on. A dump that cannot be written is dropped without a word.
constexpr int kDumpFirst = 3601, kDumpLast = 3651;  // the hours the dump lists
using DumpHours = std::array<SdhwHour, kDumpLast - kDumpFirst + 1>;

void writeDump(RunState& g, const SdhwSystem& s, const SdhwWeather& w, const SdhwTanks& o, const DumpHours& hours,
               double cDot) {
    if (!g.nflag(flag::Tracing)) return;
    const std::string folder = DIR_SLOT(g, 2);
    const std::string path = folder + std::string(g.pathsep.trimmed()) + "datadump.txt";
    if (folder.empty() || path.size() > kPathMax) return;

    std::string t = " VARN DataDump: from Subroutine SDHWMAIN\r\n";
    t += " drctNormal(i), totHoriz(i),  tAmb(i),  wndSpd(i), fHourly(i)\r\n";
    for (int i = 1; i <= 24; ++i) {
        t += fmtF(w.beam(i), 10, 4) + "    " + fmtF(w.horiz(i), 10, 4) + "    " + fmtF(w.tAmb(i), 10, 4) + "    " +
             fmtF(w.wndSpd(i), 10, 4) + " " + fmtF(s.fHourly(i), 7, 3) + " \r\n";
    }
    t += dumpLine("t = hour (printout through this hour) = ", 8760);
    t += dumpLine("simStart = ", s.simStart);
    t += dumpLine("simEnd = ", s.simEnd);
    t += dumpLine("latitude = ", s.latitude);
    t += dumpLine("longitude = ", s.longitude);
    t += dumpLine("tmzone = ", s.tmzone);
    t += dumpLine("timeFlag = ", s.timeFlag);
    t += dumpLine("GPD (=LPD/3.7854) = ", s.LPD / 3.7854);
    t += dumpLine("LPD = ", s.LPD);
    t += dumpLine("nOccs (reduce by Schedule??? NO) = ", s.nOccs);
    t += dumpLine("cDot=LPH*nOccs/1000.d0*rho*cp[kJ/h]=", cDot);
    t += dumpLine("  rho density of water=", rho);
    t += dumpLine("  cp specific heat of water [kJ/h]=", cp);
    t += dumpLine("tSet DegC tank minimum (pain=116degF=46.7defC)", s.tSet);
    t += dumpLine("tMax DegC tank maximum (scalding=154degF=67.8 degC)", s.tMax);
    t += dumpLine("tEnv DegC", s.tEnv);
    t += dumpLine("tTankLoss of tank environment DegC = ", s.tEnv);
    t += dumpLine("DELTAt_Env DegC", s.tSet - s.tEnv);
    t += dumpLine("nColls SOLAR Collectors= ", s.nColls);
    t += dumpLine("  collArea = ", s.collArea);
    t += dumpLine("  FrTA = ", s.FrTA);
    t += dumpLine("  FrUL = ", s.FrUL);
    t += dumpLine("  collSlope = ", s.collSlope);
    t += dumpLine("  collAz = ", s.collAz > 180 ? s.collAz - 360 : s.collAz);
    t += dumpLine("  RE = Recovery Efficiency Solar tank", s.RE);
    t += dumpLine("  EF = Energy Factor Solar tank", s.EF);
    t += dumpLine("  uaTank Solar tank", o.uaTank);
    t += dumpLine("  vTank solar tank volume liters (=gal/3.7854)", s.vTank);
    t += dumpLine("auxType AUXILIARY (1=split,2=inLine elect,3=inLine gas)", s.AuxType);
    t += dumpLine("  vAux Auxiliary tank volume liters (1kg/L 1000L/m3)", s.vAux);
    t += dumpLine("  uaAux =  auxiliary tank", o.uaAux);
    t += dumpLine("  RE_aux = auxiliary tank recovery efficienc", s.RE_aux);
    t += dumpLine("  EF_aux = auxiliary tank energy factor", s.EF_aux);
    t += dumpLine("  Use_Test = auxiliary tank", Use_Test);
    t += dumpLine("  P_W=INPUT_aux in kWh auxiliary Power in WattHours", s.P_W);
    t += dumpLine("  etaAux ", etaAux);
    const char* title = "Hour  qSolar  qTank  qLoad   qDump   qAux  qFlow   qFuel   tTank TotDraw fDrawZ\r\n";
    for (int i = kDumpFirst; i <= kDumpLast; ++i) {
        if (i == 3601 || i == 3625 || i == 3649) t += title;
        const SdhwHour& h = hours[std::size_t(i - kDumpFirst)];
        t += fmtI(i, 4) + " " + fmtF(h.qSolar, 6, 0) + fmtF(h.qTank, 8, 0) + fmtF(h.qLoad, 8, 0) + fmtF(h.qDump, 8, 0) +
             fmtF(h.qAux, 8, 0) + fmtF(h.qFlow, 8, 0) + fmtF(h.qFuel, 8, 0) + fmtF(h.tTank, 7, 2) +
             fmtF(h.TotDraw, 7, 0) + fmtF(h.fDrawZ, 5, 2) + "\r\n";
    }
    ReplacingFile f;
    if (!f.open(path)) return;
    f.write(t.data(), t.size());
    f.commit();
}

}  // namespace

double SDHWTANKUA(double EF, double RE, double P_Wtank) {
    // The rating test draws 41,094 Btu a day from a tank held 67.5 F above
    // its room; the energy factor then fixes the standby loss coefficient.
    constexpr double qOutTest = 41094;      // Btu per day
    constexpr double dTTest = 67.5;         // F
    constexpr double wPerBtuHF = 0.527527;  // W/K per Btu/(h F)
    constexpr double fallback = 3.5;
    if (!(EF > 0 && RE > 0 && P_Wtank > 0)) return fallback;
    const double pOn = P_Wtank * 3.412142;  // Btu/h
    const double denom = dTTest * (24 / qOutTest - 1 / (RE * pOn));
    const double ua = (1 / EF - 1 / RE) / denom * wPerBtuHF;
    return std::isfinite(ua) && ua > 0 && denom > 0 ? ua : fallback;
}

void SDHWMAIN(RunState& g, const SdhwSystem& s, const SdhwWeather& w, SdhwSink& sink, SdhwTanks& o, int& status,
              FixedText<1000>& text) {
    DBG_IN(g, "SDHWMAIN");
    status = 0;

    // Set-up: loss coefficients and the tank's mass.
    if (s.P_Wtank == 0) {
        o.uaTank = 3.5;
    } else if (s.EF >= s.RE) {
        o.uaTank = 3.51;
    } else {
        o.uaTank = SDHWTANKUA(s.EF, s.RE, s.P_Wtank);
    }
    if (s.P_Wtank <= 0) DBG_PRINT(g, "SDHWMAIN: solar tank input P_Wtank <= 0");
    if (s.P_W > 0) {
        o.uaAux = (s.AuxType == 2 || s.AuxType == 3) ? 1.0 : 3.5;
    } else {
        o.uaAux = 1.0;
    }
    o.mTank = rho * s.vTank / 1000;
    DBG_DOUBLE(g, "mAux", rho * s.vAux / 1000);
    if (s.AuxType == 1) {
        o.mTank = o.mTank * 2 / 3;
        o.uaAux = o.uaTank / 3;
        o.uaTank = o.uaTank * 2 / 3;
    } else if (s.AuxType < 1) {
        status = -1;
        text = "incorrect auxiliary heater type";
        DBG_PRINT(g, text.trimmed());
        DBG_OUT(g, "SDHWMAIN");
        return;
    }
    const bool solar = s.AuxType <= 5;
    if (solar && !(o.mTank > 0)) {
        // A solar tank holding no water cannot be balanced.
        status = -1;
        text = "no solar tank volume";
        DBG_PRINT(g, text.trimmed());
        DBG_OUT(g, "SDHWMAIN");
        return;
    }
    const double collAz = s.collAz > 180 ? s.collAz - 360 : s.collAz;
    const int first = std::max(s.simStart, 1), last = std::min(s.simEnd, 8760);
    if (first > last) {
        DBG_OUT(g, "SDHWMAIN");
        return;
    }
    o.tStart = kInitialTank;
    const double area = s.nColls * s.collArea;
    const double heatCap = cp * o.mTank;  // kJ/K
    // The collectors' gain is max(0, (...) x area): with no solar tank, or no
    // collector area, it is zero whatever the sun does (a NaN too), so the
    // hour needs only its date.
    const bool sunRead = solar && area != 0;
    // The draw's heat rate by hour of the day, and the auxiliary heater's
    // standby loss, which is the same every hour. A tank held below the
    // temperature of the room around it gains from the room, and that gain
    // takes its share of lifting the draw: the loss keeps its sign here, and
    // only the hour's heat as a whole is bounded, below.
    double cDotOf[25] = {};
    for (int hour = 1; hour <= 24; ++hour) {
        const double LPH = s.fHourly(hour) * s.LPD / 24;
        cDotOf[hour] = cp * rho * (s.nOccs / 1000.0) * LPH;
    }
    const double auxLoss = (s.tSet - s.tEnv) * o.uaAux * 3.6;

    double cDot = 0;
    double tTank = o.tStart;  // the solar tank at the end of the hour before
    double SolarTot = 0, flowTot = 0, dumpTot = 0, auxlossTot = 0, auxTot = 0, fuelTot = 0, lossTot = 0, drawTot = 0;
    DumpHours dump{};
    PlaneSun sun;
    for (int t = first; t <= last; ++t) {
        // 1. Absorbed radiation on the collector plane; the month and hour it dates.
        double GT = 0, Gb = 0, Gd = 0, Gg = 0, theta = 0, thetaZ = 0, S = 0;
        if (sunRead) {
            GETWEATH(g, sun, w.beam(t), w.horiz(t), s.latitude, s.longitude, s.tmzone, s.timeFlag, s.collSlope, collAz,
                     PVSUNHOUR(g, t), g.rhoGround(t), GT, Gb, Gd, Gg, theta, thetaZ, S);
        } else {
            GETWEATHDATE(g, PVSUNHOUR(g, t));
        }
        const int month = std::clamp(int(g.gwMonth), 1, 12), hour = std::clamp(int(g.gwHour), 1, 24);
        const double tMains = s.tMains(month);
        SdhwHour h;

        // 2. The hour's draw.
        cDot = cDotOf[hour];
        h.TotDraw = (s.tSet - tMains) * cDot;

        // 3. Mixing valve: a tank above the set point is tempered with mains water.
        const double before = tTank;
        double fDrawZ = 1;
        if (before > s.tSet) fDrawZ = std::clamp((s.tSet - tMains) / (before - tMains), 0.0, 1.0);

        // 4. Solar tank.
        double Tnew = 0;
        if (solar) {
            h.qSolar = 3.6 * std::max(0.0, (s.FrTA * S / 3.6 - s.FrUL * (before - w.tAmb(t))) * area);
            h.qTank = (before - s.tEnv) * o.uaTank * 3.6;
            h.qLoad = fDrawZ * (before - tMains) * cDot;
            Tnew = before + (h.qSolar - h.qTank - h.qLoad) / heatCap;
            h.qDump = Tnew > s.tMax ? (Tnew - s.tMax) * heatCap : 0;
        } else {
            if (t == first) tTank = o.tStart = tMains;
            fDrawZ = 1;
            Tnew = tMains;
        }
        const double from = tTank;

        // 5-7. Auxiliary heater: the rest of the lift, and its standby loss.
        // A heater only gives heat: in an hour whose draw needs less than
        // the room gives the tank, it stays off rather than cool the water.
        h.qFlow = std::max(0.0, fDrawZ * cDot * (s.tSet - from));
        h.auxLoss = auxLoss;
        h.qAux = std::max(0.0, h.qFlow + h.auxLoss);
        h.tTank = tTank = std::min(Tnew, s.tMax);
        h.qFuel = h.qAux / etaAux;
        if (s.EF_aux > 1) h.qFuel = h.qFuel / s.EF_aux;  // a heat pump
        h.fDrawZ = fDrawZ;

        // The year's totals, for the trace.
        SolarTot += h.qSolar;
        flowTot += h.qFlow;
        dumpTot += h.qDump;
        auxlossTot += h.auxLoss;
        auxTot += h.qAux;
        fuelTot += h.qAux / etaAux;
        lossTot += h.auxLoss + h.qTank;
        drawTot += h.TotDraw;
        if (t >= kDumpFirst && t <= kDumpLast) dump[std::size_t(t - kDumpFirst)] = h;
        sink.hour(t, h);
    }
    if (last == 8760) writeDump(g, s, w, o, dump, cDot);

    const double demand = lossTot + drawTot;
    const double SF = demand > 0 ? 1 - auxTot / demand : 0;
    DBG_DOUBLE(g, "SolarTot", SolarTot);
    DBG_DOUBLE(g, "flowTot", flowTot);
    DBG_DOUBLE(g, "dumpTot", dumpTot);
    DBG_DOUBLE(g, "auxlossTot", auxlossTot);
    DBG_DOUBLE(g, "auxTot", auxTot);
    DBG_DOUBLE(g, "fuelTot", fuelTot);
    DBG_DOUBLE(g, "lossTot", lossTot);
    DBG_DOUBLE(g, "drawTot", drawTot);
    DBG_DOUBLE(g, "SF", SF);
    DBG_OUT(g, "SDHWMAIN");
}

}  // namespace znk

namespace znk {
namespace {

// Keeps every hour in the series.
class SeriesSink final : public SdhwSink {
public:
    explicit SeriesSink(SdhwSeries& o) : o_(o) {}
    void hour(int t, const SdhwHour& h) override {
        o_.qSolar(t) = h.qSolar;
        o_.qTank(t) = h.qTank;
        o_.qLoad(t) = h.qLoad;
        o_.qDump(t) = h.qDump;
        o_.qAux(t) = h.qAux;
        o_.qFuel(t) = h.qFuel;
        o_.tTank(t) = h.tTank;
        o_.TotDraw(t) = h.TotDraw;
        o_.qFlow(t) = h.qFlow;
        o_.auxLoss(t) = h.auxLoss;
        o_.fDrawZ(t) = h.fDrawZ;
    }

private:
    SdhwSeries& o_;
};

}  // namespace

void SDHWMAIN(RunState& g, const SdhwSystem& s, const SdhwWeather& w, SdhwSeries& o, int& status,
              FixedText<1000>& text) {
    SeriesSink sink(o);
    SdhwTanks tanks;
    SDHWMAIN(g, s, w, sink, tanks, status, text);
    o.uaTank = tanks.uaTank;
    o.uaAux = tanks.uaAux;
    o.mTank = tanks.mTank;
    const int first = std::max(s.simStart, 1), last = std::min(s.simEnd, 8760);
    if (status != 0 || first > last) return;
    o.tTank(first - 1) = tanks.tStart;
    if (last == 8760)
        for (int t = 1; t <= 8760; ++t) o.tTankF(t) = float(o.tTank(t) * 9 / 5 + 32);
}

}  // namespace znk
