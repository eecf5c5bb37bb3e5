/*
 * Answers the broker's REST paths from a local server with canned JSON and lets a test look up
 * what was sent to each path. The constructor scripts one successful answer per path; the static
 * functions that build those bodies are also open to tests, which can script a variation through
 * server(). The figures in the account answers are consistent with each other, so change related
 * fields together.
 */
#include "harness/fake_broker.hpp"
#include "harness/service_hosts_file.hpp"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vexo::testing {

namespace {

using nlohmann::json;

// A string_view does not convert to std::string implicitly, and the path and secret constants are
// views.
std::string text(std::string_view view) { return std::string(view); }

// One position whose figures agree: hldg_qty 10 at pchs_avg_pric 71,200 gives pchs_amt 712,000,
// and at prpr 71,500 gives evlu_amt 715,000. The difference of 3,000 is 0.42% of 712,000. Numbers
// are sent as text, some with decimals and some without.
json holdingRow() {
    return {
        {"pdno", "005930"}, {"prdt_name", "삼성전자"}, {"trad_dvsn_name", "현금"},
        {"bfdy_buy_qty", "0"}, {"bfdy_sll_qty", "0"}, {"thdt_buyqty", "10"},
        {"thdt_sll_qty", "0"}, {"hldg_qty", "10"}, {"ord_psbl_qty", "10"},
        {"pchs_avg_pric", "71200.0000"}, {"pchs_amt", "712000"}, {"prpr", "71500"},
        {"evlu_amt", "715000"}, {"evlu_pfls_amt", "3000"}, {"evlu_pfls_rt", "0.42"},
        {"evlu_erng_rt", "0.00000000"}, {"loan_dt", ""}, {"loan_amt", "0"},
        {"stln_slng_chgs", "0"}, {"expd_dt", ""}, {"fltt_rt", "0.70000000"},
        {"bfdy_cprs_icdc", "500"}, {"item_mgna_rt_name", "20%"}, {"grta_rt_name", ""},
        {"sbst_pric", "53100"}, {"stck_loan_unpr", "0.0000"},
    };
}

// Fits holdingRow(): dnca_tot_amt 9,288,000 less thdt_buy_amt 712,000 is prvs_rcdl_excc_amt
// 8,576,000, and adding scts_evlu_amt 715,000 gives tot_evlu_amt 9,291,000. Against
// bfdy_tot_asst_evlu_amt 10,000,000 that is -709,000, or -7.09%.
json totalsRow() {
    return {
        {"dnca_tot_amt", "9288000"}, {"nxdy_excc_amt", "9288000"}, {"prvs_rcdl_excc_amt", "8576000"},
        {"cma_evlu_amt", "0"}, {"bfdy_buy_amt", "0"}, {"thdt_buy_amt", "712000"},
        {"nxdy_auto_rdpt_amt", "0"}, {"bfdy_sll_amt", "0"}, {"thdt_sll_amt", "0"},
        {"d2_auto_rdpt_amt", "0"}, {"bfdy_tlex_amt", "0"}, {"thdt_tlex_amt", "106"},
        {"tot_loan_amt", "0"}, {"scts_evlu_amt", "715000"}, {"tot_evlu_amt", "9291000"},
        {"nass_amt", "9291000"}, {"fncg_gld_auto_rdpt_yn", ""}, {"pchs_amt_smtl_amt", "712000"},
        {"evlu_amt_smtl_amt", "715000"}, {"evlu_pfls_smtl_amt", "3000"}, {"tot_stln_slng_chgs", "0"},
        {"bfdy_tot_asst_evlu_amt", "10000000"}, {"asst_icdc_amt", "-709000"}, {"asst_icdc_erng_rt", "-7.09000000"},
    };
}

ScriptedAnswer jsonAnswer(std::string body) {
    ScriptedAnswer answer;
    answer.body = std::move(body);
    answer.charset = "UTF-8";
    return answer;
}

} // namespace

// Both hosts lead to the same server, so requests meant for the real and the mock broker end up in
// one record and the address cannot tell them apart.
FakeBroker::FakeBroker() {
    pointServicesAt({{"brokerReal", server_.baseUrl()}, {"brokerMock", server_.baseUrl()}});
    server_.answer(text(tokenPath), jsonAnswer(tokenAnswer()));
    server_.answer(text(revokePath), jsonAnswer(revokeAnswer()));
    server_.answer(text(approvalPath), jsonAnswer(approvalAnswer()));
    server_.answer(text(hashKeyPath), jsonAnswer(hashKeyAnswer()));
    server_.answer(text(orderCashPath), jsonAnswer(orderAnswer()));
    server_.answer(text(orderRevisionPath), jsonAnswer(revisionAnswer()));
    server_.answer(text(balancePath), jsonAnswer(balanceAnswer()));
    server_.answer(text(possibleOrderPath), jsonAnswer(possibleOrderAnswer()));
}

