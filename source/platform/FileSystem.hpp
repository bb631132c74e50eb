#pragma once
// The file-system questions the kernel asks besides whole-file reads and
// replacing writes: does a file exist, may it be run, what a directory holds,
// and the trace log's appending writes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace znk {

// True for a regular file, or a link to one.
bool isRegularFile(const std::string& path);
// Anything at all under the name, links not followed: a link that leads
// nowhere or loops is there too.
bool entryExists(const std::string& path);
// A directory, or a link to one.
bool isDirectory(const std::string& path);
// A regular file that can be opened for reading.
bool isReadableFile(const std::string& path);
// A regular file this process may run.
bool isRunnableFile(const std::string& path);
// When a regular file (or the file a link leads to) was last changed, in
// nanoseconds of the system clock; nothing when there is no such file.
std::optional<long long> modifiedAt(const std::string& path);

// The names (not paths) of a directory's entries, in the order the system
// lists them; nothing when the directory cannot be read.
std::optional<std::vector<std::string>> directoryEntries(const std::string& directory);

// The folder named `name` beside `folder` (beside its parent folder).
std::string siblingFolder(const std::string& folder, std::string_view name);

// A file written in place, at its end (created when missing) or from empty:
// the trace log, which is best effort once open, so a short write is not
// reported. Closed when destroyed.
//
// Written in place, it is only ever a regular file of its own: a project
// folder from elsewhere may hold a link (or a second name of another file)
// where the trace goes, and writing through it would change a file outside
// the project. Such an entry is refused untouched, never truncated.
class OpenedFile {
public:
    enum class Mode { Append, Truncate };
    // open()'s answer when the name holds a link, or anything but a regular
    // file with this one name (a directory, pipe, socket, device, a file with
    // other names).
    static constexpr int kNotPlainFile = -1;

    OpenedFile() = default;
    ~OpenedFile() { close(); }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    // 0; kNotPlainFile; or the system's error number when the file could not
    // be opened.
    int open(const std::string& path, Mode mode);
    void write(std::string_view bytes);
    void close();

private:
    void* file_ = nullptr;
};

}  // namespace znk
