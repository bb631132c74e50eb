#pragma once
// One list of fields serves both directions: an owner writes its file layout
// once as calls on an IoStream, and the same function reads and writes it.
#include <cstdint>

#include "io/IO_FUNC.hpp"

namespace znk {

class IoStream {
public:
    IoStream(RunState& g, int iu, bool reading) : g_(g), iu_(iu), reading_(reading) {}

    bool reading() const { return reading_; }
    RunState& state() { return g_; }
    int unit() const { return iu_; }

    void real(float& v) { reading_ ? IO_RREAL(g_, iu_, v) : IO_WREAL(g_, iu_, v); }
    void int4(std::int32_t& v) { reading_ ? IO_RINT4(g_, iu_, v) : IO_WINT4(g_, iu_, v); }
    void int2(std::int16_t& v) { reading_ ? IO_RINT2(g_, iu_, v) : IO_WINT2(g_, iu_, v); }
    void flag(Logical1& v) { reading_ ? IO_RLOGICAL(g_, iu_, v) : IO_WLOGICAL(g_, iu_, v); }
    template <std::size_t N>
    void text(FixedText<N>& t) {
        static_assert(N <= 90, "the record layer moves texts of at most 90 characters");
        reading_ ? IO_RSTRING(g_, iu_, t) : IO_WSTRING(g_, iu_, t);
    }

    // Whole arrays in storage order (first index fastest).
    template <class... Ds>
    void reals(FArray<float, Ds...>& a) {
        for (float& v : a) real(v);
    }
    template <class... Ds>
    void ints(FArray<std::int32_t, Ds...>& a) {
        for (std::int32_t& v : a) int4(v);
    }
    template <class... Ds>
    void flags(FArray<Logical1, Ds...>& a) {
        for (Logical1& v : a) flag(v);
    }
    template <std::size_t N, class... Ds>
    void texts(FArray<FixedText<N>, Ds...>& a) {
        for (FixedText<N>& t : a) text(t);
    }

    // Values that form one unformatted record in form 1.
    template <class F>
    void record(F&& body) {
        IO_RECBEGIN(g_, iu_);
        body();
        IO_RECEND(g_, iu_);
    }

private:
    RunState& g_;
    int iu_;
    bool reading_;
};

}  // namespace znk
