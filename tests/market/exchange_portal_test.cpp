/*
 * Drives the VexoAccount calls for index prices, index portfolios and the index list against fake
 * portals, and checks both ends: the form post the portal recorded and the result decoded from its
 * answer. A fixture test makes its call first and reads the request back afterwards through
 * onlyRequest. Failure tests script an answer for a bld before the call that is to fail on it. The
 * plain tests at the end need no portal and hold the records, their row form and the enumeration
 * codes to exact values.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "harness/fake_portals.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/common/query.hpp"
#include "vexome/market/exchange_portal.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticExtra;
using namespace std::chrono;

// 2024-01-01 16:00:00 UTC: 2024-01-02 01:00 in Korea.
const Date newYearNight = Date(sys_days(year{2024} / 1 / 1)) + hours(16);
// 2024-02-29 15:00 UTC is 2024-03-01 00:00 in Korea, so this is the first instant of a new day,
// just past a leap day.
const Date laterNight = Date(sys_days(year{2024} / 2 / 29)) + hours(15);

// Holds the checks shared by the portal tests, so that a test body states just its own form fields
// and results.
class ExchangePortal : public PortalTest {
protected:
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. With no
    // request the test is already marked failed, and the empty record keeps front() from being
    // called on an empty vector.
    RecordedRequest onlyRequest() const {
        auto sent = requestsTo(portals, FakePortals::krxPath);
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? RecordedRequest{} : sent.front();
    }
    // Checks what the three calls have in common. The fields must travel in the body, so the query
    // has to be empty, and the announced length must equal the bytes received.
    void expectPortalPost(const RecordedRequest& request) const {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, FakePortals::krxPath);
        // header() gives an optional, so a missing header compares unequal and is reported as a
        // failure instead of being dereferenced.
        EXPECT_EQ(request.header("Referer"), portals.baseUrl() + "/contents/MDC/MDI/mdiLoader/index.cmd?menuId=MDC0203");
        EXPECT_EQ(request.header("Origin"), portals.baseUrl());
        EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
        EXPECT_TRUE(request.rawQuery.empty());
    }
};

TEST_F(ExchangePortal, IndexPriceSendsTheFiveFormFieldsInKeyOrder) {
    auto result = VexoAccount::getIndexPrice(IndexType::kosdaq, newYearNight);
    const auto request = onlyRequest();
    expectPortalPost(request);
    // Vectors of pairs compare in order, so a changed field order fails as well as a changed
    // value. The day is the Korean one: 16:00 UTC plus nine hours is 01:00 on 2 January, hence
    // 20240102.
    EXPECT_EQ(request.formItems(), (NameValues{{"bld", std::string(FakePortals::indexPriceBld)},
                                               {"idxIndMidclssCd", "03"},
                                               {"money", "1"},
                                               {"share", "1"},
                                               {"trdDd", "20240102"}}));
    // ASSERT ends the test here on a wrong size; the lines below index into output.
    ASSERT_EQ(result.output.size(), 2u);
    EXPECT_EQ(result.output[1].indexName, "코스닥 150");
    EXPECT_EQ(result.output[0].accumulatedVolume, "1,234,567") << "index answers are taken as sent";
    EXPECT_EQ(result.currentDatetime, "2024.01.02 PM 03:45:10");
    // The answer's time is Korean: 03:45:10 PM is 15:45:10, and nine hours less gives 06:45:10
    // UTC.
    EXPECT_EQ(result.currentDate(), Date(sys_days(year{2024} / 1 / 2)) + hours(6) + minutes(45) + seconds(10));
}

TEST_F(ExchangePortal, IndexPortfolioSendsBothCodePartsAndTheDay) {
    auto result = VexoAccount::getIndexPortfolio("1", "028", laterNight);
    const auto request = onlyRequest();
    expectPortalPost(request);
    // 15:00 UTC on 29 February is midnight in Korea, so the day sent is already 20240301. Taking
    // the UTC date would give 20240229.
    EXPECT_EQ(request.formItems(), (NameValues{{"bld", std::string(FakePortals::portfolioBld)},
                                               {"indIdx", "1"},
                                               {"indIdx2", "028"},
                                               {"money", "1"},
                                               {"trdDd", "20240301"}}));
    ASSERT_EQ(result.output.size(), 1u);
    EXPECT_EQ(result.output[0].productName, "삼성전자");
    // The Korean afternoon marker reads like PM.
    EXPECT_EQ(result.currentDate(), Date(sys_days(year{2024} / 1 / 2)) + hours(6) + minutes(45) + seconds(10));
}

TEST_F(ExchangePortal, AllIndicesAsksForEveryMarket) {
    auto result = VexoAccount::getAllIndices();
    const auto request = onlyRequest();
    expectPortalPost(request);
    EXPECT_EQ(request.formItems(),
              (NameValues{{"bld", std::string(FakePortals::allIndicesBld)}, {"mktsel", "1"}}));
    ASSERT_EQ(result.block.size(), 4u);
    EXPECT_EQ(result.block[0], (AllIndicesResult::Block{"1", "001", "코스피", KrxMarketCode::stock, "STK"}));
    // The last block of the fake's answer has no market code of its own, and it decodes to
    // undefined rather than failing.
    EXPECT_EQ(result.block[3].indexMarketCode, KrxMarketCode::undefined);

    // The record made without a market asks for all of them too.
    EXPECT_EQ(vexo::requestBody(AllIndicesRequest{})["mktsel"], "1");
}

// One bad member makes the whole call throw, so a caller gets no partly filled result. The error's
// path must lead to that member, list index included.
TEST_F(ExchangePortal, AnswersThatDoNotFitFailAsAWhole) {
    struct Example {
        const char* label;
        std::string body;
        std::string pathInError;
    };
    const std::vector<Example> cases{
        {"unknown market code",
         R"({"block1":[{"full_code":"1","short_code":"001","codeName":"x","marketCode":"XYZ","marketName":"STK"}],
             "CURRENT_DATETIME":"2024.01.02 AM 09:05:00"})",
         "block1[0].marketCode"},
        {"no time", R"({"block1":[]})", "CURRENT_DATETIME"},
        {"number for text",
         R"({"block1":[{"full_code":1,"short_code":"001","codeName":"x","marketCode":"STK","marketName":"STK"}],
             "CURRENT_DATETIME":""})",
         "block1[0].full_code"},
    };
    for (const auto& example : cases) {
        // Scripted anew in each round, before the call, so that the call meets this example's
        // body.
        portals.krx(std::string(FakePortals::allIndicesBld), ScriptedAnswer{200, example.body});
        try {
            // The result is dropped because the throw is what counts. Reaching the next line means
            // the body was decoded.
            VexoAccount::getAllIndices();
            ADD_FAILURE() << example.label << ": decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), example.pathInError) << example.label << ": " << error.text();
        }
    }
}

// The time is kept as text while decoding and is parsed when currentDate() is asked for. Text that
// is no time therefore yields nullopt there and does not spoil the answer.
TEST_F(ExchangePortal, EmptyOutputIsAnAnswer) {
    portals.krx(std::string(FakePortals::indexPriceBld),
                ScriptedAnswer{200, R"({"output":[],"CURRENT_DATETIME":"not a time"})"});
    auto result = VexoAccount::getIndexPrice(IndexType::theme, newYearNight);
    EXPECT_TRUE(result.output.empty());
    EXPECT_EQ(result.currentDate(), std::nullopt);
    // The fields come in key order with bld first, so index 1 is the index class, "04" for theme.
    EXPECT_EQ(onlyRequest().formItems()[1], (std::pair<std::string, std::string>{"idxIndMidclssCd", "04"}));
}

TEST_F(ExchangePortal, FailuresOfTheFrameAreThrownUnchanged) {
    // The values fill ScriptedAnswer by position: no charset, no headers, no delay, and the final
    // true is dropConnection. The socket closes without a byte, so there is no status to report
    // and the error is a TransportError.
    portals.krx(std::string(FakePortals::portfolioBld), ScriptedAnswer{200, "", "application/json", {}, {}, {}, true});
    EXPECT_THROW(VexoAccount::getIndexPortfolio("1", "001", newYearNight), TransportError);
    // An error page says its status rather than that it is no JSON.
    portals.krx(std::string(FakePortals::portfolioBld), ScriptedAnswer{400, "LOGOUT", "text/html"});
    try {
        VexoAccount::getIndexPortfolio("1", "001", newYearNight);
        ADD_FAILURE() << "decoded a page";
    } catch (const vexo::HttpStatusError& error) {
        EXPECT_EQ(error.status(), 400);
    }
    // With status 200 the same page gets past the status check, and the failure comes from
    // decoding the body as JSON.
    portals.krx(std::string(FakePortals::portfolioBld), ScriptedAnswer{200, "LOGOUT", "text/html"});
    try {
        VexoAccount::getIndexPortfolio("1", "001", newYearNight);
        ADD_FAILURE() << "decoded a page";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.which(), DecodingError::Case::dataCorrupted);
    }
}

// ---------------------------------------------------------------------------------------------
// Records.

TEST(IndexBlock, FullCodeIsAPlainConcatenation) {
    // No separator or padding is put between the parts, so "1" with "001" gives "1001", and two
    // empty parts give an empty code.
    EXPECT_EQ((AllIndicesResult::Block{"1", "001", "", KrxMarketCode::stock, ""}.indexFullCode()), "1001");
    EXPECT_EQ((AllIndicesResult::Block{"", "", "", KrxMarketCode::stock, ""}.indexFullCode()), "");
}

TEST(IndexBlock, GroupFollowsTheExactMarketName) {
    // The match is exact in case and blanks. "STK" means kospi while "KOSPI" is not recognised,
    // and an unrecognised name, such as "kosdaq" or the one with a trailing blank, falls back to
    // krx.
    const std::vector<std::pair<std::string, IndexType>> cases{
        {"KRX", IndexType::krx},       {"STK", IndexType::kospi},  {"KOSDAQ", IndexType::kosdaq},
        {"테마", IndexType::theme},     {"kosdaq", IndexType::krx}, {"KOSPI", IndexType::krx},
        {"", IndexType::krx},          {"테마 ", IndexType::krx},
    };
    for (const auto& [marketName, type] : cases) {
        AllIndicesResult::Block block;
        block.marketName = marketName;
        EXPECT_EQ(block.indexType(), type) << marketName;
    }
}

TEST(IndexRows, CellCountsAndMarketCodes) {
    using Block = AllIndicesResult::Block;
    // An empty market code is valid and means undefined. A non-empty one must match exactly, so
    // "stk" below throws where "STK" would pass.
    const std::vector<std::string_view> blockCells{"1", "001", "코스피", "", "STK"};
    EXPECT_EQ(fromRow<Block>(blockCells, "").indexMarketCode, KrxMarketCode::undefined);
    const std::vector<std::string_view> gbl{"1", "001", "x", "GBL", "y"};
    EXPECT_EQ(fromRow<Block>(gbl, "").indexMarketCode, KrxMarketCode::gbl);
    const std::vector<std::string_view> unknown{"1", "001", "x", "stk", "y"};
    EXPECT_THROW(fromRow<Block>(unknown, ""), DecodingError);

    // Decodes a row with the wrong number of cells and compares the full error text, which carries
    // the line, the count found and the count expected. For 10 price cells that is
    // incorrectArrayItems("l", 10, 11).
    auto expectCount = [](auto decode, std::size_t wrong, std::size_t expected) {
        const std::vector<std::string_view> cells(wrong, "c");
        try {
            decode(cells);
            ADD_FAILURE() << wrong << " cells accepted";
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.text(), "incorrectArrayItems(\"l\", " + std::to_string(wrong) + ", " +
                                        std::to_string(expected) + ")");
        }
    };
    expectCount([](const auto& cells) { fromRow<IndexPriceResult::Output>(cells, "l"); }, 10, 11);
    expectCount([](const auto& cells) { fromRow<IndexPortfolioResult::Output>(cells, "l"); }, 8, 7);
    // Both neighbours of five are tried, so neither a short nor a long row may pass.
    expectCount([](const auto& cells) { fromRow<Block>(cells, "l"); }, 4, 5);
    expectCount([](const auto& cells) { fromRow<Block>(cells, "l"); }, 6, 5);

    // The market code is written as its code.
    EXPECT_EQ(rowCells(Block{"1", "001", "코스피", KrxMarketCode::kosdaq, "KOSDAQ"}),
              (std::vector<std::string>{"1", "001", "코스피", "KSQ", "KOSDAQ"}));
}

TEST(IndexRows, Symbols) {
    // The names are compared letter for letter and in order. Their numbers, 5, 7 and 11, equal the
    // cell counts that fromRow demands of the same records.
    EXPECT_EQ(AllIndicesResult::Block::symbols(),
              (std::vector<std::string>{"index1Code", "index2Code", "productName", "indexMarketCode", "marketName"}));
    EXPECT_EQ(IndexPortfolioResult::Output::symbols(),
              (std::vector<std::string>{"shortProductCode", "productName", "indexClosingPrice", "fluctuationTypeCode",
                                        "comparisionPrice", "fluctuationRate", "marketCapital"}));
    const auto price = IndexPriceResult::Output::symbols();
    ASSERT_EQ(price.size(), 11u);
    EXPECT_EQ(price.front(), "indexName");
    EXPECT_EQ(price.back(), "marketCapital");
    EXPECT_TRUE(IndexPriceResult::Output::localizedSymbols().empty());
}

// Codes must match in full: "3" is not "03", and "t" is not "T". The empty text is itself the code
// of undefined, and kosdaq goes by "KSQ" here, although its market name is "KOSDAQ".
TEST(PortalCodes, EachEnumerationIsMadeFromItsCodeOnly) {
    EXPECT_EQ(fromCode<IndexType>("03"), IndexType::kosdaq);
    EXPECT_EQ(fromCode<IndexType>("3"), std::nullopt);
    EXPECT_EQ(caseNameOf(IndexType::theme), "theme");
    EXPECT_EQ(codeOf(ShareType::unitMiliion), "3");
    EXPECT_EQ(fromCode<MoneyType>("4"), MoneyType::moneyBillion);
    EXPECT_EQ(fromCode<MoneyType>("5"), std::nullopt);
    EXPECT_EQ(fromCode<AllIndicesRequest::MarketSelection>("T"), AllIndicesRequest::MarketSelection::theme);
    EXPECT_EQ(fromCode<AllIndicesRequest::MarketSelection>("t"), std::nullopt);
    EXPECT_EQ(fromCode<KrxMarketCode>(""), KrxMarketCode::undefined);
    EXPECT_EQ(fromCode<KrxMarketCode>("KSQ"), KrxMarketCode::kosdaq);
    EXPECT_EQ(fromCode<KrxMarketCode>("KOSDAQ"), std::nullopt);
}

} // namespace
} // namespace vexo::testing
