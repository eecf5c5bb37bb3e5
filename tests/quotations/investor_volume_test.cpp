/*
 * Checks two volume queries, one by investor and one for foreign and institutional trading, in two
 * layers. The row tests need no server: a sample JSON row is decoded, flattened to text cells,
 * read back and encoded again, and must equal the sample. The query tests script an answer on a
 * loopback host of the QuotationServers fixture, make the call, then inspect the request that host
 * recorded. The first query behaves alike on the real and the mock host, while the second is
 * refused for mock credentials.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quotation_fixture.hpp"
#include "sample_answers.hpp"
#include "vexome/common/query.hpp"
#include "vexome/quotations/foreign_organization_volume.hpp"
#include "vexome/quotations/investor_volume.hpp"

namespace {

using namespace vexo;
using namespace vexo::testing;
using InvestorRow = InvestorVolumeResult::OutputDetail;
using TotalRow = ForeignOrganizationVolumeResult::OutputDetail;
using TotalRequest = Domestic::ForeignOrganizationVolumeRequest;

constexpr std::string_view investorPath = "/uapi/domestic-stock/v1/quotations/inquire-investor";
constexpr std::string_view totalPath = "/uapi/domestic-stock/v1/quotations/foreign-institution-total";

// Stored rows are read by position, so the change "-400" has to stay at index 2 and its sign code
// "5" at index 3, and the symbols must name the columns in that same order. Swapping the two would
// still give 22 cells and pass the length check, which is why both positions are pinned.
TEST(InvestorVolumeRow, ChangeComesBeforeItsSign) {
    InvestorRow row = decodeJson<InvestorRow>(investorRow("20240105"));
    std::vector<std::string> cells = rowCells(row);
    ASSERT_EQ(cells.size(), 22u);
    EXPECT_EQ(cells[2], "-400");
    EXPECT_EQ(cells[3], "5");
    EXPECT_EQ(encodeJson(fromRow<InvestorRow>(cells, "")), investorRow("20240105"));

    std::vector<std::string> symbols = InvestorRow::symbols();
    ASSERT_EQ(symbols.size(), 22u);
    EXPECT_EQ(symbols[2], "previousDayVariableRatio");
    EXPECT_EQ(symbols[3], "previousDayVariableRatioSign");
    EXPECT_EQ(symbols.front(), "stockBusinessDate");
    EXPECT_EQ(symbols.back(), "organizationSellingTradingAmount");
    EXPECT_TRUE(InvestorRow::localizedSymbols().empty());

    expectRowLengthRefused<InvestorRow>(21, 22);
    expectRowLengthRefused<InvestorRow>(23, 22);
}

TEST(ForeignOrganizationRow, QuantitiesUnderVolumeKeys) {
    // The braces around the row make a one-element JSON array, the list shape that output is
    // decoded from.
    json answer = envelope({{"output", {foreignOrganizationRow("삼성전자", "005930")}}});
    ForeignOrganizationVolumeResult result = decodeJson<ForeignOrganizationVolumeResult>(answer);
    ASSERT_TRUE(result.output);
    const TotalRow& row = result.output->front();
    EXPECT_EQ(row.etcOrganizationNetBuyingQuantity, "1200");
    EXPECT_EQ(row.etcCorporationNetBuyingQuantity, "-3400");
    std::vector<std::string> cells = rowCells(row);
    ASSERT_EQ(cells.size(), 26u);
    EXPECT_EQ(encodeJson(fromRow<TotalRow>(cells, "")), foreignOrganizationRow("삼성전자", "005930"));
    expectRowLengthRefused<TotalRow>(25, 26);

    json spoiled = answer;
    // The key is removed from a copy of an answer that has just decoded, so its absence is the
    // sole cause of the failure.
    spoiled["output"][0].erase("etc_corp_ntby_vol");
    EXPECT_THROW(decodeJson<ForeignOrganizationVolumeResult>(spoiled), DecodingError);
}

class InvestorVolumeQuery : public QuotationServers {};

TEST_F(InvestorVolumeQuery, SameRequestOnEitherHost) {
    // Each host keeps its own record of requests, so the mock pass still finds exactly one there
    // after the real pass.
    for (bool isMock : {false, true}) {
        server(isMock).answer(std::string(investorPath),
                              jsonAnswer(envelope({{"output", {investorRow("20240105"), investorRow("20240104")}}}).dump()));
        InvestorVolumeResult result = account(isMock)->getInvestorVolume("005930");
        ASSERT_TRUE(result.output);
        EXPECT_EQ(result.output->size(), 2u);

        RecordedRequest request = onlyRequest(server(isMock));
        EXPECT_EQ(request.path, investorPath);
        expectBrokerHeaders(request, "FHKST01010900");
        EXPECT_EQ(request.header("custtype"), "P");
        EXPECT_EQ(request.query, (NameValues{{"FID_COND_MRKT_DIV_CODE", "J"}, {"FID_INPUT_ISCD", "005930"}}));
    }
}

TEST_F(InvestorVolumeQuery, AnswerWithoutOutputAndStrictRows) {
    // The answers are used up in the order listed, so the two calls below must keep their order.
    // The first gets an envelope without output and leaves the optional empty. The second gets a
    // full row followed by one that holds just a date, and the whole answer fails although its
    // first row is complete.
    real.answerSequence(std::string(investorPath),
                        {jsonAnswer(envelope().dump()),
                         jsonAnswer(envelope({{"output", {investorRow("20240105"), {{"stck_bsop_date", "20240104"}}}}})
                                        .dump())});
    auto logged = account(false);
    EXPECT_FALSE(logged->getInvestorVolume("005930").output);
    EXPECT_THROW(logged->getInvestorVolume("005930"), DecodingError);
}

TEST_F(InvestorVolumeQuery, NeedsALogin) {
    expectRefusedWithoutLogin([](VexoAccount& account) { account.getInvestorVolume("005930"); });
}

class ForeignOrganizationQuery : public QuotationServers {};

TEST_F(ForeignOrganizationQuery, SendsTheFourSelections) {
    real.answer(std::string(totalPath),
                jsonAnswer(envelope({{"output", {foreignOrganizationRow("에코프로비엠", "247540")}}}).dump()));
    // The selections travel as codes: kosdaq as 1001, amount as 1, topSelling as 1 and institution
    // as 2. The "V" and "16449" expected below are not passed in here; the request adds them
    // itself.
    TotalRequest request(credential(false), std::string(quoteToken), MarketDivisionCode::kosdaq, TotalRequest::Order::amount,
                         TotalRequest::TradeType::topSelling, TotalRequest::Target::institution);
    ForeignOrganizationVolumeResult result = send(request);
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->front().htsProductName, "에코프로비엠");

    RecordedRequest sent = onlyRequest(real);
    EXPECT_EQ(sent.path, totalPath);
    expectBrokerHeaders(sent, "FHPTJ04400000");
    EXPECT_EQ(sent.header("custtype"), "P");
    EXPECT_EQ(sent.query, (NameValues{{"FID_COND_MRKT_DIV_CODE", "V"}, {"FID_COND_SCR_DIV_CODE", "16449"},
                                      {"FID_DIV_CLS_CODE", "1"}, {"FID_ETC_CLS_CODE", "2"},
                                      {"FID_INPUT_ISCD", "1001"}, {"FID_RANK_SORT_CLS_CODE", "1"}}));
}

TEST_F(ForeignOrganizationQuery, MockServerIsRefusedBeforeSending) {
    // An answer is scripted although it should stay unused: a request that did go out would be
    // served and counted.
    mock.answer(std::string(totalPath), jsonAnswer(envelope().dump()));
    TotalRequest request(credential(true), std::string(quoteToken), MarketDivisionCode::all, TotalRequest::Order::volume,
                         TotalRequest::TradeType::topBuying, TotalRequest::Target::all);
    // The flag is read straight after query returns, so the refusal must be delivered during the
    // call itself. A callback that ran later would leave it false.
    bool completedBeforeReturn = false;
    query(request, [&](Result<ForeignOrganizationVolumeResult> result) {
        completedBeforeReturn = true;
        // Taking the value of a failed result throws its error, which generalErrorOf turns into a
        // case to compare. A result that held a value would not throw and would be reported as a
        // failure there.
        EXPECT_EQ(generalErrorOf([&] { std::move(result).take(); }), GeneralError::Case::unsupportedQueryAtMockServer);
    });
    EXPECT_TRUE(completedBeforeReturn);
    EXPECT_EQ(requestsMade(), 0u);
}

} // namespace
