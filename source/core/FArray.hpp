#pragma once
// Fixed-size arrays indexed like the kernel's tables: 1-based (or any lower
// bound), column-major so the first index runs fastest, which is also the
// order in which the project files store them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace znk {

template <int Lo, int Hi>
struct Dim {
    static_assert(Hi >= Lo);
    static constexpr int lo = Lo, hi = Hi, n = Hi - Lo + 1;
};
template <int N>
using D = Dim<1, N>;

[[noreturn]] void arrayIndexFault(int index, int lo, int hi);

template <class T, class... Ds>
class FArray {
public:
    static constexpr std::size_t rank = sizeof...(Ds);
    static constexpr std::size_t size = (std::size_t(Ds::n) * ...);
    using value_type = T;

    constexpr FArray() : a_{} {}
    // Values in storage order (first index fastest); the rest stays zero.
    constexpr FArray(std::initializer_list<T> init) : a_{} {
        std::size_t k = 0;
        for (const T& v : init) {
            if (k < size) a_[k++] = v;
        }
    }

    template <class... I>
    T& operator()(I... i) {
        static_assert(sizeof...(I) == rank, "wrong number of indices");
        return a_[offset(int(i)...)];
    }
    template <class... I>
    const T& operator()(I... i) const {
        static_assert(sizeof...(I) == rank, "wrong number of indices");
        return a_[offset(int(i)...)];
    }

    // Element k (1-based) in storage order, as a whole-array loop sees it.
    T& flat(int k) {
        check(k, 1, int(size));
        return a_[std::size_t(k - 1)];
    }
    const T& flat(int k) const {
        check(k, 1, int(size));
        return a_[std::size_t(k - 1)];
    }

    void fill(const T& v) { a_.fill(v); }
    T* data() { return a_.data(); }
    const T* data() const { return a_.data(); }
    auto begin() { return a_.begin(); }
    auto end() { return a_.end(); }
    auto begin() const { return a_.begin(); }
    auto end() const { return a_.end(); }
    bool operator==(const FArray&) const = default;

    // Lower and upper bound of dimension Dm (0-based dimension number).
    template <std::size_t Dm>
    static constexpr int lbound() {
        return pick<Dm, Ds...>::lo;
    }
    template <std::size_t Dm>
    static constexpr int ubound() {
        return pick<Dm, Ds...>::hi;
    }

private:
    template <std::size_t K, class First, class... Rest>
    struct pick : pick<K - 1, Rest...> {};
    template <class First, class... Rest>
    struct pick<0, First, Rest...> : First {};

    static constexpr void check([[maybe_unused]] int i, [[maybe_unused]] int lo, [[maybe_unused]] int hi) {
#if defined(ZNK_BOUNDS_CHECK) && ZNK_BOUNDS_CHECK
        if (i < lo || i > hi) arrayIndexFault(i, lo, hi);
#endif
    }
    template <class Dm, class... Rest, class... I>
    static std::size_t offsetOf(int i, I... rest) {
        check(i, Dm::lo, Dm::hi);
        std::size_t here = std::size_t(i - Dm::lo);
        if constexpr (sizeof...(Rest) == 0) {
            return here;
        } else {
            return here + std::size_t(Dm::n) * offsetOf<Rest...>(rest...);
        }
    }
    template <class... I>
    static std::size_t offset(I... i) {
        return offsetOf<Ds...>(i...);
    }

    std::array<T, size> a_;
};

}  // namespace znk
