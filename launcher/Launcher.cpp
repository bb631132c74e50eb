#include "Launcher.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace znk::launcher {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool appendAll(Text& out, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        if (!out.append(piece)) return false;
    }
    return true;
}

Refusal noCommand(std::string_view program) { return {std::string(program), std::string(kNoCommandText)}; }

// The name the refusal is told under: the program's, when the line names one.
std::string titleOf(std::string_view commandLine) {
    const std::size_t at = findProgramName(commandLine);
    if (at == std::string_view::npos) return "launcher";
    const std::size_t end = commandLine.find_first_of(" \t\"", at);
    return std::string(commandLine.substr(at, end == std::string_view::npos ? end : end - at));
}

}  // namespace

std::string tooLongText(std::string_view what, std::size_t length) {
    return "ERROR: " + std::string(what) + " is too long: " + std::to_string(length) + " bytes, more than the " +
           std::to_string(Text::capacity) + " bytes the launcher's buffers hold; nothing was started";
}

std::optional<std::string> uncarriedFolderText(std::string_view what, std::string_view folder) {
    const std::size_t at = folder.find_first_of("\"\\");
    if (at == std::string_view::npos) return std::nullopt;
    const std::string character = folder[at] == '"' ? "a double quote (\")" : "a backslash (\\)";
    return std::string(kNoCommandText) + ": " + std::string(what) + " " + std::string(folder) + " holds " + character +
           ", which a path of the Java command line cannot carry; nothing was started";
}

std::size_t findProgramName(std::string_view text) {
    for (const LaunchRow& row : kLaunchTable) {
        if (const std::size_t at = text.find(row.exeName); at != std::string_view::npos) return at;
    }
    return std::string_view::npos;
}

Text commandTemplate(const LaunchRow& row) {
    const std::string_view dir(&kDirMark, 1);
    Text out;
    // The longest template is far below the buffer's size.
    [[maybe_unused]] const bool fits = appendAll(out, {"\"",
                                                       dir,
                                                       "\\bin\\",
                                                       row.javaProgram,
                                                       "\"",
                                                       row.languageOption,
                                                       " -classpath ",
                                                       "\"",
                                                       dir,
                                                       "\\lib\\rt.jar;",
                                                       dir,
                                                       "\\",
                                                       row.editionJar,
                                                       ";",
                                                       dir,
                                                       "\\*",
                                                       "\"",
                                                       " -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path ",
                                                       "\"",
                                                       dir,
                                                       "\"",
                                                       row.finalOption});
    return out;
}

std::optional<Refusal> parseCommandLine(Launch& g, std::string_view commandLine,
                                        std::optional<std::string_view> ownDirectory) {
    g = Launch{};
    if (!g.commandLine.assign(commandLine)) {
        return Refusal{titleOf(commandLine), tooLongText("the command line", commandLine.size())};
    }
    const std::size_t at = findProgramName(commandLine);
    if (at == std::string_view::npos) return Refusal{std::string(kNoExeTitle), std::string(commandLine)};
    // The name runs to the first blank, tab or double quote; that delimiter is
    // dropped, so a blank after a closing quote stays before the parameters.
    const std::size_t end = commandLine.find_first_of(" \t\"", at);
    const std::string_view program = commandLine.substr(at, end == std::string_view::npos ? end : end - at);
    const std::string_view parameters =
        end == std::string_view::npos ? std::string_view() : commandLine.substr(end + 1);
    // What precedes the name (a folder, a link's folder, or nothing for a
    // start through the search path) only says how the user reached the
    // launcher; the front end is the one installed beside it.
    if (!ownDirectory) return Refusal{std::string(program), std::string(kNoOwnDirectoryText)};
    std::string_view path = *ownDirectory;
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    if (!g.path.assign(path)) return Refusal{std::string(program), tooLongText("the launcher's folder", path.size())};
    // The program and the parameters are parts of a line that fitted.
    if (!g.program.assign(program) || !g.parameters.assign(parameters)) return noCommand(program);
    return std::nullopt;
}

std::optional<Refusal> buildCommand(Launch& g) {
    g.command.clear();
    const LaunchRow* match = nullptr;
    for (const LaunchRow& row : kLaunchTable) {
        if (equalIgnoringCase(row.exeName, g.program.view())) {
            match = &row;
            break;
        }
    }
    if (match == nullptr) return noCommand(g.program.view());

    // Every copy of the launch directory and every parameter counts: a line
    // that does not fit is refused whole, never cut.
    const Text pattern = commandTemplate(*match);
    const std::string_view parameters = g.parameters.view();
    // A bare-name start leaves no blank after the program's name; without one
    // the parameters would be glued onto the quoted path before them.
    const bool blank = !parameters.empty() && parameters.front() != ' ' && parameters.front() != '\t';
    const std::size_t marks = std::size_t(std::count(pattern.view().begin(), pattern.view().end(), kDirMark));
    const std::size_t length =
        pattern.size() - marks + marks * g.path.size() + (blank ? 1 : 0) + parameters.size();
    if (length > Text::capacity) return Refusal{std::string(g.program.view()), tooLongText("the Java command line", length)};
    for (const char& c : pattern.view()) {
        const bool fits = c == kDirMark ? g.command.append(g.path.view()) : g.command.append({&c, 1});
        if (!fits) return noCommand(g.program.view());
    }
    g.parametersAt = g.command.size();
    if (blank && !g.command.append(" ")) return noCommand(g.program.view());
    if (!g.command.append(parameters)) return noCommand(g.program.view());
    return std::nullopt;
}

}  // namespace znk::launcher
