/*
 * Converts numbers to and from big-endian byte strings and renders bytes as hex text. The
 * overloads of bigEndian and the value_ readers are thin wrappers over two templates that work on
 * a 64-bit integer. Floating-point values pass through them as their raw bit patterns, so the bits
 * come back unchanged.
 */
#include "vexome/common/bytes.hpp"

#include <bit>

namespace vexo {

namespace {

template <std::size_t Width>
Bytes writeBigEndian(std::uint64_t value) {
    Bytes bytes(Width);
    // The highest byte goes first: for Width 2 and 0x1234 the shifts are 8 and 0, giving 0x12 and
    // then 0x34.
    for (std::size_t i = 0; i < Width; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * (Width - 1 - i)));
    return bytes;
}

// Missing low bytes of a short view count as zero, so nothing past its end is touched.
template <std::size_t Width>
std::uint64_t readBigEndian(ByteView bytes) {
    std::uint64_t value = 0;
    // Only the first Width bytes count. A single byte 0x12 read with Width 4 gives 0x12000000, and
    // an empty view gives 0.
    for (std::size_t i = 0; i < Width; ++i) value = value << 8 | (i < bytes.size() ? bytes[i] : 0u);
    return value;
}

} // namespace

Bytes bigEndian(std::uint8_t value) { return writeBigEndian<1>(value); }
Bytes bigEndian(std::uint16_t value) { return writeBigEndian<2>(value); }
Bytes bigEndian(std::uint32_t value) { return writeBigEndian<4>(value); }
Bytes bigEndian(std::int64_t value) { return writeBigEndian<8>(static_cast<std::uint64_t>(value)); }
Bytes bigEndian(std::uint64_t value) { return writeBigEndian<8>(value); }
Bytes bigEndian(float value) { return writeBigEndian<4>(std::bit_cast<std::uint32_t>(value)); }
Bytes bigEndian(double value) { return writeBigEndian<8>(std::bit_cast<std::uint64_t>(value)); }

std::uint8_t value_UInt8(ByteView bytes) { return static_cast<std::uint8_t>(readBigEndian<1>(bytes)); }
std::uint16_t value_UInt16(ByteView bytes) { return static_cast<std::uint16_t>(readBigEndian<2>(bytes)); }
std::uint32_t value_UInt32(ByteView bytes) { return static_cast<std::uint32_t>(readBigEndian<4>(bytes)); }
std::int64_t value_Int64(ByteView bytes) { return static_cast<std::int64_t>(readBigEndian<8>(bytes)); }
std::uint64_t value_UInt64(ByteView bytes) { return readBigEndian<8>(bytes); }
float value_Float(ByteView bytes) { return std::bit_cast<float>(static_cast<std::uint32_t>(readBigEndian<4>(bytes))); }
double value_Double(ByteView bytes) { return std::bit_cast<double>(readBigEndian<8>(bytes)); }

std::string hexString(ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        // High half first, so each byte takes two digits and 0x0a becomes "0a".
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

} // namespace vexo
