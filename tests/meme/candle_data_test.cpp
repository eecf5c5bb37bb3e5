/*
 * Checks the packing of one minute price row into a short binary item and the way back. The key is
 * four big-endian bytes counting seconds; the value is six type bytes followed by six big-endian
 * numbers, each in the width its type byte gives. Packing validates the key first and then the
 * numbers in value order, and throws invalidCandleValue at the first fault. Decoding checks the
 * lengths and type bytes before it rebuilds the texts.
 */
#include "vexome/quotations/candle_data.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "vexome/common/bytes.hpp"
#include "vexome/common/errors.hpp"

namespace vexo::testing {
namespace {

using Row = MinutePriceResult::OutputPrice;

// Builds a valid row from a date and a time, so a test spells out just the fields it cares about.
// The numbers run amount, close, open, high, low, volume, which is also their order in the packed
// value.
Row row(std::string date, std::string time, std::string amount = "1234567890", std::string close = "71000",
        std::string open = "70900", std::string high = "71100", std::string low = "70800", std::string volume = "12345") {
    return Row{std::move(date), std::move(time), std::move(amount), std::move(close),
               std::move(open), std::move(high), std::move(low),    std::move(volume)};
}

// Packs a row that must be refused and returns the message of the error. If packing succeeds, the
// test is marked failed and the empty result matches none of the expected texts.
std::string refusal(const Row& candle) {
    try {
        CandleData packed(candle);
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::invalidCandleValue);
        return std::get<std::string>(error.payload().at(0));
    }
    ADD_FAILURE() << "packed: " << candle.stockFullDate();
    return {};
}

// The row's date and time are read as if they were UTC, while zero is Korean New Year 2020 in real
// UTC, 2019-12-31 15:00. Midnight on 20200101 is therefore 9 hours on, 32400 seconds or 0x7E90.
TEST(CandleDataKey, SecondsFromKoreanNewYear2020ReadAsUtc) {
    struct Case {
        const char* date;
        const char* time;
        std::optional<Bytes> key;
    };
    // Both ends of the unsigned 32-bit range are covered: one second before zero and one second
    // after 0xFFFFFFFF have no key. For 20240102 090000 the count is 1462 days plus 18 hours,
    // 126381600 seconds or 0x07886E20.
    const Case cases[] = {
        {"20191231", "150000", Bytes{0x00, 0x00, 0x00, 0x00}},
        {"20191231", "145959", std::nullopt},
        {"", "150000", std::nullopt},
        {"20200101", "000000", Bytes{0x00, 0x00, 0x7E, 0x90}},
        {"20240102", "090000", Bytes{0x07, 0x88, 0x6E, 0x20}},
        {"20240102", "180000", Bytes{0x07, 0x88, 0xEC, 0xB0}},
        {"21560206", "212815", Bytes{0xFF, 0xFF, 0xFF, 0xFF}},
        {"21560206", "212816", std::nullopt},
        {"20240230", "090000", std::nullopt},
        {"20240102", "9000", std::nullopt},
        // Only the joined fourteen characters count.
        {"2024010", "2090000", Bytes{0x07, 0x88, 0x6E, 0x20}},
    };
    // The same rule is reached in two ways: keyOfCandleData returns an empty optional for a bad
    // date or time, where the constructor throws with the joined text.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        EXPECT_EQ(keyOfCandleData(row(c.date, c.time)), c.key);
        if (c.key) EXPECT_EQ(CandleData(row(c.date, c.time)).key, *c.key);
        else EXPECT_EQ(refusal(row(c.date, c.time)), std::string(c.date) + c.time + ": invalid");
    }
}

