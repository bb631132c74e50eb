#include "Launcher.hpp"

#include <initializer_list>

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

}  // namespace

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
                                        std::optional<std::string_view> currentDirectory) {
    g = Launch{};
    const std::size_t at = findProgramName(commandLine);
    if (!g.commandLine.assign(commandLine) || at == std::string_view::npos) {
        return Refusal{std::string(kNoExeTitle), std::string(commandLine)};
    }
    // The name runs to the first blank, tab or double quote; that delimiter is
    // dropped, so a blank after a closing quote stays before the parameters.
    const std::size_t end = commandLine.find_first_of(" \t\"", at);
    const std::string_view program = commandLine.substr(at, end == std::string_view::npos ? end : end - at);
    const std::string_view parameters =
        end == std::string_view::npos ? std::string_view() : commandLine.substr(end + 1);
    std::string_view path = commandLine.substr(0, at);
    if (!path.empty() && path.front() == '"') path.remove_prefix(1);
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    if (path.empty()) {
        if (!currentDirectory) return noCommand(program);
        path = *currentDirectory;
    }
    // The program and the parameters are parts of a line that fitted.
    if (!g.program.assign(program) || !g.parameters.assign(parameters) || !g.path.assign(path)) {
        return noCommand(program);
    }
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

    const Text pattern = commandTemplate(*match);
    for (const char& c : pattern.view()) {
        const bool fits = c == kDirMark ? g.command.append(g.path.view()) : g.command.append({&c, 1});
        if (!fits) return noCommand(g.program.view());
    }
    g.parametersAt = g.command.size();
    // A bare-name start leaves no blank after the program's name; without one
    // the parameters would be glued onto the quoted path before them.
    const std::string_view parameters = g.parameters.view();
    if (!parameters.empty() && parameters.front() != ' ' && parameters.front() != '\t') {
        if (!g.command.append(" ")) return noCommand(g.program.view());
    }
    if (!g.command.append(parameters)) return noCommand(g.program.view());
    return std::nullopt;
}

}  // namespace znk::launcher
