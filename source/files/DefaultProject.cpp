// The files of a default project, by the names their writers give them, and
// what a run says when one it needs is not there.
#include <algorithm>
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
    return "the project lacks this file of its current scheme";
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
