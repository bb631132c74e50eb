#include "frame/LIBARY.hpp"
#include "frame/ZNKMAIN.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Fortran.hpp"
#include "costs/Costs.hpp"
#include "files/Combination.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/TextFile.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"
#include "io/DIR_FUNC.hpp"
#include "platform/FileSystem.hpp"
#include "revision/REVISION.hpp"
#include "simulation/Simulation.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

using fortran::INT;

bool isScheme(int n) { return n >= 1 && n <= 9; }

float commandOf(const RunState& g) { return isScheme(g.idnum1) ? g.Strategy(row::Command, g.idnum1) : 0.0f; }

void raiseLevel(RunState& g) {
    if (g.LEVEL <= 3) g.LEVEL = 4;
}

// A name the commands can store: the master directory is a text file, and a
// slot is in use only while the first four places of its name are not blank.
// The name buffer holds zero bytes until the front end hands a name over (a
// run of the kernel program never does), so those count as no name.
bool isGivenName(const Text24& name) {
    std::string_view text = name.view();
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return text.substr(0, 4) != "    ";
}

bool isCombinationCode(const RunState& g, int code) {
    for (int k = 1; k <= 9; ++k)
        if (g.ncombo(k) == code) return true;
    return false;
}

// What a library command does, in the words of its console lines.
const char* commandName(int nchois) {
    switch (nchois) {
    case 1: return "copy the current scheme";
    case 2:
    case 6:
    case 15:
    case 16: return "select a scheme";
    case 3:
    case 13:
    case 14: return "load a combination";
    case 4: return "make a combination";
    case 5: return "delete a scheme or combination";
    case 8: return "name a scheme or combination";
    case 9: return "omit months";
    case 12:
    case 17: return "compare with a combination";
    default: return "do nothing";
    }
}

// A name of master.dir as the console shows it: control bytes written \xNN.
std::string trimmedName(const FixedText<24>& name) {
    std::string n(name.view());
    n.erase(n.find_last_not_of(' ') + 1);
    return TEXT_SHOWN(n);
}

// Why the scheme or combination a command names (by line 5 of the summary
// file) is none the project holds: a slot is in use while its line of
// master.dir holds a name.
std::string notInProject(int n) {
    const std::string k = std::to_string(n);
    if (n <= 0) return "line 5 of the summary file names no scheme or combination (it holds " + k + ")";
    if (n <= 9) return "scheme " + k + " (line 5 of the summary file) is not in use: line " + k + " of master.dir holds no name";
    return k + " (line 5 of the summary file) is no combination master.dir lists with a name";
}

class Library {
public:
    explicit Library(RunState& g) : g_(g), testc_(g.saved.TESTC) {}

    void run() {
        DBG_IN(g_, "LIBARY");
        DBG_INT(g_, "idnum1", g_.idnum1);
        DBG_INT(g_, "idnum2", g_.idnum2);
        DBG_FLOAT(g_, "Strategy(2,idnum1)", commandOf(g_));

        nchois_ = INT(commandOf(g_) - 200.0f);
        if (nchois_ <= 0 || nchois_ > 100) nchois_ = 6;
        line5_ = g_.idnum2;
        testc_(1) = isScheme(g_.idnum2) ? g_.idnum2 : 2;
        oldScheme_ = g_.idnum1;

        if (g_.nflag(flag::ResultsFileEnd) && g_.idnum1 == oldScheme_) {
            remove();
        } else {
            if (g_.LEVEL <= 2) g_.LEVEL = 3;
            DBG_INT(g_, "LIBARY nchois", nchois_);
            command();
        }
        leaveHolderAsRead();
        close();
    }

private:
    // The scheme that held the command, when the command made another one
    // current (a copy, a select, a month omission naming another scheme):
    // the run loaded it, with any move its input file asks for, but neither
    // simulates nor stores it. Its design record goes back as the run read
    // it; stored from the load, it would hold the rate codes of a place its
    // input and results files never took, and run there once the user took
    // the move back. A deleted scheme keeps no record.
    void leaveHolderAsRead() {
        if (!isScheme(oldScheme_) || g_.idnum1 == oldScheme_ || deleted_ == oldScheme_) return;
        const Saved::InputAsRead& read = g_.saved.inputAsRead[std::size_t(oldScheme_)];
        if (read.form == 0) return;
        for (int r = row::First; r <= row::Last; ++r) g_.Strategy(r, oldScheme_) = read.record[std::size_t(r)];
        DBG_INT(g_, "LIBARY: design record as read kept for", oldScheme_);
    }

