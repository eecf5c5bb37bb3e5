/*
 * Exercises the two domestic account queries, stock balance and buying power, from request to
 * decoded answer. Tests that log in call the account and read back the GET request the fake broker
 * recorded; the paging test builds requests without sending them. The remaining tests send
 * nothing: they decode sample answers, damage one part at a time to see the whole answer refused,
 * and turn holdings and totals into table rows and back. Row cells, symbols and fromRow share one
 * column order, 26 columns for a holding and 24 for the totals.
 */
#include <gtest/gtest.h>

#include "broker_test_support.hpp"
#include "vexome/broker/domestic_balance.hpp"
#include "vexome/common/query.hpp"
#include "vexome/broker/account.hpp"

namespace {

using vexo::GeneralError;
using vexo::Json;
using vexo::OrderDivision;
using vexo::VexoAccount;
using vexo::YesNo;
using vexo::testing::BrokerTest;
using vexo::testing::FakeBroker;
using vexo::testing::RecordedRequest;
using vexo::testing::ScriptedAnswer;
using vexo::testing::brokerHeaderNames;
using OutputStock = vexo::Domestic::BalanceResult::OutputStock;
using OutputAmount = vexo::Domestic::BalanceResult::OutputAmount;

// The one-blank "tr_cont" of a first page goes out as an empty header (HTTP trims the blanks
// around a value), and the fake's HTTP library drops empty headers when it parses them; the
// request's own header map shows the blank (checked below), the wire shows the rest.
const std::set<std::string> pagedHeaders{"authorization", "appkey", "appsecret", "tr_id"};

// Passes when the header is missing or holds only blanks, so a first page that sent "N" would be
// caught.
void expectBlankContinuation(const RecordedRequest& request) {
    auto value = request.header("tr_cont");
    if (value) {
        EXPECT_EQ(value->find_first_not_of(' '), std::string::npos) << *value;
    }
}

std::vector<std::string> queryNames(const RecordedRequest& request) {
    std::vector<std::string> names;
    for (const auto& [name, value] : request.query) names.push_back(name);
    return names;
}

class DomesticBalance : public BrokerTest {
protected:
    std::unique_ptr<VexoAccount> account;

