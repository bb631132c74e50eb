#include "io/IO_FUNC.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/RecordCodec.hpp"
#include "platform/FileAccess.hpp"

namespace znk {

namespace {

IoUnit& unitOf(RunState& g, int iu) {
    static_assert(IoUnits::count == 50);
    return g.io.unit[(iu >= 1 && iu <= IoUnits::count) ? iu : 0];
}

void resetUnit(IoUnit& u) {
    u.out.abandon();
    u.open = false;
    u.reading = false;
    u.codec = nullptr;
    u.swapped = false;
    u.path.clear();
    u.data.clear();
    u.data.shrink_to_fit();
    u.pos = 0;
    u.writeFailed = false;
    u.ranShort = false;
    u.badValue = false;
    u.stray.clear();
    u.values = 0;
    u.lineStart = 0;
    u.problem.clear();
    u.kinds.clear();
    u.asked = 0;
    u.problemLine = 0;
    u.endAsked = false;
    u.impliedText.clear();
    u.inRecord = false;
    u.record.clear();
    u.recordPos = 0;
    u.recordAtEnd = false;
}

// A real that is not a finite number has no meaning in any project file, and
// no writer puts one there (see IO_WREAL). Its name for the messages.
std::string nonFiniteName(double v) { return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"); }

void noteProblem(IoUnit& u, const std::string& what) {
    if (u.problem.empty()) u.problem = placeOfValue(u) + " " + what;
}

// What a read came to, kept on the unit for the check at the close.
void note(IoUnit& u, Got got) {
    if (got == Got::End) u.ranShort = true;
    if (got == Got::Error) {
        u.badValue = true;
        noteProblem(u, "cannot be read");
    }
}

// A real read with implied decimals, kept once per file and line: a file the
// run reads again tells it no second time.
void keepImplied(RunState& g, const IoUnit& u, float value) {
    const std::size_t line = lineOfValue(u);
    const ImpliedDecimals now{u.path, line, u.impliedText, value, u.impliedAsWritten, false};
    for (ImpliedDecimals& kept : g.io.implied)
        if (kept.path == u.path && kept.line == line) {
            if (kept.written != u.impliedText) kept = now;
            return;
        }
    g.io.implied.push_back(now);
}

// One real read with implied decimals, in words: the file, the line, what it
// holds and what was read.
std::string impliedWords(const ImpliedDecimals& k) {
    return "line " + std::to_string(k.line) + " of " + k.path + " holds " + k.written +
           ", a real without a decimal point, which the formatted form reads with implied decimals as " +
           fortran::fewestDigits(k.read) + " (for " + fortran::fewestDigits(float(k.asWritten)) + ", write it with a decimal point)";
}

template <class T>
void readNumber(RunState& g, int iu, T& v, const char* errText) {
    IoUnit& u = unitOf(g, iu);
    ++u.values;
    T value{};
    Got got = u.codec ? u.codec->read(u, value) : Got::Error;
    if constexpr (std::is_floating_point_v<T>) {
        if (got == Got::Ok && !std::isfinite(value)) {
            noteProblem(u, "is " + nonFiniteName(value) + ", not a finite number");
            got = Got::Error;
        }
    }
    note(u, got);
    if (got == Got::Ok) v = value;
    else if (got == Got::Error) {
        v = T{};
        DBG_PRINT(g, errText);
    }
    if constexpr (std::is_floating_point_v<T>)
        if (got == Got::Ok && !u.impliedText.empty()) keepImplied(g, u, value);
}

// --- writing -------------------------------------------------------------

// One write in the writer's form; false when it failed.
template <class Put>
bool wrote(RunState& g, int iu, Put&& put) {
    IoUnit& u = unitOf(g, iu);
    bool before = u.writeFailed;
    u.writeFailed = false;
    if (u.codec) put(*u.codec, u);
    else u.writeFailed = true;
    bool failed = u.writeFailed;
    u.writeFailed = before || failed;
    return !failed;
}

template <class T>
bool writeValue(RunState& g, int iu, T v) {
    // A write in the byte forms cannot fail once the unit is open for writing.
    const auto raw = numberBytes(v);
    if (putNumberBytes(unitOf(g, iu), raw.data(), raw.size())) return true;
    return wrote(g, iu, [v](const RecordCodec& codec, IoUnit& u) { codec.write(u, v); });
}

void openFailed(RunState& g, int& ierr) {
    ierr = 1;
    DBG_PRINT(g, "IO_OPEN ERROR");
    DBG_OUT(g, "IO_OPEN");
}

// A unit holding a whole file's bytes starts reading them: the header, in
// the forms that have one. False when there is none (told as damage).
bool startReading(RunState& g, int iu, std::int32_t& version, std::int32_t& payload, int& ierr) {
    IoUnit& u = g.io.unit[iu];
    u.open = true;
    u.reading = true;
    g.IOorder(iu) = 1;
    g.IOdir(iu) = 1;
    if (u.codec->hasHeader()) {
        std::int32_t magic = 0;
        IO_RINT4(g, iu, magic);
        std::int32_t reversed = magic;
        IO_SWAP4(&reversed);
        if (reversed == kMagicZIN5 && magic != kMagicZIN5) {
            g.IOorder(iu) = 2;
            u.swapped = true;
        } else if (magic != kMagicZIN5) {
            g.io.lastError = "no project file header";
            openFailed(g, ierr);
            // A first line that holds nothing is named as any number's line of
            // nothing; one that holds something else is no project file's.
            const std::string moved = headerMoved(u, -1);
            const std::string none = "does not begin with a project file header";
            const bool blank = u.problemLine == 1 && u.problem.find(": the line is blank") != std::string::npos;
            IO_DAMAGED(g, u.path, !moved.empty() ? moved : blank ? none + ": " + u.problem : none);
            return false;
        }
        IO_RINT4(g, iu, version);
        IO_RINT4(g, iu, payload);
        u.values = 0;
    }
    return true;
}

}  // namespace

namespace {

// A file whose lines moved is refused as such, whatever value its owner
// refuses first: that value is read from another value's line, and the reals
// its lines hold without a decimal point are integers' lines, not reals
// written without their point, so no advice to write them with one is given.
std::string linesMoved(RunState& g, const IoUnit& u) {
    std::string moved = movedLines(u);
    if (!moved.empty())
        for (ImpliedDecimals& k : g.io.implied)
            if (k.path == u.path) k.told = true;
    return moved;
}

}  // namespace

void IO_DAMAGED(RunState& g, const std::string& path, const std::string& problem) {
    if (!g.io.refuseDamaged) return;
    // An owner that refuses a value while it reads the file.
    for (const IoUnit& u : g.io.unit)
        if (u.open && u.reading && u.path == path)
            if (const std::string moved = linesMoved(g, u); !moved.empty()) throw ProjectDamaged(path, moved);
    throw ProjectDamaged(path, problem);
}

void IO_REFUSED(RunState& g, const std::string& path, const std::string& problem) {
    if (g.io.refuseDamaged) throw ProjectRefused(path, problem);
}

void IO_MISSING(RunState& g, const std::string& path, const std::string& reason, const std::string& advice) {
    if (g.io.refuseDamaged) throw ProjectDamaged(path, reason, advice);
}

void IO_NOTWRITTEN(RunState& g, const std::string& path, const std::string& reason) {
    ++g.io.failedWrites;
    // A file the run writes several times is named once.
    const std::string named = "ZNK: could not write " + path + ": ";
    for (const std::string& told : g.outcome.told)
        if (told.starts_with(named)) return;
    CONSOLE_ERROR(g, named + reason);
}

namespace {

// Unit iu made ready to open path, or none (ierr set) where there is no such
// unit.
IoUnit* unitToOpen(RunState& g, int iu, std::string_view path, int& ierr) {
    g.iopath = path;
    ierr = 0;
    if (iu < 1 || iu > IoUnits::count) {
        openFailed(g, ierr);
        return nullptr;
    }
    IoUnit& u = g.io.unit[iu];
    resetUnit(u);  // a unit reopened without a close drops what it held
    u.path = std::string(trimRight(path));
    return &u;
}

}  // namespace

void IO_OPEN(RunState& g, int iu, int direction, std::int32_t& version, std::int32_t& payload, std::string_view path,
             int& ierr) {
    DBG_IN(g, "IO_OPEN");
    IoUnit* unit = unitToOpen(g, iu, path, ierr);
    if (!unit) return;
    IoUnit& u = *unit;
    if (direction == 1) {
        u.codec = codecFor(g.readmode);
        if (!u.codec) {
            openFailed(g, ierr);
            return;
        }
        FileContents file = readWholeFile(IO_READPATH(g, u.path), kRecordFileMax);
        if (file.status != ReadStatus::Ok) {
            g.io.lastError = file.reason;
            openFailed(g, ierr);
            // A missing file is the owner's to judge; one that is there but
            // cannot be read whole is damaged.
            if (file.status != ReadStatus::Missing) IO_DAMAGED(g, u.path, file.reason);
            return;
        }
        u.data = std::move(file.bytes);
        if (!startReading(g, iu, version, payload, ierr)) return;
    } else {
        u.codec = codecFor(g.writemode);
        if (!u.codec) {
            g.io.lastError = "no such file form";
            IO_NOTWRITTEN(g, u.path, g.io.lastError);
            openFailed(g, ierr);
            return;
        }
        if (!u.out.open(u.path)) {
            g.io.lastError = u.out.error();
            IO_NOTWRITTEN(g, u.path, g.io.lastError);
            openFailed(g, ierr);
            return;
        }
        u.open = true;
        u.reading = false;
        g.IOorder(iu) = 1;
        g.IOdir(iu) = 2;
        if (u.codec->hasHeader()) {
            IO_WINT4(g, iu, kMagicZIN5);
            IO_WINT4(g, iu, version);
            IO_WINT4(g, iu, payload);
        }
    }
    DBG_OUT(g, "IO_OPEN");
}

void IO_OPENBYTES(RunState& g, int iu, int form, const FileBytes& bytes, std::int32_t& version, std::int32_t& payload,
                  std::string_view path, int& ierr) {
    DBG_IN(g, "IO_OPEN");
    IoUnit* unit = unitToOpen(g, iu, path, ierr);
    if (!unit) return;
    IoUnit& u = *unit;
    u.codec = codecFor(form);
    if (!u.codec) {
        openFailed(g, ierr);
        return;
    }
    u.data = bytes;
    if (startReading(g, iu, version, payload, ierr)) DBG_OUT(g, "IO_OPEN");
}

const FileBytes& IO_BYTESREAD(const RunState& g, int iu) { return g.io.unit[iu].data; }

void IO_CLOSE(RunState& g, int iu, int& ierr) {
    ierr = 0;
    IoUnit& u = unitOf(g, iu);
    if (iu < 1 || iu > IoUnits::count || !u.open) {
        ierr = 1;
        DBG_PRINT(g, "IO_CLOSE ERROR");
        return;
    }
    if (!u.reading) {
        if (u.inRecord) IO_RECEND(g, iu);
        std::string reason;
        if (u.writeFailed) {
            u.out.abandon();
            reason = u.problem.empty() ? "a value could not be written" : u.problem;
        } else if (g.io.holdWrites) {
            if (!IO_HOLD(g, std::make_unique<ReplacingFile>(std::move(u.out)))) ierr = 1;
        } else if (!u.out.commit(&g.io.pendingSyncs)) {
            reason = u.out.error();
        }
        if (!reason.empty()) {
            IO_NOTWRITTEN(g, u.path, reason);
            ierr = 1;
        }
        if (ierr != 0) DBG_PRINT(g, "IO_CLOSE ERROR");
        resetUnit(u);
        return;
    }
    const bool impliedRead = std::any_of(g.io.implied.begin(), g.io.implied.end(),
                                         [&](const ImpliedDecimals& k) { return k.path == u.path && !k.told; });
    const std::string moved =
        g.io.refuseDamaged && (u.ranShort || u.badValue || !u.stray.empty() || impliedRead) ? linesMoved(g, u) : "";
    const std::string path = u.path;
    const bool ranShort = u.ranShort, badValue = u.badValue;
    const std::string stray = u.stray;
    const std::string problem = u.problem;
    resetUnit(u);
    if (!moved.empty()) IO_DAMAGED(g, path, moved);
    else if (ranShort) IO_DAMAGED(g, path, "ends before its contents do");
    else if (badValue) IO_DAMAGED(g, path, "holds a value that cannot be read: " + problem);
    else if (!stray.empty()) IO_DAMAGED(g, path, "holds " + stray);
}

void IO_EXPECTEND(RunState& g, int iu) {
    IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.reading || !u.codec) return;
    u.endAsked = true;
    if (u.pos >= u.data.size()) return;
    const auto rest = std::span(u.data).subspan(u.pos);
    const auto blank = [](std::uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (u.codec->numbers() != RecordCodec::Numbers::Text) {
        u.stray = std::to_string(rest.size()) + " bytes after its contents";
        return;
    }
    if (std::all_of(rest.begin(), rest.end(), blank)) return;
    u.stray = strayLines(u);
}

void IO_REWIND(RunState& g, int iu, int& ierr) {
    ierr = 0;
    IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.reading) return;  // a writer keeps everything it wrote
    u.pos = 0;
    u.asked = 0;
    u.inRecord = false;
    u.record.clear();
    if (g.IOdir(iu) == 1 && u.codec && u.codec->hasHeader()) {
        // The three header words, read as the integers they are: a formatted
        // line holds each in 11 characters, more than a text of 4 may take.
        std::int32_t a = 0, b = 0, c = 0;
        IO_RINT4(g, iu, a);
        IO_RINT4(g, iu, b);
        IO_RINT4(g, iu, c);
    }
    u.values = 0;
}

bool IO_EXPECTMORE(RunState& g, int iu) {
    IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.reading) return false;
    if (u.pos < u.data.size()) return true;
    u.ranShort = true;
    return false;
}

