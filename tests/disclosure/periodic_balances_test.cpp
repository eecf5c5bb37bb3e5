/*
 * Checks the rows that break outstanding securities down by remaining maturity, plus the list of
 * single debt issues. The balance types look alike but cut time into different buckets, so each
 * has its own test with its own set of keys. Amounts, including the total, are compared as text:
 * nothing here adds them up. The sample figures do add up when "-" counts as zero, which helps to
 * spot a mistyped value. Designators must use the field names as the types spell them,
 * year2Excess_year3Blow included.
 */
#include <gtest/gtest.h>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_balances.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// The finest split at the long end: ten to twenty years, twenty to thirty, and above thirty each
// have a field. The figures add up as 1,000 + 2,500 + 300 + 4,000 + 150,000 + 20,000 + 0 + 350,000
// = 527,800. The row holds both "-" and "0", and the two must stay distinct after decoding.
TEST(PeriodicBalanceRows, ConditionalCapitalSecurities) {
    expectAnswerRows<ConditionalCapitalSecuritiesOutstandingBalanceResult>(answerWithRows(R"json(
        {"rcept_no":"20240315000811","corp_cls":"Y","corp_code":"00126380","corp_name":"가나금융지주",
         "remndr_exprtn1":"사채","remndr_exprtn2":"미상환 잔액","yy1_below":"1,000","yy1_excess_yy2_below":"2,500",
         "yy2_excess_yy3_below":"-","yy3_excess_yy4_below":"300","yy4_excess_yy5_below":"4,000",
         "yy5_excess_yy10_below":"150,000","yy10_excess_yy20_below":"20,000","yy20_excess_yy30_below":"0",
         "yy30_excess":"350,000","sm":"527,800"})json"),
        {{.head = {"20240315000811", MarketType::stock, "00126380", "가나금융지주"},
          .remainingExpiration1 = "사채",
          .remainingExpiration2 = "미상환 잔액",
          .year1Below = "1,000",
          .year1Excess_year2Below = "2,500",
          .year2Excess_year3Blow = "-",
          .year3Excess_year4Below = "300",
          .year4Excess_year5Below = "4,000",
          .year5Excess_year10Below = "150,000",
          .year10Excess_year20Below = "20,000",
          .year20Excess_year30Below = "0",
          .year30Excess = "350,000",
          .sum = "527,800"}});
}

// Same buckets as the conditional capital row up to ten years, then a single open-ended
// yy10_excess. A row type shared between the two would therefore miss required keys in one of
// them. Here 12,000 + 8,500 + 7,000 + 3,250 + 1,100 + 0 gives 31,850.
TEST(PeriodicBalanceRows, CorporateBond) {
    expectAnswerRows<CorporateBondOutstandingBalanceResult>(answerWithRows(R"json(
        {"rcept_no":"20240314001022","corp_cls":"K","corp_code":"00164779","corp_name":"다라전자",
         "remndr_exprtn1":"공모","remndr_exprtn2":"합계","yy1_below":"12,000","yy1_excess_yy2_below":"8,500",
         "yy2_excess_yy3_below":"7,000","yy3_excess_yy4_below":"-","yy4_excess_yy5_below":"3,250",
         "yy5_excess_yy10_below":"1,100","yy10_excess":"0","sm":"31,850"})json"),
        {{.head = {"20240314001022", MarketType::kosdaq, "00164779", "다라전자"},
          .remainingExpiration1 = "공모",
          .remainingExpiration2 = "합계",
          .year1Below = "12,000",
          .year1Excess_year2Below = "8,500",
          .year2Excess_year3Blow = "7,000",
          .year3Excess_year4Below = "-",
          .year4Excess_year5Below = "3,250",
          .year5Excess_year10Below = "1,100",
          .year10Excess = "0",
          .sum = "31,850"}});
}

// Buckets are counted in days and end at one year. After the total come two more fields, the issue
// limit and what is left of it: 100,000 less the outstanding 17,000 leaves 83,000. Both arrive in
// the answer and are not derived by the decoder.
TEST(PeriodicBalanceRows, ShortTermBonds) {
    expectAnswerRows<ShortTermBondsOutstandingBalanceResult>(answerWithRows(R"json(
        {"rcept_no":"20240513000455","corp_cls":"N","corp_code":"01012345","corp_name":"마바캐피탈",
         "remndr_exprtn1":"사모","remndr_exprtn2":"미상환 잔액","de10_below":"5,000",
         "de10_excess_de30_below":"10,000","de30_excess_de90_below":"-","de90_excess_de180_below":"2,000",
         "de180_excess_yy1_below":"0","sm":"17,000","isu_lmt":"100,000","remndr_lmt":"83,000"})json"),
        {{.head = {"20240513000455", MarketType::konex, "01012345", "마바캐피탈"},
          .remainingExpiration1 = "사모",
          .remainingExpiration2 = "미상환 잔액",
          .day10Below = "5,000",
          .day10Excess_day30Below = "10,000",
          .day30Excess_day90Below = "-",
          .day90Excess_day180Below = "2,000",
          .day180Excess_year1Below = "0",
          .sum = "17,000",
          .issueLimit = "100,000",
          .remainingLimit = "83,000"}});
}

