// The range of every bounded design row and scheme variable: its ends are
// taken, the nearest numbers beyond them are refused as a damaged project
// naming the row or variable, and the kernel's own defaults lie inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "files/InputBounds.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

constexpr int kScheme = 3;

class InputBounds : public test::KernelFixture {
protected:
    InputBounds() { g->io.refuseDamaged = true; }

    // Entries of a bound the table covers: a window row in lines 1 and 25,
    // an array's first and last entry, and the one entry of a wider range.
    static std::vector<int> entriesOf(const InputBound& b) {
        if (b.count == 0) return {0};
        if (b.wideEntry != 0) return {1, b.wideEntry, b.count};
        return {1, b.count};
    }
    float get(const InputBound& b, int k) {
        if (b.row == 0) return boundValue(b, *g, k);
        return g->Strategy(b.row + (b.count ? 10 * (k - 1) : 0), kScheme);
    }
    void set(const InputBound& b, int k, float v) {
        if (b.at) b.at(*g, k) = v;
        else if (b.atWhole) b.atWhole(*g, k) = std::int32_t(v);
        else g->Strategy(b.row + (b.count ? 10 * (k - 1) : 0), kScheme) = v;
    }
    // Empty when the state is taken, else what the refusal said.
    std::string refusal(const InputBound& b, int k) {
        try {
            if (b.inResults) refuseSchemeResultsOutOfBounds(*g, file("scheme3b.het"));
            else if (b.row == 0) refuseSchemeInputOutOfBounds(*g, file("scheme3b.dat"));
            else if (b.count) refuseWindowLineOutOfBounds(*g, kScheme, 10 * (k - 1));
            else refuseDesignRowsOutOfBounds(*g, kScheme);
        } catch (const ProjectDamaged& e) {
            return e.problem().empty() ? "refused without a reason" : e.problem();
        }
        return "";
    }
};

TEST_F(InputBounds, TheKernelsOwnDefaultsLieInside) {
    EXPECT_NO_THROW(refuseSchemeInputOutOfBounds(*g, file("scheme3b.dat")));
    EXPECT_NO_THROW(refuseSchemeResultsOutOfBounds(*g, file("scheme3b.het")));
    EXPECT_NO_THROW(refuseDesignRowsOutOfBounds(*g, kScheme));
    for (int line = 1; line <= 25; ++line) {
        SCOPED_TRACE(line);
        EXPECT_NO_THROW(refuseWindowLineOutOfBounds(*g, kScheme, 10 * (line - 1)));
    }
}