    // Login itself talks to the broker, so its traffic is cleared afterwards and a test counts
    // only what it sends. Call this before any use of account, which is null until then.
    void logIn(bool isMock) {
        account = std::make_unique<VexoAccount>(FakeBroker::credential(isMock));
        account->login();
        broker.server().clearRequests();
    }
};

TEST_F(DomesticBalance, BalanceOnMockSendsItsFixedQuerySorted) {
    logIn(true);
    auto result = account->getStockBalance();
    ASSERT_EQ(broker.requests().size(), 1u);
    auto request = broker.lastRequestTo(FakeBroker::balancePath);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(brokerHeaderNames(request), pagedHeaders);
    EXPECT_EQ(request.header("tr_id"), "VTTC8434R");
    expectBlankContinuation(request);
    EXPECT_EQ(request.header("authorization"), "Bearer FAKE-TOKEN-55aa");
    EXPECT_EQ(request.header("appkey"), FakeBroker::appKey);
    EXPECT_EQ(request.header("appsecret"), FakeBroker::appSecret);

    EXPECT_EQ(queryNames(request),
              (std::vector<std::string>{"ACNT_PRDT_CD", "AFHR_FLPR_YN", "CANO", "CTX_AREA_FK100", "CTX_AREA_NK100",
                                        "FNCG_AMT_AUTO_RDPT_YN", "FUND_STTL_ICLD_YN", "INQR_DVSN", "OFL_YN",
                                        "PRCS_DVSN", "UNPR_DVSN"}));
    EXPECT_EQ(request.queryItem("CANO"), "50123456");
    EXPECT_EQ(request.queryItem("ACNT_PRDT_CD"), "01");
    EXPECT_EQ(request.queryItem("AFHR_FLPR_YN"), "N");
    // A lone blank survives here, unlike in the tr_cont header, because query values are encoded
    // rather than trimmed.
    EXPECT_EQ(request.queryItem("OFL_YN"), " ");
    EXPECT_EQ(request.queryItem("INQR_DVSN"), "02");
    EXPECT_EQ(request.queryItem("UNPR_DVSN"), "01");
    EXPECT_EQ(request.queryItem("FUND_STTL_ICLD_YN"), "N");
    EXPECT_EQ(request.queryItem("FNCG_AMT_AUTO_RDPT_YN"), "N");
    EXPECT_EQ(request.queryItem("PRCS_DVSN"), "01");
    EXPECT_EQ(request.queryItem("CTX_AREA_FK100"), " ");
    EXPECT_EQ(request.queryItem("CTX_AREA_NK100"), " ");

    EXPECT_EQ(result.straightInqueryCondition, "50123456^01^N^N^01^01^N^");
    EXPECT_EQ(result.straightInqueryKey, "");
    ASSERT_TRUE(result.output1 && result.output1->size() == 1);
    const auto& holding = result.output1->front();
    EXPECT_EQ(holding.productNo, "005930");
    EXPECT_EQ(holding.productName, "삼성전자");
    EXPECT_EQ(holding.todayBuyQuantity, "10");
    EXPECT_EQ(holding.stockLoanPrice, "0.0000");
    ASSERT_TRUE(result.output2 && result.output2->size() == 1);
    EXPECT_EQ(result.output2->front().loanAutoRedemptionAllowable, YesNo::undefined);
    EXPECT_EQ(result.output2->front().previousDayAssetEvalutionSum, "10000000");
}

TEST_F(DomesticBalance, PagedRequestsAskForTheNextPageOnlyInTheHeader) {
    // The header map is read directly, before HTTP can trim the blank. Its five entries are the
    // four in pagedHeaders plus tr_cont.
    vexo::Domestic::StockBalanceRequest first(FakeBroker::credential(true), "T", false);
    EXPECT_EQ(first.header()["tr_cont"], " ");
    EXPECT_EQ(first.header().size(), 5u);
    vexo::Domestic::StockPossibleOrderRequest possible(FakeBroker::credential(true), "T", "005930",
                                                       OrderDivision::limits, 1, false);
    EXPECT_EQ(possible.header()["tr_cont"], " ");
    EXPECT_EQ(possible.header().size(), 5u);
    vexo::Domestic::StockBalanceRequest next(FakeBroker::credential(false), "T", true);
    EXPECT_EQ(next.header()["tr_cont"], "N");
    EXPECT_EQ(next.header()["tr_id"], "TTTC8434R");
    // Both continuation fields stay a single blank even for the next page; of the paging marks
    // only tr_cont changes.
    EXPECT_EQ(vexo::requestBody(next)["CTX_AREA_FK100"], " ");
    EXPECT_EQ(vexo::requestBody(next)["CTX_AREA_NK100"], " ");
}

TEST_F(DomesticBalance, BuyingPowerOnRealSendsItsQuery) {
    logIn(false);
    auto result = account->canOrderStock("005930", OrderDivision::limits, 71500);
    auto request = broker.lastRequestTo(FakeBroker::possibleOrderPath);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(brokerHeaderNames(request), pagedHeaders);
    EXPECT_EQ(request.header("tr_id"), "TTTC8908R");
    expectBlankContinuation(request);
    EXPECT_EQ(queryNames(request), (std::vector<std::string>{"ACNT_PRDT_CD", "CANO", "CMA_EVLU_AMT_ICLD_YN", "ORD_DVSN",
                                                             "ORD_UNPR", "OVRS_ICLD_YN", "PDNO"}));
    EXPECT_EQ(request.queryItem("PDNO"), "005930");
    EXPECT_EQ(request.queryItem("ORD_UNPR"), "71500");
    EXPECT_EQ(request.queryItem("ORD_DVSN"), "00");
    EXPECT_EQ(request.queryItem("CMA_EVLU_AMT_ICLD_YN"), "N");
    EXPECT_EQ(request.queryItem("OVRS_ICLD_YN"), "N");
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->maxBuyQuantity, "129");
    EXPECT_EQ(result.output->orderPossibleForeignCurrencyAmountWon, "0");
}

TEST_F(DomesticBalance, BuyingPowerForAMarketOrderSendsPriceZero) {
    logIn(true);
    // For a market order the given price is ignored: -8282 goes in and ORD_UNPR leaves as 0.
    account->canOrderStock("005930", OrderDivision::marketPrice, -8282);
    auto request = broker.lastRequestTo(FakeBroker::possibleOrderPath);
    EXPECT_EQ(request.header("tr_id"), "VTTC8908R");
    EXPECT_EQ(request.queryItem("ORD_DVSN"), "01");
    EXPECT_EQ(request.queryItem("ORD_UNPR"), "0");
}

