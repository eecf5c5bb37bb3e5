/*
 * Checks how notice-list and company answers decode. The two fixture tests register a canned
 * answer for a path, send a real request and compare the result member by member. The last test
 * skips the request and hands edited copies of the same company answer straight to decodeJson, so
 * both canned texts serve as fixed reference data.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "harness/fake_disclosure.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/filings.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;
using namespace std::chrono;

// The four page numbers all differ, so a member filled from a neighbour's key fails its check.
// total_page 3 is not what 13 entries at 10 a page would give, so the expected 3 can only come
// from the answer itself. The second row's "d" as receipt date decodes as well, because dates stay
// plain text.
constexpr std::string_view noticeAnswer = R"json({"status":"000","message":"정상","page_no":2,"page_count":10,
    "total_count":13,"total_page":3,"list":[
    {"corp_cls":"Y","corp_name":"삼성전자","corp_code":"00126380","stock_code":"005930",
     "report_nm":"[기재정정]사업보고서 (2023.12)","rcept_no":"20240312000736","flr_nm":"삼성전자",
     "rcept_dt":"20240312","rm":"연"},
    {"corp_cls":"E","corp_name":"비상장","corp_code":"00999999","stock_code":"","report_nm":"r",
     "rcept_no":"2","flr_nm":"f","rcept_dt":"d","rm":""}]})json";

// The double space in the address and the "CO,.LTD" spelling are compared literally, so decoding
// must neither trim nor tidy text. The last test parses this text too, so a key removed here
// changes what that test proves.
constexpr std::string_view companyAnswer = R"json({"status":"000","message":"정상","corp_name":"삼성전자(주)",
    "corp_name_eng":"SAMSUNG ELECTRONICS CO,.LTD","stock_name":"삼성전자","stock_code":"005930",
    "ceo_nm":"한종희, 경계현","corp_cls":"Y","jurir_no":"1301110006246","bizr_no":"1248100998",
    "adres":"경기도 수원시 영통구  삼성로 129 (매탄동)","hm_url":"www.samsung.com/sec","ir_url":"",
    "phn_no":"02-2255-0114","fax_no":"031-200-7538","induty_code":"264","est_dt":"19690113","acc_mt":"12"})json";

class Filings : public DisclosureTest {};

TEST_F(Filings, NoticePageDecodesFieldByField) {
    dart.json("/api/list.json", std::string(noticeAnswer));
    const Date day = Date(sys_days(year{2024} / 3 / 12));
    const auto result = send(NoticeListRequest("k", "00126380", day, day, 2, 10));
    EXPECT_EQ(result.status, "000");
    EXPECT_EQ(result.message, "정상");
    EXPECT_EQ(result.pageNo, 2);
    EXPECT_EQ(result.pageCount, 10);
    EXPECT_EQ(result.totalCount, 13);
    EXPECT_EQ(result.totalPage, 3);
    // The list is optional, so the test must stop here if it is absent, before the rows are
    // reached through it.
    ASSERT_TRUE(result.list);
    ASSERT_EQ(result.list->size(), 2u);
    const auto& row = result.list->at(0);
    EXPECT_EQ(row.marketType, MarketType::stock);
    EXPECT_EQ(row.corporationName, "삼성전자");
    EXPECT_EQ(row.corporationCode, "00126380");
    EXPECT_EQ(row.productNo, "005930");
    EXPECT_EQ(row.reportName, "[기재정정]사업보고서 (2023.12)");
    EXPECT_EQ(row.receiptNo, "20240312000736");
    EXPECT_EQ(row.submissionName, "삼성전자");
    EXPECT_EQ(row.receiptDate, "20240312");
    EXPECT_EQ(row.remark, "연");
    // The second row covers the other branch: "E" becomes etc, and an empty stock_code is kept as
    // an empty text instead of failing.
    EXPECT_EQ(result.list->at(1).marketType, MarketType::etc);
    EXPECT_EQ(result.list->at(1).productNo, "");
}

TEST_F(Filings, CompanyDecodesFieldByField) {
    dart.json("/api/company.json", std::string(companyAnswer));
    const auto company = send(CompanyRequest("k", "00126380"));
    EXPECT_EQ(company.status, "000");
    EXPECT_EQ(company.message, "정상");
    EXPECT_EQ(company.corporationName, "삼성전자(주)");
    EXPECT_EQ(company.englishCorporationName, "SAMSUNG ELECTRONICS CO,.LTD");
    EXPECT_EQ(company.stockName, "삼성전자");
    EXPECT_EQ(company.productNo, "005930");
    EXPECT_EQ(company.ceoName, "한종희, 경계현");
    EXPECT_EQ(company.marketType, MarketType::stock);
    EXPECT_EQ(company.corporationNo, "1301110006246");
    EXPECT_EQ(company.businessNo, "1248100998");
    EXPECT_EQ(company.address, "경기도 수원시 영통구  삼성로 129 (매탄동)");
    EXPECT_EQ(company.homepage, "www.samsung.com/sec");
    EXPECT_EQ(company.ir, "");
    EXPECT_EQ(company.phoneNumber, "02-2255-0114");
    EXPECT_EQ(company.faxNumber, "031-200-7538");
    EXPECT_EQ(company.industryCode, "264");
    EXPECT_EQ(company.establishedDate, "19690113");
    EXPECT_EQ(company.accountMonth, "12");
}

TEST(CompanyAnswers, EveryKeyIsRequired) {
    auto answer = nlohmann::json::parse(companyAnswer);
    answer["corp_cls"] = "E";
    EXPECT_EQ(decodeJson<CompanyResult>(answer).marketType, MarketType::etc);
    // Each spoiled variant is a fresh copy, so only one key is wrong at a time and answer keeps
    // its fax_no and hm_url for the checks that follow.
    auto withoutFax = answer;
    withoutFax.erase("fax_no");
    EXPECT_THROW(decodeJson<CompanyResult>(withoutFax), DecodingError);
    auto nullPage = answer;
    nullPage["hm_url"] = nullptr;
    EXPECT_THROW(decodeJson<CompanyResult>(nullPage), DecodingError);
    // An empty text counts as a value, unlike the missing key and the null above, which both
    // throw.
    answer["fax_no"] = "";
    EXPECT_EQ(decodeJson<CompanyResult>(answer).faxNumber, "");
}

} // namespace
} // namespace vexo::testing
