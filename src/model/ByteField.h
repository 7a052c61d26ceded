// Small typed accessors for the binary layouts of this program: little-endian
// integers for the data file and sidecars, big-endian ones for the radio link,
// and fixed-length text fields (one byte per character, space filled).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvel {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

inline std::int16_t le16(ConstBytes b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at]) |
                                     static_cast<std::uint16_t>(b[at + 1]) << 8);
}
inline void putLe16(Bytes b, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}
inline std::int32_t le32(ConstBytes b, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | b[at + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(u);
}
inline void putLe32(Bytes b, std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i, u >>= 8)
        b[at + i] = static_cast<std::uint8_t>(u & 0xFF);
}
inline std::uint16_t be16(ConstBytes b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(b[at]) << 8 | b[at + 1]);
}
inline void putBe16(Bytes b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}
inline std::uint32_t be32(ConstBytes b, std::size_t at) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u = (u << 8) | b[at + i];
    return u;
}
inline void putBe32(Bytes b, std::size_t at, std::uint32_t v) {
    for (int i = 3; i >= 0; --i, v >>= 8)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v & 0xFF);
}

// A text field of exactly N bytes. The bytes are kept as stored (a NUL, trailing
// spaces and bytes above 127 survive a load and save unchanged).
template <std::size_t N> struct FixedText {
    std::array<char, N> bytes{}; // a field never written holds NUL bytes

    // Stores a value left-aligned, cut at N, filled with spaces. With
    // `nulAfter` one NUL follows a value shorter than the field (the writers of
    // the editors do that); an empty value is always stored as NUL + spaces.
    void set(std::string_view value, bool nulAfter = false) {
        bytes.fill(' ');
        const std::size_t n = std::min(value.size(), N);
        std::copy_n(value.begin(), n, bytes.begin());
        if ((value.empty() || nulAfter) && n < N) bytes[n] = '\0';
    }
    // The stored bytes as a string of exactly N characters.
    std::string raw() const { return std::string(bytes.begin(), bytes.end()); }
    void setRaw(std::string_view stored) {
        bytes.fill(' ');
        std::copy_n(stored.begin(), std::min(stored.size(), N), bytes.begin());
    }

    void readFrom(ConstBytes b, std::size_t at) {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = static_cast<char>(b[at + i]);
    }
    void writeTo(Bytes b, std::size_t at) const {
        for (std::size_t i = 0; i < N; ++i)
            b[at + i] = static_cast<std::uint8_t>(bytes[i]);
    }

    friend bool operator==(const FixedText&, const FixedText&) = default;
};

// The value of a text field: trailing spaces removed, then cut before the first NUL.
std::string FieldText(std::string_view stored);
template <std::size_t N> std::string FieldText(const FixedText<N>& t) {
    return FieldText(t.raw());
}

} // namespace korvel
