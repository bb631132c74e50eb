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
    // The command is the pieces joined with no separators added. The language text goes straight
    // after the closing quote of the java path, so it must carry its own leading blanks. The final
    // option is appended as is and so starts with its own blank. The folder appears five times:
    // java path, rt.jar, edition jar, the `\*` wildcard and `-path`.
    return "\"" + dir + "\\bin\\" + java + "\"" + language + " -classpath \"" + dir + "\\lib\\rt.jar;" + dir + "\\" +
           jar + ";" + dir + "\\*\" -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path \"" + dir + "\"" +
           finalOption;
}

// Holds copies of the Launch buffers as strings, because the Launch in build is local and its
// views would not outlive it.
struct Built {
    std::optional<Refusal> refusal;
    std::string path, program, parameters, command;
};

// Runs the two steps in order, and runs buildCommand only when parsing did not refuse. The buffers
// are read on either path, so after a refusal they hold whatever the steps had filled so far.
Built build(const std::string& commandLine, std::optional<std::string_view> ownDirectory) {
    Launch g;
    Built out;
    out.refusal = parseCommandLine(g, commandLine, ownDirectory);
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
    // Each suffix is appended to an edition name, so the two editions give 24 program names. The
    // row with an empty suffix is the plain name.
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
    // The edition alone chooses the jar on the class path. The row chooses the runtime, language
    // and final options.
    for (const auto& [edition, jar] : {std::pair{"VARN", "ZintraClasses.jar"}, std::pair{"TORVE", "TORVE.jar"}}) {
        for (const Row& row : rows) {
            const std::string exe = std::string(edition) + row.exe + ".exe";
            SCOPED_TRACE(exe);
            // The quoted full path lies in the own directory and has no parameters, so the command
            // ends exactly with the row's final option.
            const Built b = build("\"" + dir + "\\" + exe + "\"", dir);
            // The refusal is dereferenced only in the failure message, which is built only when it
            // holds a value.
            ASSERT_FALSE(b.refusal) << b.refusal->title << " / " << b.refusal->text;
            EXPECT_EQ(b.program, exe);
            EXPECT_EQ(b.command, javaCommand(dir, row.java, row.language, jar, row.finalOption));
        }
    }
}

