/*
 * Checks what the disclosure requests send: their paths and queries. A table pairs each request
 * with a path and query written out by hand, so a wrong declaration cannot confirm itself. An
 * entry is sent to the fake, its outcome is ignored and the one recorded request is compared. The
 * last test sends one request twice to show that sending does not change it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "harness/fake_disclosure.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/accounts.hpp"
#include "vexome/disclosure/corporation_codes.hpp"
#include "vexome/disclosure/filings.hpp"
#include "vexome/disclosure/ownership.hpp"
#include "vexome/disclosure/xbrl.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;
using namespace std::chrono;

const std::string key(FakeDisclosure::openApiKey);
// 20:00 UTC on the last day of a month is already the next month's first in Korea.
const Date monthEndEvening = Date(sys_days(year{2024} / 2 / 29)) + hours(20);
// 01:00 UTC is 10:00 in Korea, so this falls on 1 March there, as does the evening above (05:00);
// the first filings case therefore has 20240301 at both ends.
const Date sameDay = Date(sys_days(year{2024} / 3 / 1)) + hours(1);

struct ApiCase {
    std::string name;
    std::string path; // written out here, not taken from the declarations
    // Holds its own copy of the request, with the request type hidden so that all cases fit one
    // table.
    std::function<void()> send;
    NameValues query;
};

// Sends and waits; the fake has no answer scripted, so the outcome is a failure, not looked at.
template <class R>
std::function<void()> sending(R request) {
    return [request] {
        // The library's own errors are dropped, as the case is about what was sent; another
        // exception still escapes and fails the test.
        try {
            send(request);
        } catch (const Error&) {
        }
    };
}

// Arguments go out as given, without checks: page 0, a page size of -5, empty codes and an end
// before the start. In that filings case 29 February 20:00 UTC less 30 days is 30 January 20:00,
// already the 31st in Korea, hence 20240131.
std::vector<ApiCase> apiCases() {
    return {
        {"filings", "/api/list.json", sending(NoticeListRequest(key, "00126380", monthEndEvening, sameDay, 1, 100)),
         {{"bgn_de", "20240301"}, {"corp_code", "00126380"}, {"crtfc_key", key}, {"end_de", "20240301"},
          {"page_count", "100"}, {"page_no", "1"}}},
        {"filings unchecked bounds", "/api/list.json", sending(NoticeListRequest(key, "", sameDay, monthEndEvening - days(30), 0, -5)),
         {{"bgn_de", "20240301"}, {"corp_code", ""}, {"crtfc_key", key}, {"end_de", "20240131"},
          {"page_count", "-5"}, {"page_no", "0"}}},
        {"company", "/api/company.json", sending(CompanyRequest(key, "00126380")),
         {{"corp_code", "00126380"}, {"crtfc_key", key}}},
        {"document", "/api/document.json", sending(DocumentRequest(key, "20240105000123")),
         {{"crtfc_key", key}, {"rcept_no", "20240105000123"}}},
        {"corporation codes", "/api/corpCode.xml", sending(CorporationCodesRequest(key)), {{"crtfc_key", key}}},
        {"block shares", "/api/majorstock.json", sending(BlockSharesOwnershipRequest(key, "00126380")),
         {{"corp_code", "00126380"}, {"crtfc_key", key}}},
        {"executives", "/api/elestock.json", sending(ExecutiveMajorShareholderRequest(key, "00164779")),
         {{"corp_code", "00164779"}, {"crtfc_key", key}}},
        {"single account", "/api/fnlttSinglAcnt.json",
         sending(SingleAccountRequest(key, "00126380", "2023", ReportCode::annual)),
         {{"bsns_year", "2023"}, {"corp_code", "00126380"}, {"crtfc_key", key}, {"reprt_code", "11011"}}},
        {"multiple accounts", "/api/fnlttMultiAcnt.json",
         sending(MultipleAccountRequest(key, "00126380,00164779", "2022", ReportCode::thridQuater)),
         {{"bsns_year", "2022"}, {"corp_code", "00126380,00164779"}, {"crtfc_key", key}, {"reprt_code", "11014"}}},
        {"full statements consolidated", "/api/fnlttSinglAcntAll.json",
         sending(SingleAccountAllFinancialStatementRequest(key, "00126380", "2023", ReportCode::half,
                                                           FinancialStatementDivision::consolated)),
         {{"bsns_year", "2023"}, {"corp_code", "00126380"}, {"crtfc_key", key}, {"fs_div", "CFS"},
          {"reprt_code", "11012"}}},
        {"full statements separate", "/api/fnlttSinglAcntAll.json",
         sending(SingleAccountAllFinancialStatementRequest(key, "", "", ReportCode::firstQuarter,
                                                           FinancialStatementDivision::one)),
         {{"bsns_year", ""}, {"corp_code", ""}, {"crtfc_key", key}, {"fs_div", "OFS"}, {"reprt_code", "11013"}}},
        {"xbrl", "/api/fnlttXbrl.xml", sending(XBRLRequest(key, "20240105000123", ReportCode::half)),
         {{"crtfc_key", key}, {"rcept_no", "20240105000123"}, {"reprt_code", "11012"}}},
        {"taxonomy", "/api/xbrlTaxonomy.json", sending(XBRLTaxonomyRequest(key, StatementDivision::basis1)),
         {{"crtfc_key", key}, {"sj_div", "BS1"}}},
        {"taxonomy last single", "/api/xbrlTaxonomy.json",
         sending(XBRLTaxonomyRequest(key, StatementDivision::singleComprehensiveIncome8)),
         {{"crtfc_key", key}, {"sj_div", "DCIS8"}}},
    };
}

class DartRequests : public DisclosureTest {};

TEST_F(DartRequests, EachSendsItsPathAndExactlyItsQueryInKeyOrder) {
    for (const auto& api : apiCases()) {
        SCOPED_TRACE(api.name);
        // The fake keeps requests from earlier cases, so they are cleared for the count of one to
        // hold.
        dart.server().clearRequests();
        api.send();
        auto sent = dart.requests();
        ASSERT_EQ(sent.size(), 1u);
        expectDisclosureGet(sent.front(), api.path, api.query);
    }
}

TEST_F(DartRequests, ResultStaysAbsentAndTheQueryIsTheSameOnEverySend) {
    // The body lacks keys that the company result requires, so both sends fail in decoding, after
    // the request has gone out.
    dart.json("/api/company.json", R"({"status":"013","message":"x"})");
    const CompanyRequest request(key, "00126380");
    EXPECT_THROW(send(request), DecodingError);
    EXPECT_THROW(send(request), DecodingError);
    EXPECT_FALSE(request.result);
    const auto sent = dart.requests();
    ASSERT_EQ(sent.size(), 2u);
    // The raw text is compared, so a change in order or percent-encoding would show too.
    EXPECT_EQ(sent[0].rawQuery, sent[1].rawQuery);
}

} // namespace
} // namespace vexo::testing
