#pragma once
// Command lines in the Windows form (one text, backslash paths, ';' between
// class-path entries, programs named *.exe) and argument vectors of this host.
// The launcher builds its Java command in the Windows form; these functions
// carry it over to the host, and carry the host's own start-up back into that
// form so the launcher can read it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace znk {

// Splits argument text by the rules of the Windows C runtime: blanks and tabs
// separate, double quotes group, 2n backslashes before a quote give n
// backslashes, 2n+1 give n and a literal quote, "" inside quotes is a quote.
std::vector<std::string> splitWindowsArguments(std::string_view text);

// As splitWindowsArguments, except that the first item is the program name,
// which runs to the next quote when it starts with one (no backslash escapes).
std::vector<std::string> splitWindowsCommandLine(std::string_view line);

// Quotes one argument so that splitWindowsArguments gives it back unchanged.
std::string quoteWindowsArgument(std::string_view argument);

// '/' to '\': a host path written the Windows way. Empty when the path holds
// a backslash or a double quote, which the Windows form cannot carry.
std::optional<std::string> windowsPath(std::string_view hostPath);

// '\' to '/'.
std::string hostPath(std::string_view windowsPath);

// The Windows-form command line of this process, from its argument vector:
// a program given with a directory becomes its quoted absolute path, a bare
// program name stays bare, and every further argument follows one blank.
// Empty when the program's path cannot be written in the Windows form.
std::optional<std::string> windowsCommandLine(const std::vector<std::string>& argv);

// The host program for a Windows program path ("<dir>\bin\javaw.exe"): the
// same file without ".exe" (Java has no separate windowless runtime here, so
// "javaw" means "java"). Only that file: no environment variable or search
// path stands in for it, so a start of a program that is not there fails.
std::string hostProgram(std::string_view windowsProgram);

// A Windows command line as this host's argument vector: the program through
// hostProgram, backslashes in every argument turned into '/', and ';' turned
// into ':' in the value of a class-path option.
std::vector<std::string> hostArgv(std::string_view windowsCommand);

}  // namespace znk
