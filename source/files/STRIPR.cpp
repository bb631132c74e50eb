#include "files/Combination.hpp"

#include "io/DBG_FUNC.hpp"

namespace znk {

void STRIPR(RunState& g, int& idtemp, int& ndigit, int& power) {
    ndigit = 0;
    power = -1;
    if (idtemp <= 0) return;
    int p = 0;
    long long scale = 1;
    while (idtemp / scale >= 10) {
        ++p;
        scale *= 10;
    }
    ndigit = int(idtemp / scale);
    idtemp = int(idtemp - ndigit * scale);
    power = p;
    DBG_INT(g, "in stripr NDIGIT", ndigit);
    DBG_INT(g, "in stripr IDTEMP", idtemp);
}

int schemeColumn(const RunState& g, int id) {
    if (id >= 1 && id <= 9) return id;
    if (id <= 0) return 0;
    for (int k = 1; k <= 9; ++k)
        if (g.ncombo(k) == id) return k;
    return 0;
}

namespace {

bool named(const Text24& name) { return name.view().substr(0, 4) != "    "; }

}  // namespace

void CHECKR(RunState& g, int& n, int& slot) {
    slot = 0;
    if (n <= 0) {
        n = 0;
        return;
    }
    if (n <= 9) {
        if (!named(g.SchemeName(n))) n = 0;
        return;
    }
    for (int k = 1; k <= 9; ++k) {
        if (g.ncombo(k) == n && named(g.ComboName(k))) {
            slot = k;
            return;
        }
    }
    n = 0;
}

}  // namespace znk
