// The launcher program started under its table names: it starts a real Java
// runtime with a test front end and ends without waiting for it.
#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using namespace std::chrono_literals;

enum class Runtime { Bundled, None };

struct Installation {
    fs::path root;       // holds the install directory and the test's marker
    fs::path directory;  // where the launcher lies under its table name
    fs::path program;
};

// Copies the launcher under a table name into a directory with a blank, and
// the test front end beside it as the edition's jar.
Installation install(const fs::path& root, const std::string& exeName, const std::string& jar,
                     const std::string& directoryName = "install dir") {
    Installation out{root, root / directoryName, {}};
    fs::create_directories(out.directory);
    out.program = out.directory / exeName;
    fs::copy_file(ZNK_LAUNCHER_EXE, out.program);
    if (!jar.empty()) fs::copy_file(ZNK_FRONT_END_JAR, out.directory / jar);
    return out;
}

// The runtime installed beside the launcher, or none; no JAVA_HOME and a PATH
// without programs, so nothing else could be found by a search.
Args environmentFor(Runtime runtime, const Installation& at) {
    const std::string nowhere = "PATH=" + (at.root / "no-programs-here").string();
    if (runtime == Runtime::Bundled) {
        fs::create_directories(at.directory / "bin");
        fs::create_symlink(fs::canonical(ZNK_JAVA_EXE), at.directory / "bin" / "java");
    }
    return test::environmentWith({"PATH", "JAVA_HOME"}, {nowhere});
}

// What the test front end wrote: its properties and its arguments.
struct Received {
    std::map<std::string, std::string> properties;
    Args arguments;
};

Received parseReceived(const std::string& text) {
    Received out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
        const std::string item = text.substr(start, end - start);
        const std::size_t equals = item.find('=');
        const std::string key = item.substr(0, equals);
        const std::string value = item.substr(equals + 1);
        if (key == "arg") {
            out.arguments.push_back(value);
        } else {
            out.properties[key] = value;
        }
    }
    return out;
}

