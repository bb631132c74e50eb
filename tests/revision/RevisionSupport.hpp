#pragma once
// A current scheme with a design record whose coded rows are all live and
// consistent, in either edition, for the tests of the design-record gateway.
#include "revision/REVISION.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {

class RevisionFixture : public KernelFixture {
protected:
    // Scheme n of the given edition in climate zone `zone`.
    void useScheme(int n, bool smallBuilding, int zone) {
        g->idnum1 = n;
        g->nflag(24) = smallBuilding;
        g->ceczone = zone;
        g->ntype = smallBuilding ? 7 : 19;
    }
    float& S(int row) { return g->Strategy(row, g->idnum1); }
    float& S(int row, int scheme) { return g->Strategy(row, scheme); }

    // Rows the gateway reads, holding values that decoding keeps.
    void plainRecord() {
        S(2) = 50;
        S(4) = 90210;
        S(6) = 1;
        S(7) = 1;
        S(8) = 1800;
        S(11) = 2015;
        S(12) = 60;
        S(13) = 30;
        S(14) = 1;
        S(15) = 9;
        S(17) = 2;
        S(18) = 2;
        S(20) = 2;
        S(24) = 3;
        S(25) = 1;
        S(28) = 3;
        S(29) = 1;
        S(36) = 1;
        for (int k = 1; k <= 25; ++k) g->QTY(k) = 0;  // no window lines unless a test adds them
    }
    // Window line k of the working values and record line k of the record.
    void windowLine(int k, float code, float facingCode, float qty, float U, float shgc, float tvis) {
        const int j = 10 * (k - 1);
        S(60 + j) = code;
        S(61 + j) = facingCode;
        S(62 + j) = qty;
        S(63 + j) = 3;
        S(64 + j) = 4;
        S(65 + j) = 3;
        g->QTY(k) = qty;
        g->width(k) = 3;
        g->head(k) = 7;
        g->sill(k) = 3;
        g->Uwindo(k) = U;
        g->Scoef(k) = shgc;
        g->Trans(k) = tvis;
        g->items(k) = int(facingCode);
        g->tilt(k) = facingCode == 5 ? 0.0f : 90.0f;
        g->facing(k) = facingCode == 2 ? 90.0f : facingCode == 3 ? 180.0f : facingCode == 4 ? -90.0f : 0.0f;
    }
};

}  // namespace znk::test
