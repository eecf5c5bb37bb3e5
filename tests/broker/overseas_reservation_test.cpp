/*
 * Checks overseas reservations and their cancels: which id and body keys go out for each exchange,
 * side and server, and how strictly the answers decode. Reservation bodies are compared with seven
 * common keys plus the extras of the case, so a key too many fails as well as a missing one. Two
 * generated tables walk through the exchanges, while a hand-written one tries the optional
 * arguments. Single tests cover a Hong Kong reservation that is refused before it is sent, the
 * decoding of answers, and the currency codes.
 */
#include "overseas_test_support.hpp"

namespace {

// A suite of its own: a test suite lives in one file.
class OverseasReservation : public OverseasOrder {};

// ---------------------------------------------------------------------------------------------
// Reservations

Json commonReservationKeys(const char* exchangeCode, const char* productNo) {
    // Quantity and price are sent as empty texts: the requests built in this file are given
    // neither, and the keys go out all the same.
    return {{"CANNO", "73419052"}, {"ACNT_PRDT_CD", "88"}, {"PDNO", productNo}, {"OVRS_EXCG_CD", exchangeCode},
            {"FT_ORD_QTY", ""},    {"FT_ORD_UNPR3", ""},   {"ORD_SVR_DVSN_CD", "0"}};
}

// Keys of extra win over those of base. Extra must be a JSON object, as update() throws on other
// types; a case that adds nothing therefore passes Json::object() and not a default Json, which
// would be null.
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

// The extra keys are printed too, since they follow from the rules in reservationIdCases and are
// not visible in the test's name.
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
                // US exchanges share one set of ids and the others a second one; within a set,
                // server and side decide.
                const auto& ids = exchange.isUs ? usReservationIds : otherReservationIds;
                // Stays an empty object for the mock server and for a real US buy, so that
                // merged() leaves the common keys as they are.
                Json extra = Json::object();
                // In this block sell is "01" and buy is "02", and "00" stands for a new
                // reservation, not a cancel. A real buy on Shenzhen, for example, adds 02, 00 and
                // product type 552.
                if (!isMock && !exchange.isUs)
                    extra = {{"SLL_BUY_DVSN_CD", side == OrderType::sell ? "01" : "02"},
                             {"RVSE_CNCL_DVSN_CD", "00"},
                             {"PRDT_TYPE_CD", defaultProductTypes.at(exchange.type)}};
                // No division is given in this table, and a real US sell then falls back to market
                // price, which is "31" for a reservation and not the "01" of a plain order.
                if (!isMock && exchange.isUs && side == OrderType::sell) extra = {{"ORD_DVSN", "31"}};
                cases.push_back({exchange, isMock, side, ids.pick(isMock, side), extra});
            }
    return cases;
}

class OverseasReservationIds : public OverseasOrder, public ::testing::WithParamInterface<ReservationIdCase> {};

TEST_P(OverseasReservationIds, SendsTheIdOfExchangeSideAndServer) {
    const auto& c = GetParam();
    // The default Hong Kong product type is passed for each exchange. A Hong Kong reservation on
    // the real server cannot be sent without one, and the others ignore it.
    StockPreorderRequest request(credential(c.isMock), token, c.exchange.type, "00700", c.side, std::nullopt,
                                 std::nullopt, std::nullopt, HongkongProductType::default_, std::nullopt, false);
    auto [result, seen] = sendOnce(request, reservationPath);
    EXPECT_EQ(request.header(), expectedHeader(c.trId, true));
    expectSentHeaders(seen, expectedHeader(c.trId, true));
    EXPECT_EQ(bodyOf(seen), merged(commonReservationKeys(c.exchange.code, "00700"), c.extraKeys));
    // Fatal, as the next lines read through the optional.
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
    // Being set is what counts: true and false both send the cancel code "02", and only an absent
    // value sends "00". A caller who wants no cancel must leave it empty and not pass false.
    std::optional<bool> orderCancel;
    // Absent leaves the key out, while an empty text is still sent as an empty value. The same
    // holds for reservationOrderNo.
    std::optional<std::string> orderDate;
    // Has an effect only for a real US sell: limits gives "00", and market price or no value gives
    // "31". The Tokyo row sets it and no ORD_DVSN is sent.
    std::optional<OrderDivision> orderDivision;
    // Has an effect only for Hong Kong on the real server, where cny gives 543 and usd gives 558.
    // The Shenzhen rows send 552 with it and without it.
    std::optional<HongkongProductType> hongkongProductType;
    std::optional<std::string> reservationOrderNo;
    Json extraKeys; // beyond the seven keys every reservation sends
};

