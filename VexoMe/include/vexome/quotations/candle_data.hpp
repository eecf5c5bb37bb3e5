#pragma once

// One minute candle packed for the candle databases: a 4-byte key that orders the candles by
// time and a value of six width bytes followed by the six numbers, each in as few bytes as it
// needs. The date and time live only in the key.

#include <cstdint>
#include <optional>
#include <string_view>

#include "vexome/common/bytes.hpp"
#include "vexome/common/codes.hpp"
#include "vexome/quotations/minute_price.hpp"

namespace vexo {

// The width byte of one number; for the integer kinds it is the width in bytes. The encoder
// writes only the integer kinds. (`double_` and `float_`: the plain names are keywords.)
enum class CandleDataFieldType : std::uint8_t { uint8 = 1, uint16 = 2, uint32 = 4, uint64 = 8, double_ = 10, float_ = 11 };

constexpr auto codeTable(CandleDataFieldType) {
    using E = CandleDataFieldType;
    return makeCodeTable<E>("CandleDataFieldType",
                            {{E::uint8, "uint8", "1"},
                             {E::uint16, "uint16", "2"},
                             {E::uint32, "uint32", "4"},
                             {E::uint64, "uint64", "8"},
                             {E::double_, "double", "10"},
                             {E::float_, "float", "11"}},
                            true);
}

// The case a width byte names; nothing for a byte outside the table.
std::optional<CandleDataFieldType> candleDataFieldType(std::uint8_t raw);
// The bytes a field of that kind takes.
std::size_t fieldWidth(CandleDataFieldType type);

// 2019-12-31 15:00:00 UTC, the instant of key 0.
inline constexpr std::int64_t candleKeyBase = 1577804400;

// The key of a row: the seconds from candleKeyBase to the row's date and time read as UTC,
// 4 bytes big-endian; nothing when the text is no date and time or falls outside 0 ... 2^32 - 1.
std::optional<Bytes> keyOfCandleData(const MinutePriceResult::OutputPrice& candle);
// The "yyyyMMddHHmmss" text (UTC) of a key; nothing unless it is 4 bytes.
std::optional<std::string> candleKeyText(ByteView key);

struct CandleData {
    Bytes key;  // 4 bytes
    Bytes data; // 12 to 54 bytes

    CandleData(Bytes key, Bytes data) : key(std::move(key)), data(std::move(data)) {}
    // Packs a row; GeneralError::invalidCandleValue names the row without a key, or the first
    // number (in value order) that is no decimal integer or is negative.
    explicit CandleData(const MinutePriceResult::OutputPrice& candle);

    // The row back, numbers in plain decimal digits. An item that breaks the format (a key that
    // is not 4 bytes, an unknown width byte, a value of another length than its width bytes
    // announce) fails with invalidCandleValue; nothing beyond the item's bytes is read.
    MinutePriceResult::OutputPrice candle() const;

    bool operator==(const CandleData&) const = default;
};

} // namespace vexo