// Whatever folder the command line names (a link's, none at all for a start
// through the search path), the launch directory is the launcher's own; the
// name it was started under still chooses the edition and the variant.
TEST(LauncherCommand, StartsOfTheProgram) {
    struct Case {
        const char* name;
        std::string commandLine;
        const char* ownDirectory;
        std::string path, program, parameters, command;
    };
    const std::string z = "C:\\Zintra";
    // After a quoted program, the parameters keep their separator verbatim, as in `" -x"` and
    // `"\t-x"`. After an unquoted one, the first blank or tab is dropped and the builder inserts
    // one blank. Both forms therefore end the command the same way.
    const Case cases[] = {
        {"quoted full path, then a blank and -x", "\"C:\\Zintra\\VARN.exe\" -x", "C:\\Zintra", z, "VARN.exe", " -x",
         "\"C:\\Zintra\\bin\\javaw.exe\" -classpath \"C:\\Zintra\\lib\\rt.jar;C:\\Zintra\\ZintraClasses.jar;"
         "C:\\Zintra\\*\" -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path \"C:\\Zintra\" -x"},
        // Parameters after a bare name get one blank, not glued to the quote.
        {"bare name, then a blank and -x", "VARN.exe -x", "D:\\Work", "D:\\Work", "VARN.exe", "-x",
         "\"D:\\Work\\bin\\javaw.exe\" -classpath \"D:\\Work\\lib\\rt.jar;D:\\Work\\ZintraClasses.jar;"
         "D:\\Work\\*\" -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path \"D:\\Work\" -x"},
        {"quoted bare name", "\"VARN.exe\" -x", "D:\\Work", "D:\\Work", "VARN.exe", " -x",
         javaCommand("D:\\Work", "javaw.exe", "", "ZintraClasses.jar", " -x")},
        {"the trace name is not taken for the plain one", "\"C:\\Zintra\\VARNTrace.exe\"", "C:\\Zintra", z, "VARNTrace.exe",
         "", javaCommand(z, "javaw.exe", "", "ZintraClasses.jar", " -t")},
        {"Spanish small-building edition", "\"C:\\Zintra\\TORVE_es.exe\"", "C:\\Zintra", z, "TORVE_es.exe", "",
         "\"C:\\Zintra\\bin\\javaw.exe\"  -Duser.language=es -classpath \"C:\\Zintra\\lib\\rt.jar;"
         "C:\\Zintra\\TORVE.jar;C:\\Zintra\\*\" -Djogl.GLContext.nofree zintra.ZintraApp SYSTEM -path \"C:\\Zintra\""},
        {"unquoted full path, parameters after the final options", "C:\\Zintra\\VARNDebug.exe a b", "C:\\Zintra", z,
         "VARNDebug.exe", "a b", javaCommand(z, "java.exe", "", "ZintraClasses.jar", " -t -d -jc -dbmsg -fl a b")},
        {"a tab ends the bare name", "TORVEK2.exe\t-x", "D:\\Work", "D:\\Work", "TORVEK2.exe", "-x",
         javaCommand("D:\\Work", "javaw.exe", "", "TORVE.jar", " -znk2 -x")},
        {"a tab after the quote stays", "\"C:\\Zintra\\TORVENew.exe\"\t-x", "C:\\Zintra", z, "TORVENew.exe", "\t-x",
         javaCommand(z, "java.exe", "", "TORVE.jar", " -t new\t-x")},
        {"the own folder's trailing backslash is dropped", "C:\\Zintra\\VARNcmd.exe", "C:\\Zintra\\", z,
         "VARNcmd.exe", "", javaCommand(z, "java.exe", "", "ZintraClasses.jar", "")},
        // A link's folder, or the folder the user stands in, is not the install.
        {"a link elsewhere to the launcher", "\"\\usr\\local\\bin\\VARNK3.exe\" -x", "C:\\Zintra", z, "VARNK3.exe",
         " -x", javaCommand(z, "javaw.exe", "", "ZintraClasses.jar", " -znk3 -x")},
        {"a full path of another folder", "\"D:\\Work\\TORVE.exe\" -x", "C:\\Zintra", z, "TORVE.exe", " -x",
         javaCommand(z, "javaw.exe", "", "TORVE.jar", " -x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case supplies the own directory, and the expected path is always that directory
        // without a trailing backslash.
        const Built b = build(c.commandLine, std::string_view(c.ownDirectory));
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
    // When a name is found but no command can be made, the title runs from the name to the end of
    // the program part, as in `VARN.exe\TORVE.exe` or `VARN.exex`. When no name is found, the
    // title is kNoExeTitle and the text is the whole command line.
    const Case cases[] = {
        {"a folder named like a table name is taken as the program", "\"C:\\VARN.exe\\TORVE.exe\" -x",
         "VARN.exe\\TORVE.exe", noCommand},
        {"the search for the name is case-sensitive", "\"C:\\Zintra\\varn.exe\"", noExe, "\"C:\\Zintra\\varn.exe\""},
        {"no table name at all", "/opt/zintra/launcher -x", noExe, "/opt/zintra/launcher -x"},
        {"a table name followed by more letters", "\"C:\\Zintra\\VARN.exex\" -x", "VARN.exex", noCommand},
        {"the launcher's own folder is not known", "VARN.exe -x", "VARN.exe", std::string(kNoOwnDirectoryText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case that expects kNoOwnDirectoryText is given no own directory. Every other
        // case gets `C:\Zintra`.
        const bool own = c.text != kNoOwnDirectoryText;
        const Built b = build(c.commandLine, own ? std::optional<std::string_view>("C:\\Zintra") : std::nullopt);
        ASSERT_TRUE(b.refusal);
        EXPECT_EQ(b.refusal->title, c.title);
        EXPECT_EQ(b.refusal->text, c.text);
        // Every refusal, whatever its cause, carries exit code 1.
        EXPECT_EQ(b.refusal->exitCode, 1);
    }
}

TEST(LauncherCommand, TableNamesAreFoundInTableOrder) {
    // The result is the offset of the first row that matches, not of the leftmost match. In `x
    // VARNTrace.exe VARN.exe`, `VARN.exe` starts at 16.
    EXPECT_EQ(findProgramName("x VARNTrace.exe VARN.exe"), 16u);  // row 1 before row 3
    EXPECT_EQ(findProgramName("TORVE.exe VARNK1.exe"), 10u);      // any VARN row before TORVE
    EXPECT_EQ(findProgramName("TORVE.EXE"), std::string_view::npos);
}

// The buffers hold 1023 characters: a command line, launch directory or
// command one character longer is refused, never cut, and the refusal says
// what is too long, how long and the limit, without the text itself.
TEST(LauncherCommand, TextsAtTheBufferLimit) {
    const std::string z = "C:\\Zintra";
    const std::string head = "\"C:\\Zintra\\VARN.exe\"";
    // For `C:\Zintra` this is 165 bytes, and each extra folder character would cost five.
    const std::size_t commandWithoutParameters = javaCommand(z, "javaw.exe", "", "ZintraClasses.jar", "").size();
    const auto tooLong = [](const std::string& what, std::size_t length) {
        return "ERROR: " + what + " is too long: " + std::to_string(length) +
               " bytes, more than the 1023 bytes the launcher's buffers hold; nothing was started";
    };
    for (const std::size_t length : {std::size_t{1023}, std::size_t{1024}}) {
        SCOPED_TRACE(length);
        // The quoted form appends the parameters verbatim after an empty final option, so the
        // command is exactly `length` bytes. For 1023 that is one blank and 857 p's.
        const std::string parameters = " " + std::string(length - commandWithoutParameters - 1, 'p');
        const Built b = build(head + parameters, z);
        EXPECT_EQ(b.refusal.has_value(), length > 1023);
        if (b.refusal) {
            EXPECT_EQ(b.refusal->title, "VARN.exe");
            EXPECT_EQ(b.refusal->text, tooLong("the Java command line", length));
        } else {
            EXPECT_EQ(b.command.size(), length);
        }

        // `VARN.exe ` is 9 characters, so the whole command line is exactly `length` bytes and
        // only parsing is checked.
        const std::string line = "VARN.exe " + std::string(length - 9, 'p');
        Launch g;
        const std::optional<Refusal> parsed = parseCommandLine(g, line, z);
        EXPECT_EQ(parsed.has_value(), length > 1023);
        if (parsed) {
            EXPECT_EQ(parsed->title, "VARN.exe");
            EXPECT_EQ(parsed->text, tooLong("the command line", length));
            EXPECT_EQ(parsed->exitCode, 1);
        }

        // Five copies of a folder this long cannot fit either way.
        const std::string own = "C:\\" + std::string(length - 3, 'd');
        // The bare name makes `own` the launch directory. At 1024 the folder itself is refused. At
        // 1023 it is accepted, but the command grows by 5 × (1023 − 9), which gives 5235 bytes.
        const Built bare = build("VARN.exe", std::string_view(own));
        ASSERT_TRUE(bare.refusal);
        EXPECT_EQ(bare.refusal->text,
                  length > 1023 ? tooLong("the launcher's folder", length)
                                : tooLong("the Java command line", commandWithoutParameters + 5 * (length - z.size())));
    }
}

// The longest templates leave room for a 176-character install directory,
// the shortest for 182, when no parameters are given.
TEST(LauncherCommand, LongestInstallDirectoryThatFits) {
    // `shortest` starts above any length that could fit, so the first row's result always replaces
    // it.
    std::size_t shortest = 1024;
    std::size_t longest = 0;
    for (const LaunchRow& row : kLaunchTable) {
        std::size_t fits = 0;
        // `fits` ends as the last length that was not refused. Each folder character adds five
        // bytes to the command, so the lengths that fit end at that value.
        for (std::size_t length = 100; length < 300; ++length) {
            const std::string dir = "C:\\" + std::string(length - 3, 'd');
            // Without the folder, the TORVE.exe template is 112 bytes. A folder of 182 gives 112 +
            // 910 = 1022 bytes, while 183 gives 1027.
            if (!build("\"" + dir + "\\" + std::string(row.exeName) + "\"", dir).refusal) fits = length;
        }
        shortest = std::min(shortest, fits);
        longest = std::max(longest, fits);
    }
    // The Debug and `_es` templates of the VARN edition are 140 bytes without the folder. That
    // leaves 176 characters, because 140 + 880 = 1020.
    EXPECT_EQ(shortest, 176u);
    EXPECT_EQ(longest, 182u);
}

}  // namespace
