// Timing of the simulation driver on the example house (scheme 1 of the
// default project generated as the code-minimum design, as scripts/example.sh
// makes it, then simulated as stored): a 365-day run, a
// 12-day run, and the weather file read alone by the kernel's own reader
// (opened, its statistics taken, every day read). A run's figure is its
// set-up (the project read, the weather opened and positioned) plus the
// simulation, which ends with the costs and the durable writes of the project
// files, committed together as the kernel program commits them; the
// difference of the two runs is the hourly simulation of 353 days, shown per
// day beside the weather reader's time per day. The kernel's console lines go
// to the log file named, so standard output carries the figures alone. Built
// and run by scripts/bench.sh; not a test.
//
// Two more modes serve the instruction counts bench.sh takes of whole
// processes:
//   project <dir> <weather-dir> <file> year|twelve <shipped weather dir>
//       writes the example house into dir (generated on the shipped
//       climate-zone weather) to run on the weather file (an EPW file named
//       by the project): scheme 1 for the year, or scheme 3 for twelve typical
//       days from 1 January, as the current scheme;
//   parse <weather file> strtod|kernel
//       the plain parse a run is compared with: the file read whole and every
//       field of every record after the DATA line turned into a number, by
//       the C library's strtod or by the kernel's own EPW field reader, and
//       nothing else.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/CALCS.hpp"
#include "frame/ZNKMAIN.hpp"
#include "io/IO_FUNC.hpp"
#include "platform/PosixPlatform.hpp"
#include "simulation/FINDTMY.hpp"
#include "simulation/WEATHERDAY.hpp"
#include "simulation/WeatherFields.hpp"
#include "state/Names.hpp"
#include "state/RunState.hpp"

namespace {

using namespace znk;
using Clock = std::chrono::steady_clock;

// The host, but the kernel's console lines go to a log file, so that standard
// output carries the figures alone.
class LoggedConsole final : public Platform {
public:
    explicit LoggedConsole(const std::string& path) : log_(std::fopen(path.c_str(), "w")) {}
    ~LoggedConsole() override {
        if (log_) std::fclose(log_);
    }
    LoggedConsole(const LoggedConsole&) = delete;
    LoggedConsole& operator=(const LoggedConsole&) = delete;
    bool opened() const { return log_ != nullptr; }

