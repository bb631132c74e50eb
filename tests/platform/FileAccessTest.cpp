#include "platform/FileAccess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ForgedRecord.hpp"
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

// Files of a commit, each written whole and synced as a run finishes them.
std::vector<std::unique_ptr<ReplacingFile>> finished(const std::vector<std::pair<fs::path, std::string>>& files) {
    std::vector<std::unique_ptr<ReplacingFile>> out;
    for (const auto& [target, text] : files) {
        auto f = std::make_unique<ReplacingFile>();
        EXPECT_TRUE(f->open(target.string()));
        f->write(text.data(), text.size());
        EXPECT_TRUE(f->finish());
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<ReplacingFile*> pointers(const std::vector<std::unique_ptr<ReplacingFile>>& files) {
    std::vector<ReplacingFile*> out;
    for (const auto& f : files) out.push_back(f.get());
    return out;
}

// A commit in a child process killed at one step, as a kill or a power
// failure would stop it; false when it ran to its end.
bool killedAt(int stopAt, const std::vector<std::pair<fs::path, std::string>>& files, const std::string& home) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto held = finished(files);
        DirectorySyncs later;
        placeTogether(pointers(held), home, later, [stopAt](int step) {
            if (step == stopAt) ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    return WIFSIGNALED(ws) && WTERMSIG(ws) == SIGKILL;
}

// Three files of the project; the project directory is moved between the
// stop and the completion, which finds its files by their bare names all the
// same.
TEST(CommitRecord, AStoppedCommitIsCompletedWholeByTheNextOne) {
    test::TempDir top;
    int steps = 0;
    for (int stopAt = 0;; ++stopAt) {
        SCOPED_TRACE("stopped at step " + std::to_string(stopAt));
        ASSERT_LT(stopAt, 10);
        const fs::path home = top / ("project" + std::to_string(stopAt));
        fs::create_directory(home);
        const std::vector<std::pair<fs::path, std::string>> files{{home / "master.dir", "new master"},
                                                                  {home / "summaryb.dat", "new summary"},
                                                                  {home / "stratb.dat", "new strategy"}};
        for (const auto& [target, text] : files) writeFile(target, "old");
        const std::vector<std::string> names{"master.dir", "stratb.dat", "summaryb.dat"};
        const fs::path record = home / std::string(kCommitRecordName);
        if (!killedAt(stopAt, files, home.string())) {
            for (const auto& [target, text] : files) EXPECT_EQ(readFile(target), text);
            EXPECT_EQ(namesIn(home), names);
            steps = stopAt;
            break;
        }
        // The record is on disk before the first rename.
        EXPECT_EQ(fs::exists(record), stopAt >= 1);
        int renamed = 0;
        for (const auto& [target, text] : files) renamed += readFile(target) == text;
        EXPECT_EQ(renamed, std::max(0, stopAt - 1));
        const fs::path moved = top / ("moved" + std::to_string(stopAt));
        fs::rename(home, moved);
        std::string problem;
        const PendingCommit done = completePendingCommit(moved.string(), problem);
        EXPECT_EQ(problem, "");
        if (stopAt == 0) {
            // No record: the renames had not begun, the old files stay.
            EXPECT_EQ(done, PendingCommit::None);
            EXPECT_EQ(readFile(moved / "master.dir"), "old");
            EXPECT_EQ(removeStaleTemporaries(moved.string()), 3);
            continue;
        }
        EXPECT_EQ(done, PendingCommit::Completed);
        for (const auto& [target, text] : files) EXPECT_EQ(readFile(moved / target.filename()), text);
        EXPECT_EQ(namesIn(moved), names);
        // Done once: nothing is left to do.
        EXPECT_EQ(completePendingCommit(moved.string(), problem), PendingCommit::None);
    }
    EXPECT_EQ(steps, 5);  // before the record, the record, three renames
}

// The record names the project's files of its own directory by their bare
// names, and nothing else: a file outside the directory, or one of the
// directory that is no project file, is put in place after the recorded
// ones and is no part of the record. A stop before its rename leaves it as
// it was, and the completion never reaches it.
TEST(CommitRecord, OnlyTheProjectsOwnFilesAreRecorded) {
    test::TempDir home, other;
    const std::vector<std::pair<fs::path, std::string>> files{{home / "master.dir", "new master"},
                                                              {other / "zipcodes.sce", "new table"},
                                                              {home / "notes.txt", "new notes"},
                                                              {home / "stratb.dat", "new strategy"}};
    for (const auto& [target, text] : files) writeFile(target, "old");
    // Killed once both recorded renames are made (steps 2 and 3).
    ASSERT_TRUE(killedAt(3, files, home.str()));
    const std::string record = readFile(home / std::string(kCommitRecordName));
    EXPECT_NE(record.find("\n2\n"), std::string::npos) << record;
    EXPECT_NE(record.find(" 10 master.dir\n"), std::string::npos) << record;
    EXPECT_NE(record.find(" 10 stratb.dat\n"), std::string::npos) << record;
    EXPECT_EQ(record.find(other.str()), std::string::npos) << record;
    EXPECT_EQ(record.find("zipcodes.sce"), std::string::npos) << record;
    EXPECT_EQ(record.find("notes.txt"), std::string::npos) << record;
    EXPECT_EQ(readFile(home / "master.dir"), "new master");
    EXPECT_EQ(readFile(home / "stratb.dat"), "new strategy");
    std::string problem;
    EXPECT_EQ(completePendingCommit(home.str(), problem), PendingCommit::Completed) << problem;
    EXPECT_EQ(readFile(other / "zipcodes.sce"), "old");
    EXPECT_EQ(readFile(home / "notes.txt"), "old");
    EXPECT_EQ(removeStaleTemporaries(other.str()) + removeStaleTemporaries(home.str()), 2);

    // Not stopped: every file in place.
    for (const auto& [target, text] : files) writeFile(target, "old");
    auto held = finished(files);
    DirectorySyncs later;
    int steps = 0;
    EXPECT_TRUE(placeTogether(pointers(held), home.str(), later, [&](int) { ++steps; }).empty());
    EXPECT_EQ(steps, 6);  // before the record, the record, four renames
    for (const auto& [target, text] : files) EXPECT_EQ(readFile(target), text);
    EXPECT_EQ(namesIn(home.path()), (std::vector<std::string>{"master.dir", "notes.txt", "stratb.dat"}));
    EXPECT_EQ(namesIn(other.path()), std::vector<std::string>{"zipcodes.sce"});
}

TEST(CommitRecord, ARecordThatIsNotWholeIsRefusedAndKept) {
    test::TempDir d;
    const std::vector<std::pair<fs::path, std::string>> files{{d / "master.dir", "new a"}, {d / "stratb.dat", "new b"}};
    for (const auto& [target, text] : files) writeFile(target, "old");
    ASSERT_TRUE(killedAt(1, files, d.str()));
    const fs::path record = d / std::string(kCommitRecordName);
    const std::string whole = readFile(record);
    ASSERT_NE(whole.find("master.dir"), std::string::npos);
    std::string otherName = whole;
    otherName.replace(otherName.find("master.dir"), 10, "stratf.dat");
    const std::string cases[] = {
        "",                                 // empty
        whole.substr(0, whole.size() - 1),  // cut short
        whole.substr(0, whole.size() / 2),  // cut in the middle
        whole + "\n",                       // more after its end
        otherName,                          // a name changed
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        writeFile(record, text);
        std::string problem;
        EXPECT_EQ(completePendingCommit(d.str(), problem), PendingCommit::Failed);
        EXPECT_EQ(problem, "the commit record " + record.string() + " is damaged");
        EXPECT_EQ(readFile(d / "master.dir"), "old");
        EXPECT_EQ(readFile(d / "stratb.dat"), "old");
        EXPECT_TRUE(fs::exists(record));
    }
    fs::remove(record);
    fs::create_directory(record);
    std::string problem;
    EXPECT_EQ(completePendingCommit(d.str(), problem), PendingCommit::Failed);
    EXPECT_EQ(problem, "the commit record " + record.string() + " cannot be read: a directory, not a file");
    // The whole record again: completed.
    fs::remove(record);
    writeFile(record, whole);
    problem.clear();
    EXPECT_EQ(completePendingCommit(d.str(), problem), PendingCommit::Completed) << problem;
    EXPECT_EQ(readFile(d / "master.dir"), "new a");
    EXPECT_EQ(readFile(d / "stratb.dat"), "new b");
    EXPECT_EQ(namesIn(d.path()), (std::vector<std::string>{"master.dir", "stratb.dat"}));
}

// A rename that fails keeps its temporary file and the record: the others are
// made, and the next completion, once the way is clear, makes that one too.
// A record that cannot be written puts nothing in place.
TEST(CommitRecord, WhatCannotBeRenamedIsLeftToTheNextRunAndNoRecordMeansNoRename) {
    test::TempDir d;
    writeFile(d / "master.dir", "old");
    fs::create_directories(d / "stratb.dat" / "in-the-way");
    auto held = finished({{d / "master.dir", "new a"}, {d / "stratb.dat", "new b"}});
    DirectorySyncs later;
    const std::vector<CommitFailure> failures = placeTogether(pointers(held), d.str(), later);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].target, (d / "stratb.dat").string());
    EXPECT_EQ(failures[0].reason, "Is a directory");
    EXPECT_EQ(readFile(d / "master.dir"), "new a");
    EXPECT_TRUE(fs::exists(d / std::string(kCommitRecordName)));
    fs::remove_all(d / "stratb.dat");
    std::string problem;
    EXPECT_EQ(completePendingCommit(d.str(), problem), PendingCommit::Completed) << problem;
    EXPECT_EQ(readFile(d / "stratb.dat"), "new b");
    EXPECT_EQ(namesIn(d.path()), (std::vector<std::string>{"master.dir", "stratb.dat"}));

    auto more = finished({{d / "master.dir", "newer a"}, {d / "stratb.dat", "newer b"}});
    const std::vector<CommitFailure> none = placeTogether(pointers(more), (d / "missing").string(), later);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].target, "");
    EXPECT_EQ(none[0].reason, "No such file or directory");
    EXPECT_EQ(readFile(d / "master.dir"), "new a");
    EXPECT_EQ(readFile(d / "stratb.dat"), "new b");
    EXPECT_EQ(namesIn(d.path()), (std::vector<std::string>{"master.dir", "stratb.dat"}));
}

