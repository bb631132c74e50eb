/*
 * Builds the text pieces that export lines are made of. `padded` and `fieldA` fill or cut
 * fixed-width fields, and `first24` takes a stored text's first 24 characters. `attributeText`
 * escapes stored user text for a double-quoted XML attribute, turning high bytes into UTF-8
 * through the code-page table and `appendUtf8`. `codeList` writes code/text pairs to the
 * instruction text through `XmlExport::t`, and `bedroomsOf` derives a count from the run's
 * occupants.
 */
#include <array>
#include <cstdint>

#include "reports/KEEPXMLParts.hpp"

namespace znk {

using namespace fortran;

namespace {

// Windows-1252 bytes 0x80-0x9F; 0 marks the five bytes the code page leaves
// undefined.
constexpr std::array<std::uint16_t, 32> kCp1252High{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes a code point below 0x10000 in one to three bytes. Callers pass only a single byte or a
// table entry, all below that limit. For example, 0xE9 gives 0xC3 0xA9, and 0x2000 gives 0xE2 0x80
// 0x80.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// A text longer than width comes back whole, unlike `fieldA`, which cuts it.
std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.resize(width, ' ');
    return s;
}

// A width of 0 or less gives an empty string. For example, "AB" with w=5 gives "   AB", and
// "ABCDEF" with w=3 gives "ABC".
std::string fieldA(std::string_view text, int w) {
    const std::size_t n = w > 0 ? std::size_t(w) : 0;
    if (text.size() >= n) return std::string(text.substr(0, n));
    return std::string(n - text.size(), ' ') + std::string(text);
}

// A text shorter than 24 characters comes back whole, because substr stops at the end.
std::string_view first24(std::string_view stored) { return stored.substr(0, 24); }

std::string attributeText(std::string_view stored) {
    std::string out;
    for (char ch : stored) {
        // Read as unsigned so that bytes 0x80 and above compare as high values in the range tests
        // below.
        const auto c = static_cast<unsigned char>(ch);
        // The five markup characters are replaced first, and `continue` moves on to the next byte
        // so the ranges below never see them.
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        case '\'': out += "&apos;"; continue;
        default: break;
        }
        // Control bytes and DEL become one blank each, so the attribute stays on one line.
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c < 0x80) {
            out += char(c);
        } else if (c < 0xA0) {
            // Bytes 0x80 to 0x9F are looked up in the table, and the table's 0 entries turn into a
            // blank.
            const std::uint16_t cp = kCp1252High[c - 0x80];
            if (cp == 0) out += ' ';
            else appendUtf8(out, cp);
        } else {
            // Bytes 0xA0 to 0xFF have the same value as their code point and take two UTF-8 bytes.
            appendUtf8(out, c);
        }
    }
    return out;
}

// Writes one text line per entry, `count` entries starting at `first`.
void codeList(XmlExport& e, const CodeText* first, std::size_t count, int width, std::string_view separator) {
    for (std::size_t i = 0; i < count; ++i)
        e.t(fmtI(first[i].code, width) + std::string(separator) + std::string(first[i].text));
}

// One fewer than `people`, passed through `INT`.
int bedroomsOf(const RunState& g) { return INT(g.people - 1); }

}  // namespace znk
