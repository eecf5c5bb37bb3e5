/*
 * Checks the request side of each API in the table. One test sends every request to the fake
 * server and inspects what arrived; the other reads the request records without sending them. Both
 * use the same two dates, chosen so that the conversion to Korean days shows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "disclosure/major_apis.hpp"
#include "harness/fake_disclosure.hpp"

namespace vexo::testing {
namespace {

using namespace std::chrono;

// 15:30 UTC on 31 January is already 1 February in Korea; the end lies before the start.
const Date monthEndStart = Date(sys_days(year{2024} / 1 / 31)) + hours(15) + minutes(30);
// 03:00 UTC is noon in Korea on the same day, so this date gives 20240120 in either zone and only
// the start shifts.
const Date earlierEnd = Date(sys_days(year{2024} / 1 / 20)) + hours(3);

class MajorRequests : public DisclosureTest {};

TEST_F(MajorRequests, EachGetsItsOwnPathWithOnlyTheFourItemsInWireOrder) {
    const std::string key(FakeDisclosure::openApiKey);
    for (const auto& api : majorApis()) {
        SCOPED_TRACE(std::string(api.requestName));
        dart.json(std::string(api.path), R"({"status":"013","message":"조회된 데이타가 없습니다."})");
        // Forgets the requests of earlier rounds, so that onlyRequest sees just the one sent next.
        dart.server().clearRequests();
        api.send(key, "00126380", monthEndStart, earlierEnd);
        const RecordedRequest sent = dart.onlyRequest();
        expectDisclosureGet(sent, api.path,
                            {{"bgn_de", "20240201"}, {"corp_code", "00126380"}, {"crtfc_key", key}, {"end_de", "20240120"}});
        // The key belongs in the query alone.
        for (const auto& [name, value] : sent.headers)
            EXPECT_EQ(value.find(key), std::string::npos) << "the key travels in header " << name;
    }
}

TEST(MajorRequestRecords, KeepTheirParametersAsGivenAndBuildTheSameBodyOnEveryRead) {
    for (const auto& api : majorApis()) {
        SCOPED_TRACE(std::string(api.requestName));
        // Nothing is checked: an empty key, a code with spaces and a start after the end stand.
        const auto facts = api.build("", " 0012 ", monthEndStart, earlierEnd);
        EXPECT_EQ(facts.openApiKey, "");
        EXPECT_EQ(facts.corporationCode, " 0012 ");
        // The record keeps the full time, 15:30 included; only the body reduces it to a day.
        EXPECT_EQ(facts.startDate, monthEndStart);
        EXPECT_EQ(facts.endDate, earlierEnd);
        EXPECT_TRUE(facts.resultEmpty);
        EXPECT_EQ(facts.method, Method::get);
        EXPECT_TRUE(facts.header.empty());
        const nlohmann::json expected{
            {"crtfc_key", ""}, {"corp_code", " 0012 "}, {"bgn_de", "20240201"}, {"end_de", "20240120"}};
        EXPECT_EQ(facts.body, expected);
        // Building the body must not use up or alter the record.
        EXPECT_EQ(facts.bodyReadAgain, facts.body);
    }
}

} // namespace
} // namespace vexo::testing
