// Code tables, building types and ground temperatures.
#include <string_view>

#include "state/Builtin.hpp"
#include "state/BuiltinTable.hpp"

namespace znk::builtin {
namespace {

using GroundTable = Real<D<13>, D<18>>;
constexpr auto kGroundTemp = byColumns<GroundTable>({
#include "state/data/GroundTemp.inc"
});

using CecResTable = Real<D<32>, D<16>>;
constexpr auto kCECresA = byRows<CecResTable>({
#include "state/data/CECresA.inc"
});

using CecNrTable = Real<D<62>, D<16>>;
constexpr auto kCECnr = byRows<CecNrTable>({
#include "state/data/CECnr.inc"
});

using DvalueTable = Real<D<15>, D<20>>;
constexpr auto kDvalue = byColumns<DvalueTable>({
#include "state/data/Dvalue.inc"
});

using DvalueNrTable = Real<D<14>, D<20>>;
constexpr auto kDVALUEnr = byColumns<DvalueNrTable>({
#include "state/data/DVALUEnr.inc"
});

using GlazingTable = Real<D<6>, D<3>, D<9>>;
constexpr auto kNrGlazing = byColumns<GlazingTable>({
#include "state/data/nrGlazing.inc"
});

struct TypeName {
    std::string_view name, code;
    constexpr TypeName(std::string_view n, std::string_view c) : name(n), code(c) {}
};
constexpr TypeName kTypeNames[] = {
#include "state/data/BldgTypeNames.inc"
};
// A type record is its 24-character name followed by its 4-character code.
constexpr auto kBldgTypeNames = [] {
    static_assert(std::size(kTypeNames) == 20);
    std::array<FixedText<28>, 20> s{};
    for (std::size_t t = 0; t < s.size(); ++t) {
        const TypeName& r = kTypeNames[t];
        if (r.name.size() > 24 || r.code.size() > 4) throw std::length_error("type name or code too long");
        std::array<char, 28> record{};
        record.fill(' ');
        std::copy(r.name.begin(), r.name.end(), record.begin());
        std::copy(r.code.begin(), r.code.end(), record.begin() + 24);
        s[t] = FixedText<28>(std::string_view(record.data(), record.size()));
    }
    return s;
}();

constexpr auto kItemName = textList<16, 100>({
#include "state/data/ItemName.inc"
});

}  // namespace

GroundTable groundTemp() { return load<GroundTable>(kGroundTemp); }
Texts<28, D<20>> BldgTypeNames() { return load<Texts<28, D<20>>>(kBldgTypeNames); }
DvalueTable Dvalue() { return load<DvalueTable>(kDvalue); }
DvalueNrTable DVALUEnr() { return load<DvalueNrTable>(kDVALUEnr); }
CecResTable CECresA() { return load<CecResTable>(kCECresA); }
CecNrTable CECnr() { return load<CecNrTable>(kCECnr); }
GlazingTable nrGlazing() { return load<GlazingTable>(kNrGlazing); }
Texts<16, D<100>> ItemName() { return load<Texts<16, D<100>>>(kItemName); }

// The kernel reads only row 13 of this table (1 in every zone, for the trace of
// the expert generator); the other rows repeat the residential code values so
// that the table never disagrees with the code it stands beside.
CecResTable CecResD() {
    CecResTable t = CECresA();
    for (int z = 1; z <= 16; ++z) t(13, z) = 1;
    return t;
}

}  // namespace znk::builtin
