#pragma once
// The scheme input file, field by field in file order. The writer (KEEP2), the
// reader (FIND2) and the partial reader of combination members (FINDFLAG) all
// move their values through these functions, so the three cannot disagree on
// an offset. Block 0 is the original body; blocks 1-19 were appended one file
// revision at a time and are read only when the file admits them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/IoStream.hpp"
#include "state/Names.hpp"
#include "state/RunState.hpp"

namespace znk {

namespace schemeinput {
constexpr int kFileType = 2;
constexpr int kRevision = 19;
constexpr std::int32_t kPayload = 42956;  // bytes after the header in the binary form
constexpr int kLastBlock = 19;
// Files from this data version on carry the appended blocks' values.
constexpr std::int32_t kDataVersion = 5700;
// Below this, the number read where the data version belongs is a location
// code: the file predates the data version field.
constexpr std::int32_t kOldestDataVersion = 5200;
}  // namespace schemeinput

// Base names by entry: 1-9 "scheme1".."scheme9", 10 "scheme0", 11-13 the
// default sets "schem01".."schem03". Empty outside 1..13.
std::string_view schemeBaseName(int entry);
// Suffix of a scheme input file in a form (1 unformatted, 2 formatted,
// 3 binary); backup asks for the ".bfr" copy, which form 1 does not have.
std::string_view schemeInputSuffix(int form, bool backup = false);
// The line of the formatted form, three header lines counted, that holds a
// whole-number scheme variable of that name a range or code table judges ("Wtype";
// a list's first entry), as an editor counts the lines; 0 for another name.
int schemeInputWholeLine(std::string_view name);

// The line of the formatted form, three header lines counted, that holds
// flag k (nflag 1-90); 0 for another number.
int schemeInputFlagLine(int k);
// Where a user finds flag k of scheme N's input file, for the console: its
// line in scheme<N>f.dat, "in the formatted form" where the run read another
// form, whose files have no lines.
std::string schemeInputFlagAt(const RunState& g, int scheme, int k);

// Whether a file of this header revision and data version carries block n.
bool schemeInputAdmits(int block, int revision, std::int32_t dataVersion);

// Values the file holds in another form than the kernel works with. The
// writer fills it from the working values; the reader starts from unread()
// and converts back only what the file held, so that a short file leaves the
// rest as it was.
struct SchemeInputImage {
    static SchemeInputImage unread();
    static bool wasRead(float v);
    static bool wasRead(std::int32_t v);
    static bool wasRead(Logical1 v);

