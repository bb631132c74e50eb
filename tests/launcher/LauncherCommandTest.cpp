// The Java command the launcher builds from its own command line, byte for
// byte, and the starts it refuses.
#include "Launcher.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace znk::launcher;

// The command for a launch directory, written out piece by piece.
std::string javaCommand(const std::string& dir, const std::string& java, const std::string& language,
                        const std::string& jar, const std::string& finalOption) {
    return "\"" + dir + "\\bin\\" + java + "\"" + language + " -classpath \"" + dir + "\\lib\\rt.jar;" + dir + "\\" +
           jar + ";" + dir + "\\*\" -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path \"" + dir + "\"" +
           finalOption;
}

struct Built {
    std::optional<Refusal> refusal;
    std::string path, program, parameters, command;
};

Built build(const std::string& commandLine, std::optional<std::string_view> currentDirectory = std::nullopt) {
    Launch g;
    Built out;
    out.refusal = parseCommandLine(g, commandLine, currentDirectory);
    if (!out.refusal) out.refusal = buildCommand(g);
    out.path = g.path.view();
    out.program = g.program.view();
    out.parameters = g.parameters.view();
    out.command = g.command.view();
    return out;
}

TEST(LauncherCommand, EveryProgramNameHasItsJavaCommandLine) {
    struct Row {
        const char* exe;
        const char* java;
        const char* language;
        const char* finalOption;
    };
    const Row rows[] = {
        {"", "javaw.exe", "", ""},
        {"_es", "javaw.exe", "  -Duser.language=es", ""},
        {"Trace", "javaw.exe", "", " -t"},
        {"Debug", "java.exe", "", " -t -d -jc -dbmsg -fl"},
        {"New", "java.exe", "", " -t new"},
        {"cmd", "java.exe", "", ""},
        {"nographics", "javaw.exe", "", " -nogr"},
        {"K1", "javaw.exe", "", " -znk1"},
        {"K2", "javaw.exe", "", " -znk2"},
        {"K3", "javaw.exe", "", " -znk3"},
        {"K4", "javaw.exe", "", " -znk4"},
        {"NoShading", "javaw.exe", "", " -ns"},
    };
    const std::string dir = "C:\\Program Files\\Zintra";
    for (const auto& [edition, jar] : {std::pair{"VARN", "ZintraClasses.jar"}, std::pair{"TORVE", "TORVE.jar"}}) {
        for (const Row& row : rows) {
            const std::string exe = std::string(edition) + row.exe + ".exe";
            SCOPED_TRACE(exe);
            const Built b = build("\"" + dir + "\\" + exe + "\"");
            ASSERT_FALSE(b.refusal) << b.refusal->title << " / " << b.refusal->text;
            EXPECT_EQ(b.program, exe);
            EXPECT_EQ(b.command, javaCommand(dir, row.java, row.language, jar, row.finalOption));
        }
    }
}

