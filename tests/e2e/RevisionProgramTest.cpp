// The kernel program on a project whose current scheme is 3, in both
// editions: the run loads the design record, decodes it, simulates twelve
// typical days, encodes and saves the record. Decoding may rewrite a few rows
// (the repaired geometry and system codes, the derived ventilation variants,
// the replaced window codes, and the constructions the envelope routines
// work out); every other row must come back as it went in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/KernelFixture.hpp"
#include "support/RunProgram.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// What a row of the design record may hold after the run, given what it held
// before: true when the run is allowed to have left `after` there.
bool allowedChange(int row, float before, float after) {
    if (after == before) return true;
    switch (row) {
    case 14: return before <= 0.0f && after == 1.0f;  // storeys
    case 15: return before <= 0.0f && after == 8.0f;  // floor to ceiling
    case 17: return before > -1.0f && after == 2.0f;
    case 18:
    case 20: return after == -before;                                 // a heat pump paired with another system
    case 25: return after == 1.0f || after == 5.0f || after == 6.0f;  // ventilation made consistent
    case 28: return after >= 1.0f && after <= 3.0f;                   // air velocity
    case 29:
        return after == 1.0f || after == 2.0f || after == 10.0f || after == 11.0f || after == 12.0f || after == 13.0f ||
               after == 21.0f || after == 22.0f || after == 23.0f;  // natural ventilation
    // The constructions the envelope routines work out from the codes.
    case 30:
    case 31:
    case 32:
    case 33:
    case 35:
    case 37:
    case 38:
    case 40:
    case 49: return true;
    // The net costs of the run, which the simulation's end writes.
    case 44:
    case 45:
    case 46: return true;
    default: break;
    }
    // A window line's code row: a damaged skylight, or the current-code window.
    if (row >= 60 && row < 310 && (row - 60) % 10 == 0) return after == 45.0f || after == 25.0f;
    return false;
}

struct Line {
    int item;            // face: 1 south, 2 west, 3 north, 4 east, 5 skylight
    float facing, tilt;  // working angles
    float qty, width, height, sill, overhang, overhang2;
    float u, shgc, trans;
};