// Whole records with a right hash that name anything but a project file of
// their own directory by its bare name, or files that are links or no
// regular files: each is refused before the first rename and kept, and
// nothing changes in the project or outside it.
TEST(CommitRecord, AForgedRecordIsRefusedWholeAndRenamesNothing) {
    for (const test::ForgedCase& c : test::forgedRecordCases()) {
        SCOPED_TRACE(c.name);
        test::TempDir scheme, outside;
        writeFile(scheme / "master.dir", "old master");
        writeFile(scheme / "stratb.dat", "old strategy");
        test::plantOutside(outside.path());
        test::plantRecord(scheme.path(), c.plant(scheme.path(), outside.path()));
        const test::Tree schemeBefore = test::treeOf(scheme.path()), outsideBefore = test::treeOf(outside.path());
        const std::string record = (scheme / std::string(kCommitRecordName)).string();
        std::string problem;
        int steps = 0;
        EXPECT_EQ(completePendingCommit(scheme.str(), problem, [&](int) { ++steps; }), PendingCommit::Failed);
        EXPECT_EQ(problem.rfind("the commit record " + record + " ", 0), 0u) << problem;
        EXPECT_EQ(steps, 0) << "the record was taken";
        EXPECT_TRUE(test::treeOf(scheme.path()) == schemeBefore) << "the scheme directory changed";
        EXPECT_TRUE(test::treeOf(outside.path()) == outsideBefore) << "a file outside the project changed";
    }
}

