// The files of a default project, by the names their writers give them, and
// what a run says when one it needs is not there.
#include <algorithm>
#include <cctype>
#include <optional>

#include "files/AadiskTasks.hpp"
#include "files/Combination.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"
#include "io/IO_FUNC.hpp"
#include "platform/FileSystem.hpp"

namespace znk {

std::vector<std::string> defaultProjectFiles(const RunState& g) {
    const int form = g.writemode;
    const std::string scheme(schemeBaseName(1));
    std::vector<std::string> files{scheme + std::string(schemeResultsSuffix(form)),
                                   scheme + std::string(schemeInputSuffix(form)),
                                   "schedule1.dat",
                                   "master.dir",
                                   summaryName(form, false),
                                   strategyFileName(form),
                                   "strategy.txt"};
    if (!strategyCopyName(form).empty()) files.push_back(strategyCopyName(form));
    return files;
}

namespace {

std::string_view suffixOf(SchemeFile kind, int form) {
    return kind == SchemeFile::Input ? schemeInputSuffix(form) : schemeResultsSuffix(form);
}

// The member scheme of the current combination whose file is missing: the
// user wrote the code, and either the scheme was never made or the code
// names the wrong one.
std::string memberAdvice(RunState& g, SchemeFile kind, int member) {
    const int slot = g.idnum1;
    std::string members;
    forEachMember(g, g.ncombo(slot), [&](int m) { members += (members.empty() ? "" : ", ") + std::to_string(m); });
    return std::string("it is the ") + (kind == SchemeFile::Input ? "input" : "results") + " file of scheme " +
           std::to_string(member) + ", a member of the combination of schemes " + members + " in scheme " +
           std::to_string(slot) + " (code " + std::to_string(g.ncombo(slot)) + " in line " + std::to_string(9 + slot) +
           " of master.dir), and scheme " + std::to_string(member) +
           " has none: make the scheme (copy a scheme into it with command 201) and run it as the current scheme, "
           "or take " + std::to_string(member) + " out of the code";
}

// The scheme a file of the scheme directory belongs to, by its name
// (scheme3f.dat, schedule3.dat): 1-9, or 0.
int schemeOfFile(const std::string& name, SchemeFile kind) {
    const std::string_view lead = kind == SchemeFile::Schedule ? "schedule" : "scheme";
    if (!name.starts_with(lead) || name.size() <= lead.size()) return 0;
    const char digit = name[lead.size()];
    const bool alone =
        name.size() == lead.size() + 1 || !std::isdigit(static_cast<unsigned char>(name[lead.size() + 1]));
    return digit >= '1' && digit <= '9' && alone ? digit - '0' : 0;
}

// What to do about a file of a scheme the run works on: a scheme no run or
// copy has made has none of its files (the summary or a command names it),
// one that has the others has lost this one. Either way the scheme is made
// by a copy, from a scheme the project holds.
template <class Holds>
std::string schemeAdvice(RunState& g, const std::string& name, SchemeFile kind, const Holds& holds) {
    const int n = schemeOfFile(name, kind);
    if (n == 0) return "the project lacks this file of its current scheme";
    const std::string number = std::to_string(n);
    auto fileOf = [&](int k, SchemeFile which, int form) {
        return std::string(schemeBaseName(k)) + std::string(suffixOf(which, form));
    };
    std::vector<std::string> own;  // the scheme's files that are there
    for (int form : {1, 2, 3})
        for (SchemeFile which : {SchemeFile::Input, SchemeFile::Results})
            if (holds(fileOf(n, which, form))) own.push_back(fileOf(n, which, form));
    std::vector<int> held;  // the other schemes whose input file is there in the form read
    for (int k = 1; k <= 9; ++k)
        if (k != n && holds(fileOf(k, SchemeFile::Input, g.readmode))) held.push_back(k);
    std::string schemes;
    for (std::size_t k = 0; k < held.size(); ++k)
        schemes += (k == 0 ? "" : k + 1 == held.size() ? " or " : ", ") + std::to_string(held[k]);
    const std::string copy = "(command 201 in the design row 2 of that scheme, run as the current one, with " + number +
                             " on line 5 of the summary file)";
    if (own.empty()) {
        if (held.empty())
            return "scheme " + number +
                   " has no input or results file, nor has any other scheme of the project in "
                   "this form: -gd makes a project (-gds for the small-building edition)";
        return "scheme " + number +
               " has no input or results file, as no run or copy has made it: run a scheme the "
               "project holds (scheme " +
               schemes + ") by setting line 4 of the summary file to it, or make scheme " + number +
               " by copying one into it " + copy;
    }
    std::string there;
    for (std::size_t k = 0; k < own.size(); ++k) there += (k == 0 ? "" : ", ") + own[k];
    std::string what = "scheme " + number + " has its other files (" + there +
                       "), so this one was lost: put it back from a copy of the project";
    if (!held.empty())
        what += ", or make scheme " + number + " afresh by copying a scheme the project holds (scheme " + schemes +
                ") into it " + copy;
    else if (n == 1)
        what +=
            ", or write scheme 1 afresh with -gd, which keeps the other schemes (-gds for the small-building "
            "edition)";
    return what;
}

// What to do about the missing file, from what its directory holds.
std::string advice(RunState& g, const std::string& directory, const std::string& name, SchemeFile kind,
                   bool inSchemeDirectory, int member) {
    const std::optional<std::vector<std::string>> entries = directoryEntries(directory);
    auto holds = [&](const std::string& n) {
        return entries && std::find(entries->begin(), entries->end(), n) != entries->end();
    };
    if (holds(name)) return "the name is a link to a file that is not there";
    if (!inSchemeDirectory) return "the util directory " + directory + " lacks this file of the installation";
    // The same scheme's file in another form: the project was written in that
    // form (in the newest of them, when there are two). Read in a form and
    // written in another, it would be left in two.
    if (kind != SchemeFile::Schedule) {
        const std::string_view own = suffixOf(kind, g.readmode);
        if (name.size() > own.size() && name.ends_with(own)) {
            const std::string base = name.substr(0, name.size() - own.size());
            constexpr const char* kForm[] = {"", "unformatted", "formatted", "binary"};
            constexpr const char* kRead[] = {"", "-ru", "-rf", "-rb"};
            constexpr const char* kWrite[] = {"", "-wu", "-wf", "-wb"};
            int found = 0;
            std::optional<long long> newest;
            for (int form : {3, 2, 1}) {
                const std::string other = base + std::string(suffixOf(kind, form));
                if (form == g.readmode || !holds(other)) continue;
                const std::optional<long long> at = modifiedAt(directory + "/" + other);
                if (found == 0 || (at && (!newest || *at > *newest))) {
                    found = form;
                    newest = at;
                }
            }
            if (found != 0)
                return std::string("the project's files are ") + kForm[found] + " (" + base +
                       std::string(suffixOf(kind, found)) + " is there): read them with " + kRead[found] +
                       ", and write them with " + kWrite[found] + " to keep the project in that form";
        }
    }
    if (member != 0) return memberAdvice(g, kind, member);
    bool project = false;
    if (entries) {
        for (const std::string& n : *entries)
            project = project || n == "master.dir" || n.starts_with("summary") || n.starts_with("scheme");
    }
    if (!project)
        return "the scheme directory holds no project: -gd makes one (-gds for the small-building edition)";
    return schemeAdvice(g, name, kind, holds);
}

}  // namespace

void refuseMissing(RunState& g, const std::string& path, SchemeFile kind, bool inSchemeDirectory, int member) {
    if (!g.io.refuseDamaged) return;
    const std::size_t cut = path.rfind('/');
    const std::string directory = cut == std::string::npos ? "." : path.substr(0, cut == 0 ? 1 : cut);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    const std::string reason = g.io.lastError.empty() ? std::string("not found") : g.io.lastError;
    IO_MISSING(g, path, reason, advice(g, directory, name, kind, inSchemeDirectory, member));
}

}  // namespace znk