// An empty array and a missing key are kept apart: output1 comes back present with no rows,
// output2 comes back absent. Encoding leaves absent parts out instead of writing null, which is
// why the result equals the input again.
TEST(DomesticBalanceAnswer, OptionalPartsAreAbsentOrEmpty) {
    auto empty = vexo::decodeJson<vexo::Domestic::BalanceResult>(
        std::string_view(R"({"rt_cd":"0","msg_cd":"20310000","msg1":"ok","output1":[]})"));
    ASSERT_TRUE(empty.output1);
    EXPECT_TRUE(empty.output1->empty());
    EXPECT_FALSE(empty.output2);
    EXPECT_FALSE(empty.straightInqueryCondition);
    EXPECT_EQ(vexo::encodeJson(empty), Json::parse(R"({"rt_cd":"0","msg_cd":"20310000","msg1":"ok","output1":[]})"));

    auto possible = vexo::decodeJson<vexo::Domestic::PossibleOrderResult>(
        std::string_view(R"({"rt_cd":"1","msg_cd":"x","msg1":"refused"})"));
    EXPECT_FALSE(possible.output);
}

// An empty section means the top level of the answer; otherwise the first row of that array is
// changed. Since null stands for removal, a key holding a JSON null cannot be expressed as a case.
struct BadBalance {
    const char* name;
    std::string section;
    std::string key;
    Json value; // null: the key is taken out
};

class DomesticBalanceBadAnswer : public ::testing::TestWithParam<BadBalance> {};

TEST_P(DomesticBalanceBadAnswer, FailsTheWholeAnswer) {
    const auto& c = GetParam();
    // Each case starts from the fake's good answer and changes a single key, so the error can come
    // only from that change.
    Json answer = Json::parse(FakeBroker::balanceAnswer());
    Json& row = c.section == "" ? answer : answer[c.section][0];
    if (c.value.is_null()) row.erase(c.key);
    else row[c.key] = c.value;
    EXPECT_THROW(vexo::decodeJson<vexo::Domestic::BalanceResult>(std::string_view(answer.dump())), vexo::DecodingError);
}

