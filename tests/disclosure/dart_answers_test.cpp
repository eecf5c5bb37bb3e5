/*
 * Checks what disclosure requests make of service status messages, pages that are not JSON,
 * dropped connections and raw downloads. Requests with list results run through one table, which
 * hides their types behind a function returning the status and whether a list came. A JSON status
 * body is decoded under HTTP 200 and 500 alike, and the outcome then depends on whether the result
 * requires more keys. Downloads skip decoding and hand over the bytes as they came.
 */
#include <gtest/gtest.h>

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
using namespace std::string_literals;

constexpr std::string_view statusOnly = R"({"status":"013","message":"조회된 데이타가 없습니다."})";

const Date day = Date(sys_days(year{2024} / 3 / 12));

// Sends one request whose answer has the list shape and gives back its status and whether it has
// a list.
struct ListApi {
    std::string path;
    std::function<std::pair<std::string, bool>()> send;
};

// The request is copied into the function, so an entry can outlive the expression that built it
// and be sent repeatedly. Result types differ between requests; the pair is what they share.
template <class R>
std::function<std::pair<std::string, bool>()> statusOf(R request) {
    return [request] {
        const auto result = send(request);
        return std::pair{result.status, result.list.has_value()};
    };
}

std::vector<ListApi> listApis() {
    return {
        {"/api/majorstock.json", statusOf(BlockSharesOwnershipRequest("k", "c"))},
        {"/api/elestock.json", statusOf(ExecutiveMajorShareholderRequest("k", "c"))},
        {"/api/fnlttSinglAcnt.json", statusOf(SingleAccountRequest("k", "c", "2023", ReportCode::annual))},
        {"/api/fnlttMultiAcnt.json", statusOf(MultipleAccountRequest("k", "c", "2023", ReportCode::annual))},
        {"/api/fnlttSinglAcntAll.json",
         statusOf(SingleAccountAllFinancialStatementRequest("k", "c", "2023", ReportCode::annual,
                                                            FinancialStatementDivision::one))},
        {"/api/xbrlTaxonomy.json", statusOf(XBRLTaxonomyRequest("k", StatementDivision::basis))},
        {"/api/corpCode.xml", statusOf(CorporationCodesRequest("k"))},
    };
}

class DartAnswers : public DisclosureTest {};

TEST_F(DartAnswers, ServiceErrorsDecodeAsListsWithoutRowsWhateverTheHttpStatus) {
    for (int status : {200, 500}) {
        for (const auto& api : listApis()) {
            SCOPED_TRACE(api.path + " " + std::to_string(status));
            dart.json(api.path, std::string(statusOnly), status);
            // The inner parentheses keep the commas of the pair from splitting the macro's
            // arguments. False means the list is absent, not empty.
            EXPECT_EQ(api.send(), (std::pair<std::string, bool>{"013", false}));
        }
    }
}

TEST_F(DartAnswers, ServiceErrorsFailWhereMoreIsRequired) {
    for (int status : {200, 500}) {
        dart.json("/api/company.json", std::string(statusOnly), status);
        dart.json("/api/list.json", std::string(statusOnly), status);
        // Only DecodingError is caught, so under 500 an HttpStatusError would escape and fail the
        // test: a JSON body takes precedence over the HTTP status.
        try {
            send(CompanyRequest("k", "c"));
            ADD_FAILURE() << "company decoded";
        } catch (const DecodingError& error) {
            // The path is that of a required key that the status answer lacks; list results
            // without such keys decode the same body.
            EXPECT_EQ(error.path(), "corp_name");
        }
        try {
            send(NoticeListRequest("k", "c", day, day, 1, 10));
            ADD_FAILURE() << "filings decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), "page_no");
        }
    }
}

TEST_F(DartAnswers, PagesThatAreNoJsonFail) {
    const std::string page = "<html><head><title>점검</title></head><body>서비스 점검 중</body></html>";
    dart.answer("/api/company.json", ScriptedAnswer{200, page, "text/html"});
    try {
        send(CompanyRequest("k", "c"));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.which(), DecodingError::Case::dataCorrupted);
    }
    // Outside 2xx the status says more than the decoder.
    dart.answer("/api/company.json", ScriptedAnswer{503, page, "text/html"});
    EXPECT_THROW(send(CompanyRequest("k", "c")), HttpStatusError);
}

TEST_F(DartAnswers, DroppedConnectionIsATransportError) {
    dart.answer("/api/majorstock.json", ScriptedAnswer{.dropConnection = true});
    // A decoded request and a raw download must both report the connection, not an empty answer.
    dart.answer("/api/document.json", ScriptedAnswer{.dropConnection = true});
    EXPECT_THROW(send(BlockSharesOwnershipRequest("k", "c")), TransportError);
    EXPECT_THROW(send(DocumentRequest("k", "r")), TransportError);
}

TEST_F(DartAnswers, DownloadsArriveByteForByte) {
    // The s suffix keeps the zero bytes, where a string made from a plain literal would end at the
    // first one. The literal is split before "binary" because the b would otherwise be read as a
    // further hex digit of the escape. The last body is a JSON error message, which a download
    // returns as bytes like the others.
    const std::vector<std::string> bodies{
        "PK\x03\x04\x00\x00\xff\xfe\x00" "binary\x00"s,
        std::string("\xc3\x28 not UTF-8 \xa0\xa1"),
        std::string(R"({"status":"014","message":"파일이 존재하지 않습니다."})"),
    };
    for (const auto& body : bodies) {
        dart.bytes("/api/document.json", body);
        // Neither the JSON content type nor the charset may cause a conversion.
        dart.bytes("/api/fnlttXbrl.xml", body, "application/json; charset=EUC-KR");
        const Bytes document = send(DocumentRequest("k", "20240105000123"));
        const Bytes xbrl = send(XBRLRequest("k", "20240105000123", ReportCode::annual));
        EXPECT_EQ(std::string(document.begin(), document.end()), body);
        EXPECT_EQ(document.size(), body.size());
        EXPECT_EQ(std::string(xbrl.begin(), xbrl.end()), body);
    }
}

TEST_F(DartAnswers, DownloadWithoutBodyIsMissingData) {
    dart.bytes("/api/document.json", "");
    try {
        send(DocumentRequest("k", "r"));
        ADD_FAILURE() << "downloaded";
    } catch (const QueryError& error) {
        // An empty body is an error rather than an empty byte list.
        EXPECT_EQ(error.which(), QueryError::Case::missingData);
    }
}

} // namespace
} // namespace vexo::testing