void PrintTo(const ReservationBodyCase& c, std::ostream* os) { *os << c.name; }

class OverseasReservationBody : public OverseasOrder, public ::testing::WithParamInterface<ReservationBodyCase> {};

TEST_P(OverseasReservationBody, AddsOnlyTheKeysItsIdCallsFor) {
    const auto& c = GetParam();
    // The product number has no bearing on the extras, so one made-up symbol serves all rows.
    StockPreorderRequest request(credential(c.isMock), token, c.exchange, "SYM1", c.side, c.orderCancel, c.orderDate,
                                 c.orderDivision, c.hongkongProductType, c.reservationOrderNo, false);
    auto seen = sendOnce(request, reservationPath).second;
    EXPECT_EQ(bodyOf(seen), merged(commonReservationKeys(c.exchangeCode, "SYM1"), c.extraKeys));
}

// Several rows fill in arguments that must not show up in the body: a real US buy and a mock
// Shanghai sell are given everything and still send the seven common keys. The Tokyo row is the
// fullest one, with sell "01", cancel "02", product type 515, and both the date and the number of
// the reservation, twelve keys in all.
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

TEST_F(OverseasReservation, AHongkongReservationOnTheRealServerWithoutProductTypeIsRefusedBeforeSending) {
    StockPreorderRequest request(credential(false), token, X::hongkong, "00700", OrderType::buy, std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
    // Set in the completion and read after query returns. It is atomic so that the read stays
    // defined should the completion run on another thread.
    std::atomic<bool> completed = false;
    std::exception_ptr failure;
    // The lambda refers to locals of this test, so it must have run before the test ends; the
    // assertion below demands that it ran before query returned.
    vexo::query(request, [&](vexo::Result<PreorderResult> result) {
        failure = result.error();
        completed = true;
    });
    ASSERT_TRUE(completed) << "the refusal reaches the completion before query returns";
    ASSERT_TRUE(failure);
    // The error arrives as an exception_ptr, so it has to be rethrown before its type can be
    // checked.
    EXPECT_THROW(std::rethrow_exception(failure), MissingProductTypeError);
    // The blocking call refuses the same request by throwing, where query hands the error to its
    // completion.
    EXPECT_THROW(vexo::send(request), MissingProductTypeError);
    // Covers both attempts: neither the query nor the send reached the server.
    EXPECT_EQ(broker.requests().size(), 0u);

    // The same request goes out once it names its product type.
    request.hongkongProductType = HongkongProductType::default_;
    // The refused request object stays usable; after one field was set it is sent with product
    // type 501, the default for Hong Kong.
    auto body = bodyOf(sendOnce(request, reservationPath).second);
    EXPECT_EQ(body["PRDT_TYPE_CD"], "501");
}

TEST_F(OverseasReservation, ReservationAnswersDecodeStrictly) {
    auto accepted = vexo::decodeJson<PreorderResult>(std::string_view(reservationAnswer()));
    // The round trip shows that decoding loses nothing of a full answer.
    EXPECT_EQ(vexo::encodeJson(accepted), Json::parse(reservationAnswer()));

    // An absent output and a null one mean the same to the decoder. Both encode to the form
    // without the key, so the second body does not come back exactly as it was.
    for (const char* body : {R"({"rt_cd":"1","msg_cd":"APBK1664","msg1":"refused"})",
                             R"({"rt_cd":"1","msg_cd":"APBK1664","msg1":"refused","output":null})"}) {
        auto refused = vexo::decodeJson<PreorderResult>(std::string_view(body));
        EXPECT_FALSE(refused.output) << body;
        EXPECT_EQ(refused.answer.resultCode, "1");
        EXPECT_EQ(vexo::encodeJson(refused), Json::parse(R"({"rt_cd":"1","msg_cd":"APBK1664","msg1":"refused"})"))
            << "an absent output is left out";
    }

    // Has the date and the number of the reservation but no ODNO. An output that is present must
    // be complete, even in an answer whose result code is "0".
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
    // Only output is optional: without msg1 the answer fails, although both codes are there.
    EXPECT_THROW(vexo::decodeJson<PreorderResult>(std::string_view(R"({"rt_cd":"0","msg_cd":"APBK0013"})")),
                 DecodingError);
}

// ---------------------------------------------------------------------------------------------
// Reservation cancels

struct ReservationCancelCase {
    Exchange exchange;
    bool isMock;
    // Empty for exchanges outside the US, where a cancel has no id on either server.
    std::string trId;
};

void PrintTo(const ReservationCancelCase& c, std::ostream* os) {
    *os << caseName(c.exchange, c.isMock, "cancel") << " -> \"" << c.trId << '"';
}

// Two rows for each exchange, real before mock. There is no side here, as a cancel names its
// reservation by date and number.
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
    // With an empty id the header map must still hold the tr_id key, with an empty value, and the
    // request is sent instead of being refused.
    EXPECT_EQ(request.header(), expectedHeader(c.trId, true));
    expectSentHeaders(seen, expectedHeader(c.trId, true));
    // The exchange affects the id alone and is not part of the body. The date key is spelled
    // RSYN_ORD_RCTT_DT here but RSVN_ORD_RCIT_DT in a reservation, so the two cannot share a
    // constant.
    EXPECT_EQ(bodyOf(seen), Json({{"CANNO", "73419052"},
                                  {"ACNT_PRDT_CD", "88"},
                                  {"RSYN_ORD_RCTT_DT", "20240517"},
                                  {"OVRS_RSVN_ODNO", "0000309881"}}));
    ASSERT_TRUE(result.output);
    EXPECT_EQ(result.output->reservationOrderNo, "0000309881");
}