void IO_RELEASE(RunState& g, int iu) {
    if (iu >= 1 && iu <= IoUnits::count) resetUnit(g.io.unit[iu]);
}

void IO_CHECKTYPE(RunState& g, int iu, std::int32_t version, int type) {
    const IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.reading || !u.codec || !u.codec->hasHeader()) return;
    const auto w = std::uint32_t(version);
    if ((w & 0xFF) != 5 || ((w >> 8) & 0xFF) != 0 || int((w >> 16) & 0xFF) != type) {
        // A version word that could not be read names no kind at all.
        if (u.badValue && u.problemLine == 2) IO_DAMAGED(g, u.path, "holds a value that cannot be read: " + u.problem);
        const std::string moved = headerMoved(u, type);
        IO_DAMAGED(g, u.path, moved.empty() ? "its header names another kind of project file" : moved);
    }
}

void IO_ABANDONALL(RunState& g) {
    for (IoUnit& u : g.io.unit) resetUnit(u);
    g.io.held.clear();  // each held file removes its temporary file
    g.io.holdWrites = false;
}

void IO_COMMITHELD(RunState& g) {
    g.io.holdWrites = false;
    std::vector<std::unique_ptr<ReplacingFile>> held = std::move(g.io.held);
    g.io.held.clear();
    // Each file is synced here, once, not when it was held: one the run wrote
    // again was dropped unsynced. All are sent to disk before the first sync
    // waits, so the syncs overlap instead of queueing one behind another. A
    // target no rename can replace found now, before the first rename, still
    // leaves the project as it was.
    for (auto& f : held) f->startWriteback();
    for (auto& f : held) {
        if (f->finish() && f->placeable()) continue;
        IO_NOTWRITTEN(g, f->targetPath(), f->error());
        DBG_ERROR(g, "FILE NOT WRITTEN: " + f->targetPath());
    }
    const auto noneInPlace = [&] {
        // Some of the run's files would be new and some old: none goes in place.
        if (!held.empty())
            g.os.consoleLine("ZNK: none of the files this run wrote was put in place; the project is as it was");
    };
    if (g.io.failedWrites > 0) {
        noneInPlace();
        return;  // each dropped file removes its temporary file
    }
    std::vector<ReplacingFile*> files;
    for (auto& f : held) files.push_back(f.get());
    bool leftToNextRun = false;
    const auto step = [&g](int s) { g.os.commitStep(s); };
    for (const CommitFailure& failure : placeTogether(files, g.io.commitDirectory, g.io.pendingSyncs, step)) {
        if (failure.target.empty()) {
            IO_NOTWRITTEN(g, commitRecordPath(g.io.commitDirectory), failure.reason);
            noneInPlace();
            continue;
        }
        IO_NOTWRITTEN(g, failure.target, failure.reason);
        DBG_ERROR(g, "FILE NOT WRITTEN: " + failure.target);
        leftToNextRun = leftToNextRun || !g.io.commitDirectory.empty();
    }
    if (leftToNextRun)
        g.os.consoleLine("ZNK: the next run on this project puts the files this run could not in place first");
}

