#pragma once
// The launcher is installed under many names, one per edition and start mode.
// From the name it was started under it picks a Java command line, puts its
// own directory into it and appends the parameters it was given. The command
// is built in the Windows form; the platform layer carries it to the host.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace znk::launcher {

// A nul-terminated text in a fixed buffer of N bytes. Text that would not fit
// is refused, never cut or written past the end.
template <std::size_t N>
class FixedBuffer {
public:
    static constexpr std::size_t capacity = N - 1;

    [[nodiscard]] bool append(std::string_view text) {
        if (text.size() > capacity - size_) return false;
        text.copy(data_.data() + size_, text.size());
        size_ += text.size();
        data_[size_] = '\0';
        return true;
    }
    [[nodiscard]] bool assign(std::string_view text) {
        clear();
        return append(text);
    }
    void clear() {
        size_ = 0;
        data_[0] = '\0';
    }
    std::string_view view() const { return {data_.data(), size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::array<char, N> data_{};
    std::size_t size_ = 0;
};

inline constexpr std::size_t kBufferSize = 1024;
using Text = FixedBuffer<kBufferSize>;

// Stands for the launch directory in a command template.
inline constexpr char kDirMark = '\x01';

struct LaunchRow {
    std::string_view exeName;
    std::string_view javaProgram;
    std::string_view languageOption;
    std::string_view editionJar;
    std::string_view finalOption;
};

inline constexpr std::string_view kResidentialJar = "ZintraClasses.jar";
inline constexpr std::string_view kSmallBuildingJar = "TORVE.jar";
inline constexpr std::string_view kSpanish = "  -Duser.language=es";

inline constexpr std::array<LaunchRow, 24> kLaunchTable{{
    {"VARN.exe", "javaw.exe", "", kResidentialJar, ""},
    {"VARN_es.exe", "javaw.exe", kSpanish, kResidentialJar, ""},
    {"VARNTrace.exe", "javaw.exe", "", kResidentialJar, " -t"},
    {"VARNDebug.exe", "java.exe", "", kResidentialJar, " -t -d -jc -dbmsg -fl"},
    {"VARNNew.exe", "java.exe", "", kResidentialJar, " -t new"},
    {"VARNcmd.exe", "java.exe", "", kResidentialJar, ""},
    {"VARNnographics.exe", "javaw.exe", "", kResidentialJar, " -nogr"},
    {"VARNK1.exe", "javaw.exe", "", kResidentialJar, " -znk1"},
    {"VARNK2.exe", "javaw.exe", "", kResidentialJar, " -znk2"},
    {"VARNK3.exe", "javaw.exe", "", kResidentialJar, " -znk3"},
    {"VARNK4.exe", "javaw.exe", "", kResidentialJar, " -znk4"},
    {"VARNNoShading.exe", "javaw.exe", "", kResidentialJar, " -ns"},
    {"TORVE.exe", "javaw.exe", "", kSmallBuildingJar, ""},
    {"TORVE_es.exe", "javaw.exe", kSpanish, kSmallBuildingJar, ""},
    {"TORVETrace.exe", "javaw.exe", "", kSmallBuildingJar, " -t"},
    {"TORVEDebug.exe", "java.exe", "", kSmallBuildingJar, " -t -d -jc -dbmsg -fl"},
    {"TORVENew.exe", "java.exe", "", kSmallBuildingJar, " -t new"},
    {"TORVEcmd.exe", "java.exe", "", kSmallBuildingJar, ""},
    {"TORVEnographics.exe", "javaw.exe", "", kSmallBuildingJar, " -nogr"},
    {"TORVEK1.exe", "javaw.exe", "", kSmallBuildingJar, " -znk1"},
    {"TORVEK2.exe", "javaw.exe", "", kSmallBuildingJar, " -znk2"},
    {"TORVEK3.exe", "javaw.exe", "", kSmallBuildingJar, " -znk3"},
    {"TORVEK4.exe", "javaw.exe", "", kSmallBuildingJar, " -znk4"},
    {"TORVENoShading.exe", "javaw.exe", "", kSmallBuildingJar, " -ns"},
}};

// Position in text of the first table name, in table order, that occurs in it
// (case-sensitive); npos when none does.
std::size_t findProgramName(std::string_view text);

// The row's command with kDirMark wherever the launch directory goes.
Text commandTemplate(const LaunchRow& row);

// What the user is told, and the exit code, when no command can be started.
struct Refusal {
    std::string title;
    std::string text;
    int exitCode = 1;
};

inline constexpr std::string_view kNoExeTitle = "ERROR: Unable to find EXE in ...";
inline constexpr std::string_view kNoCommandText = "ERROR: Unable to generate command";
inline constexpr std::string_view kStartFailedTitle = "FAILED TO EXECUTE";
inline constexpr std::string_view kNoOwnDirectoryText =
    "ERROR: Unable to find the launcher's own folder, where the front end lies; nothing was started";

// Why a folder gives no command: the character it holds that a path of the
// Windows-form command line cannot carry (a double quote ends the quoted path,
// a backslash is read as a separator), named with the folder; nullopt when it
// holds neither. `what` says which folder it is.
std::optional<std::string> uncarriedFolderText(std::string_view what, std::string_view folder);

// The text of a refusal of something too long for the buffers: what it is,
// its length, and the limit, never the text itself (which may be anything
// the caller typed, and is too long to read in a message box anyway).
std::string tooLongText(std::string_view what, std::size_t length);

struct Launch {
    Text commandLine;              // the launcher's own command line
    Text path;                     // launch directory, no trailing backslash
    Text program;                  // program name as found in the command line
    Text parameters;               // what followed the program name and its delimiter
    Text command;                  // the Java command line
    std::size_t parametersAt = 0;  // where the parameters start in command
};

// Splits the launcher's command line into program and parameters. The launch
// directory is the launcher's own folder (nullopt: not known), whatever
// folder the command line names or the user stands in: a program of the
// working folder or of a link's folder is no part of the install.
std::optional<Refusal> parseCommandLine(Launch& g, std::string_view commandLine,
                                        std::optional<std::string_view> ownDirectory);

// Expands the template of the row named g.program into g.command.
std::optional<Refusal> buildCommand(Launch& g);

}  // namespace znk::launcher
