/*
 * Checks that overseas orders and revisions go out with the id, headers and body their exchange,
 * server and side or revision type call for, and that their answers decode or fail as a whole.
 * orderCases and revisionCases build the full product of these choices, and each case sends one
 * request and compares header map, sent headers and body. The single tests between the two tables
 * cover signs, paging, a refusal that still counts as a result and an output that lacks a key.
 */
#include "overseas_test_support.hpp"

namespace {

// ---------------------------------------------------------------------------------------------
// Orders

struct OrderCase {
    Exchange exchange;
    bool isMock;
    OrderType side;
    // Looked up while the table is built, so the test body only compares.
    std::string trId;
};

// Prints the expected id next to the case, so a failure shows at once which id was wanted.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << caseName(c.exchange, c.isMock, c.side == OrderType::buy ? "buy" : "sell") << " -> " << c.trId;
}

// Each exchange gives four rows, in the order real buy, real sell, mock buy, mock sell. An
// exchange added to the list is covered without further changes here, provided orderIds has an
// entry for it.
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
    // Quantity and price go in as integers and come out as text: 10 becomes "10" and 150 becomes
    // "150". The limits division becomes "00".
    StockOrderRequest request(credential(c.isMock), token, c.exchange.type, "AAPL", c.side, OrderDivision::limits, 10,
                              150, false);
    auto [result, seen] = sendOnce(request, orderPath);
    EXPECT_EQ(request.header(), expectedHeader(c.trId, true));
    expectSentHeaders(seen, expectedHeader(c.trId, true));
    // The whole body is compared, so a ninth key would fail the test just like a missing one.
    EXPECT_EQ(bodyOf(seen), Json({{"CANNO", "73419052"},
                                  {"ACNT_PRDT_CD", "88"},
                                  {"OVRS_EXCG_CD", c.exchange.code},
                                  {"PDNO", "AAPL"},
                                  {"ORD_QTY", "10"},
                                  {"OVRS_ORD_UNPR", "150"},
                                  {"ORD_SVR_DVSN_CD", "0"},
                                  {"ORD_DVSN", "00"}}));
    // Fatal, because the lines below look inside the optional output.
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->orderNo, "0030138295");
    EXPECT_EQ(result.output->orderOrganizationNo, "01790");
    EXPECT_EQ(result.output->orderTime, "221455");
}

// Exchange, server and side together tell the rows apart, which matters because GoogleTest does
// not accept two tests of one name.
INSTANTIATE_TEST_SUITE_P(Table, OverseasOrderIds, ::testing::ValuesIn(orderCases()), [](const auto& info) {
    const auto& c = info.param;
    return caseName(c.exchange, c.isMock, c.side == OrderType::buy ? "buy" : "sell");
});

TEST_F(OverseasOrder, MarketOrdersSendTheirPriceAsGivenAndNumbersKeepTheirSign) {
    // A market-price order still sends the 182 it was given; the price is neither cleared nor set
    // to zero, and only the division changes, to "01".
    StockOrderRequest market(credential(false), token, X::nasdaq, "TSLA", OrderType::sell, OrderDivision::marketPrice,
                             3, 182, false);
    auto body = bodyOf(sendOnce(market, orderPath).second);
    EXPECT_EQ(body["ORD_DVSN"], "01");
    EXPECT_EQ(body["OVRS_ORD_UNPR"], "182");
    EXPECT_EQ(body["ORD_QTY"], "3");

    // Negative numbers are written out with their sign and not rejected before sending, so a
    // caller who needs a range must check it first.
    StockOrderRequest negative(credential(true), token, X::tokyo, "7203", OrderType::buy, OrderDivision::limits, -5,
                               -2800, false);
    body = bodyOf(sendOnce(negative, orderPath).second);
    EXPECT_EQ(body["ORD_QTY"], "-5");
    EXPECT_EQ(body["OVRS_ORD_UNPR"], "-2800");
    EXPECT_EQ(body["OVRS_EXCG_CD"], "TKSE");
}

TEST_F(OverseasOrder, EveryRequestAsksForTheNextPageOnlyInItsHeader) {
    // The last argument of all four requests asks for the next page. Their four headers must then
    // carry "N", which shows that each type passes the flag on by itself.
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
    // HTTP status 500 with a well-formed body is decoded like any other answer. Nothing is thrown,
    // so a caller has to look at the result code, "1" here, or at the missing output to notice the
    // refusal.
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
    // An absent output is accepted, as the refusal above shows, but one that is there must be
    // complete: without ODNO the whole answer fails.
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

// Gives four rows for each exchange, like orderCases, with modify and cancel in place of buy and
// sell.
std::vector<RevisionCase> revisionCases() {
    std::vector<RevisionCase> cases;
    for (const auto& exchange : exchanges)
        for (bool isMock : {false, true})
            for (auto type : {OrderRevisionType::modify, OrderRevisionType::cancel}) {
                // An exchange has one id for the real server and one for the mock, shared by
                // modify and cancel. What tells the two apart is the RVSE_CNCL_DVSN_CD in the
                // body.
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
    // The false stands for a header without the customer type; the order test above passes true.
    EXPECT_EQ(request.header(), expectedHeader(c.trId, false));
    expectSentHeaders(seen, expectedHeader(c.trId, false));
    // A cancel sends quantity and price too, so both types have the same nine keys. ORD_DVSN is
    // not among them, though the request was given a division.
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
    // Differs from the 0030138295 that was sent, so returning the original number by mistake would
    // be noticed.
    EXPECT_EQ(result.output->orderNo, "0030138297");
}

INSTANTIATE_TEST_SUITE_P(Table, OverseasRevisionIds, ::testing::ValuesIn(revisionCases()), [](const auto& info) {
    const auto& c = info.param;
    return caseName(c.exchange, c.isMock, c.type == OrderRevisionType::modify ? "modify" : "cancel");
});

} // namespace
