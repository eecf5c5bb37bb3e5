/*
 * Checks the two overseas account inquiries, outstanding orders and balances, from the request
 * that goes out to the decoded answer. The fixture scripts a good answer for both paths on a fake
 * broker; request tests send through sendOnce and compare header and raw query with a table row.
 * Answer tests either send or call decodeJson directly. The Json builders near the top are the
 * shared base: a failure test changes or removes one key in a fresh copy and expects a
 * DecodingError that names the path of that key. Round trips through encodeJson compare against
 * the same builders.
 */
#include <gtest/gtest.h>

#include "broker_test_support.hpp"
#include "vexome/broker/overseas_inquiry.hpp"
#include "vexome/common/query.hpp"

namespace {

using vexo::Credential;
using vexo::CurrencyCode;
using vexo::DecodingError;
using vexo::HeaderMap;
using vexo::Json;
using vexo::YesNo;
using vexo::Overseas::BalanceResult;
using vexo::Overseas::OutstandingDetailResult;
using vexo::Overseas::StockBalanceRequest;
using vexo::Overseas::StockOutstandingDetailRequest;
using vexo::testing::BrokerTest;
using vexo::testing::FakeBroker;
using vexo::testing::RecordedRequest;
using vexo::testing::ScriptedAnswer;
using vexo::testing::brokerHeaderNames;
using X = vexo::OverseasExchangeType;

// Each path serves both to script the fake server and to check where a request went, so the two
// uses cannot drift apart.
const std::string outstandingPath = "/uapi/overseas-stock/v1/trading/inquire-nccs";
const std::string balancePath = "/uapi/overseas-stock/v1/trading/inquire-balance";

// Held as a std::string so that expectedHeader can join it to the Bearer literal.
const std::string token(FakeBroker::accessToken);

// The account number is split at its dash on the way out: 73419052 is sent as CANNO and 88 as
// ACNT_PRDT_CD. isMock shows up in the server id, which starts with TTTS for the real server and
// VTTS for the mock one.
Credential credential(bool isMock) {
    return Credential::make(isMock, "73419052-88", std::string(FakeBroker::appKey), std::string(FakeBroker::appSecret));
}

// Quantities and prices are strings, since the decoder keeps them as text and 150.00000000 has to
// come back with its zeros. The figures agree with each other: 10 ordered less 4 filled leaves 6,
// and 4 at 149.98 make 599.92. A key added here must also be required by the decoder, because
// EveryKeyOfTheOutstandingOrderIsRequired removes each one in turn and expects a failure.
Json outstandingOrder() {
    return {
        {"ord_dt", "20240517"},         {"ord_gno_brno", "01790"},        {"odno", "0030138295"},
        {"orgn_odno", ""},              {"pdno", "AAPL"},                 {"prdt_name", "애플"},
        {"sll_buy_dvsn_cd", "02"},      {"sll_buy_dvsn_cd_name", "매수"}, {"rvse_cncl_dvsn_cd", "00"},
        {"rvse_cncl_dvsn_cd_name", ""}, {"rjct_rson", ""},                {"rjct_rson_name", ""},
        {"ord_tmd", "221455"},          {"tr_mket_name", "나스닥"},       {"tr_crcy_cd", "USD"},
        {"natn_cd", "840"},             {"natn_kor_name", "미국"},        {"ft_ord_qty", "10"},
        {"ft_ccld_qty", "4"},           {"nccs_qty", "6"},                {"ft_ord_unpr3", "150.00000000"},
        {"ft_ccld_unpr3", "149.98000000"}, {"ft_ccld_amt3", "599.92000"}, {"ovrs_excg_cd", "NASD"},
        {"prcs_stat_name", "완료"},     {"loan_type_cd", "10"},           {"loan_dt", "20240501"},
        {"usa_amk_exts_rqst_yn", "N"},
    };
}

// The output of this answer is one object, unlike the lists of a balance. A caller may pass an
// altered order and keep the good envelope around it.
Json outstandingAnswer(Json output = outstandingOrder()) {
    return {{"rt_cd", "0"},
            {"msg_cd", "KIOK0510"},
            {"msg1", "조회가 완료되었습니다"},
            {"output", std::move(output)},
            {"ctx_area_fk200", "73419052^88^NASD^DS^^"},
            {"ctx_area_nk200", "0030138295"}};
}

// Product and currency are parameters so that two holdings in one answer can be told apart. The
// amounts fit together: 7 at 150 cost 1050, 7 at 151.762857 are worth about 1062.34, and the
// difference is the 12.34 of profit.
Json holding(const char* product, const char* currency) {
    return {
        {"cano", "73419052"},          {"acnt_prdt_cd", "88"},         {"prdt_type_cd", "512"},
        {"ovrs_pdno", product},        {"ovrs_item_name", "애플"},     {"frcr_evlu_pfls_amt", "12.340000"},
        {"evlu_pfls_rt", "1.23"},      {"pchs_avg_pric", "150.0000"},  {"ovrs_cblc_qty", "7"},
        {"ord_psbl_qty", "5"},         {"frcr_pchs_amt1", "1050.00000"}, {"ovrs_stck_evlu_amt", "1062.34000000"},
        {"now_pric2", "151.762857"},   {"tr_crcy_cd", currency},       {"ovrs_excg_cd", "NASD"},
        {"loan_type_cd", "10"},        {"loan_dt", ""},                {"expd_dt", ""},
    };
}

// The total of 15.84 is the realized 3.50 plus the unrealized 12.34. The rates are percentages of
// the 1050 paid: 3.50 gives 0.33333333 and 12.34 gives 1.17523810.
Json profit() {
    return {
        {"frcr_pchs_amt1", "1050.00000"},  {"ovrs_rlzt_pfls_amt", "3.50000"}, {"ovrs_tot_pfls", "15.84000"},
        {"rlzt_erng_rt", "0.33333333"},    {"tot_evlu_pfls_amt", "12.34000000"}, {"tot_pftrt", "1.17523810"},
        {"frcr_buy_amt_smtl1", "2100.000000"}, {"ovrs_rlzt_pfls_amt2", "4500.00000"},
        {"frcr_buy_amt_smtl2", "2100.000000"},
    };
}

// The paging key is present but empty here, which must decode to an empty string and not to an
// absent value. Two holdings let the tests check the index in an error path.
Json balanceAnswer() {
    return {{"rt_cd", "0"},
            {"msg_cd", "KIOK0510"},
            {"msg1", "조회가 완료되었습니다"},
            {"ctx_area_fk200", "73419052^88^NASD^USD^^"},
            {"ctx_area_nk200", ""},
            {"output1", Json::array({holding("AAPL", "USD"), holding("TSLA", "USD")})},
            {"output2", Json::array({profit()})}};
}

// trCont is a single blank for a first page and "N" for a following one.
HeaderMap expectedHeader(const char* trId, const char* trCont) {
    return {{"authorization", "Bearer " + token},
            {"appkey", std::string(FakeBroker::appKey)},
            {"appsecret", std::string(FakeBroker::appSecret)},
            {"tr_id", trId},
            {"tr_cont", trCont},
            {"custtype", "P"}};
}

// The loopback server drops headers with empty values and HTTP trims blanks, so a blank
// "tr_cont" is checked in the header map only.
void expectSentHeaders(const RecordedRequest& seen, const HeaderMap& header) {
    // Names are compared as sets, so a header too many fails just like a missing one. The
    // exception is a header whose expected value is blank.
    std::set<std::string> names = brokerHeaderNames(seen);
    std::set<std::string> expected;
    for (const auto& [name, value] : header) {
        // For a tr_cont of " " no other character is found, so the name is taken out of the seen
        // set and left out of the expected one; the check passes whether or not the header
        // arrived.
        if (value->find_first_not_of(' ') == std::string::npos) names.erase(name);
        else expected.insert(name);
    }
    EXPECT_EQ(names, expected);
    // Runs over the non-blank names only. They were collected from the header map, so at() finds
    // each of them.
    for (const auto& name : expected) EXPECT_EQ(seen.header(name), header.at(name)) << name;
}

// Base of all suites in this file; the parameterized ones add WithParamInterface to it.
class OverseasInquiry : public BrokerTest {
protected:
    // Both paths have a good answer before a test body starts. The bad-answer suites script their
    // path again and rely on the later answer taking the place of this one.
    OverseasInquiry() {
        broker.server().answer(outstandingPath, ScriptedAnswer{200, outstandingAnswer().dump()});
        broker.server().answer(balancePath, ScriptedAnswer{200, balanceAnswer().dump()});
    }