    // The failures the run put down so far are the holder's: its load found
    // no weather, no location, no way to form it. A command that makes
    // another scheme current leaves the holder unrun and its results as they
    // were, so its failure is told in words that zero nothing, and is no
    // part of the calculation the run goes on with. A holder read again
    // finds its failures afresh; a deleted one has none left to tell.
    void leaveHolderFailures(int next) {
        if (!isScheme(oldScheme_) || next == oldScheme_ || deleted_ == oldScheme_) return DROP_FAILURES(g_);
        const std::string made = !isScheme(next) ? "the combination " + std::to_string(next)
                                 : nchois_ == 1  ? "its copy, scheme " + std::to_string(next) + ","
                                                 : "scheme " + std::to_string(next);
        TELL_UNRUN_FAILURES(g_, "; the library command " + std::to_string(200 + nchois_) + " (" +
                                    commandName(nchois_) + ") made " + made +
                                    " the current one, so this run did not run scheme " + std::to_string(oldScheme_) +
                                    ", whose results stay as they were");
    }

    void command() {
        switch (nchois_) {
        case 1: copy(); break;
        case 2:
        case 6:
        case 15:
        case 16: select(); break;
        case 3:
        case 13:
        case 14: loadCombination(); break;
        case 4: createCombination(); break;
        case 5: remove(); break;
        case 7:
        case 10:
        case 11: break;
        case 8: name(); break;
        case 9: omitMonths(); break;
        case 12:
        case 17: compare(); break;
        default: {
            const int command = INT(commandOf(g_));
            errorEnd(301, "command " + std::to_string(command) + " in design row 2 is no command, so it was not carried out (" +
                              kCommandList + ")",
                     false);
        }
        }
    }

    // The command is not carried out; the front end learns why from the
    // console, in the words of the command and the project.
    void errorEnd(int line, const std::string& why, bool named = true) {
        DBG_INT(g_, "error at line", line);
        DBG_INT(g_, "Error 907, line", 997);
        if (named) refused(why);
        else RUN_ERROR(g_, why);
    }

    void refused(const std::string& why) {
        RUN_ERROR(g_, "the library command " + std::to_string(200 + nchois_) + " (" + commandName(nchois_) +
                          ") was not carried out: " + why);
    }

    // Storing the empty name buffer would write zero bytes into the master
    // directory in place of a name; the names stay as they are.
    void noName(const std::string& what) {
        DBG_PRINT(g_, "LIBARY: no name given");
        DBG_INT(g_, "Error 907, line", 997);
        refused("no name was given for " + what + " (a run takes scheme and combination names from master.dir)");
    }

    // The combination's results could not be formed (the reader has told the
    // console why): nothing is worked out from its empty tables.
    void refused() {
        DBG_PRINT(g_, "LIBARY: the combination's results were not formed");
        DBG_INT(g_, "Error 907, line", 997);
    }

    // The command is used up whatever happened.
    void close() {
        if (isScheme(g_.idnum1)) {
            g_.Strategy(row::Command, g_.idnum1) = 0.0f;
        } else {
            // A combination code has no design-record column; the command is
            // cleared where it was given and stored at once (no calculation
            // follows to store it), or the next run, which takes the code's
            // first scheme, would find it there and repeat it.
            DBG_INT(g_, "LIBARY: no design-record column to clear for", g_.idnum1);
            if (isScheme(oldScheme_) && g_.Strategy(row::Command, oldScheme_) != 0.0f) {
                g_.Strategy(row::Command, oldScheme_) = 0.0f;
                AADISK(g_, 6);
            }
        }
        g_.itemy = 50;
        g_.nflag(flag::ClearMonthTables) = true;
        DBG_OUT(g_, "LIBARY");
    }

    // Reads the results of the current scheme or combination, and says
    // whether the command goes on: the reader may have ended the run's work,
    // found members simulated in different run modes (the delete follows), or
    // found that the combination cannot be formed from its members' files.
    enum class After { Go, Close, Delete, Refused };
    After readResults() {
        if (!FIND1(g_)) return After::Refused;
        if (g_.itemy == 42) return After::Close;
        if (g_.nflag(flag::ResultsFileEnd)) return After::Delete;
        return After::Go;
    }

