/*
 * Checks the two ownership queries from the request line down to single decoded fields. The
 * fixture tests queue a canned answer on the fake service, send a request through the fixture and
 * inspect either the recorded request or the typed result. The last two tests need no service:
 * they pass JSON straight to the decoder to pin its error path and its round trip. Both answer
 * constants are shared between tests, so changing a value there means changing the matching
 * expectations too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "harness/fake_disclosure.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/ownership.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// The answer carries corp_cls, for which the decoded row has no field, so these tests also show
// that an unknown key does not fail decoding.
constexpr std::string_view blockSharesAnswer = R"({"status":"000","message":"정상","list":[
    {"rcept_no":"20240105000123","rcept_dt":"2024-01-05","corp_code":"00126380","corp_name":"삼성전자",
     "report_tp":"일반","repror":"국민연금공단","stkqy":"458,539,678","stkqy_irds":"-1,234","stkrt":"7.68",
     "stkrt_irds":"-0.02","ctr_stkqy":"0","ctr_stkrt":"0.00","report_resn":"- 보유주식등의 수 변동",
     "corp_cls":"Y"}]})";

constexpr std::string_view executiveAnswer = R"({"status":"000","message":"정상","list":[
    {"rcept_no":"20240201000777","rcept_dt":"2024-02-01","corp_code":"00164779","corp_name":"SK하이닉스",
     "repror":"홍길동","isu_exctv_rgist_at":"등기임원","isu_exctv_ofcps":"사내이사","isu_main_shrholdr":"-",
     "sp_stock_lmp_cnt":"1,500","sp_stock_lmp_irds_cnt":"500","sp_stock_lmp_rate":"0.00",
     "sp_stock_lmp_irds_rate":"0.01"}]})";

class Ownership : public DisclosureTest {};

TEST_F(Ownership, BothRequestsSendKeyAndCorporationOnly) {
    dart.json("/api/majorstock.json", std::string(blockSharesAnswer));
    dart.json("/api/elestock.json", std::string(executiveAnswer));
    const std::string key(FakeDisclosure::openApiKey);
    send(BlockSharesOwnershipRequest(key, "00126380"));
    // An empty corporation code is still sent as corp_code with an empty value; the parameter is
    // not dropped and the request is not refused.
    send(ExecutiveMajorShareholderRequest(key, ""));
    const auto sent = dart.requests();
    // Stops the test here on a wrong count, because the indexing below would otherwise read past
    // the end.
    ASSERT_EQ(sent.size(), 2u);
    expectDisclosureGet(sent[0], "/api/majorstock.json", {{"corp_code", "00126380"}, {"crtfc_key", key}});
    expectDisclosureGet(sent[1], "/api/elestock.json", {{"corp_code", ""}, {"crtfc_key", key}});
}

TEST_F(Ownership, BlockSharesRowDecodesFieldByField) {
    dart.json("/api/majorstock.json", std::string(blockSharesAnswer));
    const auto result = send(BlockSharesOwnershipRequest("k", "00126380"));
    EXPECT_EQ(result.status, "000");
    EXPECT_EQ(result.message, "정상");
    ASSERT_TRUE(result.list);
    ASSERT_EQ(result.list->size(), 1u);
    const auto& row = result.list->front();
    EXPECT_EQ(row.receiptNo, "20240105000123");
    EXPECT_EQ(row.receiptDate, "2024-01-05");
    EXPECT_EQ(row.corporationCode, "00126380");
    EXPECT_EQ(row.corporationName, "삼성전자");
    EXPECT_EQ(row.reportType, "일반");
    EXPECT_EQ(row.representativeReporter, "국민연금공단");
    // Quantities and ratios stay text exactly as sent, with thousands separators and sign, so
    // callers must parse "458,539,678" or "-1,234" themselves.
    EXPECT_EQ(row.stockQuantity, "458,539,678");
    EXPECT_EQ(row.stockQuantityIncreaseDecrease, "-1,234");
    EXPECT_EQ(row.stockRatio, "7.68");
    EXPECT_EQ(row.stockRatioIncreaseDecrease, "-0.02");
    EXPECT_EQ(row.contractStockQuantity, "0");
    EXPECT_EQ(row.contractStockRatio, "0.00");
    EXPECT_EQ(row.reportReason, "- 보유주식등의 수 변동");
}

TEST_F(Ownership, ExecutiveRowDecodesFieldByField) {
    dart.json("/api/elestock.json", std::string(executiveAnswer));
    const auto result = send(ExecutiveMajorShareholderRequest("k", "00164779"));
    ASSERT_TRUE(result.list);
    ASSERT_EQ(result.list->size(), 1u);
    const auto& row = result.list->front();
    EXPECT_EQ(row.receiptNo, "20240201000777");
    EXPECT_EQ(row.receiptDate, "2024-02-01");
    EXPECT_EQ(row.corporationCode, "00164779");
    EXPECT_EQ(row.corporationName, "SK하이닉스");
    EXPECT_EQ(row.representativeReporter, "홍길동");
    EXPECT_EQ(row.issuedCorporation_ExecutiveRegistered, "등기임원");
    EXPECT_EQ(row.issuedCorporation_ExecutivePosition, "사내이사");
    EXPECT_EQ(row.issuedCorporation_MainShareholder, "-");
    EXPECT_EQ(row.specificStockOwnQuantity, "1,500");
    EXPECT_EQ(row.specificStockOwnIncreaseDecreaseQuantity, "500");
    EXPECT_EQ(row.specificStockOwnRatio, "0.00");
    EXPECT_EQ(row.specificStockOwnIncreaseDecreaseRatio, "0.01");
}

TEST(OwnershipRows, LookAlikeKeysAreNotTakenForEachOther) {
    auto row = nlohmann::json::parse(executiveAnswer)["list"][0];
    // The block-share row's quantity key is not the executive row's.
    row.erase("sp_stock_lmp_cnt");
    row["stkqy"] = "1,500";
    // The inner braces around row build a one-element array, which is why the expected path starts
    // with list[0].
    const nlohmann::json answer = {{"status", "000"}, {"message", ""}, {"list", {row}}};
    try {
        decodeJson<ExecutiveMajorShareholderResult>(answer);
        // Reached when nothing was thrown; without it a decoder that accepted stkqy in place of
        // the missing key would pass unnoticed.
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), "list[0].sp_stock_lmp_cnt");
    }
}

TEST(OwnershipRows, EncodingAndDecodingAgainKeepEveryValue) {
    const auto decoded = decodeJson<BlockSharesOwnershipResult>(blockSharesAnswer);
    const auto again = decodeJson<BlockSharesOwnershipResult>(encodeJson(decoded));
    // Compares two encodings rather than the source text, since the source holds corp_cls and the
    // encoding does not.
    EXPECT_EQ(encodeJson(again), encodeJson(decoded));
    EXPECT_FALSE(encodeJson(again)["list"][0].contains("corp_cls"));
}

} // namespace
} // namespace vexo::testing
