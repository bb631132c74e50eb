#pragma once
// Short names for the block declarations: the kernel's tables read like their
// declarations, e.g. Real<D<310>, D<9>> Strategy.
#include <cstdint>

#include "core/FArray.hpp"
#include "core/FixedText.hpp"
#include "core/Logical1.hpp"

namespace znk {

template <class... Ds>
using Real = FArray<float, Ds...>;
template <class... Ds>
using Dbl = FArray<double, Ds...>;
template <class... Ds>
using Int = FArray<std::int32_t, Ds...>;
template <class... Ds>
using Short = FArray<std::int16_t, Ds...>;
template <class... Ds>
using Flags = FArray<Logical1, Ds...>;
template <std::size_t N, class... Ds>
using Texts = FArray<FixedText<N>, Ds...>;
using Text4 = FixedText<4>;
using Text24 = FixedText<24>;

}  // namespace znk
