/*
 * Decodes investment answers from JSON text and checks both what the row type keeps and what it
 * drops. The first test sends one filled-in row through expectAnswerRows, which compares it with
 * hand-written values, encodes it and compares again after a second decode. The second test looks
 * at the encoded JSON itself, because a key dropped while decoding leaves no trace when decoded
 * rows are compared.
 */
#include <gtest/gtest.h>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_investments.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

TEST(PeriodicInvestmentRows, OtherCompanyInvestment) {
    // The json delimiter is needed: the invested company's name ends in a parenthesis followed by
    // a quote, which would close a plain raw string early. Opening and closing balances differ
    // slightly, 1,200,000 against 1,200,001 and 60.00 against 60.01, so swapped keys show up.
    // bsns_year has no expected field and must not stop decoding.
    expectAnswerRows<OtherCompanyInvestmentResult>(answerWithRows(R"json(
        {"rcept_no":"20240326000777","corp_cls":"Y","corp_code":"00333777","corp_name":"골짜기홀딩스",
         "inv_prm":"골짜기물류(주)","frst_acqs_de":"2015.03.02","invstmnt_purps":"경영참여",
         "frst_acqs_amount":"5,000","bsis_blce_qy":"1,200,000","bsis_blce_qota_rt":"60.00",
         "bsis_blce_acntbk_amount":"12,345","incrs_dcrs_acqs_dsps_qy":"-","incrs_dcrs_acqs_dsps_amount":"0",
         "incrs_dcrs_evl_lstmn":"-1,234","trmend_blce_qy":"1,200,001","trmend_blce_qota_rt":"60.01",
         "trmend_blce_acntbk_amount":"11,111","recent_bsns_year_fnnr_sttus_tot_assets":"98,765",
         "recent_bsns_year_fnnr_sttus_thstrm_ntpf":"4,321","bsns_year":"2023"})json"),
        {{.head = {"20240326000777", MarketType::stock, "00333777", "골짜기홀딩스"},
          .investedCorporationName = "골짜기물류(주)",
          .firstGainDate = "2015.03.02",
          .investmentPurpose = "경영참여",
          .firstGainAmount = "5,000",
          .basisBalanceQuantity = "1,200,000",
          .basisBalanceRatio = "60.00",
          .basisBalanceBookAmount = "12,345",
          .gainDisposalQuantity = "-",
          .gainDisposalAmount = "0",
          .evaluationLostAmount = "-1,234",
          .termEndBalanceQuantity = "1,200,001",
          .termEndBalanceRatio = "60.01",
          .termEndBalanceBookAmount = "11,111",
          .recentBusinessYearFinancialStatus_TotalAssets = "98,765",
          .recentBusinessYearFinancialStatus_NetIncomeTotal = "4,321"}});
}

TEST(PeriodicInvestmentRows, KeysOutsideTheRowAreNotWrittenBack) {
    const auto result = decodeText<OtherCompanyInvestmentResult>(answerWithRows(R"json(
        {"rcept_no":"1","corp_cls":"N","corp_code":"2","corp_name":"3","inv_prm":"4","frst_acqs_de":"5",
         "invstmnt_purps":"6","frst_acqs_amount":"7","bsis_blce_qy":"8","bsis_blce_qota_rt":"9",
         "bsis_blce_acntbk_amount":"10","incrs_dcrs_acqs_dsps_qy":"11","incrs_dcrs_acqs_dsps_amount":"12",
         "incrs_dcrs_evl_lstmn":"13","trmend_blce_qy":"14","trmend_blce_qota_rt":"15",
         "trmend_blce_acntbk_amount":"16","recent_bsns_year_fnnr_sttus_tot_assets":"17",
         "recent_bsns_year_fnnr_sttus_thstrm_ntpf":"18","stlm_dt":"2023-12-31"})json"));
    ASSERT_TRUE(result.list);
    const auto written = encodeJson(result.list->at(0));
    // Four head keys and fifteen of the row's own make 19, while the input had 20 with stlm_dt.
    // The count also catches a field lost in writing.
    EXPECT_EQ(written.size(), 19u) << written.dump();
    EXPECT_FALSE(written.contains("stlm_dt"));
}

} // namespace
} // namespace vexo::testing
