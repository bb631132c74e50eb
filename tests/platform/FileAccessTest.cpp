#include "platform/FileAccess.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReadWholeFile, OnlyRegularFilesWithinTheCapAreRead) {
    test::TempDir d;
    writeFile(d / "plain", "12345");
    writeFile(d / "big", std::string(101, 'x'));
    writeFile(d / "full", std::string(100, 'y'));
    writeFile(d / "empty", "");
    fs::create_directory(d / "adir");
    ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
    fs::create_symlink(d / "plain", d / "link");
    struct Case {
        std::string path;
        ReadStatus status;
        std::string content;
    };
    const Case cases[] = {
        {(d / "plain").string(), ReadStatus::Ok, "12345"},
        {(d / "link").string(), ReadStatus::Ok, "12345"},
        {(d / "missing").string(), ReadStatus::Missing, ""},
        {(d / "adir").string(), ReadStatus::NotRegular, ""},
        {(d / "fifo").string(), ReadStatus::NotRegular, ""},
        {"/dev/zero", ReadStatus::NotRegular, ""},
        {(d / "big").string(), ReadStatus::TooLarge, ""},
        {(d / "plain/below").string(), ReadStatus::Unreadable, ""},
        {(d / "full").string(), ReadStatus::Ok, std::string(100, 'y')},
        {(d / "empty").string(), ReadStatus::Ok, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileContents f = readWholeFile(c.path, 100);
        EXPECT_EQ(f.status, c.status);
        EXPECT_EQ(std::string(f.bytes.begin(), f.bytes.end()), c.content);
        EXPECT_EQ(f.reason.empty(), c.status == ReadStatus::Ok);
    }
    if (::geteuid() != 0) {  // the super-user reads whatever the permissions say
        fs::permissions(d / "plain", fs::perms::none);
        EXPECT_EQ(readWholeFile((d / "plain").string(), 100).status, ReadStatus::Unreadable);
    }
}

TEST(ReadWholeFile, LargeFilesComeWholeAndInOrder) {
    test::TempDir d;
    // Several reads' worth, of no round size, every byte telling its place.
    std::string text;
    for (int k = 0; text.size() < 300001; ++k) text += std::to_string(k) + ',';
    writeFile(d / "long", text);
    const std::string path = (d / "long").string();
    const FileContents f = readWholeFile(path, text.size());
    EXPECT_EQ(f.status, ReadStatus::Ok);
    EXPECT_EQ(std::string(f.bytes.begin(), f.bytes.end()), text);
    const FileContents over = readWholeFile(path, text.size() - 1);
    EXPECT_EQ(over.status, ReadStatus::TooLarge);
    EXPECT_TRUE(over.bytes.empty());
}

// A file that holds more than its size said when it was opened, as one that
// grows while it is read: the system's process files report size 0 and give
// their text all the same. It is read to its end, and the cap still holds.
TEST(ReadWholeFile, MoreThanTheSizeSaidIsReadOrRefusedOverTheCap) {
    const std::string path = "/proc/self/cmdline";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_size != 0) GTEST_SKIP() << "no process file of size 0 here";
    const std::string text = readFile(path);
    ASSERT_GT(text.size(), 1u);
    const FileContents whole = readWholeFile(path, text.size());
    EXPECT_EQ(whole.status, ReadStatus::Ok);
    EXPECT_EQ(std::string(whole.bytes.begin(), whole.bytes.end()), text);
    const FileContents over = readWholeFile(path, text.size() - 1);
    EXPECT_EQ(over.status, ReadStatus::TooLarge);
    EXPECT_EQ(over.reason, "larger than " + std::to_string(text.size() - 1) + " bytes");
    EXPECT_TRUE(over.bytes.empty());
}

