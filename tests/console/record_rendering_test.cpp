/*
 * Checks the one-line text that renderRecord() makes of a record: the type's name without its
 * enclosing scope, then the fields as "name: value" in brackets.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "record_rendering.hpp"
#include "vexome/broker/domestic_balance.hpp"
#include "vexome/broker/profile.hpp"

namespace vexo {
namespace {

TEST(RenderRecord, ShowsTheOwnTypeNameQuotedTextsAndCodedValues) {
    Domestic::BalanceResult::OutputAmount totals;
    totals.depositTotalAmount = "9288000";
    totals.loanAutoRedemptionAllowable = YesNo::yes;
    const std::string text = renderRecord(totals);
    // Fields that were never set are still shown, as empty quotes.
    EXPECT_TRUE(text.starts_with("OutputAmount(depositTotalAmount: \"9288000\", nextDayCalcAmount: \"\", ")) << text;
    EXPECT_NE(text.find(", loanAutoRedemptionAllowable: YesNo.yes, purchaseAmountSum: \"\", "), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("assetFluctuationRate: \"\")")) << text;
}

TEST(RenderRecord, EscapesTextsAndHidesSecrets) {
    Domestic::PossibleOrderResult::OutputPossibleDetail detail;
    detail.orderPossibleCash = "say \"hi\"";
    EXPECT_TRUE(renderRecord(detail).starts_with("OutputPossibleDetail(orderPossibleCash: \"say \\\"hi\\\"\", "));

    VexoProfile::ApprovalKey key{"SECRET-KEY", {}};
    const std::string text = renderRecord(key);
    // The whole text is searched, so a key that leaked through another field would fail the test
    // too.
    EXPECT_EQ(text.find("SECRET-KEY"), std::string::npos) << text;
    EXPECT_TRUE(text.starts_with("ApprovalKey(key: <hidden>, keyExpired: ")) << text;
}

TEST(RenderRecord, ShowsOptionalsAndNestedRecords) {
    Domestic::PossibleOrderResult answer;
    answer.answer.resultCode = "0";
    EXPECT_TRUE(renderRecord(answer).ends_with("output: nil)"));
    // A default-made value is enough to turn "nil" into "Optional(...)", with the nested record
    // rendered by the same rules.
    answer.output.emplace();
    EXPECT_NE(renderRecord(answer).find("output: Optional(OutputPossibleDetail(orderPossibleCash: \"\""), std::string::npos);
}

} // namespace
} // namespace vexo
