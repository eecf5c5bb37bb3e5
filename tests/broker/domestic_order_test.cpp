/*
 * Checks what domestic orders and cancellations put on the wire and how their answers come back.
 * In the order and cancel tables each case logs in on mock or real, makes one account call, and
 * compares the recorded POST's headers and JSON body with the expected ones. Other tests script
 * the fake broker's answers to tell a refusal, which is returned as a result, from a malformed
 * answer, which throws. The last ones fix the limits of the account itself: without a login the
 * calls send nothing, and changeOrder sends nothing even with one.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "broker_test_support.hpp"
#include "vexome/broker/domestic_balance.hpp"
#include "vexome/broker/domestic_order.hpp"
#include "vexome/common/query.hpp"
#include "vexome/broker/account.hpp"

namespace {

using vexo::Contract;
using vexo::ContractCancel;
using vexo::GeneralError;
using vexo::Json;
using vexo::OrderDivision;
using vexo::OrderRevisionType;
using vexo::OrderType;
using vexo::VexoAccount;
using vexo::testing::BrokerTest;
using vexo::testing::FakeBroker;
using vexo::testing::RecordedRequest;
using vexo::testing::ScriptedAnswer;
using vexo::testing::bodyOf;
using vexo::testing::brokerHeaderNames;

const std::set<std::string> orderHeaders{"authorization", "appkey", "appsecret", "tr_id"};

// The header names are compared as a whole set, so an added header fails the test as surely as a
// missing one.
void expectOrderHeaders(const RecordedRequest& request, const std::string& trId) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(brokerHeaderNames(request), orderHeaders) << "no tr_cont, no custtype";
    EXPECT_EQ(request.header("authorization"), "Bearer FAKE-TOKEN-55aa");
    EXPECT_EQ(request.header("appkey"), FakeBroker::appKey);
    EXPECT_EQ(request.header("appsecret"), FakeBroker::appSecret);
    EXPECT_EQ(request.header("tr_id"), trId);
}

// Every value of a domestic order body travels as JSON text.
void expectAllText(const Json& body) {
    // Quantities and prices count too: a quantity of 10 must travel as "10".
    for (const auto& [key, value] : body.items()) EXPECT_TRUE(value.is_string()) << key;
}

class DomesticOrder : public BrokerTest {
protected:
    std::unique_ptr<VexoAccount> account;

    // Clears the login's own traffic so that request counts start from zero. account stays null
    // until this runs, and the flag given here decides whether the order's transaction id starts
    // with V or T.
    void logIn(bool isMock) {
        account = std::make_unique<VexoAccount>(FakeBroker::credential(isMock));
        account->login();
        broker.server().clearRequests();
    }
};

struct OrderCase {
    const char* name;
    bool isMock;
    Contract contract;
    std::string trId;
    Json body;
};

// Takes WithParamInterface instead of TestWithParam because the fixture already derives from
// testing::Test and must not do so twice.
class DomesticOrderTable : public DomesticOrder, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DomesticOrderTable, SendsOneOrderWithItsIdAndBody) {
    const auto& c = GetParam();
    logIn(c.isMock);
    auto result = account->orderStock(c.contract);
    ASSERT_EQ(broker.requests().size(), 1u);
    auto request = broker.lastRequestTo(FakeBroker::orderCashPath);
    expectOrderHeaders(request, c.trId);
    auto body = bodyOf(request);
    EXPECT_EQ(body, c.body);
    expectAllText(body);
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->orderNo, "0000117057");
}

// Buy ids end in 0802U and sell ids in 0801U, with V in front on mock and T on real. A limit order
// sends ORD_DVSN 00 and its own price; a market order sends 01 and price 0 whatever price came in,
// be it -8282 or 71500. The negative limit case shows that quantity and price reach the body as
// given, neither clamped nor refused on the way.
INSTANTIATE_TEST_SUITE_P(
    Table, DomesticOrderTable,
    ::testing::Values(
        OrderCase{"buyOnMock", true, Contract{"005930", OrderType::buy, OrderDivision::limits, 10, 71500}, "VTTC0802U",
                  Json::parse(R"({"CANO":"50123456","ACNT_PRDT_CD":"01","PDNO":"005930","ORD_DVSN":"00","ORD_QTY":"10","ORD_UNPR":"71500"})")},
        OrderCase{"sellOnReal", false, Contract{"000660", OrderType::sell, OrderDivision::limits, 3, 181000}, "TTTC0801U",
                  Json::parse(R"({"CANO":"50123456","ACNT_PRDT_CD":"01","PDNO":"000660","ORD_DVSN":"00","ORD_QTY":"3","ORD_UNPR":"181000"})")},
        OrderCase{"buyOnReal", false, Contract{"005930", OrderType::buy, OrderDivision::limits, 1, 1}, "TTTC0802U",
                  Json::parse(R"({"CANO":"50123456","ACNT_PRDT_CD":"01","PDNO":"005930","ORD_DVSN":"00","ORD_QTY":"1","ORD_UNPR":"1"})")},
        // The console marks a market order's price with -8282; the broker must see 0.
        OrderCase{"marketOrderSendsPriceZero", true, Contract{"005930", OrderType::buy, OrderDivision::marketPrice, 5, -8282},
                  "VTTC0802U",
                  Json::parse(R"({"CANO":"50123456","ACNT_PRDT_CD":"01","PDNO":"005930","ORD_DVSN":"01","ORD_QTY":"5","ORD_UNPR":"0"})")},
        OrderCase{"marketSellWithAPrice", false, Contract{"005930", OrderType::sell, OrderDivision::marketPrice, 5, 71500},
                  "TTTC0801U",
                  Json::parse(R"({"CANO":"50123456","ACNT_PRDT_CD":"01","PDNO":"005930","ORD_DVSN":"01","ORD_QTY":"5","ORD_UNPR":"0"})")},
        OrderCase{"negativeLimitValuesKeepTheirSign", true, Contract{"005930", OrderType::buy, OrderDivision::limits, -2, -100},
                  "VTTC0802U",
                  Json::parse(R"({"CANO":"50123456","ACNT_PRDT_CD":"01","PDNO":"005930","ORD_DVSN":"00","ORD_QTY":"-2","ORD_UNPR":"-100"})")}),
    [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
    const char* name;
    bool isMock;
    std::int64_t quantity;
    std::string trId;
    std::string allQuantity;
};

class DomesticCancelTable : public DomesticOrder, public ::testing::WithParamInterface<CancelCase> {};

// A quantity of 0 means the whole order: it gives ORD_QTY 0 with QTY_ALL_ORD_YN Y, while 3 gives 3
// with N. ContractCancel names the product, but the body carries only the original order's number.
TEST_P(DomesticCancelTable, SendsACancellationWithoutTheProduct) {
    const auto& c = GetParam();
    logIn(c.isMock);
    auto result = account->cancelOrder(ContractCancel{"005930", "0000117057", c.quantity});
    ASSERT_EQ(broker.requests().size(), 1u);
    auto request = broker.lastRequestTo(FakeBroker::orderRevisionPath);
    expectOrderHeaders(request, c.trId);
    auto body = bodyOf(request);
    // The JSON library takes a list of pairs that each start with a string as an object, not an
    // array. RVSE_CNCL_DVSN_CD is 02 for a cancellation and 01 for a change.
    EXPECT_EQ(body, Json({{"CANO", "50123456"},
                          {"ACNT_PRDT_CD", "01"},
                          {"KRX_FWDG_ORD_ORGNO", ""},
                          {"ORGN_ODNO", "0000117057"},
                          {"ORD_DVSN", "00"},
                          {"RVSE_CNCL_DVSN_CD", "02"},
                          {"ORD_QTY", std::to_string(c.quantity)},
                          {"ORD_UNPR", "0"},
                          {"QTY_ALL_ORD_YN", c.allQuantity}}));
    EXPECT_FALSE(body.contains("PDNO"));
    expectAllText(body);
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->orderNo, "0000117058");
}

INSTANTIATE_TEST_SUITE_P(Table, DomesticCancelTable,
                         ::testing::Values(CancelCase{"wholeOnMock", true, 0, "VTTC0803U", "Y"},
                                           CancelCase{"threeOnReal", false, 3, "TTTC0803U", "N"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DomesticRevisionRequest, ModifySendsWhatItWasGiven) {
    // Built directly because changeOrder sends nothing. The product number is kept on the request
    // but is absent from the body, while the organization number, empty in a cancellation, is
    // passed through.
    vexo::Domestic::StockOrderRevisionRequest request(FakeBroker::credential(false), "T", "005930", "91252",
                                                      "0000117057", OrderDivision::limits, OrderRevisionType::modify,
                                                      4, 70000);
    EXPECT_FALSE(request.isAllQuantity());
    EXPECT_EQ(request.productNo, "005930");
    EXPECT_EQ(vexo::requestBody(request), Json({{"CANO", "50123456"},
                                    {"ACNT_PRDT_CD", "01"},
                                    {"KRX_FWDG_ORD_ORGNO", "91252"},
                                    {"ORGN_ODNO", "0000117057"},
                                    {"ORD_DVSN", "00"},
                                    {"RVSE_CNCL_DVSN_CD", "01"},
                                    {"ORD_QTY", "4"},
                                    {"ORD_UNPR", "70000"},
                                    {"QTY_ALL_ORD_YN", "N"}}));

    // Quantity 0 marks the whole order for a change as well, and the market division again
    // replaces the price: -8282 leaves as 0.
    vexo::Domestic::StockOrderRevisionRequest market(FakeBroker::credential(false), "T", "005930", "91252",
                                                     "0000117057", OrderDivision::marketPrice,
                                                     OrderRevisionType::modify, 0, -8282);
    EXPECT_TRUE(market.isAllQuantity());
    EXPECT_EQ(vexo::requestBody(market)["ORD_DVSN"], "01");
    EXPECT_EQ(vexo::requestBody(market)["ORD_UNPR"], "0");
    EXPECT_EQ(vexo::requestBody(market)["QTY_ALL_ORD_YN"], "Y");
}

TEST_F(DomesticOrder, ARefusalInTheNormalFormIsAResult) {
    logIn(true);
    // The status is 500 but the body is a well-formed refusal, so it is decoded and returned; the
    // caller must look at resultCode, as no exception reports the refusal.
    broker.server().answer(std::string(FakeBroker::orderCashPath), ScriptedAnswer{500, FakeBroker::refusalAnswer()});
    auto result = account->orderStock(Contract{"005930", OrderType::buy, OrderDivision::limits, 10, 71500});
    EXPECT_EQ(result.answer.resultCode, "1");
    EXPECT_EQ(result.answer.messageCode, "APBK0919");
    EXPECT_FALSE(result.output);
    // Sending an order again could place it twice, so a server error must leave the count at one.
    EXPECT_EQ(broker.requests().size(), 1u) << "never retried";
}

struct BadAnswer {
    const char* name;
    std::string body;
};

class DomesticOrderBadAnswer : public DomesticOrder, public ::testing::WithParamInterface<BadAnswer> {};

// Both paths get the same broken body because orders and cancellations are separate calls that
// each decode their answer. The error comes after the request went out, so a DecodingError does
// not mean that the broker did nothing.
TEST_P(DomesticOrderBadAnswer, FailsWholeForOrdersAndCancellations) {
    logIn(true);
    broker.server().answer(std::string(FakeBroker::orderCashPath), ScriptedAnswer{200, GetParam().body});
    broker.server().answer(std::string(FakeBroker::orderRevisionPath), ScriptedAnswer{200, GetParam().body});
    EXPECT_THROW(account->orderStock(Contract{"005930", OrderType::buy, OrderDivision::limits, 1, 1}),
                 vexo::DecodingError);
    EXPECT_THROW(account->cancelOrder(ContractCancel{"005930", "1", 0}), vexo::DecodingError);
    EXPECT_EQ(broker.requests().size(), 2u) << "each sent once";
}

// Each body breaks one rule: an output that is present must be complete, msg1 is required, and
// rt_cd must be text, so 0 without quotes fails.
INSTANTIATE_TEST_SUITE_P(
    Table, DomesticOrderBadAnswer,
    ::testing::Values(
        BadAnswer{"outputWithoutOrderNo",
                  R"({"rt_cd":"0","msg_cd":"APBK0013","msg1":"ok","output":{"KRX_FWDG_ORD_ORGNO":"91252","ORD_TMD":"121052"}})"},
        BadAnswer{"noMessage", R"({"rt_cd":"0","msg_cd":"APBK0013"})"},
        BadAnswer{"numberForText", R"({"rt_cd":0,"msg_cd":"APBK0013","msg1":"ok"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DomesticOrder, ResultsEncodeTheirOutputOnlyWhenPresent) {
    auto refused = vexo::decodeJson<vexo::Domestic::OrderResult>(std::string_view(FakeBroker::refusalAnswer()));
    // Equality with the input shows that a missing output is left out of the JSON, not written as
    // null.
    EXPECT_EQ(vexo::encodeJson(refused), Json::parse(FakeBroker::refusalAnswer()));
    auto accepted = vexo::decodeJson<vexo::Domestic::OrderRevisionResult>(std::string_view(FakeBroker::revisionAnswer()));
    EXPECT_EQ(vexo::encodeJson(accepted), Json::parse(FakeBroker::revisionAnswer()));
    EXPECT_EQ(accepted.output->orderOrganizationNo, "91252");
    EXPECT_EQ(accepted.output->orderTime, "121153");
}

TEST_F(DomesticOrder, WithoutLoginNothingIsSent) {
    // Hides the fixture's pointer of the same name, which is null here because logIn was not
    // called.
    VexoAccount account(FakeBroker::credential(true));
    // Fails the test when the operation returns and when it throws for another cause; a different
    // exception type escapes and fails it too.
    auto expectNoToken = [](auto operation) {
        try {
            operation();
            ADD_FAILURE() << "went ahead without a login";
        } catch (const GeneralError& error) {
            EXPECT_EQ(error.which(), GeneralError::Case::invalidAccessToken);
        }
    };
    expectNoToken([&] { account.orderStock(Contract{"005930", OrderType::buy, OrderDivision::limits, 1, 1}); });
    expectNoToken([&] { account.cancelOrder(ContractCancel{"005930", "1", 0}); });
    // changeOrder has nothing to send but still demands a token.
    expectNoToken([&] { account.changeOrder(); });
    expectNoToken([&] { account.getStockBalance(); });
    expectNoToken([&] { account.canOrderStock("005930", OrderDivision::limits, 1); });
    // Zero also covers the login: a missing token does not make the account fetch one by itself.
    EXPECT_EQ(broker.requests().size(), 0u);
}

TEST_F(DomesticOrder, ChangeOrderCompletesWithoutSending) {
    logIn(true);
    EXPECT_FALSE(account->changeOrder());
    EXPECT_EQ(broker.requests().size(), 0u);
}

} // namespace
