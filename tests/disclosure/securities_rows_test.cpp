/*
 * Decodes one sample row for each of the ten securities records and checks every field against the
 * value under its short key. rowsOf does the common work: it wraps the row under a title, decodes
 * it as the given kind of statement and insists on the record type named by the test. Each test
 * therefore fixes both the title's choice of record and the key-to-field mapping. The last three
 * cover field counts, surplus keys and empty texts.
 */
#include <gtest/gtest.h>

#include "disclosure/securities_fixtures.hpp"

namespace vexo::testing::securities {
namespace {

using namespace DomesticDart;

// The rows of the one group of an answer of that kind, as the record the title selects.
template <class Result, class Row>
std::vector<Row> rowsOf(const std::string& title, const json& row) {
    // Result and title have to fit together: the title alone does not fix the record, as 일반사항
    // gives a different one for merger, entrusted and debt.
    const auto result = decodedText<Result>(answer({group(title, json::array({row}))}));
    EXPECT_EQ(result.group.size(), 1u);
    // get_if gives null when the group holds another record. at(0) throws on an empty list, which
    // matters because the check above lets the test go on.
    const auto* rows = std::get_if<std::vector<Row>>(&result.group.at(0).list.rows);
    // Thrown because the fatal ASSERT macros need a function returning void.
    if (!rows) throw std::logic_error("another payload case");
    // Copied out, since the pointer leads into the local result.
    return *rows;
}

// A merger's 일반사항 is read as General1Item.
TEST(SecuritiesRows, General1ItemInAMergerGroup) {
    const auto rows = rowsOf<MergerResult, General1Item>("일반사항", general1Row());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240110000101");
    EXPECT_EQ(row.head.marketType, MarketType::stock);
    EXPECT_EQ(row.head.corporationCode, "00126380");
    EXPECT_EQ(row.head.corporationName, "삼성전자");
    EXPECT_EQ(row.form, "흡수합병");
    EXPECT_EQ(row.directorateDecisionDate, "2024년 01월 05일");
    EXPECT_EQ(row.contractDate, "2024-01-08");
    EXPECT_EQ(row.shareholderConfirmDate, "2024-01-20");
    EXPECT_EQ(row.shareholderMeetingDate, "2024-03-15");
    // The period arrives as two keys, aprskh_pd_bgd and aprskh_pd_edd, and stays two fields;
    // compare the exercise period of General2Item, which is one text.
    EXPECT_EQ(row.stockPurchaseRequest_StartDate, "2024-03-15");
    EXPECT_EQ(row.stockPurchaseRequest_EndDate, "2024-04-04");
    EXPECT_EQ(row.stockPurchaseRequest_CompanyBiddingPrice, "52,300");
    EXPECT_EQ(row.mergerDueDate, "2024-05-01");
    EXPECT_EQ(row.ratioOrPrice, "1 : 0.4521");
    EXPECT_EQ(row.externalEvaluationInstitution, "삼일회계법인");
    EXPECT_EQ(row.grantOrEtc, "-");
    // Read from rpt_rcpn, while head.receiptNo comes from rcept_no. The row gives them different
    // numbers, so taking one for the other would fail.
    EXPECT_EQ(row.reportReceiptNo, "20240105000099");
}

// The same title as in the merger test, but the entrusted kind reads it as General2Item.
TEST(SecuritiesRows, General2ItemInAnEntrustedGroup) {
    const auto rows = rowsOf<EntrustedSecurityResult, General2Item>("일반사항", general2Row());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240210000202");
    EXPECT_EQ(row.head.marketType, MarketType::kosdaq);
    EXPECT_EQ(row.head.corporationCode, "00164779");
    EXPECT_EQ(row.head.corporationName, "에코프로");
    // Two dates in one text, kept whole; dates in these records are not parsed, so any wording the
    // service sends survives.
    EXPECT_EQ(row.subscriptionDate, "2024년 02월 20일 ~ 2024년 02월 21일");
    EXPECT_EQ(row.paymentDate, "2024-02-23");
    EXPECT_EQ(row.subscriptionAnnouncementDate, "2024-02-16");
    // From asand, while the base date below comes from asstd; the row gives 2024-02-22 and
    // 2024-01-31.
    EXPECT_EQ(row.assignmentAnnouncementDate, "2024-02-22");
    EXPECT_EQ(row.assignmentBaseDate, "2024-01-31");
    EXPECT_EQ(row.exerciseStock, "보통주");
    EXPECT_EQ(row.exercisePrice, "12,500");
    EXPECT_EQ(row.exercisePeriod, "2025-02-23 ~ 2026-02-22");
    EXPECT_EQ(row.reportReceiptNo, "20240201000188");
}

// The third reading of 일반사항, and the record with the most fields.
TEST(SecuritiesRows, General3ItemInADebtGroup) {
    const auto rows = rowsOf<DebtSecurityResult, General3Item>("일반사항", general3Row());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240310000303");
    EXPECT_EQ(row.head.marketType, MarketType::konex);
    EXPECT_EQ(row.head.corporationCode, "00258801");
    EXPECT_EQ(row.head.corporationName, "현대차");
    EXPECT_EQ(row.times, "제 341-1회");
    EXPECT_EQ(row.debtSecurityName, "무보증사채");
    EXPECT_EQ(row.salesMethod, "공모");
    EXPECT_EQ(row.totalFacePriceAmount, "300,000,000,000");
    EXPECT_EQ(row.salesTotalAmount, "290,000,000,000");
    EXPECT_EQ(row.issuePrice, "10,000");
    EXPECT_EQ(row.interestRate, "3.845");
    EXPECT_EQ(row.issueEarningsRate, "3.901");
    EXPECT_EQ(row.repayDate, "2027-03-12");
    EXPECT_EQ(row.principalInterest_PaymentAgency, "국민은행 본점");
    EXPECT_EQ(row.bondManagementCompany, "한국증권금융");
    EXPECT_EQ(row.creditRatingInstitution, "한국신용평가, NICE신용평가");
    // This and the four dates after it come from sbd, pymd, sband, asand and asstd, the keys
    // General2Item also uses. The row has five different days, March 5, 12, 4, 6 and 7, so no two
    // can be exchanged unnoticed.
    EXPECT_EQ(row.subscriptionDate, "2024-03-05");
    EXPECT_EQ(row.paymentDate, "2024-03-12");
    EXPECT_EQ(row.subscriptionAnnouncementDate, "2024-03-04");
    EXPECT_EQ(row.assignmentAnnouncementDate, "2024-03-06");
    EXPECT_EQ(row.assignmentBaseDate, "2024-03-07");
    EXPECT_EQ(row.displayCurrency, "KRW");
    // Text with its comma, to be read with the currency in the field above.
    EXPECT_EQ(row.displayCurrencyIssueAmount, "280,000");
    EXPECT_EQ(row.useArea, "국내");
    EXPECT_EQ(row.useNation, "대한민국");
    EXPECT_EQ(row.wonExchangePlanning, "해당없음");
    EXPECT_EQ(row.underwriterName, "KB증권");
    EXPECT_EQ(row.grantInstitution, "서울보증");
    EXPECT_EQ(row.grantAmount, "1,000");
}

// The market letter E becomes etc; stksen fills stockKind here, whereas StockItem takes its kind
// from kndn.
TEST(SecuritiesRows, StockKindItemInAnEntrustedGroup) {
    const auto rows = rowsOf<EntrustedSecurityResult, StockKindItem>("증권의종류", stockKindRow());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240410000404");
    EXPECT_EQ(row.head.marketType, MarketType::etc);
    EXPECT_EQ(row.head.corporationCode, "00401731");
    EXPECT_EQ(row.head.corporationName, "카카오");
    EXPECT_EQ(row.stockKind, "기명식보통주");
    EXPECT_EQ(row.stockQuantity, "1,200,000");
    EXPECT_EQ(row.stockFacePrice, "500");
    EXPECT_EQ(row.salesPrice, "45,650");
    EXPECT_EQ(row.salesTotalAmount, "54,780,000,000");
    // Under slmthn in this record, under slmth in General3Item.
    EXPECT_EQ(row.salesMethod, "일반공모");
}

// Three figures lie side by side, udtcnt, udtamt and udtprc, and all stay text.
TEST(SecuritiesRows, SuretyItemInADebtGroup) {
    const auto rows = rowsOf<DebtSecurityResult, SuretyItem>("인수인정보", suretyRow());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240510000505");
    EXPECT_EQ(row.head.marketType, MarketType::stock);
    EXPECT_EQ(row.head.corporationCode, "00356361");
    EXPECT_EQ(row.head.corporationName, "LG화학");
    EXPECT_EQ(row.suretySeperation, "대표");
    EXPECT_EQ(row.suretyName, "미래에셋증권");
    EXPECT_EQ(row.stockKind, "우선주");
    EXPECT_EQ(row.takeOverQuantity, "300,000");
    EXPECT_EQ(row.takeOverAmount, "13,695,000,000");
    // The percent sign belongs to the value, so this field could not be turned into a plain
    // number.
    EXPECT_EQ(row.takeOverPrice, "0.8%");
    EXPECT_EQ(row.takeOverMethod, "잔액인수");
}

// The smallest record: the head and two fields of its own. The equity kind is used here and the
// debt kind in the empty-text test below, so the title is covered for both.
TEST(SecuritiesRows, PurposeItemInAnEquityGroup) {
    const auto rows = rowsOf<EquitySecurityResult, PurposeItem>("자금의사용목적", purposeRow());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240610000606");
    EXPECT_EQ(row.head.marketType, MarketType::kosdaq);
    EXPECT_EQ(row.head.corporationCode, "00877059");
    EXPECT_EQ(row.head.corporationName, "셀트리온");
    EXPECT_EQ(row.seperation, "시설자금");
    EXPECT_EQ(row.amount, "25,000,000,000");
}

// The holdings before and after the sale have similar keys, bfsl_hdstk and atsl_hdstk; 5,000,000
// and 3,500,000 tell them apart.
TEST(SecuritiesRows, SalesPersonItemInADebtGroup) {
    const auto rows = rowsOf<DebtSecurityResult, SalesPersonItem>("매출인에관한사항", salesPersonRow());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240710000707");
    EXPECT_EQ(row.head.marketType, MarketType::konex);
    EXPECT_EQ(row.head.corporationCode, "00688996");
    EXPECT_EQ(row.head.corporationName, "네이버");
    EXPECT_EQ(row.holder, "홍 길동");
    EXPECT_EQ(row.relationCompany, "최대주주");
    EXPECT_EQ(row.beforeSalesOwnStock, "5,000,000");
    EXPECT_EQ(row.salesStock, "1,500,000");
    EXPECT_EQ(row.afterSalesOwnStock, "3,500,000");
}

// The period is free wording, six months from the listing day, and not a pair of dates as in
// General2Item, though both use the key expd.
TEST(SecuritiesRows, ClaimItemInAnEquityGroup) {
    const auto rows = rowsOf<EquitySecurityResult, ClaimItem>("일반청약자환매청구권", claimRow());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240810000808");
    EXPECT_EQ(row.head.marketType, MarketType::etc);
    EXPECT_EQ(row.head.corporationCode, "00547583");
    EXPECT_EQ(row.head.corporationName, "한화");
    EXPECT_EQ(row.grantReason, "공모가격 대비 90% 미만 하락");
    EXPECT_EQ(row.exerciseAvailableInvestor, "일반청약자");
    EXPECT_EQ(row.grantQuantity, "250,000");
    EXPECT_EQ(row.exercisePeriod, "상장일부터 6개월");
    EXPECT_EQ(row.exercisePrice, "18,900");
}

// The title 발행증권 leads to StockItem, whose keys kndn and cnt differ from the stksen and stkcnt of
// StockKindItem.
TEST(SecuritiesRows, StockItemInADivisionGroup) {
    const auto rows = rowsOf<DivisionResult, StockItem>("발행증권", stockRow());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20240910000909");
    EXPECT_EQ(row.head.marketType, MarketType::stock);
    EXPECT_EQ(row.head.corporationCode, "00631518");
    EXPECT_EQ(row.head.corporationName, "SK");
    EXPECT_EQ(row.kind, "기명식 보통주");
    EXPECT_EQ(row.quantity, "7,350,000");
    EXPECT_EQ(row.stockFacePrice, "200");
    // A dash must come through as a dash, neither absent nor zero.
    EXPECT_EQ(row.salesPrice, "-");
    EXPECT_EQ(row.salesTotalAmount, "146,999,000,000");
}

// Field seperation is filled from sen in this record and from se in PurposeItem.
TEST(SecuritiesRows, OurCompanyItemInAStockExchangeGroup) {
    const auto rows = rowsOf<StockExchangeTransferResult, OurCompanyItem>("당사회사에관한사항", ourCompanyRow());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.head.receiptNo, "20241010001010");
    EXPECT_EQ(row.head.marketType, MarketType::kosdaq);
    EXPECT_EQ(row.head.corporationCode, "00120030");
    EXPECT_EQ(row.head.corporationName, "포스코");
    EXPECT_EQ(row.companyName, "(주)합병대상");
    EXPECT_EQ(row.seperation, "소멸회사");
    EXPECT_EQ(row.totalAssets, "1,234,567,890");
    EXPECT_EQ(row.capital, "50,000,000");
    EXPECT_EQ(row.issuedStockKind, "보통주, 우선주");
    EXPECT_EQ(row.issuedStockQuantity, "100,000");
}

// The head counts with its four fields and not as one: PurposeItem has 4 + 2 = 6 and General3Item
// 4 + 25 = 29. The numbers equal the keys in the sample rows, so a field added to a record needs
// its key in the row and a new count here.
TEST(SecuritiesRows, FieldCountsIncludeTheHead) {
    EXPECT_EQ(fieldCount<General1Item>, 17u);
    EXPECT_EQ(fieldCount<General2Item>, 13u);
    EXPECT_EQ(fieldCount<General3Item>, 29u);
    EXPECT_EQ(fieldCount<StockKindItem>, 10u);
    EXPECT_EQ(fieldCount<SuretyItem>, 11u);
    EXPECT_EQ(fieldCount<PurposeItem>, 6u);
    EXPECT_EQ(fieldCount<SalesPersonItem>, 9u);
    EXPECT_EQ(fieldCount<ClaimItem>, 9u);
    EXPECT_EQ(fieldCount<StockItem>, 9u);
    EXPECT_EQ(fieldCount<OurCompanyItem>, 10u);
}

// The extra key is added to a copy of the row, which then goes through a full decode and encode.
TEST(SecuritiesRows, ExtraKeysAreDroppedAndRowsEncodeUnderTheirKeys) {
    json row = ourCompanyRow();
    row["stock_code"] = "005490";
    const auto decoded = rowsOf<MergerResult, OurCompanyItem>("당사회사에관한사항", row).at(0);
    const json encoded = encodeJson(decoded);
    // Equal to the row before stock_code was added: the surplus key is gone, and the head's four
    // keys stand beside the others rather than nested under a key of their own.
    EXPECT_EQ(encoded, ourCompanyRow());
    EXPECT_EQ(encoded["corp_cls"], "K");
    // A single row also decodes by itself, without a group around it.
    EXPECT_EQ(decodeJson<OurCompanyItem>(encoded), decoded);
}

// An empty text is a value and must not be treated like a missing key or a null, both of which
// fail.
TEST(SecuritiesRows, EmptyTextsDecodeAsEmpty) {
    json row = purposeRow();
    // Sets every value through the reference except the market code, which has to stay one of the
    // known letters: an empty one fails as dataCorrupted.
    for (auto& [key, value] : row.items())
        if (key != "corp_cls") value = "";
    const auto decoded = rowsOf<DebtSecurityResult, PurposeItem>("자금의사용목적", row).at(0);
    EXPECT_EQ(decoded.head.receiptNo, "");
    EXPECT_EQ(decoded.head.corporationName, "");
    EXPECT_EQ(decoded.seperation, "");
    EXPECT_EQ(decoded.amount, "");
}

} // namespace
} // namespace vexo::testing::securities
