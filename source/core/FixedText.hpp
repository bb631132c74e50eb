/*
 * Holds text in exactly N characters, blank-padded, cutting anything longer at N. Every
 * assignment, from a view, a C string or a FixedText of another length, goes through assign, so
 * the cut-or-pad rule lives in one place. Reads use view for all N characters, or trimmed, str and
 * lenTrim without trailing blanks; both equality operators compare trimmed forms, so "AB" equals
 * "AB   " across lengths.
 */
#pragma once
// Fixed-length, blank-padded text. Assignment cuts or pads; comparison ignores
// trailing blanks, as the project files and the tables expect.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace znk {

inline std::string_view trimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

template <std::size_t N>
class FixedText {
public:
    static constexpr std::size_t length = N;

    constexpr FixedText() { c_.fill(' '); }
    constexpr FixedText(std::string_view s) { assign(s); }
    // s must not be null; a string_view built from a null pointer is undefined.
    constexpr FixedText(const char* s) { assign(std::string_view(s)); }

    // A text that starts as zero bytes rather than blanks.
    static constexpr FixedText zeros() {
        FixedText t;
        t.c_.fill('\0');
        return t;
    }

    constexpr FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    constexpr FixedText& operator=(const char* s) { return *this = std::string_view(s); }
    template <std::size_t M>
    constexpr FixedText& operator=(const FixedText<M>& o) {
        assign(o.view());
        return *this;
    }

    // With N = 4, "ABCDEF" stores "ABCD" and "AB" stores "AB" plus two blanks.
    constexpr void assign(std::string_view s) {
        std::size_t k = 0;
        for (; k < N && k < s.size(); ++k) c_[k] = s[k];
        for (; k < N; ++k) c_[k] = ' ';
    }

    std::string_view view() const { return std::string_view(c_.data(), N); }
    std::string_view trimmed() const { return trimRight(view()); }
    std::string str() const { return std::string(trimmed()); }
    std::size_t lenTrim() const { return trimmed().size(); }
    char& operator[](std::size_t i) { return c_[i]; }  // 0-based
    char operator[](std::size_t i) const { return c_[i]; }
    char* data() { return c_.data(); }
    const char* data() const { return c_.data(); }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.trimmed() == trimRight(b); }
    template <std::size_t M>
    friend bool operator==(const FixedText& a, const FixedText<M>& b) {
        return a.trimmed() == b.trimmed();
    }

private:
    std::array<char, N> c_{};
};

}  // namespace znk
