#pragma once
// The compliance export's shared pieces: both documents as they grow, the
// working values several elements use, and the field layouts of their lines.
// Each element is followed at once by its instruction-text section, so a
// writer of one element writes both.
#include <string>
#include <string_view>

#include "core/FixedText.hpp"
#include "core/Fortran.hpp"
#include "io/TextFile.hpp"
#include "state/RunState.hpp"

namespace znk {

struct XmlExport {
    explicit XmlExport(RunState& s) : g(s) {}
    RunState& g;
    std::string xml;  // scheme<N>.xml
    std::string txt;  // scheme<N>.txt

    // Working values set before the document is written.
    FixedText<10> StatusText;
    int Nfaces = 0;
    int stories = 0;
    FixedText<16> CityText;
    float SlabArea = 0;

    void x(std::string_view line) { textLine(xml, line); }
    void t(std::string_view line) { textLine(txt, line); }
    // A paragraph of prose lines, as written.
    void t(std::initializer_list<std::string_view> lines) {
        for (std::string_view l : lines) t(l);
    }

    // The design-record value of the current scheme.
    float row(int r) const { return g.Strategy(r, g.idnum1); }
};

// A stored text padded with blanks on the right to its field width (the
// quoted words of the export are kept this way).
std::string padded(std::string_view text, std::size_t width);

// Aw of an output line: a text shorter than w comes after w minus its length
// blanks; a longer one is cut to w characters.
std::string fieldA(std::string_view text, int w);

// The first 24 characters of a stored text, as stored (6A4).
std::string_view first24(std::string_view stored);

// A stored user text put inside a double-quoted attribute: markup characters
// become references, control bytes blanks, and the 8-bit bytes of the
// front end's Windows code page their UTF-8 form. Printable ASCII other than
// the five markup characters passes unchanged.
std::string attributeText(std::string_view stored);

// Code lists of the instruction text: the code right-aligned in width, the
// separator, the text.
struct CodeText {
    int code;
    std::string_view text;
};
void codeList(XmlExport& e, const CodeText* first, std::size_t count, int width, std::string_view separator);
template <std::size_t N>
void codeList(XmlExport& e, const CodeText (&list)[N], int width, std::string_view separator = " = ") {
    codeList(e, list, N, width, separator);
}

// Bedrooms of the dwelling: one fewer than its occupants.
int bedroomsOf(const RunState& g);

// The export's elements with their instruction sections, in document order.
void xmlPlantAndRenewables(XmlExport& e);     // appliance, luminaires, Plant, Renewables
void xmlRenewableMonth(XmlExport& e, int m);  // one month's renewable line
void txtRenewableTotals(XmlExport& e);        // the year's totals
void xmlWaterHeating(XmlExport& e);
void xmlHvacOpening(XmlExport& e);
void xmlZoneOpening(XmlExport& e);
void xmlRoomOpening(XmlExport& e);
void xmlRoomSurfaces(XmlExport& e);  // roof and skylights, walls with windows and doors, floor
void xmlDwelling(XmlExport& e);
void xmlDistribution(XmlExport& e);
void xmlCrawlspace(XmlExport& e);
void xmlAttic(XmlExport& e);

}  // namespace znk