// Starts with the same day buckets as the short-term bonds but goes on past one year, ending in an
// open-ended yy3_excess, and it has no limit fields. The total 8,937 is 1,500 + 2,750 + 0 + 4,000
// + 600 + 75 + 12.
TEST(PeriodicBalanceRows, CommercialPaper) {
    expectAnswerRows<CommercialPaperOutstandingBalanceResult>(answerWithRows(R"json(
        {"rcept_no":"20240814000678","corp_cls":"E","corp_code":"00401731","corp_name":"사아건설",
         "remndr_exprtn1":"공모","remndr_exprtn2":"사모","de10_below":"-","de10_excess_de30_below":"1,500",
         "de30_excess_de90_below":"2,750","de90_excess_de180_below":"0","de180_excess_yy1_below":"4,000",
         "yy1_excess_yy2_below":"600","yy2_excess_yy3_below":"75","yy3_excess":"12","sm":"8,937"})json"),
        {{.head = {"20240814000678", MarketType::etc, "00401731", "사아건설"},
          .remainingExpiration1 = "공모",
          .remainingExpiration2 = "사모",
          .day10Below = "-",
          .day10Excess_day30Below = "1,500",
          .day30Excess_day90Below = "2,750",
          .day90Excess_day180Below = "0",
          .day180Excess_year1Below = "4,000",
          .year1Excess_year2Below = "600",
          .year2Excess_year3Blow = "75",
          .year3Excess = "12",
          .sum = "8,937"}});
}

// The bucket after one year runs straight to five years, so the key is yy1_excess_yy5_below, not
// the yy1_excess_yy2_below of the other yearly rows. It also splits ten to twenty years at
// fifteen. The parts add up as 50,000 + 30,000 + 0 + 10,000 + 5,000 + 200,000 = 295,000.
TEST(PeriodicBalanceRows, NewCapitalSecurities) {
    expectAnswerRows<NewCapitalSecuritiesOutstandingBalanceResult>(answerWithRows(R"json(
        {"rcept_no":"20241114000901","corp_cls":"Y","corp_code":"00688996","corp_name":"자차은행",
         "remndr_exprtn1":"신종자본증권","remndr_exprtn2":"미상환 잔액","yy1_below":"-",
         "yy1_excess_yy5_below":"50,000","yy5_excess_yy10_below":"30,000","yy10_excess_yy15_below":"0",
         "yy15_excess_yy20_below":"10,000","yy20_excess_yy30_below":"5,000","yy30_excess":"200,000",
         "sm":"295,000"})json"),
        {{.head = {"20241114000901", MarketType::stock, "00688996", "자차은행"},
          .remainingExpiration1 = "신종자본증권",
          .remainingExpiration2 = "미상환 잔액",
          .year1Below = "-",
          .year1Excess_year5Below = "50,000",
          .year5Excess_year10Below = "30,000",
          .year10Excess_year15Below = "0",
          .year15Excess_year20Below = "10,000",
          .year20Excess_year30Below = "5,000",
          .year30Excess = "200,000",
          .sum = "295,000"}});
}

// The first issue is dated later than the second, so sorting by date would fail the test. The
// second row's managementCompany is a single space and must come back as that space, neither
// trimmed nor turned into an absent value. The interest rate is text as well, since it may be "-".
// Values such as "카타물산(주)" contain a parenthesis followed by a quote, which would end a raw string
// without the json delimiter.
TEST(PeriodicBalanceRows, DebitSecurityIssues) {
    // Two issues, kept in the answer's order.
    expectAnswerRows<DebitSecurityIssuesResult>(answerWithRows(R"json(
        {"rcept_no":"20240315000812","corp_cls":"K","corp_code":"00258801","corp_name":"카타물산",
         "isu_cmpny":"카타물산(주)","scrits_knd_nm":"회사채","isu_mth_nm":"공모","isu_de":"2023.06.15",
         "facvalu_totamt":"30,000","intrt":"4.25","evl_grad_instt":"AA-(한국신용평가)","mtd":"2026.06.15",
         "repy_at":"미상환","mngt_cmpny":"파하증권"},
        {"rcept_no":"20240315000812","corp_cls":"K","corp_code":"00258801","corp_name":"카타물산",
         "isu_cmpny":"카타물산(주)","scrits_knd_nm":"기업어음증권","isu_mth_nm":"사모","isu_de":"2023.01.09",
         "facvalu_totamt":"5,000","intrt":"-","evl_grad_instt":"A2+","mtd":"2023.04.10","repy_at":"상환",
         "mngt_cmpny":" "})json"),
        {{.head = {"20240315000812", MarketType::kosdaq, "00258801", "카타물산"},
          .issueCompany = "카타물산(주)",
          .securityKind = "회사채",
          .issueMethod = "공모",
          .issueDate = "2023.06.15",
          .totalFacePriceAmount = "30,000",
          .interestRate = "4.25",
          .evaluationGradeInstitution = "AA-(한국신용평가)",
          .maturityDate = "2026.06.15",
          .repayFinished = "미상환",
          .managementCompany = "파하증권"},
         {.head = {"20240315000812", MarketType::kosdaq, "00258801", "카타물산"},
          .issueCompany = "카타물산(주)",
          .securityKind = "기업어음증권",
          .issueMethod = "사모",
          .issueDate = "2023.01.09",
          .totalFacePriceAmount = "5,000",
          .interestRate = "-",
          .evaluationGradeInstitution = "A2+",
          .maturityDate = "2023.04.10",
          .repayFinished = "상환",
          .managementCompany = " "}});
}

} // namespace
} // namespace vexo::testing