    // Sends the request and returns the decoded result with the one request the server saw. The
    // checks are EXPECT and not ASSERT, because a fatal assertion returns without a value and so
    // needs a void function. An exception from send passes through to the caller.
    template <class R>
    std::pair<typename R::KResult, RecordedRequest> sendOnce(const R& request, const std::string& path) {
        // Makes the count below cover this send alone, also when a test has sent something before.
        broker.server().clearRequests();
        auto result = vexo::send(request);
        auto seen = broker.requests();
        EXPECT_EQ(seen.size(), 1u);
        // The size check above does not stop the function, so an empty list has to leave here
        // before front() is called on it.
        if (seen.empty()) return {std::move(result), RecordedRequest{}};
        EXPECT_EQ(seen.front().method, "GET");
        EXPECT_EQ(seen.front().path, path);
        EXPECT_EQ(seen.front().body, "") << "a get sends its body as query items";
        return {std::move(result), seen.front()};
    }
};

// ---------------------------------------------------------------------------------------------
// Requests

struct OutstandingCase {
    // Becomes part of the test's name, so it must be unique within the table and hold only
    // letters, digits or underscores.
    const char* name;
    bool isMock;
    X exchange;
    // Sent as SORT_SQN: true gives DS, false gives an empty value with the key still in the query.
    bool ascending;
    bool isNext;
    // Depends on the server alone in this table, not on the exchange.
    const char* trId;
    const char* trCont;
    const char* rawQuery; // sorted by key, empty values kept
};

// GoogleTest finds this through the type's namespace and prints the row's name when a test fails,
// in place of the raw bytes of the struct.
void PrintTo(const OutstandingCase& c, std::ostream* os) { *os << c.name; }

class OverseasOutstandingRequest : public OverseasInquiry, public ::testing::WithParamInterface<OutstandingCase> {};

TEST_P(OverseasOutstandingRequest, SendsItsSortedQueryAndServerId) {
    const auto& c = GetParam();
    StockOutstandingDetailRequest request(credential(c.isMock), token, c.exchange, c.ascending, c.isNext);
    // The header map is checked before sending because a blank tr_cont can be seen only here; the
    // sent headers are checked separately below.
    EXPECT_EQ(request.header(), expectedHeader(c.trId, c.trCont));
    auto seen = sendOnce(request, outstandingPath).second;
    expectSentHeaders(seen, expectedHeader(c.trId, c.trCont));
    EXPECT_EQ(seen.rawQuery, c.rawQuery);
}

// Asking for the next page changes tr_cont to "N" and nothing in the query: both context keys are
// still sent, with empty values. The first two rows differ in the sort flag alone, which isolates
// its effect on SORT_SQN.
INSTANTIATE_TEST_SUITE_P(
    Table, OverseasOutstandingRequest,
    ::testing::Values(
        OutstandingCase{"shanghaiAscendingOnReal", false, X::shanghai, true, false, "TTTS3018R", " ",
                        "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=SHAA&SORT_SQN=DS"},
        OutstandingCase{"shanghaiNotAscendingOnReal", false, X::shanghai, false, false, "TTTS3018R", " ",
                        "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=SHAA&SORT_SQN="},
        OutstandingCase{"nasdaqOnMock", true, X::nasdaq, true, false, "VTTS3018R", " ",
                        "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=NASD&SORT_SQN=DS"},
        OutstandingCase{"nextPageOfHochiminhOnMock", true, X::hochiminh, false, true, "VTTS3018R", "N",
                        "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=VNSE&SORT_SQN="}),
    [](const auto& info) { return std::string(info.param.name); });

// Works like OutstandingCase, with a currency in place of the sort flag. Exchange and currency are
// separate arguments of the request and end up in separate query items.
struct BalanceCase {
    const char* name;
    bool isMock;
    X exchange;
    CurrencyCode currency;
    bool isNext;
    const char* trId;
    const char* trCont;
    const char* rawQuery;
};

void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

class OverseasBalanceRequest : public OverseasInquiry, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(OverseasBalanceRequest, SendsItsSortedQueryAndServerId) {
    const auto& c = GetParam();
    StockBalanceRequest request(credential(c.isMock), token, c.exchange, c.currency, c.isNext);
    EXPECT_EQ(request.header(), expectedHeader(c.trId, c.trCont));
    auto seen = sendOnce(request, balancePath).second;
    expectSentHeaders(seen, expectedHeader(c.trId, c.trCont));
    EXPECT_EQ(seen.rawQuery, c.rawQuery);
}

// The rows use each of the five currencies at least once, so a wrong mapping to TR_CRCY_CD shows
// up here. The server changes only the first letter of the id: TTTS3012R on real, VTTS3012R on
// mock.
INSTANTIATE_TEST_SUITE_P(
    Table, OverseasBalanceRequest,
    ::testing::Values(
        BalanceCase{"nasdaqUsdOnMock", true, X::nasdaq, CurrencyCode::usd, false, "VTTS3012R", " ",
                    "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=NASD&TR_CRCY_CD=USD"},
        BalanceCase{"nextPageKeepsTheContextEmpty", false, X::newyork, CurrencyCode::usd, true, "TTTS3012R", "N",
                    "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=NYSE&TR_CRCY_CD=USD"},
        BalanceCase{"hongkongHkdOnReal", false, X::hongkong, CurrencyCode::hkd, false, "TTTS3012R", " ",
                    "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=SEHK&TR_CRCY_CD=HKD"},
        BalanceCase{"shenzhenCnyOnReal", false, X::shenzhen, CurrencyCode::cny, false, "TTTS3012R", " ",
                    "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=SZAA&TR_CRCY_CD=CNY"},
        BalanceCase{"tokyoJpyOnMock", true, X::tokyo, CurrencyCode::jpy, false, "VTTS3012R", " ",
                    "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=TKSE&TR_CRCY_CD=JPY"},
        BalanceCase{"hanoiVndOnReal", false, X::hanoi, CurrencyCode::vnd, false, "TTTS3012R", " ",
                    "ACNT_PRDT_CD=88&CANNO=73419052&CTX_AREA_FK200=&CTX_AREA_NK200=&OVRS_EXCG_CD=HASE&TR_CRCY_CD=VND"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Outstanding-order answers

TEST_F(OverseasInquiry, AnOutstandingOrderDecodesFieldByField) {
    StockOutstandingDetailRequest request(credential(false), token, X::nasdaq, true, false);
    // Goes through the fake server and not straight to decodeJson, so that the way from HTTP body
    // to typed result is covered as well.
    auto result = sendOnce(request, outstandingPath).first;
    EXPECT_EQ(result.answer.resultCode, "0");
    EXPECT_EQ(result.answer.messageCode, "KIOK0510");
    EXPECT_EQ(result.continuousQuerySearchCondition200, "73419052^88^NASD^DS^^");
    EXPECT_EQ(result.continuousQueryKey200, "0030138295");
    const auto& order = result.output;
    EXPECT_EQ(order.orderDate, "20240517");
    EXPECT_EQ(order.branchNo, "01790");
    EXPECT_EQ(order.orderNo, "0030138295");
    // An empty text in the answer stays an empty string; it is neither an error nor an absent
    // value.
    EXPECT_EQ(order.originalOrderNo, "");
    EXPECT_EQ(order.productName, "애플");
    EXPECT_EQ(order.sellBuyDivisionCodeName, "매수");
    EXPECT_EQ(order.tradeCurrencyCode, CurrencyCode::usd);
    EXPECT_EQ(order.nationCode, "840");
    EXPECT_EQ(order.futureOrderQuantity, "10");
    EXPECT_EQ(order.futureConclusionQuantity, "4");
    EXPECT_EQ(order.outstandingQuantity, "6");
    EXPECT_EQ(order.futureOrderUnitPrice3, "150.00000000");
    EXPECT_EQ(order.futureConclusionUnitPrice3, "149.98000000");
    EXPECT_EQ(order.futureConclusionAmount3, "599.92000");
    EXPECT_EQ(order.foreignExchangeCode, "NASD");
    EXPECT_EQ(order.processStateName, "완료");
    EXPECT_EQ(order.loanTypeCode, "10");
    EXPECT_EQ(order.loadDate, "20240501");
    EXPECT_EQ(order.usaAfterMarketExtensionRequested, YesNo::no);
    // Covers the keys without a check of their own above, such as pdno and ord_tmd: one that was
    // dropped or rewritten in another form would make the two sides differ.
    EXPECT_EQ(vexo::encodeJson(result), outstandingAnswer());
}

TEST_F(OverseasInquiry, TheAfterMarketFlagReadsEachCodeExactly) {
    // The empty string is a code of its own and means undefined. A single blank is not, and fails
    // in the blankAfterMarketFlag row further down.
    const std::vector<std::pair<const char*, YesNo>> codes{{"", YesNo::undefined}, {"Y", YesNo::yes}, {"N", YesNo::no}};
    for (const auto& [code, expected] : codes) {
        auto output = outstandingOrder();
        output["usa_amk_exts_rqst_yn"] = code;
        EXPECT_EQ(vexo::decodeJson<OutstandingDetailResult>(outstandingAnswer(output)).output.usaAfterMarketExtensionRequested,
                  expected)
            << '"' << code << '"';
    }
}

TEST_F(OverseasInquiry, EveryKeyOfTheOutstandingOrderIsRequired) {
    // Needs a name of its own: items() refers to the object it is called on, and a temporary would
    // be gone before the loop body ran.
    const Json complete = outstandingOrder();
    for (const auto& [key, value] : complete.items()) {
        // A fresh copy for each round, so that exactly one key is missing at a time.
        auto output = outstandingOrder();
        output.erase(key);
        try {
            vexo::decodeJson<OutstandingDetailResult>(outstandingAnswer(output));
            // Reached only when nothing was thrown. It records a failure and lets the loop go on,
            // so one run reports all keys that are not required.
            ADD_FAILURE() << "decoded without " << key;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), "output." + key);
        }
    }
}

// One row for either bad-answer suite: a complete answer with one defect and the path at which
// decoding must fail. Paths join keys with dots and give list positions in brackets, as in
// output1[0].tr_crcy_cd.
struct BadAnswer {
    const char* name;
    Json body;
    const char* path; // of the key the failure names
};

void PrintTo(const BadAnswer& c, std::ostream* os) { *os << c.name; }

// Takes the body by value, so the caller's answer keeps its key.
Json without(Json body, const char* key) {
    body.erase(key);
    return body;
}

// Replaces the key or adds it if it is absent; passing nullptr stores a JSON null, which is not
// the same as removing the key.
Json with(Json body, const char* key, Json value) {
    body[key] = std::move(value);
    return body;
}

// Changes a key inside the order, one level below what with() reaches.
Json withOutput(const char* key, Json value) {
    auto output = outstandingOrder();
    output[key] = std::move(value);
    return outstandingAnswer(output);
}

class OverseasOutstandingBadAnswer : public OverseasInquiry, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(OverseasOutstandingBadAnswer, FailsTheWholeAnswer) {
    // Scripted over the good answer of the fixture, and with status 200, so the failure can come
    // only from the body.
    broker.server().answer(outstandingPath, ScriptedAnswer{200, GetParam().body.dump()});
    StockOutstandingDetailRequest request(credential(true), token, X::nasdaq, false, false);
    try {
        vexo::send(request);
        ADD_FAILURE() << "decoded a defective answer";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), GetParam().path);
    }
    // The request did go out, and a body that cannot be decoded does not make the client send it
    // again.
    EXPECT_EQ(broker.requests().size(), 1u);
}

