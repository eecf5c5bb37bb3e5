#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>

#include "broker_test_support.hpp"
#include "vexome/broker/overseas_order.hpp"
#include "vexome/common/query.hpp"

namespace {

using vexo::Credential;
using vexo::CurrencyCode;
using vexo::DecodingError;
using vexo::HongkongProductType;
using vexo::Json;
using vexo::OrderDivision;
using vexo::OrderRevisionType;
using vexo::OrderType;
using vexo::OverseasExchangeType;
using vexo::Overseas::MissingProductTypeError;
using vexo::Overseas::PreorderCancelResult;
using vexo::Overseas::PreorderResult;
using vexo::Overseas::StockOrderRequest;
using vexo::Overseas::StockOrderRevisionRequest;
using vexo::Overseas::StockPreorderCancelRequest;
using vexo::Overseas::StockPreorderRequest;
using vexo::testing::BrokerTest;
using vexo::testing::FakeBroker;
using vexo::testing::RecordedRequest;
using vexo::testing::ScriptedAnswer;
using vexo::testing::bodyOf;
using vexo::testing::brokerHeaderNames;
using X = OverseasExchangeType;

const std::string orderPath = "/uapi/overseas-stock/v1/trading/order";
const std::string revisionPath = "/uapi/overseas-stock/v1/trading/order-rvsecncl";
const std::string reservationPath = "/uapi/overseas-stock/v1/trading/order-resv";
const std::string reservationCancelPath = "/uapi/overseas-stock/v1/trading/order-resv-ccnl";

const std::string token(FakeBroker::accessToken);

// Distinct digits written with a hyphen, so a wrong cut of the account number shows.
Credential credential(bool isMock) {
    return Credential::make(isMock, "73419052-88", std::string(FakeBroker::appKey), std::string(FakeBroker::appSecret));
}

struct Exchange {
    X type;
    const char* code;
    const char* name;
    bool isUs;
};

const std::vector<Exchange> exchanges{
    {X::nasdaq, "NASD", "nasdaq", true},      {X::newyork, "NYSE", "newyork", true},
    {X::amex, "AMEX", "amex", true},          {X::hongkong, "SEHK", "hongkong", false},
    {X::shanghai, "SHAA", "shanghai", false}, {X::shenzhen, "SZAA", "shenzhen", false},
    {X::tokyo, "TKSE", "tokyo", false},       {X::hanoi, "HASE", "hanoi", false},
    {X::hochiminh, "VNSE", "hochiminh", false},
};

// The broker's transaction ids by exchange: real buy, real sell, mock buy, mock sell.
struct SidedIds {
    const char* realBuy;
    const char* realSell;
    const char* mockBuy;
    const char* mockSell;