TEST(ReplacingFile, TargetChangesOnlyAtCommitAndWhole) {
    test::TempDir d;
    const std::string target = (d / "data.bin").string();
    writeFile(target, "old");
    {
        ReplacingFile f;
        ASSERT_TRUE(f.open(target));
        f.write("new bytes", 9);
        EXPECT_EQ(readFile(target), "old");
        EXPECT_TRUE(fs::exists(f.temporaryPath()));
        // dropped without commit, as a run that stops half-way
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(namesIn(d.path()), std::vector<std::string>{"data.bin"});

    // Two writers at once on one target: separate temporary files, and the
    // target is always one writer's file whole.
    ReplacingFile a, b;
    ASSERT_TRUE(a.open(target));
    ASSERT_TRUE(b.open(target));
    EXPECT_NE(a.temporaryPath(), b.temporaryPath());
    const std::string big(200000, 'a');
    a.write(big.data(), big.size());
    b.write("b", 1);
    ASSERT_TRUE(b.commit());
    EXPECT_EQ(readFile(target), "b");
    ASSERT_TRUE(a.commit());
    EXPECT_EQ(readFile(target), big);
    EXPECT_EQ(namesIn(d.path()), std::vector<std::string>{"data.bin"});
}

// A commit whose directory sync is put off still puts the file in place at
// once; the directories wait, each once, for one sync at the end.
TEST(ReplacingFile, DirectorySyncPutOffStillReplacesAtCommit) {
    test::TempDir d, e;
    DirectorySyncs later;
    for (const auto& [dir, name] : {std::pair{&d, "a.dat"}, {&d, "b.dat"}, {&e, "c.dat"}, {&d, "a.dat"}}) {
        const std::string target = (*dir / name).string();
        ReplacingFile f;
        ASSERT_TRUE(f.open(target));
        f.write(name, 5);
        ASSERT_TRUE(f.commit(&later));
        EXPECT_EQ(readFile(target), name);
    }
    EXPECT_EQ(namesIn(d.path()), (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_EQ(later.pending(), 2u);
    later.syncAll();
    EXPECT_EQ(later.pending(), 0u);
}

TEST(ReplacingFile, PlantedLinkIsNeverFollowedAndFailuresSayWhy) {
    test::TempDir d;
    writeFile(d / "victim", "precious");
    const std::string target = (d / "master.dir").string();
    // The fixed temporary name of earlier kernels, planted as a link.
    fs::create_symlink(d / "victim", target + std::string(kTemporaryMark));
    ReplacingFile f;
    ASSERT_TRUE(f.open(target));
    f.write("x", 1);
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(readFile(d / "victim"), "precious");
    EXPECT_EQ(readFile(target), "x");

    ReplacingFile nowhere;
    EXPECT_FALSE(nowhere.open((d / "no-such-dir" / "x").string()));
    EXPECT_EQ(nowhere.error(), "No such file or directory");

    fs::create_directory(d / "adir");
    ReplacingFile overDirectory;
    ASSERT_TRUE(overDirectory.open((d / "adir").string()));
    EXPECT_FALSE(overDirectory.commit());
    EXPECT_EQ(overDirectory.error(), "Is a directory");
    EXPECT_TRUE(fs::is_directory(d / "adir"));
}

TEST(StaleTemporaries, RemovedWithoutTouchingWhatLinksPointTo) {
    test::TempDir d;
    writeFile(d / "keep.dat", "k");
    writeFile(d / "victim", "v");
    writeFile(d / ("summaryb.dat" + std::string(kTemporaryMark) + ".abc123"), "half");
    writeFile(d / ("master.dir" + std::string(kTemporaryMark)), "half");
    fs::create_symlink(d / "victim", d / ("scheme1b.dat" + std::string(kTemporaryMark) + ".x"));
    EXPECT_EQ(removeStaleTemporaries(d.str()), 3);
    EXPECT_EQ(namesIn(d.path()), (std::vector<std::string>{"keep.dat", "victim"}));
    EXPECT_EQ(readFile(d / "victim"), "v");
    EXPECT_EQ(removeStaleTemporaries((d / "missing").string()), 0);
}

TEST(DirectoryLock, OneHolderAtATime) {
    test::TempDir d;
    DirectoryLock first, second;
    ASSERT_EQ(first.tryLock(d.str()), DirectoryLock::Result::Locked);
    EXPECT_EQ(second.tryLock(d.str()), DirectoryLock::Result::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.tryLock(d.str()), DirectoryLock::Result::Locked);
    EXPECT_TRUE(namesIn(d.path()).empty());  // the lock leaves no file behind

    DirectoryLock missing;
    EXPECT_EQ(missing.tryLock((d / "missing").string()), DirectoryLock::Result::Failed);
    EXPECT_EQ(missing.error(), "No such file or directory");
}

}  // namespace
}  // namespace znk