// Both paging keys are required here, while a balance may come without them. Codes must match
// exactly, so "usd" fails like the unknown "EUR", and a quantity must be text: the number 6 fails
// where "6" decodes.
INSTANTIATE_TEST_SUITE_P(
    Table, OverseasOutstandingBadAnswer,
    ::testing::Values(
        BadAnswer{"outputIsAList", with(outstandingAnswer(), "output", Json::array({outstandingOrder()})), "output"},
        BadAnswer{"outputMissing", without(outstandingAnswer(), "output"), "output"},
        BadAnswer{"outputNull", with(outstandingAnswer(), "output", nullptr), "output"},
        BadAnswer{"searchConditionMissing", without(outstandingAnswer(), "ctx_area_fk200"), "ctx_area_fk200"},
        BadAnswer{"pagingKeyMissing", without(outstandingAnswer(), "ctx_area_nk200"), "ctx_area_nk200"},
        BadAnswer{"messageMissing", without(outstandingAnswer(), "msg1"), "msg1"},
        BadAnswer{"unknownCurrency", withOutput("tr_crcy_cd", "EUR"), "output.tr_crcy_cd"},
        BadAnswer{"currencyInLowerCase", withOutput("tr_crcy_cd", "usd"), "output.tr_crcy_cd"},
        BadAnswer{"blankAfterMarketFlag", withOutput("usa_amk_exts_rqst_yn", " "), "output.usa_amk_exts_rqst_yn"},
        BadAnswer{"quantityAsANumber", withOutput("nccs_qty", 6), "output.nccs_qty"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Balance answers

TEST_F(OverseasInquiry, ABalanceDecodesEveryHoldingAndTheProfitSummary) {
    StockBalanceRequest request(credential(false), token, X::nasdaq, CurrencyCode::usd, false);
    auto result = sendOnce(request, balancePath).first;
    EXPECT_EQ(result.continuousQuerySearchCondition200, "73419052^88^NASD^USD^^");
    EXPECT_EQ(result.continuousQueryKey200, "");
    // Fatal, because the next line reads the second element and would go past the end of a shorter
    // list.
    ASSERT_EQ(result.output1.size(), 2u);
    // The second holding is used on purpose: TSLA shows that the list keeps its order and that
    // later entries are decoded from their own object.
    const auto& stock = result.output1[1];
    EXPECT_EQ(stock.accountNo8, "73419052");
    EXPECT_EQ(stock.accountNo2, "88");
    EXPECT_EQ(stock.productTypeCode, "512");
    EXPECT_EQ(stock.foreignProductNo, "TSLA");
    EXPECT_EQ(stock.foreignItemName, "애플");
    EXPECT_EQ(stock.foreignCurrencyEvaluationProfitLossAmount, "12.340000");
    EXPECT_EQ(stock.evaluationProfitLossRate, "1.23");
    EXPECT_EQ(stock.averagePurchasePrice, "150.0000");
    EXPECT_EQ(stock.foreignBalanceQuantity, "7");
    EXPECT_EQ(stock.orderPossibleQuantity, "5");
    EXPECT_EQ(stock.foreignCurrencyPurchaseAmount1, "1050.00000");
    EXPECT_EQ(stock.foreignStockEvaluationAmount, "1062.34000000");
    EXPECT_EQ(stock.currentPrice2, "151.762857");
    EXPECT_EQ(stock.tradeCurrencyCode, CurrencyCode::usd);
    EXPECT_EQ(stock.foreignExchangeCode, "NASD");
    ASSERT_EQ(result.output2.size(), 1u);
    const auto& summary = result.output2.front();
    EXPECT_EQ(summary.foreignCurrencyPurchaseAmount1, "1050.00000");
    EXPECT_EQ(summary.foreignRealizedProfitLossAmount, "3.50000");
    EXPECT_EQ(summary.foreignTotalProfitLoss, "15.84000");
    EXPECT_EQ(summary.realizedEarningRate, "0.33333333");
    EXPECT_EQ(summary.totalEvaluationProfitLossAmount, "12.34000000");
    EXPECT_EQ(summary.totalProfitRate, "1.17523810");
    EXPECT_EQ(summary.foreignCurrencyTotalPurchaseAmount1, "2100.000000");
    EXPECT_EQ(summary.foreignRealizedProfitLossAmount2, "4500.00000");
    EXPECT_EQ(summary.foreignCurrencyTotalPurchaseAmount2, "2100.000000");
    // Also covers what is not checked singly above, such as the loan type and the two empty dates.
    EXPECT_EQ(vexo::encodeJson(result), balanceAnswer());
}

TEST_F(OverseasInquiry, ABalanceMayComeWithoutPagingAndWithoutHoldings) {
    const Json bare{{"rt_cd", "0"}, {"msg_cd", "KIOK0560"}, {"msg1", "조회할 내용이 없습니다"},
                    {"output1", Json::array()}, {"output2", Json::array()}};
    // The same answer twice, once with the paging keys absent and once with them null. Both decode
    // to no value, and both encode to the form without the keys, so a null is not written back.
    for (const Json& answer : {bare, with(with(bare, "ctx_area_fk200", nullptr), "ctx_area_nk200", nullptr)}) {
        auto result = vexo::decodeJson<BalanceResult>(answer);
        EXPECT_FALSE(result.continuousQuerySearchCondition200);
        EXPECT_FALSE(result.continuousQueryKey200);
        EXPECT_TRUE(result.output1.empty());
        EXPECT_TRUE(result.output2.empty());
        EXPECT_EQ(vexo::encodeJson(result), bare) << "absent paging keys are left out";
    }
}

// Without a value the key is removed; with one, even a JSON null, it is set. The index is 0 or 1,
// as balanceAnswer has two holdings.
Json withHolding(std::size_t index, const char* key, std::optional<Json> value) {
    auto answer = balanceAnswer();
    if (value) answer["output1"][index][key] = *value;
    else answer["output1"][index].erase(key);
    return answer;
}

TEST_F(OverseasInquiry, EveryKeyOfEveryBalanceEntryIsRequired) {
    // Named so that it outlives the loop over its items().
    const Json stock = holding("AAPL", "USD");
    for (const auto& [key, value] : stock.items()) {
        try {
            // Damages the second holding, so the path must carry the right index, as in
            // output1[1].loan_dt, and the first holding must decode without trouble.
            vexo::decodeJson<BalanceResult>(withHolding(1, key.c_str(), std::nullopt));
            ADD_FAILURE() << "decoded a holding without " << key;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), "output1[1]." + key);
        }
    }
    const Json summary = profit();
    for (const auto& [key, value] : summary.items()) {
        auto answer = balanceAnswer();
        // The profit summary is a list with one entry, hence index 0 in the expected path.
        answer["output2"][0].erase(key);
        try {
            vexo::decodeJson<BalanceResult>(answer);
            ADD_FAILURE() << "decoded a profit summary without " << key;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), "output2[0]." + key);
        }
    }
}