    std::string pick(bool isMock, OrderType side) const {
        if (isMock) return side == OrderType::buy ? mockBuy : mockSell;
        return side == OrderType::buy ? realBuy : realSell;
    }
};

const std::map<X, SidedIds> orderIds{
    {X::nasdaq, {"TTTT1002U", "TTTT1006U", "VTTT1002U", "VTTT1001U"}},
    {X::newyork, {"TTTT1002U", "TTTT1006U", "VTTT1002U", "VTTT1001U"}},
    {X::amex, {"TTTT1002U", "TTTT1006U", "VTTT1002U", "VTTT1001U"}},
    {X::hongkong, {"TTTS1002U", "TTTS1001U", "VTTS1002U", "VTTS1001U"}},
    {X::shanghai, {"TTTS0202U", "TTTS1005U", "VTTS0202U", "VTTS1005U"}},
    {X::shenzhen, {"TTTS0305U", "TTTS0304U", "VTTS0305U", "VTTS0304U"}},
    {X::tokyo, {"TTTS0308U", "TTTS0307U", "VTTS0308U", "VTTS0307U"}},
    {X::hanoi, {"TTTS0311U", "TTTS0310U", "VTTS0311U", "VTTS0310U"}},
    {X::hochiminh, {"TTTS0311U", "TTTS0310U", "VTTS0311U", "VTTS0310U"}},
};

const std::map<X, std::pair<const char*, const char*>> revisionIds{
    {X::nasdaq, {"TTTT1004U", "VTTT1004U"}},   {X::newyork, {"TTTT1004U", "VTTT1004U"}},
    {X::amex, {"TTTT1004U", "VTTT1004U"}},     {X::hongkong, {"TTTS1003U", "VTTS1003U"}},
    {X::shanghai, {"TTTS0302U", "VTTS0302U"}}, {X::shenzhen, {"TTTS0306U", "VTTS0306U"}},
    {X::tokyo, {"TTTS0309U", "VTTS0309U"}},    {X::hanoi, {"TTTS0312U", "VTTS0312U"}},
    {X::hochiminh, {"TTTS0312U", "VTTS0312U"}},
};

const SidedIds usReservationIds{"TTTT3014U", "TTTT3016U", "VTTT3014U", "VTTT3016U"};
const SidedIds otherReservationIds{"TTTS3013U", "TTTS3013U", "VTTS3013U", "VTTS3013U"};

// Product type codes of a real-server reservation outside the US, the Hong Kong one for its
// plain listing.
const std::map<X, const char*> defaultProductTypes{
    {X::hongkong, "501"}, {X::shanghai, "551"}, {X::shenzhen, "552"},
    {X::tokyo, "515"},    {X::hanoi, "507"},    {X::hochiminh, "508"},
};

std::string orderAnswer(const char* orderNo = "0030138295") {
    return Json{{"rt_cd", "0"},
                {"msg_cd", "APBK0013"},
                {"msg1", "주문 전송 완료 되었습니다."},
                {"output", {{"KRX_FWDG_ORD_ORGNO", "01790"}, {"ODNO", orderNo}, {"ORD_TMD", "221455"}}}}
        .dump();
}

std::string reservationAnswer() {
    return Json{{"rt_cd", "0"},
                {"msg_cd", "APBK0013"},
                {"msg1", "주문 전송 완료 되었습니다."},
                {"output", {{"ODNO", "0030138296"}, {"RSVN_ORD_RCIT_DT", "20240517"}, {"OVRS_RSVN_ODNO", "0000309881"}}}}
        .dump();
}

std::string reservationCancelAnswer() {
    return Json{{"rt_cd", "0"},
                {"msg_cd", "APBK0013"},
                {"msg1", "주문 전송 완료 되었습니다."},
                {"output", {{"OVRS_RSVN_ODNO", "0000309881"}}}}
        .dump();
}

std::string refusalAnswer() {
    return Json{{"rt_cd", "1"}, {"msg_cd", "APBK1664"}, {"msg1", "해외주식 주문가능시간이 아닙니다."}}.dump();
}

// The header map exactly as the request builds it.
vexo::HeaderMap expectedHeader(const std::string& trId, bool withCustomerType, const char* trCont = " ") {
    vexo::HeaderMap header{{"authorization", "Bearer " + token},
                           {"appkey", std::string(FakeBroker::appKey)},
                           {"appsecret", std::string(FakeBroker::appSecret)},
                           {"tr_id", trId},
                           {"tr_cont", trCont}};
    if (withCustomerType) header["custtype"] = "P";
    return header;
}

// What reached the broker. Blank and empty values are checked in the header map only: the
// loopback server drops a header whose value is empty, and HTTP trims the blanks of a value.
void expectSentHeaders(const RecordedRequest& seen, const vexo::HeaderMap& header) {
    EXPECT_EQ(seen.method, "POST");
    std::set<std::string> names = brokerHeaderNames(seen);
    std::set<std::string> expected;
    for (const auto& [name, value] : header) {
        bool blank = value->find_first_not_of(' ') == std::string::npos;
        if (blank) names.erase(name);
        else expected.insert(name);
    }
    EXPECT_EQ(names, expected);
    for (const auto& name : expected) EXPECT_EQ(seen.header(name), header.at(name)) << name;
}

class OverseasOrder : public BrokerTest {
protected:
    OverseasOrder() {
        broker.server().answer(orderPath, ScriptedAnswer{200, orderAnswer()});
        broker.server().answer(revisionPath, ScriptedAnswer{200, orderAnswer("0030138297")});
        broker.server().answer(reservationPath, ScriptedAnswer{200, reservationAnswer()});
        broker.server().answer(reservationCancelPath, ScriptedAnswer{200, reservationCancelAnswer()});
    }

