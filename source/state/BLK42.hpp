#pragma once
#include "state/Builtin.hpp"
#include "state/Types.hpp"

namespace znk {

// Bar-chart labels, one per summary quantity, with the chart's code for each.
struct BLK42 {
    Texts<32, D<48>> BarLabel = builtin::BarLabel();
    Short<D<48>> BarCode = builtin::BarCode();
    Texts<32, D<2>> BarLabelX{"Heating Gas/Oil Fuel      Therms", "Heating Electricity Used    KWhr"};
};

}  // namespace znk