    void copy() {
        const int source = g_.idnum1, target = testc_(1);
        g_.idnum2 = 0;
        const bool combination = isCombinationSlot(source) && target != source;
        if (target != source && isCombinationSlot(target))
            return refusedHere("scheme " + std::to_string(target) + " is the slot of the combination " +
                               combinationIn(target) + ", which a copy into it would replace with another design " +
                               "while master.dir still lists the combination; delete the combination first (command " +
                               "205 with " + std::to_string(target) + " on line 5 of the summary file), or copy into " +
                               "a slot no combination holds");
        if (combination) {
            const std::string why = combinationCopyProblem(source, target);
            if (!why.empty()) return refusedHere(why);
        }
        DBG_PRINT(g_, "Copy to IDNUM1 in LIBARY 337");
        DBG_INT(g_, "source scheme", source);
        DBG_INT(g_, "target scheme", target);
        tellReplaced(source, target);
        if (target != source) keepInBackup(target);
        g_.idnum1 = target;
        g_.nflag(flag::Subtraction) = false;
        for (int r = row::Command; r <= row::Last; ++r) g_.Strategy(r, target) = g_.Strategy(r, source);
        g_.nflag(flag::Combination) = isCombinationScheme(g_);
        // The copy is priced and stored at the source's place with the
        // source's tariffs, so it takes the source's electric rate code too:
        // a slot's own code of 0 would have the copy's next run look its
        // tariffs up afresh and replace any the user revised in it.
        if (g_.Strategy(row::ElectricRate, source) > 0.0f)
            g_.Strategy(row::ElectricRate, target) = g_.Strategy(row::ElectricRate, source);
        // A copy of a scheme 3-9 holds the codes the source's move gave in
        // place of those typed into the source, which the source, left as
        // read, keeps until its own next run: the copy's run says so for the
        // copy. A copy into scheme 1 or 2 is judged again as that scheme's
        // next run judges it; one of scheme 1 or 2 holds the codes of the
        // place both share, which that scheme's next run says.
        if (source >= 3 && target != source && !takesItsPlaceAfresh(target)) carryReplacedCodes(source, target);
        if (combination) copyCombinationEntry(source, target);
        // A source that stays at the place its results hold, its new row 4
        // awaiting the location-changed flag, is copied with that row 4 as
        // entered, and the copy runs and stores as the source would: at the
        // place kept, its row 4 left as entered. Schemes 1 and 2 take row 4
        // on every run.
        if (g_.saved.keptLocation.scheme == source && target >= 3) g_.saved.keptLocation.scheme = target;
        KEEP1(g_);
        KEEP2(g_, 1);
        if (isSmallBuilding(g_)) KEEPSCHED(g_);
        AADISK(g_, 1);
        g_.nflag(flag::ClearMonthTables) = true;
        if (target >= 4 && g_.LEVEL < 4) g_.LEVEL = 4;
        if (target != source) copiedAsRead(source, target);
        if (g_.nflag(flag::ResultsFileEnd)) return remove();
        if (!combination && target != source && takesItsPlaceAfresh(target)) {
            // The copy's place as read stays the source's (above), not the
            // one its files held back show on their way to the next run's.
            // Nor is the strategy file's copy the records as the read back
            // finds them: it keeps the design the copy replaced.
            const Saved::PlaceAsRead place = g_.saved.placeAsRead;
            const auto backup = std::make_unique<Real<D<310>, D<9>>>(g_.StrategyBfr);
            readAsItsNextRun(target);
            g_.saved.placeAsRead = place;
            g_.StrategyBfr = *backup;
        } else if (target != source) {
            // The copy runs on what the source's load found, its failure too:
            // that failure is the copy's now, and its error end names the copy.
            HAND_FAILURES_TO(g_, target);
        }
    }

    void carryReplacedCodes(int source, int target) {
        auto& pending = g_.saved.replacedCodes;
        std::erase_if(pending, [target](const Saved::ReplacedCodes& r) { return r.scheme == target; });
        for (std::size_t k = 0, n = pending.size(); k < n; ++k)
            if (pending[k].scheme == source) {
                Saved::ReplacedCodes copy = pending[k];
                copy.scheme = target;
                copy.copyOf = source;
                pending.push_back(copy);
            }
    }

    // The copy of the strategy file holds the records as the last run found
    // them: the current scheme's from the run's reading, the others' from the
    // copy the last run left. A scheme a command replaces (a copy's target)
    // or deletes was found by this run; it is kept there as found, or the
    // design the command replaced would be in neither file.
    void keepInBackup(int scheme) {
        if (scheme == oldScheme_) return;  // kept as found by the run's reading
        for (int r = row::First; r <= row::Last; ++r) g_.StrategyBfr(r, scheme) = g_.Strategy(r, scheme);
    }

