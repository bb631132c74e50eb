// Prints the current scheme's main results as a run left them in the project's
// summary file: the quick look at a finished run without the front end.
//
//   znksummary <scheme directory> [-ru|-rf|-rb]
//
// The summary is read in the form its file is in (summary.dat unformatted,
// summaryf.dat formatted, summaryb.dat binary); a directory that holds it in
// more than one form needs the option that names the form to read, as the
// kernel's own. Nothing is written. Exit status 0: the results were printed;
// 1: nothing to show (no such directory, no project, a damaged file, a
// scheme without results), said on standard error; 2: usage; 3: a run of the
// kernel is working on the project; 4: a stopped run's commit record is there
// that cannot be completed (damaged, naming what is no file of the project,
// or a rename that cannot be made), kept as it is, as the kernel's status 4.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "files/AadiskTasks.hpp"
#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/TextFile.hpp"
#include "platform/FileAccess.hpp"
#include "platform/FileSystem.hpp"
#include "platform/PosixPlatform.hpp"
#include "state/Names.hpp"
#include "state/RunState.hpp"

namespace {

using namespace znk;

int refuse(const std::string& why) {
    std::fprintf(stderr, "znksummary: %s\n", why.c_str());
    return 1;
}

int usage() {
    std::fprintf(stderr, "usage: znksummary <scheme directory> [-ru|-rf|-rb]\n");
    return 2;
}

bool holds(const std::vector<std::string>& entries, const std::string& name) {
    for (const std::string& e : entries)
        if (e == name) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    const std::string dir = argv[1];
    int form = 0;  // 1 unformatted, 2 formatted, 3 binary: the kernel's read modes
    if (argc == 3) {
        const std::string option = argv[2];
        if (option == "-ru") form = 1;
        else if (option == "-rf") form = 2;
        else if (option == "-rb") form = 3;
        else return usage();
    }
    if (dir.empty()) return usage();
    try {
        // Asked before anything is read: the project reader makes a missing
        // master directory as an empty file, and this tool writes nothing.
        if (!directoryEntries(dir)) return refuse(dir + " is not a directory that can be read");
        // A run stopped while it put its files in place is completed first,
        // under the project's lock, so the summary is never of a project half
        // new; a run in progress holds the lock, and its files are not read.
        DirectoryLock lock;
        switch (lock.tryLock(dir.c_str())) {
        case DirectoryLock::Result::Locked: break;
        case DirectoryLock::Result::Busy:
            std::fprintf(stderr, "znksummary: a run of the kernel is working on the project; try again when it ends\n");
            return 3;
        case DirectoryLock::Result::Failed:
            std::fprintf(stderr, "znksummary: %s cannot be opened: %s\n", dir.c_str(), lock.error().c_str());
            return 1;
        }
        std::string problem;
        if (completePendingCommit(dir.c_str(), problem) == PendingCommit::Failed) {
            std::fprintf(stderr, "znksummary: %s\n", problem.c_str());
            return 4;
        }
        const std::optional<std::vector<std::string>> entries = directoryEntries(dir);
        if (!entries) return refuse(dir + " is not a directory that can be read");
        const std::string path = dir + "/";
        std::vector<int> present;
        for (int f = 1; f <= 3; ++f)
            if (holds(*entries, summaryName(f, false)) && isRegularFile(path + summaryName(f, false)))
                present.push_back(f);
        if (form != 0) {
            if (std::find(present.begin(), present.end(), form) == present.end())
                return refuse(dir + " holds no summary file " + summaryName(form, false) +
                              " (a project written in that form)");
        } else if (present.empty()) {
            return refuse(dir + " holds no summary file (summary.dat, summaryf.dat or summaryb.dat): no project, or " +
                          "one no run has written");
        } else if (present.size() > 1) {
            std::string names;
            for (int f : present) names += (names.empty() ? "" : ", ") + summaryName(f, false);
            return refuse(dir + " holds the summary in more than one form (" + names +
                          "); name the one to read with -ru, -rf or -rb");
        } else {
            form = present.front();
        }
        if (!isRegularFile(path + "master.dir")) return refuse(dir + " holds no master directory master.dir");

        PosixPlatform os;
        auto g = makeRunState(os);
        for (int k = 1; k <= 6; ++k) g->dirs(k) = dir;
        g->pathsep = "/";
        g->readmode = form;
        g->writemode = form;
        setFileNumbers(*g);
        // A file that is there but cannot be read whole is refused, never shown as zeros.
        g->io.refuseDamaged = true;
        AADISK(*g, -1);
        int s = g->idnum1;
        if (s >= 11) {
            // A combination code as the current scheme (the select command
            // leaves one): a run takes the code's first scheme and simulates
            // it alone, so that scheme's results are the ones shown.
            int rest = s, first = 0, power = 0;
            STRIPR(*g, rest, first, power);
            std::printf("Current scheme %d, a combination code: a run takes its first scheme, %d\n", s, first);
            s = first;
        }
        if (s < 1 || s > 9) return refuse("the project's current scheme is " + std::to_string(s) + ", not a single scheme");
        auto row = [&](int r) { return double(g->Sumary(r, s)); };
        // The name as master.dir holds it, control bytes written \xNN: a
        // terminal is not sent the bytes that would move its cursor or colour it.
        const std::string name = TEXT_SHOWN(g->SchemeName(s).trimmed());
        if (row(sum::DaysAnalysed) <= 0.0)
            return refuse("scheme " + std::to_string(s) + " \"" + name + "\" in " + dir +
                          " holds no results: no run has simulated it, or its last run failed and zeroed them");
        std::printf("Scheme %d \"%s\", %.0f sq ft, %.0f days\n", s, name.c_str(), row(sum::FloorArea),
                    row(sum::DaysAnalysed));
        if (row(sum::DaysAnalysed) >= 365.0) {
            std::printf("  heating hours %8.0f   heating output %10.2f kBtu/sq ft   peak %10.1f kBtu/h\n",
                        row(sum::HeatingHours), row(sum::HeatingOutput), row(sum::PeakHeating));
            std::printf("  cooling hours %8.0f   cooling output %10.2f kBtu/sq ft   peak %10.1f kBtu/h\n",
                        row(sum::CoolingHours), row(sum::CoolingOutput), row(sum::PeakCooling));
        } else {
            // Typical days are not split into heating and cooling output: both rows
            // hold the one net HVAC load (the row of a system the design lacks stays 0),
            // so it is shown once rather than as a heating and a cooling figure.
            const double net = row(sum::HeatingOutput) != 0.0 ? row(sum::HeatingOutput) : row(sum::CoolingOutput);
            std::printf("  heating hours %8.0f   peak %10.1f kBtu/h\n", row(sum::HeatingHours), row(sum::PeakHeating));
            std::printf("  cooling hours %8.0f   peak %10.1f kBtu/h\n", row(sum::CoolingHours), row(sum::PeakCooling));
            std::printf("  net HVAC load of the typical days %10.2f kBtu/sq ft\n", net);
        }
        std::printf("  uncomfortable hours %4.0f   balance point %6.1f F   design heat loss %10.0f Btu/h\n",
                    row(sum::UncomfortableHours), row(sum::BalancePoint), row(sum::DesignHeatLoss));
        std::printf("  electricity %10.0f kWh   fuel %8.0f therms   PV %8.0f kWh\n", row(sum::ElectricityKWh),
                    row(sum::GrossFuel), row(sum::PVOutput));
        std::printf("  bills: electricity $%9.2f   fuel $%9.2f   total $%9.2f\n", row(sum::ElectricCost),
                    row(sum::FuelCost), row(sum::EnergyCost));
        std::printf("  CO2 %10.0f lb on site, %10.0f lb at the source\n", row(sum::CO2NetSite), row(sum::CO2Source));
        return 0;
    } catch (const ProjectDamaged& e) {
        return refuse("the project file " + e.path() + " is damaged or unreadable (" + e.problem() + ")");
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}