TEST(LauncherRun, StartsJavaWithTheFrontEndAndItsParameters) {
    struct Case {
        const char* exeName;
        const char* jar;
        bool bareName;  // started by its name from its own directory
        Runtime runtime;
        Args parameters;
        Args finalOptions;
        const char* language;  // nullptr: the runtime's default
    };
    const Case cases[] = {
        {"VARN.exe", "ZintraClasses.jar", false, Runtime::Bundled, {"-x"}, {}, nullptr},
        {"TORVE_es.exe",
         "TORVE.jar",
         false,
         Runtime::Bundled,
         {"two words", "quote\"d", "$(touch MARKER)", "; touch MARKER", ""},
         {},
         "es"},
        {"VARNTrace.exe", "ZintraClasses.jar", true, Runtime::Bundled, {"-x"}, {"-t"}, nullptr},
        {"TORVEDebug.exe", "TORVE.jar", false, Runtime::Bundled, {}, {"-t", "-d", "-jc", "-dbmsg", "-fl"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exeName);
        test::TempDir temp;
        const Installation at = install(temp.path(), c.exeName, c.jar);
        const fs::path marker = temp.path() / "marker";
        Args parameters = c.parameters;
        for (std::string& p : parameters) {
            if (const std::size_t m = p.find("MARKER"); m != std::string::npos) p.replace(m, 6, marker.string());
        }
        // A start by full path runs elsewhere: the front end must still run in its own directory.
        const fs::path startedIn = c.bareName ? at.directory : temp.path();
        Args argv = {c.bareName ? std::string(c.exeName) : at.program.string()};
        argv.insert(argv.end(), parameters.begin(), parameters.end());

        const test::Finished launcher = test::runProgram(at.program.string(), argv, startedIn,
                                                         environmentFor(c.runtime, at), temp.path() / "stderr", test::kHangGuard);
        ASSERT_EQ(launcher.exitCode, 0) << launcher.standardError;
        // Only now may the front end go on: a launcher that waited for it
        // would have kept it from ever seeing this file in time.
        test::writeFile(at.directory / "go", "");
        const fs::path launched = at.directory / "launched";
        ASSERT_TRUE(test::pollUntil([&] { return fs::exists(launched); }, test::kHangGuard)) << "no Java runtime reported back";

        const Received got = parseReceived(test::readFile(launched));
        Args expected = {"SYSTEM", "-path", at.directory.string()};
        expected.insert(expected.end(), c.finalOptions.begin(), c.finalOptions.end());
        expected.insert(expected.end(), parameters.begin(), parameters.end());
        EXPECT_EQ(got.arguments, expected);
        auto property = [&](const std::string& key) {
            const auto it = got.properties.find(key);
            return it == got.properties.end() ? std::string("<missing>") : it->second;
        };
        EXPECT_EQ(property("go"), "yes");
        EXPECT_EQ(property("user.dir"), at.directory.string());
        EXPECT_EQ(property("nofree"), "set");
        const std::string dir = at.directory.string();
        EXPECT_EQ(property("class.path").rfind(dir + "/lib/rt.jar:" + dir + "/" + c.jar + ":", 0), 0u)
            << property("class.path");
        if (c.language != nullptr) {
            EXPECT_EQ(property("user.language"), c.language);
        }
        EXPECT_FALSE(fs::exists(marker)) << "a parameter ran as a command";
    }
}

TEST(LauncherRun, RefusedStartsEndWithExitCodeOne) {
    struct Case {
        const char* name;
        const char* exeName;
        const char* directoryName;
        Args parameters;
        std::string message;
        bool bareName = false;  // started by its name from its own directory
    };
    const Case cases[] = {
        {"other case", "varn.exe", "install dir", {}, "ERROR: Unable to find EXE in ...: "},
        {"longer name", "VARN.exex", "install dir", {}, "VARN.exex: ERROR: Unable to generate command\n"},
        // Named: the program it tried to start, where.
        {"no Java runtime",
         "VARN.exe",
         "install dir",
         {"-x"},
         "FAILED TO EXECUTE: VARN.exe: DIR/bin/java could not be started (in DIR)\n"},
        // Too long: what, and the limit, and not the line itself.
        {"command too long",
         "TORVE.exe",
         "install dir",
         {std::string(900, 'p')},
         "TORVE.exe: ERROR: the Java command line is too long: "},
        {"command line too long",
         "TORVE.exe",
         "install dir",
         {std::string(1000, 'p')},
         "TORVE.exe: ERROR: the command line is too long: "},
        // Why: the character, and the folder that holds it.
        {"a quote in the directory",
         "VARN.exe",
         "quote\"dir",
         {},
         "VARN.exe: ERROR: Unable to generate command: the folder it was started through DIR holds a double quote "
         "(\"), which a path of the Java command line cannot carry; nothing was started\n"},
        {"a backslash in the directory",
         "TORVE.exe",
         "back\\slash",
         {},
         "TORVE.exe: ERROR: Unable to generate command: the folder it was started through DIR holds a backslash "
         "(\\), which a path of the Java command line cannot carry; nothing was started\n"},
        {"a quote in the directory, started by its bare name",
         "VARNcmd.exe",
         "quote\"dir",
         {},
         "VARNcmd.exe: ERROR: Unable to generate command: the launcher's folder DIR holds a double quote (\"), "
         "which a path of the Java command line cannot carry; nothing was started\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir temp;
        const Installation at = install(temp.path(), c.exeName, "ZintraClasses.jar", c.directoryName);
        Args argv = {c.bareName ? std::string(c.exeName) : at.program.string()};
        argv.insert(argv.end(), c.parameters.begin(), c.parameters.end());
        const test::Finished launcher =
            test::runProgram(at.program.string(), argv, c.bareName ? at.directory : temp.path(),
                             environmentFor(Runtime::None, at), temp.path() / "stderr", test::kHangGuard);
        EXPECT_EQ(launcher.exitCode, 1);
        std::string message = c.message;
        for (std::size_t k = message.find("DIR"); k != std::string::npos; k = message.find("DIR"))
            message.replace(k, 3, at.directory.string());
        EXPECT_NE(launcher.standardError.find(message), std::string::npos) << launcher.standardError;
        EXPECT_EQ(launcher.standardError.find(std::string(100, 'p')), std::string::npos) << "the line was dumped";
        if (message.find("too long") != std::string::npos) {
            EXPECT_NE(launcher.standardError.find("more than the 1023 bytes the launcher's buffers hold"),
                      std::string::npos)
                << launcher.standardError;
        }
    }
}

// A stand-in Java runtime that writes its arguments into the marker file
// `ran-<which>` of root when it runs.
void standInJava(const fs::path& folder, const fs::path& root, const std::string& which) {
    const fs::path marker = root / ("ran-" + which);
    test::writeFile(folder / "bin" / "java", "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > '" + marker.string() +
                                                ".tmp' && mv '" + marker.string() + ".tmp' '" + marker.string() +
                                                "'\n");
    fs::permissions(folder / "bin" / "java", fs::perms::owner_all, fs::perm_options::replace);
}

// However the user reaches the launcher (through the search path by its bare
// name, through a link in another folder, by its full path), it starts the
// runtime installed beside it, with its own folder as the launch directory,
// and never a bin/java of the folder the user stands in or of the link's
// folder; the name it was started under still chooses the variant.
TEST(LauncherRun, StartsOnlyTheRuntimeBesideIt) {
    enum class Start { SearchPath, Link, FullPath };
    struct Case {
        const char* name;
        Start start;
        const char* exeName;
        Args finalOptions;
    };
    const Case cases[] = {
        {"through the search path", Start::SearchPath, "VARN.exe", {}},
        {"through a link", Start::Link, "TORVEK2.exe", {"-znk2"}},
        {"by its full path", Start::FullPath, "VARNTrace.exe", {"-t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir temp;
        const Installation at = install(temp.path(), c.exeName, "");
        const fs::path workFolder = temp.path() / "work";
        const fs::path links = temp.path() / "links";
        standInJava(at.directory, temp.path(), "install");
        standInJava(workFolder, temp.path(), "work");
        standInJava(links, temp.path(), "link");
        fs::create_symlink(at.program, links / c.exeName);

        std::string file = at.program.string();
        Args argv;
        switch (c.start) {
        case Start::SearchPath: argv = {c.exeName}; break;
        case Start::Link:
            file = (links / c.exeName).string();
            argv = {file};
            break;
        case Start::FullPath: argv = {at.program.string()}; break;
        }
        argv.push_back("-x");
        const Args env = test::environmentWith(
            {"PATH", "JAVA_HOME"}, {"PATH=" + (c.start == Start::SearchPath ? at.directory : temp.path() / "none").string()});
        const test::Finished launcher = test::runProgram(file, argv, workFolder, env, temp.path() / "stderr", test::kHangGuard);
        ASSERT_EQ(launcher.exitCode, 0) << launcher.standardError;

        // The launcher starts one program: the first marker is the only one.
        const fs::path ran = temp.path() / "ran-install";
        const fs::path work = temp.path() / "ran-work", link = temp.path() / "ran-link";
        ASSERT_TRUE(test::pollUntil([&] { return fs::exists(ran) || fs::exists(work) || fs::exists(link); }, test::kHangGuard))
            << "no runtime ran";
        EXPECT_FALSE(fs::exists(work)) << "a bin/java of the working folder ran";
        EXPECT_FALSE(fs::exists(link)) << "a bin/java of the link's folder ran";
        if (!fs::exists(ran)) continue;
        Args got;
        std::istringstream lines(test::readFile(ran));
        for (std::string l; std::getline(lines, l);) got.push_back(l);
        Args expected = {"SYSTEM", "-path", at.directory.string()};
        expected.insert(expected.end(), c.finalOptions.begin(), c.finalOptions.end());
        expected.push_back("-x");
        ASSERT_GE(got.size(), expected.size());
        EXPECT_EQ(Args(got.end() - Args::difference_type(expected.size()), got.end()), expected);
    }
}

// Without a runtime beside it that can run, the launcher starts nothing: not
// the Java of JAVA_HOME, not the first java on PATH (stand-ins of both, which
// would leave a mark). It says what it tried to start and ends with status 1.
TEST(LauncherRun, StartsNoOtherJavaWhenTheOneBesideItCannotRun) {
    enum class Beside { Missing, NotExecutable, Folder, NotAProgram, DanglingLink };
    struct Case {
        const char* name;
        Beside beside;
    };
    const Case cases[] = {
        {"no bin/java", Beside::Missing},
        {"a bin/java that is not executable", Beside::NotExecutable},
        {"a folder named bin/java", Beside::Folder},
        {"a bin/java that is no program", Beside::NotAProgram},
        {"a bin/java linked to nothing", Beside::DanglingLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir temp;
        const Installation at = install(temp.path(), "VARN.exe", "ZintraClasses.jar");
        const fs::path java = at.directory / "bin" / "java";
        switch (c.beside) {
        case Beside::Missing: break;
        case Beside::NotExecutable:
            standInJava(at.directory, temp.path(), "install");
            fs::permissions(java, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
            break;
        case Beside::Folder: fs::create_directories(java); break;
        case Beside::NotAProgram:
            test::writeFile(java, "this is no program\n");
            fs::permissions(java, fs::perms::owner_all, fs::perm_options::replace);
            break;
        case Beside::DanglingLink:
            fs::create_directories(java.parent_path());
            fs::create_symlink(at.directory / "bin" / "nothing", java);
            break;
        }
        standInJava(temp.path() / "jdk", temp.path(), "java-home");
        standInJava(temp.path() / "tools", temp.path(), "path");
        const Args env = test::environmentWith(
            {"PATH", "JAVA_HOME"},
            {"PATH=" + (temp.path() / "tools" / "bin").string(), "JAVA_HOME=" + (temp.path() / "jdk").string()});
        const test::Finished launcher = test::runProgram(at.program.string(), {at.program.string(), "-x"}, temp.path(),
                                                         env, temp.path() / "stderr", test::kHangGuard);
        EXPECT_EQ(launcher.exitCode, 1) << launcher.standardError;
        const std::string dir = at.directory.string();
        EXPECT_NE(launcher.standardError.find("FAILED TO EXECUTE: VARN.exe: " + dir + "/bin/java could not be started (in " +
                                              dir + ")\n"),
                  std::string::npos)
            << launcher.standardError;
        // The launcher starts one program or none, and reports a start only
        // once the program's own file runs: status 1 means none ran.
        for (const char* which : {"ran-java-home", "ran-path", "ran-install"}) {
            EXPECT_FALSE(fs::exists(temp.path() / which)) << which;
        }
    }
}

}  // namespace
