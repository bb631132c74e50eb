#pragma once
// Readers and writers of the project files in the scheme directory.
#include <array>
#include <string>
#include <vector>

#include "files/SchemeInputLayout.hpp"
#include "state/RunState.hpp"

namespace znk {

// Master directory, summary, strategy and zip-code files by task.
void AADISK(RunState& g, int itask);
// Name of the strategy file (the design records) in a form, and of its
// previous copy (empty in the unformatted form, which keeps none).
std::string strategyFileName(int form);
std::string strategyCopyName(int form);
// Whether design row r (1-200) of a scheme was written without a decimal
// point in the formatted strategy file the run reads, so that the reader gave
// it implied decimals. False in the other forms, which hold numbers, not text.
bool strategyRowWithoutPoint(RunState& g, int scheme, int r);
// A default project written over a project keeps the design records of the
// other schemes than the current one: those the strategy file of the write
// form and its copy hold are taken into the run's records (a file not there
// leaves them as they are; a damaged one stops the run).
void keepOtherSchemesRecords(RunState& g);
// Scheme results file: write, and read (with combination sums). FIND1 is
// false when a combination cannot be formed from its members' files (the
// unformatted form holds too little): the console is told, the tables stay
// empty and the run's calculation of it ends in the error end.
void KEEP1(RunState& g);
bool FIND1(RunState& g);
// Whether a results file read in the current form brings the location of the
// run that wrote it (zip code, climate zone, rate zones). The unformatted form
// holds the hourly loads only: a scheme read in it has no location but its
// zip code, which is looked up again at every load, and what its input file
// records of the weather its last run took (storedWeather).
bool resultsHoldLocation(const RunState& g);
// What the unformatted form keeps of the place the current scheme last ran
// at, which its results do not hold: its input file records whether that run
// took an EPW file's site or a zone's weather (at the zip code or zone the
// form keeps in row 4 alone), and the design temperatures it matched a site's
// climate zone by (Saved::weatherAsStored). NotKept in the other forms, whose
// results hold the place whole, and for a scheme whose results were not read.
enum class StoredWeather { NotKept, ZoneWeather, WeatherFile };
StoredWeather storedWeather(const RunState& g);
// Nor does it hold a revised tariff's results-file lines (flags 82 and 83):
// a scheme read in that form marking one, or one the run would store in it
// with one, is refused (status 4) before anything is written, naming the
// flags and the forms that keep them; a small building's revised electric
// tariff in a time-of-use zone, which bills by its input file alone, is kept.
// Path names the scheme file read or written. The reader refuses what no
// zone keeps; once the load has settled the zone, the rest is judged
// (refuseUnformattedTariffOfZone), with the prices as the other forms'
// readers judge them.
void refuseReadingUnformattedTariff(RunState& g, const std::string& path);
void refuseUnformattedTariffOfZone(RunState& g);
// Written, it also refuses a scheme that stays at the zip code or zone its
// results hold while row 4 names another, the location-changed flag off: the
// form keeps a zip code or zone in row 4 alone, so its next run would run at
// the place row 4 names.
void refuseStoringUnformattedTariff(RunState& g, const std::string& path);
// Read in that form, a scheme 3-9 whose row 4 names a zip code or climate
// zone whose weather is not the weather its last run took (the design
// temperatures its input file keeps), its location-changed flag off, ran at a
// place row 4 no longer names and the form does not keep: the run is refused
// (status 4) before anything is written, saying what to do. ranZone is the
// climate zone whose weather gives the kept design temperatures, 0 when none
// does; the run's own (g.desmin, g.desmax, g.ceczone) are row 4's.
[[noreturn]] void refuseUnformattedUntoldPlace(RunState& g, int ranZone);
// Read in that form, a scheme whose location (row 4; scheme 1's for scheme
// 2) names no place, 0 or between -1 and 1, which keeps the climate zone and
// rate zones the scheme ran at, and whose last run took other weather than
// the zone the run would take (g.ceczone, g.desmin, g.desmax), or which the
// run would price, a small building, at a rate zone that is no time-of-use
// zone (unpriced, g.ErateZone): the form keeps neither, and the run is
// refused (status 4) before anything is written, saying what to do. ranZone
// is the climate zone of the kept design temperatures (0 when no zone file
// gives them); atSite, that the last run took an EPW file's site, whose
// temperatures matched ranZone.
[[noreturn]] void refuseUnformattedUntoldZone(RunState& g, int ranZone, bool atSite, bool unpriced);
// Puts back the place (zip code, climate zone, rate zones, fuel) the current
// scheme's results file held when the run read it; false, nothing put back,
// when the run read none of the scheme's own or its form holds no place.
bool RESULTS_PLACE_ASREAD(RunState& g);
// The current scheme is a combination of schemes (design row 26 of 2 or
// more) whose entry in the master directory holds no code: with no members
// to add up, a run would be a year of zeros reported as one. A run of the
// kernel program is refused (status 4), naming the line and what it must hold.
void refuseMemberlessCombination(RunState& g);
// Scheme input file: write (0 = backup copy; 2 = as a failed run found it, a
// requested move kept), read, partial read of a member scheme.
void KEEP2(RunState& g, int keepMode);
void FIND2(RunState& g);
// Reads the current scheme's input file again as the run first read it
// (whatever the run has written to it since), the values as the file holds
// them, without what a run makes of them before it starts; false, nothing
// read, when the run has not read it.
bool FIND2_ASREAD(RunState& g);
// Puts the current scheme's design record back as it stood when the run
// first read the scheme's input file, but for what the run made of it: the
// command (row 2, which a library command consumes) and the results (the net
// costs, rows 44-46); false, nothing put back, when the run has not read it.
bool RECORD_ASREAD(RunState& g);
void FINDFLAG(RunState& g, int& n);
// What member scheme n's input file records of its last run: whether it
// ended normally (a run stores the kernel's flag, 51, true at its normal end
// and false in the error end, which zeroes its results; a new project's file,
// which no run has written, holds it false; a file of a layout without the
// flag records nothing and counts as ended), and whether the member holds
// revised tariffs (flags 82 and 83), and the first month its year left out
// (a month mark of -1; 0 for none).
// It also gives what the member's run counted its emissions by and the
// weather file it ran on, which a combination takes from its tariff member.
struct MemberRunRecord {
    bool endedNormally = true, revisedElectric = false, revisedFuel = false;
    FixedText<12> climateFile = FixedText<12>::zeros();  // an EPW site's file
    int electricityRow = 0, fuelRow = 0;                  // emission rows; 0: none recorded
    bool pollutionRevised = false;                        // flag 50: the user's own emission rows
    std::array<float, 14> pollution{};                    // Pollute(1-7, 1) then Pollute(1-7, 2)
    int firstMonthLeftOut = 0;
    // The time-of-use tariff its input file holds, which its own run bills
    // by where no built-in record replaces it (a revised electric tariff, a
    // zone without a record) and whose winter months a small building's bill
    // takes whatever its zone.
    TimeOfUseRecord timeOfUse;
};
MemberRunRecord memberRunRecord(RunState& g, int n);
// Scheme 2 takes scheme 1's location; where that is an EPW site, its
// weather file is the one scheme 1's input file names (line 1510), read from
// that file in the form the run reads, or, where the project holds scheme 1's
// input file only in another form (converted while another scheme was
// current), from the newest of those, which the console is told. A project
// without scheme 1's input file in any form is refused as missing it. The
// name is all zeros where the file holds none.
struct SchemeOneWeatherFile {
    FixedText<12> name = FixedText<12>::zeros();
    int form = 0;      // the form of the file read
    std::string file;  // its name (scheme1f.dat ...)
};
SchemeOneWeatherFile schemeOneWeatherFile(RunState& g);
// Schedule file of the small-building edition.
void KEEPSCHED(RunState& g);
void FINDSCHED(RunState& g);
// Every file a default project (-gd, -gds) writes into the scheme directory,
// in the current write form, so their paths can be checked before the first.
std::vector<std::string> defaultProjectFiles(const RunState& g);
// What the scheme directory held before a default project is written into
// it: a project at all, the forms its files are in, and the schemes and
// combinations its master directory listed (none when it could not be read
// as one: then why).
struct ProjectBefore {
    bool held = false;
    std::vector<int> forms;
    std::vector<int> schemes;
    std::vector<int> combinations;
    std::string directoryProblem;
};
ProjectBefore projectBefore(RunState& g);
// Says once on the console that the directory held a project, which of its
// other schemes keep their design records and files in the form written
// (listed in its master directory or not), which of its schemes and
// combinations the new master directory (as the run now holds it) no longer
// lists, and, of the forms not written, which files are left as they are and
// that the master directory and strategy.txt they share are rewritten.
void tellProjectReplaced(RunState& g, const ProjectBefore& before);

// A scheme's file the run cannot go without is not there: a run of the kernel
// program stops before it writes anything, saying why and what to do (make a
// project, read the form the project is in); a routine driven on its own
// returns to its own handling. A member scheme's file, read for the current
// combination, is named as the member's (member: its scheme number).
enum class SchemeFile { Input, Results, Schedule };
void refuseMissing(RunState& g, const std::string& path, SchemeFile kind, bool inSchemeDirectory, int member = 0);
// A project read in one form whose current scheme's files in another form
// (summary, strategy file, the scheme's input and results) are newer than
// those read: says so once on the console, naming them and the option that
// reads them. The run goes on as it is.
void tellNewerForm(RunState& g);
// Constants source file for the front end.
void KEEPBLKD(RunState& g);
// Hourly text file scheme<N>.prn: m <= 0 starts it, 1-12 appends month m's
// hours with the indoor temperatures T (F). Nothing calls it in a run.
void KEEPSS(RunState& g, int m, const Real<D<24>>& T);
// Help index znhelp.tbl of the utility directory. Nothing calls it in a run.
void FINDHELP(RunState& g);

}  // namespace znk
