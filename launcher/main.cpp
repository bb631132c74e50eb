// Starts the Java front end chosen by the name this program was started
// under, and ends without waiting for it. Problems are reported by message
// boxes (standard error on this host) and the exit code.
#include "Launcher.hpp"
#include "platform/CommandLine.hpp"
#include "platform/PosixPlatform.hpp"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace znk::launcher;

int refuse(znk::Platform& os, const Refusal& refusal) {
    os.messageBox(refusal.title, refusal.text);
    return refusal.exitCode;
}

std::string baseName(const std::vector<std::string>& args) {
    if (args.empty()) return {};
    const std::size_t slash = args[0].rfind('/');
    return slash == std::string::npos ? args[0] : args[0].substr(slash + 1);
}

int launch(znk::Platform& os, const std::vector<std::string>& args) {
    // The table and its templates speak the Windows form; this host's start-up
    // is put into that form first, and the chosen command carried back.
    const std::optional<std::string> commandLine = znk::windowsCommandLine(args);
    if (!commandLine) {
        // The path it was started by, made absolute as the Windows form takes it.
        std::error_code error;
        const std::string folder =
            args.empty() ? std::string() : std::filesystem::absolute(args[0], error).parent_path().string();
        const std::optional<std::string> why = uncarriedFolderText("the folder it was started through", folder);
        return refuse(os, {baseName(args), why ? *why : std::string(kNoCommandText)});
    }
    // The launcher's own folder, from the running program itself: neither the
    // folder the user stands in nor the one a link or the command line names.
    const std::string own = os.moduleDirectory();
    const std::optional<std::string> ownDirectory = own.empty() ? std::nullopt : znk::windowsPath(own);
    if (!own.empty() && !ownDirectory) {
        const std::optional<std::string> why = uncarriedFolderText("the launcher's folder", own);
        return refuse(os, {baseName(args), why ? *why : std::string(kNoCommandText)});
    }

    Launch g;
    std::optional<std::string_view> launchDirectory;
    if (ownDirectory) launchDirectory = *ownDirectory;
    if (const std::optional<Refusal> refusal = parseCommandLine(g, *commandLine, launchDirectory)) {
        return refuse(os, *refusal);
    }
    if (const std::optional<Refusal> refusal = buildCommand(g)) return refuse(os, *refusal);

    // The user's parameters are split apart from the template's part, so no
    // path conversion touches them.
    const std::string_view command = g.command.view();
    std::vector<std::string> argv = znk::hostArgv(command.substr(0, g.parametersAt));
    for (std::string& parameter : znk::splitWindowsArguments(command.substr(g.parametersAt))) {
        argv.push_back(std::move(parameter));
    }

    // The front end runs in the launch directory. A start that fails names
    // what was to be started, and where: that runtime alone, beside the
    // launcher; no other Java of the machine is tried in its place.
    const std::string directory = znk::hostPath(g.path.view());
    std::error_code error;
    std::filesystem::current_path(directory, error);
    const std::string program = std::string(g.program.view());
    const std::string started = argv.empty() ? std::string("no program") : argv.front();
    if (error) {
        return refuse(os, {std::string(kStartFailedTitle),
                           program + ": the launch directory " + directory + " cannot be entered (" + error.message() +
                               "), so " + started + " was not started"});
    }
    if (!os.startDetached(argv)) {
        return refuse(os, {std::string(kStartFailedTitle),
                           program + ": " + started + " could not be started (in " + directory + ")"});
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    znk::PosixPlatform host;
    znk::Platform& os = host;
    try {
        return launch(os, std::vector<std::string>(argv, argv + argc));
    } catch (const std::exception& failure) {
        os.messageBox(std::string(kStartFailedTitle), failure.what());
    } catch (...) {
        os.messageBox(std::string(kStartFailedTitle), "unknown failure");
    }
    return 1;
}