    // What a failed run writes back for its current scheme is that scheme as
    // the run read it. The copy was not read: it is the source as read, its
    // design record, its input file (a move still asked for, with the
    // location-changed flag set) and the place its results held. Without
    // that, a run that fails after the copy stores the copy's files from the
    // source's half-made move (the new row 4 beside the flag cleared and the
    // old place's rates), and every later run takes it for a move made.
    void copiedAsRead(int source, int target) {
        g_.saved.inputAsRead[std::size_t(target)] = g_.saved.inputAsRead[std::size_t(source)];
        if (g_.saved.placeAsRead.scheme == source) g_.saved.placeAsRead.scheme = target;
    }

    // Schemes 1 and 2 take their place afresh on every run (scheme 2 scheme
    // 1's row 4) and decode their design by their own rules (scheme 1 as
    // built now, its air velocity and radiant barrier from its zone, a full
    // year), so the copy's year, worked out where and as the source ran, is
    // not the one their next run gives. A copy into one is read back as that
    // run reads it, so the run goes on with what that run would simulate.
    static bool takesItsPlaceAfresh(int scheme) { return scheme == 1 || scheme == 2; }

    // The copy's files are the target's now (held until the run ends, read
    // back from there): its design record goes with them, and they are read
    // in the form they were written in, the one the next run reads.
    void readAsItsNextRun(int target) {
        AADISK(g_, 6);
        const int form = g_.readmode;
        g_.readmode = g_.writemode;
        startRunFlags(g_);
        g_.nflag(flag::ExpertRunAsked) = true;
        const After a = loadAsCurrent(target);
        g_.readmode = form;
        DBG_INT(g_, "LIBARY: the copy read back as its next run reads it", int(a));
    }

    // A copy into a slot that holds a design replaces it; the slot keeps its
    // name, which marks it in use for the other commands and the
    // combinations that list it, so the user learns whose design is gone.
    // A slot holds a design while it has a name (in use for the library) or
    // its own input or results file: the rows a generation run writes into
    // scheme 2's design record without files or a name are no design.
    void tellReplaced(int source, int target) {
        if (source == target) return;
        if (trimmedName(g_.SchemeName(target)).empty() && !holdsFiles(target)) return;
        const std::string t = std::to_string(target), name = trimmedName(g_.SchemeName(target));
        std::string line = "ZNK: command 201 copied scheme " + std::to_string(source) + " into scheme " + t +
                           ", replacing the design scheme " + t + " held";
        line += name.empty() ? " (it has no name in master.dir)"
                             : " (\"" + name + "\", a name it keeps: line " + t + " of master.dir)";
        DBG_PRINT(g_, line);
        g_.os.consoleLine(line);
    }

    // The slot's input or results file, in the form the run reads or writes.
    bool holdsFiles(int n) {
        const std::string base(schemeBaseName(n));
        for (int form : {g_.readmode, g_.writemode})
            for (std::string_view suffix : {schemeInputSuffix(form), schemeResultsSuffix(form)})
                if (entryExists(DIR_PATH(g_, 2, base + std::string(suffix)))) return true;
        return false;
    }

    void select() {
        int chosen = 0;
        if (commandOf(g_) >= 206.0f) {
            chosen = g_.idnum2;
            g_.idnum2 = 0;
        }
        DBG_INT(g_, " SELECT idnum1:", chosen);
        int slot = 0;
        const int asked = chosen;
        CHECKR(g_, chosen, slot);
        if (chosen == 0) {
            if (commandOf(g_) < 206.0f)
                return errorEnd(1081, "it names no scheme to select (the scheme on line 5 of the summary file "
                                      "is selected by commands 206, 215 and 216)");
            return errorEnd(1081, notInProject(asked));
        }
        enter(chosen);
    }

