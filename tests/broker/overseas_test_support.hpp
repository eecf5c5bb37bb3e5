/*
 * Builds what a request should look like and checks it against what a loopback broker recorded.
 * The fixture scripts one successful answer for each of four paths; sendOnce then clears the
 * record, sends a request through vexo::send and returns the result with the recorded request. The
 * id tables supply a transaction id, expectedHeader puts it into a header map, and
 * expectSentHeaders compares that map with the recorded request. Everything sits in an unnamed
 * namespace, so each source file that includes it gets its own copies.
 */
#pragma once

// What the tests of the overseas orders and reservations share: the credential, the exchanges
// and their transaction ids, the broker's answers and a fixture that sends one request.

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

// The four paths serve twice: the fixture scripts its answers under them, and sendOnce compares
// the path of the recorded request with the one the caller passes.
const std::string orderPath = "/uapi/overseas-stock/v1/trading/order";
const std::string revisionPath = "/uapi/overseas-stock/v1/trading/order-rvsecncl";
const std::string reservationPath = "/uapi/overseas-stock/v1/trading/order-resv";
const std::string reservationCancelPath = "/uapi/overseas-stock/v1/trading/order-resv-ccnl";

const std::string token(FakeBroker::accessToken);

// Distinct digits written with a hyphen, so a wrong cut of the account number shows.
Credential credential(bool isMock) {
    // No 8 occurs among the eight digits before the hyphen, so a digit that lands in the wrong
    // part is easy to spot.
    return Credential::make(isMock, "73419052-88", std::string(FakeBroker::appKey), std::string(FakeBroker::appSecret));
}

// name starts the test name that caseName builds, so it may hold only letters, digits and
// underscores, as GoogleTest demands.
struct Exchange {
    X type;
    const char* code;
    const char* name;
    bool isUs;
};

// All nine also have a row in orderIds and revisionIds, and the six outside the US one in
// defaultProductTypes. An exchange added here needs those rows too.
const std::vector<Exchange> exchanges{
    {X::nasdaq, "NASD", "nasdaq", true},      {X::newyork, "NYSE", "newyork", true},
    {X::amex, "AMEX", "amex", true},          {X::hongkong, "SEHK", "hongkong", false},
    {X::shanghai, "SHAA", "shanghai", false}, {X::shenzhen, "SZAA", "shenzhen", false},
    {X::tokyo, "TKSE", "tokyo", false},       {X::hanoi, "HASE", "hanoi", false},
    {X::hochiminh, "VNSE", "hochiminh", false},
};

// The broker's transaction ids by exchange: real buy, real sell, mock buy, mock sell.
struct SidedIds {
    // The tables fill the four fields by position, so reordering them would silently swap ids.
    const char* realBuy;
    const char* realSell;
    const char* mockBuy;
    const char* mockSell;

    // Any side other than buy counts as a sell. For nasdaq, a mock sell gives VTTT1001U and a real
    // sell TTTT1006U.
    std::string pick(bool isMock, OrderType side) const {
        if (isMock) return side == OrderType::buy ? mockBuy : mockSell;
        return side == OrderType::buy ? realBuy : realSell;
    }
};

// A mock id cannot be derived by turning the leading T into a V: that holds for most rows, but the
// US sell is 1006 on the real server and 1001 on the mock one. The ids are therefore written out
// in full.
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

// The first of each pair is the real id, the second the mock one. The side plays no part.
const std::map<X, std::pair<const char*, const char*>> revisionIds{
    {X::nasdaq, {"TTTT1004U", "VTTT1004U"}},   {X::newyork, {"TTTT1004U", "VTTT1004U"}},
    {X::amex, {"TTTT1004U", "VTTT1004U"}},     {X::hongkong, {"TTTS1003U", "VTTS1003U"}},
    {X::shanghai, {"TTTS0302U", "VTTS0302U"}}, {X::shenzhen, {"TTTS0306U", "VTTS0306U"}},
    {X::tokyo, {"TTTS0309U", "VTTS0309U"}},    {X::hanoi, {"TTTS0312U", "VTTS0312U"}},
    {X::hochiminh, {"TTTS0312U", "VTTS0312U"}},
};

const SidedIds usReservationIds{"TTTT3014U", "TTTT3016U", "VTTT3014U", "VTTT3016U"};
// Buy and sell share one id here, unlike in the US, so the id alone does not tell the side.
const SidedIds otherReservationIds{"TTTS3013U", "TTTS3013U", "VTTS3013U", "VTTS3013U"};

// Product type codes of a real-server reservation outside the US, the Hong Kong one for its
// plain listing.
const std::map<X, const char*> defaultProductTypes{
    {X::hongkong, "501"}, {X::shanghai, "551"}, {X::shenzhen, "552"},
    {X::tokyo, "515"},    {X::hanoi, "507"},    {X::hochiminh, "508"},
};

// The order number is a string because its leading zeros would be lost in a number.
std::string orderAnswer(const char* orderNo = "0030138295") {
    return Json{{"rt_cd", "0"},
                {"msg_cd", "APBK0013"},
                {"msg1", "주문 전송 완료 되었습니다."},
                {"output", {{"KRX_FWDG_ORD_ORGNO", "01790"}, {"ODNO", orderNo}, {"ORD_TMD", "221455"}}}}
        .dump();
}

// The order number and the reservation number differ, so a parser that reads the wrong one is
// noticed.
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

// There is no output object, unlike in the successful answers. The fixture does not script this
// answer, so a test that needs a refusal has to set it for a path itself.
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
    // Whether this header is present matters as well as its value, since expectSentHeaders
    // compares the sets of names.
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
        // npos comes back for an empty value and for one of blanks only, so both "" and the
        // default tr_cont " " count as blank.
        bool blank = value->find_first_not_of(' ') == std::string::npos;
        // A blank header is struck from the recorded names, so it passes whether or not it
        // arrived. Any other unexpected or absent name makes the sets differ.
        if (blank) names.erase(name);
        else expected.insert(name);
    }
    EXPECT_EQ(names, expected);
    for (const auto& name : expected) EXPECT_EQ(seen.header(name), header.at(name)) << name;
}

class OverseasOrder : public BrokerTest {
protected:
    // The revision answer carries a different order number from the plain order, so a result taken
    // from the wrong path shows.
    OverseasOrder() {
        broker.server().answer(orderPath, ScriptedAnswer{200, orderAnswer()});
        broker.server().answer(revisionPath, ScriptedAnswer{200, orderAnswer("0030138297")});
        broker.server().answer(reservationPath, ScriptedAnswer{200, reservationAnswer()});
        broker.server().answer(reservationCancelPath, ScriptedAnswer{200, reservationCancelAnswer()});
    }

    // Sends once and hands back the answer and the one request the broker saw.
    template <class R>
    std::pair<typename R::KResult, RecordedRequest> sendOnce(const R& request, const std::string& path) {
        // Without this, requests from earlier in the same test would break the count of one below.
        broker.server().clearRequests();
        // An exception from here skips the checks below, so this helper suits only requests that
        // should succeed.
        auto result = vexo::send(request);
        auto seen = broker.requests();
        // ASSERT_EQ would not compile in a function that returns a value, so the lines below must
        // cope with an empty record themselves.
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.empty() ? std::string() : seen.front().path, path);
        return {std::move(result), seen.empty() ? RecordedRequest{} : seen.front()};
    }
};

// For nasdaq, mock and "buy" the name is nasdaq_mock_buy.
std::string caseName(const Exchange& exchange, bool isMock, const char* rest) {
    return std::string(exchange.name) + (isMock ? "_mock_" : "_real_") + rest;
}

} // namespace