bool IO_COMPLETECOMMIT(RunState& g, const std::string& directory) {
    g.io.commitDirectory = directory;
    std::string problem;
    switch (completePendingCommit(directory, problem, [&g](int s) { g.os.commitStep(s); })) {
    case PendingCommit::None: return true;
    case PendingCommit::Completed:
        g.os.consoleLine("ZNK: an earlier run was stopped while it put its files in place; they are now all in place");
        return true;
    case PendingCommit::Failed: break;
    }
    g.os.consoleLine("ZNK: " + problem + "; nothing was run");
    return false;
}

int IO_FORMOF(const RunState& g, const std::string& path) {
    const FileContents file = readWholeFile(IO_READPATH(g, path), kRecordFileMax);
    if (file.status != ReadStatus::Ok) return 0;
    const RecordCodec* shown = codecShownBy(file.bytes);
    return shown ? shown->form() : 0;
}

bool IO_HOLD(RunState& g, std::unique_ptr<ReplacingFile> file) {
    const std::string target = file->targetPath();
    // Synced only at the commit: a file written again in the run is then never synced.
    if (!file->writeOut()) {
        IO_NOTWRITTEN(g, target, file->error());
        return false;
    }
    // A file written again in the same run goes in place once, as last written.
    std::erase_if(g.io.held, [&](const auto& f) { return f->targetPath() == target; });
    g.io.held.push_back(std::move(file));
    return true;
}