TEST(LauncherCommand, StartsOfTheProgram) {
    struct Case {
        const char* name;
        std::string commandLine;
        const char* currentDirectory;
        std::string path, program, parameters, command;
    };
    const std::string z = "C:\\Zintra";
    const Case cases[] = {
        {"quoted full path, then a blank and -x", "\"C:\\Zintra\\VARN.exe\" -x", "D:\\Elsewhere", z, "VARN.exe", " -x",
         "\"C:\\Zintra\\bin\\javaw.exe\" -classpath \"C:\\Zintra\\lib\\rt.jar;C:\\Zintra\\ZintraClasses.jar;"
         "C:\\Zintra\\*\" -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path \"C:\\Zintra\" -x"},
        // Parameters after a bare name get one blank, not glued to the quote.
        {"bare name, then a blank and -x", "VARN.exe -x", "D:\\Work", "D:\\Work", "VARN.exe", "-x",
         "\"D:\\Work\\bin\\javaw.exe\" -classpath \"D:\\Work\\lib\\rt.jar;D:\\Work\\ZintraClasses.jar;"
         "D:\\Work\\*\" -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path \"D:\\Work\" -x"},
        {"quoted bare name", "\"VARN.exe\" -x", "D:\\Work", "D:\\Work", "VARN.exe", " -x",
         javaCommand("D:\\Work", "javaw.exe", "", "ZintraClasses.jar", " -x")},
        {"the trace name is not taken for the plain one", "\"C:\\Zintra\\VARNTrace.exe\"", nullptr, z, "VARNTrace.exe",
         "", javaCommand(z, "javaw.exe", "", "ZintraClasses.jar", " -t")},
        {"Spanish small-building edition", "\"C:\\Zintra\\TORVE_es.exe\"", nullptr, z, "TORVE_es.exe", "",
         "\"C:\\Zintra\\bin\\javaw.exe\"  -Duser.language=es -classpath \"C:\\Zintra\\lib\\rt.jar;"
         "C:\\Zintra\\TORVE.jar;C:\\Zintra\\*\" -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path \"C:\\Zintra\""},
        {"unquoted full path, parameters after the final options", "C:\\Zintra\\VARNDebug.exe a b", nullptr, z,
         "VARNDebug.exe", "a b", javaCommand(z, "java.exe", "", "ZintraClasses.jar", " -t -d -jc -dbmsg -fl a b")},
        {"a tab ends the bare name", "TORVEK2.exe\t-x", "D:\\Work", "D:\\Work", "TORVEK2.exe", "-x",
         javaCommand("D:\\Work", "javaw.exe", "", "TORVE.jar", " -znk2 -x")},
        {"a tab after the quote stays", "\"C:\\Zintra\\TORVENew.exe\"\t-x", nullptr, z, "TORVENew.exe", "\t-x",
         javaCommand(z, "java.exe", "", "TORVE.jar", " -t new\t-x")},
        {"only one trailing backslash is dropped", "C:\\Zintra\\\\VARNcmd.exe", nullptr, "C:\\Zintra\\", "VARNcmd.exe",
         "", javaCommand("C:\\Zintra\\", "java.exe", "", "ZintraClasses.jar", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string_view> current;
        if (c.currentDirectory != nullptr) current = c.currentDirectory;
        const Built b = build(c.commandLine, current);
        ASSERT_FALSE(b.refusal) << b.refusal->title << " / " << b.refusal->text;
        EXPECT_EQ(b.path, c.path);
        EXPECT_EQ(b.program, c.program);
        EXPECT_EQ(b.parameters, c.parameters);
        EXPECT_EQ(b.command, c.command);
    }
}

TEST(LauncherCommand, RefusedStarts) {
    struct Case {
        const char* name;
        std::string commandLine;
        std::string title, text;
    };
    const std::string noExe(kNoExeTitle);
    const std::string noCommand(kNoCommandText);
    const Case cases[] = {
        {"a folder named like a table name is taken as the program", "\"C:\\VARN.exe\\TORVE.exe\" -x",
         "VARN.exe\\TORVE.exe", noCommand},
        {"the search for the name is case-sensitive", "\"C:\\Zintra\\varn.exe\"", noExe, "\"C:\\Zintra\\varn.exe\""},
        {"no table name at all", "/opt/zintra/launcher -x", noExe, "/opt/zintra/launcher -x"},
        {"a table name followed by more letters", "\"C:\\Zintra\\VARN.exex\" -x", "VARN.exex", noCommand},
        {"a bare name when the current directory is not known", "VARN.exe -x", "VARN.exe", noCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = build(c.commandLine);
        ASSERT_TRUE(b.refusal);
        EXPECT_EQ(b.refusal->title, c.title);
        EXPECT_EQ(b.refusal->text, c.text);
        EXPECT_EQ(b.refusal->exitCode, 1);
    }
}

TEST(LauncherCommand, TableNamesAreFoundInTableOrder) {
    EXPECT_EQ(findProgramName("x VARNTrace.exe VARN.exe"), 16u);  // row 1 before row 3
    EXPECT_EQ(findProgramName("TORVE.exe VARNK1.exe"), 10u);      // any VARN row before TORVE
    EXPECT_EQ(findProgramName("TORVE.EXE"), std::string_view::npos);
}

// The buffers hold 1023 characters: a command line, launch directory or
// command one character longer is refused, never cut.
TEST(LauncherCommand, TextsAtTheBufferLimit) {
    const std::string head = "\"C:\\Zintra\\VARN.exe\"";
    const std::size_t commandWithoutParameters =
        javaCommand("C:\\Zintra", "javaw.exe", "", "ZintraClasses.jar", "").size();
    for (const std::size_t length : {std::size_t{1023}, std::size_t{1024}}) {
        SCOPED_TRACE(length);
        const std::string parameters = " " + std::string(length - commandWithoutParameters - 1, 'p');
        const Built b = build(head + parameters);
        EXPECT_EQ(b.refusal.has_value(), length > 1023);
        if (b.refusal) {
            EXPECT_EQ(b.refusal->text, kNoCommandText);
        } else {
            EXPECT_EQ(b.command.size(), length);
        }

        const std::string line = "VARN.exe " + std::string(length - 9, 'p');
        Launch g;
        const std::optional<Refusal> parsed = parseCommandLine(g, line, "D:\\");
        EXPECT_EQ(parsed.has_value(), length > 1023);
        if (parsed) {
            EXPECT_EQ(parsed->title, kNoExeTitle);
        }

        const std::string current(length, 'd');
        const Built bare = build("VARN.exe", std::string_view(current));
        ASSERT_TRUE(bare.refusal);  // five copies of it cannot fit either way
        EXPECT_EQ(bare.refusal->text, kNoCommandText);
    }
}

// The longest templates leave room for a 176-character install directory,
// the shortest for 182, when no parameters are given.
TEST(LauncherCommand, LongestInstallDirectoryThatFits) {
    std::size_t shortest = 1024;
    std::size_t longest = 0;
    for (const LaunchRow& row : kLaunchTable) {
        std::size_t fits = 0;
        for (std::size_t length = 100; length < 300; ++length) {
            const std::string dir = "C:\\" + std::string(length - 3, 'd');
            if (!build("\"" + dir + "\\" + std::string(row.exeName) + "\"").refusal) fits = length;
        }
        shortest = std::min(shortest, fits);
        longest = std::max(longest, fits);
    }
    EXPECT_EQ(shortest, 176u);
    EXPECT_EQ(longest, 182u);
}

}  // namespace
