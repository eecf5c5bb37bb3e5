/*
 * Sends the six securities requests to the fake server and checks both directions: the path and
 * query that go out, and the groups or the error that come back. The request types share one
 * constructor shape of key, corporation, start and end, so sending wraps each in a function of the
 * same signature and one loop covers them all. The other tests use a single API each, debt for an
 * answer without groups and equity for one with six.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "disclosure/securities_fixtures.hpp"
#include "harness/fake_disclosure.hpp"

namespace vexo::testing::securities {
namespace {

using namespace DomesticDart;
using namespace std::chrono;

const std::string key(FakeDisclosure::openApiKey);
// 20:00 UTC on the last day of February is already March 1st in Korea.
const Date monthEndEvening = Date(sys_days(year{2024} / 2 / 29)) + hours(20);
// 03:00 UTC is noon in Korea, so this one keeps its date and goes out as 20241231.
const Date laterDay = Date(sys_days(year{2024} / 12 / 31)) + hours(3);

struct ApiCase {
    std::string name;
    std::string path; // written out here, not taken from the declarations
    // Sends a request made of (corporation, start, end) and gives the number of groups decoded.
    std::function<std::size_t(const std::string&, Date, Date)> send;
};

// The lambda captures nothing: R is fixed by the template and the key is the constant above. A
// decoding error is not caught, so it reaches the calling test.
template <class R>
std::function<std::size_t(const std::string&, Date, Date)> sending() {
    return [](const std::string& corporation, Date start, Date end) {
        const R request(key, corporation, start, end);
        // A fresh request has no result yet, whatever was sent before it.
        EXPECT_FALSE(request.result);
        return send(request).group.size();
    };
}

std::vector<ApiCase> apiCases() {
    return {
        {"stock exchange and transfer", "/api/extrRs.json", sending<StockExchangeTransferReqeust>()},
        {"merger", "/api/mgRs.json", sending<MergerRequest>()},
        {"division", "/api/dvRs.json", sending<DivisionRequest>()},
        {"entrusted securities", "/api/stkdpRs.json", sending<EntrustedSecurityRequest>()},
        {"debt securities", "/api/bdRs.json", sending<DebtSecurityRequest>()},
        {"equity securities", "/api/estkRs.json", sending<EquitySecurityRequest>()},
    };
}

class SecuritiesRequests : public DisclosureTest {};

// Each API sends twice: once with ordinary values, then with an empty corporation and the two
// dates swapped. The second shows that neither an empty code nor a start after the end is refused
// or reordered.
TEST_F(SecuritiesRequests, EachSendsItsPathWithTheFourItemsInKeyOrder) {
    for (const auto& api : apiCases()) {
        SCOPED_TRACE(api.name);
        // An empty group list is an answer like any other; the status is not judged.
        dart.json(api.path, R"({"status":"013","message":"조회된 데이타가 없습니다.","group":[]})");
        // Drops what the APIs before this one recorded, so the two sends below are sent[0] and
        // sent[1] on every turn of the loop.
        dart.server().clearRequests();
        EXPECT_EQ(api.send("00126380", monthEndEvening, laterDay), 0u);
        EXPECT_EQ(api.send("", laterDay, monthEndEvening), 0u);
        const auto sent = dart.requests();
        ASSERT_EQ(sent.size(), 2u);
        // Start was 2024-02-29 20:00 UTC; nine hours on it is 05:00 on March 1st, hence 20240301.
        // A date taken in UTC would give 20240229.
        expectDisclosureGet(sent[0], api.path,
                            {{"bgn_de", "20240301"}, {"corp_code", "00126380"}, {"crtfc_key", key}, {"end_de", "20241231"}});
        expectDisclosureGet(sent[1], api.path,
                            {{"bgn_de", "20241231"}, {"corp_code", ""}, {"crtfc_key", key}, {"end_de", "20240301"}});
    }
}

// The status says 000 but the rows stand under list, as in the periodic reports, and not under
// group. Together with the 013 answers above, which decode, it shows that the group key decides
// and the status does not.
TEST_F(SecuritiesRequests, AnAnswerWithoutGroupsFailsWhateverItsStatus) {
    dart.json("/api/bdRs.json", R"({"status":"000","message":"정상","list":[]})");
    try {
        send(DebtSecurityRequest(key, "00126380", laterDay, laterDay));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), "group");
        EXPECT_EQ(error.which(), DecodingError::Case::keyNotFound);
    }
}

// Uses one group of every title the equity kind is tested with, in the order of the expected
// cases, so both the choice by title and the order of the groups are checked.
TEST_F(SecuritiesRequests, AnEquityAnswerDecodesEveryGroupInOrder) {
    dart.json("/api/estkRs.json",
              answer({group("일반사항", json::array({general2Row()})), group("증권의종류", json::array({stockKindRow()})),
                      group("인수인정보", json::array({suretyRow()})), group("자금의사용목적", json::array({purposeRow()})),
                      group("매출인에관한사항", json::array({salesPersonRow()})),
                      group("일반청약자환매청구권", json::array({claimRow()}))})
                  .dump());
    const auto result = send(EquitySecurityRequest(key, "00126380", laterDay, laterDay));
    EXPECT_EQ(result.status, "000");
    EXPECT_EQ(result.message, "정상");
    // Fatal, since the loop and the lines after it index six groups.
    ASSERT_EQ(result.group.size(), 6u);
    const std::vector<Case> expected{Case::general2, Case::stockKind, Case::surety, Case::capitalUsePurpose,
                                     Case::salesperson, Case::redemptionClaim};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.group[i].list.kind(), expected[i]) << i;
        // The rows are a variant of vectors; the generic lambda gives the size whichever record
        // type is held.
        EXPECT_EQ(std::visit([](const auto& rows) { return rows.size(); }, result.group[i].list.rows), 1u) << i;
    }
    // The accessor gives something empty when the payload is of another case, as line two below
    // shows with general2, so it is tested before being dereferenced.
    ASSERT_TRUE(result.group[5].list.redemptionClaim());
    EXPECT_EQ(result.group[5].list.redemptionClaim()->at(0).exercisePrice, "18,900");
    EXPECT_FALSE(result.group[5].list.general2());
}

} // namespace
} // namespace vexo::testing::securities
