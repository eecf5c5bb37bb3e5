/*
 * Packs one minute-price row into a compact binary key and value and unpacks it again. The key is
 * the row's time, read as UTC, in seconds from candleKeyBase; the value is one width byte for each
 * number, followed by the numbers in those widths. The constructor writes this layout and candle()
 * reads it back, both walking numberFields, so position alone tells which number is which. Rows
 * that do not fit and malformed items throw a GeneralError.
 */
#include "vexome/quotations/candle_data.hpp"

#include <array>
#include <chrono>
#include <limits>

#include "vexome/common/dates.hpp"
#include "vexome/common/decimal.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/text.hpp"

namespace vexo {

namespace {

using Row = MinutePriceResult::OutputPrice;

// Ties a text member of the row to the name that error messages give it.
struct NumberField {
    std::string Row::*member;
    std::string_view name;
};

// The six numbers in the order of the value.
constexpr std::array<NumberField, 6> numberFields{{
    {&Row::accumulatedTradingAmount, "accumulatedTradingAmount"},
    {&Row::currentStockPrice, "currentStockPrice"},
    {&Row::stockOpenningPrice, "stockOpenningPrice"},
    {&Row::highestStockPrice, "highestStockPrice"},
    {&Row::lowestStockPrice, "lowestStockPrice"},
    {&Row::conclusionVolume, "conclusionVolume"},
}};

// Each number has one width byte in front, so the number of fields is also the length of that
// prefix.
constexpr std::size_t widthBytes = numberFields.size();

// Picks the narrowest unsigned type that holds n: 255 gives uint8, 256 gives uint16 and 65536
// gives uint32.
CandleDataFieldType widthOf(std::uint64_t n) {
    if (n <= std::numeric_limits<std::uint8_t>::max()) return CandleDataFieldType::uint8;
    if (n <= std::numeric_limits<std::uint16_t>::max()) return CandleDataFieldType::uint16;
    if (n <= std::numeric_limits<std::uint32_t>::max()) return CandleDataFieldType::uint32;
    return CandleDataFieldType::uint64;
}

// Writes the low bytes of n, highest first. For n = 300 and width 2 the shifts are 8 and 0, which
// gives 0x01 and 0x2C.
void appendBigEndian(Bytes& out, std::uint64_t n, std::size_t width) {
    for (std::size_t shift = width; shift-- > 0;) out.push_back(static_cast<std::uint8_t>(n >> (8 * shift)));
}

// The constructor below writes unsigned types only; the double and float cases let candle() read
// items that hold those as well.
std::string fieldText(CandleDataFieldType type, ByteView bytes) {
    switch (type) {
    case CandleDataFieldType::uint8: return std::to_string(value_UInt8(bytes));
    case CandleDataFieldType::uint16: return std::to_string(value_UInt16(bytes));
    case CandleDataFieldType::uint32: return std::to_string(value_UInt32(bytes));
    case CandleDataFieldType::uint64: return std::to_string(value_UInt64(bytes));
    case CandleDataFieldType::double_: return shortestText(value_Double(bytes));
    case CandleDataFieldType::float_: return shortestText(value_Float(bytes));
    }
    return {};
}

[[noreturn]] void malformed(const Bytes& key, const std::string& defect) {
    throw GeneralError::invalidCandleValue("malformed item " + hexString(view(key)) + ": " + defect);
}

} // namespace

std::optional<CandleDataFieldType> candleDataFieldType(std::uint8_t raw) {
    // Codes are looked up as decimal text, so the byte 4 is searched for as "4".
    return fromCode<CandleDataFieldType>(std::to_string(raw));
}

std::size_t fieldWidth(CandleDataFieldType type) {
    switch (type) {
    case CandleDataFieldType::double_: return 8;
    case CandleDataFieldType::float_: return 4;
    // The other types have their byte count as their enum value. The constructor relies on this
    // when it uses a width byte directly as a width.
    default: return static_cast<std::size_t>(type);
    }
}

std::optional<Bytes> keyOfCandleData(const Row& candle) {
    const auto moment = yyyyMMddHHmmss_UTC_toDate(candle.stockBusinessDate + candle.stockConclusionTime);
    if (!moment) return std::nullopt;
    const std::int64_t seconds =
        std::chrono::floor<std::chrono::seconds>(moment->time_since_epoch()).count() - candleKeyBase;
    // The key has 32 unsigned bits, so a time before candleKeyBase, or more than 4294967295
    // seconds after it, has no key.
    if (seconds < 0 || seconds > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return bigEndian(static_cast<std::uint32_t>(seconds));
}

std::optional<std::string> candleKeyText(ByteView key) {
    if (key.size() != 4) return std::nullopt;
    const std::chrono::seconds since1970{static_cast<std::int64_t>(value_UInt32(key)) + candleKeyBase};
    return yyyyMMddHHmmss_UTC(Date(since1970));
}

CandleData::CandleData(const Row& candle) {
    auto rowKey = keyOfCandleData(candle);
    const std::string stamp = candle.stockBusinessDate + candle.stockConclusionTime;
    if (!rowKey) throw GeneralError::invalidCandleValue(stamp + ": invalid");
    key = std::move(*rowKey);

    std::array<std::uint64_t, widthBytes> numbers{};
    for (std::size_t i = 0; i < widthBytes; ++i) {
        const std::string& text = candle.*(numberFields[i].member);
        const auto number = decimalInteger(text);
        // One unreadable or negative number rejects the whole row, as the types chosen by widthOf
        // are unsigned.
        if (!number || *number < 0)
            throw GeneralError::invalidCandleValue(stamp + ": " + std::string(numberFields[i].name) + " = " + text);
        numbers[i] = static_cast<std::uint64_t>(*number);
    }
    // Room for the largest value, 6 + 6 * 8 = 54 bytes.
    data.reserve(widthBytes + widthBytes * 8);
    for (std::uint64_t n : numbers) data.push_back(static_cast<std::uint8_t>(widthOf(n)));
    // The first bytes of data are already the widths, so data[i] can be read while the numbers are
    // appended behind them.
    for (std::size_t i = 0; i < widthBytes; ++i) appendBigEndian(data, numbers[i], data[i]);
}

Row CandleData::candle() const {
    const auto stamp = candleKeyText(view(key));
    if (!stamp) malformed(key, "a key of " + std::to_string(key.size()) + " bytes");
    if (data.size() < widthBytes) malformed(key, "a value of " + std::to_string(data.size()) + " bytes");
    std::array<CandleDataFieldType, widthBytes> types{};
    // Adds up the length that the width bytes promise: widths 4, 2, 2, 2, 2 and 1 announce 6 + 13
    // = 19 bytes.
    std::size_t announced = widthBytes;
    for (std::size_t i = 0; i < widthBytes; ++i) {
        const auto type = candleDataFieldType(data[i]);
        if (!type) malformed(key, "width byte " + std::to_string(data[i]));
        types[i] = *type;
        announced += fieldWidth(*type);
    }
    // The exact match keeps the subspans below inside the value and lets no extra bytes pass
    // unnoticed.
    if (data.size() != announced)
        malformed(key, "a value of " + std::to_string(data.size()) + " bytes, " + std::to_string(announced) + " announced");

    Row row;
    row.stockBusinessDate = stamp->substr(0, 8);
    row.stockConclusionTime = stamp->substr(8);
    std::size_t at = widthBytes;
    for (std::size_t i = 0; i < widthBytes; ++i) {
        const std::size_t width = fieldWidth(types[i]);
        row.*(numberFields[i].member) = fieldText(types[i], view(data).subspan(at, width));
        at += width;
    }
    return row;
}

} // namespace vexo
