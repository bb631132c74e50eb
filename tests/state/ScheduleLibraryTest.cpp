// The schedule library against the rules it is built to: which kinds each
// building type fills, their numbers and units, system hours, set points,
// infiltration and refrigeration; and the rows quoted hour by hour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/Builtin.hpp"

namespace znk {
namespace {

using Library = Int<Dim<-1, 25>, D<16>, D<24>>;

// Expected contents of one building type. A kind in neither set must have schedule number 0 and
// every hour zero.
struct LibraryType {
    int type;
    std::set<int> filled;        // kinds with hourly values
    std::set<int> numberedOnly;  // kinds with a schedule number and zero in every hour
    // Inclusive 1-based hour ranges when the system runs; type 10's {1, 3} and {7, 24} leave hours
    // 4 to 6 off.
    std::vector<std::pair<int, int>> systemOn;
    int heatOff, heatOn, coolOff, coolOn;  // heatOff < 0: heating set by the hour, see the quoted rows
    // Value of kind 13 in every hour of the day.
    int hotWater;
};

// Types 6, 9 and 16 and above have no entry here; UnusedTypesAndTheSpareSlotAreZero requires them
// to be all zero.
const std::vector<LibraryType> kTypes = {
    {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {}, {{8, 23}}, 60, 70, 85, 75, 135},
    {2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}, {}, {{6, 24}}, 60, 70, 85, 75, 135},
    {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}, {}, {{7, 22}}, 70, 70, 75, 75, 135},
    {4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {}, {{7, 21}}, 60, 70, 85, 75, 135},
    {5, {1, 2, 3, 4, 5, 9, 10, 11, 13, 14, 15, 16}, {6}, {{1, 24}}, 60, 60, 80, 80, 135},
    {7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {}, {{6, 24}}, 60, 70, 85, 75, 135},
    {8, {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {5, 6}, {{1, 24}}, 70, 70, 75, 75, 135},
    {10, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15}, {6}, {{1, 3}, {7, 24}}, 60, 70, 85, 75, 135},
    {11, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}, {}, {{7, 17}}, 60, 70, 85, 75, 135},
    {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}, {}, {{7, 22}}, 60, 70, 85, 75, 135},
    {13, {2, 3, 4, 9, 10, 11}, {1, 5, 6}, {{1, 24}}, 60, 60, 85, 85, 0},
    {14, {1, 2, 3, 4, 5, 8, 9, 10, 11, 13}, {}, {{1, 24}}, -1, -1, 78, 78, 130},
    {15, {1, 2, 3, 4, 5, 8, 9, 10, 11, 13}, {}, {{1, 24}}, 68, 68, 78, 78, 130},
};

// Expected slot -1 of a filled or numbered kind. Kinds 12, 14, 15 and 16 depend on the type: kind
// 14 gives 5 for type 5, 17 for type 8 and 18 otherwise, as the quoted row for type 10 also shows.
int scheduleNumber(int type, int kind) {
    switch (kind) {
    case 4: return 23;
    case 5: return 8;
    case 6: return 12;
    case 7: return 9;
    case 8: return 10;
    case 9: return 20;
    case 10: return 21;
    case 12: return type == 8 ? 16 : 13;
    case 13: return 22;
    case 14: return type == 5 ? 5 : type == 8 ? 17 : 18;
    case 15: return type == 5 ? 6 : type == 8 ? 14 : 19;
    case 16: return type == 5 ? 7 : 15;
    default: return kind;  // 1-3 and 11
    }
}

// Expected slot 0: 3 for kind 4, 2 for kinds 9, 10 and 13, and 1 for the rest. Codes 1 and 3 also
// bound the hourly values in the first test.
int unitCode(int kind) { return kind == 4 ? 3 : (kind == 9 || kind == 10 || kind == 13) ? 2 : 1; }

// True when h falls in any inclusive range of systemOn.
bool isOn(const LibraryType& t, int h) {
    for (auto [first, last] : t.systemOn)
        if (h >= first && h <= last) return true;
    return false;
}

class ScheduleLibrary : public ::testing::Test {
protected:
    // First index slots: -1 is the schedule number, 0 the unit code, 1 to 24 the hours, and 25 a
    // spare that must stay zero.
    const Library lib = builtin::Schedules();
};

TEST_F(ScheduleLibrary, EachTypeFillsItsKindsWithTheirNumbersAndUnits) {
    const Library& s = lib;
    for (const LibraryType& t : kTypes) {
        for (int k = 1; k <= 16; ++k) {
            SCOPED_TRACE("type " + std::to_string(t.type) + " kind " + std::to_string(k));
            bool anyHour = false;
            // A kind counts as filled only when some hour is nonzero, so a numbered-only kind must
            // keep all 24 hours zero.
            for (int h = 1; h <= 24; ++h) anyHour = anyHour || s(h, k, t.type) != 0;
            const bool numbered = t.filled.count(k) || t.numberedOnly.count(k);
            EXPECT_EQ(anyHour, t.filled.count(k) == 1);
            EXPECT_EQ(s(-1, k, t.type), numbered ? scheduleNumber(t.type, k) : 0);
            if (numbered) {
                // The unit code is checked only for numbered kinds; slot 0 of an unnumbered kind
                // is left to the zero checks elsewhere.
                EXPECT_EQ(s(0, k, t.type), unitCode(k));
            }
            for (int h = 1; h <= 24; ++h) {
                const int v = s(h, k, t.type);
                if (unitCode(k) == 1) {
                    EXPECT_TRUE(v >= 0 && v <= 100) << "hour " << h << ": " << v;
                }
                if (unitCode(k) == 3) {
                    EXPECT_TRUE(v == 0 || v == 1) << "hour " << h << ": " << v;
                }
            }
        }
    }
}