// Codes are matched by exact case, so "y" fails where "Y" decodes, and a number is not converted
// to text: 9288000 without quotes is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, DomesticBalanceBadAnswer,
    ::testing::Values(BadBalance{"noResultCode", "", "rt_cd", nullptr},
                      BadBalance{"holdingWithoutName", "output1", "prdt_name", nullptr},
                      BadBalance{"todayBuyWrittenLikeTheOthers", "output1", "thdt_buyqty", nullptr},
                      BadBalance{"totalsWithoutRate", "output2", "asst_icdc_erng_rt", nullptr},
                      BadBalance{"unknownYesNoCode", "output2", "fncg_gld_auto_rdpt_yn", "y"},
                      BadBalance{"numberForText", "output2", "dnca_tot_amt", 9288000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DomesticBalanceAnswer, TheUnderscoredTodayBuyKeyIsNotAccepted) {
    Json answer = Json::parse(FakeBroker::balanceAnswer());
    auto& row = answer["output1"][0];
    // The value is kept under the other spelling, so what fails is the missing thdt_buyqty and not
    // lost data.
    row["thdt_buy_qty"] = row["thdt_buyqty"];
    row.erase("thdt_buyqty");
    EXPECT_THROW(vexo::decodeJson<vexo::Domestic::BalanceResult>(std::string_view(answer.dump())), vexo::DecodingError);
}

// output may be absent as a whole, but once present it must be complete.
TEST(DomesticBalanceAnswer, PossibleOrderOutputMissingAKeyFails) {
    Json answer = Json::parse(FakeBroker::possibleOrderAnswer());
    answer["output"].erase("max_buy_qty");
    EXPECT_THROW(vexo::decodeJson<vexo::Domestic::PossibleOrderResult>(std::string_view(answer.dump())),
                 vexo::DecodingError);
}

TEST(DomesticBalanceRows, TotalsYesDecodesAndWritesItsCode) {
    Json answer = Json::parse(FakeBroker::balanceAnswer());
    answer["output2"][0]["fncg_gld_auto_rdpt_yn"] = "Y";
    auto result = vexo::decodeJson<vexo::Domestic::BalanceResult>(std::string_view(answer.dump()));
    const auto& totals = result.output2->front();
    EXPECT_EQ(totals.loanAutoRedemptionAllowable, YesNo::yes);
    // Cell 16 is the place of loanAutoRedemptionAllowable in symbols(); the cell and the JSON both
    // carry the code Y, not the enum's name.
    EXPECT_EQ(vexo::rowCells(totals)[16], "Y");
    EXPECT_EQ(vexo::encodeJson(totals)["fncg_gld_auto_rdpt_yn"], "Y");
    EXPECT_EQ(vexo::encodeJson(totals).size(), 24u);
}

TEST(DomesticBalanceRows, CommasLeaveTheCsvCells) {
    OutputStock holding{};
    holding.purchaseAmount = "1,234,567";
    ::testing::internal::CaptureStdout();
    // Standard output is captured around this call and discarded, so anything it prints stays out
    // of the test log and is not checked.
    auto cells = vexo::rowCells(holding);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(cells.size(), 26u);
    // A comma left inside a cell would split it in two in a comma-separated line and shift the
    // columns after it.
    EXPECT_EQ(cells[10], "1234567");
}

// Symbols and rowCells must stay in step, since a cell is found by position alone: index 16 of the
// totals is the one that holds Y or N in the other row tests.
TEST(DomesticBalanceRows, SymbolsAreTheFieldNamesInColumnOrder) {
    auto stock = OutputStock::symbols();
    ASSERT_EQ(stock.size(), 26u);
    EXPECT_EQ(stock.front(), "productNo");
    EXPECT_EQ(stock[5], "todayBuyQuantity");
    EXPECT_EQ(stock.back(), "stockLoanPrice");
    auto amount = OutputAmount::symbols();
    ASSERT_EQ(amount.size(), 24u);
    EXPECT_EQ(amount.front(), "depositTotalAmount");
    EXPECT_EQ(amount[16], "loanAutoRedemptionAllowable");
    EXPECT_EQ(amount[21], "previousDayAssetEvalutionSum");
    EXPECT_EQ(amount.back(), "assetFluctuationRate");
    EXPECT_TRUE(OutputStock::localizedSymbols().empty());
    EXPECT_TRUE(OutputAmount::localizedSymbols().empty());
}

TEST(DomesticBalanceRows, RowsBuildFromTheirCells) {
    std::vector<std::string> cells(26, "");
    cells[0] = "005930";
    cells[25] = "0.0000";
    auto holding = vexo::fromRow<OutputStock>(cells, "line");
    EXPECT_EQ(holding.productNo, "005930");
    EXPECT_EQ(holding.stockLoanPrice, "0.0000");
    // Writing the row back gives the same 26 cells, empty ones included, so nothing is lost or
    // filled in on the way.
    EXPECT_EQ(vexo::rowCells(holding), cells);

    std::vector<std::string> totals(24, "");
    // An empty cell is a valid value, undefined, while a filled one must be a known code: N gives
    // no, X is refused.
    EXPECT_EQ(vexo::fromRow<OutputAmount>(totals, "symbols()").loanAutoRedemptionAllowable, YesNo::undefined);
    totals[16] = "N";
    EXPECT_EQ(vexo::fromRow<OutputAmount>(totals, "line").loanAutoRedemptionAllowable, YesNo::no);
    totals[16] = "X";
    EXPECT_THROW(vexo::fromRow<OutputAmount>(totals, "line"), vexo::DecodingError);
}

TEST(DomesticBalanceRows, AWrongCellCountNamesTheLineAndBothCounts) {
    // Twenty-four commas separate 25 empty cells, one short of a holding's 26. The payload gives
    // the line, the count found and the count expected, in that order.
    const std::string line(24, ',');
    std::vector<std::string> cells(25, "");
    try {
        vexo::fromRow<OutputStock>(cells, line);
        ADD_FAILURE() << "25 cells accepted";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::incorrectArrayItems);
        EXPECT_EQ(error.payload(), (std::vector<vexo::ErrorPayload>{line, std::int64_t{25}, std::int64_t{26}}));
    }
    try {
        // Too many cells are refused like too few; 26 would fit a holding, but the totals take 24.
        vexo::fromRow<OutputAmount>(std::vector<std::string>(26, ""), "l");
        ADD_FAILURE() << "26 cells accepted";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.payload(), (std::vector<vexo::ErrorPayload>{std::string("l"), std::int64_t{26}, std::int64_t{24}}));
    }
}

} // namespace