    float fieldcode = 0;      // an integer stored as a real
    Real<D<3>, D<24>> Sched;  // taken by the reader only under its rule
    float coolEff = 0;        // COPAC as a seasonal energy efficiency ratio
    float heatEff = 0;        // COPHT, as an HSPF when nflag(69)
    float ntype = 0;          // integers stored as reals
    float nROWe = 0, nROWf = 0;
    Int<D<25>> itemsii;    // a door or window with no second code stores 9999
    FixedText<48> tariff;  // the name of the time-of-use tariff in use
    Logical1 DatFlag1, DatFlag2;
};

// The stored forms of the working values, as the writer stores them.
void schemeInputImageOf(const RunState& g, SchemeInputImage& x);

// Moves block n (0..19) between the file and the state.
void schemeInputBlock(IoStream& s, int block, RunState& g, SchemeInputImage& x);

// --- the leading part of block 0 ----------------------------------------
// Shared with the partial reader, which reads it into scratch storage of the
// same names (SchemeInputLead) rather than into the running state.

template <std::size_t N>
void textPieces(IoStream& s, FixedText<N>& t) {
    static_assert(N % 4 == 0, "stored in pieces of four characters");
    for (std::size_t k = 0; k < N; k += 4) {
        FixedText<4> piece(t.view().substr(k, 4));
        s.text(piece);
        if (s.reading()) {
            for (std::size_t j = 0; j < 4; ++j) t[k + j] = piece[j];
        }
    }
}

inline void realList(IoStream& s, std::initializer_list<float*> values) {
    for (float* v : values) s.real(*v);
}

// Titles, data version (absent in the oldest layout), location, geometry,
// envelope items 1-12, internal loads, climate and the omitted months.
template <class V>
void schemeInputHead(IoStream& s, V& v, float& fieldcode, bool withDataVersion) {
    textPieces(s, v.ProjectText);
    textPieces(s, v.TypeText);
    textPieces(s, v.SiteName);
    if (withDataVersion) s.int4(v.DataVersion);
    s.int4(v.locate);
    s.real(fieldcode);
    s.real(v.ComfortSpare);
    realList(s, {&v.ewdim, &v.nsdim, &v.SFACES, &v.FLtoFL, &v.FLtoCE, &v.floors});
    realList(s, {&v.GndRefl, &v.AreaT, &v.COMLOW, &v.COMHI, &v.RAx, &v.Volume});
    for (int k = 1; k <= 12; ++k) {
        realList(s,
                 {&v.Area(k), &v.percnt(k), &v.Uval(k), &v.absorb(k), &v.Tmlag(k), &v.Decr(k), &v.SC(k), &v.HsubO(k)});
    }
    realList(s, {&v.AirChg, &v.PBTUH, &v.PAREA, &v.people, &v.TOLOAD, &v.PeopleOn, &v.PeopleOff, &v.LIGHTS, &v.TLLOAD,
                 &v.LightsOn, &v.LightsOff, &v.EQPT, &v.TELOAD, &v.EquipOn, &v.EquipOff, &v.desmax, &v.desmin});
    for (int m = 1; m <= 12; ++m) realList(s, {&v.Tmax(m), &v.tmin(m)});
    realList(s, {&v.slat, &v.HDD, &v.SiteSpare});
    s.ints(v.MOMIT);
    s.reals(v.SiteSpares);
}

// The 25 window, door and skylight lines, then flags 1-50.
template <class V>
void schemeInputLinesAndFlags(IoStream& s, V& v) {
    for (int j = 1; j <= 25; ++j) {
        realList(s, {&v.facing(j), &v.FinLdepth(j), &v.FinLdist(j), &v.FinRdepth(j), &v.FinRdist(j), &v.ground(j),
                     &v.head(j)});
        s.int4(v.items(j));
        realList(s, {&v.OHANGD(j), &v.OhangO(j), &v.QTY(j), &v.Rnight(j), &v.Scoef(j), &v.sill(j), &v.sky(j),
                     &v.tilt(j), &v.Trans(j), &v.Uwindo(j), &v.width(j)});
        s.int4(v.Ipoint(j));
    }
    for (int k = flag::SummaryFileFirst; k <= flag::SummaryFileLast; ++k) s.flag(v.nflag(k));
}

// The time-of-use tariff in use as block 17 holds it after the tariff's
// name: its whole numbers (year, winter months, period start hours), then its
// meter charge, rates and carried words. Both lists in file order, for the
// running state and for a member's record alike.
template <class V>
auto timeOfUseWholes(V& v) {
    return std::array{&v.Loaded, &v.TouWinMon1, &v.TouWinMon2, &v.TouHrS2, &v.TouHrS3, &v.TouHrS4,
                      &v.TouHrS1, &v.TouHrW2,   &v.TouHrW3,   &v.TouHrW4, &v.TouHrW1};
}
template <class V>
auto timeOfUsePrices(V& v) {
    return std::array{&v.TouMeter,  &v.TouRateS2, &v.TouRateS3, &v.TouRateS4, &v.TouRateW2,
                      &v.TouRateW3, &v.TouRateW4, &v.TouExtra1, &v.TouExtra2, &v.TouExtra3};
}
struct TimeOfUseRecord {
    std::int32_t Loaded = 0, TouWinMon1 = 0, TouWinMon2 = 0, TouHrS2 = 0, TouHrS3 = 0, TouHrS4 = 0, TouHrS1 = 0;
    std::int32_t TouHrW2 = 0, TouHrW3 = 0, TouHrW4 = 0, TouHrW1 = 0;
    float TouMeter = 0, TouRateS2 = 0, TouRateS3 = 0, TouRateS4 = 0, TouRateW2 = 0, TouRateW3 = 0, TouRateW4 = 0;
    float TouExtra1 = 0, TouExtra2 = 0, TouExtra3 = 0;
};
template <class From, class To>
void copyTimeOfUseRecord(From& from, To& to) {
    const auto wholesFrom = timeOfUseWholes(from);
    const auto wholesTo = timeOfUseWholes(to);
    for (std::size_t k = 0; k < wholesTo.size(); ++k) *wholesTo[k] = *wholesFrom[k];
    const auto pricesFrom = timeOfUsePrices(from);
    const auto pricesTo = timeOfUsePrices(to);
    for (std::size_t k = 0; k < pricesTo.size(); ++k) *pricesTo[k] = *pricesFrom[k];
}

// Scratch storage for the leading part of block 0 as the partial reader takes it.
struct SchemeInputLead {
    Text24 ProjectText, TypeText, SiteName;
    std::int32_t DataVersion = 0, locate = 0;
    float ComfortSpare = 0;
    float ewdim = 0, nsdim = 0, SFACES = 0, FLtoFL = 0, FLtoCE = 0, floors = 0;
    float GndRefl = 0, AreaT = 0, COMLOW = 0, COMHI = 0, RAx = 0, Volume = 0;
    Real<D<12>> Area, percnt, Uval, absorb, Tmlag, Decr, SC, HsubO;
    float AirChg = 0, PBTUH = 0, PAREA = 0, people = 0, TOLOAD = 0, PeopleOn = 0, PeopleOff = 0, LIGHTS = 0;
    float TLLOAD = 0, LightsOn = 0, LightsOff = 0, EQPT = 0, TELOAD = 0, EquipOn = 0, EquipOff = 0;
    float desmax = 0, desmin = 0;
    Real<D<12>> Tmax, tmin;
    float slat = 0, HDD = 0, SiteSpare = 0;
    Int<D<12>> MOMIT;
    Real<D<13>> SiteSpares;
    Real<D<25>> facing, FinLdepth, FinLdist, FinRdepth, FinRdist, ground, head;
    Int<D<25>> items;
    Real<D<25>> OHANGD, OhangO, QTY, Rnight, Scoef, sill, sky, tilt, Trans, Uwindo, width;
    Int<D<25>> Ipoint;
    Flags<D<50>> nflag;
};

}  // namespace znk