TEST_F(ScheduleLibrary, SystemHoursDriveSetPointsInfiltrationAndOutdoorAir) {
    const Library& s = lib;
    for (const LibraryType& t : kTypes) {
        for (int h = 1; h <= 24; ++h) {
            SCOPED_TRACE("type " + std::to_string(t.type) + " hour " + std::to_string(h));
            const bool on = isOn(t, h);
            // Kind 4 is exactly 1 in on hours and 0 otherwise, which also satisfies the 0-or-1
            // rule for unit code 3.
            EXPECT_EQ(s(h, 4, t.type), on ? 1 : 0);
            EXPECT_EQ(s(h, 11, t.type), on ? 25 : 100);
            if (t.heatOff >= 0) {
                EXPECT_EQ(s(h, 9, t.type), on ? t.heatOn : t.heatOff);
            }
            EXPECT_EQ(s(h, 10, t.type), on ? t.coolOn : t.coolOff);
            EXPECT_EQ(s(h, 13, t.type), t.hotWater);
            if (t.filled.count(7)) {
                EXPECT_EQ(s(h, 7, t.type), 90);
            }
            // Type 8's kind 12 carries schedule number 16 rather than 13, and its hours are left
            // out of this rule.
            if (t.filled.count(12) && t.type != 8) {
                EXPECT_EQ(s(h, 12, t.type), on ? 100 : 0);
            }
        }
    }
}

TEST_F(ScheduleLibrary, UnusedTypesAndTheSpareSlotAreZero) {
    const Library& s = lib;
    for (int type = 1; type <= 24; ++type) {
        // Must agree with the types missing from kTypes.
        const bool unused = type == 6 || type == 9 || type >= 16;
        for (int k = 1; k <= 16; ++k) {
            EXPECT_EQ(s(25, k, type), 0) << type << ", " << k;
            if (!unused) continue;
            // Every slot, number and unit included, is zero for an unused type.
            for (int slot = -1; slot <= 24; ++slot) EXPECT_EQ(s(slot, k, type), 0) << type << ", " << k;
        }
    }
}

// Quoted rows: schedule number, unit, sum of the hours and sum of hour x value.
struct QuotedRow {
    // sum and weighted cover hours 1 to 24 only; slots -1 and 0 are compared as number and unit.
    int type, kind, number, unit, sum, weighted;
};

TEST_F(ScheduleLibrary, QuotedRows) {
    const std::vector<QuotedRow> rows = {
        {1, 1, 1, 1, 710, 10870},     {1, 2, 2, 1, 1010, 15160},   {1, 4, 23, 3, 16, 248},
        {1, 9, 20, 2, 1600, 20480},   {1, 10, 21, 2, 1880, 23020}, {1, 11, 11, 1, 1200, 11400},
        {1, 13, 22, 2, 3240, 40500},  {2, 1, 1, 1, 920, 12355},    {5, 14, 5, 1, 1200, 15000},
        {5, 15, 6, 1, 1800, 22500},   {5, 16, 7, 1, 2400, 30000},  {10, 14, 18, 1, 1300, 16900},
        {10, 15, 19, 1, 900, 11950},  {14, 9, 20, 2, 1568, 19856}, {14, 10, 21, 2, 1872, 23400},
        {14, 13, 22, 2, 3120, 39000},
    };
    const Library& s = lib;
    for (const QuotedRow& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type) + " kind " + std::to_string(r.kind));
        EXPECT_EQ(s(-1, r.kind, r.type), r.number);
        EXPECT_EQ(s(0, r.kind, r.type), r.unit);
        int sum = 0, weighted = 0;
        for (int h = 1; h <= 24; ++h) {
            sum += s(h, r.kind, r.type);
            // Hours are weighted from 1. Type 1 kind 4 is on for hours 8 to 23, so sum is 16 and
            // weighted is (8 + 23) x 16 / 2 = 248.
            weighted += h * s(h, r.kind, r.type);
        }
        EXPECT_EQ(sum, r.sum);
        EXPECT_EQ(weighted, r.weighted);
    }
    // Kind 7 has no quoted row; its last hour and its number 9 from scheduleNumber are checked on
    // their own.
    EXPECT_EQ(s(24, 7, 1), 90);
    EXPECT_EQ(s(-1, 7, 1), 9);
}

}  // namespace
}  // namespace znk