    // Sends once and hands back the answer and the one request the broker saw.
    template <class R>
    std::pair<typename R::KResult, RecordedRequest> sendOnce(const R& request, const std::string& path) {
        broker.server().clearRequests();
        auto result = vexo::send(request);
        auto seen = broker.requests();
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.empty() ? std::string() : seen.front().path, path);
        return {std::move(result), seen.empty() ? RecordedRequest{} : seen.front()};
    }
};

std::string caseName(const Exchange& exchange, bool isMock, const char* rest) {
    return std::string(exchange.name) + (isMock ? "_mock_" : "_real_") + rest;
}

// ---------------------------------------------------------------------------------------------
// Orders

struct OrderCase {
    Exchange exchange;
    bool isMock;
    OrderType side;
    std::string trId;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << caseName(c.exchange, c.isMock, c.side == OrderType::buy ? "buy" : "sell") << " -> " << c.trId;
}

std::vector<OrderCase> orderCases() {
    std::vector<OrderCase> cases;
    for (const auto& exchange : exchanges)
        for (bool isMock : {false, true})
            for (auto side : {OrderType::buy, OrderType::sell})
                cases.push_back({exchange, isMock, side, orderIds.at(exchange.type).pick(isMock, side)});
    return cases;
}

class OverseasOrderIds : public OverseasOrder, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OverseasOrderIds, SendsTheExchangesIdAndTheEightKeys) {
    const auto& c = GetParam();
    StockOrderRequest request(credential(c.isMock), token, c.exchange.type, "AAPL", c.side, OrderDivision::limits, 10,
                              150, false);
    auto [result, seen] = sendOnce(request, orderPath);
    EXPECT_EQ(request.header(), expectedHeader(c.trId, true));
    expectSentHeaders(seen, expectedHeader(c.trId, true));
    EXPECT_EQ(bodyOf(seen), Json({{"CANNO", "73419052"},
                                  {"ACNT_PRDT_CD", "88"},
                                  {"OVRS_EXCG_CD", c.exchange.code},
                                  {"PDNO", "AAPL"},
                                  {"ORD_QTY", "10"},
                                  {"OVRS_ORD_UNPR", "150"},
                                  {"ORD_SVR_DVSN_CD", "0"},
                                  {"ORD_DVSN", "00"}}));
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->orderNo, "0030138295");
    EXPECT_EQ(result.output->orderOrganizationNo, "01790");
    EXPECT_EQ(result.output->orderTime, "221455");
}

INSTANTIATE_TEST_SUITE_P(Table, OverseasOrderIds, ::testing::ValuesIn(orderCases()), [](const auto& info) {
    const auto& c = info.param;
    return caseName(c.exchange, c.isMock, c.side == OrderType::buy ? "buy" : "sell");
});

TEST_F(OverseasOrder, MarketOrdersSendTheirPriceAsGivenAndNumbersKeepTheirSign) {
    StockOrderRequest market(credential(false), token, X::nasdaq, "TSLA", OrderType::sell, OrderDivision::marketPrice,
                             3, 182, false);
    auto body = bodyOf(sendOnce(market, orderPath).second);
    EXPECT_EQ(body["ORD_DVSN"], "01");
    EXPECT_EQ(body["OVRS_ORD_UNPR"], "182");
    EXPECT_EQ(body["ORD_QTY"], "3");

    StockOrderRequest negative(credential(true), token, X::tokyo, "7203", OrderType::buy, OrderDivision::limits, -5,
                               -2800, false);
    body = bodyOf(sendOnce(negative, orderPath).second);
    EXPECT_EQ(body["ORD_QTY"], "-5");
    EXPECT_EQ(body["OVRS_ORD_UNPR"], "-2800");
    EXPECT_EQ(body["OVRS_EXCG_CD"], "TKSE");
}