std::string IO_READPATH(const RunState& g, const std::string& path) {
    for (const auto& f : g.io.held)
        if (f->targetPath() == path) return f->temporaryPath();
    return path;
}

bool IO_READIMPLIED(const RunState& g, const std::string& path, int line) {
    for (const ImpliedDecimals& k : g.io.implied)
        if (k.path == path && k.line == std::size_t(line)) return true;
    return false;
}

std::string IO_UNTOLDIMPLIED(RunState& g) {
    std::string words;
    for (ImpliedDecimals& k : g.io.implied) {
        if (k.told) continue;
        words += (words.empty() ? "" : "; ") + impliedWords(k);
        k.told = true;
    }
    return words;
}

void IO_TELLIMPLIED(RunState& g) {
    for (ImpliedDecimals& k : g.io.implied) {
        if (k.told) continue;
        k.told = true;
        CONSOLE_ERROR(g, "ZNK: " + impliedWords(k));
    }
}

void IO_RREAL(RunState& g, int iu, float& v) { readNumber(g, iu, v, "IO_RREAL ERROR"); }
void IO_RINT4(RunState& g, int iu, std::int32_t& v) { readNumber(g, iu, v, "IO_RINT4 ERROR"); }
void IO_RINT2(RunState& g, int iu, std::int16_t& v) { readNumber(g, iu, v, "IO_RINT2 ERROR"); }