// The record is read where it lies: a link in its place would make it any
// file, and is refused like a damaged one.
TEST(CommitRecord, ARecordThatIsALinkIsRefused) {
    test::TempDir scheme, outside;
    writeFile(scheme / "master.dir", "old master");
    writeFile(scheme / ("master.dir" + test::kForgedSuffix), "new master");
    // Whole, and naming a project file only: read through the link it would be taken.
    writeFile(outside / "record", test::recordText({{test::kForgedSuffix, "master.dir"}}));
    fs::create_symlink(outside / "record", scheme / std::string(kCommitRecordName));
    std::string problem;
    EXPECT_EQ(completePendingCommit(scheme.str(), problem), PendingCommit::Failed);
    EXPECT_EQ(problem, "the commit record " + (scheme / std::string(kCommitRecordName)).string() +
                           " cannot be read: a link, not a file");
    EXPECT_EQ(readFile(scheme / "master.dir"), "old master");
    EXPECT_TRUE(fs::is_symlink(scheme / std::string(kCommitRecordName)));
    // The same record as a file of its own is completed: the refusal above
    // was the link's, not the record's.
    fs::remove(scheme / std::string(kCommitRecordName));
    fs::copy_file(outside / "record", scheme / std::string(kCommitRecordName));
    problem.clear();
    EXPECT_EQ(completePendingCommit(scheme.str(), problem), PendingCommit::Completed) << problem;
    EXPECT_EQ(readFile(scheme / "master.dir"), "new master");
}

// The names a commit may carry: every name the kernel gives a file of a
// project, and nothing that only looks like one.
TEST(CommitRecord, ProjectFileNamesAreTheKernelsOwn) {
    for (const char* name : {"master.dir", "summary.dat", "summaryf.dat", "summaryb.dat", "strategy.dat",
                             "stratf.dat", "stratb.dat", "stratf.bfr", "stratb.bfr", "strategy.txt", "BlockD.java",
                             "scheme1", "scheme0.dat", "scheme9f.dat", "scheme3b.dat", "scheme2f.bfr", "scheme2b.bfr",
                             "scheme1.het", "scheme4f.het", "scheme5b.het", "scheme6.prn", "scheme7.csv",
                             "scheme8.xml", "scheme8.txt", "scheme0.cclink", "schedule1.dat", "schedule9.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isProjectFileName(name));
    }
    for (const char* name : {"", ".", "..", "/master.dir", "../master.dir", "sub/master.dir", "master.dir/",
                             "Master.dir", "master.dir ", "master.dir.znk-tmp.abcdefghijkl", "znk-commit.record",
                             "scheme", "scheme.dat", "scheme10b.dat", "schemeXb.dat", "scheme1b.dat.bak", "scheme1.exe",
                             "schedule0.dat", "schedule10.dat", "schedule1.txt", "zntrace0.txt", "datadump.txt",
                             "zipcodes.sce", ".profile", "victim.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isProjectFileName(name));
    }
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
