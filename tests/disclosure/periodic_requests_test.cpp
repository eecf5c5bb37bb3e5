#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "harness/fake_disclosure.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/periodic_reports.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

constexpr std::string_view statusOnly = R"json({"status":"013","message":"조회된 데이타가 없습니다."})json";

// One periodic-report API, its path written out here rather than taken from its declaration.
struct PeriodicApi {
    std::string_view name;
    std::string_view path;
    // Builds the API's request from the four values and sends it; false when the request's own
    // result is no longer absent afterwards or the status-only answer came back with rows.
    std::function<bool(const std::string&, const std::string&, const std::string&, ReportCode)> send;
};

void PrintTo(const PeriodicApi& api, std::ostream* out) { *out << api.name; }

template <class R>
PeriodicApi api(std::string_view name, std::string_view path) {
    return {name, path, [](const std::string& key, const std::string& corporation, const std::string& year,
                           ReportCode report) {
                const R request(key, corporation, year, report);
                const auto answer = vexo::send(request);
                return !request.result && !answer.list && answer.status == "013";
            }};
}

const std::vector<PeriodicApi>& periodicApis() {
    static const std::vector<PeriodicApi> apis{
        api<ConditionalCapitalSecuritiesOutstandingBalanceRequest>("ConditionalCapitalSecuritiesOutstandingBalance",
                                                                   "/api/cndlCaplScritsNrdmpBlce.json"),
        api<UnregisteredExecutivePayRequest>("UnregisteredExecutivePay", "/api/unrstExctvMendngSttus.json"),
        api<CorporateBondOutstandingBalanceRequest>("CorporateBondOutstandingBalance", "/api/cprndNrdmpBlce.json"),
        api<ShortTermBondsOutstandingBalanceRequest>("ShortTermBondsOutstandingBalance",
                                                     "/api/srtpdPsndbtNrdmpBlce.json"),
        api<CommercialPaperOutstandingBalanceRequest>("CommercialPaperOutstandingBalance",
                                                      "/api/entrprsBilScritsNrdmpBlce.json"),
        api<DebitSecurityIssuesRequest>("DebitSecurityIssues", "/api/detScritsIsuAcmslt.json"),
        api<PrivateEquitySpendRequest>("PrivateEquitySpend", "/api/prvsrpCptalUseDtls.json"),
        api<PublicEquitySpendRequest>("PublicEquitySpend", "/api/pssrpCptalUseDtls.json"),
        api<DirectorAuditorSalaryRequest>("DirectorAuditorSalary",
                                          "/api/drctrAdtAllMendngSttusGmtsckConfmAmount.json"),
        api<DirectorAuditorPaidSalaryRequest>("DirectorAuditorPaidSalary",
                                              "/api/drctrAdtAllMendngSttusMendngPymntamtTyCl.json"),
        api<StockTotalStatusRequest>("StockTotalStatus", "/api/stockTotqySttus.json"),
        api<AuditingNameOpinionRequest>("AuditingNameOpinion", "/api/accnutAdtorNmNdAdtOpinion.json"),
        api<AuditServiceContractRequest>("AuditServiceContract", "/api/adtServcCnclsSttus.json"),
        api<AuditorNonAuditServiceContractRequest>("AuditorNonAuditServiceContract",
                                                   "/api/accnutAdtorNonAdtServcCnclsSttus.json"),
        api<OutsideDirectorRequest>("OutsideDirector", "/api/outcmpnyDrctrNdChangeSttus.json"),
        api<NewCapitalSecuritiesOutstandingBalanceRequest>("NewCapitalSecuritiesOutstandingBalance",
                                                           "/api/newCaplScritsNrdmpBlce.json"),
        api<RecapitalizationRequest>("Recapitalization", "/api/irdsSttus.json"),
        api<DividendRequest>("Dividend", "/api/alotMatter.json"),
        api<TreasuryStockGainDisposalRequest>("TreasuryStockGainDisposal", "/api/tesstkAcqsDspsSttus.json"),
        api<LargestStockholderRequest>("LargestStockholder", "/api/hyslrSttus.json"),
        api<LargestShareholderChangeRequest>("LargestShareholderChange", "/api/hyslrChgSttus.json"),
        api<SmallShareholderRequest>("SmallShareholder", "/api/mrhlSttus.json"),
        api<ExecutiveRequest>("Executive", "/api/exctvSttus.json"),
        api<EmployeeRequest>("Employee", "/api/empSttus.json"),
        api<DirectorAuditorPersonalSalaryRequest>("DirectorAuditorPersonalSalary", "/api/hmvAuditIndvdlBySttus.json"),
        api<DirectorAuditorAllSalaryRequest>("DirectorAuditorAllSalary", "/api/hmvAuditAllSttus.json"),
        api<IndividualTopSalaryRequest>("IndividualTopSalary", "/api/indvdlByPay.json"),
        api<OtherCompanyInvestmentRequest>("OtherCompanyInvestment", "/api/otrCprInvstmntSttus.json"),
    };
    return apis;
}

