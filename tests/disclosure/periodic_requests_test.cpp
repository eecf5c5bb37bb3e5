/*
 * Checks what the periodic-report requests put on the wire. The table's thirteen debt and capital
 * entries stand here, and the TEST_P body below runs once for each of them and once for each entry
 * of the people table. Each run sends three requests through the entry's function, then reads back
 * what the fake server recorded and compares path and query. Two further tests stand outside the
 * parameters: one counts the paths of both tables, the other follows a single request object
 * through two sends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "disclosure/periodic_request_table.hpp"
#include "vexome/disclosure/periodic_balances.hpp"
#include "vexome/disclosure/periodic_capital.hpp"
#include "vexome/disclosure/periodic_investments.hpp"

namespace vexo::testing {

using namespace DomesticDart;

// The table's other half stands in periodic_requests_people_test.cpp.
const std::vector<PeriodicApi>& debtAndCapitalApis() {
    // The entries hold string views of literals and plain function pointers, so the copies that
    // ValuesIn makes stay valid without this vector.
    static const std::vector<PeriodicApi> apis{
        periodicApi<ConditionalCapitalSecuritiesOutstandingBalanceRequest>(
            "ConditionalCapitalSecuritiesOutstandingBalance", "/api/cndlCaplScritsNrdmpBlce.json"),
        periodicApi<CorporateBondOutstandingBalanceRequest>("CorporateBondOutstandingBalance",
                                                            "/api/cprndNrdmpBlce.json"),
        periodicApi<ShortTermBondsOutstandingBalanceRequest>("ShortTermBondsOutstandingBalance",
                                                             "/api/srtpdPsndbtNrdmpBlce.json"),
        periodicApi<CommercialPaperOutstandingBalanceRequest>("CommercialPaperOutstandingBalance",
                                                              "/api/entrprsBilScritsNrdmpBlce.json"),
        periodicApi<NewCapitalSecuritiesOutstandingBalanceRequest>("NewCapitalSecuritiesOutstandingBalance",
                                                                   "/api/newCaplScritsNrdmpBlce.json"),
        periodicApi<DebitSecurityIssuesRequest>("DebitSecurityIssues", "/api/detScritsIsuAcmslt.json"),
        periodicApi<PrivateEquitySpendRequest>("PrivateEquitySpend", "/api/prvsrpCptalUseDtls.json"),
        periodicApi<PublicEquitySpendRequest>("PublicEquitySpend", "/api/pssrpCptalUseDtls.json"),
        periodicApi<StockTotalStatusRequest>("StockTotalStatus", "/api/stockTotqySttus.json"),
        periodicApi<RecapitalizationRequest>("Recapitalization", "/api/irdsSttus.json"),
        periodicApi<DividendRequest>("Dividend", "/api/alotMatter.json"),
        periodicApi<TreasuryStockGainDisposalRequest>("TreasuryStockGainDisposal", "/api/tesstkAcqsDspsSttus.json"),
        periodicApi<OtherCompanyInvestmentRequest>("OtherCompanyInvestment", "/api/otrCprInvstmntSttus.json"),
    };
    return apis;
}

INSTANTIATE_TEST_SUITE_P(DebtAndCapital, PeriodicRequest, ::testing::ValuesIn(debtAndCapitalApis()), periodicApiName);

namespace {

// A path pasted twice would let two request types pass against the same address; gathering the
// paths in a set makes the repeat show as a smaller count.
TEST(PeriodicApiTable, TwentyEightDistinctPaths) {
    std::set<std::string_view> paths;
    for (const auto* table : {&debtAndCapitalApis(), &peopleAndHoldingApis()})
        for (const auto& api : *table) paths.insert(api.path);
    // 13 entries here and 15 in the people table; one repeated path would give 27.
    EXPECT_EQ(paths.size(), 28u);
}

} // namespace

// Each entry sends a filled request, one with empty texts and one with other values, so a value
// fixed in the code or left over from the send before would show. All three go out before anything
// is compared, and the server's record keeps them in sending order.
TEST_P(PeriodicRequest, SendsTheFourValuesAsTheOnlyQueryOfItsPath) {
    const auto& api = GetParam();
    const std::string key(FakeDisclosure::openApiKey);
    EXPECT_TRUE(api.send(key, "00126380", "2023", ReportCode::annual));
    EXPECT_TRUE(api.send(key, "", "", ReportCode::thridQuater));
    EXPECT_TRUE(api.send(key, "01012345", "2024", ReportCode::firstQuarter));
    const auto sent = dart.requests();
    // Fatal, because the lines below index the record up to sent[2].
    ASSERT_EQ(sent.size(), 3u);
    // The query is expected in key order, bsns_year first and reprt_code last, though the
    // constructor takes the key first and the year third. ReportCode::annual goes out as 11011.
    expectDisclosureGet(sent[0], api.path,
                        {{"bsns_year", "2023"}, {"corp_code", "00126380"}, {"crtfc_key", key}, {"reprt_code", "11011"}});
    // Nothing is checked or left out: an empty year still goes, with an empty value.
    expectDisclosureGet(sent[1], api.path,
                        {{"bsns_year", ""}, {"corp_code", ""}, {"crtfc_key", key}, {"reprt_code", "11014"}});
    expectDisclosureGet(sent[2], api.path,
                        {{"bsns_year", "2024"}, {"corp_code", "01012345"}, {"crtfc_key", key}, {"reprt_code", "11013"}});
    // The key travels in the query alone.
    for (const auto& request : sent) {
        // This text has to be part of FakeDisclosure::openApiKey for the search to find a key that
        // strayed into the path or a header.
        EXPECT_EQ(request.path.find("CANARY"), std::string::npos);
        for (const auto& [name, value] : request.headers) EXPECT_EQ(value.find("CANARY"), std::string::npos) << name;
    }
}

namespace {

class PeriodicRequestRecord : public DisclosureTest {};

// The request is const and sent twice: its fields must read back as given, and the second send
// must build the same query as the first.
TEST_F(PeriodicRequestRecord, KeepsItsValuesAndSendsAlikeEachTime) {
    dart.json("/api/alotMatter.json", std::string(periodicStatusOnly));
    const DividendRequest request("key-1", "00555555", "2022", ReportCode::half);
    EXPECT_EQ(request.openApiKey, "key-1");
    EXPECT_EQ(request.corporationCode, "00555555");
    EXPECT_EQ(request.businessYear, "2022");
    EXPECT_EQ(request.reportCode, ReportCode::half);
    send(request);
    send(request);
    const auto sent = dart.requests();
    ASSERT_EQ(sent.size(), 2u);
    // Compares the raw text, so a change of order or escaping between the sends would fail too,
    // not just a change of value.
    EXPECT_EQ(sent[0].rawQuery, sent[1].rawQuery);
    EXPECT_EQ(sent[0].rawQuery, "bsns_year=2022&corp_code=00555555&crtfc_key=key-1&reprt_code=11012");
    // The answer is the return value of send; the request's own result stays absent even after two
    // answers.
    EXPECT_FALSE(request.result);
}

} // namespace
} // namespace vexo::testing