TEST_F(OverseasOrder, EveryRequestAsksForTheNextPageOnlyInItsHeader) {
    StockOrderRequest order(credential(false), token, X::nasdaq, "AAPL", OrderType::buy, OrderDivision::limits, 1, 1,
                            true);
    StockOrderRevisionRequest revision(credential(false), token, X::nasdaq, "AAPL", "0030138295",
                                       OrderDivision::limits, OrderRevisionType::cancel, 1, 1, true);
    StockPreorderRequest reservation(credential(false), token, X::nasdaq, "AAPL", OrderType::buy, std::nullopt,
                                     std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
    StockPreorderCancelRequest reservationCancel(credential(false), token, X::nasdaq, "20240517", "0000309881", true);
    expectSentHeaders(sendOnce(order, orderPath).second, expectedHeader("TTTT1002U", true, "N"));
    expectSentHeaders(sendOnce(revision, revisionPath).second, expectedHeader("TTTT1004U", false, "N"));
    expectSentHeaders(sendOnce(reservation, reservationPath).second, expectedHeader("TTTT3014U", true, "N"));
    expectSentHeaders(sendOnce(reservationCancel, reservationCancelPath).second,
                      expectedHeader("TTTT3017U", true, "N"));
}

TEST_F(OverseasOrder, ARefusalInTheNormalFormIsAResult) {
    broker.server().answer(orderPath, ScriptedAnswer{500, refusalAnswer()});
    StockOrderRequest request(credential(false), token, X::newyork, "IBM", OrderType::buy, OrderDivision::limits, 1,
                              170, false);
    auto result = sendOnce(request, orderPath).first;
    EXPECT_EQ(result.answer.resultCode, "1");
    EXPECT_EQ(result.answer.messageCode, "APBK1664");
    EXPECT_EQ(result.answer.message, "해외주식 주문가능시간이 아닙니다.");
    EXPECT_FALSE(result.output);
}

TEST_F(OverseasOrder, AnOrderAnswerWhoseOutputLacksAKeyFailsWhole) {
    broker.server().answer(orderPath, ScriptedAnswer{200, R"({"rt_cd":"0","msg_cd":"APBK0013","msg1":"ok",)"
                                                          R"("output":{"KRX_FWDG_ORD_ORGNO":"01790","ORD_TMD":"221455"}})"});
    StockOrderRequest request(credential(false), token, X::nasdaq, "AAPL", OrderType::buy, OrderDivision::limits, 1,
                              150, false);
    try {
        vexo::send(request);
        ADD_FAILURE() << "decoded an output without its order number";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), "output.ODNO");
    }
}

// ---------------------------------------------------------------------------------------------
// Revisions

struct RevisionCase {
    Exchange exchange;
    bool isMock;
    OrderRevisionType type;
    std::string trId;
};

void PrintTo(const RevisionCase& c, std::ostream* os) {
    *os << caseName(c.exchange, c.isMock, c.type == OrderRevisionType::modify ? "modify" : "cancel") << " -> " << c.trId;
}

std::vector<RevisionCase> revisionCases() {
    std::vector<RevisionCase> cases;
    for (const auto& exchange : exchanges)
        for (bool isMock : {false, true})
            for (auto type : {OrderRevisionType::modify, OrderRevisionType::cancel}) {
                const auto& [real, mock] = revisionIds.at(exchange.type);
                cases.push_back({exchange, isMock, type, isMock ? mock : real});
            }
    return cases;
}

class OverseasRevisionIds : public OverseasOrder, public ::testing::WithParamInterface<RevisionCase> {};

TEST_P(OverseasRevisionIds, SendsTheExchangesIdNoCustomerTypeAndNoDivision) {
    const auto& c = GetParam();
    // The record holds a market-price division; the broker takes none with a revision.
    StockOrderRevisionRequest request(credential(c.isMock), token, c.exchange.type, "AAPL", "0030138295",
                                      OrderDivision::marketPrice, c.type, 4, 151, false);
    auto [result, seen] = sendOnce(request, revisionPath);
    EXPECT_EQ(request.header(), expectedHeader(c.trId, false));
    expectSentHeaders(seen, expectedHeader(c.trId, false));
    EXPECT_EQ(bodyOf(seen), Json({{"CANNO", "73419052"},
                                  {"ACNT_PRDT_CD", "88"},
                                  {"OVRS_EXCG_CD", c.exchange.code},
                                  {"PDNO", "AAPL"},
                                  {"ORGN_ODNO", "0030138295"},
                                  {"RVSE_CNCL_DVSN_CD", c.type == OrderRevisionType::modify ? "01" : "02"},
                                  {"ORD_QTY", "4"},
                                  {"OVRS_ORD_UNPR", "151"},
                                  {"ORD_SVR_DVSN_CD", "0"}}));
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->orderNo, "0030138297");
}

