// Windows-form command lines and this host's argument vectors.
#include "TestSupport.hpp"
#include "platform/CommandLine.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Args = std::vector<std::string>;
namespace fs = std::filesystem;

// Backslashes are literal unless they reach a quote: 2n before a quote give n and the quote
// toggles quoting, 2n+1 give n and a literal quote; inside quotes "" yields one quote, and a quote
// left open closes at the end.
TEST(LauncherCommandLine, SplitsArgumentsByWindowsRules) {
    struct Case {
        const char* text;
        Args expected;
    };
    const Case cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a b", {"a", "b"}},
        {"  a\t\tb  ", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"a\"b c\"d", {"ab cd"}},
        {R"(a\b)", {R"(a\b)"}},
        {R"(a\\b)", {R"(a\\b)"}},
        {R"(a\"b)", {R"(a"b)"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"("a\\")", {R"(a\)"}},
        {R"("" x)", {"", "x"}},
        {R"("a""b")", {R"(a"b)"}},
        {R"("unterminated quote)", {"unterminated quote"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(znk::splitWindowsArguments(c.text), c.expected);
    }
}

// The program name uses no escapes: quoted, it ends at the next quote, so "C:\dir\" keeps its
// trailing backslash; unquoted, it ends at whitespace, and the rest is split like any arguments.
TEST(LauncherCommandLine, ProgramNameKnowsNoEscapes) {
    EXPECT_EQ(znk::splitWindowsCommandLine(R"("C:\x y\bin\javaw.exe"  -Dp -classpath "a;b")"),
              (Args{R"(C:\x y\bin\javaw.exe)", "-Dp", "-classpath", "a;b"}));
    EXPECT_EQ(znk::splitWindowsCommandLine(R"("C:\dir\" x)"), (Args{R"(C:\dir\)", "x"}));
    EXPECT_EQ(znk::splitWindowsCommandLine(R"(C:\bin\java.exe "a b")"), (Args{R"(C:\bin\java.exe)", "a b"}));
}

// Quoting each argument and joining with single spaces must split back to the same list, across
// empty text, whitespace, quotes, trailing backslashes, shell symbols, a newline and UTF-8 bytes;
// text needing no quotes comes back unchanged.
TEST(LauncherCommandLine, QuotedArgumentsSplitBackUnchanged) {
    const Args arguments = {"",
                            "plain",
                            "two words",
                            "tab\there",
                            "q\"uote",
                            "trailing\\",
                            "trail\\\\",
                            "back\\\"quote",
                            "\\\\server\\share",
                            "$(touch x)",
                            "; && | >",
                            "new\nline",
                            "\"",
                            "\\",
                            "caf\xC3\xA9"};
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += znk::quoteWindowsArgument(argument);
    }
    EXPECT_EQ(znk::splitWindowsArguments(line), arguments);
    EXPECT_EQ(znk::quoteWindowsArgument("-x"), "-x");
}

// Slashes become backslashes, an empty argument or one with spaces is quoted, and a relative
// program gets the current directory in Windows form; a quote or backslash in the program's
// directory cannot be expressed, so the result is empty.
TEST(LauncherCommandLine, HostStartUpInWindowsForm) {
    const std::string here = *znk::windowsPath(fs::current_path().string());
    struct Case {
        const char* name;
        Args argv;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"bare name", {"VARN.exe", "-x"}, "VARN.exe -x"},
        {"full path", {"/opt/z app/VARN.exe", "a b", ""}, R"("\opt\z app\VARN.exe" "a b" "")"},
        {"relative path", {"./VARN.exe"}, "\"" + here + "\\.\\VARN.exe\""},
        {"a quote in the directory", {"/opt/a\"b/VARN.exe"}, std::nullopt},
        {"a backslash in the directory", {"/opt/a\\b/VARN.exe"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(znk::windowsCommandLine(c.argv), c.expected);
    }
}

// hostArgv reverses the conversion: backslash paths become slash paths and the class path's ";"
// separators become ":".
TEST(LauncherCommandLine, JavaCommandOnThisHost) {
    const std::string command =
        R"("\opt\z app\bin\javaw.exe"  -Duser.language=es -classpath "\opt\z app\lib\rt.jar;\opt\z app\ZintraClasses.jar;\opt\z app\*")"
        R"( -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path "\opt\z app" -t)";
    const Args argv = znk::hostArgv(command);
    // Asserting first keeps argv.begin() + 1 from running past an empty result.
    ASSERT_FALSE(argv.empty());
    EXPECT_EQ(Args(argv.begin() + 1, argv.end()),
              (Args{"-Duser.language=es", "-classpath",
                    "/opt/z app/lib/rt.jar:/opt/z app/ZintraClasses.jar:/opt/z app/*", "-Djogl.GLContext.nofree",
                    "zintra.ZintraApp", "SYSTEM", "-path", "/opt/z app", "-t"}));
}

// The Java program is the runtime beside the launcher or nothing: a JAVA_HOME
// or a java on PATH never stands in for a runtime that is missing or cannot
// run, so the start fails and says so.
TEST(LauncherCommandLine, JavaProgramIsOnlyTheOneInTheLaunchDirectory) {
    test::TempDir temp;
    const fs::path install = temp.path() / "install dir";
    const fs::path home = temp.path() / "jdk";
    const fs::path onPath = temp.path() / "tools";
    const fs::path empty = temp.path() / "empty";
    const fs::path unrunnable = temp.path() / "unrunnable";
    fs::create_directories(empty);
    // The install has a runnable java while JAVA_HOME and PATH offer others; unrunnable/bin/java
    // is written without writeExecutable.
    test::writeExecutable(install / "bin" / "java");
    test::writeExecutable(home / "bin" / "java");
    test::writeExecutable(onPath / "java");
    test::writeExecutable(onPath / "tool");
    test::writeFile(unrunnable / "bin" / "java", "#!/bin/sh\nexit 0\n");
    const std::string windowsInstall = *znk::windowsPath(install.string());
    const std::string windowsEmpty = *znk::windowsPath(empty.string());
    const std::string windowsUnrunnable = *znk::windowsPath(unrunnable.string());

    struct Case {
        const char* name;
        std::string program;
        std::optional<std::string> javaHome;
        std::string expected;
    };
    // Each case expects bin/java under the program's own directory even when it is absent or
    // cannot run; javaw.exe and java.exe both map to java, and an .EXE suffix in any case is
    // dropped, so tool.EXE becomes tool.
    const Case cases[] = {
        {"bundled runtime", windowsInstall + "\\bin\\javaw.exe", home.string(), (install / "bin" / "java").string()},
        {"none, with JAVA_HOME", windowsEmpty + "\\bin\\javaw.exe", home.string(), (empty / "bin" / "java").string()},
        {"none, with java on PATH", windowsEmpty + "\\bin\\java.exe", std::nullopt, (empty / "bin" / "java").string()},
        {"one that cannot run", windowsUnrunnable + "\\bin\\java.exe", home.string(),
         (unrunnable / "bin" / "java").string()},
        {"another program on PATH", windowsEmpty + "\\tool.EXE", home.string(), (empty / "tool").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // JAVA_HOME and PATH are set for one case at a time, with nullopt for the case that relies
        // on PATH alone.
        const test::ScopedEnv javaHome("JAVA_HOME", c.javaHome);
        const test::ScopedEnv path("PATH", onPath.string());
        EXPECT_EQ(znk::hostProgram(c.program), c.expected);
    }
}

}  // namespace
