// Emission sources and bar-chart labels.
#include <string_view>

#include "state/Builtin.hpp"
#include "state/BuiltinTable.hpp"

namespace znk::builtin {
namespace {

// One line of the emissions data file: a source name and its six values in pData's order.
struct Source {
    std::string_view name;
    std::array<float, 6> data;  // fuel, year, CO2, three further pollutants
    constexpr Source(std::string_view n, float fuel, float year, float co2, float p4, float p5, float p6)
        : name(n), data{fuel, year, co2, p4, p5, p6} {}
};
constexpr Source kSources[] = {
#include "state/data/Emissions.inc"
};
// The count must equal the 32 sources of pData and pDataName; any other count stops the build.
static_assert(std::size(kSources) == 32);

using SourceData = Real<D<6>, D<32>>;
// Flattens source by source: source 0 fills s[0] to s[5], source 1 fills s[6] to s[11], and so on
// to 192 values.
constexpr auto kPData = [] {
    Stored<SourceData> s{};
    std::size_t k = 0;
    for (const Source& src : kSources)
        for (float v : src.data) s[k++] = v;
    return s;
}();
constexpr auto kPDataName = [] {
    std::array<FixedText<45>, 32> s{};
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = fits<45>(kSources[k].name);
    return s;
}();

struct Label {
    std::string_view text;
    std::int16_t code;
    constexpr Label(std::string_view t, std::int16_t c) : text(t), code(c) {}
};
constexpr Label kLabels[] = {
#include "state/data/BarLabels.inc"
};
// 48 labels, one for each BarLabel and BarCode entry.
static_assert(std::size(kLabels) == 48);

constexpr auto kBarLabel = [] {
    std::array<FixedText<32>, 48> s{};
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = fits<32>(kLabels[k].text);
    return s;
}();
// Codes keep the order of the labels, so entry k of BarCode belongs to entry k of BarLabel.
constexpr auto kBarCode = [] {
    std::array<std::int16_t, 48> s{};
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = kLabels[k].code;
    return s;
}();

}  // namespace

// Each call builds a fresh table from the compile-time arrays above.
Texts<45, D<32>> pDataName() { return load<Texts<45, D<32>>>(kPDataName); }
SourceData pData() { return load<SourceData>(kPData); }
Texts<32, D<48>> BarLabel() { return load<Texts<32, D<48>>>(kBarLabel); }
Short<D<48>> BarCode() { return load<Short<D<48>>>(kBarCode); }

}  // namespace znk::builtin
