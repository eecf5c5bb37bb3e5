/*
 * Follows the one-minute candle query through decoding, stored rows and the request that is sent.
 * Decoding tests build pages with minutePage and pass them as text through decoded, both intact
 * and with one part spoiled. Row and request tests work on the types directly, without a server.
 * The query tests run against the loopback hosts and compare what was received, above all that a
 * following page differs from the first in a header and not in the query.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quotation_fixture.hpp"
#include "sample_answers.hpp"
#include "vexome/common/query.hpp"
#include "vexome/quotations/minute_price.hpp"

namespace {

using namespace vexo;
using namespace vexo::testing;
using Candle = MinutePriceResult::OutputPrice;

constexpr std::string_view minutePath = "/uapi/domestic-stock/v1/quotations/inquire-time-itemchartprice";

// Builds a page whose candles run backwards one minute at a time. fromMinute is the clock time
// written as a decimal number, not a count of minutes: 930 splits into 9 and 30, adding 100 and
// dropping the first digit pads them to "09" and "30", and the result is "093000". The subtraction
// does not borrow at the hour, so from 930 at most 31 candles (down to 900) are real clock times;
// the next would be "089900".
json minutePage(int count, int fromMinute = 930) {
    json candles = json::array();
    for (int i = 0; i < count; ++i) {
        int minute = fromMinute - i;
        std::string time = std::to_string(100 + minute / 100).substr(1) + std::to_string(100 + minute % 100).substr(1) + "00";
        candles.push_back(minuteCandle(time));
    }
    return envelope({{"output1", minuteSummary()}, {"output2", candles}});
}

// Goes through serialized text so that parsing is covered too. The temporary string lives until
// the end of the full expression, which is long enough for the view passed to decodeJson.
MinutePriceResult decoded(const json& answer) { return decodeJson<MinutePriceResult>(std::string_view(answer.dump())); }

TEST(MinutePriceDecoding, ReadsSummaryAndCandlesNewestFirst) {
    MinutePriceResult page = decoded(minutePage(3));
    ASSERT_TRUE(page.output1);
    EXPECT_EQ(page.output1->htsProductName, "삼성전자");
    EXPECT_EQ(page.output1->previousDayStockClosingPrice, "71900");
    ASSERT_TRUE(page.output2);
    ASSERT_EQ(page.output2->size(), 3u);
    EXPECT_EQ(page.output2->front().stockConclusionTime, "093000");
    EXPECT_EQ(page.output2->back().stockConclusionTime, "092800");
    EXPECT_EQ(page.output2->front().conclusionVolume, "35210");
}

// An absent key and an explicit null both leave the optional empty, whereas an empty array gives a
// present list with no candles. Callers can therefore tell "no output" from "no candles".
TEST(MinutePriceDecoding, OutputsMayBeAbsentNullOrEmpty) {
    MinutePriceResult bare = decoded(envelope());
    EXPECT_FALSE(bare.output1);
    EXPECT_FALSE(bare.output2);
    MinutePriceResult nulls = decoded(envelope({{"output1", nullptr}, {"output2", nullptr}}));
    EXPECT_FALSE(nulls.output1);
    EXPECT_FALSE(nulls.output2);
    MinutePriceResult empty = decoded(envelope({{"output2", json::array()}}));
    ASSERT_TRUE(empty.output2);
    EXPECT_TRUE(empty.output2->empty());
}

TEST(MinutePriceDecoding, OneIncompleteCandleFailsTheWholePage) {
    json page = minutePage(5);
    // Index 3 is neither the first nor the last of the five candles, so the expected path proves
    // that the reported index is the real position in the array.
    page["output2"][3].erase("cntg_vol");
    try {
        decoded(page);
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.which(), DecodingError::Case::keyNotFound);
        EXPECT_EQ(error.path(), "output2[3].cntg_vol");
    }
    json numeric = minutePage(2);
    // Amounts travel as JSON strings; the same figure as a JSON number is refused, not converted.
    numeric["output1"]["acml_vol"] = 14321456;
    EXPECT_THROW(decoded(numeric), DecodingError);
    json nullCandle = minutePage(2);
    nullCandle["output2"][1] = nullptr;
    EXPECT_THROW(decoded(nullCandle), DecodingError);
}

TEST(MinutePriceRow, ReadsCellsVerbatim) {
    // The cells follow the column order of the symbols, ending with the volume. Its leading blank
    // must survive, since cells are neither trimmed nor parsed as numbers.
    Candle candle = fromRow<Candle>(std::vector<std::string>{"20240105", "093000", "1023456789012", "71500", "71600",
                                                             "71700", "71400", " 35210"},
                                    "");
    EXPECT_EQ(candle.stockFullDate(), "20240105093000");
    EXPECT_EQ(candle.conclusionVolume, " 35210");
    // Eight empty cells are still a valid row: the length is checked, not the content, and the
    // full date, which joins the date and time cells, comes out empty.
    Candle empty = fromRow<Candle>(std::vector<std::string>(8), "");
    EXPECT_EQ(empty.stockFullDate(), "");
    expectRowLengthRefused<Candle>(7, 8);
    expectRowLengthRefused<Candle>(9, 8);
}

TEST(MinutePriceRequest, ContinuationHeader) {
    auto credential = VexoCredential::make(false, "5012345601", "key", "secret");
    Domestic::StockTodayMinutePriceRequest first(credential, "token", "005930", "093000", false);
    Domestic::StockTodayMinutePriceRequest next(credential, "token", "005930", "093000", true);
    EXPECT_EQ(first.header()["tr_cont"], " ");
    EXPECT_EQ(next.header()["tr_cont"], "N");
    // Overwriting the single continuation entry makes the two header maps equal, which proves that
    // nothing else in them depends on the flag.
    HeaderMap nextHeader = next.header();
    nextHeader["tr_cont"] = " ";
    EXPECT_EQ(nextHeader, first.header());
    EXPECT_EQ(vexo::requestBody(first), vexo::requestBody(next));
    EXPECT_EQ(first.header().size(), 6u);
}

TEST(MinutePriceRow, SymbolsAreTheCsvHeader) {
    std::vector<std::string> expected{"stockBusinessDate", "stockConclusionTime", "accumulatedTradingAmount",
                                      "currentStockPrice", "stockOpenningPrice", "highestStockPrice",
                                      "lowestStockPrice", "conclusionVolume"};
    EXPECT_EQ(Candle::symbols(), expected);
    EXPECT_TRUE(Candle::localizedSymbols().empty());
}

class MinutePriceQuery : public QuotationServers {
protected:
    // The empty FID_ETC_CLS_CODE is part of the expected query: the parameter has to be sent even
    // though it has no value.
    NameValues expectedQuery(const std::string& time) {
        return {{"FID_COND_MRKT_DIV_CODE", "J"}, {"FID_ETC_CLS_CODE", ""}, {"FID_INPUT_HOUR_1", time},
                {"FID_INPUT_ISCD", "005930"}, {"FID_PW_DATA_INCU_YN", "N"}};
    }
};

TEST_F(MinutePriceQuery, FirstAndFollowingPagesDifferOnlyInContinuation) {
    // This one scripted answer serves both calls below.
    real.answer(std::string(minutePath), jsonAnswer(minutePage(30).dump()));
    auto logged = account(false);
    Date start = *dateFrom("20240105", "093000");
    MinutePriceResult first = logged->getMinutePrice("005930", start, false);
    ASSERT_TRUE(first.output2);
    EXPECT_EQ(first.output2->size(), 30u);
    logged->getMinutePrice("005930", start, true);

    auto requests = real.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.path, minutePath);
        expectBrokerHeaders(request, "FHKST03010200");
        EXPECT_EQ(request.header("custtype"), "P");
        EXPECT_EQ(request.query, expectedQuery("093000"));
        // The raw text is searched as well, to pin that the empty parameter is written with its
        // equals sign and is followed by another one.
        EXPECT_NE(request.rawQuery.find("FID_ETC_CLS_CODE=&"), std::string::npos) << request.rawQuery;
    }
    // The first page's single blank arrives empty (HTTP trims the blanks around a value), and
    // the loopback service drops empty header values, so only its content is checked here; the
    // header map itself is checked above.
    if (auto blank = requests[0].header("tr_cont")) {
        EXPECT_EQ(blank->find_first_not_of(' '), std::string::npos) << *blank;
    }
    EXPECT_EQ(requests[1].header("tr_cont"), "N");
}

TEST_F(MinutePriceQuery, MockHostKeepsTheTransactionId) {
    // The answer is scripted on the mock host alone, and the real host must see no request, so the
    // account's mock flag decides where the call goes while the transaction id stays as on the
    // real host.
    mock.answer(std::string(minutePath), jsonAnswer(envelope().dump()));
    MinutePriceResult bare = account(true)->getMinutePrice("005930", *dateFrom("20240105", "100000"), false);
    EXPECT_FALSE(bare.output1);
    EXPECT_FALSE(bare.output2);
    EXPECT_EQ(real.requestCount(), 0u);
    expectBrokerHeaders(onlyRequest(mock), "FHKST03010200");
}

// The time of day is taken in Korean time whatever the machine's zone, and the day is dropped.
TEST_F(MinutePriceQuery, DateOfStartTimeIsDropped) {
    real.answer(std::string(minutePath), jsonAnswer(envelope().dump()));
    // Korean time is nine hours ahead of UTC, so 00:05:07 becomes 09:05:07 and is sent as
    // "090507".
    Date start = dateFromTimeIntervalSince1970(1704413107); // 2024-01-05 00:05:07 UTC
    account(false)->getMinutePrice("005930", start, false);
    EXPECT_EQ(onlyRequest(real).queryItem("FID_INPUT_HOUR_1"), "090507");
}

TEST_F(MinutePriceQuery, NeedsALogin) {
    expectRefusedWithoutLogin([](VexoAccount& account) { account.getMinutePrice("005930", now(), false); });
}

} // namespace
