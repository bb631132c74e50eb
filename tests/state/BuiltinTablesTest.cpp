// The built-in tables against figures worked out once from the printed tables:
// sums along each index (a changed digit or a swapped pair moves at least one),
// a hash of each text table, and the cells that other routines quote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/BLK28.hpp"
#include "state/BLK32.hpp"
#include "state/Builtin.hpp"

namespace znk {
namespace {

// Tolerance for a sum is 1e-9 of the expected magnitude and never below 1e-9. So 9700 allows
// 9.7e-6, and 0.5 or 0 allows 1e-9. The expected figures carry about twelve significant digits of
// float cells summed in double.
double near(double want) { return 1e-9 * (std::fabs(want) > 1 ? std::fabs(want) : 1.0); }

// Sums of a table of n1 x n2 values held first index fastest.
struct GridSums {
    // Name used to find the table in the test's map of grids, so entries here may come in any
    // order.
    std::string_view table;
    // Its length must equal the table's first extent n1; this is asserted before any sum is
    // compared.
    std::vector<double> alongSecond;  // for each first index, the sum over the second
    std::vector<double> alongFirst;   // for each second index, the sum over the first
};

// Two sets of sums per table. A changed cell moves one entry in each set. Two cells swapped within
// one first index leave alongSecond alone but move two entries of alongFirst.
const std::vector<GridSums> kGridSums = {
    {"GroundTemp",
     {1000.5, 965.799991608, 963.400005341, 979.599998474, 1048.8999939, 1114.6000061, 1172.59999466, 1210.00000381,
      1210.99998856, 1180.79999924, 1124.00001144, 1059.30000305, 1084.89999771},
     {700.700004578, 746.599998474, 749.900001526, 768.5, 753.100006104, 800.199996948, 814.099994659, 818.600009918,
      829.299999237, 828.899990082, 793.300006866, 775.299995422, 831.999992371, 799.200004578, 956.200000763, 657,
      622.099994659, 870.399997711}},
    {"CECresA",
     {536,
      1.03999996185,
      1.9450000003,
      2.8530000411,
      0.579999983311,
      304,
      5.11999988556,
      320,
      2.97999994457,
      14,
      3.25,
      65,
      16,
      104,
      0,
      9,
      0,
      0,
      12.4799995422,
      123.199996948,
      0,
      208,
      0,
      0,
      2.66000001132,
      12,
      2.20000003278,
      12.4000000954,
      1.10900000483,
      1.11600000411,
      0,
      9.27999973297},
     {107.801999785, 107.051999785, 100.978999779, 106.228999779, 100.878999755, 106.128999755, 106.128999755,
      109.128999755, 109.128999755, 109.228999756, 119.051999763, 117.097999759, 117.581999756, 118.951999761,
      119.527999751, 115.314999741}},
    {"CECnr",
     {0.736000012606,
      1.20899999514,
      0,
      0,
      0,
      0.953000027686,
      5.76000022888,
      6.40000009537,
      2.85399994999,
      0,
      4,
      13,
      0,
      33.5999984741,
      100.800003052,
      0,
      0,
      0,
      12.4799995422,
      123.199996948,
      123.199996948,
      208,
      195,
      0,
      10.0799999237,
      12,
      3.20000004768,
      12,
      0,
      0,
      0,
      12.8000001907,
      4.26299999654,
      6.71999979019,
      1.03999996185,
      1.1799999997,
      1.11999998242,
      7.43899984658,
      7,
      21.3000006676,
      11.1999998093,
      7.36000013351,
      3.51999998093,
      5.11999988556,
      6.55999994278,
      4.15999984741,
      7.36000013351,
      7.19999980927,
      3.68000006676,
      2.72000002861,
      9.27999973297,
      4,
      7.84000015259,
      7.36000013351,
      4,
      7.84000015259,
      14.0799999237,
      16,
      10.2399997711,
      0.800000011921,
      0,
      1.27600002289},
     {66.0379996672, 66.5969996974, 67.0369996876, 66.8629996888, 67.128999684, 67.2909997068, 67.2829997055,
      67.1869997084, 67.1159997098, 67.8059996925, 67.1309997216, 67.2319997139, 67.1899997182, 67.1309997216,
      67.10999972, 66.7889996767}},
    {"Dvalue",
     {10.5000000075, 9700, 178, 359, 17.3000003695, 194, 373, 18.8500000089, 121, 405, 245.5, 7, 1049, 1144, 5},
     {209.899999954, 1101.20000005, 302.700000048, 399.700000048, 354.300000049, 158.200000048, 332.800000049,
      299.300000049, 109.100000001, 362.700000048, 5595.89999999, 241.599999979, 281.899999976, 514.100000024,
      512.700000048, 779.837500006, 711.837500006, 738.837500006, 711.837500006, 108.700000003}},
    {"DVALUEnr",
     {269, 2310, 2440, 9.20000000298, 6.28800006211, 9.45000016689, 2.55000008643, 19.3500009179, 1.12000000477, 1045,
      8000, 13, 20, 4},
     {1554.16000006,
      2065.72999999,
      3767.72000004,
      1589.08000006,
      0,
      0,
      1042.58000001,
      0,
      0,
      1380.98800096,
      1107.63000004,
      1006.26000005,
      0,
      634.810000032,
      0,
      0,
      0,
      0,
      0,
      0}},
    {"TOUtariff",
     {12085,
      5.73053994775,
      51,
      37,
      61,
      92,
      112,
      42,
      53,
      20,
      103,
      6,
      1.18835002184,
      0.893919989467,
      0.757149986923,
      0.889449991286,
      0.310819998384,
      0.698930002749,
      24.8000001907,
      6.90000009537,
      0,
      0,
      0,
      0},
     {2132.65832026, 2132.65832026, 2152.75135, 2115.37426999, 2143.13649973, 2027.59039998}},
    {"pData",
     {137, 28042, 11605.1800842, 15.5905000926, 7.60199996829, 6.04000000521e-05},
     {2677.33592872,
      2851.65399756,
      2500.092,
      2526.50599267,
      2708.87002573,
      2549.41779957,
      729.268999106,
      679.008000076,
      2905.38801467,
      3771,
      3345.4988759,
      9,
      118.040999999,
      119.080001831,
      2110.067,
      2414,
      9,
      9,
      157.778007027,
      176.910003662,
      2169.28699999,
      2570,
      9,
      9,
      141.169998169,
      2514,
      9,
      9,
      4,
      1,
      3,
      2}},
    {"nrGlazing", {24.1700000763, 0, 9.5680000782, 12.2000000179, 0, 0}, {1.78100004792, 1.39999997616, 1.52000001073,
                                                                          1.88200002909, 1.36999997497, 1.42000001669,
                                                                          1.83300003409, 1.40999996662, 1.56000003219,
                                                                          1.87400001287, 1.37999998033, 1.27000002563,
                                                                          2.00499999523, 1.39999997616, 1.59000003338,
                                                                          1.88600003719, 1.39999997616, 1.59000003338,
                                                                          2.30700001121, 2.14999997616, 1.74000000954,
                                                                          3.31000000238, 1.5,           0,
                                                                          4.86000001431, 1.5,           0}},
};

// Sums of a list counted from position 1. The weighted sum catches a swap that the plain sum
// misses: exchanging a at position k with b at position m changes it by (m - k)(a - b).
struct ListSums {
    std::string_view table;
    double sum;
    double weighted;  // sum of value x position
};

// Each entry is looked up by name in the test's map. BarCode's figures are whole numbers, so its
// sums come out exact in double.
const std::vector<ListSums> kListSums = {
    {"RateTab", 12968.3237411, 1037505.73611},
    {"FuelTab", 118184.849752, 1249363.4734},
    {"desminz", 498.860002518, 4012.70000648},
    {"desmaxz", 1478.34999084, 13097.1299057},
    {"BarCode", 523, 13717},
    {"PeopleSched", 1.00100000761, 13.7570001408},
    {"EquipMonth", 12.0100001097, 78.7700006962},
    {"HWProfile", 1.00200000126, 12.8609999828},
};

// Expected 32-bit FNV-1a of a text table, as computed by fnv1a below.
struct TextHash {
    std::string_view table;
    std::uint32_t fnv1a;  // over every entry, blank-padded to its field
};

const std::vector<TextHash> kTextHashes = {
    {"BldgTypeNames", 0xbb151bdbu}, {"ItemName", 0x5ec75147u}, {"TOUnames", 0xd7dbee3u},
    {"pDataName", 0x85a67462u},     {"BarLabel", 0xee31d46bu},
};

// Copies any range of numbers into floats, so tables and block fields of different element types
// go through the same summing loop.
template <class A>
std::vector<float> values(const A& a) {
    return std::vector<float>(a.begin(), a.end());
}

template <class A>
std::uint32_t fnv1a(const A& texts) {
    // FNV-1a with the 32-bit offset basis and prime. The bytes of consecutive entries are fed back
    // to back with no separator, so the hash depends on each entry's text exactly as view()
    // returns it.
    std::uint32_t h = 2166136261u;
    for (const auto& t : texts)
        for (unsigned char c : t.view()) h = (h ^ c) * 16777619u;
    return h;
}

// A table flattened first index fastest, with its first extent n1. The second extent is derived as
// v.size() / n1.
struct Grid {
    std::vector<float> v;
    std::size_t n1;
};

TEST(BuiltinTables, SumsAlongEachIndexMatchThePrintedTables) {
    // First extents by table. For GroundTemp, n2 = size / 13 must come to 18 to match the 18
    // alongFirst entries.
    const std::map<std::string_view, Grid> grids = {
        {"GroundTemp", {values(builtin::groundTemp()), 13}},
        {"CECresA", {values(builtin::CECresA()), 32}},
        {"CECnr", {values(builtin::CECnr()), 62}},
        {"Dvalue", {values(builtin::Dvalue()), 15}},
        {"DVALUEnr", {values(builtin::DVALUEnr()), 14}},
        {"TOUtariff", {values(builtin::TOUtariff()), 24}},
        {"pData", {values(builtin::pData()), 6}},
        {"nrGlazing", {values(builtin::nrGlazing()), 6}},
    };
    // Equal counts plus lookup by name mean every table in the map has expected sums. A name
    // present only in kGridSums makes at() throw, which fails the test.
    ASSERT_EQ(grids.size(), kGridSums.size());
    for (const GridSums& want : kGridSums) {
        SCOPED_TRACE(std::string(want.table));
        const Grid& g = grids.at(want.table);
        const std::size_t n1 = g.n1, n2 = g.v.size() / n1;
        // Both lengths are asserted before summing, so a wrong extent stops this table rather than
        // reading past the vector or comparing mismatched sums.
        ASSERT_EQ(want.alongSecond.size(), n1);
        ASSERT_EQ(want.alongFirst.size(), n2);
        for (std::size_t i = 0; i < n1; ++i) {
            double s = 0;
            // Cell (i, j) sits at i + n1 * j. For GroundTemp, 1-based cell (13, 17) is v[12 + 13 *
            // 16] = v[220].
            for (std::size_t j = 0; j < n2; ++j) s += g.v[i + n1 * j];
            // Indexes in the message are 1-based, as the table accessors count them.
            EXPECT_NEAR(s, want.alongSecond[i], near(want.alongSecond[i])) << "first index " << i + 1;
        }
        for (std::size_t j = 0; j < n2; ++j) {
            double s = 0;
            for (std::size_t i = 0; i < n1; ++i) s += g.v[i + n1 * j];
            EXPECT_NEAR(s, want.alongFirst[j], near(want.alongFirst[j])) << "second index " << j + 1;
        }
    }
}

TEST(BuiltinTables, ListsMatchThePrintedValues) {
    // BarCode is converted through the vector constructor directly. BLK28 and BLK32 are
    // default-constructed, so their fields are checked as a fresh block holds them.
    const auto codes = builtin::BarCode();
    const BLK28 zones;
    const BLK32 day;
    const std::map<std::string_view, std::vector<float>> lists = {
        {"RateTab", values(builtin::RateTab())},
        {"FuelTab", values(builtin::FuelTab())},
        {"BarCode", std::vector<float>(codes.begin(), codes.end())},
        {"desminz", values(zones.desminz)},
        {"desmaxz", values(zones.desmaxz)},
        {"PeopleSched", values(day.PeopleSched)},
        {"EquipMonth", values(day.EquipMonth)},
        {"HWProfile", values(day.HWProfile)},
    };
    ASSERT_EQ(lists.size(), kListSums.size());
    for (const ListSums& want : kListSums) {
        // find rather than at, so a name missing from the map fails this assertion with the name
        // instead of throwing.
        auto it = lists.find(want.table);
        ASSERT_TRUE(it != lists.end()) << want.table;
        SCOPED_TRACE(std::string(want.table));
        double s = 0, w = 0;
        for (std::size_t k = 0; k < it->second.size(); ++k) {
            s += it->second[k];
            // Positions are weighted from 1, so the first value counts too; moving a value from
            // position 1 to 2 adds it to w once more.
            w += double(k + 1) * it->second[k];
        }
        EXPECT_NEAR(s, want.sum, near(want.sum));
        EXPECT_NEAR(w, want.weighted, near(want.weighted));
    }
}

TEST(BuiltinTables, TextTablesMatchThePrintedTexts) {
    const std::map<std::string_view, std::uint32_t> hashes = {
        {"BldgTypeNames", fnv1a(builtin::BldgTypeNames())}, {"ItemName", fnv1a(builtin::ItemName())},
        {"TOUnames", fnv1a(builtin::TOUnames())},           {"pDataName", fnv1a(builtin::pDataName())},
        {"BarLabel", fnv1a(builtin::BarLabel())},
    };
    ASSERT_EQ(hashes.size(), kTextHashes.size());
    // at() throws on a name absent from the map; with the counts asserted equal, that means the
    // two lists name different tables.
    for (const TextHash& want : kTextHashes) EXPECT_EQ(hashes.at(want.table), want.fnv1a) << want.table;
}

// Accessors take 1-based indexes, first index first, in the same layout the sum test walks.
TEST(BuiltinTables, QuotedCells) {
    const auto res = builtin::CECresA();
    const auto nr = builtin::CECnr();
    const auto dnr = builtin::DVALUEnr();
    const auto ground = builtin::groundTemp();
    const auto tou = builtin::TOUtariff();
    const auto types = builtin::BldgTypeNames();

    // The stored name is exactly 28 characters: substr(24) returning only "HOUS" means offset 24
    // starts its last four.
    EXPECT_EQ(types(19), "SINGLE FAMILY RESIDENCE HOUS");
    EXPECT_EQ(types(19).view().substr(24), "HOUS");
    EXPECT_EQ(types(11).view().substr(0, 12), "WAREH0USE  .");  // the digit zero, as the front end has it

    // Only zone 16 insulates the slab edge.
    for (int z = 1; z <= 16; ++z) EXPECT_EQ(res(5, z), z == 16 ? 0.58f : 0.0f) << "zone " << z;
    // No window SHGC limit in zones 1, 3 and 5.
    for (int z = 1; z <= 16; ++z) EXPECT_EQ(res(11, z) == 0, z == 1 || z == 3 || z == 5) << "zone " << z;

    // The constants file for the front end starts zone 1 with 0.049, 0.102, 0.000,
    // and every value fits its 7-column field.
    EXPECT_EQ(nr(1, 1), 0.049f);
    EXPECT_EQ(nr(2, 1), 0.102f);
    EXPECT_EQ(nr(3, 1), 0.0f);
    // The range is checked over every stored cell, not only zone 1.
    for (float v : nr) EXPECT_TRUE(v >= 0 && v <= 13) << v;

    // A type-10 restaurant: 200 sq ft per person and its equipment density.
    EXPECT_EQ(1000 / dnr(1, 10), 200.0f);
    // dnr(1, 10) must be 5 for 1000 / 5 to give exactly 200. The combined figure is compared
    // within 1e-5 because three float cells and a float division are summed.
    EXPECT_NEAR(dnr(4, 10) + dnr(9, 10) + dnr(8, 10) / 3.412f, 1.5 + 1.12 + 17.54 / 3.412, 1e-5);

    // The year value is used as stored: 46.8 against a twelve-month mean of 47.9.
    EXPECT_EQ(ground(13, 17), 46.8f);
    float months = 0;
    for (int m = 1; m <= 12; ++m) months += ground(m, 17);
    // Compared within 0.05 because 47.9 is given to one decimal. Together with the exact check
    // above, this pins that the stored year value is not the monthly mean.
    EXPECT_NEAR(months / 12, 47.9, 0.05);

    // The flat-rate record bills every hour at 0.0984 $/kWh, one season all year.
    EXPECT_EQ(tou(3, 6), 1.0f);
    EXPECT_EQ(tou(4, 6), 12.0f);
    // Exact float comparison: words 13 to 18 of record 6 must each hold the same float as the
    // literal 0.0984f.
    for (int w = 13; w <= 18; ++w) EXPECT_EQ(tou(w, 6), 0.0984f) << "word " << w;
}

// Tables that repeat one another must agree.
TEST(BuiltinTables, CurrentCodeGlazingAgreesWithTheCodeTable) {
    const auto nr = builtin::CECnr();
    const auto glazing = builtin::nrGlazing();
    for (int z = 1; z <= 16; ++z) {
        SCOPED_TRACE("zone " + std::to_string(z));
        for (int p = 1; p <= 3; ++p) {
            // For type 1, p = 1, 2 and 3 read the scattered CECnr rows 7, 11 and 34.
            EXPECT_EQ(nr(p == 1 ? 7 : p == 2 ? 11 : 34, z), glazing(4, p, 1));
            // Types 2 to 7 take CECnr rows from 42 in groups of three, p fastest. For example, t =
            // 2, p = 1 is row 42, and t = 7, p = 3 is 42 + 15 + 2 = 59.
            for (int t = 2; t <= 7; ++t) EXPECT_EQ(nr(42 + 3 * (t - 2) + (p - 1), z), glazing(4, p, t)) << t;
        }
        // Type 8 is compared for p = 1 only, against row 41, just before the groups above.
        EXPECT_EQ(nr(41, z), glazing(4, 1, 8));
    }
    // Era 3 differs by type in the third decimal.
    for (int t = 1; t <= 7; ++t) EXPECT_FLOAT_EQ(glazing(3, 1, t), 0.32f + 0.001f * float(t));
}

}  // namespace
}  // namespace znk
