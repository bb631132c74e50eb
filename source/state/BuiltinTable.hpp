#pragma once
// Compile-time layout of the built-in tables. The data files under state/data
// list each table the way it is printed, one printed line per line; these
// builders lay the lines into the column-major storage order of FArray and
// refuse to compile a table with a short, long or missing line, or a text
// longer than its field. Use them only to initialise constexpr variables, so
// that every check runs in the compiler.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "state/Types.hpp"

namespace znk::builtin {

// The values of array type A in storage order.
template <class A>
using Stored = std::array<typename A::value_type, A::size>;

template <class A, std::size_t Dm>
constexpr std::size_t extent() {
    return std::size_t(A::template ubound<Dm>() - A::template lbound<Dm>() + 1);
}

template <class T>
using Lines = std::initializer_list<std::initializer_list<T>>;

// Each line is one run of the first index, i.e. storage order line by line:
// a line of GroundTemp(13,18) is one column of 13 months.
template <class A>
constexpr Stored<A> byColumns(Lines<typename A::value_type> lines) {
    constexpr std::size_t run = extent<A, 0>();
    if (lines.size() * run != A::size) throw std::length_error("table has the wrong number of lines");
    Stored<A> s{};
    std::size_t k = 0;
    for (const auto& line : lines) {
        if (line.size() != run) throw std::length_error("table line has the wrong number of values");
        for (const auto& v : line) s[k++] = v;
    }
    return s;
}

// Each line is one row of a two-dimensional array: the values along the second
// index. A line of CECresA(32,16) holds one row for the 16 climate zones.
template <class A>
constexpr Stored<A> byRows(Lines<typename A::value_type> lines) {
    static_assert(A::rank == 2);
    constexpr std::size_t rows = extent<A, 0>(), cols = extent<A, 1>();
    if (lines.size() != rows) throw std::length_error("table has the wrong number of rows");
    Stored<A> s{};
    std::size_t r = 0;
    for (const auto& line : lines) {
        if (line.size() != cols) throw std::length_error("table row has the wrong number of values");
        std::size_t c = 0;
        for (const auto& v : line) s[r + rows * c++] = v;
        ++r;
    }
    return s;
}

// A list of exactly A::size values in storage order.
template <class A>
constexpr Stored<A> inOrder(std::initializer_list<typename A::value_type> values) {
    if (values.size() != A::size) throw std::length_error("list has the wrong number of values");
    Stored<A> s{};
    std::copy(values.begin(), values.end(), s.begin());
    return s;
}

// A text that must fit its field; a longer one would be cut without notice.
template <std::size_t N>
constexpr FixedText<N> fits(std::string_view s) {
    if (s.size() > N) throw std::length_error("text longer than its field");
    return FixedText<N>(s);
}

template <std::size_t N, std::size_t Count>
constexpr std::array<FixedText<N>, Count> textList(std::initializer_list<std::string_view> texts) {
    if (texts.size() != Count) throw std::length_error("text list has the wrong number of entries");
    std::array<FixedText<N>, Count> s{};
    std::size_t k = 0;
    for (auto t : texts) s[k++] = fits<N>(t);
    return s;
}

// Copies compile-time values into a run-time array.
template <class A, class Src>
A load(const Src& s) {
    static_assert(std::tuple_size<Src>::value == A::size);
    A a;
    std::copy(s.begin(), s.end(), a.begin());
    return a;
}

// An array whose leading elements are listed and whose remaining ones all take `rest`.
template <class A>
A headThen(std::initializer_list<typename A::value_type> head, typename A::value_type rest) {
    A a;
    a.fill(rest);
    std::copy_n(head.begin(), std::min(head.size(), A::size), a.begin());
    return a;
}

template <class A>
A filled(typename A::value_type v) {
    A a;
    a.fill(v);
    return a;
}

}  // namespace znk::builtin
