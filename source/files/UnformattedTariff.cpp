// Revised tariffs and the unformatted form. The unformatted results file
// holds the hourly loads only: the prices and rate zone of a revised tariff
// live in the other forms' results files, and the unformatted form cannot
// keep them. Peers read that file as the hourly table alone, so nothing is
// added to it; a scheme whose tariff the form cannot keep is refused, once
// on the way in and once on the way out, before anything is written.
#include <string>

#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// The revised tariffs the scheme holds, in words ("" for none). A move
// would replace them, but only once its new place has weather: a flag the
// form cannot back with prices is refused whatever the run would go on to do.
std::string revisedTariffs(const RunState& g) {
    const bool electric = g.nflag(flag::AdvancedElectricRates), gas = g.nflag(flag::AdvancedFuelRates);
    if (electric && gas) return "revised electric and gas tariffs (flags 82 and 83)";
    if (electric) return "a revised electric tariff (flag 82)";
    if (gas) return "a revised gas tariff (flag 83)";
    return {};
}

std::string resultsFile(int scheme, int form) {
    return std::string(schemeBaseName(scheme)) + std::string(schemeResultsSuffix(form));
}

bool ownScheme(const RunState& g) { return g.idnum1 >= 1 && g.idnum1 <= 9; }

}  // namespace

void refuseReadingUnformattedTariff(RunState& g, const std::string& path) {
    if (g.readmode != 1 || !ownScheme(g)) return;
    const std::string tariffs = revisedTariffs(g);
    if (tariffs.empty()) return;
    throw ProjectRefused(path, "scheme " + std::to_string(g.idnum1) + " holds " + tariffs + " (" + path +
                                   "), whose prices and rate zone the unformatted form does not keep (its results "
                                   "file " + resultsFile(g.idnum1, 1) + " holds the hourly loads only), so the run "
                                   "would bill prices nobody entered: read the scheme in the form its tariff was "
                                   "entered in (-rf or -rb)");
}

void refuseStoringUnformattedTariff(RunState& g, const std::string& path) {
    if (g.writemode != 1 || !ownScheme(g)) return;
    const std::string tariffs = revisedTariffs(g);
    if (tariffs.empty()) return;
    // Refused as the user's entry, not as a derived value: the advice is
    // another form, not another design.
    throw ProjectRefused(path, "scheme " + std::to_string(g.idnum1) + " holds " + tariffs +
                                   ", which the unformatted form (-wu) cannot keep: its results file " +
                                   resultsFile(g.idnum1, 1) + " holds the hourly loads only, not the tariff's "
                                   "prices and rate zone; write the scheme in the formatted or binary form (-wf or "
                                   "-wb), which keep it (" + path + ")");
}

}  // namespace znk