TEST(PeriodicApiTable, TwentyEightDistinctPaths) {
    std::set<std::string_view> paths;
    for (const auto& api : periodicApis()) paths.insert(api.path);
    EXPECT_EQ(paths.size(), 28u);
}

class PeriodicRequest : public DisclosureTest, public ::testing::WithParamInterface<PeriodicApi> {
protected:
    PeriodicRequest() {
        // Every path gets the same answer, so a request sent to a wrong path shows in its path.
        dart.server().fallback([](const RecordedRequest&) { return ScriptedAnswer{200, std::string(statusOnly)}; });
    }
};

TEST_P(PeriodicRequest, SendsTheFourValuesAsTheOnlyQueryOfItsPath) {
    const auto& api = GetParam();
    const std::string key(FakeDisclosure::openApiKey);
    EXPECT_TRUE(api.send(key, "00126380", "2023", ReportCode::annual));
    EXPECT_TRUE(api.send(key, "", "", ReportCode::thridQuater));
    EXPECT_TRUE(api.send(key, "01012345", "2024", ReportCode::firstQuarter));
    const auto sent = dart.requests();
    ASSERT_EQ(sent.size(), 3u);
    expectDisclosureGet(sent[0], api.path,
                        {{"bsns_year", "2023"}, {"corp_code", "00126380"}, {"crtfc_key", key}, {"reprt_code", "11011"}});
    // Nothing is checked or left out: an empty year still goes, with an empty value.
    expectDisclosureGet(sent[1], api.path,
                        {{"bsns_year", ""}, {"corp_code", ""}, {"crtfc_key", key}, {"reprt_code", "11014"}});
    expectDisclosureGet(sent[2], api.path,
                        {{"bsns_year", "2024"}, {"corp_code", "01012345"}, {"crtfc_key", key}, {"reprt_code", "11013"}});
    // The key travels in the query alone.
    for (const auto& request : sent) {
        EXPECT_EQ(request.path.find("CANARY"), std::string::npos);
        for (const auto& [name, value] : request.headers) EXPECT_EQ(value.find("CANARY"), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(All, PeriodicRequest, ::testing::ValuesIn(periodicApis()),
                         [](const auto& info) { return std::string(info.param.name); });

class PeriodicRequestRecord : public DisclosureTest {};

TEST_F(PeriodicRequestRecord, KeepsItsValuesAndSendsAlikeEachTime) {
    dart.json("/api/alotMatter.json", std::string(statusOnly));
    const DividendRequest request("key-1", "00555555", "2022", ReportCode::half);
    EXPECT_EQ(request.openApiKey, "key-1");
    EXPECT_EQ(request.corporationCode, "00555555");
    EXPECT_EQ(request.businessYear, "2022");
    EXPECT_EQ(request.reportCode, ReportCode::half);
    send(request);
    send(request);
    const auto sent = dart.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rawQuery, sent[1].rawQuery);
    EXPECT_EQ(sent[0].rawQuery, "bsns_year=2022&corp_code=00555555&crtfc_key=key-1&reprt_code=11012");
    EXPECT_FALSE(request.result);
}

} // namespace
} // namespace vexo::testing