    void consoleLine(const std::string& text) override {
        std::fputs(text.c_str(), log_);
        std::fputc('\n', log_);
    }
    void errorLine(const std::string& text) override { host_.errorLine(text); }
    LocalTime localTime() override { return host_.localTime(); }
    void sleepMs(int ms) override { host_.sleepMs(ms); }
    void detachConsole() override { std::fflush(log_); }
    bool inputIsTerminal() override { return false; }
    void waitForEnter(const std::string&) override {}
    int runAndWait(const std::vector<std::string>& argv, ChildInput input) override {
        return host_.runAndWait(argv, input);
    }
    int runAndWaitFor(const std::vector<std::string>& argv, int timeoutMs) override {
        return host_.runAndWaitFor(argv, timeoutMs);
    }
    bool startDetached(const std::vector<std::string>& argv) override { return host_.startDetached(argv); }
    std::string moduleDirectory() override { return host_.moduleDirectory(); }
    void messageBox(const std::string& title, const std::string& text) override { host_.messageBox(title, text); }

private:
    PosixPlatform host_;
    std::FILE* log_;
};

struct Site {
    std::string weatherDir, weatherFile, projectDir;
};

// N of a climate-zone weather file's name zoneN.txh; 0 for any other name.
int zoneOfFile(const std::string& name) {
    int zone = 0;
    char rest = 0;
    if (std::sscanf(name.c_str(), "zone%d.tx%c", &zone, &rest) != 2 || rest != 'h' ||
        name != "zone" + std::to_string(zone) + ".txh")
        return 0;
    return zone >= 1 && zone <= 16 ? zone : 0;
}

// Why the weather set-up refused the file (missing, unreadable, cut short,
// damaged), in the weather check's own words. The kernel keeps them for the
// error end of the run, which a timed set-up never reaches, and has said
// nothing of them on the console: its last line there is of another step.
std::string weatherFault(const RunState& g) {
    for (const RunOutcome::Failure& f : g.outcome.failures)
        if (f.flag == flag::ClimateRanOk) return "ZNK: scheme " + std::to_string(f.scheme) + ": " + f.unrun;
    return "the kernel gave no reason";
}

// The example house as a fresh kernel state has it, its weather opened and
// positioned by the weather set-up.
std::unique_ptr<RunState> house(LoggedConsole& os, const Site& site, bool fullYear, bool openWeather = true) {
    auto g = makeRunState(os);
    // The kernel program holds every file it writes, from its first, until its
    // run ends; those of the set-up go in place with the run's own.
    g->io.holdWrites = true;
    for (int k = 1; k <= 6; ++k) g->dirs(k) = site.projectDir;
    g->pathsep = "/";
    setFileNumbers(*g);
    // Scheme 1, the example house; a 12-day run takes it as scheme 3,
    // since schemes 1 and 2 always run the whole year.
    AADISK(*g, -1);
    AADISK(*g, -5);
    g->idnum1 = 1;
    FIND2(*g);
    FIND1(*g);
    g->dirs(3) = site.weatherDir;
    if (!fullYear) {
        for (int r = row::First; r <= row::Last; ++r) g->Strategy(r, 3) = g->Strategy(r, 1);
        g->idnum1 = 3;
    }
    // A climate-zone file (zoneN.txh) is found by its zone; any other file
    // is an EPW file named by the project.
    const int zone = zoneOfFile(site.weatherFile);
    g->nflag(flag::ZoneWeatherFile) = zone > 0;
    if (zone > 0) g->ceczone = zone;
    g->nflag(flag::FullYear) = fullYear;
    g->nflag(flag::ModelRanOk) = g->nflag(flag::ModelsRanOk) = true;
    g->ClimateFileName = site.weatherFile;
    g->cycle = 288.0f;
    if (!openWeather) return g;
    FINDTMY(*g);
    if (!g->nflag(flag::ClimateRanOk)) {
        std::fprintf(stderr, "weather file %s/%s could not be used: %s\n", site.weatherDir.c_str(),
                     site.weatherFile.c_str(), weatherFault(*g).c_str());
        std::exit(1);
    }
    return g;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A timed step's figures over its runs: the median is what a run takes; the
// minimum, the run least disturbed by the machine's load, is what a figure
// derived from two timings takes, since the medians of two steps come from
// runs under different loads and their difference can even be negative.
struct Timing {
    double setUp = 0, work = 0;        // medians
    double minSetUp = 0, minWork = 0;  // minima
    double minRun() const { return minSetUp + minWork; }
};

// Times of step over fresh houses; the set-up that makes each house (project
// read, weather opened and positioned) is timed apart.
template <class Make, class Step>
Timing timed(int repeats, Make&& make, Step&& step) {
    std::vector<double> setUp, work;
    for (int k = 0; k < repeats; ++k) {
        auto t0 = Clock::now();
        auto g = make();
        auto t1 = Clock::now();
        step(*g);
        auto t2 = Clock::now();
        setUp.push_back(std::chrono::duration<double>(t1 - t0).count());
        work.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    return {median(setUp), median(work), *std::min_element(setUp.begin(), setUp.end()),
            *std::min_element(work.begin(), work.end())};
}

// A ratio of two timings, or why it is not shown: the load of the machine can
// leave a difference of two timings at or below zero.
void printRatio(const char* label, double num, double den, const char* note = "") {
    if (num > 0 && den > 0)
        std::printf("%-29s %.2f%s\n", label, num / den, note);
    else
        std::printf("%-29s not measured: a timing it is made of came out at or below zero under the machine's load\n",
                    label);
}

// Sets the command, design row 2 of scheme 1, as the front end would.
bool setCommand(Platform& os, const std::string& dir, float command) {
    auto g = makeRunState(os);
    for (int k = 1; k <= 6; ++k) g->dirs(k) = dir;
    g->pathsep = "/";
    setFileNumbers(*g);
    AADISK(*g, -1);
    AADISK(*g, -5);
    g->Strategy(row::Command, 1) = command;
    AADISK(*g, 1);
    AADISK(*g, 6);
    g->io.pendingSyncs.syncAll();
    return g->io.failedWrites == 0;
}

// The example house as scripts/example.sh makes it: the default project
// written into dir, and its scheme 1 generated as the code-minimum design
// (command 243) by a run of the kernel at the default project's place on the
// shipped climate-zone weather. The command is then set back to 0, so that
// every timed run simulates the stored design and none generates it again.
// The default design itself has no heating or cooling system, which would
// leave the hourly balance's heating and cooling untimed.
bool exampleHouse(Platform& os, const std::string& dir, const std::string& shippedWeather) {
    std::filesystem::create_directories(dir);
    {
        auto g = makeRunState(os);
        if (ZNKMAIN(*g, {dir, dir, shippedWeather, "-gd"}) != 0) return false;
    }
    if (!setCommand(os, dir, 243)) return false;
    {
        auto g = makeRunState(os);
        if (ZNKMAIN(*g, {dir, dir, shippedWeather}) != 0) return false;
    }
    return setCommand(os, dir, 0);
}

// The example house written into dir to run on an EPW weather file.
int writeProject(const std::string& dir, const std::string& file, bool fullYear, const std::string& shippedWeather) {
    PosixPlatform os;
    if (!exampleHouse(os, dir, shippedWeather)) return 1;
    auto g = makeRunState(os);
    for (int k = 1; k <= 6; ++k) g->dirs(k) = dir;
    g->pathsep = "/";
    setFileNumbers(*g);
    AADISK(*g, -1);
    AADISK(*g, -5);
    g->idnum1 = 1;
    FIND2(*g);
    FIND1(*g);
    FINDSCHED(*g);
    // A location of -1: the site is the EPW file the project names.
    g->Strategy(row::Location, 1) = -1;
    g->nflag(flag::ZoneWeatherFile) = false;
    g->nflag(flag::LocationChanged) = true;
    g->ClimateFileName = file;
    g->nflag(flag::FullYear) = true;
    g->TMYMON = 0;
    g->TMYDAY = 0;
    if (!fullYear) {
        for (int r = row::First; r <= row::Last; ++r) g->Strategy(r, 3) = g->Strategy(r, 1);
        g->SchemeName(3) = "TYPICAL DAYS";
        g->idnum1 = 3;
        g->nflag(flag::FullYear) = false;
        g->TMYMON = 1;
        g->TMYDAY = 1;
    }
    KEEP1(*g);
    KEEP2(*g, 1);
    KEEPSCHED(*g);
    AADISK(*g, 1);
    AADISK(*g, 6);
    g->io.pendingSyncs.syncAll();
    return g->io.failedWrites == 0 ? 0 : 1;
}

// Every field of every record read as a number; the sum only keeps the
// compiler from leaving the reading out.
int plainParse(const std::string& path, bool kernelReader) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return 1;
    double sum = 0;
    long fields = 0;
    bool records = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (records) {
            for (std::size_t from = at; from <= end;) {
                std::size_t comma = text.find(',', from);
                if (comma == std::string::npos || comma > end) comma = end;
                if (kernelReader) {
                    sum += epwFieldValue(std::string_view(text).substr(from, comma - from));
                } else {
                    // strtod stops at the comma that ends the field.
                    sum += std::strtod(text.c_str() + from, nullptr);
                }
                ++fields;
                from = comma + 1;
            }
        } else {
            records = text.compare(at, 4, "DATA") == 0;
        }
        at = end + 1;
    }
    std::printf("%ld fields read, their sum %g\n", fields, sum);
    return fields > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "project" && argc == 7 && (std::string(argv[5]) == "year" || std::string(argv[5]) == "twelve"))
        return writeProject(argv[2], argv[4], std::string(argv[5]) == "year", argv[6]);
    if (mode == "parse" && argc == 4 && (std::string(argv[3]) == "strtod" || std::string(argv[3]) == "kernel"))
        return plainParse(argv[2], std::string(argv[3]) == "kernel");
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s weather-dir weather-file work-dir shipped-weather-dir console-log [repeats]\n"
                     "       %s project dir weather-dir file year|twelve shipped-weather-dir\n"
                     "       %s parse weather-file strtod|kernel\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    Site site{argv[1], argv[2], argv[3]};
    const std::string shippedWeather = argv[4];
    const int repeats = argc > 6 ? std::max(1, std::atoi(argv[6])) : 7;
    LoggedConsole os(argv[5]);
    if (!os.opened()) {
        std::fprintf(stderr, "the console log %s could not be opened\n", argv[5]);
        return 1;
    }
    if (!exampleHouse(os, site.projectDir, shippedWeather)) {
        std::fprintf(stderr, "the example house could not be generated in %s\n", site.projectDir.c_str());
        return 1;
    }

