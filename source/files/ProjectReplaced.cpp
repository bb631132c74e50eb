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
#include "state/Names.hpp"

namespace znk {
namespace {

constexpr const char* kFormName[] = {"", "unformatted", "formatted", "binary"};

// A name in the master directory is a scheme or combination in use (as the
// scheme library tells them).
bool named(std::string_view name) { return name.size() >= 4 && name.substr(0, 4) != "    "; }

std::string schemeFile(int n, int form, bool input) {
    return std::string(schemeBaseName(n)) + std::string(input ? schemeInputSuffix(form) : schemeResultsSuffix(form));
}

// The files that make a project in one form: summary, strategy file and its
// copy, and every scheme's input and results.
bool holdsForm(const std::string& directory, int form) {
    std::vector<std::string> names{summaryName(form, false), strategyFileName(form)};
    if (!strategyCopyName(form).empty()) names.push_back(strategyCopyName(form));
    for (int n = 1; n <= 9; ++n) {
        names.push_back(schemeFile(n, form, true));
        names.push_back(schemeFile(n, form, false));
    }
    for (const std::string& name : names)
        if (entryExists(directory + "/" + name)) return true;
    return false;
}

// The schemes whose input or results file of a form is in the directory.
std::vector<int> schemesWithFiles(const std::string& directory, int form, int from) {
    std::vector<int> out;
    for (int n = from; n <= 9; ++n)
        if (entryExists(directory + "/" + schemeFile(n, form, true)) ||
            entryExists(directory + "/" + schemeFile(n, form, false)))
            out.push_back(n);
    return out;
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
    // A directory of names is judged as a run reads it: eighteen lines, each
    // with its number. One that cannot be read names nothing it held (what
    // its bytes happen to hold is no scheme), and is written over all the
    // same, as every default project writes it.
    bool missing = false;
    std::string problem;
    const auto lines = TEXT_READONLY(g, DIR_PATH(g, 2, "master.dir"), missing, problem);
    if (!lines && !missing) before.directoryProblem = problem;
    if (lines && !lines->empty()) {
        if (lines->size() < 18) before.directoryProblem = "it holds " + std::to_string(lines->size()) + " of its 18 lines";
        for (std::size_t i = 0; i < 18 && i < lines->size() && before.directoryProblem.empty(); ++i) {
            const std::size_t width = i < 9 ? 2 : 10;
            const std::optional<long long> number = fortran::readInt(std::string_view((*lines)[i]).substr(0, width));
            if (!number || *number < INT32_MIN || *number > INT32_MAX)
                before.directoryProblem = "its line " + std::to_string(i + 1) + " holds no number in its first " +
                                          std::to_string(width) + " columns";
        }
        for (std::size_t i = 0; i < 18 && before.directoryProblem.empty(); ++i) {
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
    before.held = !before.forms.empty() || !before.schemes.empty() || !before.combinations.empty() ||
                  !before.directoryProblem.empty();
    return before;
}

void tellProjectReplaced(RunState& g, const ProjectBefore& before) {
    if (!before.held) return;
    const std::string directory = DIR_SLOT(g, 2);
    // What the written form keeps of the other schemes: the design records
    // the strategy file held (listed in the master directory or not, as a
    // scheme made by copy is not), and their files.
    std::vector<int> records;
    const std::vector<int> withFiles = schemesWithFiles(directory, g.writemode, 2);
    for (int n = 2; n <= 9; ++n) {
        bool record = false;
        for (int r = row::First; r <= row::Last && !record; ++r) record = g.Strategy(r, n) != 0.0f;
        if (record) records.push_back(n);
    }
    std::string kept;
    auto keeps = [&](const std::vector<int>& which, const char* one, const char* many) {
        return listed("scheme", "schemes", which) + (which.size() == 1 ? one : many);
    };
    if (!records.empty() && records == withFiles) {
        kept = keeps(records, " keeps its design record and files", " keep their design records and files");
    } else {
        if (!records.empty()) kept = keeps(records, " keeps its design record", " keep their design records");
        if (!records.empty() && !withFiles.empty()) kept += ", and its ";
        if (!withFiles.empty()) kept += keeps(withFiles, " its files", " their files");
        if (records.empty() && !withFiles.empty()) kept = keeps(withFiles, " keeps its files", " keep their files");
    }
    std::vector<int> schemes, combinations;
    for (int n : before.schemes)
        if (!named(g.SchemeName(n).view())) schemes.push_back(n);
    for (int code : before.combinations) {
        bool inNew = false;
        for (int k = 1; k <= 9; ++k) inNew = inNew || (g.ncombo(k) == code && named(g.ComboName(k).view()));
        if (!inNew) combinations.push_back(code);
    }
    const bool sameForm = std::find(before.forms.begin(), before.forms.end(), g.writemode) != before.forms.end();
    std::string line = "ZNK: the scheme directory held a project: ";
    line += sameForm || before.forms.empty()
                ? std::string("its scheme 1 is now the default project")
                : std::string("the default project is written beside it in the ") + kFormName[g.writemode] + " form";
    if (!kept.empty()) line += "; its " + kept;
    if (!schemes.empty() || !combinations.empty()) {
        line += kept.empty() ? ", and" : ";";
        line += " the new master directory no longer lists its ";
        if (!schemes.empty()) line += listed("scheme", "schemes", schemes);
        if (!schemes.empty() && !combinations.empty()) line += " and its ";
        if (!combinations.empty()) line += listed("combination", "combinations", combinations);
    }
    if (!before.directoryProblem.empty())
        line += "; its master directory could not be read (" + before.directoryProblem +
                ") and names none of its schemes, and the new one lists scheme 1 only";
    else if (kept.empty() && schemes.empty() && combinations.empty() && (sameForm || before.forms.empty()))
        line += " (it held no other scheme)";
    // The master directory and strategy.txt have one name in every form: the
    // forms not written keep everything else.
    bool others = false;
    for (int form : before.forms) {
        if (form == g.writemode) continue;
        others = true;
        std::vector<std::string> left;
        for (const std::string& name : {strategyFileName(form), strategyCopyName(form), summaryName(form, false)})
            if (!name.empty() && entryExists(directory + "/" + name)) left.push_back(name);
        const std::vector<int> files = schemesWithFiles(directory, form, 1);
        if (!files.empty()) left.push_back("the input and results of its " + listed("scheme", "schemes", files));
        line += std::string("; its files in the ") + kFormName[form] + " form are left as they are";
        for (std::size_t k = 0; k < left.size(); ++k)
            line += (k == 0 ? " (" : k + 1 == left.size() ? " and " : ", ") + left[k];
        if (!left.empty()) line += ")";
    }
    if (others)
        line += std::string(", but master.dir and strategy.txt, which the forms share, are rewritten: strategy.txt "
                            "now shows the design records of the ") +
                kFormName[g.writemode] + " form";
    g.os.consoleLine(line);
}

}  // namespace znk