class OverseasBalanceBadAnswer : public OverseasInquiry, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(OverseasBalanceBadAnswer, FailsTheWholeAnswer) {
    // Replaces the good balance, so that send meets the defect of this row.
    broker.server().answer(balancePath, ScriptedAnswer{200, GetParam().body.dump()});
    StockBalanceRequest request(credential(true), token, X::nasdaq, CurrencyCode::usd, false);
    try {
        vexo::send(request);
        ADD_FAILURE() << "decoded a defective answer";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), GetParam().path);
    }
}

// Although the paging key may be absent or null, a number in its place still fails. output2 must
// be a list even for a single summary, so the bare object in profitIsAnObject is refused at the
// list itself and not at one of its keys.
INSTANTIATE_TEST_SUITE_P(
    Table, OverseasBalanceBadAnswer,
    ::testing::Values(BadAnswer{"holdingsMissing", without(balanceAnswer(), "output1"), "output1"},
                      BadAnswer{"profitMissing", without(balanceAnswer(), "output2"), "output2"},
                      BadAnswer{"profitIsAnObject", with(balanceAnswer(), "output2", profit()), "output2"},
                      BadAnswer{"unknownCurrency", withHolding(0, "tr_crcy_cd", "KRW"), "output1[0].tr_crcy_cd"},
                      BadAnswer{"quantityAsANumber", withHolding(1, "ovrs_cblc_qty", 7), "output1[1].ovrs_cblc_qty"},
                      BadAnswer{"pagingKeyAsANumber", with(balanceAnswer(), "ctx_area_nk200", 0), "ctx_area_nk200"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
