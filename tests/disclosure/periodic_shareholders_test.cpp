/*
 * Decodes hand-written answers of the three shareholder reports and compares each row, field by
 * field, with a record written out beside it. The JSON uses the service's short keys and the
 * expected record the C++ field names, so each pair of blocks doubles as the key-to-field mapping.
 * Quantities and ratios stay text with their commas and decimals, while the market letter becomes
 * a MarketType.
 */
#include <gtest/gtest.h>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_shareholders.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// The two rows differ in relate: a text in the first, null in the second, which must decode to
// std::nullopt and not fail or turn into an empty text. A quantity of \"0\" and a remark of \"-\"
// are ordinary texts and come back unchanged.
TEST(PeriodicShareholderRows, LargestStockholderWithAndWithoutRelation) {
    expectAnswerRows<LargestStockholderResult>(answerWithRows(R"json(
        {"rcept_no":"20240408002000","corp_cls":"Y","corp_code":"00212121","corp_name":"참나무전자",
         "nm":"박대표","relate":"본인","stock_knd":"보통주","bsis_posesn_stock_co":"10,000,000",
         "bsis_posesn_stock_qota_rt":"20.50","trmend_posesn_stock_co":"10,500,000",
         "trmend_posesn_stock_qota_rt":"21.52","rm":"-"},
        {"rcept_no":"20240408002000","corp_cls":"Y","corp_code":"00212121","corp_name":"참나무전자",
         "nm":"계","relate":null,"stock_knd":"우선주","bsis_posesn_stock_co":"120,000",
         "bsis_posesn_stock_qota_rt":"1.10","trmend_posesn_stock_co":"0","trmend_posesn_stock_qota_rt":"0.00",
         "rm":"전량 매도"})json"),
        {{.head = {"20240408002000", MarketType::stock, "00212121", "참나무전자"},
          .name = "박대표",
          .relation = "본인",
          .stockKind = "보통주",
          .basisOwnStockQuantity = "10,000,000",
          .basisOwnStockRatio = "20.50",
          .termEndOwnStockQuantity = "10,500,000",
          .termEndOwnStockRatio = "21.52",
          .remark = "-"},
         {.head = {"20240408002000", MarketType::stock, "00212121", "참나무전자"},
          .name = "계",
          .relation = std::nullopt,
          .stockKind = "우선주",
          .basisOwnStockQuantity = "120,000",
          .basisOwnStockRatio = "1.10",
          .termEndOwnStockQuantity = "0",
          .termEndOwnStockRatio = "0.00",
          .remark = "전량 매도"}});
}

// The row carries bsns_year, for which the expected record has no field, so a surplus key must not
// disturb the rest. Market letter E becomes MarketType::etc, and the date keeps its dotted form
// 2023.07.21.
TEST(PeriodicShareholderRows, LargestShareholderChange) {
    expectAnswerRows<LargestShareholderChangeResult>(answerWithRows(R"json(
        {"rcept_no":"20240409002111","corp_cls":"E","corp_code":"00222222","corp_name":"느티나무바이오",
         "change_on":"2023.07.21","mxmm_shrholdr_nm":"(주)느티홀딩스","posesn_stock_co":"3,456,789",
         "qota_rt":"35.12","change_cause":"유상증자 참여","rm":"-","bsns_year":"2023"})json"),
        {{.head = {"20240409002111", MarketType::etc, "00222222", "느티나무바이오"},
          .changeDate = "2023.07.21",
          .largestShareholderName = "(주)느티홀딩스",
          .holdingQuantity = "3,456,789",
          .holdingRatio = "35.12",
          .changeReason = "유상증자 참여",
          .remark = "-"}});
}

// Three pairs of part, total and ratio lie close together here: 45,678 of 45,700 holders is 99.95,
// and 6,543,210 of 12,000,000 shares is 54.53. Since the figures all differ, a swapped key shows
// at once. K becomes MarketType::kosdaq.
TEST(PeriodicShareholderRows, SmallShareholder) {
    expectAnswerRows<SmallShareholderResult>(answerWithRows(R"json(
        {"rcept_no":"20240410002222","corp_cls":"K","corp_code":"00232323","corp_name":"은행나무식품",
         "se":"소액주주","shrholdr_co":"45,678","shrholdr_tot_co":"45,700","shrholdr_rate":"99.95",
         "hold_stock_co":"6,543,210","stock_tot_co":"12,000,000","hold_stock_rate":"54.53"})json"),
        {{.head = {"20240410002222", MarketType::kosdaq, "00232323", "은행나무식품"},
          .seperation = "소액주주",
          .shareholderCount = "45,678",
          .totalShareholderCount = "45,700",
          .shareholderRatio = "99.95",
          .holdingQuantity = "6,543,210",
          .totalStockQuantity = "12,000,000",
          .holdingRatio = "54.53"}});
}

} // namespace
} // namespace vexo::testing
