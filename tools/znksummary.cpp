// Prints the current scheme's main results as a run left them in the project's
// summary file: the quick look at a finished run without the front end.
#include <cstdio>
#include <exception>
#include <string>

#include "files/ProjectFiles.hpp"
#include "platform/PosixPlatform.hpp"
#include "state/Names.hpp"
#include "state/RunState.hpp"

int main(int argc, char** argv) {
    using namespace znk;
    if (argc != 2) {
        std::fprintf(stderr, "usage: znksummary <scheme directory>\n");
        return 2;
    }
    try {
        PosixPlatform os;
        auto g = makeRunState(os);
        for (int k = 1; k <= 6; ++k) g->dirs(k) = argv[1];
        g->pathsep = "/";
        g->readmode = 3;
        g->writemode = 3;
        setFileNumbers(*g);
        AADISK(*g, -1);
        const int s = g->idnum1;
        if (s < 1 || s > 9) {
            std::fprintf(stderr, "znksummary: the project's current scheme is %d, not a single scheme\n", s);
            return 1;
        }
        auto row = [&](int r) { return double(g->Sumary(r, s)); };
        std::printf("Scheme %d \"%s\", %.0f sq ft, %.0f days\n", s, std::string(g->SchemeName(s).trimmed()).c_str(),
                    row(sum::FloorArea), row(sum::DaysAnalysed));
        std::printf("  heating hours %8.0f   heating output %10.2f kBtu/sq ft   peak %10.1f kBtu/h\n",
                    row(sum::HeatingHours), row(sum::HeatingOutput), row(sum::PeakHeating));
        std::printf("  cooling hours %8.0f   cooling output %10.2f kBtu/sq ft   peak %10.1f kBtu/h\n",
                    row(sum::CoolingHours), row(sum::CoolingOutput), row(sum::PeakCooling));
        std::printf("  uncomfortable hours %4.0f   balance point %6.1f F   design heat loss %10.0f Btu/h\n",
                    row(sum::UncomfortableHours), row(sum::BalancePoint), row(sum::DesignHeatLoss));
        std::printf("  electricity %10.0f kWh   fuel %8.0f therms   PV %8.0f kWh\n", row(sum::ElectricityKWh),
                    row(sum::GrossFuel), row(sum::PVOutput));
        std::printf("  bills: electricity $%9.2f   fuel $%9.2f   total $%9.2f\n", row(sum::ElectricCost),
                    row(sum::FuelCost), row(sum::EnergyCost));
        std::printf("  CO2 %10.0f lb on site, %10.0f lb at the source\n", row(sum::CO2NetSite), row(sum::CO2Source));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "znksummary: %s\n", e.what());
        return 1;
    }
}
