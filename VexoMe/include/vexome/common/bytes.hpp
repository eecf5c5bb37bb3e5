#pragma once

#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <vector>

namespace vexo {

// Byte strings, most significant byte first.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

Bytes bigEndian(std::uint8_t value);
Bytes bigEndian(std::uint16_t value);
Bytes bigEndian(std::uint32_t value);
Bytes bigEndian(std::int64_t value);
Bytes bigEndian(std::uint64_t value);
Bytes bigEndian(float value);
Bytes bigEndian(double value);

// Readers read from the first byte; an empty view reads as 0, a view shorter than the width
// reads the missing low bytes as zero and never past its end.
std::uint8_t value_UInt8(ByteView bytes);
std::uint16_t value_UInt16(ByteView bytes);
std::uint32_t value_UInt32(ByteView bytes);
std::int64_t value_Int64(ByteView bytes);
std::uint64_t value_UInt64(ByteView bytes);
float value_Float(ByteView bytes);
double value_Double(ByteView bytes);

inline ByteView view(const Bytes& bytes) { return ByteView(bytes.data(), bytes.size()); }

std::string hexString(ByteView bytes);

} // namespace vexo
