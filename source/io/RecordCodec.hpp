#pragma once
// The forms of a project data file, one codec each: how a value is taken from
// a unit's bytes and put in its file, whether the file opens with the 12-byte
// header, and whether values can be gathered into one record. A unit is given
// its codec when it is opened; the record layer's entry points then ask the
// codec and never which form a unit has.
#include <cstdint>
#include <vector>

#include "state/IoUnits.hpp"

namespace znk {

// What a read came to: a value, the end of the file, or bytes that are not one.
enum class Got { Ok, End, Error };

class RecordCodec {
public:
    // The options' number of the form: 1 unformatted records, 2 formatted
    // lines, 3 binary.
    virtual int form() const = 0;
    // The file opens with the header (magic, version, payload) in this form.
    virtual bool hasHeader() const = 0;
    // The form is the one a file's first bytes show.
    virtual bool shownBy(const std::vector<std::uint8_t>& bytes) const = 0;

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
    ~RecordCodec() = default;
};

// The codec of the form the options number (1, 2, 3); null for any other.
const RecordCodec* codecFor(int form);
// The codec of the form a file's first bytes show; null when they show none.
const RecordCodec* codecShownBy(const std::vector<std::uint8_t>& bytes);

}  // namespace znk
