/*
 * Checks that pay rows decode into the right fields and survive being written back, with amounts
 * kept as the text received. Six tests each send one filled-in row through expectAnswerRows, and
 * together they cover the market codes Y, K, N and E. The last test reads one object as two result
 * types and compares the outcomes directly. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_pay.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// The corporation code is text as well: read as a number, 00222888 would lose its leading zeros
// and the comparison would fail.
TEST(PeriodicPayRows, UnregisteredExecutivePay) {
    expectAnswerRows<UnregisteredExecutivePayResult>(answerWithRows(R"json(
        {"rcept_no":"20240327000888","corp_cls":"K","corp_code":"00222888","corp_name":"호수통신",
         "se":"미등기임원","nmpr":"12","fyer_salary_totamt":"3,456,000,000","jan_salary_am":"288,000,000",
         "rm":"-"})json"),
        {{.head = {"20240327000888", MarketType::kosdaq, "00222888", "호수통신"},
          .seperation = "미등기임원",
          .headcount = "12",
          .annualTotalSalaryAmount = "3,456,000,000",
          .averageSalaryAmount = "288,000,000",
          .remark = "-"}});
}

TEST(PeriodicPayRows, DirectorAuditorSalary) {
    expectAnswerRows<DirectorAuditorSalaryResult>(answerWithRows(R"json(
        {"rcept_no":"20240328000999","corp_cls":"N","corp_code":"00111999","corp_name":"샘물제약",
         "se":"등기이사","nmpr":"5","gmtsck_confm_amount":"8,000,000,000","rm":"주총 승인 한도"})json"),
        {{.head = {"20240328000999", MarketType::konex, "00111999", "샘물제약"},
          .seperation = "등기이사",
          .headcount = "5",
          .stockholderGeneralMeeting_ConfirmedAmount = "8,000,000,000",
          .remark = "주총 승인 한도"}});
}

// The total comes from pymnt_totamt and the average from psn1_avrg_pymntamt.
// DirectorAuditorAllSalary fills fields of the same names from other keys, so the two key lists
// are not interchangeable.
TEST(PeriodicPayRows, DirectorAuditorPaidSalary) {
    expectAnswerRows<DirectorAuditorPaidSalaryResult>(answerWithRows(R"json(
        {"rcept_no":"20240329001000","corp_cls":"E","corp_code":"00101010","corp_name":"나무가구",
         "se":"감사위원회 위원","nmpr":"3","pymnt_totamt":"450,000,000","psn1_avrg_pymntamt":"150,000,000",
         "rm":"사외이사 겸직"})json"),
        {{.head = {"20240329001000", MarketType::etc, "00101010", "나무가구"},
          .seperation = "감사위원회 위원",
          .headcount = "3",
          .totalPaymentAmount = "450,000,000",
          .averagePaymentAmount = "150,000,000",
          .remark = "사외이사 겸직"}});
}

// One amount key is the beginning of the other, so the values differ, an amount against a dash, to
// expose a mix-up.
TEST(PeriodicPayRows, DirectorAuditorPersonalSalary) {
    expectAnswerRows<DirectorAuditorPersonalSalaryResult>(answerWithRows(R"json(
        {"rcept_no":"20240330001111","corp_cls":"Y","corp_code":"00121212","corp_name":"바람에너지",
         "nm":"홍길동","ofcps":"대표이사","mendng_totamt":"2,345,000,000","mendng_totamt_ct_incls_mendng":"-"})json"),
        {{.head = {"20240330001111", MarketType::stock, "00121212", "바람에너지"},
          .name = "홍길동",
          .position = "대표이사",
          .totalSalaryAmount = "2,345,000,000",
          .totalSalaryInclusivePayAmount = "-"}});
}

// Here mendng_totamt fills totalPaymentAmount, while in the personal row it fills
// totalSalaryAmount. 6,789,000,000 divided by 9 leaves a remainder; the average is expected
// exactly as sent, 754,333,333.
TEST(PeriodicPayRows, DirectorAuditorAllSalary) {
    expectAnswerRows<DirectorAuditorAllSalaryResult>(answerWithRows(R"json(
        {"rcept_no":"20240331001222","corp_cls":"K","corp_code":"00131313","corp_name":"구름항공",
         "nmpr":"9","mendng_totamt":"6,789,000,000","jan_avrg_mendng_am":"754,333,333","rm":"퇴직소득 포함"})json"),
        {{.head = {"20240331001222", MarketType::kosdaq, "00131313", "구름항공"},
          .headcount = "9",
          .totalPaymentAmount = "6,789,000,000",
          .averagePaymentAmount = "754,333,333",
          .remark = "퇴직소득 포함"}});
}

// Uses the same keys as the personal row, this time with an amount in the last field.
TEST(PeriodicPayRows, IndividualTopSalary) {
    expectAnswerRows<IndividualTopSalaryResult>(answerWithRows(R"json(
        {"rcept_no":"20240401001333","corp_cls":"N","corp_code":"00141414","corp_name":"별빛증권",
         "nm":"김철수","ofcps":"부사장","mendng_totamt":"1,987,000,000",
         "mendng_totamt_ct_incls_mendng":"1,200,000,000"})json"),
        {{.head = {"20240401001333", MarketType::konex, "00141414", "별빛증권"},
          .name = "김철수",
          .position = "부사장",
          .totalSalaryAmount = "1,987,000,000",
          .totalSalaryInclusivePayAmount = "1,200,000,000"}});
}

TEST(PeriodicPayRows, PersonalAndTopPayReadOneObjectAlike) {
    const std::string answer = answerWithRows(R"json(
        {"rcept_no":"20240402000001","corp_cls":"E","corp_code":"00151510","corp_name":"여울상사",
         "nm":"최민수","ofcps":"전무","mendng_totamt":" 1,000 ","mendng_totamt_ct_incls_mendng":"0"})json");
    const auto personal = decodeText<DirectorAuditorPersonalSalaryResult>(answer);
    const auto top = decodeText<IndividualTopSalaryResult>(answer);
    // Both lists are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(personal.list && top.list);
    const auto& a = personal.list->at(0);
    const auto& b = top.list->at(0);
    EXPECT_EQ(a.head.receiptNo, b.head.receiptNo);
    EXPECT_EQ(a.head.marketType, b.head.marketType);
    EXPECT_EQ(a.head.corporationCode, b.head.corporationCode);
    EXPECT_EQ(a.head.corporationName, b.head.corporationName);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.position, b.position);
    // Compared with a literal and not with each other: if both types trimmed the blanks, they
    // would still agree and the change would slip through.
    EXPECT_EQ(a.totalSalaryAmount, " 1,000 ");
    EXPECT_EQ(b.totalSalaryAmount, " 1,000 ");
    EXPECT_EQ(a.totalSalaryInclusivePayAmount, b.totalSalaryInclusivePayAmount);
    // Covers what the field checks cannot see, namely that both types write the same key names and
    // no extra ones.
    EXPECT_EQ(encodeJson(a), encodeJson(b));
}

} // namespace
} // namespace vexo::testing