TEST(CandleDataValue, EachNumberInTheSmallestWidthThatHoldsIt) {
    struct Case {
        const char* number;
        std::uint8_t width;
        Bytes bytes;
    };
    // Pairs on either side of each limit: 255 takes one byte and 256 two, 65535 two and 65536
    // four, since there is no width of three. The largest signed 64-bit number is the upper bound.
    // A plus sign and leading zeros are accepted, so +0012 is stored as 12.
    const Case cases[] = {
        {"0", 1, {0x00}},
        {"255", 1, {0xFF}},
        {"256", 2, {0x01, 0x00}},
        {"65535", 2, {0xFF, 0xFF}},
        {"65536", 4, {0x00, 0x01, 0x00, 0x00}},
        {"4294967295", 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"4294967296", 8, {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {"9223372036854775807", 8, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"+0012", 1, {0x0C}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The number stands last, after five zeros of one byte each.
        const CandleData packed(row("20240102", "090000", "0", "0", "0", "0", "0", c.number));
        // Six type bytes, then one zero byte for each of the first five numbers. The bytes of the
        // tested number follow.
        Bytes expected{1, 1, 1, 1, 1, c.width, 0, 0, 0, 0, 0};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(packed.data, expected);
    }
}

TEST(CandleDataValue, WorkedExamplesByteForByte) {
    const CandleData prices(row("20240102", "090000"));
    // 1234567890 is 0x499602d2, the four prices exceed 65535 and take four bytes each, and 12345
    // is 0x3039. That makes 6 + 5 * 4 + 2 = 28 bytes.
    EXPECT_EQ(hexString(view(prices.data)), "040404040402" "499602d2" "00011558" "000114f4" "000115bc" "00011490" "3039");
    EXPECT_EQ(prices.data.size(), 28u);

    const CandleData bounds(row("20240102", "090000", "0", "255", "256", "65535", "65536", "4294967296"));
    // The numbers take 1, 1, 2, 2, 4 and 8 bytes, so the value has 6 + 18 = 24 bytes.
    EXPECT_EQ(hexString(view(bounds.data)), "010102020408" "00" "ff" "0100" "ffff" "00010000" "0000000100000000");
    EXPECT_EQ(bounds.data.size(), 24u);
}

TEST(CandleDataValue, FirstBadNumberInValueOrderIsNamed) {
    struct Case {
        Row candle;
        std::string text;
    };
    // Separators, a minus sign, an empty text, letters, a decimal point, a leading space and a
    // number above the signed 64-bit maximum are each refused. In the fourth case the opening
    // price and the volume are both bad, and the earlier one is named.
    const Case cases[] = {
        {row("20240102", "090000", "1234", "71,000"), "20240102090000: currentStockPrice = 71,000"},
        {row("20240102", "090000", "1", "2", "3", "4", "5", "-1"), "20240102090000: conclusionVolume = -1"},
        {row("20240102", "090000", ""), "20240102090000: accumulatedTradingAmount = "},
        {row("20240102", "090000", "1", "2", "x", "4", "5", "-1"), "20240102090000: stockOpenningPrice = x"},
        {row("20240102", "090000", "1", "2", "3", "4.5"), "20240102090000: highestStockPrice = 4.5"},
        {row("20240102", "090000", "1", "2", "3", "4", " 5"), "20240102090000: lowestStockPrice =  5"},
        {row("20240102", "090000", "9223372036854775808"),
         "20240102090000: accumulatedTradingAmount = 9223372036854775808"},
        // The key is checked first; nothing else of the row is examined.
        {row("20191231", "145900", "x"), "20191231145900: invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(refusal(c.candle), c.text);
    }
}

TEST(CandleDataDecode, RowsComeBackInPlainDigits) {
    const Row plain = row("20240102", "090000");
    EXPECT_EQ(CandleData(plain).candle(), plain);
    const Row bounds = row("20240102", "180000", "0", "255", "256", "65535", "65536", "4294967296");
    EXPECT_EQ(CandleData(bounds).candle(), bounds);
    // The texts are not stored, only their numbers, so +007 comes back as 7 and 00 as 0. Rows in
    // plain digits return unchanged.
    EXPECT_EQ(CandleData(row("20240102", "090000", "+007", "0", "00", "1", "2", "3")).candle(),
              row("20240102", "090000", "7", "0", "0", "1", "2", "3"));
}

// Sets the time zone of the whole process for one scope and puts the former one back on leaving
// it, even when the scope ends early.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // Copied into a string at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed variable for later local-time conversions.
        tzset();
    }
    ~ZoneGuard() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set, which differs from being set to an empty text: the destructor
    // then removes the variable.
    std::optional<std::string> previous_;
};

TEST(CandleDataDecode, DateAndTimeWhateverTheMachinesZone) {
    for (const char* zone : {"UTC", "America/New_York", "Asia/Seoul"}) {
        SCOPED_TRACE(zone);
        // Lives for one turn of the loop, so the former zone is restored before the next is set. A
        // decoder using local time would shift 09:00 in at least one of the three zones.
        ZoneGuard guard(zone);
        const Row decoded = CandleData(row("20240102", "090000")).candle();
        EXPECT_EQ(decoded.stockBusinessDate, "20240102");
        EXPECT_EQ(decoded.stockConclusionTime, "090000");
    }
}

TEST(CandleDataDecode, FloatingPointFieldsAsDecimalText) {
    // Built by hand, since the packing tests yield integer types. Types 10 and 11 announce a
    // double of eight bytes and a float of four; the other four numbers take one byte each.
    Bytes data{10, 11, 1, 1, 1, 1};
    // Both values are exact in binary, so their decimal text is short. The f suffix matters:
    // without it the second number would be a double and take eight bytes instead of four.
    const Bytes half = bigEndian(1.5), quarter = bigEndian(0.25f);
    data.insert(data.end(), half.begin(), half.end());
    data.insert(data.end(), quarter.begin(), quarter.end());
    // Opening, highest and lowest price and volume, in that order, so the volume reads 4.
    data.insert(data.end(), {1, 2, 3, 4});
    const Row decoded = CandleData(Bytes{0x07, 0x88, 0x6E, 0x20}, data).candle();
    EXPECT_EQ(decoded.accumulatedTradingAmount, "1.5");
    EXPECT_EQ(decoded.currentStockPrice, "0.25");
    EXPECT_EQ(decoded.conclusionVolume, "4");
}

TEST(CandleDataDecode, MalformedItemsFailWithoutReadingPastTheirBytes) {
    const Bytes key{0x07, 0x88, 0x6E, 0x20};
    const Bytes good = CandleData(row("20240102", "090000")).data;
    struct Case {
        const char* what;
        Bytes key;
        Bytes data;
    };
    // In the cases with type bytes 3 and 0 the data is as long as those widths would add up to, 8
    // and 5 bytes after the types, so the type must be refused for itself and not for the length.
    // The last case announces 13 bytes and supplies 2.
    const Case cases[] = {
        {"short key", Bytes{0x07, 0x88, 0x6E}, good},
        {"long key", Bytes{0x07, 0x88, 0x6E, 0x20, 0x00}, good},
        {"empty value", key, Bytes{}},
        {"width bytes only in part", key, Bytes{1, 1, 1}},
        {"width byte 3", key, Bytes{1, 1, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"width byte 0", key, Bytes{0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {"one byte short", key, Bytes(good.begin(), good.end() - 1)},
        {"one byte long", key, [&] { Bytes longer = good; longer.push_back(0); return longer; }()},
        {"eight-byte field cut", key, Bytes{8, 1, 1, 1, 1, 1, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Exact-size copies, so that a read past the end shows under the address sanitizer.
        const CandleData item(Bytes(c.key), Bytes(c.data));
        // Building the item from raw bytes is outside the try block, as it accepts them unchecked.
        // The error must come from candle().
        try {
            (void)item.candle();
            ADD_FAILURE() << "decoded";
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), GeneralError::Case::invalidCandleValue);
        }
    }
}

TEST(CandleDataFieldTypeCodes, RawValuesAndCaseNames) {
    struct Case {
        std::uint8_t raw;
        const char* name;
        std::size_t width;
    };
    // For the integer types the code equals the width in bytes. For 10 and 11 it does not, so
    // lengths have to be taken from fieldWidth and not from the raw byte.
    const Case known[] = {{1, "uint8", 1}, {2, "uint16", 2}, {4, "uint32", 4}, {8, "uint64", 8}, {10, "double", 8}, {11, "float", 4}};
    for (const auto& c : known) {
        const auto type = candleDataFieldType(c.raw);
        ASSERT_TRUE(type) << int(c.raw);
        EXPECT_EQ(static_cast<std::uint8_t>(*type), c.raw);
        EXPECT_EQ(caseNameOf(*type), c.name);
        EXPECT_EQ(fieldWidth(*type), c.width);
    }
    // Covers the gaps between the known codes and values beyond them. The cast to int makes a
    // failure print a number instead of a character.
    for (std::uint8_t raw : {0, 3, 5, 6, 7, 9, 12, 255}) EXPECT_FALSE(candleDataFieldType(raw)) << int(raw);
}

TEST(MinutePriceRowEquality, EveryTextCounts) {
    const Row base = row("20240102", "090000");
    EXPECT_EQ(base, row("20240102", "090000"));
    Row other = base;
    other.conclusionVolume = "12346";
    EXPECT_NE(base, other);
    // Reset to the base row first, so that the time is the one field that differs in the second
    // comparison.
    other = base;
    other.stockConclusionTime = "090100";
    EXPECT_NE(base, other);
}

} // namespace
} // namespace vexo::testing
