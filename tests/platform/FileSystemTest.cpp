/*
 * Exercises the platform file helpers on scratch directories: the regular, readable and runnable
 * queries on files, links, folders and missing paths, directory listing, sibling-folder naming,
 * and the two open modes of OpenedFile. Each test builds its own TempDir, so no case sees another
 * case's files. The last test plants links, a second hard-link name, a directory and a FIFO at the
 * path a file would be written to. It expects open to refuse each one with kNotPlainFile, while
 * the planted object and whatever it leads to stay unchanged.
 */
#include "platform/FileSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

TEST(FileQueries, TellFilesFromDirectoriesLinksAndMissingPaths) {
    test::TempDir d;
    writeFile(d / "data", "x");
    writeFile(d / "tool", "#!/bin/sh\n");
    // "data" gets no execute bit, so it must count as regular and readable but not runnable;
    // "tool" gets owner_all and must also count as runnable.
    fs::permissions(d / "data", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(d / "tool", fs::perms::owner_all);
    fs::create_directory(d / "folder");
    // "link" resolves to data, so the queries must follow it and give data's answers. "dangling"
    // names a file never created, so all three queries must be false.
    fs::create_symlink(d / "data", d / "link");
    fs::create_symlink(d / "gone", d / "dangling");
    struct Case {
        std::string path;
        bool regular, readable, runnable;
    };
    // Each row holds the expected answers of isRegularFile, isReadableFile and isRunnableFile; the
    // empty path must give false for each, not an error.
    const Case cases[] = {
        {(d / "data").string(), true, true, false},
        {(d / "tool").string(), true, true, true},
        {(d / "link").string(), true, true, false},
        {(d / "folder").string(), false, false, false},
        {(d / "dangling").string(), false, false, false},
        {(d / "missing").string(), false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        // Puts the path into any failure message, so a failing row can be told apart.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isRegularFile(c.path), c.regular);
        EXPECT_EQ(isReadableFile(c.path), c.readable);
        EXPECT_EQ(isRunnableFile(c.path), c.runnable);
    }
}

TEST(FileQueries, DirectoryEntriesAreNamesOrNothingForAMissingDirectory) {
    test::TempDir d;
    // Two names that differ only in letter case: both must be listed, so the listing keeps each
    // name as stored.
    writeFile(d / "CZ12.epw", "a");
    writeFile(d / "cz12.EPW", "b");
    fs::create_directory(d / "sub");
    auto names = directoryEntries(d.str());
    ASSERT_TRUE(names.has_value());
    // The order of directory entries is not defined, so the names are sorted before they are
    // compared; the expected list also shows that "." and ".." are not returned.
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"CZ12.epw", "cz12.EPW", "sub"}));
    // A missing path and a path to a regular file both give an empty optional rather than an empty
    // list.
    EXPECT_FALSE(directoryEntries((d / "missing").string()).has_value());
    EXPECT_FALSE(directoryEntries((d / "CZ12.epw").string()).has_value());
}

TEST(FileQueries, SiblingFolderSitsBesideTheFolder) {
    // The last path component is replaced and the parent is kept; a bare folder name with no
    // parent becomes the bare sibling name.
    EXPECT_EQ(siblingFolder("/opt/calc/KORVA30", "KORVA26"), "/opt/calc/KORVA26");
    EXPECT_EQ(siblingFolder("calc/KORVA30", "KORVA40"), "calc/KORVA40");
    EXPECT_EQ(siblingFolder("KORVA30", "KORVA40"), "KORVA40");
}

