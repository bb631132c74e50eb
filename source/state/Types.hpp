#pragma once
// Short names for the block declarations: the kernel's tables read like their
// declarations, e.g. Real<D<310>, D<9>> Strategy.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>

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

// A large hourly table of the run state in an allocation of its own, zeroed
// by the allocator. Memory fresh from the system is zero already and is not
// cleared again, so the pages of a table a run never writes are never
// touched: the photovoltaic tables in a run without panels, the unused back
// half of a series. Indexed, filled and passed on as the table itself.
template <class A>
class ZeroedTable {
    static_assert(std::is_trivially_copyable_v<A> && std::is_trivially_destructible_v<A>,
                  "a table of plain numbers, whose zero bytes are zeros");

public:
    static constexpr std::size_t size = A::size;
    using value_type = typename A::value_type;

    ZeroedTable() : p_(static_cast<A*>(std::calloc(1, sizeof(A)))) {
        if (p_ == nullptr) throw std::bad_alloc();
    }
    ~ZeroedTable() { std::free(p_); }
    ZeroedTable(const ZeroedTable&) = delete;
    ZeroedTable& operator=(const ZeroedTable&) = delete;

    template <class... I>
    auto& operator()(I... i) {
        return (*p_)(i...);
    }
    template <class... I>
    const auto& operator()(I... i) const {
        return (*p_)(i...);
    }
    operator A&() { return *p_; }
    operator const A&() const { return *p_; }
    void fill(const value_type& v) { p_->fill(v); }
    auto* data() { return p_->data(); }
    const auto* data() const { return p_->data(); }
    auto begin() { return p_->begin(); }
    auto end() { return p_->end(); }
    auto begin() const { return p_->begin(); }
    auto end() const { return p_->end(); }

private:
    A* p_;
};

}  // namespace znk
