#pragma once
// The forms of a project data file, one codec each: how a value is taken from
// a unit's bytes and put in its file, whether the file opens with the 12-byte
// header, and whether values can be gathered into one record. A unit is given
// its codec when it is opened; the record layer's entry points then ask the
// codec and never which form a unit has.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "state/IoUnits.hpp"

namespace znk {

// What a read came to: a value, the end of the file, or bytes that are not one.
enum class Got { Ok, End, Error };

class RecordCodec {
public:
    // How the form holds a number: its little-endian bytes alone (binary), its
    // bytes as a record or within the record being gathered (unformatted), or
    // as text (formatted lines).
    enum class Numbers { Bytes, Records, Text };
    Numbers numbers() const { return numbers_; }

    // The options' number of the form: 1 unformatted records, 2 formatted
    // lines, 3 binary.
    virtual int form() const = 0;
    // The file opens with the header (magic, version, payload) in this form.
    virtual bool hasHeader() const = 0;
    // The form is the one a file's first bytes show.
    virtual bool shownBy(std::span<const std::uint8_t> bytes) const = 0;

    // A value as the form holds it; on End or Error v is left as it was.
    virtual Got read(IoUnit& u, float& v) const = 0;
    virtual Got read(IoUnit& u, std::int32_t& v) const = 0;
    virtual Got read(IoUnit& u, std::int16_t& v) const = 0;
    virtual Got read(IoUnit& u, bool& v) const = 0;
    // n characters into text; at the file's end the characters not reached
    // keep what text held.
    virtual Got readText(IoUnit& u, char* text, int n) const = 0;

    // A write that fails marks the unit (writeFailed).
    virtual void write(IoUnit& u, float v) const = 0;
    virtual void write(IoUnit& u, std::int32_t v) const = 0;
    virtual void write(IoUnit& u, std::int16_t v) const = 0;
    virtual void write(IoUnit& u, bool v) const = 0;
    virtual void writeText(IoUnit& u, const char* text, int n) const = 0;

    // The values up to endRecord form one record, where the form has records
    // that hold several; elsewhere nothing happens. Reading, the record is
    // taken whole here.
    virtual Got beginRecord(IoUnit&) const { return Got::Ok; }
    virtual void endRecord(IoUnit&) const {}

protected:
    explicit constexpr RecordCodec(Numbers numbers) : numbers_(numbers) {}
    ~RecordCodec() = default;

private:
    Numbers numbers_;
};

// A number's little-endian bytes (in the binary form also a text's
// characters) put where the unit's form holds them as they are, without the
// codec's own calls: every file is written value by value, so this is most of
// a run's writing. The very bytes the codec would put; false, with nothing
// written, where only the codec can write them (formatted lines, a unit not
// open for writing).
bool putNumberBytesFramed(IoUnit& u, const std::uint8_t* raw, std::size_t n);

// A number's little-endian bytes, as every form but the formatted one holds it.
template <class T>
std::array<std::uint8_t, sizeof(T)> numberBytes(T v) {
    std::uint32_t w = 0;
    if constexpr (std::is_same_v<T, float>) w = std::bit_cast<std::uint32_t>(v);
    else if constexpr (std::is_same_v<T, bool>) w = v ? 1 : 0;
    else w = std::uint32_t(std::make_unsigned_t<T>(v));
    std::array<std::uint8_t, sizeof(T)> raw{};
    for (std::size_t k = 0; k < sizeof(T); ++k) raw[k] = std::uint8_t(w >> (8 * k));
    return raw;
}
inline bool putNumberBytes(IoUnit& u, const std::uint8_t* raw, std::size_t n) {
    // The binary form outside a record, most of all: small enough to inline.
    if (u.codec && u.codec->numbers() == RecordCodec::Numbers::Bytes && !u.inRecord && u.open && !u.reading &&
        u.out.isOpen()) {
        u.out.write(raw, n);
        return true;
    }
    return putNumberBytesFramed(u, raw, n);
}

// Where the value last read lies, for a message: "line N" of a formatted
// file (header lines counted, as an editor shows it), "value N" after the
// header of the byte forms, which have no lines.
std::string placeOfValue(const IoUnit& u);
// The line of a formatted file the value last read lies on, counted as an
// editor shows it.
std::size_t lineOfValue(const IoUnit& u);
// The lines of a formatted file after its last value that hold more than
// blanks, named by their numbers as an editor shows them, as lines more than
// the file's contents (added at its end, or inserted anywhere above).
std::string strayLines(const IoUnit& u);
// A formatted file being read whose lines moved, a line missing or added
// moving every line after it, in words for the refusal ("holds a line fewer
// than its contents ..."): how many lines it holds fewer or more than its
// contents where the reader knows, between which lines the lines moved, as
// far as the kinds of the values read tell, and the first line that holds
// no value of its kind. Empty where the reader cannot tell that its lines
// moved (a line mistyped leaves the lines after it where they belong).
std::string movedLines(const IoUnit& u);
// The same for a formatted file whose header's lines moved: its first line
// not the header's first (type -1), or its second no version word of the
// type; empty where its lines tell nothing of the kind.
std::string headerMoved(const IoUnit& u, int type);

// The codec of the form the options number (1, 2, 3); null for any other.
const RecordCodec* codecFor(int form);
// The codec of the form a file's first bytes show; null when they show none.
const RecordCodec* codecShownBy(std::span<const std::uint8_t> bytes);

}  // namespace znk
