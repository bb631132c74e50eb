#pragma once
// Whole-file reads, replacing writes and the project directory's lock: the
// file-system calls the kernel's record layer and text files rest on.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace znk {

// The system's text for an error number ("Permission denied").
std::string systemErrorText(int error);

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

// Makes room for bytes without setting them: a file read whole overwrites its
// buffer at once, so zeroing it first would only cost a pass over the file.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
// A whole file's bytes.
using FileBytes = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

struct FileContents {
    ReadStatus status = ReadStatus::Missing;
    FileBytes bytes;
    std::string reason;  // what is wrong, for every status but Ok and Missing
};

// Reads a regular file whole. A directory, FIFO or device is refused without
// waiting on it, and so is a file of more than maxBytes.
FileContents readWholeFile(const std::string& path, std::size_t maxBytes);

// Creates an empty file where none is; true when a file is there afterwards.
bool createEmptyFile(const std::string& path);

// Every replacing write goes to a temporary file beside its target whose name
// holds this mark; a run removes the ones a stopped run left behind.
constexpr std::string_view kTemporaryMark = ".znk-tmp";

// A file written beside its target under a fresh name, created exclusively (a
// link planted there is never followed), and put in place by one rename once
// every byte is on disk. Dropped without commit, the target stays as it was.
// Directories whose renamed-in files are not yet durable. A run renames a
// dozen project files into one directory; syncing it once when the run's
// writing is done costs one sync instead of a dozen. Each file's own data is
// synced before its rename, so a crash in between leaves the old or the new
// file whole, never a torn one.
class DirectorySyncs {
public:
    DirectorySyncs() = default;
    ~DirectorySyncs() { syncAll(); }
    DirectorySyncs(const DirectorySyncs&) = delete;
    DirectorySyncs& operator=(const DirectorySyncs&) = delete;

    void add(const std::string& directory);
    void syncAll();
    std::size_t pending() const { return dirs_.size(); }

private:
    std::vector<std::string> dirs_;
};

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile() { abandon(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // The temporary file goes with the move.
    ReplacingFile(ReplacingFile&& other) noexcept;

    bool open(const std::string& target);
    bool isOpen() const { return fd_ >= 0; }
    // Buffered; a failure is kept and reported by commit. Files are written a
    // few bytes at a time, so the common case stays inline.
    void write(const void* data, std::size_t n) {
        if (n < kBufferSize - used_ && buffer_ && fd_ >= 0 && !failed_) {
            std::memcpy(buffer_.get() + used_, data, n);
            used_ += n;
            return;
        }
        writeAndFlush(data, n);
    }
    // Writes what is buffered to the temporary file, which stays open and
    // unsynced: readable by its path, and cheap to drop should a later file
    // replace it before it goes in place. False (and the temporary file
    // removed) when a write failed.
    bool writeOut();
    // Writes out what is buffered and has the system start putting the file
    // on disk without waiting for it. Called for every file of a commit before
    // the first finish(), the disk then takes all of them in one stream, and
    // each finish() finds its data already there or on the way. Failures are
    // left for finish() to find and report.
    void startWriteback();
    // Flushes to disk and closes, keeping the temporary file for a later
    // place(); false (and the temporary file removed) when any step failed.
    // Several files can so be written whole before any of them goes in place.
    bool finish();
    // Renames a finished file over its target; false when it cannot be, the
    // temporary file then removed, or kept where keepOnFailure asks (a commit
    // record names it, and the next run retries the rename). The directory is
    // synced at once, or later with the others in `later`.
    bool place(DirectorySyncs* later = nullptr, bool keepOnFailure = false);
    // Whether place() can be expected to succeed: false (with the reason)
    // when something other than a file, a directory say, holds the target's
    // name. Asked of every file of a run before the first is put in place.
    bool placeable();
    // finish() then place().
    bool commit(DirectorySyncs* later = nullptr);
    // Removes the temporary file, open or finished; the target stays as it was.
    void abandon();
    // Why the last open or commit failed.
    const std::string& error() const { return error_; }
    const std::string& temporaryPath() const { return temp_; }
    const std::string& targetPath() const { return target_; }

private:
    static constexpr std::size_t kBufferSize = std::size_t(1) << 16;
    void writeAndFlush(const void* data, std::size_t n);
    bool flushBuffer();

    int fd_ = -1;
    std::string target_, temp_, error_;
    // kBufferSize bytes from the first write until the file is written out.
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

// Removes the temporary files of replacing writes in a directory; the count removed.
int removeStaleTemporaries(const std::string& directory);

// A write past the process's file-size limit fails with EFBIG, reported like
// a full disk, instead of the system killing the process at that write.
void reportOversizeWrites();

// The commit record: the renames that put several finished files in place
// together, written and made durable before the first of them. A run stopped
// (killed, or the power lost) part of the way through its renames leaves the
// record behind, and the next one to take the project completes the renames
// before it reads anything, so no reader sees the project half new. Kept in
// the directory it commits for, under this name.
constexpr std::string_view kCommitRecordName = "znk-commit.record";
std::string commitRecordPath(const std::string& directory);

// Whether a name is one the kernel gives a file of a project: the master
// directory, summary, strategy file and its copy, a scheme's input, copy,
// results and reports, a schedule file, the constants file. A commit record
// renames nothing else, so a record that came with a project folder from
// elsewhere can never replace another file kept in the same folder.
bool isProjectFileName(std::string_view name);

// Told at each step of a commit, for a test that stops the process there:
// 0 when every file is written and synced and no record is yet written, 1
// once the record is on disk, 1 + k after the k-th rename. Completing a
// stopped run's commit tells 1 once the record is read, 1 + k after the k-th
// rename it makes.
using CommitStep = std::function<void(int step)>;

struct CommitFailure {
    std::string target;  // empty: the record itself could not be written
    std::string reason;
};

// Puts finished files (ReplacingFile::finish) in place together, their record
// kept in `directory`. The record names only the project's files of that
// directory, by their bare names (isProjectFileName). Nothing is put in
// place, and the temporary files are removed, when the record cannot be
// written: the one failure then has no target. A rename that fails keeps its
// temporary file and the record, for the next run to complete; the others
// are still made. Any other file (outside the directory, or under another
// name) is no part of the recorded commit: it is renamed after the recorded
// ones, and a stop before it leaves it as it was. Once all recorded renames
// are durable, the record is removed; that removal is synced with `later`.
// Without a directory no record is kept, and the renamed files' directories
// are synced with `later`.
std::vector<CommitFailure> placeTogether(const std::vector<ReplacingFile*>& files, const std::string& directory,
                                         DirectorySyncs& later, const CommitStep& step = {});

enum class PendingCommit { None, Completed, Failed };
// Completes the commit a stopped run left recorded in `directory`: each rename
// not yet made is made, then the record removed. Failed, with the reason, when
// the record cannot be read or a rename cannot be made; the record then stays.
// A record that names anything but a project file of `directory` by its bare
// name, or whose files are links or anything else than regular files, is
// damaged: it is refused before the first rename, so nothing is renamed.
// Only under the directory's lock: no other run may be committing there.
PendingCommit completePendingCommit(const std::string& directory, std::string& problem, const CommitStep& step = {});

// An exclusive lock on a directory, held until released or destroyed. Other
// processes taking it on the same directory find it busy.
class DirectoryLock {
public:
    enum class Result { Locked, Busy, Failed };
    DirectoryLock() = default;
    ~DirectoryLock() { release(); }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    Result tryLock(const std::string& directory);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace znk
