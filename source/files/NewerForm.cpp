// A project left in two forms (read in one, written in another): a run that
// reads the older form says so, as its results would otherwise silently be
// those of a design the user has since moved on from.
#include <optional>
#include <string>
#include <vector>

#include "files/AadiskTasks.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"
#include "io/DIR_FUNC.hpp"
#include "platform/FileSystem.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

constexpr const char* kFormName[] = {"", "unformatted", "formatted", "binary"};
constexpr const char* kReadOption[] = {"", "-ru", "-rf", "-rb"};

// What a run of the current scheme reads of the project, in a form: the
// summary, the strategy file, the scheme's input and results.
std::vector<std::string> readFiles(int scheme, int form) {
    const std::string base(schemeBaseName(scheme));
    return {summaryName(form, false), strategyFileName(form), base + std::string(schemeInputSuffix(form)),
            base + std::string(schemeResultsSuffix(form))};
}

std::string joined(const std::vector<std::string>& items, const char* last) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) text += k + 1 == items.size() ? last : ", ";
        text += items[k];
    }
    return text;
}

}  // namespace

void tellNewerForm(RunState& g) {
    const int read = g.readmode;
    if (!isSingleScheme(g) || read < 1 || read > 3) return;
    // Asked before the run has put any file of its own in place: what it
    // writes does not count.
    const std::vector<std::string> own = readFiles(g.idnum1, read);
    std::vector<std::string> parts, options;
    for (int form : {3, 2, 1}) {
        if (form == read) continue;
        const std::vector<std::string> other = readFiles(g.idnum1, form);
        std::vector<std::string> newer;
        for (std::size_t k = 0; k < own.size(); ++k) {
            const std::optional<long long> ownAt = modifiedAt(DIR_PATH(g, 2, own[k]));
            const std::optional<long long> otherAt = modifiedAt(DIR_PATH(g, 2, other[k]));
            if (ownAt && otherAt && *otherAt > *ownAt) newer.push_back(other[k]);
        }
        if (newer.empty()) continue;
        parts.push_back(std::string("its ") + kFormName[form] + " " + joined(newer, " and "));
        options.push_back(kReadOption[form]);
    }
    if (parts.empty()) return;
    g.os.consoleLine(
        std::string("ZNK: the project is in more than one form, and files in another form are newer than the ") +
        kFormName[read] + " ones this run reads (" + kReadOption[read] + "): " + joined(parts, "; ") + "; " +
        joined(options, " or ") + " reads them");
}

}  // namespace znk
