/*
 * Checks how audit-related report rows map from JSON keys to typed fields. Each test hands
 * expectAnswerRows an answer text and the rows it should yield, written with designated
 * initializers that follow the fields' declaration order, as C++20 requires. The head is filled by
 * position: receipt number, market type, corporation code, corporation name. Three of these are
 * strings, so swapping two still compiles and shows up only as a failed test.
 */
#include <gtest/gtest.h>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_audit.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// In the second row two keys are null and two are missing; the four fields all become nullopt. In
// the first, "-" is ordinary text and must not be treated as absent.
TEST(PeriodicAuditRows, AuditingNameOpinionWithAndWithoutNotes) {
    // The second year's notes are missing or null: absent, not empty.
    expectAnswerRows<AuditingNameOpinionResult>(answerWithRows(R"json(
        {"rcept_no":"20240405001777","corp_cls":"Y","corp_code":"00181818","corp_name":"이슬제지",
         "bsns_year":"제55기(당기)","adtor":"가람회계법인","adt_opinion":"적정",
         "adt_reprt_spcmnt_matter":"해당사항 없음","emphs_matter":"-","core_adt_matter":"수익인식의 적정성"},
        {"rcept_no":"20240405001777","corp_cls":"Y","corp_code":"00181818","corp_name":"이슬제지",
         "bsns_year":"제54기(전기)","adtor":"누리회계법인","adt_opinion":null,"emphs_matter":null})json"),
        {{.head = {"20240405001777", MarketType::stock, "00181818", "이슬제지"},
          .businessYear = "제55기(당기)",
          .auditor = "가람회계법인",
          .auditorOpinion = "적정",
          .auditorReportSpecialNote = "해당사항 없음",
          .emphasisNote = "-",
          .coreAuditNote = "수익인식의 적정성"},
         {.head = {"20240405001777", MarketType::stock, "00181818", "이슬제지"},
          .businessYear = "제54기(전기)",
          .auditor = "누리회계법인",
          .auditorOpinion = std::nullopt,
          .auditorReportSpecialNote = std::nullopt,
          .emphasisNote = std::nullopt,
          .coreAuditNote = std::nullopt}});
}

// The three payments (320, 300 and 310 million) and the three times (3,200, 3,000 and 3,150)
// differ on purpose of the check: a field bound to a neighbour's key would give a wrong value.
// Keep them distinct when editing.
TEST(PeriodicAuditRows, AuditServiceContract) {
    expectAnswerRows<AuditServiceContractResult>(answerWithRows(R"json(
        {"rcept_no":"20240406001888","corp_cls":"K","corp_code":"00191919","corp_name":"소나무건설",
         "bsns_year":"제12기(당기)","adtor":"다솜회계법인","cn":"분기·반기 검토, 연결 및 별도 재무제표 감사",
         "mendng":"320,000,000","tot_reqre_time":"3,200","adt_cntrct_dtls_mendng":"300,000,000",
         "adt_cntrct_dtls_time":"3,000","real_exc_dtls_mendng":"310,000,000","real_exc_dtls_time":"3,150"})json"),
        {{.head = {"20240406001888", MarketType::kosdaq, "00191919", "소나무건설"},
          .businessYear = "제12기(당기)",
          .auditor = "다솜회계법인",
          .content = "분기·반기 검토, 연결 및 별도 재무제표 감사",
          .payment = "320,000,000",
          .consumedTime = "3,200",
          .auditContractPayment = "300,000,000",
          .auditContractTime = "3,000",
          .realExecutionPayment = "310,000,000",
          .realExecutionTime = "3,150"}});
}

// Dates and periods are kept as text, dots and tilde included. The contract date equals the start
// of the period, but the period's longer text still tells the two fields apart.
TEST(PeriodicAuditRows, AuditorNonAuditServiceContract) {
    expectAnswerRows<AuditorNonAuditServiceContractResult>(answerWithRows(R"json(
        {"rcept_no":"20240407001999","corp_cls":"N","corp_code":"00202020","corp_name":"대나무화장품",
         "bsns_year":"제8기(당기)","cntrct_cncls_de":"2023.05.10","servc_cn":"세무조정",
         "servc_exc_pd":"2023.05.10 ~ 2024.03.31","servc_mendng":"25,000,000","rm":"-"})json"),
        {{.head = {"20240407001999", MarketType::konex, "00202020", "대나무화장품"},
          .businessYear = "제8기(당기)",
          .contractConclusionDate = "2023.05.10",
          .serviceContent = "세무조정",
          .serviceExecutionPeriod = "2023.05.10 ~ 2024.03.31",
          .servicePayment = "25,000,000",
          .remark = "-"}});
}

} // namespace
} // namespace vexo::testing