    // Makes a scheme or combination in use the current one, with its design,
    // input and results read as a run reads them.
    void enter(int chosen) {
        leaveHolderFailures(chosen);
        // The results reader may ask for one more try when it finds members
        // simulated in different run modes; a mismatch that stays ends the command.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            g_.idnum1 = chosen;
            g_.nflag(flag::Combination) = chosen > 10;
            for (int k = flag::RunFlagsFirst; k <= flag::InsideCalifornia; ++k) g_.nflag(k) = false;
            for (int k = flag::WinterAirChangeValid; k <= flag::RunFlagsLast; ++k) g_.nflag(k) = false;
            g_.idnum2 = 0;
            // The scheme is read as its own run reads it: its input, then its
            // results, which hold the place it last ran at, and only then its
            // design record, whose load settles the place, weather and rates
            // of this run against that place. Loaded before its results, it
            // was judged against the place of the scheme that was current, and
            // ran there. Whether it moves is its own input file's to say.
            g_.nflag(flag::LocationChanged) = false;
            FIND2(g_);
            // The input file holds the models' flag as the scheme's last run
            // left it; as at the start of a run, it starts true again, or a
            // scheme without photovoltaics (whose model never runs to set it)
            // would take the error end for the flag of an earlier run.
            g_.nflag(flag::ModelsRanOk) = true;
            g_.nflag(flag::ResultsFileEnd) = false;
            // A combination that cannot be formed stays selected; its
            // calculation ends in the error end.
            FIND1(g_);
            if (g_.itemy == 42) return;
            if (g_.nflag(flag::ResultsFileEnd)) {
                DBG_INT(g_, "LIBARY: run modes of the members differ for", chosen);
                continue;
            }
            if (g_.idnum1 <= 10) {
                g_.nflag(flag::Combination) = false;
                g_.nflag(flag::ZipCodeGiven) = true;
                REVISION(g_, 4);
                REVISION(g_, 2);
            }
            g_.nflag(flag::Subtraction) = false;
            // A combination held in a slot is one as well: its input file
            // says so, as its own run writes it.
            g_.nflag(flag::Combination) = chosen > 10 || isCombinationScheme(g_);
            // Scheme 1 always runs 365 days; any other keeps the mode its input file gave.
            if (chosen == 1) g_.nflag(flag::FullYear) = true;
            g_.nflag(flag::ElectricRatesChanged) = true;
            g_.nflag(flag::LibraryWork) = true;
            if (isScheme(chosen) && g_.Strategy(row::Command, chosen) > 200.0f) {
                AADISK(g_, 1);
                AADISK(g_, 6);
                g_.nflag(flag::ClearMonthTables) = true;
            }
            return;
        }
    }

    void loadCombination() {
        if (g_.idnum1 <= 0) return select();
        if (g_.idnum1 > 9 && !isCombinationCode(g_, g_.idnum1))
            return errorEnd(556, "the current scheme, " + std::to_string(g_.idnum1) +
                                     ", is no combination master.dir lists");
        // A scheme of its own has no members' results to add up: loading
        // would read its own results back and leave them as they were.
        if (isScheme(g_.idnum1) && !isCombinationSlot(g_.idnum1))
            return refusedHere("the current scheme, " + std::to_string(g_.idnum1) +
                               ", is no combination (its design row 26 is below 2); make the combination's scheme "
                               "current (line 4 of the summary file) and run it");
        g_.idnum2 = 0;
        g_.nflag(flag::Subtraction) = true;
        After a = readResults();
        if (a == After::Refused) return refused();
        if (a == After::Close) return;
        if (a == After::Delete) return remove();
        CALBEP(g_);
        raiseLevel(g_);
    }

    void createCombination() {
        if (!isScheme(g_.idnum1))
            return errorEnd(662, "the current scheme, " + std::to_string(g_.idnum1) + ", is no scheme 1-9");
        DBG_FLOAT(g_, "Strategy(26,idnum1)", g_.Strategy(row::CombinationMarker, g_.idnum1));
        DBG_INT(g_, "ncombo(idnum1)", g_.ncombo(g_.idnum1));
        if (g_.Strategy(row::CombinationMarker, g_.idnum1) >= 2.0f) return;
        int free = 0;
        for (int k = 1; k <= 9 && free == 0; ++k)
            if (g_.ncombo(k) <= 0) free = k;
        if (free == 0) {
            DBG_INT(g_, "error: all lines full: 639", 10);
            return refused("all nine combination entries are in use");
        }
        DBG_INT(g_, "TESTC(1) now an integer", testc_(1));
        if (testc_(1) <= 0) return errorEnd(662, firstNotInProject());
        std::vector<int> members;
        for (int k = 1; k <= 9 && testc_(k) > 0; ++k) {
            int n = testc_(k), slot = 0;
            CHECKR(g_, n, slot);
            if (n == 0) return errorEnd(672, k == 1 ? firstNotInProject() : notInProject(testc_(k)));
            members.push_back(testc_(k));
        }
        std::sort(members.begin(), members.end());
        int code = 0;
        for (int m : members) code = 10 * code + m;
        if (isCombinationCode(g_, code)) {
            DBG_INT(g_, "Error 907, line", 995);
            return refused("the combination " + std::to_string(code) + " exists already");
        }
        if (!isGivenName(g_.LibName)) return noName("the combination " + std::to_string(code));
        g_.idnum1 = code;
        g_.ncombo(free) = code;
        g_.nflag(flag::Combination) = true;
        g_.idnum2 = 0;
        g_.nflag(flag::Subtraction) = false;
        g_.ComboName(free) = g_.LibName;
        After a = readResults();
        if (a == After::Refused) return refused();
        if (a == After::Close) return;
        if (a == After::Delete) return remove();
        SUMUP(g_);
        CALBEP(g_);
        raiseLevel(g_);
        if (!g_.nflag(flag::Combination)) errorEnd(768, "its members' results formed no combination");
    }

    void clearCombination(int k) {
        g_.ncombo(k) = 0;
        g_.ComboName(k) = "";
    }

    // A slot that holds a combination of schemes: design row 26 of 2 or
    // more, its members' code in the slot's own entry of master.dir. Such an
    // entry belongs to its slot; the other entries are codes listed for the
    // load and comparison commands.
    bool isCombinationSlot(int k) const { return isScheme(k) && g_.Strategy(row::CombinationMarker, k) >= 2.0f; }

    bool hasMember(int code, int scheme) {
        bool found = false;
        forEachMember(g_, code, [&](int m) { found = found || m == scheme; });
        return found;
    }

    std::string combinationIn(int k) const {
        std::string text = std::to_string(g_.ncombo(k));
        const std::string name = trimmedName(g_.ComboName(k));
        if (!name.empty()) text += " \"" + name + "\"";
        const std::string line = "line " + std::to_string(9 + k) + " of master.dir)";
        return text + (isCombinationSlot(k) ? " (scheme " + std::to_string(k) + ", " : " (") + line;
    }

    // The slot combinations other than `except` that add up scheme n.
    std::string combinationsUsing(int n, int except) {
        std::string users;
        for (int k = 1; k <= 9; ++k)
            if (k != except && isCombinationSlot(k) && hasMember(g_.ncombo(k), n))
                users += (users.empty() ? "" : ", ") + combinationIn(k);
        return users;
    }

    // A refusal of this command's own, before anything was changed.
    void refusedHere(const std::string& why) {
        DBG_PRINT(g_, "LIBARY: " + why);
        DBG_INT(g_, "Error 907, line", 997);
        refused(why);
    }

    // Why the combination in slot `source` cannot be copied into `target`
    // as a working combination of the same members; empty when it can.
    std::string combinationCopyProblem(int source, int target) {
        const std::string t = std::to_string(target);
        if (hasMember(g_.ncombo(source), target))
            return "scheme " + t + " is a member of the combination " + combinationIn(source) +
                   ", which a copy into it would make a combination holding itself; copy it into a slot it does "
                   "not add up";
        const std::string users = combinationsUsing(target, source);
        if (!users.empty())
            return "scheme " + t + " is a member of the combination " + users +
                   ", and a member is a single scheme, never a combination; copy it into a slot no combination "
                   "adds up";
        if (!isCombinationSlot(target) && g_.ncombo(target) > 0)
            return "line " + std::to_string(9 + target) + " of master.dir, the entry the copy takes, lists the " +
                   "combination " + std::to_string(g_.ncombo(target)) + "; copy it into a slot whose entry is free";
        return "";
    }

    // The copy of a combination is one too: it takes the members' code and
    // name with the design record, and the results columns that hold the
    // building's floor area its run and its members' per-area values go by.
    void copyCombinationEntry(int source, int target) {
        g_.ncombo(target) = g_.ncombo(source);
        g_.ComboName(target) = g_.ComboName(source);
        for (int r = 1; r <= 80; ++r) {
            g_.Sumary(r, target) = g_.Sumary(r, source);
            g_.Sumary(r, target + 9) = g_.Sumary(r, source + 9);
        }
    }

    // A deleted slot keeps no design, name or results.
    void clearScheme(int n) {
        g_.SchemeName(n) = "";
        for (int r = row::First; r <= row::Last; ++r) g_.Strategy(r, n) = 0.0f;
        for (int r = 1; r <= 80; ++r) g_.Sumary(r, n) = g_.Sumary(r, n + 9) = 0.0f;
        for (int p = 1; p <= 4; ++p)
            for (int r = 1; r <= 28; ++r) g_.saved.eCost(r, n, p) = 0.0f;
    }

    void remove() {
        int n = g_.idnum2, slot = 0;
        const int asked = n;
        g_.idnum2 = 0;
        CHECKR(g_, n, slot);
        if (n == 0) return errorEnd(814, notInProject(asked));
        // A combination that lives in a scheme slot is deleted with its slot.
        const int scheme = n <= 9 ? n : (isCombinationSlot(slot) ? slot : 0);
        if (scheme == 1) {
            DBG_INT(g_, "Error 907, line", 996);
            return refused("scheme 1 cannot be deleted");
        }
        // A combination adds up its members' results files: deleting a member
        // would leave it a combination of nothing.
        if (scheme != 0) {
            const std::string users = combinationsUsing(scheme, scheme);
            if (!users.empty())
                return refusedHere("scheme " + std::to_string(scheme) + " is a member of the combination " + users +
                                   "; delete the combination first");
        }
        const bool current = n == g_.idnum1 || scheme == g_.idnum1;
        bool removed = false;
        if (scheme == 0) {
            if (slot >= 1 && slot <= 9) clearCombination(slot);
            removed = true;
            if (g_.nflag(flag::ResultsFileEnd) && g_.idnum1 == oldScheme_) g_.idnum1 = kNoCurrentScheme;
            g_.nflag(flag::ResultsFileEnd) = false;
        } else {
            std::vector<int> listing;
            for (int k = 1; k <= 9; ++k) {
                if (k == scheme && isCombinationSlot(scheme)) continue;  // its own entry goes below
                int rest = g_.ncombo(k), digit = 0, power = 0;
                for (int d = 0; d < 10 && rest > 0; ++d) {
                    STRIPR(g_, rest, digit, power);
                    if (digit == scheme) {
                        listing.push_back(k);
                        break;
                    }
                }
            }
            if (isCombinationSlot(scheme)) {
                clearCombination(scheme);
                removed = true;
            }
            g_.nflag(flag::ResultsFileEnd) = false;
            for (int m = 1; m <= 12; ++m) g_.MOMIT(m) = 0;
            keepInBackup(scheme);
            clearScheme(scheme);
            deleted_ = scheme;
            if (!listing.empty()) {
                std::string codes;
                for (int k : listing) {
                    codes += (codes.empty() ? "" : ", ") + combinationIn(k);
                    clearCombination(k);
                }
                const std::string line = "ZNK: command 205 deleted scheme " + std::to_string(scheme) +
                                         " and with it the combinations master.dir listed with it: " + codes;
                DBG_PRINT(g_, line);
                g_.os.consoleLine(line);
                removed = true;
            }
        }
        if (removed) {
            // Close the gaps: the listed entries still in use move up with
            // their names; an entry that belongs to its combination's slot stays.
            std::vector<int> open;
            for (int k = 1; k <= 9; ++k)
                if (!isCombinationSlot(k)) open.push_back(k);
            std::size_t to = 0;
            for (int k : open) {
                if (g_.ncombo(k) == 0) continue;
                const int at = open[to++];
                if (at != k) {
                    g_.ncombo(at) = g_.ncombo(k);
                    g_.ComboName(at) = g_.ComboName(k);
                }
            }
            for (; to < open.size(); ++to) clearCombination(open[to]);
        }
        AADISK(g_, 1);
        AADISK(g_, 6);
        // The deleted scheme was current: scheme 1 takes its place, read as
        // a run reads it, so that the run goes on with a design of its own.
        if (current && g_.idnum1 != kNoCurrentScheme) enter(1);
        g_.idnum2 = 0;
    }

    void name() {
        int n = testc_(1), slot = 0;
        CHECKR(g_, n, slot);
        if (n == 0) return errorEnd(1322, firstNotInProject());
        if (!isGivenName(g_.LibName))
            return noName(n <= 9 ? "scheme " + std::to_string(n) : "the combination " + std::to_string(n));
        if (n <= 9) g_.SchemeName(n) = g_.LibName;
        else if (slot >= 1 && slot <= 9) g_.ComboName(slot) = g_.LibName;
    }

    void omitMonths() {
        int n = testc_(1), slot = 0;
        CHECKR(g_, n, slot);
        if (n == 0) return errorEnd(1383, firstNotInProject());
        for (int m = 1; m <= 12; ++m)
            if (g_.MOMIT(m) == -1) return;
        const bool another = n != g_.idnum1;
        if (another || g_.nflag(flag::Subtraction)) {
            After a = loadAsCurrent(n);
            if (a == After::Refused) return refused();
            if (a == After::Close) return;
            if (a == After::Delete) return remove();
        }
        for (int k = flag::DriverSwitchesFirst; k <= flag::DriverSwitch16; ++k) g_.nflag(k) = true;
        g_.nflag(flag::Subtraction) = false;
        g_.nflag(flag::Combination) = isCombinationScheme(g_);
        // A run never omits months; the user learns that, and which scheme
        // the run goes on with when the command named another.
        std::string why = "a run of the kernel simulates every month of the year";
        if (another)
            why += "; scheme " + std::to_string(n) +
                   ", which line 5 of the summary file names, is now the current scheme and is simulated as it "
                   "stands (the command stays in design row 2 of scheme " + std::to_string(oldScheme_) + ")";
        if (isFullYear(g_)) {
            // Month numbers from the command list; it holds nine entries, and
            // -999 or less ends it early. A month outside 1-12 would send the
            // command round again with the same list, so it ends here.
            std::vector<int> months;
            for (int k = 1; k <= 9 && testc_(k) > -999; ++k) {
                if (testc_(k) < 1 || testc_(k) > 12) {
                    DBG_INT(g_, "LIBARY: month outside 1-12", testc_(k));
                    return refused(why);
                }
                months.push_back(testc_(k));
            }
            if (months.empty()) return errorEnd(1450, "it lists no month to keep");
            for (int m = 1; m <= 12; ++m)
                g_.MOMIT(m) = std::find(months.begin(), months.end(), m) != months.end() ? 0 : -1;
        }
        for (int m = 1; m <= 12; ++m) g_.MOMIT(m) = 0;
        errorEnd(1538, why);
    }

    // The scheme the command names becomes the one the run simulates and
    // stores, so it is loaded whole, as a run with it current loads it: its
    // input, schedules and results, then its design record with its own
    // location and weather. Reading its files alone would leave the location,
    // the weather and the decoded design of the scheme that held the command,
    // and store a year of that place as the named scheme's. What that
    // scheme's load left of a move is not the named scheme's either.
    // (The scheme is one of 1-9: the command list holds the second scheme,
    // which is 2 when line 5 of the summary file names none.)
    After loadAsCurrent(int n) {
        leaveHolderFailures(n);
        g_.idnum1 = n;
        g_.nflag(flag::LocationChanged) = false;
        g_.nflag(flag::ClimateRanOk) = false;
        FIND2(g_);
        if (isSmallBuilding(g_)) FINDSCHED(g_);
        g_.nflag(flag::ModelsRanOk) = true;
        const After a = readResults();
        if (a != After::Go) return a;
        g_.nflag(flag::ZipCodeGiven) = true;
        REVISION(g_, 4);
        REVISION(g_, 2);
        return After::Go;
    }

    void compare() {
        if (g_.idnum1 <= 0) return select();
        g_.nflag(flag::LibrarySwitch62) = false;
        if (!isCombinationCode(g_, g_.idnum1))
            return errorEnd(1941, "the current scheme, " + std::to_string(g_.idnum1) +
                                      ", is no combination master.dir lists");
        int n = testc_(1), slot = 0;
        CHECKR(g_, n, slot);
        if (n == 0) return errorEnd(1960, firstNotInProject());
        g_.idnum2 = n;
        g_.nflag(flag::LibrarySwitch62) = true;
        if (g_.idnum2 > 9) g_.nflag(flag::Combination) = true;
        raiseLevel(g_);
    }

    // Why the first scheme of the command list is none the project holds.
    // Line 5 of the summary file gives it; one naming no scheme 1-9 gives
    // scheme 2, and the user is told what the line holds, not a number the
    // line never held.
    std::string firstNotInProject() const {
        const int n = testc_(1);
        if (n < 1 || n > 9 || isScheme(line5_)) return notInProject(n);
        const std::string k = std::to_string(n);
        return "line 5 of the summary file holds " + std::to_string(line5_) +
               ", which names no scheme 1-9, so the command takes scheme " + k + ", which is not in use: line " + k +
               " of master.dir holds no name";
    }

    RunState& g_;
    Int<D<9>>& testc_;
    int line5_ = 0;
    int nchois_ = 0;
    int oldScheme_ = 0;
    int deleted_ = 0;  // the scheme the delete command cleared
};

}  // namespace

void LIBARY(RunState& g) { Library(g).run(); }

}  // namespace znk
