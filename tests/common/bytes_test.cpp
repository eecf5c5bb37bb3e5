/*
 * Checks the conversion between numbers and big-endian bytes in both directions, along with the
 * hexadecimal text form. Fixed byte patterns pin the layout first, so the round trips that follow
 * cannot pass merely because writer and reader share the same wrong order. The remaining cases
 * cover views that are longer or shorter than the number read, or empty.
 */
#include "vexome/common/bytes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vexo::Bytes;
using vexo::view;

// Signed values are written in two's complement, so -2 ends in FE after seven FF bytes.
// Floating-point values are written as their IEEE 754 bits: 1.0f is 0x3F800000.
TEST(BytesWrite, MostSignificantByteFirst) {
    EXPECT_EQ(vexo::bigEndian(std::uint8_t{0xAB}), (Bytes{0xAB}));
    EXPECT_EQ(vexo::bigEndian(std::uint16_t{0x0102}), (Bytes{0x01, 0x02}));
    EXPECT_EQ(vexo::bigEndian(std::uint32_t{1}), (Bytes{0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(vexo::bigEndian(std::uint64_t{0x0102030405060708}),
              (Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}));
    EXPECT_EQ(vexo::bigEndian(std::int64_t{-2}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(vexo::bigEndian(1.0f), (Bytes{0x3F, 0x80, 0x00, 0x00}));
    EXPECT_EQ(vexo::bigEndian(1.0), (Bytes{0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(BytesRead, ReadsBackWhatWasWritten) {
    EXPECT_EQ(vexo::value_UInt8(view(vexo::bigEndian(std::uint8_t{0xFE}))), 0xFE);
    EXPECT_EQ(vexo::value_UInt16(view(vexo::bigEndian(std::uint16_t{0xBEEF}))), 0xBEEF);
    EXPECT_EQ(vexo::value_UInt32(view(vexo::bigEndian(std::uint32_t{1}))), 1u);
    EXPECT_EQ(vexo::value_UInt32(view(vexo::bigEndian(std::uint32_t{0xDEADBEEF}))), 0xDEADBEEFu);
    // The extremes exercise the sign bit, and 1 << 40 would be lost if the value passed through 32
    // bits.
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max(), std::int64_t{1} << 40}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(vexo::value_Int64(view(vexo::bigEndian(value))), value);
    }
    EXPECT_EQ(vexo::value_UInt64(view(vexo::bigEndian(std::numeric_limits<std::uint64_t>::max()))),
              std::numeric_limits<std::uint64_t>::max());
    // Compared as bytes because -0.0 == 0.0 is true, which would hide a lost sign.
    for (double value : {0.0, -0.0, 1.0, -123.456, 1e300, std::numeric_limits<double>::denorm_min()}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(vexo::bigEndian(vexo::value_Double(view(vexo::bigEndian(value)))), vexo::bigEndian(value));
    }
    for (float value : {0.0f, 1.0f, -3.25f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(vexo::value_Float(view(vexo::bigEndian(value))), value);
    }
    // NaN is unequal even to itself, so equality cannot be used here.
    EXPECT_TRUE(std::isnan(vexo::value_Double(view(vexo::bigEndian(std::nan(""))))));
}

TEST(BytesRead, ReadsFromTheFirstByteOfASlice) {
    // The FF in front and the EE at the end would show up in a result that started or stopped at
    // the wrong byte. Bytes 1 to 4 are 00 00 00 2A, which is 42.
    const Bytes record{0xFF, 0x00, 0x00, 0x00, 0x2A, 0x01, 0x02, 0xEE};
    const vexo::ByteView all = view(record);
    EXPECT_EQ(vexo::value_UInt32(all.subspan(1, 4)), 42u);
    EXPECT_EQ(vexo::value_UInt16(all.subspan(5, 2)), 0x0102);
    EXPECT_EQ(vexo::value_UInt8(all.subspan(7)), 0xEE);
    // A longer view: only the first bytes of the width count.
    EXPECT_EQ(vexo::value_UInt16(all.subspan(4)), 0x2A01);
}

// An empty view is valid input for each width and reads as zero instead of failing.
TEST(BytesRead, EmptyReadsAsZero) {
    const vexo::ByteView empty;
    EXPECT_EQ(vexo::value_UInt8(empty), 0);
    EXPECT_EQ(vexo::value_UInt16(empty), 0);
    EXPECT_EQ(vexo::value_UInt32(empty), 0u);
    EXPECT_EQ(vexo::value_Int64(empty), 0);
    EXPECT_EQ(vexo::value_UInt64(empty), 0u);
    EXPECT_EQ(vexo::value_Float(empty), 0.0f);
    EXPECT_EQ(vexo::value_Double(empty), 0.0);
}

TEST(BytesRead, ShortViewTakesMissingLowBytesAsZero) {
    // The byte after the view must not be read.
    const Bytes buffer{0x01, 0x02, 0xFF};
    const vexo::ByteView shortView = view(buffer).subspan(0, 2);
    // The bytes present keep the high places: 01 02 reads as 0x01020000, not 0x0102. Reading past
    // the view would put the FF into the third byte.
    EXPECT_EQ(vexo::value_UInt32(shortView), 0x01020000u);
    EXPECT_EQ(vexo::value_UInt64(shortView), 0x0102000000000000u);
    EXPECT_EQ(vexo::value_Double(view(buffer).subspan(0, 1)), vexo::value_Double(view(Bytes{0x01, 0, 0, 0, 0, 0, 0, 0})));
}

// Each byte keeps its leading zero, so 0F becomes "0f" and the text is twice as long as the data.
TEST(BytesHex, LowercaseTwoDigitsPerByte) {
    EXPECT_EQ(vexo::hexString(view(Bytes{0x00, 0x0F, 0xA0, 0xFF})), "000fa0ff");
    EXPECT_EQ(vexo::hexString(vexo::ByteView()), "");
    EXPECT_EQ(vexo::hexString(view(vexo::bigEndian(1.0))), "3ff0000000000000");
}

} // namespace
