/*
 * Checks the rows about a company's own capital: use of raised funds, share counts, capital
 * changes, dividends and treasury stock. Most tests decode a sample answer and compare it with
 * rows written out by hand, in the answer's order. The last one starts from a typed row instead
 * and looks at the JSON written for it. Amounts, counts and dates remain text throughout, so
 * separators and "-" must survive unchanged.
 */
#include <gtest/gtest.h>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_capital.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// The planned use appears twice: cptal_use_plan fills capitalUsePlan, while the keys starting with
// mtrpt_ fill the mainReport_ pair. The three amounts differ (12, 8 and 5.5 billion), so a field
// reading the wrong one is noticed. The payment "12,000,000,000" would not fit a 32-bit integer if
// a caller parsed it.
TEST(PeriodicCapitalRows, PrivateEquitySpend) {
    expectAnswerRows<PrivateEquitySpendResult>(answerWithRows(R"json(
        {"rcept_no":"20240320000111","corp_cls":"K","corp_code":"00999111","corp_name":"하늘바이오",
         "se_nm":"유상증자(제3자배정)","tm":"3","pay_de":"2023.04.11","pay_amount":"12,000,000,000",
         "cptal_use_plan":"운영자금","real_cptal_use_sttus":"운영자금 사용 중",
         "mtrpt_cptal_use_plan_useprps":"연구개발","mtrpt_cptal_use_plan_prcure_amount":"8,000,000,000",
         "real_cptal_use_dtls_cn":"임상시험","real_cptal_use_dtls_amount":"5,500,000,000",
         "dffrnc_occrrnc_resn":"-"})json"),
        {{.head = {"20240320000111", MarketType::kosdaq, "00999111", "하늘바이오"},
          .seperation = "유상증자(제3자배정)",
          .times = "3",
          .payDate = "2023.04.11",
          .payAmount = "12,000,000,000",
          .capitalUsePlan = "운영자금",
          .realCapitalUseStatus = "운영자금 사용 중",
          .mainReport_CapitalUsePlan_UsePurpose = "연구개발",
          .mainReport_CapitalUsePlan_ProcuredAmount = "8,000,000,000",
          .realCapitalUseDetailContent = "임상시험",
          .realCapitalUseDetailAmount = "5,500,000,000",
          .diffOccurrenceReason = "-"}});
}

// Close to the private row but not interchangeable with it: the plan is under
// on_dclrt_cptal_use_plan and the detailed plan under keys starting with rs_. The other keys are
// the same in both. The procured 40,000,000,000 and the spent 39,870,000,000 are separate fields,
// and the gap between them is not computed.
TEST(PeriodicCapitalRows, PublicEquitySpend) {
    expectAnswerRows<PublicEquitySpendResult>(answerWithRows(R"json(
        {"rcept_no":"20240321000222","corp_cls":"Y","corp_code":"00888222","corp_name":"바다해운",
         "se_nm":"유상증자(주주배정)","tm":"1","pay_de":"2022.11.30","pay_amount":"45,000,000,000",
         "on_dclrt_cptal_use_plan":"시설자금","real_cptal_use_sttus":"집행 완료",
         "rs_cptal_use_plan_useprps":"선박 구입","rs_cptal_use_plan_prcure_amount":"40,000,000,000",
         "real_cptal_use_dtls_cn":"선박 2척 구입","real_cptal_use_dtls_amount":"39,870,000,000",
         "dffrnc_occrrnc_resn":"환율 변동"})json"),
        {{.head = {"20240321000222", MarketType::stock, "00888222", "바다해운"},
          .seperation = "유상증자(주주배정)",
          .times = "1",
          .payDate = "2022.11.30",
          .payAmount = "45,000,000,000",
          .declaredCapitalUsePlan = "시설자금",
          .realCapitalUseStatus = "집행 완료",
          .securitiesReport_CapitalUsePlan_UsePurpose = "선박 구입",
          .securitiesReport_CapitalUsePlan_ProcuredAmount = "40,000,000,000",
          .realCapitalUseDetailContent = "선박 2척 구입",
          .realCapitalUseDetailAmount = "39,870,000,000",
          .diffOccurrenceReason = "환율 변동"}});
}

// Several keys differ by little, such as isu_stock_totqy, now_to_isu_stock_totqy and istc_totqy,
// so the figures are distinct. They are also consistent: the reductions 600,000 + 0 + 400,000 make
// 1,000,000, taking that from 20,000,000 leaves 19,000,000 issued, and less 250,000 treasury
// shares 18,750,000 remain in distribution.
TEST(PeriodicCapitalRows, StockTotalStatus) {
    expectAnswerRows<StockTotalStatusResult>(answerWithRows(R"json(
        {"rcept_no":"20240322000333","corp_cls":"N","corp_code":"00777333","corp_name":"숲소프트",
         "se":"보통주","isu_stock_totqy":"100,000,000","now_to_isu_stock_totqy":"20,000,000",
         "now_to_dcrs_stock_totqy":"1,000,000","redc":"-","profit_incnr":"600,000","rdmstk_repy":"0",
         "etc":"400,000","istc_totqy":"19,000,000","tesstk_co":"250,000","distb_stock_co":"18,750,000"})json"),
        {{.head = {"20240322000333", MarketType::konex, "00777333", "숲소프트"},
          .seperation = "보통주",
          .issusingStock = "100,000,000",
          .nowToIssueTotalStock = "20,000,000",
          .nowToReduceTotalStock = "1,000,000",
          .capitalReduction = "-",
          .profitRedemption = "600,000",
          .redeemableStockRepay = "0",
          .etc = "400,000",
          .issuedTotalStock = "19,000,000",
          .treasuryStock = "250,000",
          .distributingStock = "18,750,000"}});
}

