#pragma once
// Per-file-number state of the record layer. A file being read is held in
// memory whole; a file being written goes to a temporary file beside its
// target and replaces the target only when it is closed without error.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace znk {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

struct IoUnit {
    bool open = false;
    bool reading = false;
    int form = 3;                      // 1 unformatted records, 2 formatted lines, 3 binary
    std::string path;                  // the target
    std::string tempPath;              // writing: where the bytes go until the close
    std::vector<std::uint8_t> data;    // reading: the whole file
    std::size_t pos = 0;               // reading: next byte
    std::unique_ptr<std::FILE, FileCloser> out;
    bool writeFailed = false;
    // Several values gathered into one unformatted record.
    bool inRecord = false;
    std::vector<std::uint8_t> record;
    std::size_t recordPos = 0;
    bool recordAtEnd = false;          // the file ended where a record was expected
};

struct IoUnits {
    static constexpr int count = 50;
    IoUnit unit[count + 1];            // by file number 1..50
    int failedWrites = 0;              // project files that could not be written this run
    ~IoUnits();
};

} // namespace znk
