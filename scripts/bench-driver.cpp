// Timing of the simulation driver on the example house: a 365-day run, a
// 12-day run, and the weather file read alone by the kernel's own reader.
// Every figure includes what a run does first: the project read and the
// weather set-up that opens and positions the file. Built and run by
// scripts/bench.sh; not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "platform/PosixPlatform.hpp"
#include "simulation/FINDTMY.hpp"
#include "simulation/Simulation.hpp"
#include "simulation/WEATHERDAY.hpp"
#include "state/RunState.hpp"

namespace {

using namespace znk;
using Clock = std::chrono::steady_clock;

struct Site {
    std::string weatherDir, weatherFile, projectDir;
};

// The example house as a fresh kernel state has it, its weather opened and
// positioned by the weather set-up.
std::unique_ptr<RunState> house(Platform& os, const Site& site, bool fullYear) {
    auto g = makeRunState(os);
    for (int k = 1; k <= 6; ++k) g->dirs(k) = site.projectDir;
    g->pathsep = "/";
    setFileNumbers(*g);
    // Scheme 1 of the default project; a 12-day run takes it as scheme 3,
    // since schemes 1 and 2 always run the whole year.
    AADISK(*g, -1);
    AADISK(*g, -5);
    g->idnum1 = 1;
    FIND2(*g);
    FIND1(*g);
    g->dirs(3) = site.weatherDir;
    if (!fullYear) {
        for (int r = 1; r <= 310; ++r) g->Strategy(r, 3) = g->Strategy(r, 1);
        g->idnum1 = 3;
    }
    g->nflag(37) = false;
    g->nflag(38) = fullYear;
    g->nflag(15) = g->nflag(54) = true;
    g->ClimateFileName = site.weatherFile;
    g->cycle = 288.0f;
    FINDTMY(*g);
    if (!g->nflag(80)) {
        std::fprintf(stderr, "weather file %s/%s did not open\n", site.weatherDir.c_str(), site.weatherFile.c_str());
        std::exit(1);
    }
    return g;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double timed(int repeats, F&& once) {
    std::vector<double> t;
    for (int k = 0; k < repeats; ++k) {
        auto start = Clock::now();
        once();
        t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return median(t);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s weather-dir weather-file work-dir [repeats]\n", argv[0]);
        return 2;
    }
    Site site{argv[1], argv[2], argv[3]};
    const int repeats = argc > 4 ? std::max(1, std::atoi(argv[4])) : 7;
    std::filesystem::create_directories(site.projectDir);
    PosixPlatform os;
    {
        auto g = makeRunState(os);
        if (ZNKMAIN(*g, {site.projectDir, site.projectDir, site.projectDir, "-gd"}) != 0) return 1;
    }

    bool ok = true;
    const double year = timed(repeats, [&] {
        auto g = house(os, site, true);
        CALCS(*g);
        ok = ok && g->nflag(51);
        if (!g->nflag(51)) std::fprintf(stderr, "flags 80 %d 68 %d 15 %d 54 %d fuel %g wh %d s18 %g ra %g da %g\n", int(bool(g->nflag(80))), int(bool(g->nflag(68))), int(bool(g->nflag(15))), int(bool(g->nflag(54))), double(g->FuelType), g->WHtype, double(g->Strategy(18, g->idnum1)), double(g->RAgas), double(g->DAgas));
    });
    const double twelve = timed(repeats, [&] {
        auto g = house(os, site, false);
        CALCS(*g);
        ok = ok && g->nflag(51);
        if (!g->nflag(51)) std::fprintf(stderr, "flags 80 %d 68 %d 15 %d 54 %d fuel %g wh %d s18 %g ra %g da %g\n", int(bool(g->nflag(80))), int(bool(g->nflag(68))), int(bool(g->nflag(15))), int(bool(g->nflag(54))), double(g->FuelType), g->WHtype, double(g->Strategy(18, g->idnum1)), double(g->RAgas), double(g->DAgas));
    });
    const double weather = timed(repeats, [&] {
        auto g = house(os, site, true);
        g->nCalcs = 1;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= g->ndays(m); ++d) WEATHERDAY(*g, m, d);
        ok = ok && g->nflag(80);
    });
    std::printf("weather file            %s\n", site.weatherFile.c_str());
    std::printf("runs per figure         %d (median)\n", repeats);
    std::printf("365-day run             %.4f s\n", year);
    std::printf("12-day run              %.4f s\n", twelve);
    std::printf("weather read alone      %.4f s\n", weather);
    std::printf("365-day / 12-day        %.2f\n", year / twelve);
    std::printf("365-day / weather read  %.2f\n", year / weather);
    std::printf("12-day / weather read   %.2f\n", twelve / weather);
    if (!ok) std::printf("a run did not end normally\n");
    return ok ? 0 : 1;
}
