#pragma once

// Testing eight bytes at a time: a word is loaded in memory order and its bytes are matched
// against one byte value, each match marked by the high bit of its byte.

#include <bit>
#include <cstdint>
#include <cstring>

namespace vexo {

constexpr std::uint64_t byteSwapped(std::uint64_t value) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) swapped = swapped << 8 | ((value >> (8 * i)) & 0xFF);
    return swapped;
}

// Eight bytes in memory order, the first in the lowest byte.
inline std::uint64_t loadWord(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    if constexpr (std::endian::native == std::endian::big) word = byteSwapped(word);
    return word;
}

constexpr std::uint64_t everyByte(unsigned char c) { return 0x0101010101010101ull * c; }

// The high bit of each byte of `word` that equals the byte whose every copy is `pattern`, exactly
// (no borrow between bytes).
constexpr std::uint64_t bytesEqual(std::uint64_t word, std::uint64_t pattern) {
    constexpr std::uint64_t low7 = everyByte(0x7F);
    const std::uint64_t x = word ^ pattern;
    return ~(((x & low7) + low7) | x | low7);
}

} // namespace vexo