TEST(OpenedFile, AppendsOrStartsAfreshAndReportsTheSystemErrorOfAFailedOpen) {
    test::TempDir d;
    const std::string path = (d / "trace.txt").string();
    {
        OpenedFile f;
        // Open returns 0 on success.
        ASSERT_EQ(f.open(path, OpenedFile::Mode::Append), 0);  // created when missing
        f.write("one\r\n");
    }
    {
        OpenedFile f;
        // A second Append session must add after the first session's text rather than overwrite
        // it.
        ASSERT_EQ(f.open(path, OpenedFile::Mode::Append), 0);
        f.write("two\r\n");
    }
    EXPECT_EQ(readFile(path), "one\r\ntwo\r\n");
    {
        OpenedFile f;
        // Truncate empties the existing file before the new write.
        ASSERT_EQ(f.open(path, OpenedFile::Mode::Truncate), 0);
        f.write("three\r\n");
        f.close();
        f.write("lost");  // a closed file takes nothing
    }
    EXPECT_EQ(readFile(path), "three\r\n");

    OpenedFile f;
    // A failed open returns the system errno, here ENOENT because the parent folder does not
    // exist.
    EXPECT_EQ(f.open((d / "no-such-folder" / "trace.txt").string(), OpenedFile::Mode::Append), ENOENT);
    // A directory is refused with the library's own kNotPlainFile code rather than an errno value.
    EXPECT_EQ(f.open((d.path()).string(), OpenedFile::Mode::Append), OpenedFile::kNotPlainFile);
}

// What a project folder from elsewhere may hold where a file written in
// place goes: each is refused in either mode, and neither it nor what it
// leads to changes. Nothing is created at the end of a link that leads
// nowhere.
TEST(OpenedFile, WritesOnlyARegularFileWithOneNameNeverThroughALink) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& at, const fs::path& outside)> plant;
    };
    const Case cases[] = {
        {"a link to a file outside", [](const fs::path& at, const fs::path& out) { fs::create_symlink(out / "victim.txt", at); }},
        {"a link to nothing", [](const fs::path& at, const fs::path& out) { fs::create_symlink(out / "made.txt", at); }},
        {"a link to a directory", [](const fs::path& at, const fs::path& out) { fs::create_directory_symlink(out, at); }},
        {"a second name of a file outside", [](const fs::path& at, const fs::path& out) { fs::create_hard_link(out / "victim.txt", at); }},
        {"a directory", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a pipe without a reader", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        // Every planted kind is tried in both modes, because refusing in one mode does not prove
        // the other.
        for (const OpenedFile::Mode mode : {OpenedFile::Mode::Append, OpenedFile::Mode::Truncate}) {
            SCOPED_TRACE(std::string(c.name) + (mode == OpenedFile::Mode::Append ? ", appending" : ", from empty"));
            // Fresh directories on each pass, so each plant starts empty and the victim file is
            // rewritten.
            test::TempDir d, outside;
            writeFile(outside / "victim.txt", "the user's file");
            const fs::path at = d / "zntrace0.txt";
            c.plant(at, outside.path());
            // symlink_status does not follow links, so this records the planted object's own type,
            // for comparison afterwards.
            const fs::file_status before = fs::symlink_status(at);
            OpenedFile f;
            // The hard link is a regular file in its own right, yet it must be refused too,
            // because it is a second name of the outside file.
            EXPECT_EQ(f.open(at.string(), mode), OpenedFile::kNotPlainFile);
            // Writing to and closing a refused file must have no effect on anything.
            f.write("written");
            f.close();
            EXPECT_EQ(readFile(outside / "victim.txt"), "the user's file");
            // The dangling link's target must not have been created through the link.
            EXPECT_FALSE(fs::exists(outside / "made.txt"));
            EXPECT_EQ(fs::symlink_status(at).type(), before.type());
        }
    }
    // A regular file of its own is written, in both modes.
    test::TempDir d;
    writeFile(d / "zntrace0.txt", "before ");
    OpenedFile f;
    ASSERT_EQ(f.open((d / "zntrace0.txt").string(), OpenedFile::Mode::Append), 0);
    f.write("after");
    f.close();
    // Append keeps the earlier content and adds after it.
    EXPECT_EQ(readFile(d / "zntrace0.txt"), "before after");
    // The same OpenedFile object can be opened again after close.
    ASSERT_EQ(f.open((d / "zntrace0.txt").string(), OpenedFile::Mode::Truncate), 0);
    f.write("anew");
    f.close();
    EXPECT_EQ(readFile(d / "zntrace0.txt"), "anew");
}

}  // namespace
}  // namespace znk
