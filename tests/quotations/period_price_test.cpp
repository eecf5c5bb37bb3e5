/*
 * Covers the daily-to-yearly candle query, whose candles exist in a tolerant and a strict form. An
 * answer decodes into tolerant candles, where a field may be missing or null, and validObject then
 * yields a strict candle or nothing. The summary and the envelope get no such leniency, and a
 * wrong type or an unknown code fails the whole answer even inside a candle. Further tests read
 * strict candles from stored cells, check the codes in the request body, and run the call against
 * the loopback hosts to see which dates are sent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quotation_fixture.hpp"
#include "sample_answers.hpp"
#include "vexome/common/query.hpp"
#include "vexome/quotations/period_price.hpp"

namespace {

using namespace vexo;
using namespace vexo::testing;
using Candle = PeriodPriceResult::OutputPrice;
using Tolerant = PeriodPriceResult::OutputPriceOptional;

constexpr std::string_view periodPath = "/uapi/domestic-stock/v1/quotations/inquire-daily-itemchartprice";

PeriodPriceResult decoded(const json& answer) { return decodeJson<PeriodPriceResult>(std::string_view(answer.dump())); }

json periodAnswer(json candles) { return envelope({{"output1", periodSummary()}, {"output2", std::move(candles)}}); }

TEST(PeriodPriceDecoding, ReadsSummaryAndCandles) {
    PeriodPriceResult result = decoded(periodAnswer({periodCandle("20240105"), periodCandle("20240104")}));
    ASSERT_TRUE(result.output1);
    EXPECT_EQ(result.output1->htsProductName, "삼성전자");
    EXPECT_EQ(result.output1->totalOutstandingloanRate, "0.17");
    ASSERT_TRUE(result.output2);
    ASSERT_EQ(result.output2->size(), 2u);
    // The list holds tolerant candles, so the strict one has to be asked for. With every field
    // present it encodes back to exactly the JSON it came from.
    auto candle = result.output2->front().validObject();
    ASSERT_TRUE(candle);
    EXPECT_EQ(candle->stockBusinessDate, "20240105");
    EXPECT_EQ(candle->exDivision, ExDivision::notApplicable);
    EXPECT_EQ(candle->partitionModifiable, YesNo::no);
    EXPECT_EQ(candle->revaluationIssueReason, "");
    EXPECT_EQ(encodeJson(*candle), periodCandle("20240105"));
}

TEST(PeriodPriceDecoding, IncompleteCandlesDecodeAndAreFilteredOut) {
    // Four defects share one answer, and the checks below go by position: 0 lacks a key, 1 has a
    // null, 2 has empty texts throughout, 3 is an empty object. Decoding must keep all four, in
    // order, and leave the filtering to validObject.
    json missing = periodCandle("20240105");
    missing.erase("revl_issu_reas");
    json null = periodCandle("20240104");
    null["mod_yn"] = nullptr;
    json empty = periodCandle("20240103");
    // The value bound here refers to the element inside the object, so the assignment changes the
    // candle in place and keeps its keys.
    for (auto& [key, value] : empty.items()) value = "";
    PeriodPriceResult result = decoded(periodAnswer({missing, null, empty, json::object()}));
    ASSERT_TRUE(result.output2);
    ASSERT_EQ(result.output2->size(), 4u);
    EXPECT_FALSE((*result.output2)[0].validObject());
    EXPECT_FALSE((*result.output2)[1].validObject());
    EXPECT_FALSE((*result.output2)[3].validObject());
    // A candle that gives no strict form still exposes the fields that did arrive.
    EXPECT_EQ((*result.output2)[1].stockBusinessDate, "20240104");

    // Present but empty counts as complete: text fields become "", and the two code fields become
    // their undefined value because the empty text is a code of its own in their tables.
    auto blank = (*result.output2)[2].validObject();
    ASSERT_TRUE(blank) << "empty texts and the undefined codes are present values";
    EXPECT_EQ(blank->stockBusinessDate, "");
    EXPECT_EQ(blank->exDivision, ExDivision::undefined);
    EXPECT_EQ(blank->partitionModifiable, YesNo::undefined);
}

// One way to spoil a good answer: spoil edits the JSON in place, path is where the decoding error
// must point, and title identifies the case in failure messages.
struct StrictCase {
    const char* title;
    std::function<void(json&)> spoil;
    const char* path;
};

class PeriodPriceStrictDecoding : public ::testing::TestWithParam<StrictCase> {};

TEST_P(PeriodPriceStrictDecoding, FailsTheWholeAnswer) {
    // A fresh, valid answer is built for every case, so the single edit made by spoil is what the
    // reported path has to name.
    json answer = periodAnswer({periodCandle("20240105"), periodCandle("20240104")});
    GetParam().spoil(answer);
    try {
        decoded(answer);
        FAIL() << GetParam().title << " decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), GetParam().path) << GetParam().title;
    }
}

// The cases mark the limits of the tolerance. A summary field may not be missing, and a candle
// field that is present must have the right type and a known code: "08" lies just past the last
// ex-division code, "07". Paths start at the top of the answer, so list elements carry their index
// and the result code has no prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, PeriodPriceStrictDecoding,
    ::testing::Values(StrictCase{"summary without pbr", [](json& a) { a["output1"].erase("pbr"); }, "output1.pbr"},
                    StrictCase{"summary value as number", [](json& a) { a["output1"]["per"] = 14.47; }, "output1.per"},
                    StrictCase{"unknown ex-division code", [](json& a) { a["output2"][1]["flng_cls_code"] = "08"; },
                               "output2[1].flng_cls_code"},
                    StrictCase{"unknown modification flag", [](json& a) { a["output2"][0]["mod_yn"] = "X"; },
                               "output2[0].mod_yn"},
                    StrictCase{"candle value as number", [](json& a) { a["output2"][0]["stck_clpr"] = 71500; },
                               "output2[0].stck_clpr"},
                    StrictCase{"result code missing", [](json& a) { a.erase("rt_cd"); }, "rt_cd"}));

TEST(PeriodPriceDecoding, OutputsMayBeLeftOut) {
    PeriodPriceResult bare = decoded(envelope());
    EXPECT_FALSE(bare.output1);
    EXPECT_FALSE(bare.output2);
    // The two outputs are independent, so candles can arrive without a summary.
    PeriodPriceResult candlesOnly = decoded(envelope({{"output2", {periodCandle("20240105")}}}));
    EXPECT_FALSE(candlesOnly.output1);
    ASSERT_TRUE(candlesOnly.output2);
    json code07 = periodCandle("20240105");
    code07["flng_cls_code"] = "07";
    auto candle = decoded(envelope({{"output2", {code07}}})).output2->front().validObject();
    ASSERT_TRUE(candle);
    EXPECT_EQ(candle->exDivision, ExDivision::exRightsQuaterDividend);
}

TEST(PeriodPriceRow, ReadsCodesByPosition) {
    // Codes are found by position: index 7 holds the ex-division code, index 9 the modification
    // flag and index 11 the change, here after the "5" at index 10. The investor volume row has
    // its "-400" before the "5", so cells cannot be laid out alike for both.
    std::vector<std::string> cells{"20240105", "71500", "71900", "72100", "71200", "14321456", "1023456789012",
                                   "01", "0.00", "Y", "5", "-400", ""};
    Candle candle = fromRow<Candle>(cells, joinedCells(cells));
    EXPECT_EQ(candle.exDivision, ExDivision::exRights);
    EXPECT_EQ(candle.partitionModifiable, YesNo::yes);
    EXPECT_EQ(candle.previousDayVariableRatio, "-400");
    EXPECT_EQ(rowCells(candle), cells);

    // Empty cells are accepted if there are 13 of them; the code columns then read as undefined,
    // just as empty JSON texts do.
    Candle empty = fromRow<Candle>(std::vector<std::string>(13), "");
    EXPECT_EQ(empty.exDivision, ExDivision::undefined);
    EXPECT_EQ(empty.partitionModifiable, YesNo::undefined);
    EXPECT_EQ(empty.stockClosingPrice, "");

    expectRowLengthRefused<Candle>(12, 13);
    expectRowLengthRefused<Candle>(14, 13);
    // An unknown code in a row of the right length raises DecodingError, whereas a wrong length
    // raises GeneralError, so callers that handle bad rows have two kinds to catch.
    std::vector<std::string> badCode = cells;
    badCode[7] = "08";
    EXPECT_THROW(fromRow<Candle>(badCode, ""), DecodingError);
    // Starting again from the good cells removes the "08" at index 7; otherwise that would cause
    // the next failure and the lower-case "y" would go untested.
    badCode = cells;
    badCode[9] = "y";
    EXPECT_THROW(fromRow<Candle>(badCode, ""), DecodingError);
}

TEST(PeriodPriceRow, SymbolsAreTheCsvHeader) {
    std::vector<std::string> symbols = Candle::symbols();
    ASSERT_EQ(symbols.size(), 13u);
    EXPECT_EQ(symbols.front(), "stockBusinessDate");
    EXPECT_EQ(symbols[7], "exDivision");
    EXPECT_EQ(symbols.back(), "revaluationIssueReason");
    EXPECT_EQ(Tolerant::symbols(), symbols);
    EXPECT_TRUE(Candle::localizedSymbols().empty());
}

TEST(PeriodPriceRequest, SendsThePeriodAndPriceTypeCodes) {
    struct Case {
        PeriodDivision period;
        PriceType priceType;
        const char* periodCode;
        const char* priceCode;
    };
    // The four cases run through all periods and alternate the price type, so both of its codes
    // appear twice. Note that adjusted is "0" and original is "1".
    for (const auto& c : {Case{PeriodDivision::daily, PriceType::adjusted, "D", "0"},
                          Case{PeriodDivision::weekly, PriceType::original, "W", "1"},
                          Case{PeriodDivision::monthly, PriceType::adjusted, "M", "0"},
                          Case{PeriodDivision::yearly, PriceType::original, "Y", "1"}}) {
        Domestic::StockPeriodPriceRequest request(VexoCredential::make(false, "5012345601", "k", "s"), "t", "005930",
                                                  "20240101", "20240105", c.period, c.priceType);
        Json body = vexo::requestBody(request);
        EXPECT_EQ(body["FID_PERIOD_DIV_CODE"], c.periodCode);
        EXPECT_EQ(body["FID_ORG_ADJ_PRC"], c.priceCode);
        // Unlike the minute query, this request has no continuation header at all, not even a
        // blank one.
        EXPECT_FALSE(request.header().contains("tr_cont"));
    }
}

class PeriodPriceQuery : public QuotationServers {};

// Both dates are taken as Korean days whatever the machine's zone, in the order given.
TEST_F(PeriodPriceQuery, DatesAreKoreanDaysSentAsGiven) {
    for (bool isMock : {false, true}) {
        server(isMock).answer(std::string(periodPath), jsonAnswer(periodAnswer({periodCandle("20240105")}).dump()));
        // One hour before midnight UTC is 08:00 on the next day in Korea, so this must be sent as
        // 20240105; formatting it in UTC would give 20240104.
        Date start = dateFromTimeIntervalSince1970(1704409200); // 2024-01-04 23:00:00 UTC
        // The end lies before the start on purpose: the dates must be neither swapped nor refused.
        Date end = *dateFrom("20240101", "120000");
        // The price type is left out here, and the "0" expected in the query shows that it
        // defaults to adjusted.
        PeriodPriceResult result = account(isMock)->getPeriodPrice("005930", start, end, PeriodDivision::weekly);
        ASSERT_TRUE(result.output2);

        RecordedRequest request = onlyRequest(server(isMock));
        EXPECT_EQ(request.path, periodPath);
        expectBrokerHeaders(request, "FHKST03010100");
        EXPECT_EQ(request.header("custtype"), "P");
        EXPECT_FALSE(request.header("tr_cont"));
        EXPECT_EQ(request.query, (NameValues{{"FID_COND_MRKT_DIV_CODE", "J"}, {"FID_INPUT_DATE_1", "20240105"},
                                             {"FID_INPUT_DATE_2", "20240101"}, {"FID_INPUT_ISCD", "005930"},
                                             {"FID_ORG_ADJ_PRC", "0"}, {"FID_PERIOD_DIV_CODE", "W"}}));
    }
}

TEST_F(PeriodPriceQuery, NeedsALogin) {
    expectRefusedWithoutLogin(
        [](VexoAccount& account) { account.getPeriodPrice("005930", now(), now(), PeriodDivision::daily); });
}

} // namespace

// This test stands outside the unnamed namespace but can still use its aliases, since those names
// stay visible in the rest of the file. The two records share their columns and differ in how a
// default value prints: an empty text in the strict form, nil in the tolerant one.
TEST(PeriodCandleRecords, BothFormsShareOneFieldListUnderTheirOwnNames) {
    EXPECT_EQ(Candle::symbols(), Tolerant::symbols());
    EXPECT_TRUE(vexo::describe(Candle{}).starts_with("PeriodPriceResult.OutputPrice(stockBusinessDate: \"\""));
    EXPECT_TRUE(vexo::describe(Tolerant{}).starts_with("PeriodPriceResult.OutputPriceOptional(stockBusinessDate: nil"));
}
