/*
 * Checks that rows about executives, employees and outside directors decode into the right fields
 * and come back unchanged after encoding. Each test hands one JSON row and one hand-written item
 * to expectAnswerRows, which also checks the status and message around the row. The items name
 * their fields, except for the head, whose four values go by position: receipt number, market
 * type, corporation code, corporation name.
 */
#include <gtest/gtest.h>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_people.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// The eleven values after the head all differ, so two keys bound to each other's fields cannot
// pass unnoticed.
TEST(PeriodicPeopleRows, Executive) {
    // Registration and full-time answers, year-months and dates stay the texts received.
    expectAnswerRows<ExecutiveResult>(answerWithRows(R"json(
        {"rcept_no":"20240402001444","corp_cls":"Y","corp_code":"00151515","corp_name":"달빛자동차",
         "nm":"이영희","sexdstn":"여","birth_ym":"1971년 03월","ofcps":"사내이사","rgist_exctv_at":"등기임원",
         "fte_at":"상근","chrg_job":"경영지원 총괄","main_career":"前 해돋이은행 부행장",
         "mxmm_shrholdr_relate":"-","hffc_pd":"2년 3개월","tenure_end_on":"2026.03.27"})json"),
        {{.head = {"20240402001444", MarketType::stock, "00151515", "달빛자동차"},
          .name = "이영희",
          .sex = "여",
          .birthYearMonth = "1971년 03월",
          .position = "사내이사",
          .executiveRegisterd = "등기임원",
          .fulltimeEmployed = "상근",
          .chargedJob = "경영지원 총괄",
          .majorCareer = "前 해돋이은행 부행장",
          .relationOfLargestShareholder = "-",
          .tenure = "2년 3개월",
          .tenureEndDate = "2026.03.27"}});
}

// Totals and averages are taken from the answer, not worked out. The sum 1,290 equals 1,234
// regular plus 56 contract employees, with the short-time counts 5 and 7 left out. Dividing
// 123,456,000,000 by 1,290 would give about 95,702,326, yet the expected average is the 95,700,000
// that was sent.
TEST(PeriodicPeopleRows, Employee) {
    // Counts with separators, dashes, blanks or nothing at all are delivered as sent.
    expectAnswerRows<EmployeeResult>(answerWithRows(R"json(
        {"rcept_no":"20240403001555","corp_cls":"K","corp_code":"00161616","corp_name":"해돋이반도체",
         "fo_bbm":"반도체","sexdstn":"남","reform_bfe_emp_co_rgllbr":"-","reform_bfe_emp_co_cnttk":"0",
         "reform_bfe_emp_co_etc":"","rgllbr_co":"1,234","rgllbr_abacpt_labrr_co":"5","cnttk_co":"56",
         "cnttk_abacpt_labrr_co":" 7 ","sm":"1,290","avrg_cnwk_sdytrn":"12.5",
         "fyer_salary_totamt":"123,456,000,000","jan_salary_am":"95,700,000","rm":"상기 인원 중 임원 제외"})json"),
        {{.head = {"20240403001555", MarketType::kosdaq, "00161616", "해돋이반도체"},
          .businessDivision = "반도체",
          .sex = "남",
          .previousRegularEmployeeCount = "-",
          .previousContractEmployeeCount = "0",
          .previousEtcEmployeeCount = "",
          .regularEmployeeCount = "1,234",
          .regularShortTimeEmployeeCount = "5",
          .contractEmployeeCount = "56",
          .contractShortTimeEmployeeCount = " 7 ",
          .sum = "1,290",
          .averageJobTenure = "12.5",
          .annualTotalSalaryAmount = "123,456,000,000",
          .averageSalaryAmount = "95,700,000",
          .remark = "상기 인원 중 임원 제외"}});
}

// Four of the five values are bare digits, so they are kept distinct (7, 4, 2 and 1) to reveal
// swapped fields. The dash shows that a count need not be numeric.
TEST(PeriodicPeopleRows, OutsideDirector) {
    expectAnswerRows<OutsideDirectorResult>(answerWithRows(R"json(
        {"rcept_no":"20240404001666","corp_cls":"E","corp_code":"00171717","corp_name":"노을유통",
         "drctr_co":"7","otcmp_drctr_co":"4","apnt":"2","rlsofc":"-","mdstrm_resig":"1"})json"),
        {{.head = {"20240404001666", MarketType::etc, "00171717", "노을유통"},
          .directorCount = "7",
          .outsideDirectorCount = "4",
          .appointment = "2",
          .dismissal = "-",
          .interimResignation = "1"}});
}

} // namespace
} // namespace vexo::testing
