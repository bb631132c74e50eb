// A default project written into a scheme directory that already holds a
// project: what that project was, and what the user is told of it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Fortran.hpp"
#include "files/AadiskTasks.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/TextFile.hpp"
#include "platform/FileSystem.hpp"

namespace znk {
namespace {

constexpr const char* kFormName[] = {"", "unformatted", "formatted", "binary"};

// A name in the master directory is a scheme or combination in use (as the
// scheme library tells them).
bool named(std::string_view name) { return name.size() >= 4 && name.substr(0, 4) != "    "; }

// The files that make a project in one form: summary, strategy file and its
// copy, and every scheme's input and results.
bool holdsForm(const std::string& directory, int form) {
    std::vector<std::string> names{summaryName(form, false), strategyFileName(form)};
    if (!strategyCopyName(form).empty()) names.push_back(strategyCopyName(form));
    for (int n = 1; n <= 9; ++n) {
        names.push_back(std::string(schemeBaseName(n)) + std::string(schemeInputSuffix(form)));
        names.push_back(std::string(schemeBaseName(n)) + std::string(schemeResultsSuffix(form)));
    }
    for (const std::string& name : names)
        if (entryExists(directory + "/" + name)) return true;
    return false;
}

// "scheme 3", "schemes 2 and 3", "schemes 2, 3 and 5".
std::string listed(const char* one, const char* many, const std::vector<int>& numbers) {
    std::string text = numbers.size() == 1 ? one : many;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        text += k == 0 ? " " : k + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[k]);
    }
    return text;
}

}  // namespace

ProjectBefore projectBefore(RunState& g) {
    ProjectBefore before;
    const std::string directory = DIR_SLOT(g, 2);
    for (int form = 1; form <= 3; ++form)
        if (holdsForm(directory, form)) before.forms.push_back(form);
    // Read as far as it goes: a directory of names that cannot be read whole
    // is written over all the same, as every default project writes it.
    bool missing = false;
    std::string problem;
    const auto lines = TEXT_READONLY(g, DIR_PATH(g, 2, "master.dir"), missing, problem);
    if (lines) {
        for (std::size_t i = 0; i < lines->size() && i < 18; ++i) {
            const std::string& line = (*lines)[i];
            const std::size_t width = i < 9 ? 2 : 10;
            if (line.size() <= width + 2 || !named(std::string_view(line).substr(width + 2))) continue;
            if (i < 9) {
                before.schemes.push_back(int(i) + 1);
            } else {
                const std::optional<long long> code = fortran::readInt(line.substr(0, width));
                if (code && *code > 0 && *code <= INT32_MAX) before.combinations.push_back(int(*code));
            }
        }
    }
    before.held = !before.forms.empty() || !before.schemes.empty() || !before.combinations.empty();
    return before;
}

void tellProjectReplaced(RunState& g, const ProjectBefore& before) {
    if (!before.held) return;
    std::vector<int> schemes, combinations;
    for (int n : before.schemes)
        if (!named(g.SchemeName(n).view())) schemes.push_back(n);
    for (int code : before.combinations) {
        bool kept = false;
        for (int k = 1; k <= 9; ++k) kept = kept || (g.ncombo(k) == code && named(g.ComboName(k).view()));
        if (!kept) combinations.push_back(code);
    }
    const bool sameForm = std::find(before.forms.begin(), before.forms.end(), g.writemode) != before.forms.end();
    std::string line = "ZNK: the scheme directory held a project: ";
    line += sameForm || before.forms.empty()
                ? std::string("its scheme 1 is now the default project")
                : std::string("the default project is written beside it in the ") + kFormName[g.writemode] + " form";
    if (schemes.empty() && combinations.empty()) {
        line += " (its master directory listed no other scheme)";
    } else {
        line += ", and the new master directory no longer lists its ";
        if (!schemes.empty()) line += listed("scheme", "schemes", schemes);
        if (!schemes.empty() && !combinations.empty()) line += " and its ";
        if (!combinations.empty()) line += listed("combination", "combinations", combinations);
        line += " (the schemes' design records and files are kept)";
    }
    std::vector<int> others;
    for (int form : before.forms)
        if (form != g.writemode) others.push_back(form);
    for (std::size_t k = 0; k < others.size(); ++k)
        line += std::string(k == 0 ? "; its files in the " : " and the ") + kFormName[others[k]] + " form";
    if (!others.empty()) line += " are left as they are";
    g.os.consoleLine(line);
}

}  // namespace znk
