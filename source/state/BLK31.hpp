#pragma once
#include "state/BuiltinTable.hpp"
#include "state/Types.hpp"

namespace znk {

// Sol-air temperatures of the current day; -99.99 marks a value not yet computed.
struct BLK31 {
    Real<D<24>, D<5>> SATEMS = builtin::filled<Real<D<24>, D<5>>>(-99.99f);
    Real<D<8>> SolAirAvg{-99.99f, -99.99f, -99.99f, -99.99f, -99.99f};
};

}  // namespace znk