INSTANTIATE_TEST_SUITE_P(Table, OverseasRevisionIds, ::testing::ValuesIn(revisionCases()), [](const auto& info) {
    const auto& c = info.param;
    return caseName(c.exchange, c.isMock, c.type == OrderRevisionType::modify ? "modify" : "cancel");
});

// ---------------------------------------------------------------------------------------------
// Reservations

Json commonReservationKeys(const char* exchangeCode, const char* productNo) {
    return {{"CANNO", "73419052"}, {"ACNT_PRDT_CD", "88"}, {"PDNO", productNo}, {"OVRS_EXCG_CD", exchangeCode},
            {"FT_ORD_QTY", ""},    {"FT_ORD_UNPR3", ""},   {"ORD_SVR_DVSN_CD", "0"}};
}

Json merged(Json base, const Json& extra) {
    base.update(extra);
    return base;
}

struct ReservationIdCase {
    Exchange exchange;
    bool isMock;
    OrderType side;
    std::string trId;
    Json extraKeys;
};

void PrintTo(const ReservationIdCase& c, std::ostream* os) {
    *os << caseName(c.exchange, c.isMock, c.side == OrderType::buy ? "buy" : "sell") << " -> " << c.trId << ' '
        << c.extraKeys.dump();
}

// With nothing optional but the Hong Kong product type: the real server outside the US adds the
// side, the cancel code and the product type; a real US sell adds the division; the rest add none.
std::vector<ReservationIdCase> reservationIdCases() {
    std::vector<ReservationIdCase> cases;
    for (const auto& exchange : exchanges)
        for (bool isMock : {false, true})
            for (auto side : {OrderType::buy, OrderType::sell}) {
                const auto& ids = exchange.isUs ? usReservationIds : otherReservationIds;
                Json extra = Json::object();
                if (!isMock && !exchange.isUs)
                    extra = {{"SLL_BUY_DVSN_CD", side == OrderType::sell ? "01" : "02"},
                             {"RVSE_CNCL_DVSN_CD", "00"},
                             {"PRDT_TYPE_CD", defaultProductTypes.at(exchange.type)}};
                if (!isMock && exchange.isUs && side == OrderType::sell) extra = {{"ORD_DVSN", "31"}};
                cases.push_back({exchange, isMock, side, ids.pick(isMock, side), extra});
            }
    return cases;
}

class OverseasReservationIds : public OverseasOrder, public ::testing::WithParamInterface<ReservationIdCase> {};

TEST_P(OverseasReservationIds, SendsTheIdOfExchangeSideAndServer) {
    const auto& c = GetParam();
    StockPreorderRequest request(credential(c.isMock), token, c.exchange.type, "00700", c.side, std::nullopt,
                                 std::nullopt, std::nullopt, HongkongProductType::default_, std::nullopt, false);
    auto [result, seen] = sendOnce(request, reservationPath);
    EXPECT_EQ(request.header(), expectedHeader(c.trId, true));
    expectSentHeaders(seen, expectedHeader(c.trId, true));
    EXPECT_EQ(bodyOf(seen), merged(commonReservationKeys(c.exchange.code, "00700"), c.extraKeys));
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->orderNo, "0030138296");
    EXPECT_EQ(result.output->reservationOrderReceiptDate, "20240517");
    EXPECT_EQ(result.output->reservationOrderNo, "0000309881");
}

INSTANTIATE_TEST_SUITE_P(Table, OverseasReservationIds, ::testing::ValuesIn(reservationIdCases()),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return caseName(c.exchange, c.isMock, c.side == OrderType::buy ? "buy" : "sell");
                         });

