/*
 * Checks the shared parts of disclosure requests and rows with probe types declared here. Two
 * probes send the balance and period shapes and have their queries compared; a third decodes a row
 * whose head fields stand beside its own. The last test asks for the default host without sending
 * anything.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "harness/fake_disclosure.hpp"
#include "vexome/common/query.hpp"
#include "vexome/common/record_codec.hpp"
#include "vexome/disclosure/ownership.hpp"

// A row that starts with the shared head, as most disclosure rows do.
namespace vexo::DomesticDart::frame_probe {
struct HeadedResult {
    // The flat mark puts the head's four keys directly in the row's object instead of under a key
    // of their own.
    struct Item {
        VEXO_RECORD(Item, "DomesticDart.HeadedResult.Item",
            (DartRowHead, head, flat),
            (std::string, remark, "rm"))
    };
    VEXO_DART_LIST_RESULT(HeadedResult)
};
VEXO_DART_API(HeadedRequest, HeadedResult, DartCorporationRequest, "/api/headed.json")
} // namespace vexo::DomesticDart::frame_probe

VEXO_DART_CODECS(frame_probe::HeadedResult);

namespace vexo::testing {
namespace {

using namespace DomesticDart;
using namespace std::chrono;

// Requests of the two shared shapes, answered with any list result.
VEXO_DART_API(BalanceProbeRequest, BlockSharesOwnershipResult, DartBalanceRequest, "/api/balanceProbe.json")
VEXO_DART_API(PeriodProbeRequest, BlockSharesOwnershipResult, DartPeriodRequest, "/api/periodProbe.json")

constexpr std::string_view statusOnly = R"({"status":"013","message":"조회된 데이타가 없습니다."})";

class DartFrame : public DisclosureTest {};

TEST_F(DartFrame, BalanceShapeSendsFourItemsInKeyOrder) {
    dart.json("/api/balanceProbe.json", std::string(statusOnly));
    const std::string key(FakeDisclosure::openApiKey);
    for (auto [code, text] : {std::pair{ReportCode::thridQuater, "11014"}, std::pair{ReportCode::annual, "11011"},
                              std::pair{ReportCode::half, "11012"}, std::pair{ReportCode::firstQuarter, "11013"}}) {
        // The fake collects requests across turns, so earlier ones are dropped before
        // onlyRequest() looks for a single one.
        dart.server().clearRequests();
        const BalanceProbeRequest request(key, "00126380", "2023", code);
        send(request);
        // send() returns the result and leaves the const request as it was.
        EXPECT_FALSE(request.result);
        expectDisclosureGet(dart.onlyRequest(), "/api/balanceProbe.json",
                            {{"bsns_year", "2023"}, {"corp_code", "00126380"}, {"crtfc_key", key},
                             {"reprt_code", text}});
    }
}

TEST_F(DartFrame, PeriodShapeSendsKoreanDays) {
    dart.json("/api/periodProbe.json", std::string(statusOnly));
    // 20:00 UTC on the last day of January is already 1 February in Korea.
    const Date start = Date(sys_days(year{2024} / 1 / 31)) + hours(20);
    // 03:00 UTC is noon in Korea, so this day does not shift: the query has 20240304, while the
    // start moves to 20240201.
    const Date end = Date(sys_days(year{2024} / 3 / 4)) + hours(3);
    // The empty corporation code is still sent, as an item with an empty value.
    send(PeriodProbeRequest("k", "", start, end));
    expectDisclosureGet(dart.onlyRequest(), "/api/periodProbe.json",
                        {{"bgn_de", "20240201"}, {"corp_code", ""}, {"crtfc_key", "k"}, {"end_de", "20240304"}});
}

TEST_F(DartFrame, RowHeadStandsInlineInEachRow) {
    dart.json("/api/headed.json", R"({"status":"000","message":"정상","list":[
        {"rcept_no":"20240105000123","corp_cls":"K","corp_code":"00126380","corp_name":"삼성전자","rm":"유"}]})");
    const auto result = send(frame_probe::HeadedRequest("k", "00126380"));
    ASSERT_TRUE(result.list);
    ASSERT_EQ(result.list->size(), 1u);
    const auto& row = result.list->front();
    EXPECT_EQ(row.head, (DartRowHead{"20240105000123", MarketType::kosdaq, "00126380", "삼성전자"}));
    EXPECT_EQ(row.remark, "유");
    // Encoding writes the head flat again, so the row equals the JSON it came from.
    EXPECT_EQ(encodeJson(row), nlohmann::json::parse(R"({"rcept_no":"20240105000123","corp_cls":"K",
        "corp_code":"00126380","corp_name":"삼성전자","rm":"유"})"));
}

TEST_F(DartFrame, UnsetHostGoesToTheServiceOverHttps) {
    // Removing a file that does not exist is no error, so this works with or without a hosts file
    // in the working directory.
    std::filesystem::remove("service-hosts.json");
    EXPECT_EQ(BlockSharesOwnershipRequest("k", "1").domain(), "https://opendart.fss.or.kr");
}

} // namespace
} // namespace vexo::testing
