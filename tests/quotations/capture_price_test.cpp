/*
 * Checks the record that puts a Korean date and time stamp in front of a price detail, in its row,
 * JSON and printed forms. The tests build it from a moment and a decoded sample detail, then write
 * it out and in several cases read it back. A row is two stamp cells followed by the 80 detail
 * cells, so each detail index moves up by two. In JSON the stamps and the detail fields share one
 * flat object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quotation_fixture.hpp"
#include "sample_answers.hpp"
#include "vexome/quotations/capture_price.hpp"

namespace {

using namespace vexo;
using namespace vexo::testing;
using Detail = CurrentPriceResult::OutputDetail;

Detail sampleDetail() { return decodeJson<Detail>(currentPriceDetail()); }

// A text that does not parse is reported with its input, and a default Date lets the calling test
// run on.
Date koreanTime(const char* day, const char* time) {
    auto date = dateFrom(day, time);
    EXPECT_TRUE(date) << day << " " << time;
    return date.value_or(Date{});
}

TEST(CapturePriceDates, StampsInKoreanTime) {
    CapturePrice capture(koreanTime("20240304", "090503"), sampleDetail());
    EXPECT_EQ(capture.stockBusinessDate, "20240304");
    EXPECT_EQ(capture.captureTime, "090503");
    EXPECT_EQ(capture.stockDateTime(), "20240304090503");
}

// The two moments are one second apart, yet the day and the yyyyMM prefix both change, from 202401
// to 202402.
TEST(CapturePriceDates, MidnightSeparatesDaysAndMonths) {
    CapturePrice lastSecond(koreanTime("20240131", "235959"), sampleDetail());
    CapturePrice nextDay(koreanTime("20240201", "000000"), sampleDetail());
    EXPECT_EQ(lastSecond.stockDateTime(), "20240131235959");
    EXPECT_EQ(nextDay.stockDateTime(), "20240201000000");
    EXPECT_NE(lastSecond.stockBusinessDate.substr(0, 6), nextDay.stockBusinessDate.substr(0, 6));
}

TEST(CapturePriceDates, StampsTheMomentNotTheBrokersDay) {
    // 15:00 UTC on a Saturday is already Sunday in Korea.
    Date moment = dateFromTimeIntervalSince1970(1704553200); // 2024-01-06 15:00:00 UTC
    CapturePrice capture(moment, sampleDetail());
    // Korea is nine hours ahead of UTC, so 15:00 becomes 24:00, which is 00:00:00 on the 7th.
    // Starting from epoch seconds keeps dateFrom out of this check, so a zone error shared by
    // parsing and stamping would still show.
    EXPECT_EQ(capture.stockBusinessDate, "20240107");
    EXPECT_EQ(capture.captureTime, "000000");
}

TEST(CapturePriceRecord, CopiesTheDetailBehindTheStamps) {
    Detail detail = sampleDetail();
    CapturePrice capture(koreanTime("20240304", "090503"), detail);
    std::vector<std::string> cells = rowCells(capture);
    // Must be fatal, because the indexing and the begin() + 2 slice below rely on the length.
    ASSERT_EQ(cells.size(), 82u);
    EXPECT_EQ(cells[0], "20240304");
    EXPECT_EQ(cells[1], "090503");
    std::vector<std::string> detailCells = rowCells(detail);
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 2, cells.end()), detailCells);
}

TEST(CapturePriceRecord, SymbolsAreTheStampsThenTheDetail) {
    std::vector<std::string> symbols = CapturePrice::symbols();
    ASSERT_EQ(symbols.size(), 82u);
    EXPECT_EQ(symbols[0], "stockBusinessDate");
    EXPECT_EQ(symbols[1], "captureTime");
    EXPECT_EQ(symbols[2], "itemStateCode");
    EXPECT_EQ(symbols.back(), "shortOverheated");
    std::vector<std::string> detailSymbols = Detail::symbols();
    // Symbols follow the same order as the cells, so a header line made from them matches the
    // rows.
    EXPECT_EQ(std::vector<std::string>(symbols.begin() + 2, symbols.end()), detailSymbols);
    EXPECT_TRUE(CapturePrice::localizedSymbols().empty());
}

TEST(CapturePriceRecord, JsonUsesTheFieldNames) {
    CapturePrice capture(koreanTime("20240304", "090503"), sampleDetail());
    // Clearing the one optional leaves 81 of the 82 fields in the JSON.
    capture.price.approachRate.reset();
    json encoded = encodeJson(capture);
    EXPECT_EQ(encoded.size(), 81u) << "the absent optional is left out";
    EXPECT_EQ(encoded["stockBusinessDate"], "20240304");
    EXPECT_EQ(encoded["currentStockPrice"], "71500");
    EXPECT_EQ(encoded["marginalRateClassCode"], "40");
    // The broker's own key must not appear; this record is stored under the field names.
    EXPECT_FALSE(encoded.contains("stck_prpr"));

    CapturePrice read = decodeJson<CapturePrice>(encoded);
    // Compares the two encodings, which covers all encoded fields at once.
    EXPECT_EQ(encodeJson(read), encoded);
    EXPECT_FALSE(read.price.approachRate);
}

TEST(CapturePriceRecord, JsonIsStrict) {
    json encoded = encodeJson(CapturePrice(koreanTime("20240304", "090503"), sampleDetail()));
    // Each variant spoils its own copy, so one fault cannot hide another.
    json missing = encoded;
    missing.erase("captureTime");
    EXPECT_THROW(decodeJson<CapturePrice>(missing), DecodingError);
    json missingDetail = encoded;
    missingDetail.erase("eps");
    try {
        decodeJson<CapturePrice>(missingDetail);
        FAIL();
    } catch (const DecodingError& error) {
        // The path has no prefix because the detail fields sit at the top level of the object.
        EXPECT_EQ(error.path(), "eps");
    }
    json badCode = encoded;
    badCode["marketWarningCode"] = "04";
    EXPECT_THROW(decodeJson<CapturePrice>(badCode), DecodingError);
    json brokerKeys = encoded;
    brokerKeys.erase("shortOverheated");
    // Supplying the value under the broker's key does not replace the missing field name.
    brokerKeys["short_over_yn"] = "N";
    EXPECT_THROW(decodeJson<CapturePrice>(brokerKeys), DecodingError);
}

TEST(CapturePriceRecord, AbsentApproachRateReadsBackEmpty) {
    CapturePrice capture(koreanTime("20240304", "090503"), sampleDetail());
    capture.price.approachRate.reset();
    std::vector<std::string> cells = rowCells(capture);
    // The rate is cell 72 of the detail and so cell 74 here. An absent value is written as an
    // empty cell.
    EXPECT_EQ(cells[2 + 72], "");
    CapturePrice read = fromRow<CapturePrice>(cells, joinedCells(cells));
    // A row cannot tell absent from empty, so the rate comes back present with an empty text.
    ASSERT_TRUE(read.price.approachRate);
    EXPECT_EQ(*read.price.approachRate, "");
    EXPECT_EQ(read.stockDateTime(), "20240304090503");
}

TEST(CapturePriceRecord, StampCellsAreTakenAsTheyAre) {
    // All cells start empty, which the reader accepts: each code field takes its empty case,
    // undefined2 for the margin class and undefined for the state code.
    std::vector<std::string> cells(82);
    cells[0] = "2024-03-04";
    cells[1] = "9:05";
    CapturePrice read = fromRow<CapturePrice>(cells, "");
    // The stamps are joined without being parsed or padded, so "2024-03-04" and "9:05" simply run
    // together.
    EXPECT_EQ(read.stockDateTime(), "2024-03-049:05");
    EXPECT_EQ(read.price.marginalRateClassCode, MarginalRateClass::undefined2);
    EXPECT_EQ(read.price.itemStateCode, CurrentPriceResult::StateClass::undefined);
}

TEST(CapturePriceRecord, WrongLengthOrCodeIsRefused) {
    // 80 is the length of a bare detail row, so a row without its stamps is refused too.
    expectRowLengthRefused<CapturePrice>(80, 82);
    expectRowLengthRefused<CapturePrice>(83, 82);
    std::vector<std::string> cells(82);
    // Cell 2 is the item state code. The other cells are empty and would be accepted, so the
    // exception must come from this one.
    cells[2] = "56";
    EXPECT_THROW(fromRow<CapturePrice>(cells, ""), DecodingError);
}

TEST(CapturePriceRecord, PrintsEveryFieldInline) {
    CapturePrice capture(koreanTime("20240304", "090503"), sampleDetail());
    std::string printed = describe(capture);
    // The detail fields follow the stamps directly, without a nested name. Texts are quoted, while
    // codes are printed by their case names.
    EXPECT_TRUE(printed.starts_with("CapturePrice(stockBusinessDate: \"20240304\", captureTime: \"090503\", "
                                    "itemStateCode: creditWorthy, "))
        << printed;
    EXPECT_TRUE(printed.ends_with("shortOverheated: no)")) << printed;
}

} // namespace
