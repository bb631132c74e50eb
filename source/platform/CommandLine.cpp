/*
 * Converts between Windows-style command lines and host argument vectors. splitArgumentsFrom
 * follows the Windows rules for quotes and backslashes, while splitWindowsCommandLine treats the
 * program name on its own, where quotes only group. quoteWindowsArgument is the inverse of that
 * splitting, and windowsCommandLine joins quoted arguments behind a program name, made absolute
 * when it holds a slash. hostArgv goes the other way, turning backslashes into slashes, dropping
 * .exe and the w of javaw, and turning semicolons into colons in a class-path value.
 */
#include "platform/CommandLine.hpp"

#include <filesystem>

namespace znk {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Appends the arguments that start at position i of text.
void splitArgumentsFrom(std::string_view text, std::size_t i, std::vector<std::string>& out) {
    const std::size_t n = text.size();
    for (;;) {
        while (i < n && isBlank(text[i])) ++i;
        if (i >= n) return;
        std::string argument;
        bool quoted = false;
        // A blank ends the argument only outside a quoted group; the grouping quotes themselves
        // are not kept.
        while (i < n && (quoted || !isBlank(text[i]))) {
            const char c = text[i];
            if (c == '\\') {
                // Backslashes count as escapes only before a quote: three then a quote give one
                // backslash and a literal quote, four then a quote give two backslashes and the
                // quote toggles the group, and a\b stays a\b.
                std::size_t backslashes = 0;
                while (i < n && text[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < n && text[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        argument.push_back('"');
                        ++i;
                    }
                    // An even count leaves the quote to open or close a group.
                } else {
                    argument.append(backslashes, '\\');
                }
            } else if (c == '"') {
                // Inside a group two quotes give one literal quote and keep the group open, so
                // "a""b" gives a"b.
                if (quoted && i + 1 < n && text[i + 1] == '"') {
                    argument.push_back('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument.push_back(c);
                ++i;
            }
        }
        // An argument made only of quotes, as "", is kept as an empty string.
        out.push_back(std::move(argument));
    }
}

bool endsWithExe(std::string_view name) {
    // The test ignores case, so FOO.EXE and foo.Exe both match.
    if (name.size() < 4) return false;
    std::string_view tail = name.substr(name.size() - 4);
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return tail[0] == '.' && lower(tail[1]) == 'e' && lower(tail[2]) == 'x' && lower(tail[3]) == 'e';
}

bool isClassPathOption(std::string_view option) {
    return option == "-classpath" || option == "-cp" || option == "--class-path";
}

}  // namespace

std::vector<std::string> splitWindowsArguments(std::string_view text) {
    std::vector<std::string> out;
    splitArgumentsFrom(text, 0, out);
    return out;
}

std::vector<std::string> splitWindowsCommandLine(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && isBlank(line[i])) ++i;
    // A line of blanks alone gives no arguments at all, not an empty program name.
    if (i >= n) return out;
    // The program name knows no backslash escapes: quotes only group.
    std::string program;
    bool quoted = false;
    while (i < n && (quoted || !isBlank(line[i]))) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else {
            program.push_back(line[i]);
        }
        ++i;
    }
    out.push_back(std::move(program));
    splitArgumentsFrom(line, i, out);
    return out;
}

std::string quoteWindowsArgument(std::string_view argument) {
    // An argument with no blank, tab, newline, vertical tab or quote is returned as it is; an
    // empty one is quoted as "" so that it is not lost.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes before a quote are doubled and one more escapes the quote, so a\"b
            // becomes "a\\\"b".
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out.push_back(c);
    }
    // Backslashes before the closing quote must not escape it.
    out.append(backslashes * 2, '\\');
    out.push_back('"');
    return out;
}

std::optional<std::string> windowsPath(std::string_view path) {
    // The result is put between plain quotes at windowsCommandLine, so a path holding a quote or a
    // backslash is refused with nullopt.
    if (path.find_first_of("\\\"") != std::string_view::npos) return std::nullopt;
    std::string out(path);
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    return out;
}

std::string hostPath(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

std::optional<std::string> windowsCommandLine(const std::vector<std::string>& argv) {
    // Empty argv gives nullopt, as does failing to make the program absolute or convert it below.
    if (argv.empty()) return std::nullopt;
    const std::string& program = argv[0];
    std::string line;
    // A program with a slash is made absolute and written as a Windows path in plain quotes; a
    // bare name is quoted like any argument.
    if (program.find('/') != std::string::npos) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(program, error);
        if (error) return std::nullopt;
        const std::optional<std::string> converted = windowsPath(absolute.string());
        if (!converted) return std::nullopt;
        line = '"' + *converted + '"';
    } else {
        line = quoteWindowsArgument(program);
    }
    for (std::size_t i = 1; i < argv.size(); ++i) {
        line += ' ';
        line += quoteWindowsArgument(argv[i]);
    }
    return line;
}

// C:\jdk\bin\javaw.exe becomes C:/jdk/bin/java: slashes first, then .exe dropped, then javaw's
// last letter, only when the whole file name is javaw.
std::string hostProgram(std::string_view windowsProgram) {
    std::string path = hostPath(windowsProgram);
    if (endsWithExe(path)) path.resize(path.size() - 4);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    if (path.compare(nameAt, std::string::npos, "javaw") == 0) path.resize(path.size() - 1);
    return path;
}

std::vector<std::string> hostArgv(std::string_view windowsCommand) {
    std::vector<std::string> argv = splitWindowsCommandLine(windowsCommand);
    if (argv.empty()) return argv;
    argv[0] = hostProgram(argv[0]);
    // Set when the previous argument was -classpath, -cp or --class-path, so only the value right
    // after one has ; turned to :, as in -cp a.jar;lib\b.jar giving a.jar:lib/b.jar; the option is
    // tested before hostPath rewrites it.
    bool classPathValue = false;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const bool nextIsClassPath = isClassPathOption(argv[i]);
        argv[i] = hostPath(argv[i]);
        if (classPathValue) {
            for (char& c : argv[i]) {
                if (c == ';') c = ':';
            }
        }
        classPathValue = nextIsClassPath;
    }
    return argv;
}

}  // namespace znk
