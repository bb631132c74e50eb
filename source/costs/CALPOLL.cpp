#include "costs/Costs.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

int electricityRow(const RunState& g) {
    const int z = g.ErateZone;
    int row = 10;
    if (z >= 5 && z <= 17) row = 1;
    if (z >= 1 && z <= 4) row = 2;
    if (z >= -20 && z <= -11) row = 3;
    if (z == -1 || z == -2) row = 4;
    if (z >= 30) row = g.nflag(flag::InsideCalifornia) ? 6 : 11;
    // The time-of-use tariffs of the four utilities take their utility's own row.
    if (z == 32) row = 1;
    if (z == 33) row = 2;
    if (z == 34) row = 3;
    if (z == 35) row = 4;
    return row;
}

int fuelRow(const RunState& g) {
    if (g.FuelType == 2 || g.FuelType == -2) return 26;
    if (g.FuelType == 3 || g.FuelType == -3) return 22;
    return 13;
}

void takeRow(RunState& g, int column, int row) {
    const int order[7] = {3, 4, 5, 6, 1, 2, 2};
    for (int k = 1; k <= 7; ++k) g.Pollute(k, column) = g.pData(order[k - 1], row);
}

void userRow(RunState& g, int column, int row) {
    for (int k = 1; k <= 4; ++k) g.pData(k + 2, row) = g.Pollute(k, column);
    g.pData(1, row) = g.Pollute(5, column);
    g.pData(2, row) = g.Pollute(7, column);
}

bool inTable(int row) { return row >= 1 && row <= 32; }

}  // namespace

void CALPOLL(RunState& g) {
    DBG_IN(g, "CALPOLL");
    const int n = schemeColumn(g, g.idnum1);
    if (n == 0) {
        DBG_INT(g, "CALPOLL: no results column for scheme", g.idnum1);
        DBG_OUT(g, "CALPOLL");
        return;
    }
    // A row read from the project outside the table is chosen again, like no row at all.
    // The rows follow the rate zone and fuel the run prices with, every run,
    // unless the user revised them: rows kept from the results would be
    // those of the place or tariff the scheme last ran with. A combination
    // counts by the rows its tariff member's run counted by, which the load
    // took in place of the slot's own.
    const bool ownRows = !isCombinationScheme(g);
    if ((ownRows && (g.idnum1 < 3 || !g.nflag(flag::PollutionRevised))) || !inTable(g.nROWe) || !inTable(g.nROWf)) {
        if (!inTable(g.nROWe) || !inTable(g.nROWf)) {
            DBG_INT(g, "CALPOLL: electricity row chosen again, was", g.nROWe);
            DBG_INT(g, "CALPOLL: fuel row chosen again, was", g.nROWf);
        }
        g.nROWe = electricityRow(g);
        g.nROWf = fuelRow(g);
        takeRow(g, 1, g.nROWe);
        takeRow(g, 2, g.nROWf);
    }
    if (g.nflag(flag::PollutionRevised) && g.nROWe == 29) userRow(g, 1, 29);
    if (g.nflag(flag::PollutionRevised) && g.nROWf == 30) userRow(g, 2, 30);
    DBG_INT(g, "nROWe", g.nROWe);
    DBG_INT(g, "nROWf", g.nROWf);

    for (int c = 3; c <= 16; ++c)
        for (int k = 1; k <= 7; ++k) g.Pollute(k, c) = 0;
    for (int r = sum::EmissionElectric; r <= sum::CO2NetSite; ++r) g.Sumary(r, n) = 0;

    const int e = g.nROWe, f = g.nROWf;
    const float E = g.Sumary(sum::ElectricityPurchased, n);
    const float F = g.FuelType == 4 ? 0.0f : g.Sumary(sum::NetFuel, n) * 100000;
    g.Sumary(sum::EmissionElectric, n) = g.pData(5, f) * F * 0.000001f + g.pData(5, e) * E * 0.001f;
    g.Sumary(sum::EmissionFuel, n) = g.pData(4, f) * F * 0.000001f + g.pData(4, e) * E * 0.001f;
    g.Sumary(sum::Emission43, n) = 0;
    g.Sumary(sum::Emission44, n) = 0;
    g.Sumary(sum::Mercury, n) = g.pData(6, f) * F * 0.000001f + g.pData(6, e) * E * 0.001f;
    g.Sumary(sum::CO2NetElectric, n) = g.pData(3, e) * E * 0.001f;
    g.Sumary(sum::CO2NetSite, n) = g.pData(3, f) * F * 0.000001f + g.pData(3, e) * E * 0.001f;
    // Source figure: every kWh counted three times at the power plant.
    g.Sumary(sum::CO2Source, n) = g.pData(3, f) * F * 0.000001f + g.pData(3, e) * E * 0.001f * 3;
    g.Sumary(sum::CO2FromPV, n) = g.pData(3, e) * g.Sumary(sum::PVOutput, n) * 0.001f;
    g.EX = g.pData(3, e) * 0.001f;
    g.FX = g.pData(3, f) * 0.000001f * 100000;
    for (int m = 1; m <= 12; ++m)
        for (int h = 1; h <= 24; ++h)
            g.TotalCO2(h, m) = g.pData(3, f) * 0.000001f * g.TempFUEL(h, m) + g.pData(3, e) * 0.001f * g.TempKWHR(h, m);
    DBG_FLOAT(g, "CO2 site lb", g.Sumary(sum::CO2NetSite, n));
    DBG_FLOAT(g, "CO2 source lb", g.Sumary(sum::CO2Source, n));
    DBG_FLOAT(g, "CO2 avoided by PV lb", g.Sumary(sum::CO2FromPV, n));
    DBG_OUT(g, "CALPOLL");
}

}  // namespace znk
