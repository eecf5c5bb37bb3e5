/*
 * Checks the decoding and encoding of disclosure results without any server, starting from a
 * complete taxonomy answer and a complete filings answer. The tests copy one of them, change a few
 * keys and decode its text, so an outcome can be traced to that change. Errors must name the key
 * path and the kind of failure, while absent, null and empty lists keep their own meaning.
 * Encoding is compared with the original JSON.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "vexome/disclosure/filings.hpp"
#include "vexome/disclosure/xbrl.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;
using nlohmann::json;
using Case = DecodingError::Case;

// Both rows hold all eight keys, among them the optional data_tp. The last test relies on this
// when it expects the encoding to equal this answer exactly.
json taxonomyAnswer() {
    return json::parse(R"({"status":"000","message":"정상","list":[
        {"sj_div":"BS1","account_id":"ifrs-full_Assets","account_nm":"자산총계","bsns_de":"20230101",
         "label_kor":"자산총계","label_eng":"Total assets","data_tp":"X","ifrs_ref":"K-IFRS 1001 문단 55"},
        {"sj_div":"DCIS8","account_id":"a","account_nm":"b","bsns_de":"c","label_kor":"d","label_eng":"e",
         "data_tp":"f","ifrs_ref":"g"}]})");
}

// The page counts are numbers, not texts; the case that sends page_no as text turns on that.
json noticeAnswer() {
    return json::parse(R"({"status":"000","message":"정상","page_no":1,"page_count":10,"total_count":1,
        "total_page":1,"list":[{"corp_cls":"K","corp_name":"n","corp_code":"c","stock_code":"s","report_nm":"r",
        "rcept_no":"1","flr_nm":"f","rcept_dt":"d","rm":""}]})");
}

// Decoded from the answer's text, as the frame decodes it.
template <class R>
R decodedText(const json& answer) {
    // Named so that the view passed on refers to a string that lives through the decoding.
    const std::string text = answer.dump();
    return decodeJson<R>(std::string_view(text));
}

// One changed answer with the error it must produce. The path joins keys with dots and puts row
// indexes in brackets, as in list[1].label_eng.
struct Failure {
    std::string name;
    json answer;
    bool notice; // a filings answer, else a taxonomy answer
    std::string path;
    Case which;
};

// Takes the answer by value and returns the changed copy, so each case starts from a whole answer.
template <class F>
json changed(json answer, F change) {
    change(answer);
    return answer;
}

TEST(DartDecoding, FailuresNameTheKeyPathAndFailTheWholeAnswer) {
    // The kinds are told apart: a missing key is keyNotFound, a null is valueNotFound, a wrong
    // JSON type is typeMismatch, and a text outside a code table is dataCorrupted. The optional
    // data_tp may be absent or null, but a number there still fails.
    const std::vector<Failure> failures{
        {"required key missing", changed(taxonomyAnswer(), [](json& a) { a["list"][1].erase("label_eng"); }), false,
         "list[1].label_eng", Case::keyNotFound},
        {"required key null", changed(taxonomyAnswer(), [](json& a) { a["list"][0]["account_nm"] = nullptr; }), false,
         "list[0].account_nm", Case::valueNotFound},
        {"text as a number", changed(taxonomyAnswer(), [](json& a) { a["list"][0]["ifrs_ref"] = 1001; }), false,
         "list[0].ifrs_ref", Case::typeMismatch},
        {"optional present as a number", changed(taxonomyAnswer(), [](json& a) { a["list"][0]["data_tp"] = 1; }),
         false, "list[0].data_tp", Case::typeMismatch},
        {"statement division beyond the 32", changed(taxonomyAnswer(), [](json& a) { a["list"][1]["sj_div"] = "BS5"; }),
         false, "list[1].sj_div", Case::dataCorrupted},
        {"status missing", changed(taxonomyAnswer(), [](json& a) { a.erase("status"); }), false, "status",
         Case::keyNotFound},
        {"list not a list", changed(taxonomyAnswer(), [](json& a) { a["list"] = json::object(); }), false, "list",
         Case::typeMismatch},
        {"market class unknown", changed(noticeAnswer(), [](json& a) { a["list"][0]["corp_cls"] = "X"; }), true,
         "list[0].corp_cls", Case::dataCorrupted},
        {"market class empty", changed(noticeAnswer(), [](json& a) { a["list"][0]["corp_cls"] = ""; }), true,
         "list[0].corp_cls", Case::dataCorrupted},
        {"market class lower case", changed(noticeAnswer(), [](json& a) { a["list"][0]["corp_cls"] = "y"; }), true,
         "list[0].corp_cls", Case::dataCorrupted},
        {"page number as text", changed(noticeAnswer(), [](json& a) { a["page_no"] = "1"; }), true, "page_no",
         Case::typeMismatch},
        {"total pages missing", changed(noticeAnswer(), [](json& a) { a.erase("total_page"); }), true, "total_page",
         Case::keyNotFound},
        {"a row key missing", changed(noticeAnswer(), [](json& a) { a["list"][0].erase("rm"); }), true, "list[0].rm",
         Case::keyNotFound},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        try {
            if (failure.notice) decodedText<NoticeListResult>(failure.answer);
            else decodedText<XBRLTaxonomyResult>(failure.answer);
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), failure.path) << error.text();
            EXPECT_EQ(error.which(), failure.which) << error.text();
        }
    }
}

// Absent and null both give no list, while an empty array gives a list without rows.
TEST(DartDecoding, AbsentNullAndEmptyListsStayApart) {
    const auto decoded = [](std::function<void(json&)> change) {
        return decodedText<XBRLTaxonomyResult>(changed(taxonomyAnswer(), change));
    };
    EXPECT_FALSE(decoded([](json& a) { a.erase("list"); }).list);
    EXPECT_FALSE(decoded([](json& a) { a["list"] = nullptr; }).list);
    const auto empty = decoded([](json& a) { a["list"] = json::array(); });
    ASSERT_TRUE(empty.list);
    EXPECT_TRUE(empty.list->empty());

    const auto noList = decodedText<NoticeListResult>(changed(noticeAnswer(), [](json& a) { a.erase("list"); }));
    EXPECT_FALSE(noList.list);
    // The count comes from its own key, so it stays 1 without any rows.
    EXPECT_EQ(noList.totalCount, 1);
}

TEST(DartDecoding, OptionalFieldsAbsentOrNullAreAbsentAndLeftOutOfTheEncoding) {
    const auto answer = changed(taxonomyAnswer(), [](json& a) {
        a["list"][0].erase("data_tp");
        a["list"][1]["data_tp"] = nullptr;
    });
    const auto result = decodedText<XBRLTaxonomyResult>(answer);
    ASSERT_TRUE(result.list);
    EXPECT_FALSE(result.list->at(0).dataType);
    EXPECT_FALSE(result.list->at(1).dataType);
    const json row = encodeJson(result.list->at(0));
    // Eight keys less data_tp, which is left out rather than written as null.
    EXPECT_EQ(row.size(), 7u);
    EXPECT_FALSE(row.contains("data_tp"));
    EXPECT_EQ(row["sj_div"], "BS1");
}

TEST(DartDecoding, ExtraKeysAreIgnoredAndEncodingReadsBack) {
    const auto answer = changed(taxonomyAnswer(), [](json& a) {
        // A filings row would reject this value as a market class; the taxonomy row has no such
        // key and must not look at it.
        a["list"][0]["corp_cls"] = "nonsense";
        a["list"][0]["unknown"] = json::object();
        a["extra"] = 5;
    });
    const auto result = decodedText<XBRLTaxonomyResult>(answer);
    ASSERT_TRUE(result.list);
    const auto& row = result.list->at(0);
    EXPECT_EQ(row.statementDivision, StatementDivision::basis1);
    EXPECT_EQ(row.accountId, "ifrs-full_Assets");
    EXPECT_EQ(row.accountName, "자산총계");
    EXPECT_EQ(row.businessDate, "20230101");
    EXPECT_EQ(row.labelKorean, "자산총계");
    EXPECT_EQ(row.labelEnglish, "Total assets");
    EXPECT_EQ(row.dataType, "X");
    EXPECT_EQ(row.ifrsReference, "K-IFRS 1001 문단 55");
    EXPECT_EQ(result.list->at(1).statementDivision, StatementDivision::singleComprehensiveIncome8);

    const json encoded = encodeJson(result);
    // Equality with the unchanged answer also shows that the three extra keys are not carried
    // along.
    EXPECT_EQ(encoded, taxonomyAnswer());
    EXPECT_EQ(encodeJson(decodeJson<XBRLTaxonomyResult>(encoded)), encoded);
    // Without a list its key is left out, so the encoding has two keys and no null.
    const json bare = encodeJson(decodedText<XBRLTaxonomyResult>(json::parse(R"({"status":"013","message":"m"})")));
    EXPECT_EQ(bare, json::parse(R"({"status":"013","message":"m"})"));
}

} // namespace
} // namespace vexo::testing