struct ReservationBodyCase {
    const char* name;
    bool isMock;
    X exchange;
    const char* exchangeCode;
    OrderType side;
    std::optional<bool> orderCancel;
    std::optional<std::string> orderDate;
    std::optional<OrderDivision> orderDivision;
    std::optional<HongkongProductType> hongkongProductType;
    std::optional<std::string> reservationOrderNo;
    Json extraKeys; // beyond the seven keys every reservation sends
};

void PrintTo(const ReservationBodyCase& c, std::ostream* os) { *os << c.name; }

class OverseasReservationBody : public OverseasOrder, public ::testing::WithParamInterface<ReservationBodyCase> {};

TEST_P(OverseasReservationBody, AddsOnlyTheKeysItsIdCallsFor) {
    const auto& c = GetParam();
    StockPreorderRequest request(credential(c.isMock), token, c.exchange, "SYM1", c.side, c.orderCancel, c.orderDate,
                                 c.orderDivision, c.hongkongProductType, c.reservationOrderNo, false);
    auto seen = sendOnce(request, reservationPath).second;
    EXPECT_EQ(bodyOf(seen), merged(commonReservationKeys(c.exchangeCode, "SYM1"), c.extraKeys));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OverseasReservationBody,
    ::testing::Values(
        ReservationBodyCase{"realUsSellWithoutDivisionIsMarketPrice", false, X::nasdaq, "NASD", OrderType::sell,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {{"ORD_DVSN", "31"}}},
        ReservationBodyCase{"realUsSellLimits", false, X::newyork, "NYSE", OrderType::sell, std::nullopt,
                            std::nullopt, OrderDivision::limits, std::nullopt, std::nullopt, {{"ORD_DVSN", "00"}}},
        ReservationBodyCase{"realUsSellMarketPrice", false, X::amex, "AMEX", OrderType::sell, std::nullopt,
                            std::nullopt, OrderDivision::marketPrice, std::nullopt, std::nullopt, {{"ORD_DVSN", "31"}}},
        ReservationBodyCase{"realUsBuyIgnoresEverythingOptional", false, X::nasdaq, "NASD", OrderType::buy, true,
                            "20240517", OrderDivision::limits, HongkongProductType::usd, "0000309881",
                            Json::object()},
        ReservationBodyCase{"mockUsSellSendsNoDivision", true, X::nasdaq, "NASD", OrderType::sell, std::nullopt,
                            std::nullopt, OrderDivision::limits, std::nullopt, std::nullopt, Json::object()},
        ReservationBodyCase{"realShenzhenIgnoresTheHongkongType", false, X::shenzhen, "SZAA", OrderType::buy,
                            std::nullopt, std::nullopt, std::nullopt, HongkongProductType::usd, std::nullopt,
                            {{"SLL_BUY_DVSN_CD", "02"}, {"RVSE_CNCL_DVSN_CD", "00"}, {"PRDT_TYPE_CD", "552"}}},
        ReservationBodyCase{"realShenzhenWithoutHongkongType", false, X::shenzhen, "SZAA", OrderType::buy,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            {{"SLL_BUY_DVSN_CD", "02"}, {"RVSE_CNCL_DVSN_CD", "00"}, {"PRDT_TYPE_CD", "552"}}},
        ReservationBodyCase{"realHongkongCny", false, X::hongkong, "SEHK", OrderType::buy, std::nullopt,
                            std::nullopt, std::nullopt, HongkongProductType::cny, std::nullopt,
                            {{"SLL_BUY_DVSN_CD", "02"}, {"RVSE_CNCL_DVSN_CD", "00"}, {"PRDT_TYPE_CD", "543"}}},
        ReservationBodyCase{"realHongkongUsdSell", false, X::hongkong, "SEHK", OrderType::sell, std::nullopt,
                            std::nullopt, std::nullopt, HongkongProductType::usd, std::nullopt,
                            {{"SLL_BUY_DVSN_CD", "01"}, {"RVSE_CNCL_DVSN_CD", "00"}, {"PRDT_TYPE_CD", "558"}}},
        ReservationBodyCase{"realShanghaiCancelFalseStillCancels", false, X::shanghai, "SHAA", OrderType::buy, false,
                            std::nullopt, std::nullopt, std::nullopt, "0000309881",
                            {{"SLL_BUY_DVSN_CD", "02"},
                             {"RVSE_CNCL_DVSN_CD", "02"},
                             {"PRDT_TYPE_CD", "551"},
                             {"OVRS_RSVN_ODNO", "0000309881"}}},
        ReservationBodyCase{"realTokyoCancelWithDateAndNumber", false, X::tokyo, "TKSE", OrderType::sell, true,
                            "20240517", OrderDivision::limits, std::nullopt, "0000309881",
                            {{"SLL_BUY_DVSN_CD", "01"},
                             {"RVSE_CNCL_DVSN_CD", "02"},
                             {"PRDT_TYPE_CD", "515"},
                             {"RSVN_ORD_RCIT_DT", "20240517"},
                             {"OVRS_RSVN_ODNO", "0000309881"}}},
        ReservationBodyCase{"realHanoiEmptyTextsAreStillSent", false, X::hanoi, "HASE", OrderType::buy, std::nullopt,
                            "", std::nullopt, std::nullopt, "",
                            {{"SLL_BUY_DVSN_CD", "02"},
                             {"RVSE_CNCL_DVSN_CD", "00"},
                             {"PRDT_TYPE_CD", "507"},
                             {"RSVN_ORD_RCIT_DT", ""},
                             {"OVRS_RSVN_ODNO", ""}}},
        ReservationBodyCase{"mockShanghaiWithEverythingSendsSevenKeys", true, X::shanghai, "SHAA", OrderType::sell,
                            true, "20240517", OrderDivision::marketPrice, HongkongProductType::cny, "0000309881",
                            Json::object()},
        ReservationBodyCase{"mockHongkongNeedsNoProductType", true, X::hongkong, "SEHK", OrderType::buy, std::nullopt,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, Json::object()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverseasOrder, AHongkongReservationOnTheRealServerWithoutProductTypeIsRefusedBeforeSending) {
    StockPreorderRequest request(credential(false), token, X::hongkong, "00700", OrderType::buy, std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
    std::atomic<bool> completed = false;
    std::exception_ptr failure;
    vexo::query(request, [&](vexo::Result<PreorderResult> result) {
        failure = result.error();
        completed = true;
    });
    ASSERT_TRUE(completed) << "the refusal reaches the completion before query returns";
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), MissingProductTypeError);
    EXPECT_THROW(vexo::send(request), MissingProductTypeError);
    EXPECT_EQ(broker.requests().size(), 0u);

    // The same request goes out once it names its product type.
    request.hongkongProductType = HongkongProductType::default_;
    auto body = bodyOf(sendOnce(request, reservationPath).second);
    EXPECT_EQ(body["PRDT_TYPE_CD"], "501");
}

TEST_F(OverseasOrder, ReservationAnswersDecodeStrictly) {
    auto accepted = vexo::decodeJson<PreorderResult>(std::string_view(reservationAnswer()));
    EXPECT_EQ(vexo::encodeJson(accepted), Json::parse(reservationAnswer()));

    for (const char* body : {R"({"rt_cd":"1","msg_cd":"APBK1664","msg1":"refused"})",
                             R"({"rt_cd":"1","msg_cd":"APBK1664","msg1":"refused","output":null})"}) {
        auto refused = vexo::decodeJson<PreorderResult>(std::string_view(body));
        EXPECT_FALSE(refused.output) << body;
        EXPECT_EQ(refused.answer.resultCode, "1");
        EXPECT_EQ(vexo::encodeJson(refused), Json::parse(R"({"rt_cd":"1","msg_cd":"APBK1664","msg1":"refused"})"))
            << "an absent output is left out";
    }

    broker.server().answer(reservationPath,
                           ScriptedAnswer{200, R"({"rt_cd":"0","msg_cd":"APBK0013","msg1":"ok",)"
                                               R"("output":{"RSVN_ORD_RCIT_DT":"20240517","OVRS_RSVN_ODNO":"1"}})"});
    StockPreorderRequest request(credential(false), token, X::nasdaq, "AAPL", OrderType::buy, std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
    try {
        vexo::send(request);
        ADD_FAILURE() << "decoded a reservation output without its order number";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), "output.ODNO");
    }
    EXPECT_THROW(vexo::decodeJson<PreorderResult>(std::string_view(R"({"rt_cd":"0","msg_cd":"APBK0013"})")),
                 DecodingError);
}