std::vector<RecordedRequest> FakeBroker::requestsTo(std::string_view path) const {
    std::vector<RecordedRequest> matching;
    for (auto& request : server_.requests())
        if (request.path == path) matching.push_back(std::move(request));
    return matching;
}

RecordedRequest FakeBroker::lastRequestTo(std::string_view path) const {
    auto matching = requestsTo(path);
    // ADD_FAILURE does not stop the test, so an empty request is returned; calling back() on an
    // empty vector would be undefined.
    if (matching.empty()) {
        ADD_FAILURE() << "no request to " << path;
        return {};
    }
    return matching.back();
}

// The account and secrets are the same for both servers; only the flag differs.
Credential FakeBroker::credential(bool isMock) {
    return Credential{isMock, text(accountNo), text(appKey), text(appSecret)};
}

// "expires_in" stays at 86400 whatever `expired` says, so a test that passes another expiry
// changes the text field alone.
std::string FakeBroker::tokenAnswer(std::string_view token, std::string_view expired) {
    return json{{"access_token", token}, {"access_token_token_expired", expired}, {"token_type", "Bearer"},
                {"expires_in", 86400}}
        .dump();
}

std::string FakeBroker::revokeAnswer(int code, std::string_view message) {
    return json{{"code", code}, {"message", message}}.dump();
}

std::string FakeBroker::approvalAnswer(std::string_view key) { return json{{"approval_key", key}}.dump(); }

// "body" is a string holding JSON, not a nested object, and the hash is a constant that does not
// depend on what was posted.
std::string FakeBroker::hashKeyAnswer() {
    return json{{"body", R"({"CANO":"50123456"})"}, {"hash", hash}}.dump();
}

std::string FakeBroker::orderAnswer() {
    return json{{"rt_cd", "0"}, {"msg_cd", "APBK0013"}, {"msg1", "주문 전송 완료 되었습니다."},
                {"output", {{"KRX_FWDG_ORD_ORGNO", "91252"}, {"ODNO", "0000117057"}, {"ORD_TMD", "121052"}}}}
        .dump();
}

// Same shape as orderAnswer(), but ODNO ends in 58 instead of 57 and ORD_TMD is later, so a test
// can tell which of the two answers was used.
std::string FakeBroker::revisionAnswer() {
    return json{{"rt_cd", "0"}, {"msg_cd", "APBK0013"}, {"msg1", "주문 전송 완료 되었습니다."},
                {"output", {{"KRX_FWDG_ORD_ORGNO", "91252"}, {"ODNO", "0000117058"}, {"ORD_TMD", "121153"}}}}
        .dump();
}

// Not scripted by the constructor: a test that wants a refusal sets this body for the order path
// itself.
std::string FakeBroker::refusalAnswer() {
    return json{{"rt_cd", "1"}, {"msg_cd", "APBK0919"}, {"msg1", "주문가능금액을 초과 했습니다"}}.dump();
}

// Both outputs are arrays, even the totals with their single row. ctx_area_fk100 begins with the
// first eight digits of accountNo, then its last two, "01".
std::string FakeBroker::balanceAnswer() {
    return json{{"rt_cd", "0"},
                {"msg_cd", "20310000"},
                {"msg1", "모의투자 조회가 완료되었습니다."},
                {"ctx_area_fk100", "50123456^01^N^N^01^01^N^"},
                {"ctx_area_nk100", ""},
                {"output1", json::array({holdingRow()})},
                {"output2", json::array({totalsRow()})}}
        .dump();
}

// Here "output" is a single object, not an array. The quantity follows from the price: 129 *
// 71,500 = 9,223,500 fits into 9,275,000, while 130 would need 9,295,000.
std::string FakeBroker::possibleOrderAnswer() {
    return json{{"rt_cd", "0"},
                {"msg_cd", "20310000"},
                {"msg1", "모의투자 조회가 완료되었습니다."},
                {"output",
                 {{"ord_psbl_cash", "9288000"}, {"ord_psbl_sbst", "0"}, {"ruse_psbl_amt", "0"},
                  {"fund_rpch_chgs", "0"}, {"psbl_qty_calc_unpr", "71500"}, {"nrcvb_buy_amt", "9275000"},
                  {"nrcvb_buy_qty", "129"}, {"max_buy_amt", "9275000"}, {"max_buy_qty", "129"},
                  {"cma_evlu_amt", "0"}, {"ovrs_re_use_amt_wcrc", "0"}, {"ord_psbl_frcr_amt_wcrc", "0"}}}}
        .dump();
}

} // namespace vexo::testing
