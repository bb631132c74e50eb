#include "io/DIR_FUNC.hpp"

#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// A slot that still holds "*" takes the util directory for the rest of the run.
void settleSlot(RunState& g, int slot) {
    if (g.dirs(slot) == "*") g.dirs(slot) = g.dirs(4);
}

std::string join(RunState& g, int slot, std::string_view name) {
    settleSlot(g, slot);
    std::string p(g.dirs(slot).trimmed());
    p += g.pathsep.view();
    p += trimRight(name);
    return p;
}

}  // namespace

bool DIR_PLAINNAME(std::string_view name) {
    std::string_view n = trimRight(name);
    if (n.empty() || n == "." || n == "..") return false;
    for (char c : n)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string DIR_SLOT(RunState& g, int slot) {
    if (slot < 1 || slot > 6) return {};
    settleSlot(g, slot);
    return g.dirs(slot).str();
}

void DIR_BUILDPATH(RunState& g, int slot, std::string_view name) {
    if (slot < 1 || slot > 6) return;
    if (!DIR_PLAINNAME(name)) {
        // Names come from project files too: one that is not a plain file
        // name would reach outside the slot's directory, so it names nothing.
        DBG_PRINT(g, "DIR_BUILDPATH: not a plain file name, refused: " + std::string(trimRight(name)));
        g.PATHTOFILE = "";
        return;
    }
    std::string p = join(g, slot, name);
    if (p.size() > kPathMax) {
        DBG_CRASH(g, "PATH TOO LONG (over 255 characters): " + p);
    }
    g.PATHTOFILE = p;
}

bool DIR_DBGPATH(RunState& g, int slot, std::string_view name) {
    if (slot < 1 || slot > 6) return true;
    std::string p = join(g, slot, name);
    p += isSingleScheme(g) ? char('0' + g.idnum1) : '0';
    p += ".txt";
    if (p.size() > kPathMax) return false;
    g.dbgpath = p;
    return true;
}

bool DIR_FITS(RunState& g, int slot, std::string_view name) {
    return slot >= 1 && slot <= 6 && join(g, slot, name).size() <= kPathMax;
}

float DIR_FINDATA(float) { return 1.0f; }

std::string DIR_PATH(RunState& g, int slot, std::string_view name) {
    DIR_BUILDPATH(g, slot, name);
    return g.PATHTOFILE.str();
}

}  // namespace znk