void IO_RLOGICAL(RunState& g, int iu, Logical1& v) {
    IoUnit& u = unitOf(g, iu);
    ++u.values;
    bool value = false;
    const Got got = u.codec ? u.codec->read(u, value) : Got::Error;
    note(u, got);
    if (got == Got::Ok) v = value;
    else if (got == Got::Error) {
        v = false;
        DBG_PRINT(g, "IO_RLOGICAL ERROR");
    }
}

void IO_RSTRING(RunState& g, int iu, char* text, int n) {
    if (n <= 0) return;
    n = std::min(n, 90);
    IoUnit& u = unitOf(g, iu);
    ++u.values;
    const Got got = u.codec ? u.codec->readText(u, text, n) : Got::Error;
    note(u, got);
    if (got == Got::Error) {
        std::memset(text, ' ', std::size_t(n));
        DBG_PRINT(g, "IO_RSTRING ERROR");
    }
}

namespace {

// Out of line, so that the common case above needs no frame of its own.
[[gnu::noinline]] void writeReal(RunState& g, int iu, float v) {
    if (!std::isfinite(v)) {
        // No form may hold it: every reader refuses such a file as damaged.
        IoUnit& u = unitOf(g, iu);
        u.writeFailed = true;
        if (u.problem.empty()) u.problem = "a value is " + nonFiniteName(v) + ", not a finite number";
        DBG_PRINT(g, "IO_WREAL ERROR");
        return;
    }
    if (!writeValue(g, iu, v)) DBG_PRINT(g, "IO_WREAL ERROR");
}

}  // namespace