TEST_F(InputBounds, EachEndIsTakenAndTheNextNumberBeyondIsRefusedNamingTheEntry) {
    const float inf = std::numeric_limits<float>::infinity();
    int checked = 0;
    for (const InputBound& b : inputBounds()) {
        ASSERT_LT(b.lower, b.upper) << boundEntryName(b, 1);
        for (int k : entriesOf(b)) {
            const std::string name = boundEntryName(b, k);
            SCOPED_TRACE(name);
            const float kept = get(b, k);
            // A whole number's next numbers are one beyond, its least the most negative.
            const float beyond[] = {b.atWhole ? b.lower - 1 : std::nextafter(b.lower, -inf),
                                    b.atWhole ? upperOf(b, k) + 1 : std::nextafter(upperOf(b, k), inf),
                                    b.atWhole ? float(INT32_MIN) : -std::numeric_limits<float>::max(),
                                    b.atWhole ? float(INT32_MIN) : std::numeric_limits<float>::quiet_NaN()};
            for (float x : {b.lower, upperOf(b, k)}) {
                set(b, k, x);
                EXPECT_EQ(refusal(b, k), "") << x;
            }
            for (float x : beyond) {
                if (b.zeroTaken && x == 0.0f) continue;
                set(b, k, x);
                const std::string said = refusal(b, k);
                EXPECT_NE(said.find(name + " "), std::string::npos) << x << ": " << said;
                EXPECT_NE(said.find(b.what), std::string::npos) << said;
            }
            // Where 0 stands for none, it is taken; a positive number below
            // the smallest room is not.
            set(b, k, 0.0f);
            EXPECT_EQ(refusal(b, k).empty(), b.zeroTaken || b.lower <= 0.0f);
            if (b.lower > 0.0f) {
                set(b, k, std::numeric_limits<float>::min());
                EXPECT_NE(refusal(b, k), "");
            }
            set(b, k, kept);
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// What a run is about to store is judged as the next run reads it: a value
// at either end of its range is inside and stored; the nearest number beyond
// is refused, and the line names the value in as many digits as show it
// outside (100.00001, not "100", the end it lies beyond).
TEST_F(InputBounds, AStoredValueAtItsRangesEndIsStoredAndOneJustBeyondIsNamedAsItIs) {
    const float inf = std::numeric_limits<float>::infinity();
    // No current scheme: the floor entries (11 and 12) are judged as stored,
    // not as the floor code of a scheme would have the next run read them.
    g->idnum1 = 0;
    int checked = 0;
    for (const InputBound& b : inputBounds()) {
        if (!(b.at || b.atWhole) || b.inResults) continue;
        const std::string name = b.name;
        // A fan power of 11.1 or more is read back as cfm per horsepower.
        const bool convertedAbove = name == "wCFMhvac" || name == "wCFMvent";
        for (int k : entriesOf(b)) {
            SCOPED_TRACE(boundEntryName(b, k));
            const float kept = get(b, k);
            const auto storing = [&](float v) -> std::string {
                set(b, k, v);
                try {
                    refuseStoringSchemeInputOutOfBounds(*g, file("scheme3b.dat"));
                } catch (const StoreRefused& e) {
                    return e.problem();
                }
                return "";
            };
            for (float end : {b.lower, upperOf(b, k)}) EXPECT_EQ(storing(end), "") << end;
            for (float beyond : {b.atWhole ? b.lower - 1 : std::nextafter(b.lower, -inf),
                                 b.atWhole ? upperOf(b, k) + 1 : std::nextafter(upperOf(b, k), inf)}) {
                if ((b.zeroTaken && beyond == 0.0f) || (convertedAbove && beyond > b.upper)) continue;
                const std::string said = storing(beyond);
                const std::size_t at = said.find(") as ");
                ASSERT_NE(at, std::string::npos) << beyond << ": " << said;
                const float shown = std::strtof(said.c_str() + at + 5, nullptr);
                EXPECT_FALSE(withinBound(b, k, shown)) << beyond << ": " << said;
                ++checked;
            }
            set(b, k, kept);
        }
    }
    EXPECT_GT(checked, 100);
}

// A row whose codes each select a row of a table takes, in its edition,
// exactly the table's codes: every one of them, and nothing between or
// beyond them (a row of whole numbers, every whole number and nothing
// between); the other edition, if the set holds in one only, takes the
// row's range.
bool setOfRowIn(int row, bool small) {
    for (const CodeSet& c : codeSets())
        if (c.row == row && (c.edition == Edition::Both || (c.edition == Edition::SmallBuilding) == small)) return true;
    return false;
}

TEST_F(InputBounds, ACodedRowTakesItsTablesCodesOnlyInItsEdition) {
    ASSERT_FALSE(codeSets().empty());
    const float inf = std::numeric_limits<float>::infinity();
    for (const CodeSet& c : codeSets()) {
        SCOPED_TRACE("design row " + std::to_string(c.row));
        float& v = g->Strategy(c.row, kScheme);
        auto refusal = [&](bool smallBuilding) -> std::string {
            g->nflag(flag::SmallBuildingEdition) = smallBuilding;
            try {
                refuseCodesOutsideTheirTables(*g, kScheme);
            } catch (const ProjectDamaged& e) {
                return e.problem().empty() ? "refused without a reason" : e.problem();
            }
            return "";
        };
        std::vector<bool> holdsIn, other;
        for (bool small : {false, true}) {
            const bool holds = c.edition == Edition::Both || (c.edition == Edition::SmallBuilding) == small;
            (holds ? holdsIn : other).push_back(small);
        }
        std::vector<float> outside{std::numeric_limits<float>::quiet_NaN(), inf, -inf};
        for (float code : c.codes) {
            v = code;
            for (bool small : holdsIn) EXPECT_EQ(refusal(small), "") << code;
            for (float x : {std::nextafter(code, -inf), std::nextafter(code, inf), code + 0.5f, code + 1, code - 1})
                if (!takesCode(c, x)) outside.push_back(x);
        }
        for (float x : outside) {
            v = x;
            for (bool small : holdsIn) {
                const std::string said = refusal(small);
                EXPECT_NE(said.find("design row " + std::to_string(c.row) + " (" + c.what + ") of scheme " +
                                    std::to_string(kScheme) + " is "),
                          std::string::npos)
                    << x << ": " << said;
                EXPECT_NE(said.find(std::string(", outside ") + c.meaning), std::string::npos) << said;
            }
            // Unless the row has a set of its own there (the rate codes do).
            for (bool small : other) {
                if (!setOfRowIn(c.row, small)) {
                    EXPECT_EQ(refusal(small), "") << x;
                }
            }
        }
        v = c.codes.front();
    }
}

}  // namespace
}  // namespace znk
