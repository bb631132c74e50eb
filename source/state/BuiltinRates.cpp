// Built-in tariff records of the cost routine.
#include <string_view>

#include "state/Builtin.hpp"
#include "state/BuiltinTable.hpp"

namespace znk::builtin {
namespace {

// A count other than 172 values stops compilation, because inOrder throws inside a constexpr
// initialiser.
constexpr auto kRateTab = inOrder<Real<D<172>>>({
#include "state/data/RateTab.inc"
});

// Six lines of 24 values each; each line is one column in storage order.
constexpr auto kTOUtariff = byColumns<Real<D<24>, D<6>>>({
#include "state/data/TOUtariff.inc"
});

constexpr auto kFuelTab = inOrder<Real<D<40>>>({
#include "state/data/FuelTab.inc"
});

// Nine names; one longer than 48 characters fails compilation rather than being cut.
constexpr auto kTOUnames = textList<48, 9>({
#include "state/data/TOUnames.inc"
});

}  // namespace

Real<D<172>> RateTab() { return load<Real<D<172>>>(kRateTab); }
Real<D<24>, D<6>> TOUtariff() { return load<Real<D<24>, D<6>>>(kTOUtariff); }
Real<D<40>> FuelTab() { return load<Real<D<40>>>(kFuelTab); }
Texts<48, D<9>> TOUnames() { return load<Texts<48, D<9>>>(kTOUnames); }

}  // namespace znk::builtin