// ---------------------------------------------------------------------------------------------
// Reservation cancels

struct ReservationCancelCase {
    Exchange exchange;
    bool isMock;
    std::string trId;
};

void PrintTo(const ReservationCancelCase& c, std::ostream* os) {
    *os << caseName(c.exchange, c.isMock, "cancel") << " -> \"" << c.trId << '"';
}

std::vector<ReservationCancelCase> reservationCancelCases() {
    std::vector<ReservationCancelCase> cases;
    for (const auto& exchange : exchanges)
        for (bool isMock : {false, true})
            cases.push_back({exchange, isMock, exchange.isUs ? (isMock ? "VTTT3017U" : "TTTT3017U") : ""});
    return cases;
}

class OverseasReservationCancelIds : public OverseasOrder,
                                     public ::testing::WithParamInterface<ReservationCancelCase> {};

TEST_P(OverseasReservationCancelIds, SendsItsIdEvenWhenEmptyAndNoExchange) {
    const auto& c = GetParam();
    StockPreorderCancelRequest request(credential(c.isMock), token, c.exchange.type, "20240517", "0000309881", false);
    auto [result, seen] = sendOnce(request, reservationCancelPath);
    EXPECT_EQ(request.header(), expectedHeader(c.trId, true));
    expectSentHeaders(seen, expectedHeader(c.trId, true));
    EXPECT_EQ(bodyOf(seen), Json({{"CANNO", "73419052"},
                                  {"ACNT_PRDT_CD", "88"},
                                  {"RSYN_ORD_RCTT_DT", "20240517"},
                                  {"OVRS_RSVN_ODNO", "0000309881"}}));
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->reservationOrderNo, "0000309881");
}

