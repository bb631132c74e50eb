// The files of a default project, by the names their writers give them.
#include "files/AadiskTasks.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeInputLayout.hpp"
#include "files/SchemeResultsLayout.hpp"

namespace znk {

std::vector<std::string> defaultProjectFiles(const RunState& g) {
    const int form = g.writemode;
    const std::string scheme(schemeBaseName(1));
    return {scheme + std::string(schemeResultsSuffix(form)), scheme + std::string(schemeInputSuffix(form)),
            "schedule1.dat", "master.dir", summaryName(form, false)};
}

}  // namespace znk