void IO_WREAL(RunState& g, int iu, float v) {
    // The common case apart, without the refusal's and the codec's frame.
    if (std::isfinite(v)) {
        const auto raw = numberBytes(v);
        if (putNumberBytes(unitOf(g, iu), raw.data(), raw.size())) return;
    }
    writeReal(g, iu, v);
}

void IO_WINT4(RunState& g, int iu, std::int32_t v) {
    if (!writeValue(g, iu, v)) DBG_PRINT(g, "IO_WINT4 ERROR");
}

void IO_WINT2(RunState& g, int iu, std::int16_t v) {
    if (!writeValue(g, iu, v)) DBG_PRINT(g, "IO_WINT2 ERROR");
}

void IO_WLOGICAL(RunState& g, int iu, Logical1 v) {
    if (!writeValue(g, iu, v.raw != 0)) DBG_PRINT(g, "IO_WLOGICAL ERROR");
}

void IO_WSTRING(RunState& g, int iu, const char* text, int n) {
    if (n <= 0) return;
    n = std::min(n, 90);
    // The binary form holds a text as its characters, one byte each.
    IoUnit& u = unitOf(g, iu);
    if (u.codec && u.codec->numbers() == RecordCodec::Numbers::Bytes &&
        putNumberBytes(u, reinterpret_cast<const std::uint8_t*>(text), std::size_t(n)))
        return;
    if (!wrote(g, iu, [&](const RecordCodec& codec, IoUnit& unit) { codec.writeText(unit, text, n); }))
        DBG_PRINT(g, "IO_WSTRING ERROR");
}

void IO_RECBEGIN(RunState& g, int iu) {
    IoUnit& u = unitOf(g, iu);
    if (!u.open || !u.codec) return;
    const Got got = u.codec->beginRecord(u);
    note(u, got);
    if (got == Got::Error) DBG_PRINT(g, "IO_RECBEGIN ERROR");
}

void IO_RECEND(RunState& g, int iu) {
    IoUnit& u = unitOf(g, iu);
    if (u.open && u.codec) u.codec->endRecord(u);
}

void IO_SWAP4(void* value) {
    auto* b = static_cast<std::uint8_t*>(value);
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
}

void IO_SWAP2(void* value) {
    auto* b = static_cast<std::uint8_t*>(value);
    std::swap(b[0], b[1]);
}

std::int32_t IO_GETWORD4(int b1, int b2, int b3, int b4) {
    std::uint32_t w = std::uint32_t(b1 & 0xFF) | std::uint32_t(b2 & 0xFF) << 8 | std::uint32_t(b3 & 0xFF) << 16 |
                      std::uint32_t(b4 & 0xFF) << 24;
    return std::int32_t(w);
}

int IO_GETMSB4(std::int32_t word) { return int(std::int8_t(std::uint32_t(word) >> 24)); }

int IO_GETENDIAN() {
    const std::int32_t one = 1;
    unsigned char b[4];
    std::memcpy(b, &one, 4);
    if (b[0] == 1) return -1;
    if (b[3] == 1) return 1;
    return 0;
}

}  // namespace znk
