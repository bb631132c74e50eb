#pragma once
#include "state/Builtin.hpp"
#include "state/Types.hpp"

namespace znk {

// Building types and the code tables, by building type and by climate zone.
struct BLK21 {
    // 24-character name followed by a 4-character code.
    Texts<28, D<20>> BldgTypeNames = builtin::BldgTypeNames();

    std::int32_t ntype = 0;
    float PEAK = 0;
    Real<D<15>, D<20>> Dvalue = builtin::Dvalue();
    Real<D<14>, D<20>> DVALUEnr = builtin::DVALUEnr();

    Real<D<32>, D<16>> CecResD = builtin::CecResD();
    Real<D<32>, D<16>> CECresA = builtin::CECresA();

    Real<D<62>, D<16>> CECnr = builtin::CECnr();
};

}  // namespace znk