INSTANTIATE_TEST_SUITE_P(Table, OverseasReservationCancelIds, ::testing::ValuesIn(reservationCancelCases()),
                         [](const auto& info) { return caseName(info.param.exchange, info.param.isMock, "cancel"); });

TEST_F(OverseasOrder, ReservationCancelAnswersDecodeStrictly) {
    auto cancelled = vexo::decodeJson<PreorderCancelResult>(std::string_view(reservationCancelAnswer()));
    EXPECT_EQ(vexo::encodeJson(cancelled), Json::parse(reservationCancelAnswer()));

    auto refused = vexo::decodeJson<PreorderCancelResult>(std::string_view(refusalAnswer()));
    EXPECT_FALSE(refused.output);

    try {
        vexo::decodeJson<PreorderCancelResult>(
            std::string_view(R"({"rt_cd":"0","msg_cd":"APBK0013","msg1":"ok","output":{"ODNO":"1"}})"));
        ADD_FAILURE() << "decoded a cancel output without its reservation number";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), "output.OVRS_RSVN_ODNO");
    }
}

// ---------------------------------------------------------------------------------------------
// Currency codes

TEST(CurrencyCodes, EachCaseHasExactlyOneCode) {
    const std::vector<std::pair<CurrencyCode, const char*>> codes{
        {CurrencyCode::usd, "USD"}, {CurrencyCode::hkd, "HKD"}, {CurrencyCode::cny, "CNY"},
        {CurrencyCode::jpy, "JPY"}, {CurrencyCode::vnd, "VND"}};
    for (const auto& [value, code] : codes) {
        EXPECT_EQ(vexo::codeOf(value), code);
        EXPECT_EQ(vexo::fromCode<CurrencyCode>(code), value);
    }
    for (const char* other : {"usd", "", " USD", "EUR", "KRW"})
        EXPECT_FALSE(vexo::fromCode<CurrencyCode>(other)) << '"' << other << '"';
}

} // namespace
