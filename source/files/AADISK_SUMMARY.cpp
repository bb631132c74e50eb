// The summary file: current scheme, command, flags, chart pages, the results
// table of all schemes and the energy-by-end-use table for the front end.
#include <string>

#include "files/AadiskTasks.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/IoStream.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

constexpr std::int32_t kSummaryPayload = 14450;

// The unformatted form stores these flags as 4-byte logicals.
void flag4(IoStream& s, Logical1& f) {
    std::int32_t v = f ? -1 : 0;
    s.int4(v);
    if (s.reading()) f = v != 0;
}

// Energy by end use of the current scheme in dollars, kBtu, kWh and lb CO2.
void fillEnergyByEndUse(RunState& g, int sc) {
    auto& e = g.saved.eCost;
    auto S = [&](int row) { return g.Sumary(row, sc); };
    for (int p = 1; p <= 4; ++p)
        for (int r = 1; r <= 28; ++r) e(r, sc, p) = 0.0f;
    const float fe[5] = {0.0f, S(sum::ElectricityKWh) == 0.0f ? 0.0f : S(sum::ElectricCost) / S(sum::ElectricityKWh),
                         3.412f, 1.0f, g.EX};
    const float ff[5] = {0.0f, S(sum::GrossFuel) == 0.0f ? 0.0f : S(sum::FuelCost) / S(sum::GrossFuel), 100.0f,
                         29.3083f, g.FX};
    for (int p : {2, 3, 1, 4}) {
        const float E = fe[p], F = ff[p];
        e(1, sc, p) = S(sum::ElectricityKWh) * E;
        e(2, sc, p) = S(sum::CoolingKWh) * E;
        e(3, sc, p) = S(sum::FansKWh) * E;
        e(4, sc, p) = S(sum::LightsKWh) * E;
        e(5, sc, p) = S(sum::PlugLoadsKWh) * E;
        e(6, sc, p) = S(sum::ElectricHeatingKWh) * E;
        e(7, sc, p) = S(sum::WaterHeaterKWh) * E;
        e(8, sc, p) = S(sum::PVOutput) * E;
        e(9, sc, p) = S(sum::SolarWaterKWh) * E;
        e(10, sc, p) = S(sum::ElectricityPurchased) * E;
        e(12, sc, p) = S(sum::GrossFuel) * F;
        e(13, sc, p) = S(sum::HeatingFuel) * F;
        e(14, sc, p) = S(sum::ApplianceFuel) * F;
        e(15, sc, p) = S(sum::WaterHeaterFuel) * F;
        e(16, sc, p) = S(sum::SolarWaterFuel) * F;
        e(17, sc, p) = S(sum::NetFuel) * F;
        e(19, sc, p) = p == 1   ? S(sum::EnergyCost)
                       : p == 4 ? S(sum::ElectricityKWh) * E + S(sum::GrossFuel) * F
                                : S(sum::SiteGrossKWh) * E;
        e(20, sc, p) = S(sum::ElectricityKWh) * E;
        e(21, sc, p) = S(sum::GrossFuel) * F;
        e(22, sc, p) = S(sum::PVOutput) * E;
        e(23, sc, p) = S(sum::SolarWaterKWh) > 0.0f ? S(sum::SolarWaterKWh) * E : S(sum::SolarWaterFuel) * F;
        e(24, sc, p) = p == 1 ? S(sum::NetTotalCost) : p == 4 ? S(sum::CO2NetSite) : S(sum::HersNetKWh) * E;
    }
}