INSTANTIATE_TEST_SUITE_P(Table, OverseasReservationCancelIds, ::testing::ValuesIn(reservationCancelCases()),
                         [](const auto& info) { return caseName(info.param.exchange, info.param.isMock, "cancel"); });

TEST_F(OverseasReservation, ReservationCancelAnswersDecodeStrictly) {
    auto cancelled = vexo::decodeJson<PreorderCancelResult>(std::string_view(reservationCancelAnswer()));
    EXPECT_EQ(vexo::encodeJson(cancelled), Json::parse(reservationCancelAnswer()));

    // A refusal has no output and still decodes, as it does for orders and reservations.
    auto refused = vexo::decodeJson<PreorderCancelResult>(std::string_view(refusalAnswer()));
    EXPECT_FALSE(refused.output);

    try {
        // ODNO is not what a cancel output needs. Its required key is OVRS_RSVN_ODNO, and the
        // error path names that one.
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
    // A currency added to the enum needs a row here, as the loop covers only what is listed.
    const std::vector<std::pair<CurrencyCode, const char*>> codes{
        {CurrencyCode::usd, "USD"}, {CurrencyCode::hkd, "HKD"}, {CurrencyCode::cny, "CNY"},
        {CurrencyCode::jpy, "JPY"}, {CurrencyCode::vnd, "VND"}};
    // Checks both directions, so that a code written into a request reads back as the same
    // currency.
    for (const auto& [value, code] : codes) {
        EXPECT_EQ(vexo::codeOf(value), code);
        EXPECT_EQ(vexo::fromCode<CurrencyCode>(code), value);
    }
    // An unknown text gives no value and no exception. The match is exact: lower case, a leading
    // blank and the empty string all fail. Within an answer such a code leads to a DecodingError,
    // as the unknownCurrency rows of the inquiry tests show.
    for (const char* other : {"usd", "", " USD", "EUR", "KRW"})
        EXPECT_FALSE(vexo::fromCode<CurrencyCode>(other)) << '"' << other << '"';
}

} // namespace