class RevisionProgram : public test::KernelFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool smallBuilding() const { return GetParam(); }

    // Scheme 3 made current on a default project. Its design record holds
    // codes the decoding and encoding keep, and window lines that agree with
    // the scheme input file (scheme 3 takes its window geometry from the
    // file, not from the record).
    void makeSchemeThree() {
        {
            auto s = freshState();
            ASSERT_EQ(ZNKMAIN(*s, {dir.str(), dir.str(), dir.str(), smallBuilding() ? "-gds" : "-gd"}), 0);
        }
        auto s = freshState();
        AADISK(*s, -1);
        AADISK(*s, -5);
        s->idnum1 = 1;
        FIND2(*s);
        if (s->nflag(24)) FINDSCHED(*s);
        ASSERT_EQ(bool(s->nflag(24)), smallBuilding());

        s->idnum1 = 3;
        s->SchemeName(3) = "SCHEME THREE";
        auto S = [&](int r) -> float& { return s->Strategy(r, 3); };
        for (int r = 1; r <= 310; ++r) S(r) = 0.0f;
        const std::pair<int, float> rows[] = {
            {1, 1},  {2, 50}, {3, 1},  {4, 6},  {6, 1},  {7, 1},  {8, 1800}, {11, 2015}, {12, 60}, {13, 30}, {14, 1},
            {15, 9}, {16, 0}, {17, 2}, {18, 2}, {20, 2}, {24, 3}, {25, 1},   {28, 3},    {29, 1},  {36, 1},
        };
        for (const auto& [r, v] : rows) S(r) = v;
        if (smallBuilding()) {
            s->ntype = 7;
            // The small-building edition's rate choices, which the rate
            // set-up of the load keeps (a residential choice it moves up).
            S(1) = 15;
            S(3) = 15;
        }
        // The default project's climate zone, given in place of a zip code;
        // rows 47 and 48 are the zone's code window, which the load sets.
        ASSERT_EQ(s->ceczone, 6);
        S(47) = s->CECresA(7, 6);
        S(48) = s->CECresA(11, 6);

        // Two window lines, south and west, of a glazing no code table holds;
        // their code rows carry a marker that decoding leaves alone.
        const Line lines[] = {
            {1, 0.0f, 90.0f, 6, 6, 5, 2.5f, 1.5f, 0.5f, 0.47f, 0.31f, 0.52f},
            {2, 90.0f, 90.0f, 4, 3, 4, 3, 0, 0, 0.47f, 0.31f, 0.52f},
        };
        for (int k = 1; k <= 25; ++k) s->QTY(k) = 0.0f;
        s->SFACES = 0.0f;
        s->Era = 6;
        for (int n = 0; n < 2; ++n) {
            const Line& l = lines[n];
            const int k = n + 1, j = 10 * n;
            s->items(k) = l.item;
            s->itemsii(k) = l.item;
            s->facing(k) = l.facing;
            s->tilt(k) = l.tilt;
            s->QTY(k) = l.qty;
            s->width(k) = l.width;
            s->sill(k) = l.sill;
            s->head(k) = l.sill + l.height;
            s->OHANGD(k) = l.overhang;
            s->OhangO(k) = l.overhang2;
            s->Uwindo(k) = l.u;
            s->Scoef(k) = l.shgc;
            s->Trans(k) = l.trans;
            S(60 + j) = 48;
            S(61 + j) = float(l.item);
            S(62 + j) = l.qty;
            S(63 + j) = l.width;
            S(64 + j) = l.height;
            S(65 + j) = l.sill;
            S(66 + j) = l.overhang;
            S(67 + j) = l.overhang2;
        }
        // Twelve typical days from the first of January.
        s->nflag(38) = false;
        s->TMYMON = 1;
        s->TMYDAY = 1;
        KEEP1(*s);
        KEEP2(*s, 1);
        if (s->nflag(24)) KEEPSCHED(*s);
        AADISK(*s, 1);
        AADISK(*s, 6);
    }

    Real<D<310>, D<9>> record() {
        auto s = freshState();
        AADISK(*s, -5);
        return s->Strategy;
    }
};

TEST_P(RevisionProgram, SchemeThreeKeepsItsDesignRecord) {
    makeSchemeThree();
    if (HasFatalFailure()) return;
    // The kernel's own climate-zone weather and zip-code table.
    for (const char* shipped : {"zone6.txh", "zipcodes.sce"})
        fs::copy_file(test::shippedWeather() / shipped, dir / shipped);
    const auto before = record();
    ASSERT_EQ(before(4, 3), 6.0f);

    auto r = test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str(), "-t"}, 120);
    ASSERT_EQ(r.status, kExitNormal) << r.output;
    const std::string trace = readFile(dir / "zntrace3.txt");
    // Loaded, decoded, simulated, encoded and saved.
    for (const char* step :
         {"REVISION Task 400", "DBG IN  : AVERAG", "nflag(80)=T calcs OK no errors", "REVISION Task 500"})
        EXPECT_NE(trace.find(step), std::string::npos) << step;

    const auto after = record();
    for (int row = 1; row <= 310; ++row)
        EXPECT_TRUE(allowedChange(row, before(row, 3), after(row, 3)))
            << "row " << row << ": " << before(row, 3) << " became " << after(row, 3);
    // The other schemes' records are not the run's to change.
    for (int scheme : {1, 2, 4, 9})
        for (int row = 1; row <= 310; ++row)
            EXPECT_EQ(after(row, scheme), before(row, scheme)) << "scheme " << scheme << " row " << row;
}

INSTANTIATE_TEST_SUITE_P(BothEditions, RevisionProgram, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "SmallBuilding" : "Residential"; });

}  // namespace
}  // namespace znk