// The face value key differs from the price key only by the fval_ part, so 500 and 8,350 must not
// be swapped. The one date and quantity serve issues and decreases alike; the style text tells
// which it is.
TEST(PeriodicCapitalRows, Recapitalization) {
    expectAnswerRows<RecapitalizationResult>(answerWithRows(R"json(
        {"rcept_no":"20240323000444","corp_cls":"E","corp_code":"00666444","corp_name":"들판식품",
         "isu_dcrs_de":"2023.09.01","isu_dcrs_stle":"유상증자(일반공모)","isu_dcrs_stock_knd":"보통주",
         "isu_dcrs_qy":"1,200,000","isu_dcrs_mstvdv_fval_amount":"500","isu_dcrs_mstvdv_amount":"8,350"})json"),
        {{.head = {"20240323000444", MarketType::etc, "00666444", "들판식품"},
          .issueDecreaseDate = "2023.09.01",
          .issueDecreaseStyle = "유상증자(일반공모)",
          .issueDecreaseStockKind = "보통주",
          .issueDecreaseQuantity = "1,200,000",
          .issueDecreaseStockFacePrice = "500",
          .issueDecreasePricePerStock = "8,350"}});
}

// Three rows cover the three states of stock_knd: present, missing and null. The last two must
// compare equal to nullopt, while the "-" in the first row's lwfr stays text.
TEST(PeriodicCapitalRows, DividendWithAndWithoutStockKind) {
    // The service names the stock kind only for per-share items: missing or null, it is absent.
    expectAnswerRows<DividendResult>(answerWithRows(R"json(
        {"rcept_no":"20240324000555","corp_cls":"Y","corp_code":"00555555","corp_name":"강변화학",
         "se":"주당 현금배당금(원)","stock_knd":"보통주","thstrm":"1,444","frmtrm":"1,416","lwfr":"-"},
        {"rcept_no":"20240324000555","corp_cls":"Y","corp_code":"00555555","corp_name":"강변화학",
         "se":"(연결)당기순이익(백만원)","thstrm":"15,487,100","frmtrm":"55,654,077","lwfr":"39,243,791"},
        {"rcept_no":"20240324000555","corp_cls":"Y","corp_code":"00555555","corp_name":"강변화학",
         "se":"현금배당성향(%)","stock_knd":null,"thstrm":"67.8","frmtrm":"17.9","lwfr":"25.0"})json"),
        {{.head = {"20240324000555", MarketType::stock, "00555555", "강변화학"},
          .seperation = "주당 현금배당금(원)",
          .stockKind = "보통주",
          .thisTerm = "1,444",
          .formerTerm = "1,416",
          .beforeFormerTerm = "-"},
         {.head = {"20240324000555", MarketType::stock, "00555555", "강변화학"},
          .seperation = "(연결)당기순이익(백만원)",
          .stockKind = std::nullopt,
          .thisTerm = "15,487,100",
          .formerTerm = "55,654,077",
          .beforeFormerTerm = "39,243,791"},
         {.head = {"20240324000555", MarketType::stock, "00555555", "강변화학"},
          .seperation = "현금배당성향(%)",
          .stockKind = std::nullopt,
          .thisTerm = "67.8",
          .formerTerm = "17.9",
          .beforeFormerTerm = "25.0"}});
}

// The quantities follow from one another: 1,000,000 at the start plus 250,000 gained, with no
// disposals, less 100,000 retired gives 1,150,000. The three method texts differ so that mixing up
// acqs_mth1 to acqs_mth3 is caught.
TEST(PeriodicCapitalRows, TreasuryStockGainDisposal) {
    expectAnswerRows<TreasuryStockGainDisposalResult>(answerWithRows(R"json(
        {"rcept_no":"20240325000666","corp_cls":"K","corp_code":"00444666","corp_name":"언덕기계",
         "acqs_mth1":"배당가능이익범위 이내 취득","acqs_mth2":"직접취득","acqs_mth3":"장내 직접 취득",
         "stock_knd":"보통주","bsis_qy":"1,000,000","change_qy_acqs":"250,000","change_qy_dsps":"-",
         "change_qy_incnr":"100,000","trmend_qy":"1,150,000","rm":"주주가치 제고"})json"),
        {{.head = {"20240325000666", MarketType::kosdaq, "00444666", "언덕기계"},
          .gainMethod1 = "배당가능이익범위 이내 취득",
          .gainMethod2 = "직접취득",
          .gainMethod3 = "장내 직접 취득",
          .stockKind = "보통주",
          .basisQuantity = "1,000,000",
          .gainQuantity = "250,000",
          .disposalQuantity = "-",
          .retirementQuantity = "100,000",
          .termEndQuantity = "1,150,000",
          .remark = "주주가치 제고"}});
}

// stockKind is left out of the initializer, so it starts empty.
TEST(PeriodicCapitalRows, DividendWithoutStockKindWritesNoKey) {
    DividendResult::Item row{.head = {"20240324000556", MarketType::konex, "00555556", "강변상사"},
                             .seperation = "주당액면가액(원)",
                             .thisTerm = "5,000",
                             .formerTerm = "500",
                             .beforeFormerTerm = "100"};
    const auto written = encodeJson(row);
    EXPECT_FALSE(written.contains("stock_knd")) << written.dump();
    // Four keys come from head and four from the row: se, thstrm, frmtrm and lwfr. A ninth would
    // mean that the empty field was written in some form.
    EXPECT_EQ(written.size(), 8u) << written.dump();
    // Setting the value on the same row makes the key appear, which shows that its absence above
    // came from the empty field and not from a key the encoder lacks.
    row.stockKind = "우선주";
    EXPECT_EQ(encodeJson(row)["stock_knd"], "우선주");
}

} // namespace
} // namespace vexo::testing