    bool ok = true;
    auto check = [&](RunState& g) {
        if (g.nflag(flag::KernelRanOk)) return;
        ok = false;
        std::fprintf(stderr, "flags 80 %d 68 %d 15 %d 54 %d\n", int(bool(g.nflag(flag::ClimateRanOk))),
                     int(bool(g.nflag(flag::FuelIncompatible))), int(bool(g.nflag(flag::ModelRanOk))),
                     int(bool(g.nflag(flag::ModelsRanOk))));
    };
    // A run writes its files as the kernel program does: each held until the
    // run ends, then all put in place together, and the run's writing is done
    // once their directory is synced, before the program gives up the
    // project's lock.
    const auto run = [&](RunState& g) {
        CALCS(g);
        IO_COMMITHELD(g);
        g.io.pendingSyncs.syncAll();
        ok = ok && g.io.failedWrites == 0;
        check(g);
    };
    const auto year = timed(
        repeats, [&] { return house(os, site, true); }, run);
    const auto twelve = timed(
        repeats, [&] { return house(os, site, false); }, run);
    const auto weather = timed(
        repeats, [&] { return house(os, site, true, false); },
        [&](RunState& g) {
            FINDTMY(g);
            g.nCalcs = 1;
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= g.ndays(m); ++d) WEATHERDAY(g, m, d);
            ok = ok && g.nflag(flag::ClimateRanOk);
        });
    const double yearRun = year.setUp + year.work, twelveRun = twelve.setUp + twelve.work;
    std::printf("weather file                  %s\n", site.weatherFile.c_str());
    std::printf("runs per figure               %d (median; ratios and the time per day from the fastest run of each)\n",
                repeats);
    std::printf("set-up (project, weather)     %.4f s\n", year.setUp);
    std::printf("365-day run                   %.4f s  (simulation alone %.4f s)\n", yearRun, year.work);
    std::printf("12-day run                    %.4f s  (simulation alone %.4f s)\n", twelveRun, twelve.work);
    std::printf("weather read alone, 365 days  %.4f s  (file opened, statistics, every day)\n", weather.work);
    // Days simulated, warm-up included: the first day twelve times, then every other day once.
    const double extraDays = (365 + 11) - (12 + 11);
    const double perDay = (year.minWork - twelve.minWork) / extraDays;
    const double weatherDay = weather.minWork / 365;
    if (perDay > 0)
        std::printf("hourly simulation per day     %.1f us  (weather day read %.1f us)\n", perDay * 1e6, weatherDay * 1e6);
    else
        std::printf("hourly simulation per day     not measured: the fastest 12-day simulation (%.4f s) took as long as "
                    "the fastest 365-day one (%.4f s) under the machine's load  (weather day read %.1f us)\n",
                    twelve.minWork, year.minWork, weatherDay * 1e6);
    char note[96];
    std::snprintf(note, sizeof note, "  (simulation alone %.2f)", year.minWork / twelve.minWork);
    printRatio("365-day / 12-day", year.minRun(), twelve.minRun(), note);
    std::snprintf(note, sizeof note, "  (simulation alone %.2f)", year.minWork / weather.minWork);
    printRatio("365-day / weather read", year.minRun(), weather.minWork, note);
    std::snprintf(note, sizeof note, "  (simulation alone %.2f)", twelve.minWork / weather.minWork);
    printRatio("12-day / weather read", twelve.minRun(), weather.minWork, note);
    printRatio("simulated day / weather day", perDay, weatherDay);
    if (!ok) std::printf("a run did not end normally\n");
    return ok ? 0 : 1;
}