// The file layout, for reading and writing alike, up to the revision given.
// Forms 2 and 3 hold one value after the other; form 1 groups them into the
// records older kernels wrote, which end with the rows of revision 1. What a
// revision does not hold is set here when reading, and left alone when writing.
void summaryLayout(IoStream& s, RunState& g, int revision, bool records) {
    const bool reading = s.reading();
    std::int32_t dates[4] = {g.TMYMON, g.TMYDAY, g.LastDay, g.LastMon};
    float spare[4] = {99.99f, 99.99f, 99.99f, 99.99f};

    s.record([&] {
        s.int4(g.idnum1);
        if (reading && g.idnum1 > 0) {
            DBG_INT(g, "AADISK: scheme of this run, its trace restarts", g.idnum1);
            DBG_RESET(g);
        }
        s.int4(g.idnum2);
        s.int4(g.locate);
        s.int4(g.itemy);
        s.int4(g.item);
        s.real(g.BarScale);
        s.int4(g.LEVEL);
        for (std::int32_t& d : dates) s.int4(d);
        for (float& x : spare) s.real(x);
        for (int k = flag::SummaryFileFirst; k <= flag::SummaryFileLast; ++k) {
            if (records) flag4(s, g.nflag(k));
            else s.flag(g.nflag(k));
        }
    });
    if (reading) {
        if (g.idnum1 == 1) {
            g.ErateZoneZ = 10;
            g.GRatezoneZ = 1;
            if (isSmallBuilding(g)) {
                g.ErateZone = 32;
                g.GrateZone = 11;
            }
        }
        if (g.hostmode != 1) g.nflag(flag::ForFrontEnd) = true;
    }

    for (int p = 1; p <= 15; ++p) s.record([&] { s.text(g.gs_pagename(p)); });
    for (int p = 1; p <= 15; ++p) {
        s.record([&] {
            for (int r = 1; r <= 17; ++r) s.int4(g.gs_pageattr(r, p));
            for (int r = 1; r <= 9; ++r) s.int4(g.gs_pagesch(r, p));
            if (records) s.int4(g.gs_page);
        });
    }
    if (!records) s.int4(g.gs_page);

    auto rows = [&](int first, int last) {
        for (int c = 1; c <= 18; ++c)
            s.record([&] {
                for (int r = first; r <= last; ++r) s.real(g.Sumary(r, c));
            });
    };
    auto clearRows = [&](int first, int last) {
        for (int c = 1; c <= 18; ++c)
            for (int r = first; r <= last; ++r) g.Sumary(r, c) = 0.0f;
    };
    rows(sum::First, sum::DaysAnalysed);
    if (revision >= 1) rows(sum::GasWinterDays, sum::FansKWh);
    if (revision >= 2) {
        s.record([&] {
            s.reals(g.SumExtra1);
            s.reals(g.SumExtra2);
        });
    } else if (reading) {
        g.SumExtra1.fill(0.0f);
        g.SumExtra2.fill(0.0f);
    }
    if (revision >= 3) rows(sum::NetFuel, sum::ExcessSolarWater);
    else if (reading) clearRows(sum::NetFuel, sum::ExcessSolarWater);

    if (revision >= 4) {
        // The writer's build stamp and pads are only carried; reading drops them.
        FixedText<6> date = g.BuildDate, time = g.BuildTime;
        FixedText<1> pad[4] = {"x", "x", "x", "x"};
        s.record([&] {
            s.text(date);
            s.text(time);
            s.int4(g.VARNVERSION);
            s.int4(g.VARNBUILD);
            for (FixedText<1>& x : pad) s.text(x);
        });
    } else if (reading) {
        g.VARNVERSION = 0;
        g.VARNBUILD = 0;
    }
    if (revision >= 5) {
        auto table = g.CECresA;  // the writer's code table; reading drops it
        for (int z = 1; z <= 16; ++z)
            s.record([&] {
                for (int r = 1; r <= 32; ++r) s.real(table(r, z));
            });
    }
    if (revision >= 6) {
        for (int sc = 1; sc <= 9; ++sc)
            s.record([&] {
                for (int p = 1; p <= 4; ++p)
                    for (int r = 1; r <= 28; ++r) s.real(g.saved.eCost(r, sc, p));
            });
    }
}

// The current scheme a project can name: a scheme 1-9; a combination code,
// its member schemes' digits in ascending order (12, 135, 123456789); or the
// mark the scheme library leaves when it deleted the current combination.
bool possibleCurrentScheme(std::int32_t id) {
    if (id >= 1 && id <= 9) return true;
    if (id == kNoCurrentScheme) return true;
    if (id < 12) return false;
    int next = 10;  // the digit to the right, read from the right
    for (std::int32_t rest = id; rest > 0; rest /= 10) {
        const int digit = int(rest % 10);
        if (digit == 0 || digit >= next) return false;
        next = digit;
    }
    return true;
}

}  // namespace

std::string summaryName(int form, bool defaults) {
    switch (form) {
    case 1: return defaults ? "summary0.dat" : "summary.dat";
    case 2: return defaults ? "sumary0f.dat" : "summaryf.dat";
    default: return defaults ? "sumary0b.dat" : "summaryb.dat";
    }
}

void AADISK_SUMMARY(RunState& g, int inout) {
    const bool reading = inout < 0;
    const int form = reading ? g.readmode : g.writemode;
    const int iu = g.iuDisk;
    const std::string path = DIR_PATH(g, inout == -2 ? 5 : 2, summaryName(form, inout == -2));

    std::int32_t version = IO_GETWORD4(5, 0, 1, 6);
    std::int32_t payload = kSummaryPayload;
    int ierr = 0;
    IO_OPEN(g, iu, reading ? 1 : 2, version, payload, path, ierr);
    if (ierr != 0) {
        DBG_PRINT(g, "error E110");
        if (!reading) DBG_ERROR(g, "SUMMARY FILE NOT WRITTEN: " + path);
        return;
    }

    if (!reading) {
        g.nflag(flag::Subtraction) = false;
        g.nflag(flag::ElectricRatesChanged) = false;
        g.nflag(flag::FuelRatesChanged) = false;
        if (form != 1) {
            for (int c = 1; c <= 18; ++c)
                for (int r = sum::First; r <= sum::Last; ++r) {
                    float& v = g.Sumary(r, c);
                    if (v > -0.0000001f && v < 0.0000001f) v = 0.0f;
                }
        }
        if (int sc = currentSchemeColumn(g)) fillEnergyByEndUse(g, sc);
    }

    if (reading) IO_CHECKTYPE(g, iu, version, 1);
    // The unformatted form has no header: it holds the records of revision 1,
    // whoever wrote it.
    const int revision = form == 1 ? 1 : reading ? IO_GETMSB4(version) : 6;
    IoStream s(g, iu, reading);
    summaryLayout(s, g, revision, form == 1);
    if (reading && revision <= 6) IO_EXPECTEND(g, iu);

    IO_CLOSE(g, iu, ierr);
    // A number outside them would have the run read another scheme's files,
    // or the installation's default sets, in place of the user's.
    if (reading && !possibleCurrentScheme(g.idnum1))
        IO_DAMAGED(g, path,
                   "it names the current scheme " + std::to_string(g.idnum1) +
                       ", which is neither a scheme 1-9 nor a combination of them");
    if (ierr != 0 && !reading) {
        if (form == 1) DBG_PRINT(g, "error E815");
        DBG_ERROR(g, "SUMMARY FILE NOT WRITTEN: " + path);
    }
}

}  // namespace znk
